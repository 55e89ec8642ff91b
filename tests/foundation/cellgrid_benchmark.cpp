// Filling a data sheet's grid with values, against filling a plain vector of
// doubles with the same values in the same run.
//
// The floors: a vector grown by push_back (nothing known beforehand, like a
// grid filled cell by cell) and one reserved first (the size known, like a
// paste). The grid stores 18 bytes per value (a 14-byte cell and its 4-byte
// table entry) where the vector stores 8, so wherever fresh memory costs more
// than the work done in it, that ratio is the grid's floor.
//
// The argument is the number of rows of 256 columns; 32000 is the largest
// sheet (run the small sizes with --benchmark_filter for quick checks).
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/cellgrid.h"
#include "foundation/handles.h"

namespace {

constexpr int16_t kColumns = 256;

tCell Value(double v) {
  tCell c{};
  c.flags = kCellValue;
  c.number.value = v;
  return c;
}

void Count(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}

void BM_VectorFill(benchmark::State& state) {
  int32_t rows = int32_t(state.range(0));
  for (auto _ : state) {
    std::vector<double> v;
    for (int32_t c = 0; c < kColumns; c++)
      for (int32_t r = 0; r < rows; r++) v.push_back(r + c);
    benchmark::DoNotOptimize(v.data());
  }
  Count(state);
}

void BM_VectorFillReserved(benchmark::State& state) {
  int32_t rows = int32_t(state.range(0));
  for (auto _ : state) {
    std::vector<double> v;
    v.reserve(size_t(rows) * kColumns);
    for (int32_t c = 0; c < kColumns; c++)
      for (int32_t r = 0; r < rows; r++) v.push_back(r + c);
    benchmark::DoNotOptimize(v.data());
  }
  Count(state);
}

// Fills an empty grid with rows x 256 values through CellSet: column by
// column as an import does, its table sized first, or row by row as a paste
// does, the grid grown to the block first. With the hint, the size hint for
// the whole block comes first, as a caller that knows the size gives it.
void FillGrid(benchmark::State& state, bool hint, bool byRows) {
  int16_t rows = int16_t(state.range(0));
  for (auto _ : state) {
    Handle h = CellNewHandle();
    if (hint)
      CellReserve(h, int16_t(rows - 1), kColumns - 1, int32_t(rows) * kColumns * kStoredValueSize);
    if (byRows)
      CellExpandSize(h, int16_t(rows - 1), kColumns - 1);
    else
      CellSetSize(h, int16_t(rows - 1), kColumns - 1);
    for (int32_t i = 0; i < int32_t(rows) * kColumns; i++) {
      int16_t r = int16_t(byRows ? i / kColumns : i % rows);
      int16_t c = int16_t(byRows ? i % kColumns : i / rows);
      tCell v = Value(r + c);
      CellSet(h, &v, r, c);
    }
    benchmark::DoNotOptimize(*h);
    DeleteHandle(h);
  }
  Count(state);
}

void BM_FillGridCellByCell(benchmark::State& state) { FillGrid(state, false, false); }
void BM_FillGridReserved(benchmark::State& state) { FillGrid(state, true, false); }
// A paste of the whole block into an empty grid.
void BM_PasteBlock(benchmark::State& state) { FillGrid(state, true, true); }

#define GRID_BENCHMARK(name) \
  BENCHMARK(name)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond)

GRID_BENCHMARK(BM_VectorFill);
GRID_BENCHMARK(BM_VectorFillReserved);
GRID_BENCHMARK(BM_FillGridCellByCell);
GRID_BENCHMARK(BM_FillGridReserved);
GRID_BENCHMARK(BM_PasteBlock);

}  // namespace
