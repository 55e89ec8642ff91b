// The header and footer dialog of File > Header and Footer…: the settings of
// the front document's print header and footer (print_header.h) edited on a
// working UserSignature, with a place picker on a sketch of the page, the
// date and time styles, the text style and a preview of the line.
#pragma once

#include <cstdint>

#include "io/print_header.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kHeaderFooterDialog = 8004;

enum : int16_t {
  kHfOK = 1, kHfCancel = 2, kHfShow = 4, kHfPlace = 5, kHfPrintDate = 8, kHfSavedDate = 9, kHfStoredDate = 10,
  kHfDateStyle = 12, kHfTimeStyle = 13, kHfPreview = 15, kHfText = 16, kHfFileName = 17, kHfPageNumber = 18,
  kHfNumberBefore = 19, kHfNumberAfter = 20, kHfFirstPage = 22,
};

// The pop-ups' entries for their items from 2 (item 1: none), ended by 255.
extern const uint8_t kSignatureDateStyles[];
extern const uint8_t kSignatureTimeStyles[];

// The dialog on the window's document: 1 when the user confirmed it (the
// settings are then stored and the document marked changed), else 0.
int16_t UserSignatureDialog(WindowRef window);
// 'HDRF': the dialog on the front document window; 1 when it ran (OK or
// Cancel), 0 without a document window.
int16_t UserSignatureItemDo(uint32_t command);

// The steps of the dialog, for its tests: filling the items from the
// document, a click on the place picker at a point of the window, and OK.
void InitUserSignatureDialog(DialogItemListH items, WindowRef window);
int16_t SignaturePlaceClick(DialogItemListH items, int16_t item, WindowClickParams* click);
void ReadUserSignatureData(DialogItemListH items, WindowRef window);
// Frees what the open dialog holds (the menus); the working record stays
// after OK, and goes with confirmed false.
void EndUserSignatureDialog(bool confirmed);
