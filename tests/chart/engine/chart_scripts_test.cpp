// Chart scripts: the built-in tables, the format items a new chart gets from
// its script, the steps a script runs and in what order, the chart's own
// stored copies, overlay scripts and the editing of scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/new_chart_format.h"
#include "chart/engine/overlay.h"
#include "chart_fixture.h"
#include "foundation/liststore.h"
#include "tests/chart/kind_entries.h"

namespace {

// Copies the entries out, so the result stays valid after the script is edited or its handle
// disposed of.
std::vector<ScriptEntry> Entries(Handle script) {
  std::vector<ScriptEntry> out;
  for (int32_t i = 0; i < ScriptCount(script); i++) out.push_back(ScriptEntries(script)[i]);
  return out;
}

// The build steps as "op" or "op/p1/p2", the way the tables are written.
std::string Steps(const std::vector<ScriptEntry>& entries) {
  std::string out;
  for (const ScriptEntry& e : entries) {
    // Entries with op 0 name format items rather than build steps, so they are left out.
    if (e.op == 0) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(e.op);
    // p1 is written even when it is 0 if p2 follows, as in "8/0/2". The later parameters are not
    // written, so two scripts that differ only there give the same text.
    if (e.p1 || e.p2) out += '/' + std::to_string(e.p1);
    if (e.p2) out += '/' + std::to_string(e.p2);
  }
  return out;
}

// A built-in table ends at an entry with op -1, which is not copied. A kind without a table gives
// an empty vector.
std::vector<ScriptEntry> Table(int16_t kind) {
  std::vector<ScriptEntry> out;
  for (const ScriptEntry* e = GetScriptEntryPtr(kind); e && e->op != -1; e++) out.push_back(*e);
  return out;
}

TEST(BuiltInScripts, EveryScriptedKindHasItsTableAndNoOtherKindHasOne) {
  const std::set<int16_t> scripted{1,  2,  3,  4,  9,  10, 14, 17, 18, 20, 26, 27, 28, 39, 45, 46,
                                   49, 53, 54, 55, 61, 62, 63, 64, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75, 76};
  for (int16_t kind = 0; kind <= 76; kind++)
    EXPECT_EQ(GetScriptEntryPtr(kind) != nullptr, scripted.count(kind) == 1) << kind;
  // These kinds repeat the steps of another kind. The comparison leaves out their op 0 entries,
  // which may differ.
  for (auto [kind, shares] : {std::pair{68, 2}, {70, 2}, {71, 1}, {69, 18}, {72, 18}, {73, 17}})
    EXPECT_EQ(Steps(Table(int16_t(kind))), Steps(Table(int16_t(shares)))) << kind;
  // A negative op is a step that is present but switched off, such as -23 here.
  EXPECT_EQ(Steps(Table(2)), "5 8/0/2 1 2 27 3 10 -23 6 7 4 28/45");
  EXPECT_EQ(Steps(Table(3)), "5 8/0/2 1 2 27 3 6 7 4 -11 12 -23 -13 22 -24 25 26 -28/24 -28/3 -28/4 -28/5 -28/6 -28/73");
  EXPECT_EQ(Steps(Table(39)), "5 8/0/4 1 2 27 3 6 7 4 -23 -12 -13 17 22 -24 28/45");
  // Table 200 holds the three closing steps that the prepared overlay scripts below end with.
  EXPECT_EQ(Steps(Table(200)), "-28/4 -28/3 28/321");
  // The op-0 entries of the volume whisker: its bar placement sits among the axes.
  std::vector<ScriptEntry> volume = Table(74);
  ASSERT_GE(volume.size(), 10u);
  // Entry 3 is the item for axis 2, as axis records have the id -2 and the axis as their series.
  // The bar placement, item 72, comes straight after it.
  EXPECT_EQ(volume[3].p1, -2);
  EXPECT_EQ(volume[3].p2, 2);
  EXPECT_EQ(volume[4].p1, 72);
  EXPECT_EQ(volume[4].p4, 4);
  size_t bars = 0;
  for (const ScriptEntry& e : Table(1)) bars += e.op == 0 && e.p1 == -73 && e.p4 == 32;
  EXPECT_EQ(bars, 3u);
}

// The build's script steps as the program installs them (with the steps
// of the layers above, which this program does not link).
void InstallScriptSteps() {
  BuildSteps().buildChartFromScript = BuildChartFromScript;
  BuildSteps().initChartFromScript = InitChartFromScript;
}

// What the installed builders were asked, in order.
std::vector<std::string> gCalls;
// 0 lets each step succeed, since no builder records itself under op 0.
int16_t gFailOn = 0;  // the op whose builder answers an error

// The call is noted before the answer is chosen, so a failing step still shows in gCalls. 4013
// serves as an error that the script has to hand back unchanged.
int16_t Record(const std::string& call, int16_t op) {
  gCalls.push_back(call);
  return op == gFailOn ? int16_t(4013) : int16_t(0);
}

void InstallTraceBuilders() {
  ScriptBuilders& b = ScriptSteps();
  // Builders not set below stay empty, so a trace holds only calls made through the ones listed
  // here.
  b = ScriptBuilders{};
  b.buildChartBack = [] { return Record("back", 1); };
  // One builder serves two ops: grids nonzero is the grid lines of op 2, and zero is the tick
  // marks of op 6.
  b.buildOneAxisGridsTicks = [](int16_t axis, int16_t grids) {
    return Record((grids ? "grid" : "ticks") + std::to_string(axis), int16_t(grids ? 2 : 6));
  };
  b.buildOneAxisTitle = [](int16_t axis, int16_t) { return Record("title" + std::to_string(axis), 4); };
  b.buildOneAxisTickLabels = [](int16_t h, int16_t axis) {
    return Record("labels" + std::to_string(axis) + (h ? "h" : "v"), 5);
  };
  b.buildOneAxis = [](int16_t axis, int32_t) { return Record("axis" + std::to_string(axis), 7); };
  b.rotateLabels = [](int16_t a, int16_t z) { return Record("rotate" + std::to_string(a) + std::to_string(z), 8); };
  b.buildBoxes = [](int16_t h) { return Record(h ? "bars" : "columns", 10); };
  b.buildErrorBars = [] { return Record("errorbars", 23); };
  b.initBuildDepth = [](int16_t* on) {
    *on = 1;
    return Record("depth", 27);
  };
  b.buildBackPlane2 = [](int16_t plane) { return Record("plane" + std::to_string(plane), 27); };
  // This step returns nothing, so the answer of Record is dropped and setting gFailOn to 28 would
  // not stop a script.
  BuildSteps().moveToLast = [](int16_t part) { Record("last" + std::to_string(part), 28); };
}

class ChartScripts : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    InstallScriptSteps();
    InstallTraceBuilders();
    gCalls.clear();
    gFailOn = 0;
  }
  void TearDown() override {
    // Both tables of steps are global, so they are emptied to keep the trace builders out of later
    // tests.
    ScriptSteps() = ScriptBuilders{};
    BuildSteps() = ChartBuildSteps{};
    ChartTest::TearDown();
  }
  // Changes both the stored General and theGeneral, so code that reads either one sees the same
  // flags.
  void SetGeneralFlags(uint32_t flags) {
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    g.flags = flags;
    SetFormat(1, 0, 0, &g, sizeof g);
    theGeneral = g;
  }
  // Every (item id, series) of the current format list, one level deep.
  std::set<std::pair<int16_t, int16_t>> Items() {
    std::set<std::pair<int16_t, int16_t>> out;
    // The search goes on from the id it is given, so it starts at the lowest int16_t. Containers
    // have negative ids and are opened one level. An empty container adds nothing to the set.
    int16_t id = -32768;
    while (GetNextOffset(theFormatList, 0, &id)) {
      if (id < 0 && GetListType(theFormatList, 0, id)) {
        int32_t container = GetItemOffset(theFormatList, 0, id);
        int16_t series = -32768;
        while (GetNextOffset(theFormatList, container, &series)) out.insert({id, series});
      } else {
        out.insert({id, 0});
      }
    }
    return out;
  }
};

int gFormatCalls = 0;
int16_t CountedFormat() { return gFormatCalls++, 0; }

// The expected set is built from three parts: the items a chart gets when its format procedure
// adds nothing, the op 0 entries of table 2, and the stored script itself. Comparing whole sets
// catches extra items as well as absent ones.
TEST_F(ChartScripts, ANewChartGetsExactlyItsScriptsItemsAndKeepsTheScript) {
  gFormatCalls = 0;  // counted afresh at each run of the test
  ChartKindEntry entry = KindEntryOf(ChartKind(kTestKind));
  entry.formatChart = CountedFormat;
  SetChartKindEntry(ChartKind(kTestKind), &entry);
  // What every chart gets besides its kind's items: made without scripts.
  BuildSteps().initChartFromScript = nullptr;
  ChartRec bare{};
  ASSERT_EQ(InitChFormat(kTestKind, &bare), 0);
  // Items reads theFormatList, which InitChFormat has left at the new chart's list, so this must
  // come before that list is disposed of.
  std::set<std::pair<int16_t, int16_t>> expected = Items();
  mem::DisposeHandle(bare.formatList);
  ASSERT_EQ(gFormatCalls, 1);

  InstallScriptSteps();
  ChartRec rec{};
  ASSERT_EQ(InitChFormat(kTestKind, &rec), 0);
  EXPECT_EQ(gFormatCalls, 1);  // the format procedure did not run
  for (const ScriptEntry& e : Table(2))
    if (e.op == 0) expected.insert({int16_t(e.p1), int16_t(e.p2)});
  expected.insert({kScriptContainer, 2});
  EXPECT_EQ(Items(), expected);
  Handle stored = GetFormatHandle(kScriptContainer, 2, 0, 0, 0);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(Steps(Entries(stored)), Steps(Table(2)));
  // The stored count leaves out the closing -1 entry, as Table does.
  EXPECT_EQ(ScriptCount(stored), int32_t(Table(2).size()));
  mem::DisposeHandle(stored);
  mem::DisposeHandle(rec.formatList);
}

// The trace follows "5 8/0/2 1 2 27 3 10 -23 6 7 4 28/45". Op 5 gives the labels of axes 1 and 3,
// 8/0/2 gives "rotate02" and 27 gives the depth and its planes. Op 3 has no trace builder here,
// and -23 is switched off, so neither shows.
TEST_F(ChartScripts, AColumnScriptRunsItsStepsInDrawingOrder) {
  MakeChart(1);
  SetGeneralFlags(0);
  ASSERT_EQ(BuildChartFromScript(2, 0), 0);
  const std::vector<std::string> want{"labels1v", "labels3v", "rotate02", "back",   "grid1",  "grid3",
                                      "depth",    "plane3",   "plane1",   "columns", "ticks1", "ticks3",
                                      "axis1",    "axis3",    "title1",   "title3", "last45"};
  EXPECT_EQ(gCalls, want);
}

TEST_F(ChartScripts, DataPartsOnlyBuildsTheColumnsAndTheLayering) {
  MakeChart(1);
  // With 0x4000 set, the same script leaves only op 10 and op 28 in the trace. The steps for axes,
  // labels, grid and background are passed over.
  SetGeneralFlags(0x4000);
  ASSERT_EQ(BuildChartFromScript(2, 0), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"columns", "last45"}));
}

TEST_F(ChartScripts, HorizontalForBarKindsAndSwitchedAxes) {
  MakeChart(1);
  SetGeneralFlags(0x4000);
  // Two ways lead to horizontal boxes: the bar kind itself, or a column chart with flag 0x20. The
  // trace is cleared between them so that front() belongs to the second build.
  theChartType = kBarKind;
  ASSERT_EQ(BuildChartFromScript(1, 0), 0);
  EXPECT_EQ(gCalls.front(), "bars");
  gCalls.clear();
  theChartType = kColumnKind;
  SetGeneralFlags(0x4000 | 0x20);
  ASSERT_EQ(BuildChartFromScript(2, 0), 0);
  EXPECT_EQ(gCalls.front(), "bars");
}

TEST_F(ChartScripts, OffOpsAndUnknownOpsNeverRunAndAFailingStepStopsTheScript) {
  MakeChart(1);
  SetGeneralFlags(0);
  // The first four entries are two switched-off ops and two unknown ones. The -1 at the start does
  // not end the script, because a stored script runs by its count. Op 10 then runs, 23 fails, and
  // the final op 1 is not reached.
  const ScriptEntry own[] = {{-1, 0, 0, 0, 0}, {-10, 0, 0, 0, 0}, {30, 0, 0, 0, 0}, {77, 0, 0, 0, 0},
                             {10, 0, 0, 0, 0}, {23, 0, 0, 0, 0},  {1, 0, 0, 0, 0}};
  // A script block is a 4-byte count followed by the entries, with the count written by hand here
  // so that it can be made wrong below.
  Handle script = mem::NewHandle(kScriptHeader + int32_t(sizeof own));
  int32_t count = 7;
  std::memcpy(*script, &count, 4);
  std::memcpy(*script + 4, own, sizeof own);
  gFailOn = 23;
  EXPECT_EQ(ScriptChart(script), 4013);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"columns", "errorbars"}));
  // A builder that has not been installed fails the step.
  ScriptSteps().buildErrorBars = nullptr;
  gFailOn = 0;
  EXPECT_EQ(ScriptChart(script), kChartBadKind);
  // A count beyond the block is cut to what the block holds.
  count = 1000000;
  std::memcpy(*script, &count, 4);
  EXPECT_EQ(ScriptCount(script), 7);
  count = -5;
  std::memcpy(*script, &count, 4);
  // A negative count is read as 0, and a script without entries, like a null one, succeeds without
  // running a step.
  EXPECT_EQ(ScriptCount(script), 0);
  EXPECT_EQ(ScriptChart(script), 0);
  mem::DisposeHandle(script);
  EXPECT_EQ(ScriptChart(nullptr), 0);
}

TEST_F(ChartScripts, TheChartsOwnCopyWinsOverTheBuiltInTable) {
  MakeChart(1);
  SetGeneralFlags(0);
  Handle script = GetChartScriptHandle(2, 0, 0);
  // Moves the last entry, 28/45, to the front, so the trace shows which script ran: "last45" comes
  // first only from the chart's own copy.
  ASSERT_EQ(MoveScriptItem(script, int32_t(ScriptCount(script) - 1), 0), 0);
  ASSERT_EQ(SetChartScriptHandle(script, 2, 0), 0);
  // The build below still finds the script, so the chart keeps a copy and this handle remains the
  // caller's to dispose of.
  mem::DisposeHandle(script);
  ASSERT_EQ(BuildChartFromScript(2, 0), 0);
  EXPECT_EQ(gCalls.front(), "last45");
  // Kind 12 has no built-in table, so there is no script to fetch, and both building and setting
  // up answer 1.
  EXPECT_EQ(GetChartScriptHandle(12, 0, 1), nullptr);
  EXPECT_EQ(BuildChartFromScript(12, 0), 1);
  EXPECT_EQ(InitChartFromScript(12, 0), 1);
}

TEST_F(ChartScripts, ErrorBarsSwitchedOnInTheChartAndItsOverlay) {
  MakeChart(1);
  General overlay{};
  overlay.kind = 3;
  // Only a positive answer is an error here, so zero or less passes.
  ASSERT_LE(SetFormat(kOverlayGeneralItem, 0, 0, &overlay, sizeof overlay), 0);
  // The overlay's script is made from the line script on its first fetch.
  Handle prepared = GetChartScriptHandle(3, 1, 1);
  ASSERT_NE(prepared, nullptr);
  // The overlay keeps the line script's steps from -11 to -24. The axis, label and background
  // steps before them are dropped, and so are the steps after them, with those of table 200 put at
  // the end.
  EXPECT_EQ(Steps(Entries(prepared)), "-11 12 -23 -13 22 -24 -28/4 -28/3 28/321");
  // The closing -1 entry lies just past the counted ones, so the block holds one entry more than
  // ScriptCount says.
  EXPECT_EQ(ScriptEntries(prepared)[ScriptCount(prepared)].op, -1);
  mem::DisposeHandle(prepared);

  // The bit 0x10 is set in the flags under the mask 0x10, so op 23 turns positive. The last
  // argument, 1, takes in the overlay's script and its General as well.
  ASSERT_EQ(SynchScriptItems(0x10, 0x10, 23, 2, 1), 0);
  Handle own = GetFormatHandle(kScriptContainer, 2, 0, 0, 0);
  // The overlay's script is kept in the same container as the chart's own, told apart by the extra
  // key bit joined to the kind.
  Handle over = GetFormatHandle(kScriptContainer, 3 | kOverlayScriptKey, 0, 0, 0);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(Steps(Entries(own)), "5 8/0/2 1 2 27 3 10 23 6 7 4 28/45");
  EXPECT_EQ(Steps(Entries(over)), "-11 12 23 -13 22 -24 -28/4 -28/3 28/321");
  General read{};
  GetFormat(kOverlayGeneralItem, 0, 0, &read, sizeof read);
  EXPECT_EQ(uint32_t(read.flags) & 0x10, 0x10u);
  mem::DisposeHandle(own);
  mem::DisposeHandle(over);
  // With the bit clear, the step goes back to -23 and the chart's script matches its built-in
  // table again.
  ASSERT_EQ(SynchScriptItems(0, 0x10, 23, 2, 0), 0);
  own = GetFormatHandle(kScriptContainer, 2, 0, 0, 0);
  EXPECT_EQ(Steps(Entries(own)), Steps(Table(2)));
  mem::DisposeHandle(own);
}

// A negative op switches its step with the reversed sense: the symbols
// step runs while the chart's "no symbols" bit is clear, as the options
// dialogs save it.
TEST_F(ChartScripts, ANegativeOpSwitchesItsStepWhileTheBitIsClear) {
  constexpr uint32_t kNoSymbols = 0x10;
  MakeChart(1);
  General overlay{};
  overlay.kind = 3;
  SetFormat(kOverlayGeneralItem, 0, 0, &overlay, sizeof overlay);
  const std::string shown = "-11 12 -23 -13 22 -24 -28/4 -28/3 28/321";
  const std::string hidden = "-11 12 -23 -13 -22 -24 -28/4 -28/3 28/321";
  const struct {
    uint32_t flags;
    int32_t op;
    const std::string& steps;
  } cases[] = {{0, -22, shown}, {kNoSymbols, -22, hidden}, {kNoSymbols, 22, shown}, {0, 22, hidden}};
  // The cases work on the same stored script in turn, so each one starts from the state the last
  // one left: shown, hidden, shown, hidden. For op -22 a clear bit means on, and for op 22 a set
  // bit does.
  for (const auto& c : cases) {
    ASSERT_EQ(SaveScriptItem(c.flags, kNoSymbols, 3, 1, nullptr, c.op), 0);
    int16_t kind = 0;
    Handle over = GetOverlayChartScriptHandle(&kind);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(Steps(Entries(over)), c.steps) << "flags " << c.flags << ", op " << c.op;
    mem::DisposeHandle(over);
  }
}

TEST_F(ChartScripts, GridLinesOnTopOfTheDataAndBackBehindIt) {
  MakeChart(1);
  General overlay{};
  overlay.kind = 3;
  SetFormat(kOverlayGeneralItem, 0, 0, &overlay, sizeof overlay);
  // This fetch is made for its effect, as it stores the overlay's script. The handle it returns is
  // the caller's own and is disposed of at once.
  mem::DisposeHandle(GetChartScriptHandle(3, 1, 1));
  EXPECT_EQ(ScriptItemOnTopOfData(nullptr, 2, 0, 2), 0);
  EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, 2, 0, 2), 0);
  EXPECT_EQ(ScriptItemOnTopOfData(nullptr, 2, 0, 2), 1);
  Handle own = GetChartScriptHandle(2, 0, 0);
  // The grid step 2 has moved from before 27 to after the data steps 10 and -23, and still comes
  // before the ticks, step 6.
  EXPECT_EQ(Steps(Entries(own)), "5 8/0/2 1 27 3 10 -23 2 6 7 4 28/45");
  mem::DisposeHandle(own);
  int16_t kind = 0;
  Handle over = GetOverlayChartScriptHandle(&kind);
  EXPECT_EQ(kind, 3);
  // Moving the chart's grid also switches on 28/4 and 28/3 in the overlay's script. Moving it back
  // behind the data switches them off again.
  EXPECT_EQ(Steps(Entries(over)), "-11 12 -23 -13 22 -24 28/4 28/3 28/321");
  mem::DisposeHandle(over);
  EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, 2, 0, 2), 0);  // already there

  EXPECT_EQ(SetScriptItemBehindData(nullptr, 2, 0, 2), 0);
  own = GetChartScriptHandle(2, 0, 0);
  EXPECT_EQ(Steps(Entries(own)), Steps(Table(2)));
  mem::DisposeHandle(own);
  over = GetOverlayChartScriptHandle(&kind);
  EXPECT_EQ(Steps(Entries(over)), "-11 12 -23 -13 22 -24 -28/4 -28/3 28/321");
  mem::DisposeHandle(over);
  EXPECT_EQ(SetScriptItemBehindData(nullptr, 2, 0, 2), 0);  // already there
  // Asking for a place the entry already has succeeds with 0, while an op that the script does not
  // contain answers 1.
  EXPECT_EQ(SetScriptItemOnTopOfData(nullptr, 2, 0, 99), 1);  // no such entry
}

// The grid's own forms of the three: asked, moved over and back behind.
TEST_F(ChartScripts, TheGridGoesOverTheDataAndBackBehindThem) {
  MakeChart(1);
  EXPECT_EQ(GridOnTopOfData(nullptr, 2, 0), 0);
  EXPECT_EQ(SetGridOnTopOfData(nullptr, 2, 0), 0);
  EXPECT_EQ(GridOnTopOfData(nullptr, 2, 0), 1);
  // The grid forms work on op 2, so the general question about that op gives the same answer.
  EXPECT_EQ(ScriptItemOnTopOfData(nullptr, 2, 0, 2), 1);
  EXPECT_EQ(SetGridBehindData(nullptr, 2, 0), 0);
  EXPECT_EQ(GridOnTopOfData(nullptr, 2, 0), 0);
}

TEST_F(ChartScripts, EditingRefusesWhatIsOutOfRange) {
  MakeChart(1);
  // The edits below change only this fetched handle, since it is not stored back in the chart.
  Handle script = GetChartScriptHandle(2, 0, 0);
  const std::string before = Steps(Entries(script));
  const int32_t count = ScriptCount(script);
  // Valid positions run from 0 to count - 1 for both source and target. Outside that, the move
  // answers 1 and leaves the script as it was. Moving an entry onto itself is allowed and changes
  // nothing.
  EXPECT_EQ(MoveScriptItem(script, count, 0), 1);
  EXPECT_EQ(MoveScriptItem(script, 0, count), 1);
  EXPECT_EQ(MoveScriptItem(script, -1, 0), 1);
  EXPECT_EQ(MoveScriptItem(script, 3, 3), 0);
  EXPECT_EQ(Steps(Entries(script)), before);
  EXPECT_EQ(ToggleScriptItem(nullptr, 28, 45, 0), 1);
  // The entry is found by its op together with its first parameter, 45. The closing 0 switches it
  // off, so 28 becomes -28.
  EXPECT_EQ(ToggleScriptItem(script, 28, 45, 0), 0);
  EXPECT_EQ(Entries(script).back().op, -28);
  EXPECT_EQ(AppendScript(nullptr, script), 1);
  EXPECT_EQ(AppendScript(script, nullptr), 1);
  EXPECT_EQ(SynchOverlayMoveToLastItems(4, 3, 1), 1);  // no overlay script
  mem::DisposeHandle(script);
}

}  // namespace
