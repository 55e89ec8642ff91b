// Template files from a user's seat: a layout made with Page > Layouts in
// one notebook, saved with Save Template File…, and loaded with Load
// Template File… into a new notebook, whose Layouts submenu then lists it.
#include <fstream>
#include <iterator>

#include "tests/journeys/layouts_journey.h"

namespace {

using namespace journey;

constexpr Point kMenusArea{250, 0};
constexpr int kMenusWidth = 460, kMenusHeight = 260;

// In the Preferences dialog: the General tab and its "Load templates after
// New" box.
constexpr Point kGeneralTab{366, 24}, kLoadAfterNewBox{54, 247};

struct TemplateFileJourney : LayoutsJourney {
  // A layout made on a new drawing page of the first notebook and saved to
  // a template file through the save dialog; the file's path.
  std::string SaveALayout() {
    EXPECT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
    EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    Focus(window_);
    EXPECT_EQ(ChooseLayoutsItem(kNewLayout), 0);
    EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Template").empty()) << "the new layout is shown";
    // The layout's menu bar holds the Template menu, not the Page menu.
    EXPECT_TRUE(BackToThePage("\\*Notebook 1:Drawing")) << "the strip's page button goes back to the page";

    const std::string path = ::testing::TempDir() + "Layouts-" + std::to_string(getpid()) + ".qlo";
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

}  // namespace
