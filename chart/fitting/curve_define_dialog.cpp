// The curve define dialog (see curve_define_dialog.h).
#include "chart/fitting/curve_define_dialog.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_definitions.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/curve_records.h"
#include "chart/fitting/formula_text.h"
#include "chart/fitting/user_fit.h"
#include "chart/fitting/user_fit_records.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "formula/formula_text.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "platform/menus/menus.h"
#include "sheet/sheet_geometry.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/text_pane.h"

namespace {

// Edits one series' user-formula curve: stored code is rebuilt as text for the panes, and edited
// text is compiled back into format items and fitted. The dialog callbacks get no series argument,
// so CurveDefineDialog sets these statics before it calls DoDialog. OK, Calculate Now and Save
// share one path: SaveCurveDefineValues stores options and code, then DoDCandCalcCurve refreshes
// the identifier table and fits. That order matters, since CalcCurveFormula is given only the
// series and not the panes. Those buttons change the stored curve while the dialog is still open,
// so cancelling hands a snapshot to RestoreOnCancel.
int16_t stc_series = 1;
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int16_t kPanes[] = {kCDFormula, kCDConstants, kCDParameters, kCDReport};
constexpr int16_t kMaxListedColumns = 256;
constexpr int16_t kDefaultMaxIterations = 100;
constexpr double kDefaultStopBelow = 1e-12;  // the pop-up lists at most this many columns

void Enable(DialogItemListH items, int16_t item, bool on) { EnableAnItem(items, item, on); }

// Returns the pane's text as UTF-8, or an empty string when it can't be read, so callers can't
// tell a failed read from an empty pane. The handle from GetTEText is owned here and freed on both
// paths.
std::string PaneText(DialogItemListH items, int16_t item) {
  Handle text = nullptr;
  const TextEncoding utf8 = kTextEncodingUTF8;
  TextEncoding used = 0;
  const int16_t err = GetTEText(items, item, &text, &utf8, &used);
  const mem::OwnedHandle h(text, &DeleteHandle);
  if (err != 0 || !h) return std::string();
  std::string s(*h.Get(), size_t(mem::GetSize(h.Get())));
  // A full-width semicolon separates statements as the ASCII one does.
  for (size_t at; (at = s.find("\xEF\xBC\x9B")) != std::string::npos;) s.replace(at, 3, ";");
  return s;
}

void SetPaneText(DialogItemListH items, int16_t item, const std::string& text) {
  SetNewTEText(items, item, text.data(), int32_t(text.size()), kTextEncodingUTF8);
}

std::string VariableText(DialogItemListH items) {
  // The typed text is first saved into the item, because the lines below read the item's own
  // length-prefixed copy: byte 0 is the length and the name starts at byte 1.
  SaveTextItem(items, kCDVariable);
  DialogItem* it = ItemOf(items, kCDVariable);
  if (!it) return std::string();
  return std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
}

void SetVariableText(DialogItemListH items, const std::string& name) {
  unsigned char p[256] = {};
  // The name is cut to 127 bytes, the same limit CompileCurveDefinitions applies, so p[0] and the
  // copy stay well inside the 256-byte buffer.
  const size_t n = std::min<size_t>(name.size(), 127);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, name.data(), n);
  SetNewText(items, kCDVariable, p);
  if (DialogItem* it = ItemOf(items, kCDVariable)) std::memcpy(it->text, p, n + 1);
}

CurveDefinitionTexts DialogTexts(DialogItemListH items) {
  CurveDefinitionTexts t;
  t.variable = VariableText(items);
  t.constants = PaneText(items, kCDConstants);
  t.parameters = PaneText(items, kCDParameters);
  t.formula = PaneText(items, kCDFormula);
  t.report = PaneText(items, kCDReport);
  return t;
}

std::string StoredText(Handle code, Handle table) {
  // Code of 2 bytes or less counts as empty, the same test the compile step uses, so a definition
  // left blank comes back as a blank pane.
  if (!code || mem::GetSize(code) <= 2) return std::string();
  const mem::OwnedHandle text(ReconstructFormulaText(code, table, 0, 0), &DeleteHandle);
  return text ? std::string(*text.Get(), size_t(mem::GetSize(text.Get()))) : std::string();
}

std::string ItemString(int16_t item, int16_t series) {
  const mem::OwnedHandle h(GetFormatHandle(item, series, 0, 0, 0), &DeleteHandle);
  std::string s = h ? std::string(*h.Get(), size_t(mem::GetSize(h.Get()))) : std::string();
  // Stored strings carry a terminating zero and may be padded after it, so the text is cut at the
  // first zero byte. A stored "x" followed by two zeros comes back as "x".
  const size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
  return s;
}

// Items 12, 5, 14, 16 and 18 from the stored definitions.
void InitCurveDefineFormulas(DialogItemListH items) {
  // The code can be turned into text only with its identifier table, so without a table the panes
  // keep what they show. Passing -1 lets GetIdentTable find the chart's data sheet itself.
  const mem::OwnedHandle table(GetIdentTable(stc_series, -1), &DisposeIdentTable);
  if (!table) return;
  const int16_t codeItems[] = {kUserFormulaCodeItem, kUserConstantCodeItem, kUserParameterCodeItem};
  const int16_t paneItems[] = {kCDFormula, kCDConstants, kCDParameters};
  for (int i = 0; i < 3; i++) {
    const mem::OwnedHandle code(GetFormatHandle(codeItems[i], stc_series, 0, 0, 0), &DeleteHandle);
    // A missing code item leaves its pane untouched, while an item holding empty code clears it,
    // because StoredText then returns an empty string.
    if (code) SetPaneText(items, paneItems[i], StoredText(code.Get(), table.Get()));
    if (i == 0) SetVariableText(items, ItemString(kUserVariableNameItem, stc_series));
  }
  const mem::OwnedHandle report(GetFormatHandle(kUserReportItem, stc_series, 0, 0, 0), &DeleteHandle);
  if (report) SetPaneText(items, kCDReport, ItemString(kUserReportItem, stc_series));
}

// Brings the stored identifier table up to date and then fits. An error from the first step is
// returned without a fit, as the table would not match the definitions.
int16_t DoDCandCalcCurve(DialogItemListH items, int16_t series, int16_t keepTable) {
  const int16_t err = UpdateDialogClean(items, series, keepTable);
  if (err) return err;
  return CalcCurveFormula(series);
}

// The weights pop-up: one item per column of the chart's data sheet, from
// the first to the last used one (within the sheet's size).
int16_t InitCurveDefineUseWeightsPopup(DialogItemListH items, const CurveDefineOptions& options) {
  // The menu is found by its ID, so a menu left in the menu list is emptied and filled again
  // instead of a second one being inserted under the same ID.
  MenuRef menu = menus::GetMenuHandle(kCurveWeightsMenu);
  if (menu) {
    menus::SetMenuItemCount(menu, 0);
  } else {
    menu = menus::NewMenu(kCurveWeightsMenu, "");
    if (!menu) return 0;
    menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  }
  gl_sheetId = CurveDataSheet();
  if (gl_sheetId < 0) return 0;
  Handle grid = FormulaSheetGrid(gl_sheetId);
  const int16_t last = grid ? std::min<int16_t>(CellSizeColumns(CellGetSize(grid)), kMaxListedColumns) : 0;
  gl_firstItemOffset = 0;
  // Without columns there is nothing to weight by, so both weight controls are disabled. One item
  // is still added, so that setting the pop-up to item 1 below has something to select.
  if (last < 1) {
    Enable(items, kCDWeightsPopup, false);
    Enable(items, kCDWeighted, false);
    menus::AppendMenuItem(menu, " A");
  } else {
    for (int16_t column = 1; column <= last; column++) {
      char label[256] = {};
      // ReturnALabel is asked with the column number plus one, while the fallback GetColumnLabel
      // takes the column number itself. For column 3 the calls get 4 and 3.
      if (!ReturnALabel(1, false, int16_t(column + 1), label)) GetColumnLabel(column, label);
      menus::AppendMenuItem(menu, std::string(" ") + label);
    }
  }
  AttachPopupMenu(items, kCDWeightsPopup, menu);
  SetItemValue(items, kCDWeightsPopup, 1);
  const int16_t count = int16_t(menus::CountMenuItems(menu));
  // Stored columns count from 0 and menu items from 1: weightColumn 2 selects item 3, and
  // SaveCurveDefineValues turns it back with 3 - 1 + 0 = 2. A column past the end of the menu
  // leaves item 1 selected.
  const int16_t value = int16_t(options.weightColumn + 1);
  if (value >= 1 && value <= count) SetItemValue(items, kCDWeightsPopup, value);
  return 1;
}

void SetCounter(DialogItemListH items, int16_t item, double value, double minimum, double maximum, double step) {
  // SetCounterRange takes the maximum before the minimum, the reverse of this function's own
  // parameters.
  SetCounterRange(items, item, &maximum, &minimum);
  SetCounterInc(items, item, &step, ProcRef());
  SetCounterValue(items, item, &value);
}

int16_t CurveDefineAllRadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  // The two log buttons exclude each other, so both values are set from the one that was clicked.
  SetItemValue(items, kCDLogEvery, item == kCDLogEvery ? 1 : 0);
  SetItemValue(items, kCDLogLast, item == kCDLogLast ? 1 : 0);
  return 1;
}

int16_t CurveDefineUseWeightsPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  // Choosing a column also turns weighting on, so the choice takes effect without a second click.
  SetItemValue(items, kCDWeighted, 1);
  return 1;
}

int16_t CurveDefineShowPartialsCheckBoxClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  // The numbers option only applies to shown partials, so it follows that check box.
  // InitCurveDefineDialog sets the same state from the stored flags.
  Enable(items, kCDWithNumbers, ItemValueOf(items, kCDShowPartials) == 1);
  return 1;
}

int16_t CurveDefineCalculateNowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  Show_Watch();
  // The two results have opposite senses: the save returns 0 when refused, the fit returns 0 on
  // success. The panes are rebuilt only after both went through, so they then show the stored
  // definitions and the new report.
  if (SaveCurveDefineValues(items) && DoDCandCalcCurve(items, stc_series, 0) == 0) InitCurveDefineFormulas(items);
  Stop_Watch(0);
  return 1;
}

int16_t ReinitializeButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  ReinitializeParameters(items);
  return 1;
}

int16_t CDLoadClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  if (int16_t err = LoadCurveTemplate(items)) ShowCurveError(err);
  return 1;
}

int16_t CDSaveClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  // The curve must compile and fit before it is written to a file. After that the panes are
  // refilled, so that the file gets the rebuilt texts and the fresh report, not the ones from
  // before the fit.
  if (!SaveCurveDefineValues(items) || DoDCandCalcCurve(items, stc_series, 0) != 0) return 1;
  InitCurveDefineFormulas(items);
  if (int16_t err = SaveCurveTemplate(items)) ShowCurveError(err);
  return 1;
}

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void InitCurveDefineProcs(DialogItemListH items) {
  Install(items, kCDLogEvery, CurveDefineAllRadioButtonClick);
  Install(items, kCDLogLast, CurveDefineAllRadioButtonClick);
  Install(items, kCDWeightsPopup, CurveDefineUseWeightsPopupClick);
  Install(items, kCDCalculate, CurveDefineCalculateNowButtonClick);
  Install(items, kCDShowPartials, CurveDefineShowPartialsCheckBoxClick);
  Install(items, kCDReinitialize, ReinitializeButtonClick);
  Install(items, kCDLoad, CDLoadClick);
  Install(items, kCDSave, CDSaveClick);
}

void DoGCNewSeries() {
  // When the gathered curve data is dirty, the series' kCurveUserCurrent flag is cleared. As
  // elsewhere here, only a result above 0 from GetFormat counts as an error, and then nothing is
  // written back.
  if (!IsCurveGatherDirty()) return;
  CurveInfo info{};
  if (GetFormat(kCurveInfoItem, stc_series, 0, &info, sizeof info) > 0) return;
  info.flags &= ~kCurveUserCurrent;
  SetFormat(kCurveInfoItem, stc_series, 0, &info, sizeof info);
}

}  // namespace

// UpdateCurveClean compares the stored definitions with the saved fingerprint and sets the series'
// flag. Only a changed series with keepTable 0 gets a new table, compiled from the dialog's
// current texts. Returns 0 or the compile error, not whether something changed.
int16_t UpdateDialogClean(DialogItemListH items, int16_t series, int16_t keepTable) {
  const int16_t changed = UpdateCurveClean(series);
  if (changed && !keepTable) {
    // Declares the identifiers afresh and stores the table.
    const int16_t err = CompileCurveDefinitions(series, DialogTexts(items), 1);
    if (err) return err;
  }
  return 0;
}

int16_t UpdateDialogCleanCurrent(DialogItemListH items) { return UpdateDialogClean(items, stc_series, 0); }

int16_t CurveDefineDialog(int16_t level, WindowRef chartWindow, int16_t series) {
  // These values are reset before DoDialog because the callbacks it runs read and change them. A
  // value left from an earlier opening would otherwise reach the wrong series or report a change
  // that did not happen.
  gl_currentLevel = level;
  gl_thingsHaveChanged = 0;
  stc_series = series;
  stc_shownStatus = 0;
  stc_currentChartWindow = chartWindow;
  const int16_t r = DoDialog(InitCurveDefineDialog, SaveCurveDefineDialog, DisposeCurveDefineDialog,
                             kCurveDefineDialogId, level != 1 ? 1 : 0, chartWindow, kCurveDefineTitle);
  // Result 1 counts as a change, but result 2 does so only when stc_shownStatus is set.
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  // A transfer destination other than 1 takes precedence and is returned as it is, whether or not
  // the chart changed.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t InitCurveDefineDialog(DialogItemListH items) {
  for (int16_t pane : kPanes)
    if (DialogItem* it = ItemOf(items, pane); it && it->control) {
      // The report is output of the fit, so its pane opens read-only while the other three can be
      // edited.
      if (pane == kCDReport)
        mUPOpenReadOnlyControl(it->control);
      else
        mUPOpenControl(it->control);
    }
  InitCurveDefineProcs(items);
  SetVariableText(items, "");
  if (CurveDataSheet() < 0) return 0;  // a chart without a data sheet
  // keepTable is 1 because the panes are not filled yet: compiling them now would replace the
  // stored identifier table with one made from blank texts. The result is ignored, so a curve that
  // can't be fitted can still be opened and corrected.
  DoDCandCalcCurve(items, stc_series, 1);
  CurveDefineOptions options{};
  if (GetFormat(kUserOptionsItem, stc_series, 0, &options, sizeof options) > 0) return 0;
  // All three fields must be zero for the curve to count as undefined. A user's limit of 0
  // iterations with a stop value of 1e-6 is therefore kept.
  if (options.flags == 0 && options.maxIterations == 0 && options.stopBelow == 0) {
    // A curve never defined starts with room to converge.
    options.maxIterations = kDefaultMaxIterations;
    options.stopBelow = kDefaultStopBelow;
  }
  GenericCheckboxInit(items, kCDShowPartials, options.flags, kUserShowPartials);
  GenericCheckboxInit(items, kCDLogBoth, options.flags, kUserLogBoth);
  GenericCheckboxInit(items, kCDWeighted, options.flags, kUserWeighted);
  GenericCheckboxInit(items, kCDWithNumbers, options.flags, kUserPartialsWithNumbers);
  // Both radio buttons come from the single kUserLogEvery flag, so exactly one of them is on at
  // the start.
  SetItemValue(items, kCDLogEvery, (options.flags & kUserLogEvery) ? 1 : 0);
  SetItemValue(items, kCDLogLast, (options.flags & kUserLogEvery) ? 0 : 1);
  SetCounter(items, kCDMaxIterations, options.maxIterations, 0, 32767, 1);
  // A stop value outside the counter's range, such as 0 or a NaN, which fails both comparisons, is
  // replaced by the default for display.
  const double stop =
      options.stopBelow >= 1e-300 && options.stopBelow <= 1e300 ? options.stopBelow : kDefaultStopBelow;
  SetCounter(items, kCDStopBelow, stop, 1e-300, 1e300, 1.0);
  Enable(items, kCDWithNumbers, (options.flags & kUserShowPartials) != 0);
  if (!InitCurveDefineUseWeightsPopup(items, options)) return 0;
  InitCurveDefineFormulas(items);
  DoGCNewSeries();
  return 1;
}

int16_t SaveCurveDefineValues(DialogItemListH items) {
  // The stored record is read first, so that a field the dialog does not set keeps its value when
  // the whole record is written back.
  CurveDefineOptions options{};
  if (GetFormat(kUserOptionsItem, stc_series, 0, &options, sizeof options) > 0) return 0;
  if (!CheckAllCounters(items)) return 0;
  // The flags are built from zero, so a bit that has no control here is dropped on saving. A new
  // option bit needs a line in this list.
  uint16_t flags = 0;
  if (ItemValueOf(items, kCDLogEvery) == 1) flags |= kUserLogEvery;
  if (ItemValueOf(items, kCDShowPartials) == 1) flags |= kUserShowPartials;
  if (ItemValueOf(items, kCDLogBoth) == 1) flags |= kUserLogBoth;
  if (ItemValueOf(items, kCDWithNumbers) == 1) flags |= kUserPartialsWithNumbers;
  if (ItemValueOf(items, kCDWeighted) == 1) flags |= kUserWeighted;
  options.flags = flags;
  double v = 0;
  GetCounterValue(items, kCDMaxIterations, &v);
  // The counter's range of 0 to 32767 makes the truncated value fit int16_t.
  options.maxIterations = int16_t(std::trunc(v));
  GetCounterValue(items, kCDStopBelow, &v);
  options.stopBelow = v;
  // With tableOnly 0 this stores the variable, the code items and the report but not the
  // identifier table, which UpdateDialogClean stores afterwards.
  const int16_t err = CompileCurveDefinitions(stc_series, DialogTexts(items), 0);
  if (err) {
    // Only codes in this range get a message. Others refuse the save silently, so a new error code
    // must lie between these two to be shown.
    if (err >= kUserNoCode && err <= kUserSingularAtZero) ShowCurveError(err);
    return 0;
  }
  options.weightColumn = int16_t(ItemValueOf(items, kCDWeightsPopup) - 1 + gl_firstItemOffset);
  if (SetFormat(kUserOptionsItem, stc_series, 0, &options, sizeof options) > 0) return 0;
  return 1;
}

int16_t ReinitializeParameters(DialogItemListH items) {
  CurveInfo info{};
  GetFormat(kCurveInfoItem, stc_series, 0, &info, sizeof info);
  const mem::OwnedHandle table(GetIdentTable(stc_series, -1), &DisposeIdentTable);
  if (!table) return 0;
  std::string text;
  const int16_t n = IdentTableCount(table.Get());
  for (int16_t i = 0; i < n; i++) {
    // The record pointer is taken from the handle again in each pass instead of being held across
    // the calls below.
    const tFIdentRecord* r = reinterpret_cast<const tFIdentRecord*>(*table.Get()) + i;
    if (r->kind == kIdentTableEndKind) break;
    if (r->kind != kIdentParameter) continue;
    // A parameter without a stored value starts at 1. A parameter k without one, for instance,
    // gives a line that sets k to 1.
    double value = 1.0;
    if (r->flags & kIdentHasValue) std::memcpy(&value, &r->value, sizeof value);
    text.append(r->name).append("=");
    TackOnFormulaValue(&text, &value, 0, info.digits);
    text.append(";");
    text.push_back('\r');
  }
  // Without parameters the pane is left alone instead of being cleared.
  if (!text.empty()) SetPaneText(items, kCDParameters, text);
  return 0;
}

CurveTemplateTexts CurveDefineTemplateTexts(DialogItemListH items) {
  CurveTemplateTexts t;
  t.formula = PaneText(items, kCDFormula);
  const std::string name = VariableText(items);
  if (!name.empty()) {
    // The name goes out with a length byte in front and a zero added where needed to make the size
    // even: "x" takes 2 bytes, while "ab" takes 3 plus 1 for padding.
    t.variable = std::string(1, char(name.size())) + name;
    if (t.variable.size() & 1) t.variable.push_back('\0');
  }
  t.constants = PaneText(items, kCDConstants);
  t.parameters = PaneText(items, kCDParameters);
  t.report = PaneText(items, kCDReport);
  return t;
}

void CurveDefineApplyTemplate(DialogItemListH items, const CurveTemplateTexts& texts) {
  // Parts 2 to 6 are put in only where the has entry is set, so a template lacking one leaves that
  // field as the user had it.
  if (texts.has[2]) SetPaneText(items, kCDFormula, texts.formula);
  if (texts.has[3]) SetVariableText(items, texts.variable);
  if (texts.has[4]) SetPaneText(items, kCDConstants, texts.constants);
  if (texts.has[5]) SetPaneText(items, kCDParameters, texts.parameters);
  if (texts.has[6]) SetPaneText(items, kCDReport, texts.report);
}

int16_t SaveCurveDefineDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  gl_transferItem = 1;
  // Any item other than 1 ends as a cancel. The snapshot is needed because Calculate Now and Save
  // may already have stored new definitions.
  if (item != 1) return RestoreOnCancel(snapshot, stc_shownStatus);
  if (!SaveCurveDefineValues(items)) return 0;
  if (DoDCandCalcCurve(items, stc_series, 0) != 0) {
    InitCurveDefineFormulas(items);  // the report of the failed fit
    return 0;
  }
  // Reached only after a successful save and fit. The earlier returns of 0 keep the dialog open
  // with stc_shownStatus unchanged.
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeCurveDefineDialog(DialogItemListH items) {
  for (int16_t pane : kPanes)
    if (DialogItem* it = ItemOf(items, pane); it && it->control) mUPCloseControl(it->control);
  // The references are cleared only after the loop above has closed the pane controls, since it
  // finds them through the same field.
  for (int16_t i : {kCDMaxIterations, kCDStopBelow, kCDWeightsPopup, kCDFormula, kCDConstants, kCDParameters,
                    kCDReport})
    if (DialogItem* it = ItemOf(items, i)) it->control = 0;
  // The handle is fetched before DeleteMenu takes the menu out of the menu list, and it is then
  // used to free the menu. The next opening builds a new one.
  if (MenuRef menu = menus::GetMenuHandle(kCurveWeightsMenu)) {
    menus::DeleteMenu(kCurveWeightsMenu);
    menus::DisposeMenu(menu);
  }
}
