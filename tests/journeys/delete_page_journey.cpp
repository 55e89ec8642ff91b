// View > Delete Sheet on a drawing page that is a slide deletes the page
// with its title item (after asking), so that no outline item and no slide
// names a page that is gone; with the slide sorter in front the same
// command deletes the chosen slide with its page.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3, kDeleteSheet = 5;  // View menu
constexpr int kSlideSorter = 12, kSeparatorsAboveSorter = 2;
constexpr Point kFirstSlideRow{200, 110};              // the sorter list's first row

struct DeletePage : Journey {
  // View > Delete Sheet, and the question answered with Return (delete).
  bool DeleteAfterAsking() {
    Focus(window_);
    if (ChooseFromMenu(window_, "View", kDeleteSheet) != 0) return false;
    const std::string alert = WaitForWindow("quillplot", 10);
    if (alert.empty()) return SayWhatShows("no question before the page is deleted");
    Focus(alert);
    return Key("Return") == 0 && WaitUntilGone("quillplot", 10);
  }
};

TEST_F(DeletePage, ThePageOfASlideGoesWithItsTitleFromThePageAndFromTheSorter) {
  ASSERT_TRUE(Start());
  for (int i = 0; i < 3; ++i) {
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  }
  ASSERT_TRUE(DeleteAfterAsking()) << "Page 3, in front";

  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideSorter, kSeparatorsAboveSorter), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  ASSERT_EQ(Click(window_, kFirstSlideRow), 0);
  ASSERT_TRUE(DeleteAfterAsking()) << "Page 1, chosen in the sorter";

  Focus(window_);
  const std::string path = home_ + "/deleted_pages.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  ASSERT_EQ(saved.items.size(), 1u);
  EXPECT_EQ(saved.items[0].text, "Page 2");
  ASSERT_EQ(saved.pageIDs.size(), 1u);
  EXPECT_EQ(saved.items[0].pageID, saved.pageIDs[0]) << "the title names the page that is left";
}

}  // namespace
