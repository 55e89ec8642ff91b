// The chart-kind table and the build pipeline: scripts against build
// procedures, the undoing of failed steps, layering, overlays and crossings.
#include <gtest/gtest.h>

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

namespace {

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
  for (int16_t none : {0, 12, 13, 15, 37}) EXPECT_EQ(ChartKindRowOf(ChartKind(none))->build, nullptr) << none;
  EXPECT_EQ(ChartKindRowOf(k3DColumnKind)->script, nullptr);
  EXPECT_EQ(ChartKindRowOf(kReservedKind77), nullptr);
  EXPECT_EQ(ChartKindRowOf(static_cast<ChartKind>(-1)), nullptr);
}

TEST(KindTable, TheQualityControlKindsAreThoseTheirRowsMark) {
  for (int16_t kind = -1; kind <= StoredChartKind(kReservedKind78); kind++)
    EXPECT_EQ(ItIsAQCChart(ChartKind(kind)),
              kind >= StoredChartKind(kQCVariableKind) && kind <= StoredChartKind(kQCUCKind))
        << kind;
}

TEST(KindTable, AStoredNumberBecomesAKindOnlyWhenItNamesOne) {
  for (int16_t n = StoredChartKind(kNoChartKind); n <= StoredChartKind(kLastChartKind); n++) {
    ChartKind kind = kPieKind;
    ASSERT_TRUE(ChartKindFromStored(n, &kind)) << n;
    EXPECT_EQ(StoredChartKind(kind), n);
    EXPECT_EQ(ChartKindOrNone(n), kind);
  }
  for (int16_t n : {int16_t(-1), int16_t(StoredChartKind(kLastChartKind) + 1), int16_t(32767), int16_t(-32768)}) {
    ChartKind kind = kPieKind;
    EXPECT_FALSE(ChartKindFromStored(n, &kind)) << n;
    EXPECT_EQ(kind, kPieKind) << n;  // left as it was
    EXPECT_EQ(ChartKindOrNone(n), kNoChartKind) << n;
  }
}

TEST(KindTable, ARowFlagIsAskedOfAKindByItsRow) {
  EXPECT_TRUE(KindHas(kPieKind, kRoundFrame));
  EXPECT_TRUE(KindHas(kPieKind, kRoundFrame | kKeepsCrossings));
  EXPECT_FALSE(KindHas(kPolarKind, kRoundFrame | kKeepsCrossings));  // every flag asked, not one of them
  EXPECT_FALSE(KindHas(kColumnKind, kRoundFrame));
  EXPECT_FALSE(KindHas(kNoChartKind, kKeepsCrossings));
  EXPECT_FALSE(KindHas(kReservedKind77, kTurnsLabels));  // past the table
  EXPECT_FALSE(KindHas(static_cast<ChartKind>(-1), kTurnsLabels));
}

int16_t gScatterBuilds;
int16_t BuildScatterForTest() { return ++gScatterBuilds, 0; }

TEST(KindTable, TableDefinedProceduresAndPassingOn) {
  EXPECT_EQ(BuildFunctions(kMatrixSingleKind)(), kChartBadKind);  // matrix, single: builds nothing and fails
  EXPECT_EQ(BuildFunctions(kMatrixMultipleKind)(), 0);              // empty
  EXPECT_NE(FormatCharts(kMatrixMultipleKind), nullptr);
  EXPECT_NE(DefaultParts(kProbabilityKind), nullptr);
  EXPECT_TRUE(BuildsNothing(kQCVariableKind));
  EXPECT_EQ(BuildFunctions(kColumnKind), nullptr);  // not installed yet
  EXPECT_EQ(FormatCharts(kReservedKind12), nullptr);
  ChartKindEntry scatter{nullptr, nullptr, BuildScatterForTest, nullptr};
  SetChartKindEntry(kScatterKind, &scatter);
  gScatterBuilds = 0;
  ASSERT_NE(BuildFunctions(kScatterLine1XnYKind), nullptr);  // passes on to the scatter build
  BuildFunctions(kScatterLine1XnYKind)();
  EXPECT_EQ(gScatterBuilds, 1);
  EXPECT_EQ(BuildFunctions(kCandleKind), nullptr);  // a variant flag: the kind's own
  SetChartKindEntry(kScatterKind, nullptr);
  EXPECT_EQ(BuildFunctions(kScatterLine1XnYKind), nullptr);
}

// Records what the build steps are asked.
struct Trace {
  std::vector<int16_t> layered;
  int builds = 0, scripts = 0, legends = 0;
  int16_t scriptAnswer = 1, buildAnswer = 0;
  int scriptParts = 0, buildParts = 0;
};
Trace gTrace;

void AddPart(int16_t partId) {
  int16_t n = NewElement(0, &theEHH);
  ElementAt(theEHH, n)->partId = partId;
}

int16_t TraceScript(int16_t, int16_t) {
  gTrace.scripts++;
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

class BuildPipeline : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    gTrace = Trace{};
    BuildSteps() = ChartBuildSteps{};
    BuildSteps().buildChartFromScript = TraceScript;
    BuildSteps().moveToLast = TraceLayer;
    BuildSteps().buildLegend = TraceLegend;
    ChartKindEntry entry = *ChartKindEntryOf(ChartKind(kTestKind));
    entry.build = TraceBuild;
    SetChartKindEntry(ChartKind(kTestKind), &entry);
    MakeChart(1);
    GatherAndPassOne({{1, 2, 3}, {4, 5, 6}}, 0, kTestKind);
    ASSERT_EQ(MakeNewElemTable(&table), 1);
  }
  void TearDown() override {
    BuildSteps() = ChartBuildSteps{};
    DisposeElemTable(table);
    ChartTest::TearDown();
  }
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
  EXPECT_EQ(gTrace.scripts, 1);
  EXPECT_EQ(gTrace.builds, 1);
  EXPECT_EQ(Parts(), 2);
  EXPECT_EQ(TableHeader(table)->chartPartTable, 1);
  EXPECT_EQ(gTrace.layered, (std::vector<int16_t>{43, 69, 44, 42, 45}));
  EXPECT_EQ(gTrace.legends, 1);
  EXPECT_EQ(theTickList, nullptr);
}

TEST_F(BuildPipeline, ValueLabelsStayForLineStepAndQualityControlKinds) {
  for (int16_t kind : {3, 14, 56, 60}) {
    gTrace.layered.clear();
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    g.kind = kind;
    SetFormat(1, 0, 0, &g, sizeof g);
    ChartKindEntry entry = *ChartKindEntryOf(ChartKind(kTestKind));
    SetChartKindEntry(ChartKind(kind), &entry);
    EXPECT_EQ(Build(), 0) << kind;
    SetChartKindEntry(ChartKind(kind), nullptr);
    EXPECT_EQ(gTrace.layered, (std::vector<int16_t>{43, 69, 44, 42})) << kind;
  }
}

TEST_F(BuildPipeline, AScriptThatBuildsSkipsTheBuildProcedure) {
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
  EXPECT_EQ(Parts(), 3);  // the script's two parts are not built twice
}

TEST_F(BuildPipeline, AFailedBuildLeavesNoHalfBuiltPartsAndIsAnswered) {
  gTrace.buildParts = 2;
  gTrace.buildAnswer = 4022;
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
  ChartKindEntry defaultsOnly{nullptr, ChartKindEntryOf(ChartKind(kTestKind))->defaultParts, nullptr, nullptr};
  SetChartKindEntry(kReservedKind12, &defaultsOnly);
  EXPECT_EQ(Build(), kChartBadKind);
  SetChartKindEntry(kReservedKind12, nullptr);
  NoteBookPtr(notebook)->gatherList = nullptr;
  Handle gathers = theGatherList;
  EXPECT_EQ(Build(), kChartNoGatherList);
  mem::DisposeHandle(gathers);
}

TEST_F(BuildPipeline, DerivedDataRunTheDataPassAgain) {
  static int passes, refreshes;
  passes = refreshes = 0;
  BuildSteps().setStandardThings = [] { return passes++, int16_t(0); };
  BuildSteps().makeChartNeedsRefresh = [] { return refreshes++ == 0; };
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(gTrace.builds, 1);
}

TEST_F(BuildPipeline, AnOverlayIsBuiltInASecondPassAndSwitchedOutAfter) {
  OverlayInfo info{0, StoredChartKind(kTestKind), 2};
  ASSERT_LE(SetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info), 0);
  ASSERT_EQ(InitGeneralOverlay(kTestKind, kTestKind), 0);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(gTrace.builds, 2);
  EXPECT_EQ(gTrace.layered.size(), 5u);  // layering once, after both passes
  EXPECT_FALSE(AmIAnOverlay());
}

TEST_F(BuildPipeline, ClearGatherDirtyNeedsAHeader) {
  Handle gathers = GetGatherList();
  int32_t offset = GatherOffsetOf(gathers, 1);
  RangeHead head{};
  GetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  head.state |= 1;
  SetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  ASSERT_EQ(ClearGatherDirty(), 0);
  GetListItem(gathers, offset, kGatherHeader, &head, sizeof head);
  EXPECT_EQ(head.state & 1, 0);
  ClearListItem(gathers, offset, kGatherHeader);
  EXPECT_EQ(ClearGatherDirty(), 4019);
}

TEST_F(BuildPipeline, MakeOldAndNewChartStartTheBuild) {
  EXPECT_EQ(MakeOldChart(-1, 0, &table), 0);
  EXPECT_EQ(gTrace.builds, 1);
  EXPECT_EQ(MakeOldChart(9, 0, &table), kListNoItem);
  // A new chart that cannot be built leaves the chart list.
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  gTrace.buildAnswer = 4022;
  EXPECT_EQ(MakeNewChart(1, 0, &rec, &table), 4022);
  EXPECT_EQ(GetItemOffset(GetChartList(), 0, 1), 0);
}

class Crossings : public OneChartTest {
 protected:
  Axis Store(int16_t id, double mn, double mx, uint32_t options = 0, double crossing = 0) {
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
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 100);
  EXPECT_TRUE(Read(1).options & kAxisOmega);
}

TEST_F(Crossings, WithoutAUserValueTheAxisCrossesAtTheMinimumOrTheMaximum) {
  Store(1, 0, 10);
  Store(3, 20, 100, 0, 50);
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 20);
  EXPECT_FALSE(Read(1).options & kAxisOmega);
  Store(1, 0, 10, kAxisCrossAtMaximum);
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 100);
  EXPECT_TRUE(Read(1).options & kAxisOmega);
}

TEST_F(Crossings, AReversedPartnerClampsTheOtherWay) {
  Store(1, 0, 10, kAxisUserCrossing);
  Store(3, 100, 0, 0, -30);
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 0);
  EXPECT_TRUE(Read(1).options & kAxisOmega);  // 0 is the partner's maximum
}

TEST_F(Crossings, RoundAndTableKindsKeepTheirCrossings) {
  Store(1, 0, 10, kAxisUserCrossing);
  Store(3, 0, 100, 0, 500);
  theChartType = kPieKind;
  ASSERT_EQ(FixIntersect(), 0);
  EXPECT_DOUBLE_EQ(Read(3).crossing.get(), 500);
}

}  // namespace
