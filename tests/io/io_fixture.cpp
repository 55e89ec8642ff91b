// Imports in tests (see io_fixture.h).
#include "tests/io/io_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "formula/format_value.h"
#include "io/excel_import.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "tests/formula/locale_fixture.h"

// Gives each test a private folder and a new grid, writes input files there, imports them and
// reads the resulting cells back as text. Import fills the grid held in cells_, so Cell and Text
// show what the last ImportFile left. The BiffWriter half assembles binary worksheets in memory,
// each record appended to bytes, ready for WriteFile.
void ImportTest::SetUp() {
  StartFormatsIn("en_US");
  ShowNoWindows = true;
  // mkdtemp replaces the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/qp_io_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  cells_ = CellNewHandle();
}

void ImportTest::TearDown() {
  DeleteHandle(cells_);
  // Puts back the settings a test may have changed, so they do not carry over to the next one.
  SetImportStopForTesting(false);
  SetJavaCheckForTesting("", 0);
  SetWorkbookPluginForTesting("");
  std::string command = "rm -rf '" + folder_ + "'";
  (void)std::system(command.c_str());
}

std::string ImportTest::WriteFile(const std::string& name, const std::string& bytes, OSType type) {
  const std::string path = folder_ + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  if (type) {
    files::FinderInfo info{};
    info.type = type;
    info.creator = FourCC("????");
    files::SetInfo(path, info);
  }
  return path;
}

int16_t ImportTest::ImportFile(const std::string& path, int16_t layout, OSType) {
  ImportInfo info{};
  info.cells = cells_;
  files::SpecFromPath(path, &info.fileSpec);
  info.textLayout = layout;
  return Import(&info, 1);
}

tCell ImportTest::Cell(int16_t row, int16_t column) {
  // Zeroed first, so a cell that is not in the grid has no flags and Text returns "".
  tCell cell{};
  CellGetIfThereIsOne(cells_, &cell, row, column);
  return cell;
}

std::string ImportTest::Text(int16_t row, int16_t column) {
  tCell cell = Cell(row, column);
  if (cell.flags & kCellText) return cell.text;
  if (cell.flags & kCellValue) {
    char text[64];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0.3".
    std::snprintf(text, sizeof text, "%.15g", cell.number.value);
    return text;
  }
  return "";
}

// Low byte first: 0x0209 becomes 09 02.
std::string U16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
std::string U32(uint32_t v) { return U16(uint16_t(v)) + U16(uint16_t(v >> 16)); }
std::string F64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return U32(uint32_t(bits)) + U32(uint32_t(bits >> 32));
}

BiffWriter& BiffWriter::Record(uint16_t number, const std::string& body) {
  // The length counts the body alone, without the four header bytes, and must fit in 16 bits.
  bytes += U16(number) + U16(uint16_t(body.size())) + body;
  return *this;
}
BiffWriter& BiffWriter::Bof(uint16_t version, uint16_t type) { return Record(version, U16(0) + U16(type)); }
BiffWriter& BiffWriter::Dimensions(uint16_t firstRow, uint16_t lastRowPlus1, uint16_t firstColumn,
                                   uint16_t lastColumnPlus1) {
  return Record(0x0200, U16(firstRow) + U16(lastRowPlus1) + U16(firstColumn) + U16(lastColumnPlus1) + U16(0));
}
BiffWriter& BiffWriter::Number3(uint16_t row, uint16_t column, uint16_t xf, double value) {
  return Record(0x0203, U16(row) + U16(column) + U16(xf) + F64(value));
}
BiffWriter& BiffWriter::Label3(uint16_t row, uint16_t column, const std::string& text) {
  // The text has its own length inside the body: "abc" stores 3 there, while the record length is
  // 8 + 3 = 11.
  return Record(0x0204, U16(row) + U16(column) + U16(0) + U16(uint16_t(text.size())) + text);
}
