// The three-dimensional category and series axis dialog (see
// category_axis_3d_dialog.h).
#include "chart/dialogs/category_axis_3d_dialog.h"

#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/axis_length_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/title_index.h"
#include "chart/engine/format_list.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Opens the dialog, fills it from the axis record and writes the record back on OK or Show. The
// entry sets the global orientation, level and axis before DoDialog, because init and save take no
// axis argument and find theirs in gl_currentOrientation. The length unit kept here is filled by
// the units pop-up code and then read by the length code, so units come before length in both init
// and save.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_lengthUnit = 0;

constexpr int16_t kValueAxisType = 1;

int16_t Category3DShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, Save3DCategoryAxisDialog, stc_currentChartWindow, &stc_shownStatus);
}

// An item the dialog lacks is passed over.
void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

}  // namespace

int32_t CategorySeriesAxis3DDialog(int16_t axis, int16_t axisKind, WindowRef chartWindow) {
  gl_currentOrientation = axis;
  gl_currentLevel = 0;
  gl_currentAxis = 1;
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  // The axis kind picks the title and nothing else; any kind but 2 gets the series title.
  const int16_t title = axisKind == 2 ? kCategoryAxisTitle : kSeriesAxisTitle;
  int16_t r = DoDialog(Init3DCategoryAxisDialog, Save3DCategoryAxisDialog, Dispose3DCategoryAxisDialog,
                       kCategoryAxis3DDialogId, 1, chartWindow, title);
  // A result of 2 still counts as a change when the shown status is 1.
  if (r == 1 || (r == 2 && stc_shownStatus == 1)) gl_thingsHaveChanged = 1;
  // A transfer destination other than 1 outranks the changed flag and is returned as it stands.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t Init3DCategoryAxisDialog(DialogItemListH items) {
  Install(items, kC3Show, Category3DShowButtonClick);
  Install(items, kC3LengthUnits, AxisLengthUnitsClick);
  Axis a{};
  if (GetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) return 0;
  // Returning 0 here is what refuses a value axis.
  if (FindAxisType(a.options) == kValueAxisType) return 0;
  if (!InitLabelCounter(items, &a, kC3LabelStep)) return 0;
  if (!InitAxisLengthUnits(items, kC3LengthUnits, gl_currentOrientation, &stc_lengthUnit)) return 0;
  if (!Init3DAxisLength(items, kC3Length, gl_currentOrientation, stc_lengthUnit)) return 0;
  InitDataOnAxisCheck(items, a.options, kC3DataOnAxis);
  GenericCheckboxInit(items, kC3Reverse, a.options, kAFReversed);
  return 1;
}

int16_t Save3DCategoryAxisDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (hitItem != 1 && hitItem != kC3Show) return RestoreOnCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  if (!CheckAllCounters(items)) return 0;
  // The axis with the partner whose crossing decides which end a change of
  // order puts into the axis's crossing field.
  Axis a{}, partner{}, third{};
  // This reader returns 0 on failure, the reverse of GetFormat, where a positive result means
  // failure.
  if (!GetOriginalValueAxisFormats(&a, &partner, &third)) return 0;
  double step = 0;
  GetCounterValue(items, kC3LabelStep, &step);
  // The counter holds a double and the record a 16-bit integer, so a step of 2.9 is stored as 2.
  a.labelStep = int16_t(std::trunc(step));
  SaveDataOnAxisCheck(items, &a, kC3DataOnAxis);
  SaveReverseOrderCheck(items, &a, &partner, kC3Reverse);
  if (!SaveAxisLengthUnits(items, kC3LengthUnits, gl_currentOrientation, &stc_lengthUnit)) return 0;
  if (!Save3DAxisLength(items, kC3Length, gl_currentOrientation, stc_lengthUnit)) return 0;
  SetAxisRecord(&a);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void Dispose3DCategoryAxisDialog(DialogItemListH items) {
  // The control's reference is cleared first, while the item can still be reached, and then the
  // unit data is deleted.
  if (DialogItem* it = ItemOf(items, kC3LengthUnits); it && it->control) ctl::SetControlReference(it->control, 0);
  DeleteAxisLengthUnits();
}
