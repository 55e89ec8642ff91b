// Default formats: series sequences, special colours, symbols, the tables
// and what the preferences take from them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart_fixture.h"
#include "foundation/liststore.h"

namespace {

class Defaults : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    MakeChart(1);
  }
  void SetColours(std::initializer_list<int16_t> colours) {
    int16_t t[16] = {int16_t(colours.size())};
    int i = 1;
    for (int16_t c : colours) t[i++] = c;
    Handle h = mem::HandleFromBytes(t, 2 * i);
    ASSERT_EQ(SetFormatHandle(h, 294, 0, 0, 0), 0);
    mem::DisposeHandle(h);
  }
};

TEST_F(Defaults, SeriesColoursCycle) {
  SetColours({21, 22, 23, 24, 25, 26});
  uint8_t g[30];
  struct Case {
    int16_t series;
    uint8_t fill, line;
  } cases[] = {{1, 21, 21}, {6, 26, 26}, {7, 21, 21}, {0, 0, 1}};
  for (const Case& c : cases) {
    std::memset(g, 0xAA, sizeof g);
    GetDefaultGraphic(g, c.series);
    EXPECT_EQ(g[2], c.fill) << c.series;
    EXPECT_EQ(g[3], c.line) << c.series;
    EXPECT_EQ(g[1], 3);
    EXPECT_EQ(g[6] | g[7] << 8, 256);
    EXPECT_EQ(g[10], 0xAA);  // bytes 10 to 13 are left alone
  }
  gConfigSeriesFill = 2;
  GetDefaultGraphic(g, 3);
  EXPECT_EQ(g[2], 1);
  gConfigSeriesFill = 1;
  GetDefaultGraphic(g, 3);
  EXPECT_EQ(g[0], 3);
  gConfigSeriesFill = 0;
}

TEST_F(Defaults, SpecialColoursAndTheirTextColours) {
  ASSERT_EQ(ClearListItem(theFormatList, 0, 294), 0);
  theGeneral.flags |= kGeneralSpecialColors;
  ASSERT_EQ(InitNewDefPatColors(), 0);
  uint8_t g[30];
  for (int16_t s = 1; s <= 7; s++) {
    GetDefaultGraphic(g, s);
    EXPECT_EQ(g[2], s == 7 ? 114 : 113 + s) << s;
  }
  uint8_t rec[182];
  ASSERT_EQ(GetFormat(-43, 1, 0, rec, 40), -1);
  EXPECT_EQ(rec[5], 110);
  ASSERT_EQ(GetFormat(-42, 1, 0, rec, 182), -1);
  EXPECT_EQ(rec[5], 108);
  ASSERT_EQ(GetFormat(-45, 1, 0, rec, 58), -1);
  EXPECT_EQ(rec[5], 121);
}

TEST_F(Defaults, RecordsByItem) {
  int32_t lengths[3];
  ASSERT_EQ(GetFormat(-62, 0, 0, lengths, sizeof lengths), -1);
  EXPECT_EQ(lengths[0], 1536);
  EXPECT_EQ(lengths[1], 768);
  EXPECT_EQ(lengths[2], 1024);
  uint8_t overlay[8];
  ASSERT_EQ(ClearFormatItem(108, 0, 0), 0);  // making the chart current stored it
  theNumSeries = 5;
  ASSERT_EQ(GetFormat(108, 0, 0, overlay, 8), -1);
  EXPECT_EQ(overlay[6], 4);
  theNumSeries = 4;
  ASSERT_EQ(GetFormat(108, 0, 0, overlay, 8), -1);
  EXPECT_EQ(overlay[6], 3);
  uint8_t brk[94];
  ASSERT_EQ(GetFormat(318, 0, 0, brk, sizeof brk), -1);
  int32_t gap;
  std::memcpy(&gap, brk + 80, 4);
  EXPECT_EQ(gap, 1843);
  uint8_t legend[40];
  EXPECT_EQ(GetFormat(96, 0, 0, legend, sizeof legend), kChartLegendDefault);
  // A default shorter than its record comes back with the bytes asked for.
  uint8_t g[34];
  std::memset(g, 0xCC, sizeof g);
  ASSERT_EQ(GetFormat(-122, 2, 0, g, 30), -1);
  EXPECT_EQ(GetItemSize(theFormatList, 0, -122), 0);
  char formula[8] = {};
  ASSERT_EQ(GetFormat(102, 0, 0, formula, sizeof formula), -1);
  EXPECT_STREQ(formula, "None.");  // item 1 of the curve formula texts, cut to five bytes
}

TEST_F(Defaults, SymbolsCycleAndAnEmptyListServesSymbolOne) {
  uint8_t sym[38];
  GetDefaultSymbol(sym, 13);  // twelve symbols: series 13 takes symbol 1
  int16_t s13;
  std::memcpy(&s13, sym + 8, 2);
  GetDefaultSymbol(sym, 1);
  int16_t s1;
  std::memcpy(&s1, sym + 8, 2);
  EXPECT_EQ(s13, s1);
  EXPECT_EQ(s1, 0xA8);  // the symbol font's diamond, first of the list
  EXPECT_EQ(sym[36] & 0x10, 0x10);
  // Mended: an empty list no longer divides by zero.
  int16_t none = 0;
  Handle empty = mem::HandleFromBytes(&none, 2);
  mem::DisposeHandle(g_hSymbols);
  g_hSymbols = empty;
  GetDefaultSymbol(sym, 5);
  int16_t s5;
  std::memcpy(&s5, sym + 8, 2);
  EXPECT_EQ(s5, s1);
}

// Read through the format list, the symbol a point of series s falls back to.
struct PointSymbol {
  uint8_t bytes[40];
  bool operator==(const PointSymbol& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
};
PointSymbol ReadPointSymbol(int16_t series, int16_t category) {
  PointSymbol p;
  std::memset(p.bytes, 0xCC, sizeof p.bytes);
  EXPECT_EQ(GetFormat(-21, series, category, p.bytes, sizeof p.bytes), -1);
  return p;
}

// While the default symbol is kept, every answer is the one a fresh look-up
// gives: after a change of series, a store to the format list, or a change
// of what the default is made from.
TEST_F(Defaults, AKeptDefaultSymbolIsWhatAFreshLookUpGives) {
  SetColours({21, 22, 23});
  const PointSymbol first = ReadPointSymbol(1, 1), second = ReadPointSymbol(2, 1);
  ASSERT_NE(first.bytes[5], second.bytes[5]);  // their colours
  EXPECT_EQ(first.bytes[38] | first.bytes[39], 0);  // asked past its 38 bytes: zeros
  struct Step {
    const char* what;
    std::function<void()> change;
    int16_t series;
  } steps[] = {
      {"the same series again", [] {}, 1},
      {"another point of it", [] {}, 1},
      {"another series", [] {}, 2},
      {"back to the first", [] {}, 1},
      {"its colour table stored anew", [this] { SetColours({31, 32, 33}); }, 1},
      {"a record stored for another item", [] { uint8_t g[30] = {7}; SetFormat(-22, 3, 0, g, sizeof g); }, 1},
      {"the special colours turned on", [] { theGeneral.flags |= kGeneralSpecialColors; }, 1},
      {"every default colour 1", [] { gConfigSeriesFill = 2; }, 1},
      {"pictograph symbols", [] { UsePictoSymbols = 1; }, 1},
  };
  std::vector<PointSymbol> kept;
  {
    KeptDefaultSymbolScope scope;
    int16_t category = 1;
    for (const Step& step : steps) {
      step.change();
      kept.push_back(ReadPointSymbol(step.series, category++));
    }
  }
  // The same changes made again, each answer looked up afresh.
  SetColours({21, 22, 23});
  theGeneral.flags &= ~kGeneralSpecialColors;
  gConfigSeriesFill = 0;
  UsePictoSymbols = 0;
  int16_t category = 1;
  for (size_t i = 0; i < std::size(steps); i++) {
    steps[i].change();
    EXPECT_TRUE(kept[i] == ReadPointSymbol(steps[i].series, category++)) << steps[i].what;
  }
  EXPECT_FALSE(kept[4] == first) << "the new colour table";
  gConfigSeriesFill = 0;
  UsePictoSymbols = 0;
}

TEST_F(Defaults, PreferencesTakeTheChartDefaults) {
  ASSERT_TRUE(InitQP40ChartPrefs(currentPrefs));
  const PrefsRecord* p = *currentPrefs;
  int16_t count;
  std::memcpy(&count, p->symbols, 2);
  EXPECT_EQ(count, 12);
  int32_t major;
  std::memcpy(&major, p->item62, 4);
  EXPECT_EQ(major, 1536);
  uint32_t gridFlags;
  std::memcpy(&gridFlags, p->gridTicks[0] + 30, 4);
  EXPECT_EQ(gridFlags, 0x8u);
  // An axis's grid default is the preferences' record; axis 2 draws none.
  uint8_t grid[36];
  ASSERT_EQ(GetFormat(-3, 1, 0, grid, sizeof grid), -1);
  EXPECT_EQ(0, std::memcmp(grid, p->gridTicks[0], 30));
  ASSERT_EQ(GetFormat(-3, 2, 0, grid, sizeof grid), -1);
  std::memcpy(&gridFlags, grid + 30, 4);
  EXPECT_EQ(gridFlags, 0u);
}

}  // namespace
