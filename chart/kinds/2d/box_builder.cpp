// BuildBoxes: set-up, the loops over the break segments of both axes, the
// drawing order of categories and series, stacking and the box geometry.
// The front face is a rectangle element; the depth faces are made by
// box_faces.cpp.
#include "chart/kinds/2d/box_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_copy.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/box_faces.h"
#include "chart/kinds/2d/box_labels.h"
#include "chart/kinds/2d/box_guides.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "foundation/liststore.h"

namespace {

// Turns the data of column and bar style charts into box elements, with one BoxBuildRec carrying
// the state through all the steps. BuildBoxes copies the old elements when nothing relevant
// changed; otherwise InitBoxes loads formats and axes, and BuildBrokenBoxes runs for each pair of
// axis segments. For a category it seeds the running stack ends, fixes the order of the series and
// hands each value to BuildOneBox. That method computes the box in user units, clips it and makes
// an element for each part. The order matters: a stacked box starts where the one before it left
// the running end.
constexpr uint32_t kGeneralPercent = 0x400;
constexpr uint32_t kGeneralStackFromZero = 0x2000000;
constexpr uint32_t kLabelResetOffsets = 0x4;
constexpr uint32_t kLabelSummation = 0x2;
constexpr uint8_t kNoLabels = 1;
constexpr int16_t kSecondData = 4864;
constexpr int16_t kFirstData = 4096;

bool Stacked() { return (theGeneral.flags & kGeneralStacked) != 0; }

uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

int16_t LabelOptionsId() { return GetBarLabelsID(); }

// The vertical and horizontal axis records of the box.
const Axis& Vertical(const BoxBuildRec* r) { return r->horizontal ? r->second : r->first; }
const Axis& Horizontal(const BoxBuildRec* r) { return r->horizontal ? r->first : r->second; }

// A nonzero answer means there is no usable value, and *value is then left untouched; callers
// treat this as a missing cell and skip it. The reader is set up with the axis passed in, so the
// axis options can affect the number returned.
int16_t ReadValue(int16_t dataType, int16_t series, int16_t category, const Axis* axis, double* value) {
  DataAccessRec reader{};
  if (int16_t err = InitGetValue(&reader, dataType, series, axis)) return err;
  tCell cell{};
  if (int16_t err = GetValue(&reader, category, &cell)) return err;
  *value = cell.number.value;
  return 0;
}


// Runs once for each pair of segments, so the build-up table is emptied here before
// InitBuildupCategory fills it again.
void InitBoxCategory(BoxBuildRec* r) {
  std::fill(r->cakeTable.begin(), r->cakeTable.end(), 0.0);
  if (theGeneral.flags & kGeneralDepth) {
    CategoryForDepth(r->depth.v, r->depth.h, r->first.options, r->second.options, r->horizontal, &r->catStart,
                     &r->catStep, &r->catEnd);
  } else {
    r->catStart = 1;
    r->catStep = 1;
    r->catEnd = theNumCategories;
  }
}

void InitBoxSeries(BoxBuildRec* r) {
  if (theGeneral.flags & kGeneralDepth) {
    SeriesForDepth(r->depth.v, r->depth.h, r->first.options, r->second.options, r->horizontal, &r->serStart,
                   &r->serStep, &r->serEnd);
  } else {
    r->serStart = GetFirstSeries();
    r->serStep = 1;
    r->serEnd = GetLastSeries();
  }
}

// The end is inclusive and the comparison turns with the sign of the step, so a walk from 5 down
// to 1 still handles 1.
bool NeedCategory(const BoxBuildRec* r, int16_t c) { return r->catStep > 0 ? c <= r->catEnd : c >= r->catEnd; }
bool NeedSeries(const BoxBuildRec* r, int16_t s) { return r->serStep > 0 ? s <= r->serEnd : s >= r->serEnd; }

// The series of the category in the order their boxes are made.
void MakeBoxOrder(BoxBuildRec* r) {
  // Stacked boxes have to come in the order in which the running ends move. With values 3, -1, -2
  // and a forward step the order is 3, 2, 1: the negatives go from the outermost inward, then the
  // positive one. Series without a value are left out.
  r->order.clear();
  size_t insertAt = 0;
  int16_t start = r->serStart;
  if (r->floatingStacked && r->serStep > 0) start++;  // the base series makes no box
  for (int16_t s = start; NeedSeries(r, s); s = int16_t(s + r->serStep)) {
    // Walking backward, the base series is the last one reached, so the loop ends before it.
    if (r->floatingStacked && r->serStep < 0 && s == r->serEnd) break;
    double v;
    if (ReadValue(kFirstData, s, r->category, &r->first, &v)) continue;
    if (Stacked() && r->serStep > 0 && v < 0) {
      r->order.insert(r->order.begin(), s);
    } else if (Stacked() && r->serStep < 0) {
      // Walking backward, non-negative series keep the visiting order at the front, while a
      // negative one is put just behind them, ahead of earlier negatives. Values 3, -1, -2, 5 are
      // visited as 4, 3, 2, 1 and give the order 4, 1, 2, 3.
      r->order.insert(r->order.begin() + long(insertAt), s);
      if (v >= 0) insertAt++;
    } else {
      r->order.push_back(s);
    }
  }
}

// The running cells of a floating stack start from its base series b.
void InitFloatingStack(BoxBuildRec* r, double minus) {
  const int16_t b = GetFirstSeries();
  double v;
  // Without a base value the stack has nowhere to start; BuildBrokenBoxes then makes no boxes for
  // this category.
  r->noBase = ReadValue(kFirstData, b, r->category, &r->first, &v) != 0;
  if (r->noBase) return;
  r->floatingBase = v;
  if (r->serStep > 0) {
    r->positiveRun = v;
    r->negativeRun = v + minus;
    return;
  }
  // A backward walk starts at the top of the stack and works down, so the positive values are
  // added to the base beforehand. Base 10 with 4, -2 and 5 starts the positive run at 19 and the
  // negative run at 10.
  double sum = v;
  for (int16_t s = int16_t(b + 1); s <= r->serStart; s++) {
    double x;
    if (!ReadValue(kFirstData, s, r->category, &r->first, &x) && x > 0) sum += x;
  }
  r->positiveRun = sum;
  r->negativeRun = v;
}

// Seeds the two running ends of a stacked category; BuildOneBox moves them on after each box.
// Other charts need only the resets at the top.
void InitBoxesCategory(BoxBuildRec* r) {
  r->partIndex = 0;
  r->noBase = false;
  if (!Stacked()) return;
  Handle sums = nullptr;
  GetStackedMax(&sums);
  double plus = 0, minus = 0;
  // The list holds the positive sums of the categories followed by the negative ones. With 4
  // categories, category 2 reads entries 1 and 5. An entry beyond the list's end counts as 0.
  if (sums && r->category >= 1) {
    const double* a = reinterpret_cast<const double*>(*sums);
    int32_t n = mem::GetSize(sums) / int32_t(sizeof(double));
    if (r->category - 1 < n) plus = a[r->category - 1];
    if (theNumCategories + r->category - 1 < n) minus = a[theNumCategories + r->category - 1];
  }
  // Leaves before the log conversion below, so the floating stack gets the negative sum as it was
  // read.
  if (r->floatingStacked) return InitFloatingStack(r, minus);
  Log10ByAxis(&plus, &r->first);
  Log10ByAxis(&minus, &r->first);
  // Going forward, positives climb from the stack base and negatives climb back from their total.
  // Going backward, positives descend from their total, which is 1.0 in a percent chart, and
  // negatives descend from the base.
  if (r->serStep > 0) {
    r->positiveRun = r->stackBase;
    r->negativeRun = minus;
  } else if (theGeneral.flags & kGeneralPercent) {
    r->positiveRun = 1.0;
    r->negativeRun = r->stackBase;
  } else {
    r->positiveRun = plus;
    r->negativeRun = r->stackBase;
  }
}

// Sets the value extent of the user box from base to end.
void SetValueExtent(BoxBuildRec* r, double base, double end) {
  if (r->horizontal) {
    r->left = base;
    r->right = end;
  } else {
    r->bottom = base;
    r->top = end;
  }
}

// Computes the box in user units: first its extent across the category slot, then its extent along
// the value axis. It runs again for each part because clipping overwrites the four sides.
void CalcBoxRect(BoxBuildRec* r) {
  int16_t position = AmIAnOverlay() ? SetupOverlayBoxsides(r->series)
                                    : int16_t(r->series - GetFirstSeries() + 1);
  BoxSides sides{};
  sides.position = position;
  sides.spacing = r->placement.spacing;
  sides.gap = r->placement.gap;
  // Category c fills the slot from (c - 1) to c times kCategorySlot. These sides are in 65536ths
  // of an axis unit and are divided down further on.
  sides.slotStart = (r->category - 1) * kCategorySlot;
  sides.slotEnd = r->category * kCategorySlot;
  GetBoxSides(&sides);
  double left = sides.left, right = sides.right;
  // The width shrinks about the centre in proportion to the second value: half the maximum gives
  // half the width. A maximum of 0 would divide by zero, so the full width stays.
  if (r->segmentation && r->segmentationMaximum != 0) {
    // Summed wide: the sides of a category far along the axis (past the
    // 16,384th) add up to more than an int holds.
    double centre = double((int64_t(sides.left) + sides.right) / 2);
    // The share first: a width times a value near the largest double passes it.
    double half =
        double(std::abs(int64_t(sides.left) - sides.right) / 2) * (r->secondValue / r->segmentationMaximum);
    left = std::trunc(centre - half);
    // Each series gets an equal share q of the slot and a box of half the usual width. For q = 60
    // the centre lies 15 + 2 = 17 units into the share.
    right = std::trunc(centre + half);
  } else if (theChartType == kVolumeWhiskerKind && GetNumSeries() > 0) {
    const double q = double(sides.slotEnd - sides.slotStart) / GetNumSeries();
    const double centre = sides.slotStart + q * (r->series - 1) + q / 4 + q / 30;
    const double half = double(std::abs(int64_t(sides.left) - sides.right) / 2);
    left = std::trunc(centre - half / 2);
    right = std::trunc(centre + half / 2);
  }
  double low = left / 65536.0, high = right / 65536.0;
  if (r->horizontal) {
    r->bottom = low;
    r->top = high;
  } else {
    r->left = low;
    r->right = high;
  }
  if (r->floating) {
    SetValueExtent(r, r->value, r->secondValue);
  } else if (r->cake) {
    // The build-up table keeps the start of a box just before its amount, so the box runs from b
    // to b + x. An index outside the table reads as 0.
    const int32_t at = CakeIndex(r->series, r->category);
    auto entry = [r](int32_t i) { return i >= 0 && size_t(i) < r->cakeTable.size() ? r->cakeTable[size_t(i)] : 0.0; };
    const double b = entry(at - 1), x = entry(at);
    // The table holds plain amounts, so logs are taken only here. An end at or below 0 has no log
    // and is put at the lower end of the axis.
    if (r->first.options & kAxisLog) {
      const double floor = std::fmin(r->first.maximum.get(), r->first.minimum.get());
      SetValueExtent(r, b > 0 ? std::log10(b) : floor, b + x > 0 ? std::log10(b + x) : floor);
    } else {
      SetValueExtent(r, b, b + x);
    }
    r->value = x;
  } else if (Stacked()) {
    // The end is worked out for the first part only. Later parts reuse boxBase and value, and
    // runningSum takes in the second value once however many faces the box has.
    if (r->partIndex == 0) {
      bool negative = r->raw < 0;
      double p = negative ? r->negativeRun : r->positiveRun;
      // The value is subtracted when exactly one of "backward" and "negative" holds. Forward, a
      // value of -2 from a negative run of -3 ends at -1; backward, the same value from 0 ends at
      // -2.
      double end = ((r->serStep < 0) != negative) ? p - r->raw : p + r->raw;
      r->value = end;
      r->boxBase = p;  // kept for the later parts of the box
      r->runningSum += ((r->serStep < 0) != negative) ? -r->secondValue : r->secondValue;
    }
    SetValueExtent(r, r->boxBase, r->value);
  } else {
    // An unstacked box grows from the point where the other axis crosses the value axis, so a
    // value below the crossing gives a box on its other side.
    double crossing = GetIntersectValue(AxisID(r->horizontal ? 1 : 3), 0);
    SetValueExtent(r, crossing, r->value);
  }
  const double box[4] = {r->top, r->left, r->bottom, r->right};
  // Saved before ClipAndSetDoIt trims the sides. The order top, left, bottom, right is the one
  // NormalUserBox relies on when it swaps entries.
  std::memcpy(r->unclipped, box, sizeof box);
  std::memcpy(r->computedCopy, box, sizeof box);
}

}  // namespace

// A side or top face without a format of its own (-1) takes the front box's. Only answers above 0
// count as errors; negative ones are turned into 0.
int16_t GetBoxFormat(BoxBuildRec* r) {
  if (r->part == kValueLabelPart) return GetBoxLabelFormat(r, r->series);
  int16_t err = GetFormat(r->part, r->series, r->category, r->partFormat, kPartFormatSize);
  if (err == -1 && (r->part == kBoxSidePart || r->part == kBoxTopPart))
    err = GetFormat(kBoxPart, r->series, r->category, r->partFormat, kPartFormatSize);
  return err > 0 ? err : 0;
}

static int16_t SetRectBoxElement(BoxBuildRec* r) {
  NormalUserBox(r);
  ElementRec* e = ElementAt(theEHH, r->element);
  e->kind = kKindRect;
  e->classProc = PartClass(kKindRect);
  std::memcpy(&e->attr.graphic, r->partFormat, sizeof(GraphicElement));
  // The ordering is done on a copy, so r->box keeps the ends as NormalUserBox left them.
  LargeRect box = r->box;
  NormalLRect(&box);
  SetRectPart(e, box);
  e->flags |= kElemDataPoint;
  return 0;
}

// Makes the element for the current part and stores its index in r->element before the part's
// builder runs, since the builders find their element there. A label returns early because its
// chart info can name a different part.
int16_t SetBoxElement(BoxBuildRec* r) {
  int16_t n = -1;
  if (NewPartElement(r->part == kValueLabelPart ? int16_t(kKindLabel) : int16_t(kKindRect), &n))
    return kChartCannotStore;
  r->element = n;
  int16_t err = 0;
  switch (r->part) {
    case kBoxPart: err = SetRectBoxElement(r); break;
    case kBoxSidePart:
    case kBoxTopPart: err = SetDepthBoxElement(r); break;
    case kValueLabelPart: {
      // A negative r->element after the call means there is no label to move or register, which is
      // not an error.
      if ((err = SetBoxLabelElement(r, 0)) != 0 || r->element < 0) return err;
      ElementRec* e = ElementAt(theEHH, n);
      MoveText(e, LargePoint{r->labelFormat.vOffset, r->labelFormat.hOffset});
      // A floating value label names, in its part field, the element before it.
      const int16_t part = e->kind == kKindValueLabel ? int16_t(n - 1) : int16_t(kValueLabelPart);
      SetChartInfo(n, part, r->series, r->category);
      return 0;
    }
    default: break;
  }
  if (err) return err;
  SetChartInfo(n, r->part, r->series, r->category);
  return 0;
}

namespace {

// Makes all the parts of one box. Once a part is clipped away make stays 0, so the parts after it
// are not made either.
int16_t BuildOneBox(BoxBuildRec* r) {
  r->make = -1;
  for (r->partIndex = 0; r->partIndex < r->partCount; r->partIndex++) {
    r->part = r->parts[r->partIndex];
    if (int16_t err = GetBoxFormat(r)) return err;
    CalcBoxRect(r);
    if (!ClipAndSetDoIt(r)) r->make = 0;
    const double clipped[4] = {r->top, r->left, r->bottom, r->right};
    std::memcpy(r->clippedCopy, clipped, sizeof clipped);
    if (r->make)
      if (int16_t err = SetBoxElement(r)) return err;
  }
  // Updated even when the box was clipped away, so the next box of the stack still starts at the
  // right value.
  if (Stacked()) (r->raw >= 0 ? r->positiveRun : r->negativeRun) = r->value;
  if (theChartType == kCakeKind && r->summation && r->make) return SetSummationLabel(r);
  return 0;
}

}  // namespace

// The slot is shared among n widths, n - 1 spacings and one gap, half of it at each end. Two boxes
// with spacing 0 and gap 50 in a slot of 100 get a width of 100 / 2.5 = 40 and run from 10 to 50
// and from 50 to 90. A spacing of -100 puts all positions on top of each other.
void BoxSidesInSlot(int16_t n, int16_t position, int16_t spacing, int16_t gap, double slotStart, double slotEnd,
                    double* left, double* right, double* width) {
  double s = spacing / 100.0, g = gap / 100.0;
  double w = (slotEnd - slotStart) / (n + (n - 1) * s + g);
  *left = std::trunc(slotStart + (g / 2 + (position - 1) * (s + 1)) * w);
  *right = std::trunc(*left + w);
  *width = w;
}

// Kinds with a single box in the slot count as 1. The result is at least 1 whatever GetBoxSeries
// answers, as the width formula divides by a sum built on it.
int16_t BoxSeriesCount() {
  int16_t n =
      (theChartType == kHistogramKind || theChartType == kBoxKind || theChartType == kParetoKind) ? 1 : GetBoxSeries();
  return n < 1 ? int16_t(theNumSeries > 0 ? theNumSeries : 1) : n;
}

void GetBoxSides(BoxSides* sides) {
  const int16_t n = BoxSeriesCount();
  double left, right;
  BoxSidesInSlot(n, sides->position, sides->spacing, sides->gap, sides->slotStart, sides->slotEnd, &left, &right,
                 &sides->width);
  sides->left = int32_t(left);
  sides->right = int32_t(right);
}

int16_t SetupOverlayBoxsides(int16_t series) {
  const ChartKind b = sOv.baseKind, o = sOv.overlayKind;
  const int16_t nb = sOv.baseCount;
  bool above = series > nb;
  auto pair = [](ChartKind x, ChartKind y) {
    return (x == kColumnKind && y == kStackedColumnKind) || (x == kBarKind && y == kStackedBarKind) ||
           (x == kColumnSegmentationKind && y == kStackedColumnSegmentationKind) ||
           (x == kBarSegmentationKind && y == kStackedBarSegmentationKind);
  };
  // Two stacks of the same kind stand side by side, the base at 1 and the overlay at 2.
  if (b == o && KindHas(b, kStackedFamily) && b != kStackedCakeKind)
    return above ? 2 : 1;
  // Here the base is side by side and the overlay stacked, so the overlay stack takes the place
  // after the base's boxes. In the reverse case the base stack takes place 1 and the overlay
  // follows: with 3 base series, series 4 gets place 2.
  if (pair(b, o)) return above ? int16_t(nb + 1) : series;
  if (pair(o, b)) return above ? int16_t(series - nb + 1) : 1;
  return b != o ? int16_t(series - nb) : series;
}

// The order follows the depth component along the category axis: v for horizontal boxes, h for
// vertical ones. Reversing that axis turns it round. Vertical boxes with h = 10 go from category 1
// up; with h = 0 or less they go from the last one down.
void CategoryForDepth(int32_t v, int32_t h, uint32_t, uint32_t secondFlags, int16_t horizontal, int16_t* start,
                      int16_t* step, int16_t* end) {
  bool reversed = (secondFlags & kAxisReversed) != 0;
  bool forward = horizontal ? ((v < 0 && !reversed) || (v >= 0 && reversed))
                            : ((h > 0 && !reversed) || (h <= 0 && reversed));
  *start = forward ? 1 : theNumCategories;
  *step = forward ? 1 : -1;
  *end = forward ? theNumCategories : 1;
}

// Stacked series lie along the value axis, so its depth component and the first axis's reversal
// decide. Side by side they lie along the category axis, and the other component and the second
// axis decide. The end is the opposite series, and the walk includes it.
void SeriesForDepth(int32_t v, int32_t h, uint32_t firstFlags, uint32_t secondFlags, int16_t horizontal,
                    int16_t* start, int16_t* step, int16_t* end) {
  bool firstReversed = (firstFlags & kAxisReversed) != 0, secondReversed = (secondFlags & kAxisReversed) != 0;
  bool fromLast;
  if (Stacked())
    fromLast = horizontal ? ((h <= 0) != firstReversed) : ((v >= 0) != firstReversed);
  else
    fromLast = horizontal ? ((v >= 0) != secondReversed) : ((h <= 0) != secondReversed);
  *start = fromLast ? GetLastSeries() : GetFirstSeries();
  *step = fromLast ? -1 : 1;
  *end = fromLast ? GetFirstSeries() : GetLastSeries();
}

int16_t GetSegmentationMaximum(double* maximum) {
  *maximum = -1e300;
  bool found = false;
  uint16_t n = theDataTypeList ? GetListCount(theDataTypeList, 0) : 0;
  for (int16_t i = 1; i <= int16_t(n); i++) {
    int16_t id;
    int32_t offset = GetNthOffset(theDataTypeList, 0, i, &id);
    // 0x1300 is kSecondData (4864). The mask drops the low byte and the top bit, so 0x1305 matches
    // as well.
    if (!offset || (id & 0x7F00) != 0x1300) continue;
    DataTypeRec rec;
    std::memcpy(&rec, *theDataTypeList + offset, sizeof rec);
    // The doubles at offsets 10 and 40 of the record.
    *maximum = std::fmax(*maximum, std::fmax(rec.slot[1].get(), rec.slot[4].get()));
    found = true;
  }
  // When no record matched, the answer is 0 and *maximum stays at -1e300.
  return found ? 1 : 0;
}

// Converts the sides to drawing coordinates and puts the value extent in ascending order. edge
// tells where the value end lies, numbered as in unclipped: 0 top, 1 left, 2 bottom, 3 right. A
// downward column is swapped and gets 2. The coordinates, the user values and unclipped must be
// swapped together to go on describing the same sides.
void NormalUserBox(BoxBuildRec* r) {
  const Axis& vertical = Vertical(r);
  const Axis& horizontal = Horizontal(r);
  UserToLarge(r->top, &r->box.top, &vertical);
  UserToLarge(r->bottom, &r->box.bottom, &vertical);
  UserToLarge(r->left, &r->box.left, &horizontal);
  UserToLarge(r->right, &r->box.right, &horizontal);
  if (!r->horizontal) {
    r->edge = 0;
    if (r->box.top > r->box.bottom) {
      std::swap(r->box.top, r->box.bottom);
      std::swap(r->top, r->bottom);
      std::swap(r->unclipped[0], r->unclipped[2]);
      r->edge = 2;
    }
  } else {
    r->edge = 3;
    if (r->box.left > r->box.right) {
      std::swap(r->box.left, r->box.right);
      std::swap(r->left, r->right);
      std::swap(r->unclipped[1], r->unclipped[3]);
      r->edge = 1;
    }
  }
}

// Trims the box to the current axis ranges and answers 0 when nothing is left to draw. Without a
// break on the first axis or the clip flag, the box passes unchanged.
int16_t ClipAndSetDoIt(BoxBuildRec* r) {
  if (!r->first.broken && !(theGeneral.flags & kGeneralClipAtBreaks)) return 1;
  auto clip = [](double* a, double* b, const Axis& axis) {
    double lo = axis.minimum.get(), hi = axis.maximum.get();
    if (lo > hi) std::swap(lo, hi);
    // The direction is remembered so that base and end keep their roles: on an axis from 0 to 10,
    // a box from 12 to 4 becomes 10 to 4. A box that only touches a limit, or has no extent, is
    // dropped.
    bool ordered = *a <= *b;
    double small = ordered ? *a : *b, large = ordered ? *b : *a;
    if (small >= hi || large < lo) return false;
    if (small < lo) small = lo;
    if (large >= hi) large = hi;
    if (small == large) return false;
    *a = ordered ? small : large;
    *b = ordered ? large : small;
    return true;
  };
  return clip(&r->bottom, &r->top, Vertical(r)) && clip(&r->left, &r->right, Horizontal(r)) ? 1 : 0;
}

// Answers 1 only when none of the listed items and bits is dirty. Anything new that affects the
// boxes must be tested here too, or BuildBoxes will go on copying the old elements.
int16_t BoxesAreClean() {
  if (theDirty.words[kDirtyRebuild] & 1) return 0;
  for (int16_t id : {11, 10, 12, 13, 14, 15})
    if (GetDirt(id)) return 0;
  if (theDirty.words[kDirtyAxes] & 0x3493FCD) return 0;
  if (theDirty.words[kDirtyGeneral] & 0x234CC21) return 0;
  for (int16_t id : {2, 71, 117, 72, 75, 244, 45, 309, 311, 284})
    if (GetDirt(id)) return 0;
  return 1;
}

int16_t InitBoxes(BoxBuildRec* r, int16_t horizontal) {
  *r = BoxBuildRec{};
  r->horizontal = horizontal;
  // The front box has to be the first part, because CalcBoxRect works out a stacked box at index 0
  // and the faces reuse the result.
  r->parts[r->partCount++] = kBoxPart;
  if (theGeneral.flags & kGeneralDepth) {
    int16_t err = GetFormat(kDepthItem, 0, 0, &r->depth, sizeof r->depth);
    if (err > 0) return err;
    r->parts[r->partCount++] = kBoxSidePart;
    r->parts[r->partCount++] = kBoxTopPart;
  }
  int16_t err = GetFormat(LabelOptionsId(), 0, 0, r->labelOptions, kBarLabelOptionsSize);
  if (err > 0) return err;
  ShowValues options;
  std::memcpy(&options, r->labelOptions, sizeof options);
  AdjustShowValues(&options);
  std::memcpy(r->labelOptions, &options, sizeof options);
  if (uint8_t(options.location) != kNoLabels) r->parts[r->partCount++] = kValueLabelPart;
  r->summation = (options.flags & kLabelSummation) ? 1 : 0;
  r->firstId = AxisID(horizontal ? 3 : 1);
  err = GetFormat(kAxisItem, r->firstId, 0, &r->first, sizeof r->first);
  if (err > 0) return err;
  r->first.axisId = r->firstId;
  err = GetNextAxisAndID(r->firstId, AmIAnOverlay() ? 1 : 0, &r->second, &r->secondId);
  if (err > 0) return err;
  err = GetFormat(kBarPlacementItem, 0, 0, &r->placement, sizeof r->placement);
  if (err > 0) return err;
  if (Stacked())
    r->stackBase = (theGeneral.flags & kGeneralStackFromZero) ? 0 : GetIntersectValue(AxisID(horizontal ? 1 : 3), 0);
  r->segmentation = ItIsASegmentationChart(theChartType);
  if (r->segmentation) GetSegmentationMaximum(&r->segmentationMaximum);
  r->floating = ItIsAFloatingChart(theChartType);
  r->floatingStacked = theChartType == kFloatingStackedColumnKind || theChartType == kFloatingStackedBarKind;
  r->cake = ItIsACakeChart(theChartType);
  // The highest index written is 2 * categories * series + series - 1 at most, which this size
  // covers in both layouts.
  if (r->cake) r->cakeTable.assign(size_t(theNumCategories) * size_t(theNumSeries) * 3 + 1, 0.0);
  return 0;
}

// Gives the index of a box's amount; its start is one entry before and its end one after. Stacked
// with 3 series, series 2 of category 2 is at 6 + 2 + 1 = 9. Otherwise, with 4 categories, series
// 2 begins at 10, since each series has 2 * 4 + 1 entries.
int32_t CakeIndex(int16_t s, int16_t c) {
  const int32_t n = theNumSeries, categories = theNumCategories;
  return Stacked() ? (c - 1) * 2 * n + (s - 1) * 2 + 1 : (c - 1) * 2 + (s - 1) * 2 * categories + s;
}

// Each box of a build-up starts where the one before it ended: stacked, the
// series of a category on one another and each category on the last; else
// the categories of a series one after the other. A missing value carries
// the running end on.
void InitBuildupCategory(BoxBuildRec* r) {
  // The amounts are added up, so they are read without the log option; adding logs would multiply
  // them.
  Axis linear = r->first;
  linear.options &= ~uint32_t(kAxisLog);
  std::vector<double>& t = r->cakeTable;
  auto put = [&t](int32_t at, double v) {
    if (at >= 0 && size_t(at) < t.size()) t[size_t(at)] = v;
  };
  const int16_t n = theNumSeries, categories = theNumCategories;
  if (Stacked()) {
    double running = 0;
    for (int16_t c = 1; c <= categories; c++) {
      for (int16_t s = 1; s <= n; s++) {
        const int32_t k = (c - 1) * 2 * n + (s - 1) * 2;
        double x;
        // The start is written before the value is read, so a missing value still leaves a box of
        // no height in the right place. Values 5 and 3, then 4 in the next category, give 0, 5, 5,
        // 3, 8, 4, 12.
        put(k, running);
        if (ReadValue(kFirstData, s, c, &linear, &x)) continue;
        put(k + 1, x);
        running += x;
        put(k + 2, running);
      }
      // Needed when the last series has no value: the next category then still starts from the
      // running end.
      put(c * 2 * n, running);
    }
    return;
  }
  for (int16_t s = 1; s <= n; s++) {
    double running = 0;
    for (int16_t c = 1; c <= categories; c++) {
      const int32_t k = (c - 1) * 2 + (s - 1) * 2 * categories + s;
      double x;
      put(k - 1, running);
      if (ReadValue(kFirstData, s, c, &linear, &x)) continue;
      put(k, x);
      running += x;
      put(k + 1, running);
    }
  }
}

int16_t BuildBrokenBoxes(BoxBuildRec* r, int16_t) {
  InitBoxCategory(r);
  InitBoxSeries(r);
  if (r->cake) InitBuildupCategory(r);
  const bool guides = BoxGuidesOn();
  std::vector<GuideBox> guideBoxes;
  for (r->category = r->catStart; NeedCategory(r, r->category); r->category = int16_t(r->category + r->catStep)) {
    // Asked before each category, so a nonzero answer ends a long build between categories.
    if (int16_t err = Stop()) return err;
    InitBoxesCategory(r);
    MakeBoxOrder(r);
    for (int16_t s : r->order) {
      r->series = s;
      double v;
      if (ReadValue(kFirstData, s, r->category, &r->first, &v)) continue;
      r->raw = r->value = v;
      if (r->floatingStacked) {
        if (r->noBase) break;
        if (r->serStep < 0 && v < 0 && r->negativeRun > r->floatingBase) r->negativeRun = r->floatingBase;
      }
      if (r->segmentation || r->floating) {
        r->previousSecond = r->secondValue;
        const Axis* axis = r->segmentation ? &r->second : &r->first;
        uint32_t kept = theGeneral.flags;
        // The percent flag is off only while the reader is set up for the second values, and is
        // put back before any exit. A missing second value skips the box.
        if (r->segmentation) theGeneral.flags &= ~kGeneralPercent;
        DataAccessRec reader{};
        int16_t err = InitGetValue(&reader, kSecondData, s, axis);
        theGeneral.flags = kept;
        tCell cell{};
        if (err || GetValue(&reader, r->category, &cell)) continue;
        r->secondValue = cell.number.value;
      }
      if (int16_t err = BuildOneBox(r)) return err;
      if (guides) AddGuideBox(&guideBoxes, r);
    }
    // One label after the whole category, where kCakeKind has already had one after each box. make
    // still holds the result of the category's last box.
    if (theChartType != kCakeKind && r->summation && r->make && !r->order.empty())
      if (int16_t err = SetSummationLabel(r)) return err;
  }
  // The guides are made after the loop, once the boxes of all categories in this segment pair are
  // collected.
  return guides ? MakeGuideBoxElements(r, std::move(guideBoxes)) : 0;
}

// Entry point: reuses or rebuilds the boxes. A negative answer from a build ends the loops but is
// returned as 0.
int16_t BuildBoxes(int16_t horizontal) {
  if (BoxesAreClean()) {
    static const int16_t reuse[] = {-11, -10, -12, -13, -15, -14, -45, kBoxGuidePart, 0};
    return CopyList(reuse);
  }
  BoxBuildRec* r = new BoxBuildRec();
  int16_t err = InitBoxes(r, horizontal);
  if (err) {
    delete r;
    return err;
  }
  uint32_t clipWas = SaveAndSetClipFlag(&r->first, &r->second);
  // Rescaling overwrites the records, so each segment pair starts again from these whole axes.
  const Axis firstWhole = r->first, secondWhole = r->second;
  bool done = true;
  for (int16_t i = 0; i <= (firstWhole.broken ? 1 : 0) && done; i++) {
    for (int16_t j = 0; j <= (secondWhole.broken ? 1 : 0); j++) {
      r->first = firstWhole;
      r->second = secondWhole;
      err = GetBrokenAxisRecord(&r->first, i);
      if (err <= 0) err = GetBrokenAxisRecord(&r->second, j);
      if (err > 0) {
        done = false;
        break;
      }
      r->firstSegment = i;
      r->secondSegment = j;
      err = BuildBrokenBoxes(r, horizontal);
      if (err) {
        done = false;
        break;
      }
    }
  }
  if (done && !clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  // The reset request is a one-time flag: it is cleared and the options are stored, even after a
  // failed build. An error from the build takes precedence over one from storing.
  if (Get32(r->labelOptions + 52) & kLabelResetOffsets) {
    Put32(r->labelOptions + 52, Get32(r->labelOptions + 52) & ~kLabelResetOffsets);
    int16_t stored = SetFormat(LabelOptionsId(), 0, 0, r->labelOptions, kBarLabelOptionsSize);
    if (!err && stored > 0) err = stored;
  }
  delete r;
  return err > 0 ? err : 0;
}
