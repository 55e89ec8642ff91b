// The error-bar settings, amounts and statistics.
#include "chart/kinds/2d/error_bar_settings.h"

#include <cmath>
#include <cstring>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/error_bars.h"

namespace {

// Works out how long an error bar is and where its ends lie, from settings stored per axis and per
// series. Mean, deviation and error are gathered from the raw data in a pass ahead of the drawing
// and written into the settings; the end calculation later reads them from there and computes no
// statistics itself. The chart type and the series and category counts come from global chart
// state, which must be set before these calls.
constexpr uint32_t kGeneralXYData = 0x10000;

uint32_t StuffFlags(const uint8_t* stuff) {
  General g;
  std::memcpy(&g, stuff, sizeof g);
  return g.flags;
}

ChartKind StuffKind(const uint8_t* stuff) {
  General g;
  std::memcpy(&g, stuff, sizeof g);
  return ChartKindOrNone(g.kind);
}

// Axis record n starts at byte 58 + 166 * n, so axis 3 starts at 556; the copy avoids reading a
// record through a misaligned pointer.
bool IsValueAxis(const uint8_t* stuff, int16_t n) {
  Axis a;
  std::memcpy(&a, stuff + 58 + 166 * n, sizeof a);
  return (a.options & kAxisValue) != 0;
}

bool HasErrorBarKind(ChartKind kind) {
  for (ChartKind k : {kBarKind, kColumnKind, kLineKind, kScatterKind, kStepKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kXYColumnKind, kColumnSegmentationKind, kBarSegmentationKind, kCakeKind, kFloatingColumnKind, kFloatingBarKind, kIntensityScatterKind, kPairedIntensityScatterKind})
    if (k == kind) return true;
  return false;
}

}  // namespace

ErrorBarInfo& HalfOf(ErrorBarInfo2& r, int16_t half) {
  return half == kHalfPlus ? r.plus : half == kHalfMinus ? r.minus : r.both;
}

// Mode 0 keeps just the both half and any other mode keeps plus and minus, so a loop over all
// three halves yields one bar or two.
bool HalfIsSkipped(int16_t mode, int16_t half) {
  const bool symmetric = mode == 0;
  return symmetric ? half != kHalfBoth : half == kHalfBoth;
}

// Answers 0 when the direction has no value axis. With XY data direction 0 gives 3 and direction 1
// gives 1, and switched axes exchange the two; outside the fixed cases the first of 1, 3 and 5
// marked as a value axis wins.
int16_t ErrorBarValueAxisIndex(const uint8_t* stuff, int16_t direction) {
  const ChartKind kind = StuffKind(stuff);
  const uint32_t flags = StuffFlags(stuff);
  if (direction == 2) {
    if (kind != kRangeKind) return 0;
    direction = 0;
  }
  if (kind == kPolarKind) return direction == 1 ? 1 : 3;
  const bool switched = (flags & kGeneralAxesSwitched) != 0;
  if (flags & kGeneralXYData) {
    if (direction == 1) return switched ? 3 : 1;
    return switched ? 1 : 3;
  }
  if (direction == 1 && kind != kFloatingColumnKind && kind != kFloatingBarKind) return 0;
  for (int16_t n : {1, 3, 5})
    if (IsValueAxis(stuff, n)) return n;
  return 0;
}

void ErrorEnds(double v, double e, int16_t half, double* plus, double* minus) {
  *plus = half == kHalfMinus ? v : v + e;
  *minus = half == kHalfPlus ? v : v - e;
}

int16_t CalcErrorPos(const ErrorBarInfo& s, DataAccessRec* value, DataAccessRec* custom, int16_t category,
                     double* plus, double* minus, int16_t half) {
  // A deviation bar is centred on the stored mean: mean 10, deviation 2 and 1.5 deviations give 13
  // and 7, whatever the category holds.
  double v = s.mean.get();
  tCell cell{};
  if (s.kind != kErrorDeviation) {
    if (int16_t err = GetRawValue(value, category, &cell)) return err;
    v = cell.number.value;
  }
  double e = 0;
  switch (s.kind) {
    case kErrorPercent: e = s.percent.get() * v; break;
    case kErrorStandardError: e = s.error.get(); break;
    case kErrorDeviation: e = s.deviation.get() * s.deviations.get(); break;
    case kErrorConstant: e = s.constant.get(); break;
    case kErrorVariable:
      if (!custom) return 1;
      if (int16_t err = GetRawValue(custom, category, &cell)) return err;
      e = cell.number.value;
      break;
    default: break;
  }
  ErrorEnds(v, e, half, plus, minus);
  return 0;
}

SeriesStatistics CalcStandardThings(const std::vector<double>& x) {
  SeriesStatistics s{0, 0, 0};
  const size_t n = x.size();
  if (n < 1) return s;
  double sum = 0;
  for (double v : x) sum += v;
  s.mean = sum / double(n);
  // One value has a mean but no spread, and n - 1 would be zero. For 2, 4, 6 the mean is 4, the
  // variance 8 / 2 = 4, the deviation 2 and the error about 1.155.
  if (n < 2) return s;
  double squares = 0;
  for (double v : x) squares += (v - s.mean) * (v - s.mean);
  const double variance = squares / double(n - 1);
  s.deviation = std::sqrt(variance);
  s.error = std::sqrt(variance / double(n));
  return s;
}

SeriesStatistics SeriesValuesStatistics(int16_t dataType, int16_t series, bool allSeries, const Axis* axis) {
  std::vector<double> values;
  const int16_t first = allSeries ? 1 : series, last = allSeries ? theNumSeries : series;
  for (int16_t s = first; s <= last; s++) {
    DataAccessRec reader{};
    // A series whose reader cannot start is left out without an error. The values of all series
    // form one pooled sample, not an average of per-series results.
    if (InitGetValue(&reader, dataType, s, axis)) continue;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell{};
      if (GetRawValue(&reader, c, &cell) == 0 && std::isfinite(cell.number.value)) values.push_back(double(cell.number.value));  // a copy: the cell is packed
    }
  }
  return CalcStandardThings(values);
}

int16_t SetStandardThings() {
  if (!HasErrorBarKind(theChartType)) return 0;
  return ErrorBarPasses(true);
}

int16_t IsThereASeriesException() {
  for (int16_t n : {1, 3, 2, 4}) {
    const int16_t axis = AxisID(n);
    for (int16_t s = 1; s <= theNumSeries; s++) {
      ErrorBarInfo2 r;
      if (GetFormat(kSeriesErrorItem, int16_t(-axis), s, &r, sizeof r) == 0) return 1;
    }
  }
  return 0;
}

// Both id and axis are negated here, so callers pass 110 to clear the records stored under -110.
void ClearType2Exceptions(int16_t id, int16_t axis, int16_t series) {
  if (series != 0) {
    ClearFormatItem(int16_t(-id), int16_t(-axis), series);
    return;
  }
  for (int16_t s = 1; s <= theNumSeries; s++) ClearFormatItem(int16_t(-id), int16_t(-axis), s);
}
