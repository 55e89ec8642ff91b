// Opening the value axis dialog and pressing OK, headless, on a chart whose
// format list holds 10^5 point exceptions, against the floor of what the
// driver cannot avoid for such a list (a copy and a compare of its bytes)
// plus the same dialog on a small chart, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "drawkit/element_table.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"

namespace {

struct Page : chartdialogs::ChartDialogs {
  void TestBody() override {}
};

// One page with two charts of the same data: the first plain, the second
// with the point exceptions.
struct Charts {
  Page* page = nullptr;
  int16_t small = 0, big = 0;
};

Charts MakeCharts(int exceptions) {
  Charts c;
  c.page = new Page();
  c.page->SetUp();
  c.small = c.page->SelectedChart();
  c.big = c.page->SelectedChart();
  // Point overrides of one part, 3 series by as many categories as it takes.
  uint8_t record[32] = {};
  for (int16_t s = 1; s <= 3; s++) SetFormat(-22, s, 0, record, sizeof record);
  for (int i = 0; i < exceptions; i++) {
    ElementRec e{};
    e.partId = -22;
    e.seriesId = int16_t(1 + i % 3);
    e.category = int16_t(1 + i / 3);
    e.attr.graphic.fillPattern = uint8_t(1 + i % 7);
    SetXFormat(&e, 0x1, 1);
  }
  return c;
}

Charts& TheCharts() {
  static Charts c = MakeCharts(100000);
  return c;
}

// One run of the dialog on a chart of the page: opened, OK pressed at once.
void OpenAndOK(int16_t chart) {
  Page* p = TheCharts().page;
  int16_t n = -1;
  p->ChartElement(chart, &n);
  SelectChart(p->window, p->PageTable(), n);
  dialogscript::Answer({dialogscript::PressReturn()}, [p] { ValueAxisDialog(1, 1, p->window, 0); });
}

double Seconds(int calls, int16_t chart) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; i++) OpenAndOK(chart);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

// The floor and the measured run alternate in every iteration, so that a
// change of load on the machine falls on both alike.
void BM_ValueAxisDialogOnALargeList(benchmark::State& state) {
  const Charts& c = TheCharts();
  SetFormatGlobals(c.big);
  const int32_t bytes = mem::GetSize(theFormatList);
  std::vector<uint8_t> copy(static_cast<size_t>(bytes), 0);
  double floor = 0, measured = 0;
  int sink = 0;
  for (auto _ : state) {
    SetFormatGlobals(c.big);
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), *theFormatList, copy.size());
    sink += std::memcmp(copy.data(), *theFormatList, copy.size());
    floor += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    floor += Seconds(1, c.small);
    measured += Seconds(1, c.big);
  }
  benchmark::DoNotOptimize(sink);
  const double runs = double(state.iterations());
  state.counters["list_bytes"] = bytes;
  state.counters["floor_ms"] = floor / runs * 1e3;
  state.counters["dialog_ms"] = measured / runs * 1e3;
  state.counters["ratio_to_floor"] = measured / floor;
}
BENCHMARK(BM_ValueAxisDialogOnALargeList)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
