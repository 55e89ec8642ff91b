// A long chart build from a user's seat: a surface line chart of a full
// sheet takes seconds, so its progress window shows; Control-period pressed
// while it is up ends the build, the window goes, no chart is made and no
// alert comes, and the data sheet is in front as before.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kPlotButton{313, 62};
const char* const kProgramWindows = "quillplot";  // the title of the program's untitled windows (alerts)
const char* const kProgressWindow = "Working";

TEST_F(Journey, ControlPeriodWhileTheProgressWindowShowsStopsTheChart) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/full.txt";
  if (FILE* f = std::fopen(data.c_str(), "wb")) {
    std::fputs("X\tY\tZ\r\n", f);
    for (int r = 1; r <= 31999; ++r)
      std::fprintf(f, "%d\t%.3f\t%.3f\r\n", r / 179, 50 + 40 * std::sin(r / 40.0), 20 + 10 * std::cos(r / 900.0));
    std::fclose(f);
  }
  ASSERT_TRUE(ImportThroughDialog(data));
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
  ASSERT_FALSE(WaitForWindow("\\*.*:Data", 30).empty()) << "the imported cells make the notebook changed";
  const std::string title = TitleOf(window_);

  const std::vector<std::string> before = VisibleAll(kProgramWindows);
  ASSERT_EQ(Click(window_, kPlotButton), 0);
  PickKindNamed("Surface Line");
  const std::string progress = WaitForWindow(kProgressWindow, 30);
  ASSERT_FALSE(progress.empty()) << "the progress window shows while the chart is built";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(progress, &width, &height));
  EXPECT_NEAR(width, 380, 2);  // the dialog of the progress window
  EXPECT_NEAR(height, 100, 2);
  EXPECT_TRUE(LooksLike("build_progress.png", progress, {0, 0}, 380, 36));
  ASSERT_EQ(Key("ctrl+period"), 0);
  EXPECT_TRUE(WaitUntilGone(kProgressWindow)) << "the progress window goes with the build";
  // No alert follows, and the sheet is in front as it was, with no page made.
  X({"xdotool", "sleep", "1"});
  EXPECT_EQ(VisibleAll(kProgramWindows), before);
  EXPECT_EQ(TitleOf(window_), title);
}

}  // namespace
