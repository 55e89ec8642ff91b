// The library item name dialog ('DLGI' 1113): the name of a new library
// item made from drawing elements, a whole page or a slide and, when the
// elements hold charts, whether the item keeps them as a template (radio
// buttons 5 and 6, remembered in RadioIsTemplate from one use to the next).
// A name the library holds already replaces its item after a question (the
// caller stores the new item in the old one's place), or the dialog asks
// again.
//
// A selection dragged onto a library window calls it; the library's own
// calls arrive as LibraryItemServices.
#pragma once

#include <cstdint>

#include "drawkit/chart_scan.h"
#include "drawkit/element_table.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kLibItemDialog = 1113;
enum : int16_t { kLibItemOK = 1, kLibItemCancel = 2, kLibItemName = 4, kLibItemTemplate = 5, kLibItemData = 6 };
// Messages: a chart inside a group, the name is taken (Yes/No), the library is locked.
enum : int16_t { kChartInGroupMessage = 73, kReplaceLibItemMessage = 88, kLibraryLockedMessage = 114 };

extern int16_t RadioIsTemplate;

struct LibraryItemServices {
  // Byte 13 of the library's header: it takes no new items.
  bool (*isLocked)(WindowRef library);
  // The library holds an item of that (length-prefixed) name, at *index.
  bool (*checkForDupLibName)(WindowRef library, const uint8_t* name, int16_t* index);
};
// Installed by the libraries when they come; until then a seam for tests.
void SetLibraryItemServices(const LibraryItemServices* services);   // null removes them

// After the generic button click, the other of items 5 and 6 goes off; 1.
int16_t ClickRadProc(DialogItemListH items, int16_t item, WindowClickParams* click);

// True when the user confirmed a name: name (128 bytes, length-prefixed, at
// most 127 characters) holds it, and *replacing the index of the library's
// item of that name the user chose to replace, else -1. *isTemplate
// receives RadioIsTemplate in every case the dialog ran. wholePage: all of
// the source's elements are added, not only the selected ones.
bool NameLibItemDialog(WindowRef source, WindowRef library, uint8_t* name, int16_t* isTemplate, int16_t wholePage,
                       int16_t* replacing);
