// Display scaling and the numeric helpers of the chart engine.
#include "chart/engine/display_scaling.h"

#include <cmath>
#include <limits>

#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/build_watch.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/maths.h"  // IsClose, the engine's tolerance
#include "platform/events/termination.h"

namespace {
int16_t (*gSquare2DFrame)() = nullptr;
int16_t (*gSquareVectorGrids)() = nullptr;
}  // namespace

void SetSquare2DFrameProc(int16_t (*proc)()) { gSquare2DFrame = proc; }
bool Square2DFrameProcInstalled() { return gSquare2DFrame != nullptr; }
void SetSquareVectorGridsProc(int16_t (*squareGrids)()) { gSquareVectorGrids = squareGrids; }
bool SquareVectorGridsProcInstalled() { return gSquareVectorGrids != nullptr; }

int16_t SetDisplayScaling() {
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  // Its answer is only whether the frame changed.
  if ((kind == kVectorKind || kind == kRTVectorKind) && gSquareVectorGrids) gSquareVectorGrids();
  if (kind == kReservedKind15 || kind == kOrgKind || kind == kBulletKind || kind == kTable2Kind ||
      (theGeneral.flags & kGeneral3d))
    return 0;
  // Its answer is not looked at: a frame it cannot square stays as it is.
  if (KindHasAny(kind, kContourFamily | kIntensityFamily) && gSquare2DFrame)
    gSquare2DFrame();
  const LargeRect& f = theChart.plotFrame;
  int32_t width = f.right - f.left, height = f.top - f.bottom;
  if (width == 0 || height == 0) return kChartEmptyFrame;
  for (int16_t n = 1; n <= 6; n++) {
    Axis a{};
    int16_t err = GetFormat(-2, n, 0, &a, sizeof a);
    if (err == -1) continue;
    if (err) return err;
    SetDisplayScalingOnAnAxis(&a, n, width, height, f.left, f.bottom);
    err = SetFormat(-2, n, 0, &a, sizeof a);
    if (err > 0) return err;
  }
  return 0;
}

int16_t SetDisplayScalingOnAnAxis(Axis* a, int16_t id, int32_t width, int32_t signedHeight, int32_t left,
                                  int32_t bottom) {
  a->axisId = id;
  // The ends are finite, but their distance may pass the largest double.
  const long double range = Span(a->minimum.get(), a->maximum.get());
  if (id == 3 || id == 4) {
    double scale = double(width / range);
    a->displayScale.set(scale);
    a->displayOffset.set(left - scale * a->minimum.get());
  } else if (id == 1 || id == 2) {
    double scale = double(signedHeight / range);
    a->displayScale.set(scale);
    a->displayOffset.set(bottom - scale * a->minimum.get());
  }
  return 0;
}

namespace {

// A double as a large coordinate: truncated toward zero, beyond 32 bits at
// the nearest end, NaN as 0.
int32_t ToLarge(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

}  // namespace

int32_t UserToLarge(double value, int32_t* large, const Axis* axis) {
  double v = value * axis->displayScale.get() + axis->displayOffset.get();
  // A missing value (NaN) stands at the offset rather than at an arbitrary place.
  if (std::isnan(v) && std::isnan(value)) v = axis->displayOffset.get();
  *large = ToLarge(v);
  return *large;
}

void LargeToUser(double* value, int32_t large, const Axis* axis) {
  *value = (large - axis->displayOffset.get()) / axis->displayScale.get();
}

double UserToUser(double value, int16_t fromAxis, int16_t toAxis) {
  Axis from{}, to{};
  GetFormat(-2, fromAxis, 0, &from, sizeof from);
  GetFormat(-2, toAxis, 0, &to, sizeof to);
  int32_t large;
  UserToLarge(value, &large, &from);
  double out;
  LargeToUser(&out, large, &to);
  return out;
}

int16_t GetPrimaryOtherAxisID(int16_t axis) { return axis == 1 || axis == 2 ? 3 : 1; }

int32_t LongMin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t LongMax(int32_t a, int32_t b) { return a > b ? a : b; }
double DblAbs(double x) { return x > 0 ? x : -x; }
long double Span(double lo, double hi) { return static_cast<long double>(hi) - static_cast<long double>(lo); }

double CloseCeiling(double x, double step, int16_t* count) {
  if (step < 1e-300) return 0;
  *count = int16_t(x / step);
  if (IsClose(*count * step, x)) return *count * step;
  ++*count;
  return *count * step;
}

double CloseFloor(double x, double step, int16_t* count) {
  if (step < 1e-300) return 0;
  double q = x / step;
  *count = int16_t(q);
  if (IsClose(q - *count, 1)) ++*count;
  return *count * step;
}

void Log10ByAxis(double* value, const Axis* axis) {
  if (axis->options & kAxisLog) *value = chLog10(*value);
}

void Pow10ByAxis(double* value, const Axis* axis) {
  if (axis->options & kAxisLog) *value = std::pow(10.0, *value);
}

double chLog10(double x) { return x > 0 ? std::log10(x) : std::numeric_limits<double>::infinity(); }

void CorrectNearZero(double* value, double reference) {
  if (std::fabs(*value) < 1e-8 && std::fabs(reference * 0.01) > std::fabs(*value)) *value = 0;
}

uint32_t LongSqrt(uint32_t n) {
  if (n == 0) return 0;
  // Twice the root, one bit more than the answer, rounded by that bit.
  uint64_t four = uint64_t(n) * 4;
  uint64_t r = uint64_t(std::sqrt(double(four)));
  while (r * r > four) r--;
  while ((r + 1) * (r + 1) <= four) r++;
  return uint32_t((r >> 1) + (r & 1));
}

int16_t eor(int16_t a, int16_t b) { return (a != 0) != (b != 0); }

// A request to quit (SIGTERM) ends a build between its steps, and so does
// the user's stop of a build watched (build_watch.h).
int16_t Stop() { return ev::TerminationRequested() ? int16_t(kChartStopped) : WatchBuild(); }
