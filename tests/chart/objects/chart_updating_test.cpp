// Rebuilds: a failed build keeps the chart as it was, UpdateAll goes from
// the last chart to the first and leaves sub-charts to their multi-chart,
// and the export of the sheet as text reports a file it could not open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <fstream>
#include <string>
#include <vector>

#include "chart/axes/axis_titles.h"
#include "chart/axes/legends.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "drawing/window/port_bounds.h"
#include "sheet/sheet_display.h"
#include "document/sheet_tokens.h"
#include "foundation/liststore.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/split_window.h"
#include "platform/events/input.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "ui/windows/window_state.h"

namespace {

using chartpage::ChartOnPage;

struct Rebuilds : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
  }
  General GeneralOf(int16_t id) {
    theChartID = -1;
    SetFormatGlobals(id);
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    return g;
  }
  void SetKind(int16_t id, int16_t kind) {
    General g = GeneralOf(id);
    g.kind = kind;
    SetFormat(1, 0, 0, &g, sizeof g);
    theChartID = -1;
  }
};

int16_t (*gLegend)() = nullptr;
// A legend build that changes the chart's format, then fails.
int16_t ChangeAndFail() {
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  g.legendWidth += 1000;
  SetFormat(1, 0, 0, &g, sizeof g);
  return 4000;
}

TEST_F(Rebuilds, AFailedBuildKeepsTheOldPartsAndFormat) {
  ASSERT_EQ(MakeChart(), 1);
  ElementRec* e = ChartElement(chartId);
  const Handle parts = e->data;
  const LargeRect bounds = e->bounds;
  const General before = GeneralOf(chartId);
  gLegend = BuildSteps().buildLegend;
  BuildSteps().buildLegend = ChangeAndFail;
  EXPECT_EQ(UpdateOne(window, chartId, 0), 0);
  BuildSteps().buildLegend = gLegend;
  e = ChartElement(chartId);
  EXPECT_EQ(e->data, parts);
  EXPECT_EQ(std::memcmp(&e->bounds, &bounds, sizeof bounds), 0);
  EXPECT_EQ(int32_t(GeneralOf(chartId).legendWidth), int32_t(before.legendWidth));
  EXPECT_EQ(LastBuiltChart, nullptr);
  EXPECT_EQ(TheOldChart, nullptr);
  // The next build goes through.
  EXPECT_EQ(UpdateOne(window, chartId, 0), 1);
  EXPECT_NE(ChartElement(chartId)->data, parts);
}

TEST_F(Rebuilds, AChartRebuiltPastThePageGrowsTheDrawingByWholePages) {
  ASSERT_EQ(MakeChart(), 1);
  int16_t n = -1;
  ASSERT_NE(ChartElement(chartId, &n), nullptr);
  WStateData* s = WindowStatePtr(window);
  const int16_t pagesDown = s->pagesDown;
  // Moved to start just above the last page's bottom edge: it passes it.
  const LargeRect b = ChartElement(chartId)->bounds;
  int32_t top = s->pageHeight * pagesDown - (b.bottom - b.top) / 2;
  OffsetATable(window, PageTable(), false, top - b.top, 0);
  EXPECT_EQ(UpdateOne(window, chartId, 0), 1);
  s = WindowStatePtr(window);
  EXPECT_EQ(s->pagesDown, pagesDown + 1);
  EXPECT_GE(s->drawingHeight, ChartElement(chartId)->bounds.bottom);
}

// With the window split and its sheet in front, a rebuilt chart is drawn
// again where its page's pane shows it.
TEST_F(Rebuilds, InASplitWindowTheRebuiltChartIsRedrawnInThePagesPane) {
  ASSERT_EQ(MakeChart(), 1);
  win::SizeWindow(window, 700, 500, false);
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
  Handle split = NoteBookPtr(notebook())->splitRecord;
  ASSERT_TRUE(IsDataWindow(window)) << "split from the page, the sheet's pane is in front";
  Rect pane;
  ASSERT_EQ(GetSplitPaneRect(window, true, &pane), 1);
  win::ValidWindowRect(window, PortBoundsOf(window));
  EXPECT_EQ(UpdateOne(window, chartId, 0), 1);
  RgnHandle update = gfx::NewRgn();
  win::GetWindowRegion(window, win::kUpdateRgn, update);
  // The chart is drawn again where the page's pane shows it, and nothing of the sheet's pane.
  Rect page = pane, sheet{pane.top, 0, pane.bottom, int16_t(pane.left - 3)};
  for (Rect* r : {&page, &sheet}) {
    Point a = win::LocalToGlobal(window, Point{r->top, r->left});
    Point b = win::LocalToGlobal(window, Point{r->bottom, r->right});
    *r = Rect{a.v, a.h, b.v, b.h};
  }
  EXPECT_TRUE(gfx::RectInRgn(page, update));
  EXPECT_FALSE(gfx::RectInRgn(sheet, update));
  gfx::DisposeRgn(update);
  EXPECT_TRUE(IsDataWindow(window)) << "the sheet's pane stays in front";
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);   // the split ends
  NoteBookPtr(notebook())->splitRecord = nullptr;
  DeleteSplitInfo(split);
}

// With the page in front of a split window, an axis title written back
// into its cell draws that cell again in the sheet's pane, and nothing of
// the page's pane.
TEST_F(Rebuilds, ATitleWrittenBackRedrawsItsCellInTheSheetsPane) {
  const int16_t data = sheet()->id;
  ASSERT_EQ(MakeChart(), 1);
  win::SizeWindow(window, 700, 500, false);
  DisplaySheet(window, data, 1);
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
  Handle split = NoteBookPtr(notebook())->splitRecord;
  ASSERT_FALSE(IsDataWindow(window)) << "split from the sheet, the page's pane is in front";
  Rect sheetPane, pagePane;
  ASSERT_EQ(GetSplitPaneRect(window, false, &sheetPane), 1);
  ASSERT_EQ(GetSplitPaneRect(window, true, &pagePane), 1);
  theChartID = -1;
  SetFormatGlobals(chartId);
  TitleCell title{};
  title.sheet = data;
  title.count = 1;
  title.titleKind = 2;
  title.top = title.bottom = 2;
  title.left = title.right = 2;
  const int32_t at = GatherOffsetOf(GetGatherList(), chartId);
  ASSERT_NE(at, 0);
  ASSERT_EQ(SetListItem(GetGatherList(), at, int16_t(kGatherCorner + 2), &title, sizeof title), 0);
  const auto global = [&](const Rect& r) {
    Point a = win::LocalToGlobal(window, Point{r.top, r.left}), b = win::LocalToGlobal(window, Point{r.bottom, r.right});
    return Rect{a.v, a.h, b.v, b.h};
  };
  const Rect sheetArea = global(sheetPane), pageArea = global(pagePane);
  const auto drawnAgain = [&](const Rect& area) {
    RgnHandle update = gfx::NewRgn();
    win::GetWindowRegion(window, win::kUpdateRgn, update);
    const bool meets = gfx::RectInRgn(area, update);
    gfx::DisposeRgn(update);
    return meets;
  };
  win::ValidWindowRect(window, PortBoundsOf(window));
  ASSERT_FALSE(drawnAgain(sheetArea));
  ASSERT_EQ(SetCellAxisTitles(1, "Revenue"), 1);
  EXPECT_TRUE(drawnAgain(sheetArea)) << "the cell is drawn again in the sheet's pane";
  EXPECT_FALSE(drawnAgain(pageArea)) << "nothing of the page's pane";
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);   // the split ends
  NoteBookPtr(notebook())->splitRecord = nullptr;
  DeleteSplitInfo(split);
}

TEST_F(Rebuilds, UpdateAllGoesFromTheLastChartToTheFirstAndSkipsSubCharts) {
  std::vector<int16_t> ids;
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(MakeChart(), 1);
    ids.push_back(chartId);
  }
  auto dirtyAll = [&] {
    for (int16_t id : ids) SetChartDirty(id);
  };
  auto parts = [&] {
    std::vector<Handle> out;
    for (int16_t id : ids) out.push_back(Parts(id));
    return out;
  };
  // The middle chart fails: the last one was rebuilt before it, the first not.
  dirtyAll();
  SetKind(ids[1], 99);
  std::vector<Handle> before = parts();
  EXPECT_EQ(UpdateAll(1, 0), 0);
  std::vector<Handle> after = parts();
  EXPECT_NE(after[2], before[2]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[0], before[0]);

  // A sub-chart of a multi-chart is left to it.
  SetKind(ids[1], StoredChartKind(kColumnKind));
  ChartDataRec info{};
  int32_t at = GetChartData(ids[2], &info);
  ASSERT_NE(at, 0);
  info.multiChart = ids[0];
  ASSERT_EQ(SetChartData(ids[2], at, &info), 0);
  dirtyAll();
  before = parts();
  EXPECT_EQ(UpdateAll(1, 0), 1);
  after = parts();
  EXPECT_EQ(after[2], before[2]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_NE(after[0], before[0]);
}

// Command-Option with the registered sign (Option-R) turns the selected
// chart's baseline over, once a press; with no chart selected it does nothing.
TEST_F(Rebuilds, CommandOptionRTurnsTheSelectedChartsBaselineOver) {
  ASSERT_EQ(MakeChart(), 1);
  int16_t n = -1;
  ASSERT_NE(ChartElement(chartId, &n), nullptr);
  const uint32_t flag = ChartElement(chartId)->flags & kChartBaseline;
  auto press = [] {
    const uint32_t keys = ev::kCmdKey | ev::kOptionKey;
    ev::PostKeyDown(15, char(0xA8), keys);
    ev::PostKeyUp(15, char(0xA8), keys);
    ev::RunUntilIdle();
  };
  SelectChart(window, PageTable(), n);
  press();
  EXPECT_NE(ChartElement(chartId)->flags & kChartBaseline, flag);
  EXPECT_EQ(ToggleBaseline, 0);
  press();
  EXPECT_EQ(ChartElement(chartId)->flags & kChartBaseline, flag);
  // Escape leaves nothing selected.
  ev::PostKeyDown(53, 27, 0);
  ev::PostKeyUp(53, 27, 0);
  ev::RunUntilIdle();
  press();
  EXPECT_EQ(ChartElement(chartId)->flags & kChartBaseline, flag) << "no chart selected";
}

TEST_F(Rebuilds, TwoToggledRebuildsLeaveTheBaselineFlagAsItWas) {
  ASSERT_EQ(MakeChart(), 1);
  const uint32_t flag = ChartElement(chartId)->flags & kChartBaseline;
  ToggleBaseline = 1;
  ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  EXPECT_NE(ChartElement(chartId)->flags & kChartBaseline, flag);
  ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  ToggleBaseline = 0;
  EXPECT_EQ(ChartElement(chartId)->flags & kChartBaseline, flag);
}

}  // namespace

namespace {

std::vector<uint8_t> GatherHead(int16_t id) {
  Handle g = GetGatherList();
  int32_t at = GatherOffsetOf(g, id);
  int32_t size = at ? GetItemSize(g, at, kGatherHeader) : 0;
  std::vector<uint8_t> out(size_t(size > 0 ? size : 0));
  if (size > 0) GetListItem(g, at, kGatherHeader, out.data(), size);
  return out;
}

TEST_F(Rebuilds, TheChartsOfAMultiChartShareOneGather) {
  std::vector<int16_t> ids;
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(MakeChart(), 1);
    ids.push_back(chartId);
  }
  // The second chart reads a smaller block.
  SelectBlock(1, 1, 4, 3);
  ClearListItem(GetGatherList(), 0, int16_t(-ids[1]));
  theChartID = -1;
  ASSERT_EQ(SelectToGather(ids[1], kColumnKind, 0), 0);
  ASSERT_NE(GatherHead(ids[1]), GatherHead(ids[2]));
  // The first chart is the multi-chart; its sub-chart list names the others.
  ChartRec owner{};
  GetListItem(GetChartList(), 0, ids[0], &owner, sizeof owner);
  int32_t subs = NewListItem(owner.formatList, 0, kListSorted, -314);
  ASSERT_NE(subs, 0);
  for (int16_t k = 1; k <= 2; k++) {
    subs = GetItemOffset(owner.formatList, 0, -314);
    ASSERT_EQ(SetListItem(owner.formatList, subs, k, &ids[size_t(k)], 2), 0);
  }
  UpdateMultiGathers(ids[0], ids[1]);
  EXPECT_EQ(GatherHead(ids[0]), GatherHead(ids[1]));
  EXPECT_EQ(GatherHead(ids[2]), GatherHead(ids[1]));
}

}  // namespace

namespace {

// The two-dimensional kinds' data cell of a piece: category c of series s
// is the cell at row c + 1, column s + 1 of the test sheet.
void CellOf(int16_t, ChartKind, int16_t series, int16_t category, Handle rects) {
  CellRect r{int16_t(category + 1), int16_t(series + 1), int16_t(category + 1), int16_t(series + 1)};
  int32_t size = mem::GetSize(rects);
  mem::SetSize(rects, size + 8);
  std::memcpy(*rects + size, &r, 8);
}

struct Appends : Rebuilds {
  void SetUp() override {
    Rebuilds::SetUp();
    ASSERT_EQ(MakeChart(), 1);
    ASheetToken front;
    GetFrontSheet(window, &front);
    page = front.id;
  }
  void SelectBars(int16_t series, std::initializer_list<int16_t> which) {
    std::vector<int16_t> bars = Pieces(chartId, -11, series);
    for (int16_t i : which) ElementAt(Parts(chartId), bars[size_t(i)])->flags |= kElemSelected;
  }
  std::vector<CellRect> Selection() {
    SheetRec* s = SheetToPtr(notebook(), 1);
    std::vector<CellRect> out{{s->selTop, s->selLeft, s->selBottom, s->selRight}};
    Handle extra = Handle(s->extra);
    for (int32_t at = 0; extra && at + 8 <= mem::GetSize(extra); at += 8) {
      CellRect r;
      std::memcpy(&r, *extra + at, 8);
      out.push_back(r);
    }
    return out;
  }
  int16_t page = -1;
  std::string Text(const std::vector<CellRect>& rects) {
    std::string out;
    for (const CellRect& r : rects)
      out += std::to_string(r.top) + "," + std::to_string(r.left) + "-" + std::to_string(r.bottom) + "," +
             std::to_string(r.right) + " ";
    return out;
  }
};

TEST_F(Appends, SelectedPiecesBecomeOneBlockOrSeparateCellsWithoutRepeats) {
  ASSERT_TRUE(ElementAt(Parts(chartId), Pieces(chartId, -11, 2)[0])->flags & kElemDataPoint);
  SelectBars(2, {0, 1, 2, 3, 4, 5});
  Handle rects = mem::NewHandle(0);
  AppendData(chartId, window, 0, rects, 0);
  EXPECT_EQ(Text(Selection()), "2,3-7,3 ");
  EXPECT_EQ(AppendingChartID, chartId);
  // The data sheet is shown; the chart's page comes back for the next try.
  ASheetToken front;
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenDataSheet);
  ASSERT_EQ(DisplaySheet(window, page, -1), 1);
  mem::DisposeHandle(rects);
  for (int16_t n : Selected(chartId)) ElementAt(Parts(chartId), n)->flags &= ~kElemSelected;

  SelectBars(1, {0, 2});
  rects = mem::NewHandle(0);
  CellOf(0, kNoChartKind, 1, 3, rects);  // a repeat of the third bar's cell
  AppendData(chartId, window, 0, rects, 0);
  EXPECT_EQ(Text(Selection()), "2,2-2,2 4,2-4,2 ");
  mem::DisposeHandle(rects);
  AppendingChartID = -1;
  ::AppendingData = 0;
}

TEST_F(Appends, WithoutSelectedPiecesTheGathersRangesAreSelected) {
  SelectBlock(3, 3, 3, 3);
  AppendData(chartId, window, 1, nullptr, 0);
  EXPECT_EQ(Text(Selection()), "1,1-7,4 ");
  EXPECT_EQ(AppendingType, 2);
  AppendingChartID = -1;
  ::AppendingData = 0;
}

}  // namespace
