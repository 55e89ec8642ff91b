// Mouse tracking of elements: drags posted as mouse events on the fake
// clock, the modifier-key constraints, the grid, leaving the window, the
// exclusive-or loop, and the shape helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "platform/events/input.h"
#include "tests/drawkit/drawing_window_fixture.h"
#include "tests/support/fake_clock.h"

namespace {

int gSizes = 0, gXorDraws = 0, gUpdates = 0, gLeaves = 0;
int32_t gGrid = 0;   // large units, 0 none

// The feedback class: the base class's size answer, and outlines for the
// exclusive-or loop.
int32_t FeedbackClass(int32_t message, intptr_t, intptr_t parameter) {
  switch (message) {
    case kMsgSize: {
      ++gSizes;
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      if (t->constrained) MakeSquare(t);
      else if (t->proportional) MakeProportional(t);
      else t->feedback.defining = t->rect;
      NormalLRect(&t->feedback.defining);
      t->feedback.bounds = t->feedback.defining;
      return 1;
    }
    case kMsgElementInvalidate: ++gXorDraws; return 1;
    default: return 0;
  }
}

void Snap(WindowRef, LargePoint* p) {
  if (!gGrid) return;
  p->v = (p->v + gGrid / 2) / gGrid * gGrid;
  p->h = (p->h + gGrid / 2) / gGrid * gGrid;
}

struct Tracking : fixtures::DrawingWindow {
  TrackerRec t;

  void SetUp() override {
    DrawingWindow::SetUp();
    fixtures::StartFakeClockAfterEarlierTests();
    ev::FlushEventQueue();
    ev::ResetInputState();
    win::ValidWindowRect(window, Rect{0, 0, 200, 300});
    gSizes = gXorDraws = gUpdates = gLeaves = 0;
    gGrid = 0;
    TrackingServices services{};
    services.snapToGrid = Snap;
    services.forceUpdate = [](WindowRef) { ++gUpdates; };
    SetTrackingServices(&services);
    NewTrackerObject(&t);
    t.feedback.classProc = procs::RefOf(FeedbackClass);
  }
  void TearDown() override {
    SetTrackingServices(nullptr);
    ev::FlushEventQueue();
    ev::ResetInputState();
    DrawingWindow::TearDown();
  }

  // The tracked rectangle, in points.
  void SetRect(int top, int left, int bottom, int right) {
    SetLRect(&t.rect, top * 256, left * 256, bottom * 256, right * 256);
    t.starting.bounds = t.rect;
  }
  struct Step {
    int v, h;
    uint32_t modifiers;
  };
  // Presses at the first step (local pixels, 1:1 so also points), moves
  // through the others and releases at the last, then tracks.
  int16_t Drag(const std::vector<Step>& steps, bool table = false) {
    auto global = [&](const Step& s) { return win::LocalToGlobal(window, Point{int16_t(s.v), int16_t(s.h)}); };
    ev::PostMouseDown(global(steps.front()), steps.front().modifiers);
    ev::EventRecord down;
    EXPECT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &down));
    for (size_t i = 1; i + 1 < steps.size(); ++i) ev::PostMouseMoved(global(steps[i]), steps[i].modifiers);
    ev::PostMouseMoved(global(steps.back()), steps.back().modifiers);
    ev::PostMouseUp(global(steps.back()), steps.back().modifiers);
    t.previousPoint = LargePoint{steps.front().v * 256, steps.front().h * 256};
    return table ? TrackTable(window, &t) : TrackMouse(window, &t);
  }
  bool Invalidated() { return win::IsWindowUpdatePending(window); }
};

TEST_F(Tracking, AClickWithoutMovementAnswersZeroAndInvalidatesNothing) {
  SetRect(40, 40, 60, 60);
  t.handle = kPullBottomRight;
  EXPECT_EQ(Drag({{60, 60, 0}, {60, 60, 0}}), 0);
  EXPECT_FALSE(Invalidated());
  EXPECT_EQ(gSizes, 0);
  EXPECT_EQ(gUpdates, 0);
  EXPECT_EQ(CurrentTracker, nullptr);
  EXPECT_EQ(t.feedback.flags & kElemTracking, 0u);
}

TEST_F(Tracking, APulledCornerResizesAndTheFeedbackIsRedrawn) {
  SetRect(40, 40, 60, 60);
  t.handle = kPullBottomRight;
  EXPECT_EQ(Drag({{60, 60, 0}, {70, 65, 0}, {80, 90, 0}}), 1);
  EXPECT_EQ(t.rect.bottom, 80 * 256);
  EXPECT_EQ(t.rect.right, 90 * 256);
  EXPECT_EQ(t.rect.top, 40 * 256);
  EXPECT_EQ(gSizes, 2);
  EXPECT_EQ(gUpdates, 2);
  EXPECT_TRUE(Invalidated());
  EXPECT_EQ(CurrentTracker, nullptr);
}

TEST_F(Tracking, ShiftKeepsASquare) {
  SetRect(0, 0, 20, 20);
  t.handle = kPullBottomRight;
  EXPECT_EQ(Drag({{20, 20, 0}, {30, 60, ev::kShiftKey}, {30, 60, ev::kShiftKey}}), 1);
  EXPECT_EQ(t.constrained, 1);
  const LargeRect& d = t.feedback.defining;
  EXPECT_EQ(d.bottom - d.top, d.right - d.left);
  EXPECT_EQ(d.bottom - d.top, 30 * 256);
  EXPECT_EQ(d.top, 0);
  EXPECT_EQ(d.left, 0);
}

TEST_F(Tracking, CommandLocksTheAxisOfTheLargerFirstMovement) {
  struct Case {
    std::vector<Step> steps;
    int wantDv, wantDh;
  } cases[] = {
      {{{50, 50, 0}, {52, 60, ev::kCmdKey}, {80, 70, ev::kCmdKey}}, 0, 20},   // across first
      {{{50, 50, 0}, {60, 51, ev::kCmdKey}, {70, 80, ev::kCmdKey}}, 20, 0},   // down first
      {{{50, 50, 0}, {52, 60, 0}, {80, 70, 0}}, 30, 20},                      // free
  };
  for (const Case& c : cases) {
    SetRect(40, 40, 60, 60);
    t.move = 1;
    EXPECT_EQ(Drag(c.steps), 1);
    EXPECT_EQ(t.rect.top - 40 * 256, c.wantDv * 256) << c.wantDv << " " << c.wantDh;
    EXPECT_EQ(t.rect.left - 40 * 256, c.wantDh * 256) << c.wantDv << " " << c.wantDh;
    TearDown();
    SetUp();
  }
}

TEST_F(Tracking, OptionDropsTheGridForTheRestOfTheDrag) {
  gGrid = 10 * 256;
  SetRect(40, 40, 60, 60);
  t.move = 1;
  EXPECT_EQ(Drag({{40, 40, 0}, {53, 47, 0}}), 1);
  EXPECT_EQ(t.currentPoint.v, 50 * 256);   // snapped
  EXPECT_EQ(t.currentPoint.h, 50 * 256);
  EXPECT_EQ(t.noGrid, 0);

  TearDown();
  SetUp();
  gGrid = 10 * 256;
  SetRect(40, 40, 60, 60);
  t.move = 1;
  // Option at one point of the drag: the points after it are not snapped.
  EXPECT_EQ(Drag({{40, 40, 0}, {45, 45, ev::kOptionKey}, {53, 47, 0}}), 1);
  EXPECT_EQ(t.noGrid, 1);
  EXPECT_EQ(t.currentPoint.v, 53 * 256);
  EXPECT_EQ(t.currentPoint.h, 47 * 256);
}

int16_t ContinueOutside(WindowRef, TrackerRec*, Point, int16_t flag) {
  ++gLeaves;
  EXPECT_EQ(flag, 1);
  return 0;
}
int16_t EndOutside(WindowRef, TrackerRec*, Point, int16_t) {
  ++gLeaves;
  return 1;
}
int16_t PastTheRightEdge(WindowRef, Point mouse) { return mouse.h > 280 ? 1 : 0; }

// A move of the rectangle (40, 40, 60, 60) that leaves past h 280, with the given leave hook.
void PrepareMoveThatLeaves(TrackerRec* t, TrackerLeaveHook hook) {
  SetLRect(&t->rect, 40 * 256, 40 * 256, 60 * 256, 60 * 256);
  t->move = 1;
  t->leaveTest = PastTheRightEdge;
  t->leaveHook = hook;
}

TEST_F(Tracking, AMoveReleasedOutsideGoesBackToItsStart) {
  PrepareMoveThatLeaves(&t, ContinueOutside);
  EXPECT_EQ(Drag({{50, 50, 0}, {100, 200, 0}, {150, 400, 0}}), 0);
  EXPECT_EQ(gLeaves, 1);
  EXPECT_TRUE(EqualLargePoint(&t.currentPoint, &t.startPoint));

  // Without leave hooks the point stays where it was released.
  TearDown();
  SetUp();
  SetRect(40, 40, 60, 60);
  t.move = 1;
  EXPECT_EQ(Drag({{50, 50, 0}, {150, 400, 0}}), 1);
  EXPECT_EQ(t.currentPoint.h, 400 * 256);
}

TEST_F(Tracking, ALeaveHookThatAnswersNonZeroEndsTracking) {
  PrepareMoveThatLeaves(&t, EndOutside);
  EXPECT_EQ(Drag({{50, 50, 0}, {50, 290, 0}, {50, 295, 0}}), 0);
  EXPECT_EQ(gLeaves, 1);
  EXPECT_EQ(gSizes, 1);   // tracking ended at the first step outside
  EXPECT_EQ(CurrentTracker, nullptr);
  EXPECT_EQ(t.feedback.flags & kElemTracking, 0u);
}

TEST_F(Tracking, TheTableLoopAppliesTheWholeDisplacementToTheStartingRectangle) {
  SetRect(40, 40, 60, 60);
  t.handle = kPullBottomRight;
  EXPECT_EQ(Drag({{60, 60, 0}, {70, 70, 0}, {80, 90, 0}}, true), 1);
  EXPECT_EQ(t.rect.bottom, 80 * 256);
  EXPECT_EQ(t.rect.right, 90 * 256);
  EXPECT_TRUE(EqualLargePoint(&t.previousPoint, &t.startPoint));
  // Drawn at the start, erased and redrawn at each of two changes, erased at the end.
  EXPECT_EQ(gXorDraws, 1 + 2 * 2 + 1);
  EXPECT_FALSE(Invalidated());
}

TEST(TrackerShapes, QuadrantsSquaresAndProportions) {
  LargeRect r = {0, 0, 1000, 2000};
  struct {
    LargePoint p;
    int16_t quad;
  } quads[] = {{{100, 100}, 0}, {{100, 1500}, 1}, {{900, 100}, 2}, {{900, 1500}, 3}, {{500, 1000}, 3}};
  for (const auto& q : quads) EXPECT_EQ(LPointToRectQuad(&q.p, &r), q.quad) << q.p.v << "," << q.p.h;

  auto same = [](const LargeRect& a, LargeRect b) { return EqualLargeRect(&a, &b); };
  TrackerRec t;
  NewTrackerObject(&t);
  SetLRect(&t.rect, 0, 0, 40 * 256, 100 * 256);
  t.handle = kPullBottomRight;
  MakeSquare(&t);
  EXPECT_TRUE(same(t.feedback.defining, {0, 0, 40 * 256, 40 * 256}));
  t.handle = kPullTopLeft;
  MakeSquare(&t);
  EXPECT_TRUE(same(t.feedback.defining, {0, 60 * 256, 40 * 256, 100 * 256}));

  // Proportional: a start twice as wide as high, pulled wider than high,
  // scales by the height.
  SetLRect(&t.starting.bounds, 0, 0, 5000, 10000);
  SetLRect(&t.rect, 0, 0, 10000, 15000);
  t.handle = kPullBottomRight;
  MakeProportional(&t);
  EXPECT_TRUE(same(t.feedback.defining, {0, 0, 10000, 20000}));
}

TEST(TrackerShapes, NewTrackersHavePlainGraphics) {
  TrackerRec t;
  std::memset(static_cast<void*>(&t), 0xAB, sizeof t);
  NewTrackerObject(&t);
  const GraphicElement& g = t.feedback.attr.graphic;
  EXPECT_EQ(g.fillPattern, 1);
  EXPECT_EQ(g.linePattern, 7);
  EXPECT_EQ(g.fillForeColor, 1);
  EXPECT_EQ(g.lineForeColor, 1);
  EXPECT_EQ(g.fillBackColor, 0);
  EXPECT_EQ(g.penWidth, 64);
  EXPECT_EQ(g.dash, 0);
  EXPECT_EQ(g.shadow.kind, 0);
  EXPECT_EQ(t.move, 0);
  EXPECT_EQ(t.leaveHook, nullptr);
}

}  // namespace

namespace {

bool gDrawWindows = false;

TEST_F(Tracking, AnotherWindowCountsAsLeavingWhenADragCanEndThere) {
  WindowRef other = 0;   // content at global (100, 450), 100 x 100
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, Rect{100, 450, 200, 550}, &other), ev::kNoErr);
  win::ShowWindow(other);
  Point overOther = {50, 380}, overNothing = {50, 600}, inside = {50, 50};
  gDrawWindows = false;
  EXPECT_EQ(AreWeInAnotherWindow(window, inside), 0);
  EXPECT_EQ(AreWeInAnotherWindow(window, overOther), 0);
  TrackingServices services{};
  services.isDrawOrBackWindow = [](WindowRef) { return gDrawWindows; };
  SetTrackingServices(&services);
  gDrawWindows = true;
  EXPECT_EQ(AreWeInAnotherWindow(window, overOther), 1);
  EXPECT_EQ(AreWeInAnotherWindow(window, overNothing), 0);
  specialTrackerBreak = 1;
  EXPECT_EQ(AreWeInAnotherWindow(window, overNothing), 1);
  EXPECT_EQ(AreWeInAnotherWindow(window, inside), 0);
  specialTrackerBreak = 0;
  win::DisposeWindow(other);
}

TEST_F(Tracking, ADragCarriedIntoAWindowGoesOnThereWithoutLeaveHook) {
  SetRect(40, 40, 60, 60);
  t.move = 1;
  t.leaveHook = ContinueOutside;
  t.previousPoint = LargePoint{50 * 256, 50 * 256};
  t.currentPoint = t.previousPoint;
  Point entry = win::LocalToGlobal(window, Point{60, 70});
  ev::PostMouseDown(entry, 0);
  ev::EventRecord down;
  ASSERT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &down));
  ev::PostMouseMoved(win::LocalToGlobal(window, Point{70, 90}), 0);
  ev::PostMouseUp(win::LocalToGlobal(window, Point{70, 90}), 0);
  EXPECT_EQ(DragIntoWindow(window, &t, entry), 1);
  EXPECT_EQ(t.leaveHook, nullptr);
  // (10, 20) on entry, then (10, 20) inside.
  EXPECT_EQ(t.rect.top, 60 * 256);
  EXPECT_EQ(t.rect.left, 80 * 256);
}

}  // namespace

namespace {

// A resize from a handle snaps only the edges on the click's side, and
// only for the axes that snap; a chart keeps its rectangle.
TEST(GridARectSnap, TheDraggedEdgesGoToTheGridAndAChangeDrawsAtStart) {
  constexpr int32_t P = 256;
  struct Restore {
    ~Restore() { SetGridSnapProc(nullptr); }
  } restore;
  // Vertical and horizontal snaps to 10 points, as a window's grid would.
  SetGridSnapProc([](WindowRef, LargePoint* p) {
    p->v = (p->v + 5 * P) / (10 * P) * (10 * P);
    p->h = (p->h + 5 * P) / (10 * P) * (10 * P);
  });
  struct Case {
    LargePoint click;
    LargeRect snapped;
  };
  const LargeRect r{13 * P, 13 * P, 47 * P, 47 * P};
  const Case cases[] = {
      {{46 * P, 46 * P}, {13 * P, 13 * P, 50 * P, 50 * P}},  // bottom right
      {{14 * P, 14 * P}, {10 * P, 10 * P, 47 * P, 47 * P}},  // top left
      {{14 * P, 46 * P}, {10 * P, 13 * P, 47 * P, 50 * P}},  // top right
  };
  for (const Case& c : cases) {
    TrackerRec t;
    NewTrackerObject(&t);
    LargeRect got = r;
    EXPECT_EQ(GridARect(0, &t, &got, c.click, kKindRect), 0);
    EXPECT_EQ(std::memcmp(&got, &c.snapped, sizeof got), 0) << c.click.v << "," << c.click.h;
    EXPECT_EQ(t.drawAtStart, 1);
  }
  TrackerRec t;
  NewTrackerObject(&t);
  LargeRect chart = r;
  GridARect(0, &t, &chart, LargePoint{46 * P, 46 * P}, kKindChart);
  EXPECT_EQ(std::memcmp(&chart, &r, sizeof r), 0);
  EXPECT_EQ(t.drawAtStart, 0);
  // Edges already on the grid: nothing changes, nothing draws at start.
  LargeRect onGrid{10 * P, 10 * P, 50 * P, 50 * P};
  GridARect(0, &t, &onGrid, LargePoint{46 * P, 46 * P}, kKindRect);
  EXPECT_EQ(t.drawAtStart, 0);
}

}  // namespace
