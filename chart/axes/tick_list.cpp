// Tick generation for linear, logarithmic, range and broken axes.
#include "chart/axes/tick_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "chart/axes/axis_breaks.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "foundation/fillhandle.h"
#include "foundation/liststore.h"
#include "foundation/maths.h"
#include "platform/memory/owned_handle.h"

const double logMinorTable[10] = {0,           std::log10(9.0), std::log10(8.0), std::log10(7.0),
                                  std::log10(6.0), std::log10(5.0), std::log10(4.0), std::log10(3.0),
                                  std::log10(2.0), 0};

namespace {

TimeTicksProc gTimeTicks = nullptr;

// The generator's state for one segment. Each position is worked out from
// the grid's origin and a count of steps rather than by adding the step
// again and again, which would carry the step's rounding error from tick to
// tick (9.4 + 0.2 + 0.2 + 0.2 is not 10); and on a linear axis whose origin
// and steps have few decimals the position is rounded to them.
struct TickState {
  double offset, majorStep, minorStep, base;
  double origin;     // the base before the first major step
  int32_t majors;    // major steps from the origin to the base
  int32_t minors;    // minor steps from the base to the offset (linear)
  int16_t decimals;  // places a linear position is rounded to; -1 none
  int16_t minorLeft, n;
  bool ascending, majorPending, log, range;
  TickListEntry first;
  double lastCandidate;
};

// The decimal places that hold v, or -1 when a dozen do not.
int16_t DecimalsOf(double v) {
  double scale = 1;
  for (int16_t d = 0; d <= 12; d++, scale *= 10) {
    double x = std::fabs(v) * scale;
    if (x > 1e15) return -1;
    if (std::fabs(x - std::round(x)) <= 1e-6) return d;
  }
  return -1;
}

double Snapped(const TickState& s, double v) {
  if (s.log || s.decimals < 0) return v;
  double scale = std::pow(10.0, s.decimals);
  if (!(std::fabs(v) * scale < 1e15)) return v;
  return std::round(v * scale) / scale;
}

// The grid starts again at base; the precision follows it and the steps.
void StartGridAt(TickState* s, double base) {
  s->base = s->origin = base;
  s->majors = 0;
  int16_t a = DecimalsOf(base), b = DecimalsOf(s->minorStep != 0 ? s->minorStep : s->majorStep);
  s->decimals = a < 0 || b < 0 ? int16_t(-1) : std::max(a, b);
}

// The n-th multiple of a step of at most 15 significant digits, as the
// double nearest the decimal it names: 7 steps of 1E+23 are 7E+23, where the
// product of the doubles is 6.9999999999999991E+23 and labels with its noise.
// Any other step gives the plain product.
double DecimalMultiple(double n, double step) {
  char text[48];
  std::snprintf(text, sizeof text, "%.14e", step);
  if (std::strtod(text, nullptr) != step) return n * step;
  // text is [-]d.dddddddddddddde±x: the digits as a whole number m, so that
  // step = m × 10^exponent.
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) p++;
  long long m = 0;
  for (; *p && *p != 'e'; p++)
    if (*p >= '0' && *p <= '9') m = m * 10 + (*p - '0');
  int exponent = (*p == 'e' ? std::atoi(p + 1) : 0) - 14;
  while (m != 0 && m % 10 == 0) m /= 10, exponent++;
  const double digits = n * double(negative ? -m : m);
  if (!(std::fabs(digits) < 9007199254740992.0)) return n * step;  // no longer a whole number exactly
  std::snprintf(text, sizeof text, "%.0fe%d", digits, exponent);
  const double v = std::strtod(text, nullptr);
  return std::isfinite(v) ? v : n * step;
}

void NextMajor(TickState* s) {
  s->majors++;
  // A grid too large for decimal rounding that starts at a multiple of its
  // step is a whole number of steps: each tick one product, so that zero is
  // zero and 1E+307 is the double nearest it, not the rounding of a sum.
  if (!s->log && s->decimals < 0 && s->majorStep != 0) {
    const double k = std::round(s->origin / s->majorStep);
    if (std::isfinite(k) && std::fabs(k) < 1e15 && IsClose(k * s->majorStep, s->origin)) {
      const double product = DecimalMultiple(k + s->majors, s->majorStep);
      if (std::isfinite(product)) {
        s->base = product;
        return;
      }
    }
  }
  // Wide: from an end near the largest double, the steps' sum may pass it.
  s->base = Snapped(*s, double(s->origin + static_cast<long double>(s->majors) * s->majorStep));
}

void SetMinors(TickState* s, int32_t minors) {
  s->minors = minors;
  s->offset = double(minors) * s->minorStep;
}

struct TickSink {
  tFillHandleControl fill;
  int32_t count;
};

int16_t Append(TickSink* sink, double value, int16_t kind) {
  if (sink->count >= kMaxTickEntries) return kTooManyTicks;
  TickListEntry e{};
  e.value.set(value);
  e.kind = kind;
  if (int16_t err = FillHandle(&sink->fill, &e, sizeof e)) return err;
  sink->count++;
  return 0;
}

const TickListEntry* Entries(const TickSink& sink) {
  return reinterpret_cast<const TickListEntry*>(*sink.fill.handle + 2);
}

void SetupTickHandleValues(const Axis& a, TickState* s) {
  s->offset = 0;
  s->majorStep = a.majorStep.get();
  s->n = a.minorDivisions;
  s->minorLeft = s->n ? int16_t(s->n - 1) : 0;
  s->minorStep = s->n ? s->majorStep / s->n : 0;
  s->ascending = true;
  double mn = a.minimum.get(), mx = a.maximum.get();
  if (!(mx - mn > 0) || mn > mx) {
    s->majorStep = -s->majorStep;
    s->minorStep = -s->minorStep;
    s->ascending = false;
  }
  s->majorPending = true;
  s->log = (a.options & kAxisLog) != 0;
  s->range = (a.options & kAxisRange) != 0;
  double base = mn;
  // An automatic minimum held at the largest double (its step's multiple
  // lies beyond the doubles) is no multiple of the step: the grid starts at
  // the first multiple above it, so that the ticks stay round.
  if (!s->log && !s->range && s->ascending && (a.options & kAxisAutoMin) &&
      mn == -std::numeric_limits<double>::max() && s->majorStep > 0)
    base = std::ceil(mn / s->majorStep) * s->majorStep;
  if (s->log && !s->range) {
    base = TruncateDown(mn);
    if (!s->ascending && !IsClose(base, mn)) base += 1;
  }
  StartGridAt(s, base);
}

// The first minor position beyond the minimum of a range axis.
void GetRangeAxisMinorValue(const Axis& a, TickState* s) {
  double mn = a.minimum.get();
  if (!s->log) {
    if (s->minorStep == 0) return;
    // A minor step too small to count to the minimum stops at the count of
    // entries a tick list may hold.
    for (int32_t n = 0; n < kMaxTickEntries && (s->ascending ? mn >= s->base + s->offset : s->base + s->offset >= mn);
         n++)
      SetMinors(s, s->minors + 1);
    return;
  }
  // Logarithmic: the minors of a decade stand at k = 8 (2 times) down to 1
  // (9 times) ticks left.
  s->minorLeft = 0;
  for (int16_t k = 8; k >= 1; k--) {
    double off = s->ascending ? logMinorTable[k] : logMinorTable[9 - k] - 1;
    double v = s->base + off;
    if (s->ascending ? (v > mn && !IsClose(v, mn)) : (v < mn && !IsClose(v, mn))) {
      s->offset = off;
      s->minorLeft = k;
      return;
    }
  }
}

int16_t SetupFirstTick(const Axis& a, TickState* s, TickSink* sink) {
  double mn = a.minimum.get();
  s->first.value.set(mn);
  s->first.kind = kTickMajor;
  StartGridAt(s, GetRangeAxisMajorValue(&a, s->majorStep));
  GetRangeAxisMinorValue(a, s);
  if (mn != s->base) s->first.kind = s->log || sink->count == 0 ? int16_t(0x3) : int16_t(kTickRangeEnd);
  if (!s->log) {
    s->minorLeft = s->n && s->minorStep != 0 ? int16_t((s->n - 1) - int32_t((mn - s->base) / (s->majorStep / s->n))) : 0;
  }
  if (s->minorLeft <= 0) {
    s->majorPending = true;
    s->minorLeft = s->log ? 8 : (s->n ? int16_t(s->n - 1) : 0);
    NextMajor(s);
    SetMinors(s, 0);
  } else {
    s->majorPending = false;
  }
  return Append(sink, s->first.value.get(), s->first.kind);
}

bool MoreTicksNeeded(const Axis& a, const TickState& s) {
  double c = s.base + s.offset;
  CorrectNearZero(&c, s.majorStep);
  double mx = a.maximum.get();
  if (IsClose(c, mx)) return true;
  return s.ascending ? c <= mx : c >= mx;
}

bool IsDuplicateEntry(const TickSink& sink, double value, int16_t kind) {
  const TickListEntry* e = Entries(sink);
  for (int32_t i = 0; i < sink.count; i++)
    if (IsClose(e[i].value.get(), value) && (e[i].kind & kTickMajor) == (kind & kTickMajor)) return true;
  return false;
}

bool CheckForDuplicateTickEntry(const TickSink& sink, double value, int16_t kind) {
  if (sink.count == 0) return false;
  const TickListEntry& last = Entries(sink)[sink.count - 1];
  return last.value.get() == value && last.kind == kind;
}

int16_t SetupLastTick(const Axis& a, const TickState& s, TickSink* sink) {
  double mx = a.maximum.get();
  if (s.log && !s.range) {
    if (!IsClose(s.lastCandidate, mx)) return Append(sink, mx, kTickMajor);
    return 0;
  }
  if (!s.range) return 0;
  double g = GetRangeAxisMajorValue(&a, s.majorStep);
  double k = s.majorStep != 0 ? std::trunc((mx - g) / s.majorStep) : 0;
  if (IsClose(g + k * s.majorStep, mx)) {
    if (CheckForDuplicateTickEntry(*sink, mx, kTickMajor)) return 0;
    return Append(sink, mx, kTickMajor);
  }
  return Append(sink, mx, kTickRangeEnd);
}

int16_t TicksOfSegment(const Axis& a, TickSink* sink) {
  TickState s{};
  SetupTickHandleValues(a, &s);
  s.lastCandidate = NAN;
  if (s.range)
    if (int16_t err = SetupFirstTick(a, &s, sink)) return err;
  double mn = a.minimum.get();
  bool broken = a.broken > 0;
  // Candidates that are passed over append nothing; a step lost in the
  // value's precision would pass over them for ever.
  int32_t candidates = 0;
  while (MoreTicksNeeded(a, s)) {
    if (++candidates > 4 * kMaxTickEntries) return kTooManyTicks;
    double value;
    int16_t kind;
    if (s.majorPending) {
      value = s.base;
      kind = kTickMajor;
      if (s.minorLeft > 0) {
        s.majorPending = false;
        if (s.log) s.offset = s.ascending ? logMinorTable[8] : logMinorTable[9 - s.minorLeft] - 1;
        else SetMinors(&s, 1);
      } else {
        NextMajor(&s);
      }
    } else {
      value = Snapped(s, s.base + s.offset);
      kind = 0;
      s.minorLeft--;
      if (s.minorLeft > 0) {
        if (s.log) s.offset = s.ascending ? logMinorTable[s.minorLeft] : logMinorTable[9 - s.minorLeft] - 1;
        else SetMinors(&s, s.minors + 1);
      } else {
        s.majorPending = true;
        NextMajor(&s);
        s.minorLeft = s.log ? 8 : (s.n ? int16_t(s.n - 1) : 0);
        SetMinors(&s, 0);
      }
    }
    s.lastCandidate = value;
    if (broken && IsDuplicateEntry(*sink, value, kind)) continue;
    if (s.log) {
      if (s.range && IsClose(value, s.first.value.get())) continue;
      if (s.ascending && value < mn && !IsClose(value, mn)) continue;
      if (!s.ascending && value > mn && !IsClose(value, mn)) continue;
    }
    CorrectNearZero(&value, s.majorStep);
    if (s.log && (IsClose(value, mn) || IsClose(value, a.maximum.get()))) kind = kTickMajor;
    if (int16_t err = Append(sink, value, kind)) return err;
  }
  return SetupLastTick(a, s, sink);
}

// The entries of every segment of the axis into the sink; 0 or an error.
int16_t TicksOfAxis(Axis* axis, TickSink* sink) {
  int16_t zero = 0;
  int16_t err = FillHandle(&sink->fill, &zero, sizeof zero);
  for (int16_t s = 0; !err && s <= (axis->broken > 0 ? axis->broken : 0); s++) {
    int16_t e = GetBrokenAxisRecord(axis, s);
    if (e > 0) err = e;
    if (!err) err = TicksOfSegment(*axis, sink);
  }
  return err;
}

}  // namespace

void SetTimeTicksProc(TimeTicksProc proc) { gTimeTicks = proc; }
bool TimeTicksProcInstalled() { return gTimeTicks != nullptr; }

int16_t TruncateDown(double value) {
  int16_t t = int16_t(value);
  if (value < 0 && !IsClose(value, t)) t--;
  return t;
}

double GetRangeAxisMajorValue(const Axis* a, double step) {
  if (step == 0) return a->minimum.get();
  double mn = a->minimum.get();
  double k = std::trunc((mn + step) / step) - 1;
  if (mn > a->maximum.get()) k += 1;
  return k * step;
}

int16_t DoRangeOmegaAuto(Axis* a, double value) {
  double step = DblAbs(a->majorStep.get());
  double g = GetRangeAxisMajorValue(a, step);
  int16_t count = 0;
  double m = g + CloseCeiling(value - a->minimum.get(), step, &count);
  for (int32_t n = 0; step > 0 && value > m && n < kMaxTickEntries; n++) m += step;
  a->maximum.set(m);
  return 0;
}

int16_t MakeTickHandle(Axis* axis, Handle* out) {
  *out = nullptr;
  if ((axis->options & kAxisDateTime) && gTimeTicks) return gTimeTicks(axis, out);
  const Axis asGiven = *axis;
  TickSink sink{};
  if (!InitFillHandle(&sink.fill, 600)) return kChartNoMemory;
  int16_t err = TicksOfAxis(axis, &sink);
  // A category or series axis has a major tick per category: one of a full
  // data-sheet column cannot also hold its minor ticks, so it keeps the
  // majors alone rather than refusing the chart.
  if (err == kTooManyTicks && !(axis->options & kAxisValue) && axis->minorDivisions > 1) {
    DestroyFillHandle(&sink.fill);
    sink = TickSink{};
    if (!InitFillHandle(&sink.fill, 600)) return kChartNoMemory;
    *axis = asGiven;
    axis->minorDivisions = 0;
    err = TicksOfAxis(axis, &sink);
    axis->minorDivisions = asGiven.minorDivisions;
  }
  if (err) {
    DestroyFillHandle(&sink.fill);
    return err;
  }
  int16_t count = int16_t(sink.count);
  std::memcpy(*sink.fill.handle, &count, sizeof count);
  *out = EndFillHandle(&sink.fill);
  return *out ? 0 : int16_t(kChartNoMemory);
}

int16_t SetTickList() {
  if (theTickList) mem::DisposeHandle(theTickList);
  theTickList = NewListHandle(kListSorted);
  if (!theTickList) return ListError ? ListError : int16_t(kChartNoMemory);
  // Every axis the chart's format list holds; a record that cannot be read
  // ends the build with its error. The axes come in rising order and a
  // spider has one for each category, so their lists are held and written
  // together: one by one, each would move every list already written.
  HoldListAppends(theTickList);
  int16_t err = 0;
  for (int16_t id = 0; !err;) {
    const int32_t container = theFormatList ? GetItemOffset(theFormatList, 0, kAxisItem) : 0;
    if (!container || !GetNextOffset(theFormatList, container, &id)) break;
    Axis a{};
    err = GetFormat(kAxisItem, id, 0, &a, sizeof a);
    if (err > 0) break;
    err = 0;
    if (a.present == 0) continue;
    a.axisId = id;
    Handle h = nullptr;
    if ((err = MakeTickHandle(&a, &h))) break;
    const mem::OwnedHandle owned(h);
    err = SetListItem(theTickList, 0, id, *h, mem::GetSize(h));
  }
  const int16_t written = FlushListAppends();
  return err ? err : written;
}

const TickListEntry* TickEntriesOf(int16_t axis, int16_t* count) {
  *count = 0;
  if (!theTickList) return nullptr;
  int32_t offset = GetItemOffset(theTickList, 0, axis);
  if (offset <= 0) return nullptr;
  std::memcpy(count, *theTickList + offset, sizeof *count);
  return reinterpret_cast<const TickListEntry*>(*theTickList + offset + 2);
}
