// Plot frames and legends on resizes: legends keep their side of the plot
// frame, side legends go below a tall frame, a frame too small is refused,
// and saved frames come back in the order they were saved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/axes/legends.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_frame_resize.h"
#include "drawkit/element_messages.h"
#include "drawkit/large_coords.h"
#include "platform/alerts/alerts.h"
#include "platform/events/input.h"
#include "ui/windows/window_state.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

// Scale of the LargeRect and LargePoint coordinates used below: the tests write whole numbers and
// multiply by 256, and divide by P again to compare in the same unit.
constexpr int32_t P = 256;

// Takes its edges in the field order top, left, bottom, right, so the vertical value comes first
// in each pair.
LargeRect R(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return LargeRect{top * P, left * P, bottom * P, right * P};
}
// Exact to the last unit of 1/256, so a rounding difference in a computed frame counts as a
// change.
bool Same(const LargeRect& a, const LargeRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
int32_t Width(const LargeRect& r) { return r.right - r.left; }
int32_t Height(const LargeRect& r) { return r.bottom - r.top; }

// From oldFrame to newFrame the right edge goes from 400 to 600 and the bottom from 300 to 500. A
// legend beyond an edge moves by that edge's change: the right one from left 420 to 620, the one
// below from top 320 to 520. Left of the frame or inside it, nothing moves, since the top and left
// edges stay.
TEST(LegendPlaces, ALegendKeepsItsSideOfThePlotFrame) {
  const LargeRect oldFrame = R(100, 100, 300, 400), newFrame = R(100, 100, 500, 600);
  struct Case {
    const char* where;
    LargeRect legend, adjusted;
  };
  const Case cases[] = {
      {"right", R(150, 420, 200, 480), R(150, 620, 200, 680)},
      {"left", R(150, 20, 200, 80), R(150, 20, 200, 80)},
      {"below", R(320, 200, 350, 300), R(520, 200, 550, 300)},
      {"inside", R(150, 150, 200, 200), R(150, 150, 200, 200)},
  };
  for (const Case& c : cases) {
    LargeRect l = c.legend;
    AdjustOne(&l, &oldFrame, &newFrame);
    EXPECT_TRUE(Same(l, c.adjusted)) << c.where;
  }
  // Reset keeps the size; one inside the frame keeps its relative place.
  LargeRect inside = R(150, 150, 200, 200);
  ResetALegendRect(&inside, &oldFrame, &newFrame);
  EXPECT_EQ(Width(inside), 50 * P);
  EXPECT_EQ(Height(inside), 50 * P);
  // The legend's centre lay at 175, 75 below the frame's top of 100. The frame's height doubles
  // from 200 to 400, so the centre lands at 100 + 150 = 250.
  EXPECT_EQ((inside.top + inside.bottom) / 2, 100 * P + 2 * 75 * P);
  LargeRect right = R(150, 420, 200, 480);
  ResetALegendRect(&right, &oldFrame, &newFrame);
  // Across, the gap of 20 to the right edge is kept (600 + 20); down, the offset of 50 from the
  // frame's top doubles with the height, giving 200.
  EXPECT_EQ(right.left, 620 * P);
  EXPECT_EQ(right.top, 100 * P + 2 * 50 * P);
}

struct Frames : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    ChartElement(chartId, &n);
  }
  // Returns a copy of the chart's legend record; a change to it reaches the chart only through
  // SetFormat. SetFormatGlobals must come before GetFormat, which names no chart itself.
  tLegendInfo LegendRecord() {
    theChartID = -1;
    SetFormatGlobals(chartId);
    tLegendInfo l{};
    GetFormat(kLegendItem, 0, 0, &l, sizeof l);
    return l;
  }
  // Index of the chart's element in the page table, filled by SetUp and passed along with
  // PageTable() to the resizing calls.
  int16_t n = -1;
};

TEST_F(Frames, AResizeMovesARightSideLegendByTheRightEdgesChangeOnly) {
  const LargeRect bounds = ChartElement(chartId)->bounds, plot = PlotFrame(), legend = LegendFrame();
  // The default chart must have its legend right of the plot frame, or the shift checked below
  // would not apply.
  ASSERT_GT(legend.left, plot.right);
  TrackerRec tracker{};
  // The resize message takes the new chart rectangle from the tracker's feedback: 120 wider and 60
  // taller, top left corner unmoved.
  tracker.feedback.defining = bounds;
  tracker.feedback.defining.right += 120 * P;
  tracker.feedback.defining.bottom += 60 * P;
  TrackerMessageRecord r{&tracker, PageTable(), n, LargePoint{0, 0}};
  const Handle parts = Parts(chartId);
  ASSERT_EQ(ChartClass(kMsgResize, intptr_t(window), intptr_t(&r)), 1);
  EXPECT_NE(Parts(chartId), parts);
  // The expected plot frame scales with the chart. If its right edge lay three quarters across, it
  // would move by 90 of the 120, and the legend by the same 90; the legend's top ignores the 60
  // added below.
  LargeRect mapped = plot;
  MapLRect(&mapped, &bounds, &tracker.feedback.defining);
  EXPECT_TRUE(Same(PlotFrame(), mapped));
  const LargeRect moved = LegendFrame();
  EXPECT_EQ(moved.left - legend.left, mapped.right - plot.right);
  EXPECT_EQ(moved.top, legend.top);
  EXPECT_EQ(Width(moved), Width(legend));
}

TEST_F(Frames, FittedIntoATallFrameSideLegendsGoBelowAndThePlotFrameWidens) {
  tLegendInfo l = LegendRecord();
  ASSERT_TRUE(l.flags & kLegendAutoPlace) << std::hex << l.flags;
  const LargeRect c = ChartElement(chartId)->bounds, p = PlotFrame();
  const LargeRect target{c.top, c.left, c.top + 420 * P, c.left + 320 * P};
  ASSERT_EQ(ResizeChartForTemplate(window, PageTable(), n, &target), 1);
  // Uses the legend width read before the resize. With a width of 60 the room would be 96, added
  // to the plot frame's right edge on top of the change of the chart's own right edge.
  const int32_t room = l.width + 36 * P;
  const LargeRect now = PlotFrame(), legend = LegendFrame();
  EXPECT_EQ(now.left, p.left + target.left - c.left);
  EXPECT_EQ(now.right, p.right + target.right - c.right + room);
  EXPECT_GT(legend.top, now.bottom);
  // The legend spans the widened frame: its width is the frame's before the
  // room was added, plus the room.
  EXPECT_EQ(Width(legend), Width(now));
  ExpectPageLike("chart_fitted_tall");
}

TEST_F(Frames, DraggingThePlotFramesCornerHandleResizesTheFrameAsOneUndoStep) {
  WindowStatePtr(window)->rulers.guideFlags = 0;  // no grid: the corner follows the mouse
  const LargeRect plot = PlotFrame();
  const Handle parts = Parts(chartId);
  Point corner, to;
  LargeToLocal(window, LargePoint{plot.bottom, plot.right}, &corner);
  LargeToLocal(window, LargePoint{plot.bottom + 30 * P, plot.right + 60 * P}, &to);
  Point a = win::LocalToGlobal(window, corner), b = win::LocalToGlobal(window, to);
  // The press, move and release are set up before the call because Resize2DAxis follows the whole
  // drag before it returns. It gives 0 when it handled the press and 1 when the press was not on a
  // handle.
  ev::SetMouseState(a, true);
  ev::PostMouseMoved(b, 0);
  ev::PostMouseUp(b, 0);
  ASSERT_EQ(Resize2DAxis(window, PageTable(), n, plot.bottom, plot.right), 0);
  const LargeRect now = PlotFrame();
  EXPECT_EQ(now.top, plot.top);
  EXPECT_EQ(now.left, plot.left);
  // The mouse points are whole pixels, so the dragged edges can miss the exact distance by a
  // fraction; hence the tolerance of 1.5.
  EXPECT_NEAR(now.bottom / double(P), plot.bottom / double(P) + 30, 1.5);
  EXPECT_NEAR(now.right / double(P), plot.right / double(P) + 60, 1.5);
  EXPECT_NE(Parts(chartId), parts);
  EXPECT_NE(WindowStatePtr(window)->undoRecord, nullptr);
  // A press away from the handles is left to the caller.
  EXPECT_EQ(Resize2DAxis(window, PageTable(), n, (now.top + now.bottom) / 2, (now.left + now.right) / 2), 1);
}

TEST_F(Frames, MovingALegendMovesItsFrameAndEntriesAndNothingElse) {
  Handle parts = Parts(chartId);
  std::vector<int16_t> frame = Pieces(chartId, 41), entries = Pieces(chartId, -38);
  if (frame.empty()) frame = Pieces(chartId, -41);
  ASSERT_FALSE(frame.empty());
  ASSERT_EQ(entries.size(), 3u);
  const int16_t bar = Pieces(chartId, -11, 1)[0];
  // Copied by value, since the move rewrites the bounds in this same part table.
  const LargeRect frameBefore = ElementAt(parts, frame[0])->bounds, entryBefore = ElementAt(parts, entries[1])->bounds,
                  barBefore = ElementAt(parts, bar)->bounds;
  SetFormatGlobals(chartId);
  // The range 1 to 3 covers all three entries; the later call with 1 to 2 must leave the third
  // where it is.
  ASSERT_EQ(MoveALegend(window, parts, 20 * P, -10 * P, 1, 3, 41), 1);
  LargeRect f = frameBefore, en = entryBefore;
  OffsetLRect(&f, 20 * P, -10 * P);
  OffsetLRect(&en, 20 * P, -10 * P);
  EXPECT_TRUE(Same(ElementAt(parts, frame[0])->bounds, f));
  EXPECT_TRUE(Same(ElementAt(parts, entries[1])->bounds, en));
  EXPECT_TRUE(Same(ElementAt(parts, bar)->bounds, barBefore));
  // Entries outside the series range stay.
  const LargeRect third = ElementAt(parts, entries[2])->bounds;
  MoveALegend(window, parts, 5 * P, 0, 1, 2, 41);
  EXPECT_TRUE(Same(ElementAt(parts, entries[2])->bounds, third));
}

TEST_F(Frames, AFrameTooSmallShowsAlert8012AndChangesNothing) {
  struct Seen {
    int16_t id = 0;
    std::string text;
  } seen;
  // Answers the alert with its default button and keeps its text, so the test can go on without a
  // user.
  alerts::SetAlertAnswerer(
      [](const alerts::AlertInfo& a, void* ref) -> int16_t {
        static_cast<Seen*>(ref)->text = a.Message();
        return a.defaultItem;
      },
      &seen);
  const LargeRect plot = PlotFrame(), c = ChartElement(chartId)->bounds;
  const LargeRect tiny{c.top, c.left, c.top + 20 * P, c.left + 20 * P};
  EXPECT_EQ(ResizeChartForTemplate(window, PageTable(), n, &tiny), 0);
  // Removed before the test ends, because the answerer holds a pointer to the local seen.
  alerts::SetAlertAnswerer(nullptr, nullptr);
  EXPECT_NE(seen.text.find("too small"), std::string::npos) << seen.text;
  EXPECT_TRUE(Same(PlotFrame(), plot));
}

// Each SavedFrames holds its own frame: outer the original, inner the one offset by 10. Restored
// innermost first, the frame goes from offset 20 to 10 and then to 0; one shared save slot would
// bring back the same frame twice.
TEST_F(Frames, NestedSavesRestoreTheirOwnFrames) {
  const LargeRect first = PlotFrame();
  SavedFrames outer, inner;
  SaveFrames(chartId, &outer);
  LargeRect second = first;
  OffsetLRect(&second, 10 * P, 0);
  SetAPlotFrame(chartId, &second);
  SaveFrames(chartId, &inner);
  LargeRect third = second;
  OffsetLRect(&third, 10 * P, 0);
  SetAPlotFrame(chartId, &third);
  RestoreFrames(chartId, &inner);
  EXPECT_TRUE(Same(PlotFrame(), second));
  RestoreFrames(chartId, &outer);
  EXPECT_TRUE(Same(PlotFrame(), first));
}

TEST_F(Frames, ALegendRecordWithoutSeriesOrWidthDividesNothingByZero) {
  tLegendInfo l = LegendRecord();
  // A range from 1 to 0 holds no series, so both the entry count and the width are zero, while
  // automatic placement still sends the legend below the tall frame.
  l.first = 1, l.last = 0, l.width = 0, l.flags |= kLegendAutoPlace;
  SetFormat(kLegendItem, 0, 0, &l, sizeof l);
  const LargeRect c = ChartElement(chartId)->bounds, p = PlotFrame();
  LargeRect tall{p.top, p.left, p.top + 600 * P, p.left + 200 * P};
  // A copy, because AdjustLegendFrames changes tall in place: with no legend width the frame still
  // gains at least 36 on the right, and its bottom rises to make room for the legend.
  const LargeRect target = tall;
  AdjustLegendFrames(chartId, &c, &target, &p, &tall, 0);
  EXPECT_GE(tall.right, p.left + 200 * P + 36 * P);
  EXPECT_LT(tall.bottom, p.top + 600 * P);
}

}  // namespace
