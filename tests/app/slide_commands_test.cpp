// The slide commands over the sorter of a notebook of three pages and a
// recording export: a slide whose page is gone gets a new page for its
// outline title, three selected slides exported as EPS ask three times and
// a cancel on the second stops, and the commands stay disabled while no
// sorter is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/slide_commands.h"
#include "app/sorter_hookup.h"
#include "app/sorter_services.h"
#include "app/view_commands.h"
#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "file_commands_fixture.h"
#include "presentation/slide_list.h"

namespace {

using filetest::Command;

// A notebook of three pages in the sorter's list view, every slide chosen,
// and a recording export.
struct Stand {
  static inline std::vector<std::string> asked, exported;
  static inline int cancelAt = -1;
  static inline std::string folder = "/nowhere";
  static void Install() {
    asked.clear();
    exported.clear();
    cancelAt = -1;
    SlideExportServices x{};
    x.askSavePath = [](const std::string& prompt, const std::string& name, std::string* path) {
      EXPECT_EQ(prompt, "Export the slide as");
      asked.push_back(name);
      if (int(asked.size()) - 1 == cancelAt) return false;
      *path = folder + "/" + name + (name.find('.') == std::string::npos ? ".png" : "");
      return true;
    };
    x.extensionFor = [](uint32_t type) { return std::string(type == FourCC("EPSF") ? "eps" : "pdf"); };
    x.exportPS = [](WindowRef, const std::string& path) -> int16_t {
      exported.push_back(path);
      return 0;
    };
    // Another graphics format writes its file, as the real export does.
    x.exportPDF = [](WindowRef, const std::string& path, int16_t) -> int16_t {
      exported.push_back(path);
      std::ofstream(path) << "slide";
      return 0;
    };
    SetSlideExportServices(&x);
  }
  static void Remove() {
    SetSlideExportServices(nullptr);
    folder = "/nowhere";
  }
};

// The slides' names as the export proposes them.
std::vector<std::string> SlideTitles(const char* extension) {
  std::vector<std::string> out;
  for (int16_t i = 0; i < sorter::SlideCount(); ++i) {
    unsigned char title[64] = {0};
    sorter::GetPageTitle(sorter::SlidePageId(i), title);
    out.push_back(std::string(reinterpret_cast<const char*>(title + 1), title[0]) + extension);
  }
  return out;
}

class SlideCommands : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
    ASSERT_EQ(Command(FourCC("GOLS")), ev::kNoErr);
    ASSERT_EQ(sorter::SlideCount(), 3);
    ASSERT_EQ(Command(FourCC("sall")), ev::kNoErr);
    Stand::Install();
  }
  void TearDown() override {
    Stand::Remove();
    filetest::answers = {2};
    if (GetCurrentDocumentWindow()) Command(FourCC("clos"));
    Files::TearDown();
  }
};

TEST_F(SlideCommands, ThreeSlidesAskThreeTimesAndACancelOnTheSecondStops) {
  EXPECT_EQ(DoSlideExport(FourCC("EEPS")), 1);
  EXPECT_EQ(Stand::asked, SlideTitles(".eps"));
  EXPECT_EQ(Stand::asked.size(), 3u);
  EXPECT_EQ(Stand::exported.size(), 3u);
  EXPECT_EQ(Slide_Pict, 0);
  Stand::asked.clear();
  Stand::exported.clear();
  Stand::cancelAt = 1;
  EXPECT_EQ(DoSlideExport(FourCC("EEPS")), 0);
  EXPECT_EQ(Stand::asked.size(), 2u);
  EXPECT_EQ(Stand::exported.size(), 1u);
  EXPECT_EQ(DoSlideExport(FourCC("XXXX")), 0);
}

TEST_F(SlideCommands, ThreeSlidesAsAnotherFormatAskOnceAndWriteAFileEach) {
  // The second slide's name holds a slash; a file of the third's name is
  // there already.
  Stand::folder = home_;
  const unsigned char slashed[] = "\x0bNorth/South";
  sorter::SetPageTitle(sorter::SlidePageId(1), slashed);
  const std::vector<std::string> titles = SlideTitles("");
  std::ofstream(home_ + "/" + titles[2] + ".png") << "kept";
  EXPECT_EQ(DoSlideExport(FourCC("EOTR")), 1);
  EXPECT_EQ(Stand::asked, std::vector<std::string>{titles[0]});
  const std::vector<std::string> want = {home_ + "/" + titles[0] + ".png", home_ + "/North-South.png",
                                         home_ + "/" + titles[2] + " 2.png"};
  EXPECT_EQ(Stand::exported, want);
  for (const std::string& path : want) EXPECT_TRUE(std::filesystem::exists(path)) << path;
  std::ifstream kept(home_ + "/" + titles[2] + ".png");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
  // Exporting again writes beside the first export, overwriting nothing
  // but the file the dialog was answered with.
  Stand::asked.clear();
  Stand::exported.clear();
  EXPECT_EQ(DoSlideExport(FourCC("EOTR")), 1);
  ASSERT_EQ(Stand::exported.size(), 3u);
  EXPECT_EQ(Stand::exported[0], want[0]);
  EXPECT_EQ(Stand::exported[1], home_ + "/North-South 2.png");
  EXPECT_EQ(Stand::exported[2], home_ + "/" + titles[2] + " 3.png");
}

TEST_F(SlideCommands, ASlideWhosePageIsGoneGetsANewPageForItsTitle) {
  // The first slide and its outline title name page 999, which was never
  // made (or was deleted): editing the slide makes one.
  const int16_t page = sorter::SlidePageId(0);
  const int16_t item = sorter::FindTitleItem(page);
  ASSERT_GE(item, 0);
  SlideAt(gSorterList, 0)->pageID = 999;
  sorter::SetTitlePageId(item, 999);
  SorterHeader(gSorterList)->currentSlide = 0;
  EXPECT_EQ(EditSlideDo(FourCC("EDPG")), 1);
  ASheetToken front;
  GetFrontSheet(GetCurrentDocumentWindow(), &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  EXPECT_NE(sorter::TitlePageId(item), 999);
  EXPECT_EQ(front.id, sorter::TitlePageId(item));
}

TEST_F(SlideCommands, WithoutASorterTheCommandsAreDisabled) {
  EXPECT_EQ(SlideInSelected(0, FourCC("EDPG")), 1);
  // Back to the data sheet: the sorter's window is gone.
  GotoDataView(GetCurrentDocumentWindow());
  ASSERT_FALSE(sorter::SorterWindow());
  for (MenuCommand c : {FourCC("EDPG"), FourCC("RBPG"), FourCC("RBAL")}) EXPECT_FALSE(Enabled(c)) << c;
  // The two views are the sorter's own, whatever the slide commands have.
  EXPECT_TRUE(Enabled(FourCC("GOLS")));
  EXPECT_TRUE(Enabled(FourCC("GOTH")));
  EXPECT_EQ(SlideInSelected(0, FourCC("EDPG")), 0);
  EXPECT_EQ(RebuildChk(0, FourCC("RBAL")), 0);
}

}  // namespace
