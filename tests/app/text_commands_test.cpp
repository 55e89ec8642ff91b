// The Text menu's font, style, alignment and hidden-text commands: what
// each sends the front document window, and what the alignment items allow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/command_routing.h"
#include "app/menu_bars.h"
#include "app/text_commands.h"
#include "ui/menus/graphics_popups.h"
#include "drawkit/attrib_change.h"
#include "platform/menus/menu_events.h"
#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"
#include "tests/ui/windows/window_kit_fixture.h"

namespace {

// The three globals stand in for a document window's state, since a window class procedure is a
// plain function with no context argument. SetUp resets them all, so no test sees what another
// left.
TextElement gSelection{};
WindowRef gDocument = 0;
std::vector<AttribChangeRec> gChanges;

// A document window class that reports gSelection and records changes.
int32_t DocumentClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgGetAttrib) {
    // Only the text part is filled in; the other fields of the caller's record stay as the caller
    // set them.
    reinterpret_cast<AttribChangeRec*>(parameter)->text = gSelection;
    return 1;
  }
  if (message == kMsgSetAttrib) {
    // The record is copied, because it belongs to the sender and the tests look at it after the
    // command has returned.
    gChanges.push_back(*reinterpret_cast<AttribChangeRec*>(parameter));
    return 1;
  }
  // Messages other than the two attribute ones go to the fixture's own class, so the window
  // otherwise behaves as a plain test window.
  return kit::TestClass(message, object, parameter);
}
WindowRef CurrentDocument() { return gDocument; }

class TextCommands : public kit::Fixture {
 protected:
  void SetUp() override {
    kit::Fixture::SetUp();
    saved_ = NotebookServicesNow();
    // Value-initialised, so each service not set below is null while these tests run.
    NotebookServices ns{};
    ns.dataWindClass = DocumentClass;
    ns.currentDocumentWindow = CurrentDocument;
    SetNotebookServices(&ns);
    gSelection = TextElement{};
    gSelection.size = 12;
    gChanges.clear();
    gDocument = NewTestWindow();
    // The class procedure is swapped before the window is shown, so DocumentClass already answers
    // whatever showing it sends.
    SetWindowClassProc(gDocument, DocumentClass);
    Show(gDocument, R(50, 50, 400, 500));
  }
  void TearDown() override {
    // A queued reply that a test did not use up must not answer the font chooser in a later test.
    txt::ClearHeadlessFontReplies();
    gDocument = 0;
    SetNotebookServices(&saved_);
    kit::Fixture::TearDown();
  }
  NotebookServices saved_{};
};

TEST_F(TextCommands, EachStyleAndAlignmentSendsItsChange) {
  struct Case { char command[5]; uint32_t mask; uint8_t style, alignment; };
  const Case cases[] = {{"TBLD", 0x800, 1, 0},     {"TITC", 0x1000, 2, 0},   {"TPLN", 0x40000, 0, 0},
                        {"TALC", 0x80000, 0, 2}, {"TALJ", 0x80000, 0, 128},
                        {"TALD", 0x80000, 0, 0}};
  for (const Case& c : cases) {
    gChanges.clear();
    MenuCommand command = FourCC(c.command);
    // The mask also picks the routine: 0x80000 marks the alignment rows, and the other rows are
    // styles.
    if (c.mask == 0x80000) AlignmentItemDo(command);
    else StyleItemDo(command);
    ASSERT_EQ(gChanges.size(), 1u) << c.command;
    // The high bit 0x40000000 comes with each change, so TBLD is expected to send 0x40000800.
    EXPECT_EQ(+gChanges[0].changeMask, 0x40000000u | c.mask) << c.command;
    EXPECT_EQ(gChanges[0].fromCommand, 1);
    EXPECT_EQ(gChanges[0].text.style, c.style) << c.command;
    EXPECT_EQ(gChanges[0].text.alignment, c.alignment) << c.command;
  }
  // A data window takes no superscript: the command is refused, nothing sent.
  gChanges.clear();
  // The result is 1 even for a refused command, so only the empty gChanges shows that nothing was
  // sent.
  EXPECT_EQ(StyleItemDo(FourCC("TSUP")), 1);
  EXPECT_TRUE(gChanges.empty());
  // Item 5 gives 128, the value TALJ sends above; items 6 and 11 give 0, the value TALD sends.
  EXPECT_EQ(getAlignItem(5), 128);
  EXPECT_EQ(getAlignItem(6), 0);
  EXPECT_EQ(getAlignItem(10), 64);
  EXPECT_EQ(getAlignItem(11), 0);
}

// An item of the Text Color submenu goes by its menu and sends its colour;
// one past the colours sends nothing.
TEST_F(TextCommands, ATextColourItemSendsItsColour) {
  const MenuRef kept = gTextColorMenu;
  // The command carries a menu reference, so the global must hold a real menu for the item to be
  // matched with; the earlier one is put back at the end.
  gTextColorMenu = menus::NewMenu(55, "");
  auto choose = [](int16_t item) {
    return HandleCommandFromMenu(
        ev::Command{menus::kCommandFromMenu, TextColorItemCommand(item), gTextColorMenu, MenuItemIndex(item), 0});
  };
  EXPECT_EQ(choose(3), ev::kNoErr);
  ASSERT_EQ(gChanges.size(), 1u);
  EXPECT_EQ(+gChanges[0].changeMask, 0x40000400u);
  // Menu items count from 1 and colours from 0, so item 3 sends colour 2.
  EXPECT_EQ(gChanges[0].text.color, 2);
  gChanges.clear();
  EXPECT_EQ(choose(kMaxMenuColors + 1), ev::kNoErr);
  EXPECT_TRUE(gChanges.empty());
  menus::DisposeMenu(gTextColorMenu);
  gTextColorMenu = kept;
}

// A size item sends the selection's font and style at its size, as the font
// chooser sends an answer; an item that names no size sends nothing.
TEST_F(TextCommands, ASizeItemSendsTheSelectionsFontAndStyleAtItsSize) {
  gSelection.font = txt::FindFamilyByName("Times");
  gSelection.style = 1;
  EXPECT_EQ(SizeItemDo(FourCC("TS18")), 1);
  ASSERT_EQ(gChanges.size(), 1u);
  // 0x301 joins the bits 0x200, 0x100 and 0x1 in one change, the same mask the font chooser sends.
  EXPECT_EQ(+gChanges[0].changeMask, 0x40000301u);
  EXPECT_EQ(gChanges[0].text.font, gSelection.font);
  EXPECT_EQ(gChanges[0].text.style, 1);
  EXPECT_EQ(gChanges[0].text.size, 18);
  gChanges.clear();
  EXPECT_EQ(SizeItemDo(FourCC("TSZ?")), 1);
  EXPECT_TRUE(gChanges.empty());
}

TEST_F(TextCommands, AWindowOtherThanADrawingAllowsTheHorizontalAlignmentsAndDefault) {
  // 2 is the alignment TALC sends.
  gSelection.alignment = 2;
  EXPECT_EQ(AlignmentItemCheck(0, FourCC("TALC")), 1);
  EXPECT_EQ(AlignmentItemCheck(0, FourCC("TALD")), 1);
  EXPECT_EQ(AlignmentItemCheck(0, FourCC("TALJ")), 0);
  EXPECT_EQ(AlignmentItemCheck(0, FourCC("TALT")), 0);
  EXPECT_EQ(HideTextCheck(0, FourCC("TEXV")), 0) << "hidden text is for drawings";
  // With no document window even a horizontal alignment is refused.
  gDocument = 0;
  EXPECT_EQ(AlignmentItemCheck(0, FourCC("TALL")), 0);
}

TEST_F(TextCommands, TheFontChooserOpensOnTheSelectionAndSendsWhatIsAccepted) {
  gSelection.font = txt::FindFamilyByName("Times");
  txt::FontSelection chosen;
  chosen.family = txt::FindFamilyByName("Helvetica");
  chosen.style = 3;
  chosen.size = 300;
  // The reply is queued before the command, which takes it in place of a user's answer.
  txt::PushHeadlessFontReply(true, chosen);
  EXPECT_EQ(FontItemDo(FourCC("shfp")), 1);
  ASSERT_EQ(gChanges.size(), 1u);
  EXPECT_EQ(+gChanges[0].changeMask, 0x40000301u);
  EXPECT_EQ(gChanges[0].text.font, chosen.family);
  EXPECT_EQ(gChanges[0].text.style, 3);
  // Cut to its low byte, 300 would become 44; the size is held at 255 instead.
  EXPECT_EQ(gChanges[0].text.size, 255) << "a size byte holds at most 255 points";
  // Cancelled: nothing is sent.
  txt::PushHeadlessFontReply(false, chosen);
  FontItemDo(FourCC("shfp"));
  // gChanges was not cleared, so the one record is still the accepted choice.
  EXPECT_EQ(gChanges.size(), 1u);
}

}  // namespace
