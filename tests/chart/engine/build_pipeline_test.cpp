// The chart-kind table and the build pipeline: scripts against build
// procedures, the undoing of failed steps, layering, overlays and crossings.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "chart/engine/axis_crossing.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "chart_fixture.h"
#include "document/notebook.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "tests/chart/kind_entries.h"

namespace {

// buildVia names the kind whose build procedure is used instead, 0 for none: kind 27 has its own
// script but is built by way of kind 9.
TEST(KindTable, HoldsEveryKindWithItsProceduresAndScripts) {
  struct Row {
    int16_t kind;
    const char* build;
    const char* script;
    int16_t buildVia;
  } rows[] = {{1, "BuildBarChart", "BarScript", 0},      {9, "BuildScatterChart", "ScatterScript", 0},
              {27, "BuildScatterLineChart", "ScatterLineScript", 9},
              {68, "BuildCakeChart", "ColumnScript", 0}, {76, "BuildPairedIntensityScatterChart", "IntensityScatterScript", 0}};
  for (const Row& r : rows) {
    const ChartKindRow* row = ChartKindRowOf(ChartKind(r.kind));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(StoredChartKind(row->kind), r.kind);
    EXPECT_STREQ(row->build, r.build);
    EXPECT_STREQ(row->script, r.script);
    EXPECT_EQ(StoredChartKind(row->buildVia), r.buildVia);
  }
  // These numbers have a row without a build procedure. A caller therefore has to test both the
  // row pointer and its build field.
  for (int16_t none : {0, 12, 13, 15, 37, 77, 78}) {
    const ChartKindRow* row = ChartKindRowOf(ChartKind(none));
    ASSERT_NE(row, nullptr) << none;
    EXPECT_EQ(row->build, nullptr) << none;
  }
  EXPECT_EQ(ChartKindRowOf(k3DColumnKind)->script, nullptr);
  // Numbers outside the table, one past the last kind and -1, answer a null row and not an empty
  // one.
  EXPECT_EQ(ChartKindRowOf(ChartKind(StoredChartKind(kLastChartKind) + 1)), nullptr);
  EXPECT_EQ(ChartKindRowOf(static_cast<ChartKind>(-1)), nullptr);
}

TEST(KindTable, TheQualityControlKindsAreThoseTheirRowsMark) {
  // The loop starts at -1, a number without a row, which must answer false. The kinds marked must
  // form one unbroken run from the first to the last quality control kind.
  for (int16_t kind = -1; kind <= StoredChartKind(kReservedKind78); kind++)
    EXPECT_EQ(ItIsAQCChart(ChartKind(kind)),
              kind >= StoredChartKind(kQCVariableKind) && kind <= StoredChartKind(kQCUCKind))
        << kind;
}

TEST(KindTable, AStoredNumberBecomesAKindOnlyWhenItNamesOne) {
  for (int16_t n = StoredChartKind(kNoChartKind); n <= StoredChartKind(kLastChartKind); n++) {
    // The output starts as the pie kind, so that a call which answers true without writing is
    // caught at every other number.
    ChartKind kind = kPieKind;
    ASSERT_TRUE(ChartKindFromStored(n, &kind)) << n;
    EXPECT_EQ(StoredChartKind(kind), n);
    EXPECT_EQ(ChartKindOrNone(n), kind);
  }
  // The values just outside both ends of the table and the two extremes of int16_t. The casts give
  // the list a single element type, since adding 1 yields an int and mixed types would not deduce.
  for (int16_t n : {int16_t(-1), int16_t(StoredChartKind(kLastChartKind) + 1), int16_t(32767), int16_t(-32768)}) {
    ChartKind kind = kPieKind;
    EXPECT_FALSE(ChartKindFromStored(n, &kind)) << n;
    EXPECT_EQ(kind, kPieKind) << n;  // left as it was
    EXPECT_EQ(ChartKindOrNone(n), kNoChartKind) << n;
  }
}

TEST(KindTable, ARowFlagIsAskedOfAKindByItsRow) {
  // Several flags in one question must all be set in the row. The pie kind has both; the polar
  // kind lacks at least one and answers false. A number without a row has no flags at all.
  EXPECT_TRUE(KindHas(kPieKind, kRoundFrame));
  EXPECT_TRUE(KindHas(kPieKind, kRoundFrame | kKeepsCrossings));
  EXPECT_FALSE(KindHas(kPolarKind, kRoundFrame | kKeepsCrossings));  // every flag asked, not one of them
  EXPECT_FALSE(KindHas(kColumnKind, kRoundFrame));
  EXPECT_FALSE(KindHas(kNoChartKind, kKeepsCrossings));
  EXPECT_FALSE(KindHas(kReservedKind77, kTurnsLabels));  // a reserved row
  EXPECT_FALSE(KindHas(static_cast<ChartKind>(-1), kTurnsLabels));
}

// A column's answers for every kind, 0 to 78: the listed kinds answer their
// value, every other kind the column's zero.
template <typename T>
void ExpectColumn(T ChartKindRow::*column, std::initializer_list<std::pair<T, std::vector<ChartKind>>> answers) {
  for (int16_t n = 0; n <= StoredChartKind(kReservedKind78); ++n) {
    const ChartKind kind = static_cast<ChartKind>(n);
    // Starts at zero, so a kind that has a value in the table but is missing from the list fails
    // the test, just as a wrong value does.
    T expected{};
    // A kind listed under two values would take the later one, so each kind belongs in one list
    // per column.
    for (const auto& [value, kinds] : answers)
      if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) expected = value;
    EXPECT_EQ(KindFact(kind, column), expected) << "kind " << n;
  }
}

TEST(KindTable, KindColumnsAnswerForEveryKind) {
  // Stacked kinds answer their plain form, but the plain kinds themselves answer zero. Zero means
  // there is no other form, not that the row is missing.
  ExpectColumn(&ChartKindRow::plainForm, {{kBarKind, {kStackedBarKind}}, {kColumnKind, {kStackedColumnKind}},
                                          {kBarSegmentationKind, {kStackedBarSegmentationKind}},
                                          {kColumnSegmentationKind, {kStackedColumnSegmentationKind}}});
  ExpectColumn(&ChartKindRow::optionsTitle,
               {{int16_t(67), {kScatterKind}}, {int16_t(23), {kScatter1XnYKind}}, {int16_t(69), {kScatterLineKind}},
                {int16_t(68), {kScatterLine1XnYKind}}, {int16_t(176), {kIntensityScatterKind, kPairedIntensityScatterKind}},
                {int16_t(78), {kSurfaceLineKind}}, {int16_t(79), {kSurfaceFillKind}},
                {int16_t(80), {kXYZSurfaceLineKind}}, {int16_t(81), {kXYZSurfaceFillKind}}});
  ExpectColumn(&ChartKindRow::overlayOptionsTitle, {{int16_t(70), {kScatterKind}}, {int16_t(3), {kScatter1XnYKind}},
                                                    {int16_t(72), {kScatterLineKind}}, {int16_t(71), {kScatterLine1XnYKind}}});
  // The flag words are compared whole. The line kinds carry the fill kind's bits and more: 0x2008
  // is 0x8 with 0x2000, and 0x12198 is 0x10188 with 0x2010.
  ExpectColumn(&ChartKindRow::generalFlags, {{0x2008u, {kContourLineKind}}, {0x8u, {kContourFillKind}},
                                             {0x12198u, {kXYZContourLineKind}}, {0x10188u, {kXYZContourFillKind}}});
  ExpectColumn(&ChartKindRow::seriesLegend,
               {{uint8_t(kSeriesLegendAllButLast), {kFloatingStackedColumnKind, kFloatingStackedBarKind}},
                {uint8_t(kSeriesLegendNone),
                 {kReservedKind12, kReservedKind13, kXYZSurfaceFillKind, kXYZContourFillKind, kSurfaceFillKind,
                  kContourFillKind, kXYZContourLineKind, kXYZSurfaceLineKind, kContourLineKind, kSurfaceLineKind,
                  k3DWireFrameKind}}});
  ExpectColumn(&ChartKindRow::seriesName,
               {{uint8_t(kNameEveryThird), {k3DScatterKind, kRangeKind, kTernaryKind, kBubbleKind, kPairedIntensityScatterKind}},
                {uint8_t(kNameEverySecond), {kIntensityScatterKind}},
                {uint8_t(kNameAfterShared), {kScatter1XnYKind, kScatterLine1XnYKind}},
                {uint8_t(kNameScatterY), {kScatterKind, kScatterLineKind}},
                {uint8_t(kNamePairFirst),
                 {kHiLoKind, kPolarKind, kTernary2Kind, kXYProbabilityKind, kFloatingColumnKind, kFloatingBarKind}}});
  ExpectColumn(&ChartKindRow::qcStatistic, {{uint8_t(kQCMeasured), {kQCXBarKind, kQCRSKind}},
                                            {uint8_t(kQCCounted), {kQCPKind, kQCUCKind}}});
  ExpectColumn(&ChartKindRow::optionsDialog,
               {{uint8_t(kOptionsBarColumn),
                 {kBarKind, kColumnKind, kStackedBarKind, kStackedColumnKind, kColumnSegmentationKind,
                  kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kCakeKind,
                  kStackedCakeKind, kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind,
                  kFloatingStackedBarKind}},
                {uint8_t(kOptionsLineStep), {kLineKind, kStepKind, kSurvivalKind, kXYColumnKind, kWaterfallKind}},
                {uint8_t(kOptionsWhisker), {kWhiskerKind, kCandleKind, kBoxKind, kVolumeWhiskerKind}},
                {uint8_t(kOptionsScatter),
                 {kScatterKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kIntensityScatterKind,
                  kPairedIntensityScatterKind}},
                {uint8_t(kOptionsSurface), {kXYZSurfaceLineKind, kXYZSurfaceFillKind, kSurfaceLineKind, kSurfaceFillKind}},
                {uint8_t(kOptionsContourFill), {kXYZContourFillKind, kContourFillKind}},
                {uint8_t(kOptionsFreeContour), {kXYZContourLineKind, kContourLineKind}},
                {uint8_t(kOptionsArea), {kAreaKind}}, {uint8_t(kOptionsHiLo), {kHiLoKind, kRangeKind}},
                {uint8_t(kOptionsTimeLine), {kTimeLineKind}}, {uint8_t(kOptionsVector), {kVectorKind, kXYVectorKind, kRTVectorKind}},
                {uint8_t(kOptionsQC), {kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind}}, {uint8_t(kOptionsTable), {kTable2Kind}},
                {uint8_t(kOptionsOrg), {kOrgKind}}, {uint8_t(kOptionsHistogram), {kHistogramKind}},
                {uint8_t(kOptionsPareto), {kParetoKind}}, {uint8_t(kOptionsOgive), {kOgiveKind}},
                {uint8_t(kOptionsPie), {kPieKind, kStackedPieKind}}, {uint8_t(kOptionsPolar), {kPolarKind}},
                {uint8_t(kOptionsSpider), {kSpiderKind}}, {uint8_t(kOptionsBubble), {kBubbleKind}},
                {uint8_t(kOptionsMultiPie), {kMultiPieKind}}, {uint8_t(kOptionsTernary), {kTernaryKind, kTernary2Kind}},
                {uint8_t(kOptions3DColumn), {k3DColumnKind}}, {uint8_t(kOptions3DLine), {k3DLineKind}},
                {uint8_t(kOptions3DRibbon), {k3DRibbonKind}}, {uint8_t(kOptions3DScatter), {k3DScatterKind}},
                {uint8_t(kOptions3DScatterLine), {k3DScatterLineKind}}, {uint8_t(kOptions3DWireFrame), {k3DWireFrameKind}}});
  ExpectColumn(&ChartKindRow::legendMarks,
               {{uint8_t(kMarksCurve), {kLineKind, kStepKind, kQCVariableKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind}},
                {uint8_t(kMarksConnected),
                 {kIntensityScatterKind, kPairedIntensityScatterKind, kScatterKind, kPolarKind, kScatter1XnYKind,
                  kScatterLineKind, kScatterLine1XnYKind, kSurvivalKind}},
                {uint8_t(kMarksSymbols), {kRangeKind, kTernaryKind, kTernary2Kind}},
                {uint8_t(kMarksSpider), {kSpiderKind}}, {uint8_t(kMarksSymbolOrSwatch), {kXYColumnKind}}});
  // Each kind is listed under its complete style word, not once for each bit. The area kind stands
  // under 0x21 alone, although that contains the 0x1 of the bar kinds.
  ExpectColumn(&ChartKindRow::legendStyle,
               {{0x1u,
                 {kBarKind, kColumnKind, k3DColumnKind, kStackedBarKind, kStackedColumnKind, kColumnSegmentationKind,
                  kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kCakeKind,
                  kStackedCakeKind, kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind,
                  kFloatingStackedBarKind}},
                {0x21u, {kAreaKind, k3DLineKind, k3DRibbonKind}},
                {0x8u, {kIntensityScatterKind, kPairedIntensityScatterKind, kReservedKind12, kReservedKind13}},
                {0x202u, {kHiLoKind}}, {0xC1u, {kPieKind, kStackedPieKind, kMultiPieKind}}, {0x4u, {k3DScatterKind}},
                {0x2u, {kRangeKind, kOgiveKind}}, {0x1002u, {kTimeLineKind}}, {0x2002u, {k3DScatterLineKind}},
                {0x801u, {kBubbleKind}}, {0x1000002u, {kXYVectorKind}}, {0x8002u, {kWhiskerKind, kCandleKind}},
                {0x8001u, {kVolumeWhiskerKind}}});
  for (ChartKind fixed : {kTimeLineKind, kPolarKind, kTernaryKind, kSpiderKind, kTernary2Kind})
    EXPECT_TRUE(KindHas(fixed, kFixedAxes));
  EXPECT_FALSE(KindHas(kColumnKind, kFixedAxes));
  EXPECT_FALSE(KindHas(kPieKind, kFixedAxes));
}

int16_t gScatterBuilds;
// Counts the call and then answers 0, success, by way of the comma operator. The count shows which
// kind's procedure was reached.
int16_t BuildScatterForTest() { return ++gScatterBuilds, 0; }

TEST(KindTable, TableDefinedProceduresAndPassingOn) {
  // Two ways of building nothing: the single matrix kind has a procedure that fails, the multiple
  // one a procedure that succeeds. Both pointers can be called, unlike the null of a kind with
  // nothing installed.
  EXPECT_EQ(BuildFunctions(kMatrixSingleKind)(), kChartBadKind);  // matrix, single: builds nothing and fails
  EXPECT_EQ(BuildFunctions(kMatrixMultipleKind)(), 0);              // empty
  EXPECT_NE(FormatCharts(kMatrixMultipleKind), nullptr);
  EXPECT_NE(DefaultParts(kProbabilityKind), nullptr);
  EXPECT_TRUE(BuildsNothing(kQCVariableKind));
  EXPECT_EQ(BuildFunctions(kColumnKind), nullptr);  // not installed yet
  EXPECT_EQ(FormatCharts(kReservedKind12), nullptr);
  // Only the third field, the build procedure, is filled. The entry belongs to the scatter kind;
  // none is installed for the scatter line kind that is asked next.
  ChartKindEntry scatter{nullptr, nullptr, BuildScatterForTest, nullptr};
  SetChartKindEntry(kScatterKind, &scatter);
  gScatterBuilds = 0;
  // Stops the test here on a null pointer, as the next line calls through it.
  ASSERT_NE(BuildFunctions(kScatterLine1XnYKind), nullptr);  // passes on to the scatter build
  BuildFunctions(kScatterLine1XnYKind)();
  EXPECT_EQ(gScatterBuilds, 1);
  EXPECT_EQ(BuildFunctions(kCandleKind), nullptr);  // a variant flag: the kind's own
  // Removes the entry from the shared table for the tests that follow. The kind that passed on to
  // it must then answer null again, so the lookup happens at each question.
  SetChartKindEntry(kScatterKind, nullptr);
  EXPECT_EQ(BuildFunctions(kScatterLine1XnYKind), nullptr);
}

// Records what the build steps are asked.
struct Trace {
  std::vector<int16_t> layered;
  int builds = 0, scripts = 0, legends = 0;
  // A script answer of 1 means there is no script, 0 that the script built the chart, and other
  // values that it failed. For the build procedure 0 is success.
  int16_t scriptAnswer = 1, buildAnswer = 0;
  // How many parts each step adds before it answers. Together with a failing answer this leaves a
  // half-built table to be undone.
  int scriptParts = 0, buildParts = 0;
};
Trace gTrace;

void AddPart(int16_t partId) {
  // NewElement is given the address of theEHH, the table being built, so the new element is looked
  // up through the handle only after the call.
  int16_t n = NewElement(0, &theEHH);
  ElementAt(theEHH, n)->partId = partId;
}

int16_t TraceScript(int16_t, int16_t) {
  gTrace.scripts++;
  // Parts are added whatever the answer will be. Script parts carry -11 and build parts -12, which
  // tells their origin apart in a debugger; the tests only count them.
  for (int i = 0; i < gTrace.scriptParts; i++) AddPart(-11);
  return gTrace.scriptAnswer;
}
int16_t TraceBuild() {
  gTrace.builds++;
  for (int i = 0; i < gTrace.buildParts; i++) AddPart(-12);
  return gTrace.buildAnswer;
}
void TraceLayer(int16_t id) { gTrace.layered.push_back(id); }
int16_t TraceLegend() { return gTrace.legends++, 0; }

// Runs the real MakeChart with recording steps in place of the script, layering and legend, and
// with TraceBuild as the build procedure of the test kind. Each test sets the answers and part
// counts in gTrace, calls Build and checks the calls and the parts left in the table.
class BuildPipeline : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The trace and the build steps are both global, so whatever an earlier test set must be
    // cleared before this one installs its own.
    gTrace = Trace{};
    BuildSteps() = ChartBuildSteps{};
    BuildSteps().buildChartFromScript = TraceScript;
    BuildSteps().moveToLast = TraceLayer;
    BuildSteps().buildLegend = TraceLegend;
    // Copies the installed entry and replaces only the build procedure, so the test kind keeps its
    // default parts and other procedures.
    ChartKindEntry entry = KindEntryOf(ChartKind(kTestKind));
    entry.build = TraceBuild;
    SetChartKindEntry(ChartKind(kTestKind), &entry);
    MakeChart(1);
    // Two series of three values. Every build in these tests works on this data.
    GatherAndPassOne({{1, 2, 3}, {4, 5, 6}}, 0, kTestKind);
    // MakeNewElemTable answers 1 on success, unlike the calls that answer 0.
    ASSERT_EQ(MakeNewElemTable(&table), 1);
  }
  void TearDown() override {
    // Takes the recording steps out before the rest is torn down, so that they do not stay
    // installed for other tests.
    BuildSteps() = ChartBuildSteps{};
    DisposeElemTable(table);
    ChartTest::TearDown();
  }
  // Reads the chart's record again on each call, so a test can build several times. The :: selects
  // the engine's function over any fixture member of the same name.
  int16_t Build(int16_t rebuild = 0) {
    ChartRec rec{};
    GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
    return ::MakeChart(1, 0, &rec, &table, rebuild);
  }
  int Parts() { return CountTable(table, false); }
  Handle table = nullptr;
};

TEST_F(BuildPipeline, WithoutAScriptTheBuildProcedureBuildsAndLabelsGoOnTop) {
  gTrace.buildParts = 2;
  ASSERT_EQ(Build(), 0);
  // The script is asked first and answers 1, its default, so the build procedure runs and its two
  // parts remain.
  EXPECT_EQ(gTrace.scripts, 1);
  EXPECT_EQ(gTrace.builds, 1);
  EXPECT_EQ(Parts(), 2);
  EXPECT_EQ(TableHeader(table)->chartPartTable, 1);
  // The vector compares the order as well as the ids, since parts layered later lie over earlier
  // ones. The tick list must be gone once the build is over.
  EXPECT_EQ(gTrace.layered, (std::vector<int16_t>{43, 69, 44, 42, 45}));
  EXPECT_EQ(gTrace.legends, 1);
  EXPECT_EQ(theTickList, nullptr);
}

TEST_F(BuildPipeline, ValueLabelsStayForLineStepAndQualityControlKinds) {
  for (int16_t kind : {3, 14, 56, 60}) {
    // The trace collects over all four builds, so it is emptied for each kind.
    gTrace.layered.clear();
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    // The kind is changed in the stored record, where the build finds it. Setting a global would
    // not be enough for a build that starts from the chart's formats.
    g.kind = kind;
    SetFormat(1, 0, 0, &g, sizeof g);
    ChartKindEntry entry = KindEntryOf(ChartKind(kTestKind));
    // Lends the test kind's entry to this kind so that TraceBuild runs for it. It is removed after
    // the build and before the next kind.
    SetChartKindEntry(ChartKind(kind), &entry);
    EXPECT_EQ(Build(), 0) << kind;
    SetChartKindEntry(ChartKind(kind), nullptr);
    // The list of an ordinary kind without its last id, 45: these kinds leave the value labels in
    // place.
    EXPECT_EQ(gTrace.layered, (std::vector<int16_t>{43, 69, 44, 42})) << kind;
  }
}

TEST_F(BuildPipeline, AScriptThatBuildsSkipsTheBuildProcedure) {
  // Answer 0 says the script built the chart, so running the procedure as well would draw
  // everything twice.
  gTrace.scriptAnswer = 0;
  gTrace.scriptParts = 3;
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(gTrace.builds, 0);
  EXPECT_EQ(Parts(), 3);
}

TEST_F(BuildPipeline, AFailedScriptIsTakenBackBeforeTheBuildProcedureRuns) {
  gTrace.scriptAnswer = 4013;
  gTrace.scriptParts = 2;
  gTrace.buildParts = 3;
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(gTrace.builds, 1);
  // Without the undoing the table would hold 2 + 3 = 5 parts.
  EXPECT_EQ(Parts(), 3);  // the script's two parts are not built twice
}

TEST_F(BuildPipeline, AFailedBuildLeavesNoHalfBuiltPartsAndIsAnswered) {
  gTrace.buildParts = 2;
  gTrace.buildAnswer = 4022;
  // The procedure's own answer comes back unchanged. Its two parts are removed, layering is not
  // reached, and the tick list is released on this path too.
  EXPECT_EQ(Build(), 4022);
  EXPECT_EQ(Parts(), 0);
  EXPECT_TRUE(gTrace.layered.empty());
  EXPECT_EQ(theTickList, nullptr);
}

TEST_F(BuildPipeline, AFailedScriptWithAnEmptyProcedureReportsTheFailure) {
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  g.kind = 48;  // matrix, multiple: an empty build procedure
  SetFormat(1, 0, 0, &g, sizeof g);
  // The empty procedure of this kind answers 0. Passing that on after a failed script would report
  // success for a chart with nothing in it, so the script's 4013 has to survive.
  gTrace.scriptAnswer = 4013;
  gTrace.scriptParts = 1;
  EXPECT_EQ(Build(), 4013);
  EXPECT_EQ(Parts(), 0);
  gTrace.scriptAnswer = 1;  // no script: the empty procedure builds nothing, successfully
  EXPECT_EQ(Build(), 0);
}

TEST_F(BuildPipeline, AKindWithoutProceduresFailsAndNoGatherListFailsFirst) {
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  g.kind = 12;
  SetFormat(1, 0, 0, &g, sizeof g);
  // Only the default parts are supplied, which leaves the build procedure as the missing piece
  // that kChartBadKind reports.
  ChartKindEntry defaultsOnly{nullptr, DefaultParts(ChartKind(kTestKind)), nullptr, nullptr};
  SetChartKindEntry(kReservedKind12, &defaultsOnly);
  EXPECT_EQ(Build(), kChartBadKind);
  SetChartKindEntry(kReservedKind12, nullptr);
  // The kind is still 12, which cannot be built, yet the answer changes to the missing gather
  // list: that check comes before the one for the kind.
  NoteBookPtr(notebook)->gatherList = nullptr;
  // The handle is kept before the build runs. The notebook no longer refers to the list, so the
  // test has to dispose of it itself.
  Handle gathers = theGatherList;
  EXPECT_EQ(Build(), kChartNoGatherList);
  mem::DisposeHandle(gathers);
}

TEST_F(BuildPipeline, DerivedDataRunTheDataPassAgain) {
  // Static, because lambdas without captures are needed for the step pointers and may still use
  // static locals. They are reset below, since they keep their values when the test is run again
  // in one process.
  static int passes, refreshes;
  passes = refreshes = 0;
  BuildSteps().setStandardThings = [] { return passes++, int16_t(0); };
  // Answers true on the first question and false afterwards. The data pass therefore runs twice
  // while the chart is built once; answering true each time would keep asking for another pass.
  BuildSteps().makeChartNeedsRefresh = [] { return refreshes++ == 0; };
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(gTrace.builds, 1);
}

TEST_F(BuildPipeline, AnOverlayIsBuiltInASecondPassAndSwitchedOutAfter) {
  // The overlay is described in the format list first and its general settings are then made, both
  // before the build looks for them.
  OverlayInfo info{0, StoredChartKind(kTestKind), 2};
  ASSERT_LE(SetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info), 0);
  ASSERT_EQ(InitGeneralOverlay(kTestKind, kTestKind), 0);
  ASSERT_EQ(Build(), 0);
  // One build for the base chart and one for the overlay. Layering after each pass would have
  // recorded ten ids, not five.
  EXPECT_EQ(gTrace.builds, 2);
  EXPECT_EQ(gTrace.layered.size(), 5u);  // layering once, after both passes
  // The overlay state must be switched off again, or later code would read the overlay's formats
  // for the base chart.
  EXPECT_FALSE(AmIAnOverlay());
}

TEST_F(BuildPipeline, ClearGatherDirtyNeedsAHeader) {
  Handle gathers = GetGatherList();
  int32_t offset = GatherOffsetOf(gathers, 1);
  RangeHead head{};
  GetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  // Bit 0 of the state marks the gather as dirty. It is set by hand here so that the clearing can
  // be seen.
  head.state |= 1;
  SetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  ASSERT_EQ(ClearGatherDirty(), 0);
  GetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  EXPECT_EQ(head.state & 1, 0);
  // Without the header item there is no state to clear, and the call must answer an error instead
  // of succeeding silently.
  ClearListItem(gathers, offset, kGatherHeader);
  EXPECT_EQ(ClearGatherDirty(), 4019);
}

TEST_F(BuildPipeline, MakeOldAndNewChartStartTheBuild) {
  // Called with -1 it builds the fixture's only chart. Number 9 is not in the chart list and
  // answers the list's own error.
  EXPECT_EQ(MakeOldChart(-1, 0, &table), 0);
  EXPECT_EQ(gTrace.builds, 1);
  EXPECT_EQ(MakeOldChart(9, 0, &table), kListNoItem);
  // A new chart that cannot be built leaves the chart list.
  ChartRec rec{};
  // The record is read before the failing call, because that call takes chart 1 out of the list.
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  gTrace.buildAnswer = 4022;
  EXPECT_EQ(MakeNewChart(1, 0, &rec, &table), 4022);
  // An offset of 0 means the item is not in the list.
  EXPECT_EQ(GetItemOffset(GetChartList(), 0, 1), 0);
}

// The two halves of a crossing are stored apart: the options of axis 1 say how it crosses, and the
// crossing field of axis 3 holds the place. The tests store both axes, run FixIntersect on the
// format list and read them back.
class Crossings : public OneChartTest {
 protected:
  Axis Store(int16_t id, double mn, double mx, uint32_t options = 0, double crossing = 0) {
    // Starts from an empty axis, so storing an id again replaces every setting, including flags
    // that FixIntersect added before.
    Axis a{};
    a.present = 1;
    a.axisId = id;
    a.minimum.set(mn);
    a.maximum.set(mx);
    a.options = options;
    a.crossing.set(crossing);
    SetFormat(-2, id, 0, &a, sizeof a);
    return a;
  }
  Axis Read(int16_t id) {
    Axis a{};
    GetFormat(-2, id, 0, &a, sizeof a);
    return a;
  }
};

TEST_F(Crossings, AUserCrossingBeyondThePartnerIsClampedToItsEnd) {
  Store(1, 0, 10, kAxisUserCrossing);
  Store(3, 0, 100, 0, 500);  // axis 1 asks to cross axis 3 at 500
  ASSERT_EQ(FixIntersect(), 0);
  // 500 lies beyond the partner's range 0..100 and is brought back to 100. Standing at the
  // partner's maximum also sets kAxisOmega on axis 1.
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 100);
  EXPECT_TRUE(Read(1).options & kAxisOmega);
}

TEST_F(Crossings, WithoutAUserValueTheAxisCrossesAtTheMinimumOrTheMaximum) {
  Store(1, 0, 10);
  Store(3, 20, 100, 0, 50);
  ASSERT_EQ(FixIntersect(), 0);
  // Axis 1 has no kAxisUserCrossing, so the 50 stored in axis 3 is ignored and replaced by its
  // minimum, 20.
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 20);
  EXPECT_FALSE(Read(1).options & kAxisOmega);
  // Only axis 1 is stored again. Axis 3 still holds the 20 from the first run, which has to move
  // to 100.
  Store(1, 0, 10, kAxisCrossAtMaximum);
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 100);
  EXPECT_TRUE(Read(1).options & kAxisOmega);
}

TEST_F(Crossings, AReversedPartnerClampsTheOtherWay) {
  Store(1, 0, 10, kAxisUserCrossing);
  // The partner runs from 100 to 0, so -30 lies past its maximum field. Clamping as for an
  // ascending axis, with 100 as the lower limit, would choose the wrong end.
  Store(3, 100, 0, 0, -30);
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 0);
  EXPECT_TRUE(Read(1).options & kAxisOmega);  // 0 is the partner's maximum
}

TEST_F(Crossings, RoundAndTableKindsKeepTheirCrossings) {
  Store(1, 0, 10, kAxisUserCrossing);
  Store(3, 0, 100, 0, 500);
  // The same axes as in the first crossing test, where 500 became 100. The pie kind has
  // kKeepsCrossings in its row, so the value stays as it is.
  theChartType = kPieKind;
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 500);
}

}  // namespace
