/*
 * Builds the chart state a test needs and reads back what the axis builders made of it. SetUp
 * opens the part table and poly list that the readers use until TearDown closes them. The setters
 * write axis, break and depth records into the format list. SetAxis maps against the plot frame of
 * the moment, so SetFrame comes before it, and SetBreak marks an axis already stored, so it
 * follows SetAxis.
 */
#include "tests/chart/axes/axes_fixture.h"

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "drawkit/poly_builder.h"

void AxesTest::SetUp() {
  OneChartTest::SetUp();
  theEHH = nullptr;
  ASSERT_EQ(MakeNewElemTable(&theEHH), 1);
  TableHeader(theEHH)->chartPartTable = 1;
  TableHeader(theEHH)->polyList = StartPolyList();
  SetFrame(100, 100, 300, 400);
}

void AxesTest::TearDown() {
  TableHeader(theEHH)->polyList = EndPolyList();
  DisposeElemTable(theEHH);
  theEHH = nullptr;
  OneChartTest::TearDown();
}

void AxesTest::SetFrame(int top, int left, int bottom, int right) {
  theChart.plotFrame = LargeRect{Pt(top), Pt(left), Pt(bottom), Pt(right)};
}

Axis AxesTest::SetAxis(int16_t id, double minimum, double maximum, double step, int16_t minors,
                       uint32_t options) {
  Axis a{};
  a.present = 1;
  a.axisId = id;
  a.minimum.set(minimum);
  a.maximum.set(maximum);
  a.majorStep.set(step);
  a.minorDivisions = minors;
  a.options = options;
  a.line[1] = 3;
  a.line[3] = 1;
  const LargeRect f = theChart.plotFrame;
  // The vertical extent is top minus bottom and so negative, because values grow upward from the
  // bottom edge: the default frame gives Pt(100) - Pt(300) = -51200.
  SetDisplayScalingOnAnAxis(&a, id, f.right - f.left, f.top - f.bottom, f.left, f.bottom);
  EXPECT_LE(SetFormat(-2, id, 0, &a, sizeof a), 0);
  return a;
}

void AxesTest::SetBreak(int16_t id, double start, double end, double position, int32_t gap, int16_t style,
                        int32_t markLength) {
  AxisBreak b{};
  // Starts from the stored break, so fields not assigned below carry over when a test sets the
  // break again.
  GetFormat(kAxisBreakItem, id, 0, &b, sizeof b);
  b.start.set(start);
  b.end.set(end);
  b.position.set(position);
  b.gap = gap;
  b.markStyle = style;
  b.markLength = markLength;
  b.options = 0x3;
  EXPECT_LE(SetFormat(kAxisBreakItem, id, 0, &b, sizeof b), 0);
  Axis a{};
  GetFormat(-2, id, 0, &a, sizeof a);
  a.broken = 1;
  EXPECT_LE(SetFormat(-2, id, 0, &a, sizeof a), 0);
}

void AxesTest::SetDepth(int32_t v, int32_t h) {
  Depth d{v, h};
  EXPECT_LE(SetFormat(kDepthItem, 0, 0, &d, sizeof d), 0);
  theGeneral.flags |= kGeneralDepth;
}

std::vector<const ElementRec*> AxesTest::Elements() const {
  std::vector<const ElementRec*> out;
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t->first; n >= 0; n = ElementAt(theEHH, n)->next) out.push_back(ElementAt(theEHH, n));
  return out;
}

LargePoint AxesTest::CategoryPoint(int16_t category, double value) const {
  Axis a1{}, a3{};
  GetFormat(-2, 1, 0, &a1, sizeof a1);
  GetFormat(-2, 3, 0, &a3, sizeof a3);
  LargePoint p{};
  // Category 1 lies at 0.5 on axis 3, the middle of the slot from 0 to 1.
  UserToLarge(category - 0.5, &p.h, &a3);
  UserToLarge(value, &p.v, &a1);
  return p;
}

std::vector<const ElementRec*> AxesTest::ElementsOf(int16_t partId, int16_t series) const {
  std::vector<const ElementRec*> out;
  for (const ElementRec* e : Elements())
    if (e->partId == partId && e->seriesId == series) out.push_back(e);
  return out;
}

std::vector<LargePoint> AxesTest::Points(const ElementRec* e) const {
  Handle list = CurrentPolyList();
  uint16_t count;
  // data2 is a byte offset into the poly list, where a two-byte count precedes the points of eight
  // bytes each.
  std::memcpy(&count, *list + e->data2, 2);
  std::vector<LargePoint> out(count);
  if (count) std::memcpy(out.data(), *list + e->data2 + 2, 8 * size_t(count));
  return out;
}
