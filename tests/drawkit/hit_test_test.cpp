// Hit testing by drawing into the hit world: shapes, the class's own answer,
// highlights, multi-charts, and that a test leaves nothing changed.
#include <gtest/gtest.h>

#include "drawkit/color_mode.h"
#include "drawkit/handles.h"
#include "drawkit/hit_test.h"
#include "tests/drawkit/drawing_window_fixture.h"

namespace {

// Builds message blocks by hand for one element of the window's table. Coordinates are given in
// whole points and stored in units of 1/256 point.
struct HitTest : fixtures::DrawingWindow {
  // A block for element n and a point in points, as a caller fills it.
  ElementMessageBlock Block(int16_t n, int v, int h) {
    // The empty braces zero the fields not set below, so hiliteTest starts at 0; the highlight
    // test relies on that when it expects 0 again afterwards.
    ElementMessageBlock b{};
    b.window = window;
    b.table = table;
    b.element = Element(n);
    b.elementNumber = n;
    b.classProc = Element(n)->classProc;
    // LargePoint takes v before h, so v = 35, h = 13 becomes {8960, 3328}.
    b.point = LargePoint{v * 256, h * 256};
    return b;
  }
};

// The six points lie within the bounds 10 to 60 and so pass the rectangle test, hits and misses
// alike. A miss can therefore come only from what the oval's drawing leaves unpainted at the
// point.
TEST_F(HitTest, ARingIsHitOnTheRingOnly) {
  // A ring 50 points across with a 5-pixel pen, at 1:1 and no scrolling.
  int16_t n = AddElement(kKindOval, 10, 10, 60, 60);
  Element(n)->attr.graphic.penWidth = 5 * 256;
  struct Case {
    int v, h;
    bool hit;
  } cases[] = {
      {35, 35, false},  // the centre, inside the bounds
      {35, 13, true},   // the left of the ring
      {35, 59, true},   // the right
      {13, 35, true},   // the top
      {35, 18, false},  // just inside the ring
      {12, 12, false},  // the bounds' corner, off the oval
  };
  for (const Case& c : cases) {
    // HitElement takes the block by pointer and may write to it, so a fresh one is built for every
    // case.
    ElementMessageBlock b = Block(n, c.v, c.h);
    EXPECT_TRUE(XPtInRect(window, &Element(n)->bounds, b.point));
    EXPECT_EQ(HitElement(window, &b), c.hit) << c.v << ", " << c.h;
  }
}

// The element and the point must go through the same view. At 2:1 the 10-point rectangle covers 20
// pixels; v = 105 lies 10 pixels below its top edge, while v = 112 lies 4 pixels past its bottom
// edge.
TEST_F(HitTest, FollowsTheWindowsZoomAndScroll) {
  int16_t n = AddElement(kKindRect, 100, 100, 110, 110);
  view.zoomNumerator = 2;
  view.scrollOrigin = LargePoint{90 * 256, 90 * 256};
  view.firstOffset = Point{20, 30};
  ElementMessageBlock inside = Block(n, 105, 105), outside = Block(n, 112, 105);
  EXPECT_TRUE(HitElement(window, &inside));
  EXPECT_FALSE(HitElement(window, &outside));
}

uint32_t gFlagsWhileDrawn = 0;
// Notes the element's flags at the moment of the draw message, then forwards to the fixture's
// class so that the element is still painted and can be hit.
int32_t FlagRecordingClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgElementDraw) gFlagsWhileDrawn = reinterpret_cast<const ElementRec*>(parameter)->flags;
  return fixtures::TestElementClass(message, object, parameter);
}

// For the length of the draw, kElemPlotFrameBounds is taken off the element and kElemHitDraw is
// put on, with the selection flag left alone. Afterwards the flags must equal the starting value
// exactly.
TEST_F(HitTest, LeavesPortCmykAndFlagsAsTheyWere) {
  int16_t n = AddElement(kKindRect, 10, 10, 20, 20);
  Element(n)->classProc = procs::RefOf(FlagRecordingClass);
  Element(n)->flags = kElemSelected | kElemPlotFrameBounds;
  gfx::Port before = gfx::NewPort(20, 20);
  gfx::SetPort(before);
  SetDrawingInCMYK(true);
  ElementMessageBlock b = Block(n, 15, 15);
  EXPECT_TRUE(HitElement(window, &b));
  EXPECT_TRUE(DrawingInCMYK());
  // The CMYK setting is global, so it is switched off here, once its survival has been checked, to
  // keep it from reaching later tests.
  SetDrawingInCMYK(false);
  EXPECT_EQ(gfx::GetPort(), before);
  EXPECT_EQ(Element(n)->flags, uint32_t(kElemSelected | kElemPlotFrameBounds));
  EXPECT_EQ(gFlagsWhileDrawn, uint32_t(kElemSelected | kElemHitDraw));
  EXPECT_EQ(gfx::GetPortOrigin(HitWorld).h, 0);
  EXPECT_EQ(gfx::GetPortOrigin(HitWorld).v, 0);
  gfx::DisposePort(before);
}

// A nonzero answer from the class stops HitElement from sending the draw message, and the result
// then rests on what the class itself put into the hit world. With an answer of 0 the same block
// falls back to drawing, and the draw count goes from 0 to 1.
TEST_F(HitTest, AClassThatAnswersTheHitTestIsNotDrawn) {
  int16_t n = AddElement(kKindRect, 10, 10, 20, 20);
  fixtures::Elements().hitTestAnswer = 1;
  ElementMessageBlock b = Block(n, 15, 15);
  EXPECT_FALSE(HitElement(window, &b));   // it drew nothing itself
  EXPECT_EQ(fixtures::Elements().hitTests, 1);
  EXPECT_EQ(fixtures::Elements().draws, 0);

  fixtures::Elements().hitTestAnswer = 0;
  EXPECT_TRUE(HitElement(window, &b));
  EXPECT_EQ(fixtures::Elements().draws, 1);
}

int16_t gCheckingSeen = 0;
uint16_t gHiliteTestSeen = 0;
// Copies both highlight-test markers while the message is being handled, since they are back to 0
// once HitHilite returns.
int32_t HiliteRecordingClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgHilite) {
    gCheckingSeen = CheckingHiliting;
    gHiliteTestSeen = reinterpret_cast<const ElementMessageBlock*>(parameter)->hiliteTest;
  }
  return fixtures::TestElementClass(message, object, parameter);
}

TEST_F(HitTest, TheHighlightIsHitOnItsHandleOnly) {
  // The test class's highlight is a handle on the top-left corner.
  int16_t n = AddElement(kKindRect, 20, 20, 60, 60);
  Element(n)->classProc = procs::RefOf(HiliteRecordingClass);
  // The corner point is one point inside the top-left corner at (20, 20). The middle point is
  // inside the rectangle but 20 points from that corner, where drawing the element would give a
  // hit and drawing the highlight does not.
  ElementMessageBlock corner = Block(n, 21, 21), middle = Block(n, 40, 40);
  EXPECT_TRUE(HitHilite(window, &corner));
  EXPECT_EQ(gCheckingSeen, 1);
  EXPECT_EQ(gHiliteTestSeen, 1);
  EXPECT_EQ(CheckingHiliting, 0);
  EXPECT_EQ(corner.hiliteTest, 0);
  EXPECT_FALSE(HitHilite(window, &middle));   // the element itself is not drawn
  EXPECT_EQ(fixtures::Elements().draws, 0);
}

// --- multi-charts --------------------------------------------------------------

Handle gInfo;
Handle gSubTable;
ElementRec* gSubChart = nullptr;
// Knows chart 7 alone. The element number 4 is arbitrary and differs from anything the test
// creates, so finding it in the block shows that it came through here.
ElementRec* FindChart(WindowRef, int16_t chartId, int16_t* number) {
  *number = 4;
  return chartId == 7 ? gSubChart : nullptr;
}

TEST_F(HitTest, AMultiChartsHighlightIsItsSelectedSubChartsOne) {
  int16_t multi = AddElement(kKindMultiChart, 20, 20, 60, 60);
  // With no class on the outer element, a hit can come only from the sub-chart's highlight.
  Element(multi)->classProc = 0;   // only the sub-chart answers
  ASSERT_EQ(MakeNewElemTable(&gSubTable), 1);
  int16_t sub = MakeNewElement(window, &gSubTable, kKindRect, procs::RefOf(fixtures::TestElementClass));
  gSubChart = ElementAt(gSubTable, sub);
  SetLRect(&gSubChart->bounds, 30 * 256, 30 * 256, 40 * 256, 40 * 256);
  gInfo = mem::NewClearHandle(sizeof(OtherDrawData));
  OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*gInfo);
  o->selectedChartId = 7;
  o->subChartTable = gSubTable;
  // A lambda without captures converts to a plain function pointer, which is why the info handle
  // it returns lives at namespace scope.
  static const DrawWindowServices services = {[](WindowRef) { return gInfo; }, nullptr, TableOf, nullptr};
  SetDrawWindowServices(&services);
  static const HitTestServices hit = {FindChart};
  SetHitTestServices(&hit);

  // The point is one point inside the sub-chart's corner at (30, 30) and well away from the outer
  // chart's corner at (20, 20). HitHilite redirects the caller's block to the sub-chart, so
  // element, table and number change together.
  ElementMessageBlock b = Block(multi, 31, 31);
  EXPECT_TRUE(HitHilite(window, &b));
  EXPECT_EQ(b.element, gSubChart);
  EXPECT_EQ(b.table, gSubTable);
  EXPECT_EQ(b.elementNumber, 4);
  EXPECT_EQ(fixtures::Elements().hilites, 1);

  // The services go first, so that FindChart can no longer be reached when the table holding
  // gSubChart is disposed.
  SetHitTestServices(nullptr);
  mem::DisposeHandle(gInfo);
  DisposeElemTable(gSubTable);
}

}  // namespace
