// The table chart's road through the shell: 3 series x 6 categories typed
// in and selected, New Chart with the gallery's Table picked, the page drawn
// and printed to PDF, then saved, closed and opened again with the same
// table on its page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/print_commands.h"
#include "chart/kinds/table-org/table_formats.h"
#include "platform/print/print_dialog.h"
#include "tests/support/pdf_pages.h"
#include "chart/objects/advisor_scoring.h"
#include "tests/app/chart_road_fixture.h"

namespace {

using roadtest::ChartSeen;
using roadtest::NewChartRoad;

// The gallery's cell of the Table kind (40), found in the gallery as the
// dialog's settings sort it; the dialog makes it again when it opens.
GalleryCell TableCell() {
  GalleryCell cell{-1, -1};
  if (!ConstructChartTemplates(FilterText, 0)) return cell;
  SetPlotDialogSettings(DialogItemListH());
  SetChartAdvisorData();
  ChartCount = SortGallery();
  for (int16_t p = 0; p < ChartCount; ++p)
    if (const TemplateDesc* t = GalleryTemplateAt(p); t && t->kind() == 40) cell = {int16_t(p % 3), int16_t(p / 3)};
  DeleteChartAdvisor();
  TossAllTemplates();
  return cell;
}

class TableChartRoad : public NewChartRoad {
 protected:
  void TearDown() override {
    prt::ClearHeadlessReplies();
    NewChartRoad::TearDown();
  }
};

TEST_F(TableChartRoad, TypedDataBecomeATableThatIsSavedAndReopened) {
  TypeTheData();
  SelectTheBlock();
  plotInfo.cell = TableCell();
  ASSERT_GE(plotInfo.cell.row, 0);
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  ASSERT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  chartPage_ = front.id;
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  const ChartSeen made = Seen(chart);
  EXPECT_EQ(made.kind, kTable2Kind);
  // 7 x 4 cells, each a text and a back, the lines, the table back and frame.
  EXPECT_GE(made.parts, 2 * 28 + 6 + 3 + 2);
  ExpectWindowLike("road_table_chart");
  // Printed, the page's PDF holds the table's texts and looks like it.
  const std::string pdf = home_ + "/table.pdf";
  const std::string text = PrintedText(pdf);
  for (const char* shown : {"North", "East", "Oak", "Bay", "4.1", "8.8"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, 612, 792);
  ASSERT_NE(printed, nullptr);
  EXPECT_LT(refimages::CompareWithReference(printed, std::string(QP_TEST_DATA) + "/road_table_printed.png",
                                            std::string(QP_BUILD_DIR) + "/road_table_printed.png", 96)
                .farFraction,
            0.02);
  cairo_surface_destroy(printed);

  const std::string path = home_ + "/Table.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);
  ShowTheChartPage();
  chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ExpectSameChart(Seen(chart), made);
  ExpectWindowLike("road_table_reopened");
  CloseTheNotebook();
}

}  // namespace
