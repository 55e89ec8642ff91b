// The Edit menu's commands on a data sheet and the clipboard, and the quit
// path: every changed document asked about in turn, a Cancel that keeps
// the program running, and the ask-to-save alert as the user sees it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "app/command_table.h"
#include "app/edit_commands.h"
#include "docfiles/required_events.h"
#include "file_commands_fixture.h"
#include "platform/clock/clock.h"
#include "platform/events/timers.h"
#include "platform/scrap/scrap.h"
#include "tests/support/reference_images.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/clipboard.h"

namespace {

using filetest::Command;
using filetest::Contents;

class EditCommands : public filetest::Files {};

TEST_F(EditCommands, UndoAndRedoOfATypedCell) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_FALSE(Enabled(FourCC("undo")));
  Type(0, 0, "first");
  Type(0, 0, "second");
  ASSERT_TRUE(Enabled(FourCC("undo")));
  EXPECT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(Text(0, 0), "first");
  EXPECT_EQ(Command(FourCC("undo")), ev::kNoErr);  // now redo
  EXPECT_EQ(Text(0, 0), "second");
}

TEST_F(EditCommands, CutCopyPasteClearAndSelectAllActOnTheSheetAndTheClipboard) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  KillScraps();
  Select(0, 0, 0, 0);
  for (MenuCommand c : {FourCC("cut "), FourCC("copy"), FourCC("clea"), FourCC("past")})
    EXPECT_FALSE(Enabled(c)) << c;  // nothing there
  Type(0, 0, "a");
  Type(0, 1, "b");
  Type(1, 0, "c");
  Type(1, 1, "d");

  // Select All takes the cells that hold something.
  ASSERT_EQ(Command(FourCC("sall")), ev::kNoErr);
  EXPECT_EQ(Sheet()->selTop, 0);
  EXPECT_EQ(Sheet()->selBottom, 1);
  EXPECT_EQ(Sheet()->selRight, 1);

  // Copy: the program's own cells on the clipboard, pasted elsewhere.
  Select(0, 0, 0, 1);
  ASSERT_EQ(Command(FourCC("copy")), ev::kNoErr);
  EXPECT_EQ(ourClipBoard.kind, kClipCells);
  Select(5, 0, 5, 0);
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(5, 0), "a");
  EXPECT_EQ(Text(5, 1), "b");
  // Other programs have them at once, as tab-delimited text.
  std::string utxt;
  ASSERT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &utxt), kNoErr);
  EXPECT_EQ(utxt, std::string("a\0\t\0b\0", 6));

  // Cut empties the cells; Undo puts them back, and Redo takes them again.
  Select(1, 0, 1, 1);
  ASSERT_EQ(Command(FourCC("cut ")), ev::kNoErr);
  EXPECT_EQ(Text(1, 0), "");
  EXPECT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(Text(1, 0), "c");
  EXPECT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(Text(1, 1), "");
  Select(7, 0, 7, 0);
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(7, 1), "d");

  // Clear empties without touching the clipboard.
  Select(5, 0, 5, 1);
  ASSERT_EQ(Command(FourCC("clea")), ev::kNoErr);
  EXPECT_EQ(Text(5, 0), "");
  Select(9, 0, 9, 0);
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(9, 0), "c");

  // Text another program put on the clipboard is pasted as cells.
  KillScraps();
  const std::u16string text = u"x\ty\nz\tw\n";
  ASSERT_EQ(QPPutScrap(int32_t(text.size() * 2), scrap::kUnicodeTextFlavor, text.data()), kNoErr);
  Select(12, 0, 12, 0);
  ASSERT_TRUE(Enabled(FourCC("past")));
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(12, 1), "y");
  EXPECT_EQ(Text(13, 0), "z");
  EXPECT_TRUE(Dirty());
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked[0];
}

// A paste takes whatever was put on the clipboard last: another program's
// text over the program's older cells, the program's next copy over that
// text, and cells another copy of the program put there in its own form.
TEST_F(EditCommands, PasteTakesTheNewestClipboardWhoeverWroteIt) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  Type(0, 0, "a");
  Type(0, 1, "2.5");
  Select(0, 0, 0, 1);
  ASSERT_EQ(Command(FourCC("copy")), ev::kNoErr);
  std::string ownCells;
  ASSERT_EQ(scrap::Get(kCellsFlavor, &ownCells), kNoErr);

  const std::u16string theirs = u"x\ty\nz";
  scrap::TakeExternal({{scrap::kUnicodeTextFlavor,
                        std::string(reinterpret_cast<const char*>(theirs.data()), theirs.size() * 2)}});
  scrap::ScrapRef outside = scrap::Current();
  Select(3, 0, 3, 0);
  ASSERT_TRUE(Enabled(FourCC("past")));
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(3, 0), "x");
  EXPECT_EQ(Text(3, 1), "y");
  EXPECT_EQ(Text(4, 0), "z");
  EXPECT_EQ(scrap::Current(), outside) << "pasting leaves the other program's clipboard as it is";
  Select(6, 0, 6, 0);
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(6, 1), "y");

  Select(0, 0, 0, 1);
  ASSERT_EQ(Command(FourCC("copy")), ev::kNoErr);
  Select(9, 0, 9, 0);
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(9, 0), "a");

  // From another copy of the program: its cells, not its text.
  const std::u16string text = u"not these";
  scrap::TakeExternal({{scrap::kUnicodeTextFlavor, std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2)},
                       {kCellsFlavor, ownCells}});
  Select(11, 0, 11, 0);
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(11, 0), "a");
  tCell value{};
  ASSERT_EQ(CellGet(Sheet()->data, &value, 11, 1), 0);
  EXPECT_TRUE(value.flags & kCellValue);
  EXPECT_EQ(+value.number.value, 2.5);
}

TEST_F(EditCommands, DuplicateIsOfferedOnlyWhereTheWindowDuplicates) {
  EXPECT_FALSE(Enabled(FourCC("DUPL")));  // no document
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  Type(0, 0, "a");
  Select(0, 0, 0, 0);
  EXPECT_FALSE(Enabled(FourCC("DUPL")));  // a data sheet has nothing to duplicate
  MenuCommandRecord record{0, FourCC("copy")};
  EXPECT_EQ(GenericMenuCheck(&record), 1);
  EXPECT_EQ(record.window, GetCurrentDocumentWindow());
}

TEST_F(EditCommands, TheClipboardItemShowsAndHidesTheClipboardWindow) {
  MenuRef menu = menus::NewMenu(161, "Edit");
  MenuItemIndex item = menus::AppendMenuItem(menu, "Clipboard", FourCC("SCLP"));
  ASSERT_NE(ClipWindow, 0u);
  EXPECT_EQ(ClipboardItemCheck(menu, FourCC("SCLP")), 1);
  EXPECT_EQ(menus::GetMenuItemText(menu, item), "Show Clipboard");
  ASSERT_EQ(Command(FourCC("SCLP")), ev::kNoErr);
  EXPECT_TRUE(win::IsWindowVisible(ClipWindow));
  ClipboardItemCheck(menu, FourCC("SCLP"));
  EXPECT_EQ(menus::GetMenuItemText(menu, item), "Hide Clipboard");
  ASSERT_EQ(Command(FourCC("SCLP")), ev::kNoErr);
  EXPECT_FALSE(win::IsWindowVisible(ClipWindow));
  menus::DisposeMenu(menu);
}

class Quitting : public filetest::Files {
 protected:
  // Three saved notebooks, each changed afterwards; the second current.
  void ThreeChanged() {
    for (int i = 0; i < 3; ++i) {
      paths[i] = home_ + "/Doc" + std::to_string(i + 1) + ".qp7";
      MakeSaved(paths[i], {"saved"});
      Type(0, 0, "changed");
      saved[i] = Contents(paths[i]);
      windows[i] = GetCurrentDocumentWindow();
    }
    SwitchToDoc(GetDocumentIndexForQPDocWindow(windows[1]));
    filetest::asked.clear();
  }
  bool DirtyAt(int i) {
    return DocEntryAt(GetDocumentIndexForQPDocWindow(windows[i]))->flags & kDocChanged;
  }
  std::string paths[3], saved[3];
  WindowRef windows[3] = {};
};

TEST_F(Quitting, CancelAtTheSecondKeepsTheProgramRunningAndTheThirdUnasked) {
  ThreeChanged();
  filetest::answers = {2, 3};  // Don't Save, Cancel
  EXPECT_EQ(HandleQuit(), kUserCanceledErr);
  ASSERT_EQ(filetest::asked.size(), 2u);
  EXPECT_EQ(filetest::asked[0], "Save changes to \u201CDoc1.qp7\u201D before quitting?");
  EXPECT_EQ(filetest::asked[1], "Save changes to \u201CDoc2.qp7\u201D before quitting?");
  EXPECT_EQ(GetCurrentDocumentWindow(), windows[1]);  // as before the quit
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(DirtyAt(i)) << i;
    EXPECT_EQ(Contents(paths[i]), saved[i]) << i;
  }
}

TEST_F(Quitting, SaveAndDontSaveAreEachForTheirOwnDocument) {
  ThreeChanged();
  filetest::answers = {1, 2, 2};  // Save the first only
  EXPECT_EQ(HandleQuit(), 0);
  EXPECT_EQ(filetest::asked.size(), 3u);
  EXPECT_NE(Contents(paths[0]), saved[0]);
  EXPECT_FALSE(DirtyAt(0));
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(Contents(paths[i]), saved[i]) << i;
    EXPECT_TRUE(DirtyAt(i)) << i;
  }
}

TEST_F(Quitting, TheShiftKeyDiscardsNothingUnasked) {
  ThreeChanged();
  ev::SetKeyState(ev::kKeyCodeShift, true);
  filetest::answers = {3};
  EXPECT_EQ(HandleQuit(), kUserCanceledErr);
  ev::SetKeyState(ev::kKeyCodeShift, false);
  EXPECT_EQ(filetest::asked.size(), 1u);
}

// What the user does once the alert is up: its picture taken, then a click.
struct AtTheAlert {
  cairo_surface_t* shot = nullptr;
  int16_t click = 0;
};
void RenderAndClick(EventLoopTimerRef, void* data) {
  auto* at = static_cast<AtTheAlert*>(data);
  WindowRef w = win::GetModalWindow();
  if (!w) return;
  // The alert's window on white, as the window server shows it.
  gfx::Port port = win::GetWindowPort(w);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  gfx::EraseRect(win::GetWindowPortBounds(w));
  gfx::SetPort(saved);
  ctl::DrawControls(w);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  at->shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* copy = cairo_create(at->shot);
  cairo_set_source_surface(copy, s, 0, 0);
  cairo_paint(copy);
  cairo_destroy(copy);
  ControlRef button = 0;
  ctl::GetControlByID(w, {alerts::kAlertControlSignature, at->click}, &button);
  Rect b = ctl::GetControlBounds(button);
  Point where = win::LocalToGlobal(w, Point{int16_t(b.top + 5), int16_t(b.left + 5)});
  ev::PostMouseDown(where, 0);
  ev::PostMouseUp(where, 0);
}

TEST_F(EditCommands, TheAskToSaveAlertLooksAsItsReferenceAndDontSaveGoesOn) {
  const std::string path = home_ + "/Quarterly Report.qp7";
  MakeSaved(path, {"saved"});
  Type(0, 0, "changed");
  const std::string before = Contents(path);
  alerts::SetAlertAnswerer(nullptr, nullptr);
  AtTheAlert at;
  at.click = 2;  // Don't Save
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0.1, 0, &RenderAndClick, &at, &timer);
  EXPECT_EQ(RequestSaving(true), 1);
  ev::RemoveEventLoopTimer(timer);
  EXPECT_EQ(Contents(path), before);
  ASSERT_NE(at.shot, nullptr);
  // By hand: three buttons along the bottom, ink in the message area.
  refimages::Box ink = refimages::InkBounds(at.shot, 0xFFFFFF, {70, 14, 420, 86});
  EXPECT_GT(ink.right - ink.left, 150);
  refimages::Box buttons = refimages::InkBounds(at.shot, 0xFFFFFF, {60, 90, 430, 122});
  EXPECT_LE(buttons.left, 72);
  EXPECT_GE(buttons.right, 418);
  const std::string name = "ask_save_alert.png";
  EXPECT_LT(refimages::CompareWithReference(at.shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(at.shot);
}

}  // namespace
