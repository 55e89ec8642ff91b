// A full sheet from a user's seat: a file of X, Y and Z titles and 31,999
// rows of numbers imported, and a column chart asked of it with New Chart:
// the alert says what the chart would need and the most a chart holds,
// and the sheet stays in front after it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kPlotButton{313, 62};
const char* const kAlertTitle = "quillplot";

TEST_F(Journey, AColumnChartOfAFullSheetNamesTheLimitItMeets) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/full.txt";
  if (FILE* f = std::fopen(data.c_str(), "wb")) {
    std::fputs("X\tY\tZ\r\n", f);
    for (int r = 1; r <= 31999; ++r) std::fprintf(f, "%d\t%.3f\t%.3f\r\n", r, 50 + 40 * std::sin(r / 40.0), r % 17 + 0.5);
    std::fclose(f);
  }
  ASSERT_TRUE(ImportThroughDialog(data));
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
  ASSERT_FALSE(WaitForWindow("\\*.*:Data", 30).empty()) << "the imported cells make the notebook changed";

  // The imported block stays selected: New Chart charts it.
  const std::vector<std::string> before = VisibleAll(kAlertTitle);
  ASSERT_EQ(Click(window_, kPlotButton), 0);
  PickKindNamed("Column");
  const std::string alert = WaitForNewWindow(kAlertTitle, before, 30);
  ASSERT_FALSE(alert.empty()) << "the chart is refused with an alert";
  EXPECT_TRUE(LooksLike("full_sheet_alert.png", alert, {0, 0}, 400, 125));
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  // The data sheet is in front again, and the next command is answered.
  EXPECT_FALSE(WaitForWindow("\\*?Notebook 1:Data", 20).empty());
}

}  // namespace
