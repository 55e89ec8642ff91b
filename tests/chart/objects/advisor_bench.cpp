// Rescoring after an option click: 77 basic kinds and 400 library templates
// (entries of the library source over the catalogue's templates) scored,
// sorted and cut to the suggestions, against the floor of a plain loop that
// reads every entry's base record once, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/chart/objects/advisor_fixture.h"

namespace {

constexpr int16_t kEntries = 477;

struct Bench : advisorfixture::Advisor {
  void TestBody() override {}
};

Bench* Start() {
  auto* b = new Bench();
  b->SetUp();
  b->MonthTable();
  if (UseDefaultCAS() != 1 || InitChartAdvisor() != 1) return nullptr;
  // 400 more entries of library templates beside the basic kinds.
  int16_t basic = numOfChartTypes;
  mem::SetSize(ctlHdl, kEntries * int32_t(sizeof(ChartTypeEntry)));
  numOfChartTypes = kEntries;
  for (int16_t i = basic; i < kEntries; ++i) {
    ChartTypeEntry base = *ChartTypeAt(int16_t(i % basic));
    base.source = 2;
    *ChartTypeAt(i) = base;
  }
  return b;
}

int64_t gSink = 0;
void Floor() {
  const auto* records = reinterpret_cast<const int16_t*>(*bctaHdl);
  for (int16_t i = 0; i < numOfChartTypes; ++i) {
    const ChartTypeEntry* e = ChartTypeAt(i);
    const int16_t* w = records + 23 * (e->baseIndex < 0 ? 0 : e->baseIndex);
    int32_t sum = 0;
    for (int k = 0; k < 23; ++k) sum += w[k];
    gSink += sum + e->source;
  }
}

int16_t gOption = 1;
void Click() {
  gOption = int16_t(gOption % 4 + 1);
  caData.words[0] = gOption;
  CalcChartAdvisor(&caData, 0);
}

double MeanSeconds(int calls, void (*f)()) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; i++) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_RescoreOnOptionClick(benchmark::State& state) {
  static Bench* b = Start();
  if (!b) {
    state.SkipWithError("the advisor could not start");
    return;
  }
  caData = ChartAdvisorSettings{{2, 1, 2, 1, 1}, 0};
  const double floor = MeanSeconds(2000, Floor);
  const double click = MeanSeconds(200, Click);
  for (auto _ : state) Click();
  state.counters["entries"] = kEntries;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["click_us"] = click * 1e6;
  state.counters["ratio"] = click / floor;
}
BENCHMARK(BM_RescoreOnOptionClick)->Unit(benchmark::kMicrosecond);

}  // namespace
