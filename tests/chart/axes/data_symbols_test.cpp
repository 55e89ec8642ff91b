// The data symbols of line and high-low charts: one fast-symbol element per
// series and sub-series, a member at every point that has a value and a
// symbol and lies inside the axes.
#include "chart/axes/data_symbols.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chart/axes/symbol_values.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "drawing/elements/fast_symbol_class.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

constexpr uint32_t kClipAtLimits = 0x100000;
constexpr uint32_t kNoSymbols = 0x10;

class DataSymbols : public AxesTest {
 protected:
  // Axis 1 is fixed at 0 to 10 in steps of 2, so a test can tell from a value alone whether its
  // point lies inside. Axis 3 runs from 0 to the length of the first row, 3 for {2, 8, 5}, so
  // values must hold at least one row.
  void Chart(const std::vector<std::vector<double>>& values, uint32_t flags, int16_t kind) {
    GatherAndPassOne(values, flags, ChartKindOrNone(kind));
    SetAxis(1, 0, 10, 2, 0, kAxisValue);
    SetAxis(3, 0, double(values[0].size()), 1, 0, 0);
  }
  // The series' symbol set to code (-1 none).
  void SetSymbol(int16_t part, int16_t series, int16_t code) {
    // The stored record is read first and only the two bytes at offset 8 are replaced, so the rest
    // of the series' formatting survives. SetFormat may return a negative number without having
    // failed; only a positive one is an error.
    uint8_t record[38] = {};
    GetFormat(part, series, 0, record, sizeof record);
    std::memcpy(record + 8, &code, sizeof code);
    ASSERT_LE(SetFormat(part, series, 0, record, sizeof record), 0);
  }
  // The member count comes from the element's own data, and the members follow a header of
  // kFastSymbolHeader bytes. They are copied out, so the result does not point into the element's
  // handle.
  std::vector<FastSymbolMember> Members(const ElementRec* e) {
    std::vector<FastSymbolMember> out(size_t(GetNumberOfFastSymbols(e->data)));
    if (!out.empty()) std::memcpy(out.data(), *e->data + kFastSymbolHeader, out.size() * sizeof out[0]);
    return out;
  }
};

TEST_F(DataSymbols, OneElementPerSeriesWithAMemberAtEveryPoint) {
  Chart({{2, 8, 5}, {1, 3, 4}, {6, 6, 6}}, 0, 3);
  // The code has to be stored before BuildSymbols runs, since the build decides from it whether
  // the series gets an element.
  SetSymbol(-21, 3, -1);  // this series shows no symbol: it gets no element
  ASSERT_EQ(BuildSymbols(0), 0);
  const double values[2][3] = {{2, 8, 5}, {1, 3, 4}};
  for (int16_t s = 1; s <= 2; s++) {
    std::vector<const ElementRec*> elements = ElementsOf(-21, s);
    ASSERT_EQ(elements.size(), 1u) << s;
    EXPECT_EQ(elements[0]->kind, kKindFastSymbol);
    std::vector<FastSymbolMember> members = Members(elements[0]);
    ASSERT_EQ(members.size(), 3u) << s;
    for (int16_t c = 1; c <= 3; c++) {
      const FastSymbolMember& m = members[size_t(c - 1)];
      // Categories and series count from 1 but the array from 0: series 2, category 3 expects the
      // point for values[1][2], which is 4.
      const LargePoint p = CategoryPoint(c, values[s - 1][c - 1]);
      EXPECT_EQ(int(m.category), c);
      EXPECT_EQ(int32_t(m.anchorV), p.v) << s << "/" << c;
      EXPECT_EQ(int32_t(m.anchorH), p.h) << s << "/" << c;
    }
  }
  EXPECT_TRUE(ElementsOf(-21, 3).empty());
}

TEST_F(DataSymbols, APointBeyondTheAxisIsLeftOutWhenTheChartClips) {
  // The 12 lies above the axis maximum of 10, so category 2 gets no member. The members that
  // remain keep their own category numbers, 1 and 3, and are not renumbered.
  Chart({{2, 12, 5}}, kClipAtLimits, 3);
  ASSERT_EQ(BuildSymbols(0), 0);
  std::vector<const ElementRec*> elements = ElementsOf(-21, 1);
  ASSERT_EQ(elements.size(), 1u);
  std::vector<FastSymbolMember> members = Members(elements[0]);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(int(members[0].category), 1);
  EXPECT_EQ(int(members[1].category), 3);
}

TEST_F(DataSymbols, WithoutSymbolsNoElementIsLeft) {
  Chart({{2, 8, 5}}, kNoSymbols, 3);
  ShowValues labels{};
  labels.location = 2;  // labels on: the build runs, but makes no symbol
  ASSERT_LE(SetFormat(GetSymbolLabelsID(), 0, 0, &labels, sizeof labels), 0);
  ASSERT_EQ(BuildSymbols(0), 0);
  EXPECT_TRUE(ElementsOf(-21, 1).empty());
  // The whole table must be empty, so an element left under another part or series fails too.
  EXPECT_TRUE(Elements().empty());
}

TEST_F(DataSymbols, HighLowSeriesHaveALowAndAHighSymbolSet) {
  // The two sets are told apart by part: -64 holds the low symbols and -65 the high ones, each
  // with a member for all three categories.
  Chart({{2, 8, 5}, {4, 9, 7}}, 0x80, 10);
  ASSERT_EQ(BuildSymbols(0), 0);
  std::vector<const ElementRec*> low = ElementsOf(-64, 1), high = ElementsOf(-65, 1);
  ASSERT_EQ(low.size(), 1u);
  ASSERT_EQ(high.size(), 1u);
  EXPECT_EQ(Members(low[0]).size(), 3u);
  EXPECT_EQ(Members(high[0]).size(), 3u);
}

}  // namespace
