// Spreadsheet format strings analysed into the program's format codes.
#include <gtest/gtest.h>

#include "io/format_strings.h"
#include "tests/io/io_fixture.h"

namespace {

// Runs each format string in a table through SpreadsheetFormatCode and requires the exact 16-bit
// code beside it.
TEST_F(ImportTest, FormatStringsGiveTheNearestFormatCode) {
  struct Case {
    const char* format;
    uint16_t code;
  };
  // Decimals show in the low digit: "0" gives 0x0600 and "0.00" gives 0x0602, just as "0%" and
  // "0.00%" give 0x0200 and 0x0202.
  const Case cases[] = {
      {"0.00", 0x0602},         {"0", 0x0600},           {"#,##0", 0x1600},       {"#,##0.00_);(#,##0.00)", 0x5602},
      {"0%", 0x0200},           {"0.00%", 0x0202},       {"$#,##0.00", 0x1102},   {"0.00E+00", 0x0302},
      {"General", 0},           {"General mmm", 0},      {"m/d/yy", 0x8100},      {"d-mmm-yy", 0x8600},
      {"d-mmm", 0x8800},        {"mmm-yy", 0x8700},      {"mmmm d, yyyy", 0x8200}, {"h:m AM/PM", 0x9000},
      {"h:m:s", 0xC000},        {"h:m", 0xB000},         {"m/d/yy h:m", 0xB100},  {"yyyy", 0x8000},
      {"", 0},
  };
  // EXPECT lets the remaining rows run after a mismatch.
  for (const Case& c : cases) EXPECT_EQ(SpreadsheetFormatCode(c.format), c.code) << c.format;
}

}  // namespace
