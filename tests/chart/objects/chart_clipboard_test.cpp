// A chart through the drawing clipboard: Copy keeps it whole, Paste makes a
// second chart with records of its own that still follows the sheet's cells,
// and the copy outlives the chart it was taken from.
#include <gtest/gtest.h>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/gather.h"
#include "chart/objects/chart_clipboard.h"
#include "chart/objects/chart_updating.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/window/drawing_clipboard.h"
#include "io/export_pages.h"
#include "drawkit/selection_edits.h"
#include "foundation/liststore.h"
#include "platform/scrap/scrap.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/undo.h"

namespace {

using chartpage::ChartOnPage;

struct ChartClipboard : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    InstallPDFDataExport();   // the clipboard's PDF, as start-up installs it
  }
  void TearDown() override {
    KillScraps();
    SetPDFDataServices(nullptr);
    ChartOnPage::TearDown();
  }
  // The chart ids of the page's chart elements, in pile order.
  std::vector<int16_t> ChartIds() const {
    std::vector<int16_t> ids;
    Handle t = PageTable();
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next)
      if (IsChartKind(ElementAt(t, n)->kind)) ids.push_back(ElementAt(t, n)->seriesId);
    return ids;
  }
  int16_t GatherSheetOf(int16_t id) const {
    Handle gathers = GetGatherList();
    int32_t item = GatherOffsetOf(gathers, id);
    int32_t head = item ? GetItemOffset(gathers, item, kGatherHeader) : 0;
    RangeHead h{};
    if (head) std::memcpy(&h, *gathers + item + head, sizeof h);
    return h.sheet;
  }
  // The top of the fourth month's bar of the second series of a chart.
  int32_t BarTop(int16_t id) const { return ElementAt(Parts(id), Pieces(id, -11, 2)[3])->bounds.top; }
};

TEST_F(ChartClipboard, APastedChartHasItsOwnRecordsAndFollowsTheCells) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  ASSERT_EQ(CopyDraw(window), 1);
  EXPECT_EQ(ourClipBoard.kind, kClipElements);
  // Other programs get a picture and a PDF of the chart.
  EXPECT_TRUE(QPHasScrapFlavor(scrap::kPictureFlavor));
  EXPECT_TRUE(QPHasScrapFlavor(scrap::kPDFFlavor));

  ASSERT_TRUE(PasteDraw(window));
  const std::vector<int16_t> ids = ChartIds();
  ASSERT_EQ(ids.size(), 2u);
  const int16_t pasted = ids[1];
  EXPECT_NE(pasted, chartId);
  ChartRec original{}, copy{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, chartId, &original, sizeof original), 0);
  ASSERT_EQ(GetListItem(GetChartList(), 0, pasted, &copy, sizeof copy), 0);
  EXPECT_NE(copy.formatList, original.formatList) << "the pasted chart shares its format";
  EXPECT_EQ(GatherSheetOf(pasted), sheet()->id);
  EXPECT_TRUE(ChartElement(pasted)->flags & kElemSelected);
  EXPECT_FALSE(ChartElement(chartId)->flags & kElemSelected);

  // One changed cell rebuilds both charts alike.
  const int32_t before = BarTop(pasted);
  tCell c = Cell(5, 3);
  SetValue(5, 3, c.number.value * 2 + 4);
  ASSERT_EQ(NewDirt(sheet()->id, 3, 3), 0);
  ASSERT_EQ(UpdateAll(1, 0), 1);
  EXPECT_LT(BarTop(pasted), before);
  EXPECT_LT(BarTop(chartId), before + 1);
}

TEST_F(ChartClipboard, TheCopyOutlivesItsChart) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  ASSERT_EQ(CopyDraw(window), 1);
  DeleteDraw(window);
  CommitUndo(window);
  ASSERT_TRUE(ChartIds().empty());
  ASSERT_TRUE(PasteDraw(window));
  ASSERT_EQ(ChartIds().size(), 1u);
  const int16_t pasted = ChartIds()[0];
  EXPECT_EQ(Pieces(pasted, -11, 0).size(), 18u);
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, pasted, &rec, sizeof rec), 0);
  EXPECT_TRUE(mem::IsHandle(rec.formatList));
}

// A copy freed by the clipboard leaves no handle behind.
TEST_F(ChartClipboard, ACopyIsFreedWhole) {
  FillSheet();
  ASSERT_EQ(MakeChart(), 1);
  const size_t handles = mem::LiveHandles();
  Handle copy = CollectChartClip(window);
  ASSERT_TRUE(copy);
  EXPECT_GT(mem::LiveHandles(), handles);
  TrashChartClip(copy);
  EXPECT_EQ(mem::LiveHandles(), handles);
}

}  // namespace
