// A line chart rebuilt after a change that reached only some series' values
// takes its last part table over and makes again only those series' parts;
// the table it makes is the one a full rebuild makes, element for element,
// and the page draws the very same pixels. Whatever the change, the table
// after the rebuild is a full rebuild's; the tables of cases also tell when
// the table was taken over, by the build steps the rebuild ran: a table
// taken over gets no new legend, and the line builder makes only the
// changed series. Both ways of building a line chart are tried:
// its build procedure, and the chart scripts the program runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/fitting/script_builders.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/kinds/round/build_steps_install.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr int16_t kSeries = 8, kPoints = 60;
constexpr int16_t kSymbolItem = -21;

// The bytes of a part table that a stored chart keeps and a drawing reads:
// the header's counts and chain, every record with the handles it holds
// replaced by what they hold, the label texts and the points.
std::string TableImage(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return {};
  std::string image;
  auto put = [&image](const void* p, size_t n) { image.append(static_cast<const char*>(p), n); };
  auto putHandle = [&](Handle h) {
    const int32_t size = h && mem::IsHandle(h) ? mem::GetSize(h) : -1;
    put(&size, sizeof size);
    if (size > 0) put(*h, size_t(size));
  };
  ElementTableHeader head = *t;
  head.labelTextList = head.polyList = nullptr;
  put(&head, sizeof head);
  putHandle(t->labelTextList);
  putHandle(t->polyList);
  for (int16_t n = 0; n < t->allocated; n++) {
    ElementRec e = *ElementAt(table, n);
    const Handle data = e.data;
    e.data = nullptr;
    if (e.second == t->polyList) e.second = nullptr;
    if (e.kind == kKindLabel && e.attr.text.ownerTable == table) e.attr.text.ownerTable = nullptr;
    put(&e, sizeof e);
    if (e.kind != kFreeKind) putHandle(data);
  }
  return image;
}

// The builders as the program installs them at start-up, and as they were.
struct ProgramBuilders {
  ChartBuildSteps steps = BuildSteps();
  ScriptBuilders scripts = ScriptSteps();
  ProgramBuilders() {
    InstallChartBuildSteps();
    InstallScriptBuilders();
  }
  ~ProgramBuilders() {
    BuildSteps() = steps;
    ScriptSteps() = scripts;
  }
};

// The legend and line-series steps of the builds, passed on to the steps
// installed, with what the builds asked of them.
struct StepWatch {
  static inline int legends = 0;
  static inline std::vector<int> lineBuilds;  // the series each line build made
  static inline int16_t (*legend)() = nullptr;
  static inline int16_t (*lineSeries)(int16_t) = nullptr;
  static int16_t Legend() {
    legends++;
    return legend ? legend() : 0;
  }
  static int16_t LineSeries(int16_t switched) {
    lineBuilds.push_back(std::max(0, GetLastSeries() - GetFirstSeries() + 1));
    return lineSeries(switched);
  }
  StepWatch() {
    legend = BuildSteps().buildLegend;
    lineSeries = BuildSteps().buildLineSeries;
    BuildSteps().buildLegend = Legend;
    if (lineSeries) BuildSteps().buildLineSeries = LineSeries;
  }
  ~StepWatch() {
    BuildSteps().buildLegend = legend;
    BuildSteps().buildLineSeries = lineSeries;
  }
  static void Clear() {
    legends = 0;
    lineBuilds.clear();
  }
  // The rebuilds made their tables from the old ones: their own series'
  // parts, and no legend.
  static bool TookTheTablesOver() { return legends == 0 && !lineBuilds.empty(); }
};

struct SeriesPatch : ChartOnPage, testing::WithParamInterface<bool> {
  std::unique_ptr<ProgramBuilders> program;
  std::unique_ptr<StepWatch> watch;
  void SetUp() override {
    ChartOnPage::SetUp();
    if (GetParam()) program = std::make_unique<ProgramBuilders>();
    watch = std::make_unique<StepWatch>();
    FillSheet(kSeries, kPoints);
    ASSERT_EQ(MakeChart(kLineKind), 1);
    FullRebuild();
  }
  void TearDown() override {
    watch.reset();
    program.reset();
    ChartOnPage::TearDown();
  }
  void FullRebuild() {
    MakeChartFormatDirty(chartId);
    StepWatch::Clear();
    ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
    ASSERT_EQ(StepWatch::legends, 1);
    ASSERT_TRUE(StepWatch::lineBuilds.empty());
  }
  // Cells rewritten as the sheet's edit leaves them: each column marked.
  void Type(const std::vector<std::pair<std::pair<int16_t, int16_t>, double>>& cells) {
    for (const auto& c : cells) {
      SetValue(c.first.first, c.first.second, c.second);
      ASSERT_EQ(NewDirt(sheet()->id, c.first.second, c.first.second), 0);
    }
  }
  // The change, then the charts brought up to date as the sheet does it;
  // the table and page after it against a full rebuild's.
  void ExpectAsFullRebuild(const std::function<void()>& change, bool patched, int16_t seriesBuilt) {
    change();
    StepWatch::Clear();
    ASSERT_EQ(UpdateAll(1, 1), 1);
    const bool tookOver = StepWatch::TookTheTablesOver();
    const std::vector<int> built = StepWatch::lineBuilds;
    const std::string afterChange = TableImage(Parts(chartId));
    const std::vector<unsigned char> drawn = Picture();
    FullRebuild();
    EXPECT_TRUE(afterChange == TableImage(Parts(chartId))) << "the table differs from a full rebuild's";
    EXPECT_TRUE(drawn == Picture()) << "the page draws other pixels than after a full rebuild";
    EXPECT_EQ(tookOver, patched);
    if (patched) {
      for (int n : built) EXPECT_EQ(n, seriesBuilt);
    }
  }
};

struct Case {
  const char* what;
  std::function<void(SeriesPatch*)> change;
  bool patched;
  int16_t seriesBuilt;
};

TEST_P(SeriesPatch, ATableTakenOverIsTheTableAFullRebuildMakes) {
  const std::vector<Case> cases = {
      {"a value of the first series", [](SeriesPatch* p) { p->Type({{{20, 2}, 5.5}}); }, true, 1},
      {"a value of the last series", [](SeriesPatch* p) { p->Type({{{7, kSeries + 1}, 4.5}}); }, true, 1},
      {"the same value typed again", [](SeriesPatch* p) { p->Type({{{7, kSeries + 1}, 4.5}}); }, true, 0},
      {"values of two series apart", [](SeriesPatch* p) { p->Type({{{9, 3}, 3.25}, {{40, 6}, 6.75}}); }, true, 4},
      {"a value far above the value axis", [](SeriesPatch* p) { p->Type({{{31, 4}, 60}}); }, false, 0},
      {"that value back inside it", [](SeriesPatch* p) { p->Type({{{31, 4}, 4.5}}); }, false, 0},
      {"a value after the axis came back", [](SeriesPatch* p) { p->Type({{{32, 4}, 5.25}}); }, true, 1},
      {"a series' name", [](SeriesPatch* p) {
         p->Put(1, 5, "Central");
         ASSERT_EQ(NewDirt(p->sheet()->id, 5, 5), 0);
       }, false, 0},
      {"a category's name", [](SeriesPatch* p) {
         p->Put(12, 1, "Mid");
         ASSERT_EQ(NewDirt(p->sheet()->id, 1, 1), 0);
       }, false, 0},
      {"a value made text", [](SeriesPatch* p) {
         p->Put(15, 7, "n/a");
         ASSERT_EQ(NewDirt(p->sheet()->id, 7, 7), 0);
       }, true, 1},
      {"a value after the text", [](SeriesPatch* p) { p->Type({{{25, 7}, 5.0}}); }, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectAsFullRebuild([&] { c.change(this); }, c.patched, c.seriesBuilt);
  }
}

// A format written since the last build: the table is built in full once,
// and taken over again after.
TEST_P(SeriesPatch, AFormatWrittenSinceTheLastBuildBuildsInFull) {
  ExpectAsFullRebuild(
      [this] {
        theChartID = -1;
        ASSERT_EQ(SetFormatGlobals(chartId), 0);
        uint8_t symbol[38] = {};
        ASSERT_LE(GetFormat(kSymbolItem, 3, 0, symbol, sizeof symbol), 0);
        symbol[2] = uint8_t(symbol[2] * 2 + 4);
        ASSERT_LE(SetFormat(kSymbolItem, 3, 0, symbol, sizeof symbol), 0);
        Type({{{10, 4}, 6.5}});
      },
      false, 0);
  ExpectAsFullRebuild([this] { Type({{{11, 4}, 3.5}}); }, true, 1);
}

// A part table changed on the page since its build (a part selected) is
// not taken over.
TEST_P(SeriesPatch, ATableChangedSinceItsBuildIsBuiltInFull) {
  ExpectAsFullRebuild(
      [this] {
        Handle parts = Parts(chartId);
        ElementAt(parts, TableHeader(parts)->first)->flags ^= 0x40000000u;
        Type({{{10, 4}, 6.5}});
      },
      false, 0);
}

// The first rebuild of a new chart takes over the table New Chart made.
TEST_P(SeriesPatch, TheFirstRebuildOfANewChartTakesItsTableOver) {
  ASSERT_EQ(MakeChart(kLineKind), 1);
  ExpectAsFullRebuild([this] { Type({{{14, 5}, 5.5}}); }, true, 1);
}

INSTANTIATE_TEST_SUITE_P(BuildProcedureAndScripts, SeriesPatch, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Scripts" : "BuildProcedure");
                         });

}  // namespace
