// A time line of 10 series by 500 events placed automatically and drawn to
// PDF, against the floor of the same 5000 labels made and drawn without any
// placement, ticks, axis or legend.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/time_line_chart.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "tests/chart/kinds/special/time_line_fixture.h"

namespace {

constexpr int kSeries = 10, kEvents = 500;

struct Bench {
  ChartPage page;
  TimeLineNotebook notebook;
  Bench() {
    page.SetUp();
    notebook.SetUp();
    InstallSpecialChartKinds();
    mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
    std::vector<std::vector<Event>> events(kSeries);
    for (int s = 0; s < kSeries; s++)
      for (int c = 0; c < kEvents; c++)
        events[size_t(s)].push_back({"Event " + std::to_string(s + 1) + "." + std::to_string(c + 1), c + 0.1 * s});
    notebook.PrepareEvents(events);
    Handle table = nullptr;
    notebook.BuildTable(&table);  // the chart's globals made current
    DisposeElemTable(table);
  }
};

Bench& TheBench() {
  static Bench* b = new Bench;
  return *b;
}

void Draw(Bench& b, Handle table) {
  cairo_surface_t* pdf = cairo_pdf_surface_create("/dev/null", kPageWidth, kPageHeight);
  b.page.Render(pdf, table);
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
}

void PlacedAndDrawn(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (b.notebook.BuildTable(&table)) state.SkipWithError("build failed");
    Draw(b, table);
    DisposeElemTable(table);
  }
}
BENCHMARK(PlacedAndDrawn)->Unit(benchmark::kMillisecond);

// The floor: the event labels alone, made as the build makes them, drawn.
void Floor(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    Handle table = nullptr;
    if (MakeNewElemTable(&table) != 1) state.SkipWithError("no table");
    TableHeader(table)->chartPartTable = 1;
    TableHeader(table)->polyList = StartPolyList();
    theEHH = table;
    Handle matrix = mem::NewHandle(2 * kSeries * kEvents);
    std::fill_n(reinterpret_cast<int16_t*>(*matrix), kSeries * kEvents, int16_t(-1));
    TimeLineBuildState build;
    if (BuildEventLabels(matrix, &build)) state.SkipWithError("labels failed");
    TableHeader(table)->polyList = EndPolyList();
    mem::DisposeHandle(matrix);
    Draw(b, table);
    theEHH = nullptr;
    DisposeElemTable(table);
  }
}
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);

}  // namespace

