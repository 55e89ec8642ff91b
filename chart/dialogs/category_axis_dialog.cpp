// The category axis dialog (see category_axis_dialog.h).
#include "chart/dialogs/category_axis_dialog.h"

#include <algorithm>
#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/axis_length_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/title_index.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/dates.h"
#include "foundation/maths.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/units_popup.h"

namespace {

// Edits a category axis together with the value axis it crosses, because the crossing position is
// stored in that partner's record. The entry sets the global orientation and axis, init reads both
// records through ReadPartnerFor, clicks move the placement controls, and save writes both records
// back. The partner pop-up decides which value axis is meant, so picking another one reloads the
// counter's range and step. The plot frame and the additional-axis flag kept here are set by init
// and used until the dialog closes.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// The plot frame as it stood at the end of init, put back when the dialog is left without OK or
// Show.
LargeRect stc_oldPlotFrame{};
// Nonzero when the chart offers an additional value axis; the radio handlers then also switch the
// partner pop-up on or off.
int16_t stc_isExtraOtherAxis = 0;

constexpr int16_t kStoreFailed = 8, kOutsideScale = 35;
constexpr uint16_t kDateFormat = 0x8000;
constexpr uint32_t kAlternateTicks = 0x400000;
// Seconds of the even date units 1 to 5: seconds, minutes, hours, days, weeks.
constexpr double kUnitSeconds[] = {1, 60, 3600, 86400, 604800};

// The partner value axes by the pop-up's item (1 primary, 2 additional).
int16_t PartnerAxis(int16_t popupItem) {
  // Orientations 1 and 2 pair with value axes 3 and 4, and the others with 1 and 2. So for
  // orientation 1, pop-up item 2 gives axis 4.
  const bool vertical = gl_currentOrientation == 1 || gl_currentOrientation == 2;
  return vertical ? (popupItem == 2 ? 4 : 3) : (popupItem == 2 ? 2 : 1);
}

// Whether the chart has the additional value axis (the overlay's axes).
bool HasAdditionalValueAxis() {
  OverlayInfo info{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0 || info.kind == StoredChartKind(kNoChartKind)) return false;
  // Tests the overlay flag of the axis that would be the additional partner: axis 2 or axis 4,
  // depending on the orientation.
  return (info.flags & (PartnerAxis(2) == 2 ? kOverlayAxis2 : kOverlayAxis4)) != 0;
}

// Returns 0 on failure. The third axis is read only because the original-axes call asks for it,
// and it is dropped here.
int16_t ReadPrimaryPair(Axis* category, Axis* partner) {
  Axis third{};
  return gl_currentAxis == 1 ? GetOriginalValueAxisFormats(category, partner, &third)
                             : GetExtraValueAxisFormats(category, partner);
}

// Returns a reference into the caller's record, so setting it changes that record in memory only;
// it still has to be stored.
DoubleSlot& CrossingField(Axis* partner) { return gl_currentAxis != 1 ? partner->crossing2 : partner->crossing; }

void SetFlags(DialogItemListH items, int16_t item, bool enabled) { EnableAnItem(items, item, enabled); }

void Radio(DialogItemListH items, int16_t on) {
  for (int16_t i : {kCAMinimum, kCAMaximum, kCAAtValue}) SetItemValue(items, i, i == on ? 1 : 0);
}

void PartnerItems(DialogItemListH items, bool enabled) {
  SetFlags(items, kCAPartner, enabled);
  SetFlags(items, kCAPartnerLabel, enabled);
}

// Shared by the minimum and maximum buttons. Neither end needs a number, so the value counter is
// disabled, and with it the partner pop-up if there is one.
int16_t EndRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (!ItemIsOn(items, item)) return 1;
  Radio(items, item);
  SetFlags(items, kCAValue, false);
  if (stc_isExtraOtherAxis) PartnerItems(items, false);
  return 1;
}

// The counterpart for crossing at a typed value, which needs both the number and the choice of
// partner.
int16_t MiddleRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (!ItemIsOn(items, item)) return 1;
  Radio(items, item);
  SetFlags(items, kCAValue, true);
  if (stc_isExtraOtherAxis) PartnerItems(items, true);
  return 1;
}

int16_t CatAxisShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, SaveAxisCategoryDialog, stc_currentChartWindow, &stc_shownStatus);
}

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void InitCategoryProcs(DialogItemListH items) {
  Install(items, kCAShow, CatAxisShowButtonClick);
  Install(items, kCAMinimum, EndRadioClick);
  Install(items, kCAMaximum, EndRadioClick);
  Install(items, kCAAtValue, MiddleRadioClick);
  Install(items, kCALengthUnits, AxisLengthUnitsClick);
  Install(items, kCAPartner, AxisSelectionClick);
  Install(items, kCAOffsetUnits, AxisOffsetUnitsClick);
}

// Line and area charts with a column overlay keep their data between the
// ticks, so the choice does not apply there.
void DisableDataOnAxis(DialogItemListH items) {
  if ((theChartType == kLineKind || theChartType == kAreaKind) && IsThereAnOverlay() == 2)
    SetFlags(items, kCADataOnAxis, false);
}

// Reads the category axis with its primary partner, then replaces the partner by the additional
// axis if that one is chosen. While opening, the choice comes from the category record because
// init sets the pop-up only later; afterwards the pop-up item decides.
int16_t ReadPartnerFor(DialogItemListH items, Axis* category, Axis* partner, bool opening, bool offers) {
  if (!ReadPrimaryPair(category, partner)) return 0;
  const bool additional =
      opening ? (category->options & kAFOnAddPartner) && offers : ItemValueOf(items, kCAPartner) == 2;
  if (additional && GetFormat(kFIAxis, PartnerAxis(2), 0, partner, kAxisRecordBytes) > 0) return 0;
  return 1;
}

}  // namespace

int16_t CategoryAxisDialog(int16_t orientation, uint16_t axis, WindowRef chartWindow) {
  gl_currentOrientation = orientation;
  gl_currentLevel = 0;
  gl_currentAxis = int16_t(axis);
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  int16_t r = DoDialog(InitAxisCategoryDialog, SaveAxisCategoryDialog, DisposeAxisCategoryDialog,
                       kCategoryAxisDialogId, 1, chartWindow, FindTitleIndex(orientation, chartWindow, kTitleAxis));
  // A result of 2 counts as a change only if the shown status is set.
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

// Used at opening and again after each change of partner. It sets the radio buttons, then the
// counter's value, range and step from the partner axis, and hands both records and the
// additional-axis answer back to the caller. Returns 0 if a record cannot be read.
int16_t CatPlacementValuesInit(DialogItemListH items, Axis* category, Axis* partner, uint16_t opening,
                               uint16_t* offersAdditional) {
  if (!ReadPrimaryPair(category, partner)) return 0;
  *offersAdditional = HasAdditionalValueAxis() ? 1 : 0;
  const bool offers = *offersAdditional != 0;
  PartnerItems(items, offers);
  if (!ReadPartnerFor(items, category, partner, opening != 0, offers)) return 0;
  double value = 0;
  if (category->options & kAFAtValue) {
    Radio(items, kCAAtValue);
    SetFlags(items, kCAValue, true);
    if (offers) PartnerItems(items, true);
    value = CrossingField(partner).get();
  } else {
    const bool atMaximum = (category->options & kAFAtMaximum) != 0;
    Radio(items, atMaximum ? kCAMaximum : kCAMinimum);
    SetFlags(items, kCAValue, false);
    if (offers) PartnerItems(items, false);
    // Without a stored value crossing, the disabled counter shows the partner's end that the axis
    // sits at.
    value = atMaximum ? partner->maximum.get() : partner->minimum.get();
  }
  // The stored maximum may be below the minimum, so the two are sorted before they become the
  // counter's limits.
  double maximum = std::max(partner->maximum.get(), partner->minimum.get());
  double minimum = std::min(partner->maximum.get(), partner->minimum.get());
  double increment = (partner->options & kAFValue) ? partner->majorStep.get() : 1;
  ProcRef step{};
  const bool date = (partner->options & kAFTime) != 0;
  if (date) {
    const int16_t unit = partner->majorUnit;
    // Units 1 to 5 have a fixed length in seconds: unit 3 with a major step of 2 gives 2 * 3600 =
    // 7200. Units 6 to 10 are calendar units of varying length and need a step proc instead.
    if (unit >= 1 && unit <= 5) increment = partner->majorStep.get() * kUnitSeconds[unit - 1];
    else if (unit >= 6 && unit <= 10) step = procs::RefOf(IncrementUnevenTimeUnits);
  }
  // A logarithmic axis stores exponents, while the counter shows real values: limits 0 and 3
  // appear as 1 and 1000.
  if (partner->options & kAFLog) {
    value = std::pow(10.0, value);
    maximum = std::pow(10.0, maximum);
    minimum = std::pow(10.0, minimum);
  }
  if (opening) {
    SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, kCAValue);
  } else {
    if (!ItemIsOff(items, kCAValue)) {
      CheckCounter(items, kCAValue);
      GetCounterValue(items, kCAValue, &value);
    }
    // The counter already exists on a change of partner, so it gets the new range and increment,
    // and the empty proc removes any calendar stepping left from the previous axis.
    SetCounterRange(items, kCAValue, &maximum, &minimum);
    SetCounterInc(items, kCAValue, &increment, ProcRef());
  }
  if (DialogItem* it = ItemOf(items, kCAValue); it && it->dataHandle)
    reinterpret_cast<CounterRecord*>(*Handle(it->dataHandle))->format = date ? kDateFormat : 0;
  SetCounterValue(items, kCAValue, &value);
  // Installed last, because the call above has just cleared the proc. For even units step is empty
  // and the plain increment stays in force.
  if (step) SetCounterInc(items, kCAValue, &increment, step);
  return 1;
}

// Steps a date by calendar months or years, as the counter's step proc for major units 6 to 10. It
// does nothing when the value is already at the limit in that direction.
void IncrementUnevenTimeUnits(DialogItemListH items, int16_t item, int16_t direction) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !it->dataHandle) return;
  // Copied out of the handle, so the calls below do not depend on the block staying where it is.
  const CounterRecord c = *reinterpret_cast<const CounterRecord*>(*Handle(it->dataHandle));
  double value = c.value;
  if ((direction < 0 && c.minimum >= value) || (direction > 0 && value >= c.maximum)) return;
  LongDateRec r{};
  DoubleToDateRec(&value, &r);
  Axis category{}, partner{};
  // Rereads the partner through the pop-up, so the step follows the axis chosen now.
  if (!ReadPartnerFor(items, &category, &partner, false, stc_isExtraOtherAxis != 0)) return;
  const double d = direction > 0 ? 1 : -1, major = partner.majorStep.get();
  // Unit 6 steps by months, 7 by three months, 8 by years, 9 by ten years and 10 by a hundred,
  // each times the major step.
  switch (partner.majorUnit) {
    case 6: r.month = int16_t(std::trunc(r.month + major * d)); break;
    case 7: r.month = int16_t(std::trunc(r.month + 3 * major * d)); break;
    case 8: r.year = int16_t(std::trunc(r.year + major * d)); break;
    case 9: r.year = int16_t(std::trunc(r.year + 10 * major * d)); break;
    case 10: r.year = int16_t(std::trunc(r.year + 100 * major * d)); break;
    default: return;
  }
  if (partner.majorUnit == 6 || partner.majorUnit == 7) {
    // Carries the month into the next year: November plus 3 gives 14, which becomes month 2 of the
    // following year. The line below does the same backwards.
    if (direction > 0 && r.month > 12) r.month = int16_t(r.month - 12), r.year++;
    if (direction < 0 && r.month < 1) r.month = int16_t(r.month + 12), r.year--;
  }
  DateRecToDouble(&r, &value);
  const double lowest = c.minimum, highest = c.maximum;  // values of a packed record
  value = std::clamp(value, lowest, highest);
  SetCounterValue(items, item, &value);
}

int16_t AxisSelectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  Axis category{}, partner{};
  uint16_t offers = 0;
  if (!CatPlacementValuesInit(items, &category, &partner, 0, &offers)) return 1;
  // The reload has just set the buttons from the stored category record, which may say minimum or
  // maximum. Picking a partner means crossing it at a value, so that choice is put back on.
  Radio(items, kCAAtValue);
  SetFlags(items, kCAValue, true);
  PartnerItems(items, true);
  return 1;
}

int16_t InitAxisCategoryDialog(DialogItemListH items) {
  InitCategoryProcs(items);
  const int16_t o = gl_currentOrientation;
  if (o == 1 || o == 2) {
    // For orientations 1 and 2 the two end buttons get other texts.
    ChangeRadioText(items, 6, kCAMinimum);
    ChangeRadioText(items, 7, kCAMaximum);
  }
  Axis category{}, partner{};
  uint16_t offers = 0;
  if (!CatPlacementValuesInit(items, &category, &partner, 1, &offers)) return 0;
  stc_isExtraOtherAxis = int16_t(offers);
  // Set only after the placement values are loaded, which is why that call had to take the partner
  // from the record. Without an additional axis the primary is shown, whatever the record says.
  SetItemValue(items, kCAPartner, (category.options & kAFOnAddPartner) && offers ? 2 : 1);
  int16_t unit = 0;
  if (!InitAxisLengthUnits(items, kCALengthUnits, o, &unit) || !InitAxisLength(items, kCALength, o, unit) ||
      InitAxisOffsetUnits(items, kCAOffsetUnits, o) != 1 || InitAxisOffset(items, kCAOffset, o) != 1)
    return 0;
  InitDataOnAxisCheck(items, category.options, kCADataOnAxis);
  DisableDataOnAxis(items);
  GenericCheckboxInit(items, kCAReverse, category.options, kAFReversed);
  GenericCheckboxInit(items, kCAAlternate, category.options, kAlternateTicks);
  InitLabelCounter(items, &category, kCALabelStep);
  // Contour charts cannot cross at a value; this must follow the placement setup, which may have
  // enabled both items.
  if (theChartType == kContourLineKind || theChartType == kContourFillKind) {
    SetFlags(items, kCAAtValue, false);
    SetFlags(items, kCAValue, false);
  }
  stc_oldPlotFrame = theChart.plotFrame;
  return 1;
}

void DisposeAxisCategoryDialog(DialogItemListH) { DeleteAxisLengthUnits(); }

// Changes the two records in the caller's memory and stores neither. A return of 0 keeps the
// dialog open for correction.
int16_t SaveCatPlacementValues(DialogItemListH items, Axis* category, Axis* partner) {
  if (!ReadPartnerFor(items, category, partner, false, stc_isExtraOtherAxis != 0)) return 0;
  category->options &= ~uint32_t(kAFCrossingBits);
  if (ItemIsOn(items, kCAMinimum)) {
    // The end choices also write the crossing field, so the partner's number agrees with the
    // category axis's flags.
    CrossingField(partner).set(partner->minimum.get());
  } else if (ItemIsOn(items, kCAMaximum)) {
    category->options |= kAFAtMaximum | kAFAtMaximumToo;
    CrossingField(partner).set(partner->maximum.get());
  } else if (ItemIsOn(items, kCAAtValue)) {
    category->options |= kAFAtValue | kAFAtValueToo;
    double v = 0;
    GetCounterValue(items, kCAValue, &v);
    bool inside = true;
    // Turns the shown value back into an exponent, 1000 into 3, before comparing it with the
    // stored limits. Zero and negative values have no logarithm and count as outside.
    if (partner->options & kAFLog) {
      inside = v > 0;
      if (inside) v = std::log10(v);
    }
    const double lo = std::min(partner->minimum.get(), partner->maximum.get());
    const double hi = std::max(partner->minimum.get(), partner->maximum.get());
    // IsClose admits a value that misses a limit only by rounding, as log10 can produce.
    inside = inside && ((v >= lo && v <= hi) || IsClose(v, lo) || IsClose(v, hi));
    if (!inside) {
      SelectTextItem(items, kCAValue, true);
      ShowError(kOutsideScale, 0);
      return 0;
    }
    CrossingField(partner).set(v);
  }
  return 1;
}

int16_t SaveAxisCategoryDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  gl_transferItem = 1;
  // Every item but OK and Show takes this path: the format goes back to the snapshot and the plot
  // frame to the one remembered at opening.
  if (hitItem != 1 && hitItem != kCAShow) {
    RestoreOldChartFormat(snapshot, stc_shownStatus);
    SetPlotFrame(stc_oldPlotFrame);
    return 1;
  }
  const int16_t o = gl_currentOrientation;
  if (!CheckAllCounters(items)) return 0;
  int16_t unit = 0;
  // Fills the unit that the length on the next line is read in.
  if (!SaveAxisLengthUnits(items, kCALengthUnits, o, &unit)) return 0;
  SaveAxisLength(items, kCALength, o, unit);
  Axis category{}, partner{};
  if (!SaveCatPlacementValues(items, &category, &partner)) return 0;
  double step = 0;
  GetCounterValue(items, kCALabelStep, &step);
  category.labelStep = int16_t(std::trunc(step));
  SaveAxisOffsetUnits(items, kCAOffsetUnits, o, &category);
  SaveAxisOffset(items, kCAOffset, o, &category);
  SaveDataOnAxisCheck(items, &category, kCADataOnAxis);
  SaveReverseOrderCheck(items, &category, &partner, kCAReverse);
  GenericCheckboxSave(items, kCAAlternate, &category.options, kAlternateTicks);
  const int16_t popup = int16_t(ItemValueOf(items, kCAPartner));
  // Remembers the pop-up choice in the category record, where the next opening looks for it.
  if (popup != 1) category.options |= kAFOnAddPartner;
  else category.options &= ~uint32_t(kAFOnAddPartner);
  SetAxisRecord(&category);
  // The crossing was set in the partner's record, so that record must be stored too, under the
  // axis the pop-up names. A failure is reported, but the save still finishes.
  if (SetFormat(kFIAxis, PartnerAxis(popup), 0, &partner, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}
