// Frequencies, percentiles and the date-time fill (see frequencies.h).
#include "formula/frequencies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "formula/format_value.h"
#include "formula/formatengine.h"
#include "formula/formula_messages.h"
#include "formula/function_cells.h"
#include "foundation/cellgrid.h"
#include "foundation/dates.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "foundation/maths.h"
#include "foundation/sorting.h"
#include "foundation/unitext.h"
#include "platform/cf/locale.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr int16_t kBadArgumentCount = 2854;
constexpr int16_t kNoNumber = 2856;
constexpr int16_t kZeroStep = 2862;
constexpr int16_t kBadUnit = 2863;
constexpr int16_t kNoMemory = 2000;
constexpr int32_t kListBlocking = 80;
constexpr int16_t kMiscStrings = 2081;
constexpr int16_t kBetweenItem = 9;

const double* Doubles(const tFillHandleControl& list) {
  return reinterpret_cast<const double*>(*list.handle);
}

int16_t LabelFormat(const tCell& cell) {
  return (cell.flags & kCellFormat) ? cell.number.formatCode : 0;
}

std::string Formatted(double value, int16_t code) {
  char text[256];
  FormatValue(value, uint16_t(code), text);
  return text;
}

std::string Token(int16_t token) {
  char text[256] = {0};
  CatUTF8TokenString(text, sizeof text, token);
  return text;
}

std::string BetweenWord() {
  unsigned char item[256] = {0};
  QPGetIndString(item, kMiscStrings, kBetweenItem);
  return std::string(reinterpret_cast<const char*>(item + 1), item[0]);
}

// The thousands separator of the locale, which parts the bounds of a bin.
std::string Separator() {
  char c = ',';
  if (Intl0Stuff && mem::GetSize(Intl0Stuff) >= int32_t(sizeof(cf::Intl0Rec)))
    c = char(reinterpret_cast<const cf::Intl0Rec*>(*Intl0Stuff)->thousSep);
  return (uint8_t(c) < 0x80 && c != 0) ? std::string(1, c) : Token(tokenComma);
}

int16_t WriteText(tFValue* result, int32_t row, const std::string& text) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellText;
  size_t n = std::min<size_t>(text.size(), 255);
  std::memcpy(cell.text, text.data(), n);
  cell.text[n] = 0;
  return CellBufferSet(Handle(result->grid), &cell, int16_t(row), result->column);
}

int16_t WriteCounts(tFValue* result, const std::vector<uint16_t>& counts) {
  for (size_t i = 0; i < counts.size(); i++)
    if (int16_t err = WritePlain(result, int32_t(i + 1), counts[i])) return err;
  return 0;
}

// The bin whose entry is close to value (found) or the count of entries
// below it.
int32_t Bisect(const double* list, int32_t count, double value, bool* found) {
  int32_t low = 0, high = count - 1;
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    if (IsClose(value, list[middle])) {
      *found = true;
      return middle;
    }
    if (value > list[middle]) low = middle + 1;
    else high = middle - 1;
  }
  *found = false;
  return low;
}

}  // namespace

int32_t doubleInsertComp(Handle list, const void* value, int16_t index) {
  if (!value) return int32_t(index) * 8;
  double v, entry;
  std::memcpy(&v, value, 8);
  std::memcpy(&entry, *list + int32_t(index) * 8, 8);
  if (IsClose(v, entry)) return 0;
  return v > entry ? 1 : -1;
}

void PutInABin(const double* list, uint16_t* counts, int32_t count, double value, int16_t side) {
  bool found;
  int32_t k = Bisect(list, count, value, &found);
  if (found) counts[side == -1 ? k + 1 : k]++;
  else if (side != 0) counts[k]++;
}

int16_t FEFreqNoBounds(const tFValue* arguments, tFValue* result, int16_t lastRow, int16_t labels,
                       int16_t labelMode) {
  const tFValue* data = &arguments[1];
  OwnedFill owned;
  tFillHandleControl& list = *owned.Get();
  if (!InitFillHandle(&list, kListBlocking)) return kNoMemory;
  int16_t format = 0;
  tCell cell;
  double x;
  if (NumberAt(data, 1, &x, &cell)) format = LabelFormat(cell);
  int16_t err = 0;
  for (int32_t r = 1; r <= lastRow && !err; r++)
    if (NumberAt(data, r, &x)) err = OrderedInsertInHandle(&list, &x, 8, doubleInsertComp, 0);
  int32_t count = list.recordCount;
  if (!err && !labels) {
    std::vector<uint16_t> counts(size_t(count), 0);
    for (int32_t r = 1; r <= lastRow; r++)
      if (NumberAt(data, r, &x)) PutInABin(Doubles(list), counts.data(), count, x, 0);
    err = WriteCounts(result, counts);
  } else if (!err) {
    for (int32_t i = 0; i < count && !err; i++) {
      std::string value = Formatted(Doubles(list)[i], format);
      err = WriteText(result, i + 1,
                      labelMode == 1 ? value
                                     : Token(tokenLeftBracket) + value + Token(tokenRightBracket));
    }
  }
  return err;
}

int16_t FEFreqBounds(const tFValue* arguments, tFValue* result, int16_t lastRow, int16_t labels,
                     int16_t labelMode) {
  int16_t n = ArgumentCount(arguments);
  const tFValue* data = &arguments[n];
  const tFValue* boundsColumn = &arguments[n - 1];
  int16_t side = -1;
  if (n == 3) {
    double closed;
    if (!FEGetOneNumber(Handle(arguments[1].grid), arguments[1].column, &closed)) return kNoNumber;
    side = closed == 0.0 ? -1 : 1;
  }
  int16_t last = CellLastInColumn(Handle(boundsColumn->grid), boundsColumn->column, kCellValue, 1,
                                  32767);
  std::vector<double> bounds;
  int16_t format = 0;
  bool formatFound = false;
  tCell cell;
  double x;
  for (int32_t r = 1; r <= last; r++) {
    if (!NumberAt(boundsColumn, r, &x, &cell)) continue;
    if (!bounds.empty() && !(x > bounds.back())) return kNoNumber;
    if (!formatFound && (cell.flags & kCellFormat)) {
      format = cell.number.formatCode;
      formatFound = true;
    }
    bounds.push_back(x);
  }
  if (bounds.empty()) return kNoNumber;
  const int32_t b = int32_t(bounds.size());
  if (!labels) {
    std::vector<uint16_t> counts(size_t(b + 1), 0);
    for (int32_t r = 1; r <= lastRow; r++)
      if (NumberAt(data, r, &x)) PutInABin(bounds.data(), counts.data(), b, x, side);
    return WriteCounts(result, counts);
  }
  const std::string word = labelMode == 3 ? BetweenWord() : std::string();
  const std::string blank = " ";
  for (int32_t i = 1; i <= b + 1; i++) {
    std::string text;
    if (i == 1) {
      text = word + Token(side < 0 ? tokenLess : tokenLessEqual1) + Formatted(bounds[0], format);
    } else if (i == b + 1) {
      text = word + Token(side < 0 ? tokenGreatEqual1 : tokenGreat) +
             Formatted(bounds[size_t(b - 1)], format);
    } else {
      double lower = bounds[size_t(i - 2)], upper = bounds[size_t(i - 1)];
      std::string lo = Formatted(lower, format), hi = Formatted(upper, format);
      switch (labelMode) {
        case 2: text = Formatted((lower + upper) / 2.0, format); break;
        case 1: text = lo + Separator() + hi; break;
        case 3:
          text = lo + blank + Token(side < 0 ? tokenLessEqual1 : tokenLess) + blank + word + blank +
                 Token(side < 0 ? tokenLess : tokenLessEqual1) + blank + hi;
          break;
        default:
          text = Token(side < 0 ? tokenLeftBracket : tokenLeftParen) + lo + Separator() + hi +
                 Token(side < 0 ? tokenRightParen : tokenRightBracket);
      }
    }
    if (int16_t err = WriteText(result, i, text)) return err;
  }
  return 0;
}

int16_t FEFreqFunction(const tFValue* arguments, tFValue* result, int16_t lastRow) {
  return FEFreqLFunction(arguments, result, lastRow, -1);
}

int16_t FEFreqLFunction(const tFValue* arguments, tFValue* result, int16_t lastRow,
                        int16_t labelMode) {
  // labelMode -1: the counts.
  int16_t n = ArgumentCount(arguments);
  int16_t labels = labelMode >= 0 ? 1 : 0;
  if (labelMode < 0) labelMode = 0;
  if (n == 1) return FEFreqNoBounds(arguments, result, lastRow, labels, labelMode);
  if (n == 2 || n == 3) return FEFreqBounds(arguments, result, lastRow, labels, labelMode);
  return kBadArgumentCount;
}

// --- percentiles -------------------------------------------------------------------

namespace {

// The percentile of the count ascending numbers of x.
double PercentileOfSorted(const double* x, int32_t count, double p) {
  const int32_t n = count - 1;
  const double pos = (double(n + 1) * p * 2.0 - 1.0) / 2.0;
  if (pos < 0.0 || IsClose(pos, 0.0)) return x[0];
  if (pos > n || IsClose(pos, double(n))) return x[n];
  const int32_t i = int32_t(pos);
  const double f = pos - i;
  return x[i + 1] * f + x[i] * (1.0 - f);
}

}  // namespace

bool PercentileOfNumbers(std::vector<double>* numbers, double p, double* percentile) {
  if (numbers->empty()) return false;
  std::sort(numbers->begin(), numbers->end(), [](double a, double b) { return a < b; });
  *percentile = PercentileOfSorted(numbers->data(), int32_t(numbers->size()), p);
  return true;
}

Handle ComputePercentiles(Handle grid, int16_t alreadySorted, double p) {
  mem::OwnedHandle owned(CellNewHandle(), &DeleteHandle);
  const Handle out = owned.Get();
  if (!out) return nullptr;
  int32_t size = CellGetSize(grid);
  int16_t rows = CellSizeRows(size), columns = CellSizeColumns(size);
  if (CellSetSize(out, 0, columns) != 0) return nullptr;
  std::vector<double> x;
  for (int16_t c = 0; c <= columns; c++) {
    if (!alreadySorted && rows > 0) {
      CellRect rect{0, c, rows, c};
      SortData(grid, &rect, 0, -1, -1, 1, 1, 1);
    }
    int16_t n = CellLastInColumn(grid, c, kCellValue, 0, rows);
    if (n < 0) continue;
    x.clear();
    tFValue column{0, grid.ref, c};
    bool readable = true;
    for (int32_t r = 0; r <= n && readable; r++) {
      double v = 0.0;
      readable = NumberAt(&column, r, &v);
      x.push_back(v);
    }
    if (!readable) continue;
    tFValue target{0, out.ref, c};
    if (WritePlain(&target, 0, PercentileOfSorted(x.data(), n + 1, p)) != 0) return nullptr;
  }
  return owned.Release();
}

// --- date-time fill ------------------------------------------------------------------

namespace {

constexpr double kDay = 86400.0;

int16_t DayOfWeek(double value) {
  LongDateRec rec;
  DoubleToDateRec(&value, &rec);
  return rec.dayOfWeek;
}

// Moves a weekend date to the next Monday (forward) or the Friday before.
double OffWeekend(double value, bool forward) {
  int16_t day = DayOfWeek(value);
  if (day == 1) return value + (forward ? kDay : -2.0 * kDay);
  if (day == 7) return value + (forward ? 2.0 * kDay : -kDay);
  return value;
}

// The same day and time step months on (or back), the day kept unless the
// month is shorter: then its last day.
double AddMonths(double value, int64_t months, int16_t day, bool* ok) {
  LongDateRec rec;
  DoubleToDateRec(&value, &rec);
  int64_t total = int64_t(rec.year) * 12 + (rec.month - 1) + months;
  int64_t year = total >= 0 ? total / 12 : -((-total + 11) / 12);
  int64_t month = total - year * 12 + 1;
  if (year < -32768 || year > 32767) {
    *ok = false;
    return value;
  }
  rec.year = int16_t(year);
  rec.month = int16_t(month);
  rec.day = day;
  double out;
  DateRecToDouble(&rec, &out);
  if (day > 28) {
    LongDateRec normal;
    ZeroDateRec(&normal);
    LongSecondsToDate(LongDateToSeconds(&rec), &normal);
    if (normal.day < 29) out -= double(normal.day) * kDay;
  }
  return out;
}

uint16_t UnitFormat(int16_t unit) {
  if (unit <= kFillHours) return 0xA000;
  return unit == kFillWeeks ? 0x8500 : 0x8100;
}

}  // namespace

int16_t FEFillDT(tFValue* result, double start, double step, double end, int16_t count,
                 int16_t unit) {
  step = std::trunc(step);
  if (step == 0.0 || std::isnan(step)) return kZeroStep;
  if (unit < kFillSeconds || unit > kFillWeekdays) return kBadUnit;
  const bool endMode = count < 0;
  if (endMode) count = 32767;
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue | kCellDate | kCellFormat;
  cell.number.formatCode = int16_t(UnitFormat(unit));
  double value = start;
  int16_t day = 0;
  if (unit == kFillMonths || unit == kFillYears) {
    LongDateRec rec;
    DoubleToDateRec(&value, &rec);
    day = rec.day;
    double next = value + kDay;
    LongDateRec after;
    DoubleToDateRec(&next, &after);
    if (after.month != rec.month) day = 31;
  }
  if (unit == kFillWeekdays) value = OffWeekend(value, step > 0);
  static const double kUnitSeconds[] = {0, 1, 60, 3600, 86400, 604800};
  for (int32_t i = 1; i <= count; i++) {
    cell.number.value = value;
    if (int16_t err = CellBufferSet(Handle(result->grid), &cell, int16_t(i), result->column))
      return err;
    if (endMode && ((step > 0 && value > end) || (step < 0 && value < end))) break;
    bool ok = true;
    switch (unit) {
      case kFillMonths:
      case kFillYears: {
        double units = unit == kFillMonths ? step : step * 12.0;
        if (std::fabs(units) > 1e6) return 0;  // beyond any representable year
        value = AddMonths(value, int64_t(units), day, &ok);
        break;
      }
      case kFillWeekdays: {
        const bool forward = step > 0;
        if (std::fabs(step) > 1e6) return 0;  // beyond any representable year
        for (double k = std::fabs(step); k >= 1.0; k -= 1.0)
          value = OffWeekend(value + (forward ? kDay : -kDay), forward);
        break;
      }
      default:
        value += step * kUnitSeconds[unit];  // in doubles: no 32-bit product to wrap
    }
    if (!ok) return 0;
  }
  return 0;
}
