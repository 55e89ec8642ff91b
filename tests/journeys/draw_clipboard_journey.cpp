// Charts through the clipboard: a chart copied on its page is on the desktop
// clipboard as a picture any program pastes, and pastes back as a live
// chart: in its own notebook it follows its cells, in another notebook it
// brings its cells along into that notebook's data sheet.
#include <cairo.h>

#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;

// View menu: New Drawing Page. Edit menu: Select All and Copy.
constexpr int kNewDrawingPage = 3;
constexpr int kCopy = 2, kSelectAll = 7;

class ChartsOnTheClipboard : public ChartPageJourney {
 protected:
  // Selects the chart and copies it; true once the desktop clipboard offers
  // the copy as a picture.
  bool CopyTheChart() {
    if (Click(window_, kElmSouth) || Key("ctrl+c")) return false;
    return xtest::WaitFor([&] { return ClipboardTargets().find("image/png") != std::string::npos; }, 15);
  }
};

// Another program pastes the copied chart as a picture of the chart: the
// chart's size, with the dark ink of its bars and axes.
TEST_F(ChartsOnTheClipboard, ACopiedChartIsAPictureForOtherPrograms) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_TRUE(CopyTheChart()) << ClipboardTargets();
  const std::string file = ::testing::TempDir() + "draw_clip_picture.png";
  ASSERT_EQ(display_->Run({"sh", "-c", "xclip -o -selection clipboard -t image/png > '" + file + "'"}, nullptr, 10), 0);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
  EXPECT_GT(width, 300);
  EXPECT_GT(height, 200);
  int dark = 0;
  for (int y = 0; y < height; y += 2)
    for (int x = 0; x < width; x += 2)
      if ((refimages::PixelAt(picture, x, y) & 0xFFFFFF) < 0x505050) dark++;
  EXPECT_GT(dark, 100) << "the picture holds no chart";
  cairo_surface_destroy(picture);
}

// Copy and Paste: a second chart stands in the middle of the window, and
// both follow a changed cell.
TEST_F(ChartsOnTheClipboard, APastedChartIsLiveInItsNotebook) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_TRUE(CopyTheChart()) << ClipboardTargets();
  ASSERT_EQ(Key("ctrl+v"), 0);
  EXPECT_TRUE(LooksLike("draw_clip_two_charts.png", window_, kPageArea, kPageWidth, kPageHeight));

  ChangeNorthOakAndShowThePage();
  EXPECT_TRUE(LooksLike("draw_clip_two_updated.png", window_, kPageArea, kPageWidth, kPageHeight));
}

// The chart pasted on a page of another notebook draws the same bars, and
// that notebook's data sheet now holds the chart's cells.
TEST_F(ChartsOnTheClipboard, AChartPastedIntoAnotherNotebookBringsItsCells) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_TRUE(CopyTheChart()) << ClipboardTargets();
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  Focus(second);
  ASSERT_EQ(ChooseFromMenu(second, "View", kNewDrawingPage), 0);
  ASSERT_EQ(Key("ctrl+v"), 0);
  EXPECT_TRUE(LooksLike("draw_clip_other_notebook.png", second, kPageArea, kPageWidth, kPageHeight));

  ASSERT_EQ(Click(second, kDataButton), 0);
  ASSERT_EQ(Click(second, CellPlace(1, 1)), 0);
  ASSERT_EQ(Key("Tab"), 0);
  std::string text;
  const std::string cells = "\t\tNorth\tSouth\n\tOak\t4\t6\n\tElm\t5\t8\n\tAsh\t3\t5";
  xtest::WaitFor(
      [&] {
        if (ChooseFromMenu(second, "Edit", kSelectAll, 1) || ChooseFromMenu(second, "Edit", kCopy, 1)) return false;
        return xtest::WaitFor([&] { return (text = ClipboardText()).find("Oak") != std::string::npos; }, 3);
      },
      20);
  EXPECT_NE(text.find(cells), std::string::npos) << text;
}

}  // namespace
