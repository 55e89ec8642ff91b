// The current outline item and the refresh of the outliner window.
//
// At most one item of the outline has its text unpacked for editing: the
// current item (editIndex, editTX of the header). Packed item texts are kept
// with a vertical origin of 0; the editing text lives at its row (moved down
// by the item's top + 1.0) until it is stored back.
//
// The outliner window shows no rows of its own, so the refresh routines only
// invalidate, erase, scroll and invert areas of it; every routine that takes
// a window does nothing of that kind without one, and the outline operations
// work the same either way.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "outline/outline_data.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "text/styled_text.h"

// The class function of text windows: answers 0 to every message.
int32_t TXWindowClass(int32_t message, intptr_t window, intptr_t parameter);
// True for a window whose front sheet is the notebook's outliner.
bool ShowsOutliner(WindowRef window);

// Makes the item at the index (clamped to the items) current with its text
// unpacked for the current document window; with draw, frames it. Non-zero
// when the text was unpacked; 0 and nothing done for an empty outline.
int16_t SelectOutlineItem(Handle outline, int16_t index, bool draw);
// Stores the current item's text and ends its editing. When the text cannot
// be stored the item stays current, its text kept, and the failure is
// reported to the user.
void DeSelectOutlineItem();
// Stores the editing text under the current item's ID: 1 when nothing is
// being edited, else the result of storing; 0 without a current outline.
int16_t SaveOutlineItem();
void DrawSelectionFrame(WindowRef window, TxHandle tx);

// totalHeight from the items that are not hidden; with a window, its
// document height follows.
void SetOutlineTotalHeight(WindowRef window, Handle outline);
// The first and last items that meet the rectangle vertically; -1, -1 none.
void GetUpdateItems(Handle outline, const LargeRect* area, int16_t* first, int16_t* last);
// The rows of the items first to last.
void UpdateLUpdateRect(Handle outline, int16_t first, int16_t last, LargeRect* out);
// Invalidates the visible rows of the items; a negative last is its
// absolute value and always takes the window-coordinate path.
void InvalOutlineItems(WindowRef window, int16_t first, int16_t last);
void EraseOutlineItems(WindowRef window, int16_t first, int16_t last);
// Scrolls the window so that the editing text (its caret line when the text
// is taller than the view) lies inside the active rectangle; 1 when it
// scrolled.
int16_t CheckForScroll(WindowRef window, TxHandle tx, int16_t extraRows);
void TXWSetupDrawing(WindowRef window, bool setup);
// Takes the selected mark off every shown item (with a window only).
void UnHiliteAllItems(WindowRef window);
void HiliteSymbolBox(WindowRef window, int16_t index, bool invert, const OutlineItemRec* item);
// The 22-point column left of the item's text.
void GetSymbolBox(int16_t index, LargeRect* out);
