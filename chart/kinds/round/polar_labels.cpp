// The polar labels. See polar_labels.h.
#include "chart/kinds/round/polar_labels.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/label_elements.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/polar_chart.h"
#include "drawkit/element_bounds.h"
#include "formula/formatcodes.h"
#include "foundation/maths.h"

namespace {

// A byte offset into the 44-byte label record. The record is held as raw bytes, so the distance is
// copied out rather than read through a cast pointer.
constexpr int32_t kLabelDistanceAt = 32;
constexpr char kDegreeSign[] = "\xC2\xB0";

bool AngleLabels(const PolarContext* c) { return c->axisSelector == 1; }
uint8_t* LabelRecord(PolarContext* c) { return AngleLabels(c) ? c->angleLabel : c->radiusLabel; }
int32_t LabelDistance(PolarContext* c) {
  int32_t d;
  std::memcpy(&d, LabelRecord(c) + kLabelDistanceAt, sizeof d);
  return d;
}

// Answers whether the tick gets no label, and also changes state: the first radius axis to reach
// its major tick 0 claims the centre label by setting centreLabelDone, so later axes skip theirs.
// BuildPolarLabels does not clear that flag, so the context must arrive with it zero.
bool SkipThisTick(PolarContext* c) {
  if (!(c->tickFlags & kTickMajor)) return true;
  if (AngleLabels(c)) {
    if (c->tickIndex == 0 && !(c->options.flags & kPolarFirstTick)) return true;
    if (c->tickIndex == c->tickCount - 1 && !(c->options.flags & kPolarLastTick)) return true;
    return false;
  }
  if (c->tickIndex == 0) {
    if (c->centreLabelDone) return true;
    c->centreLabelDone = 1;
  }
  return false;
}

// Radius labels are numbered axis by axis, counting minor ticks and hidden axes too, so a label
// keeps its number when another axis is switched on or off. With 5 radius ticks, tick 0 at
// position 2 is 0 + 1 + 2 * 5 = 11.
int16_t LabelNumber(const PolarContext* c) {
  if (AngleLabels(c)) return int16_t(c->tickIndex + 1);
  return int16_t(c->tickIndex + 1 + c->position * c->radiusTickCount);
}

int16_t InitPolarLabelElement(PolarContext* c) {
  if (NewPartElement(kKindLabel, &c->element)) return kChartCannotStore;
  const int16_t series = AngleLabels(c) ? 1 : 3;
  uint8_t* record = LabelRecord(c);
  if (int16_t err = GetFormat(kPolarLabelItem, series, LabelNumber(c), record, kPolarLabelRecordSize); err > 0)
    return err;
  TextElement info;
  std::memcpy(&info, record, sizeof info);
  ElementRec* e = ElementAt(theEHH, c->element);
  e->flags |= kElemText;
  e->defining = LargeRect{0, 0, 0, 0};
  SetTickLabelTextInfo(e, &info, 2);
  double v = c->tickValue;
  // A rounding residue near zero would otherwise be formatted as a tiny number instead of 0.
  if (IsClose(v, 0.0)) v = 0;
  Pow10ByAxis(&v, AngleLabels(c) ? &c->angle : &c->radius);
  char out[256] = "";
  std::string whole;
  NewFormatANumber(&v, out, uint16_t(info.further), info.shadow.further, &whole);
  if (whole.empty()) whole = out;
  // The limit applies to the number alone, before an angle label gains its degree sign.
  if (whole.size() >= 256) return kPolarTextTooLong;
  if (AngleLabels(c)) whole += kDegreeSign;
  if (AddChartLabel(theEHH, whole.c_str(), c->element, theFirstTime)) return kChartCannotStore;
  theFirstTime = 0;
  // The element is looked up again after the text is added, and its size is taken while the
  // rectangle still stands where it was made. PolarRegionCase needs that size.
  e = ElementAt(theEHH, c->element);
  c->labelHeight = e->defining.bottom - e->defining.top;
  c->labelWidth = e->defining.right - e->defining.left;
  return 0;
}

double PositionAngle(const PolarContext* c) { return c->positions[c->position].angle; }

void DoOffCircle(PolarContext* c) {
  UserToPolar(c, c->radius.maximum.get(), AngleLabels(c) ? c->tickValue : PositionAngle(c), &c->circleAnchor);
}

// Pushes the anchor away by the label distance. An angle label moves outward along its spoke; a
// radius label starts at its own tick and moves at right angles to its axis. For an axis straight
// up, dx = 0 and dy = -100, so direction 1 gives (100, 0), a move to the right, and the other
// direction a move to the left.
void AdjustOffCircle(PolarContext* c) {
  double x, y;
  LargePoint start = c->circleAnchor;
  const double dx = double(c->circleAnchor.h) - c->centre.h, dy = double(c->circleAnchor.v) - c->centre.v;
  if (AngleLabels(c)) {
    x = dx;
    y = dy;
  } else {
    if (GetOutsideDir(c) == 1) {
      x = -dy;
      y = dx;
    } else {
      x = dy;
      y = -dx;
    }
    UserToPolar(c, c->tickValue, PositionAngle(c), &start);
  }
  const double L = std::sqrt(x * x + y * y), distance = LabelDistance(c);
  c->labelAnchor = start;
  // With no length there is no direction to move in, and the division below would fail, so the
  // label stays at its start.
  if (IsClose(L, 0.0)) return;
  c->labelAnchor.h = int32_t(start.h + x * distance / L);
  c->labelAnchor.v = int32_t(start.v + y * distance / L);
}

int16_t CalcPolarLabelTextRect(PolarContext* c) {
  DoOffCircle(c);
  if (AngleLabels(c)) {
    // The two pairs are ordered so that comparing them gives the direction in which
    // AdjustOffCircle moves the label. The radius cases swap h and v because that direction is the
    // axis turned by a right angle.
    PolarRegionCase(c, c->centre.h, c->centre.v, c->circleAnchor.h, c->circleAnchor.v);
  } else if (GetOutsideDir(c) == 1) {
    PolarRegionCase(c, c->circleAnchor.v, c->centre.h, c->centre.v, c->circleAnchor.h);
  } else {
    PolarRegionCase(c, c->centre.v, c->circleAnchor.h, c->circleAnchor.v, c->centre.h);
  }
  AdjustOffCircle(c);
  ElementRec* e = ElementAt(theEHH, c->element);
  const int32_t dv = c->vShift + c->labelAnchor.v, dh = c->hShift + c->labelAnchor.h;
  e->defining.top += dv;
  e->defining.bottom += dv;
  e->defining.left += dh;
  e->defining.right += dh;
  return 0;
}

void DoPolarLabelElement(PolarContext* c) {
  SetRectBounds(theEHH, c->element);
  SetChartInfo(c->element, kPolarLabelItem, AngleLabels(c) ? 1 : 3, LabelNumber(c));
  TextElement info;
  std::memcpy(&info, LabelRecord(c), sizeof info);
  // The text information was first set with a provisional placement of 2. It is set again now that
  // PolarRegionCase has chosen the real one.
  SetTickLabelTextInfo(ElementAt(theEHH, c->element), &info, uint8_t(c->placement));
}

int16_t DoPolarLabel(PolarContext* c) {
  if (int16_t err = InitPolarLabelElement(c)) return err;
  CalcPolarLabelTextRect(c);
  DoPolarLabelElement(c);
  return 0;
}

int16_t LabelTicks(PolarContext* c, const TickListEntry* ticks, int16_t count) {
  c->tickCount = count;
  for (c->tickIndex = 0; c->tickIndex < count; c->tickIndex++) {
    if (int16_t err = Stop()) return err;
    c->tickValue = ticks[c->tickIndex].value.get();
    c->tickFlags = ticks[c->tickIndex].kind;
    if (SkipThisTick(c)) continue;
    if (int16_t err = DoPolarLabel(c)) return err;
  }
  return 0;
}

}  // namespace

// Compares a with cc to choose the side and b with d to choose above or below. For an angle tick
// straight above the centre, a == cc and b > d, so a label 600 wide and 200 high shifts by -300
// and -200 and stands centred on top of its anchor. When both pairs are equal nothing shifts.
void PolarRegionCase(PolarContext* c, int32_t a, int32_t b, int32_t cc, int32_t d) {
  const int32_t h = c->labelHeight, w = c->labelWidth;
  c->vShift = c->hShift = 0;
  if (a < cc) {
    c->placement = 1;
    if (b == d) c->vShift = -h / 2;
    if (b > d) c->vShift = -h;
  } else if (a == cc) {
    c->placement = 2;
    if (b != d) c->hShift = -w / 2;
    if (b > d) c->vShift = -h;
  } else {
    c->placement = 4;
    c->hShift = -w;
    if (b == d) c->vShift = -h / 2;
    if (b > d) c->vShift = -h;
  }
}

int16_t BuildPolarLabels(PolarContext* c) {
  c->axisSelector = 0;
  // The loop counter lives in the context because LabelNumber, PositionAngle and the helpers below
  // them read the current position from there.
  for (c->position = 0; c->position < 6; c->position++) {
    if (!(c->options.flags & c->positions[c->position].mask)) continue;
    if (int16_t err = LabelTicks(c, c->radiusTicks, c->radiusTickCount)) return err;
  }
  c->axisSelector = 1;
  // The loop leaves position at 6, one past the last entry, so it is brought back into range.
  c->position = 0;
  return LabelTicks(c, c->angleTicks, c->angleTickCount);
}
