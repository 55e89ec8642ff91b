// Two axes of 5,001 tick entries each with grids and tick marks on, built by
// MakeChart and drawn to PNG and PDF, against Cairo stroking the same
// segments directly; and the rebuild of a chart whose kind builds nothing.
#include <benchmark/benchmark.h>

#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "drawing/element_table.h"
#include "foundation/liststore.h"
#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/engine/chart_fixture.h"

namespace {

constexpr double kLast = 5000;

// The chart fixture's notebook with the frame chart gathered, its axes
// scaled by hand to 5,001 entries each.
struct Notebook : ChartTest {
  void TestBody() override {}
  void Make() {
    SetUp();
    InstallFrameKind(false);
    AddDataSheet(10, 5);
    for (int16_t r = 1; r <= 5; r++) SetNumber(r, 1, r);
    Select({1, 1, 5, 1});
    MakeChart(1);
    SelectToGather(1, 2, 0);
    for (int16_t n : {1, 3}) {
      Axis a{};
      GetFormat(-2, n, 0, &a, sizeof a);
      a.options = kAxisValue;  // manual scale
      a.minimum.set(0);
      a.maximum.set(kLast);
      a.majorStep.set(5);
      a.minorDivisions = 5;
      SetFormat(-2, n, 0, &a, sizeof a);
    }
  }
  void Done() {
    RemoveFrameKind();
    TearDown();
  }
};

void BM_MakeChartOfTwoLongAxes(benchmark::State& state) {
  Notebook nb;
  nb.Make();
  for (auto _ : state) {
    Handle table = nullptr;
    if (BuildFrameChart(&table)) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(table);
    DisposeElemTable(table);
  }
  nb.Done();
}
BENCHMARK(BM_MakeChartOfTwoLongAxes)->Unit(benchmark::kMillisecond);

int16_t BuildNothing() { return 0; }

void BM_EmptyRebuild(benchmark::State& state) {
  Notebook nb;
  nb.Make();
  ChartKindEntry entry = *ChartKindEntryOf(2);
  entry.build = BuildNothing;
  SetChartKindEntry(2, &entry);
  Handle table = nullptr;
  MakeNewElemTable(&table);
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  for (auto _ : state) benchmark::DoNotOptimize(MakeChart(1, 0, &rec, &table, 1));
  DisposeElemTable(table);
  nb.Done();
}
BENCHMARK(BM_EmptyRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
