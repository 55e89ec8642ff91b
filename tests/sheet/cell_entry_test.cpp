// Typed entries stored into the current cell, and the current cell shown
// back in the edit line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data_window_fixture.h"
#include "formula/formatcodes.h"
#include "sheet/sheet_geometry.h"

namespace {

using sheetfixture::DataWindow;
using CellEntry = DataWindow;

struct EntryCase {
  const char* text;
  double value;
  uint8_t flags;
  uint16_t format;
};

TEST_F(CellEntry, NumbersDatesAndTimesGetTheirFirstFormat) {
  const EntryCase cases[] = {
      {"1,234.5", 1234.5, 0x50, 0x0000},
      {"  42  ", 42, 0x50, 0x0000},
      {"12.5%", 0.125, 0x50, 0x0200},
      {"12/31/1999", 0, 0x70, 0x8100},
      {"3:45 PM", 0, 0x70, 0xA000},
  };
  int16_t row = 1;
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(Enter(row, 2, c.text), 0);
    tCell cell = Cell(row, 2);
    EXPECT_EQ(cell.flags, c.flags);
    EXPECT_EQ(uint16_t(cell.number.formatCode), c.format);
    if (c.value) { EXPECT_DOUBLE_EQ(double(cell.number.value), c.value); }
    EXPECT_FALSE(sheet()->flags & kSheetEditDirty);
    ++row;
  }
}

// Words keep their text; dates typed with their numbers are dates; a
// number beyond the largest double is stored as the infinity it reads as.
// A month or day name alone is a date of the format that writes it back, so
// that it shows as typed.
TEST_F(CellEntry, MonthAndDayNamesAreDatesThatShowAsTypedAndHugeNumbersStayAsRead) {
  int16_t row = 1;
  const struct {
    const char* word;
    uint16_t code;
  } names[] = {{"Jan", 0x8B00}, {"March", 0x8A00}, {"Mon", 0x8D00}, {"Saturday", 0x8C00}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.word);
    ASSERT_EQ(Enter(row, 3, n.word), 0);
    tCell cell = Cell(row++, 3);
    EXPECT_TRUE(cell.flags & kCellDate);
    EXPECT_EQ(uint16_t(cell.number.formatCode), n.code);
    double value = cell.number.value;
    char shown[256] = {};
    NewFormatANumber(&value, shown, uint16_t(cell.number.formatCode), 0, nullptr);
    EXPECT_STREQ(shown, n.word);
  }
  for (const char* date : {"1/1/70", "Jan 5, 1970"}) {
    SCOPED_TRACE(date);
    ASSERT_EQ(Enter(row, 3, date), 0);
    EXPECT_TRUE(Cell(row++, 3).flags & kCellDate);
  }
  ASSERT_EQ(Enter(row, 3, "1e400"), 0);
  tCell huge = Cell(row, 3);
  EXPECT_TRUE(huge.flags & kCellValue);
  EXPECT_TRUE(std::isinf(double(huge.number.value)));
}

TEST_F(CellEntry, OnlySpacesClearTheCellAndRecordDirt) {
  ASSERT_EQ(Enter(2, 3, "17"), 0);
  InitDirt();
  ASSERT_EQ(Enter(2, 3, "   "), 0);
  tCell cell{};
  EXPECT_NE(CellGetIfThereIsOne(sheet()->data, &cell, 2, 3), 0);  // no cell stored
  EXPECT_EQ(DirtCount(), 1);
}

TEST_F(CellEntry, At256BytesTheEntryIsRefusedAndStaysPending) {
  std::string fits(255, 'x'), over(256, 'x');
  ASSERT_EQ(Enter(1, 1, fits), 0);
  EXPECT_EQ(std::string(Cell(1, 1).text), fits);
  EXPECT_EQ(Enter(1, 1, over), kEntryTooLong);
  EXPECT_TRUE(sheet()->flags & kSheetEditDirty);
  EXPECT_EQ(ctl::GetEditText(editLine()), over);  // the typing is kept
  EXPECT_EQ(std::string(Cell(1, 1).text), fits);
}

TEST_F(CellEntry, WithoutAnEditLineTheEntryStaysPending) {
  ctl::SetEditText(editLine(), "5");
  MakeEditDirty();
  uint32_t edit = state()->editText;
  state()->editText = 0;
  EXPECT_EQ(MoveEditToCell(window), kEntryNoEditLine);
  EXPECT_TRUE(sheet()->flags & kSheetEditDirty);
  state()->editText = edit;
}

TEST_F(CellEntry, ANewEntryKeepsTheCellsFormatOfTheSameSort) {
  ASSERT_EQ(Enter(1, 1, "3"), 0);
  SelectCell(1, 1);
  ChangeCellFormat(window, 0x0102, 0);  // currency, two decimals
  ASSERT_EQ(Enter(1, 1, "4"), 0);
  EXPECT_EQ(uint16_t(Cell(1, 1).number.formatCode), 0x0102);
  ASSERT_EQ(Enter(1, 1, "1/2/2003"), 0);  // a date over a number format
  EXPECT_EQ(uint16_t(Cell(1, 1).number.formatCode), 0x8100);
  SelectCell(1, 1);
  ChangeCellFormat(window, 0x8600, 0);
  ASSERT_EQ(Enter(1, 1, "2/3/2004"), 0);  // a date over a date format keeps it
  EXPECT_EQ(uint16_t(Cell(1, 1).number.formatCode), 0x8600);
  ASSERT_EQ(Enter(1, 1, "12abc"), 0);     // text drops the format
  EXPECT_EQ(Cell(1, 1).flags & (kCellFormat | kCellValue), 0);
  EXPECT_STREQ(Cell(1, 1).text, "12abc");
}

TEST_F(CellEntry, JustificationSurvivesEveryEntry) {
  ASSERT_EQ(Enter(2, 2, "1"), 0);
  SelectCell(2, 2);
  ChangeCellJust(window, 2);
  for (const char* text : {"7", "word", "12/31/1999"}) {
    ASSERT_EQ(Enter(2, 2, text), 0);
    EXPECT_EQ(Cell(2, 2).alignment, 2) << text;
  }
}

TEST_F(CellEntry, EntryBeyondTheGridGrowsIt) {
  ASSERT_EQ(Enter(40, 30, "9"), 0);
  int32_t size = CellGetSize(sheet()->data);
  EXPECT_GE(CellSizeRows(size), 40);
  EXPECT_GE(CellSizeColumns(size), 30);
}

TEST_F(CellEntry, TheEditLineShowsGeneralNumbersAndLocaleDatesAllSelected) {
  ASSERT_EQ(Enter(1, 1, "1234.5"), 0);
  SelectCell(1, 1);
  ChangeCellFormat(window, 0x1102, 0);  // $1,234.50 in the sheet
  MoveCellToEdit(window);
  EXPECT_EQ(ctl::GetEditText(editLine()), "1234.5");
  int32_t start = -1, end = -1;
  ctl::GetEditSelection(editLine(), &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);

  ASSERT_EQ(Enter(2, 1, "12/31/1999"), 0);
  SelectCell(2, 1);
  MoveCellToEdit(window);
  EXPECT_EQ(ctl::GetEditText(editLine()), "12/31/99");
  EXPECT_FALSE(sheet()->flags & kSheetEditDirty);
}

// A text of two lines shows in the one-line edit line with a mark where
// each line breaks, and an entry of the edit line as it shows keeps the
// line breaks; the mark typed makes one.
TEST_F(CellEntry, LineBreaksShowAsAMarkInTheEditLineAndSurviveAnEntry) {
  Put(1, 1, "first line\nsecond line\r\nthird");
  SelectCell(1, 1);
  MoveCellToEdit(window);
  const std::string shown = ctl::GetEditText(editLine());
  EXPECT_EQ(shown, "first line\u21B5second line\u21B5third");
  ASSERT_EQ(Enter(1, 1, shown), 0);
  EXPECT_STREQ(Cell(1, 1).text, "first line\nsecond line\nthird");
  ASSERT_EQ(Enter(2, 1, "a\u21B5b\u21B5"), 0);
  EXPECT_STREQ(Cell(2, 1).text, "a\nb");
}

TEST(CellEntryFormats, InitialAndDisplayFormatsByKind) {
  EXPECT_EQ(GetDisplayFormat(260), 0x8100);
  EXPECT_EQ(GetDisplayFormat(262), 0xA100);
  EXPECT_EQ(GetDisplayFormat(258), 0x0000);
  tCell cell{};
  SetInitialFormat(&cell, 258);
  EXPECT_EQ(cell.flags, 0x50);
  EXPECT_EQ(cell.number.formatCode, 0x0302);
  tCell untouched{};
  SetInitialFormat(&untouched, 255);
  EXPECT_EQ(untouched.flags, 0);
}

TEST_F(CellEntry, ChangedMarkFollowsTheCurrentDocument) {
  SetDirty(1);
  EXPECT_EQ(CheckIfDirty(), 1);
  state()->dirty = 0;
  SetDirty(0);
  EXPECT_EQ(CheckIfDirty(), 0);
  EXPECT_EQ(state()->dirty, 1);  // clearing still marks the thumbnail changed
}

}  // namespace
