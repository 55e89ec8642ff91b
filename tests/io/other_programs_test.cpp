// Files another spreadsheet program wrote (tests/io/other_programs: its
// workbooks and its comma and tab texts, in UTF-8 with and without a
// byte-order mark and in Windows-1252), imported as File > Import imports
// them and compared cell by cell with what a reader library reads from the
// same file (the .cells file beside each): quoted line breaks keep their
// rows, accented texts arrive as written, long texts are cut at 255 bytes
// on a character's end and the import says how many.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/messages.h"
#include "io/excel_import.h"
#include "io/text_import.h"
#include "platform/alerts/alerts.h"
#include "tests/io/io_fixture.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(QP_TEST_DATA) + "/other_programs/" + name; }

// A cell as the reader library read it.
struct ReadCell {
  int row, column;
  bool number;
  std::string text;  // a number's text as the reader wrote it
};

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

std::vector<ReadCell> ReadCells(const std::string& name) {
  std::vector<ReadCell> cells;
  std::ifstream in(Fixture(name + ".cells"), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string row, column, kind, text;
    std::getline(fields, row, '\t');
    std::getline(fields, column, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, text);
    cells.push_back({std::stoi(row), std::stoi(column), kind == "n", Unescaped(text)});
  }
  return cells;
}

// What a cell keeps of a text: its first 255 bytes, less a character the
// cut left incomplete.
std::string Kept(const std::string& text) {
  if (text.size() <= 255) return text;
  size_t n = 255;
  while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) n--;
  return text.substr(0, n);
}

class OtherPrograms : public ImportTest {
 protected:
  // Imports the fixture as a user does and compares every cell with what
  // the reader read; the alerts shown are kept.
  void ImportAndCompare(const std::string& name, int16_t layout) {
    SCOPED_TRACE(name);
    AlertsShown shown;
    ImportInfo info{};
    info.cells = cells_;
    files::SpecFromPath(Fixture(name), &info.fileSpec);
    info.textLayout = layout;
    info.noSheetChoice = 1;
    ASSERT_EQ(Import(&info, 1), 0);
    const std::vector<ReadCell> expected = ReadCells(name);
    ASSERT_FALSE(expected.empty());
    int lastRow = 0, lastColumn = 0, cut = 0, wrong = 0;
    for (const ReadCell& e : expected) {
      lastRow = std::max(lastRow, e.row);
      lastColumn = std::max(lastColumn, e.column);
      const tCell cell = Cell(int16_t(e.row), int16_t(e.column));
      if (e.number) {
        EXPECT_TRUE(cell.flags & kCellValue) << e.row << "," << e.column;
        EXPECT_EQ(+cell.number.value, std::strtod(e.text.c_str(), nullptr)) << e.row << "," << e.column;
      } else {
        EXPECT_TRUE(cell.flags & kCellText) << e.row << "," << e.column;
        EXPECT_EQ(std::string(cell.text), Kept(e.text)) << e.row << "," << e.column;
        if (e.text.size() > 255) cut++;
      }
      if (::testing::Test::HasFailure() && wrong++ > 4) return;
    }
    EXPECT_EQ(Rows(), lastRow);
    EXPECT_EQ(Columns(), lastColumn);
    EXPECT_EQ(LastImportLeftOut().texts, cut);
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_NE(shown.messages[0].find(cut == 1 ? std::string("one of its texts was longer than a cell holds")
                                              : std::to_string(cut) + " of its texts were longer than a cell holds"),
              std::string::npos)
        << shown.messages[0];
  }
};

TEST_F(OtherPrograms, TextFilesArriveCellForCellAsTheirReaderReadsThem) {
  ImportAndCompare("shop_utf8.csv", kLayoutComma);
  ImportAndCompare("shop_bom.csv", kLayoutComma);
  ImportAndCompare("shop_1252.csv", kLayoutComma);
  ImportAndCompare("shop_tab.txt", kLayoutTab);
  // Told to find the layout itself, the import finds the same cells.
  ImportAndCompare("shop_utf8.csv", kLayoutDetect);
  ImportAndCompare("shop_tab.txt", kLayoutDetect);
}

TEST_F(OtherPrograms, WorkbooksArriveCellForCellAsTheirReaderReadsThem) {
  if (!QP_CONVERTER_BUILT) GTEST_SKIP() << "the workbook converter was not built (no Java development kit)";
  ImportAndCompare("shop.xlsx", kLayoutWorkbook);
  ImportAndCompare("shop.xls", kLayoutWorkbook);
}

// An OpenDocument spreadsheet is refused, and the alert says the format is
// one the program does not read, whatever the user chose.
TEST_F(OtherPrograms, AnOpenDocumentSpreadsheetIsRefusedAsAFormatNotRead) {
  for (int16_t layout : {kLayoutDetect, kLayoutWorkbook}) {
    SCOPED_TRACE(layout);
    AlertsShown shown;
    EXPECT_EQ(ImportFile(Fixture("shop.ods"), layout), kImportOpenDocument);
    EXPECT_EQ(CellGetSize(cells_), 0);
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_NE(shown.messages[0].find("OpenDocument spreadsheet, a format the program does not read"),
              std::string::npos)
        << shown.messages[0];
  }
}

}  // namespace
