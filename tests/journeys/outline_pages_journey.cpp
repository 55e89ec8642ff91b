// Pages and their outline: every page the user makes (View > New Drawing
// Page, Data > New Chart) gets its title item at the end of the notebook's
// outline, in page order, and a saved notebook opens again with its outline
// intact and linked to its pages.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;  // View menu
constexpr unsigned kTitleItem = 0x10;

class OutlinePages : public ChartPageJourney {
 protected:
  // View > New Drawing Page, twice.
  void MakeTwoPages() {
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  }
};

TEST_F(OutlinePages, NewPagesAndChartsGetTitleItemsInPageOrder) {
  ASSERT_TRUE(Start());
  MakeTwoPages();
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty());
  NewColumnChart(true);
  EXPECT_TRUE(LooksLike("outline_pages_chart.png", window_, Point{0, 0}, 640, 480));

  const std::string path = home_ + "/pages.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  EXPECT_TRUE(saved.alerts.empty()) << saved.alerts.front();
  ASSERT_EQ(saved.pageIDs.size(), 3u);
  ASSERT_EQ(saved.items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const SavedOutline::Item& item = saved.items[i];
    EXPECT_EQ(item.level, 0) << i;
    EXPECT_EQ(item.flags & kTitleItem, kTitleItem) << i;
    EXPECT_EQ(item.pageID, saved.pageIDs[i]) << i;  // in page order
    EXPECT_TRUE(item.linked) << i;
    EXPECT_FALSE(item.text.empty()) << i;
  }
  EXPECT_EQ(saved.items[0].text, "Page 1");
  EXPECT_EQ(saved.items[1].text, "Page 2");

  // Reopened in the program: the notebook shows, asking nothing.
  ASSERT_TRUE(Start({path}, "pages.qp7:Data"));
  Focus(window_);
  xtest::WaitFor([&] { return Click(window_, kChartButton) == 0 && !Visible("pages.qp7:Drawing").empty(); }, 20);
  ASSERT_FALSE(Visible("pages.qp7:Drawing").empty()) << "the chart button shows the last page";
  EXPECT_TRUE(LooksLike("outline_pages_reopened.png", window_, Point{0, 0}, 640, 480));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

// A notebook whose stored outline gives two items one ID opens after
// telling the user, with every item's ID its own and each page's text.
TEST_F(OutlinePages, AnOutlineWithASharedIDIsRepairedAtOpen) {
  ASSERT_TRUE(Start());
  MakeTwoPages();
  const std::string path = home_ + "/shared.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  ASSERT_TRUE(ShareSavedOutlineID(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  ASSERT_EQ(saved.alerts.size(), 1u);
  EXPECT_NE(saved.alerts[0].find("repaired"), std::string::npos) << saved.alerts[0];
  ASSERT_EQ(saved.items.size(), 2u);
  EXPECT_NE(saved.items[0].id, saved.items[1].id);
  EXPECT_EQ(saved.items[0].text, "Page 1");
  EXPECT_EQ(saved.items[1].text, "Page 2");
}

// With two notebooks open, each page's title item goes to its own
// notebook's outline.
TEST_F(OutlinePages, EachNotebookKeepsItsOwnOutline) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  Focus(second);
  ASSERT_EQ(ChooseFromMenu(second, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 2:Drawing").empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string first = home_ + "/first.qp7", other = home_ + "/second.qp7";
  Focus(window_);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", first));
  Focus(second);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", other));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";

  for (const std::string& path : {first, other}) {
    SavedOutline saved = ReadSavedOutline(path);
    ASSERT_TRUE(saved.read) << path;
    ASSERT_EQ(saved.items.size(), 1u) << path;
    ASSERT_EQ(saved.pageIDs.size(), 1u) << path;
    EXPECT_EQ(saved.items[0].pageID, saved.pageIDs[0]) << path;
    EXPECT_EQ(saved.items[0].text, "Page 1") << path;
  }
}

}  // namespace
