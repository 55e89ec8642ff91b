// The line: the end a reshape drags, free rotation turning both ends,
// quarter turns carrying them round the frame, creation by a posted drag,
// and a zero-length line that still draws.
#include <gtest/gtest.h>

#include "drawing/elements/line_class.h"
#include "drawing/elements/multipoly_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/rotation.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct Lines : elemfix::ElementTest {};

TEST_F(Lines, AReshapeDragsTheEndNearerInBothAxes) {
  struct Case {
    int v, h;
    int8_t end;
  } cases[] = {
      {30, 60, kCreateTopLeft},       // exactly half-way in both axes: the first end
      {20, 40, kCreateTopLeft},       // on the first end
      {40, 80, kCreateBottomRight},   // on the second end
      {45, 50, kCreateBottomRight},   // nearer the first across, the second down
  };
  int16_t n = Add(kKindLine, 20, 40, 40, 80);
  for (const Case& c : cases) {
    TrackerRec t;
    NewTrackerObject(&t);
    TrackerMessageRecord r = {&t, table, n, LargePoint{c.v * kPt, c.h * kPt}};
    EXPECT_EQ(SendElementMessage(Element(n), kMsgSizeSetup, window, intptr_t(&r)), 1);
    EXPECT_EQ(t.handle, c.end) << c.v << ", " << c.h;
  }
}

TEST_F(Lines, FreeRotationTurnsBothEndsAboutTheCentre) {
  int16_t n = Add(kKindLine, 50, 20, 50, 100);   // horizontal, centre (50, 60)
  EXPECT_EQ(Rotate(n, kRotateFree + 90), 1);
  const LargeRect& d = Element(n)->defining;
  // Clockwise on screen: the left end goes to the top.
  EXPECT_NEAR(d.top, 10 * kPt, 64);
  EXPECT_NEAR(d.left, 60 * kPt, 64);
  EXPECT_NEAR(d.bottom, 90 * kPt, 64);
  EXPECT_NEAR(d.right, 60 * kPt, 64);
  EXPECT_EQ(Element(n)->rotation, 190);
  // Rotating to the angle it has changes nothing.
  LargeRect before = Element(n)->defining;
  Rotate(n, kRotateFree + 90);
  EXPECT_TRUE(EqualLargeRect(&before, &Element(n)->defining));
}

TEST_F(Lines, AQuarterTurnCarriesTheEndsRoundTheFrame) {
  int16_t n = Add(kKindLine, 0, 0, 10, 20);
  LargeRect frame;
  SetLRect(&frame, 0, 0, 100 * kPt, 200 * kPt);   // turned: (-50, 50, 150, 150)
  Rotate(n, kRotateRight, &frame);
  const LargeRect& d = Element(n)->defining;
  EXPECT_EQ(d.top, -50 * kPt);
  EXPECT_EQ(d.left, 150 * kPt);
  EXPECT_EQ(d.bottom, -30 * kPt);
  EXPECT_EQ(d.right, 140 * kPt);
  EXPECT_EQ(Element(n)->rotation, 0);
  EXPECT_EQ(Element(n)->bounds.top, -50 * kPt);
  EXPECT_EQ(Element(n)->bounds.left, 140 * kPt);
}

TEST_F(Lines, ALineIsDrawnOutKeepingItsDirection) {
  PostDrag({{120, 200, 0}, {90, 150, 0}, {60, 100, 0}});
  ASSERT_EQ(CreateObject(window, procs::RefOf(LineClass), Point{120, 200}, false), 1);
  const ElementRec* e = Element(Chain().at(0));
  EXPECT_EQ(e->kind, kKindLine);
  EXPECT_EQ(e->defining.top, 120 * kPt);
  EXPECT_EQ(e->defining.left, 200 * kPt);
  EXPECT_EQ(e->defining.bottom, 60 * kPt);
  EXPECT_EQ(e->defining.right, 100 * kPt);
  EXPECT_EQ(e->bounds.top, 60 * kPt);
  EXPECT_EQ(e->bounds.right, 200 * kPt);
}

TEST_F(Lines, AZeroLengthLineDrawsAndAnUnlinedOneDoesNot) {
  int16_t n = Add(kKindLine, 50, 50, 50, 50);
  Element(n)->attr.graphic.penWidth = 4 * 256;
  Element(n)->attr.graphic.dash = kDashRoundEnds;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(50, 50));   // a round dot
  int16_t m = Add(kKindLine, 100, 20, 100, 200);
  Element(m)->attr.graphic.linePattern = 1;
  Element(m)->attr.graphic.shadow.kind = 1;
  Element(m)->attr.graphic.shadow.offsetV = 5;
  EXPECT_EQ(Draw(m), 1);
  EXPECT_FALSE(Inked(100, 100));
  EXPECT_FALSE(Inked(100, 105));
}

TEST(ToolToClass, TheKindsOfTheseClasses) {
  const int16_t bound[] = {kKindBezier, kKindLine, kKindRect, kKindPolyLine, kKindPolygon,
                           kKindChartPolyLine, kKindChartPolygon, kKindChartBezier, kKindChartMultiPoly,
                           kKindOval,          kKindRRect,        kKindArrowLine,   kKindArc,
                           kKindMultiPoly,     kKindGroup};
  for (int16_t kind : bound) EXPECT_NE(ToolToClass(uint16_t(kind)), 0u) << kind;
  EXPECT_EQ(ToolToClass(kKindLine), procs::RefOf(LineClass));
  const int16_t unbound[] = {kKindText, 0, 255};
  for (int16_t kind : unbound)
    EXPECT_EQ(ToolToClass(uint16_t(kind)), 0u) << kind;
}

// Kinds whose classes stand above the drawing core are bound by their
// owners; the core's own kinds cannot be taken over.
TEST(ToolToClass, AnOwnerBindsItsKindAndTheCoreKeepsItsOwn) {
  const ProcRef line = procs::RefOf(LineClass), rect = ToolToClass(kKindRect);
  SetKindClass(kKindText, line);
  SetKindClass(kKindLine, rect);
  EXPECT_EQ(ToolToClass(kKindText), line);
  EXPECT_EQ(ToolToClass(kKindLine), line);
  SetKindClass(kKindText, 0);
  SetKindClass(kKindLine, 0);
  EXPECT_EQ(ToolToClass(kKindText), 0u);
  EXPECT_EQ(ToolToClass(kKindLine), line);
}

}  // namespace
