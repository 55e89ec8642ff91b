// The watch over a long chart build (see build_watch.h).
#include "chart/engine/build_watch.h"

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "drawkit/element_table.h"
#include "foundation/unitext.h"
#include "foundation/uitools.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/events/termination.h"
#include "ui/dialogs/thermometer.h"

namespace {

constexpr uint32_t kShowAfter = 60;  // ticks: the window shows once the build has taken a second
constexpr uint32_t kLookEvery = 6;   // ticks between two looks for the user's stop
constexpr int16_t kBuildTexts = 4061, kBuildingMessage = 1;

struct Watch {
  bool on = false;
  bool stopped = false;
  uint32_t start = 0, lastLook = 0;
  int32_t work = 0;
  ThermHandle therm;
};
Watch gWatch;

// A Control-period the desktop has posted but nobody has taken: its
// key-down waits in the queue while the build runs. It is taken, so that
// it stops this build once and reaches no menu afterwards.
bool TakeQueuedCommandPeriod() {
  for (uint32_t i = 0; ev::EventRef e = ev::GetQueuedEvent(i); ++i) {
    ev::EventRecord r{};
    if (!ev::ToEventRecord(e, &r) || r.what != ev::kKeyDownEvt || !(r.modifiers & ev::kCmdKey)) continue;
    if (((r.message >> 8) & 0xFF) != ev::kKeyCodePeriod && char(r.message & 0xFF) != '.') continue;
    ev::RemoveQueuedEvent(e);
    return true;
  }
  return false;
}

int32_t PiecesMade() {
  const ElementTableHeader* h = theEHH ? TableHeader(theEHH) : nullptr;
  return h ? h->used : 0;
}

void ShowWindow() {
  unsigned char message[256];
  QPGetIndString(message, kBuildTexts, kBuildingMessage);
  gWatch.therm = NewThermometer(message, gWatch.work > 0 ? gWatch.work : 1);
  PutUpThermometer(gWatch.therm, 0);
}

}  // namespace

BuildWatch::BuildWatch() : outer_(!gWatch.on) {
  if (!outer_) return;
  gWatch = Watch{};
  gWatch.on = true;
  gWatch.start = gWatch.lastLook = clk::Ticks();
}

BuildWatch::~BuildWatch() {
  if (!outer_) return;
  if (gWatch.therm) DisposeThermometer(gWatch.therm);
  gWatch.therm = ThermHandle();
  gWatch.on = false;
}

int16_t WatchBuild() {
  if (!gWatch.on) return 0;
  if (gWatch.stopped) return kChartUserStopped;
  const uint32_t now = clk::Ticks();
  if (now - gWatch.lastLook < kLookEvery) return 0;
  gWatch.lastLook = now;
  ev::TakeOutsideInput();
  if (!gWatch.therm && now - gWatch.start >= kShowAfter) ShowWindow();
  // The bar measures the pieces made against the work, once that is known.
  const int32_t made = gWatch.work > 0 ? PiecesMade() : 0;
  if (gWatch.therm && UpdateThermValue(gWatch.therm, made > 0 ? made : 0) == kThermStopped)
    gWatch.stopped = true;
  if (CommandPeriod() || TakeQueuedCommandPeriod()) gWatch.stopped = true;
  // A script that gave up waiting for the chart stops it as the user would.
  if (ev::OutsideRequestAbandoned()) gWatch.stopped = true;
  return gWatch.stopped ? kChartUserStopped : 0;
}

bool BuildStoppedByUser() { return gWatch.stopped; }

void SetBuildWatchWork(int32_t pieces) {
  gWatch.work = pieces;
  if (gWatch.therm) SetThermoField(gWatch.therm, 0, pieces > 0 ? pieces : 1);
}
