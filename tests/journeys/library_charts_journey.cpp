// A chart through a library: the trees' column chart, selected on its page,
// is dragged into a new library and named there, kept with its data; in a
// fresh run the library is opened with File > Open Library... and the item
// dragged onto a drawing page of a new notebook, where the chart is drawn
// from a data sheet of its own. Saved, the notebook holds the chart's cells
// in that sheet, and reopened it shows the chart again, which follows a
// change of those cells. Stored again under its name, it replaces the item
// when the user says so. Chosen in New Chart's gallery over other cells, the
// item charts those cells in its own look.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

class LibraryChartsJourney : public ChartPageJourney {};

TEST_F(LibraryChartsJourney, AChartStoredInALibraryDropsOnAnotherNotebooksPageWithItsOwnData) {
  const std::string library = home_ + "/Charts.lb7", first = home_ + "/trees.qp7", second = home_ + "/copy.qp7";
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_FALSE(StoreTheChartInANewLibrary(library).empty());
  ASSERT_TRUE(SaveAsAndQuit(first));

  // A fresh run: a new notebook's drawing page, the library opened again.
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
  ASSERT_TRUE(AnswerFileDialog("Open a library", library));
  const std::string opened = WaitForWindow("Charts.lb7");
  ASSERT_FALSE(opened.empty());
  EXPECT_TRUE(LooksLike("library_charts_item.png", opened, Point{0, 0}, 93, 140));
  const Point from = Origin(opened), to = Origin(window_);
  ASSERT_EQ(Drag(opened, Point{46, 60}, Point{to.x + 120 - from.x, to.y + 160 - from.y}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the drop settles
  EXPECT_TRUE(LooksLike("library_charts_dropped.png", window_, kPageArea, kPageWidth, kPageHeight));

  ASSERT_TRUE(SaveAsAndQuit(second)) << "saved, and nothing is left to save";
  const SavedSheet saved = ReadSavedSheet(second, 4, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "North");
  EXPECT_EQ(saved.cells[3][1], "Elm");
  EXPECT_EQ(saved.cells[3][3], "8") << "the chart's cells came with it";

  ASSERT_TRUE(Start({second}, "copy.qp7:Data"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));  // the drawing page
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);  // the redraw settles
  EXPECT_TRUE(LooksLike("library_charts_reopened.png", window_, kPageArea, kPageWidth, kPageHeight));
  // It follows its own sheet: North's Oak becomes 9.
  ChangeNorthOakAndShowThePage();
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);
  EXPECT_TRUE(LooksLike("library_charts_followed.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_TRUE(SaveAsAndQuit(home_ + "/changed.qp7"));
}

// Stored again under the name it has, as a template this time: the library
// asks whether to replace the item, and Yes leaves one item of the name in
// the file, the new one, without the cells the first kept.
TEST_F(LibraryChartsJourney, AChartStoredAgainUnderItsNameReplacesTheItemWhenTheUserSaysYes) {
  constexpr Point kAsATemplate{30, 85};
  constexpr Point kYesButton{365, 106};
  const std::string library = home_ + "/Charts.lb7";
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string shelf = StoreTheChartInANewLibrary(library);
  ASSERT_FALSE(shelf.empty());
  const std::string first = ReadAll(library);
  auto count = [](const std::string& bytes, const std::string& word) {
    size_t n = 0;
    for (size_t at = bytes.find(word); at != std::string::npos; at = bytes.find(word, at + 1)) n++;
    return n;
  };
  ASSERT_EQ(count(first, "Trees"), 1u);

  const std::string dialog = DragTheChartOnto(shelf);
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Type("Trees"), 0);
  ASSERT_EQ(Click(dialog, kAsATemplate), 0);
  const std::vector<std::string> before = VisibleAll("quillplot");
  ASSERT_EQ(Key("Return"), 0);
  const std::string question = WaitForNewWindow("quillplot", before);
  ASSERT_FALSE(question.empty()) << "the library asks before it replaces its item";
  EXPECT_TRUE(LooksLike("library_charts_replace_question.png", question, {0, 0}, 420, 130));
  Focus(question);
  ASSERT_EQ(Click(question, kYesButton), 0);
  EXPECT_TRUE(WaitUntilGone("New Library Item"));
  std::string now;
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        now = ReadAll(library);
        return !now.empty() && now != first;
      },
      10))
      << "the library file is written again";
  EXPECT_EQ(count(now, "Trees"), 1u) << "one item of the name, not two";
  EXPECT_LT(now.size(), first.size()) << "the new item, a template, keeps no cells";
  ASSERT_TRUE(SaveAsAndQuit(home_ + "/trees.qp7"));
}

// The library opens at start-up from the user's folder; other cells are
// typed and selected, and New Chart's gallery gives the library's chart by
// its name: the chart of the selected cells comes up in the item's look, its
// stored Oak, Elm and Ash left out.
TEST_F(LibraryChartsJourney, ALibraryChartChosenInNewChartChartsTheSelectedCellsInItsLook) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries", library = folder + "/Charts.lb7";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_FALSE(StoreTheChartInANewLibrary(library).empty());
  ASSERT_TRUE(SaveAsAndQuit(home_ + "/trees.qp7"));

  ASSERT_TRUE(Start());
  TypeCell(2, 1, "East");
  TypeCell(3, 1, "West");
  const char* const kRows[2][3] = {{"Pine", "7", "2"}, {"Fir", "1", "9"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) TypeCell(c + 1, r + 2, kRows[r][c]);
  ASSERT_EQ(SelectCells(1, 1, 3, 3), 0);
  ASSERT_EQ(X({"xdotool", "mousemove", "0", "0"}), 0);
  ASSERT_EQ(Key("ctrl+m"), 0);
  PickKindNamed("Trees");
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the chart settles
  EXPECT_TRUE(LooksLike("library_charts_new_chart.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string saved = home_ + "/pines.qp7";
  ASSERT_TRUE(SaveAsAndQuit(saved));
  EXPECT_EQ(ReadSavedChartLabels(saved, -43), (std::vector<std::string>{"Pine", "Fir"}))
      << "the selected cells, not the item's own";
}

}  // namespace
