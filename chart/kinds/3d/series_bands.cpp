// Series data polygons and their grid lines (see series_bands.h).
#include "chart/kinds/3d/series_bands.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/poly_builder.h"

namespace {

constexpr int16_t kNoElement = 2000;
constexpr int16_t kValueData = 4096;
constexpr uint32_t kGridOn = 0x8;

// States of a category's value.
enum { kInRange = 1, kAbove = 2, kBelow = 3, kMissing = 4, kPastEnd = 5 };

// Actions of the band by previous state (row) and current state (column).
const int kBandActions[5][5] = {
    {1, 2, 3, 0, 0}, {12, 5, 6, 4, 4}, {9, 11, 8, 4, 4}, {10, 7, 11, 4, 4}, {1, 2, 3, 0, 0},
};

// Neighbouring categories are exactly one unit apart in either mode, so category 1 lies at 0 or
// 0.5; the callers rely on this when they use xc - 1 as the previous category's X.
double CategoryX(int16_t c) { return (AxisX.options & kAxisDataOnAxis) ? c - 1.0 : c - 0.5; }

// The value of category c and whether it is there: 0 present, 1 missing,
// 2 past the last category.
int ReadValue(DataAccessRec* reader, int16_t c, double* v) {
  // Reporting the end as a state of its own gives the loops one more pass after the last category,
  // in which they finish the polygon or segment still open.
  if (c > theNumCategories) return 2;
  tCell cell{};
  const int16_t rc = GetValue(reader, c, &cell);
  if (rc == kNoSuchCategory) return 2;
  // Other nonzero results count as missing too, so a value that cannot be read leaves a gap
  // instead of stopping the build.
  if (rc != 0 || cell.flags == 0) return 1;
  *v = cell.number.value;
  return 0;
}

bool Clipping() { return (theGeneral.flags & kGeneralClip) != 0; }

// Hands back the flags word at byte 30 of the record and, when graphic is given, the record's
// leading bytes. The record starts zeroed, so the grid counts as off if nothing is read into it.
// Callers treat only a positive err as failure.
uint32_t GridFlags(int16_t id, int16_t axis, int16_t category, GraphicElement* graphic, int16_t* err) {
  uint8_t record[36] = {};
  *err = GetFormat(id, axis, category, record, sizeof record);
  uint32_t flags;
  // Copied bytewise because offset 30 is not aligned for a 32-bit read.
  std::memcpy(&flags, record + 30, 4);
  if (graphic) std::memcpy(graphic, record, sizeof *graphic);
  return flags;
}

}  // namespace

// Walks the categories as a state machine: each run of present values becomes one closed polygon
// standing on b->z in the plane y = b->y, and a missing value ends the run. With clipping on, the
// outline follows zMin or zMax where values lie outside the axis.
int16_t Build3dSeriesDataPoly(int16_t series, const Point3d* b, const GraphicElement* graphic, const PartSpec* part,
                              int16_t withGrids) {
  DataAccessRec reader{};
  if (int16_t err = InitGetValue(&reader, kValueData, GetSeriesIndex(series), &AxisZ)) return err;
  const double zMax = AxisZ.maximum.get(), zMin = AxisZ.minimum.get();
  int previous = 0;
  double p = 0, lastX = 0, lastZ = 0;
  int32_t poly = -1;
  auto add = [&](double x, double z) -> int16_t {
    // The last corner is remembered because later actions continue from it: lastX + 1 is the
    // current category, and lastX is where the closing edge drops to the base.
    lastX = x, lastZ = z;
    const Point3d q = MakePoint3d(x, b->y, z);
    return Add3dPolyListItem(&q);
  };
  int16_t err = 0;
  for (int16_t c = 1; previous != kPastEnd; c++) {
    double v = 0;
    const int read = ReadValue(&reader, c, &v);
    int state = read == 2 ? kPastEnd : read == 1 ? kMissing : kInRange;
    if (state == kInRange && Clipping()) state = v > zMax ? kAbove : v < zMin ? kBelow : kInRange;
    const double xc = CategoryX(c);
    // Worked out on every pass but used only by actions whose previous category had a value; after
    // a gap p is a meaningless 0.
    const double tMax = CalcIntercept(v, p, xc - 1, zMax), tMin = CalcIntercept(v, p, xc - 1, zMin);
    // For example, with limits 0 to 100, category centres at c - 0.5 and values 40, 120, missing:
    // action 1 adds (0.5, base) and (0.5, 40); action 5 adds the crossing (1.25, 100) and then
    // (1.5, 100); action 4 adds (1.5, base) and builds the polygon.
    switch (kBandActions[previous][state - 1]) {
      case 1: case 2: case 3:
        if ((poly = OpenPolyListItem()) < 0) return kNoElement;
        if (!(err = add(xc, b->z)))
          err = add(xc, state == kInRange ? v : state == kAbove ? zMax : zMin);
        break;
      case 12: err = add(lastX + 1, v); break;
      case 11: err = add(lastX + 1, lastZ); break;
      case 5: if (!(err = add(tMax, zMax))) err = add(xc, zMax); break;
      case 6: if (!(err = add(tMin, zMin))) err = add(xc, zMin); break;
      case 9: if (!(err = add(tMax, zMax))) err = add(xc, v); break;
      case 10: if (!(err = add(tMin, zMin))) err = add(xc, v); break;
      case 7:
        // The line passes through the whole range between two categories, so both crossings become
        // corners; lastZ is still zMin here.
        if (!(err = add(tMin, lastZ)) && !(err = add(tMax, zMax))) err = add(xc, zMax);
        break;
      case 8:
        if (!(err = add(tMax, lastZ)) && !(err = add(tMin, zMin))) err = add(xc, zMin);
        break;
      case 4: {
        if ((err = add(lastX, b->z))) break;
        if (ClosePolyListItem() <= 0) return 0;
        if (BuildPolyElement(graphic, part, poly, 1) < 0) return kNoElement;
        // Marks that no polygon is open, so the error path below does not close one a second time.
        poly = -1;
        break;
      }
      default: break;
    }
    if (err) {
      if (poly >= 0) ClosePolyListItem();
      return err;
    }
    previous = state;
    p = v;
  }
  if (withGrids) BuildSeriesPolyGrids(series, b);
  return 0;
}

int16_t BuildSeriesPolyGrids(int16_t series, const Point3d* b) {
  if (int16_t err = BuildSeriesPolyXGrids(series, b)) return err;
  return BuildSeriesPolyZGrids(series, b);
}

// Draws an upright line from the base to the value at each chosen category, all collected as point
// pairs in one list. X is counted from b->x, which must therefore be the place of category 1.
int16_t BuildSeriesPolyXGrids(int16_t series, const Point3d* b) {
  const int16_t index = GetSeriesIndex(series);
  GraphicElement graphic{};
  int16_t err;
  const uint32_t flags = GridFlags(kColumnMajorGrid, 3, index, &graphic, &err);
  if (err > 0) return err;
  if (!(flags & kGridOn)) return 0;
  DataAccessRec reader{};
  if ((err = InitGetValue(&reader, kValueData, index, &AxisZ))) return err;
  const PartSpec part{kColumnMajorGrid, 3, index};
  const int32_t poly = OpenPolyListItem();
  if (poly < 0) return kNoElement;
  int32_t counter = -1, countdown = -1;
  for (int16_t c = 1; c <= theNumCategories; c++) {
    ++counter;
    // With firstTickSkip 1 and thinning 2, categories 2, 5 and 8 get lines. The countdown restarts
    // before the value is read, so a missing value uses up its turn and the spacing stays even.
    if (counter < AxisX.firstTickSkip || --countdown >= 1) continue;
    countdown = AxisX.thinning + 1;
    tCell cell{};
    if (GetValue(&reader, c, &cell) != 0 || !(cell.flags & kCellValue)) continue;
    double v = cell.number.value;
    if (Clipping()) v = std::min(std::max(v, AxisZ.minimum.get()), AxisZ.maximum.get());
    const Point3d low = MakePoint3d(b->x + c - 1, b->y, b->z), high = MakePoint3d(b->x + c - 1, b->y, v);
    if (Add3dPolyListItem(&low) || Add3dPolyListItem(&high)) {
      ClosePolyListItem();
      return kNoElement;
    }
  }
  return BuildPolyLineElement(&graphic, &part, poly) < 0 ? kNoElement : 0;
}

// The records of category 0 decide whether major and minor lines are shown at all; each line then
// reads its own graphic under its tick's number, counted from 1 over major and minor ticks
// together.
int16_t BuildSeriesPolyZGrids(int16_t series, const Point3d* b) {
  int16_t err;
  const uint32_t majorFlags = GridFlags(kColumnMajorGrid, 5, 0, nullptr, &err);
  if (err > 0) return err;
  const uint32_t minorFlags = GridFlags(kColumnMinorGrid, 5, 0, nullptr, &err);
  if (err > 0) return err;
  if (!(majorFlags & kGridOn) && !(minorFlags & kGridOn)) return 0;
  int32_t count = 0;
  if (!TickItemEntries(TickItemOfAxis(5), &count)) return 0;
  for (int32_t i = 0; i < count; i++) {
    // The entry is copied and the list looked up anew on each pass, so no pointer into it is held
    // across the calls that build elements.
    const TickListEntry entry = TickItemEntries(TickItemOfAxis(5), &count)[i];
    const bool major = IsMajorTick(entry);
    if (!((major ? majorFlags : minorFlags) & kGridOn)) continue;
    const int16_t id = major ? kColumnMajorGrid : kColumnMinorGrid;
    GraphicElement graphic{};
    GridFlags(id, 5, int16_t(i + 1), &graphic, &err);
    if (err > 0) return err;
    const PartSpec part{id, 5, int16_t(i + 1)};
    Point3d bt = *b;
    bt.z = entry.value.get();
    if (BuildSeriesPolyZGrid(series, &graphic, &part, &bt)) return kNoElement;
  }
  return 0;
}

// Draws the level bt->z only where the series' band covers it, as separate segments in one list.
// From a covered category, a segment runs to the crossing if the next value falls short, but stops
// at the category itself before a gap or the end.
int16_t BuildSeriesPolyZGrid(int16_t series, const GraphicElement* graphic, const PartSpec* part, const Point3d* bt) {
  DataAccessRec reader{};
  if (InitGetValue(&reader, kValueData, GetSeriesIndex(series), &AxisZ)) return kNoElement;
  const double level = bt->z;
  // Below the base the band hangs downwards, so the test turns round: with base 0 and level -5, a
  // value of -8 covers the level.
  const bool inverted = level < Options3d.base.z;
  const int32_t poly = OpenPolyListItem();
  if (poly < 0) return kNoElement;
  enum { kCovered = 1, kOtherSide = 2, kGap = 3, kEnd = 4 };
  int previous = 0;
  double p = 0;
  Point3d a = *bt, e = *bt;
  bool failed = false;
  auto segment = [&] {
    // Once an add fails no further points are added; the loop runs out and the failure is handled
    // after it.
    failed = failed || Add3dPolyListItem(&a) || Add3dPolyListItem(&e);
  };
  for (int16_t c = 1; previous != kEnd; c++) {
    double v = 0;
    const int read = ReadValue(&reader, c, &v);
    const int state = read == 2 ? kEnd : read == 1 ? kGap : ((inverted ? v <= level : v >= level) ? kCovered : kOtherSide);
    const double xc = CategoryX(c);
    if (previous == kCovered) {
      if (state == kCovered) {
        e.x = xc;
      } else {
        if (state == kOtherSide) e.x = CalcIntercept(v, p, xc - 1, level);
        segment();
      }
    } else if (state == kCovered) {
      a.x = e.x = xc;
      // With level 10, centres at c - 0.5 and values 5, 15, 15, missing, the segment starts at the
      // crossing 1.0 and ends at 2.5.
      if (previous == kOtherSide) a.x = CalcIntercept(v, p, xc - 1, level);
    }
    previous = state;
    p = v;
  }
  if (failed) {
    ClosePolyListItem();
    return kNoElement;
  }
  return BuildPolyLineElement(graphic, part, poly) < 0 ? kNoElement : 0;
}
