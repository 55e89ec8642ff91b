// The defaults and builds of the histogram, Pareto, ogive and
// quality-control kinds, and the labels of the limit lines.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "chart/kinds/2d/process_data.h"
#include "chart/kinds/2d/qc_calc.h"
#include "chart/kinds/2d/qc_kinds.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/2d/derived_pages.h"
#include "tests/chart/kinds/2d/derived_stats_fixture.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

using namespace derived_fixture;

class DerivedKindDefaults : public KindsTest {
 protected:
  // The kind's default of an item into a zeroed record of the size.
  std::vector<uint8_t> Default(int16_t kind, int16_t id, int16_t series = 0, uint32_t size = 0) {
    // Without a size the record has 200 bytes. It starts zeroed, so bytes the default leaves alone
    // read as zero.
    std::vector<uint8_t> record(size ? size : 200, 0);
    FormatRequest r{id, series, 0, record.data(), uint32_t(record.size()), 0, 1, 0};
    EXPECT_EQ(DefaultParts(ChartKind(kind))(&r), 0) << kind << " item " << id;
    return record;
  }
  template <typename T>
  T At(const std::vector<uint8_t>& record, size_t offset) {
    // Copying the bytes allows offsets that are not aligned for T, such as a four-byte word at
    // offset 2.
    T v;
    std::memcpy(&v, record.data() + offset, sizeof v);
    return v;
  }
};

TEST_F(DerivedKindDefaults, BinnedKindsShareTheBinningDefaultsButTheOgiveHasNoTextLabels) {
  // These are the histogram, Pareto and ogive kinds.
  for (int16_t kind : {49, 54, 55}) {
    BinInfoRec b;
    std::memcpy(&b, Default(kind, kBinInfoItem).data(), sizeof b);
    EXPECT_EQ(b.method, 2);
    EXPECT_EQ(b.binCount, 9);
    // The ogive's 0xF0 lacks the 0x4 bit that the other two kinds set.
    EXPECT_EQ(b.flags, kind == 55 ? 0xF0 : 0xF4) << kind;
    ProcessDataFormat p;
    std::memcpy(&p, Default(kind, kProcessDataItem).data(), sizeof p);
    EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(p.reserved, -1);
    EXPECT_EQ(p.flags, 0u);
    const std::vector<uint8_t> general = Default(kind, 1);
    EXPECT_EQ(At<int16_t>(general, 0), kind);
    // The general record holds the kind in its first two bytes and the flags right after it. The
    // ogive has 0x10 set and 0x2000 clear, the other two the reverse.
    EXPECT_EQ(At<uint32_t>(general, 2), kind == 55 ? 0x1018u : 0x3008u);
  }
  for (int16_t kind : {49, 54})
    for (int16_t id : {72, 119}) EXPECT_EQ(At<int16_t>(Default(kind, id), 0), 0) << kind << " " << id;
}

TEST_F(DerivedKindDefaults, TheOgiveValueAxisFollowsSwitchedAxes) {
  struct Case {
    uint32_t general;
    int16_t axis;
    // Flag 0x20 switches the axes: the values lie on axis 1 without it and on axis 3 with it. Axis
    // 5 gets the same settings as a category axis.
    bool value;
  } cases[] = {{0, 1, true}, {0, 3, false}, {0x20, 3, true}, {0x20, 1, false}, {0, 5, false}};
  for (const Case& c : cases) {
    theGeneral.flags = c.general;
    // For axis items the series argument carries the axis number.
    const std::vector<uint8_t> axis = Default(55, -2, c.axis, sizeof(Axis));
    EXPECT_EQ(At<uint32_t>(axis, 30), c.value ? 0x3C04u : 0x4060040u) << c.axis << " " << c.general;
    EXPECT_EQ(At<int16_t>(axis, 68), c.value ? 4 : 2);
  }
}

TEST_F(DerivedKindDefaults, QualityControlKindsDefaults) {
  for (int16_t kind : {57, 58, 59, 60}) {
    const std::vector<uint8_t> general = Default(kind, 1);
    EXPECT_EQ(At<int16_t>(general, 0), kind);
    EXPECT_NE(At<uint32_t>(general, 2) & 0x2000, 0u);
    EXPECT_EQ(At<int16_t>(Default(kind, kProcessDataItem), 0), 4);
    QCOptions o;
    std::memcpy(&o, Default(kind, 316, 0, 144).data(), sizeof o);
    EXPECT_EQ(o.flags, 0xE00u);
    EXPECT_EQ(o.reserved, 1024);
    for (int i = 0; i < 5; i++) {
      EXPECT_EQ(o.line[i].flags, 0xFu);
      // The first and last lines, the outer pair, get k = 3, and the three between them get 2.
      EXPECT_EQ(o.line[i].k.get(), i == 0 || i == 4 ? 3 : 2);
    }
    const uint32_t valueAxis = At<uint32_t>(Default(kind, -2, 1, sizeof(Axis)), 30);
    // Masks look at single option bits and leave the rest of the word free to differ.
    EXPECT_EQ(valueAxis & 0x140, 0u);
    EXPECT_NE(valueAxis & 0x1000000, 0u);
    // Every bit is set except 0x8.
    EXPECT_EQ(At<uint32_t>(Default(kind, -3, 1, 36), 30), 0xFFFFFFF7u);
    EXPECT_EQ(At<int16_t>(Default(kind, -21, 2, 38), 8), -1);
  }
  const std::vector<uint8_t> variable = Default(56, 1);
  EXPECT_EQ(At<int16_t>(variable, 0), 56);
  // Comparing with the whole mask demands both bits; a test for nonzero would pass with either
  // one.
  EXPECT_EQ(At<uint32_t>(variable, 2) & 0x4002000u, 0x4002000u);
  EXPECT_EQ(At<int16_t>(Default(56, -314, 57, 2), 0), 0);
  EXPECT_NE(ResizeParts(kQCVariableKind), nullptr);
}

// Charts built from the notebook's sheet.
class DerivedKindBuilds : public DerivedChartPagesTest {
 protected:
  // The axis records of a chart whose axes were switched: the values on
  // axis 3, the categories on axis 1.
  void SwapValueAndCategoryAxes() {
    // Both records are read before either is written, otherwise the second copy would pick up the
    // first one's new contents. The chart must be prepared but not yet built.
    Axis one{}, three{};
    GetFormat(-2, 1, 0, &one, sizeof one);
    GetFormat(-2, 3, 0, &three, sizeof three);
    SetFormat(-2, 1, 0, &three, sizeof three);
    SetFormat(-2, 3, 0, &one, sizeof one);
  }
};

TEST_F(DerivedKindBuilds, AnOgiveCategoryAxisTakesTextLabelsFromTheBins) {
  for (bool text : {true, false}) {
    // Each pass prepares the chart anew, so the axis options set by the build with text labels
    // cannot carry over into the pass without them.
    ASSERT_EQ(notebook.Prepare(kOgiveKind, 0, 0, 6, 1), 0);
    BinInfoRec b{};
    GetDefaultBinningOptions(&b, kOgiveKind);
    if (text) b.flags |= kBinTextLabels;
    SetFormat(kBinInfoItem, 0, 0, &b, sizeof b);
    ASSERT_EQ(notebook.BuildTable(&table), 0);
    Axis a{};
    // The category axis is read after the build because the bins' text option reaches it only
    // then.
    GetFormat(-2, 3, 0, &a, sizeof a);
    EXPECT_EQ((a.options & 0x4000000) != 0, text);
    DisposeElemTable(table);
    table = nullptr;
  }
}

// With the axes switched a histogram lies on its side: bars from the
// vertical category axis, with its cumulative line.
TEST_F(DerivedKindBuilds, ASwitchedHistogramHasHorizontalBars) {
  ASSERT_EQ(notebook.Prepare(kHistogramKind, 0x20, 0, 30, 1), 0);
  // Values start at row 2 of column 2, so the thirty values fill rows 2 to 31.
  for (int16_t c = 0; c < 30; c++) notebook.SetNumber(int16_t(c + 2), 2, kBinData[c]);
  const uint32_t cumulative = kOgiveCumulativeLine;
  SetFormat(kOgiveOptionsItem, 0, 0, &cumulative, sizeof cumulative);
  SwapValueAndCategoryAxes();
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  std::vector<const ElementRec*> bars = Part(-11);
  ASSERT_FALSE(bars.empty());
  for (const ElementRec* e : bars) {
    const LargeRect r = e->defining;
    // Bars of 10 points or less (2560 at 256 to the point) are left out, since a short bar can be
    // thicker than it is long.
    if (std::abs(r.right - r.left) > 2560) {
      EXPECT_LT(std::abs(r.bottom - r.top), std::abs(r.right - r.left));
    }
  }
  EXPECT_EQ(Part(-22).size(), 1u);
}

// A range chart's lower control limit lies below zero: it gets no label,
// and the lower warning line keeps its own name; the centre shows its value.
TEST_F(DerivedKindBuilds, ALowerLimitBelowZeroGetsNoLabel) {
  SubgroupChart(kQCRSKind, 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const std::vector<std::string> labels = LimitLabels();
  // Of the five lines the last, the lower control limit, is dropped. Index 3 must therefore still
  // be the lower warning line, not a control limit moved up or renamed.
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[2].rfind("CL=", 0), 0u) << labels[2];
  EXPECT_EQ(labels[3].rfind("LWL=", 0), 0u) << labels[3];
}

TEST_F(DerivedKindBuilds, NoLabelsForDataOnlyChartsOrWithoutTheLabelOption) {
  SubgroupChart(kQCXBarKind, 0x4000);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_TRUE(Part(kQCLimitLabelPart).empty());
  DisposeElemTable(table);
  table = nullptr;
  SubgroupChart(kQCXBarKind, 0);
  QCOptions o;
  // Starting from the defaults and clearing one bit makes the label option the only difference
  // from an ordinary chart.
  GetDefaultQCOptions(&o);
  o.flags &= ~kQCLabelLines;
  SetFormat(316, 0, 0, &o, sizeof o);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_TRUE(Part(kQCLimitLabelPart).empty());
}

// Built, the labels start 4 points right of the frame, centred on their
// lines.
TEST_F(DerivedKindBuilds, LimitLabelsSitBesideThePlotFrame) {
  SubgroupChart(kQCXBarKind, 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  Axis value{};
  GetFormat(-2, 1, 0, &value, sizeof value);
  QCOptions o{};
  // Read after the build, when the options hold the limit values worked out from the data.
  GetFormat(316, 0, 0, &o, sizeof o);
  std::vector<const ElementRec*> labels = Part(kQCLimitLabelPart);
  ASSERT_EQ(labels.size(), 5u);
  for (const ElementRec* e : labels) {
    int32_t p = 0;
    // A label's category is the number of its line counted from 1, so category 3 belongs to
    // line[2], the centre.
    UserToLarge(o.line[e->category - 1].value.get(), &p, &value);
    EXPECT_EQ(e->defining.left, rec.plotFrame.right + 1024);
    // Halving whole numbers can lose a fraction, so a difference of 1 is allowed.
    EXPECT_LE(std::abs((e->defining.top + e->defining.bottom) / 2 - p), 1) << e->category;
    EXPECT_EQ(e->seriesId, 1);
  }
}

// With the axes switched a label ends 4 points above the frame, centred on
// its line; the label record's offsets move it further; a label on an axis
// that holds no values stays where it is.
TEST_F(DerivedKindDefaults, ALabelIsPlacedByItsLineAndTheFrame) {
  Gather({{1, 2}, {3, 4}}, 0, kQCXBarKind);
  Axis value{};
  GetFormat(-2, 1, 0, &value, sizeof value);
  // MoveTextRect leaves a label alone on an axis without values, so the cases below mean something
  // only if axis 1 holds them.
  ASSERT_NE(value.options & kAxisValue, 0u);
  const int32_t p = Large(1, 3.0);
  const LargeRect frame = theChart.plotFrame;
  QCLimitLabel label{};
  label.horizontal = 256;
  label.vertical = -512;
  struct Case {
    int16_t switched;
    // The label is 2000 high and 6000 wide. Unswitched, it reaches 1000 to either side of p and
    // starts 1024 right of the frame. Switched, it reaches 3000 to either side of p and its bottom
    // lies 1024 above the frame. The record's offsets, 256 across and -512 down, are then added in
    // both cases.
    LargeRect expected;
  } cases[] = {{0, {p - 1000 - 512, frame.right + 1024 + 256, p + 1000 - 512, frame.right + 1024 + 256 + 6000}},
               {1, {frame.top - 1024 - 2000 - 512, p - 3000 + 256, frame.top - 1024 - 512, p + 3000 + 256}}};
  for (const Case& c : cases) {
    ElementRec e{};
    e.defining = LargeRect{0, 0, 2000, 6000};
    MoveTextRect(3.0, &value, &label, c.switched, &e);
    EXPECT_EQ(e.defining.top, c.expected.top) << c.switched;
    EXPECT_EQ(e.defining.left, c.expected.left) << c.switched;
    EXPECT_EQ(e.defining.bottom, c.expected.bottom) << c.switched;
    EXPECT_EQ(e.defining.right, c.expected.right) << c.switched;
  }
  Axis category{};
  GetFormat(-2, 3, 0, &category, sizeof category);
  ElementRec e{};
  e.defining = LargeRect{0, 0, 2000, 6000};
  MoveTextRect(3.0, &category, &label, 0, &e);
  // On a value axis the left edge would have moved to the right of the frame.
  EXPECT_EQ(e.defining.left, 0);
}

}  // namespace
