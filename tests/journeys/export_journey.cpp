// Exporting a chart page from a user's seat: with the chart selected, File >
// Export > PDF… asks for a file in the desktop's Save dialog and writes a
// PDF whose text a reader finds (the legend and the categories); Other
// Format… takes the format from the name's extension and writes a TIFF of
// the chart that another program reads back at the chart's size and looks
// like the chart. In the slide sorter, PDF… writes the chosen slide's page.
// With "Include the background of each page" chosen in the preferences, the
// PDF is the chart's whole page with its background; the chart copied with
// Control-C is on the desktop clipboard as the same kind of PDF as PDF….
// On a data sheet, Text… writes the sheet's cells as tab-separated lines,
// each value as the sheet shows it. With nothing selected on a page, the
// Export items are greyed until Select All.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "tests/journeys/chart_page_journey.h"
#include "tests/support/command_output.h"
#include "tests/support/reference_images.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

constexpr int kExportItem = 10, kSeparatorsAboveExport = 2;
constexpr int kSubmenuX = 300;   // from the File title's left, inside the submenu
// In the Preferences dialog: the Export tab, its background box and OK.
constexpr Point kExportTab{250, 24}, kBackgroundBox{67, 95}, kPreferencesOK{478, 304};

// pdfinfo's page size of a PDF in whole points, "w h\n".
std::string PageSize(const std::string& pdf) {
  return commandoutput::Of("pdfinfo '" + pdf + "' | sed -n 's/^Page size: *\\([0-9]*\\)[.0-9]* x \\([0-9]*\\).*/\\1 \\2/p'");
}
enum : int { kPictureRow = 0, kPdfRow = 1, kEpsRow = 2, kOtherRow = 3, kTextRow = 4 };

// A file's type or creator as the program stores it beside the file.
std::string FileAttribute(const std::string& path, const std::string& what) {
  char value[4];
  const ssize_t n = getxattr(path.c_str(), ("user.quillplot." + what).c_str(), value, sizeof value);
  return n == 4 ? std::string(value, 4) : std::string();
}

class ExportJourney : public ChartPageJourney {
 protected:
  // File > Export, then the row of the submenu.
  int ChooseExport(int row) {
    Point o = Origin(window_);
    const int x = journey::MenuTitleX("File");
    const int y = journey::MenuItemY(kExportItem, kSeparatorsAboveExport);
    return X({"xdotool", "mousemove", std::to_string(o.x + x), std::to_string(o.y + journey::kMenuBarY), "mousedown",
              "1", "sleep", "0.2", "mousemove", std::to_string(o.x + x + 10), std::to_string(o.y + y), "sleep", "0.5",
              "mousemove", std::to_string(o.x + x + 150), std::to_string(o.y + y), "sleep", "0.3", "mousemove",
              std::to_string(o.x + kSubmenuX), std::to_string(o.y + y), "sleep", "0.3", "mousemove",
              std::to_string(o.x + kSubmenuX), std::to_string(o.y + y + row * journey::kMenuItemHeight), "sleep",
              "0.3", "mouseup", "1"});
  }
  // The chart made and selected, exported by the row into path through the dialog.
  bool ExportChart(int row, const std::string& dialogTitle, const std::string& path) {
    NewColumnChart(true);
    Focus(window_);
    if (Key("ctrl+a") != 0 || ChooseExport(row) != 0) return false;
    std::remove(path.c_str());
    if (!AnswerFileDialog(dialogTitle, path)) return false;
    struct stat st{};
    return xtest::WaitFor([&] { return stat(path.c_str(), &st) == 0 && st.st_size > 0; }, 20);
  }
};

TEST_F(ExportJourney, AChartPageExportsAsAPdfWithItsLegend) {
  ASSERT_TRUE(Start());
  const std::string pdf = home_ + "/Chart.pdf";
  ASSERT_TRUE(ExportChart(kPdfRow, "Export Selection as PDF", pdf));
  const std::string text = commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (const char* word : {"North", "South", "Oak", "Elm", "Ash"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  EXPECT_EQ(commandoutput::Of("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'"), "1\n");
}

// On a page with nothing selected the Export items are greyed: PDF… asks
// for no file. Select All first, and PDF… asks and writes the page's chart.
TEST_F(ExportJourney, WithNothingSelectedExportWaitsForSelectAll) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  Focus(window_);
  // A click on the page beside the chart leaves nothing selected.
  ASSERT_EQ(Click(window_, {journey::kPageArea.x + journey::kPageWidth - 20, journey::kPageArea.y + journey::kPageHeight - 20}), 0);
  ASSERT_EQ(ChooseExport(kPdfRow), 0);
  EXPECT_TRUE(WaitForWindow("Export Selection as PDF", 4).empty()) << "PDF… is greyed without a selection";
  ASSERT_EQ(Key("Escape"), 0);
  Focus(window_);
  const std::string pdf = home_ + "/Everything.pdf";
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(ChooseExport(kPdfRow), 0);
  ASSERT_TRUE(AnswerFileDialog("Export Selection as PDF", pdf)) << "after Select All, PDF… asks for a file";
  struct stat st{};
  ASSERT_TRUE(xtest::WaitFor([&] { return stat(pdf.c_str(), &st) == 0 && st.st_size > 0; }, 20));
  const std::string text = commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (const char* word : {"North", "South", "Oak"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

TEST_F(ExportJourney, OtherFormatWritesTheChartAsATiffThatLooksLikeIt) {
  ASSERT_TRUE(Start());
  const std::string tiff = home_ + "/Chart.tif";
  ASSERT_TRUE(ExportChart(kOtherRow, "Export Graphics Selection", tiff));
  // ImageMagick reads it: a TIFF at 72 dpi (the default resolution).
  int w = 0, h = 0;
  double dpi = 0;
  char format[16] = {0};
  std::sscanf(commandoutput::Of("identify -units PixelsPerInch -format '%m %w %h %x' '" + tiff + "'").c_str(),
              "%15s %d %d %lf", format, &w, &h, &dpi);
  EXPECT_STREQ(format, "TIFF");
  EXPECT_GT(w, 300);
  EXPECT_GT(h, 200);
  EXPECT_NEAR(dpi, 72, 0.5);
  // Its picture, through ImageMagick, against the reference.
  const std::string png = home_ + "/Chart-back.png";
  ASSERT_EQ(std::system(("convert '" + tiff + "' -type TrueColor 'png24:" + png + "'").c_str()), 0);
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const refimages::Difference d = refimages::CompareWithReference(
      image, std::string(QP_TEST_DATA) + "/export_chart_tiff.png", std::string(QP_BUILD_DIR) + "/export_chart_tiff.png", 64);
  EXPECT_LT(d.farFraction, 0.02) << d.worst << " " << d.mean;
  cairo_surface_destroy(image);
}

// Picture… writes a picture file, unless the name given ends as another
// image format: a name ending .png gets a PNG that another program reads.
TEST_F(ExportJourney, PictureWithAPngNameWritesAPng) {
  ASSERT_TRUE(Start());
  const std::string png = home_ + "/Chart.png";
  ASSERT_TRUE(ExportChart(kPictureRow, "Export Selection as a Picture", png));
  std::ifstream in(png, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_EQ(commandoutput::Of("identify -format '%m' '" + png + "' 2>/dev/null"), "PNG");
  std::remove(png.c_str());
}

TEST_F(ExportJourney, TheSlideSorterExportsTheChosenSlidesPage) {
  ASSERT_TRUE(Start());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);        // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", 12, 2), 0);   // Slide Sorter
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  ASSERT_EQ(Click(window_, Point{90, 110}), 0);             // the first slide's row
  ASSERT_EQ(ChooseExport(kPdfRow), 0);
  const std::string pdf = home_ + "/Slide.pdf";
  ASSERT_TRUE(AnswerFileDialog("Export the slide as", pdf));
  struct stat st{};
  ASSERT_TRUE(xtest::WaitFor([&] { return stat(pdf.c_str(), &st) == 0 && st.st_size > 0; }, 20));
  // The whole page (576 x 756 points: Letter within its margins) and 2 points around it.
  EXPECT_EQ(commandoutput::Of("pdfinfo '" + pdf + "' | sed -n 's/^Page size: *\\([0-9]*\\) x \\([0-9]*\\).*/\\1 \\2/p'"),
            "580 760\n");
}

// Three slides chosen and exported as another format: the save dialog asks
// once, for the first slide's file; the other two slides go beside it, each
// a file of its own named after its slide, in the chosen file's format.
TEST_F(ExportJourney, ThreeSlidesExportedAsAnotherFormatWriteThreeFiles) {
  ASSERT_TRUE(Start());
  for (int i = 0; i < 3; ++i) {
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);      // New Drawing Page
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    if (i == 0) { ASSERT_FALSE(WaitForWindow("Tools").empty()); }
  }
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", 12, 2), 0);   // Slide Sorter
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  ASSERT_EQ(Click(window_, Point{90, 110}), 0);             // the first slide's row
  ASSERT_EQ(Key("ctrl+a"), 0);                              // and every other
  ASSERT_EQ(ChooseExport(kOtherRow), 0);
  const std::string first = home_ + "/Slides.png";
  ASSERT_TRUE(AnswerFileDialog("Export the slide as", first));
  const std::string files[] = {first, home_ + "/Page 2.png", home_ + "/Page 3.png"};
  struct stat st{};
  for (const std::string& path : files)
    EXPECT_TRUE(xtest::WaitFor([&] { return stat(path.c_str(), &st) == 0 && st.st_size > 0; }, 20)) << path;
  // Each one a PNG of the slide's page that another program reads; the
  // dialog asked only once.
  for (const std::string& path : files)
    EXPECT_EQ(commandoutput::Of("identify -format '%m %w %h' '" + path + "' 2>/dev/null"), "PNG 580 760") << path;
  EXPECT_TRUE(WaitForWindow("Export the slide as", 2).empty());
}

// The ink of a PDF's page drawn back at 72 dpi on white: its width and
// height in points (pixels not nearly white count).
std::pair<int, int> InkOfPdf(const std::string& pdf) {
  const std::string stem = pdf + "-drawn";
  if (std::system(("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + stem + "'").c_str()) != 0) return {0, 0};
  cairo_surface_t* image = cairo_image_surface_create_from_png((stem + ".png").c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return {0, 0};
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  int left = w, top = h, right = 0, bottom = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (refimages::ChannelDistance(refimages::PixelAt(image, x, y), 0xFFFFFF) > 48) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
  cairo_surface_destroy(image);
  return right > left ? std::make_pair(right - left, bottom - top) : std::make_pair(0, 0);
}

// A chart turned with Draw > Rotate… (a chart turns with the group it is
// in) exports turned, as its page shows it: the PDF drawn back stands
// taller than the flat group's and looks like the page; the slide view's
// thumbnail of the page shows it turned too.
TEST_F(ExportJourney, ATurnedChartExportsTurned) {
  ASSERT_TRUE(Start());
  const std::string first = home_ + "/Chart.pdf", flat = home_ + "/Flat.pdf", turned = home_ + "/Turned.pdf";
  ASSERT_TRUE(ExportChart(kPdfRow, "Export Selection as PDF", first));
  // The chart copied and pasted, both chosen and grouped.
  Focus(window_);
  ASSERT_EQ(Click(window_, Point{700, 650}), 0);
  ASSERT_EQ(Key({"ctrl+a", "ctrl+c", "ctrl+v"}), 0);
  ASSERT_EQ(Click(window_, Point{700, 650}), 0);
  ASSERT_EQ(Key(std::vector<std::string>{"ctrl+a", "ctrl+g"}), 0);
  ASSERT_EQ(ChooseExport(kPdfRow), 0);
  ASSERT_TRUE(AnswerFileDialog("Export Selection as PDF", flat));
  struct stat st{};
  ASSERT_TRUE(xtest::WaitFor([&] { return stat(flat.c_str(), &st) == 0 && st.st_size > 0; }, 20));
  const auto [w0, h0] = InkOfPdf(flat);
  ASSERT_GT(w0, 100);
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", 11, 1), 0);   // Rotate…
  ASSERT_FALSE(WaitForWindow("Rotate").empty());
  ASSERT_EQ(Key({"ctrl+a", "2", "0", "Return"}), 0);
  ASSERT_TRUE(WaitUntilGone("Rotate"));
  EXPECT_TRUE(LooksLike("export_turned_chart.png", window_, Point{0, 120}, 820, 560));
  Focus(window_);
  ASSERT_EQ(ChooseExport(kPdfRow), 0);
  ASSERT_TRUE(AnswerFileDialog("Export Selection as PDF", turned));
  ASSERT_TRUE(xtest::WaitFor([&] { return stat(turned.c_str(), &st) == 0 && st.st_size > 0; }, 20));
  const auto [w1, h1] = InkOfPdf(turned);
  // Turned a fifth of a right angle the wide group stands taller: its
  // ink's width to height falls well below the flat one's, and its
  // height grows by more than a fifth.
  EXPECT_LT(double(w1) / h1, 0.9 * double(w0) / h0) << w0 << " x " << h0 << " turned: " << w1 << " x " << h1;
  EXPECT_GT(h1, 1.2 * h0) << w0 << " x " << h0 << " turned: " << w1 << " x " << h1;
  // And it looks like the page: the PDF drawn back against its reference.
  cairo_surface_t* drawn = cairo_image_surface_create_from_png((turned + "-drawn.png").c_str());
  ASSERT_EQ(cairo_surface_status(drawn), CAIRO_STATUS_SUCCESS);
  const refimages::Difference d = refimages::CompareWithReference(
      drawn, std::string(QP_TEST_DATA) + "/export_turned_pdf.png", std::string(QP_BUILD_DIR) + "/export_turned_pdf.png", 64);
  EXPECT_LT(d.farFraction, 0.02) << d.worst << " " << d.mean;
  cairo_surface_destroy(drawn);
  // View > Slide View: the page's thumbnail shows the group turned too.
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", 11, 2), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  EXPECT_TRUE(LooksLike("export_turned_thumbnail.png", window_, Point{0, 82}, 122, 140));
}

TEST_F(ExportJourney, WithTheBackgroundPreferenceTheChartsWholePageIsExported) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  const std::string dialog = WaitForWindow("Preferences");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kExportTab), 0);
  ASSERT_EQ(Click(dialog, kBackgroundBox), 0);
  EXPECT_TRUE(LooksLike("export_background_preference.png", dialog, {0, 0}, 540, 330));
  ASSERT_EQ(Click(dialog, kPreferencesOK), 0);
  ASSERT_TRUE(WaitUntilGone("Preferences"));
  const std::string pdf = home_ + "/Page.pdf";
  ASSERT_TRUE(ExportChart(kPdfRow, "Export Selection as PDF", pdf));
  // The page the chart is on (576 x 756 points: Letter within its margins)
  // and 2 points around it, not the chart's bounds.
  EXPECT_EQ(PageSize(pdf), "580 760\n");
  const std::string text = commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  EXPECT_NE(text.find("North"), std::string::npos) << text;
  // The page as a reader shows it, with the page's background frame.
  const std::string png = home_ + "/Page";
  ASSERT_EQ(std::system(("pdftoppm -r 36 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  cairo_surface_t* image = cairo_image_surface_create_from_png((png + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const refimages::Difference d = refimages::CompareWithReference(
      image, std::string(QP_TEST_DATA) + "/export_background_page.png",
      std::string(QP_BUILD_DIR) + "/export_background_page.png", 64);
  EXPECT_LT(d.farFraction, 0.02) << d.worst << " " << d.mean;
  cairo_surface_destroy(image);
}

TEST_F(ExportJourney, TheCopiedChartIsOnTheClipboardAsThePdfOfTheSelection) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  Focus(window_);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Key("ctrl+c"), 0);
  ASSERT_TRUE(xtest::WaitFor([&] { return ClipboardTargets().find("application/pdf") != std::string::npos; }, 10))
      << ClipboardTargets();
  std::string bytes;
  ASSERT_EQ(display_->Run({"xclip", "-o", "-selection", "clipboard", "-t", "application/pdf"}, &bytes, 20), 0);
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
  const std::string clip = home_ + "/Clip.pdf";
  {
    std::ofstream(clip, std::ios::binary) << bytes;
  }
  // The same area as File > Export > PDF… of the selection gives.
  const std::string pdf = home_ + "/Chart.pdf";
  ASSERT_EQ(ChooseExport(kPdfRow), 0);
  ASSERT_TRUE(AnswerFileDialog("Export Selection as PDF", pdf));
  struct stat st{};
  ASSERT_TRUE(xtest::WaitFor([&] { return stat(pdf.c_str(), &st) == 0 && st.st_size > 0; }, 20));
  EXPECT_EQ(PageSize(clip), PageSize(pdf));
  EXPECT_NE(PageSize(clip), "");
  const std::string text = commandoutput::Of("pdftotext -layout '" + clip + "' - 2>/dev/null");
  for (const char* word : {"North", "South", "Oak"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

// The sheet's cells from its first row and column to the last that holds
// one: a line for each row, ended by a line feed, tabs between the values,
// a number as the sheet shows it (a date as a date); an empty cell is an
// empty field.
TEST_F(ExportJourney, TextWritesTheSheetsCellsAsTheSheetShowsThem) {
  ASSERT_TRUE(Start());
  TypeCell(1, 0, "Sales");
  TypeCell(2, 0, "Since");
  TypeCell(0, 1, "Oak");
  TypeCell(1, 1, "4.50");
  TypeCell(2, 1, "3/15/2002");
  TypeCell(0, 2, "Elm");
  TypeCell(2, 2, "1,250");
  EXPECT_TRUE(LooksLike("export_text_sheet.png", window_, Point{40, 126}, 320, 64));
  const std::string path = home_ + "/sales.txt";
  std::remove(path.c_str());
  ASSERT_EQ(ChooseExport(kTextRow), 0);
  ASSERT_TRUE(AnswerFileDialog("Export Selection as Tab-Delimited Text", path));
  struct stat st{};
  ASSERT_TRUE(xtest::WaitFor([&] { return stat(path.c_str(), &st) == 0 && st.st_size > 0; }, 20));
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // "1,250" is a number, shown in the General format, as it is typed.
  EXPECT_EQ(text, "\tSales\tSince\nOak\t4.5\t3/15/02\nElm\t\t1250\n");
  EXPECT_EQ(FileAttribute(path, "type"), "TEXT");
  EXPECT_EQ(FileAttribute(path, "creator"), "QPM7");
}

}  // namespace
