// The list of every installed font's PostScript name, built once (the font
// registry's first reading of fontconfig included).
#include <benchmark/benchmark.h>

#include "drawkit/fonts.h"

namespace {

void BM_GetAllPSNames(benchmark::State& state) {
  for (auto _ : state) {
    Handle list = GetAllPSNames();
    state.counters["entries"] = list ? double(mem::GetSize(list) - 2) / 64 : 0;
    if (list) mem::DisposeHandle(list);
  }
}
BENCHMARK(BM_GetAllPSNames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
