// The depth dialog (item list 4013): gives a two-dimensional chart a drawn
// depth, the data parts offset by a vertical and a horizontal amount (the
// depth record, format item 71, in 1/256 point; general flag 0x800 turns
// it on). The amounts are typed into two counters or set by dragging the
// depth face in a small diagram of the chart's front face.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "ui/dialogs/dialog_items.h"

enum : int16_t {
  kDepthDialog = 4013,
  kDDShow = 3, kDDDepthOn = 4, kDDVertical = 6, kDDHorizontal = 7, kDDDiagram = 9, kDDNote = 10,
  kDDGroup = 104,  // the controls that depend on item 4
};

#pragma pack(push, 2)
struct DepthRec {
  int32_t vertical;    // 1/256 point
  int32_t horizontal;
};
#pragma pack(pop)
static_assert(sizeof(DepthRec) == 8, "DepthRec is 8 bytes");

// The entry: level and chart window; 1 when the chart changed.
int16_t DepthDialog(int16_t level, WindowRef chartWindow);
int16_t InitDepthDialog(DialogItemListH items);
int16_t SaveDepthDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeDepthDialog(DialogItemListH items);

// The diagram's faces for an item rectangle and the two depths (points):
// the base face, and the depth face moved left and up by the depths, at
// most 25 pixels.
void DepthFaces(const Rect& item, double horizontal, double vertical, Rect* base, Rect* face);
// The counters' step (2 points an arrow click, -250 to 250) and their text
// procedure, for tests that drive them as the kit does.
void IncrementDepthAmount(DialogItemListH items, int16_t item, int16_t direction);
void DepthAmountTextAdjust(DialogItemListH items, int16_t item);
