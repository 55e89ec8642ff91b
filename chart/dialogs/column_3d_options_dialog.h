// The options of the 3-D column chart (kind 5; 'DLGI' 4016): the shared 3-D
// controls, a footprint diagram of one column whose four handles set its
// width (along the categories) and depth (along the series) in percent of
// its slot, the two counters kept in step with it, the column's shape
// (format item 89) and the clip box.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kColumn3DOptionsDialog = 4016;
enum : int16_t {
  kC3Diagram = 21, kC3Depth = 22, kC3Width = 24, kC3Box = 27, kC3Pyramid = 28, kC3Monument = 29,
  kC3Cylinder = 30, kC3Outer = 31, kC3Clip = 32,
};

int16_t Column3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitColumn3DOptionsDialog(DialogItemListH items);
int16_t SaveColumn3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeColumn3DOptionsDialog(DialogItemListH items);

// The handle being dragged (1 right, 2 left, 3 top, 4 bottom) moved to the
// dragged square: the counters follow (the column stays centred, so it
// grows by twice the displacement) and the diagram is drawn again.
void UpdateWidthCounters(DialogItemListH items, int16_t side, const Rect& dragged);
// The column's handle squares as last drawn: right, left, top, bottom.
Rect ColumnHandle(int16_t side);
