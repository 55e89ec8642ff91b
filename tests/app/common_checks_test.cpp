// The shared checks: view-scale marks by window kind, size and style marks
// from the selection's text attributes, and the Show/Hide Fonts item.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/font_panel.h"
#include "app/common_checks.h"
#include "app/menu_bars.h"
#include "tests/ui/windows/window_kit_fixture.h"

namespace {

// Calls each command check directly, then reads back the mark it left on the menu item. A check's
// return value says whether the command is allowed, and the mark is kept apart from it, so the
// tests look at both. The fixture registers the window classes below, and a function returning
// gDocument, as the notebook services. Tests steer the checks through gSelection, gDocument and
// the front window's class and scale. The Fonts test runs its check from inside a font panel
// backend instead, because the item's text depends on the panel being up.
MenuCommand Cmd(const char* s) {
  return MenuCommand(uint8_t(s[0])) << 24 | MenuCommand(uint8_t(s[1])) << 16 | MenuCommand(uint8_t(s[2])) << 8 |
         uint8_t(s[3]);
}

TextElement gSelection{};
WindowRef gDocument = 0;

// A document window class that reports gSelection for message 28.
int32_t TextWindowClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgGetAttrib) {
    std::memcpy(&reinterpret_cast<AttribChangeRec*>(parameter)->text, &gSelection, sizeof gSelection);
    // The answer 1 goes with a filled record; other messages fall through to the kit's class.
    return 1;
  }
  return kit::TestClass(message, object, parameter);
}
// Drawing and data windows answer messages identically. Only the services slot each function is
// registered in tells them apart, so they must stay two functions.
int32_t DrawingClass(int32_t message, intptr_t object, intptr_t parameter) {
  return TextWindowClass(message, object, parameter);
}
int32_t DataClass(int32_t message, intptr_t object, intptr_t parameter) {
  return TextWindowClass(message, object, parameter);
}
int32_t SlideWindowClass(int32_t message, intptr_t object, intptr_t parameter) {
  return kit::TestClass(message, object, parameter);
}
WindowRef CurrentDocument() { return gDocument; }

class Checks : public kit::Fixture {
 protected:
  void SetUp() override {
    kit::Fixture::SetUp();
    saved_ = NotebookServicesNow();
    NotebookServices ns{};
    ns.drawWindClass = DrawingClass;
    ns.dataWindClass = DataClass;
    ns.slideClass = SlideWindowClass;
    ns.currentDocumentWindow = CurrentDocument;
    SetNotebookServices(&ns);
    gSelection = TextElement{};
    gDocument = 0;
    InstallMenuBars();
  }
  void TearDown() override {
    menus::ResetMenus();
    gDocument = 0;
    SetNotebookServices(&saved_);
    kit::Fixture::TearDown();
  }
  NotebookServices saved_{};
  // A visible document window of the class in front, the current document.
  WindowRef Document(ClassProc cls, uint32_t viewScale = 0x10001) {
    // A second call makes another window and moves gDocument to it; the earlier window is not
    // altered.
    WindowRef w = NewTestWindow();
    SetWindowClassProc(w, cls);
    WindowStatePtr(w)->viewScale = viewScale;
    Show(w, R(50, 50, 400, 500));
    gDocument = w;
    return w;
  }
  // The array of five takes only a literal of four characters and its terminator, so a code of
  // another length does not compile.
  static uint8_t MarkOf(const char (&command)[5]) { return menus::GetMenuCommandMark(0, FourCC(command)); }
};

TEST_F(Checks, TheViewScaleOfADrawingWindowMarksItsCommandAndAnyOtherScaleMarksFit) {
  struct Case {
    uint32_t scale;
    const char* marked;
  };
  // The pairs fit a ratio of high half over low half: 0x10004 is 1 over 4 beside SC25. The last
  // two scales match no other command here, so they fall to SCLF.
  const Case cases[] = {{0x10001, "SCL1"}, {0x10004, "SC25"}, {0x20003, "SCL6"}, {0x30001, "SCLF"}, {0xFFFFFFFF, "SCLF"}};
  for (const Case& c : cases) {
    Document(DrawingClass, c.scale);
    // SCL4 is the marked command of no case, so it must come out unmarked every time while still
    // being allowed.
    for (const char* cmd : {"SCL1", "SC25", "SCL6", "SCLF", "SCL4"}) {
      MenuCommand command = Cmd(cmd);
      EXPECT_EQ(ScaleViewCommandCheck(0, command), 1) << cmd;
      EXPECT_EQ(menus::GetMenuCommandMark(0, command), std::strcmp(cmd, c.marked) ? menus::kNoMark : menus::kCheckMark)
          << std::hex << c.scale << " " << cmd;
    }
  }
  EXPECT_EQ(ScaleToCommandNumber(0x30001), FourCC("SCLF"));
  EXPECT_EQ(ScaleToCommandNumber(0x30002), FourCC("SC15"));
}

TEST_F(Checks, ASlideWindowRefusesTheScalesItCannotShowAndADataWindowAll) {
  Document(SlideWindowClass);
  for (const char* cmd : {"SCL7", "SCLF", "SCL6", "SC25", "SCL4"})
    EXPECT_EQ(ScaleViewCommandCheck(0, Cmd(cmd)), 0) << cmd;
  for (const char* cmd : {"SCL1", "SC15", "SCL2", "SCL5"})
    EXPECT_EQ(ScaleViewCommandCheck(0, Cmd(cmd)), 1) << cmd;
  // Refused even though SCL1 is the mark for this window's own default scale, 0x10001.
  Document(DataClass);
  EXPECT_EQ(ScaleViewCommandCheck(0, FourCC("SCL1")), 0);
}

TEST_F(Checks, SizeAndStyleMarksFollowTheSelection) {
  Document(DataClass);
  // 11 is not among the named sizes, so TSZ? takes the mark and TS12 stays clear.
  gSelection.size = 11;
  gSelection.style = 1 | 4;  // bold, underlined
  gSelection.further = 999;  // superscript
  EXPECT_EQ(SizeItemCheck(0, FourCC("TSZ?")), 1);
  EXPECT_EQ(SizeItemCheck(0, FourCC("TS12")), 1);
  EXPECT_EQ(MarkOf("TSZ?"), menus::kCheckMark);
  EXPECT_EQ(MarkOf("TS12"), menus::kNoMark);
  EXPECT_EQ(getSizeMark(gSelection), 1024);

  for (const char* cmd : {"TPLN", "TBLD", "TITC", "TUNR", "TCDN", "TEXD"})
    EXPECT_EQ(StyleItemCheck(0, Cmd(cmd)), 1) << cmd;
  EXPECT_EQ(MarkOf("TBLD"), menus::kCheckMark);
  EXPECT_EQ(MarkOf("TUNR"), menus::kCheckMark);
  EXPECT_EQ(MarkOf("TITC"), menus::kNoMark);
  EXPECT_EQ(MarkOf("TPLN"), menus::kNoMark);
  // In a data window super- and subscript are refused, yet marked as the cell says.
  EXPECT_EQ(StyleItemCheck(0, FourCC("TSUP")), 0);
  EXPECT_EQ(StyleItemCheck(0, FourCC("TSUB")), 0);
  EXPECT_EQ(MarkOf("TSUP"), menus::kCheckMark);
  EXPECT_EQ(MarkOf("TSUB"), menus::kNoMark);
  // Both classes report the same gSelection, so the changed answer comes from the window's kind
  // alone.
  Document(DrawingClass);
  EXPECT_EQ(StyleItemCheck(0, FourCC("TSUP")), 1);

  // Without a document nothing is marked or allowed.
  gDocument = 0;
  EXPECT_EQ(SizeItemCheck(0, FourCC("TS12")), 0);
  EXPECT_EQ(StyleItemCheck(0, FourCC("TBLD")), 0);
  // A refused check leaves marks alone: this one dates from when a document was current.
  EXPECT_EQ(MarkOf("TBLD"), menus::kCheckMark);
}

TEST(SizeMarks, EachNamedSizeHasItsBitAndOthersShareOne) {
  // Parallel to marks, entry by entry; the loop is bounded by this array, so both must grow
  // together. The ten named sizes take the bits 1 to 512, 11 and 1 share 1024, and 0 gives no bit.
  const int16_t sizes[] = {9, 10, 12, 14, 18, 24, 28, 36, 48, 72, 11, 1, 0};
  const int16_t marks[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 1024, 0};
  for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
    TextElement t{};
    t.size = uint8_t(sizes[i]);
    EXPECT_EQ(getSizeMark(t), marks[i]) << sizes[i];
  }
  TextElement negative{};
  // 0x90 is 144 unsigned but -112 as a signed byte, so it gets 0 rather than the shared 1024.
  negative.size = 0x90;  // a signed byte: negative
  EXPECT_EQ(getSizeMark(negative), 0);
}

// The Fonts item's text and answer as the menus are checked while the font
// panel is up (the desktop's panel runs its own loop).
std::string gTextWhileUp;
// Starts at -1, which is neither answer, so a backend that never ran cannot pass for a refusal.
int16_t gAnswerWhileUp = -1;
bool CheckFontsItemWhileUp(const std::string&, txt::FontSelection*) {
  MenuRef holder = 0;
  MenuItemIndex item = 0;
  // Runs before the text is read, since the check is what rewrites it.
  gAnswerWhileUp = FontItemCheck(0, FourCC("shfp"));
  if (menus::GetIndMenuItemWithCommandID(0, FourCC("shfp"), 1, &holder, &item))
    gTextWhileUp = menus::GetMenuItemText(holder, item);
  return false;
}

TEST_F(Checks, TheFontsItemSaysWhatChoosingItWouldDoAlsoWithNoDocument) {
  MenuRef holder = 0;
  MenuItemIndex item = 0;
  ASSERT_TRUE(menus::GetIndMenuItemWithCommandID(0, FourCC("shfp"), 1, &holder, &item));
  gTextWhileUp.clear();
  gAnswerWhileUp = -1;
  txt::SetFontPanelBackend(CheckFontsItemWhileUp);
  txt::FontSelection selection{};
  txt::RunFontPanel("Fonts", &selection);
  // The backend is global and would otherwise stay in place for later tests.
  txt::SetFontPanelBackend(nullptr);
  EXPECT_EQ(gAnswerWhileUp, 0);  // no document: no text attributes
  EXPECT_EQ(gTextWhileUp, "Hide Fonts");
  // Still refused, yet the text on the next line has changed back: the wording follows the panel,
  // the answer follows the document.
  EXPECT_EQ(FontItemCheck(0, FourCC("shfp")), 0);
  EXPECT_EQ(menus::GetMenuItemText(holder, item), "Show Fonts");
  Document(DrawingClass);
  EXPECT_EQ(FontItemCheck(0, FourCC("shfp")), 1);
}

}  // namespace
