// A chart request from another program: it copies a request line and its
// data to the desktop clipboard. Pasted into the data sheet, or found there
// when the program is brought to the front again, the request puts the data
// on a new data sheet and makes the column chart it names on a new page, and
// the chart is then on the clipboard as a picture. The request's lines end as
// this desktop's programs end them (LF).
#include <fstream>
#include <regex>

#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;

constexpr char kRequest[] = "QuillplotChart;Template=Column\n\tNorth\tSouth\nOak\t4\t6\nElm\t5\t8\nAsh\t3\t5\n";

class ChartRequest : public ChartPageJourney {
 protected:
  void TearDown() override {
    peer_.Stop();
    ChartPageJourney::TearDown();
  }
  // The chart's page in front, drawn as the request asks, and the chart on
  // the clipboard as a picture.
  void ExpectTheChartMade() {
    EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing", 15).empty()) << "the chart's page in front: " << TitleOf(window_);
    // A request without "Plain" draws every series in colour 1.
    EXPECT_TRUE(LooksLike("chart_request_chart.png", window_, journey::kChartArea, journey::kChartWidth,
                          journey::kChartHeight));
    EXPECT_TRUE(xtest::WaitFor([&] { return ClipboardTargets().find("image/png") != std::string::npos; }, 10))
        << ClipboardTargets();
  }
  xtest::Child peer_;
};

TEST_F(ChartRequest, ARequestPastedIntoTheSheetMakesItsChart) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PutOnClipboard(kRequest));
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Key("ctrl+v"), 0);
  ExpectTheChartMade();
}

// The other program's window comes up and takes the front (the program's
// floating Tools palette goes while it is behind); its request is on the
// clipboard. Brought forward again, the program makes the chart unasked.
TEST_F(ChartRequest, ARequestFoundWhenTheProgramComesForwardMakesItsChart) {
  ASSERT_TRUE(Start());
  const std::string tools = NewDrawingPage();
  ASSERT_FALSE(tools.empty());
  const std::string file = home_ + "/request.txt";
  std::ofstream(file, std::ios::binary) << kRequest;
  const std::string peer = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_dnd_peer";
  ASSERT_TRUE(peer_.Start({peer, "clip", file, "600", "500"},
                          display_->Environment({"HOME=" + home_, "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"})));
  const std::string requester = WaitForWindow("Requester");
  ASSERT_FALSE(requester.empty());
  Focus(requester);
  ASSERT_TRUE(xtest::WaitFor([&] { return ClipboardText() == kRequest; }, 10)) << ClipboardText();
  ASSERT_TRUE(WaitUntilGone("Tools")) << "the program went behind";
  Focus(window_);
  ExpectTheChartMade();
}

// A hidden request shows nothing and ends the program once it is carried
// out, whether or not its chart could be made: no window beside the
// notebook's own comes up, not even a question about saving what the
// request put into the notebook.
TEST_F(ChartRequest, AHiddenRequestEndsTheProgramWithNothingOnScreen) {
  for (const char* header : {"QuillplotChart;Template=Column;Hidden", "QuillplotChart;Template=Nonesuch;Hidden"}) {
    SCOPED_TRACE(header);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PutOnClipboard(std::string(header) + "\n\tNorth\nOak\t4\nElm\t5\n"));
    ASSERT_EQ(ClickCell(1, 1), 0);
    const std::vector<std::string> before = VisibleAll(".*");
    ASSERT_EQ(Key("ctrl+v"), 0);
    std::string others;
    const bool ended = xtest::WaitFor(
        [&] {
          for (const std::string& id : VisibleAll(".*")) {
            if (std::find(before.begin(), before.end(), id) != before.end()) continue;
            const std::string title = TitleOf(id);
            if (!title.empty() && !std::regex_match(title, std::regex("\\*?Notebook 1:.*")) &&
                others.find("'" + title + "'") == std::string::npos)
              others += "'" + title + "' ";
          }
          return program_.Ended();
        },
        30);
    EXPECT_TRUE(ended) << "the program runs on, showing " << VisibleTitles();
    EXPECT_EQ(others, "") << "windows shown during the hidden request";
    if (ended) {
      EXPECT_EQ(program_.status, 0);
    }
    program_.Stop();
  }
}

}  // namespace
