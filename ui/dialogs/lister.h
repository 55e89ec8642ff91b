// The lister: the program's own scrolling list for dialogs, a column of
// equal-height rows that its owner draws, with single or multiple selection,
// an optional check-mark look, a vertical scroll bar and a click procedure.
//
// A lister is dialog item type 14: the nib holds a user pane with the item's
// control ID, and installation makes the record, keeps it in the item's
// second reference and embeds the scroll bar (control ID plus 1000, so that
// its clicks reach the same item) in the pane. The record is one block, the
// header below followed by one flag byte per row; rows count from 1.
#pragma once

#include <cstdint>

#include "platform/controls/controls.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/item_list.h"

// Lister flags.
enum : uint8_t { kListerMultiple = 1, kListerCheckMarks = 2, kListerDoubleClick = 4 };

#pragma pack(push, 2)
struct ListerRecord {
  WindowRef window;     // the dialog that holds the lister
  Rect listRect;        // the whole lister, scroll bar included, window coordinates
  int16_t rowHeight;
  int16_t firstRow;     // first visible row; 1 at creation
  int16_t lastRow;      // last visible row
  int16_t pageRows;     // visible rows per page; 16 bits, so tall lists do not wrap
  uint8_t flags;
  uint8_t unused;
  ProcRef rowProc;      // (lister, row): draws one row's content
  ProcRef clickProc;    // (lister, row): after a click changed the selection
  ControlRef scrollBar;
  uint32_t ownerData;   // a handle free for the owner
  int16_t currentRow;   // anchor of shift-clicks, 0 none
  int16_t rowCount;
};
#pragma pack(pop)
static_assert(sizeof(ListerRecord) == 42, "ListerRecord header keeps its layout");

typedef HandleTo<ListerRecord> ListerHandle;
typedef void (*ListerRowProc)(ListerHandle lister, int16_t row);

extern ListerRecord* localLister;     // the lister whose scroll bar is tracked
extern ListerHandle localListerHandle;

// A lister of no rows with a hidden scroll bar embedded in the pane; null
// when memory or the control cannot be had.
ListerHandle CreaterLister(WindowRef window, const Rect& listRect, int16_t rowHeight, ControlRef pane);
// Sets the row count (0 to 32767), fixing the visible rows, the selection and
// the scroll bar; 1, or 0 when the count or the memory is not to be had.
int16_t SetListerSize(ListerHandle lister, int16_t rows);
void SetListerHilite(ListerHandle lister, int16_t row);
// Selects the rows first to last (within the count) at once, the current
// row becoming last: the visible rows that were not selected take the
// selected look there and then, the others are left as they are drawn.
void SetListerHiliteRange(ListerHandle lister, int16_t first, int16_t last);
int16_t GetFirstSelected(ListerHandle lister);
int16_t GetNextSelected(ListerHandle lister, int16_t row);
void GetListerRect(ListerHandle lister, int16_t row, Rect* out);
// Draws a length-prefixed UTF-8 text in the row as one line.
void DrawListerText(ListerHandle lister, const unsigned char* text, int16_t row);
void ClearListerItems(ListerHandle lister);
// Toggles the selection look of a visible row.
void HiliteListerItem(ListerHandle lister, int16_t row);
// Whether a row (1..count) is selected.
bool IsListerRowSelected(ListerHandle lister, int16_t row);

// The item's procedures.
void DrawListItemProc(ControlRef control, int16_t part);
void DrawListItem(DialogItemListH list, int16_t item, const Rect* area);
int16_t ClickListItem(DialogItemListH list, int16_t item, WindowClickParams* click);

// Item installation of a lister item bound to its pane; the lister of an
// item (null when it has none) and its disposal with the item list.
void InstallListerItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef pane);
ListerHandle ListerOfItem(DialogItemListH list, int16_t item);
void DisposeListerItem(DialogItemListH list, int16_t item);
