// Printing the outline view: an organization chart's Append Data shows the
// outline, a long outline is read into it with File > Import, and File >
// Print to a file gives one page for each printed page of the outline (the
// view draws no rows, so the pages are empty), however many the items fill.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/journeys/print_to_file.h"

namespace {

using namespace journey;

// The drawing window's Chart menu title, and Append Data, its last item,
// below four separators.
constexpr int kChartMenuX = 336;
constexpr int kAppendDataItem = 17;
constexpr int kChartMenuSeparators = 4;
// The Research box of the organization chart in org_chart.qp7.
constexpr Point kResearch{350, 332};

class OutlinePrintJourney : public PrintToFileJourney {
 protected:
  // The outline view of the chart's page, through Chart > Append Data with
  // the chart selected.
  void ShowOutline() {
    const std::string path = home_ + "/org.qp7";
    ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_chart.qp7' '" + path + "'").c_str()), 0);
    ASSERT_TRUE(Start({path}, "org.qp7.*"));
    ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
    ASSERT_EQ(Click(window_, kResearch), 0);  // the chart selected
    const Point o = Origin(window_);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + kMenuBarY),
                 "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
                 std::to_string(o.y + MenuItemY(kAppendDataItem, kChartMenuSeparators)), "sleep", "0.2", "mouseup",
                 "1"}),
              0);
    ASSERT_FALSE(WaitForWindow("org.qp7:Outline").empty());
  }
  // A text of the lines, one topic for every ten.
  std::string WriteOutline(int lines) {
    const std::string path = home_ + "/long.txt";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      for (int i = 0; i < lines; ++i) std::fprintf(f, "%sLine %d\n", i % 10 ? "\t" : "", i + 1);
      std::fclose(f);
    }
    return path;
  }
};

TEST_F(OutlinePrintJourney, FilePrintGivesAPageForEachPageOfTheOutline) {
  ASSERT_NO_FATAL_FAILURE(ShowOutline());
  // The chart's few items fit one page.
  std::string pdf = PrintToFile();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 1);

  Focus(window_);
  ASSERT_TRUE(ImportThroughDialog(WriteOutline(100)));
  Focus(window_);
  pdf = PrintToFile();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
}

}  // namespace
