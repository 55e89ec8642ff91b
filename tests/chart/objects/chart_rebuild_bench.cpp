// Rebuilding charts on a page. A line chart of 20 series x 1,000 and x 10,000
// points is rebuilt after one cell changed inside its value axis' range,
// against the floor of a full rebuild of the same chart (its format marked
// changed) measured in the same run, by turns with it; and
// UpdateAll over 100 charts that read one changed column, against the floor
// of 100 times one chart's rebuild in a notebook of one chart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/gather.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {


struct Page : chartpage::ChartOnPage {
  void TestBody() override {}
};

// Seconds per call of f over a fixed number of calls.
double MeanSeconds(int calls, void (*f)()) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; i++) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

// A page with n charts of the sheet's selection.
Page* MakePage(int16_t series, int16_t categories, int charts, ChartKind kind) {
  Page* p = new Page();
  p->SetUp();
  p->FillSheet(series, categories);
  for (int i = 0; i < charts; i++) p->MakeChart(kind);
  return p;
}

// A value typed over another inside the value axis' range, as most edits
// are: one series' points move and the axes stay.
bool gHigh = false;
void ChangeOneCell(Page* p) {
  gHigh = !gHigh;
  p->SetValue(3, 3, gHigh ? 5.75 : 4.25);
  NewDirt(p->sheet()->id, 3, 3);
}

// The chart of the run's size (20 series by state.range(0) points), made once.
Page* gLine = nullptr;
int gLineSize = 0;
// One notebook is set up at a time: the line chart's goes before another.
void DropLinePage() {
  if (!gLine) return;
  gLine->TearDown();
  delete gLine;
  gLine = nullptr;
}
Page* LinePage(int points) {
  if (gLine && gLineSize != points) DropLinePage();
  if (!gLine) gLine = MakePage(20, int16_t(points), 1, kLineKind), gLineSize = points;
  return gLine;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The full rebuild and the one after a cell are timed by turns, so that a
// change of the machine's load falls on both; the figures are the medians
// of the rounds'.
void BM_RebuildAfterOneCell(benchmark::State& state) {
  Page* p = LinePage(int(state.range(0)));
  static Page* page;
  page = p;
  const int calls = state.range(0) > 1000 ? 3 : 8;
  std::vector<double> fulls, ratios;
  for (int round = 0; round < 5; round++) {
    const double full = MeanSeconds(calls, [] {
      MakeChartFormatDirty(page->chartId);
      UpdateOne(page->window, page->chartId, 0);
    });
    const double afterCell = MeanSeconds(calls, [] {
      ChangeOneCell(page);
      UpdateAll(1, 0);
    });
    fulls.push_back(full);
    ratios.push_back(afterCell / full);
  }
  for (auto _ : state) {
    ChangeOneCell(p);
    if (!UpdateAll(1, 0)) state.SkipWithError("the rebuild failed");
  }
  state.counters["points"] = double(20 * state.range(0));
  state.counters["floor_ms"] = Median(fulls) * 1e3;
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_RebuildAfterOneCell)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_UpdateAllOver100Charts(benchmark::State& state) {
  DropLinePage();
  static Page* one = MakePage(3, 6, 1, kColumnKind);
  const double single = MeanSeconds(50, [] {
    ChangeOneCell(one);
    UpdateAll(1, 0);
  });
  one->TearDown();
  static Page* many = MakePage(3, 6, 100, kColumnKind);
  const double all = MeanSeconds(3, [] {
    ChangeOneCell(many);
    UpdateAll(1, 0);
  });
  for (auto _ : state) {
    ChangeOneCell(many);
    if (!UpdateAll(1, 0)) state.SkipWithError("a rebuild failed");
  }
  state.counters["floor_ms"] = 100 * single * 1e3;
  state.counters["ratio"] = all / (100 * single);
}
BENCHMARK(BM_UpdateAllOver100Charts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
