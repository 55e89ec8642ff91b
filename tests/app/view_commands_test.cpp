// The View menu through the shell: the scale commands both ways, the
// strip's scale pop-up, the slide view's reduction in the sorter's
// thumbnails, the go-to and group commands on a notebook of two data sheets
// and two pages, and the window title cut before its view name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/command_routing.h"
#include "app/sheet_commands.h"
#include "app/sorter_hookup.h"
#include "app/view_commands.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "file_commands_fixture.h"
#include "presentation/slide_list.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "tests/support/dialog_script.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

using filetest::Command;

struct ScaleCase {
  char command[5];
  uint32_t scale;
  int16_t divisor, steps;
};
const ScaleCase kScaleCases[] = {
    {"SCL4", 0x40001, 1, 2},  {"SCL2", 0x20001, 1, 4},  {"SC15", 0x30002, 3, 16},
    {"SCL1", 0x10001, 1, 8},  {"SCL7", 0x30004, 3, 32}, {"SCL6", 0x20003, 1, 12},
    {"SCL5", 0x10002, 1, 16}, {"SC25", 0x10004, 1, 32}, {"SCLF", 0xFFFFFFFF, 1, 4},
};

TEST(ScaleCommands, EachCommandHasItsScaleAndReductionAndTheReductionMapsBack) {
  for (const ScaleCase& c : kScaleCases) {
    EXPECT_EQ(ScaleCommandToScale(FourCC(c.command)), c.scale) << c.command;
    uint32_t r = ScaleCommandToReduction(FourCC(c.command));
    EXPECT_EQ(r, MakeReduction(c.divisor, c.steps)) << c.command;
    // Fit shows the thumbnails at 'SCL2''s size.
    EXPECT_EQ(ReductionToCommandNumber(r), std::strcmp(c.command, "SCLF") ? FourCC(c.command) : FourCC("SCL2")) << c.command;
  }
  // Any other command, and a reduction no command has.
  EXPECT_EQ(ScaleCommandToScale(FourCC("SCAL")), 0x10004u);
  EXPECT_EQ(ScaleCommandToReduction(FourCC("SCAL")), 0x40001u);
  EXPECT_EQ(ReductionToCommandNumber(MakeReduction(1, 5)), FourCC("SCLF"));
}

TEST(ScaleCommands, AWindowTitleIsCutAtItsLastColon) {
  struct Case {
    const char* title;
    const char* cut;
  } cases[] = {{"Sales:Data", "Sales"}, {"Q1: Sales:Drawing 1", "Q1: Sales"}, {"Untitled", "Untitled"}};
  for (const Case& c : cases) {
    unsigned char p[64];
    p[0] = uint8_t(std::strlen(c.title));
    std::memcpy(p + 1, c.title, p[0]);
    FixWindowTitle(p);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), c.cut) << c.title;
  }
}

class ViewCommands : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
  void TearDown() override {
    filetest::answers = {2};  // Don't Save
    if (GetCurrentDocumentWindow()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    Files::TearDown();
  }
  static WindowRef Window() { return GetCurrentDocumentWindow(); }
  static ASheetToken Front() {
    ASheetToken token;
    GetFrontSheet(Window(), &token);
    return token;
  }
  static uint32_t Scale() { return WindowStatePtr(Window())->viewScale; }
};

// The sorter's thumbnail cell, whose size follows the reduction.
LargeRect SorterCell() {
  const SorterDataRec* h = SorterHeader(gSorterList);
  return h ? h->cell : LargeRect{};
}

TEST_F(ViewCommands, ANewReductionRelaysTheThumbnailsAndTheSameOneDoesNot) {
  // Without a sorter window the size check answers nothing.
  EXPECT_EQ(ViewSizeChk(0), 0);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("GOTH")), ev::kNoErr);
  ASSERT_TRUE(SorterHeader(gSorterList));
  const LargeRect before = SorterCell();
  SetSlideViewScale(MakeReduction(3, 16));
  const LargeRect relaid = SorterCell();
  EXPECT_NE(relaid.bottom, before.bottom);
  EXPECT_EQ(sorter::Reduction(), MakeReduction(3, 16));
  // The same reduction again leaves the thumbnails as they are.
  SorterHeader(gSorterList)->cell = LargeRect{0, 0, 1, 1};
  SetSlideViewScale(MakeReduction(3, 16));
  EXPECT_EQ(SorterCell().bottom, 1);
  // The size pop-up: item 3 is (1, 8), an unknown item the default.
  ChangeViewSize(3);
  EXPECT_EQ(sorter::Reduction(), MakeReduction(1, 8));
  ChangeViewSize(9);
  EXPECT_EQ(sorter::Reduction(), MakeReduction(1, 4));
}

TEST_F(ViewCommands, TheScaleCommandsActOnPagesOnlyAndThePopUpMarksTheScale) {
  EXPECT_FALSE(Enabled(FourCC("SC25")));  // a data sheet has no view scale
  EXPECT_EQ(ScaleItemDo(2), 0);
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_TRUE(IsDrawingWindow(Window()));
  ASSERT_TRUE(Enabled(FourCC("SC25")));
  ASSERT_EQ(Command(FourCC("SC25")), ev::kNoErr);
  EXPECT_EQ(Scale(), 0x10004u);
  EXPECT_EQ(ScaleItemDo(2), 1);
  EXPECT_EQ(Scale(), 0x40001u);
  MenuRef menu = GetStripMenu(kScaleMenu);
  ASSERT_TRUE(menu);
  EXPECT_EQ(ScaleItemCheck(menu, 0), 2);
  EXPECT_EQ(menus::GetItemMark(menu, 2), menus::kCheckMark);
  EXPECT_EQ(menus::GetItemMark(menu, 1), menus::kNoMark);
  ASSERT_EQ(Command(FourCC("SC15")), ev::kNoErr);
  EXPECT_EQ(ScaleItemCheck(menu, 0), 8);  // 150 % is no item of the pop-up
}

TEST_F(ViewCommands, GoToAndTheGroupsMoveBetweenTwoDataSheetsAndTwoPages) {
  // One data sheet: nothing to go to.
  EXPECT_FALSE(Enabled(FourCC("GOPG")));
  EXPECT_FALSE(Enabled(FourCC("NSHT")));
  // The data sheet's next group is a page: a new one while there is none.
  ASSERT_TRUE(Enabled(FourCC("NGRP")));
  ASSERT_EQ(Command(FourCC("NGRP")), ev::kNoErr);
  EXPECT_EQ(Front().kind, kTokenDrawing);
  const int16_t firstPage = Front().id;
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  const int16_t secondPage = Front().id;
  ASSERT_NE(firstPage, secondPage);
  // The drawing's previous group is the data sheet.
  ASSERT_TRUE(Enabled(FourCC("PGRP")));
  ASSERT_EQ(Command(FourCC("PGRP")), ev::kNoErr);
  EXPECT_EQ(Front().kind, kTokenDataSheet);
  const int16_t firstSheet = Front().id;
  ASSERT_EQ(Command(FourCC("DVNS")), ev::kNoErr);
  ASSERT_NE(Front().id, firstSheet);
  // Back to the last page shown.
  ASSERT_EQ(Command(FourCC("NGRP")), ev::kNoErr);
  EXPECT_EQ(Front().id, secondPage);
  int16_t current = 0;
  EXPECT_EQ(CountGotoItems(Window(), kMenuKindPage, &current), 2);
  EXPECT_EQ(current, 2);
  // Go to Page 1 through the number dialog; Cancel changes nothing.
  ASSERT_TRUE(Enabled(FourCC("GOPG")));
  dialogscript::Answer({dialogscript::PressEscape()}, [] { Command(FourCC("GOPG")); });
  EXPECT_EQ(Front().id, secondPage);
  dialogscript::Answer({dialogscript::Type(4, "1"), dialogscript::PressReturn()}, [] { Command(FourCC("GOPG")); });
  EXPECT_EQ(Front().id, firstPage);
  ASSERT_EQ(Command(FourCC("NSHT")), ev::kNoErr);
  EXPECT_EQ(Front().id, secondPage);
  // The drawing's next group is the slide sorter.
  EXPECT_TRUE(Enabled(FourCC("NGRP")));
  // On the data sheets: Go to Sheet 1, then 200 % is not for sheets.
  ASSERT_EQ(Command(FourCC("PGRP")), ev::kNoErr);
  ASSERT_EQ(Front().kind, kTokenDataSheet);
  dialogscript::Answer({dialogscript::Type(4, "1"), dialogscript::PressReturn()}, [] { Command(FourCC("GOPG")); });
  EXPECT_EQ(Front().id, firstSheet);
  EXPECT_FALSE(Enabled(FourCC("SCL2")));
}

// The Data Sheets and Pages submenus: item 1 makes a new sheet of the kind,
// item n shows the kind's sheet n - 2.
TEST_F(ViewCommands, TheSheetSubmenusMakeANewSheetAndShowTheChosenOne) {
  const MenuRef keptData = gDataSheetsSubMenu, keptPages = gChartSheetsSubMenu;
  gDataSheetsSubMenu = menus::NewMenu(151, "Data Sheets");
  gChartSheetsSubMenu = menus::NewMenu(152, "Pages");
  auto choose = [](MenuRef menu, MenuItemIndex item) {
    return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, 0, menu, item, 0});
  };
  const int16_t firstSheet = Front().id, sheets = NoteBookPtr(GetCurrentNoteBook())->sheetCount;
  ASSERT_EQ(choose(gDataSheetsSubMenu, 1), ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->sheetCount, sheets + 1);
  EXPECT_EQ(Front().kind, kTokenDataSheet);
  EXPECT_NE(Front().id, firstSheet);
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  ASSERT_EQ(choose(gChartSheetsSubMenu, 1), ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  EXPECT_EQ(Front().kind, kTokenDrawing);
  ASSERT_EQ(choose(gDataSheetsSubMenu, 3), ev::kNoErr);
  EXPECT_EQ(Front().kind, kTokenDataSheet);
  EXPECT_EQ(Front().id, firstSheet);
  menus::DisposeMenu(gDataSheetsSubMenu);
  menus::DisposeMenu(gChartSheetsSubMenu);
  gDataSheetsSubMenu = keptData, gChartSheetsSubMenu = keptPages;
}

// Three pages, a background and a template: the go-to counts the pages.
TEST_F(ViewCommands, TheGoToCountsPagesButNotBackgroundsOrTemplates) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_EQ(ChooseNewSheet(kMenuKindBackground), 1);
  ASSERT_EQ(ChooseNewSheet(kMenuKindTemplate), 1);
  EXPECT_EQ(CountGotoItems(Window(), -kMenuKindPage, nullptr), 3);
  EXPECT_EQ(CountGotoItems(Window(), -kMenuKindData, nullptr), 1);
  EXPECT_EQ(CountGotoItems(Window(), 7, nullptr), 0);
}

// A notebook of three data sheets and two pages, saved and opened again:
// the sheet commands are there, and step through the opened sheets.
TEST_F(ViewCommands, AnOpenedNotebookOfSeveralSheetsSteppedThrough) {
  ASSERT_EQ(Command(FourCC("DVNS")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("DVNS")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("PGRP")), ev::kNoErr);
  char pattern[] = "/tmp/qp_sheets_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern, path = folder + "/Sheets.qp7";
  ChooseInDialog(path);
  ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("clos")), ev::kNoErr);
  ChooseInDialog(path);
  ASSERT_EQ(Command(FourCC("open")), ev::kNoErr);
  (void)std::system(("rm -rf '" + folder + "'").c_str());
  ASSERT_TRUE(Window());
  ASSERT_EQ(Front().kind, kTokenDataSheet);
  EXPECT_TRUE(Enabled(FourCC("GOPG")));
  EXPECT_TRUE(Enabled(FourCC("PSHT")));
  EXPECT_TRUE(Enabled(FourCC("NSHT")));
  int16_t current = 0;
  EXPECT_EQ(CountGotoItems(Window(), kMenuKindData, &current), 3);
  EXPECT_EQ(current, 1);
  const int16_t was = Front().id;
  ASSERT_EQ(Command(FourCC("NSHT")), ev::kNoErr);
  EXPECT_NE(Front().id, was);
  ASSERT_EQ(Command(FourCC("PSHT")), ev::kNoErr);
  EXPECT_EQ(Front().id, was);
  ASSERT_EQ(Command(FourCC("NGRP")), ev::kNoErr);
  ASSERT_EQ(Front().kind, kTokenDrawing);
  EXPECT_TRUE(Enabled(FourCC("GOPG")));
  EXPECT_EQ(CountGotoItems(Window(), kMenuKindPage, nullptr), 2);
}

}  // namespace
