// Binary worksheet files read into a grid: formats and dates, RK values,
// string results, error values, refused and damaged files, named ranges,
// and damaged input of every kind ending in an error, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "io/biff_import.h"
#include "tests/io/io_fixture.h"

namespace {

class BiffTest : public ImportTest {
 protected:
  // Reads the bytes with BiffImport alone (no tidying afterwards).
  int16_t Read(const std::string& bytes, const char* name = "") {
    ImportInfo info{};
    info.cells = cells_;
    std::strncpy(info.sheetName, name, sizeof info.sheetName - 1);
    std::string path = WriteFile("w.xls", bytes, FourCC("XLS3"));
    if (files::Open(path, files::kPermRead, &info.refNum) != 0) return -1;
    int16_t result = BiffImport(&info);
    files::Close(info.refNum);
    return result;
  }
  static std::string Xf(uint8_t format) { return std::string(1, '\0') + char(format) + std::string(10, '\0'); }
  static std::string Format(const std::string& text) { return std::string(1, char(text.size())) + text; }
};

TEST_F(BiffTest, DatesCountFromTheFilesDateSystem) {
  for (bool from1904 : {false, true}) {
    BiffWriter w;
    w.Bof();
    if (from1904) w.Record(0x0022, U16(1));
    w.Record(0x001E, Format("0.00")).Record(0x001E, Format("m/d/yy"));
    w.Record(0x0243, Xf(0)).Record(0x0243, Xf(1));
    w.Dimensions(0, 1, 0, 2).Number3(0, 0, 1, 36526).Number3(0, 1, 0, 2.5).Eof();
    CellSetSize(cells_, 0, 0);
    ASSERT_EQ(Read(w.bytes), 0);
    tCell date = Cell(0, 0);
    EXPECT_EQ(date.flags, 0x70);
    EXPECT_EQ(+date.number.value, from1904 ? 36526.0 * 86400 : (36526.0 - 1462) * 86400);
    EXPECT_EQ(uint16_t(date.number.formatCode), 0x8100);
    tCell number = Cell(0, 1);
    EXPECT_EQ(number.flags, 0x50);
    EXPECT_EQ(uint16_t(number.number.formatCode), 0x0602);
  }
}

TEST_F(BiffTest, ValuesTextsAndResults) {
  BiffWriter w;
  w.Bof().Dimensions(0, 2, 0, 6);
  w.Record(0x027E, U16(0) + U16(0) + U16(0) + U32(0xF02));
  w.Record(0x027E, U16(0) + U16(1) + U16(0) + U32(0xF03));
  w.Record(0x027E, U16(0) + U16(2) + U16(0) + U32(0x3FF00001));
  // A string formula, then its text; an error result; a Boolean.
  w.Record(0x0206, U16(1) + U16(0) + U16(0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + U16(0) + U32(0) + U16(0));
  w.Record(0x0207, U16(3) + "abc");
  w.Record(0x0206, U16(1) + U16(1) + U16(0) + std::string("\2\0\7\0\0\0\xFF\xFF", 8) + U16(0) + U32(0) + U16(0));
  w.Record(0x0205, U16(1) + U16(2) + U16(0) + std::string("\1\0", 2));
  w.Label3(1, 3, "caf\xE9");  // Windows Latin-1
  w.Record(0x00BD, U16(1) + U16(4) + U16(0) + U32(0x3FF00000) + U16(0) + U32(0xF02) + U16(5));
  w.Eof();
  ASSERT_EQ(Read(w.bytes), 0);
  EXPECT_EQ(Text(0, 0), "960");
  EXPECT_EQ(Text(0, 1), "9.6");
  EXPECT_EQ(Text(0, 2), "0.01");
  EXPECT_EQ(Text(1, 0), "abc");
  EXPECT_EQ(Text(1, 1), "#DIV/0!");
  EXPECT_EQ(Text(1, 2), "1");
  EXPECT_EQ(Text(1, 3), "caf\xC3\xA9");
  EXPECT_EQ(Text(1, 4), "1");
  EXPECT_EQ(Text(1, 5), "960");
}

// Texts are the file's code page turned into UTF-8: Windows Latin-1 unless
// CODEPAGE says MacRoman (10000, or 0x8000 of older files); BIFF2 labels
// too; a byte the code page leaves unassigned reads as a question mark, and
// the text goes on after it.
TEST_F(BiffTest, TextsAreDecodedByTheFilesCodePage) {
  struct Case {
    const char* what;
    int codePage;  // -1: no CODEPAGE record
    bool biff2;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"no code page", -1, false, "caf\xE9", "caf\xC3\xA9"},
      {"Windows Latin-1", 1252, false, "\x80 5", "\xE2\x82\xAC 5"},
      {"MacRoman", 10000, false, "caf\x8E", "caf\xC3\xA9"},
      {"MacRoman of an older file", 0x8000, false, "caf\x8E", "caf\xC3\xA9"},
      {"an unassigned byte", -1, false, "a\x81" "b", "a?b"},
      {"a BIFF2 label", -1, true, "caf\xE9", "caf\xC3\xA9"},
      {"a BIFF2 label in MacRoman", 10000, true, "caf\x8E", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    BiffWriter w;
    if (c.biff2) {
      w.Bof(0x0009);
      if (c.codePage >= 0) w.Record(0x0042, U16(uint16_t(c.codePage)));
      w.Record(0x0000, U16(0) + U16(1) + U16(0) + U16(1));
      w.Record(0x0004, U16(0) + U16(0) + std::string(3, '\0') + char(c.bytes.size()) + c.bytes);
    } else {
      w.Bof();
      if (c.codePage >= 0) w.Record(0x0042, U16(uint16_t(c.codePage)));
      w.Dimensions(0, 1, 0, 1).Label3(0, 0, c.bytes);
    }
    w.Eof();
    ASSERT_EQ(Read(w.bytes), 0) << c.what;
    EXPECT_EQ(Text(0, 0), c.text) << c.what;
  }
}

TEST_F(BiffTest, RefusedAndDamagedFilesAnswerTheirErrors) {
  auto start = [] {
    BiffWriter w;
    w.Bof();
    return w;
  };
  struct Case {
    const char* name;
    std::string bytes;
    int16_t error;
  };
  const Case cases[] = {
      {"password", start().Record(0x002F, U16(0)).bytes, kImportPassword},
      {"shared strings", start().Dimensions(0, 1, 0, 1).Record(0x00FD, std::string(10, '\0')).bytes, kImportDamaged},
      {"32-bit rows past a sheet", start().Record(0x0200, U32(0) + U32(40000) + U16(0) + U16(1) + U16(0)).bytes,
       kImportTooLarge},
      {"no BOF first", BiffWriter().Dimensions(0, 1, 0, 1).bytes, kImportDamaged},
      {"a chart sheet", BiffWriter().Bof(0x0209, 0x0020).bytes, kImportDamaged},
      {"an XF of 16 bytes", start().Record(0x0243, std::string(16, '\0')).bytes, kImportDamaged},
      {"a cell before DIMENSIONS", start().Number3(0, 0, 0, 1).bytes, kImportDamaged},
      {"a short NUMBER", start().Dimensions(0, 1, 0, 1).Record(0x0203, std::string(10, '\0')).bytes, kImportDamaged},
      {"a LABEL longer than its body", start().Dimensions(0, 1, 0, 1).Record(0x0204, U16(0) + U16(0) + U16(0) + U16(50) + "ab").bytes,
       kImportDamaged},
      {"a MULRK whose span disagrees", start().Dimensions(0, 1, 0, 9).Record(0x00BD, U16(0) + U16(0) + U16(0) + U32(2) + U16(7)).bytes,
       kImportDamaged},
      {"no EOF", start().Dimensions(0, 1, 0, 1).bytes, files::kEofErr},
  };
  for (const Case& c : cases) {
    CellSetSize(cells_, 0, 0);
    EXPECT_EQ(Read(c.bytes), c.error) << c.name;
  }
}

TEST_F(BiffTest, NamedRangesLimitTheImport) {
  auto withName = [](const std::string& definition, uint8_t flags = 0) {
    BiffWriter w;
    w.Bof();
    w.Record(0x0218, std::string(1, char(flags)) + std::string(1, '\0') + '\0' + char(4) +
                         U16(uint16_t(definition.size())) + "Data" + definition);
    w.Dimensions(0, 3, 0, 3);
    for (uint16_t r = 0; r < 3; r++)
      for (uint16_t c = 0; c < 3; c++) w.Number3(r, c, 0, r * 10 + c);
    w.Eof();
    return w.bytes;
  };
  const std::string area = std::string(1, '\x2D') + U16(1) + U16(2) + char(1) + char(2);
  ASSERT_EQ(Read(withName(area), "Data"), 0);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Columns(), 1);
  EXPECT_EQ(Text(0, 0), "11");
  EXPECT_EQ(Text(1, 1), "22");
  // A name of another text, or a function name, leaves the whole sheet.
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(Read(withName(area), "Other"), 0);
  EXPECT_EQ(Rows(), 2);
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(Read(withName(area, 0x02), "Data"), 0);
  EXPECT_EQ(Rows(), 2);
  // A constant, or a relative reference, is no block of cells.
  CellSetSize(cells_, 0, 0);
  EXPECT_EQ(Read(withName(std::string("\x1E\x05\x00", 3)), "Data"), kImportNamedRange);
  const std::string relative = std::string(1, '\x2D') + U16(0x8001) + U16(2) + char(1) + char(2);
  CellSetSize(cells_, 0, 0);
  EXPECT_EQ(Read(withName(relative), "Data"), kImportNamedRange);
}

TEST_F(BiffTest, ASecondBofEndsWithTheFirstSheet) {
  BiffWriter w;
  w.Bof().Dimensions(0, 1, 0, 1).Label3(0, 0, "first").Bof().Dimensions(0, 1, 0, 1).Label3(0, 0, "second").Eof();
  ASSERT_EQ(Read(w.bytes), 0);
  EXPECT_EQ(Text(0, 0), "first");
}

// Every truncation and a thousand damaged copies of a good file end in
// success or an error, never in a read outside a record.
TEST_F(BiffTest, DamagedFilesNeverReadOutsideTheirRecords) {
  BiffWriter w;
  w.Bof().Record(0x001E, Format("0.00")).Record(0x0243, Xf(0)).Dimensions(0, 3, 0, 4);
  w.Number3(0, 0, 0, 1.5).Label3(0, 1, "text").Record(0x027E, U16(1) + U16(0) + U16(0) + U32(0xF02));
  w.Record(0x00BD, U16(2) + U16(0) + U16(0) + U32(0x3FF00000) + U16(0) + U32(0xF02) + U16(1));
  w.Record(0x0206, U16(2) + U16(2) + U16(0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + U16(0) + U32(0) + U16(0));
  w.Record(0x0207, U16(2) + "ok").Eof();
  ASSERT_EQ(Read(w.bytes), 0);
  for (size_t n = 0; n < w.bytes.size(); n++) {
    CellSetSize(cells_, 0, 0);
    EXPECT_NE(Read(w.bytes.substr(0, n)), 0) << "cut at " << n;
  }
  std::mt19937 random(92);
  for (int i = 0; i < 1000; i++) {
    std::string bytes = w.bytes;
    for (int k = 0; k < 1 + i % 4; k++) bytes[random() % bytes.size()] = char(random());
    CellSetSize(cells_, 0, 0);
    Read(bytes);
    EXPECT_EQ(CellSanity(cells_), 0);
  }
}

TEST_F(BiffTest, ATruncatedFileThroughImportLeavesAnEmptyGrid) {
  BiffWriter w;
  w.Bof().Dimensions(0, 2, 0, 2).Label3(0, 0, "a").Number3(1, 1, 0, 3);
  std::string path = WriteFile("cut.xls", w.bytes.substr(0, w.bytes.size() - 5), FourCC("XLS "));
  EXPECT_EQ(ImportFile(path, kLayoutWorkbook), files::kEofErr);
  EXPECT_EQ(CellGetSize(cells_), 0);
  // The same file whole, named .xls without a type, is read as its first bytes say.
  w.Eof();
  path = WriteFile("whole.xls", w.bytes);
  EXPECT_EQ(ImportFileType(path, FourCC("XLS ")), FourCC("XLS3"));
  EXPECT_EQ(ImportFile(path, kLayoutWorkbook), 0);
  EXPECT_EQ(Text(0, 0), "a");
}

// A label whose UTF-8 form is longer than a cell holds is cut on a whole
// character, and the import counts it among the texts it cut.
TEST_F(BiffTest, ALabelLongerThanACellIsCutOnACharacterAndCounted) {
  BiffWriter w;
  w.Bof().Dimensions(0, 1, 0, 2).Label3(0, 0, std::string(200, '\xE9')).Label3(0, 1, "short").Eof();
  ASSERT_EQ(ImportFile(WriteFile("long.xls", w.bytes, FourCC("XLS3")), kLayoutWorkbook), 0);
  std::string kept;
  for (int i = 0; i < 127; i++) kept += "\xC3\xA9";
  EXPECT_EQ(Text(0, 0), kept);
  EXPECT_EQ(Text(0, 1), "short");
  EXPECT_EQ(LastImportLeftOut().texts, 1);
}

}  // namespace
