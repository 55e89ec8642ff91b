// The three-dimensional value placement dialog (see value_placement_3d_dialog.h).
#include "chart/dialogs/value_placement_3d_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/axis_length_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Edits one value of the 3-D chart options for the current axis, together with the length of that
// axis. Value3DPlacementDialog puts axis, orientation and level in the gl_current globals and the
// window in a static, because the procedures that DoDialog runs are not given them. Init reads the
// options record, finds the slot with PlacementOffset and shows it as a plain number. Save reads
// the record again, changes the same slot and writes the record back, with a logarithm in the slot
// on a logarithmic axis. OK and Show share the saving path; other items go to RestoreOnCancel.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int16_t kStoreFailed = 8;

int16_t Placement3DShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, Save3DValuePlacementDialog, stc_currentChartWindow, &stc_shownStatus);
}

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

// Copied with memcpy because the slots lie at byte offsets such as 30 and 50, where a double read
// through a cast pointer could be misaligned.
double SlotValue(const tOptions3d& o, int16_t offset) {
  double v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&o) + offset, sizeof v);
  return v;
}

void SetSlotValue(tOptions3d* o, int16_t offset, double v) {
  std::memcpy(reinterpret_cast<uint8_t*>(o) + offset, &v, sizeof v);
}

}  // namespace

// Scatter kinds swap the slots of orientations 1 and 3: orientation 1 is at 30 on a scatter kind
// and at 40 on the others. The remaining orientations use 50 on both.
int16_t PlacementOffset(ChartKind kind, int16_t orientation) {
  const bool scatter = Is3dScatterKind(kind);
  if (orientation == 1) return scatter ? 30 : 40;
  if (orientation == 3) return scatter ? 40 : 30;
  return 50;
}

int16_t Value3DPlacementDialog(uint16_t orientation, uint16_t axis, uint16_t level, WindowRef chartWindow) {
  gl_currentAxis = int16_t(axis);
  gl_currentOrientation = int16_t(orientation);
  gl_currentLevel = int16_t(level);
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  const int16_t r = DoDialog(Init3DValuePlacementDialog, Save3DValuePlacementDialog, Dispose3DValuePlacementDialog,
                             kValuePlacement3DDialog, level != 1 ? 1 : 0, chartWindow, kValuePlacement3DTitle);
  return r == 1 ? 1 : r == 2 ? stc_shownStatus : 0;
}

// On a logarithmic axis *value is converted in place, so the caller's variable changes too. Stored
// ends 0 and 3 with step 1 give a counter from 1 to 1000 with step 10. Answers 0 when the axis
// record cannot be read.
int16_t Set3DPlacementCounter(double* value, int16_t item, DialogItemListH items) {
  Axis a{};
  if (GetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) return 0;
  double mn = a.minimum.get(), mx = a.maximum.get(), step = a.majorStep.get();
  if (a.options & kAFLog) {
    *value = std::pow(10, *value);
    mn = std::pow(10, mn);
    mx = std::pow(10, mx);
    step = std::pow(10, step);
  }
  // The two ends may be stored in either order, so they are sorted before they become the
  // counter's limits.
  const double maximum = std::max(mn, mx), minimum = std::min(mn, mx);
  SetCatPlacementCounter(items, value, &maximum, &minimum, &step, item);
  return 1;
}

int16_t IsItLog(int16_t* isLog) {
  Axis a{};
  if (GetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) return 0;
  *isLog = (a.options & kAFLog) ? 1 : 0;
  return 1;
}

int16_t Init3DValuePlacementDialog(DialogItemListH items) {
  stc_shownStatus = 0;
  Install(items, kVP3Show, Placement3DShowButtonClick);
  Install(items, kVP3LengthUnits, AxisLengthUnitsClick);
  tOptions3d o{};
  if (GetFormat(kOptions3dItem, 0, 0, &o, sizeof o) > 0) return 0;
  double value = SlotValue(o, PlacementOffset(theChartType, gl_currentOrientation));
  if (!Set3DPlacementCounter(&value, kVP3Value, items)) return 0;
  int16_t unit = 0;
  if (!InitAxisLengthUnits(items, kVP3LengthUnits, gl_currentOrientation, &unit) ||
      !Init3DAxisLength(items, kVP3Length, gl_currentOrientation, unit))
    return 0;
  if (gl_currentLevel == 1) SetItemFlagEX(items, kVP3Show, kItemHidden, 2);
  return 1;
}

int16_t Save3DValuePlacementDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (hitItem != 1 && hitItem != kVP3Show) return RestoreOnCancel(snapshot, stc_shownStatus);
  if (!CheckAllCounters(items)) return 0;
  tOptions3d o{};
  if (GetFormat(kOptions3dItem, 0, 0, &o, sizeof o) > 0) return 0;
  double v = 0;
  GetCounterValue(items, kVP3Value, &v);
  int16_t isLog = 0;
  if (!IsItLog(&isLog)) return 0;
  // Back to the stored form: 100 in the counter is kept as 2.
  if (isLog) v = std::log10(v);
  SetSlotValue(&o, PlacementOffset(theChartType, gl_currentOrientation), v);
  int16_t unit = 0;
  // Fills unit, which Save3DAxisLength needs below, so the units are saved before the length.
  if (!SaveAxisLengthUnits(items, kVP3LengthUnits, gl_currentOrientation, &unit)) return 0;
  if (SetFormat(kOptions3dItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  Save3DAxisLength(items, kVP3Length, gl_currentOrientation, unit);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void Dispose3DValuePlacementDialog(DialogItemListH) {}
