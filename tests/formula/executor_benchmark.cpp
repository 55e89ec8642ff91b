// C = A*B + sin(A) over 32000 rows three ways: through ExecuteFormula, as a
// plain loop over doubles (the floor), and as a loop reading and writing the
// same cells through the cell store. The ratios of the first to the other two
// are what to watch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "formula/compiler.h"
#include "formula/executor.h"
#include "formula/formatcodes.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "platform/cf/locale.h"
#include "platform/resources/resources.h"

namespace {

// The row counters are int16_t too, and 32000 leaves them room: a loop ends when its counter
// reaches 32001, still under the type's limit of 32767.
constexpr int16_t kRows = 32000;
constexpr int16_t kA = 1, kB = 2, kC = 3;
Handle gNotebook = nullptr;

double ValueA(int r) { return r * 0.001; }
double ValueB(int r) { return 2.0 + (r % 7); }

void SetNumber(Handle grid, int16_t row, int16_t column, double value) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = value;
  CellBufferSet(grid, &cell, row, column);
}

// One data sheet with columns A and B filled, as the current notebook.
Handle Sheet() {
  // The first caller builds the notebook and later callers get the same grid, so column C may
  // already hold the results of an earlier benchmark.
  if (gNotebook) return SheetToData(gNotebook, 1);
  res::OpenApplicationResources();
  cf::SetCurrentLocale("en_US");
  InstallFormatStartup();
  GutsInit();
  ShowNoWindows = true;
  gNotebook = NewZeroHandle(kNoteBookHeaderSize + kSheetRecSize);
  NoteBookPtr(gNotebook)->sheetCount = 1;
  SheetRec* sheet = SheetAtIndex(gNotebook, 0);
  sheet->id = 1;
  sheet->flags = kSheetData;
  Handle grid = CellNewHandle();
  // The record is looked up again instead of going through sheet, so the store does not rely on
  // that pointer after CellNewHandle has allocated.
  SheetAtIndex(gNotebook, 0)->data = grid;
  SetIndexTable(gNotebook);
  // Static because SetNotebookServices is given the object's address, which has to stay valid
  // after this function returns.
  static NotebookServices services{};
  services.currentNotebook = [] { return gNotebook; };
  SetNotebookServices(&services);
  for (int16_t r = 1; r <= kRows; r++) {
    SetNumber(grid, r, kA, ValueA(r));
    SetNumber(grid, r, kB, ValueB(r));
  }
  return grid;
}

void BM_ExecuteFormula(benchmark::State& state) {
  Sheet();
  const char text[] = "A*B + sin(A)";
  // The handle holds the 12 characters of the formula without the terminating zero.
  Handle h = mem::NewHandle(sizeof text - 1);
  std::memcpy(*h, text, sizeof text - 1);
  // Compiling once ahead of the loop keeps it out of the measured time.
  Handle code = TokenizeFormula(h, nullptr, 0);
  for (auto _ : state) {
    if (ExecuteFormula(code, nullptr, nullptr, 1, kC) != 0) state.SkipWithError("run failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  DeleteHandle(code);
  DeleteHandle(h);
}
BENCHMARK(BM_ExecuteFormula)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state) {
  // One extra element lets rows 1 to 32000 index the vectors directly; element 0 goes unused.
  std::vector<double> a(kRows + 1), b(kRows + 1), c(kRows + 1);
  for (int r = 1; r <= kRows; r++) a[size_t(r)] = ValueA(r), b[size_t(r)] = ValueB(r);
  for (auto _ : state) {
    for (int r = 1; r <= kRows; r++) c[size_t(r)] = a[size_t(r)] * b[size_t(r)] + std::sin(a[size_t(r)]);
    // Nothing reads c afterwards, so without these two calls the compiler could drop the stores or
    // the whole loop.
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

void BM_CellStoreLoop(benchmark::State& state) {
  Handle grid = Sheet();
  for (auto _ : state) {
    tCell a, b;
    for (int16_t r = 1; r <= kRows; r++) {
      CellGet(grid, &a, r, kA);
      CellGet(grid, &b, r, kB);
      // The right side is computed before the store, so both reads of a see column A's value.
      // Reusing the cell also carries A's flags and format code into C.
      a.number.value = a.number.value * b.number.value + std::sin(a.number.value);
      CellBufferSet(grid, &a, r, kC);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CellStoreLoop)->Unit(benchmark::kMillisecond);

}  // namespace
