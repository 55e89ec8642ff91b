// The column series functions over 32000 rows: the moving average with a
// narrow and a wide window (the same time when the running sum works), the
// frequencies of 1000 bounds and the median. The floor is one pass reading
// the column through the cell store; the ratios to it are what to watch.
#include <benchmark/benchmark.h>

#include <cstring>

#include "formula/executor.h"
#include "formula/frequencies.h"
#include "formula/series_functions.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"

namespace {

constexpr int16_t kRows = 32000;
constexpr int16_t kData = 0, kWindow = 1, kBounds = 2;

void SetNumber(Handle grid, int16_t row, int16_t column, double value) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = value;
  CellBufferSet(grid, &cell, row, column);
}

// Data in column 0 rows 1..32000, bounds 1..1000 scaled over the data in column 2.
Handle Grid() {
  static Handle grid = nullptr;
  if (grid) return grid;
  grid = CellNewHandle();
  for (int16_t r = 1; r <= kRows; r++) SetNumber(grid, r, kData, double((r * 7919) % 10007));
  for (int16_t b = 1; b <= 1000; b++) SetNumber(grid, b, kBounds, b * 10.0);
  return grid;
}

void Run(benchmark::State& state, int16_t (*routine)(const tFValue*, tFValue*, int16_t),
         int16_t second) {
  Handle grid = Grid();
  tFValue arguments[3];
  int16_t n = second >= 0 ? 2 : 1;
  arguments[0] = tFValue{kValueListEnd, 0, n};
  if (n == 2) {
    arguments[1] = tFValue{0, grid.ref, second};
    arguments[2] = tFValue{0, grid.ref, kData};
  } else {
    arguments[1] = tFValue{0, grid.ref, kData};
  }
  for (auto _ : state) {
    tFValue result{kValueTemporary, CellNewHandle().ref, 0};
    if (routine(arguments, &result, kRows) != 0) state.SkipWithError("failed");
    DeleteHandle(Handle(result.grid));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

int16_t Smooth(const tFValue* arguments, tFValue* result, int16_t) {
  return FESmoothFunction(arguments, result);
}

void BM_ReadColumnFloor(benchmark::State& state) {
  Handle grid = Grid();
  for (auto _ : state) {
    double sum = 0.0;
    tCell cell;
    for (int16_t r = 1; r <= kRows; r++)
      if (CellGet(grid, &cell, r, kData) == 0) sum += cell.number.value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_MovingAverage(benchmark::State& state) {
  Handle grid = Grid();
  SetNumber(grid, 1, kWindow, double(state.range(0)));
  Run(state, Smooth, kWindow);
}

void BM_FrequenciesOf1000Bounds(benchmark::State& state) { Run(state, FEFreqFunction, kBounds); }
void BM_MedianOfAll(benchmark::State& state) { Run(state, FETMedFunction, -1); }

}  // namespace

BENCHMARK(BM_ReadColumnFloor);
BENCHMARK(BM_MovingAverage)->Arg(3)->Arg(1001);
BENCHMARK(BM_FrequenciesOf1000Bounds);
BENCHMARK(BM_MedianOfAll);
