// Printing to a file from a user's seat: Control-P brings up the desktop's
// Print dialog with the program's own tab, the user picks "Print to File"
// and presses Print, and the file in the home folder holds the sheet's or
// the chart page's text as a PDF reader finds it (the sheet's title column
// too, beside the labels the options print); the tab shows the
// sheet's options. Headless, --print writes the notebook's drawing pages as
// <name>.pdf in the current folder and ends; a notebook without one prints
// nothing and says so. A drawing two pages
// across with a rectangle only on its second page prints that page alone,
// the rectangle where it lies on it. Landscape chosen in File > Page
// Setup… gives landscape printed pages.
#include <sys/stat.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"
#include "tests/support/reference_images.h"

namespace {

using namespace journey;

using PrintJourney = PrintToFileJourney;

// The program's tab: its first box.
constexpr Point kFirstOptionBox{24, 59};

TEST_F(PrintJourney, TheDataSheetPrintsToAFileThroughThePrintDialog) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Sales");
  TypeCell(1, 2, "Oak");
  TypeCell(2, 2, "42");
  TypeCell(0, 3, "Spring");   // the title column: printed beside the row labels, not under them
  const std::string pdf = PrintToFile();
  const std::string text = PdfText(pdf);
  for (const char* word : {"Sales", "Oak", "42", "Title", "Spring"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

TEST_F(PrintJourney, ThePrintDialogsOwnTabHoldsTheSheetsOptions) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+p"), 0);
  const std::string dialog = WaitForWindow("Print");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kOptionsTab), 0);
  EXPECT_TRUE(LooksLike("print_options_tab.png", dialog, {0, 0}, 420, 140));
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Print"));
}

TEST_F(PrintJourney, AChartPagePrintsToAFileWithItsLegend) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string text = PdfText(PrintToFile());
  for (const char* word : {"North", "South", "Oak", "Ash"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

// The Print dialog's own Current Page stays greyed; the Quillplot tab's
// "Print only the current drawing" prints the page in view alone. Two
// chart pages, the second in view: both print without the box, one with it.
TEST_F(PrintJourney, PrintOnlyTheCurrentDrawingPrintsThePageInView) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ColumnChartOfTheSelection();
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty()) << VisibleTitles();
  const std::string both = PrintToFile();
  EXPECT_EQ(PdfPageCount(both), 2) << "every page prints without the box";
  const std::string current = PrintToFile("", [&](const std::string& dialog) {
    this->Click(dialog, kOptionsTab);
    xtest::WaitFor([] { return false; }, 1);
    this->Click(dialog, kFirstOptionBox);  // Print only the current drawing
    xtest::WaitFor([] { return false; }, 0.5);
  });
  EXPECT_EQ(PdfPageCount(current), 1) << "only the page in view prints";
  EXPECT_NE(PdfText(current).find("Oak"), std::string::npos);
}

TEST_F(PrintJourney, HeadlessPrintWritesTheNotebooksDrawingPagesAndEnds) {
  // A notebook with a chart page, saved on the desktop, printed by a
  // headless run that ends by itself.
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string path = home_ + "/Harvest.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  int status = -2;
  EXPECT_EQ(PrintSavedHeadless(path, &status), home_ + "/Harvest.pdf");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PdfPageCount(home_ + "/Harvest.pdf"), 1);
  const std::string text = PdfText(home_ + "/Harvest.pdf");
  for (const char* word : {"North", "Oak"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  // Ghostscript renders it.
  EXPECT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + home_ + "/Harvest.pdf' >/dev/null 2>&1").c_str()), 0);
}

TEST_F(PrintJourney, HeadlessPrintOfANotebookWithoutADrawingPagePrintsNothingAndSaysSo) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Harvest");
  const std::string path = home_ + "/Bare.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  int status = -2;
  EXPECT_EQ(PrintSavedHeadless(path, &status), "");
  EXPECT_EQ(status, 1);
  const std::string said = CommandOutput("cat '" + home_ + "/print.log'");
  EXPECT_NE(said.find("it has no drawing page, so nothing was printed."), std::string::npos) << said;
}

// In a drawing window: the Page menu (Drawing Size… its first item), the
// Drawing Size dialog's grid squares, the horizontal scroll bar's thumb and
// right end, and the rectangle drawn.
constexpr int kPageTitleX = 284;
constexpr Point kFirstSquare{35, 55}, kSecondAcross{45, 55};
constexpr Point kScrollThumb{297, 736}, kScrollRightEnd{835, 736};
constexpr Point kRectFrom{300, 300}, kRectTo{500, 450};

TEST_F(PrintJourney, TheSecondPageOfAWideDrawingPrintsItsOwnRectangle) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  Focus(window_);
  // Page > Drawing Size…: two pages across.
  Point o = Origin(window_);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kPageTitleX), std::to_string(o.y + kMenuBarY), "mousedown",
               "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kPageTitleX + 10),
               std::to_string(o.y + MenuItemY(0)), "sleep", "0.2", "mouseup", "1"}),
            0);
  const std::string size = WaitForWindow("Drawing Size");
  ASSERT_FALSE(size.empty());
  ASSERT_EQ(Drag(size, kFirstSquare, kSecondAcross), 0);
  Focus(size);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Drawing Size"));
  // Scrolled to the second page, a red rectangle drawn there.
  ASSERT_EQ(Drag(window_, kScrollThumb, kScrollRightEnd), 0);
  ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kRectFrom, kRectTo), 0);
  ASSERT_EQ(Drag(palette, kPaletteFillSwatch, kPaletteRed), 0);
  Focus(window_);

  const std::string pdf = PrintToFile();
  ASSERT_EQ(PdfPageCount(pdf), 1) << "the empty first page is not printed";
  const std::string png = home_ + "/printed";
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  cairo_surface_t* page = cairo_image_surface_create_from_png((png + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  // The red pixels: the rectangle drawn, 200 x 150 pixels at 150 per cent,
  // is about 133 x 100 points on the page.
  const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = refimages::PixelAt(page, x, y);
      if ((c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  ASSERT_GE(right, 0) << "no red on the printed page";
  EXPECT_NEAR(right - left, 133, 6);
  EXPECT_NEAR(bottom - top, 100, 6);
  EXPECT_GT(left, 100);
  EXPECT_LT(right, w - 100);
  const refimages::Difference d = refimages::CompareWithReference(
      page, std::string(QP_TEST_DATA) + "/print_second_page.png", std::string(QP_BUILD_DIR) + "/print_second_page.png", 64);
  EXPECT_LT(d.farFraction, 0.02) << d.worst << " " << d.mean;
  cairo_surface_destroy(page);
}

// File > Page Setup… in the desktop's page set-up dialog: Landscape, then
// Apply; the sheet printed to a file comes out on landscape pages.
TEST_F(PrintJourney, PageSetupLandscapePrintsTheSheetOnLandscapePages) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Harvest");
  ASSERT_NO_FATAL_FAILURE(ChooseLandscapeInPageSetup("Notebook 1:Data"));
  xtest::WaitFor([] { return false; }, 1);

  const std::string pdf = PrintToFile();
  ASSERT_GE(PdfPageCount(pdf), 1);
  const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  double width = 0, height = 0;
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
  EXPECT_NEAR(width, 792, 1) << info;
  EXPECT_NEAR(height, 612, 1) << info;
  EXPECT_NE(PdfText(pdf).find("Harvest"), std::string::npos);
  // The first page as a picture, to look at.
  const std::string png = std::string(QP_BUILD_DIR) + "/page_setup_landscape";
  EXPECT_EQ(std::system(("pdftoppm -r 48 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
}

}  // namespace
