// The percentiles and means of box plots.
#include "chart/kinds/2d/box_plot_stats.h"

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/kinds/2d/derived_cells.h"
#include "formula/frequencies.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// Reduces the chart's series to five percentiles and a mean per category, written as columns of a
// new grid with a form list describing each column. DoProcBox makes both handles and
// CalcStatistics fills them by way of a work grid of series by category. That work grid must be
// filled first, since percentiles and means are both computed from it. The results are turned
// round on the way: category c is column c in the work grid but row c in the output. The first
// error stops the remaining steps, and both output handles are then disposed.
constexpr int16_t kNoMemory = 4022;
constexpr int16_t kNoPercentiles = 4102;

// A table entry's place decides its output column, i + 1, so reordering the table moves the data
// along with its type code.
struct Percentile {
  double fraction;
  int16_t dataType;
};
// In table order, columns 1 to 5 of the derived cells.
const Percentile kPercentiles[5] = {{0.1, 0x1301}, {0.25, 0x1001}, {0.5, 0x1201}, {0.75, 0x1101}, {0.9, 0x1601}};
constexpr int16_t kMeanColumn = 6, kMeanType = 0x1401;


// Both give the highest index rather than a count, which is why the loops over them run with <=.
int16_t HighestColumn(Handle grid) { return CellSizeColumns(CellGetSize(grid)); }
int16_t HighestRow(Handle grid) { return CellSizeRows(CellGetSize(grid)); }

// Row s - 1 holds the usable numbers of series s, column c category c.
int16_t FillWorkGrid(Handle work) {
  for (int16_t s = 1; s <= theNumSeries; s++) {
    DataAccessRec r{};
    // A series that cannot be read leaves its row empty instead of failing the chart; later series
    // keep their own rows.
    if (InitGetCategory(&r, 0x1000, s) != 0) continue;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell;
      // Text, blanks and unreadable cells stay empty, so they count neither as zero nor as a
      // value.
      if (GetCategory(&r, c, &cell) != 0 || !isOKNumber(&cell)) continue;
      if (int16_t err = PutNumber(work, int16_t(s - 1), c, cell.number.value)) return err;
    }
    // Column 0 is kept empty because categories start at column 1: series 2, category 3 is stored
    // in row 1, column 3.
    if (int16_t err = PutEmpty(work, int16_t(s - 1), 0)) return err;
    if (int16_t err = CellTrim(work)) return err;
  }
  return 0;
}

// Column c of the one-row percentile grid into row c of the column. A
// category without numbers keeps an empty cell.
int16_t AddColumnToSlick(Handle row, SlickHandles* out, int16_t column, int16_t dataType) {
  const int16_t last = HighestColumn(row);
  for (int16_t c = 1; c <= last; c++) {
    tCell cell;
    // A category without a percentile is skipped, not written as zero; the form entry still spans
    // the rows up to last.
    if (CellGet(row, &cell, 0, c) != 0 || !(cell.flags & kCellValue)) continue;
    if (int16_t err = CellBufferSet(out->cells, &cell, c, column)) return err;
  }
  return AddFormEntry(out->form, dataType, true, 1, column, last);
}

int16_t AddMeansToSlick(Handle work, SlickHandles* out) {
  const int16_t last = HighestColumn(work), rows = HighestRow(work);
  for (int16_t c = 1; c <= last; c++) {
    double sum = 0;
    int count = 0;
    // Rows start at 0, where series 1 stands, unlike the columns.
    for (int16_t r = 0; r <= rows; r++) {
      tCell cell;
      if (CellGet(work, &cell, r, c) != 0 || !isOKNumber(&cell)) continue;
      sum += cell.number.value;
      count++;
    }
    // Avoids dividing by zero and leaves the mean blank. Only cells with numbers are counted: 2, 4
    // and an empty cell give 3, not 2.
    if (count == 0) continue;
    if (int16_t err = PutNumber(out->cells, c, kMeanColumn, sum / count)) return err;
  }
  return AddFormEntry(out->form, kMeanType, true, 1, kMeanColumn, last);
}

int16_t CopyCategories(SlickHandles* out) {
  DataAccessRec r{};
  // Missing category names are not an error; column 0 then stays empty and gets no form entry.
  if (InitGetCategory(&r, 0x2000, 0) != 0) return 0;
  for (int16_t c = 1; c <= theNumCategories; c++) {
    tCell cell;
    if (GetCategory(&r, c, &cell) != 0) continue;
    if (int16_t err = CellBufferSet(out->cells, &cell, c, 0)) return err;
  }
  return AddFormEntry(out->form, 0x2000, true, 1, 0, theNumCategories);
}

int16_t CalcStatistics(SlickHandles* out) {
  // The owner frees the work grid on every return; the percentile row in the loop is likewise
  // freed on each pass.
  const mem::OwnedHandle ownedWork(CellNewHandle());
  const Handle work = ownedWork.Get();
  if (!work) return kNoMemory;
  int16_t err = FillWorkGrid(work);
  for (int i = 0; !err && i < 5; i++) {
    // The second argument is 0 for the first pass and 1 for the others on the same work grid, so
    // the passes are not interchangeable calls.
    const mem::OwnedHandle ownedRow(ComputePercentiles(work, i > 0 ? 1 : 0, kPercentiles[i].fraction));
    if (!ownedRow) {
      err = kNoPercentiles;
      break;
    }
    err = AddColumnToSlick(ownedRow.Get(), out, int16_t(i + 1), kPercentiles[i].dataType);
  }
  if (!err) err = AddMeansToSlick(work, out);
  if (!err) err = CopyCategories(out);
  if (!err) err = CellTrim(out->cells);
  if (!err) err = AddHeaderForm(out->form, 1, 1);
  return err;

}

}  // namespace

// The pair is overwritten without being disposed, so handles it still holds would be lost. On
// success the caller owns both new handles.
int16_t DoProcBox(SlickHandles* out) {
  *out = SlickHandles{};
  out->form = NewListHandle(kListSorted);
  out->cells = CellNewHandle();
  int16_t err = (!out->form || !out->cells) ? kNoMemory : CalcStatistics(out);
  if (err) {
    DisposeDerived(&out->form);
    DisposeDerived(&out->cells);
  }
  return err;
}
