// The value placement dialog (see value_placement_dialog.h).
#include "chart/dialogs/value_placement_dialog.h"

#include <algorithm>
#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/axis_length_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/maths.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/units_popup.h"

namespace {

// Edits where the current value axis meets its partner axis, plus the axis's length and offset.
// The position is spread over two records: option bits of the axis itself say minimum, maximum or
// value, and the number lies in a crossing field of the partner. PlacementValuesInit turns both
// into radios and a counter, at opening and again when the partner pop-up changes;
// SavePlacementValues goes the other way. The entry sets the gl_current globals before DoDialog,
// and the procedures take the axis from them.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isExtraOtherAxis = 0;

constexpr int16_t kStoreFailed = 8, kOutsideScale = 35;
constexpr uint16_t kDateFormat = 0x8000;

// On these kinds the position and offset items are disabled at opening, which leaves the length to
// edit.
bool LengthOnlyKind(ChartKind kind) {
  return kind == kTernaryKind || kind == kTimeLineKind || kind == kSpiderKind || kind == kPolarKind ||
         kind == kTernary2Kind;
}

// Orientations 3 and 4 have axis 2 as their additional partner; the others have axis 4.
int16_t AdditionalPartner() { return gl_currentOrientation == 3 || gl_currentOrientation == 4 ? 2 : 4; }

// Whether the chart has the additional partner axis (the overlay's flags).
bool HasAdditionalPartner() {
  OverlayInfo info{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0 || info.kind == StoredChartKind(kNoChartKind)) return false;
  return (info.flags & (AdditionalPartner() == 2 ? kOverlayAxis2 : kOverlayAxis4)) != 0;
}

// Callers take 0 as failure here, the reverse of GetFormat, where a result above 0 is the failure.
int16_t ReadPair(Axis* record, Axis* partner) {
  Axis third{};
  return gl_currentAxis == 1 ? GetOriginalValueAxisFormats(record, partner, &third)
                             : GetExtraValueAxisFormats(record, partner);
}

// A partner record holds two crossings, one for the primary axis and one for the additional axis,
// so setting one leaves the other as it was.
DoubleSlot& CrossingField(Axis* partner) { return gl_currentAxis != 1 ? partner->crossing2 : partner->crossing; }

void SetFlags(DialogItemListH items, int16_t item, uint8_t flags) { SetItemFlagEX(items, item, flags, 1); }

// Does nothing when the chart has no additional partner, so the pop-up and its label stay disabled
// as PlacementValuesInit left them.
void PartnerItems(DialogItemListH items, bool enabled) {
  if (!stc_isExtraOtherAxis) return;
  SetFlags(items, kVPPartner, enabled ? 0 : kItemDisabled);
  SetFlags(items, kVPPartnerLabel, enabled ? 0 : kItemDisabled);
}

void Radio(DialogItemListH items, int16_t on) {
  for (int16_t i : {kVPMinimum, kVPMaximum, kVPAtValue}) SetItemValue(items, i, i == on ? 1 : 0);
}


int16_t LocationRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  Radio(items, item);
  bool atValue = item == kVPAtValue;
  SetFlags(items, kVPValue, atValue ? 0 : kItemDisabled);
  PartnerItems(items, atValue);
  return 1;
}

int16_t VAxisSelectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  Axis record{};
  int16_t isValue = 0, offers = 0;
  if (!PlacementValuesInit(items, &record, &isValue, 0, &offers)) return 1;
  // PlacementValuesInit has just set the radios and the value item from the stored record, which
  // may still say minimum or maximum. Choosing a partner means crossing it at a value, so that
  // state is put back here, after the call.
  Radio(items, kVPAtValue);
  SetFlags(items, kVPValue, 0);
  PartnerItems(items, true);
  return 1;
}

int16_t PlacementShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, SaveValuePlacementDialog, stc_currentChartWindow, &stc_shownStatus);
}

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

}  // namespace

int16_t ValuePlacementDialog(uint16_t orientation, uint16_t axis, uint16_t level, WindowRef chartWindow) {
  gl_currentAxis = int16_t(axis);
  gl_currentOrientation = int16_t(orientation);
  gl_currentLevel = int16_t(level);
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  int16_t r = DoDialog(InitValuePlacementDialog, SaveValuePlacementDialog, DisposeValuePlacementDialog,
                       kValuePlacementDialog, level != 1 ? 1 : 0, chartWindow, kValuePlacementTitle);
  return r == 1 ? 1 : r == 2 ? stc_shownStatus : 0;
}

// Fills the position items from the records. With atOpening 1 the partner comes from the record's
// flag, as the pop-up has not been set yet; with 0 it comes from the pop-up. Answers 0 when a
// record cannot be read.
int16_t PlacementValuesInit(DialogItemListH items, Axis* record, int16_t* partnerIsValueAxis, int16_t atOpening,
                            int16_t* offersAdditional) {
  Axis partner{};
  if (!ReadPair(record, &partner)) return 0;
  *offersAdditional = HasAdditionalPartner() ? 1 : 0;
  SetFlags(items, kVPPartner, *offersAdditional ? 0 : kItemDisabled);
  SetFlags(items, kVPPartnerLabel, *offersAdditional ? 0 : kItemDisabled);
  bool additional = atOpening ? (record->options & kAFOnAddPartner) && *offersAdditional
                              : ItemValueOf(items, kVPPartner) == 2;
  if (additional && GetFormat(kFIAxis, AdditionalPartner(), 0, &partner, kAxisRecordBytes) > 0) return 0;
  *partnerIsValueAxis = (partner.options & kAFValue) ? 1 : 0;
  double value = CrossingField(&partner).get();
  double maximum = std::max(partner.minimum.get(), partner.maximum.get());
  double minimum = std::min(partner.minimum.get(), partner.maximum.get());
  // A partner without kAFValue steps by 1, whatever major step its record holds.
  double increment = *partnerIsValueAxis ? partner.majorStep.get() : 1;
  // Logarithms are shown as plain numbers: a crossing of 2 between the ends 0 and 3 appears as 100
  // between 1 and 1000.
  if (partner.options & kAFLog) {
    value = std::pow(10, value);
    maximum = std::pow(10, maximum);
    minimum = std::pow(10, minimum);
  }
  const bool offers = *offersAdditional != 0;
  if (record->options & kAFAtValue) {
    Radio(items, kVPAtValue);
    SetFlags(items, kVPValue, 0);
    if (offers) SetFlags(items, kVPPartner, 0), SetFlags(items, kVPPartnerLabel, 0);
  } else {
    Radio(items, (record->options & kAFAtMaximum) ? kVPMaximum : kVPMinimum);
    SetFlags(items, kVPValue, kItemDisabled);
    if (offers) SetFlags(items, kVPPartner, kItemDisabled), SetFlags(items, kVPPartnerLabel, kItemDisabled);
  }
  // The counter is set up as a whole at opening. Later its range and step are replaced, and unless
  // the item is off, the number now in it takes the place of the stored crossing.
  if (atOpening) {
    SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, kVPValue);
  } else {
    if (!ItemIsOff(items, kVPValue)) {
      CheckCounter(items, kVPValue);
      GetCounterValue(items, kVPValue, &value);
    }
    SetCounterRange(items, kVPValue, &maximum, &minimum);
    SetCounterInc(items, kVPValue, &increment, ProcRef());
  }
  // The format depends on the partner, so it is set on every pass that gets this far, before
  // SetCounterValue puts the number in.
  if (DialogItem* it = ItemOf(items, kVPValue); it && it->dataHandle) {
    Handle h(it->dataHandle);
    reinterpret_cast<CounterRecord*>(*h)->format = (partner.options & kAFTime) ? kDateFormat : 0;
  }
  SetCounterValue(items, kVPValue, &value);
  return 1;
}

// The flag alone is not enough: a record that carries kAFOnAddPartner on a chart without an
// additional partner shows entry 1.
void InitVAxisSelectionPopup(DialogItemListH items, const Axis* record, int16_t offersAdditional) {
  SetItemValue(items, kVPPartner, (record->options & kAFOnAddPartner) && offersAdditional ? 2 : 1);
}

int16_t InitValuePlacementDialog(DialogItemListH items) {
  stc_shownStatus = 0;  // each opening starts unshown
  Install(items, kVPMinimum, LocationRadioClick);
  Install(items, kVPMaximum, LocationRadioClick);
  Install(items, kVPAtValue, LocationRadioClick);
  Install(items, kVPShow, PlacementShowButtonClick);
  Install(items, kVPLengthUnits, AxisLengthUnitsClick);
  Install(items, kVPPartner, VAxisSelectionClick);
  Install(items, kVPOffsetUnits, AxisOffsetUnitsClick);
  Axis record{};
  int16_t isValue = 0, offers = 0;
  if (!PlacementValuesInit(items, &record, &isValue, 1, &offers)) return 0;
  // LocationRadioClick reaches this through PartnerItems, which has no other way to know whether
  // the pop-up may be enabled.
  stc_isExtraOtherAxis = offers;
  InitVAxisSelectionPopup(items, &record, offers);
  int16_t unit = 0;
  const int16_t axis = gl_currentOrientation;
  if (!InitAxisLengthUnits(items, kVPLengthUnits, axis, &unit) || !InitAxisLength(items, kVPLength, axis, unit) ||
      InitAxisOffsetUnits(items, kVPOffsetUnits, axis) != 1 || InitAxisOffset(items, kVPOffset, axis) != 1)
    return 0;
  if (gl_currentOrientation != 3 && gl_currentOrientation != 4) {
    ChangeRadioText(items, 6, kVPMinimum);
    ChangeRadioText(items, 7, kVPMaximum);
  }
  if (isValue) {
    ChangeRadioText(items, 8, kVPAtValue);
    ChangeRadioText(items, 26, kVPPartnerLabel);
  }
  if (gl_currentLevel == 1) SetFlags(items, kVPShow, kItemHidden);
  // Comes after PlacementValuesInit, which may have enabled the value item (8). The length units
  // and the length, items 10 and 11, are left alone.
  if (LengthOnlyKind(theChartType))
    for (int16_t i : {4, 5, 6, 7, 8, 14, 15, 16}) SetItemFlagEX(items, i, kItemDisabled, 2);
  stc_isExtraOtherAxis = offers;
  return 1;
}

void DisposeValuePlacementDialog(DialogItemListH) { DeleteAxisLengthUnits(); }

// Moves the radios and the counter into the two records. The old position bits are cleared first,
// so no earlier choice remains; the minimum is the state with none of them set. Both records are
// written after the checks, so a refused value changes neither.
int16_t SavePlacementValues(DialogItemListH items) {
  Axis record{}, partner{};
  if (!ReadPair(&record, &partner)) return 0;
  record.options &= ~uint32_t(kAFCrossingBits);
  const bool additional = ItemValueOf(items, kVPPartner) == 2;
  if (additional && GetFormat(kFIAxis, AdditionalPartner(), 0, &partner, kAxisRecordBytes) > 0) return 0;
  if (ItemIsOn(items, kVPMinimum)) {
    CrossingField(&partner).set(partner.minimum.get());
  } else if (ItemIsOn(items, kVPMaximum)) {
    record.options |= kAFAtMaximum | kAFAtMaximumToo;
    CrossingField(&partner).set(partner.maximum.get());
  } else if (ItemIsOn(items, kVPAtValue)) {
    record.options |= kAFAtValue | kAFAtValueToo;
    double v = 0;
    GetCounterValue(items, kVPValue, &v);
    if (partner.options & kAFLog) {
      // Zero and negative numbers have no logarithm and are refused here; 100 goes on as 2 and is
      // compared with the stored ends in that form.
      if (v <= 0) {
        SelectTextItem(items, kVPValue, true);
        ShowError(kOutsideScale, 0);
        return 0;
      }
      v = std::log10(v);
    }
    double lo = std::min(partner.minimum.get(), partner.maximum.get());
    double hi = std::max(partner.minimum.get(), partner.maximum.get());
    // The conversions with pow and log10 can round an end to just outside the range, so a number
    // close to either end is accepted too.
    bool inside = (v >= lo && v <= hi) || IsClose(v, lo) || IsClose(v, hi);
    if (!inside) {
      SelectTextItem(items, kVPValue, true);
      ShowError(kOutsideScale, 0);
      return 0;
    }
    CrossingField(&partner).set(v);
  }
  SetAxisRecord(&record);
  const bool first = ItemValueOf(items, kVPPartner) != 2;
  // The axis number under which the partner is stored: 3 or 4 for orientations 1 and 2, otherwise
  // 1 or 2. Orientation 3 with pop-up entry 2 writes axis 2.
  int16_t n = gl_currentOrientation == 1 || gl_currentOrientation == 2 ? (first ? 3 : 4) : (first ? 1 : 2);
  if (SetFormat(kFIAxis, n, 0, &partner, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// Reads the axis record again instead of taking it from SavePlacementValues, which runs before it,
// so that this flag is added to the position bits stored there.
int16_t SaveVAxisSelectionPopup(DialogItemListH items) {
  Axis record{};
  if (GetFormat(kFIAxis, gl_currentOrientation, 0, &record, kAxisRecordBytes) > 0) return 1;
  if (ItemValueOf(items, kVPPartner) != 1) record.options |= kAFOnAddPartner;
  else record.options &= ~uint32_t(kAFOnAddPartner);
  if (SetFormat(kFIAxis, gl_currentOrientation, 0, &record, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

int16_t SaveValuePlacementDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (hitItem != 1 && hitItem != kVPShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // The value and the length are checked before the first store, so a bad number in either returns
  // with the records unchanged.
  if (!ItemIsOff(items, kVPValue) && !CheckCounter(items, kVPValue)) return 0;
  if (!ItemIsOff(items, kVPLength) && !CheckCounter(items, kVPLength)) return 0;
  if (!SavePlacementValues(items)) return 0;
  SaveVAxisSelectionPopup(items);
  // Fills unit, by which SaveAxisLength takes the length, so it has to come first.
  int16_t unit = 0;
  if (!SaveAxisLengthUnits(items, kVPLengthUnits, gl_currentOrientation, &unit)) return 0;
  SaveAxisLength(items, kVPLength, gl_currentOrientation, unit);
  if (!ItemIsOff(items, kVPOffset)) {
    SaveAxisOffsetUnits(items, kVPOffsetUnits, gl_currentOrientation, nullptr);
    if (!CheckCounter(items, kVPOffset)) return 0;
    SaveAxisOffset(items, kVPOffset, gl_currentOrientation, nullptr);
  }
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}
