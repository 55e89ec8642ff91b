// The slide commands over a recording sorter and export: a slide whose page
// is gone gets a new page for its outline title, three selected slides
// exported as EPS ask three times and a cancel on the second stops, and
// the commands stay disabled while no sorter is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/slide_commands.h"
#include "app/sorter_services.h"
#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "file_commands_fixture.h"

namespace {

using filetest::Command;

// The stand-in: three slides, the outline's one title per slide.
struct Stand {
  static inline std::vector<int16_t> pages;
  static inline std::vector<int16_t> titles;
  static inline int16_t current = 0;
  static inline std::vector<std::string> asked, exported;
  static inline int cancelAt = -1;
  static void Install() {
    pages = {101, 102, 103};
    titles = pages;
    current = 0;
    asked.clear();
    exported.clear();
    cancelAt = -1;
    SorterServices s{};
    s.sorterWindow = [] { return GetCurrentDocumentWindow(); };
    s.hasSlideList = [] { return true; };
    s.listFlags = []() -> uint16_t { return 0; };
    s.slideCount = [] { return int16_t(pages.size()); };
    s.currentSlide = [] { return current; };
    s.slideFlags = [](int16_t) -> uint16_t { return kSlideSelected; };
    s.slidePageId = [](int16_t i) { return pages[size_t(i)]; };
    s.findTitleItem = [](int16_t page) -> int16_t {
      for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == page) return int16_t(i);
      return -1;
    };
    s.titlePageId = [](int16_t item) { return titles[size_t(item)]; };
    s.setTitlePageId = [](int16_t item, int16_t page) { titles[size_t(item)] = page; };
    s.getPageTitle = [](int16_t page, unsigned char* title) {
      std::string t = "Slide " + std::to_string(page);
      title[0] = uint8_t(t.size());
      t.copy(reinterpret_cast<char*>(title + 1), t.size());
    };
    SetSorterServices(&s);
    SlideExportServices x{};
    x.askSavePath = [](const std::string& prompt, const std::string& name, std::string* path) {
      EXPECT_EQ(prompt, "Export the slide as");
      asked.push_back(name);
      if (int(asked.size()) - 1 == cancelAt) return false;
      *path = "/nowhere/" + name;
      return true;
    };
    x.extensionFor = [](uint32_t type) { return std::string(type == FourCC("EPSF") ? "eps" : "pdf"); };
    x.exportPS = [](WindowRef, const std::string& path) -> int16_t {
      exported.push_back(path);
      return 0;
    };
    SetSlideExportServices(&x);
  }
  static void Remove() {
    SetSorterServices(nullptr);
    SetSlideExportServices(nullptr);
  }
};

class SlideCommands : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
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
  EXPECT_EQ(Stand::asked, (std::vector<std::string>{"Slide 101.eps", "Slide 102.eps", "Slide 103.eps"}));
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

TEST_F(SlideCommands, ASlideWhosePageIsGoneGetsANewPageForItsTitle) {
  // Page 101 was never made (or was deleted): editing the slide makes one.
  EXPECT_EQ(EditSlideDo(FourCC("EDPG")), 1);
  ASheetToken front;
  GetFrontSheet(GetCurrentDocumentWindow(), &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  EXPECT_NE(Stand::titles[0], 101);
  EXPECT_EQ(front.id, Stand::titles[0]);
}

TEST_F(SlideCommands, WithoutASorterTheCommandsAreDisabled) {
  EXPECT_EQ(SlideInSelected(0, FourCC("EDPG")), 1);
  Stand::Remove();
  for (MenuCommand c : {FourCC("EDPG"), FourCC("RBPG"), FourCC("RBAL")}) EXPECT_FALSE(Enabled(c)) << c;
  // The two views are the sorter's own, whatever the slide commands have.
  EXPECT_TRUE(Enabled(FourCC("GOLS")));
  EXPECT_TRUE(Enabled(FourCC("GOTH")));
  EXPECT_EQ(SlideInSelected(0, FourCC("EDPG")), 0);
  EXPECT_EQ(RebuildChk(0, FourCC("RBAL")), 0);
}

}  // namespace
