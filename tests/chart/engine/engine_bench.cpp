// Format reads against copying the same bytes, and pass one against
// summing a plain array of the same values.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"

namespace {

// Times two engine paths, each beside a plain loop that serves as its yardstick. Format reads run
// over a sorted list of 20 items for 255 series and are paired with copies of as many 32-byte
// records. DoPass1 runs over a hand-built slick and is paired with a minimum, maximum and sum over
// an array of equal length. The engine works on globals such as theFormatList and s_slick, so
// these are filled before the timed loop starts.
constexpr int16_t kSeries = 255, kItems = 20, kRecord = 32;

void FormatListOfManySeries() {
  theFormatList = NewListHandle(kListSorted);
  AddDirtyItem();
  uint8_t rec[kRecord] = {};
  // Dirty marking is held off while the 5,100 records are stored, and switched on again
  // afterwards.
  gSuppressDirty = 1;
  for (int16_t item = 0; item < kItems; item++)
    for (int16_t s = 1; s <= kSeries; s++) {
      rec[0] = uint8_t(s);
      SetFormat(int16_t(-10 - item), s, 0, rec, sizeof rec);
    }
  gSuppressDirty = 0;
}

void BM_GetFormat(benchmark::State& state) {
  FormatListOfManySeries();
  uint8_t rec[kRecord];
  for (auto _ : state) {
    // One iteration reads 20 * 255 = 5,100 records, so its time compares directly with one
    // iteration of BM_CopySameBytes.
    for (int16_t item = 0; item < kItems; item++)
      for (int16_t s = 1; s <= kSeries; s++) GetFormat(int16_t(-10 - item), s, 0, rec, sizeof rec);
    benchmark::DoNotOptimize(rec);
  }
  mem::DisposeHandle(theFormatList);
  theFormatList = nullptr;
}
BENCHMARK(BM_GetFormat);

void BM_CopySameBytes(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(kSeries) * kItems * kRecord, 1);
  uint8_t rec[kRecord];
  for (auto _ : state) {
    for (size_t at = 0; at < from.size(); at += kRecord) {
      std::memcpy(rec, from.data() + at, kRecord);
      // Every copy lands in the same buffer; without this the compiler could drop all but the
      // last.
      benchmark::DoNotOptimize(rec);
    }
  }
}
BENCHMARK(BM_CopySameBytes);

constexpr int16_t kPassSeries = 20, kRows = 32000;

// A slick of 20 series of 32,000 values, made by hand.
void SlickOfManyRows() {
  FormatListOfManySeries();
  s_slick.form = NewListHandle(kListSorted);
  s_slick.cells = CellNewHandle();
  CellSetSize(s_slick.cells, kRows, kPassSeries);
  AddHeaderForm(s_slick.form, 1, kPassSeries);
  for (int16_t s = 1; s <= kPassSeries; s++) {
    // Form entries are keyed 0x1000 plus the series number, while the cells of series s sit in
    // column s, with rows and columns counted from 1.
    AddFormEntry(s_slick.form, int16_t(0x1000 + s), true, 1, s, kRows);
    for (int16_t r = 1; r <= kRows; r++) {
      tCell c{};
      c.flags = kCellValue;
      // Values differ by row and series: row 1 of series 1 holds 1.5, row 32,000 of series 20
      // holds 16,020.
      c.number.value = r * 0.5 + s;
      CellSet(s_slick.cells, &c, r, s);
    }
  }
  theDataTypeList = NewListHandle(kListSorted);
  DataTypeRec zero{};
  SetListItem(theDataTypeList, 0, 0x1000, &zero, sizeof zero);
  theNumSeries = kPassSeries;
  theNumCategories = kRows;
  // All 20 series go to the base chart, leaving none to the overlay.
  sOv = OverlayState{};
  sOv.baseFirst = 1;
  sOv.baseLast = kPassSeries;
  sOv.baseCount = kPassSeries;
}

void BM_PassOne(benchmark::State& state) {
  SlickOfManyRows();
  for (auto _ : state) benchmark::DoNotOptimize(DoPass1());
  DeleteSlick();
  mem::DisposeHandle(theDataTypeList);
  theDataTypeList = nullptr;
}
BENCHMARK(BM_PassOne)->Unit(benchmark::kMillisecond);

void BM_SumPlainArray(benchmark::State& state) {
  // 20 * 32,000 = 640,000 values, as many as the slick has cells.
  std::vector<double> values(size_t(kPassSeries) * kRows);
  for (size_t i = 0; i < values.size(); i++) values[i] = double(i) * 0.5;
  for (auto _ : state) {
    double lo = 1e300, hi = -1e300, sum = 0;
    for (double v : values) {
      lo = v < lo ? v : lo;
      hi = v > hi ? v : hi;
      sum += v;
    }
    // Using all three results together keeps the compiler from removing any part of the loop.
    benchmark::DoNotOptimize(lo + hi + sum);
  }
}
BENCHMARK(BM_SumPlainArray)->Unit(benchmark::kMillisecond);

}  // namespace
