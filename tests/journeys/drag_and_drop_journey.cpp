// Drag and drop with the desktop: cells dragged out of the sheet arrive at
// another program as tab-separated text, cells dragged within the sheet
// move there, a PDF file dragged from another program onto a drawing page
// becomes an element of the page, and a data file dropped on the sheet is
// imported into it.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"
#include "platform/graphics/image_files.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;  // View menu
constexpr int kSlideView = 11, kSeparatorsAboveSlideView = 2;  // View menu
constexpr int kUndo = 0, kCopy = 2, kSelectAll = 7;  // Edit menu
const char* const kAlertTitle = "quillplot";          // the desktop names alerts after the program

class DragAndDrop : public ChartPageJourney {
 protected:
  void TearDown() override {
    peer_.Stop();
    ChartPageJourney::TearDown();
  }

  // The other program, in the given role, above the others at (x, y) of
  // the screen; the id of its window.
  std::string StartPeer(const std::string& role, const std::string& file, int x, int y) {
    const std::string path = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_dnd_peer";
    if (!peer_.Start({path, role, file, std::to_string(x), std::to_string(y)},
                     display_->Environment({"HOME=" + home_, "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"})))
      return std::string();
    return WaitForWindow(role == "target" ? "Drop Target" : "Drag Source");
  }

  Point OnScreen(const std::string& id, Point at) {
    Point o = Origin(id);
    return Point{o.x + at.x, o.y + at.y};
  }

  // A 2-row by 3-column block typed at A1 and selected.
  void TypeAndSelectABlock() {
    const char* const kValues[2][3] = {{"1", "2", "3"}, {"4", "5", "6"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) TypeCell(c + 1, r + 1, kValues[r][c]);
    ASSERT_EQ(SelectCells(1, 1, 3, 2), 0);
  }

  // Saved under the name and read back: the block stands with its first
  // cell at the given place, and the other place is empty.
  void ExpectTheBlockAt(const std::string& name, int row, int column, int emptyRow, int emptyColumn) {
    const std::string path = ::testing::TempDir() + name;
    std::remove(path.c_str());
    ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
    SavedSheet sheet = ReadSavedSheet(path, 6, 4);
    ASSERT_TRUE(sheet.read);
    EXPECT_EQ(sheet.cells[emptyRow][emptyColumn], "");
    EXPECT_EQ(sheet.cells[row][column], "1");
    EXPECT_EQ(sheet.cells[row][column + 2], "3");
    EXPECT_EQ(sheet.cells[row + 1][column], "4");
    EXPECT_EQ(sheet.cells[row + 1][column + 2], "6");
    std::remove(path.c_str());
  }
  void ExpectTheBlockMovedToB4(const std::string& name) { ExpectTheBlockAt(name, 4, 2, 1, 1); }

  // Dark pixels in the middle of a cell as the screen shows it (its text).
  int DarkInCell(int column, int row) {
    Point c = OnScreen(window_, CellPlace(column, row));
    cairo_surface_t* shot = display_->Screenshot(c.x - 30, c.y - 4, 60, 8);
    if (!shot) return -1;
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(shot); ++x) {
        uint32_t p = refimages::PixelAt(shot, x, y);
        count += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
      }
    cairo_surface_destroy(shot);
    return count;
  }

  // Pixels of the page's area (every other one) that pass the test.
  template <typename Test>
  int CountOnThePage(const std::string& id, Test test) {
    Point o = Origin(id);
    cairo_surface_t* shot = display_->Screenshot(o.x + 30, o.y + 100, 740, 560);
    if (!shot) return -1;
    int count = 0;
    const int width = cairo_image_surface_get_width(shot), height = cairo_image_surface_get_height(shot);
    for (int y = 0; y < height; y += 2)
      for (int x = 0; x < width; x += 2) count += test(refimages::PixelAt(shot, x, y)) ? 1 : 0;
    cairo_surface_destroy(shot);
    return count;
  }
  int RedOnThePage() {
    return CountOnThePage(window_, [](uint32_t p) {
      return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
    });
  }

  // The words dragged from the other program to the place of the window;
  // the editor they open is closed with OK, and the other program with it.
  void DropWordsAndAcceptThem(const std::string& words, Point at) {
    const std::string peer = StartPeer("text", words, 820, 600);
    ASSERT_FALSE(peer.empty()) << "the other program did not show";
    ASSERT_EQ(DragOnScreen(OnScreen(peer, Point{90, 60}), OnScreen(window_, at)), 0);
    const std::string editor = WaitForWindow("Edit Text");
    ASSERT_FALSE(editor.empty()) << "the drop opens the editor with the words";
    int w = 0, h = 0;
    ASSERT_TRUE(Size(editor, &w, &h));
    ASSERT_EQ(Click(editor, Point{w - 45, h - 30}), 0);  // OK
    ASSERT_TRUE(WaitUntilGone("Edit Text"));
    peer_.Stop();
    ASSERT_TRUE(WaitUntilGone("Drag Source"));
  }

  xtest::Child peer_;
};

// A worksheet record: its number, its length and its body, low byte first.
std::string WorksheetRecord(uint16_t number, const std::string& body) {
  const uint16_t length = uint16_t(body.size());
  return std::string{char(number & 0xFF), char(number >> 8), char(length & 0xFF), char(length >> 8)} + body;
}

// A PDF file of one red page of 144 x 72 points in the test's folder; its path.
std::string RedPdf(const std::string& name) {
  const std::string pdf = ::testing::TempDir() + name;
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 144, 72);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return pdf;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Another program takes the dragged block as text: one line a row, a tab
// between the values, and no line end after the last row.
TEST_F(DragAndDrop, CellsDraggedOutOfTheSheetArriveAsTabSeparatedText) {
  ASSERT_TRUE(Start());
  TypeAndSelectABlock();
  const std::string out = ::testing::TempDir() + "dnd_dropped_text.txt";
  std::remove(out.c_str());
  const std::string peer = StartPeer("target", out, 820, 560);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  ASSERT_EQ(DragOnScreen(OnScreen(window_, CellPlace(2, 1)), OnScreen(peer, Point{90, 60})), 0);
  ASSERT_TRUE(xtest::WaitFor([&] { return !ReadWhole(out).empty(); }, 15)) << "nothing was dropped";
  EXPECT_EQ(ReadWhole(out), "1\t2\t3\n4\t5\t6");
  std::remove(out.c_str());
}

// Cells dragged within the sheet move: the block leaves A1 and stands with
// its pressed cell where the mouse let go, as the saved file shows.
TEST_F(DragAndDrop, CellsDraggedWithinTheSheetMoveThere) {
  ASSERT_TRUE(Start());
  TypeAndSelectABlock();
  ASSERT_EQ(DragOnScreen(OnScreen(window_, CellPlace(1, 1)), OnScreen(window_, CellPlace(2, 4))), 0);
  ExpectTheBlockMovedToB4("dnd_moved_cells.qp7");
}

// Edit > Undo puts a moved block back where it was, whole.
TEST_F(DragAndDrop, EditUndoPutsAMovedBlockBack) {
  ASSERT_TRUE(Start());
  TypeAndSelectABlock();
  ASSERT_EQ(DragOnScreen(OnScreen(window_, CellPlace(1, 1)), OnScreen(window_, CellPlace(2, 4))), 0);
  // The desktop ends its drag when it will: the user sees A1 empty first.
  ASSERT_TRUE(xtest::WaitFor([&] { return DarkInCell(1, 1) == 0; }, 10)) << "the block did not move";
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kUndo), 0);
  ExpectTheBlockAt("dnd_move_undone.qp7", 1, 1, 4, 2);
}

// A quick flick (pressed, moved and released before the program begins the
// drag) still moves the block, and the next press is the user's again: the
// Edit menu opens under it and Copy puts the moved block on the clipboard.
TEST_F(DragAndDrop, AQuickFlickMovesTheCellsAndLeavesTheNextClickAlone) {
  ASSERT_TRUE(Start());
  TypeAndSelectABlock();
  const Point from = OnScreen(window_, CellPlace(1, 1)), to = OnScreen(window_, CellPlace(2, 4));
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1", "mousemove",
               std::to_string((from.x + to.x) / 2), std::to_string((from.y + to.y) / 2), "mousemove",
               std::to_string(to.x), std::to_string(to.y), "mouseup", "1"}),
            0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kCopy, 1), 0);
  std::string text;
  EXPECT_TRUE(xtest::WaitFor([&] { return (text = ClipboardText()) == "1\t2\t3\n4\t5\t6"; }, 10)) << text;
  ExpectTheBlockMovedToB4("dnd_flicked_cells.qp7");
}

// A PDF file dragged from another program onto a drawing page is received:
// the page shows the file's red page, selected, in the middle of the window.
TEST_F(DragAndDrop, APDFFileDroppedOnADrawingPageBecomesAnElement) {
  const std::string pdf = RedPdf("dnd_red_page.pdf");

  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_TRUE(xtest::WaitFor([&] { return RedOnThePage() == 0; }, 10));
  const std::string peer = StartPeer("source", pdf, 820, 600);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  ASSERT_EQ(DragOnScreen(OnScreen(peer, Point{90, 60}), OnScreen(window_, Point{300, 300})), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return RedOnThePage() > 1000; }, 15)) << "the page shows no PDF";
  peer_.Stop();
  ASSERT_TRUE(WaitUntilGone("Drag Source"));
  EXPECT_TRUE(LooksLike("dnd_dropped_pdf.png", window_, Point{30, 100}, 740, 560));
  std::remove(pdf.c_str());
}

// A 300-dpi PNG of 300 x 150 red pixels dropped on a drawing page becomes a
// picture of 72 x 36 points: a quarter of its pixels' width, as its
// resolution says (at 72 dpi the same pixels would cover about 17 times the area).
TEST_F(DragAndDrop, A300DpiPngDroppedOnAPageBecomesAPictureOfItsPrintedSize) {
  const std::string png = ::testing::TempDir() + "dnd_red_300dpi.png";
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 150);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(gfx::EncodeImage(image, gfx::kImagePNG, 300, &bytes));
  cairo_surface_destroy(image);
  std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_TRUE(xtest::WaitFor([&] { return RedOnThePage() == 0; }, 10));
  const std::string peer = StartPeer("source", png, 820, 600);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  ASSERT_EQ(DragOnScreen(OnScreen(peer, Point{90, 60}), OnScreen(window_, Point{300, 300})), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return RedOnThePage() > 1000; }, 15)) << "the page shows no picture";
  const int red = RedOnThePage();
  EXPECT_LT(red, 9000) << "the picture is larger than its resolution makes it";
  peer_.Stop();
  ASSERT_TRUE(WaitUntilGone("Drag Source"));
  std::remove(png.c_str());
}

// A selected chart dragged from its page onto a page of another notebook is
// copied there, live: the other window comes forward showing the chart, its
// data sheet now holds the chart's cells, and the first page keeps its chart.
TEST_F(DragAndDrop, AChartDraggedOntoAnotherNotebooksPageIsCopiedWithItsCells) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  Focus(second);
  ASSERT_EQ(ChooseFromMenu(second, "View", kNewDrawingPage), 0);
  // The first window stands at the left, the second to the right, its left
  // part under the first.
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", window_, "0", "0"}), 0);
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", second, "600", "0"}), 0);
  const auto ink = [](uint32_t p) { return (p & 0xFFFFFF) < 0x505050; };
  const auto inkOfSecond = [&] {
    Point o = Origin(second);
    cairo_surface_t* shot = display_->Screenshot(o.x + 280, o.y + 100, 140, 500);
    if (!shot) return -1;
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(shot); y += 2)
      for (int x = 0; x < cairo_image_surface_get_width(shot); x += 2) count += ink(refimages::PixelAt(shot, x, y));
    cairo_surface_destroy(shot);
    return count;
  };
  ASSERT_TRUE(xtest::WaitFor([&] { return inkOfSecond() < 50; }, 10)) << "the new page is not empty";
  Focus(window_);
  const Point drop = OnScreen(second, Point{340, 300});
  ASSERT_LT(drop.x, 1024);
  ASSERT_EQ(DragOnScreen(OnScreen(window_, kElmSouth), drop), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return FocusedTitle().find("Notebook 2:") != std::string::npos; }, 15)) << FocusedTitle();
  EXPECT_TRUE(xtest::WaitFor([&] { return inkOfSecond() > 200; }, 15)) << "the page shows no chart";
  EXPECT_TRUE(LooksLike("dnd_chart_copied.png", second, Point{30, 100}, 390, 500));

  // The first page's chart, right of the tool palette, where it was.
  Focus(window_);
  EXPECT_TRUE(LooksLike("dnd_chart_source_kept.png", window_, Point{kChartArea.x + 100, kChartArea.y},
                        kChartWidth - 100, kChartHeight));

  Focus(second);
  ASSERT_EQ(Click(second, kDataButton), 0);
  ASSERT_EQ(Click(second, CellPlace(1, 1)), 0);
  std::string text;
  xtest::WaitFor(
      [&] {
        if (ChooseFromMenu(second, "Edit", kSelectAll, 1) || ChooseFromMenu(second, "Edit", kCopy, 1)) return false;
        return xtest::WaitFor([&] { return (text = ClipboardText()).find("Oak") != std::string::npos; }, 3);
      },
      20);
  EXPECT_NE(text.find("Oak\t4\t6"), std::string::npos) << text;
}

// Cells dragged from one notebook's sheet into another notebook's window
// go into that notebook, and the first keeps its cells; a file dropped on
// the second notebook's page while the first is the one in use goes onto
// that page and changes only the second notebook.
TEST_F(DragAndDrop, ADropLandsInTheNotebookOfTheWindowDroppedOn) {
  const std::string pdf = RedPdf("dnd_other_notebook.pdf");

  ASSERT_TRUE(Start());
  TypeAndSelectABlock();
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  // The first window at the left, the second to the right, its left part
  // under the first.
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", window_, "0", "0"}), 0);
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", second, "600", "0"}), 0);
  Focus(window_);
  ASSERT_TRUE(xtest::WaitFor([&] { return FocusedTitle().find("Notebook 1:") != std::string::npos; }, 10));

  // A1:C2 of the first notebook pressed at A1 and let go over C4 of the second.
  const Point drop = OnScreen(second, CellPlace(3, 4));
  ASSERT_LT(drop.x, 1024);
  ASSERT_EQ(DragOnScreen(OnScreen(window_, CellPlace(1, 1)), drop), 0);
  EXPECT_FALSE(WaitForWindow("\\*Notebook 2:Data", 15).empty()) << "the second notebook did not change";

  const std::string secondPath = home_ + "/dropped_into.qp7", firstPath = home_ + "/dragged_from.qp7";
  Focus(second);
  ASSERT_TRUE(Key("ctrl+shift+s") == 0 && AnswerFileDialog("Save", secondPath));
  ASSERT_FALSE(WaitForWindow("dropped_into.qp7.*").empty());
  SavedSheet into = ReadSavedSheet(secondPath, 6, 6);
  ASSERT_TRUE(into.read);
  EXPECT_EQ(into.cells[4][3], "1");
  EXPECT_EQ(into.cells[4][5], "3");
  EXPECT_EQ(into.cells[5][3], "4");
  EXPECT_EQ(into.cells[5][5], "6");
  EXPECT_EQ(into.cells[1][1], "");

  // The second notebook shows a drawing page; the first is the one in use
  // again, saved, so that a change to it would show in its title.
  ASSERT_EQ(ChooseFromMenu(second, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  Focus(window_);
  ASSERT_TRUE(xtest::WaitFor([&] { return FocusedTitle().find("Notebook 1:") != std::string::npos; }, 10));
  ASSERT_TRUE(Key("ctrl+shift+s") == 0 && AnswerFileDialog("Save", firstPath));
  ASSERT_FALSE(WaitForWindow("dragged_from.qp7.*").empty());
  SavedSheet from = ReadSavedSheet(firstPath, 6, 6);
  ASSERT_TRUE(from.read);
  EXPECT_EQ(from.cells[1][1], "1");
  EXPECT_EQ(from.cells[2][3], "6");
  EXPECT_EQ(from.cells[4][3], "") << "the dragged cells went into the notebook they came from";

  const auto redOnSecond = [&] {
    Point o = Origin(second);
    cairo_surface_t* shot = display_->Screenshot(o.x + 280, o.y + 100, 140, 500);
    if (!shot) return -1;
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(shot); y += 2)
      for (int x = 0; x < cairo_image_surface_get_width(shot); x += 2) {
        const uint32_t p = refimages::PixelAt(shot, x, y);
        count += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
      }
    cairo_surface_destroy(shot);
    return count;
  };
  ASSERT_TRUE(xtest::WaitFor([&] { return redOnSecond() == 0; }, 10));
  const std::string peer = StartPeer("source", pdf, 820, 600);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  ASSERT_EQ(DragOnScreen(OnScreen(peer, Point{90, 60}), OnScreen(second, Point{340, 300})), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return redOnSecond() > 500; }, 15)) << "the second notebook's page shows no PDF";
  peer_.Stop();
  ASSERT_TRUE(WaitUntilGone("Drag Source"));
  EXPECT_FALSE(WaitForWindow("\\*dropped_into.qp7.*", 15).empty()) << "the second notebook is not marked changed";
  EXPECT_FALSE(Visible("dragged_from.qp7.*").empty()) << "the first notebook is marked changed: " << VisibleTitles();
  std::remove(pdf.c_str());
}

// A text of a drawing page dragged to another program arrives there as its
// words.
TEST_F(DragAndDrop, ATextElementDraggedOutArrivesAsItsWords) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_NO_FATAL_FAILURE(MakeText("Quarterly results", Point{200, 260}, Point{420, 320}));
  Focus(window_);
  // Selected by a click a little to the right of where the drag starts: a
  // press at the same place soon after a click is a double click, which
  // edits the text.
  constexpr Point kSelectAt{250, 274}, kDragFrom{230, 272};
  ASSERT_EQ(Click(window_, kSelectAt), 0);

  const std::string out = ::testing::TempDir() + "dnd_dropped_words.txt";
  std::remove(out.c_str());
  const std::string peer = StartPeer("target", out, 820, 560);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  // As a user would, look at the other program, and drag again when a busy
  // desktop lost the drag (the text selected again first).
  bool dropped = false;
  for (int attempt = 0; attempt < 3 && !dropped; ++attempt) {
    if (attempt > 0) {
      std::printf("journey: the other program took no drop; dragging again\n");
      Focus(window_);
      ASSERT_EQ(Click(window_, kSelectAt), 0);
    }
    ASSERT_EQ(DragOnScreen(OnScreen(window_, kDragFrom), OnScreen(peer, Point{90, 60})), 0);
    dropped = xtest::WaitFor([&] { return !ReadWhole(out).empty(); }, 10);
  }
  ASSERT_TRUE(dropped) << "nothing was dropped";
  EXPECT_EQ(ReadWhole(out), "Quarterly results");
  std::remove(out.c_str());
}

// Words dragged from another program onto a drawing page become a text
// there: the editor opens with them, and after OK the saved page holds them.
TEST_F(DragAndDrop, TextDroppedOnADrawingPageBecomesAText) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  DropWordsAndAcceptThem("Dropped words", Point{250, 300});
  if (HasFatalFailure()) return;
  Focus(window_);
  const std::string path = home_ + "/dropped_words.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  EXPECT_EQ(ReadSavedTexts(path), (std::vector<std::string>{"Dropped words"}));
}

// In a window split between the sheet and the page, words dropped on the
// page's pane open the editor; once it is gone both panes show again: the
// sheet keeps its cells and the page shows the new text.
TEST_F(DragAndDrop, AfterWordsDroppedInASplitWindowBothPanesAreRedrawn) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  ASSERT_TRUE(ShowView(Point{34, 45}, ":Data"));  // the toolbar's Data button
  TypeCell(1, 1, "North");
  TypeCell(1, 2, "South");
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  ASSERT_EQ(Click(window_, Point{width - 34 + 8, height - 8}), 0);  // the strip's split button
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  const int before = DarkInCell(1, 1) + DarkInCell(1, 2);
  ASSERT_GT(before, 0) << "the sheet's pane shows its cells";

  constexpr Point kOnThePage{600, 300};
  DropWordsAndAcceptThem("Dropped words", kOnThePage);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  EXPECT_TRUE(LooksLike("split_window_words_dropped.png", window_, Point{0, 0}, 800, 600));
  EXPECT_GT(DarkInCell(1, 1) + DarkInCell(1, 2), 0) << "the sheet's pane is drawn again";
  // The page's pane shows its page (not the grey beyond one) with the words
  // just right of the drop point.
  const Point o = Origin(window_);
  cairo_surface_t* words = display_->Screenshot(o.x + kOnThePage.x, o.y + kOnThePage.y, 160, 30);
  ASSERT_TRUE(words);
  int dark = 0, grey = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 160; ++x) {
      const uint32_t p = refimages::PixelAt(words, x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      dark += r < 100 && g < 100 && b < 100;
      grey += r == g && g == b && r > 110 && r < 150;
    }
  cairo_surface_destroy(words);
  EXPECT_GT(dark, 20) << "the words are drawn in the page's pane";
  EXPECT_LT(grey, 160 * 30 / 2) << "the page's pane is drawn as a page";
}

// A chart dragged from its page to another program arrives there as a PNG
// picture of the chart.
TEST_F(DragAndDrop, AChartDraggedOutArrivesAsAPicture) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string out = ::testing::TempDir() + "dnd_dropped_chart.png";
  std::remove(out.c_str());
  const std::string peer = StartPeer("target", out, 820, 560);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  ASSERT_EQ(DragOnScreen(OnScreen(window_, kElmSouth), OnScreen(peer, Point{90, 60})), 0);
  ASSERT_TRUE(xtest::WaitFor([&] { return !ReadWhole(out).empty(); }, 15)) << "nothing was dropped";
  cairo_surface_t* picture = cairo_image_surface_create_from_png(out.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  EXPECT_GT(cairo_image_surface_get_width(picture), 300);
  EXPECT_GT(cairo_image_surface_get_height(picture), 200);
  cairo_surface_destroy(picture);
  std::remove(out.c_str());
}

// A text file dragged from another program onto the slide view becomes
// outline items: its three titles three new slides after the page there.
TEST_F(DragAndDrop, AnOutlineFileDroppedOnTheSlideViewGivesThreeNewSlides) {
  const std::string text = ::testing::TempDir() + "dnd_outline.txt";
  std::ofstream(text, std::ios::binary) << "Plans\n\tOne\n\tTwo\nCosts\n\tRent\nStaff\n";
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  const std::string peer = StartPeer("source", text, 820, 600);
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  // As a user would, look for the new slides, and drag again when a busy
  // desktop lost the drag.
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  const Point o = Origin(window_);
  cairo_surface_t* before = display_->Screenshot(o.x, o.y, width, height);
  ASSERT_NE(before, nullptr);
  bool changed = false;
  for (int attempt = 0; attempt < 3 && !changed; ++attempt) {
    if (attempt > 0) std::printf("journey: the slide view took no drop; dragging again\n");
    ASSERT_EQ(DragOnScreen(OnScreen(peer, Point{90, 60}), OnScreen(window_, Point{300, 300})), 0);
    changed = xtest::WaitFor(
        [&] {
          cairo_surface_t* now = display_->Screenshot(o.x, o.y, width, height);
          if (!now) return false;
          const bool differs = refimages::Compare(before, now, 0).worst != 0;
          cairo_surface_destroy(now);
          return differs;
        },
        10);
  }
  cairo_surface_destroy(before);
  ASSERT_TRUE(changed) << "the slide view never showed the dropped outline";
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, width, height));
  peer_.Stop();
  ASSERT_TRUE(WaitUntilGone("Drag Source"));
  Focus(window_);
  const std::string path = home_ + "/dropped_outline.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  std::vector<std::pair<int, std::string>> items;
  for (const auto& item : saved.items) items.emplace_back(item.level, item.text);
  EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{
                       {0, "Page 1"}, {0, "Plans"}, {1, "One"}, {1, "Two"}, {0, "Costs"}, {1, "Rent"}, {0, "Staff"}}));
  EXPECT_EQ(saved.pageIDs.size(), 4u) << "three new slides";
  std::remove(text.c_str());
}

// A comma-delimited text file dragged from the file manager onto the data
// sheet is imported as File > Import imports it: the import asks where the
// cells go, and they arrive in the sheet. A file of a kind the sheet does not
// import, dropped before it, and a worksheet cut short, dropped after it,
// are each named in an alert, and the sheet keeps the cells it had.
TEST_F(DragAndDrop, ADataFileDroppedOnTheSheetIsImportedAndFilesItCannotTakeAreNamed) {
  ASSERT_TRUE(Start());
  const std::string csv = home_ + "/harvest.txt";
  std::ofstream(csv, std::ios::binary) << "Region,North,South\r\nOak,4,6\r\nElm,5,\"7\"\r\n";
  // A BIFF3 worksheet whose last cell and end are missing.
  const std::string number = std::string("\1\0\1\0\0\0", 6) + std::string("\0\0\0\0\0\0\x10\x40", 8);
  const std::string book = WorksheetRecord(0x0209, std::string("\0\0\x10\0", 4)) +
                           WorksheetRecord(0x0200, std::string("\0\0\2\0\0\0\2\0\0\0", 10)) +
                           WorksheetRecord(0x0203, number).substr(0, 12);
  const std::string cut = home_ + "/cut short.xls";
  std::ofstream(cut, std::ios::binary) << book;

  // The file dragged from the other program onto the sheet.
  auto Drop = [&](const std::string& file) {
    const std::string peer = StartPeer("source", file, 820, 600);
    return !peer.empty() && DragOnScreen(OnScreen(peer, Point{90, 60}), OnScreen(window_, CellPlace(3, 6))) == 0;
  };
  // An alert that was not up before the drop, looked at and answered; the
  // other program goes.
  auto AnswerTheAlert = [&](const std::vector<std::string>& before, const std::string& reference) {
    const std::string alert = WaitForNewWindow(kAlertTitle, before);
    if (alert.empty()) return false;
    peer_.Stop();
    EXPECT_TRUE(LooksLike(reference, alert, Point{0, 0}, 420, 130));
    Focus(alert);
    if (Key("Return") != 0) return false;
    const bool gone = xtest::WaitFor([&] {
      const std::vector<std::string> shown = VisibleAll(kAlertTitle);
      return std::find(shown.begin(), shown.end(), alert) == shown.end();
    }, 20);
    return gone && WaitUntilGone("Drag Source");
  };

  // A file of a kind the sheet does not import is not taken unseen: Open
  // says why it cannot open it.
  const std::string foreign = home_ + "/harvest.ods";
  std::ofstream(foreign, std::ios::binary) << "Region,North\r\n";
  std::vector<std::string> before = VisibleAll(kAlertTitle);
  ASSERT_TRUE(Drop(foreign));
  ASSERT_TRUE(AnswerTheAlert(before, "dnd_foreign_file_alert.png")) << "a file the sheet cannot import is reported";

  // The import asks where the cells go; the default place is the sheet's first cell.
  ASSERT_TRUE(Drop(csv));
  ASSERT_TRUE(AnswerImportQuestion()) << "the dropped file is imported after the question";
  peer_.Stop();
  ASSERT_TRUE(WaitUntilGone("Drag Source"));
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data", 10).empty()) << "the imported cells make the notebook changed";
  EXPECT_TRUE(LooksLike("dnd_dropped_data.png", window_, Point{40, 126}, 320, 64));

  before = VisibleAll(kAlertTitle);
  ASSERT_TRUE(Drop(cut));
  ASSERT_TRUE(AnswerImportQuestion());
  ASSERT_TRUE(AnswerTheAlert(before, "dnd_damaged_worksheet_alert.png")) << "the damaged worksheet is reported";

  Focus(window_);
  const std::string path = home_ + "/dropped_data.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedSheet sheet = ReadSavedSheet(path, 3, 3);
  ASSERT_TRUE(sheet.read);
  EXPECT_EQ(sheet.cells[0][0], "Region");
  EXPECT_EQ(sheet.cells[0][2], "South");
  EXPECT_EQ(sheet.cells[1][0], "Oak");
  EXPECT_EQ(sheet.cells[1][1], "4");
  EXPECT_EQ(sheet.cells[2][2], "7");
  EXPECT_EQ(sheet.cells[3][0], "");
}

}  // namespace
