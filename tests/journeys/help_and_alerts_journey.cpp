// Help and the alerts that say what went wrong: Help > User Guide on a
// desktop with no PDF viewer (the journeys' desktop has none) says so in an
// alert that names the guide's file, and opening a notebook cut short names
// the file and says it is cut short. While that alert is up the program waits
// for it: a second Open comes only once it is answered.
#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"

namespace {

using namespace journey;

const char* const kAlertTitle = "quillplot";  // the desktop names alerts after the program

class HelpAndAlerts : public Journey {
 protected:
  // Answers the alert with Return and waits until it has gone.
  bool Dismiss(const std::string& alert) {
    Focus(alert);
    if (Key("Return") != 0) return false;
    return xtest::WaitFor(
        [&] {
          const std::vector<std::string> shown = VisibleAll(kAlertTitle);
          return std::find(shown.begin(), shown.end(), alert) == shown.end();
        },
        20);
  }
};

TEST_F(HelpAndAlerts, TheUserGuideWithNoViewerIsNamedInAnAlert) {
  ASSERT_TRUE(Start());
  // Chosen from the Help menu, and by its key, Control-slash.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Control-slash" : "Help > Quillplot User Guide");
    Focus(window_);
    const std::vector<std::string> before = VisibleAll(kAlertTitle);
    ASSERT_EQ(byKey ? Key("ctrl+slash") : ChooseFromMenu(window_, "Help", 0), 0);
    const std::string alert = WaitForNewWindow(kAlertTitle, before);
    ASSERT_FALSE(alert.empty()) << "the user guide's failure was not reported";
    // The reason, in the alert's first lines; the guide's path follows it
    // (where the program is built decides the path, so it is left out here).
    EXPECT_TRUE(LooksLike("help_no_viewer_alert.png", alert, Point{0, 0}, 420, 44));
    ASSERT_TRUE(Dismiss(alert));
  }
}

TEST_F(HelpAndAlerts, ANotebookCutShortIsNamedAndTheNextOpenWaitsForTheAlert) {
  std::ifstream in(std::string(QP_TEST_DATA) + "/org_chart.qp7", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 4096u);
  const std::string cut = home_ + "/cut short.qp7";
  std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2 + 100);

  ASSERT_TRUE(Start());
  const std::vector<std::string> before = VisibleAll(kAlertTitle);
  ASSERT_EQ(Key("ctrl+o"), 0);
  ASSERT_TRUE(AnswerFileDialog("Open.*", cut));
  const std::string alert = WaitForNewWindow(kAlertTitle, before);
  ASSERT_FALSE(alert.empty()) << "the refused notebook was not reported";
  EXPECT_TRUE(LooksLike("open_cut_short_alert.png", alert, Point{0, 0}, 420, 130));

  // Open asked for again while the alert is up does nothing: the alert is
  // answered next, and once it has gone no Open dialog is there. Asked for
  // then, Open shows its dialog.
  Focus(window_);
  ASSERT_EQ(Key("ctrl+o"), 0);
  ASSERT_TRUE(Dismiss(alert));
  EXPECT_TRUE(Visible("Open.*").empty()) << "a second Open came while the alert was up";
  Focus(window_);
  ASSERT_EQ(Key("ctrl+o"), 0);
  const std::string open = WaitForWindow("Open.*");
  ASSERT_FALSE(open.empty()) << "Open shows its dialog once the alert is answered";
  Focus(open);
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Open.*"));
}

}  // namespace
