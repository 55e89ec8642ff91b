// The data sheet from a user's seat, through the event queue and the menus'
// own routing: a table typed with Tab and Return, clicks that give the edit
// line the keys, and the Edit menu on a selection of cells.
#include <gtest/gtest.h>

#include <string>

#include "app/sort_dialog.h"
#include "file_commands_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/dialog_items.h"
#include "platform/menus/menu_tracking.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_geometry.h"
#include "ui/windows/clipboard.h"

namespace {

using filetest::Command;

constexpr uint16_t kDigitKeys[] = {29, 18, 19, 20, 21, 23, 22, 26, 28, 25};  // 0 to 9

class SheetRoad : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    KillScraps();
  }
  static WindowRef Window() { return GetCurrentDocumentWindow(); }
  static ControlRef EditLine() { return ControlRef(WindowStatePtr(Window())->editText); }

  static void Key(uint16_t code, char ch, uint32_t modifiers = 0) {
    ev::PostKeyDown(code, ch, modifiers);
    ev::PostKeyUp(code, ch, modifiers);
  }
  // Types the keys as a keyboard does: digits, Tab and Return.
  static void Keys(const std::string& keys) {
    for (char c : keys) {
      if (c == '\t') Key(kKeyTab, '\t');
      else if (c == '\n') Key(kKeyReturn, '\r');
      else Key(kDigitKeys[c - '0'], c);
    }
    ev::RunUntilIdle();
  }
  // Chooses the command's item of the menu bar, as a release over it does.
  static void Choose(MenuCommand command) {
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    ASSERT_TRUE(menus::GetIndMenuItemWithCommandID(0, command, 1, &menu, &item));
    menus::SendMenuCommand((int32_t(menus::GetMenuID(menu)) << 16) | item);
    ev::RunUntilIdle();
  }
  static std::string ItemText(MenuCommand command) {
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    if (!menus::GetIndMenuItemWithCommandID(0, command, 1, &menu, &item)) return "(no item)";
    return menus::GetMenuItemText(menu, item);
  }
  // The Undo item as its command key finds it (which asks for its state).
  static std::string UndoItemShown() {
    menus::MenuKey('z', ev::kCmdKey);
    return ItemText(FourCC("undo"));
  }
  static double Number(int16_t row, int16_t column) {
    tCell cell{};
    if (CellGet(Sheet()->data, &cell, row, column) != 0 || !(cell.flags & kCellValue)) return -1;
    return cell.number.value;
  }
  static std::string Row(int16_t row, int16_t columns) {
    std::string shown;
    for (int16_t c = 0; c < columns; ++c) shown += (c ? " " : "") + std::to_string(int(Number(row, c)));
    return shown;
  }
};

TEST_F(SheetRoad, ATableTypedWithTabAndReturnLandsWhole) {
  ASSERT_EQ(ctl::GetKeyboardFocus(Window()), EditLine());
  Keys("1\t2\t3\t4\n");
  EXPECT_EQ(Row(0, 4), "1 2 3 4");
  EXPECT_EQ(Sheet()->currentRow, 1);  // Return: one row down
  EXPECT_EQ(Sheet()->currentColumn, 3);
  EXPECT_EQ(ctl::GetKeyboardFocus(Window()), EditLine());
  Keys("8\n");
  EXPECT_EQ(Number(1, 3), 8);
}

TEST_F(SheetRoad, AClickOnACellOrOnTheEditLineGivesTheEditLineItsKeys) {
  ctl::ClearKeyboardFocus(Window());
  ClickCell(2, 1);
  EXPECT_EQ(Sheet()->currentRow, 2);
  EXPECT_EQ(Sheet()->currentColumn, 1);
  EXPECT_EQ(ctl::GetKeyboardFocus(Window()), EditLine());
  Keys("5\n");
  EXPECT_EQ(Number(2, 1), 5);

  ctl::ClearKeyboardFocus(Window());
  Rect line = ctl::GetControlBounds(EditLine());
  PostClick(Point{int16_t((line.top + line.bottom) / 2), int16_t(line.left + 20)});
  EXPECT_EQ(ctl::GetKeyboardFocus(Window()), EditLine());
  Keys("6\n");
  EXPECT_EQ(Number(3, 1), 6);
}

TEST_F(SheetRoad, TheEditMenuActsOnSelectedCellsAndUndoBringsThemBack) {
  Keys("1\t2\n");
  ClickCell(1, 0);
  Keys("3\t4\n");
  ASSERT_EQ(Row(0, 2) + "/" + Row(1, 2), "1 2/3 4");

  // A selection made with the mouse: Clear empties those cells, Undo puts
  // them back and names what it undoes.
  ClickCell(0, 0);
  ClickCell(1, 1, ev::kShiftKey);
  ASSERT_EQ(Sheet()->selBottom, 1);
  ASSERT_EQ(Sheet()->selRight, 1);
  Choose(FourCC("clea"));
  EXPECT_EQ(Row(0, 2) + "/" + Row(1, 2), "-1 -1/-1 -1");
  Choose(FourCC("undo"));
  EXPECT_EQ(Row(0, 2) + "/" + Row(1, 2), "1 2/3 4");

  // Copy by its key: the cells, not the edit line's text, are on the
  // clipboard, and the edit line keeps its text.
  const std::string shown = ctl::GetEditText(EditLine());
  Key(8, 'c', ev::kCmdKey);
  ev::RunUntilIdle();
  ASSERT_EQ(ourClipBoard.kind, kClipCells);  // the two by two cells Undo selected
  EXPECT_EQ(CellSizeRows(CellGetSize(ourClipBoard.data)), 1);
  EXPECT_EQ(CellSizeColumns(CellGetSize(ourClipBoard.data)), 1);
  EXPECT_EQ(ctl::GetEditText(EditLine()), shown);

  // Cut takes the cells away and the Undo item says so.
  Choose(FourCC("cut "));
  EXPECT_EQ(Number(0, 1), -1);
  EXPECT_EQ(UndoItemShown(), "Undo Cut");
  Choose(FourCC("undo"));
  EXPECT_EQ(Number(0, 1), 2);
}

// While the edit line holds typing of its own, the commands are its.
TEST_F(SheetRoad, WhileTypingTheEditCommandsActOnTheEditLine) {
  Keys("1\t2\n");
  ClickCell(0, 0);
  ClickCell(0, 1, ev::kShiftKey);
  Keys("77");
  EXPECT_EQ(ctl::GetEditText(EditLine()), "77");
  Choose(FourCC("sall"));
  Choose(FourCC("clea"));
  EXPECT_EQ(ctl::GetEditText(EditLine()), "");
  EXPECT_EQ(Row(0, 2), "1 2");
}

// Transpose exchanges the rows and columns of the whole sheet, whatever is
// selected: the cells beside and below the selection turn with it.
TEST_F(SheetRoad, TransposeWithCellsSelectedTurnsTheWholeSheet) {
  for (int16_t r = 0; r < 4; ++r)
    for (int16_t c = 0; c < 3; ++c) Type(r, c, std::to_string(10 * r + c + 11));
  Type(0, 4, "99");
  Type(5, 0, "98");
  ClickCell(1, 1);
  ClickCell(2, 2, ev::kShiftKey);
  Choose(FourCC("TRNS"));
  EXPECT_EQ(Row(0, 6), "11 21 31 41 -1 98");
  EXPECT_EQ(Row(1, 4), "12 22 32 42");
  EXPECT_EQ(Row(2, 4), "13 23 33 43");
  EXPECT_EQ(Number(4, 0), 99);
  EXPECT_EQ(UndoItemShown(), "Undo Transpose");
  Choose(FourCC("undo"));
  EXPECT_EQ(Row(0, 5), "11 12 13 -1 99");
  EXPECT_EQ(Number(5, 0), 98);
}

// The Sort dialog answered: the first key is the selection's first column.
void SortByFirstColumn(WindowRef dialog) {
  ctl::SetControlValue(ItemControlByID(DialogItemsOf(dialog), kSortFirstKeyItem), 2);
  ev::PostKeyDown(kKeyReturn, '\r', 0);
  ev::PostKeyUp(kKeyReturn, '\r', 0);
}

TEST_F(SheetRoad, SortMovesOnlyTheSelectedColumnsAndUndoSaysSort) {
  Type(0, 1, "Sales");
  const char* titles[] = {"East", "West", "North"};
  const char* values[] = {"30", "10", "20"};
  for (int16_t r = 0; r < 3; ++r) {
    Type(int16_t(r + 1), 0, titles[r]);
    Type(int16_t(r + 1), 1, values[r]);
  }
  Type(0, 3, "5");  // a transposed cell leaves a record the sort replaces
  ClickCell(0, 3);
  Choose(FourCC("TRNS"));
  Choose(FourCC("TRNS"));  // the sheet turned back, its cells records anew
  ASSERT_EQ(UndoItemShown(), "Undo Transpose");

  ClickCell(0, 1);  // the values only
  ClickCell(3, 1, ev::kShiftKey);
  SetSortDialogHook(SortByFirstColumn);
  Choose(FourCC("SORT"));
  SetSortDialogHook(nullptr);
  EXPECT_EQ(Row(1, 2) + "/" + Row(2, 2) + "/" + Row(3, 2), "-1 10/-1 20/-1 30");
  EXPECT_EQ(Text(1, 0) + "," + Text(2, 0) + "," + Text(3, 0), "East,West,North");  // not selected
  EXPECT_EQ(Text(0, 1), "Sales");  // the title row stays
  EXPECT_EQ(UndoItemShown(), "Undo Sort");
  Choose(FourCC("undo"));
  EXPECT_EQ(Text(1, 0) + "," + Text(2, 0) + "," + Text(3, 0), "East,West,North");
  EXPECT_EQ(Number(1, 1), 30);
  EXPECT_EQ(UndoItemShown(), "Redo Sort");

  // A cancelled sort leaves nothing to undo.
  SetSortDialogHook([](WindowRef) {
    ev::PostKeyDown(53, 27, 0);
    ev::PostKeyUp(53, 27, 0);
  });
  Choose(FourCC("SORT"));
  SetSortDialogHook(nullptr);
  EXPECT_EQ(UndoItemShown(), "Can\u2019t Undo");
}

}  // namespace
