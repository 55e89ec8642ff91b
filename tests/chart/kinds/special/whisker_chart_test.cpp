// The whisker, candle, box and volume-whisker glyphs: which parts a missing
// value removes, the ticks and their switch, clipping to the plot frame,
// caps, the places of the glyphs in a category slot, and the pictures.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "chart/axes/axis_records.h"
#include "chart/axes/legends.h"
#include "drawkit/large_coords.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/special/whisker_chart.h"
#include "tests/chart/kinds/special/glyph_fixture.h"

namespace {

// Each test builds a chart from columns of numbers with Make, then asks the fixture for the
// elements of one part by its negative part number and checks their count, points or rectangles.
// Format changes go to Make as a callable, and the table it leaves behind already shows them. A
// later change shows only after Rebuild. Tests ending in RenderBoth check the drawn page as well.
// Element pointers lead into the current table, so they serve only as long as that table does.
const double kNone = std::numeric_limits<double>::quiet_NaN();

// Open, high, low and close columns of one series.
std::vector<std::vector<double>> Ohlc() {
  // Read down the columns for one category: the first opens at 4, reaches 6, falls to 2 and closes
  // at 5. Only the second (5 to 4) closes under its open, so a candle chart of this data has both
  // rising and falling candles.
  return {{4, 5, 6, 5, 7}, {6, 7, 8, 8, 9}, {2, 3, 4, 3, 5}, {5, 4, 7, 6, 8}};
}

}  // namespace

TEST_F(GlyphChartTest, WhiskerPicture) {
  ASSERT_EQ(Make(kWhiskerKind, Ohlc()), 0);
  // The four columns together make one series, so there is one element for each of the five
  // categories, not one for each column.
  EXPECT_EQ(Part(-kWhiskerPart).size(), 5u);
  RenderBoth("whisker_page");
}

TEST_F(GlyphChartTest, CandlePicture) {
  ASSERT_EQ(Make(kCandleKind, Ohlc()), 0);
  RenderBoth("candle_page");
}

TEST_F(GlyphChartTest, BoxPlotPicture) {
  // Each category's box sums up the values the twelve series hold in it.
  std::vector<std::vector<double>> samples(12, std::vector<double>(3));
  // 7 and 12 have no common factor, so (s * 7) % 12 takes each value from 0 to 11 once, but out of
  // order. Category 1 thus holds 2 to 7.5 in steps of 0.5, and each later category lies 1 higher.
  for (size_t s = 0; s < 12; s++)
    for (size_t k = 0; k < 3; k++) samples[s][k] = 2 + double(k) + 0.5 * double((s * 7) % 12);
  ASSERT_EQ(Make(kBoxKind, samples), 0);
  EXPECT_EQ(Part(-kWhiskerPart).size(), 3u);
  EXPECT_EQ(Part(-kMedianPart).size(), 3u);
  EXPECT_EQ(Part(-kMeanPart).size(), 3u);
  RenderBoth("box_plot_page");
}

TEST_F(GlyphChartTest, VolumeWhiskerPicture) {
  // The volume column must come before open, high, low and close, as the kind takes its columns in
  // that order.
  std::vector<std::vector<double>> columns = {{100, 150, 120, 180, 90}};
  for (const auto& c : Ohlc()) columns.push_back(c);
  ASSERT_EQ(Make(kVolumeWhiskerKind, columns), 0);
  EXPECT_EQ(Part(-kWhiskerPart).size(), 5u);
  RenderBoth("volume_whisker_page");
}

// Selected without a column of category names (the volumes are the first
// column of numbers), the chart still draws a volume column a category.
TEST_F(GlyphChartTest, AVolumeWhiskerWithoutACategoryColumnDrawsItsVolumeColumns) {
  std::vector<std::vector<double>> columns = {{100, 150, 120, 180, 90}};
  for (const auto& c : Ohlc()) columns.push_back(c);
  // A failed ASSERT inside the lambda leaves only the lambda, not the test; Make's own answer is
  // still compared with 0 afterwards.
  ASSERT_EQ(Make(kVolumeWhiskerKind, columns, 0, [&] {
              notebook.Select({1, 2, 6, 6});
              ASSERT_EQ(SelectToGather(1, kVolumeWhiskerKind, 0), 0);
            }),
            0);
  EXPECT_EQ(Part(-11).size(), 5u) << "the volume columns";
  EXPECT_EQ(Part(-kWhiskerPart).size(), 5u);
  RenderBoth("volume_whisker_without_categories");
}

namespace {

// Reads the whole current record, so that a test can change one flag and write the rest back
// unchanged through SetOptions.
WhiskerOptions Options() {
  WhiskerOptions o{};
  ReadWhiskerOptions(&o);
  return o;
}
void SetOptions(const WhiskerOptions& o) { SetFormat(kWhiskerOptionsItem, 0, 0, &o, sizeof o); }

// Gives the first element with this series and category, both counted from 1, or null when the
// glyph was not made. The answer is a pointer copied out of the list, so a temporary list from
// Part may be passed.
const ElementRec* Of(const std::vector<const ElementRec*>& parts, int16_t series, int16_t category) {
  for (const ElementRec* e : parts)
    if (e->seriesId == series && e->category == category) return e;
  return nullptr;
}

}  // namespace

// A close equal to the open counts as falling, as category 2 (5 to 5) shows.
TEST_F(GlyphChartTest, ACandleRisesOnlyWhenItClosesAboveItsOpen) {
  // Open 4 closes at 5, 5 at 5, 6 at 4.
  ASSERT_EQ(Make(kCandleKind, {{4, 5, 6}, {7, 7, 7}, {2, 2, 2}, {5, 5, 4}}), 0);
  const auto rising = Part(-kCandleRisingPart), falling = Part(-kCandleFallingPart);
  EXPECT_NE(Of(rising, 1, 1), nullptr);
  EXPECT_NE(Of(falling, 1, 2), nullptr);
  EXPECT_NE(Of(falling, 1, 3), nullptr);
  // Together with the three lookups, a total of 3 rules out a candle made in both parts.
  EXPECT_EQ(rising.size() + falling.size(), 3u);
}

// kNone, a NaN, marks a missing value. An open or close alone makes no glyph: category 4 has both,
// yet neither high nor low to stand on.
TEST_F(GlyphChartTest, AMissingValueTakesOnlyThePartsThatNeedIt) {
  // Category 1 has everything; 2 only high and low; 3 only high; 4 nothing
  // of high and low.
  ASSERT_EQ(Make(kWhiskerKind, {{4, kNone, kNone, 5}, {6, 7, 8, kNone}, {2, 3, kNone, kNone}, {5, kNone, kNone, 6}}),
            0);
  const auto whiskers = Part(-kWhiskerPart);
  EXPECT_EQ(whiskers.size(), 3u);
  // Two points for each piece: 0 and 1 the open tick, 2 and 3 the line from high to low, 4 and 5
  // the close tick. Other tests rely on this order when they take point 2 for the line's place.
  EXPECT_EQ(Points(Of(whiskers, 1, 1)).size(), 6u);  // open tick, line, close tick
  const auto line = Points(Of(whiskers, 1, 2));
  ASSERT_EQ(line.size(), 2u);
  // Vertical coordinates grow down the page, so the higher value has the smaller v.
  EXPECT_LT(line[0].v, line[1].v);  // high above low
  // With a high alone the line shrinks to a dot, kept as two equal points.
  const auto dot = Points(Of(whiskers, 1, 3));
  ASSERT_EQ(dot.size(), 2u);
  EXPECT_EQ(dot[0].v, dot[1].v);
  EXPECT_EQ(dot[0].h, dot[1].h);
  EXPECT_EQ(Of(whiskers, 1, 4), nullptr);
}

TEST_F(GlyphChartTest, TheOpenCloseSwitchPutsTheOpenTickOnTheSecondSide) {
  for (bool switched : {false, true}) {
    SCOPED_TRACE(switched);
    ASSERT_EQ(Make(kWhiskerKind, Ohlc(), 0, [&] {
                WhiskerOptions o = Options();
                if (switched) o.flags |= kWhiskerOpenCloseSwitch;
                SetOptions(o);
              }),
              0);
    const auto p = Points(Of(Part(-kWhiskerPart), 1, 1));
    ASSERT_EQ(p.size(), 6u);
    const int32_t centre = p[2].h;
    // The open tick's outer end lies left of the line, or right when switched.
    EXPECT_EQ(p[0].h > centre, switched);
    EXPECT_EQ(p[5].h < centre, switched);
    // Make runs once a pass, so the chart is taken down by hand: the table is freed and its
    // pointer cleared, the notebook started afresh and the special kinds installed again. This
    // also follows the second pass, so the test ends with no table and a notebook that is set up.
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    InstallSpecialChartKinds();
  }
}

TEST_F(GlyphChartTest, ClippingDropsACandleAboveTheFrameAndCutsOneAcrossItsTop) {
  // A fixed scale from 0 to 10: the first candle lies from 12 to 14, the
  // second from 8 to 13.
  ASSERT_EQ(Make(kCandleKind, {{12, 8, 4}, {15, 14, 6}, {11, 7, 3}, {14, 13, 5}}, 0x100000, [] {
              Axis a{};
              // The axis record is read first and written back whole, so that only the options and
              // the two scale ends change.
              GetFormat(-2, 1, 0, &a, sizeof a);
              a.options &= ~uint32_t(0x3C00);
              a.maximum.set(10);
              a.minimum.set(0);
              SetFormat(-2, 1, 0, &a, sizeof a);
            }),
            0);
  const auto rising = Part(-kCandleRisingPart);
  EXPECT_EQ(Of(rising, 1, 1), nullptr);
  const ElementRec* cut = Of(rising, 1, 2);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->defining.top, PlotFrame().top);
  EXPECT_NE(Of(rising, 1, 3), nullptr);
  EXPECT_TRUE(Part(-kCandleFallingPart).empty());
}

TEST_F(GlyphChartTest, ABoxPlotEndPulledIntoTheFrameGetsNoCap) {
  // Twelve samples a category; the second category's 90th percentile lies
  // above the fixed top of 10.
  std::vector<std::vector<double>> samples(12, std::vector<double>(2));
  // Category 1 runs from 2 to 7.5, wholly under the top of 10. Category 2 runs from 4 to 15, and
  // its tenth sample of twelve is already 13, so its upper end has to be pulled in.
  for (size_t s = 0; s < 12; s++) {
    samples[s][0] = 2 + 0.5 * double(s);
    samples[s][1] = 4 + 1.0 * double(s);
  }
  ASSERT_EQ(Make(kBoxKind, samples, 0x100000, [] {
              Axis a{};
              GetFormat(-2, 1, 0, &a, sizeof a);
              a.options &= ~uint32_t(0x3C00);
              a.maximum.set(10);
              a.minimum.set(0);
              SetFormat(-2, 1, 0, &a, sizeof a);
            }),
            0);
  const auto whiskers = Part(-kWhiskerPart);
  EXPECT_EQ(Points(Of(whiskers, 1, 1)).size(), 6u);  // two caps and the line
  // The line keeps its two points and ends at the frame; only the two points of the top cap are
  // gone.
  EXPECT_EQ(Points(Of(whiskers, 1, 2)).size(), 4u);  // the bottom cap and the line
}

TEST_F(GlyphChartTest, VolumeWhiskersStandInTheirQuarterOfTheSlot) {
  std::vector<std::vector<double>> columns;
  // Each series takes five columns, a volume and then its four prices: 20 columns make 4 series,
  // and with 2 categories 8 whiskers.
  for (int s = 0; s < 4; s++) {
    columns.push_back({100, 120});
    for (const auto& c : Ohlc()) columns.push_back({c[0], c[1]});
  }
  ASSERT_EQ(Make(kVolumeWhiskerKind, columns), 0);
  const auto whiskers = Part(-kWhiskerPart);
  ASSERT_EQ(whiskers.size(), 8u);
  Axis a3{};
  GetFormat(-2, 3, 0, &a3, sizeof a3);
  int32_t slotLeft = 0, slotRight = 0;
  // On axis 3 the first category's slot runs from 0 to 1.
  UserToLarge(0, &slotLeft, &a3);
  UserToLarge(1, &slotRight, &a3);
  const double quarter = (slotRight - slotLeft) / 4.0;
  for (int16_t s = 1; s <= 4; s++) {
    const auto p = Points(Of(whiskers, s, 1));
    ASSERT_EQ(p.size(), 6u);
    // How far the whisker's line stands into its own series' quarter, as a fraction. With a slot
    // 4000 wide, series 2 has 1000 to 2000, and a line at 1720 gives 0.72.
    const double within = (p[2].h - slotLeft - (s - 1) * quarter) / quarter;
    EXPECT_NEAR(within, 0.72, 0.02) << s;
  }
}

TEST_F(GlyphChartTest, SeriesThatShareOnePlaceStandTogetherAndAnEmptySlotMakesNoGlyph) {
  const auto two = [] {
    auto c = Ohlc();
    for (const auto& column : Ohlc()) c.push_back(column);
    return c;
  }();
  ASSERT_EQ(Make(kWhiskerKind, two, 0, [] {
              WhiskerOptions o = Options();
              o.flags |= kWhiskerSharePlace;
              SetOptions(o);
            }),
            0);
  auto whiskers = Part(-kWhiskerPart);
  // Both series have the same data, but it is the flag that gives them one horizontal place.
  EXPECT_EQ(Points(Of(whiskers, 1, 1))[2].h, Points(Of(whiskers, 2, 1))[2].h);
  // Spacing -100 and gap -100 leave no width for a glyph.
  BarPlacement none{-100, -100};
  SetFormat(kBarPlacementItem, 0, 0, &none, sizeof none);
  // A slot without width is not an error: the build must succeed and simply make no whiskers.
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_TRUE(Part(-kWhiskerPart).empty());
}

TEST_F(GlyphChartTest, AnErrorOverABrokenAxisPutsThePlotFrameAndClipFlagBack) {
  ASSERT_EQ(Make(kCandleKind, Ohlc()), 0);
  // A break in the value axis; outside a build there is no element table,
  // so the first glyph of the first segment fails.
  Axis a{};
  GetFormat(-2, 1, 0, &a, sizeof a);
  a.broken = 1;
  SetFormat(-2, 1, 0, &a, sizeof a);
  AxisBreak brk{};
  // The data run from 2 to 9, so a break from 3 to 4 falls within them.
  brk.start.set(3);
  brk.end.set(4);
  brk.position.set(0.5);
  brk.gap = 2048;
  SetFormat(kAxisBreakItem, 1, 0, &brk, sizeof brk);
  // Both copies are taken after the formats are set and directly before the call, so any
  // difference later comes from BuildWhiskers.
  const LargeRect frame = theChart.plotFrame;
  const uint32_t flags = theGeneral.flags;
  // The flag has to be clear beforehand, or one left set by the failed build would go unnoticed.
  ASSERT_FALSE(flags & 0x100000u);
  EXPECT_EQ(BuildWhiskers(1, 0), 4022);
  EXPECT_EQ(std::memcmp(&theChart.plotFrame, &frame, sizeof frame), 0);
  // The unary plus makes a temporary, so that EXPECT_EQ's reference parameters do not bind to the
  // record's field itself.
  EXPECT_EQ(+theGeneral.flags, flags);
}

TEST_F(GlyphChartTest, CandleLegendPicture) {
  ASSERT_EQ(Make(kCandleKind, Ohlc(), 0, [] {
              WhiskerOptions o = Options();
              o.flags |= kWhiskerLegendShown;
              SetOptions(o);
            }),
            0);
  EXPECT_EQ(Part(-287).size(), 1u);
  EXPECT_EQ(Part(-291).size(), 2u);
  RenderBoth("candle_legend_page");
}

TEST_F(GlyphChartTest, WhiskerLegendPicture) {
  ASSERT_EQ(Make(kWhiskerKind, Ohlc(), 0, [] {
              WhiskerOptions o = Options();
              o.flags |= kWhiskerLegendShown;
              SetOptions(o);
            }),
            0);
  EXPECT_EQ(Part(-286).size(), 1u);
  EXPECT_EQ(Part(-288).size(), 1u);
  RenderBoth("whisker_legend_page");
}

namespace {

void ShowLegend() {
  WhiskerOptions o = Options();
  o.flags |= kWhiskerLegendShown;
  SetOptions(o);
}

}  // namespace

TEST_F(GlyphChartTest, TheCandleLegendFrameHoldsItsLabelsAndGlyphs) {
  ASSERT_EQ(Make(kCandleKind, Ohlc(), 0, ShowLegend), 0);
  const auto labels = Part(-291);
  ASSERT_EQ(labels.size(), 2u);
  int32_t widest = 0, heights = 0;
  for (const ElementRec* e : labels) {
    widest = std::max(widest, e->defining.right - e->defining.left);
    heights += e->defining.bottom - e->defining.top;
  }
  const LargeRect f = Part(-287)[0]->defining;
  EXPECT_GE(f.right - f.left, widest + 4608 + 4608);
  // The labels stand one above the other, so their heights add up. With two labels 4000 high the
  // sum is 12608, and the first bound, 13824, decides.
  EXPECT_GE(f.bottom - f.top, std::max(2 * 4608 + 4608, heights + 4608));
  // The labels and the two candles lie inside the frame.
  for (int16_t part : {-289, -290, -291})
    for (const ElementRec* e : Part(part)) {
      EXPECT_GE(e->defining.left, f.left) << part;
      EXPECT_LE(e->defining.right, f.right) << part;
      EXPECT_GE(e->defining.top, f.top) << part;
      EXPECT_LE(e->defining.bottom, f.bottom) << part;
    }
}

TEST_F(GlyphChartTest, WithTheAxesSwitchedTheWhiskerLabelsStandSideBySideAboveIt) {
  // 0x20 switches the axes, which lays the legend's whisker on its side.
  ASSERT_EQ(Make(kWhiskerKind, Ohlc(), 0x20, ShowLegend), 0);
  const auto labels = Part(-292);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->defining.top, labels[1]->defining.top);
  EXPECT_LT(labels[0]->defining.right, labels[1]->defining.left);
  const auto p = Points(Part(-288)[0]);
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].v, p[1].v);  // a horizontal line
  // A greater v is further down, so the whisker lies below the label.
  EXPECT_GT(p[0].v, labels[0]->defining.bottom);
}

TEST_F(GlyphChartTest, ALegendTheUserMovedStaysPutRelativeToThePlotFrame) {
  ASSERT_EQ(Make(kCandleKind, Ohlc(), 0, ShowLegend), 0);
  // The rectangle is copied out of the element, because Rebuild makes the elements anew.
  const LargeRect old = Part(-287)[0]->defining;
  LargeRect moved = old;
  OffsetLRect(&moved, -20000, 30000);
  ASSERT_EQ(SetLegendRect(1, &moved, 287, 1, &old), 0);
  // The new rectangle has the old one's size, so only the moved flag may be set.
  EXPECT_TRUE(Options().flags & kWhiskerLegendMovedByUser);
  EXPECT_FALSE(Options().flags & kWhiskerLegendSizedByUser);
  ASSERT_EQ(Rebuild(), 0);
  LargeRect frame{};
  ASSERT_EQ(GetOneLegendFrame(&frame, 3), 0);
  const LargeRect now = Part(-287)[0]->defining, plot = PlotFrame();
  EXPECT_EQ(now.top - plot.top, moved.top - plot.top);
  EXPECT_EQ(now.left - plot.left, moved.left - plot.left);
  EXPECT_EQ(frame.left, now.left);
}

TEST_F(GlyphChartTest, AVolumeWhiskerLegendCanBeMovedToo) {
  std::vector<std::vector<double>> columns = {{100, 150, 120, 180, 90}};
  for (const auto& c : Ohlc()) columns.push_back(c);
  ASSERT_EQ(Make(kVolumeWhiskerKind, columns, 0, ShowLegend), 0);
  ASSERT_EQ(Part(-286).size(), 1u);
  LargeRect frame{};
  ASSERT_EQ(GetOneLegendFrame(&frame, 3), 0);
  LargeRect moved = frame;
  OffsetLRect(&moved, 5000, 5000);
  // No Rebuild follows: the stored frame alone must already give the new place.
  ASSERT_EQ(SetOneLegendFrame(&moved, 3), 0);
  ASSERT_EQ(GetOneLegendFrame(&frame, 3), 0);
  EXPECT_EQ(frame.left, moved.left);
}

TEST_F(GlyphChartTest, WithoutTheLegendFlagNoLegendIsMade) {
  ASSERT_EQ(Make(kCandleKind, Ohlc()), 0);
  // The flag is off unless a test sets it, which is why the plain candle picture has no legend.
  for (int16_t part : {-287, -289, -290, -291}) EXPECT_TRUE(Part(part).empty()) << part;
}
