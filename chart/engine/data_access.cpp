// Pass one over the slick, and the readers of values and categories.
#include "chart/engine/data_access.h"

#include "foundation/chart_kinds.h"
#include "chart/engine/data_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

// Offset of the current chart's gather within theGatherList; 0 means it was not found.
int32_t theGatherOffset;

namespace {

// The type codes that get a record in the data type list; SetDataTypeList compares the high byte
// of each form item's id with them.
constexpr int16_t s_typeSubType[] = {0x1000, 0x2000, 0x4000, 0x1300, 0x1600, 0x1100, 0x1200, 0x1400};
constexpr uint32_t kPercent = 0x400;
constexpr uint32_t kXSorted = 0x40000;
constexpr double kBig = 1e300;

// The entry for series s and category c is at (s - 1) * categories + c - 1 and holds a 1-based
// category number. With 4 categories, series 2 and category 3 use entry 6.
struct XSortRec {
  std::vector<uint16_t> orders;  // theNumSeries blocks of theNumCategories
  int16_t series = 0;
  int16_t categories = 0;
  bool sorted = false;
} theXSort;

bool IsValueType(int16_t code) { return (code & 0x7000) == 0x1000; }

bool Stacked() { return (theGeneral.flags & kGeneralStacked) != 0; }

// The slots of the current pass's extent: 0 base, 3 overlay.
int Half() { return AmIAnOverlay() ? 3 : 0; }

int16_t ReadType(int16_t code, DataTypeRec* rec) {
  return GetListItem(theDataTypeList, 0, code, rec, sizeof *rec);
}
int16_t WriteType(int16_t code, const DataTypeRec& rec) {
  return SetListItem(theDataTypeList, 0, code, &rec, sizeof rec);
}

// The grid a run of the slick lies in: the slick's own cells, or its sheet's
// for a run read in place.
Handle SlickGrid(Handle cells, const FormEntry& e) { return (e.flags & kFormInSheet) ? GetSlickSheetCells() : cells; }

// A cell of a run of the slick: in the slick's cells, or read in place in its
// sheet as the copy would read.
int16_t ReadSlickCell(Handle cells, const FormEntry& e, tCell* cell, int16_t row, int16_t column) {
  if (!(e.flags & kFormInSheet)) return CellGet(cells, cell, row, column);
  Handle sheet = SlickGrid(cells, e);
  return sheet ? CellGetAsCopied(sheet, cell, row, column) : int16_t(kChartCannotStore);
}

// Flag 1 means the series runs along a row, otherwise it runs down a column. From row 5, column 2,
// category 3 is at row 5, column 4 with the flag and at row 7, column 2 without it.
int16_t CellOf(const FormEntry& e, int16_t c, int16_t* row, int16_t* column) {
  *row = (e.flags & 1) ? e.row : int16_t(e.row + c - 1);
  *column = (e.flags & 1) ? int16_t(e.column + c - 1) : e.column;
  return 0;
}

// A number of the series' category c; false when the cell holds none.
bool NumberAt(Handle cells, const FormEntry& e, int16_t c, double* v) {
  int16_t row, column;
  CellOf(e, c, &row, &column);
  tCell cell;
  if (ReadSlickCell(cells, e, &cell, row, column) != 0 || !isOKNumber(&cell)) return false;
  *v = cell.number.value;
  return true;
}

// The pointer holds only while the array's block stays in place, so take it again from the handle
// after calls that may allocate.
double* Sums(Handle array) { return reinterpret_cast<double*>(*array); }

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The numbers of the series' categories 1 to e.count read in one pass, NaN
// where NumberAt finds none (a text, even one a damaged grid flags as a value
// too, is none). False where the series must be read a cell at a time: a
// fault in the grid.
bool LineNumbers(Handle cells, const FormEntry& e, std::vector<double>* out) {
  cells = SlickGrid(cells, e);
  if (!cells) return false;
  const int32_t count = std::max<int32_t>(e.count, 0);
  // The spare entry keeps data() pointing at real storage when the series has no cells.
  std::vector<CellNumber> line(size_t(count) + 1);
  int16_t row, column;
  CellOf(e, 1, &row, &column);
  if (CellNumbersOfLine(cells, CellLine{row, column, !(e.flags & 1)}, count, line.data()) != 0) return false;
  out->assign(size_t(count), kNone);
  for (int32_t k = 0; k < count; k++) {
    const CellNumber& n = line[size_t(k)];
    if ((n.flags & kCellValue) && !(n.flags & kCellText) && std::isfinite(n.value)) (*out)[size_t(k)] = n.value;
  }
  return true;
}

// The same numbers, read a cell at a time where one pass cannot be had.
std::vector<double> SeriesNumbers(Handle cells, const FormEntry& e) {
  std::vector<double> numbers;
  if (LineNumbers(cells, e, &numbers)) return numbers;
  numbers.assign(size_t(std::max<int16_t>(e.count, 0)), kNone);
  for (int16_t c = 1; c <= e.count; c++) {
    double v;
    if (NumberAt(cells, e, c, &v)) numbers[size_t(c - 1)] = v;
  }
  return numbers;
}

// The text of a series name or category label cell, empty when it holds none.
std::string NameOf(int16_t type, int16_t index) {
  DataAccessRec r{};
  tCell cell;
  if (InitGetCategory(&r, type, 0) != 0 || GetCategory(&r, index, &cell) != 0) return std::string();
  if (!(cell.flags & kCellText)) return std::string();
  // strnlen bounds the read, as a text that fills the whole field may have no terminator.
  return std::string(cell.text, strnlen(cell.text, sizeof cell.text));
}

// Adds a value to a stack; the first stack to pass the largest double is
// kept as the place a refusal names.
void AddToStack(double* stack, double v, int16_t series, int16_t category) {
  *stack += v;
  if (std::isfinite(*stack) || theStackOverflow.series) return;
  theStackOverflow.series = series;
  theStackOverflow.category = category;
  // The stack pointer must not be used from here on: NameOf reads cells and may build the slick,
  // which can move memory. The callers take a fresh pointer for the next category. Series count
  // from 1, so a nonzero series marks the place as taken until DoPass1 clears it.
  theStackOverflow.seriesName = NameOf(0x4000, series);
  theStackOverflow.categoryName = NameOf(0x2000, category);
}

// Takes the sums array that is already there, so a series adds to the stacks of those before it,
// and makes one only when there is none.
int16_t PassArray(Handle* array) {
  GetStackedMax(array);
  if (*array) return 0;
  return InitStackedMax(array);
}

// In a stacked chart only the plain type 0x1000 is summed: key 0x1003 passes the mask, 0x1303 does
// not. In other charts sums are needed only for series summation, percent plotting or a format
// item whose mode TestPercent accepts.
bool NeedsStackedMax(int16_t key) {
  if (Stacked()) return (key & 0xF00) == 0;
  if (theGeneral.flags & (kGeneralSeriesSummation | kPercent)) return true;
  for (int16_t id : {77, 76, 75, 243, 244, 222})
    if (TestPercent(id)) return true;
  return false;
}

// Merges one series into the extent of its type, then adds its numbers to the category stacks if
// those are needed. The key is type plus series, so 0x1302 is series 2 of type 0x1300. The record
// is read, widened and written back, which is why DoPass1 must reset it before the first series.
int16_t DoCategorySummations(Handle cells, int16_t key, const FormEntry& e, int16_t s, int16_t first) {
  int16_t code = int16_t(key & 0xFF00);
  DataTypeRec rec;
  if (int16_t err = ReadType(code, &rec)) return err;
  int h = Half();
  double lo = rec.slot[h].get(), hi = rec.slot[h + 1].get(), pos = rec.slot[h + 2].get();
  // The series' own extent is read once while its cells stay as they are;
  // taken with the others' it gives the very extent a walk over them all does.
  SeriesExtent own{kBig, -kBig, kBig};
  std::vector<double> numbers;
  bool read = false;
  // The cells are read at the first request and then reused by both loops; when the extent was
  // kept and no stack is needed, they are not read at all. Callers must keep c within 1 to
  // e.count.
  auto numberAt = [&](int16_t c, double* v) {
    if (!read) numbers = SeriesNumbers(cells, e), read = true;
    *v = numbers[size_t(c - 1)];
    return !std::isnan(*v);
  };
  if (!KeptSeriesExtent(key, &own)) {
    for (int16_t c = 1; c <= e.count; c++) {
      double v;
      if (!numberAt(c, &v)) continue;
      own.lo = std::min(own.lo, v);
      own.hi = std::max(own.hi, v);
      if (v > 0) own.pos = std::min(own.pos, v);
    }
    KeepSeriesExtent(key, own);
  }
  lo = std::min(lo, own.lo);
  hi = std::max(hi, own.hi);
  pos = std::min(pos, own.pos);
  rec.slot[h].set(lo);
  rec.slot[h + 1].set(hi);
  rec.slot[h + 2].set(pos);
  if (int16_t err = WriteType(code, rec)) return err;
  if (!NeedsStackedMax(key)) return 0;
  Handle array;
  if (int16_t err = PassArray(&array)) return err;
  // In the floating stacked kinds the negative numbers of the first series are left out of the
  // stacks, though they still count in the extent.
  bool floating = (theChartType == kFloatingStackedColumnKind || theChartType == kFloatingStackedBarKind) && s == first;
  // Positive stacks take the first theNumCategories entries and negative ones the next as many:
  // with 4 categories, -3 in category 2 goes to entry 5. Without the second bound a longer series
  // would add its positive numbers to the negative stacks.
  for (int16_t c = 1; c <= e.count && c <= theNumCategories; c++) {
    double v;
    if (!numberAt(c, &v)) continue;
    if (v >= 0)
      AddToStack(&Sums(array)[c - 1], v, s, c);
    else if (!floating)
      AddToStack(&Sums(array)[theNumCategories + c - 1], v, s, c);
  }
  return WriteType(code, rec);
}

// Here the extent is that of the running total along one series, not of the single numbers. The
// numbers 5, -2, 4 give totals 5, 3, 7, so hi is 7 and lo is 3. A series without numbers leaves hi
// at -1e300 and lo at 1e300, which do not widen the extent.
int16_t DoSeriesSummations(Handle cells, int16_t key, const FormEntry& e, int16_t s, int16_t first) {
  int16_t code = int16_t(key & 0xFF00);
  DataTypeRec rec;
  if (int16_t err = ReadType(code, &rec)) return err;
  double t = 0, hi = -kBig, lo = kBig;
  for (int16_t c = 1; c <= e.count; c++) {
    double v;
    if (!NumberAt(cells, e, c, &v)) continue;
    t += v;
    hi = std::max(hi, t);
    lo = std::min(lo, t);
  }
  Handle array;
  if (int16_t err = PassArray(&array)) return err;
  double* a = Sums(array);
  a[0] = hi;
  // The high of series s goes to entry s and its low to entry theNumCategories + s: with 3
  // categories, series 2 uses entries 2 and 5. A series past the bounds is not stored.
  if (s < theNumCategories + 2) a[s] = hi;
  if (theNumCategories + s < 2 * (std::max(theNumSeries, theNumCategories) + 2)) a[theNumCategories + s] = lo;
  int h = Half();
  rec.slot[h].set(std::min(rec.slot[h].get(), lo));
  rec.slot[h + 1].set(std::max(rec.slot[h + 1].get(), a[0]));
  if (s == first) rec.slot[h + 2].set(lo);
  return WriteType(code, rec);
}

// The total runs on through all series of a category and into the next category; only hi and lo
// start again, from the total reached so far. Two series holding 1, 3 and 2, -1 give category 1 a
// high of 3 and a low of 0, and category 2 a high of 6 and a low of 3.
int16_t DoStackedSeriesSummations(Handle cells, int16_t key, const FormEntry& e, int16_t first, int16_t last) {
  int16_t code = int16_t(key & 0xFF00);
  DataTypeRec rec;
  if (int16_t err = ReadType(code, &rec)) return err;
  Handle array;
  if (int16_t err = PassArray(&array)) return err;
  double* a = Sums(array);
  int32_t length = 2 * (std::max(theNumSeries, theNumCategories) + 2);
  double total = 0, hi = 0, lo = 0;
  for (int16_t c = 1; c <= e.count; c++) {
    hi = lo = total;
    for (int16_t t = first; t <= last; t++) {
      // The other series are reached by stepping t - 1 rows or columns from this entry, not
      // through their own form entries, so this counts on series lying side by side.
      FormEntry at = e;
      if (e.flags & 1) {
        at.row = int16_t(e.row + t - 1);
      } else {
        at.column = int16_t(e.column + t - 1);
      }
      double v;
      if (!NumberAt(cells, at, c, &v)) continue;
      total += v;
      hi = std::max(hi, total);
      lo = std::min(lo, total);
    }
    a[0] = hi;
    if (c < length) a[c] = hi;
    if (theNumCategories + c < length) a[theNumCategories + c] = lo;
  }
  int h = Half();
  rec.slot[h].set(lo);
  rec.slot[h + 1].set(hi);
  rec.slot[h + 2].set(lo > 0 ? lo : 0);
  return WriteType(code, rec);
}

// Runs one type over the series of the current half, main or overlay, and picks the way of summing
// from the general flags. A series whose form entry cannot be read is skipped, while an error in
// summing ends the pass.
int16_t Pass1Series(Handle form, Handle cells, int16_t code) {
  int16_t first = GetPass1FirstSeries(code), last = GetPass1LastSeries(code);
  for (int16_t s = first; s <= last; s++) {
    FormEntry e;
    if (GetFormEntry(form, int16_t(code + s), &e) != 0) continue;
    int16_t err;
    if (!(theGeneral.flags & kGeneralSeriesSummation))
      err = DoCategorySummations(cells, int16_t(code + s), e, s, first);
    else if (Stacked())
      err = DoStackedSeriesSummations(cells, int16_t(code + s), e, first, last);
    else
      err = DoSeriesSummations(cells, int16_t(code + s), e, s, first);
    if (err) return err;
  }
  return 0;
}

// Codes of the data type list in ascending order.
std::vector<int16_t> TypeCodes() {
  std::vector<int16_t> codes;
  uint16_t n = GetListCount(theDataTypeList, 0);
  for (int16_t i = 1; i <= int16_t(n); i++) {
    int16_t id;
    if (GetNthOffset(theDataTypeList, 0, i, &id)) codes.push_back(id);
  }
  return codes;
}

// Turns a position in the sorted order into the category stored in the cells. With X values 10,
// 30, 20 the order is 2, 3, 1, so position 1 reads category 2. Apply it once only to a given
// number, since a second pass would permute it again; anything outside the sorted table comes back
// unchanged.
int16_t AdjustCatForSort(const DataAccessRec* r, int16_t c) {
  if (!(theGeneral.flags & kXSorted) || !theXSort.sorted || !(r->flags & 1)) return c;
  int16_t s = r->series < 1 ? 1 : r->series;  // a reader without series follows series 1
  if (s > theXSort.series || c < 1 || c > theXSort.categories) return c;
  return int16_t(theXSort.orders[size_t(s - 1) * size_t(theXSort.categories) + size_t(c - 1)]);
}

// Organization charts and kind 37 take no data form (InitSlick makes none),
// so there are no values to scan.
bool Formless() { return theChartType == kOrgKind || theChartType == kBulletKind; }

}  // namespace

int16_t SetGatherOffset() {
  theGatherOffset = GatherOffsetOf(theGatherList, theChartID);
  // The current chart has no gather at offset 0, so that value is a failure: the list's own error
  // if it set one, else the missing item.
  return theGatherOffset ? 0 : ListError ? ListError : int16_t(kListNoItem);
}

int16_t SetChart() { return GetListItem(theChartList, 0, theChartID, &theChart, sizeof theChart); }

// Replaces the current chart's data type list by one with a zeroed record for each known type in
// the slick's form. The slick must therefore exist first, except for the formless kinds, which get
// an empty list.
int16_t SetDataTypeList(ChartKind, int16_t) {
  if (theDataTypeList) mem::DisposeHandle(theDataTypeList);
  theDataTypeList = nullptr;
  mem::OwnedHandle ownedList(NewListHandle(kListSorted));
  const Handle list = ownedList.Get();
  if (!list) return ListError ? ListError : int16_t(kChartNoMemory);
  Handle form = GetSlickForm();
  int16_t err = form || Formless() ? 0 : int16_t(kChartCannotStore);
  for (int16_t i = 1; !err && form && i <= int16_t(GetListCount(form, 0)); i++) {
    int16_t id;
    if (!GetNthOffset(form, 0, i, &id)) continue;
    int16_t code = int16_t(id & 0xFF00);
    // Several form items share a code, as 0x1001 and 0x1002 both give 0x1000; the later ones just
    // set the same zero record again. Ids that match no code, such as the head item 1, add
    // nothing.
    for (int16_t t : s_typeSubType) {
      if (t != code) continue;
      DataTypeRec zero{};
      err = SetListItem(list, 0, code, &zero, sizeof zero);
    }
  }
  if (!err) {
    theChart.dataTypeList = list;
    err = SetListItem(theChartList, 0, theChartID, &theChart, sizeof theChart);
  }
  if (err) {
    // ownedList frees the new list on return, so theChart must not go on pointing at it.
    theChart.dataTypeList = nullptr;
    return err;
  }
  // Only now does the list pass to the globals; until here ownedList disposes of it on each way
  // out.
  theDataTypeList = ownedList.Release();

  return 0;
}

// The count is the first 16-bit number of form item 1, except for the kinds fixed at one series.
// It must be set before SetNumCategories, whose search runs over theNumSeries.
int16_t SetNumSeries() {
  if (theChartType == kPieKind || theChartType == kOrgKind || theChartType == kBulletKind) {
    theNumSeries = 1;
    return 0;
  }
  int16_t head[2] = {};
  Handle form = GetSlickForm();
  if (!form) return kChartCannotStore;
  if (int16_t err = GetListItem(form, 0, 1, head, sizeof head)) return err;
  theNumSeries = head[0];
  return 0;
}

// The category count is the length of the longest value series or of the label run 0x2000,
// whichever is greater: series of 3 and 5 cells with 4 labels give 5. The global is written only
// after each lookup has succeeded or found no item, so an error leaves the old count.
int16_t SetNumCatFromSeries() {
  Handle form = GetSlickForm();
  if (!form) return kChartCannotStore;
  int16_t most = 0;
  FormEntry e;
  for (int16_t code : TypeCodes()) {
    if (!IsValueType(code)) continue;
    for (int16_t s = 1; s <= theNumSeries; s++) {
      int16_t err = GetFormEntry(form, int16_t(code + s), &e);
      if (err == kListNoItem) continue;  // a series without data of this kind
      if (err) return err;
      most = std::max(most, e.count);
    }
  }
  int16_t err = GetFormEntry(form, 0x2000, &e);
  if (err == 0) most = std::max(most, e.count);
  else if (err != kListNoItem) return err;
  theNumCategories = most;
  return 0;
}

int16_t SetNumCategories() {
  if (theChartType == kOrgKind || theChartType == kBulletKind) return 0;
  if (int16_t err = SetNumCatFromSeries()) return err;
  // The count is already stored when this refusal is returned.
  if (theNumCategories < 2 && theChartType == kAreaKind) return kTooFewCategories;
  return 0;
}

StackOverflowPlace theStackOverflow;
StackOverflowPlace theValueBeyondBox;
double theBoxLimit = 0;

// Searches series by series, within each in the order of dataTypes, and reports the first finite
// number whose size is above the limit; one equal to it passes. The reader gets no axis, so
// GetRawValue does not leave out zero and negative numbers as it would on a log axis.
bool FindValueBeyond(std::initializer_list<int16_t> dataTypes, double limit, StackOverflowPlace* at) {
  for (int16_t series = 1; series <= theNumSeries; series++)
    for (int16_t type : dataTypes) {
      DataAccessRec reader{};
      if (InitGetValue(&reader, type, series, nullptr) != 0) continue;
      for (int16_t category = 1; category <= theNumCategories; category++) {
        tCell cell{};
        if (GetRawValue(&reader, category, &cell) != 0 || !isOKNumber(&cell)) continue;
        const double v = cell.number.value;
        if (!std::isfinite(v) || std::fabs(v) <= limit) continue;
        *at = StackOverflowPlace{series, category, NameOf(0x4000, series), NameOf(0x2000, category)};
        return true;
      }
    }
  return false;
}

// Rebuilds the extents and stacks of all value types, for the main chart and its overlay. It needs
// the slick and the data type list in place, and on an error the types not yet reached keep their
// former records.
int16_t DoPass1() {
  theStackOverflow = StackOverflowPlace{};
  theValueBeyondBox = StackOverflowPlace{};
  if (Formless()) return 0;
  Handle form = GetSlickForm();
  Handle cells = GetSlickCells();
  if (!form || !cells || !theDataTypeList) return kChartCannotStore;
  for (int16_t code : TypeCodes()) {
    if (!IsValueType(code)) continue;
    DataTypeRec rec;
    // Both halves start with lo above hi, so that the first ordinary number replaces both.
    for (int h : {0, 3}) {
      rec.slot[h].set(kBig);
      rec.slot[h + 1].set(-kBig);
      rec.slot[h + 2].set(kBig);
    }
    if (int16_t err = WriteType(code, rec)) return err;
    bool wasIn = AmIAnOverlay();
    if (int16_t err = Pass1Series(form, cells, code)) return err;
    if (IsThereAnOverlay()) {
      if (wasIn) {
        SwitchOutOverlay();
        // The error is held until the overlay state is switched back; returning at once would
        // leave the other half current for the code that follows.
        int16_t err = Pass1Series(form, cells, code);
        SwitchInOverlay();
        if (err) return err;
      } else {
        SwitchInOverlay();
        int16_t err = Pass1Series(form, cells, code);
        SwitchOutOverlay();
        if (err) return err;
      }
    }
  }
  return 0;
}

// A half that no series reached still has DoPass1's starting values, lo 1e300 and hi -1e300, so
// check lo against hi before using them. On an error the outputs are not written.
int16_t GetDataExtent(int16_t code, int16_t overlay, double* lo, double* hi, double* pos) {
  DataTypeRec rec;
  if (!theDataTypeList) return kListNoItem;
  if (int16_t err = ReadType(int16_t(code & 0xFF00), &rec)) return err;
  int h = overlay ? 3 : 0;
  *lo = rec.slot[h].get();
  *hi = rec.slot[h + 1].get();
  *pos = rec.slot[h + 2].get();
  return 0;
}

// Prepares a reader for GetCategory. Flag 1 lets it follow the X sort; series names do not,
// because their index is a series and not a category. For types in the 0x3000 group the series
// comes from the low byte, so 0x3002 follows the order of series 2.
int16_t InitGetCategory(DataAccessRec* r, int16_t type, int16_t series) {
  r->series = (type & 0x7000) == 0x3000 ? int16_t(type & 0xFF) : series;
  bool names = (type & 0x7000) == 0x4000;
  bool pareto = theChartType == kParetoKind && (type & 0xF00) == 0x300;
  r->flags = names || pareto ? 0 : 1;
  Handle form = GetSlickForm();
  if (!form) return kChartCannotStore;
  return GetFormEntry(form, int16_t(type + series), &r->form);
}

int16_t GetCategory(DataAccessRec* r, int16_t c, tCell* cell) {
  c = AdjustCatForSort(r, c);
  if (c > r->form.count || c < 1) return kNoSuchCategory;
  // The slick may not be loaded yet; it is then built for the current chart, so a read can fail
  // with InitSlick's error.
  Handle cells = s_slick.cells;
  if (!cells) {
    if (int16_t err = InitSlick(theChartID, 1)) return err;
    cells = s_slick.cells;
    if (!cells) return kChartCannotStore;
  }
  int16_t row, column;
  CellOf(r->form, c, &row, &column);
  int16_t err = ReadSlickCell(cells, r->form, cell, row, column);
  // A run may reach past the edge of the grid; such a cell reads as empty and counts as success.
  if (err == kCellOutside) {
    *cell = tCell{};
    return 0;
  }
  if (!(cell->flags & (kCellText | kCellValue))) {
    cell->flags = 0;
    cell->text[0] = 0;
  }
  return err;
}

int16_t InitGetValue(DataAccessRec* r, int16_t type, int16_t series, const Axis* axis) {
  r->axis = axis;
  return InitGetCategory(r, type, series);
}

int16_t isOKNumber(const tCell* cell) {
  // Infinities and NaN stay in their cells; a chart skips them as it skips
  // an empty cell.
  return (cell->flags & kCellValue) && std::isfinite(cell->number.value) ? 1 : 0;
}

// Returns 0 for a value to plot, 1 for one to skip and another code for an error. The cell comes
// back holding the plotted value, while the raw one stays in the reader.
int16_t GetValue(DataAccessRec* r, int16_t c, tCell* cell) {
  r->previousRaw = r->raw;
  r->previousPlotted = r->plotted;
  if (int16_t err = GetCategory(r, c, cell)) return err;
  double raw = cell->number.value, plotted = raw;
  if (!isOKNumber(cell)) return 1;
  if (theGeneral.flags & kPercent) {
    Handle array = nullptr;
    int16_t err = GetStackedMax2(&array, AmIAnOverlay() ? 1 : 0);
    if (err) return err;
    // The sums are stored by category in cell order, so the sorted position has to be mapped
    // before the lookup. A raw 3 in a category summing to 12 plots as 0.25, and on a log axis the
    // logarithm is taken of that share.
    int16_t at = AdjustCatForSort(r, c);
    double sum = Sums(array)[at - 1];
    // A category summing to zero has no share to plot.
    if (sum == 0 || !std::isfinite(sum)) return 1;
    plotted = raw / sum;
  }
  if (r->axis && (r->axis->options & kAxisLog)) plotted = chLog10(plotted);
  // The pair is stored before the tests on sign, so a value refused below still becomes the
  // previous one at the next call.
  r->raw.set(raw);
  r->plotted.set(plotted);
  if ((theChartType == kPieKind || theChartType == kStackedPieKind || theChartType == kMultiPieKind) && plotted <= 0)
    return 1;
  if (Stacked() && !(theGeneral.flags & kGeneralStackedMayBeNegative) && plotted <= 0) return 1;
  cell->number.value = plotted;
  return isOKNumber(cell) ? 0 : 1;
}

// Gives in one go what GetValue would answer for categories 1 to count. On false the answers are
// only zero-filled and mean nothing: the caller has to go through GetValue instead.
bool GetSeriesValues(DataAccessRec* r, int16_t count, SeriesValues* out) {
  out->answer.assign(size_t(std::max<int16_t>(count, 0)), 0);
  out->value.assign(out->answer.size(), 0);
  std::vector<double> numbers;
  if (!s_slick.cells || !LineNumbers(s_slick.cells, r->form, &numbers)) return false;
  Handle sums = nullptr;
  if ((theGeneral.flags & kPercent) && GetStackedMax2(&sums, AmIAnOverlay() ? 1 : 0) != 0) return false;
  const bool log = r->axis && (r->axis->options & kAxisLog);
  const bool positive = theChartType == kPieKind || theChartType == kStackedPieKind || theChartType == kMultiPieKind ||
                        (Stacked() && !(theGeneral.flags & kGeneralStackedMayBeNegative));
  // GetValue's steps for each category, on the numbers read. The reader
  // keeps the last raw and plotted pair set and, as previous, the pair it
  // held before the last category.
  struct Pair {
    bool set = false;
    double raw = 0, plotted = 0;
  } last, beforeLast;
  for (int16_t c = 1; c <= count; c++) {
    int16_t& answer = out->answer[size_t(c - 1)];
    // Taken before the last category is handled, as GetValue saves its previous pair on entry. For
    // 5, empty, 7 this holds 5 while last ends as 7.
    if (c == count) beforeLast = last;
    const int16_t at = AdjustCatForSort(r, c);
    if (at > r->form.count || at < 1) {
      answer = kNoSuchCategory;
      continue;
    }
    const double raw = numbers[size_t(at - 1)];
    double plotted = raw;
    answer = 1;
    if (std::isnan(raw)) continue;
    if (sums) {
      const double sum = Sums(sums)[at - 1];
      if (sum == 0 || !std::isfinite(sum)) continue;
      plotted = raw / sum;
    }
    if (log) plotted = chLog10(plotted);
    last = Pair{true, raw, plotted};
    if (positive && plotted <= 0) continue;
    out->value[size_t(c - 1)] = plotted;
    answer = std::isfinite(plotted) ? 0 : 1;
  }
  if (count < 1) return true;
  // The reader's old pair must be saved before raw and plotted are overwritten; it remains the
  // previous one if no category before the last set a pair.
  r->previousRaw = r->raw;
  r->previousPlotted = r->plotted;
  if (beforeLast.set) r->previousRaw.set(beforeLast.raw), r->previousPlotted.set(beforeLast.plotted);
  if (last.set) r->raw.set(last.raw), r->plotted.set(last.plotted);
  return true;
}

int16_t GetRawValue(DataAccessRec* r, int16_t c, tCell* cell) {
  if (int16_t err = GetCategory(r, c, cell)) return err;
  if (!isOKNumber(cell)) return 1;
  if (r->axis && (r->axis->options & kAxisLog) && cell->number.value <= 0) return 1;
  return 0;
}

int16_t SumSeries(int16_t type, int16_t series, double* sum) {
  long double wide = 0;
  const int16_t err = WideSumSeries(type, series, &wide);
  *sum = double(wide);
  return err;
}

// Adds sizes without sign, so -2 and 5 give 7; cells without a number add nothing. A category that
// cannot be read ends the sum with its error, and *sum keeps what was added so far.
int16_t WideSumSeries(int16_t type, int16_t series, long double* sum) {
  DataAccessRec r{};
  *sum = 0;
  if (int16_t err = InitGetCategory(&r, type, series)) return err;
  for (int16_t c = 1; c <= theNumCategories; c++) {
    tCell cell;
    int16_t err = GetCategory(&r, c, &cell);
    if (err) return err;
    if (isOKNumber(&cell)) *sum += std::fabs(cell.number.value);
  }
  return 0;
}

// Builds the order AdjustCatForSort reads, one block for each series. The series and category
// counts must be set before, and it has to run again when they or the X values change.
int16_t InitXSort() {
  if (!(theGeneral.flags & kXSorted)) return 0;
  CleanXSort();
  int16_t n = theNumCategories;
  theXSort.series = theNumSeries;
  theXSort.categories = n;
  theXSort.orders.assign(size_t(theNumSeries) * size_t(n), 0);
  for (int16_t s = 1; s <= theNumSeries; s++) {
    uint16_t* order = theXSort.orders.data() + size_t(s - 1) * size_t(n);
    // Each block starts in stored order, which a series without X data keeps.
    for (int16_t p = 0; p < n; p++) order[p] = uint16_t(p + 1);
    DataAccessRec r{};
    if (InitGetCategory(&r, 0x1000, s) != 0) continue;
    r.flags = 0;
    // Numbers first by X descending (equal X: the later category first),
    // then the cells without a number, then categories past the series' end.
    struct Key {
      int rank;
      double x;
    };
    std::vector<Key> keys(size_t(n) + 1);
    std::vector<double> numbers;
    if (s_slick.cells && LineNumbers(s_slick.cells, r.form, &numbers)) {
      for (int16_t c = 1; c <= n; c++) {
        const double v = c <= r.form.count ? numbers[size_t(c - 1)] : 0;
        keys[size_t(c)] = c > r.form.count ? Key{2, 0} : std::isnan(v) ? Key{1, 0} : Key{0, v};
      }
    } else {
      for (int16_t c = 1; c <= n; c++) {
        tCell cell;
        int16_t err = GetCategory(&r, c, &cell);
        keys[size_t(c)] = err == kNoSuchCategory ? Key{2, 0} : isOKNumber(&cell) ? Key{0, cell.number.value} : Key{1, 0};
      }
    }
    // X values 10, 30, 20, 30 come out as categories 4, 2, 3, 1. Cells of equal rank without a
    // number compare as equal, so the stable sort keeps them in their stored order.
    const auto before = [&](uint16_t a, uint16_t b) {
      const Key &ka = keys[a], &kb = keys[b];
      if (ka.rank != kb.rank) return ka.rank < kb.rank;
      if (ka.rank != 0) return false;
      if (ka.x != kb.x) return ka.x > kb.x;
      return a > b;
    };
    // X in rising order, the usual case, sorts to the categories reversed:
    // each strictly before the next leaves no tie whose order could differ.
    bool reversed = n > 1;
    for (int16_t c = n; c > 1 && reversed; c--) reversed = before(uint16_t(c), uint16_t(c - 1));
    if (reversed)
      std::reverse(order, order + n);
    else
      std::stable_sort(order, order + n, before);
  }
  // Set only after all blocks are filled, so reads made while sorting are not mapped through
  // unfinished orders.
  theXSort.sorted = true;
  return 0;
}

// The flag has to fall together with the orders: the kept series and category counts alone would
// let AdjustCatForSort index an empty table.
void CleanXSort() {
  theXSort.orders.clear();
  theXSort.sorted = false;
}

int16_t GetDataSheetID() {
  Range r;
  if (GetFirstRange(theGatherList, &r, GatherOffsetOf(theGatherList, theChartID)) != 0) return -1;
  return r.sheet;
}

int16_t GetFirstRangeTop() {
  const int32_t gather = theGatherList ? GatherOffsetOf(theGatherList, theChartID) : 0;
  if (!gather) return -1;
  const int32_t size = GetItemSize(theGatherList, gather, kGatherX);
  // The item is a 2-byte count followed by Range records, so a shorter one cannot hold even the
  // first range.
  if (size < int32_t(2 + sizeof(Range))) return -1;
  std::vector<uint8_t> item(size_t(size), 0);
  if (GetListItem(theGatherList, gather, kGatherX, item.data(), size) != 0) return -1;
  int16_t count = 0;
  std::memcpy(&count, item.data(), 2);
  if (count < 1) return -1;
  Range first{};
  std::memcpy(&first, item.data() + 2, sizeof first);
  return first.top;
}

int16_t TestPercent(int16_t id) {
  uint8_t rec[58] = {};
  // Only a positive result counts as a failure; after zero or a negative one the mode byte of the
  // record is still tested.
  if (GetFormat(id, 0, 0, rec, sizeof rec) > 0) return 0;
  int8_t mode = int8_t(rec[37]);
  return mode == 2 || mode == 4 || mode == 5 || mode == 8 ? 1 : 0;
}
