// The curve fit dialog (see curve_fit_dialog.h).
#include "chart/fitting/curve_fit_dialog.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/fitting/curve_define_dialog.h"
#include "chart/fitting/curve_definitions.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/curve_records.h"
#include "chart/fitting/series_popup.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/text_pane.h"
#include "ui/windows/clipboard.h"

namespace {

WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Set by SaveCurveFitDialog when the fit stored another node count than the counter showed;
// UpdateNodes then corrects the counter.
int16_t stc_NodeChange = 0;
// The pop-up item already holds the new value when its click returns, so the old one is kept here
// to save the controls to the series they belong to.
int16_t stc_popupValue = 1;  // the pop-up's value whose series the controls show

constexpr int16_t kStoreFailed = 8;
constexpr uint32_t kGeneralXY = 0x10000;
constexpr uint32_t kTextFlavor = 0x54455854;  // 'TEXT'
// The position in this table is the fitKind itself: SelectedKind returns the index and
// InitCurveSelection compares with it. The order must follow the numbering of the kFit constants.
constexpr int16_t kKindRadios[kFitKinds] = {kCFNone, kCFLinear, kCFPolynomial, kCFExponential,
                                            kCFLogarithmic, kCFSpline, kCFPower, kCFUser};

bool XYData() { return (theGeneral.flags & kGeneralXY) != 0; }

void Enable(DialogItemListH items, int16_t item, bool on) { EnableAnItem(items, item, on); }

// A value below 1, as from a pop-up without a choice, is taken as the first entry.
int16_t CurrentSeries(DialogItemListH items) {
  int32_t v = ItemValueOf(items, kCFSeries);
  if (v < 1) v = 1;
  return SeriesOfCurveFitEntry(int16_t(v));
}

bool ReadInfo(int16_t series, CurveInfo* info) {
  // Only a positive answer counts as a failure.
  return GetFormat(kCurveInfoItem, series, 0, info, sizeof *info) <= 0;
}

void StoreInfo(int16_t series, const CurveInfo& info) {
  if (SetFormat(kCurveInfoItem, series, 0, &info, sizeof info) > 0) ShowError(kStoreFailed, 0);
}

void SetCounter(DialogItemListH items, int16_t item, double value) { SetCounterValue(items, item, &value); }

void SetRange(DialogItemListH items, int16_t item, double minimum, double maximum) {
  const double step = 1;
  // The counter takes the maximum before the minimum, the reverse of this function's own
  // parameters.
  SetCounterRange(items, item, &maximum, &minimum);
  SetCounterInc(items, item, &step, ProcRef());
}

// Drops the fraction, so 3.9 gives 3, and gives 0 if the counter leaves v untouched.
int16_t WholeCounter(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return int16_t(std::trunc(v));
}

void SpineItems(DialogItemListH items, bool spline) {
  // A spline uses neither the node settings nor their label, so they are off exactly when it is
  // chosen.
  for (int16_t i : {kCFNodesLabel, kCFNodes, kCFOverData}) Enable(items, i, !spline);
}

void UpdateDirectionEnable(DialogItemListH items, int16_t kind) {
  // The direction can be chosen only for XY data, and not for a spline.
  const bool on = XYData() && kind != kFitSpline;
  for (int16_t i : {kCFDirection, kCFXofY, kCFYofX}) Enable(items, i, on);
}

bool LinearFamily(int16_t kind) { return kind == kFitLinear || kind == kFitPolynomial; }

// Define is offered for the user formula of a chart that has a data sheet.
void EnableDefine(DialogItemListH items, int16_t kind) {
  Enable(items, kCFDefine, kind == kFitUser && CurveDataSheet() >= 0);
}

void InitCurveSelection(DialogItemListH items, int16_t kind) {
  for (int16_t k = 0; k < kFitKinds; k++) SetItemValue(items, kKindRadios[k], k == kind ? 1 : 0);
  EnableDefine(items, kind);
  SpineItems(items, kind == kFitSpline);
}

int16_t SelectedKind(DialogItemListH items, int16_t fallback) {
  // The first radio that is on wins. The fallback lets SaveCurveFitValues keep the stored kind
  // when none is on.
  for (int16_t k = 0; k < kFitKinds; k++)
    if (ItemValueOf(items, kKindRadios[k]) == 1) return k;
  return fallback;
}

// The series' item -102 up to its zero byte (at most 1000 bytes are read).
bool ReadFormula(int16_t series, std::string* out) {
  // One byte more than is read, and zeroed, so the text ends in a zero even at the full length.
  char buffer[kFormulaReadLimit + 1] = {};
  if (GetFormat(kCurveFormulaItem, series, 0, buffer, kFormulaReadLimit) > 0) return false;
  *out = std::string(buffer, strnlen(buffer, kFormulaReadLimit));
  return true;
}

void RefillFormula(DialogItemListH items) {
  const int16_t series = CurrentSeries(items);
  std::string bytes;
  // If the formula cannot be read, the pane keeps the text it has.
  if (!ReadFormula(series, &bytes)) return;
  SetNewTEText(items, kCFFormula, bytes.data(), int32_t(bytes.size()), kTextEncodingUTF8);
}

void DrawCurveFormulaBlock(DialogItemListH items, int16_t, const Rect*) { RefillFormula(items); }

// All controls from the series' settings.
void ShowSeries(DialogItemListH items, const CurveInfo& info) {
  // Loads the controls without fitting or storing anything. The checkbox helpers take the same
  // fields and masks as in SaveCurveFitValues, and both sides must change together.
  InitCurveSelection(items, info.fitKind);
  SetCounter(items, kCFDegree, info.degree);
  SetCounter(items, kCFNodes, info.nodeCount);
  // A series without a curve yet starts on y as a function of x: the
  // stored default asks for the inverse, which a user accepting the
  // defaults would not expect.
  const bool inverse = info.inverse == 1 && info.fitKind != kFitNone;
  SetItemValue(items, kCFXofY, inverse ? 1 : 0);
  SetItemValue(items, kCFYofX, inverse ? 0 : 1);
  SetCounter(items, kCFDigits, info.digits);
  GenericCheckboxInit(items, kCFOverData, info.flags, kCurveNodesOverData);
  ReverseGenericCheckboxInit(items, kCFForceZero, info.freeTerms, 0x1);
  Enable(items, kCFForceZero, LinearFamily(info.fitKind));
  UpdateDirectionEnable(items, info.fitKind);
}

void UpdateNodes(DialogItemListH items) {
  // Without a reported change the counter is left alone, so a number being typed is not rewritten
  // after each key.
  if (!stc_NodeChange) return;
  CurveInfo info{};
  if (ReadInfo(CurrentSeries(items), &info)) SetCounter(items, kCFNodes, info.nodeCount);
}

// Save, fit again and show: the step every live control ends with.
void SaveAndRefill(DialogItemListH items) {
  Show_Watch();
  // Item 1 takes the path of the OK button, which stores and fits but does not close the dialog.
  // The empty snapshot is not used on that path. UpdateNodes has to follow, since this call sets
  // stc_NodeChange.
  SaveCurveFitDialog(items, 1, Handle());
  UpdateNodes(items);
  RefillFormula(items);
  const int16_t kind = SelectedKind(items, kFitNone);
  // Define and the zero checkbox depend on the kind and are set here, so the click handlers need
  // not do it.
  EnableDefine(items, kind);
  Enable(items, kCFForceZero, LinearFamily(kind));
  Stop_Watch(0);
}

int16_t CurveSelectionRadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  // The kind that was on: the kit has already turned the clicked radio on.
  int16_t before = kFitNone;
  for (int16_t k = 0; k < kFitKinds; k++)
    if (kKindRadios[k] != item && ItemValueOf(items, kKindRadios[k]) == 1) before = k;
  // The kit turns on the clicked radio but leaves the others, so exactly one is kept on here.
  for (int16_t k = 0; k < kFitKinds; k++) SetItemValue(items, kKindRadios[k], kKindRadios[k] == item ? 1 : 0);
  const bool spline = item == kCFSpline;
  if (spline && before != kFitSpline) {
    SpineItems(items, true);
    for (int16_t i : {kCFDirection, kCFXofY, kCFYofX}) Enable(items, i, false);
  } else if (!spline) {
    SpineItems(items, false);
    // Without XY data the direction controls stay off for every kind.
    if (XYData())
      for (int16_t i : {kCFDirection, kCFXofY, kCFYofX}) Enable(items, i, true);
  }
  SaveAndRefill(items);
  return 1;
}

// Editing the degree implies a polynomial. This switches the radios and the controls as a click on
// that radio would, but leaves saving to the caller.
void ChoosePolynomial(DialogItemListH items) {
  for (int16_t k = 0; k < kFitKinds; k++) SetItemValue(items, kKindRadios[k], k == kFitPolynomial ? 1 : 0);
  SpineItems(items, false);
  if (XYData())
    for (int16_t i : {kCFDirection, kCFXofY, kCFYofX}) Enable(items, i, true);
}

int16_t PolyDegreeCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  ChoosePolynomial(items);
  SaveAndRefill(items);
  return 1;
}

// Works on the stored settings, so it must run before SaveAndRefill. The save reads them back and
// changes only what the dialog shows, so the cleared flag reaches the fit and the definitions no
// longer pass as unchanged.
void ClearUserUnchanged(DialogItemListH items) {
  const int16_t series = CurrentSeries(items);
  CurveInfo info{};
  if (!ReadInfo(series, &info)) return;
  info.flags &= ~kCurveUserUnchanged;
  StoreInfo(series, info);
}

int16_t NodesDigitsCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const int16_t digitsBefore = WholeCounter(items, kCFDigits);
  CounterClick(items, item, click);
  // Compares the digits before and after the click, so a click that changes nothing at the end of
  // the range leaves the flag as it was.
  if (item == kCFDigits && WholeCounter(items, kCFDigits) != digitsBefore) ClearUserUnchanged(items);
  SaveAndRefill(items);
  return 1;
}

// The keyboard counterpart of the two counter clicks. It has no earlier value to compare with, so
// a key in the digits field clears the flag every time.
void AfterNodesAndDegreeKey(DialogItemListH items, int16_t item) {
  if (item == kCFDegree) ChoosePolynomial(items);
  if (item == kCFDigits) ClearUserUnchanged(items);
  SaveAndRefill(items);
}

int16_t ClickFunctionRadioButtons(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Either direction turns the other off; the save reads only kCFXofY.
  SetItemValue(items, kCFXofY, item == kCFXofY ? 1 : 0);
  SetItemValue(items, kCFYofX, item == kCFYofX ? 1 : 0);
  SaveAndRefill(items);
  return 1;
}

int16_t ForceThroughZeroClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  SaveAndRefill(items);
  return 1;
}

int16_t CurveFitShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  Show_Watch();
  // Show passes the dialog's own save procedure and the address of stc_shownStatus, which
  // CurveFitDialog later reads to tell whether a cancelled dialog still changed the chart.
  ChartDialogShow(items, SaveCurveFitDialog, stc_currentChartWindow, &stc_shownStatus);
  Stop_Watch(0);
  return 1;
}

int16_t CurveFitSeriesPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const int16_t before = stc_popupValue;
  if (!GenericPopupClick(items, item, click)) return 1;
  const int16_t now = int16_t(ItemValueOf(items, kCFSeries));
  if (now == before) return 1;
  // The order matters: the controls still show the old series and are saved to it first. Only then
  // does stc_popupValue move on, and the controls are loaded with the new series.
  SaveCurveFitValues(items, before);
  stc_popupValue = now;
  const int16_t series = CurrentSeries(items);
  // Fits before the settings are read, because the fit can change the stored node count.
  CalcCurveFormula(series);
  CurveInfo info{};
  if (ReadInfo(series, &info)) ShowSeries(items, info);
  RefillFormula(items);
  return 1;
}

int16_t CopyFormulaButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  std::string bytes;
  // Takes the stored formula rather than the pane's text, and tests it before the clipboard is
  // emptied, so a failed read leaves the clipboard as it was.
  if (!ReadFormula(CurrentSeries(items), &bytes)) return 1;
  KillScraps();
  QPPutScrap(int32_t(bytes.size()), kTextFlavor, bytes.data());
  return 1;
}

int16_t CurveFitDefineButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  // Stores the chosen kind and numbers before the definitions are edited. If a counter holds an
  // invalid value, the define dialog does not open.
  if (!SaveCurveFitValues(items, stc_popupValue)) return 1;
  const int16_t series = CurrentSeries(items);
  CurveDefineDialog(1, stc_currentChartWindow, series);
  // Fits again however the define dialog was left, since its result is not looked at here.
  CalcCurveFormula(series);
  RefillFormula(items);
  return 1;
}

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  // An item that the dialog lacks is passed over.
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void InitCurveFitProcs(DialogItemListH items) {
  // The checkbox kCFOverData gets no procedure here, so its state is stored with the next save
  // instead of at once.
  for (int16_t i : kKindRadios) Install(items, i, CurveSelectionRadioButtonClick);
  Install(items, kCFShow, CurveFitShowButtonClick);
  Install(items, kCFSeries, CurveFitSeriesPopupClick);
  Install(items, kCFDegree, PolyDegreeCounterClick);
  Install(items, kCFNodes, NodesDigitsCounterClick);
  Install(items, kCFDigits, NodesDigitsCounterClick);
  Install(items, kCFXofY, ClickFunctionRadioButtons);
  Install(items, kCFYofX, ClickFunctionRadioButtons);
  Install(items, kCFCopy, CopyFormulaButtonClick);
  Install(items, kCFForceZero, ForceThroughZeroClick);
  Install(items, kCFDefine, CurveFitDefineButtonClick);
  if (DialogItem* it = ItemOf(items, kCFFormula)) it->drawProc = procs::RefOf(DrawCurveFormulaBlock);
  for (int16_t i : {kCFDegree, kCFNodes, kCFDigits})
    if (DialogItem* it = ItemOf(items, i)) it->keyUpProc = procs::RefOf(AfterNodesAndDegreeKey);
}

int16_t CurveFitMenuInit(DialogItemListH items) {
  MenuRef menu = menus::GetMenuHandle(kCurveSeriesMenu);
  if (menu) {
    // A menu that still exists is emptied and reused; otherwise the series would be added a second
    // time.
    menus::SetMenuItemCount(menu, 0);
  } else {
    menu = menus::NewMenu(kCurveSeriesMenu, "");
    if (!menu) return 0;
    menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  }
  AddCurveFitMenuItems(menu);
  AttachPopupMenu(items, kCFSeries, menu);
  SetItemValue(items, kCFSeries, 1);
  // Must match the item value set just before, or the first change of series would save the
  // controls to the wrong one.
  stc_popupValue = 1;
  return 1;
}

}  // namespace

void SetCurveScriptItem(int16_t kind, int16_t series, int16_t overlay) {
  // Without curve settings on any series there is nothing to record, and the script item is left
  // as it is.
  bool anyItem = false;
  for (int16_t s = 1; s <= theNumSeries && !anyItem; s++) {
    CurveInfo info{};
    anyItem = GetFormat(kCurveInfoItem, s, 0, &info, sizeof info) == 0;
  }
  if (!anyItem) return;
  OverlayInfo ov{};
  if (overlay && GetFormat(kOverlayInfoItem, 0, 0, &ov, sizeof ov) > 0) return;
  int16_t result = kind;
  const int16_t first = overlay ? ov.firstSeries : 1;
  for (int16_t s = first; s <= theNumSeries && result == 0; s++) {
    // The series being saved is represented by the kind argument, so its stored value is skipped.
    // If it goes to kind 0 while another examined series has kind 3, the result is 3 and the item
    // still gets 7; only when all are 0 does it get 0.
    if (s == series) continue;
    CurveInfo info{};
    if (GetFormat(kCurveInfoItem, s, 0, &info, sizeof info) == 0) result = int16_t(result | info.fitKind);
  }
  const bool inOverlay = overlay && series >= ov.firstSeries;
  SaveScriptItem(result != 0 ? 7 : 0, 7, inOverlay ? ov.kind : StoredChartKind(theChartType), inOverlay ? 1 : 0, Handle(), 13);
}

int16_t SaveCurveFitValues(DialogItemListH items, int16_t popupValue) {
  // Takes the pop-up value as an argument instead of reading the item, so that a change of series
  // can save to the one just left.
  const int16_t series = SeriesOfCurveFitEntry(popupValue < 1 ? 1 : popupValue);
  CurveInfo info{};
  // Starts from the stored record, so fields that the dialog does not show keep their values.
  // Nothing is stored until all counters have passed their check.
  if (!ReadInfo(series, &info)) return 0;
  if (!CheckAllCounters(items)) return 0;
  const int16_t kind = SelectedKind(items, info.fitKind);
  info.fitKind = kind;
  info.degree = WholeCounter(items, kCFDegree);
  info.nodeCount = WholeCounter(items, kCFNodes);
  info.digits = WholeCounter(items, kCFDigits);
  info.inverse = ItemValueOf(items, kCFXofY) == 1 ? 1 : 0;
  GenericCheckboxSave(items, kCFOverData, &info.flags, kCurveNodesOverData);
  ReverseGenericCheckboxSave(items, kCFForceZero, &info.freeTerms, 0x1);
  StoreInfo(series, info);
  // Comes after the store, so the search for existing curve settings finds at least this series.
  SetCurveScriptItem(kind, series, IsThereAnOverlay());
  return 1;
}

int16_t CurveFitDialog(int16_t level, WindowRef chartWindow) {
  gl_currentLevel = level;
  gl_thingsHaveChanged = 0;
  stc_shownStatus = 0;
  stc_currentChartWindow = chartWindow;
  const int16_t r = DoDialog(InitCurveFitDialog, SaveCurveFitDialog, DisposeCurveFitDialog, kCurveFitDialogId,
                             level != 1 ? 1 : 0, chartWindow, kCurveFitTitle);
  // Cancelling counts as a change too if Show has altered the chart in the meantime.
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  // Any destination other than 1 is handed to the caller unchanged, ahead of the changed state.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t InitCurveFitDialog(DialogItemListH items) {
  stc_shownStatus = 0;
  stc_NodeChange = 0;
  InitCurveFitProcs(items);
  // The menu has to exist with its value set to 1 before CurrentSeries can name a series. A
  // failure here or in reading the settings answers 0.
  if (!SetUpBaseOverlayMenuLine() || !CurveFitMenuInit(items)) return 0;
  if (!XYData())
    for (int16_t i : {kCFDirection, kCFXofY, kCFYofX}) Enable(items, i, false);
  const int16_t series = CurrentSeries(items);
  CalcCurveFormula(series);
  CurveInfo info{};
  if (!ReadInfo(series, &info)) return 0;
  // The ranges are set before ShowSeries fills in the values. The upper limit of 32000 also keeps
  // the node count within the int16_t that WholeCounter returns.
  SetRange(items, kCFDegree, 1, 10);
  SetRange(items, kCFNodes, 1, 32000);
  SetRange(items, kCFDigits, 0, 16);
  ShowSeries(items, info);
  if (gl_currentLevel == 1) SetItemFlagEX(items, kCFShow, kItemHidden, 2);
  if (DialogItem* it = ItemOf(items, kCFFormula); it && it->control) mUPOpenReadOnlyControl(it->control);
  RefillFormula(items);
  return 1;
}

int16_t SaveCurveFitDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Serves OK, Show and the live controls alike. Any other item counts as a cancel and restores
  // the snapshot.
  if (item != 1 && item != kCFShow) {
    gl_transferItem = 1;
    return RestoreOnCancel(snapshot, stc_shownStatus);
  }
  gl_transferItem = 1;
  // Answers 0 without fitting if the counters are invalid or the settings cannot be read.
  if (!SaveCurveFitValues(items, stc_popupValue)) return 0;
  const int16_t series = CurrentSeries(items);
  // Read before the fit, to be compared with the count the fit leaves in the settings. If the
  // counter says 50 and the settings then hold 20, stc_NodeChange becomes 1 and UpdateNodes shows
  // 20.
  const int16_t nodes = WholeCounter(items, kCFNodes);
  CalcCurveFormula(series);
  CurveInfo info{};
  if (ReadInfo(series, &info)) stc_NodeChange = info.nodeCount != nodes ? 1 : 0;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeCurveFitDialog(DialogItemListH items) {
  // Closes the control that InitCurveFitDialog opened; a dialog without it is passed over.
  if (DialogItem* it = ItemOf(items, kCFFormula); it && it->control) mUPCloseControl(it->control);
  for (int16_t i : {kCFNodes, kCFDigits, kCFSeries})
    if (DialogItem* it = ItemOf(items, i)) it->control = 0;
  if (MenuRef menu = menus::GetMenuHandle(kCurveSeriesMenu)) {
    // The menu leaves the menu list before its memory is freed, so the list never holds a dead
    // menu. The next opening then creates a new one in CurveFitMenuInit.
    menus::DeleteMenu(kCurveSeriesMenu);
    menus::DisposeMenu(menu);
  }
}
