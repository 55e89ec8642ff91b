// Page Setup that sticks: a saved notebook with a chart page and a drawing
// page with a rectangle on it; File > Page Setup… > Landscape > Apply from
// the drawing page marks the notebook changed (its title gains the "*"),
// Quit asks whether to save, and the notebook read back from the file has
// every drawing page landscape, each element still on its page, where the
// user put it (only backgrounds and layouts move theirs).
#include <map>
#include <vector>

#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;
using PageSetupJourney = PrintToFileJourney;

// The rectangle drawn on the drawing page, in the window.
constexpr Point kRectFrom{300, 300}, kRectTo{500, 450};

TEST_F(PageSetupJourney, LandscapeMarksTheNotebookChangedAndEveryPageTakesIt) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  // New Drawing Page; the chart's page bears the same title, so the user
  // waits until the window shows the new page before drawing on it.
  ASSERT_TRUE(StepShowsAnotherPage([&] { return ChooseFromMenu(window_, "View", 3) == 0; }));
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kRectFrom, kRectTo), 0);
  Focus(window_);
  const std::string path = home_ + "/Wide.qp7";
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_FALSE(WaitForWindow("^Wide.qp7:Drawing").empty()) << "saved: no \"*\" in the title";
  std::map<int, std::vector<SavedDrawing::Box>> placed;
  for (const SavedDrawing& d : ReadSavedDrawings(path))
    if (d.page) placed[d.id] = d.boxes;
  ASSERT_EQ(placed.size(), 2u);

  ASSERT_NO_FATAL_FAILURE(ChooseLandscapeInPageSetup("Wide.qp7:Drawing"));
  EXPECT_FALSE(WaitForWindow("^\\*Wide.qp7:Drawing").empty()) << "the accepted page set-up is a change";

  // Quit asks about it; the user saves.
  const std::vector<std::string> before = VisibleAll("quillplot");
  ASSERT_EQ(Key("ctrl+q"), 0);
  const std::string ask = WaitForNewWindow("quillplot", before);
  ASSERT_FALSE(ask.empty()) << "the quit asks about the changed notebook";
  Focus(ask);
  ASSERT_EQ(Key("Return"), 0);  // Save
  ASSERT_EQ(WaitForEnd(), 0);

  int pages = 0;
  for (const SavedDrawing& d : ReadSavedDrawings(path)) {
    if (!d.page) continue;
    ++pages;
    EXPECT_GT(d.pageWidth, d.pageHeight) << "drawing " << d.id << " is landscape";
    EXPECT_FALSE(d.boxes.empty()) << d.id;
    const std::vector<SavedDrawing::Box>& before = placed[d.id];
    ASSERT_EQ(d.boxes.size(), before.size()) << d.id;
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(d.boxes[i].top, before[i].top) << d.id << " element " << i << " stays where it was";
      EXPECT_EQ(d.boxes[i].left, before[i].left) << d.id << " element " << i;
    }
    for (const SavedDrawing::Box& b : d.boxes) {
      EXPECT_GE(b.top, 0) << d.id;
      EXPECT_GE(b.left, 0) << d.id;
      EXPECT_LE(b.bottom, d.drawingHeight) << d.id;
      EXPECT_LE(b.right, d.drawingWidth) << d.id;
    }
  }
  EXPECT_EQ(pages, 2);
}

}  // namespace
