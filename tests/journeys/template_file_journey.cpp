// Template files from a user's seat: a layout made with Page > Layouts in
// one notebook, saved with Save Template File…, and loaded with Load
// Template File… into a new notebook, whose Layouts submenu then lists it.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/journeys/layouts_journey.h"
#include "tests/support/reference_images.h"

namespace {

using namespace journey;

constexpr Point kMenusArea{250, 0};
constexpr int kMenusWidth = 460, kMenusHeight = 260;

// In the Preferences dialog: the General tab and its "Load templates after
// New" box.
constexpr Point kGeneralTab{366, 24}, kLoadAfterNewBox{54, 247};
// In the Load dialog: the first file of its list (of the recent files, where
// it opens after a save).
constexpr Point kFirstFile{228, 36};
// The Template Tools palette's title master tool, in its client area.
constexpr Point kTitleMasterTool{10, 11};
// The strip at the dialog's right where the chooser puts the preview.
constexpr int kPreviewStripWidth = 140;

struct TemplateFileJourney : LayoutsJourney {
  // A layout made on a new drawing page of the first notebook (with a title
  // master drawn on it, when asked) and saved to a template file through
  // the save dialog (at path, when given); the file's path.
  std::string SaveALayout(std::string path = "", bool withTitle = false) {
    EXPECT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
    EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    Focus(window_);
    EXPECT_EQ(ChooseLayoutsItem(kNewLayout), 0);
    EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Template").empty()) << "the new layout is shown";
    if (withTitle) {
      const std::string palette = WaitForWindow("Template Tools");
      EXPECT_FALSE(palette.empty());
      EXPECT_EQ(Click(palette, kTitleMasterTool), 0);
      EXPECT_EQ(Drag(window_, {60, 180}, {520, 480}), 0);
      Focus(window_);
    }
    // The layout's menu bar holds the Template menu, not the Page menu.
    EXPECT_TRUE(BackToThePage("\\*Notebook 1:Drawing")) << "the strip's page button goes back to the page";

    if (path.empty()) path = ::testing::TempDir() + "Layouts-" + std::to_string(getpid()) + ".qlo";
    Focus(window_);
    EXPECT_EQ(ChooseLayoutsItem(kSaveFile), 0);
    EXPECT_TRUE(AnswerFileDialog("Save the notebook.*", path)) << "Save Template File… asks where";
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(xtest::WaitFor(
        [&] {
          std::ifstream in(path, std::ios::binary);
          bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
          return bytes.size() > 308;
        },
        10))
        << "the template file is written";
    if (bytes.size() > 8) {
      EXPECT_EQ(bytes[0] | bytes[1] << 8, 258);  // a template file's mark
      EXPECT_EQ(bytes[6] | bytes[7] << 8, 1);    // one layout
    }
    return path;
  }
  // The Layouts submenu of the notebook in front lists the loaded layout.
  void ExpectTheLayoutListed() {
    Focus(window_);
    const Point o = Origin(window_);
    ASSERT_EQ(X(ToLayoutsItem(kSaveFile)), 0);
    EXPECT_TRUE(LooksLikeFrom("template_file_layouts_loaded.png", o, kMenusArea, kMenusWidth, kMenusHeight));
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_EQ(Key("Escape"), 0);
  }
};

TEST_F(TemplateFileJourney, LayoutsSavedToAFileComeBackInANewNotebook) {
  ASSERT_TRUE(Start());
  const std::string path = SaveALayout();

  // A new notebook, a drawing page, and the file loaded into it.
  ASSERT_EQ(Key("ctrl+n"), 0);
  window_ = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(window_.empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);
  window_ = WaitForWindow("\\*Notebook 2:Drawing");
  ASSERT_FALSE(window_.empty());
  Focus(window_);
  ASSERT_EQ(ChooseLayoutsItem(kLoadFile), 0);
  ASSERT_TRUE(AnswerFileDialog("Choose a template file.*", path)) << "Load Template File… asks for the file";
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);

  ExpectTheLayoutListed();
  std::remove(path.c_str());
}

// With "Load templates after New" ticked in the General preferences, File >
// New asks for a template file at once, and the new notebook has its layout.
TEST_F(TemplateFileJourney, WithThePreferenceOnNewAsksForATemplateFile) {
  ASSERT_TRUE(Start());
  const std::string path = SaveALayout();
  ASSERT_TRUE(ChoosePreference(kGeneralTab, kLoadAfterNewBox));

  // The keys go to the notebook's window once the dialog has handed it back.
  Focus(window_);
  ASSERT_EQ(Key("ctrl+n"), 0);
  ASSERT_TRUE(AnswerFileDialog("Choose a template file.*", path)) << "New asks for a template file";
  window_ = WaitForWindow("\\*Notebook 2:Data");  // changed by the loaded layout
  ASSERT_FALSE(window_.empty());
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);
  window_ = WaitForWindow("\\*Notebook 2:Drawing");
  ASSERT_FALSE(window_.empty());
  ExpectTheLayoutListed();
  std::remove(path.c_str());
}

// The Load dialog shows the preview the saved file keeps: the picture of its
// layout over the default background, beside the file list, once the file
// is chosen in it.
TEST_F(TemplateFileJourney, TheLoadDialogShowsTheFilesPreview) {
  ASSERT_TRUE(Start());
  // In the home folder, where the dialog opens: it lists this file alone.
  const std::string path = SaveALayout(home_ + "/Layouts.qlo", true);
  Focus(window_);
  ASSERT_EQ(ChooseLayoutsItem(kLoadFile), 0);
  const std::string dialog = WaitForWindow("Choose a template file.*", 20);
  ASSERT_FALSE(dialog.empty()) << "Load Template File… asks for the file";
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kFirstFile), 0);
  // The preview stands right of the list once the file is chosen: the page
  // in its pale blue, 100 pixels square, with the layout's "Title" on it.
  const Point o = Origin(dialog);
  int width = 0, height = 0;
  ASSERT_TRUE(Size(dialog, &width, &height));
  const Point area{width - kPreviewStripWidth, 0};
  int page = 0, ink = 0;
  xtest::WaitFor(
      [&] {
        cairo_surface_t* shot = display_->Screenshot(o.x + area.x, o.y + area.y, kPreviewStripWidth, height / 2 + 100);
        if (!shot) return false;
        // The page's pale blue and its bounds, then the darker pixels in them.
        page = ink = 0;
        const int rows = cairo_image_surface_get_height(shot);
        int left = kPreviewStripWidth, right = -1, top = rows, bottom = -1;
        auto pale = [&](int x, int y) {
          const uint32_t p = refimages::PixelAt(shot, x, y);
          const int r = p >> 16 & 0xFF, b = p & 0xFF;
          return r > 0xE0 && b >= 0xF8 && b > r + 6;
        };
        for (int y = 0; y < rows; ++y)
          for (int x = 0; x < kPreviewStripWidth; ++x)
            if (pale(x, y)) ++page, left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                            bottom = std::max(bottom, y);
        for (int y = top; y <= bottom; ++y)
          for (int x = left; x <= right; ++x) {
            const uint32_t p = refimages::PixelAt(shot, x, y);
            ink += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 0xC0;
          }
        cairo_surface_destroy(shot);
        return page > 8000 && ink > 5;
      },
      10);
  EXPECT_GT(page, 8000) << "the preview shows the page";
  EXPECT_GT(ink, 5) << "the preview shows the layout's title";
  EXPECT_TRUE(LooksLike("template_file_preview.png", dialog, area, kPreviewStripWidth, height / 2 + 100));
  ASSERT_EQ(Key("Escape"), 0);
  std::remove(path.c_str());
}

}  // namespace
