// The box builder: the values of the column and bar families become boxes,
// one rectangle element per series and category with, under pseudo-3-D
// depth, two polygon faces, per axis-break segment and in depth order (the
// boxes that lie behind first). Stacked boxes are piled from the stack base,
// negative values downward, or from the first series (floating stacked
// kinds); floating boxes run from the value to the series' second value,
// segmentation boxes take a width from theirs, and build-up (cake) boxes
// start where the box before them ended.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
// Format item 72 (and 119): series spacing and category gap in percent of a
// box's width.
struct BarPlacement {
  int16_t spacing;
  int16_t gap;
};
#pragma pack(pop)
static_assert(sizeof(BarPlacement) == 4, "BarPlacement is 4 bytes");

enum : int16_t {
  kBarPlacementItem = 72,
  kBarLabelOptionsSize = 58,
  kPartFormatSize = 32,
  kBoxPart = -11,
  kBoxSidePart = -12,
  kBoxTopPart = -14,
  kValueLabelPart = -45,
};
constexpr int32_t kCategorySlot = 65536;  // one category in 16.16

// Where a box stands in its category slot.
struct BoxSides {
  int16_t position;  // 1-based among the boxes of the category
  int16_t spacing;
  int16_t gap;
  int32_t slotStart, slotEnd;
  int32_t left, right;
  double width;
};

// The builder's working record for one BuildBoxes.
struct BoxBuildRec {
  Axis first;  // the value axis: AxisID(1) for columns, AxisID(3) for bars
  int16_t firstId;
  Axis second;  // the axis the first is drawn against
  int16_t secondId;
  int16_t series, category;
  double value;  // the box's value end once computed
  double positiveRun, negativeRun;
  int16_t horizontal;
  int16_t element;
  double top, left, bottom, right;  // the user box
  double stackBase;
  double boxBase;  // where the current stacked box starts
  Depth depth;
  int16_t partIndex, partCount, parts[5], part;
  int16_t catStep, catEnd, catStart, serStep, serEnd, serStart;
  BarPlacement placement;
  uint8_t labelOptions[kBarLabelOptionsSize];
  uint8_t partFormat[kPartFormatSize];
  int16_t edge;  // 0 top, 1 left, 2 bottom, 3 right: where the value ends
  LargeRect box;
  std::vector<int16_t> order;
  double raw;
  int16_t make;
  double unclipped[4];
  int16_t secondSegment, firstSegment;
  double secondValue, previousSecond;
  int16_t segmentation;
  double segmentationMaximum;
  int16_t floating;
  int16_t floatingStacked;  // kinds 72 and 73: stacks on the first series
  int16_t cake;             // build-up kinds 68 and 69
  std::vector<double> cakeTable;  // 3 doubles per category and series
  bool noBase;              // the floating stack has no base in this category
  double floatingBase;      // the base series' value in the category
  ShowValues labelFormat;   // the -45 format of the box being labelled
  int16_t summation;        // the options ask for summation labels
  int16_t summationSeries;  // the series number a summation label is made with
  double runningSum;        // segmentation kinds: the secondary values summed
  double clippedCopy[4];    // the last box's user box after clipping
  double computedCopy[4];   // and as computed
};

int16_t BuildBoxes(int16_t horizontal);
int16_t BoxesAreClean();
int16_t InitBoxes(BoxBuildRec* rec, int16_t horizontal);
int16_t BuildBrokenBoxes(BoxBuildRec* rec, int16_t horizontal);

// The drawing order under depth V, H: categories and series from start to
// end inclusive by step. The axis flags are those of the first and second
// axis; the category count and the series range come from the current pass.
void CategoryForDepth(int32_t v, int32_t h, uint32_t firstFlags, uint32_t secondFlags, int16_t horizontal,
                      int16_t* start, int16_t* step, int16_t* end);
void SeriesForDepth(int32_t v, int32_t h, uint32_t firstFlags, uint32_t secondFlags, int16_t horizontal,
                    int16_t* start, int16_t* step, int16_t* end);

void GetBoxSides(BoxSides* sides);
// The number of side-by-side box positions in a category slot.
int16_t BoxSeriesCount();
// The same rule on a slot given in doubles (no 32-bit hand-over): the sides
// truncated toward zero.
void BoxSidesInSlot(int16_t n, int16_t position, int16_t spacing, int16_t gap, double slotStart, double slotEnd,
                    double* left, double* right, double* width);
int16_t SetupOverlayBoxsides(int16_t series);
int16_t GetSegmentationMaximum(double* maximum);
// Fills the build-up table of the segment (cake kinds).
void InitBuildupCategory(BoxBuildRec* rec);
// The index of a cell's value in the build-up table.
int32_t CakeIndex(int16_t series, int16_t category);

// The user box in large coordinates with the edge code; an upside-down box
// is turned the right way up.
void NormalUserBox(BoxBuildRec* rec);
// The format of the current part of the box (sides and tops fall back to
// the front's); 0 or a read error.
int16_t GetBoxFormat(BoxBuildRec* rec);
// The element of the current part from the user box; 0 or 4022.
int16_t SetBoxElement(BoxBuildRec* rec);
// 1 when the box is to be made in the current segment (clipped to it).
int16_t ClipAndSetDoIt(BoxBuildRec* rec);
