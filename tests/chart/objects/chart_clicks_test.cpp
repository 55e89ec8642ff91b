// Clicks on the pieces of the selected chart: groups, exceptions, extended
// selections, and the pieces that are never selected alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/click_history.h"
#include "chart/objects/plot_frame_resize.h"
#include "prefs/prefs_file.h"
#include "drawkit/large_coords.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr uint16_t kCommand = 0x100, kOption = 0x800;

// Each test starts from a filled sheet with one chart made from it; the sheet has to be filled
// first, since the chart takes its series from the cells.
struct ChartClicks : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
  }
  // Clicks the middle of a piece of the chart.
  void ClickPiece(int16_t piece, uint16_t modifiers = 0, int32_t count = 1) {
    // The centre is worked out before the call is entered, so the piece pointer is not read again
    // once the click may have changed the part table.
    const ElementRec* p = ElementAt(Parts(chartId), piece);
    ClickAtPoint((p->bounds.top + p->bounds.bottom) / 2, (p->bounds.left + p->bounds.right) / 2, modifiers, count);
  }
  // Hands the click straight to ClickChart without any mouse events. The result tells a miss from
  // a hit: 0 when no piece lies at the point, 1 when a piece took the click, even if the selection
  // stays as it was.
  int16_t ClickAtPoint(int32_t v, int32_t h, uint16_t modifiers = 0, int32_t count = 1) {
    WindowClickParams click{};
    click.modifiers = modifiers;
    click.clickCount = count;
    return ClickChart(window, PageTable(), v, h, &click);
  }
  // Joins and sorts but keeps duplicates, so a piece present in both lists would make a comparison
  // fail. Comparing the result with Selected relies on that list being in ascending piece order.
  std::vector<int16_t> Union(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  }
};

TEST_F(ChartClicks, APieceSelectsItsSeriesThenItselfAloneThenAnotherGroupAgain) {
  EXPECT_EQ(Info()->selectedChartId, chartId);
  const std::vector<int16_t> bars = Pieces(chartId, -11, 2), swatch = Pieces(chartId, -38, 2);
  ASSERT_EQ(bars.size(), 6u);
  ASSERT_EQ(swatch.size(), 1u);
  // The first click takes the whole group: the six bars of series 2 plus its one -38 piece, seven
  // in all, held as a single history entry.
  ClickPiece(bars[2]);
  EXPECT_EQ(Selected(chartId), Union(bars, swatch));
  EXPECT_EQ(ExceptionFlag, 0);
  EXPECT_EQ(Info()->selectedPart, bars[2]);
  ASSERT_EQ(ClickCount(), 1);
  EXPECT_EQ(ClickAt(0).part, -11);
  EXPECT_EQ(ClickAt(0).series, 2);

  // The same piece again narrows the selection to it. The history keeps its one entry and marks
  // the exception in its head instead of adding a second.
  ClickPiece(bars[2]);
  EXPECT_EQ(Selected(chartId), std::vector<int16_t>{bars[2]});
  EXPECT_EQ(ExceptionFlag, 1);
  ASSERT_EQ(ClickCount(), 1);
  EXPECT_EQ(reinterpret_cast<ClickHistoryHead*>(*GetClickInfoHandle())->exception, 1);

  // A plain click on another series replaces the selection and clears the exception, so the full
  // group is taken again, not just the pressed bar.
  const std::vector<int16_t> north = Pieces(chartId, -11, 1);
  ClickPiece(north[0]);
  EXPECT_EQ(Selected(chartId), Union(north, Pieces(chartId, -38, 1)));
  EXPECT_EQ(ExceptionFlag, 0);
}

TEST_F(ChartClicks, ADoubleClickOnAPieceWithoutADialogIsASingleClick) {
  (*currentPrefs)->flags |= kPrefsDoubleClickDialogs;
  const std::vector<int16_t> bars = Pieces(chartId, -11, 2);
  // A click count of 2 must not act as two clicks in a row, which would leave bars[1] selected
  // alone.
  ClickPiece(bars[1], 0, 2);
  EXPECT_EQ(Selected(chartId), Union(bars, Pieces(chartId, -38, 2)));
}

TEST_F(ChartClicks, ARotatedChartDrawsNoPieceHandlesAndKeepsItsSelectedPiece) {
  ElementRec* e = ChartElement(chartId);
  e->rotation = 100 + 30;
  const std::vector<int16_t> bars = Pieces(chartId, -11, 2);
  ClickPiece(bars[1]);
  // Without rotation the same click would leave bars[1] here, as in the first test.
  EXPECT_EQ(Info()->selectedPart, -1);
  ChartElement(chartId)->rotation = 0;
}

TEST_F(ChartClicks, TheDrawingWindowSelectsTheChartThenHandsItTheClicksInside) {
  const std::vector<int16_t> bars = Pieces(chartId, -11, 3);
  // Goes through the event queue, unlike ClickPiece. Press and release are both posted before the
  // loop runs, so the handling of the press finds its release waiting.
  auto click = [&](int32_t v, int32_t h) {
    Point local;
    LargeToLocal(window, LargePoint{v, h}, &local);
    Point g = win::LocalToGlobal(window, local);
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
    ev::RunUntilIdle();
    clk::AdvanceFake(2);  // no double click
  };
  // The centre is kept as plain numbers because the clicks below may change the table that bar
  // points into.
  const ElementRec* bar = ElementAt(Parts(chartId), bars[2]);
  const int32_t v = (bar->bounds.top + bar->bounds.bottom) / 2, h = (bar->bounds.left + bar->bounds.right) / 2;
  // Away from the chart: nothing is selected.
  click(v, ChartElement(chartId)->bounds.right + 40 * 256);
  EXPECT_FALSE(ChartElement(chartId)->flags & kElemSelected);
  // The first click selects the chart, the next one the series inside it.
  click(v, h);
  EXPECT_TRUE(ChartElement(chartId)->flags & kElemSelected);
  EXPECT_EQ(Info()->selectedChartId, chartId);
  EXPECT_TRUE(Selected(chartId).empty());
  click(v, h);
  EXPECT_EQ(Selected(chartId), Union(bars, Pieces(chartId, -38, 3)));
}

TEST_F(ChartClicks, CommandAloneAddsAGroupAndCommandOptionReplaces) {
  const std::vector<int16_t> north = Union(Pieces(chartId, -11, 1), Pieces(chartId, -38, 1));
  const std::vector<int16_t> east = Union(Pieces(chartId, -11, 3), Pieces(chartId, -38, 3));
  ClickPiece(Pieces(chartId, -11, 1)[0]);
  ClickPiece(Pieces(chartId, -11, 3)[1], kCommand);
  EXPECT_EQ(Selected(chartId), Union(north, east));
  // Each added group has its own history entry, so both can be told apart later.
  EXPECT_EQ(ClickCount(), 2);
  ClickPiece(Pieces(chartId, -11, 3)[1], kCommand | kOption);
  // Not extend mode: the selected piece is taken alone as an exception.
  EXPECT_EQ(Selected(chartId), std::vector<int16_t>{Pieces(chartId, -11, 3)[1]});
}

TEST_F(ChartClicks, PartsSixtyThreeAndMinusTwentyFourAreNeverAlone) {
  for (int16_t part : {int16_t(63), int16_t(-24)}) {
    const std::vector<int16_t> bars = Pieces(chartId, -11, 2);
    // Only the part id changes, in place; the bars keep their series and bounds, so the same
    // clicks now meet a different part.
    for (int16_t n : bars) ElementAt(Parts(chartId), n)->partId = part;
    ClickPiece(bars[1]);
    const std::vector<int16_t> group = Selected(chartId);
    // At least the bars, since the group may also bring in counterpart pieces.
    EXPECT_GE(group.size(), bars.size()) << part;
    // On an ordinary bar the second click would narrow the selection to it; here two more clicks
    // must leave the group whole.
    ClickPiece(bars[1]);
    ClickPiece(bars[1]);
    EXPECT_EQ(Selected(chartId), group) << part;
    EXPECT_EQ(ExceptionFlag, 0) << part;
    // The next pass finds its bars by part -11 again, so the id has to be put back.
    for (int16_t n : bars) ElementAt(Parts(chartId), n)->partId = -11;
  }
}

TEST_F(ChartClicks, AClickOnNothingOrOnAFilteredPieceChangesNothing) {
  const std::vector<int16_t> bars = Pieces(chartId, -11, 2);
  ClickPiece(bars[0]);
  const std::vector<int16_t> before = Selected(chartId);
  LargeRect frame;
  ASSERT_EQ(GetAPlotFrame(chartId, &frame), 1);
  // Between the plot frame and the legend: inside the chart, on no piece.
  EXPECT_EQ(ClickAtPoint((frame.top + frame.bottom) / 2, frame.right + 12 * 256), 0);
  EXPECT_EQ(Selected(chartId), before);
  const int16_t east = Pieces(chartId, -11, 3)[0];
  // A bar of series 3 is used while series 2 is selected, so a click that wrongly got through
  // would show as a changed selection.
  ElementAt(Parts(chartId), east)->partId = kFilteredPart;
  const ElementRec* p = ElementAt(Parts(chartId), east);
  EXPECT_EQ(ClickAtPoint((p->bounds.top + p->bounds.bottom) / 2, (p->bounds.left + p->bounds.right) / 2), 1);
  EXPECT_EQ(Selected(chartId), before);
}

TEST_F(ChartClicks, ARebuildSelectsThePiecesOfTheClickHistoryAgain) {
  const std::vector<int16_t> bars = Pieces(chartId, -11, 2);
  ClickPiece(bars[4]);
  ClickPiece(bars[4]);  // alone
  ASSERT_EQ(ChartClass(kMsgShowChart, intptr_t(window), chartId), 1);
  // The pieces are collected anew because a rebuild may number them differently; what must survive
  // is the place in the series, here index 4.
  EXPECT_EQ(Selected(chartId), std::vector<int16_t>{Pieces(chartId, -11, 2)[4]});
  ClickPiece(Pieces(chartId, -11, 1)[0]);
  ASSERT_EQ(ChartClass(kMsgShowChart, intptr_t(window), chartId), 1);
  EXPECT_EQ(Selected(chartId), Union(Pieces(chartId, -11, 1), Pieces(chartId, -38, 1)));
}

TEST(SeriesMatch, CounterpartsAndTheLegendTable) {
  struct Case {
    int16_t part, counterpart, bySeries;
  };
  // Parts are looked up by positive number, while the pieces carry negative ids. Counterparts need
  // not be mutual: 11 gives 38, but 38 gives 10001. A part without a row, such as 9999, gives -1
  // and 0.
  for (Case c : {Case{11, 38, 1}, Case{2, 10000, 1}, Case{42, 0, 1}, Case{38, 10001, 1}, Case{274, 289, 0},
                 Case{142, 11, 1}, Case{9999, -1, 0}}) {
    SeriesMatchRow row = MakeMatch(SeriesMatch, c.part);
    EXPECT_EQ(row.counterpart, c.counterpart) << c.part;
    EXPECT_EQ(row.bySeries, c.bySeries) << c.part;
  }
  // The legend table is separate: 320 leads to 38 there but has no counterpart in SeriesMatch.
  EXPECT_EQ(MakeMatch(LegendSeriesMatch, 12).counterpart, 38);
  EXPECT_EQ(MakeMatch(LegendSeriesMatch, 320).counterpart, 38);
  EXPECT_EQ(MakeMatch(SeriesMatch, 320).counterpart, -1);
}

}  // namespace
