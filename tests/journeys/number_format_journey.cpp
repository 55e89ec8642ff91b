// Data > Number Format on typed numbers: two cells selected, the dialog's
// Format pop-up set to Fixed, two decimals typed and digit grouping ticked;
// OK shows the cells as 1,234.50 and 0.25 in the sheet, and the saved file,
// read back, keeps the format with the values.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// Data > Number Format… is item 8, below two separators.
constexpr int kNumberFormat = 8, kNumberFormatSeparators = 2;
// In the dialog: the Format pop-up (its next entry a row below once open),
// the decimals field and the grouping box.
constexpr Point kFormatPopup{166, 64};
constexpr int kPopupRow = 19;
constexpr Point kDecimalsField{150, 95};
constexpr Point kGroupDigits{240, 95};

TEST_F(Journey, NumberFormatShowsTheSelectedCellsFormattedAndTheFileKeepsIt) {
  ASSERT_TRUE(Start());
  const int A = 1;
  TypeCell(A, 1, "1234.5");
  TypeCell(A, 2, "0.25");
  ASSERT_EQ(SelectCells(A, 1, A, 2), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kNumberFormat, kNumberFormatSeparators), 0);
  const std::string dialog = WaitForWindow("Number Format");
  ASSERT_FALSE(dialog.empty()) << "Data > Number Format… opens its dialog";

  // Fixed, the entry below General in the Format pop-up.
  Point o = Origin(dialog);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kFormatPopup.x), std::to_string(o.y + kFormatPopup.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kFormatPopup.x + 10),
               std::to_string(o.y + kFormatPopup.y + kPopupRow), "sleep", "0.3", "mouseup", "1"}),
            0);
  ASSERT_EQ(Click(dialog, kDecimalsField, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("2"), 0);
  ASSERT_EQ(Click(dialog, kGroupDigits), 0);
  EXPECT_TRUE(LooksLike("number_format_dialog.png", dialog, {0, 0}, 420, 300));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Number Format"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("number_format_cells.png", window_,
                        {journey::kSheetColumnA, journey::kSheetRow1 - journey::kSheetRowHeight / 2},
                        journey::kSheetColumnWidth, 2 * journey::kSheetRowHeight))
      << "the cells show fixed, grouped, with two decimals";

  const std::string path = home_ + "/formats.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 2, A);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][A], "1234.5");
  EXPECT_EQ(saved.cells[2][A], "0.25");
  for (int row : {1, 2}) EXPECT_EQ(saved.formats[row][A], 0x1602u) << "fixed, grouped, two decimals: row " << row;
}

}  // namespace
