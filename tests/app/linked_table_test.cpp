// Chart > Make Linked Table from a user's seat: a column chart made from
// typed cells and selected; the command makes a table chart beside it from
// the same cells, the two linked so that the command is not offered again
// for the chart, and the table follows the chart's cells after an edit (the
// page printed to PDF shows the new value).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/print_commands.h"
#include "chart/engine/chart_creation.h"
#include "document/sheet_tokens.h"
#include "platform/print/print_dialog.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/pdf_pages.h"

namespace {

using filetest::Command;

constexpr uint32_t kAutoRecalcPref = 0x20000;  // preference: charts follow their cells

class LinkedTable : public roadtest::NewChartRoad {
 protected:
  void SetUp() override {
    NewChartRoad::SetUp();
    keptFlags_ = (*currentPrefs)->flags;
    (*currentPrefs)->flags |= kAutoRecalcPref;
  }
  void TearDown() override {
    if (currentPrefs) (*currentPrefs)->flags = keptFlags_;
    prt::ClearHeadlessReplies();
    filetest::answers = {2};  // Don't Save
    if (GetCurrentDocumentWindow()) Command(FourCC("clos"));
    NewChartRoad::TearDown();
  }
  // The chart elements of the page shown, in drawing order.
  static std::vector<const ElementRec*> Charts() {
    std::vector<const ElementRec*> out;
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (IsItAChart(ElementAt(t, n)->kind)) out.push_back(ElementAt(t, n));
    return out;
  }
  static void SelectTheChart() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart) {
        SelectChart(Window(), t, n);
        break;
      }
    ChartMenuCheck();
  }
  uint32_t keptFlags_ = 0;
};

TEST_F(LinkedTable, ATableMadeBesideTheChartIsLinkedAndFollowsItsCells) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  SelectTheChart();
  ASSERT_TRUE(Enabled(FourCC("CRTT")));
  // The chart page token as a New Chart on another page could have left it:
  // the command keeps it on the page the table is made on.
  SetChartPageToken(TokenToLong(ASheetToken{999, kTokenDrawing}));
  ASSERT_EQ(Command(FourCC("CRTT")), ev::kNoErr);
  ASheetToken front{-1, -1};
  GetFrontSheet(Window(), &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  EXPECT_EQ(ChartPageToken(), TokenToLong(front));

  std::vector<const ElementRec*> charts = Charts();
  ASSERT_EQ(charts.size(), 2u);
  const ElementRec* column = ChartKindOrNone(charts[0]->category) == kColumnKind ? charts[0] : charts[1];
  const ElementRec* table = column == charts[0] ? charts[1] : charts[0];
  EXPECT_EQ(table->category, 40);
  EXPECT_TRUE(column->flags & kChartLinked);
  EXPECT_TRUE(table->flags & kChartLinked);
  EXPECT_EQ(column->partId, table->seriesId);
  EXPECT_EQ(table->partId, column->seriesId);
  // Beside the chart, not over it.
  const bool apart = table->bounds.left >= column->bounds.right || table->bounds.top >= column->bounds.bottom ||
                     table->bounds.right <= column->bounds.left || table->bounds.bottom <= column->bounds.top;
  EXPECT_TRUE(apart);
  SelectTheChart();
  EXPECT_FALSE(Enabled(FourCC("CRTT"))) << "one linked table per chart";
  const std::string pdf = home_ + "/linked.pdf";
  EXPECT_NE(PrintedText(pdf).find("8.5"), std::string::npos);
  // The table stands under the chart, a column a category.
  cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, 612, 792);
  ASSERT_TRUE(printed);
  EXPECT_LT(refimages::CompareWithReference(printed, std::string(QP_TEST_DATA) + "/linked_table_printed.png",
                                            std::string(QP_BUILD_DIR) + "/linked_table_printed.png", 96)
                .farFraction,
            0.02);
  cairo_surface_destroy(printed);

  // An edit of the chart's cells reaches the table.
  const SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), 0);
  ASSERT_TRUE(sheet);
  ASSERT_EQ(DisplaySheet(Window(), sheet->id, 0), 1);
  Type(2, 4, "77.25");  // Oak's East, 8.5 before
  ShowTheChartPage();
  EXPECT_NE(PrintedText(home_ + "/edited.pdf").find("77.25"), std::string::npos);
}

// The kinds whose rows offer a linked table offer the command: a column or
// stacked bar chart does, a pie chart does not.
using LinkedTableKinds = roadtest::SelectedChartRoad;
TEST_F(LinkedTableKinds, OfferTheCommandAsTheirRowsSay) {
  EXPECT_TRUE(Enabled(FourCC("CRTT")));
  ChangeTheChartTo(kPieKind);
  EXPECT_FALSE(Enabled(FourCC("CRTT")));
  ChangeTheChartTo(kStackedBarKind);
  EXPECT_TRUE(Enabled(FourCC("CRTT")));
}

}  // namespace
