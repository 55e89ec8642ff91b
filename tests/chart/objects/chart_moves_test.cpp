// Moves and view changes of chart elements, and the New Chart command's
// plot panel path.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/axes/legends.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_moves.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/notebook_records.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr int32_t P = 256;

bool Same(const LargeRect& a, const LargeRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Moves : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    ChartElement(chartId, &n);
  }
  void TearDown() override {
    DontOffsetPlotframe = 0;
    ChartOnPage::TearDown();
  }
  int16_t n = -1;
};

TEST_F(Moves, AMoveCarriesThePlotFrameAndLegendUnlessTheyAreToStay) {
  for (int16_t stay : {int16_t(1), int16_t(0)}) {
    DontOffsetPlotframe = stay;
    const LargeRect bounds = ChartElement(chartId)->bounds, plot = PlotFrame(), legend = LegendFrame();
    const LargeRect bar = ElementAt(Parts(chartId), Pieces(chartId, -11, 1)[0])->bounds;
    MoveAChartTo(window, PageTable(), n, bounds.top, bounds.left, bounds.top + 30 * P, bounds.left + 40 * P);
    LargeRect moved = bounds, plotMoved = plot, legendMoved = legend, barMoved = bar;
    for (LargeRect* r : {&moved, &plotMoved, &legendMoved, &barMoved}) OffsetLRect(r, 40 * P, 30 * P);
    EXPECT_TRUE(Same(ChartElement(chartId)->bounds, moved)) << stay;
    EXPECT_TRUE(Same(ElementAt(Parts(chartId), Pieces(chartId, -11, 1)[0])->bounds, barMoved)) << stay;
    EXPECT_TRUE(Same(PlotFrame(), stay ? plot : plotMoved)) << stay;
    EXPECT_TRUE(Same(LegendFrame(), stay ? legend : legendMoved)) << stay;
  }
}

// A notebook whose stored legend record lies far off the page (as a spoilt
// or older notebook may hold it) still draws its legend where its parts
// were stored; the first move of the chart takes the legend's place from
// that drawn frame, so the legend moves with the chart instead of leaving
// the page at the next build.
TEST_F(Moves, AMoveRepairsAnImplausibleStoredLegendFromItsDrawnFrame) {
  const std::vector<int16_t> frames = Pieces(chartId, kLegendFramePart);
  ASSERT_EQ(frames.size(), 1u);
  const LargeRect drawn = ElementAt(Parts(chartId), frames[0])->bounds;
  theChartID = -1;
  SetFormatGlobals(chartId);
  tLegendInfo spoilt{};
  ASSERT_EQ(GetFormat(kLegendItem, 0, 0, &spoilt, sizeof spoilt), 0);
  spoilt.vOffset = 400000 * P, spoilt.hOffset = -300000 * P;
  OffsetLRect(&spoilt.frame, -300000 * P, 400000 * P);
  ASSERT_LE(SetFormat(kLegendItem, 0, 0, &spoilt, sizeof spoilt), 0);

  const LargeRect bounds = ChartElement(chartId)->bounds;
  MoveAChartTo(window, PageTable(), n, bounds.top, bounds.left, bounds.top + 30 * P, bounds.left + 40 * P);
  LargeRect expected = drawn;
  OffsetLRect(&expected, 40 * P, 30 * P);
  EXPECT_TRUE(Same(LegendFrame(), expected));
  ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  const std::vector<int16_t> rebuilt = Pieces(chartId, kLegendFramePart);
  ASSERT_EQ(rebuilt.size(), 1u);
  const LargeRect now = ElementAt(Parts(chartId), rebuilt[0])->bounds;
  EXPECT_EQ(now.top, expected.top);
  EXPECT_EQ(now.left, expected.left);
  ExpectPageLike("legend_repaired");
}

TEST_F(Moves, AChartMarkedWhileUnseenIsRebuiltOnViewIn) {
  ElementRec* e = ChartElement(chartId);
  const Handle parts = e->data;
  e->flags |= kChartMarkedForUpdate;
  ChartClass(kMsgIn, intptr_t(window), 0);
  e = ChartElement(chartId);
  EXPECT_FALSE(e->flags & kChartMarkedForUpdate);
  EXPECT_NE(e->data, parts);
  // Unmarked charts are left alone.
  const Handle now = e->data;
  ChartClass(kMsgIn, intptr_t(window), 0);
  EXPECT_EQ(ChartElement(chartId)->data, now);
}

TEST_F(Moves, AlignToGridSnapsThePlotFrameAndRebuilds) {
  LargeRect odd = PlotFrame();
  OffsetLRect(&odd, 3 * P + 17, 5 * P + 3);
  SetAPlotFrame(chartId, &odd);
  const Handle parts = Parts(chartId);
  ASSERT_EQ(ChartClass(kMsgAlignToGrid, intptr_t(window), intptr_t(ChartElement(chartId))), 1);
  EXPECT_NE(Parts(chartId), parts);
  LargePoint a{odd.top, odd.left};
  LargeToGrid(window, &a);
  EXPECT_EQ(PlotFrame().top, a.v);
  EXPECT_EQ(PlotFrame().left, a.h);
}

TEST_F(Moves, AChartLinkedToATableChartRebuildsItAfterAMoveButNotTheOtherWay) {
  const int16_t chart = chartId;
  ASSERT_EQ(MakeChart(), 1);
  const int16_t table = chartId;
  int16_t a = -1, b = -1;
  ChartElement(chart, &a)->flags |= kChartLinked;
  ChartElement(chart)->partId = table;
  ChartElement(table, &b)->flags |= kChartLinked;
  ChartElement(table)->partId = chart;
  ChartElement(table)->category = 40;
  Handle tableParts = Parts(table), chartParts = Parts(chart);
  LargeRect r = ChartElement(chart)->bounds;
  MoveAChartTo(window, PageTable(), a, r.top, r.left, r.top + 10 * P, r.left);
  EXPECT_NE(Parts(table), tableParts);
  // The rebuild gave the stand-in table chart its column kind back.
  ChartElement(table)->category = 40;
  chartParts = Parts(chart);
  r = ChartElement(table)->bounds;
  MoveAChartTo(window, PageTable(), b, r.top, r.left, r.top + 10 * P, r.left);
  EXPECT_EQ(Parts(chart), chartParts);
}

TEST_F(Moves, APartInTextEditingWidensTheResizeRectangleUpward) {
  ElementRec* e = ChartElement(chartId);
  const int16_t label = Pieces(chartId, -43).empty() ? Pieces(chartId, -11, 1)[0] : Pieces(chartId, -43)[0];
  ElementRec* part = ElementAt(e->data, label);
  part->flags |= 0x10000;
  const LargeRect partBounds = part->bounds;
  TrackerRec tracker;
  NewTrackerObject(&tracker);
  tracker.feedback = *e;
  TrackerMessageRecord r{&tracker, PageTable(), n, LargePoint{e->bounds.bottom, e->bounds.right}};
  ASSERT_EQ(ChartClass(kMsgSizeSetup, intptr_t(window), intptr_t(&r)), 1);
  EXPECT_LE(tracker.feedback.bounds.top, partBounds.top - 47 * P);
}

// The plot panel, answered here: the chosen kind on OK, or a cancel.
int16_t gPanelAnswer = 1, gPanelRuns = 0;
int16_t PlotPanel(TemplateDesc* request, int16_t* count, uint16_t* options) {
  gPanelRuns++;
  if (!gPanelAnswer) return 0;
  std::memset(request, 0, sizeof *request);
  request->bytes[2] = 1;
  request->bytes[3] = StoredChartKind(kColumnKind);
  *count = 1;
  *options = kPlotAtOnce;
  return 1;
}

using NewChartCommand = ChartOnPage;

TEST_F(NewChartCommand, ThePlotPanelChoosesTheChartOrCancelsIt) {
  FillSheet();
  // The panel leaves the receiving page in the notebook; here the data
  // sheet's window makes one first, as the panel's page choice would.
  ChartCreationServices create = ChartCreationServicesNow();
  create.plotPanelDialog = PlotPanel;
  SetChartCreationServices(&create);
  ASSERT_GT(create.makeChartPage(window), 0);
  NoteBookPtr(notebook())->chartPageToken = uint32_t(NoteBookPtr(notebook())->lastDrawingId);
  gPanelRuns = 0;  // counted afresh at each run of the test
  gPanelAnswer = 0;
  EXPECT_EQ(NewChart(kNewChartCommand), 0);
  EXPECT_EQ(gPanelRuns, 1);
  gPanelAnswer = 1;
  ASSERT_EQ(NewChart(kNewChartCommand), 1);
  EXPECT_EQ(gPanelRuns, 2);
  ElementRec* e = ChartElement(justMadeChartID);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->category, StoredChartKind(kColumnKind));
}

}  // namespace
