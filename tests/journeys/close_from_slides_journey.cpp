// File > Close with the slide view or the slide sorter in front: the
// program asks about the changed notebook, Don't Save closes its window, and
// the program goes on (a new notebook opens, Quit ends it cleanly).
#include <signal.h>

#include <algorithm>

#include "tests/journeys/journey.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;  // View menu
constexpr int kSlideView = 11, kSlideSorter = 12, kSeparatorsAboveSlides = 2;
constexpr int kClose = 3;           // File menu
// The alert that asks whether to save changes, and its Don't Save button.
const char* const kAlertTitle = "quillplot";
constexpr Point kDontSave{120, 106};

class CloseFromSlides : public Journey {
 protected:
  void CloseFrom(int viewItem) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 2; ++i) {
      Focus(window_);
      ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
      ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    }
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", viewItem, kSeparatorsAboveSlides), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
    const std::vector<std::string> before = VisibleAll(kAlertTitle);
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "File", kClose), 0);
    const std::string ask = WaitForNewWindow(kAlertTitle, before);
    ASSERT_FALSE(ask.empty()) << "the close asks about the changed notebook";
    ASSERT_EQ(Click(ask, kDontSave), 0);
    // A click that lands while the question is still being shown is lost,
    // as a hand's would be; the user clicks again while it stays up.
    const auto asked = [&] {
      const std::vector<std::string> shown = VisibleAll(kAlertTitle);
      return std::find(shown.begin(), shown.end(), ask) != shown.end();
    };
    if (!xtest::WaitFor([&] { return !asked(); }, 5) && asked()) {
      ASSERT_EQ(Click(ask, kDontSave), 0);
    }
    EXPECT_TRUE(WaitUntilGone("\\*?Notebook 1:.*"));
    ASSERT_FALSE(program_.Ended()) << "the program ended on the close";
    // With no notebook left the bar stands alone, with the data sheet's menus
    // (Data), not the slides' (Page, Slides).
    const std::string bar = WaitForWindow(kAlertTitle);
    ASSERT_FALSE(bar.empty()) << "the menu bar shows with no notebook open";
    EXPECT_TRUE(LooksLike("close_from_slides_bar.png", bar, Point{0, 0}, 480, 20));
    // Still at work: File > New gives a notebook, and Quit ends with status 0.
    ASSERT_EQ(Key("ctrl+n"), 0);
    ASSERT_FALSE(WaitForWindow("\\*?Notebook [0-9]+:Data").empty());
    ASSERT_FALSE(program_.Ended());
    ASSERT_EQ(Key("ctrl+q"), 0);
    EXPECT_EQ(WaitForEnd(), 0);
  }
};

TEST_F(CloseFromSlides, FileCloseFromTheSlideViewClosesTheNotebookAndTheProgramGoesOn) {
  CloseFrom(kSlideView);
}

TEST_F(CloseFromSlides, FileCloseFromTheSlideSorterClosesTheNotebookAndTheProgramGoesOn) {
  CloseFrom(kSlideSorter);
}

}  // namespace
