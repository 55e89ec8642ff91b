// The vector options dialog: the typed limits of its counters, what each
// kind and data type enables, what OK stores and keeps, the legend axis
// turned with its direction, and how it looks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/vector_options_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/vector_chart.h"
#include "chart/objects/chart_element.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::ChartDialogs;

// Runs the vector options dialog on freshly made charts of the three vector kinds, calling its
// counter and save procedures directly. OpenFor fills the sheet, makes and selects the chart, lets
// the test edit the stored options, and then opens the dialog, which reads them as it initialises.
// Results are read back from the format list through Options. The legend axis is the exception:
// its line and direction are kept in the bubble options record, so tests of it read that record
// too.
struct VectorOptionsTest : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallSpecialChartKinds();
    gl_currentLevel = 0;
  }
  void TearDown() override {
    Close();
    RemoveSpecialChartKinds();
    ChartDialogs::TearDown();
  }
  // Does nothing when no dialog is open, so a test may close one midway to open another and
  // TearDown can still call it.
  void Close() {
    if (!dialog) return;
    DisposeVectorOptionsDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  // `before` runs on the chart's format items before the dialog opens.
  bool OpenFor(ChartKind kind, const std::function<void()>& before = nullptr) {
    // The number of columns depends on the kind: four for XY vectors, two for radius-angle vectors
    // and three for the grid kind.
    FillSheet(kind == kXYVectorKind ? 4 : kind == kRTVectorKind ? 2 : 3, 6);
    if (MakeChart(kind) != 1) return false;
    int16_t n = -1;
    if (!ChartElement(chartId, &n)) return false;
    SelectChart(window, PageTable(), n);
    if (SetFormatGlobals(chartId) != 0) return false;
    // The edit has to sit between these two steps: the format globals must already point at the
    // new chart, and the dialog must not have read its options yet.
    if (before) before();
    // The grid kind has a dialog of its own, but both are initialised, saved and disposed of by
    // the same procedures.
    dialog = Open(kind == kVectorKind ? kGridVectorOptionsDialog : kVectorOptionsDialog, &items);
    return InitVectorOptionsDialog(items) == 1;
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  // Puts in the raw text only; the caller then runs the counter's own procedure, which applies the
  // limits. The text may have at most 127 bytes after its length byte.
  void TypeInto(int16_t item, const std::string& text) const {
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SetNewText(items, item, p);
  }
  static VectorOptions Options() {
    VectorOptions o{};
    ReadVectorOptions(&o);
    return o;
  }
  // Edits a copy of the stored options and writes the whole record back, so fields the edit leaves
  // alone keep their values.
  static void Change(const std::function<void(VectorOptions&)>& edit) {
    VectorOptions o = Options();
    edit(o);
    SetFormat(kVectorOptionsItem, 0, 0, &o, sizeof o);
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(VectorOptionsTest, TypedAnglesAndPercentagesStopAtTheirLimits) {
  ASSERT_TRUE(OpenFor(kVectorKind));
  struct Case {
    int16_t item;
    const char* typed;
    // The last case for each item is within its limits, and those two values, 45 and 60, are the
    // ones saved below.
    double shown;
  } const kCases[] = {{kVORefAngle, "400", 360}, {kVORefAngle, "-400", -360}, {kVORefAngle, "45", 45},
                      {kVOPercent, "250", 100},  {kVOPercent, "-5", 0},       {kVOPercent, "60", 60}};
  for (const Case& c : kCases) {
    TypeInto(c.item, c.typed);
    if (c.item == kVORefAngle) RefAngleCounterSet(items, c.item);
    else PercentCounterSet(items, c.item);
    EXPECT_EQ(Value(c.item), c.shown) << c.typed;
  }
  ASSERT_EQ(SaveVectorOptionsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Options().refAngle.get(), 45);
  // The percentage is stored as a fraction, so 60 becomes 0.6.
  EXPECT_DOUBLE_EQ(Options().scale.get(), 0.6);
}

TEST_F(VectorOptionsTest, AWordInACounterKeepsTheStoredValueAndTheDialogOpen) {
  ASSERT_TRUE(OpenFor(kVectorKind));
  TypeInto(kVOPercent, "half");
  PercentCounterSet(items, kVOPercent);
  // The save answers 0, which keeps the dialog open, and the scale stays at its stored 1.0, shown
  // as 100 percent.
  EXPECT_EQ(SaveVectorOptionsDialog(items, 1, Handle()), 0);
  EXPECT_EQ(Options().scale.get(), 1.0);
}

TEST_F(VectorOptionsTest, XYVectorsOfOffsetsHaveNoPivotAngleOrLegend) {
  ASSERT_TRUE(OpenFor(kXYVectorKind));
  // A new XY chart starts with data type 1, for which the items below are off. The second half
  // reopens with type 3, which turns most of them on.
  EXPECT_EQ(ItemValueOf(items, kVODataType), 1);
  for (int16_t item : {kVOPivot, kVOClockwise, kVOCounterclockwise, kVORefAngle, kVOLegendGroup, kVOLegend,
                       kVOHorizontal, kVOVertical, kVORight, kVOLeft, kVOAutoFrame, kVOSquareGrids, kVOPercent})
    EXPECT_TRUE(ItemDisabled(items, item)) << item;
  Close();
  // Radius and angle, measured on the legend axis: all of them but the grid's.
  ASSERT_TRUE(OpenFor(kXYVectorKind, [] { Change([](VectorOptions& o) { o.dataType = 3; }); }));
  for (int16_t item : {kVOPivot, kVOClockwise, kVORefAngle, kVOLegendGroup, kVOLegend, kVOMagnitude})
    EXPECT_FALSE(ItemDisabled(items, item)) << item;
}

TEST_F(VectorOptionsTest, AGridVectorChartNeverSavesTheLegend) {
  ASSERT_TRUE(OpenFor(kVectorKind));
  EXPECT_TRUE(ItemDisabled(items, kVOLegend));
  // Forces the box on although it is disabled, to show that the save does not rely on the item's
  // value alone for this kind.
  SetItemValue(items, kVOLegend, 1);
  ASSERT_EQ(SaveVectorOptionsDialog(items, 1, Handle()), 1);
  EXPECT_FALSE(Options().flags & kVectorLegend);
}

TEST_F(VectorOptionsTest, TurningTheLegendAxisUpTurnsItsLineAboutItsCentre) {
  LargeRect line{1000, 2000, 1000, 2100};
  AdjustAxisPosition(0, &line);
  EXPECT_EQ(line.top, 950);
  EXPECT_EQ(line.bottom, 1050);
  EXPECT_EQ(line.left, 2050);
  EXPECT_EQ(line.right, 2050);
  AdjustAxisPosition(0, &line);  // already upright: left alone
  EXPECT_EQ(line.top, 950);
  // Through the dialog of a radius-angle chart with its legend.
  ASSERT_TRUE(OpenFor(kRTVectorKind, [] {
    // The test needs both flags, the magnitude measured on the legend and the legend shown, for
    // the direction radios to be enabled.
    Change([](VectorOptions& o) { o.flags |= kVectorMagnitudeOnLegend | kVectorLegend; });
    BubbleOptions b{};
    ReadBubbleOptions(&b);
    b.flags |= kBubbleLegendHorizontal;
    b.axisLine = LargeRect{5000, 1000, 5000, 1100};
    StoreBubbleOptions(b);
  }));
  ASSERT_FALSE(ItemDisabled(items, kVOVertical));
  // Both radios are set by hand, since setting one from code does not clear the other.
  SetItemValue(items, kVOHorizontal, 0);
  SetItemValue(items, kVOVertical, 1);
  ASSERT_EQ(SaveVectorOptionsDialog(items, 1, Handle()), 1);
  BubbleOptions b{};
  ReadBubbleOptions(&b);
  EXPECT_FALSE(b.flags & kBubbleLegendHorizontal);
  EXPECT_EQ(b.axisLine.left, b.axisLine.right);
  // The level line from 1000 to 1100 at height 5000 should now run from 4950 to 5050, so its
  // length is still 100 and its middle still 5000.
  EXPECT_EQ(b.axisLine.bottom - b.axisLine.top, 100);
  EXPECT_EQ((b.axisLine.top + b.axisLine.bottom) / 2, 5000);
}

TEST_F(VectorOptionsTest, TheOptionsCommandReachesTheDialogForEveryVectorKind) {
  // Compares the procedure the dispatch returns and opens no dialog, so no chart of these kinds is
  // needed.
  for (ChartKind kind : {kVectorKind, kXYVectorKind, kRTVectorKind})
    EXPECT_EQ(OptionsDialogFor(kind), VectorOptionsDialog) << StoredChartKind(kind);
}

TEST_F(VectorOptionsTest, TheDialogsLookRight) {
  ASSERT_TRUE(OpenFor(kVectorKind));
  ExpectDialogLike(dialog, "grid_vector_options_dialog");
  Close();
  ASSERT_TRUE(OpenFor(kXYVectorKind, [] { Change([](VectorOptions& o) { o.dataType = 3; }); }));
  ExpectDialogLike(dialog, "xy_vector_options_dialog");
}

}  // namespace
