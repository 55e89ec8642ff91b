// The binning of histograms, Pareto charts and ogives into a derived slick.
#include "chart/kinds/2d/histogram_binning.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chart/axes/tick_list.h"
#include "chart/engine/axis_scaling.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/derived_cells.h"
#include "chart/kinds/2d/process_data.h"
#include "drawkit/element_table.h"
#include "formula/frequencies.h"
#include "foundation/cellgrid.h"
#include "foundation/fillhandle.h"
#include "foundation/liststore.h"
#include "foundation/sorting.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr int16_t kNoMemory = 4022;
constexpr int16_t kScratchColumn = 3;  // right of the counts and the cumulative line
constexpr uint8_t kFilled = kCellValue | kCellText;

int16_t LastFilled(Handle cells, int16_t column) { return CellLastInColumn(cells, column, kFilled, 0, 32767); }

bool CategoryAxisReversed() {
  Axis a{};
  const int16_t id = (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 3;
  if (GetFormat(kAxisItem, id, 0, &a, sizeof a) > 0) return false;
  return (a.options & kAxisReversed) != 0;
}

// The argument list of the frequency functions: entry 0 ends the list and
// holds the count, the arguments follow in reverse written order.
struct FreqArguments {
  tFValue list[4];
};

// freq(data, edges, closed above): the flag in row 0 of the flag column,
// the edges from row 1 of column 0.
FreqArguments RangeArguments(Handle flagGrid, Handle edges, Handle data, int16_t dataColumn, int16_t flagColumn = 0) {
  FreqArguments a{};
  a.list[0] = tFValue{0, 0, 3};
  a.list[1] = tFValue{kValueSingle, flagGrid.ref, flagColumn};
  a.list[2] = tFValue{0, edges.ref, 0};
  a.list[3] = tFValue{0, data.ref, dataColumn};
  return a;
}

FreqArguments DistinctArguments(Handle data, int16_t dataColumn) {
  FreqArguments a{};
  a.list[0] = tFValue{0, 0, 1};
  a.list[1] = tFValue{0, data.ref, dataColumn};
  return a;
}

// Label style of the label function from the record's choice.
int16_t CalcFreqLabel(const BinInfoRec& bins) {
  if (!(bins.flags & kBinTextLabels)) return 1;
  switch (bins.labelStyle) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 3;
    default: return 1;
  }
}

Axis BinToAxis(const BinInfoRec& bins) {
  Axis a;
  std::memset(&a, 0, sizeof a);
  a.options = kAxisValue;
  if (bins.flags & kBinAutoMin) a.options |= kAxisAutoMin;
  if (bins.flags & kBinAutoMax) a.options |= kAxisAutoMax;
  if (bins.flags & kBinAutoStep) a.options |= kAxisAutoMajor;
  if (bins.flags & kBinZeroNotForced) a.options |= kAxisZeroNotForced;
  a.minimum = bins.minimum;
  a.maximum = bins.maximum;
  a.majorStep = bins.step;
  return a;
}

// The data range of the chart's main values, every series and category.
int16_t GetHistoMaxMin(ScaleParam* p) {
  p->dataMin = 1e300;
  p->dataMax = -1e300;
  p->smallestPositive = 1e300;
  for (int16_t s = 1; s <= theNumSeries; s++) {
    DataAccessRec r{};
    if (int16_t err = InitGetValue(&r, 0x1000, s, nullptr)) return err;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell;
      if (GetRawValue(&r, c, &cell) != 0) continue;
      const double x = cell.number.value;
      if (x < p->dataMin) p->dataMin = x;
      if (x > p->dataMax) p->dataMax = x;
    }
  }
  return 0;
}

void HistoAxisToBinInfo(Axis* axis, BinInfoRec* bins) {
  bins->minimum = axis->minimum;
  bins->maximum = axis->maximum;
  bins->step = axis->majorStep;
  if (!(bins->flags & kBinUpperEdge) && (bins->flags & kBinAutoMax)) {
    // One step more, held at the largest double when it would pass it.
    axis->maximum.set(std::fmin(axis->maximum.get() + axis->majorStep.get(), std::numeric_limits<double>::max()));
    bins->maximum = axis->maximum;
  }
}

// The bin edges: the entries of the axis's tick list that are major.
int16_t AxisToTickHandle(Axis* axis, Handle* ticks) {
  axis->axisId = 7;
  return MakeTickHandle(axis, ticks);
}

std::vector<double> EdgesOf(Handle ticks) {
  std::vector<double> edges;
  uint16_t count = 0;
  std::memcpy(&count, *ticks, 2);
  for (uint16_t i = 0; i < count; i++) {
    TickListEntry e;
    std::memcpy(&e, *ticks + 2 + 12 * i, sizeof e);
    if (e.kind != kTickMinor) edges.push_back(e.value.get());
  }
  return edges;
}

// The values of every series pooled into column 1 of a new grid (rows from
// 1, in series order), for a histogram or Pareto chart of several series.
int16_t ArrangeCellsMaybe(Handle cells, Handle form, Handle* pooled) {
  *pooled = CellNewHandle();
  if (!*pooled) return kNoMemory;
  int16_t row = 1;
  for (int16_t s = 1; s <= theNumSeries; s++) {
    FormEntry e{};
    if (GetFormEntry(form, int16_t(0x1000 + s), &e)) continue;
    for (int16_t i = 0; i < e.count; i++) {
      const int16_t r = (e.flags & 1) ? e.row : int16_t(e.row + i);
      const int16_t c = (e.flags & 1) ? int16_t(e.column + i) : e.column;
      tCell cell;
      int16_t err = GetCellOrEmpty(cells, &cell, r, c);
      if (err) return err;
      if ((err = CellBufferSet(*pooled, &cell, row++, 1))) return err;
    }
  }
  if (int16_t err = PutEmpty(*pooled, 0, 1)) return err;
  return CellTrim(*pooled);
}

// Moves column 0 down by one row, leaving row 1 empty.
int16_t InsertTopCell(Handle cells) {
  for (int16_t r = LastFilled(cells, 0); r >= 1; r--) {
    tCell cell;
    if (int16_t err = GetCellOrEmpty(cells, &cell, r, 0)) return err;
    if (int16_t err = CellBufferSet(cells, &cell, int16_t(r + 1), 0)) return err;
  }
  return PutEmpty(cells, 1, 0);
}

// The series names of the gathered slick into row 0 of the derived one.
int16_t AddLegendLabels(Handle out, Handle form) {
  DataAccessRec r{};
  const bool names = InitGetCategory(&r, 0x4000, 0) == 0;
  for (int16_t s = 1; names && s <= theNumSeries; s++) {
    tCell cell;
    if (GetCategory(&r, s, &cell) != 0) continue;
    if (int16_t err = CellBufferSet(out, &cell, 0, s)) return err;
  }
  return AddFormEntry(form, 0x4000, false, 0, 1, theNumSeries);
}

bool CellsMatch(const tCell& a, const tCell& b) {
  const uint8_t ka = a.flags & kFilled, kb = b.flags & kFilled;
  if (!ka && !kb) return true;
  if (ka != kb) return false;
  if (ka & kCellValue) return a.number.value == b.number.value;
  return std::strcmp(a.text, b.text) == 0;
}

// Ogive of distinct values: the distinct values of every series in column 0,
// each series' running counts of the values below them in its column.
int16_t MultiColumnCount(Handle input, Handle out, Handle inputForm, Handle form, uint32_t ogive) {
  int16_t header[2] = {};
  if (int16_t err = GetListItem(inputForm, 0, 1, header, sizeof header)) return err;
  const int16_t seriesCount = header[0];
  const mem::OwnedHandle ownedWork(CellNewHandle());
  const Handle work = ownedWork.Get();
  if (!work) return kNoMemory;
  int16_t err = PutNumber(work, 0, 1, 1.0);  // the bins close above
  int16_t rows = 0;
  for (int16_t s = 1; !err && s <= seriesCount; s++) {
    FormEntry e{};
    if (GetFormEntry(inputForm, int16_t(0x1000 + s), &e)) continue;
    for (int16_t i = 0; i < e.count && !err; i++) {
      tCell cell;
      if (GetCellOrEmpty(input, &cell, int16_t(e.row + i), e.column) != 0) continue;
      err = CellBufferSet(work, &cell, ++rows, 0);
    }
  }
  if (!err && rows > 1) {
    CellRect rect{1, 0, rows, 0};
    err = SortData(work, &rect, 0, -1, -1, 1, 1, 1);
  }
  int16_t distinct = 0;
  tCell kept = EmptyCell();
  bool run = false;
  for (int16_t r = 1; !err && r <= rows; r++) {
    tCell cell;
    if (GetCellOrEmpty(work, &cell, r, 0) != 0 || !(cell.flags & kFilled)) {
      run = false;
      continue;
    }
    if (run && CellsMatch(cell, kept)) continue;
    kept = cell;
    run = true;
    err = CellBufferSet(out, &cell, ++distinct, 0);
  }
  for (int16_t s = 1; !err && s <= seriesCount; s++) {
    FormEntry e{};
    if (GetFormEntry(inputForm, int16_t(0x1000 + s), &e)) continue;
    FreqArguments a = RangeArguments(work, out, input, e.column, 1);
    tFValue result{0, out.ref, s};
    const int16_t last = LastFilled(input, e.column);
    if ((err = FEFreqFunction(a.list, &result, last))) break;
    if ((ogive & kOgivePercent) && (err = SumToOne(out, out, s, s))) break;
    if ((err = RunningSum(out, out, s, s, ogive))) break;
    err = AddFormEntry(form, int16_t(0x1000 + s), true, 1, s, int16_t(LastFilled(out, s) - 1));
  }
  if (!err) err = AddFormEntry(form, 0x2000, true, 1, 0, LastFilled(out, 0) < 0 ? 0 : LastFilled(out, 0));
  if (!err) err = AddHeaderForm(form, 1, seriesCount);
  return err;

}

// Counts in the sorted Pareto order: by count, equal counts in bin order.
int16_t SortPareto(Handle out, int16_t first, int16_t count, uint32_t pareto) {
  if (count < 1) return 0;
  const int16_t last = int16_t(first + count - 1);
  for (int16_t r = first; r <= last; r++)
    if (int16_t err = PutNumber(out, r, 2, r)) return err;
  CellRect rect{first, 0, last, 2};
  if (int16_t err = SortData(out, &rect, 1, 2, -1, GetAscendDescend(pareto), 1, 1)) return err;
  return CellColDelete(out, 2, 2);
}

// Whether the values of every series fit in one column of a grid (rows
// from 1, 16-bit numbers): a full sheet of several series does not.
bool PoolFits(Handle form) {
  int32_t rows = 0;
  for (int16_t s = 1; s <= theNumSeries; s++) {
    FormEntry e{};
    if (GetFormEntry(form, int16_t(0x1000 + s), &e) == 0) rows += e.count > 0 ? e.count : 0;
  }
  return rows < 32767;
}

// The bin counts of every series added together into column `column` of
// the derived cells, series by series: the counts of the values pooled,
// for values too many to pool. `scratch` is a column nothing else uses.
int16_t AddedRangeCounts(Handle flagGrid, Handle out, Handle input, Handle form, int16_t column, int16_t scratch) {
  bool first = true;
  for (int16_t s = 1; s <= theNumSeries; s++) {
    FormEntry e{};
    if (GetFormEntry(form, int16_t(0x1000 + s), &e)) continue;
    FreqArguments a = RangeArguments(flagGrid, out, input, e.column);
    tFValue result{0, out.ref, first ? column : scratch};
    if (int16_t err = FEFreqFunction(a.list, &result, LastFilled(input, e.column))) return err;
    if (first) {
      first = false;
      continue;
    }
    for (int16_t r = 0, last = LastFilled(out, scratch); r <= last; r++) {
      tCell add, sum;
      if (int16_t err = GetCellOrEmpty(out, &add, r, scratch)) return err;
      if (int16_t err = GetCellOrEmpty(out, &sum, r, column)) return err;
      if ((add.flags & kCellValue) && (sum.flags & kCellValue))
        if (int16_t err = PutNumber(out, r, column, sum.number.value + add.number.value)) return err;
      if (int16_t err = PutEmpty(out, r, scratch)) return err;
    }
  }
  return 0;
}

// The distinct values of every series, as pooling them into one column
// finds them (in pooled order, close values as one), and the cell that
// pooling puts first, whose number format the labels take.
int16_t PooledDistinctValues(Handle input, Handle form, std::vector<double>* values, tCell* first) {
  OwnedFill owned;
  tFillHandleControl& list = *owned.Get();
  if (!InitFillHandle(&list, 80)) return kNoMemory;
  bool haveFirst = false;
  int16_t err = 0;
  for (int16_t s = 1; s <= theNumSeries && !err; s++) {
    FormEntry e{};
    if (GetFormEntry(form, int16_t(0x1000 + s), &e)) continue;
    for (int16_t i = 0; i < e.count && !err; i++) {
      const int16_t r = (e.flags & 1) ? e.row : int16_t(e.row + i);
      const int16_t c = (e.flags & 1) ? int16_t(e.column + i) : e.column;
      tCell cell;
      if ((err = GetCellOrEmpty(input, &cell, r, c))) break;
      if (!haveFirst) *first = cell, haveFirst = true;
      if (!(cell.flags & kCellValue)) continue;
      const double x = cell.number.value;
      err = OrderedInsertInHandle(&list, &x, 8, doubleInsertComp, 0);
    }
  }
  if (!err && list.recordCount > 0) {
    values->resize(size_t(list.recordCount));
    std::memcpy(values->data(), *list.handle, values->size() * 8);
  }
  return err;
}

// The counts of distinct values of series too many to pool into one column
// (whose rows are 16-bit): into column `column` of the derived cells, the
// counts the pooled values would give. Each share of a series' values is
// counted in a column headed by every distinct value once, so that every
// count has its row, and one less than its count is added. `pooled` gets
// the first such column, from which the labels are read. A chart of more
// distinct values than a chart holds pieces is refused with the limit.
int16_t AddedDistinctCounts(Handle out, Handle input, Handle form, int16_t column, int16_t scratch, Handle* pooled) {
  std::vector<double> distinct;
  tCell first{};
  if (int16_t err = PooledDistinctValues(input, form, &distinct, &first)) return err;
  const int32_t count = int32_t(distinct.size());
  if (count > kMaxElements) {
    thePiecesNeeded = count;
    return kChartTooManyParts;
  }
  const int32_t share = 32766 - count;  // the values counted beside the distinct ones
  bool firstShare = true;
  for (int16_t s = 1; s <= theNumSeries; s++) {
    FormEntry e{};
    if (GetFormEntry(form, int16_t(0x1000 + s), &e)) continue;
    for (int32_t from = 0; from < e.count; from += share) {
      mem::OwnedHandle ownedPool(CellNewHandle());
      const Handle pool = ownedPool.Get();
      if (!pool) return kNoMemory;
      int16_t err = 0;
      for (int32_t i = 0; i < count && !err; i++) {
        tCell v{};
        if (i == 0 && (first.flags & kCellValue)) v = first;
        else v.flags = kCellValue;
        v.number.value = distinct[size_t(i)];
        err = CellBufferSet(pool, &v, int16_t(i + 1), 1);
      }
      const int32_t to = std::min<int32_t>(e.count, from + share);
      for (int32_t i = from; i < to && !err; i++) {
        const int16_t r = (e.flags & 1) ? e.row : int16_t(e.row + i);
        const int16_t c = (e.flags & 1) ? int16_t(e.column + i) : e.column;
        tCell cell;
        if (!(err = GetCellOrEmpty(input, &cell, r, c))) err = CellBufferSet(pool, &cell, int16_t(count + 1 + i - from), 1);
      }
      if (!err) err = PutEmpty(pool, 0, 1);
      if (!err) err = CellTrim(pool);
      FreqArguments a = DistinctArguments(pool, 1);
      tFValue result{0, out.ref, firstShare ? column : scratch};
      if (!err) err = FEFreqFunction(a.list, &result, LastFilled(pool, 1));
      for (int16_t r = 1; !err && r <= count; r++) {
        tCell add, sum;
        if ((err = GetCellOrEmpty(out, &add, r, firstShare ? column : scratch))) break;
        if (firstShare) {
          if (add.flags & kCellValue) err = PutNumber(out, r, column, add.number.value - 1);
          continue;
        }
        if ((err = GetCellOrEmpty(out, &sum, r, column))) break;
        if ((add.flags & kCellValue) && (sum.flags & kCellValue)) err = PutNumber(out, r, column, sum.number.value + add.number.value - 1);
        if (!err) err = PutEmpty(out, r, scratch);
      }
      if (err) return err;
      if (!firstShare) continue;
      firstShare = false;
      *pooled = ownedPool.Release();

    }
  }
  return 0;
}

struct BinContext {
  BinInfoRec bins;
  uint32_t ogive, pareto;
  Handle flagGrid, ticks, pooled, finite;
};

// A copy of the gathered cells in which a value that is not a finite number
// (an infinity or NaN the cell keeps) is an empty cell: the counts skip such
// values as they skip an empty cell, rather than putting them in the end bins.
int16_t FiniteCells(Handle input, Handle* finite) {
  *finite = mem::Duplicate(input);
  if (!*finite) return kNoMemory;
  const int32_t size = CellGetSize(*finite);
  for (int16_t c = 0; c <= CellSizeColumns(size); c++)
    for (int16_t r = 0; r <= CellSizeRows(size); r++) {
      tCell cell;
      if (CellGetIfThereIsOne(*finite, &cell, r, c) != 0) continue;
      if ((cell.flags & kCellValue) && !std::isfinite(cell.number.value))
        if (int16_t err = PutEmpty(*finite, r, c)) return err;
    }
  return 0;
}

// The shape of the counted table: rows n of counts, m of the cumulative
// line and L of labels, from row R; and how the bins are read.
struct BinShape {
  int16_t n = 0, m = 0, L = 0, R = 1;
  bool ranges = false, ogive = false, ends = false, text = false;
  int16_t style = 0;
};

// With ranges, the bin edges written down column 0 as the categories, and
// the flag of the edge a value on it counts in; their count in E.
int16_t WriteRangeEdges(SlickHandles* out, BinContext* k, int16_t* E) {
  const std::vector<double> edges = EdgesOf(k->ticks);
  *E = int16_t(edges.size());
  for (int16_t i = 0; i < *E; i++)
    if (int16_t err = PutNumber(out->cells, int16_t(i + 1), 0, edges[size_t(i)])) return err;
  if (int16_t err = AddFormEntry(out->form, 0x2000, true, 1, 0, *E)) return err;
  if (PutNumber(k->flagGrid, 0, 0, (k->bins.flags & kBinUpperEdge) ? 1.0 : 0.0)) return kNoMemory;
  return 0;
}

// The counts of series s, with its labels, Pareto order, percentages and
// running sums as the chart asks; 0 or the error.
int16_t CountSeries(int16_t s, Handle input, Handle inputForm, SlickHandles* out, BinContext* k, BinShape* b) {
  Handle data = input;
  int16_t dataColumn = s;
  const bool added = theNumSeries > 1 && !b->ogive && b->ranges && !PoolFits(inputForm);
  const bool distinctAdded = theNumSeries > 1 && !b->ogive && !b->ranges && !PoolFits(inputForm);
  if (distinctAdded) {
    if (int16_t err = AddedDistinctCounts(out->cells, input, inputForm, s, kScratchColumn, &k->pooled)) return err;
    data = k->pooled;
    dataColumn = 1;
  } else if (added) {
    FormEntry e{};
    if (GetFormEntry(inputForm, 0x1001, &e) == 0) dataColumn = e.column;
  } else if (theNumSeries > 1 && !b->ogive) {
    if (int16_t err = ArrangeCellsMaybe(input, inputForm, &k->pooled)) return err;
    data = k->pooled;
    dataColumn = 1;
  } else {
    FormEntry e{};
    if (GetFormEntry(inputForm, int16_t(0x1000 + s), &e) == 0) dataColumn = e.column;
  }
  const int16_t dataLast = LastFilled(data, dataColumn);
  FreqArguments a = b->ranges ? RangeArguments(k->flagGrid, out->cells, data, dataColumn)
                              : DistinctArguments(data, dataColumn);
  tFValue result{0, out->cells.ref, s};
  if (int16_t err = added           ? AddedRangeCounts(k->flagGrid, out->cells, input, inputForm, s, kScratchColumn)
                    : distinctAdded ? 0
                                    : FEFreqFunction(a.list, &result, dataLast))
    return err;
  if (!b->ranges) {
    b->n = b->L = LastFilled(out->cells, 1);
    if (b->n < 0) b->n = b->L = 0;
    b->m = int16_t(b->n + 1);
  }
  if (int16_t err = AddFormEntry(out->form, int16_t(0x1000 + s), true, b->R, s, b->n)) return err;
  if (b->text && s == 1 && !b->ogive) {
    tFValue labels{0, out->cells.ref, 0};
    if (int16_t err = FEFreqLFunction(a.list, &labels, dataLast, b->style)) return err;
    if (int16_t err = AddFormEntry(out->form, 0x2000, true, b->R, 0, b->L)) return err;
  }
  if (theChartType == kParetoKind)
    if (int16_t err = SortPareto(out->cells, b->R, b->n, k->pareto)) return err;
  if (k->ogive & kOgivePercent)
    if (int16_t err = SumToOne(out->cells, out->cells, s, s)) return err;
  if (b->ogive) {
    if (int16_t err = RunningSum(out->cells, out->cells, s, s, k->ogive)) return err;
  } else if (k->ogive & kOgiveCumulativeLine) {
    if (int16_t err = RunningSum(out->cells, out->cells, s, 2, k->ogive)) return err;
    if (int16_t err = AddFormEntry(out->form, int16_t(0x1300 + s), true, b->R, 2, b->m)) return err;
  }
  DisposeDerived(&k->pooled);
  return 0;
}

// An ogive's categories: the ranges named from series 1 (the ogive of
// distinct values ended before the counts), or an empty top cell for open
// ends; then the legend's labels.
int16_t FinishOgive(Handle input, Handle inputForm, SlickHandles* out, BinContext* k, BinShape* b) {
  if (b->text) {
    FormEntry e{};
    const int16_t column = GetFormEntry(inputForm, 0x1001, &e) == 0 ? e.column : int16_t(1);
    FreqArguments a = RangeArguments(k->flagGrid, out->cells, input, column);
    tFValue labels{0, out->cells.ref, 0};
    if (int16_t err = FEFreqLFunction(a.list, &labels, LastFilled(input, column), b->style)) return err;
    if (!b->ends) b->L--;
    if (int16_t err = AddFormEntry(out->form, 0x2000, true, b->R, 0, b->L)) return err;
  } else if (b->ends) {
    if (int16_t err = InsertTopCell(out->cells)) return err;
    if (int16_t err = AddFormEntry(out->form, 0x2000, true, 1, 0, b->L)) return err;
  }
  return AddLegendLabels(out->cells, out->form);
}

int16_t CalcBins(Axis* axis, SlickHandles* out, BinContext* k) {
  const BinInfoRec& bins = k->bins;
  BinShape b;
  b.ranges = bins.method != 0;
  b.ogive = theChartType == kOgiveKind;
  k->flagGrid = CellNewHandle();
  if (!k->flagGrid) return kNoMemory;
  if (int16_t err = AxisToTickHandle(axis, &k->ticks)) return err;
  if (!k->ticks) return kNoMemory;
  int16_t E = 0;
  if (b.ranges)
    if (int16_t err = WriteRangeEdges(out, k, &E)) return err;
  SwitchOutProcessData();
  Handle input = GetSlickCells(), inputForm = GetSlickForm();
  if (!input || !inputForm) return kChartNoGatherList;
  if (int16_t err = FiniteCells(input, &k->finite)) return err;
  input = k->finite;
  if (b.ogive && !b.ranges) return MultiColumnCount(input, out->cells, inputForm, out->form, k->ogive);

  b.ends = (bins.flags & kBinOpenEnds) != 0;
  b.n = int16_t(E + (b.ogive ? 2 : 1));
  b.m = int16_t(E + 2);
  b.L = b.n;
  if (b.ends && b.ogive) b.L = int16_t(E + 1);
  if (!b.ends) b.n -= 2, b.m -= 2, b.L -= 2;
  b.R = b.ranges && !b.ends ? 2 : 1;
  b.text = (bins.flags & kBinTextLabels) != 0;
  b.style = CalcFreqLabel(bins);
  const int16_t lastSeries = b.ogive ? theNumSeries : 1;
  for (int16_t s = 1; s <= lastSeries; s++)
    if (int16_t err = CountSeries(s, input, inputForm, out, k, &b)) return err;
  if (b.ogive)
    if (int16_t err = FinishOgive(input, inputForm, out, k, &b)) return err;
  if (int16_t err = CellTrim(out->cells)) return err;
  return AddHeaderForm(out->form, 1, b.ogive ? theNumSeries : 1);
}

}  // namespace

int16_t GetDefaultBinningOptions(BinInfoRec* record, ChartKind chartKind) {
  record->method = 2;
  record->binCount = 9;
  record->flags = uint8_t((record->flags | kBinAutoMin | kBinAutoMax | kBinAutoStep | kBinOpenEnds) & ~kBinUpperEdge);
  if (chartKind == kHistogramKind || chartKind == kParetoKind) record->flags |= kBinTextLabels;
  if (chartKind == kOgiveKind) record->flags &= uint8_t(~kBinTextLabels);
  record->labelStyle = 0;
  return 1;
}

int16_t GetAscendDescend(uint32_t pareto) {
  bool ascending = (pareto & kParetoAscending) != 0;
  if (CategoryAxisReversed()) ascending = !ascending;
  return ascending ? 1 : 2;
}

int16_t SumToOne(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn) {
  if (int16_t err = PutNumber(target, 0, targetColumn, 0)) return err;
  const int16_t last = LastFilled(source, sourceColumn);
  double sum = 0;
  for (int16_t r = 1; r <= last; r++) {
    tCell cell;
    if (int16_t err = GetCellOrEmpty(source, &cell, r, sourceColumn)) return err;
    if (cell.flags & kCellValue) sum += cell.number.value;
  }
  // A column without counts stays as it is rather than becoming 0 / 0.
  for (int16_t r = last; sum != 0 && r >= 1; r--) {
    tCell cell;
    if (int16_t err = GetCellOrEmpty(target, &cell, r, targetColumn)) return err;
    if (cell.flags & kCellValue) cell.number.value /= sum;
    if (int16_t err = CellBufferSet(target, &cell, r, targetColumn)) return err;
  }
  if (int16_t err = PutEmpty(target, 0, targetColumn)) return err;
  return CellTrim(target);
}

int16_t RunningSum(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn, uint32_t ogive) {
  if (int16_t err = PutNumber(target, 0, targetColumn, 0)) return err;
  const int16_t last = LastFilled(source, sourceColumn);
  double total = 0;
  for (int16_t r = 1; r <= last; r++) {
    tCell cell;
    if (int16_t err = GetCellOrEmpty(source, &cell, r, sourceColumn)) return err;
    if (cell.flags & kCellValue) {
      cell.number.value += total;
      total = cell.number.value;
    } else {
      cell.number.value = total;
    }
    if (int16_t err = CellBufferSet(target, &cell, r, targetColumn)) return err;
  }
  bool reverse = CategoryAxisReversed();
  if (ogive & kOgiveFromOtherEnd) reverse = !reverse;
  for (int16_t r = last < 0 ? 0 : last; r >= 0; r--) {
    tCell cell;
    if (int16_t err = GetCellOrEmpty(target, &cell, r, targetColumn)) return err;
    if (reverse && (cell.flags & kCellValue)) cell.number.value = total - cell.number.value;
    if (int16_t err = CellBufferSet(target, &cell, int16_t(r + 1), targetColumn)) return err;
  }
  if (int16_t err = PutEmpty(target, 0, targetColumn)) return err;
  return CellTrim(target);
}

bool TooManyBins(double start, double end, double width) {
  if (!(width > 0)) return true;
  return Span(start, end) / width > kMostBins;
}

int16_t DoProcBinning(SlickHandles* out) {
  *out = SlickHandles{};
  out->form = NewListHandle(kListSorted);
  out->cells = CellNewHandle();
  BinContext k{};
  int16_t err = (!out->form || !out->cells) ? kNoMemory : 0;
  int16_t e;
  if (!err && (e = GetFormat(kBinInfoItem, 0, 0, &k.bins, sizeof k.bins)) > 0) err = e;
  if (!err && (e = GetFormat(kOgiveOptionsItem, 0, 0, &k.ogive, sizeof k.ogive)) > 0) err = e;
  if (!err && (e = GetFormat(kParetoOptionsItem, 0, 0, &k.pareto, sizeof k.pareto)) > 0) err = e;
  Axis axis = BinToAxis(k.bins);
  if (!err) err = DoScale(&axis, 7, 0, GetHistoMaxMin);
  if (!err && TooManyBins(axis.minimum.get(), axis.maximum.get(), axis.majorStep.get())) err = kChartNotScalable;
  if (!err) HistoAxisToBinInfo(&axis, &k.bins);
  if (!err) err = CalcBins(&axis, out, &k);
  if (!err && (e = SetFormat(kBinInfoItem, 0, 0, &k.bins, sizeof k.bins)) > 0) err = e;
  DisposeDerived(&k.ticks);
  DisposeDerived(&k.pooled);
  DisposeDerived(&k.flagGrid);
  DisposeDerived(&k.finite);
  if (err) {
    DisposeDerived(&out->form);
    DisposeDerived(&out->cells);
  }
  return err;
}
