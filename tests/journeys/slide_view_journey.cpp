// The slide view: four pages, each with a rectangle, the second left out of the show with Page >
// Leave Out of Slide Show; View > Slide View shows four thumbnails, slide 4
// dragged onto slide 1 comes first (pages and saved outline follow) and
// Undo puts it back; File > Print from the slide view gives a PDF of the
// three pages in the show, and the Handout button of File > Page Setup the
// handout settings.
// A slide dragged from the slide view onto another notebook's slide view
// arrives there as a page with its rectangle and title.
#include <algorithm>

#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;                 // View menu
constexpr int kSlideView = 11, kSeparatorsAboveSlideView = 2;
constexpr int kLeaveOut = 8, kSeparatorsAboveLeaveOut = 2;   // Page menu
constexpr Point kRectangleTool{68, 150};                      // in the Tools palette

class SlideViewJourney : public PrintToFileJourney {
 protected:
  // A new page with a rectangle drawn on it (its place by the page's number).
  // Every page bears the same title: the user waits until the window shows
  // the new page before drawing on it.
  void NewPage(int n, const std::string& notebook = "Notebook 1") {
    Focus(window_);
    ASSERT_TRUE(StepShowsAnotherPage([&] { return ChooseFromMenu(window_, "View", kNewDrawingPage) == 0; }));
    ASSERT_FALSE(WaitForWindow("\\*" + notebook + ":Drawing").empty());
    const std::string palette = WaitForWindow("Tools");
    ASSERT_FALSE(palette.empty());
    ASSERT_EQ(Click(palette, kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, Point{160 + 40 * n, 200}, Point{360 + 40 * n, 320}), 0);
  }
  // Four pages, the second left out of the show, then the slide view.
  void MakeShow() {
    ASSERT_NO_FATAL_FAILURE(NewPage(1));
    ASSERT_NO_FATAL_FAILURE(NewPage(2));
    Focus(window_);
    // A drawing page's Page menu stands where the data window's Data menu does.
    ASSERT_EQ(ChooseFromMenu(window_, "Data", kLeaveOut, kSeparatorsAboveLeaveOut), 0);
    ASSERT_NO_FATAL_FAILURE(NewPage(3));
    ASSERT_NO_FATAL_FAILURE(NewPage(4));
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  }
  std::vector<std::string> SavedTitles(const std::string& path) {
    SavedOutline saved = ReadSavedOutline(path);
    std::vector<std::string> texts;
    for (const auto& item : saved.items) texts.push_back(item.text);
    return texts;
  }
  // The middle of cell n (from 1) of the first row.
  static Point Cell(int n) { return Point{kCellWidth / 2 + (n - 1) * kCellWidth, kFirstCellY + kCellHeight / 2}; }
  static constexpr int kFirstCellY = 82, kCellWidth = 122, kCellHeight = 140;
};

TEST_F(SlideViewJourney, SlideFourDraggedOntoSlideOneComesFirst) {
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(MakeShow());
  EXPECT_TRUE(LooksLike("slide_view_four.png", window_, Point{0, 0}, 640, 300));
  // Pressing on slide 4 chooses it; dragged, it moves.
  ASSERT_EQ(Drag(window_, Cell(4), Cell(1)), 0);
  EXPECT_TRUE(LooksLike("slide_view_moved.png", window_, Point{0, 0}, 640, 300));
  const std::string path = home_ + "/moved.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(SavedTitles(path), (std::vector<std::string>{"Page 4", "Page 1", "Page 2", "Page 3"}));
}

// A thumbnail double-clicked opens its page: the strip at the window's foot
// names that page, not the sorter.
TEST_F(SlideViewJourney, APageOpenedFromItsThumbnailIsNamedInTheStrip) {
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(NewPage(1));
  ASSERT_NO_FATAL_FAILURE(NewPage(2));
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  ASSERT_EQ(Click(window_, Cell(1), 2), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  EXPECT_TRUE(LooksLike("slide_view_page_opened_strip.png", window_, Point{0, height - 16}, 300, 16));
}

TEST_F(SlideViewJourney, UndoPutsTheSlideBackAndFilePrintGivesTheThreePagesOfTheShow) {
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(MakeShow());
  ASSERT_EQ(Drag(window_, Cell(4), Cell(1)), 0);
  ASSERT_EQ(Key("ctrl+z"), 0);
  // File > Print from the slide view prints the pages of the show: the
  // page left out is not among them. The file is named as the slides.
  const std::string pdf = PrintToFile(" Slides");
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
  Focus(window_);
  const std::string path = home_ + "/undone.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(SavedTitles(path), (std::vector<std::string>{"Page 1", "Page 2", "Page 3", "Page 4"}));
}

// In the Page Setup dialog, below its own items, the handout settings'
// button; in the handout dialog, layout 2's page, OK and Cancel.
constexpr Point kHandoutButton{68, 208};
constexpr Point kLayoutTwo{20 + 41 + 11, 36 + 16}, kHandoutOK{385, 310}, kHandoutCancel{301, 310};

TEST_F(SlideViewJourney, ThePageSetupHandoutButtonOpensTheHandoutSettingsAndOKKeepsThem) {
  constexpr int kPageSetupItem = 13, kPageSetupSeparators = 4;
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(MakeShow());
  ASSERT_EQ(ChooseFromMenu(window_, "File", kPageSetupItem, kPageSetupSeparators), 0);
  const std::string setup = WaitForNewWindow(".*Notebook 1:Slides", {window_});
  ASSERT_FALSE(setup.empty());
  EXPECT_TRUE(WaitUntilSteady(setup, {0, 0}, 400, 220));
  // The button, below the dialog's own items (the printer list above them
  // is the desktop's, and not looked at).
  EXPECT_TRUE(LooksLike("page_setup_handout_button.png", setup, {0, 188}, 140, 40));
  Focus(setup);
  ASSERT_EQ(Click(setup, kHandoutButton), 0);
  std::string handout = WaitForWindow("Handout Setup");
  ASSERT_FALSE(handout.empty());
  EXPECT_TRUE(LooksLike("handout_setup.png", handout, {0, 0}, 436, 332));
  // Layout 2 chosen and kept with OK: the next opening shows it.
  ASSERT_EQ(Click(handout, kLayoutTwo), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Handout Setup"));
  Focus(setup);
  ASSERT_EQ(Click(setup, kHandoutButton), 0);
  handout = WaitForWindow("Handout Setup");
  ASSERT_FALSE(handout.empty());
  EXPECT_TRUE(LooksLike("handout_setup_two.png", handout, {20, 36}, 187, 73));
  ASSERT_EQ(Click(handout, kHandoutCancel), 0);
  ASSERT_TRUE(WaitUntilGone("Handout Setup"));
  Focus(setup);
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        const std::vector<std::string> shown = VisibleAll(".*");
        return std::find(shown.begin(), shown.end(), setup) == shown.end();
      },
      10))
      << "Page Setup closes";
}

}  // namespace

namespace {

constexpr Point kDontSave{120, 106};   // of the alert that asks whether to save

TEST_F(SlideViewJourney, ASlideDraggedOntoAnotherNotebooksSlideViewArrivesWithItsRectangle) {
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(NewPage(1));
  ASSERT_NO_FATAL_FAILURE(NewPage(3));
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  // The second notebook, in its slide view (one empty slide), to the right;
  // its left part stands under the first.
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  Focus(second);
  ASSERT_EQ(ChooseFromMenu(second, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*?Notebook 2:Slides").empty());
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", window_, "0", "0"}), 0);
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", second, "600", "0"}), 0);
  Focus(window_);
  // Slide 1 dragged onto the second notebook's window.
  const Point o = Origin(window_), into = Origin(second);
  ASSERT_EQ(DragOnScreen(Point{o.x + Cell(1).x, o.y + Cell(1).y}, Point{into.x + 340, into.y + 300}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return FocusedTitle().find("Notebook 2:") != std::string::npos; }, 15))
      << "the notebook the slide went to comes to the front: " << FocusedTitle();
  Focus(second);
  EXPECT_TRUE(LooksLike("slide_copy_received.png", second, Point{0, 0}, 420, 240));
  const std::string path = home_ + "/received.qp7";
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_FALSE(WaitForWindow("received.qp7.*").empty());
  // Quit asks about the first notebook, which is not kept.
  const std::vector<std::string> before = VisibleAll("quillplot");
  ASSERT_EQ(Key("ctrl+q"), 0);
  const std::string ask = WaitForNewWindow("quillplot", before);
  ASSERT_FALSE(ask.empty());
  ASSERT_EQ(Click(ask, kDontSave), 0);
  ASSERT_EQ(WaitForEnd(), 0);

  // Read back: the empty slide, then the copy on its own page with its
  // rectangle.
  EXPECT_EQ(SavedTitles(path), (std::vector<std::string>{"Page 1", "Page 1"}));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_EQ(saved.pageIDs.size(), 2u);
  std::vector<size_t> elements;
  for (const SavedDrawing& d : ReadSavedDrawings(path))
    if (!d.layout && std::find(saved.pageIDs.begin(), saved.pageIDs.end(), d.id) != saved.pageIDs.end())
      elements.push_back(d.kinds.size());
  EXPECT_EQ(elements, (std::vector<size_t>{0, 1}));
}

}  // namespace
