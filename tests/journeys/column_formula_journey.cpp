// A column formula that follows its column: D = A + B is typed into the
// formula dialog, a column is inserted before A, and Recalculate writes the
// sums into the formula's new column E (D stays empty). The window's title
// shows the unsaved change, and Close asks to save; saved through the
// desktop's file dialog, the file holds the sums where the user saw them.
// A double click on a column's label opens its formula too, and with the
// preference to update on changes an entry recalculates the formula.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;

// Data menu items, counted from 0 with the separators above them.
constexpr int kRecalculate = 4, kRecalculateSeparators = 1;
constexpr int kInsert = 5, kInsertSeparators = 2;
constexpr int kFormula = 12, kFormulaSeparators = 3;

// The middle of a column's label, in the strip above the title row.
journey::Point ColumnLabel(int column) {
  return {journey::CellPlace(column, 0).x, journey::kSheetTitleRow - journey::kSheetRowHeight};
}

class ColumnFormulaJourney : public Journey {
 protected:
  // In the Column Formula dialog once it shows: the formula typed into its
  // text pane, then OK (places in the dialog); the keys go back to the sheet.
  // The dialog's heading is compared with the picture when one is named.
  void GiveFormula(const std::string& formula, const char* heading = nullptr) {
    const std::string dialog = WaitForWindow("Column Formula");
    ASSERT_FALSE(dialog.empty()) << "no formula dialog";
    if (heading) { EXPECT_TRUE(LooksLike(heading, dialog, {0, 0}, 560, 60)); }
    ASSERT_EQ(Click(dialog, {278, 69}), 0);
    ASSERT_EQ(Type(formula), 0);
    ASSERT_EQ(Click(dialog, {507, 362}), 0);
    ASSERT_TRUE(WaitUntilGone("Column Formula"));
    Focus(window_);
  }
};

TEST_F(ColumnFormulaJourney, AColumnFormulaFollowsAnInsertedColumnAndCloseAsksToSave) {
  ASSERT_TRUE(Start());
  const int A = 1, B = 2, D = 4, E = 5;
  for (int row = 1; row <= 3; ++row) {
    ASSERT_EQ(ClickCell(A, row), 0);
    ASSERT_EQ(Type(std::to_string(row)), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_EQ(ClickCell(B, row), 0);
    ASSERT_EQ(Type(std::to_string(10 * row)), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
  // Column D's label selects the column; its formula is A + B.
  ASSERT_EQ(Click(window_, ColumnLabel(D)), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kFormula, kFormulaSeparators), 0);
  ASSERT_NO_FATAL_FAILURE(GiveFormula("A+B"));

  // A column inserted before A, then Recalculate.
  ASSERT_EQ(Click(window_, ColumnLabel(A)), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kInsert, kInsertSeparators), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kRecalculate, kRecalculateSeparators), 0);
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty()) << "the title shows no unsaved change";

  // Close asks; Save (the default button) goes on to the file dialog.
  ASSERT_EQ(Key("ctrl+w"), 0);
  const std::string path = home_ + "/formulas.qp7";
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path)) << "Close did not ask to save";
  ASSERT_TRUE(WaitUntilGone(".*Notebook 1:Data"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);

  journey::SavedSheet saved = journey::ReadSavedSheet(path, 3, E);
  ASSERT_TRUE(saved.read);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(saved.cells[row][B], std::to_string(row)) << row;
    EXPECT_EQ(saved.cells[row][E], std::to_string(11 * row)) << row;
    EXPECT_EQ(saved.cells[row][D], "") << row;
  }
}

// A double click on a column's label opens that column's formula dialog
// (its heading names the column); the formula typed there fills the column.
TEST_F(ColumnFormulaJourney, ADoubleClickOnAColumnLabelOpensItsFormula) {
  ASSERT_TRUE(Start());
  const int A = 1, C = 3;
  TypeCell(A, 1, "1");
  TypeCell(A, 2, "2");
  ASSERT_EQ(Click(window_, ColumnLabel(C), 2), 0);
  ASSERT_NO_FATAL_FAILURE(GiveFormula("A*3", "column_formula_double_click.png"));

  const std::string path = home_ + "/tripled.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 2, C);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][C], "3");
  EXPECT_EQ(saved.cells[2][C], "6");
}

// With Preferences' "Update charts when data change" ticked, a value typed
// into a column that a formula reads recalculates the formula's column at
// once, with no Recalculate.
TEST_F(ColumnFormulaJourney, AnEntryRecalculatesAColumnFormulaWhenThePreferenceSaysSo) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  const std::string prefs = WaitForWindow("Preferences");
  ASSERT_FALSE(prefs.empty()) << "no Preferences dialog";
  ASSERT_EQ(Click(prefs, {110, 24}), 0);  // the Chart view panel
  ASSERT_EQ(Click(prefs, {68, 191}), 0);  // Update charts when data change
  EXPECT_TRUE(LooksLike("column_formula_preference.png", prefs, {0, 0}, 540, 260));
  ASSERT_EQ(Click(prefs, {478, 304}), 0);  // OK
  ASSERT_TRUE(WaitUntilGone("Preferences"));
  Focus(window_);

  const int A = 1, B = 2;
  TypeCell(A, 1, "1");
  ASSERT_EQ(Click(window_, ColumnLabel(B), 2), 0);
  ASSERT_NO_FATAL_FAILURE(GiveFormula("A*10"));
  // Typed after the formula was made: only the recalculation on entry can
  // fill B2 and change B1.
  TypeCell(A, 2, "2");
  TypeCell(A, 1, "3");

  const std::string path = home_ + "/on_entry.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 2, B);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][B], "30");
  EXPECT_EQ(saved.cells[2][B], "20");
}

}  // namespace
