// Error bars: the statistics, the amounts of each kind, the axis of each
// data direction and the bar elements with their caps.
#include "chart/engine/current_chart.h"
#include "chart/kinds/2d/error_bars.h"

#include <cmath>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/kinds/2d/slick_ranges.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

// Gather takes this among its chart flags. Clearing the bit in theGeneral.flags afterwards is
// enough to make BuildErrorBars add no elements.
constexpr uint32_t kErrorBarsShown = 0x40;

TEST(ErrorBarStatistics, MeanDeviationAndStandardError) {
  // The sum 40 over 8 values gives the mean 5. The squared distances add up to 32, and the
  // deviation divides by n - 1 = 7. The error divides by the root of n as well: 32 / (7 * 8) = 32
  // / 56.
  SeriesStatistics s = CalcStandardThings({2, 4, 4, 4, 5, 5, 7, 9});
  EXPECT_DOUBLE_EQ(s.mean, 5);
  EXPECT_NEAR(s.deviation, std::sqrt(32.0 / 7), 1e-12);
  EXPECT_NEAR(s.deviation, 2.138, 0.001);
  EXPECT_NEAR(s.error, std::sqrt(32.0 / 56), 1e-12);
  // With one value n - 1 is zero, so the deviation and the error are expected as plain 0, not as
  // the NaN of 0 / 0.
  SeriesStatistics one = CalcStandardThings({3});
  EXPECT_EQ(one.mean, 3);
  EXPECT_EQ(one.deviation, 0);
  EXPECT_EQ(one.error, 0);
  SeriesStatistics none = CalcStandardThings({});
  EXPECT_EQ(none.mean, 0);
}

TEST(ErrorBarEnds, EachHalfTakesItsSide) {
  double plus, minus;
  ErrorEnds(10, 2, kHalfBoth, &plus, &minus);
  EXPECT_EQ(plus, 12);
  EXPECT_EQ(minus, 8);
  // A half that is not asked for collapses onto the value: the plus half alone leaves the minus
  // end at 10.
  ErrorEnds(10, 2, kHalfPlus, &plus, &minus);
  EXPECT_EQ(minus, 10);
  ErrorEnds(10, 2, kHalfMinus, &plus, &minus);
  EXPECT_EQ(plus, 10);
  EXPECT_EQ(minus, 8);
}

TEST(ErrorBarSettings, ModesDecideWhichHalvesAreDrawn) {
  // The first argument is the mode. Mode 0 draws the shared half and skips the plus half; mode 1
  // skips the shared half and draws the minus half.
  EXPECT_FALSE(HalfIsSkipped(0, kHalfBoth));
  EXPECT_TRUE(HalfIsSkipped(0, kHalfPlus));
  EXPECT_TRUE(HalfIsSkipped(1, kHalfBoth));
  EXPECT_FALSE(HalfIsSkipped(2, kHalfPlus));
  EXPECT_FALSE(HalfIsSkipped(1, kHalfMinus));
  EXPECT_EQ(ErrorBarPart(0, 0), -103);
  EXPECT_EQ(ErrorBarPart(1, 2), -114);
}

TEST(ErrorBarSettings, TheValueAxisOfEachDirection) {
  struct Case {
    int16_t kind;
    uint32_t flags;
    int16_t valueAxis;  // the axis with the value flag
    int16_t direction, want;
  } cases[] = {
      {2, 0, 1, 0, 1},        {2, 0, 1, 1, 0},        {1, 0, 3, 0, 3},          {70, 0, 1, 1, 1},
      {26, 0x10000, 1, 0, 3}, {26, 0x10000, 1, 1, 1}, {26, 0x10020, 1, 0, 1},   {26, 0x10020, 1, 1, 3},
      {22, 0, 1, 1, 1},       {22, 0, 1, 0, 3},       {20, 0, 1, 2, 1},         {2, 0, 1, 2, 0},
  };
  // For kind 26 the flag bit 0x20 exchanges the answers of directions 0 and 1: 3 and 1 become 1
  // and 3. Kind 2 gives its flagged axis for direction 0 only, and 0 for directions 1 and 2.
  for (const Case& c : cases) {
    // Zeroed for every case, so that exactly one axis carries the value flag.
    uint8_t stuff[kChartStuffSize] = {};
    General g{};
    g.kind = c.kind;
    g.flags = c.flags;
    std::memcpy(stuff, &g, sizeof g);
    Axis a{};
    a.options = kAxisValue;
    // The axis records follow each other every 166 bytes from offset 58, which puts axis 1 at 224
    // and axis 3 at 556.
    std::memcpy(stuff + 58 + 166 * c.valueAxis, &a, sizeof a);
    EXPECT_EQ(ErrorBarValueAxisIndex(stuff, c.direction), c.want) << c.kind << " direction " << c.direction;
  }
}

class ErrorBars : public KindsTest {
 protected:
  // Needs at least one series, since the first one's length sets the category axis. That axis runs
  // from 0 to the row count, so category n has its centre at n - 0.5. On a logarithmic axis top is
  // an exponent.
  void Column(const std::vector<std::vector<double>>& values, double top = 20, uint32_t valueOptions = kAxisValue) {
    Gather(values, kErrorBarsShown, kColumnKind);
    SetAxis(1, 0, top, 1, 0, valueOptions);
    SetAxis(3, 0, double(values[0].size()));
  }
  // Reads the whole record, changes the mode and one half, and writes it back, so the other half
  // keeps its settings. The amount goes into all three fields and kind decides which of them
  // counts. Variable amounts need a column too, so their test fills the record itself.
  void Settings(int16_t mode, int16_t half, int16_t kind, double amount) {
    ErrorBarInfo2 r{};
    GetFormat(kAxisErrorItem, 1, 0, &r, sizeof r);
    r.mode = mode;
    ErrorBarInfo& h = HalfOf(r, half);
    h.kind = kind;
    h.percent.set(amount);
    h.constant.set(amount);
    h.deviations.set(amount);
    Store(kAxisErrorItem, 1, &r, sizeof r);
  }
  // Reads the record anew, so a call after SetStandardThings sees the statistics stored there.
  ErrorBarInfo Stored(int16_t half) {
    ErrorBarInfo2 r{};
    GetFormat(kAxisErrorItem, 1, 0, &r, sizeof r);
    return HalfOf(r, half);
  }
  std::vector<const ElementRec*> Bars(int16_t part) { return ElementsOf(part, 1); }
};

TEST_F(ErrorBars, AConstantBarOnAColumnRunsThroughItsCentreWithTwoCaps) {
  Column({{10}});
  Settings(0, kHalfBoth, kErrorConstant, 2);
  ASSERT_EQ(BuildErrorBars(), 0);
  std::vector<const ElementRec*> bars = Bars(-103);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->kind, kKindChartPolyLine);
  EXPECT_EQ(bars[0]->category, 1);
  std::vector<LargePoint> p = Points(bars[0]);
  // Points 0 and 1 are the bar from the plus to the minus end, 2 and 3 the cap at the plus end, 4
  // and 5 the cap at the minus end.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].v, Large(1, 12));
  EXPECT_EQ(p[1].v, Large(1, 8));
  EXPECT_EQ(p[0].h, Large(3, 0.5));
  EXPECT_EQ(p[1].h, p[0].h);
  for (int cap : {2, 4}) {
    EXPECT_EQ(p[size_t(cap)].v, p[size_t(cap)  + 1].v);  // level caps
    EXPECT_EQ(p[size_t(cap) + 1].h - p[size_t(cap)].h, 1842);
    // 921 is half the cap's width of 1842, so the bar meets the cap in its middle.
    EXPECT_EQ(p[size_t(cap)].h, p[0].h - 921);
  }
  EXPECT_EQ(p[2].v, p[0].v);
  EXPECT_EQ(p[4].v, p[1].v);
}

TEST_F(ErrorBars, APercentBarAndAPlusHalfWithOneCap) {
  Column({{200}}, 400);
  // A percentage is kept as a fraction: 0.05 of 200 is 10, hence the ends 210 and 190.
  Settings(0, kHalfBoth, kErrorPercent, 0.05);
  ASSERT_EQ(BuildErrorBars(), 0);
  std::vector<LargePoint> p = Points(Bars(-103)[0]);
  EXPECT_EQ(p[0].v, Large(1, 210));
  EXPECT_EQ(p[1].v, Large(1, 190));
  // Restarts the fixture by hand so that the second chart keeps nothing of the first; the
  // framework's own TearDown then matches this second SetUp.
  TearDown();
  SetUp();
  Column({{10}});
  Settings(1, kHalfPlus, kErrorConstant, 3);
  ASSERT_EQ(BuildErrorBars(), 0);
  ASSERT_EQ(Bars(-111).size(), 1u);
  p = Points(Bars(-111)[0]);
  // Two points for the bar and two for its single cap; the end without a cap lies on the value,
  // 10.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].v, Large(1, 13));
  EXPECT_EQ(p[1].v, Large(1, 10));
  EXPECT_EQ(p[2].v, p[0].v);  // the cap at the plus end
}

TEST_F(ErrorBars, NothingWhenTheChartShowsNone) {
  Column({{10}});
  Settings(0, kHalfBoth, kErrorConstant, 2);
  theGeneral.flags &= ~kErrorBarsShown;
  ASSERT_EQ(BuildErrorBars(), 0);
  EXPECT_TRUE(Elements().empty());
}

TEST_F(ErrorBars, OnALogarithmicAxisAnEndAtOrBelowZeroGivesNoBar) {
  // The axis runs from 0 to 2 in powers of ten, that is from 1 to 100.
  Column({{5, 10, 2}}, 2, kAxisValue | kAxisLog);
  Settings(0, kHalfBoth, kErrorConstant, 5);
  ASSERT_EQ(BuildErrorBars(), 0);
  std::vector<const ElementRec*> bars = Bars(-103);
  ASSERT_EQ(bars.size(), 1u);  // 5 - 5 and 2 - 5 have no finite logarithm; 10 - 5 has
  // The bar keeps the category of its value, although the value before it has no bar.
  EXPECT_EQ(bars[0]->category, 2);
  EXPECT_EQ(Points(bars[0])[1].v, Large(1, std::log10(5.0)));
}

TEST_F(ErrorBars, DeviationBarsStandOnTheMeanStoredBeforeTheBuild) {
  Column({{2, 4, 4, 4, 5, 5, 7, 9}});
  Settings(0, kHalfBoth, kErrorDeviation, 1);
  // Must come before BuildErrorBars, which takes the mean and the deviation from the stored
  // record.
  ASSERT_EQ(SetStandardThings(), 0);
  ErrorBarInfo s = Stored(kHalfBoth);
  EXPECT_DOUBLE_EQ(s.mean.get(), 5);
  EXPECT_NEAR(s.deviation.get(), std::sqrt(32.0 / 7), 1e-12);
  ASSERT_EQ(BuildErrorBars(), 0);
  std::vector<const ElementRec*> bars = Bars(-103);
  ASSERT_EQ(bars.size(), 8u);
  // Every bar has its plus end at about 7.138, the mean plus one deviation, whatever its own value
  // is.
  for (const ElementRec* e : bars) EXPECT_EQ(Points(e)[0].v, Large(1, 5 + std::sqrt(32.0 / 7)));
  EXPECT_EQ(bars[0]->attr.graphic.lineForeColor, 1);
}

TEST_F(ErrorBars, StandardErrorIsStoredAndASeriesWithoutItsOwnRecordUsesTheAxis) {
  Column({{2, 4, 4, 4, 5, 5, 7, 9}});
  Settings(0, kHalfBoth, kErrorStandardError, 0);
  EXPECT_EQ(IsThereASeriesException(), 0);
  ASSERT_EQ(SetStandardThings(), 0);
  EXPECT_NEAR(Stored(kHalfBoth).error.get(), std::sqrt(32.0 / 56), 1e-12);
  // Storing the statistics must not give the series a record of its own.
  EXPECT_EQ(IsThereASeriesException(), 0);
}

TEST_F(ErrorBars, VariableAmountsComeFromTheirSheetColumn) {
  Column({{10, 12, 14}});
  // The arguments are row, column and value. Row 3 stays empty; the others give 10 ± 1 and 12 ± 3.
  SetNumber(1, 3, 1);  // the amounts, in a column the chart did not gather
  SetNumber(2, 3, 3);
  ErrorBarInfo2 r{};
  GetFormat(kAxisErrorItem, 1, 0, &r, sizeof r);
  r.both.kind = kErrorVariable;
  r.both.column = 3;
  Store(kAxisErrorItem, 1, &r, sizeof r);
  ASSERT_EQ(SetStandardThings(), 0);
  ASSERT_EQ(BuildErrorBars(), 0);
  std::vector<const ElementRec*> bars = Bars(-103);
  ASSERT_EQ(bars.size(), 2u);  // the third row has no amount
  EXPECT_EQ(Points(bars[0])[0].v, Large(1, 11));
  EXPECT_EQ(Points(bars[0])[1].v, Large(1, 9));
  EXPECT_EQ(Points(bars[1])[0].v, Large(1, 15));
  EXPECT_EQ(Points(bars[1])[1].v, Large(1, 9));
  EXPECT_EQ(SetSlickFakeError(0x3005), 4103);  // a data type never gathered
}

// A series gathered from two column ranges of two rows each, by hand.
TEST_F(ErrorBars, TheSheetCellsBehindAValue) {
  Column({{1, 2, 3, 4}});
  Handle list = GetGatherList();
  const int32_t gather = GatherOffsetOf(list, 1);
  // The count of ranges, then six numbers for each; the last four are top, left, bottom and right.
  // The first range covers rows 3 to 4 and the second rows 8 to 9, both in column 2.
  const int16_t ranges[13] = {2, 1, 0, 3, 2, 4, 2, 1, 0, 8, 2, 9, 2};
  ASSERT_EQ(SetListItem(list, gather, 0x1001, ranges, sizeof ranges), 0);
  Handle rects = mem::NewHandle(0);
  // The first range uses up categories 1 and 2, so category 3 is row 8. A single cell comes back
  // as one rectangle of four 16-bit numbers, 8 bytes.
  GetRangeRectForSeriesAndCategory(1, kColumnKind, 1, 3, rects);
  ASSERT_EQ(mem::GetSize(rects), 8);
  const int16_t* r = reinterpret_cast<const int16_t*>(*rects);
  EXPECT_EQ(r[0], 8);  // the first row of the second range
  EXPECT_EQ(r[1], 2);
  EXPECT_EQ(r[2], 8);
  EXPECT_EQ(r[3], 2);
  // Emptied before each call, so that the size read next comes from that call alone.
  mem::SetSize(rects, 0);
  // Category 0 asks for all categories.
  GetRangeRectForSeriesAndCategory(1, kColumnKind, 1, 0, rects);
  EXPECT_EQ(mem::GetSize(rects), 16);  // both ranges whole
  mem::SetSize(rects, 0);
  // Exchanged, this is series 1 and category 2, the second row of the first range: row 4.
  GetRangeRectForSeriesAndCategory(1, kPieKind, 2, 1, rects);  // a pie: series and category exchanged
  ASSERT_EQ(mem::GetSize(rects), 8);
  EXPECT_EQ(reinterpret_cast<const int16_t*>(*rects)[0], 4);
  mem::SetSize(rects, 0);
  // The two ranges hold four rows, so a fifth category yields no rectangle.
  GetRangeRectForSeriesAndCategory(1, kColumnKind, 1, 5, rects);
  EXPECT_EQ(mem::GetSize(rects), 0);
  mem::DisposeHandle(rects);
}

}  // namespace
