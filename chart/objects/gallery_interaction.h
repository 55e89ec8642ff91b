// Working the gallery lists with mouse and keyboard: clicks and double
// clicks on templates (a double click is OK), dragging the selection, help
// tags while the button is held on a template, opening and closing
// categories from their header rows, the name of the template under the
// mouse in the icon view, scrolling, arrow keys, Return, the panel's
// command keys and type-to-select by the first letters of a name, blind to
// case and accents.
#pragma once

#include <cstdint>

#include "chart/objects/new_chart_dialog.h"
#include "foundation/dispatch.h"  // WindowClickParams
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kGalleryHelpTags = 1625;  // 'STR#': item n is help index n
constexpr int16_t kTypedPrefixLimit = 62;   // characters of the typed prefix

extern uint32_t LastTempClick;
extern uint32_t LastPopInfoTick;

// Selects a gallery cell: the previous one deselected, the new one scrolled
// into view, LastCell, OldCell and LastSelection set, the name or preview
// shown, OK enabled exactly when the cell shows a template.
void SelectGalleryCell(DialogItemListH items, GalleryCell cell);

int16_t PlotTemplateClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t PlotListClick(DialogItemListH items, int16_t item, WindowClickParams* click);
bool PlotTemplateClickLoop();
bool PlotListClickLoop();
void IconMouseMovedProc(WindowRef window, intptr_t globalPoint);  // a const Point*
// parameter: a WindowScrollParams; directions 1 to 4 scroll one row up,
// one row down, one column left, one column right.
void ListScrollProc(WindowRef window, intptr_t parameter);

// Sends the keys typed in the dialog window to BeforeKeyProc while the
// panel's list lives; the handler goes with the panel's item list.
void InstallGalleryKeys(DialogItemListH items);
// when: the key's time in ticks (0: now); a pause of more than a second
// between keys starts a new typed prefix.
int16_t BeforeKeyProc(DialogItemListH items, int16_t key, uint32_t modifiers, uint32_t when = 0);
int16_t ProcessCommandKeys(DialogItemListH items, int16_t key);
// The typed prefix: a length byte, at most 62 characters, a terminating zero.
struct TypedPrefix {
  uint8_t bytes[64];
};
int16_t ProcessTypeTo(int16_t key, uint32_t* lastKeyTime, TypedPrefix* buffer, uint32_t when = 0);
