// The number format dialog (see number_format_dialog.h).
#include "drawing/tools/number_format_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "drawing/tools/text_choices.h"
#include "foundation/cellpack.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "formula/format_value.h"
#include "formula/formatcodes.h"
#include "formula/recognition.h"
#include "platform/clock/clock.h"
#include "platform/graphics/port.h"
#include "platform/menus/menus.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

// Edits a 16-bit format code through a dialog with a number pane and a date pane. The high byte
// holds either a number kind with its grouping and parentheses bits, or 0x80 with a date and a
// time code; the low byte holds signed decimals. SetOld spreads a code over the controls and
// GetNew gathers it again, both for the result and for the example, which is redrawn after each
// change. The tables turn menu positions into codes and end in 255.
const uint8_t formatMenu[9] = {0, 6, 1, 2, 3, 13, 4, 14, 255};
// Entry i belongs to menu item i + 2, as item 1 means no date: code 5 at index 2 is item 4.
const uint8_t dateMenu[15] = {1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
// These codes lie in bits 4 to 6, so a time can be combined with a date code in bits 0 to 3.
const uint8_t timeMenu[7] = {80, 16, 32, 48, 64, 96, 255};

namespace {

constexpr uint8_t kDateCode = 0x80, kGroupDigits = 0x10, kParentheses = 0x40;
// The time bits overlap the grouping and parentheses bits, so 0x80 must be tested before either is
// read.
constexpr uint8_t kKindBits = 0x0F, kTimeBits = 0x70;
constexpr int16_t kGeneralItem = 1, kCurrencyKind = 1;
// Negative and above a thousand, with a fraction, so that minus style, grouping and decimals can
// all show.
constexpr double kExampleNumber = -12345.6789;

// The range the decimals counter admits: 0 to 13, widened to hold the
// decimals of the code the dialog opened on.
double stcMinDecimals = 0, stcMaxDecimals = 13;

int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  return it ? it->value : 0;
}

void SetUp(DialogItemListH items, int16_t item, int32_t value) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  if (it->type == kItemTabs) {
    it->value = value;
    if (it->control) ctl::SetControlValue(it->control, value);
  } else {
    SetItemValue(items, item, int16_t(value));
  }
}

void Invalidate(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item)) win::InvalWindowRect((*items)->window, it->rect);
}

ControlRef Pane(DialogItemListH items, int16_t number) {
  ControlRef pane = 0;
  ctl::GetControlByID((*items)->window, {FourCC("tabs"), number}, &pane);
  return pane;
}

// The number kind item 6 stands for.
int16_t KindOfPopup(DialogItemListH items) {
  int32_t v = Value(items, kFormatKind);
  // This menu has no row for none, so item v is entry v - 1: item 5 gives kind 3. The bound of 8
  // keeps the closing 255 out.
  return v >= 1 && v <= 8 ? formatMenu[v - 1] : 0;
}

// The decimals as the counter's field holds them now: the typed number
// within the counter's range, else the counter's last value.
int16_t Decimals(DialogItemListH items) {
  double v = 0;
  ControlRef field = ItemControlByID(items, kFormatDecimals);
  if (!field || !ScanNumberText(ctl::GetEditText(field), &v)) {
    DialogItem* it = ItemOf(items, kFormatDecimals);
    Handle h(it ? it->dataHandle : 0);
    if (IsValidHdl(h) && mem::GetSize(h) >= int32_t(sizeof(CounterRecord)))
      v = reinterpret_cast<CounterRecord*>(*h)->value;
  }
  // Fractions are dropped and the result kept in range: with 0 to 13, a typed 2.9 gives 2 and 40
  // gives 13.
  v = std::clamp(std::trunc(v), stcMinDecimals, stcMaxDecimals);
  return int16_t(v);
}

void SetGeneralSpecial(DialogItemListH items) {
  EnableAnItem(items, kFormatDecimals, Value(items, kFormatKind) != kGeneralItem);
}

void SetCurrenciesVisibility(DialogItemListH items) {
  if (ControlRef popup = GetCurrencyPopup((*items)->window))
    ctl::SetControlVisibility(popup, KindOfPopup(items) == kCurrencyKind);
}

void ShowItems(DialogItemListH items, bool numberPane) {
  DialogItem* tabs = ItemOf(items, kFormatTabs);
  if (!tabs || !tabs->control) return;
  ControlRef tabControl = tabs->control;
  const int16_t show = numberPane ? 1 : 2, hide = numberPane ? 2 : 1;
  // The old pane goes off before the new one comes on, so the two are not shown together.
  if (ControlRef other = Pane(items, hide)) {
    ctl::SetControlVisibility(other, false);
    ctl::DeactivateControl(other);
  }
  if (ControlRef pane = Pane(items, show)) {
    ctl::ActivateControl(pane);
    ctl::SetControlVisibility(pane, true);
  }
  if (numberPane) {
    SetGeneralSpecial(items);
    SetCurrenciesVisibility(items);
  } else {
    // Focus is dropped so that keys do not go to a field in the number pane just hidden.
    ctl::ClearKeyboardFocus((*items)->window);
  }
  // The example is built from the tab item's value, so that value must be set before ShowItems is
  // called.
  DrawFormatExample(items);
  win::InvalWindowRect((*items)->window, ctl::GetControlBounds(tabControl));
}

void SetDecCounter(DialogItemListH items, int16_t decimals, ProcRef step) {
  CounterRecord params{};
  params.value = decimals;
  params.increment = 1;
  params.maximum = stcMaxDecimals;
  params.minimum = stcMinDecimals;
  params.format = 0;
  params.stepProc = step;
  InitCounter(items, kFormatDecimals, &params);
}

// --- item procedures ------------------------------------------------------------

int16_t tabControlClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  ShowItems(items, Value(items, item) == 1);
  return 1;
}

int16_t PopClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // Neither the item nor the click is used, which lets the currency pop-up's event handler call
  // this with 0 and null.
  SetGeneralSpecial(items);
  SetCurrenciesVisibility(items);
  DrawFormatExample(items);
  return 1;
}

int16_t RadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  // Minus and parentheses are kept opposite: whichever was clicked, the other takes the reverse of
  // its value. Grouping only redraws the example.
  if (item == kFormatParentheses) SetUp(items, kFormatMinus, Value(items, kFormatParentheses) ? 0 : 1);
  else if (item == kFormatMinus) SetUp(items, kFormatParentheses, Value(items, kFormatMinus) ? 0 : 1);
  DrawFormatExample(items);
  return 1;
}

int16_t TimePopClick(DialogItemListH items, int16_t, WindowClickParams*) {
  DrawFormatExample(items);
  return 1;
}

OSStatus CurrenciesPopupClickHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  if (ev::GetEventClass(event) != ev::kClassControl || ev::GetEventKind(event) != ev::kControlHit)
    return ev::kEventNotHandledErr;
  DialogItemListH items = ListOfData(data);
  if (!IsValidHdl(items)) return ev::kEventNotHandledErr;
  PopClick(items, 0, nullptr);
  return ev::kNoErr;
}

// The example follows the decimals as they are typed and stepped.
void DecimalsTyped(DialogItemListH items, int16_t) { DrawFormatExample(items); }

void StepDecimals(DialogItemListH items, int16_t item, int16_t direction) {
  // Starts from the field's present text, so a typed number counts; a step up from 13 stays at 13
  // in the usual range.
  double v = std::clamp(double(Decimals(items) + direction), stcMinDecimals, stcMaxDecimals);
  SetCounterValue(items, item, &v);
  DrawFormatExample(items);
}

MenuRef NewCurrencyMenu() {
  MenuRef menu = menus::NewMenu(0, "Currency");
  if (!menu) return 0;
  uint8_t first[256];
  // Item 1 is the entry for no chosen currency: GetSelectedLCID returns 0 for it, and the
  // currencies are looked up from item 2.
  QPGetIndString(first, kFormatDialogStrings, 1);
  menus::AppendMenuItem(menu, std::string(reinterpret_cast<char*>(first + 1), first[0]));
  AddCurrencyNamesToMenu(menu);
  menus::EnableMenuItem(menu, 1);
  return menu;
}

void GiveMenu(DialogItemListH items, int16_t item, int16_t menuId) {
  DialogItem* it = ItemOf(items, item);
  MenuRef menu = menus::GetMenuHandle(menuId);
  if (!it || !it->control || !menu) return;
  ctl::SetControlMenu(it->control, menu);
  // The maximum must match the new menu, or later rows could not be set as the control's value.
  ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
}

void InstallMenus() {
  InstallDialogMenu(kNumberKindMenu, "Number Kinds");
  InstallDialogMenu(kDateKindMenu, "Date Kinds");
  InstallDialogMenu(kTimeKindMenu, "Time Kinds");
}

void RemoveMenus() {
  for (int16_t id : {kNumberKindMenu, kDateKindMenu, kTimeKindMenu}) RemoveDialogMenu(id);
}

}  // namespace

int16_t FormatToMenu(const uint8_t* table, int16_t value) {
  for (int16_t i = 0; table[i] != 255; i++)
    if (table[i] == value) return int16_t(i + 2);
  // A value not in the table falls back to item 1.
  return 1;
}

ControlRef GetCurrencyPopup(WindowRef window) {
  ControlRef popup = 0;
  if (!window || ctl::GetControlByID(window, {ProcIDToSignature(kFormatDialog), kCurrencyPopupID}, &popup) != 0)
    return 0;
  return popup;
}

uint32_t GetSelectedLCID(WindowRef window) {
  ControlRef popup = GetCurrencyPopup(window);
  if (!popup) return 0;
  int32_t value = ctl::GetControlValue(popup);
  return value > 1 ? GetMenuItemRefCon(ctl::GetControlMenu(popup), MenuItemIndex(value)) : 0;
}

void SetSelectedLCID(WindowRef window, uint32_t lcid) {
  ControlRef popup = GetCurrencyPopup(window);
  if (!popup) return;
  MenuRef menu = ctl::GetControlMenu(popup);
  int32_t chosen = 1;
  // An lcid of 0 skips the search, and one not in the menu finds nothing; both select item 1.
  for (MenuItemIndex i = 2; lcid && i <= menus::CountMenuItems(menu); i++)
    if (GetMenuItemRefCon(menu, i) == lcid) {
      chosen = i;
      break;
    }
  ctl::SetControlValue(popup, chosen);
}

void SetOld(DialogItemListH items, uint16_t* code, uint32_t lcid) {
  SetUp(items, kFormatMinus, 1);
  SetSelectedLCID((*items)->window, lcid);
  uint8_t high = uint8_t(*code >> 8);
  // With no bits in the high byte the decimals mean nothing, so 0x0003 becomes 0 in the caller's
  // variable as the dialog opens.
  if (high == 0) *code = 0;
  int16_t decimals = 0;
  if (high & kDateCode) {
    SetUp(items, kFormatDate, FormatToMenu(dateMenu, high & kKindBits));
    SetUp(items, kFormatTime, FormatToMenu(timeMenu, high & kTimeBits));
    SetUp(items, kFormatTabs, 2);
  } else {
    int16_t m = FormatToMenu(formatMenu, high & kKindBits);
    // FormatToMenu counts a first row for none that this menu lacks: kind 3 at index 4 gives 6, so
    // item 5. An unknown kind stays at item 1.
    if (m > 1) m = int16_t(m - 1);
    SetUp(items, kFormatKind, m);
    SetUp(items, kFormatGrouping, (high & kGroupDigits) ? 1 : 0);
    SetUp(items, kFormatMinus, (high & kParentheses) ? 0 : 1);
    SetUp(items, kFormatParentheses, (high & kParentheses) ? 1 : 0);
    // The low byte is signed: 0xFE means -2 decimals.
    decimals = int8_t(*code & 0xFF);
    SetUp(items, kFormatTabs, 1);
  }
  // A code's own decimals are admitted, so that OK on it unchanged works.
  stcMinDecimals = std::min<double>(0, decimals);
  stcMaxDecimals = std::max<double>(13, decimals);
  // Must follow the two limits, which the counter copies, and come before the example is drawn,
  // which reads the decimals back.
  SetDecCounter(items, decimals, procs::RefOf(StepDecimals));
  ShowItems(items, !(high & kDateCode));
  SetCurrenciesVisibility(items);
  DrawFormatExample(items);
}

void GetNew(DialogItemListH items, uint16_t* code, uint32_t* lcid) {
  uint8_t high = 0, low = 0;
  if (Value(items, kFormatTabs) != 1) {
    high = kDateCode;
    int32_t v = Value(items, kFormatDate), t = Value(items, kFormatTime);
    // Item 1 adds no bits. Date item 4 and time item 3 give 0x80, 5 and 0x10, so the code is
    // 0x9500; with both on item 1 it is 0x8000.
    if (v > 1 && v <= 15) high |= dateMenu[v - 2];
    if (t > 1 && t <= 7) high |= timeMenu[t - 2];
  } else {
    low = uint8_t(int8_t(Decimals(items)));
    high = uint8_t(KindOfPopup(items));
    if (Value(items, kFormatGrouping)) high |= kGroupDigits;
    if (Value(items, kFormatParentheses)) high |= kParentheses;
    // lcid is written only for the currency kind; for other formats the caller's value stays.
    // Currency with grouping, parentheses and 2 decimals gives the code 0x5102.
    if ((high & kKindBits) == kCurrencyKind && lcid) *lcid = GetSelectedLCID((*items)->window);
  }
  *code = uint16_t(high << 8 | low);
}

void DrawFormatExample(DialogItemListH items) {
  uint16_t code = 0;
  uint32_t lcid = 0;
  GetNew(items, &code, &lcid);
  const uint8_t high = uint8_t(code >> 8);
  std::string text;
  if (!(high & kDateCode)) {
    char out[256];
    NewFormatANumber(&kExampleNumber, out, code, lcid, &text);
  } else if (high & 0x7F) {
    tCell label{};
    // The date example shows the present moment, as seconds since 1904.
    label.number.value = double(clk::SecondsSince1904());
    label.number.formatCode = int16_t(code);
    label.number.formatExtra = lcid;
    FormatNumber(&label);
    text = label.text;
  } else {
    text = " ";
  }
  uint8_t p[256];
  size_t n = std::min<size_t>(text.size(), 255);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
  SetNewText(items, kFormatExample, p);
  Invalidate(items, kFormatExample);
}

bool FormatDialog(uint16_t* code, uint32_t* lcid) {
  if (!code || !lcid) return false;
  gfx::Port saved = gfx::GetPort();
  // Installed before the dialog is set up, since GiveMenu finds the menus by ID.
  InstallMenus();
  bool ok = false;
  WindowRef dialog = 0;
  if (GetADialog(kFormatDialog, &dialog)) {
    DialogItemListH items = DialogItemsOf(dialog);
    auto set = [&](int16_t item, ItemClickProc click) {
      if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(click);
    };
    set(kFormatOK, OKProc);
    MenuRef currencies = 0;
    if (ControlRef popup = GetCurrencyPopup(dialog)) {
      // This menu belongs to this function and is disposed of only after the dialog has closed, as
      // the pop-up uses it until then.
      currencies = NewCurrencyMenu();
      ctl::SetControlMenu(popup, currencies);
      ctl::SetControlMaximum(popup, menus::CountMenuItems(currencies));
      static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
      InstallItemHandler(popup, CurrenciesPopupClickHandler, 1, kHit, items);
    }
    GiveMenu(items, kFormatKind, ItemOf(items, kFormatKind) ? ItemOf(items, kFormatKind)->shortValue : 0);
    GiveMenu(items, kFormatTime, kTimeKindMenu);
    GiveMenu(items, kFormatDate, kDateKindMenu);
    set(kFormatKind, PopClick);
    set(kFormatGrouping, RadioButtonClick);
    set(kFormatMinus, RadioButtonClick);
    set(kFormatParentheses, RadioButtonClick);
    set(kFormatTabs, tabControlClick);
    set(kFormatTime, TimePopClick);
    set(kFormatDate, TimePopClick);
    if (DialogItem* it = ItemOf(items, kFormatDecimals)) it->keyUpProc = procs::RefOf(DecimalsTyped);
    // The menus must be in place by now: SetOld sets pop-up values and searches the currency menu
    // for lcid.
    SetOld(items, code, *lcid);
    ShowADialog(dialog);
    // SetOld disables the decimals for the general kind, and a disabled field must not keep the
    // keyboard.
    if (DialogItem* it = ItemOf(items, kFormatDecimals))
      if (it->flags & kItemDisabled) ctl::ClearKeyboardFocus(dialog);
    RunDialog(dialog);
    ok = (*items)->resultItem == kFormatOK;
    // Read before the dialog closes, because the values come from its live controls. On cancel
    // nothing is gathered.
    if (ok) GetNew(items, code, lcid);
    CloseADialog(dialog);
    if (currencies) menus::DisposeMenu(currencies);
  }
  // Runs even if the dialog did not open, as the menus were installed before that was known.
  RemoveMenus();
  gfx::SetPort(saved);
  return ok;
}
