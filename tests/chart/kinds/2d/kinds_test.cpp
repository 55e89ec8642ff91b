// The column, bar and line kinds: their defaults, their format lists, what
// their builds make with and without data parts only, and the predicates.
#include <algorithm>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "drawkit/element_table.h"
#include "drawing/elements/fast_symbol_class.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

// Requests go straight to the default-parts procedure in the kind table, not through GetFormat, so
// nothing has to be stored before asking.
class Kinds : public KindsTest {
 protected:
  General DefaultGeneral(int16_t kind) {
    General g{};
    FormatRequest r{1, 0, 0, &g, sizeof g, 0, 1, 0};
    EXPECT_EQ(DefaultParts(ChartKind(kind))(&r), 0);
    return g;
  }
  // The record starts zeroed, so an expected 0 also holds for a field the defaults leave alone. A
  // failing request is reported here, yet the record is still returned and compared.
  Axis DefaultAxis(int16_t kind, int16_t id, int16_t axis) {
    Axis a{};
    FormatRequest r{id, axis, 0, &a, sizeof a, 0, 1, 0};
    EXPECT_EQ(DefaultParts(ChartKind(kind))(&r), 0);
    return a;
  }
};

TEST_F(Kinds, TheGeneralDefaultsOfEachKind) {
  struct Case {
    int16_t kind;
    uint32_t flags;
  } cases[] = {{1, 0x400008}, {2, 0x8}, {3, 0x1008}};
  for (const Case& c : cases) {
    General g = DefaultGeneral(c.kind);
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(uint32_t(g.flags), c.flags) << c.kind;
    EXPECT_EQ(g.legendH.get(), 1.25);
    EXPECT_EQ(g.legendV.get(), 0.25);
    EXPECT_EQ(int32_t(g.legendWidth), 256);
    EXPECT_EQ(int32_t(g.legendHeight), 256);
  }
}

TEST_F(Kinds, TheAxisDefaultsOfEachKind) {
  // The category axes below are expected to end at this count, while the value axes end at 10. For
  // kind 1 the two change places: axis 3 gets 10 and axis 1 gets 12.
  theNumCategories = 12;
  struct Case {
    int16_t kind, id, axis;
    uint32_t flags;
    double maximum, end;
    int16_t axisId;
  } cases[] = {
      {2, 2, 1, 0x3C04, 10, 10, 1},     {2, -2, 3, 0x40040, 12, 12, 3},  // a column's category axis: 12 at 38 and 120
      {2, 2, 4, 0x40100, 12, 12, 4},    {1, 2, 3, 0x3C04, 10, 0, 3},     // a bar's value axis runs east-west
      {1, 2, 1, 0x40040, 12, 0, 0},     {1, 2, 2, 0x40140, 12, 0, 0},
      {3, 2, 1, 0x3C04, 10, 0, 1},      {3, 2, 3, 0x40, 12, 0, 0},
      {3, 2, 2, 0x3D04, 10, 0, 2},
  };
  for (const Case& c : cases) {
    Axis a = DefaultAxis(c.kind, c.id, c.axis);
    EXPECT_EQ(uint32_t(a.options), c.flags) << c.kind << " axis " << c.axis;
    EXPECT_EQ(a.maximum.get(), c.maximum) << c.kind << " axis " << c.axis;
    EXPECT_EQ(a.crossing2.get(), c.end) << c.kind << " axis " << c.axis;
    EXPECT_EQ(int16_t(a.axisId), c.axisId) << c.kind << " axis " << c.axis;
    EXPECT_EQ(int16_t(a.present), 1);
  }
}

TEST_F(Kinds, TheLineKindsPlacementAndFacesDefaults) {
  int16_t placement[2] = {};
  FormatRequest r{72, 0, 0, placement, sizeof placement, 0, 1, 0};
  ASSERT_EQ(DefaultLineParts(&r), 0);
  EXPECT_EQ(placement[0], 50);
  EXPECT_EQ(placement[1], 50);
  // The depth pieces take the series' front format with its fill colours as line colours.
  uint8_t front[32] = {};
  front[2] = 7;
  front[4] = 9;
  // The front is stored for series 2 and the piece is asked for series 2 as well. The bytes land
  // one further on: front byte 2 holds 7 and comes back at piece byte 3, front byte 4 holds 9 and
  // comes back at byte 5.
  Store(-24, 2, front, sizeof front);
  uint8_t piece[32] = {};
  FormatRequest p{-26, 2, 0, piece, sizeof piece, 0, 1, 0};
  ASSERT_EQ(DefaultLineParts(&p), 0);
  EXPECT_EQ(piece[1], 3);
  EXPECT_EQ(piece[3], 7);
  EXPECT_EQ(piece[5], 9);
}

TEST_F(Kinds, TheFormatListsOfANewChart) {
  ASSERT_EQ(FormatBarChart(), 0);
  for (int16_t plane : {1, 3, 5}) {
    uint8_t record[32];
    EXPECT_EQ(GetFormat(-73, plane, 0, record, sizeof record), 0) << plane;
  }
  BarPlacement b{};
  EXPECT_EQ(GetFormat(kBarPlacementItem, 0, 0, &b, sizeof b), 0);
  // One record is filled twice, so the second call must overwrite the -100 the first one left: an
  // argument of 1 gives that spacing, an argument of 0 gives 0.
  GetBarPlacementDefaults(&b, 1);
  EXPECT_EQ(b.spacing, -100);
  EXPECT_EQ(b.gap, 100);
  GetBarPlacementDefaults(&b, 0);
  EXPECT_EQ(b.spacing, 0);
}

TEST_F(Kinds, TheKindTableHoldsTheThreeKinds) {
  EXPECT_EQ(BuildFunctions(kBarKind), BuildBarChart);
  EXPECT_EQ(BuildFunctions(kColumnKind), BuildColumnChart);
  EXPECT_EQ(BuildFunctions(kLineKind), BuildLineChart);
  EXPECT_EQ(FormatCharts(kLineKind), FormatLineChart);
  EXPECT_EQ(DefaultParts(kBarKind), DefaultBarParts);
}

// The kinds' own steps, built without the pipeline: there are no tick lists
// to label, so the tick-label step is left out.
class KindBuilds : public KindsWithoutPipelineTest {
 protected:
  // Gathers two series of two categories. The tick lists come last because they are made from the
  // axes as they stand, here 0 to 10 on axis 1 and 0 to 2 on axis 3.
  void Chart(int16_t kind, uint32_t flags) {
    Gather({{3, 5}, {4, 2}}, flags, ChartKindOrNone(kind));
    theGeneral.kind = kind;
    SetAxis(1, 0, 10);
    SetAxis(3, 0, 2);
    uint32_t options = 0;
    Store(297, 0, &options, sizeof options);
    MakeTickLists();
  }
  std::vector<int16_t> Parts() {
    std::vector<int16_t> out;
    for (const ElementRec* e : Elements()) out.push_back(e->partId);
    return out;
  }
};

TEST_F(KindBuilds, DataPartsOnlyBuildsTheDataAlone) {
  struct Case {
    int16_t kind;
    BuildChartProc build;
    std::vector<int16_t> parts;
  } cases[] = {{2, BuildColumnChart, {kBoxPart}}, {1, BuildBarChart, {kBoxPart}}, {3, BuildLineChart, {-22, -21}}};
  for (const Case& c : cases) {
    // Each case needs an empty part table, so the fixture is taken down and set up again inside
    // the loop. Starting with TearDown keeps the calls paired: the framework's own SetUp came
    // before, and its TearDown follows the last case.
    TearDown();
    SetUp();
    Chart(c.kind, 0x4000 | 0x1000);
    ASSERT_EQ(c.build(), 0);
    std::vector<int16_t> parts = Parts();
    ASSERT_FALSE(parts.empty());
    // The line's data symbols are data parts too.
    for (int16_t p : parts)
      EXPECT_NE(std::find(c.parts.begin(), c.parts.end(), p), c.parts.end()) << c.kind << " part " << p;
  }
}

TEST_F(KindBuilds, ValueLabelsEndLastAndTheBackPlanesFollowTheDirection) {
  struct Case {
    int16_t kind;
    BuildChartProc build;
    int16_t firstPlane, secondPlane;
  } cases[] = {{2, BuildColumnChart, 3, 1}, {1, BuildBarChart, 1, 3}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Chart(c.kind, 0);
    SetDepth(-2048, 2048);
    int16_t label = -1;
    ASSERT_EQ(NewPartElement(kKindRect, &label), 0);  // a label made before the boxes
    SetChartInfo(label, kValueLabelPart, 1, 1);
    ASSERT_EQ(c.build(), 0);
    std::vector<const ElementRec*> all = Elements();
    // The label went in first, so finding it at the back shows that the build moved it behind the
    // parts it made.
    EXPECT_EQ(all.back()->partId, kValueLabelPart);
    // Back planes are collected in drawing order with plane 5 left out, so the column case must
    // give 3 then 1 and the bar case 1 then 3.
    std::vector<int16_t> planes;
    for (const ElementRec* e : all)
      if (e->partId == kBackPlaneItem && e->seriesId != 5) planes.push_back(e->seriesId);
    ASSERT_EQ(planes.size(), 2u) << c.kind;
    EXPECT_EQ(planes[0], c.firstPlane) << c.kind;
    EXPECT_EQ(planes[1], c.secondPlane) << c.kind;
  }
}

TEST_F(KindBuilds, LineSymbolsStandOnTheirSeriesSlab) {
  Chart(3, 0x800 | 0x1000);
  SetDepth(-2048, 2048);  // up and right
  ASSERT_EQ(BuildLineChart(), 0);
  std::vector<const ElementRec*> symbols;
  for (const ElementRec* e : Elements())
    if (e->partId == -21 && e->kind == kKindFastSymbol) symbols.push_back(e);
  ASSERT_EQ(symbols.size(), 2u);
  FastSymbolMember first[2], second[2];
  // Both counts are checked before the copies below, since each memcpy reads two members past the
  // header whatever the element holds.
  ASSERT_EQ(GetNumberOfFastSymbols(symbols[0]->data), 2);
  ASSERT_EQ(GetNumberOfFastSymbols(symbols[1]->data), 2);
  std::memcpy(first, *symbols[0]->data + kFastSymbolHeader, sizeof first);
  std::memcpy(second, *symbols[1]->data + kFastSymbolHeader, sizeof second);
  // The first series lies deepest: further right and higher than the second,
  // by the same slab step at every category.
  for (int c = 0; c < 2; c++) EXPECT_GT(int32_t(first[c].anchorH), int32_t(second[c].anchorH)) << c;
  EXPECT_EQ(int32_t(first[0].anchorH) - int32_t(second[0].anchorH),
            int32_t(first[1].anchorH) - int32_t(second[1].anchorH));
  // The series differ at the first category, 3 against 4, so each anchor is measured from the
  // height of its own value on axis 1. What remains is the difference in their shifts, and a
  // negative result means the first series is lifted further, as v grows downward.
  const int32_t rise = (int32_t(first[0].anchorV) - Large(1, 3)) - (int32_t(second[0].anchorV) - Large(1, 4));
  EXPECT_LT(rise, 0);
}

TEST(KindPredicates, ExactSets) {
  EXPECT_FALSE(IsStackedKind(kCakeKind));
  EXPECT_TRUE(IsStackedKind(kStackedCakeKind));
  EXPECT_EQ(ItIsAColumnTypeChart(kBarSegmentationKind), 0);
  EXPECT_EQ(ItIsAColumnTypeChart(kFloatingStackedColumnKind), 1);
  EXPECT_EQ(ItIsAFloatingChart(kFloatingStackedColumnKind), 0);
  EXPECT_EQ(ItIsAFloatingChart(kFloatingBarKind), 1);
  EXPECT_EQ(ItIsACakeChart(kCakeKind), 1);
  EXPECT_EQ(ItIsASegmentationChart(kStackedBarSegmentationKind), 1);
  EXPECT_EQ(ItIsASegmentationChart(kWaterfallKind), 0);
}

TEST_F(Kinds, QualityControlOptionsAreHonouredOnlyWhenStored) {
  int16_t counter = 5;
  // With nothing stored the call refuses and replaces the caller's 5 with -30000; once the item is
  // stored it accepts and sets the counter to 0.
  EXPECT_FALSE(SetupQCAttributes(&counter));
  EXPECT_EQ(counter, -30000);
  uint8_t options[144] = {};
  Store(kQCOptionsItem, 0, options, sizeof options);
  // The flags are set before the set-up call because the restore must bring back the value they
  // had then: the 0x10 added below has to be gone again, leaving 0x1000.
  theGeneral.flags = 0x1000;
  EXPECT_TRUE(SetupQCAttributes(&counter));
  EXPECT_EQ(counter, 0);
  theGeneral.flags |= 0x10;
  EXPECT_EQ(RestoreQCAttributes(), 0);
  EXPECT_EQ(uint32_t(theGeneral.flags), 0x1000u);
}

}  // namespace
