// The bar placement sub-dialog (item list 4025): the gap between the series
// of one category and the gap between categories, both in percent of one
// bar's width (format item 72, or 119 for an overlay). A diagram of one
// category, drawn with the chart engine's box geometry, carries four square
// handles the user drags; two counters show and edit the numbers.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "ui/dialogs/dialog_items.h"

enum : int16_t {
  kBarPlacementDialog = 4025,
  kBPShow = 3, kBPDiagram = 5, kBPCategoryGap = 6, kBPCategoryTitle = 7, kBPSeriesGap = 8, kBPSeriesTitle = 9,
  kBPLineNote = 10,
};
// The placement source every caller passes: the stored placement record.
constexpr int16_t kPlacementStored = 4;

#pragma pack(push, 2)
struct PlacementRec {
  int16_t seriesGap;    // percent of a bar's width, -100 to 1000 (negative overlaps)
  int16_t categoryGap;  // 0 to 1000
};
#pragma pack(pop)
static_assert(sizeof(PlacementRec) == 4, "PlacementRec is 4 bytes");

// The entry: level, chart window, placement source, overlay flag and title
// flag (title 18 when set, else 117); 1 when OK changed the record.
int16_t BarPlacementDialog(int16_t level, WindowRef chartWindow, int16_t source, int16_t overlay,
                           int16_t titleFlag);
int16_t InitBarPlacementDialog(DialogItemListH items);
int16_t SaveBarPlacementDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeBarPlacementDialog(DialogItemListH items);

// The inverse of the box geometry over the slot L..R with n boxes: the
// series gap (percent) that gives bars w pixels wide with category gap c
// (percent); the category gap (percent) that leaves g pixels between
// categories with series gap s. Both truncated toward zero; a width below
// 1 pixel counts as 1, and one box has no series gap (0).
int16_t GetSeriesGapFromSides(double w, int16_t c, int32_t L, int32_t R, int16_t n);
int16_t GetCategoryGapFromSides(double g, int16_t s, int32_t L, int32_t R, int16_t n);

// The drag actions: the handle moved d pixels; the counters follow.
enum PlacementHandle : int16_t { kLeftCategoryHandle, kRightCategoryHandle, kLeftSeriesHandle, kRightSeriesHandle };
void PlacementDragStep(DialogItemListH items, PlacementHandle handle, int16_t d);
