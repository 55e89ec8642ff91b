// Importing an outline: File > Import of a text file from the slide view
// through the desktop's file dialog. Each line becomes an outline item, its
// tabs giving its level; the titles become slides after the ones there, and
// the saved notebook holds the items, their levels and a page for each title.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;                             // View menu
constexpr int kSlideView = 11, kSeparatorsAboveSlideView = 2;  // View menu
constexpr int kImportItem = 9, kImportSeparators = 2;          // File menu

class OutlineImportJourney : public ChartPageJourney {};

TEST_F(OutlineImportJourney, AnImportedTextFileBecomesOutlineItemsAndSlides) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());

  // A file as a text editor here writes it: line feeds, tabs for levels.
  const std::string text = home_ + "/plans.txt";
  if (FILE* f = std::fopen(text.c_str(), "wb")) {
    std::fputs("Plans\n\tOne\n\tTwo\nCosts\n\tRent\n\t\tOffice\nStaff\n", f);
    std::fclose(f);
  }
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "File", kImportItem, kImportSeparators), 0);
  const std::string open = WaitForWindow("Import Data");
  ASSERT_FALSE(open.empty()) << "File > Import is enabled in the slide view";
  Focus(open);
  ASSERT_EQ(Key("ctrl+l"), 0);
  ASSERT_EQ(Type(text), 0);
  ASSERT_EQ(Key("Return"), 0);
  if (!WaitUntilGone("Import Data", 3)) { ASSERT_EQ(Key("Return"), 0); }
  ASSERT_TRUE(WaitUntilGone("Import Data"));
  Focus(window_);
    EXPECT_TRUE(LooksLike("outline_import_slides.png", window_, Point{0, 0}, 640, 240));

  const std::string path = home_ + "/imported.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  std::vector<std::pair<int, std::string>> items;
  for (const auto& item : saved.items) items.emplace_back(item.level, item.text);
  EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{{0, "Page 1"}, {0, "Plans"}, {1, "One"}, {1, "Two"},
                                                             {0, "Costs"}, {1, "Rent"}, {2, "Office"}, {0, "Staff"}}));
  EXPECT_EQ(saved.pageIDs.size(), 4u) << "a page for each title";
  for (const auto& item : saved.items)
    if (item.level == 0) { EXPECT_TRUE(item.linked && item.pageID > 0) << item.text; }
}

// Three topics of two subtopics each, read in from the slide view: three
// slides named after the topics, and each page, opened with a double click,
// shows its topic over its subtopics, with the page's own status box and
// view buttons in place of the sorter's.
TEST_F(OutlineImportJourney, EachImportedTopicIsASlideWhosePageShowsItsSubtopics) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*?Notebook 1:Slides").empty());
  const std::string text = home_ + "/topics.txt";
  if (FILE* f = std::fopen(text.c_str(), "wb")) {
    std::fputs("Markets\n\tNorth\n\tSouth\nProducts\n\tTools\n\tParts\nPeople\n\tSales\n\tService\n", f);
    std::fclose(f);
  }
  Focus(window_);
  ASSERT_TRUE(ImportThroughDialog(text));
  Focus(window_);
  EXPECT_TRUE(LooksLike("outline_import_topics.png", window_, Point{0, 0}, 640, 240));

  // The second slide's page (the first topic), opened from its thumbnail.
  constexpr Point kSecondCell{122 + 61, 82 + 60};
  ASSERT_EQ(Click(window_, kSecondCell, 2), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty()) << "the page opens";
  EXPECT_TRUE(LooksLike("outline_import_topic_page.png", window_, Point{0, 0}, 1000, 800));

  const std::string path = home_ + "/topics.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  std::vector<std::string> titles;
  for (const auto& item : saved.items)
    if (item.level == 0) titles.push_back(item.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"Page 1", "Markets", "Products", "People"}));
}

}  // namespace
