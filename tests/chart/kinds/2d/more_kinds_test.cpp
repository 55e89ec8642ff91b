// The kinds beyond column, bar and line: their General defaults, what the
// step and stacked builds make, and the kind table entries they fill.
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/axes/axis_records.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/stacked_step_kinds.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

class MoreKinds : public KindsTest {};

TEST_F(MoreKinds, GeneralDefaultsOfEachKind) {
  struct Case {
    int16_t kind;
    uint32_t flags;
    bool legend;  // the legend values are written too
  } cases[] = {
      {4, 0x2500009, true},  {9, 0x10088, true},   {10, 0x88, true},        {14, 0x1208, true},
      {17, 0x2300009, true}, {18, 0x2700009, true}, {20, 0x1188, true},     {26, 0x30088, false},
      {27, 0x51098, false},  {28, 0x71098, false},  {61, 0x13298, false},   {62, 0x150098, false},
      {63, 0x88, true},      {64, 0x400088, true},  {65, 0x2700089, true},  {66, 0x2300089, true},
      {68, 0x30200008, true}, {69, 0x32700009, true}, {70, 0x88, true},     {71, 0x400088, true},
      {72, 0x2700009, true}, {73, 0x2300009, true},
      {11, 0x8, true},       {19, 0, true},         {75, 0x30188, false},   {76, 0x10188, false},
  };
  for (const Case& c : cases) {
    General g{};
    g.legendWidth = 7;  // what the caller's record held
    FormatRequest r{1, 0, 0, &g, sizeof g, 0, 1, 0};
    ASSERT_NE(DefaultParts(ChartKind(c.kind)), nullptr) << c.kind;
    ASSERT_EQ(DefaultParts(ChartKind(c.kind))(&r), 0) << c.kind;
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(uint32_t(g.flags), c.flags) << c.kind;
    EXPECT_EQ(int32_t(g.legendWidth), c.legend ? 256 : 7) << c.kind;
  }
  General w{};
  w.flags = 0x4;
  FormatRequest r{1, 0, 0, &w, sizeof w, 0, 1, 0};
  ASSERT_EQ(DefaultParts(kWaterfallKind)(&r), 0);
  EXPECT_EQ(uint32_t(w.flags), 0x184u);  // the waterfall adds its flags to the caller's
}

TEST_F(MoreKinds, StepDefaultsTakeTheLineKindsWhereTheyAgree) {
  int16_t placement[2] = {};
  FormatRequest p{72, 0, 0, placement, sizeof placement, 0, 1, 0};
  ASSERT_EQ(DefaultStepParts(&p), 0);
  EXPECT_EQ(placement[0], 50);
  EXPECT_EQ(placement[1], 50);
  uint8_t tick[36] = {};
  FormatRequest t{-4, 1, 0, tick, sizeof tick, 0, 1, 0};
  ASSERT_EQ(DefaultStepParts(&t), 0);
  int16_t pen, shown;
  std::memcpy(&pen, tick + 6, 2);
  std::memcpy(&shown, tick + 34, 2);
  EXPECT_EQ(tick[1], 3);
  EXPECT_EQ(pen, 64);
  EXPECT_EQ(shown, 1);
  uint32_t options = 0;
  FormatRequest x{297, 0, 0, &options, sizeof options, 0, 1, 0};
  ASSERT_EQ(DefaultXYColumnParts(&x), 0);
  EXPECT_EQ(options & 0x30, 0x30u);
}

class MoreKindBuilds : public KindsWithoutPipelineTest {
 protected:
  void Chart(int16_t kind, uint32_t flags, uint32_t options = 0) {
    Gather({{3, 5}, {4, 2}}, flags, ChartKindOrNone(kind));
    theGeneral.kind = kind;
    SetAxis(1, 0, 10);
    SetAxis(3, 0, 2);
    Store(297, 0, &options, sizeof options);
    MakeTickLists();
  }
};

TEST_F(MoreKindBuilds, AStepChartWithItsBackBehindStartsWithTheBackParts) {
  Chart(14, 0x1208, kLineBackParts | kLineFilled);
  for (int16_t axis : {1, 3}) {
    GridTick grid{};
    grid.graphic.linePattern = 3;
    grid.placement = 0x8;
    grid.shown = 1;
    Store(-3, axis, &grid, sizeof grid);
  }
  ASSERT_EQ(BuildFunctions(kStepKind)(), 0);
  std::vector<int16_t> order;  // the part numbers in drawing order, runs joined
  for (const ElementRec* e : Elements()) {
    const int16_t part = e->partId < 0 ? int16_t(-e->partId) : e->partId;
    if (order.empty() || order.back() != part) order.push_back(part);
  }
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order[0], 73);
  const int16_t back[] = {73, 6, 5, 4, 3, 24};
  size_t k = 0, lead = 0;
  for (int16_t part : order) {
    while (k < 6 && back[k] != part) k++;
    if (k == 6) break;
    lead++;
  }
  EXPECT_GE(lead, 3u);  // the back, the grids and the filled fronts
  for (size_t i = lead; i < order.size(); i++)
    for (int16_t b : back) EXPECT_NE(order[i], b) << "part " << b << " after the data at " << i;
}

TEST_F(MoreKindBuilds, StackedColumnsBuildNoErrorBars) {
  Chart(18, 0x2700009 | 0x40);
  ErrorBarInfo2 bars{};
  GetFormat(kAxisErrorItem, 1, 0, &bars, sizeof bars);
  bars.both.kind = kErrorConstant;
  bars.both.constant.set(1);
  Store(kAxisErrorItem, 1, &bars, sizeof bars);
  ASSERT_EQ(BuildFunctions(kStackedColumnKind)(), 0);
  EXPECT_FALSE(ElementsOf(-11, 1).empty());
  EXPECT_TRUE(ElementsOf(-103, 1).empty());
}

}  // namespace

namespace {

// Marks the record with the kind whose defaults answered it.
int16_t BubbleMark(FormatRequest* r) {
  std::memset(r->buffer, 39, r->size);
  return 0;
}
int16_t VectorMark(FormatRequest* r) {
  std::memset(r->buffer, 43, r->size);
  return 0;
}

// The segmentation kinds take axis 5 and the items they share with the
// bubble and vector kinds from those kinds' defaults, whichever library
// installs them in the kind table; item 150 has its word at byte 20 on.
TEST_F(MoreKinds, SegmentationItemsComeFromTheBubbleAndVectorKinds) {
  // Neither kind is installed by this library; their libraries would be.
  for (ChartKind kind : {kBubbleKind, kVectorKind}) {
    ASSERT_EQ(FormatCharts(kind), nullptr);
    ASSERT_EQ(DefaultParts(kind), nullptr);
    ASSERT_EQ(BuildFunctions(kind), nullptr);
    ASSERT_EQ(ResizeParts(kind), nullptr);
  }
  ChartKindEntry marked{};
  marked.defaultParts = BubbleMark;
  SetChartKindEntry(kBubbleKind, &marked);
  marked.defaultParts = VectorMark;
  SetChartKindEntry(kVectorKind, &marked);
  struct Case {
    int16_t id, series;
    uint8_t mark;  // the byte the record starts with
    int16_t word20;
  } cases[] = {{-2, 5, 43, 43 * 257}, {150, 0, 39, 1}, {237, 0, 39, 39 * 257}, {280, 0, 43, 43 * 257}};
  for (int16_t kind : {63, 64, 65, 66})
    for (const Case& c : cases) {
      uint8_t record[166] = {};
      FormatRequest r{c.id, c.series, 0, record, sizeof record, 0, 1, 0};
      DefaultParts(ChartKind(kind))(&r);
      int16_t word = 0;
      std::memcpy(&word, record + 20, 2);
      EXPECT_EQ(record[0], c.mark) << kind << " item " << c.id;
      EXPECT_EQ(word, c.word20) << kind << " item " << c.id;
    }
  // The axes of the base kinds stay theirs.
  uint8_t axis1[166] = {};
  FormatRequest a{-2, 1, 0, axis1, sizeof axis1, 0, 1, 0};
  DefaultParts(kColumnSegmentationKind)(&a);
  EXPECT_NE(axis1[0], 43);
  SetChartKindEntry(kBubbleKind, nullptr);
  SetChartKindEntry(kVectorKind, nullptr);
}

}  // namespace
