// The state machine of the front polygons. A category is classified as in
// range (1), above the segment (2), below it (3), without a value (4) or
// past the last category (5); the action of (state, input) adds the points
// of the outline, and the state becomes the input.
#include "chart/kinds/2d/front_polygons.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/filled_lines.h"
#include "drawkit/poly_builder.h"

// clang-format off
const int8_t kFrontPolyActions[5][6] = {
    {0, 1, 2, 3, 0, 0},
    {0, 12, 5, 6, 4, 4},
    {0, 9, 11, 8, 4, 4},
    {0, 10, 7, 11, 4, 4},
    {0, 1, 2, 3, 0, 0},
};
// clang-format on

namespace {

constexpr uint32_t kElemClosedPoly = 0x100000;
enum Input : int16_t { kInRange = 1, kAbove = 2, kBelow = 3, kNoValue = 4, kPastEnd = 5 };
constexpr uint32_t kAxisOnTicks = 0x20000;

// One pass over the series for the current axis segments.
struct FrontPass {
  FilledLineRec* rec = nullptr;
  bool switched = false, step = false, onTicks = false;
  int16_t drawn = 0;  // the drawn series
  // Front offsets of the drawn series along h and v, in use only with depth.
  double d0 = 0, d2 = 0;
  double top = 0, bottom = 0, start = 0;
  int32_t item = -1;
  double lastPosition = 0;
  bool failed = false;

  // Takes a point in axis units and converts it to chart coordinates, exchanging the two when the
  // axes are switched. A failed add is only noted in failed, so an action can add several points
  // and BuildPass checks once afterwards.
  void Add(double position, double value) {
    int32_t cat = 0, val = 0;
    UserToLarge(position, &cat, &rec->categoryAxis);
    UserToLarge(value, &val, &rec->valueAxis);
    LargePoint p = switched ? LargePoint{cat, val} : LargePoint{val, cat};
    if (rec->depthFlag) {
      p.h = int32_t(std::trunc(double(p.h) + d0));
      p.v = int32_t(std::trunc(double(p.v) + d2));
    }
    if (AddPolyListItem(p)) failed = true;
    // The position is kept in category units and without the depth shift, because closing the
    // outline passes it through Add again.
    lastPosition = position;
  }
  bool Open() {
    item = OpenPolyListItem();
    if (item < 0) failed = true;
    return item >= 0;
  }
};

// X(L): where the straight line from the previous category to this one
// reaches the level.
double Crossing(double x, double y, double previous, double level) {
  // With x 2.5, previous value 2, new value 10 and level 6 this gives 1.5 + 4 / 8 = 2.0. The two
  // values lie on different sides of the level whenever it is called, so the divisor is not zero.
  return x - 1 + (level - previous) / (y - previous);
}

// Actions 1 to 3 open an outline at the start level, 5 and 6 leave the range, 9 and 10 come back
// into it, and 11 and 12 stay where they were. The previous value is used only where the line
// crosses a limit.
void LineAction(FrontPass& f, int action, int16_t i, double y, double previous, int16_t input) {
  const double x = f.onTicks ? i - 1 : i - 0.5;
  const double top = f.top, bottom = f.bottom;
  switch (action) {
    case 1: if (f.Open()) { f.Add(x, f.start); f.Add(x, y); } break;
    case 2: if (f.Open()) { f.Add(x, f.start); f.Add(x, top); } break;
    case 3: if (f.Open()) { f.Add(x, f.start); f.Add(x, bottom); } break;
    case 5: f.Add(Crossing(x, y, previous, top), top); f.Add(x, top); break;
    case 6: f.Add(Crossing(x, y, previous, bottom), bottom); f.Add(x, bottom); break;
    // The line runs from below to above within one category, so both limits are crossed and the
    // bottom crossing has to come first; action 8 is the mirror case.
    case 7:
      f.Add(Crossing(x, y, previous, bottom), bottom);
      f.Add(Crossing(x, y, previous, top), top);
      f.Add(x, top);
      break;
    case 8:
      f.Add(Crossing(x, y, previous, top), top);
      f.Add(Crossing(x, y, previous, bottom), bottom);
      f.Add(x, bottom);
      break;
    case 9: f.Add(Crossing(x, y, previous, top), top); f.Add(x, y); break;
    case 10: f.Add(Crossing(x, y, previous, bottom), bottom); f.Add(x, y); break;
    case 11: f.Add(x, input == kAbove ? top : bottom); break;
    case 12: f.Add(x, y); break;
    default: break;
  }
}

// Each category is a flat piece from p to q. On ticks with 3 categories the pieces are 0 to 0.5,
// 0.5 to 1.5 and 1.5 to 2; between ticks they are 0 to 1, 1 to 2 and 2 to 3.
void StepAction(FrontPass& f, int action, int16_t i, double y, int16_t input) {
  const int16_t n = theNumCategories;
  double p, q;
  if (action >= 1 && action <= 3) {
    // An opening piece starts at the category's own tick, not half a category before it, because
    // no earlier piece joins it.
    p = i - 1;
    q = f.onTicks ? i - 0.5 : i;
  } else {
    p = f.onTicks ? i - 1.5 : i - 1;
    q = (f.onTicks && i == n) ? p + 0.5 : p + 1.0;
  }
  const double top = f.top, bottom = f.bottom;
  switch (action) {
    case 1: if (f.Open()) { f.Add(p, f.start); f.Add(p, y); f.Add(q, y); } break;
    case 2: if (f.Open()) { f.Add(p, f.start); f.Add(p, top); f.Add(q, top); } break;
    case 3: if (f.Open()) { f.Add(p, f.start); f.Add(p, bottom); f.Add(q, bottom); } break;
    // The riser of a step is vertical, so the crossing and the start of the flat piece fall on the
    // same point.
    case 5: f.Add(p, top); f.Add(p, top); f.Add(q, top); break;
    case 6: f.Add(p, bottom); f.Add(p, bottom); f.Add(q, bottom); break;
    case 7: f.Add(p, bottom); f.Add(p, top); f.Add(q, top); break;
    case 8: f.Add(p, top); f.Add(p, bottom); f.Add(q, bottom); break;
    case 9: f.Add(p, top); f.Add(p, y); f.Add(q, y); break;
    case 10: f.Add(p, bottom); f.Add(p, y); f.Add(q, y); break;
    case 11: {
      double limit = input == kAbove ? top : bottom;
      f.Add(p, limit);
      f.Add(q, limit);
      break;
    }
    case 12: f.Add(p, y); f.Add(q, y); break;
    default: break;
  }
}

int16_t FailPass(tFillHandleControl* control, int16_t answer) {
  DestroyIndexHandle(control);
  return answer;
}

// Runs the state machine over each series and makes one element for every unbroken run of values,
// so a gap splits a series into several shapes. Each finished element is entered in the index
// list, and a failure destroys that list before the error is returned.
int16_t BuildPass(FilledLineRec* r, int16_t switched, bool step) {
  int8_t table[5][6];
  SetUpStateTable(table);
  // The depth table has to be filled before the series loop, which reads each series' offsets from
  // it.
  if (r->depthFlag)
    if (int16_t err = FillDepthHandle(r)) return err;
  tFillHandleControl control{};
  if (!MakeIndexHandle(&control)) return kChartNoMemory;
  FrontPass f;
  f.rec = r;
  f.switched = switched != 0;
  f.step = step;
  f.onTicks = (r->categoryAxis.options & kAxisOnTicks) != 0;
  f.top = r->valueAxis.maximum.get();
  f.bottom = r->valueAxis.minimum.get();
  f.start = r->valueAxis.crossing.get();
  // Without clipping a value outside the limits counts as in range and is drawn where it falls.
  // With clipping a value equal to a limit is still in range.
  const bool clip = (theGeneral.flags & kGeneralClipAtBreaks) != 0;
  tCell cell{};
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    f.drawn = GetCorrectSeries(&r->seriesAxis, r->series);
    uint8_t front[kPartFormatSize] = {};
    int16_t err = GetFormat(kFrontPart, f.drawn, 0, front, sizeof front);
    if (err > 0) return FailPass(&control, err);
    r->valueReader = DataAccessRec{};
    if ((err = InitGetValue(&r->valueReader, 4096, f.drawn, &r->valueAxis))) return FailPass(&control, err);
    double offsets[4];
    GetDepthOnSeries(f.drawn, offsets);
    f.d0 = offsets[0];
    f.d2 = offsets[2];
    int16_t state = 0;
    // The loop goes one round beyond the last category, so that the past-end input can close an
    // outline still open there.
    for (int16_t i = 1; state != kPastEnd; i++) {
      // Taken before the next read overwrites the cell. In the first round it may be left over
      // from another series, but the opening actions do not use it.
      const double previous = cell.number.value;
      int16_t input;
      if (i > theNumCategories) {
        input = kPastEnd;
      } else {
        // A failed read is turned into a missing value, so it ends the outline instead of the
        // whole build.
        if (GetValue(&r->valueReader, i, &cell)) cell.flags = 0;
        const double y = cell.number.value;
        if (!cell.flags)
          input = kNoValue;
        else if (clip && y < f.bottom)
          input = kBelow;
        else if (clip && y > f.top)
          input = kAbove;
        else
          input = kInRange;
      }
      const int action = table[state][input];
      // The outline drops from its last position to the start level and is then closed. The table
      // gives 4 only from states 1 to 3, where an outline is open.
      if (action == 4) {
        f.Add(f.lastPosition, f.start);
        ClosePolyListItem();
        if (f.failed) return FailPass(&control, kChartNoMemory);
        int16_t element = BuildFrontElement(front, f.item);
        if (element < 0) return FailPass(&control, kChartNoMemory);
        SetChartInfo(element, kFrontPart, f.drawn, 0);
        if (FillIndexHandle(&control, element)) return FailPass(&control, kChartNoMemory);
      } else if (step) {
        StepAction(f, action, i, cell.number.value, input);
      } else {
        LineAction(f, action, i, cell.number.value, previous, input);
      }
      if (f.failed) {
        // After a failed open there is no item to close, which the negative number shows.
        if (f.item >= 0) ClosePolyListItem();
        return FailPass(&control, kChartNoMemory);
      }
      state = input;
    }
  }
  EndIndexHandle(&control);
  // With depth the list stays alive for BuildDepthPieces, which runs after this pass; without
  // depth nothing follows that needs it.
  if (!r->depthFlag) DeleteIndexHandle();
  return 0;
}

}  // namespace

void SetUpStateTable(int8_t table[5][6]) { std::memcpy(table, kFrontPolyActions, sizeof kFrontPolyActions); }

// Answers the number of the new element, or -1 when none could be made, so callers test for a
// negative value.
int16_t BuildFrontElement(const uint8_t* front, int32_t item) {
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return -1;
  GraphicElement graphic;
  std::memcpy(&graphic, front, sizeof graphic);
  FinishPolyPart(n, item, graphic, kFrontPart, 0);
  ElementAt(theEHH, n)->flags |= kElemClosedPoly;
  return n;
}

int16_t BuildFrontPoly(FilledLineRec* rec, int16_t switched) { return BuildPass(rec, switched, false); }
int16_t BuildStepFrontPoly(FilledLineRec* rec, int16_t switched) { return BuildPass(rec, switched, true); }
