// The overlay dialog (see overlay_dialog.h).
#include "chart/dialogs/overlay_dialog.h"

#include <algorithm>
#include <cstring>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Runs the dialog that edits the overlay record and the overlay's own axis records of the current
// chart. OverlayDialog sets the shared window, level and shown state, then hands the init, save
// and dispose procedures to DoDialog. Init installs the click procedures, builds the template menu
// filtered by DisableChartTypes and fills the items from the stored record. The click procedures
// keep the buttons, the counter and the automatic box consistent with each other. Save serves OK,
// Show and cancel alike, and writes the axis records before the overlay record, because the
// overlay record's flags depend on how those writes went.
constexpr int16_t kStoreFailed = 8;
constexpr int16_t kChooseDefault = 4;  // SetInitialChart: the kind's default template
// Item flags given to the template menu and the example picture while an overlay is chosen.
constexpr uint8_t kPlainFlags = 8;

// For these kinds the dialog disables the choice of an overlay kind, but leaves the overlay's own
// axes and legend open to choice.
bool AddAxisOnly(ChartKind kind) { return KindIn(kind, {kHiLoKind, kPieKind, kReservedKind13, kReservedKind15, kRangeKind, kPolarKind, kXYZContourLineKind}); }
// Each kind here is also in AddAxisOnly; these lose the first series counter and the automatic box
// too. A pie or polar chart, which is only in AddAxisOnly, keeps its automatic box.
bool NoDivision(ChartKind kind) { return KindIn(kind, {kReservedKind13, kXYZContourLineKind, kRangeKind, kHiLoKind}); }
// For these two kinds the counter shows one less than the stored first series. Each place that
// fills or reads the counter has to apply the same shift.
bool FloatingStacked(ChartKind kind) { return kind == kFloatingStackedColumnKind || kind == kFloatingStackedBarKind; }
bool ScatterType() { return (theGeneral.flags & kGFXYData) != 0; }
bool HasDepth() { return (theGeneral.flags & kGFDepth) != 0; }

void Invalidate(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (it && (*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// Sets the counter's value and range from a first series in stored numbering. With one series or
// none it stands at 1. Otherwise the range is 2 to n, so at least one series stays in the base
// part. Out of range values are clamped: with 5 series, a stored 9 shows as 5.
void InitSeriesStartCounter(DialogItemListH items, int16_t first) {
  OverlayInfo info{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return;
  double value, minimum, maximum, increment = 1;
  const int16_t n = theNumSeries;
  if (n <= 1) {
    value = minimum = maximum = 1;
  } else if (FloatingStacked(theChartType)) {
    // Shifted numbering: with 5 series the range is 1 to 4, and a stored first series of 4 shows
    // as 3. SaveOverlayDialog adds the 1 back.
    minimum = 1, maximum = n - 1;
    value = std::clamp(double(first - 1), minimum, maximum);
  } else {
    minimum = 2, maximum = n;
    value = std::clamp(double(first), minimum, maximum);
  }
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, kODFirstSeries);
}

// Sets both buttons outright, so exactly one of them is on whatever their state was before, and
// lets the template menu and the example follow. The two pictures are invalidated because their
// look depends on the active state.
void ChooseOverlay(DialogItemListH items, bool overlay) {
  SetItemValue(items, kODOverlay, overlay ? 1 : 0);
  SetItemValue(items, kODNone, overlay ? 0 : 1);
  for (int16_t i : {kODTemplates, kODExample}) {
    if (overlay) SetItemFlagsTo(items, i, kPlainFlags);
    else EnableAnItem(items, i, false);
    Invalidate(items, i);
  }
}

int16_t OverlayTypeButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // Comes after the generic click and overrides any toggling it did, so clicking the button that
  // is already on leaves it on.
  ChooseOverlay(items, item == kODOverlay);
  return 1;
}

// The kind of the template now current in the menu, or 0 when there is none. Saved as the
// overlay's kind, 0 reads back as no overlay.
int16_t ChosenKind() {
  TemplateDesc t;
  return ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &t) ? t.kind() : 0;
}

int16_t OverlayChartMenuClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  // When the menu reports no choice, the click counts as handled and nothing in the dialog
  // changes.
  if (!HPopupClick(items, item, click)) return 1;
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  // For floating columns and bars the picked kind goes into the overlay record at once instead of
  // waiting for OK or Show, and the counter returns to series 2, the lowest first series.
  // SaveOverlayDialog reads the record afresh, so it starts from this stored state.
  if (kind == kFloatingColumnKind || kind == kFloatingBarKind) {
    OverlayInfo info{};
    if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 0;
    info.kind = ChosenKind();
    if (SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) ShowError(kStoreFailed, 0);
    InitSeriesStartCounter(items, 2);
  }
  // Picking a kind implies wanting an overlay. With a single series the overlay button is
  // disabled, so it is left alone.
  if (theNumSeries > 1) ChooseOverlay(items, true);
  return 1;
}

// The counter's group is active only while the automatic box is off. Call this after every change
// of the box.
void SeriesGroupFollows(DialogItemListH items) {
  ActivateGroup(items, kODSeriesGroup, !ItemIsOn(items, kODAutomatic));
}

// Changing the counter by hand means the split is no longer automatic, so the box goes off.
// SeriesAutoOffKeyProc does the same for typed digits.
int16_t SeriesDivisionCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  SetItemValue(items, kODAutomatic, 0);
  SeriesGroupFollows(items);
  return 1;
}

void SeriesAutoOffKeyProc(DialogItemListH items, int16_t) {
  SetItemValue(items, kODAutomatic, 0);
  SeriesGroupFollows(items);
}

int16_t AutoSeriesDivisionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // The counter takes the automatic value whether the click turned the box on or off, so after
  // turning it off the user starts from that value. With 6 series it is (6 + 1) / 2 + 1 = 4, shown
  // as 3 for a floating stacked chart.
  double first = AutomaticFirstSeries(theNumSeries);
  if (FloatingStacked(theChartType)) first -= 1;
  SetCounterValue(items, kODFirstSeries, &first);
  SeriesGroupFollows(items);
  return 1;
}

int16_t OverlayShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Show applies the dialog through the same save procedure as OK, and gl_shownStatus lets a later
  // cancel know that the chart was redrawn.
  return ChartDialogShow(items, SaveOverlayDialog, gl_currentChartWindow, &gl_shownStatus);
}

// The overlay's own axes as the dialog opens.
int16_t InitOverlayAxesSelection(DialogItemListH items, const OverlayInfo& info) {
  if (!ScatterType()) {
    for (int16_t axis : {2, 4}) {
      // An axis without its flag in the overlay record is not in use, so its button stays off and
      // its record is not read.
      if (!(info.flags & (axis == 2 ? kOverlayAxis2 : kOverlayAxis4))) continue;
      Axis record{};
      if (GetFormat(kFIAxis, axis, 0, &record, kAxisRecordBytes) > 0) return 0;
      // Outside scatter charts the button is picked by what the axis carries, not by its number:
      // an axis with a value or series option belongs to the first button, any other to the
      // second.
      SetItemValue(items, (record.options & (kAFValue | kAFSeries)) ? kODOwnFirstAxis : kODOwnSecondAxis, 1);
    }
  } else {
    // In scatter charts the number decides: axis 2 belongs to the second button and axis 4 to the
    // first, and the other way round when the axes are switched.
    const bool switched = (theGeneral.flags & kGFSwitched) != 0;
    if (info.flags & kOverlayAxis2) SetItemValue(items, switched ? kODOwnFirstAxis : kODOwnSecondAxis, 1);
    if (info.flags & kOverlayAxis4) SetItemValue(items, switched ? kODOwnSecondAxis : kODOwnFirstAxis, 1);
  }
  SetItemValue(items, kODOwnLegend, (info.flags & kOverlayLegend) ? 1 : 0);
  return 1;
}

// One own axis: the record in use or not, and its flag in the overlay
// record set only once the record is stored. 0 when the write failed.
int16_t SaveOwnAxis(DialogItemListH items, int16_t item, int16_t axis, Axis* record, OverlayInfo* info) {
  const uint32_t flag = axis == 2 ? kOverlayAxis2 : kOverlayAxis4;
  const bool on = ItemIsOn(items, item);
  record->present = on ? 1 : 0;
  // An overlay axis takes over the time or logarithmic scale of the base axis it lies over, axis 1
  // for 2 and axis 3 for 4, with time taking precedence. If the base axis can't be read, the
  // options stay as they are.
  if (on) {
    Axis base{};
    if (GetFormat(kFIAxis, axis == 2 ? 1 : 3, 0, &base, kAxisRecordBytes) <= 0) {
      if (base.options & kAFTime) record->options |= kAFTime;
      else if (base.options & kAFLog) record->options |= kAFLog;
    }
  }
  // The record is written even when the axis is turned off, so that its cleared present field is
  // stored.
  if (SetFormat(kFIAxis, axis, 0, record, kAxisRecordBytes) > 0) {
    ShowError(kStoreFailed, 0);
    return 0;
  }
  if (on) info->flags |= flag;
  else info->flags &= ~flag;
  return 1;
}

// Works out which axis number each of the two buttons stands for, stores both axis records and
// updates the flags in info. Info itself is stored by the caller. An early return leaves the
// remaining flags, including the legend's, as they were read.
void SaveOverlayAxesSelection(DialogItemListH items, OverlayInfo* info) {
  // Static because of its size class as a whole chart buffer; its contents are only good until the
  // next call, so nothing may keep pointers into it.
  static uint8_t stuff[kChartStuffSize];
  const General current = theGeneral;
  const bool got = GetChartStuff(stuff, theChartID) != 0;
  // theGeneral is put back to its value from before the load, even when the load failed, so the
  // rest of the dialog goes on with the same chart settings.
  theGeneral = current;
  if (!got) return;
  auto axisOf = [&](int16_t n) {
    Axis a{};
    // The axis records lie one after another from byte 58, so axis 2 starts at 58 + 2 *
    // kAxisRecordBytes. Copying them out avoids reading an Axis through an unaligned pointer.
    std::memcpy(&a, stuff + 58 + kAxisRecordBytes * n, sizeof a);
    return a;
  };
  int16_t first;
  if (theChartType == kReservedKind13 || theChartType == kXYZContourLineKind)
    first = (axisOf(2).options & kAFSeries) ? 2 : 4;
  else first = int16_t(GetValueAxisIndex(stuff, 0) + 1);
  Axis record = axisOf(first);
  if (SaveOwnAxis(items, kODOwnFirstAxis, first, &record, info)) {
    // Outside scatter charts the second button gets whichever of axes 2 and 4 the first did not
    // take. Scatter charts have two value axes, so the index is looked up again.
    const int16_t second = ScatterType() ? int16_t(GetValueAxisIndex(stuff, 1) + 1) : first == 2 ? 4 : 2;
    Axis other{};
    if (GetFormat(kFIAxis, second, 0, &other, kAxisRecordBytes) > 0) return;
    if (!SaveOwnAxis(items, kODOwnSecondAxis, second, &other, info)) return;
  } else {
    return;
  }
  // Taken after the axis flags were updated, so the comparison below sees only a change of the
  // legend flag.
  const uint32_t before = info->flags;
  if (ItemIsOn(items, kODOwnLegend)) info->flags |= kOverlayLegend;
  else info->flags &= ~uint32_t(kOverlayLegend);
  if (info->flags != before) (*items)->changed = 1;
}

}  // namespace

// The base part gets the larger half: 5 series give 4, so 1 to 3 are base and 4 to 5 overlay; 4
// series give 3. The result is in stored numbering, without the shift for floating stacked charts.
int16_t AutomaticFirstSeries(int16_t n) { return int16_t((n + 1) / 2 + 1); }

// Despite the name, a nonzero result keeps the template in the menu. The class and type tests come
// first and refuse a template whatever the base kind is; after them the template's kind must suit
// the base.
int16_t DisableChartTypes(const TemplateDesc* t, intptr_t baseKind) {
  if (!t) return 0;
  static constexpr uint8_t kRefusedClasses[] = {6, 7, 8, 9, 11, 12, 13, 14, 15, 18};
  if (std::find(std::begin(kRefusedClasses), std::end(kRefusedClasses), t->menuClass()) != std::end(kRefusedClasses) ||
      t->type() != 1)
    return 0;
  const ChartKind k = ChartKindOrNone(t->kind()), base = ChartKindOrNone(int16_t(baseKind));
  const bool switched = (theGeneral.flags & kGFSwitched) != 0;
  // The kinds are listed one by one without a default, so a compiler that warns about unhandled
  // enumerators can point out a newly added kind.
  switch (base) {
    case kBarKind: case kStackedBarKind: return KindIn(k, {kBarKind, kLineKind, kStackedBarKind});
    case kColumnKind: case kLineKind: case kAreaKind: case kHiLoKind: case kStepKind: case kStackedColumnKind: case kRangeKind:
      // Columns pair with columns only while the axes are unswitched; on switched axes the bar
      // kinds take their place. Lines, areas and steps are offered either way.
      return KindIn(k, {kLineKind, kAreaKind, kStepKind}) || (switched ? KindIn(k, {kBarKind, kStackedBarKind}) : KindIn(k, {kColumnKind, kStackedColumnKind}));
    case kScatterKind: case kScatterLineKind: return KindIn(k, {kScatterKind, kScatterLineKind});
    case kScatter1XnYKind: case kScatterLine1XnYKind: return KindIn(k, {kScatter1XnYKind, kScatterLine1XnYKind});
    case kSurvivalKind: case kXYColumnKind: return k == base;
    case kColumnSegmentationKind: case kStackedColumnSegmentationKind: return KindIn(k, {kColumnSegmentationKind, kStackedColumnSegmentationKind});
    case kBarSegmentationKind: case kStackedBarSegmentationKind: return KindIn(k, {kBarSegmentationKind, kStackedBarSegmentationKind});
    case kCakeKind: case kStackedCakeKind: return k == base;
    case kFloatingColumnKind: case kFloatingBarKind: return k == base || k == kLineKind;
    case kFloatingStackedColumnKind: return KindIn(k, {kColumnKind, kLineKind, kAreaKind, kStepKind});
    case kNoChartKind: case k3DColumnKind: case k3DLineKind: case k3DRibbonKind: case k3DWireFrameKind: case kPieKind:
    case kReservedKind12: case kReservedKind13: case kReservedKind15: case k3DScatterKind: case kStackedPieKind:
    case kTimeLineKind: case kPolarKind: case k3DScatterLineKind: case kXYZContourLineKind: case kXYZSurfaceLineKind:
    case kXYZSurfaceFillKind: case kTernaryKind: case kOrgKind: case kXYZContourFillKind: case kContourLineKind:
    case kSurfaceLineKind: case kSurfaceFillKind: case kContourFillKind: case kBulletKind: case kMultiPieKind:
    case kBubbleKind: case kTable2Kind: case kSpiderKind: case kTernary2Kind: case kVectorKind: case kXYVectorKind:
    case kWhiskerKind: case kCandleKind: case kMatrixSingleKind: case kMatrixMultipleKind: case kHistogramKind:
    case kRTVectorKind: case kProbabilityKind: case kXYProbabilityKind: case kBoxKind: case kParetoKind:
    case kOgiveKind: case kQCVariableKind: case kQCXBarKind: case kQCRSKind: case kQCPKind: case kQCUCKind:
    case kWaterfallKind: case kFloatingStackedBarKind: case kVolumeWhiskerKind: case kIntensityScatterKind:
    case kPairedIntensityScatterKind: case kReservedKind77: case kReservedKind78: return 0;
  }
  return 0;  // a number that names no kind
}

int16_t OverlayDialog(int16_t level, WindowRef chartWindow) {
  // These must be set before DoDialog, since the init and click procedures read them.
  gl_currentLevel = level;
  gl_currentChartWindow = chartWindow;
  gl_shownStatus = 0;
  int16_t r = DoDialog(InitOverlayDialog, SaveOverlayDialog, DisposeOverlayDialog, kOverlayDialog,
                       level != 1 ? 1 : 0, chartWindow, 60);
  // A cancel after Show still counts as a change, because the chart was already redrawn with
  // values that the cancel then took back.
  if (r == 1 || (r == 2 && gl_shownStatus)) {
    FilthifyFormat(theFormatList);
    return 1;
  }
  return 0;
}

int16_t InitOverlayDialog(DialogItemListH items) {
  InstallClick(items, kODShow, OverlayShowButtonClick);
  InstallDraw(items, kODExample, DrawExample);
  InstallClick(items, kODTemplates, OverlayChartMenuClick);
  InstallDraw(items, kODTemplates, DrawTypePopup);
  InstallClick(items, kODNone, OverlayTypeButtonClick);
  InstallClick(items, kODOverlay, OverlayTypeButtonClick);
  InstallClick(items, kODFirstSeries, SeriesDivisionCounterClick);
  InstallKeyUp(items, kODFirstSeries, SeriesAutoOffKeyProc);
  InstallClick(items, kODAutomatic, AutoSeriesDivisionClick);
  OverlayInfo info{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 0;
  // The menu has to exist before ReturnInfo and SetInitialChart look templates up in it.
  if (!ConstructChartMenu(DisableChartTypes, StoredChartKind(theChartType))) return 0;
  const int16_t n = theNumSeries;
  CurrentClass = 1;
  CurrentItem = 1;
  TemplateDesc probe;
  // Item 0 means that no template is current, which happens when the filter left the first class
  // without a first entry.
  if (!ReturnInfo(int16_t(kClassSubmenuBase + CurrentClass), CurrentItem, &probe)) CurrentItem = 0;
  if (info.kind) {
    if (n > 1) SetItemValue(items, kODOverlay, 1), SetItemValue(items, kODNone, 0);
    SetInitialChart(kChooseDefault, info.kind);
  } else {
    SetItemValue(items, kODNone, 1), SetItemValue(items, kODOverlay, 0);
  }
  // Read only after SetInitialChart has had its chance to choose another class.
  if (DialogItem* it = ItemOf(items, kODTemplates)) it->value = CurrentClass;
  if (n <= 1) DisableItems(items, {kODOverlay, kODTemplates, kODExample, kODAutomatic});
  if (ScatterType()) {
    ChangeRadioText(items, 17, kODOwnFirstAxis);
    ChangeRadioText(items, 18, kODOwnSecondAxis);
  }
  if (theChartType == kReservedKind13 || theChartType == kXYZContourLineKind)
    ChangeRadioText(items, 22, kODOwnFirstAxis);
  // The first series is chosen for these charts: the counter stands still
  // and its label says so.
  bool automaticOnly = false;
  if (AddAxisOnly(theChartType)) {
    DisableItems(items, {kODNone, kODOverlay, kODTemplates, kODKindLabel});
    automaticOnly = true;
  }
  if (NoDivision(theChartType)) DisableItems(items, {kODFirstSeries, kODFirstLabel, kODAutomatic});
  if (HasDepth()) {
    DisableItems(items, {kODNone, kODOverlay, kODTemplates, kODExample, kODKindLabel});
    SetItemFlagsTo(items, kODOwnLegend, 0);
    automaticOnly = true;
  }
  if (automaticOnly) {
    ChangeRadioText(items, 21, kODFirstLabel);
    EnableAnItem(items, kODFirstSeries, false);
  }
  // A stored 0 means no first series was ever set, so the automatic one is shown: 4 for 5 series.
  InitSeriesStartCounter(items, info.firstSeries ? info.firstSeries : AutomaticFirstSeries(n));
  SetItemValue(items, kODAutomatic, (info.flags & kOverlayAutoSplit) ? 1 : 0);
  if (!InitOverlayAxesSelection(items, info)) return 0;
  if (gl_currentLevel == 1) SetItemFlagsTo(items, kODShow, kItemHidden);
  if (!ItemIsOn(items, kODNone)) {
    SetItemFlagsTo(items, kODTemplates, kPlainFlags);
    SetItemFlagsTo(items, kODExample, kPlainFlags);
  } else {
    DisableItems(items, {kODTemplates, kODExample});
  }
  SeriesGroupFollows(items);
  return 1;
}

int16_t SaveOverlayDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Anything but OK and Show is a cancel: the formats come back from the snapshot, and theGeneral
  // is then reloaded to match them.
  if (item != 1 && item != kODShow) {
    RestoreOldChartFormat(snapshot, gl_shownStatus);
    ReloadBaseGeneral();
    return 1;
  }
  if (item == kODShow) FilthifyFormat(theFormatList);
  // A refused counter value returns 0 before any record is written. With one series there is
  // nothing to check.
  if (theNumSeries > 1 && !CheckAllCounters(items)) return 0;
  // Starting from the stored record keeps the fields that this dialog doesn't edit.
  OverlayInfo info{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 0;
  // With several series and a disabled counter, the stored first series is kept instead of the
  // number on display.
  if (!ItemDisabled(items, kODFirstSeries) || theNumSeries <= 1) {
    double first = 0;
    GetCounterValue(items, kODFirstSeries, &first);
    info.firstSeries = int16_t(first + (FloatingStacked(theChartType) ? 1 : 0));
  }
  if (ItemIsOn(items, kODAutomatic)) info.flags |= kOverlayAutoSplit;
  else info.flags &= ~uint32_t(kOverlayAutoSplit);
  info.kind = ItemIsOn(items, kODNone) ? 0 : ChosenKind();
  // Must run before the overlay record is stored, because it fills in the axis and legend flags. A
  // failed store below is reported, yet the save still returns 1.
  SaveOverlayAxesSelection(items, &info);
  if (SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// Releases the menu built by InitOverlayDialog and zeroes the reference values of the two picture
// controls; items without a control are passed over.
void DisposeOverlayDialog(DialogItemListH items) {
  TossChartMenu();
  for (int16_t i : {kODTemplates, kODExample})
    if (DialogItem* it = ItemOf(items, i); it && it->control) ctl::SetControlReference(it->control, 0);
}
