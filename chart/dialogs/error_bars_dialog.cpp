// The error bars dialog (see error_bars_dialog.h).
#include "chart/dialogs/error_bars_dialog.h"

#include <cstring>
#include <string>

#include "chart/axes/tick_labels.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/cellgrid.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/memory/procs.h"
#include "sheet/sheet_geometry.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/units_popup.h"

namespace {

// Runs the dialog that edits a chart's error bars, either for the whole chart on one axis or as an
// exception for a single series. Init builds the menus, installs the click procedures and calls
// Fill, which loads a stored record into the controls; SaveErrorBarsDialog goes the other way. The
// clicks that change series, mode, direction or sides first save what is shown, then move to the
// new choice and fill again. Save and Fill both work on the axis in gl_currentOrientation and on
// the shown mode in the stc_ variables, so these must not change before the save has run.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// The number of the series whose controls were last touched, or 0 for none or for chart-wide
// settings. Save writes a series record only when this equals the series shown.
int16_t stc_lastSeriesModified = 0;
int16_t stc_message = 1;
// The mode and direction shown: the radios' values may already have
// changed when their click procedure runs.
bool stc_seriesMode = false;
bool stc_xValues = false;
// The series pop-up's value for the series shown.
int16_t stc_shownPopup = 1;

constexpr int16_t kStoreFailed = 8;
constexpr int16_t kErrorBarsStep = 23;
constexpr int16_t kClearTitles = 4021, kClearSeriesTitle = 19, kClearAllTitle = 20;
constexpr int16_t kMessages = 4033;
// Byte offsets of the three equal blocks inside ErrorBarInfo2. They must follow that record's
// layout, because BlockOf casts straight to these places.
constexpr int32_t kBlockOffsets[3] = {132, 0, 66};  // by side selector

// The position in this array is the kind number kept in the record: Fill turns a kind into a radio
// with it and KindRadioOn turns the radio back. Reordering it would change the meaning of stored
// records.
const int16_t kKindRadios[] = {kEBNone, kEBPercent, kEBError, kEBDeviations, kEBConstant, kEBColumn};

bool SeriesMode(DialogItemListH) { return stc_seriesMode; }

// The series the pop-up shows, past the overlay's separator.
int16_t PopupSeries(DialogItemListH items) {
  // With 3 base series the values 1 to 3 are series 1 to 3, value 4 is the separator and value 5
  // is series 4. The separator itself reads as series 3, and anything below 1 as series 1.
  int16_t v = int16_t(ItemValueOf(items, kEBSeriesPopup));
  if (gl_baseOverlayDivision != 0 && v > gl_baseOverlayDivision) v--;
  return v < 1 ? 1 : v;
}

int16_t PartnerAxis(int16_t axis) {
  if (axis == 1 || axis == 2) return int16_t(axis == 1 ? 2 : 1);
  if (axis == 3 || axis == 4) return int16_t(axis == 3 ? 4 : 3);
  return 0;
}

// Series mode edits the axis of the direction that the series' own chart
// plots against: a series of the overlay edits the overlay's part ID of
// that axis, a series of the base chart the base's (odd) axis.
void OrientForSeries(int16_t s) {
  // The axis is first brought to the odd one of its pair, 2 to 1 or 4 to 3. For an overlay series
  // AxisID must run while the overlay is switched in, and the base chart is switched back before
  // the result is kept.
  int16_t axis = gl_currentOrientation;
  if (axis % 2 == 0) axis--;
  if (gl_baseOverlayDivision != 0 && s > gl_baseOverlayDivision) {
    SwitchInOverlay();
    axis = AxisID(axis);
    SwitchOutOverlay();
  }
  gl_currentOrientation = axis;
}

bool XYChart() { return (theGeneral.flags & kGFXYData) || theChartType == kXYColumnKind; }

int16_t ReadRecord(bool series, int16_t s, ErrorBarInfo2* record) {
  // A series record is filed under the negated axis and the series number, a chart-wide one under
  // the plain axis and 0. GetFormat reports failure with a positive number, which is turned round
  // here so that callers can test the result as true for success.
  const int16_t r = series ? GetFormat(kSeriesErrorItem, int16_t(-gl_currentOrientation), s, record, sizeof *record)
                           : GetFormat(kAxisErrorItem, gl_currentOrientation, 0, record, sizeof *record);
  return r > 0 ? 0 : 1;
}

// The result refers into the record itself, so assigning to it changes the record, while copying
// it leaves the record alone. A selector outside 0 to 2 gives the block of selector 0.
ErrorBarInfo& BlockOf(ErrorBarInfo2& r, int16_t selector) {
  return *reinterpret_cast<ErrorBarInfo*>(reinterpret_cast<uint8_t*>(&r) + kBlockOffsets[selector >= 0 && selector <= 2 ? selector : 0]);
}

// All six radios are cleared before one is set, so exactly one stays on. Each of the four groups
// is active only for its own kind; with none or standard error chosen all four are inactive.
void SetKindRadios(DialogItemListH items, int16_t on) {
  for (int16_t i : {kEBDeviations, kEBNone, kEBError, kEBPercent, kEBConstant, kEBColumn}) SetItemValue(items, i, 0);
  SetItemValue(items, on, 1);
  ActivateGroup(items, 106, on == kEBPercent);
  ActivateGroup(items, 110, on == kEBDeviations);
  ActivateGroup(items, 113, on == kEBConstant);
  ActivateGroup(items, 116, on == kEBColumn);
}

int16_t KindRadioOn(DialogItemListH items) {
  // The answer is an index into kKindRadios, not an item number; with no radio on it is 0, the
  // kind for no bars.
  for (int16_t k = 0; k < 6; ++k)
    if (ItemIsOn(items, kKindRadios[k])) return k;
  return 0;
}

void MarkSeries(DialogItemListH items) { stc_lastSeriesModified = SeriesMode(items) ? PopupSeries(items) : 0; }

void ShowMessage(DialogItemListH items) {
  // Message 3 belongs to series mode. In chart-wide mode message 2 shows when some series has an
  // exception, and message 1 when none has.
  stc_message = SeriesMode(items) ? 3 : IsThereASeriesException() ? 2 : 1;
  unsigned char text[256];
  QPGetIndString(text, kMessages, stc_message);
  SetNewText(items, kEBMessage, text);
}

void SetClearTitle(DialogItemListH items) {
  unsigned char title[256];
  QPGetIndString(title, kClearTitles, SeriesMode(items) ? kClearSeriesTitle : kClearAllTitle);
  // The string starts with its length byte, so the text begins at title + 1. An empty string
  // leaves the button's title as it was.
  if (ControlRef c = ItemControlByID(items, kEBClear); c && title[0])
    ctl::SetControlTitle(c, std::string(reinterpret_cast<const char*>(title + 1), title[0]));
}

// The controls from the record of the series (0: chart-wide).
bool Fill(DialogItemListH items, int16_t s, bool init) {
  // The record is read before any control or variable is touched, so a false result leaves the
  // dialog as it was. DirectionClick counts on this when it goes back to the old axis.
  ErrorBarInfo2 record{};
  const bool series = s > 0;
  if (!ReadRecord(series, s, &record)) return false;
  // The mode is set this early because ShowMessage and SetClearTitle below choose their text by
  // it.
  stc_seriesMode = series;
  SetItemValue(items, kEBAllSeries, series ? 0 : 1);
  SetItemValue(items, kEBOneSeries, series ? 1 : 0);
  if (series) {
    SetItemValue(items, kEBSeriesPopup,
                 int16_t(s + (gl_baseOverlayDivision != 0 && s >= gl_baseOverlayDivision + 1 ? 1 : 0)));
  } else if (theChartType == kBarKind || theChartType == kColumnKind || theChartType == kLineKind ||
             theChartType == kScatterKind || theChartType == kStepKind ||
             (theChartType >= kScatter1XnYKind && theChartType <= kScatterLine1XnYKind) ||
             gl_baseOverlayDivision == 0) {
    SetItemValue(items, kEBSeriesPopup, 1);
  } else {
    // The other chart kinds with an overlay start the pop-up on the overlay's first series: with 3
    // base series the separator is item 4, so this is item 5.
    SetItemValue(items, kEBSeriesPopup, int16_t(gl_baseOverlayDivision + 2));
  }
  const int16_t selector = record.mode >= 0 && record.mode <= 2 ? record.mode : 0;
  SetItemValue(items, kEBSides, int16_t(selector + 1));
  ErrorBarInfo block = BlockOf(record, selector);
  ErrorBarInfo2 wide{};
  // A series block flagged to follow all series shows the chart-wide amounts for the same sides.
  // Only the local copy is replaced; sides and cap length still come from the series' own record.
  if (series && (block.flags & kErrorAllSeries) && ReadRecord(false, 0, &wide)) block = BlockOf(wide, selector);
  const int16_t kind = block.kind >= 0 && block.kind <= 5 ? block.kind : 0;
  SetKindRadios(items, kKindRadios[kind]);
  // The record holds a fraction and the counter shows percent, so 0.1 appears as 10; Save divides
  // by 100 again.
  double v = block.percent.get() * 100;
  SetCounterValue(items, kEBPercentValue, &v);
  v = block.deviations.get();
  SetCounterValue(items, kEBDeviationsValue, &v);
  v = block.constant.get();
  SetCounterValue(items, kEBConstantValue, &v);
  SetItemValue(items, kEBColumnPopup, int16_t(block.column + 1));
  ShowMessage(items);
  const int16_t unit = record.capUnit >= 0 && record.capUnit <= 4 ? record.capUnit : 0;
  // On opening, the ruler's unit is preferred to the stored one; later fills keep to the record's
  // unit. The stored length is the same either way and only its display differs: 18432 shows as 1
  // in unit 0 and as 72 in unit 2.
  const int16_t shownUnit = init && theRuler.units != unit && theRuler.units <= 4 ? theRuler.units : unit;
  double value, maximum, minimum, increment;
  CapLengthInUnit(shownUnit, double(record.capLength), &value, &maximum, &minimum, &increment);
  InitUnitsCounter(items, &value, &maximum, &minimum, &increment, kEBCapLength);
  SetItemValue(items, kEBCapUnits, int16_t(shownUnit + 1));
  SetOldUnits(kEBCapUnits, shownUnit);
  SetClearTitle(items);
  // Taken last, after the pop-up has its final value, since SeriesPopupClick puts this value back
  // in order to save the series being left.
  stc_shownPopup = int16_t(ItemValueOf(items, kEBSeriesPopup));
  return true;
}

int16_t ShowButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  return OptionShow(items, SaveErrorBarsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

int16_t KindClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  int16_t radio = item;
  // A click in an amount or in the column pop-up also chooses the kind it belongs to. The item
  // handles the click first, then its radio is switched on.
  if (item == kEBPercentValue || item == kEBDeviationsValue || item == kEBConstantValue) {
    CounterClick(items, item, click);
    radio = int16_t(item == kEBPercentValue ? kEBPercent : item == kEBDeviationsValue ? kEBDeviations : kEBConstant);
  } else if (item == kEBColumnPopup) {
    GenericItemClick(items, item, click);
    radio = kEBColumn;
  }
  SetKindRadios(items, radio);
  MarkSeries(items);
  return 1;
}

void CounterTyped(DialogItemListH items, int16_t item) {
  // The cap length belongs to no kind, so typing in it marks the series as changed but leaves the
  // radios alone.
  if (item == kEBCapLength) {
    MarkSeries(items);
    return;
  }
  SetKindRadios(items, int16_t(item == kEBPercentValue ? kEBPercent : item == kEBDeviationsValue ? kEBDeviations : kEBConstant));
  MarkSeries(items);
}

int16_t CapClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  MarkSeries(items);
  return 1;
}

int16_t DirectionClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  const int16_t other = item == kEBPlain ? kEBXValues : kEBPlain;
  // The shown direction is compared with stc_xValues rather than with the radios. A click on the
  // direction already shown only sets the radios right, with no save and no refill.
  if ((item == kEBXValues) == stc_xValues) {
    SetItemValue(items, item, 1);
    SetItemValue(items, other, 0);
    return 1;
  }
  // Item 1 makes Save store the controls instead of cancelling. It has to run before the axis
  // moves, or the shown settings would be written under the new axis.
  SaveErrorBarsDialog(items, 1, Handle());
  static uint8_t stuff[kChartStuffSize];
  if (!GetChartStuff(stuff, theChartID)) return 1;
  const int16_t kept = gl_currentOrientation;
  int16_t axis = ErrorBarValueAxisIndex(stuff, item == kEBXValues ? 1 : 0);
  if (axis > 0) gl_currentOrientation = axis;
  if (SeriesMode(items)) OrientForSeries(PopupSeries(items));
  else if (gl_currentOrientation % 2 == 0) gl_currentOrientation--;
  if (!Fill(items, SeriesMode(items) ? PopupSeries(items) : 0, false)) {
    // When the other direction has no readable record, the axis and both radios go back.
    // stc_xValues has not changed yet, so it still agrees with them.
    gl_currentOrientation = kept;
    SetItemValue(items, item, 0);
    SetItemValue(items, other, 1);
    return 1;
  }
  stc_xValues = item == kEBXValues;
  SetItemValue(items, item, 1);
  SetItemValue(items, other, 0);
  return 1;
}

int16_t ModeClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  const bool toSeries = item == kEBOneSeries;
  // As with the direction, choosing the mode already shown only restores the two radios.
  if (SeriesMode(items) == toSeries) {
    SetItemValue(items, item, 1);
    SetItemValue(items, toSeries ? kEBAllSeries : kEBOneSeries, 0);
    return 1;
  }
  // The shown mode's settings are kept before the other mode shows.
  SetItemValue(items, kEBOneSeries, toSeries ? 0 : 1);
  SetItemValue(items, kEBAllSeries, toSeries ? 1 : 0);
  SaveErrorBarsDialog(items, 1, Handle());
  // Series mode needs the axis of the series' own chart, which may be even for the overlay. Going
  // back to chart-wide mode returns to the odd axis of the pair, for example from 4 to 3.
  if (toSeries) OrientForSeries(PopupSeries(items));
  else if (gl_currentOrientation % 2 == 0) gl_currentOrientation--;
  Fill(items, toSeries ? PopupSeries(items) : 0, false);
  return 1;
}

int16_t SeriesPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  // The series shown keeps its settings: the save runs with the pop-up on
  // it, whatever the pop-up shows by now.
  const int16_t chosen = int16_t(ItemValueOf(items, item));
  SetItemValue(items, item, stc_shownPopup);
  SaveErrorBarsDialog(items, 1, Handle());
  SetItemValue(items, item, chosen);
  // The axis can change only now that the old series is saved. The mark in stc_lastSeriesModified
  // still names the old series, so the new one gets no record from Save until one of its controls
  // is touched.
  OrientForSeries(PopupSeries(items));
  Fill(items, PopupSeries(items), false);
  return 1;
}

int16_t SidesClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const int16_t before = int16_t(ItemValueOf(items, item));
  GenericItemClick(items, item, click);
  const int16_t after = int16_t(ItemValueOf(items, item));
  // Save picks the block to write from this pop-up. With the new value left in place, the amounts
  // shown for the old sides would overwrite the block of the new ones.
  SetItemValue(items, item, before);
  SaveErrorBarsDialog(items, 1, Handle());
  SetItemValue(items, item, after);
  const bool series = SeriesMode(items);
  const int16_t s = series ? PopupSeries(items) : 0;
  ErrorBarInfo2 record{};
  if (!ReadRecord(series, s, &record)) return 1;
  // The pop-up counts from 1 and the record from 0. The record was read again after the save, so
  // it carries the amounts just stored, and only its choice of sides changes here.
  record.mode = int16_t(after - 1);
  int16_t r = series ? SetFormat(kSeriesErrorItem, int16_t(-gl_currentOrientation), s, &record, sizeof record)
                     : SetFormat(kAxisErrorItem, gl_currentOrientation, 0, &record, sizeof record);
  // This write does not look at stc_lastSeriesModified, so a change of sides is stored for a
  // series even when no other control was touched.
  if (r > 0) ShowError(kStoreFailed, 0);
  if (series && PartnerAxis(gl_currentOrientation))
    SetFormat(kSeriesErrorItem, int16_t(-PartnerAxis(gl_currentOrientation)), s, &record, sizeof record);
  Fill(items, s, false);
  return 1;
}

int16_t ClearClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The shown settings are stored first, because the Fill at the end reloads the controls from the
  // stored records and chart-wide edits would be lost.
  SaveErrorBarsDialog(items, 1, Handle());
  const int16_t partner = gl_currentOrientation == 1 ? 3 : 1;
  const int16_t family = int16_t(-kSeriesErrorItem);
  // An exception is written under its axis and the paired one (1 and 2, 3
  // and 4): Clear takes both away, for the axis and its partner.
  const int16_t s = SeriesMode(items) ? PopupSeries(items) : 0;
  for (int16_t axis : {gl_currentOrientation, partner}) {
    ClearType2Exceptions(family, axis, s);
    if (int16_t pair = PartnerAxis(axis)) ClearType2Exceptions(family, pair, s);
  }
  Fill(items, s, false);
  // Without this a later save would still find the series marked as changed and write the cleared
  // exception back.
  stc_lastSeriesModified = 0;
  return 1;
}

// The series menu: the series' names, a separator after the base chart's.
MenuRef MakeSeriesMenu() {
  MenuRef menu = menus::NewMenu(kErrorSeriesMenu, "");
  if (!menu) return 0;
  for (int16_t s = 1; s <= theNumSeries; ++s) {
    // PopupSeries and Fill both allow for exactly one separator at this place, so the three must
    // change together.
    if (gl_baseOverlayDivision != 0 && s == gl_baseOverlayDivision + 1) menus::AppendMenuItem(menu, "-");
    std::string label;
    GetDataLabel(s, &label);
    // A series without a name gets a blank item, so that the item positions still match the series
    // numbers.
    menus::AppendMenuItem(menu, label.empty() ? std::string(" ") : label);
  }
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  return menu;
}

// The column menu: the data sheet's columns from the first to the last
// that holds cells; false when the sheet holds none.
MenuRef MakeColumnMenu(bool* cells) {
  *cells = false;
  MenuRef menu = menus::NewMenu(kErrorColumnMenu, "");
  if (!menu) return 0;
  // The menu is inserted before the sheet is examined, so RemoveMenus finds it by id even when it
  // stays empty.
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  gl_sheetId = GetDataSheetID();
  Handle notebook = GetCurrentNoteBook();
  const int16_t index = SheetToIndex(notebook, gl_sheetId);
  SheetRec* sheet = index >= 0 ? SheetAtIndex(notebook, index) : nullptr;
  // The rectangle goes in as the whole range to search, and its right side is read back as the
  // last column with cells.
  CellRect used{0, 0, 32767, 256};
  // A sheet without cells still gives a valid, empty menu; only a null result counts as failure in
  // Init.
  if (!sheet || CellLastInRect(Handle(sheet->data), 64, &used) != 0 || used.right < 0) return menu;
  *cells = true;
  gl_firstItemOffset = -1;
  for (int16_t c = 0; c <= used.right; ++c) {
    char label[256] = {};
    // The label lookup counts from 1, while c counts from 0. When it finds no label, the plain
    // column label is used, so each column has an item and item n stands for column n - 1.
    if (!ReturnALabel(int16_t(index + 1), false, int16_t(c + 1), label)) GetColumnLabel(c, label);
    menus::AppendMenuItem(menu, std::string(" ") + label);
  }
  return menu;
}

// Menus that are not in the list are passed over, so Init can call this after any partial failure.
void RemoveMenus() {
  for (int16_t id : {kErrorSeriesMenu, kErrorColumnMenu}) {
    if (MenuRef m = menus::GetMenuHandle(id)) {
      menus::DeleteMenu(id);
      menus::DisposeMenu(m);
    }
  }
  RemoveChartDialogMenu(kErrorSidesMenu);
  RemoveChartDialogMenu(kLengthUnitsMenu);
}

bool BlockHasBars(const ErrorBarInfo2& r) {
  // Mode 0 uses one block for both sides. In the other modes either side's kind is enough,
  // whichever side the dialog showed last.
  if (r.mode == 0) return r.both.kind != kErrorNone;
  return r.plus.kind != kErrorNone || r.minus.kind != kErrorNone;
}

}  // namespace

// Besides being called by Fill, this is handed to InitUnits as the procedure of the unit pop-up,
// so its parameters must stay as they are.
void CapLengthInUnit(int16_t unit, double length, double* value, double* maximum, double* minimum, double* increment) {
  struct Row {
    double perUnit, maximum, minimum, step;
  };
  // Each row gives the stored lengths per unit, then the limits and step in that unit. The maxima
  // are all the same length, 36864: 2.0 times 18432, 144 times 256 and 12 times 3072. A new row
  // has to keep to that.
  static const Row kUnits[5] = {{18432, 2.0, 0.01, 0.1},
                                {7257, 5.079785035138487, 0.003937174479166667, 0.5},
                                {256, 144.0, 0.0001388888888888889, 7.2},
                                {3072, 12.0, 0.0016666666666666666, 0.6},
                                {3273.5, 11.26134107224683, 0.0017759874131944445, 0.563063063}};
  // A unit outside 0 to 4 is treated as unit 0.
  const Row& r = kUnits[unit >= 0 && unit <= 4 ? unit : 0];
  *value = UnitsRound(length / r.perUnit);
  *maximum = r.maximum;
  // The unit's own minimum, also when the dialog opens in the ruler's unit.
  *minimum = r.minimum;
  *increment = r.step;
}

void BeginErrorBars(WindowRef chartWindow) {
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  stc_lastSeriesModified = 0;
}

int16_t ErrorBarsDialog(int16_t level, WindowRef chartWindow) {
  BeginErrorBars(chartWindow);
  static const OptionDialogProcs kProcs{InitErrorBarsDialog, SaveErrorBarsDialog, DisposeErrorBarsDialog,
                                        kErrorBarsDialogId};
  CurrentOptionKind(chartWindow, 0);
  return OptionDialogEntry(kProcs, level, chartWindow, 0, 36, &stc_shownStatus);
}

int16_t InitErrorBarsDialog(DialogItemListH items) {
  InstallClick(items, kEBShow, ShowButtonClick);
  for (int16_t i : {kEBNone, kEBPercent, kEBError, kEBDeviations, kEBConstant, kEBColumn, kEBPercentValue,
                    kEBDeviationsValue, kEBConstantValue, kEBColumnPopup})
    InstallClick(items, i, KindClick);
  for (int16_t i : {kEBPercentValue, kEBDeviationsValue, kEBConstantValue, kEBCapLength}) InstallKeyUp(items, i, CounterTyped);
  InstallClick(items, kEBCapLength, CapClick);
  InstallClick(items, kEBPlain, DirectionClick);
  InstallClick(items, kEBXValues, DirectionClick);
  InstallClick(items, kEBAllSeries, ModeClick);
  InstallClick(items, kEBOneSeries, ModeClick);
  InstallClick(items, kEBSeriesPopup, SeriesPopupClick);
  InstallClick(items, kEBSides, SidesClick);
  InstallClick(items, kEBClear, ClearClick);
  static uint8_t stuff[kChartStuffSize];
  if (!GetChartStuff(stuff, theChartID)) return 0;
  OverlayInfo overlay{};
  gl_baseOverlayDivision = 0;
  // The division is the number of base series, so a first overlay series of 4 gives 3, and 0 means
  // that nothing is divided. It must be known before MakeSeriesMenu places the separator.
  if (IsThereAnOverlay() && GetFormat(kFIOverlayAxes, 0, 0, &overlay, sizeof overlay) <= 0 && overlay.firstSeries > 1)
    gl_baseOverlayDivision = int16_t(overlay.firstSeries - 1);
  MenuRef series = MakeSeriesMenu();
  MenuRef sides = InstallChartDialogMenu(kErrorSidesMenu);
  MenuRef units = InstallChartDialogMenu(kLengthUnitsMenu);
  bool cells = false;
  MenuRef columns = MakeColumnMenu(&cells);
  // All four menus are attempted before this one test, so some may exist when another failed; from
  // here on a failure has to take them out again.
  if (!series || !sides || !units || !columns) {
    RemoveMenus();
    return 0;
  }
  AttachPopupMenu(items, kEBSeriesPopup, series);
  if (DialogItem* it = ItemOf(items, kEBSeriesPopup)) it->shortValue = kErrorSeriesMenu;
  AttachPopupMenu(items, kEBSides, sides);
  AttachPopupMenu(items, kEBColumnPopup, columns);
  const bool xy = XYChart();
  stc_xValues = xy;
  stc_seriesMode = false;
  SetItemValue(items, kEBPlain, xy ? 0 : 1);
  SetItemValue(items, kEBXValues, xy ? 1 : 0);
  // The direction controls of this group are of use only when the chart has X values to put bars
  // on.
  if (!xy) ActivateGroup(items, 117, false);
  gl_currentOrientation = ErrorBarValueAxisIndex(stuff, xy ? 1 : 0);
  // No value axis was found, and without one there is no record to read or write.
  if (gl_currentOrientation <= 0) {
    RemoveMenus();
    return 0;
  }
  stc_lastSeriesModified = 0;
  // The counters get their ranges before Fill puts the stored amounts into them.
  InitPlainCounter(items, kEBPercentValue, 0, 0, 10000, 10);
  InitPlainCounter(items, kEBDeviationsValue, 0, 0, 100, 1);
  InitPlainCounter(items, kEBConstantValue, 0, 0, 1e300, 1);
  InitUnits(items, kEBCapUnits, units, 0, procs::RefOf(CapLengthInUnit));
  if (!Fill(items, 0, true)) {
    RemoveMenus();
    return 0;
  }
  // This must follow Fill, whose SetKindRadios would make the group active again when the stored
  // kind is the column one.
  if (!cells) ActivateGroup(items, 116, false);
  if (gl_currentLevel != 0) SetItemFlagsTo(items, kEBShow, kItemHidden);
  return 1;
}

int16_t SaveErrorBarsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Every item other than 1 and the Show button is taken as cancelling.
  if (item != 1 && item != kEBShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // A counter that fails its check stops the save before anything is stored.
  if (!CheckAllCounters(items)) return 0;
  const bool series = SeriesMode(items);
  const int16_t s = series ? PopupSeries(items) : 0;
  ErrorBarInfo2 record{};
  // The stored record is read first and only one block of it is replaced, so the amounts of the
  // sides not shown survive.
  if (!ReadRecord(series, s, &record)) return 0;
  const int16_t selector = int16_t(ItemValueOf(items, kEBSides) - 1);
  record.mode = selector >= 0 && selector <= 2 ? selector : 0;
  ErrorBarInfo block = BlockOf(record, record.mode);
  // The series now has amounts of its own; with the flag left on, Fill would go on showing the
  // chart-wide ones.
  if (series) block.flags &= ~kErrorAllSeries;
  block.kind = KindRadioOn(items);
  double v = 0;
  GetCounterValue(items, kEBPercentValue, &v);
  block.percent.set(v / 100);
  GetCounterValue(items, kEBDeviationsValue, &v);
  block.deviations.set(v);
  GetCounterValue(items, kEBConstantValue, &v);
  block.constant.set(v);
  block.column = int16_t(ItemValueOf(items, kEBColumnPopup) - 1);
  BlockOf(record, record.mode) = block;
  const int16_t unit = int16_t(ItemValueOf(items, kEBCapUnits) - 1);
  record.capUnit = unit >= 0 && unit <= 4 ? unit : 0;
  record.capLength = uint32_t(UnitCounterValueToLength(items, kEBCapLength, record.capUnit));
  if (series) {
    // A series whose controls were left alone keeps no exception.
    if (s == stc_lastSeriesModified) {
      if (SetFormat(kSeriesErrorItem, int16_t(-gl_currentOrientation), s, &record, sizeof record) > 0)
        ShowError(kStoreFailed, 0);
      // The exception is written under both axes of the pair, for example 1 and 2, and ClearClick
      // removes both again.
      if (PartnerAxis(gl_currentOrientation))
        SetFormat(kSeriesErrorItem, int16_t(-PartnerAxis(gl_currentOrientation)), s, &record, sizeof record);
    }
  } else {
    if (SetFormat(kAxisErrorItem, gl_currentOrientation, 0, &record, sizeof record) > 0) ShowError(kStoreFailed, 0);
    // Where there is an additional value axis, it gets the same chart-wide record. Its number is
    // one above the shown axis, which is why chart-wide mode keeps to odd axes.
    if (IsAddValueAxis(stc_xValues ? 0x300 : 0) &&
        SetFormat(kAxisErrorItem, int16_t(gl_currentOrientation + 1), 0, &record, sizeof record) > 0)
      ShowError(kStoreFailed, 0);
  }
  // The chart's error bar flag is on when any series has an exception or the chart-wide record
  // just stored has a kind other than none.
  bool bars = IsThereASeriesException() != 0;
  ErrorBarInfo2 wide{};
  if (!bars && ReadRecord(false, 0, &wide)) bars = BlockHasBars(wide);
  if (bars) theGeneral.flags |= kGFErrorBars;
  else theGeneral.flags &= ~kGFErrorBars;
  SynchScriptItems(theGeneral.flags, kGFErrorBars, kErrorBarsStep, StoredChartKind(theChartType), IsThereAnOverlay() ? 1 : 0);
  // The flag lives in the General record, so that record is stored as well, after the flag has its
  // final value.
  if (SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeErrorBarsDialog(DialogItemListH) { RemoveMenus(); }
