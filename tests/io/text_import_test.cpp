// Text files imported through Import: layouts, line ends, overlong lines
// and fields, values, dates and texts, layout detection, the title row and
// column, refused files and a stopped import.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "io/excel_import.h"
#include "platform/alerts/alerts.h"
#include "io/text_import.h"
#include "platform/files/files.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/memory/memory.h"
#include "tests/io/io_fixture.h"
#include "tests/support/cell_head.h"

namespace {

struct TextCase {
  const char* name;
  int16_t layout;
  std::string bytes;
  std::vector<std::vector<std::string>> cells;  // from row 0, column 0
};

// The text reader alone, without the tidying that follows an import.
int16_t ReadText(Handle cells, const std::string& path, int16_t layout) {
  ImportInfo info{};
  info.cells = cells;
  files::SpecFromPath(path, &info.fileSpec);
  info.textLayout = layout;
  return TextImport(&info);
}

TEST_F(ImportTest, DelimitedTextGivesItsCells) {
  const TextCase cases[] = {
      {"comma", kLayoutComma, "1,2.5,hello\r", {{"1", "2.5", "hello"}}},
      {"quoted comma", kLayoutComma, "t,u\r\"a,b\",3\r", {{"t", "u"}, {"a,b", "3"}}},
      {"doubled quote", kLayoutComma, "t\r\"say \"\"hi\"\"\"\r", {{"t"}, {"say \"hi\""}}},
      {"spaces", kLayoutSpace, "a b\r1   2\r", {{"a", "b"}, {"1", "2"}}},
      {"two tabs", kLayoutTab, "a\t\tc\r", {{"a", "", "c"}}},
      {"spaces as tabs", kLayoutSpacesAsTabs, "a b\r", {{"a", "b"}}},
      {"blank line", kLayoutTab, "a\r\rb\r", {{"a"}, {""}, {"b"}}},
      // A quoted field is one field, its line breaks (CR, LF or both) kept
      // as line feeds; the rows below keep their places.
      {"quoted break, comma", kLayoutComma, "a,\"two\r\nlines\",b\nc,d\n", {{"a", "two\nlines", "b"}, {"c", "d"}}},
      {"quoted breaks, tab", kLayoutTab, "\"x\ry\n\nz\"\t\"t\tab\"\n1\t2\n", {{"x\ny\n\nz", "t\tab"}, {"1", "2"}}},
      {"doubled quote before a break", kLayoutComma, "\"say \"\"hi\r\"\"\",9\r", {{"say \"hi\n\"", "9"}}},
      {"quote inside a field", kLayoutComma, "5\" disk,b\rc\r", {{"5\" disk,b"}, {"c"}}},
      {"unclosed quote runs to the end", kLayoutComma, "a,\"open\rb\rc", {{"a", "\"open\nb\nc"}}},
      {"byte-order mark", kLayoutComma, "\xEF\xBB\xBF\"caf\xC3\xA9\",1\r", {{"caf\xC3\xA9", "1"}}},
      {"Windows-1252", kLayoutTab, "caf\xE9 cr\xE8me\t\x80 \x93q\x94\t\x81\r", {{"caf\xC3\xA9 cr\xC3\xA8me", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", "\xEF\xBF\xBD"}}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    CellSetSize(cells_, 0, 0);
    ASSERT_EQ(ReadText(cells_, WriteFile("t.txt", c.bytes, FourCC("TEXT")), c.layout), 0);
    for (size_t r = 0; r < c.cells.size(); r++)
      for (size_t col = 0; col < c.cells[r].size(); col++)
        EXPECT_EQ(Text(int16_t(r), int16_t(col)), c.cells[r][col]) << r << "," << col;
    EXPECT_EQ(Rows(), int16_t(c.cells.size() - 1));
  }
  // Values are values (in the format they were written in) and texts texts.
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(ReadText(cells_, WriteFile("v.txt", "1,2.5,hello\r", FourCC("TEXT")), kLayoutComma), 0);
  EXPECT_TRUE(Cell(0, 0).flags & kCellValue);
  EXPECT_TRUE(Cell(0, 1).flags & kCellValue);
  EXPECT_EQ(+Cell(0, 1).number.value, 2.5);
  EXPECT_EQ(Cell(0, 2).flags, kCellText);
}

// The number formatter's own not-a-number and infinity symbols read as
// values (a missing value, the infinities); other spellings stay texts.
TEST_F(ImportTest, OnlyTheFormattersSpecialSymbolsAreValues) {
  ASSERT_EQ(ReadText(cells_, WriteFile("s.txt", "NaN,nan,\xE2\x88\x9E,-\xE2\x88\x9E,inf,-inf,Infinity\r", FourCC("TEXT")),
                     kLayoutComma),
            0);
  EXPECT_TRUE(Cell(0, 0).flags & kCellValue);
  EXPECT_TRUE(std::isnan(+Cell(0, 0).number.value));
  EXPECT_TRUE(Cell(0, 1).flags & kCellValue);
  EXPECT_EQ(+Cell(0, 2).number.value, HUGE_VAL);
  EXPECT_TRUE(Cell(0, 2).flags & kCellValue);
  EXPECT_EQ(+Cell(0, 3).number.value, -HUGE_VAL);
  EXPECT_TRUE(Cell(0, 3).flags & kCellValue);
  for (int16_t c : {4, 5, 6}) EXPECT_EQ(Cell(0, c).flags, kCellText) << c;
  EXPECT_EQ(Text(0, 5), "-inf");
}

TEST_F(ImportTest, EveryLineEndGivesTheSameRows) {
  const char* const ends[] = {"\r", "\n", "\r\n"};
  for (const char* end : ends)
    for (bool last : {true, false}) {
      SCOPED_TRACE(std::string(end == ends[0] ? "CR" : end == ends[1] ? "LF" : "CR LF") + (last ? " ending" : ""));
      CellSetSize(cells_, 0, 0);
      std::string text = std::string("a\tb") + end + "c\td" + end + "e\tf" + (last ? end : "");
      ASSERT_EQ(ImportFile(WriteFile("e.txt", text, FourCC("TEXT")), kLayoutTab), 0);
      EXPECT_EQ(Rows(), 2);
      EXPECT_EQ(Columns(), 1);
      EXPECT_EQ(Text(2, 1), "f");
    }
}

TEST_F(ImportTest, OverlongFieldsAndLinesAreCut) {
  const std::string field(300, 'q');
  ASSERT_EQ(ImportFile(WriteFile("f.txt", "t\r" + field + "\r", FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Text(1, 0), field.substr(0, 255));
  // A line of 6000 bytes keeps its first 5120: the field that the cut
  // crosses is cut there, and the one after it is lost.
  const std::string line = std::string(5110, 'a') + "\tx\t" + std::string(100, 'b') + "\ty";
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(ImportFile(WriteFile("l.txt", line + "\r", FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Text(0, 0), std::string(255, 'a'));
  EXPECT_EQ(Text(0, 1), "x");
  EXPECT_EQ(Text(0, 2), std::string(7, 'b'));
  EXPECT_EQ(Columns(), 2);
}

// A text longer than a cell holds keeps its first 255 bytes, ending on a
// whole character, its quotes removed before the cut; the import says how
// many texts it cut.
TEST_F(ImportTest, LongTextsAreCutOnACharacterAndCounted) {
  const std::string accented = std::string(254, 'x') + "\xC3\xA9tc";  // the cut falls inside the é
  const std::string quoted = "\"" + std::string(250, 'q') + ",\"\"" + std::string(40, 'r') + "\"";
  AlertsShown shown;
  ASSERT_EQ(ImportFile(WriteFile("c.csv", "t,u\r" + accented + "," + quoted + ",after\rshort,1\r", FourCC("TEXT")),
                       kLayoutComma), 0);
  EXPECT_EQ(Text(1, 0), std::string(254, 'x'));
  EXPECT_EQ(Text(1, 1), std::string(250, 'q') + ",\"rrr");
  EXPECT_EQ(Text(1, 2), "after");
  EXPECT_EQ(Text(2, 0), "short");
  EXPECT_EQ(LastImportLeftOut().texts, 2);
  ASSERT_EQ(shown.messages.size(), 1u);
  EXPECT_NE(shown.messages[0].find("2 of its texts were longer than a cell holds"), std::string::npos)
      << shown.messages[0];
}

// One cut text is said as one.
TEST_F(ImportTest, OneCutTextIsCountedInTheSingular) {
  AlertsShown shown;
  ASSERT_EQ(ImportFile(WriteFile("one.csv", "t,u\r" + std::string(300, 'x') + ",1\r", FourCC("TEXT")), kLayoutComma), 0);
  EXPECT_EQ(LastImportLeftOut().texts, 1);
  ASSERT_EQ(shown.messages.size(), 1u);
  EXPECT_NE(shown.messages[0].find("but one of its texts was longer than a cell holds (255 bytes): it was cut"),
            std::string::npos)
      << shown.messages[0];
}

// A date alone shows as a date, a time alone as a time, as the same texts
// typed into cells show: no midnight is added to a date.
TEST_F(ImportTest, DatesBecomeDateValuesShownAsTheyWere) {
  ASSERT_EQ(ReadText(cells_, WriteFile("d.txt", "when\r3/15/2001\r1/15/2024\r3:45 PM\r12/31/08 3:45 PM\r",
                                       FourCC("TEXT")), kLayoutTab), 0);
  const uint16_t codes[] = {0x8100, 0x8100, 0xA000, 0xA100};
  for (int16_t row = 1; row <= 4; ++row) {
    tCell date = Cell(row, 0);
    EXPECT_EQ(date.flags, 0x70) << row;
    EXPECT_EQ(uint16_t(date.number.formatCode), codes[row - 1]) << row;
  }
}

// Room for titles is made only where the file gives none: month and day
// names (dates that show the word, as typed ones do) are titles as texts
// are; numbers and dates in digits are not.
TEST_F(ImportTest, MonthAndDayNamesAreTitlesWhereNumbersAndDatesGetRoomForThem) {
  struct Case {
    const char* bytes;
    int16_t top, left;  // where the file's first cell lands
  } cases[] = {
      {"Month\tNorth\nJan\t5\nFeb\t6\n", 0, 0},
      {"Day\tVisits\nMon\t5\nSaturday\t6\n", 0, 0},
      {"Year\tSales\n2023\t5\n2024\t6\n", 0, 1},
      {"Date\tSales\n1/15/2024\t5\n2/15/2024\t6\n", 0, 1},
      {"1\t2\n3\t4\n", 1, 1},
      {"Jan\tFeb\n3\t4\n", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    CellSetSize(cells_, 0, 0);
    ASSERT_EQ(ImportFile(WriteFile("t.txt", c.bytes, FourCC("TEXT")), kLayoutTab), 0);
    EXPECT_NE(Cell(c.top, c.left).flags & (kCellText | kCellValue), 0);
    if (c.left > 0) EXPECT_EQ(Cell(1, 0).flags & (kCellText | kCellValue), 0);
    if (c.top > 0) EXPECT_EQ(Cell(0, 1).flags & (kCellText | kCellValue), 0);
  }
}

TEST_F(ImportTest, TheLayoutIsDetected) {
  struct Case {
    std::string bytes;
    int16_t layout;
  };
  const Case cases[] = {
      {"a,b\r1,2\r", kLayoutComma},
      {"a b\r", kLayoutTab},
      {"a,b\r" + std::string(600, 'x') + ",\tz\r", kLayoutTab},  // a tab in the second block
      {std::string("\0abc", 4), kLayoutBinary},
      {"ID;PWXL\r", kLayoutSylk},
  };
  for (const Case& c : cases) {
    std::string path = WriteFile("k.txt", c.bytes, FourCC("TEXT"));
    int16_t ref = 0;
    ASSERT_EQ(files::Open(path, files::kPermRead, &ref), 0);
    EXPECT_EQ(GetTextFileType(ref, 0), c.layout) << c.bytes.substr(0, 8);
    int32_t at = -1;
    files::GetPos(ref, &at);
    EXPECT_EQ(at, 0);
    files::Close(ref);
  }
}

TEST_F(ImportTest, RefusedFilesEndEmptyWithTheirError) {
  struct Case {
    const char* name;
    std::string bytes;
    OSType type;
    int16_t layout;
    int16_t error;
  };
  const Case cases[] = {
      {"binary", std::string("\0\1\2\3", 4), FourCC("TEXT"), kLayoutDetect, kImportRefused},
      {"a NUL in the first block", "abc\r" + std::string(1, '\0') + "def", FourCC("TEXT"), kLayoutDetect,
       kImportRefused},
      {"symbolic link format", "ID;PWXL\r", FourCC("TEXT"), kLayoutDetect, kImportRefused},
      {"layout 11", "a\tb\r", FourCC("ABCD"), kLayoutBinary, kImportRefused},
      {"a workbook without a converter", "PK\3\4rest", FourCC("XLSX"), kLayoutWorkbook, kImportBridgeMissing},
      {"no type, as a workbook", "abc", 0, kLayoutWorkbook, kImportBridgeMissing},
      {"a compound workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", FourCC("XLS "), kLayoutWorkbook,
       kImportBridgeMissing},
  };
  // Workbooks go to the converter: Java there, the plug-in missing.
  const std::string java = WriteFile("java", "#!/bin/sh\nprintf 'java loaded'\n");
  chmod(java.c_str(), 0700);
  SetJavaCheckForTesting(java, 0);
  SetWorkbookPluginForTesting(folder_ + "/libmissing.so");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCell keep{};
    keep.flags = kCellText;
    std::strcpy(keep.text, "old");
    CellSetSize(cells_, 0, 0);
    CellSet(cells_, &keep, 0, 0);
    const bool book = c.type == FourCC("XLSX") || c.type == FourCC("XLS ");
    const char* name = c.type == 0 ? "r.bin" : book ? "r.xls" : "r.txt";
    AlertsShown alerts;
    EXPECT_EQ(ImportFile(WriteFile(name, c.bytes, c.type), c.layout), c.error);
    EXPECT_EQ(Text(0, 0), "");
    EXPECT_EQ(CellGetSize(cells_), 0);
    // One alert, naming the file.
    ASSERT_EQ(alerts.messages.size(), 1u);
    EXPECT_NE(alerts.messages[0].find(std::string("\u201C") + name + "\u201D"), std::string::npos)
        << alerts.messages[0];
  }
  // Another type given the tab layout is read as tab text.
  CellSetSize(cells_, 0, 0);
  EXPECT_EQ(ImportFile(WriteFile("o.dat", "a\tb\r", FourCC("ABCD")), kLayoutTab), 0);
  EXPECT_EQ(Text(0, 1), "b");
}

TEST_F(ImportTest, AVanishedFileIsReported) {
  std::string path = WriteFile("gone.txt", "a\r", FourCC("TEXT"));
  ImportInfo info{};
  info.cells = cells_;
  files::SpecFromPath(path, &info.fileSpec);
  unlink(path.c_str());
  AlertsShown alerts;
  EXPECT_EQ(Import(&info, 1), files::kFileNotFoundErr);
  ASSERT_EQ(alerts.messages.size(), 1u);
  EXPECT_NE(alerts.messages[0].find("\u201Cgone.txt\u201D"), std::string::npos) << alerts.messages[0];
}

TEST_F(ImportTest, NumbersOnlyGetAnEmptyTitleRowAndColumn) {
  ASSERT_EQ(ImportFile(WriteFile("n.txt", "1\t2\r3\t4\r", FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Text(0, 0), "");
  EXPECT_EQ(Text(1, 1), "1");
  EXPECT_EQ(Text(2, 2), "4");
  // Titles in row 0 and column 0 keep their places.
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(ImportFile(WriteFile("t.txt", "\ta\rx\t1\r", FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Text(0, 1), "a");
  EXPECT_EQ(Text(1, 0), "x");
}

// The sheet's last row is 31999 and its last column 255; what lies beyond
// is left out, and one alert names the file and counts what was left out.
TEST_F(ImportTest, RowsAndColumnsPastTheSheetAreLeftOutAndCounted) {
  AlertsShown alerts;
  std::string text;
  for (int i = 0; i < 32100; i++) text += "r\r";
  ASSERT_EQ(ImportFile(WriteFile("big.txt", text, FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Rows(), 31999);
  EXPECT_EQ(Text(31999, 0), "r");
  std::string wide = "x";
  for (int i = 0; i < 300; i++) wide += "\tx";
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(ImportFile(WriteFile("wide.txt", wide + "\r", FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Columns(), 255);
  const std::vector<std::string>& shown = alerts.messages;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("\u201Cbig.txt\u201D"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("100 rows and 0 columns"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("\u201Cwide.txt\u201D"), std::string::npos) << shown[1];
  EXPECT_NE(shown[1].find("0 rows and 45 columns"), std::string::npos) << shown[1];
}

// A full sheet of numbers still gets its empty title row (column): row 1 of
// numbers stays data, the last row (column) goes past the sheet and is left
// out, and the alert counts it.
TEST_F(ImportTest, TitleChecksOfAFullSheetCutTheLastRowAndSaySo) {
  AlertsShown alerts;
  std::string tall;
  for (int i = 0; i < 32000; i++) tall += std::to_string(i + 1) + "\t2\r";
  ASSERT_EQ(ImportFile(WriteFile("tall.txt", tall, FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Rows(), 31999);
  EXPECT_EQ(Text(0, 1), "");  // the title row was made
  EXPECT_EQ(Text(1, 1), "1");
  EXPECT_EQ(Text(31999, 1), "31999");
  EXPECT_EQ(LastImportLeftOut().rows, 1);
  std::string wide = "1";
  for (int i = 1; i < 256; i++) wide += "\t" + std::to_string(i + 1);
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(ImportFile(WriteFile("wide.txt", wide + "\r", FourCC("TEXT")), kLayoutTab), 0);
  EXPECT_EQ(Columns(), 255);
  EXPECT_EQ(Text(0, 0), "");  // the title row and column were made
  EXPECT_EQ(Text(1, 1), "1");
  EXPECT_EQ(Text(1, 255), "255");
  EXPECT_EQ(LastImportLeftOut().columns, 1);
  const std::vector<std::string>& shown = alerts.messages;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("1 rows and 0 columns"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("0 rows and 1 columns"), std::string::npos) << shown[1];
}

TEST_F(ImportTest, AStoppedImportEmptiesTheGridSilently) {
  SetImportStopForTesting(true);
  AlertsShown alerts;
  EXPECT_EQ(ImportFile(WriteFile("s.txt", "a\tb\r", FourCC("TEXT")), kLayoutTab), kImportStopped);
  EXPECT_EQ(CellGetSize(cells_), 0);
  EXPECT_TRUE(alerts.messages.empty()) << alerts.messages.front();
}

TEST_F(ImportTest, AStopWhileBlocksAreBeingScannedStoresNothingAndTheNextImportIsWhole) {
  std::string bytes;
  for (int r = 0; r < 5000; r++) bytes += std::to_string(r) + "\tvalue " + std::to_string(r) + "\t" + std::to_string(r * 0.5) + "\r";
  const std::string path = WriteFile("long.txt", bytes, FourCC("TEXT"));
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    SetTextImportWorkers(workers);
    // The line count checks every 256 lines (20 checks); the reading of the
    // rows checks every line: stop at row 3000, blocks in flight behind it.
    SetImportStopForTesting(true, 20 + 3000);
    CellSetSize(cells_, 0, 0);
    EXPECT_EQ(ImportFile(path, kLayoutTab), kImportStopped);
    EXPECT_EQ(CellGetSize(cells_), 0);
    SetImportStopForTesting(false);
    CellSetSize(cells_, 0, 0);
    ASSERT_EQ(ImportFile(path, kLayoutTab), 0);
    EXPECT_EQ(Text(4999, 2), "value 4999");
    EXPECT_EQ(Text(4999, 3), "2499.5");
  }
  SetTextImportWorkers(0);
}

TEST(TextFields, RecToStrAndStripOutLiteral) {
  const char* line = "a,  \"b,c\" ,d";
  const char* cursor = line;
  std::string field;
  ASSERT_EQ(RecToStr(&cursor, &field, ","), 0);
  EXPECT_EQ(field, "a");
  ASSERT_EQ(RecToStr(&cursor, &field, ","), 0);
  EXPECT_EQ(field, "\"b,c\" ");
  EXPECT_EQ(StripOutLiteral(&field[0]), 1);
  EXPECT_STREQ(field.c_str(), "b,c");
  ASSERT_EQ(RecToStr(&cursor, &field, ","), 0);
  EXPECT_EQ(field, "d");
  EXPECT_EQ(RecToStr(&cursor, &field, ","), 1);
  char spaces[] = "   ";
  EXPECT_EQ(StripOutLiteral(spaces), 0);
}

}  // namespace

// Lines cut and recognised on workers give the grid one thread gives, byte
// for byte: numbers, dates, texts, quoted fields, blank and empty lines,
// lines in another encoding and ragged rows over many blocks of rows.
// A grid big enough to be filled into fresh memory backed on another thread
// keeps the very bytes (cells, offsets, slack and block size) it was stored
// with before: a change to how the import fills memory must not show in the
// grid. The pinned figure is the FNV-1a hash of the whole block.
TEST_F(ImportTest, LargeImportKeepsItsStoredBytes) {
  std::string bytes;
  for (int r = 0; r < 2000; r++) {
    for (int c = 0; c < 256; c++) {
      if (c) bytes += '\t';
      switch ((r * 3 + c) % 5) {
        case 0: bytes += std::to_string(r - 1000); break;
        case 1: break;
        default: bytes += std::to_string((r * 37 + c * 11) % 10000) + "." + std::to_string(c % 100);
      }
    }
    bytes += '\r';
  }
  const std::string path = WriteFile("large.txt", bytes, FourCC("TEXT"));
  SetTextImportWorkers(4);
  const int16_t err = ReadText(cells_, path, kLayoutTab);
  SetTextImportWorkers(0);
  ASSERT_EQ(err, 0);
  const std::string grid(*cells_, size_t(mem::GetSize(cells_)));
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char b : grid) hash = (hash ^ b) * 0x100000001b3ull;
  EXPECT_EQ(grid.size(), 10240278u);
  EXPECT_EQ(hash, 0xbb1a63fe757b720bull) << std::hex << hash;
}

TEST_F(ImportTest, WorkersGiveTheGridOneThreadGives) {
  struct Layout {
    int16_t layout;
    char delimiter;
  };
  for (const Layout l : {Layout{kLayoutTab, '\t'}, Layout{kLayoutComma, ','}}) {
    SCOPED_TRACE(l.layout);
    std::string bytes;
    for (int r = 0; r < 400; r++) {
      const int width = 1 + (r * 7) % 23;
      if (r % 97 == 5) {
        bytes += "\r";  // a blank line
        continue;
      }
      for (int c = 0; c < width; c++) {
        if (c) bytes += l.delimiter;
        switch ((r + c) % 7) {
          case 0: bytes += std::to_string(r * 31 + c) + "." + std::to_string(c); break;
          case 1: bytes += "text " + std::to_string(r); break;
          case 2: bytes += "3/" + std::to_string(1 + c % 28) + "/2001"; break;
          case 3: bytes += "\"q" + std::string(1, l.delimiter) + std::to_string(c) + "\""; break;
          case 4: bytes += r % 2 ? "caf\xe9" : "caf\xc3\xa9"; break;
          case 5: break;  // an empty field
          default: bytes += "-1,234.5e"; break;
        }
      }
      bytes += r % 3 ? "\r" : "\r\n";
    }
    const std::string path = WriteFile("many.txt", bytes, FourCC("TEXT"));
    std::vector<std::string> grids;
    for (int workers : {1, 4}) {
      SetTextImportWorkers(workers);
      CellSetSize(cells_, 0, 0);
      EXPECT_EQ(ReadText(cells_, path, l.layout), 0);
      grids.emplace_back(*cells_, size_t(mem::GetSize(cells_)));
    }
    SetTextImportWorkers(0);
    EXPECT_GT(grids[0].size(), 10000u);
    EXPECT_TRUE(grids[0] == grids[1]);
  }
}

// A big import through Import gives the sheet, cell by cell and byte for
// byte, that one thread gives, and the very block the import stored before
// its blocks were packed on the workers (pinned FNV-1a hashes of the used bytes): quoted
// fields (a delimiter and doubled quotes inside), empty fields, texts in two
// encodings, dates, every line end and a last line without one, over many
// blocks of rows.
TEST_F(ImportTest, ABigImportOnAllCoresGivesTheSheetOneThreadGives) {
  struct Layout {
    int16_t layout;
    char delimiter;
    uint64_t pinned;
  };
  for (const Layout l : {Layout{kLayoutTab, '\t', 0x72ff2cb9f9d678e7ull}, Layout{kLayoutComma, ',', 0x72ff2cb9f9d678e7ull}}) {
    SCOPED_TRACE(l.layout);
    std::string bytes;
    for (int r = 0; r < 700; r++) {
      for (int c = 0; c < 22; c++) {
        if (c) bytes += l.delimiter;
        switch ((r * 5 + c) % 9) {
          case 0: bytes += std::to_string(r * 61 - c * 7) + "." + std::to_string(c % 10); break;
          case 1: break;  // an empty field
          case 2: bytes += "\"a,b\""; break;
          case 3: bytes += "\"say \"\"" + std::to_string(r) + "\"\"\""; break;
          case 4: bytes += r % 2 ? "caf\xe9 " + std::to_string(c) : "caf\xc3\xa9"; break;
          case 5: bytes += std::to_string(1 + c % 12) + "/" + std::to_string(1 + r % 28) + "/1999"; break;
          case 6: bytes += "\"" + std::to_string(r) + "\""; break;
          case 7: bytes += "label " + std::to_string(c); break;
          default: bytes += std::to_string(r % 100) + "%"; break;
        }
      }
      if (r < 699) bytes += r % 3 == 0 ? "\r\n" : r % 3 == 1 ? "\r" : "\n";
    }
    const std::string path = WriteFile("big.txt", bytes, FourCC("TEXT"));
    std::vector<std::string> grids;
    std::vector<Handle> sheets;
    for (int workers : {1, 0}) {
      SetTextImportWorkers(workers);
      const int16_t err = ImportFile(path, l.layout);
      SetTextImportWorkers(0);
      ASSERT_EQ(err, 0);
      grids.emplace_back(*cells_, size_t(mem::GetSize(cells_)));
      sheets.push_back(cells_);
      cells_ = CellNewHandle();
    }
    ASSERT_EQ(CellGetSize(sheets[0]), CellGetSize(sheets[1]));
    const int32_t size = CellGetSize(sheets[0]);
    EXPECT_EQ(CellSizeRows(size), 699);
    EXPECT_EQ(CellSizeColumns(size), 21);
    int differing = 0;
    for (int16_t c = 0; c <= CellSizeColumns(size); c++)
      for (int16_t r = 0; r <= CellSizeRows(size); r++) {
        tCell one{}, all{};
        ASSERT_EQ(CellGet(sheets[0], &one, r, c), 0);
        ASSERT_EQ(CellGet(sheets[1], &all, r, c), 0);
        const bool same = one.flags == all.flags &&
                          ((one.flags & kCellText) ? std::strcmp(one.text, all.text) == 0
                                                   : std::memcmp(&one.number, &all.number, sizeof one.number) == 0);
        if (!same && differing++ < 3) ADD_FAILURE() << "row " << r << " column " << c;
      }
    EXPECT_EQ(differing, 0);
    // The block's bytes up to the used end (the slack's are not kept).
    tCellHead head{};
    ASSERT_TRUE(StoredCellHead(sheets[1], &head));
    const size_t used = 4 + head.usedEnd;
    EXPECT_EQ(grids[0].size(), grids[1].size());
    EXPECT_TRUE(grids[0].compare(0, used, grids[1], 0, used) == 0);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t k = 0; k < used; k++) hash = (hash ^ uint8_t(grids[1][k])) * 0x100000001b3ull;
    EXPECT_EQ(hash, l.pinned) << std::hex << hash << " of " << std::dec << used << " bytes";
    // Spot checks of what the sheet holds.
    tCell cell;
    ASSERT_EQ(CellGet(sheets[1], &cell, 0, 2), 0);
    EXPECT_STREQ(cell.text, "a,b");
    ASSERT_EQ(CellGet(sheets[1], &cell, 699, 21), 0);  // the last line, without its line end
    EXPECT_TRUE(cell.flags & kCellValue);
    EXPECT_EQ(+cell.number.value, 699);
    for (Handle h : sheets) DeleteHandle(h);
  }
}
