// Editing a data sheet as a user does: a table typed with Tab and Return,
// Clear on a dragged selection and Undo, Transpose of the sheet, and Undo
// after a Sort; each checked in the file the program saves. A save commits
// the step Undo has, so each Undo comes before the save that shows it.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::CellPlace;
using journey::Journey;
using journey::MenuItemY;
using journey::SavedSheet;

// Items of the Edit and Data menus, counted from 0, and the separators
// above them.
constexpr int kUndoItem = 0;
constexpr int kClearItem = 6, kClearSeparators = 1;
constexpr int kSortItem = 9, kTransposeItem = 10, kDataSeparators = 2;

class SheetJourney : public Journey {
 protected:
  // Saves under a new name with Save As and reads the sheet back.
  SavedSheet SaveAndRead(const std::string& name, int rows, int columns) {
    // The notebook's window has the keys again once a dialog has gone.
    if (Focus(window_) != 0 || Key("ctrl+shift+s") != 0) return {};
    const std::string path = home_ + "/" + name + ".qp7";
    if (!AnswerFileDialog("Save", path)) return {};
    if (WaitForWindow(name + ".qp7:Data").empty()) return {};
    return journey::ReadSavedSheet(path, rows, columns);
  }
  // The cells of a row from column 1 (A) on, separated by spaces.
  static std::string Row(const SavedSheet& s, int row, int columns) {
    std::string shown;
    for (int c = 1; c <= columns; ++c) shown += (c > 1 ? " " : "") + (s.cells[row][c].empty() ? "." : s.cells[row][c]);
    return shown;
  }
  // Types the rows of a table from A1 with Tab between cells; each row is
  // started by a click on its first cell.
  void TypeTable(const std::vector<std::vector<std::string>>& rows, int firstColumn = 1) {
    for (size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(ClickCell(firstColumn, int(r) + 1), 0);
      for (size_t c = 0; c < rows[r].size(); ++c) {
        ASSERT_EQ(Type(rows[r][c]), 0);
        ASSERT_EQ(Key(c + 1 < rows[r].size() ? "Tab" : "Return"), 0);
      }
    }
  }
};

TEST_F(SheetJourney, ATableTypedWithTabAndReturnLandsWhole) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Key(std::vector<std::string>{"1", "Tab", "2", "Tab", "3", "Tab", "4", "Return"}), 0);
  // Return went one row down: the next key types into D2.
  ASSERT_EQ(Key(std::vector<std::string>{"5", "Return"}), 0);
  SavedSheet saved = SaveAndRead("typed", 2, 4);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(Row(saved, 1, 4), "1 2 3 4");
  EXPECT_EQ(Row(saved, 2, 4), ". . . 5");
}

TEST_F(SheetJourney, ClearOnASelectionEmptiesItsCellsAndUndoBringsThemBack) {
  ASSERT_TRUE(Start());
  TypeTable({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
  ASSERT_EQ(SelectCells(1, 1, 2, 2), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kClearItem, kClearSeparators), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kUndoItem), 0);
  SavedSheet back = SaveAndRead("undone", 3, 3);
  ASSERT_TRUE(back.read);
  EXPECT_EQ(Row(back, 1, 3) + "/" + Row(back, 2, 3) + "/" + Row(back, 3, 3), "1 2 3/4 5 6/7 8 9");

  // The same Clear again, kept by the save. Undo selected the cells it gave
  // back, and a drag on a selection moves it: a click elsewhere first.
  ASSERT_EQ(ClickCell(5, 5), 0);
  ASSERT_EQ(SelectCells(1, 1, 2, 2), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kClearItem, kClearSeparators), 0);
  SavedSheet cleared = SaveAndRead("cleared", 3, 3);
  ASSERT_TRUE(cleared.read);
  EXPECT_EQ(Row(cleared, 1, 3) + "/" + Row(cleared, 2, 3) + "/" + Row(cleared, 3, 3), ". . 3/. . 6/7 8 9");
}

// Transpose with cells selected exchanges the rows and columns of the whole
// sheet: the cells beside and below the selection turn with it.
TEST_F(SheetJourney, TransposeWithASelectionTurnsTheWholeSheet) {
  ASSERT_TRUE(Start());
  TypeTable({{"11", "12", "13"}, {"21", "22", "23"}, {"31", "32", "33"}, {"41", "42", "43"}});
  TypeTable({{"99"}}, 6);  // F1, beside the block
  ASSERT_EQ(ClickCell(1, 6), 0);  // A6, below it
  ASSERT_EQ(Key(std::vector<std::string>{"9", "8", "Return"}), 0);
  ASSERT_EQ(SelectCells(1, 1, 3, 4), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kTransposeItem, kDataSeparators), 0);
  SavedSheet saved = SaveAndRead("transposed", 6, 6);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(Row(saved, 1, 6), "11 21 31 41 . 98");
  EXPECT_EQ(Row(saved, 2, 6), "12 22 32 42 . .");
  EXPECT_EQ(Row(saved, 3, 6), "13 23 33 43 . .");
  EXPECT_EQ(Row(saved, 4, 6), ". . . . . .");
  EXPECT_EQ(Row(saved, 6, 6), "99 . . . . .");
}

TEST_F(SheetJourney, UndoAfterASortSaysUndoSortAndUndoesIt) {
  ASSERT_TRUE(Start());
  // Row titles in the titles' column, one value each in column A.
  TypeTable({{"East", "30"}, {"West", "10"}, {"North", "20"}}, 0);
  // Data > Sort of the titles and column A (a sort moves only the selected
  // cells, so the titles are selected to go with their values), the first
  // key its pop-up's third item (the selection's second column, A), and OK.
  // A click elsewhere first: a drag on a selection (the cells an Undo gave
  // back) would move it.
  auto sort = [this] {
    ASSERT_EQ(ClickCell(5, 5), 0);
    ASSERT_EQ(SelectCells(0, 1, 1, 3), 0);
    ASSERT_EQ(ChooseFromMenu(window_, "Data", kSortItem, kDataSeparators), 0);
    std::string dialog = WaitForWindow("Sort");
    ASSERT_FALSE(dialog.empty());
    ASSERT_EQ(X({"xdotool", "mousemove", "--window", dialog, "150", "30", "mousedown", "1", "sleep", "0.3",
                 "mousemove_relative", "0", "38", "sleep", "0.3", "mouseup", "1"}),
              0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("Sort"));
  };
  ASSERT_NO_FATAL_FAILURE(sort());

  // The Edit menu open: its first item names the sort.
  journey::Point o = Origin(window_);
  const std::string x = std::to_string(o.x + journey::MenuTitleX("Edit"));
  ASSERT_EQ(X({"xdotool", "mousemove", x, std::to_string(o.y + journey::kMenuBarY), "mousedown", "1"}), 0);
  EXPECT_TRUE(LooksLike("undo_sort_item.png", window_, {120, 21}, 160, 20));
  ASSERT_EQ(X({"xdotool", "mouseup", "1"}), 0);  // released on the title: nothing chosen
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kUndoItem), 0);
  SavedSheet back = SaveAndRead("unsorted", 3, 1);
  ASSERT_TRUE(back.read);
  EXPECT_EQ(back.cells[1][0] + " " + back.cells[1][1], "East 30");
  EXPECT_EQ(back.cells[2][0] + " " + back.cells[2][1], "West 10");

  // Sorted again, kept by the save.
  ASSERT_NO_FATAL_FAILURE(sort());
  SavedSheet sorted = SaveAndRead("sorted", 3, 1);
  ASSERT_TRUE(sorted.read);
  EXPECT_EQ(sorted.cells[1][0] + " " + sorted.cells[1][1], "West 10");
  EXPECT_EQ(sorted.cells[3][0] + " " + sorted.cells[3][1], "East 30");
}

}  // namespace
