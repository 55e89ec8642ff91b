// Cells through the Windows sheet of the common file and back to a grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filelib/core/memory.h"
#include "filelib/records/sheet_records.h"
#include "filelib/text/formula_converter.h"
#include "tests/filelib/text_converters.h"
#include "foundation/cellgrid.h"
#include "record_fixtures.h"

using namespace recfix;

namespace {

tCell ValueCell(double v, int16_t format, uint8_t alignment, uint8_t flags = kCellValue | kCellFormat) {
  tCell c;
  std::memset(&c, 0, sizeof c);
  c.flags = flags;
  c.alignment = alignment;
  c.number.value = v;
  c.number.formatCode = format;
  c.number.formatExtra = 77;
  return c;
}

WinDataSheet MacSheet(Handle grid) {
  WinDataSheet s(MacMem().vpr, MacMem().Params(kInputStream));
  s.macGrid = grid;
  return s;
}

Bytes SheetToCommon(WinDataSheet& sheet, const Rep& to = Common7()) {
  return Written(to, [&](QPStream& s) { s << sheet; });
}

Handle CommonToGrid(const Bytes& file, const Rep& from = Common7()) {
  Reader r(from, file);
  WinDataSheet back(MacMem().vpr, MacMem().Params(kOutputStream));
  r.stream >> back;
  EXPECT_EQ(r.stream.GetMarker(), int32_t(file.size()));
  QPIODisposeHandle(back.attachment1);
  QPIODisposeHandle(back.attachment2);
  return back.macGrid;
}

// A 2 x 2 grid of two values, at row 0 of column 1 and row 1 of column 0.
Handle TwoValueGrid() {
  Handle grid = CellNewHandle();
  tCell v = ValueCell(1, 0, 0, kCellValue);
  EXPECT_EQ(CellNewSize(grid, 1, 1), 0);
  EXPECT_EQ(CellSet(grid, &v, 0, 1), 0);
  EXPECT_EQ(CellSet(grid, &v, 1, 0), 0);
  return grid;
}

// Every listed cell of back is the cell of grid at the same place.
void ExpectSameCells(Handle grid, Handle back, const int16_t (*at)[2], int n) {
  for (int i = 0; i < n; i++) {
    SCOPED_TRACE(i);
    tCell want, got;
    ASSERT_EQ(CellGet(grid, &want, at[i][0], at[i][1]), 0);
    ASSERT_EQ(CellGet(back, &got, at[i][0], at[i][1]), 0);
    EXPECT_EQ(got.flags, want.flags);
    EXPECT_EQ(got.alignment, want.alignment);
    if (want.flags & kCellText) {
      EXPECT_STREQ(got.text, want.text);
    } else {
      const double gotValue = got.number.value, wantValue = want.number.value;  // packed fields, read by value
      EXPECT_EQ(gotValue, wantValue);
      const int16_t gotFormat = got.number.formatCode, wantFormat = want.number.formatCode;
      EXPECT_EQ(gotFormat, wantFormat);
      if (want.flags & kCellFormat) {
        const uint32_t gotExtra = got.number.formatExtra, wantExtra = want.number.formatExtra;
        EXPECT_EQ(gotExtra, wantExtra);
      }
    }
  }
}

// Texts are shown by the next test, which installs the text converters.
TEST(Cells, GridKeepsValueDateFormatAndAlignmentThroughTheCommonFile) {
  Handle grid = CellNewHandle();
  tCell cells[] = {
      ValueCell(1.5, 0x0200, 2),              // centred
      ValueCell(2, 0x0201, 0),                // default alignment
      ValueCell(3.25, 0x0203, 1),             // fixed, 3 decimals, left
      ValueCell(-1e10, 0x0102, 0),            // currency
      ValueCell(45000.5, int16_t(0x8500), 4, kCellValue | kCellDate | kCellFormat),  // date
      ValueCell(7, 0x0200, 4),                // explicitly right: the default of numbers
      ValueCell(8, 0, 0, kCellValue),         // a value without a format of its own stays so
  };
  const int n = int(sizeof cells / sizeof cells[0]);
  const int16_t at[][2] = {{0, 0}, {3, 1}, {1, 0}, {2, 2}, {0, 1}, {5, 3}, {4, 2}};
  ASSERT_EQ(CellNewSize(grid, 5, 3), 0);
  for (int i = 0; i < n; i++) ASSERT_EQ(CellSet(grid, &cells[i], at[i][0], at[i][1]), 0);

  for (const Rep& rep : {Common7(), Common6()}) {
    SCOPED_TRACE(rep.name);
    WinDataSheet sheet = MacSheet(grid);
    Bytes file = SheetToCommon(sheet, rep);
    Handle back = CommonToGrid(file, rep);
    ASSERT_TRUE(back);
    EXPECT_EQ(CellSanity(back), 0);
    ExpectSameCells(grid, back, at, n);
    QPIODisposeHandle(back);
  }
  mem::DisposeHandle(grid);
}

// An empty cell that keeps a format or an alignment for what will be
// entered there comes back as it was, beside values of the same format.
TEST(Cells, FormatOnlyAndAlignmentOnlyCellsSurviveTheCommonFile) {
  Handle grid = CellNewHandle();
  tCell cells[] = {
      ValueCell(0, 0x0203, 0, kCellFormat),             // fixed, 3 decimals
      ValueCell(0, 0x0203, 0, kCellFormat),             // the same format again
      ValueCell(2.5, 0x0203, 0),                        // a value of that format
      ValueCell(0, int16_t(0x8500), 0, kCellFormat),    // a date format
      ValueCell(0, 0x0102, 4, kCellFormat | kCellAlign),  // currency, right
      ValueCell(0, 0, 2, kCellAlign),                   // centred, nothing else
  };
  const int n = int(sizeof cells / sizeof cells[0]);
  const int16_t at[][2] = {{0, 0}, {4, 3}, {1, 1}, {2, 0}, {3, 2}, {0, 3}};
  ASSERT_EQ(CellNewSize(grid, 4, 3), 0);
  for (int i = 0; i < n; i++) {
    const bool formatOnly = cells[i].flags & kCellFormat && !(cells[i].flags & kCellValue);
    ASSERT_EQ((formatOnly ? CellSetFormat : CellSet)(grid, &cells[i], at[i][0], at[i][1]), 0) << i;
  }
  for (int i = 0; i < n; i++) {
    tCell stored;
    ASSERT_EQ(CellGet(grid, &stored, at[i][0], at[i][1]), 0);
    ASSERT_NE(stored.flags, 0) << i;
  }

  for (const Rep& rep : {Common7(), Common6()}) {
    SCOPED_TRACE(rep.name);
    WinDataSheet sheet = MacSheet(grid);
    Bytes file = SheetToCommon(sheet, rep);
    Handle back = CommonToGrid(file, rep);
    ASSERT_TRUE(back);
    EXPECT_EQ(CellSanity(back), 0);
    ExpectSameCells(grid, back, at, n);
    QPIODisposeHandle(back);
  }
  mem::DisposeHandle(grid);
}

// The application installs its text converters before every read and write;
// with them in place, texts come back whole.
TEST(Cells, TextsSurviveTheCommonFileWithTheConvertersInstalled) {
  fixtures::CommonTextConverters converters;

  Handle grid = CellNewHandle();
  // A text longer than a cell's usual bytes, between short ones.
  const std::string longText(200, 'w');
  const char* texts[] = {"North", "caf\xC3\xA9 prices", longText.c_str(), "x"};
  const int n = 4;
  ASSERT_EQ(CellNewSize(grid, n, 1), 0);
  for (int i = 0; i < n; i++) {
    tCell c;
    std::memset(&c, 0, sizeof c);
    c.flags = kCellText;
    std::strcpy(c.text, texts[i]);
    ASSERT_EQ(CellSet(grid, &c, int16_t(i), 0), 0);
  }
  WinDataSheet sheet = MacSheet(grid);
  Handle back = CommonToGrid(SheetToCommon(sheet));
  ASSERT_TRUE(back);
  for (int i = 0; i < n; i++) {
    tCell got;
    ASSERT_EQ(CellGet(back, &got, int16_t(i), 0), 0);
    EXPECT_EQ(got.flags & kCellText, kCellText);
    EXPECT_STREQ(got.text, texts[i]);
  }
  QPIODisposeHandle(back);
  mem::DisposeHandle(grid);
}

// A run of cells writes what each cell's operator writes: new and shared
// formats, texts shorter and longer than a cell's field buffer and blocks
// of their own, more of them than the run gathers at once, in both
// versions of the common file.
TEST(Cells, ARunOfCellsWritesWhatEachCellsOperatorWrites) {
  fixtures::CommonTextConverters converters;
  const std::string longText(200, 'w');
  auto cellAt = [&](int i) {
    QPWinCell::data d;
    d.recordKind = 1;
    d.column = i % 7;
    d.row = i / 7;
    d.cellType = 3;
    d.value = i / 3.0;
    switch (i % 5) {
      case 2:
        d.cellType = 2;
        d.decimals = int16_t(i % 3);
        d.formatKind = 5;
        d.propertyMask = kWinFormatKindSet;
        break;
      case 3:
        d.cellType = 1;
        std::strcpy(d.text.GetString(), i % 3 ? "North" : longText.c_str());
        d.text.ResetInputStringBytes();
        break;
      case 4:
        if (i % 50 != 4) break;
        d.propertyMask = kWinExtraPresent;
        d.extraLong = 9;
        d.extraSize = 12;
        d.extraHandle = QPIONewHandle(12);
        std::memset(*d.extraHandle, 0x3C, 12);
        break;
    }
    return d;
  };
  const int cells = 6000;
  for (const Rep& r : {Common7(), Common6()}) {
    SCOPED_TRACE(r.name);
    Writer byOperator(r), moved(r);
    s_uniqueCells.clear();
    for (int i = 0; i < cells; i++) {
      QPWinCell::data d = cellAt(i);
      byOperator.stream << d;
    }
    s_uniqueCells.clear();
    WinCellRun run(moved.stream);
    for (int i = 0; i < cells; i++) {
      QPWinCell::data d = cellAt(i);
      run.Write(d);
    }
    run.Flush();
    s_uniqueCells.clear();
    EXPECT_GT(moved.bytes().size(), size_t(1) << 17);
    EXPECT_EQ(moved.bytes(), byOperator.bytes());
  }
}

TEST(Cells, ColumnFormulasComeFirstAndCellsRowByRow) {
  Handle grid = TwoValueGrid();
  TheFormulaConverter().SetFormulaConversionCallbackForWrite([](int column, int) {
    return column == 3 || column == 0 ? mem::HandleFromBytes("=A", 2) : Handle(nullptr);
  });
  WinDataSheet sheet = MacSheet(grid);
  Bytes file = SheetToCommon(sheet);
  TheFormulaConverter().SetFormulaConversionCallbackForWrite(nullptr);
  ASSERT_EQ(sheet.occupiedCells.size(), 4u);
  const int32_t want[][2] = {{0, -1}, {3, -1}, {1, 0}, {0, 1}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(sheet.occupiedCells[size_t(i)].column, want[i][0]);
    EXPECT_EQ(sheet.occupiedCells[size_t(i)].row, want[i][1]);
  }
  std::vector<int> formulaColumns;
  TheFormulaConverter().SetFormulaConversionCallbackForRead([&](int column, int, Handle formula) {
    formulaColumns.push_back(column);
    EXPECT_EQ(mem::GetSize(formula), 2);
    QPIODisposeHandle(formula);
  });
  Handle back = CommonToGrid(file);
  TheFormulaConverter().SetFormulaConversionCallbackForRead(nullptr);
  EXPECT_EQ(formulaColumns, (std::vector<int>{0, 3}));
  QPIODisposeHandle(back);
  mem::DisposeHandle(grid);
}

// The occupied-cell list names every cell's place, but the grid takes its
// size and its cells from the cells themselves: a list that claims more or
// less than the cells hold changes nothing, and each column formula reaches
// the converter once.
TEST(Cells, AnOccupiedListThatDisagreesWithTheCellsChangesNothing) {
  Handle grid = TwoValueGrid();
  TheFormulaConverter().SetFormulaConversionCallbackForWrite([](int column, int) {
    return column == 3 ? mem::HandleFromBytes("=A", 2) : Handle(nullptr);
  });
  WinDataSheet sheet = MacSheet(grid);
  const Bytes file = SheetToCommon(sheet);
  TheFormulaConverter().SetFormulaConversionCallbackForWrite(nullptr);
  // The list as written: the formula of column 3, then (column 1, row 0)
  // and (column 0, row 1).
  const Bytes listed = Written(Common7(), [](QPStream& s) {
    s << int32_t(3) << int32_t(-1) << int32_t(1) << int32_t(0) << int32_t(0) << int32_t(1);
  });
  const auto at = std::search(file.begin(), file.end(), listed.begin(), listed.end());
  ASSERT_NE(at, file.end());
  auto withList = [&](int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    Bytes b = file;
    const Bytes cells = Written(Common7(), [&](QPStream& s) { s << c1 << r1 << c2 << r2; });
    std::copy(cells.begin(), cells.end(), b.begin() + (at - file.begin()) + 8);
    return b;
  };

  std::vector<int> formulaColumns;
  TheFormulaConverter().SetFormulaConversionCallbackForRead([&](int column, int, Handle formula) {
    formulaColumns.push_back(column);
    QPIODisposeHandle(formula);
  });
  Handle wanted = CommonToGrid(file);
  ASSERT_TRUE(wanted);
  const Bytes wantedGrid = fixtures::HandleBytes(wanted);
  struct Case {
    const char* what;
    int32_t c1, r1, c2, r2;
  } cases[] = {
      {"a list reaching beyond the cells", 7, 5, 0, 1},
      {"a list short of a cell", 0, 0, 0, 0},
      {"a list beyond the grid limits", 1, 40000, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    formulaColumns.clear();
    Handle back = CommonToGrid(withList(c.c1, c.r1, c.c2, c.r2));
    ASSERT_TRUE(back);
    EXPECT_EQ(fixtures::HandleBytes(back), wantedGrid);
    EXPECT_EQ(formulaColumns, (std::vector<int>{3}));
    QPIODisposeHandle(back);
  }
  TheFormulaConverter().SetFormulaConversionCallbackForRead(nullptr);
  QPIODisposeHandle(wanted);
  mem::DisposeHandle(grid);
}

TEST(Cells, LargeSheetsCountInThirtyTwoBitsAndShareOneFormat) {
  Handle grid = CellNewHandle();
  ASSERT_EQ(CellNewSize(grid, 19999, 1), 0);
  for (int16_t r = 0; r < 20000; r++) {
    for (int16_t c = 0; c < 2; c++) {
      tCell v = ValueCell(r * 2 + c, 0x0202, 0);
      ASSERT_EQ(CellSet(grid, &v, r, c), 0);
    }
  }
  WinDataSheet sheet = MacSheet(grid);
  Bytes file = SheetToCommon(sheet);
  ASSERT_EQ(sheet.occupiedCells.size(), 40000u);
  EXPECT_EQ(s_uniqueCells.size(), 1u) << "cells differing only in value share one format";
  Handle back = CommonToGrid(file);
  tCell got;
  ASSERT_EQ(CellGet(back, &got, 19999, 1), 0);
  const double value = got.number.value;  // a packed field, read by value
  EXPECT_EQ(value, 39999);
  const int16_t format = got.number.formatCode;
  EXPECT_EQ(format, 0x0202);
  QPIODisposeHandle(back);
  mem::DisposeHandle(grid);
}

TEST(Cells, OccupiedCountForms) {
  EXPECT_EQ(Written(Common7(), [](QPStream& s) { WriteOccupiedCount(s, 5); }), (Bytes{5, 0}));
  Bytes big = Written(Common7(), [](QPStream& s) { WriteOccupiedCount(s, 40000); });
  EXPECT_EQ(big, (Bytes{0xFF, 0xFF, 0x40, 0x9C, 0, 0}));
  // A count the remaining bytes cannot hold is refused.
  EXPECT_EQ(CodeOf([&] { Reader r(Common7(), big); ReadOccupiedCount(r.stream); }), kErrBadStoredSize);
}

TEST(Cells, BadSharingIndexAndOversizedGridAreRefused) {
  Bytes shortForm = Written(Common7(), [](QPStream& s) { s << int16_t(3) << int16_t(1); });
  s_uniqueCells.clear();
  EXPECT_EQ(CodeOf([&] {
              Reader r(Common7(), shortForm);
              QPWinCell::data d;
              r.stream >> d;
            }),
            kErrIndexOutOfRange);
  // A common-file grid head claiming 40000 rows.
  Bytes head = Written(Common7(), [](QPStream& s) {
    s << int32_t(4);
    CellListClass::tCellHead h;
    h.wideMaxRow = 40000;
    h.wideMaxColumn = 255;
    s << h;
  });
  EXPECT_EQ(CodeOf([&] {
              Convert(Common7(), head, MacMem(), [](QPStream& s, QPStream& d, TranslationData& td) {
                CellListClass().Translate(s, d, td);
              });
            }),
            kErrBadStoredSize);
  EXPECT_EQ(CodeOf([&] {
              Convert(Common7(), Bytes{8, 0, 0, 0}, MacMem(), [](QPStream& s, QPStream& d, TranslationData& td) {
                CellListClass().Translate(s, d, td);
              });
            }),
            kErrBadCellOffset);
}

TEST(Cells, EmptyGridToTheCommonFileAndBack) {
  Handle grid = CellNewHandle();
  Reader mac(MacMem(), Bytes(reinterpret_cast<uint8_t*>(*grid), reinterpret_cast<uint8_t*>(*grid) + mem::GetSize(grid)));
  Writer common(Common7());
  TranslationData td;
  CellListClass().Translate(mac.stream, common.stream, td);
  EXPECT_EQ(mac.stream.GetMarker(), mem::GetSize(grid)) << "slack is skipped";
  Bytes file = common.bytes();
  Bytes back = Convert(Common7(), file, MacMem(), [](QPStream& s, QPStream& d, TranslationData& t) {
    CellListClass().Translate(s, d, t);
  });
  ASSERT_EQ(back.size(), 4u + 18 + 4 + 2);
  EXPECT_EQ(U32LE(back, 4 + 6), 22u) << "dataStart";
  EXPECT_EQ(U32LE(back, 4 + 10), 24u) << "usedEnd";
  EXPECT_EQ(U32LE(back, 4 + 14), 0u) << "slack";
  mem::DisposeHandle(grid);
}

}  // namespace
