// The option dialog pattern (see option_dialog_pattern.h).
#include "chart/dialogs/option_dialog_pattern.h"

#include <cstdlib>
#include <string>

#include "chart/dialogs/dialog_records.h"
#include "chart/engine/chart_scripts.h"
#include "chart/objects/chart_element.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {
// Error number that WriteGeneral hands to ShowError when theGeneral cannot be stored.
constexpr int16_t kStoreFailed = 8;
constexpr int32_t kGridStep = 2;
}

int16_t OptionDialogEntry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay,
                          int16_t titleIndex, const int16_t* shown) {
  gl_currentLevel = level;
  gl_thingsHaveChanged = 0;
  // DoDialog runs the whole dialog before it returns. The Show button writes through the same
  // shown pointer meanwhile, so *shown must be read after this call.
  int16_t result = DoDialog(procs.init, procs.save, procs.dispose, procs.dialogId, level != 1 ? 1 : 0, window,
                            titleIndex);
  // Result 1 counts as a change by itself, result 2 only with the shown flag set. An overlay
  // dialog that ends in 2 without a Show therefore leaves the flag at 0 and puts the base record
  // back into theGeneral.
  if (result == 1 || (result == 2 && *shown)) gl_thingsHaveChanged = 1;
  else if (overlay) ReloadBaseGeneral();
  // A transfer destination other than 1 takes precedence over the change, which can then still be
  // read from gl_thingsHaveChanged.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged;
}

ChartKind CurrentOptionKind(WindowRef window, int16_t overlay) {
  int16_t chart = GetSelectedChart(window);
  // The negative index is tested first, so SetFormatGlobals is called only with a chart number of
  // 0 or more. It must succeed before theChartType and GetFormat are used below.
  if (chart < 0 || SetFormatGlobals(chart) != 0) return kNoChartKind;
  if (!overlay) return theChartType;
  OverlayInfo info{};
  if (GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return kNoChartKind;
  return ChartKindOrNone(info.kind);
}

int16_t LoadOverlayGeneral() {
  // GetFormat answers above 0 for a failure, so the test turns its result round into 1 for a
  // record that was read.
  return GetFormat(kFIOverlayGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0 ? 0 : 1;
}

void ReloadBaseGeneral() { GetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral); }

// The restore has to come first: theGeneral read before it would still hold the settings being
// cancelled.
int16_t OptionCancel(Handle snapshot, int16_t shown) {
  RestoreOnCancel(snapshot, shown);
  ReloadBaseGeneral();
  return 1;
}

int16_t WriteGeneral(int16_t overlay) {
  int16_t r = SetFormat(GetGeneralID(overlay), 0, 0, &theGeneral, sizeof theGeneral);
  if (r > 0) ShowError(kStoreFailed, 0);
  return r;
}

int16_t OptionShow(DialogItemListH items, ChartDialogSave save, WindowRef chartWindow, int16_t* shown,
                   int16_t overlay) {
  ChartDialogShow(items, save, chartWindow, shown);
  if (overlay) LoadOverlayGeneral();
  return 1;
}

// --- item helpers ----------------------------------------------------------------------------

void InstallClick(DialogItemListH items, int16_t item, ItemClickProc proc) {
  // An item number missing from the list is passed over. The field takes a reference made by
  // procs::RefOf, not the function pointer itself; DrawItemNow shows the way back through
  // procs::Lookup.
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void InstallDraw(DialogItemListH items, int16_t item, ItemDrawProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->drawProc = procs::RefOf(proc);
}

void InstallKeyUp(DialogItemListH items, int16_t item, ItemKeyUpProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->keyUpProc = procs::RefOf(proc);
}

void SetItemFlagsTo(DialogItemListH items, int16_t item, uint8_t flags) { SetItemFlagEX(items, item, flags, 1); }

void DisableItems(DialogItemListH items, std::initializer_list<int16_t> list) {
  for (int16_t item : list) EnableAnItem(items, item, false);
}

// An item that is not in the list counts as hidden, so callers need no test of their own for it.
bool ItemHidden(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  return !it || (it->flags & kItemHidden);
}

// A missing item counts as disabled, as it counts as hidden above.
bool ItemDisabled(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  return !it || (it->flags & kItemDisabled);
}

bool KindIn(ChartKind kind, std::initializer_list<ChartKind> kinds) {
  for (ChartKind k : kinds)
    if (k == kind) return true;
  return false;
}

bool IntensityKind(ChartKind kind) { return KindHas(kind, kIntensityFamily); }

// The item's text is a length byte followed by the characters. It goes into a std::string first
// because strtod needs a terminated string. Empty text leaves *value untouched.
bool TypedNumber(DialogItemListH items, int16_t item, double* value) {
  SaveTextItem(items, item);
  DialogItem* it = ItemOf(items, item);
  if (!it || it->text[0] == 0) return false;
  std::string text(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when the text does not begin with a number. A lone "-" is
  // refused, with *value now 0, while "12x" gives 12 and passes.
  return end != text.c_str();
}

void InitPlainCounter(DialogItemListH items, int16_t item, double value, double minimum, double maximum,
                      double increment) {
  CounterRecord params{};
  params.format = 0;
  params.value = value;
  params.increment = increment;
  params.maximum = maximum;
  params.minimum = minimum;
  InitCounter(items, item, &params);
}

void DrawItemNow(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  // Nothing is drawn without a draw procedure and a window; the window supplies the port.
  if (!it || !it->drawProc || !(*items)->window) return;
  auto draw = reinterpret_cast<ItemDrawProc>(procs::Lookup(it->drawProc));
  if (!draw) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort((*items)->window));
  // The procedure gets a copy of the rectangle, so changing it cannot move the item. The same copy
  // is invalidated afterwards.
  Rect r = it->rect;
  draw(items, item, &r);
  gfx::SetPort(saved);
  win::InvalWindowRect((*items)->window, r);
}

void ActivateGroup(DialogItemListH items, int16_t id, bool active) {
  ControlRef group = ItemControlByID(items, id);
  if (!group) return;
  if (active) {
    ctl::ActivateControl(group);
    return;
  }
  ctl::DeactivateControl(group);
  // A field dimmed with its group gives the focus to the first field left usable.
  WindowRef w = (*items)->window;
  // Climbs from the focused control through its parents. Meeting the group on the way means that
  // the focus lies inside it, however deeply the field is nested.
  for (ControlRef c = w ? ctl::GetKeyboardFocus(w) : ControlRef(0); c; c = ctl::GetSuperControl(c))
    if (c == group) {
      // With no text item able to take the focus, the window is left without one, so typing does
      // not go to a dimmed field.
      if (!SelectFirstTextItem(items)) ctl::ClearKeyboardFocus(w);
      break;
    }
}

// --- the grid in front of the data ---------------------------------------------------------

void InitGridOnTopOfDataCheckbox(DialogItemListH items, int16_t item, int16_t overlay) {
  // The script is chosen by theChartType, so the dialog's chart must already be the current one.
  SetItemValue(items, item, ScriptItemOnTopOfData(Handle(), StoredChartKind(theChartType), overlay, kGridStep));
}

void SaveGridOnTopOfDataCheckbox(DialogItemListH items, int16_t item, int16_t overlay) {
  if (ItemIsOn(items, item)) SetScriptItemOnTopOfData(Handle(), StoredChartKind(theChartType), overlay, kGridStep);
  else SetScriptItemBehindData(Handle(), StoredChartKind(theChartType), overlay, kGridStep);
}

int16_t EnterOptionDialog(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay,
                          int16_t titleIndex, WindowRef* moduleWindow, int16_t* shown) {
  gl_currentLevel = level;
  *moduleWindow = window;
  // The windows are set before the dialog runs because the module's init and click procedures may
  // use them while it is open.
  gl_currentChartWindow = window;
  *shown = 0;
  // The shown flag has just been cleared. Left over from an earlier run, it would make
  // OptionDialogEntry count a cancelled dialog as a change.
  return OptionDialogEntry(procs, level, window, overlay, titleIndex, shown);
}
