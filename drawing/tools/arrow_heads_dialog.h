// The arrow heads dialog (Draw > Edit Object on an arrow line, or on an
// arrow of a chart): the head's half-width and length in whole points and
// the end or ends that carry a head, with three examples drawn by the arrow
// line's own class. For an arrow inside a chart the ends stay as they are.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kArrowHeadsDialog = 3010;

// Items of the arrow heads dialog.
enum : int16_t {
  kAhOK = 1, kAhCancel = 2, kAhHalfWidth = 3, kAhLength = 4, kAhAtStart = 5, kAhAtEnd = 6, kAhAtBoth = 7,
  kAhStartExample = 10, kAhEndExample = 11, kAhBothExample = 12, kAhPanel = 14,
};

// True on OK: the element's arrow flags and sizes are then updated. table
// holds the element (the element-th record); it is the window's own table
// for an arrow line of the page, a chart's part table for a chart's arrow.
bool SetArrowDialog(WindowRef window, Handle table, int16_t element);
// Loads the open dialog from the element; inChart disables the ends.
void GetOld(DialogItemListH items, const ElementRec* element, bool inChart);
// The dialog's choices into an element record (other flag bits kept).
void GetArrowData(DialogItemListH items, ElementRec* element);
void SetArrowCounters(DialogItemListH items, int16_t halfWidth, int16_t length);
