// The older chart program's data files: titles and values by column, the
// columns' formats by their style codes and the currency region, special
// values, and tables or columns that do not hold together.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "io/cricket_import.h"
#include "tests/io/io_fixture.h"

namespace {

// Numbers are written high byte first whatever the machine's own order.
std::string B16(uint16_t v) { return std::string{char(v >> 8), char(v & 0xFF)}; }
std::string B32(uint32_t v) { return B16(uint16_t(v >> 16)) + B16(uint16_t(v)); }
// A double as a big-endian 80-bit extended number.
std::string X80(double v) {
  std::string out(10, '\0');
  // Special values are spelled out as bytes, with the length given because the literals contain
  // nulls.
  if (std::isnan(v)) return std::string("\x7F\xFF\xC0\0\0\0\0\0\0\0", 10);
  if (std::isinf(v)) return std::string(v > 0 ? "\x7F\xFF\x80\0\0\0\0\0\0\0" : "\xFF\xFF\x80\0\0\0\0\0\0\0", 10);
  // Zero must leave early: frexp gives it an exponent of 0, which the bias below would turn into a
  // non-zero exponent field.
  if (v == 0) return out;
  int e = 0;
  double m = std::frexp(std::fabs(v), &e);  // v = m * 2^e, m in [0.5, 1)
  // Scaling by 2^64 puts the leading one in the top bit, which this format stores explicitly. For
  // 1.5, m is 0.75 and e is 1, giving exponent 0x3FFF and a mantissa starting 0xC0.
  uint64_t mantissa = uint64_t(std::ldexp(m, 64));
  uint16_t exponent = uint16_t(e - 1 + 16383) | (v < 0 ? 0x8000 : 0);
  out = B16(exponent);
  for (int i = 7; i >= 0; i--) out += char((mantissa >> (8 * i)) & 0xFF);
  return out;
}

// The numeric flag decides which of the two lists is written; the other is ignored.
struct Column {
  bool numeric;
  std::string title;
  uint16_t formatId;
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

// Builds one column's record. declaredExtra raises the stored count without adding data, which
// makes a record that claims more than it holds.
std::string ColumnRecord(const Column& c, int declaredExtra = 0) {
  const uint16_t count = uint16_t((c.numeric ? c.numbers.size() : c.texts.size()) + declaredExtra);
  std::string r = B16(0) + B16(0) + B16(count) + B16(0) + B16(uint16_t((c.numeric ? 1 : 0) | 0x10));
  r += std::string(24, '\0') + B16(c.formatId) + '\0';
  // Cutting at 63 leaves at least one null in the 64-byte title field.
  std::string title = c.title.substr(0, 63);
  r += title + std::string(64 - title.size(), '\0');
  // Values start at a fixed offset, 166 for numbers and 160 for texts, so the header is padded to
  // that length first.
  r.resize(c.numeric ? 166 : 160, '\0');
  if (c.numeric) {
    for (double v : c.numbers) r += X80(v);
  } else {
    // Texts are stored as four-byte offsets into an area that follows them. For "ab" and "cd" the
    // offsets are 0 and 3, as each text ends in a null.
    std::string area;
    for (const std::string& t : c.texts) {
      r += B32(uint32_t(area.size()));
      area += t + '\0';
    }
    r += area;
  }
  return r;
}

// A file of the columns with format records of (identifier, style code).
std::string CricketFile(const std::vector<Column>& columns, const std::vector<std::pair<uint16_t, uint8_t>>& formats,
                        uint32_t lead = 156, int declaredExtra = 0) {
  std::string formatBlock;
  for (const auto& f : formats) {
    // The style code lands at byte 44 of a 304-byte record, after the identifier and 42 zeros.
    std::string record = B16(f.first) + std::string(42, '\0') + char(f.second) + '\0';
    record.resize(304, '\0');
    formatBlock += record;
  }
  std::vector<std::string> records;
  for (const Column& c : columns) records.push_back(ColumnRecord(c, declaredExtra));
  std::string table = B32(lead);
  // The table lists every record's size, so the records are built before it. A column of two
  // numbers takes 166 + 20 = 186 bytes.
  for (const std::string& r : records) table += B32(uint32_t(r.size()));
  std::string head = std::string(8, '\0') + B32(0) + B32(0) + B32(0) + B32(uint32_t(table.size())) + B32(0) +
                     B32(uint32_t(formatBlock.size()));
  head.resize(128, '\0');
  // The 156 zero bytes between the table and the records match the default lead value.
  std::string file = head + formatBlock + table + std::string(156, '\0');
  for (const std::string& r : records) file += r;
  return file;
}

class CricketTest : public ImportTest {
 protected:
  // Calls the importer directly, without file detection; -1 means the file could not be opened.
  int16_t Read(const std::string& bytes) {
    ImportInfo info{};
    info.cells = cells_;
    std::string path = WriteFile("c.cgd", bytes, FourCC("CGDW"));
    if (files::Open(path, files::kPermRead, &info.refNum) != 0) return -1;
    int16_t result = Cricket3Import(&info);
    files::Close(info.refNum);
    return result;
  }
  void SetUp() override {
    ImportTest::SetUp();
    const char* lang = std::getenv("LC_ALL");
    // The value is copied because the setenv call below may invalidate the pointer from getenv.
    saved_ = lang ? lang : "";
    setenv("LC_ALL", "en_US.UTF-8", 1);
  }
  void TearDown() override {
    // An unset variable and an empty one are saved alike, and both end up unset.
    if (saved_.empty()) unsetenv("LC_ALL");
    else setenv("LC_ALL", saved_.c_str(), 1);
    ImportTest::TearDown();
  }
  std::string saved_;
};

TEST_F(CricketTest, ColumnsGiveTitlesAndValuesInFileOrder) {
  const double nan = std::nan("");
  // The columns differ in length and kind on purpose: titles fill row 0, values start at row 1,
  // and a shorter column must not disturb its neighbours.
  const std::string file = CricketFile({{true, "Height", 0x0001, {1.5, nan, 3}, {}},
                                        {true, "Width", 0x0102, {HUGE_VAL, 20}, {}},
                                        {false, "Name", 0, {}, {"ab", "cd"}}},
                                       {{0x0001, 72}, {0x0102, 72}});
  ASSERT_EQ(Read(file), 0);
  EXPECT_EQ(Text(0, 0), "Height");
  EXPECT_EQ(Text(1, 0), "1.5");
  EXPECT_EQ(Text(2, 0), "") << "a missing value leaves its cell empty";
  EXPECT_EQ(Text(3, 0), "3");
  EXPECT_EQ(uint16_t(Cell(1, 0).number.formatCode), 0x0603);
  EXPECT_EQ(Cell(1, 0).flags, 0x50);
  EXPECT_EQ(Text(1, 1), "+\xE2\x88\x9E");
  EXPECT_EQ(uint16_t(Cell(2, 1).number.formatCode), 0x0302);
  EXPECT_EQ(Text(0, 2), "Name");
  EXPECT_EQ(Text(2, 2), "cd");
  // Through Import: the file is known by its tables, whatever its name says.
  CellSetSize(cells_, 0, 0);
  ASSERT_EQ(ImportFile(WriteFile("data.xls", file), kLayoutDetect), 0);
  EXPECT_EQ(Text(0, 0), "Height");
}

TEST_F(CricketTest, CurrencyFormatsFollowTheRegion) {
  struct Case {
    const char* locale;
    uint16_t code;
  };
  const Case cases[] = {{"en_GB.UTF-8", 0x1102}, {"en_US.UTF-8", 0}, {"fr_FR.UTF-8", 0}, {"de_DE.UTF-8", 0}};
  // The same file is read under each locale; only the British one gives the column a currency
  // format code.
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    CellSetSize(cells_, 0, 0);
    ASSERT_EQ(Read(CricketFile({{true, "Price", 0x0401, {2}, {}}}, {{0x0401, 68}})), 0);
    EXPECT_EQ(uint16_t(Cell(1, 0).number.formatCode), c.code) << c.locale;
  }
  const std::pair<const char*, int16_t> regions[] = {
      {"en_US.UTF-8", 0}, {"fr_FR.UTF-8", 1}, {"en_GB.UTF-8", 2}, {"de_DE.UTF-8", 3}, {"ja_JP.UTF-8", 14}};
  for (const auto& r : regions) {
    // The region is looked up anew at each call, so changing the variable takes effect at once.
    setenv("LC_ALL", r.first, 1);
    EXPECT_EQ(MonetaryRegion(), r.second) << r.first;
  }
}

TEST_F(CricketTest, TablesAndColumnsThatDoNotHoldTogetherAreRefused) {
  const std::vector<Column> one{{true, "A", 0, {1, 2}, {}}};
  // A table whose lead is 155 instead of 156 is refused even though everything else agrees.
  EXPECT_EQ(Read(CricketFile(one, {}, 155)), kImportDamaged);
  EXPECT_EQ(Read(CricketFile(one, {}, 156, 1000)), kImportDamaged) << "more values than the column holds";
  std::string cut = CricketFile(one, {});
  // Losing four bytes cuts the last ten-byte number short, which counts as damage; 100 bytes do
  // not even fill the 128-byte head, so that read ends in an end-of-file error.
  EXPECT_EQ(Read(cut.substr(0, cut.size() - 4)), kImportDamaged);
  EXPECT_EQ(Read(cut.substr(0, 100)), files::kEofErr);
  CellSetSize(cells_, 0, 0);
  EXPECT_EQ(Read(CricketFile({}, {})), 0) << "no columns";
  EXPECT_EQ(CellGetSize(cells_), 0);
}

}  // namespace
