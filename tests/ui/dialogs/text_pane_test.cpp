// The text pane: UTF-16 offsets across emoji and Japanese text, undo and
// redo, typing, Tab, the clipboard, encoded text and the font it brings,
// read-only panes, contents handles and how a pane looks.
#include <cairo.h>

#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/scrap/scrap.h"
#include "platform/text/fonts.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/text_pane.h"

namespace {

// Japanese, an emoji (a surrogate pair) and Latin letters: 3 + 2 + 3 units.
const std::u16string kMixed = u"日本語\U0001F600abc";

struct TextPanes : Dialogs {
  WindowRef w = 0;
  ControlRef pane = 0, field = 0;
  void SetUp() override {
    Dialogs::SetUp();
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, Rect{100, 100, 260, 400}, &w), 0);
    ControlRef root = 0;
    ctl::CreateRootControl(w, 0, &root);
    ASSERT_EQ(mUPCreateControl(w, Rect{10, 10, 110, 290}, &pane), 0);
    ctl::ControlLayout edit;
    edit.kind = ctl::kEditText;
    edit.bounds = Rect{124, 10, 146, 290};
    ctl::CreateControl(w, edit, &field);
    win::ShowWindow(w);
    win::SelectWindow(w);
    gfx::SetPort(win::GetWindowPort(w));
  }
  void TearDown() override {
    mUPCloseControl(pane);
    Dialogs::TearDown();
  }
  std::u16string Text() {
    std::u16string s;
    mUPGetCFStringText(pane, &s);
    return s;
  }
  std::pair<int32_t, int32_t> Sel() {
    int32_t a = -1, b = -1;
    mUPGetSelection(pane, &a, &b);
    return {a, b};
  }
  void Focus() { ctl::SetKeyboardFocus(w, pane, ctl::kUserPaneClickedPart); }
  // A read-only pane beside the others; 0 when it could not be opened.
  ControlRef ReadOnlyPane() {
    ControlRef shown = 0;
    ctl::ControlLayout layout;
    layout.kind = ctl::kUserPane;
    layout.bounds = Rect{10, 300, 60, 390};
    ctl::CreateControl(w, layout, &shown);
    return mUPOpenReadOnlyControl(shown) == 0 ? shown : 0;
  }
  static void Type(char c, uint16_t code = 0, uint32_t modifiers = 0) {
    ev::PostKeyDown(code, c, modifiers);
    ev::PostKeyUp(code, c, modifiers);
    ev::RunUntilIdle();
  }
  static void Command(OSType id) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e);
    ev::Command cmd{0, id, 0, 0, 0};
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof cmd, &cmd);
    ev::SendEventToTarget(e, win::GetWindowEventTarget(win::GetUserFocusWindow()));
    ev::ReleaseEvent(e);
  }
  // Whether the Edit menu offers the command now, as the menu's status
  // update asks the focused window.
  bool Offered(OSType id) {
    MenuRef edit = menus::NewMenu(129, "Edit");
    MenuItemIndex item = menus::AppendMenuItem(edit, "Item", id);
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassCommand, ev::kCommandUpdateStatus, 0, &e);
    ev::Command cmd{menus::kCommandFromMenu, id, edit, item, 0};
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof cmd, &cmd);
    EXPECT_EQ(ev::SendEventToTarget(e, win::GetWindowEventTarget(w)), 0);
    bool on = menus::IsMenuItemEnabled(edit, item);
    ev::ReleaseEvent(e);
    menus::DisposeMenu(edit);
    return on;
  }
  // The font family and size a pane's contents carry (magic, version,
  // family, size, ... in big-endian order).
  static std::pair<int16_t, int16_t> FontAndSize(ControlRef of) {
    Handle contents = nullptr;
    if (mUPGetContents(of, &contents) != 0) return {-1, -1};
    const auto* b = reinterpret_cast<const uint8_t*>(*contents);
    std::pair<int16_t, int16_t> answer{int16_t(b[6] << 8 | b[7]), int16_t(b[8] << 8 | b[9])};
    DeleteHandle(contents);
    return answer;
  }
};

TEST_F(TextPanes, OffsetsCountUTF16UnitsAcrossEmojiAndJapanese) {
  ASSERT_TRUE(IsmUPControl(pane));
  EXPECT_FALSE(IsmUPControl(field));
  mUPSetCFStringText(pane, kMixed);
  EXPECT_EQ(Text().size(), 8u);
  EXPECT_EQ(Sel(), std::make_pair(8, 8));
  mUPSetSelection(pane, 3, 5);
  Handle selected = nullptr;
  ASSERT_EQ(mUPGetSelectedText(pane, &selected), 0);
  ASSERT_EQ(mem::GetSize(selected), 4);
  EXPECT_EQ(std::memcmp(*selected, u"\U0001F600", 4), 0);
  DeleteHandle(selected);
  mUPSetSelection(pane, 4, 4);  // inside the pair: its start
  EXPECT_EQ(Sel(), std::make_pair(3, 3));
  Focus();
  Type(29, 124);  // right arrow: over the whole emoji
  EXPECT_EQ(Sel(), std::make_pair(5, 5));
  Type(8, 51);  // backspace takes both halves
  EXPECT_EQ(Text(), u"日本語abc");
  Type(28, 123);
  Type(28, 123);
  Type('x');
  EXPECT_EQ(Text(), u"日x本語abc");
  EXPECT_EQ(Sel(), std::make_pair(2, 2));
  Handle all = nullptr;
  mUPGetText(pane, &all);
  EXPECT_EQ(mem::GetSize(all), 2 * 7);
  DeleteHandle(all);
}

// An input method's commit arrives as one text input event, as the desktop
// posts it: the focused pane takes each run whole, Mac Roman or not, and
// leaves control characters out; a read-only pane and an unfocused one take
// nothing.
TEST_F(TextPanes, CommittedTextOfAnyScriptGoesInWhole) {
  Focus();
  Type('a');
  ev::PostUnicodeText("\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", 0);  // Ωμέγα
  ev::RunUntilIdle();
  ev::PostUnicodeText("\xE6\x97\xA5\r\xE6\x9C\xAC", 0);  // 日, a return, 本
  ev::RunUntilIdle();
  EXPECT_EQ(Text(), u"aΩμέγα日本");
  EXPECT_EQ(Sel(), std::make_pair(8, 8));
  Command(ev::Code("undo"));
  EXPECT_EQ(Text(), u"aΩμέγα");

  ctl::SetKeyboardFocus(w, field, ctl::kEditTextPart);
  ev::PostUnicodeText("\xE6\x97\xA5", 0);
  ev::RunUntilIdle();
  EXPECT_EQ(Text(), u"aΩμέγα");

  const ControlRef shown = ReadOnlyPane();
  ASSERT_TRUE(shown);
  ctl::SetKeyboardFocus(w, shown, ctl::kUserPaneClickedPart);
  ev::PostUnicodeText("\xE6\x97\xA5", 0);
  ev::RunUntilIdle();
  std::u16string s;
  mUPGetCFStringText(shown, &s);
  EXPECT_EQ(s, u"");
  mUPDisposeControl(shown);
}

TEST_F(TextPanes, UndoAndRedoRestoreEachEdit) {
  Focus();
  Type('a');
  Type('b');
  mUPSetCFStringText(pane, u"語");
  mUPSetSelection(pane, 0, 1);
  Type(127, 117);  // forward delete of the selection
  const std::u16string states[] = {u"", u"a", u"ab", u"ab語", u"b語"};
  EXPECT_EQ(Text(), states[4]);
  EXPECT_FALSE(Offered(ev::Code("redo")));
  for (int i = 3; i >= 0; --i) {
    ASSERT_TRUE(Offered(ev::Code("undo"))) << i;
    Command(ev::Code("undo"));  // the Edit menu's Undo reaches the focused pane
    EXPECT_EQ(Text(), states[i]) << i;
  }
  EXPECT_FALSE(Offered(ev::Code("undo")));
  Command(ev::Code("undo"));
  EXPECT_EQ(Text(), states[0]);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(Offered(ev::Code("redo"))) << i;
    Command(ev::Code("redo"));
    EXPECT_EQ(Text(), states[i]) << i;
  }
  EXPECT_FALSE(Offered(ev::Code("redo")));
  Command(ev::Code("undo"));
  EXPECT_EQ(Text(), states[3]);
  EXPECT_TRUE(Offered(ev::Code("redo")));
  Type('z');  // a new edit forgets what could be redone
  EXPECT_FALSE(Offered(ev::Code("redo")));
}

TEST_F(TextPanes, TabMovesTheFocusOnInsteadOfInsertingATab) {
  Focus();
  Type('q');
  Type('\t', 48);
  EXPECT_EQ(Text(), u"q");
  EXPECT_EQ(ctl::GetKeyboardFocus(w), field);
  // A click on the pane takes the focus back and places the caret.
  Rect b = ctl::GetControlBounds(pane);
  Point g = win::LocalToGlobal(w, Point{int16_t(b.top + 8), int16_t(b.left + 3)});
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(ctl::GetKeyboardFocus(w), pane);
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
}

TEST_F(TextPanes, CopyAndCutGoToTheClipboardAndPasteNeedsText) {
  mUPSetCFStringText(pane, kMixed);
  mUPSetSelection(pane, 0, 3);
  Focus();
  mUPDoEditCommand(pane, kPaneCopy);
  std::string bytes;
  ASSERT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &bytes), 0);
  EXPECT_EQ(bytes.size(), 6u);
  EXPECT_EQ(std::memcmp(bytes.data(), u"日本語", 6), 0);
  mUPDoEditCommand(pane, kPaneCut);
  EXPECT_EQ(Text(), u"\U0001F600abc");
  mUPSetSelection(pane, 2, 2);
  mUPDoEditCommand(pane, kPanePaste);
  EXPECT_EQ(Text(), u"\U0001F600日本語abc");
  // With nothing on the clipboard the Edit menu's Paste is off.
  scrap::Clear();
  EXPECT_FALSE(Offered(ev::Code("past")));
}

TEST_F(TextPanes, EncodedTextBringsItsScriptsFontOnlyWhenItReplacesEverything) {
  mUPSetTextFont(pane, 3);
  mUPSetCFStringText(pane, u"Hello");
  mUPSelectAll(pane);
  const char roman[] = "Caf\x8E";  // MacRoman e-acute
  EXPECT_EQ(mUPSetEncodedText(pane, roman, 4, kApplicationEncoding), 0);
  EXPECT_EQ(Text(), u"Café");
  EXPECT_EQ(FontAndSize(pane).first, txt::kSystemFont);
  mUPSetTextFont(pane, 3);
  mUPSetSelection(pane, 0, 1);
  EXPECT_EQ(mUPSetEncodedText(pane, "\x93\xfa", 2, kTextEncodingShiftJIS), 0);  // 日
  EXPECT_EQ(Text(), u"日afé");
  EXPECT_EQ(FontAndSize(pane).first, 3);
  mUPSetSelection(pane, 1, 3);
  EXPECT_EQ(mUPSetEncodedText(pane, nullptr, 0, kApplicationEncoding), 0);
  EXPECT_EQ(Text(), u"日é");
  EXPECT_EQ(FontAndSize(pane).first, 3);
  Handle out = nullptr;
  TextEncoding used = 99, roman0 = kTextEncodingMacRoman;
  ASSERT_EQ(mUPGetEncodedText(pane, &out, &used, &roman0), 0);  // 日 has no MacRoman form
  EXPECT_EQ(used, TextEncoding(kTextEncodingUTF8));
  EXPECT_EQ(std::string(*out, size_t(mem::GetSize(out))), "日é");
  DeleteHandle(out);
}

// A dialog's text pane item is set and read whole through its item; any
// other item is left alone and answers no text.
TEST_F(TextPanes, APaneItemIsSetAndReadWholeThroughItsItem) {
  Handle h = NewZeroHandle(int32_t(sizeof(DialogItemList) + 2 * sizeof(DialogItem)));
  ASSERT_TRUE(h);
  DialogItemListH list(h);
  (*list)->window = w;
  (*list)->itemCount = 2;
  ItemOf(list, 1)->flags = kItemTextPane;
  ItemOf(list, 1)->control = pane;
  ItemOf(list, 2)->control = field;
  mUPSetCFStringText(pane, u"old text");
  SetNewTEText(list, 1, "Caf\x8E", 4, kApplicationEncoding);
  EXPECT_EQ(Text(), u"Caf\u00e9");  // all of it replaced
  Handle out = nullptr;
  TextEncoding used = 99;
  ASSERT_EQ(GetTEText(list, 1, &out, nullptr, &used), 0);
  ASSERT_TRUE(out);
  EXPECT_NE(used, TextEncoding(99));
  DeleteHandle(out);
  SetNewTEText(list, 2, "x", 1, kApplicationEncoding);
  EXPECT_EQ(ctl::GetEditText(field), "");
  EXPECT_EQ(GetTEText(list, 2, &out, nullptr, &used), 0);
  EXPECT_EQ(out, Handle(nullptr));
  DeleteHandle(h);
}

TEST_F(TextPanes, AReadOnlyPaneTakesFontsButNoTyping) {
  const ControlRef shown = ReadOnlyPane();
  ASSERT_TRUE(shown);
  mUPSetCFStringText(shown, u"Version 7");
  EXPECT_EQ(mUPSetTextSize(shown, 18), 0);
  EXPECT_EQ(FontAndSize(shown).second, 18);
  ctl::SetKeyboardFocus(w, shown, ctl::kUserPaneClickedPart);
  Type('x');
  Command(ev::Code("clea"));
  std::u16string s;
  mUPGetCFStringText(shown, &s);
  EXPECT_EQ(s, u"Version 7");
  mUPDisposeControl(shown);
  EXPECT_FALSE(ctl::IsValidControl(shown));
}

TEST_F(TextPanes, ContentsPassThroughAHandleAndNoFile) {
  mUPSetCFStringText(pane, kMixed);
  mUPSetTextSize(pane, 20);
  Handle contents = nullptr;
  ASSERT_EQ(mUPGetContents(pane, &contents), 0);
  mUPSelectAll(pane);
  mUPDoEditCommand(pane, kPaneClear);
  mUPSetTextSize(pane, 9);
  ASSERT_EQ(mUPSetContents(pane, contents), 0);
  EXPECT_EQ(Text(), kMixed);
  EXPECT_EQ(FontAndSize(pane).second, 20);
  // A handle cut short, or claiming more text than it holds, is refused.
  mem::SetSize(contents, mem::GetSize(contents) - 3);
  EXPECT_EQ(mUPSetContents(pane, contents), -50);
  EXPECT_EQ(mUPGetContents(pane, nullptr), -50);
  EXPECT_EQ(mUPSetContents(pane, nullptr), -50);
  DeleteHandle(contents);
}

TEST_F(TextPanes, APaneLooksAsItsReferenceShows) {
  mUPSetTextSize(pane, 14);
  mUPSetCFStringText(pane, u"Growth in 2024 \U0001F4C8 was strong; the second line wraps at the pane's edge.");
  mUPSetSelection(pane, 0, 6);
  Focus();
  cairo_surface_t* s = Render(w);
  // The selection's highlight lies under the first word, inside the pane.
  EXPECT_NE(refimages::PixelAt(s, 14, 14), 0xFFFFFFu);
  EXPECT_EQ(refimages::PixelAt(s, 280, 100), 0xFFFFFFu);
  std::string name = "text_pane.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.02);
}

}  // namespace
