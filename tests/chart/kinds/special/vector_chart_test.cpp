// The vector charts: the data type of the grid kinds, the length and pivot
// of grid vectors, clipping, the radius-angle rule of X-Y vectors, square
// grids, the defaults and the pictures.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/axes/legends.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/size_legend.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/vector_chart.h"
#include "tests/chart/kinds/special/glyph_fixture.h"

namespace {

// Reads the current chart's record, so it works both in Make's callback, to change a few fields
// and keep the rest, and after the build, to see what was stored.
VectorOptions Options() {
  VectorOptions o{};
  ReadVectorOptions(&o);
  return o;
}
void SetOptions(const VectorOptions& o) { SetFormat(kVectorOptionsItem, 0, 0, &o, sizeof o); }

}  // namespace

TEST_F(GlyphChartTest, GridVectorPicture) {
  ASSERT_EQ(Make(kVectorKind, {{0, 45, 90, 135}, {180, 225, 270, 315}, {30, 60, 120, 150}}), 0);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 12u);
  RenderBoth("grid_vector_page");
}

TEST_F(GlyphChartTest, XYVectorPicture) {
  // The four columns make one series: X, Y, the change in X and the change in Y. Row 1 goes from
  // (1, 2) by (1, 1) to (2, 3), and four rows make 4 arrows.
  ASSERT_EQ(Make(kXYVectorKind, {{1, 3, 5, 7}, {2, 4, 3, 6}, {1, 1, -1, 2}, {1, -1, 2, 1}}), 0);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 4u);
  RenderBoth("xy_vector_page");
}

TEST_F(GlyphChartTest, RadiusAngleVectorPicture) {
  // Here a series is a pair of columns, radius then angle, so four columns of four rows make 2 x 4
  // = 8 arrows.
  ASSERT_EQ(Make(kRTVectorKind, {{1, 2, 3, 4}, {0, 30, 60, 90}, {4, 3, 2, 1}, {90, 120, 150, 180}}), 0);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 8u);
  RenderBoth("rt_vector_page");
}

namespace {

// In these tests axis 1 is the vertical one and axis 3 the horizontal one, whichever data value
// each carries.
Axis AxisRecord(int16_t n) {
  Axis a{};
  GetFormat(-2, n, 0, &a, sizeof a);
  return a;
}
// Gives the position of v on the axis. A logarithmic axis has to be given log10 of the data value,
// as the log tests below do.
int32_t Large(double v, const Axis& a) {
  int32_t out = 0;
  UserToLarge(v, &out, &a);
  return out;
}
// The large length of one data unit on an axis.
int32_t Unit(const Axis& a) { return std::abs(Large(1, a) - Large(0, a)); }

// Series and categories count from 1. A null result means that no arrow was made for that pair,
// which some tests check for on purpose.
const ElementRec* ArrowOf(const std::vector<const ElementRec*>& arrows, int16_t series, int16_t category) {
  for (const ElementRec* e : arrows)
    if (e->seriesId == series && e->category == category) return e;
  return nullptr;
}

}  // namespace

TEST_F(GlyphChartTest, AGridVectorBuildsWithRadiusAndAngleDataAndStoresIt) {
  ASSERT_EQ(Make(kVectorKind, {{90, 90}, {90, 90}}, 0, [] {
              VectorOptions o = Options();
              o.dataType = 1;
              SetOptions(o);
            }),
            0);
  // The build puts 3 in the stored options in place of the 1 set above.
  EXPECT_EQ(Options().dataType, 3);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 4u);
}

TEST_F(GlyphChartTest, GridVectorsSpanTheShorterUnitAboutTheirPivot) {
  // Arrows pointing right; four categories down and two series across, so
  // the vertical unit is the shorter.
  const std::vector<std::vector<double>> right = {{90, 90, 90, 90}, {90, 90, 90, 90}};
  // Pivot 2 centres a vector of one unit on its grid point. Pivots 1 and 3 give half a unit,
  // ending at the point or starting from it: with a unit of 1000 they span -500 to 0 and 0 to 500.
  struct Case {
    int16_t pivot;
    double startUnits, endUnits;  // along h from the grid point, in units of the shorter axis
  } const kCases[] = {{2, -0.5, 0.5}, {1, -0.5, 0.0}, {3, 0.0, 0.5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pivot);
    ASSERT_EQ(Make(kVectorKind, right, 0, [&] {
                VectorOptions o = Options();
                o.pivot = c.pivot;
                SetOptions(o);
              }),
              0);
    const Axis a1 = AxisRecord(1), a3 = AxisRecord(3);
    const int32_t unit = std::min(Unit(a1), Unit(a3));
    // Guards the premise: with the two units equal or reversed, the checks below could not show
    // that the vertical unit sets the length of a horizontal arrow.
    ASSERT_LT(Unit(a1), Unit(a3));
    const ElementRec* e = ArrowOf(Part(-kVectorArrowPart), 1, 1);
    ASSERT_NE(e, nullptr);
    // Series 1, category 1 has its grid point at 0.5 on both axes, halfway through the first unit.
    const int32_t gv = Large(0.5, a1), gh = Large(0.5, a3);
    EXPECT_NEAR(e->defining.top, gv, 1);
    EXPECT_NEAR(e->defining.bottom, gv, 1);
    EXPECT_NEAR(e->defining.left, gh + c.startUnits * unit, 2);
    EXPECT_NEAR(e->defining.right, gh + c.endUnits * unit, 2);
    EXPECT_TRUE(e->flags & 0x80000u);
    // Each case gets a new notebook. The table goes first, while the notebook is still up, and its
    // pointer is cleared so that it is not used again; the special kinds are installed anew before
    // the next Make.
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    InstallSpecialChartKinds();
  }
}

TEST_F(GlyphChartTest, ClippingDropsAVectorBeyondTheFrameAndKeepsOneEndingOnIt) {
  // The first category's arrow points up from its tail, half a unit: it
  // ends on the frame's top edge.
  auto setUp = [](double scale) {
    return [scale] {
      VectorOptions o = Options();
      o.pivot = 3;
      o.scale.set(scale);
      SetOptions(o);
    };
  };
  const std::vector<std::vector<double>> up = {{0, 90, 90, 90}, {90, 90, 90, 90}};
  ASSERT_EQ(Make(kVectorKind, up, 0x100000, setUp(1.0)), 0);
  const ElementRec* e = ArrowOf(Part(-kVectorArrowPart), 1, 1);
  ASSERT_NE(e, nullptr);
  // The defining rectangle holds the tail in left and top and the head in right and bottom,
  // without sorting. Vertical positions grow downwards, so an upward arrow has bottom less than
  // top and the length below is positive.
  EXPECT_EQ(e->defining.bottom, PlotFrame().top);
  const int32_t length = e->defining.top - e->defining.bottom;
  // A little longer, and its head is one large unit above the frame.
  {
    VectorOptions o = Options();
    // A length of 1000 gives the scale 1.0015 and a vector of 1001.5, so the head passes the edge
    // even when the fraction is dropped.
    o.scale.set((length + 1.5) / length);
    SetOptions(o);
  }
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_EQ(ArrowOf(Part(-kVectorArrowPart), 1, 1), nullptr);
  EXPECT_EQ(Part(-kVectorArrowPart).size(), 7u);
}

TEST_F(GlyphChartTest, XYVectorsOfRadiusAndAngleInDataUnitsStartOnTheirPoint) {
  // The expected positions below don't depend on the pivot: with radius and angle in data units,
  // each pivot must leave the tail on the data point.
  for (int16_t pivot : {1, 2, 3}) {
    SCOPED_TRACE(pivot);
    ASSERT_EQ(Make(kXYVectorKind, {{2, 5}, {3, 6}, {2, 1}, {90, 0}}, 0, [&] {
                VectorOptions o = Options();
                o.dataType = 3;
                // Replaces the default flags, leaving the clockwise rule alone. An angle then
                // counts clockwise from straight up, so x grows by radius times sine and y by
                // radius times cosine.
                o.flags = kVectorClockwise;
                o.pivot = pivot;
                SetOptions(o);
              }),
              0);
    const Axis a1 = AxisRecord(1), a3 = AxisRecord(3);
    const ElementRec* first = ArrowOf(Part(-kVectorArrowPart), 1, 1);
    const ElementRec* second = ArrowOf(Part(-kVectorArrowPart), 1, 2);
    ASSERT_TRUE(first && second);
    // (2, 3) radius 2 at 90 degrees: to (4, 3); (5, 6) radius 1 at 0: to (5, 7).
    EXPECT_NEAR(first->defining.top, Large(3, a1), 1);
    EXPECT_NEAR(first->defining.left, Large(2, a3), 1);
    EXPECT_NEAR(first->defining.right, Large(4, a3), 1);
    EXPECT_NEAR(second->defining.left, Large(5, a3), 1);
    EXPECT_NEAR(second->defining.top, Large(6, a1), 1);
    EXPECT_NEAR(second->defining.bottom, Large(7, a1), 1);
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    InstallSpecialChartKinds();
  }
}

// Switched, X is drawn vertically: the cosine part goes to it and the sine
// part to Y, as unswitched the cosine goes to the vertical Y.
TEST_F(GlyphChartTest, SwitchedRadiusAndAngleVectorsAddTheCosineToTheVerticallyDrawnValue) {
  ASSERT_EQ(Make(kXYVectorKind, {{2}, {3}, {2}, {0}}, kGeneralAxesSwitched, [&] {
              VectorOptions o = Options();
              o.dataType = 3;
              o.flags = kVectorClockwise;
              SetOptions(o);
            }),
            0);
  // Switching moves the data values between the axes, but axis 1 stays vertical. X is therefore
  // looked up on a1 and Y on a3, the reverse of the other X-Y tests.
  const Axis a1 = AxisRecord(1), a3 = AxisRecord(3);
  const ElementRec* arrow = ArrowOf(Part(-kVectorArrowPart), 1, 1);
  ASSERT_TRUE(arrow);
  // (2, 3) radius 2 at 0 degrees: X, drawn vertically, goes to 4; Y stays 3.
  EXPECT_NEAR(arrow->defining.top, Large(2, a1), 1);
  EXPECT_NEAR(arrow->defining.bottom, Large(4, a1), 1);
  EXPECT_NEAR(arrow->defining.left, Large(3, a3), 1);
  EXPECT_NEAR(arrow->defining.right, Large(3, a3), 1);
}

TEST_F(GlyphChartTest, SquareGridsMakeOneUnitEqualAndLeaveASquareFrameAlone) {
  ASSERT_EQ(Make(kVectorKind, {{0, 0, 0, 0}, {0, 0, 0, 0}}, 0, [] {
              VectorOptions o = Options();
              o.flags |= kVectorSquareGrids;
              SetOptions(o);
            }),
            0);
  const Axis a1 = AxisRecord(1), a3 = AxisRecord(3);
  EXPECT_NEAR(Unit(a1), Unit(a3), 2);
  const LargeRect before = PlotFrame();
  // The build has already squared the frame, so a second pass must find nothing to change, down to
  // the last byte.
  EXPECT_EQ(SquareVectorGrids(), 0);
  const LargeRect after = PlotFrame();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(GlyphChartTest, AnEmptyAngleMakesNoArrowAndTheSeriesGoesOn) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  ASSERT_EQ(Make(kVectorKind, {{0, none, 90, 180}}), 0);
  const auto arrows = Part(-kVectorArrowPart);
  EXPECT_EQ(arrows.size(), 3u);
  // A gap doesn't renumber the rows after it: the fourth angle is still category 4, not 3.
  EXPECT_EQ(ArrowOf(arrows, 1, 2), nullptr);
  EXPECT_NE(ArrowOf(arrows, 1, 4), nullptr);
}

TEST_F(GlyphChartTest, TheVectorKindsDefaults) {
  struct Case {
    ChartKind kind;
    uint32_t general, options;
  } const kCases[] = {{kVectorKind, 0x2008, 0x2}, {kXYVectorKind, 0x800188, 0xA}, {kRTVectorKind, 0x2088, 0x2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(StoredChartKind(c.kind));
    // One request serves for three items; id, buffer and size must change together, or the
    // defaults would be written to a buffer of the wrong type.
    FormatRequest r{};
    General g{};
    r.id = 1;
    r.buffer = &g;
    r.size = sizeof g;
    DefaultParts(c.kind)(&r);
    EXPECT_EQ(g.kind, StoredChartKind(c.kind));
    // The unary plus makes a temporary value, so EXPECT_EQ, which takes its arguments by
    // reference, doesn't bind to the field itself.
    EXPECT_EQ(+g.flags, +c.general);
    VectorOptions o{};
    r.id = kVectorOptionsItem;
    r.buffer = &o;
    r.size = sizeof o;
    DefaultParts(c.kind)(&r);
    EXPECT_EQ(o.flags, c.options);
    EXPECT_EQ(o.dataType, 1);
    EXPECT_EQ(o.pivot, 2);
    EXPECT_EQ(o.scale.get(), 1.0);
    GraphicElement arrow{};
    r.id = -kVectorArrowPart;
    r.series = 1;
    r.buffer = &arrow;
    r.size = sizeof arrow;
    DefaultParts(c.kind)(&r);
    EXPECT_EQ(arrow.penWidth, 128);
    EXPECT_EQ(arrow.cornerCompanion, 3);
    EXPECT_EQ(arrow.cornerSize, 5);
  }
}

namespace {

// The size legend's builder, as the program's start-up installs it.
class VectorLegendTest : public GlyphChartTest {
 protected:
  void SetUp() override {
    GlyphChartTest::SetUp();
    kept = SizeLegendServicesNow();
    // Static, so its address stays valid after SetUp returns.
    static const SizeLegendServices legend{BuildSizeLegend, SetBubbleLegendFrame};
    SetSizeLegendServices(&legend);
  }
  void TearDown() override {
    SetSizeLegendServices(&kept);
    GlyphChartTest::TearDown();
  }
  // Within part -2 the legend's line is told apart by seriesId 5, so an empty result means the
  // legend was not drawn.
  std::vector<const ElementRec*> LegendLines() {
    std::vector<const ElementRec*> out;
    for (const ElementRec* e : Part(-2))
      if (e->seriesId == 5) out.push_back(e);
    return out;
  }
  SizeLegendServices kept{};
};

}  // namespace

TEST_F(VectorLegendTest, TheMagnitudeLegendIsAShareOfItsLineInTheArrowsLine) {
  struct Case {
    ChartKind kind;
    int16_t dataType;
    uint32_t flags;
    double scale;
    // A legend needs data type 3 and both legend flags. The last two rows each drop one of these
    // and expect no line.
    bool shown;
  } const kCases[] = {
      {kRTVectorKind, 3, kVectorLegend | kVectorMagnitudeOnLegend, 1.0, true},
      {kRTVectorKind, 3, kVectorLegend | kVectorMagnitudeOnLegend, 0.5, true},
      {kXYVectorKind, 3, kVectorLegend | kVectorMagnitudeOnLegend, 0.75, true},
      {kRTVectorKind, 3, kVectorLegend, 1.0, false},
      {kXYVectorKind, 1, kVectorLegend | kVectorMagnitudeOnLegend, 1.0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << StoredChartKind(c.kind) << " scale " << c.scale << " flags " << c.flags);
    const std::vector<std::vector<double>> data =
        c.kind == kRTVectorKind ? std::vector<std::vector<double>>{{1, 2, 3}, {0, 45, 90}}
                                : std::vector<std::vector<double>>{{1, 2, 3}, {1, 2, 3}, {1, 2, 1}, {0, 45, 90}};
    ASSERT_EQ(Make(c.kind, data, 0, [&] {
                VectorOptions o = Options();
                o.dataType = c.dataType;
                // Keeps the clockwise default but drops the other bits, so the legend flags come
                // from the case alone.
                o.flags = (o.flags & kVectorClockwise) | c.flags;
                o.scale.set(c.scale);
                SetOptions(o);
                GraphicElement line{};
                GetFormat(kVectorArrowPart, 0, 0, &line, sizeof line);
                // A marked colour on the arrow's line lets the check below tell that the legend's
                // line took its colour from the arrows.
                line.lineForeColor = 5;
                SetFormat(kVectorArrowPart, 0, 0, &line, sizeof line);
              }),
              0);
    const auto lines = LegendLines();
    if (!c.shown) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      BubbleOptions b{};
      ReadBubbleOptions(&b);
      const LargeRect& l = b.axisLine;
      const bool horizontal = (b.flags & kBubbleLegendHorizontal) != 0;
      // The options store the full length and the scale shortens the drawn line: 1001 stored at
      // scale 0.75 gives 750.75, cut to 750. The legend may lie either way, so its length is
      // measured along its own direction.
      const double stored = horizontal ? double(l.right) - l.left : double(l.bottom) - l.top;
      const LargeRect& d = lines[0]->defining;
      const double drawn = horizontal ? double(d.right) - d.left : double(d.bottom) - d.top;
      EXPECT_GT(stored, 0);
      EXPECT_NEAR(drawn, std::trunc(stored * c.scale), 1);
      EXPECT_EQ(lines[0]->attr.graphic.lineForeColor, 5);
      EXPECT_FALSE(Part(-5).empty()) << "ticks along the legend";
    }
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    InstallSpecialChartKinds();
  }
}

TEST_F(VectorLegendTest, ThePageShowsTheMagnitudeLegendBelowTheChart) {
  ASSERT_EQ(Make(kRTVectorKind, {{1, 2, 3, 4}, {0, 30, 60, 90}, {4, 3, 2, 1}, {90, 120, 150, 180}}, 0, [] {
              VectorOptions o = Options();
              o.flags |= kVectorLegend | kVectorMagnitudeOnLegend;
              SetOptions(o);
            }),
            0);
  EXPECT_EQ(LegendLines().size(), 1u);
  RenderBoth("rt_vector_legend_page");
}
// The axes of offset vectors reach their starts and their ends and leave no
// room that no vector uses: starts from 0 with changes upwards keep the
// axes at 0, and changes downwards from positive starts stay in the frame.
TEST_F(GlyphChartTest, OffsetVectorAxesReachTheEndsOnTheSideTheChangesGo) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> columns;
    double lowest[2], highest[2];  // the lowest start or end, the highest: across, up
  };
  // The limits are worked from starts and ends. Across, the first case ends at 155 + 40 = 195; in
  // the second the lowest end is 40 - 30 = 10 and the highest 100 + 10 = 110. Up, its lowest is 50
  // - 35 = 15.
  const Case cases[] = {
      {"starts from zero, changes up", {{0, 50, 100, 155}, {0, 60, 120, 150}, {30, 40, 45, 40}, {5, 25, 45, 40}}, {0, 0}, {195, 190}},
      {"positive starts, changes down", {{40, 60, 80, 100}, {50, 60, 70, 80}, {-30, -45, 5, 10}, {-35, -20, 5, 10}}, {10, 15}, {110, 90}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Make(kXYVectorKind, c.columns), 0) << c.name;
    for (int16_t ax : {int16_t(1), int16_t(3)}) {
      // The comparison serves as the index: axis 3 picks element 0, across, and axis 1 element 1,
      // up.
      const double lowest = c.lowest[ax == 1], highest = c.highest[ax == 1];
      Axis a{};
      ASSERT_LE(GetFormat(-2, ax, 0, &a, sizeof a), 0);
      EXPECT_LE(a.minimum.get(), lowest) << c.name << ", axis " << ax;
      EXPECT_GE(a.maximum.get(), highest) << c.name << ", axis " << ax;
      // Together the four checks bracket the axis. Across in the second case, the minimum must lie
      // above -40 and up to 10, the maximum from 110 to below 160.
      EXPECT_GT(a.minimum.get(), lowest - 50) << c.name << ", axis " << ax << ": no empty room below";
      EXPECT_LT(a.maximum.get(), highest + 50) << c.name << ", axis " << ax << ": no empty room above";
    }
  }
  RenderBoth("xy_vector_changes_down");
}

namespace {

// The vertical axis made logarithmic before the build.
void LogVertical() {
  // Must run in Make's callback: the chart's axis item can be read by then, and the build still
  // has to scale the axis.
  Axis a = AxisRecord(1);
  a.options |= kAxisLog;
  SetFormat(-2, 1, 0, &a, sizeof a);
}

}  // namespace

// On a logarithmic Y axis the radius-and-angle components are added to the
// values as they are, not to their logarithms: (2, 3) and (5, 30), radius 10
// at 45 degrees, end at (2 + 7.07, 3 + 7.07) and (5 + 7.07, 30 + 7.07), all
// inside the frame, and the chart keeps its size.
TEST_F(GlyphChartTest, RadiusAndAngleVectorsOnALogAxisAddToTheUnloggedValues) {
  ASSERT_EQ(Make(kXYVectorKind, {{2, 5}, {3, 30}, {10, 10}, {45, 45}}, 0, [&] {
              VectorOptions o = Options();
              o.dataType = 3;
              o.flags = kVectorClockwise;
              SetOptions(o);
              LogVertical();
            }),
            0);
  const Axis a1 = AxisRecord(1), a3 = AxisRecord(3);
  ASSERT_TRUE(a1.options & kAxisLog);
  const double part = 10 * std::sqrt(0.5);
  const double starts[2][2] = {{2, 3}, {5, 30}};
  const LargeRect frame = PlotFrame();
  for (int16_t category : {1, 2}) {
    SCOPED_TRACE(category);
    const ElementRec* arrow = ArrowOf(Part(-kVectorArrowPart), 1, category);
    ASSERT_TRUE(arrow);
    const double x = starts[category - 1][0], y = starts[category - 1][1];
    // The axis works in logarithms, so the sum is formed first: 3 + 7.07 = 10.07 lies at 1.003.
    // Adding 7.07 to log10(3) = 0.477 would put the head at 7.55, far above the frame.
    EXPECT_NEAR(arrow->defining.top, Large(std::log10(y), a1), 1);
    EXPECT_NEAR(arrow->defining.left, Large(x, a3), 1);
    EXPECT_NEAR(arrow->defining.bottom, Large(std::log10(y + part), a1), 1);
    EXPECT_NEAR(arrow->defining.right, Large(x + part, a3), 1);
    EXPECT_GE(arrow->defining.bottom, frame.top) << "the head stays in the plot";
  }
  EXPECT_LT(frame.bottom - frame.top, 6 * 72 * 256) << "the chart keeps its height";
  RenderBoth("xy_vector_log_radius_angle");
}

// A change of 0 or an angle of 0 is a quantity, not a place on the axis: on
// a logarithmic axis it still makes its arrow.
TEST_F(GlyphChartTest, AZeroChangeOrAngleOnALogAxisStillMakesItsArrow) {
  struct Case {
    const char* name;
    int16_t dataType;
    double change, angle;  // the fourth column: change in Y, or angle
  };
  // Both start at (2, 3) and have 0 in the fourth column. The offset (4, 0) ends at (6, 3); radius
  // 5 at angle 0 ends at (2, 8). Taken as an axis value, the 0 would have no logarithm.
  for (const Case& c : {Case{"offset of no change up", 1, 4, 0}, Case{"radius straight up", 3, 5, 0}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Make(kXYVectorKind, {{2}, {3}, {c.change}, {c.angle}}, 0, [&] {
                VectorOptions o = Options();
                o.dataType = c.dataType;
                o.flags = kVectorClockwise;
                SetOptions(o);
                LogVertical();
              }),
              0);
    const Axis a1 = AxisRecord(1), a3 = AxisRecord(3);
    const ElementRec* arrow = ArrowOf(Part(-kVectorArrowPart), 1, 1);
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(arrow->defining.top, Large(std::log10(3), a1), 1);
    if (c.dataType == 1) {
      EXPECT_NEAR(arrow->defining.bottom, Large(std::log10(3), a1), 1);  // no change up
      EXPECT_NEAR(arrow->defining.right, Large(6, a3), 1);
    } else {
      EXPECT_NEAR(arrow->defining.bottom, Large(std::log10(8), a1), 1);  // straight up by 5
      EXPECT_NEAR(arrow->defining.right, Large(2, a3), 1);
    }
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    InstallSpecialChartKinds();
  }
}
