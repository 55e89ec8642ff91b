// What a newcomer types and imports shows as it was meant: a tab file's
// date alone shows as that date, with no midnight added; a Cyrillic word
// typed through the edit line is stored and shown. Each cell is read back
// as another program pastes it (copied to the desktop clipboard, which
// carries the cells as they are shown) and compared on the screen.
#include <cstdio>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr int kCopy = 2;
// The first cells of the sheet under the edit line.
constexpr Point kCells{0, 90};
constexpr int kCellsWidth = 420, kCellsHeight = 90;

class CellEntries : public Journey {
 protected:
  // Clicks the cell, copies it and answers the desktop clipboard's text once
  // it is the expected one (else as it last was); a Tab hands the keys to
  // the sheet so that Copy acts on the cell, not on the edit line.
  std::string CopiedCell(int column, int row, const std::string& expected) {
    std::string text;
    for (int attempt = 0; attempt < 5 && text != expected; ++attempt) {
      if (ClickCell(column, row) != 0 || !ShowsSelected(column, row)) continue;
      if (ChooseFromMenu(window_, "Edit", kCopy, 1) != 0) return std::string();
      xtest::WaitFor([&] { return (text = ClipboardText()) == expected; }, 5);
      if (text != expected) Key("Tab");
    }
    return text;
  }
};

TEST_F(CellEntries, ADateAloneImportedFromATabFileShowsAsTheDate) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/visits.txt";
  if (FILE* f = std::fopen(data.c_str(), "wb")) {
    std::fputs("Day\tVisits\r\n1/15/2024\t12\r\n2/1/2024\t9\r\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(ImportThroughDialog(data));
  ASSERT_TRUE(AnswerImportQuestion()) << "the import asks where the data go";
  EXPECT_FALSE(WaitForWindow("\\*.*:Data", 5).empty()) << "the imported cells make the notebook changed";
  // The titles stand in row 0; the dates in column A from row 1.
  EXPECT_EQ(CopiedCell(1, 1, "1/15/24"), "1/15/24");
  EXPECT_EQ(CopiedCell(1, 2, "2/1/24"), "2/1/24");
  EXPECT_TRUE(LooksLike("cell_entries_dates.png", window_, kCells, kCellsWidth, kCellsHeight));
}

TEST_F(CellEntries, ACyrillicWordTypedIntoACellIsStoredAndShown) {
  // The keyboard has a Russian layout besides the English one, as a user
  // who types Cyrillic has: each letter comes from its own key.
  ASSERT_TRUE(display_->UseKeyboardLayouts("us,ru"));
  ASSERT_TRUE(Start());
  // Typed into A1, then on with Tab into B1, as a row is typed.
  const std::string first = "жук", second = "Жёлтый дом";
  ASSERT_EQ(Key("Tab"), 0);
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_TRUE(ShowsSelected(1, 1));
  ASSERT_EQ(Type(first), 0);
  ASSERT_EQ(Key("Tab"), 0);
  ASSERT_EQ(Type(second), 0);
  ASSERT_EQ(Key("Return"), 0);
  EXPECT_EQ(CopiedCell(1, 1, first), first);
  EXPECT_EQ(CopiedCell(2, 1, second), second);
  EXPECT_TRUE(LooksLike("cell_entries_cyrillic.png", window_, kCells, kCellsWidth, kCellsHeight));
}

}  // namespace
