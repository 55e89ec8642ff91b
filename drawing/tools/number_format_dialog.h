// The number format dialog ('DLGI' 1120): one 16-bit format code and, for
// currency formats, the locale identifier (LCID) whose currency is shown.
// A pane of number formats (kind pop-up 6 over formatMenu, grouping box 7,
// decimals counter 8, the negative-number radios 10 and 11, and the
// currency pop-up found by its ID) and a pane of dates and times (date
// pop-up 13 over dateMenu, time pop-up 12 over timeMenu), chosen by the tab
// control 3, with a live example in item 15.
//
// Data > Number Format and Chart > Number Format open it on the current cell
// or the selection's text attributes and apply what OK returns.
#pragma once

#include <cstdint>

#include "platform/controls/controls.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kFormatDialog = 1120;
constexpr int16_t kNumberKindMenu = 65, kDateKindMenu = 66, kTimeKindMenu = 67;
constexpr int16_t kFormatDialogStrings = 1120;  // item 1: the currency pop-up's first item

enum : int16_t {
  kFormatOK = 1, kFormatCancel = 2, kFormatTabs = 3, kFormatKind = 6, kFormatGrouping = 7,
  kFormatDecimals = 8, kFormatMinus = 10, kFormatParentheses = 11, kFormatTime = 12, kFormatDate = 13,
  kFormatExample = 15,
};
constexpr int16_t kCurrencyPopupID = 16;  // with the dialog's signature

// Byte lists ended by 255.
extern const uint8_t formatMenu[9];
extern const uint8_t dateMenu[15];
extern const uint8_t timeMenu[7];

// 2 plus the index of the first entry equal to value; 1 when none is.
int16_t FormatToMenu(const uint8_t* table, int16_t value);

// True on OK: *code is then the new code and, for a currency format, *lcid
// the chosen currency's locale (0 for item 1). On cancel nothing is stored,
// except that a code whose high byte is 0 has its decimals set to 0.
bool FormatDialog(uint16_t* code, uint32_t* lcid);

// The steps of the dialog, for the dialog's tests.
void SetOld(DialogItemListH items, uint16_t* code, uint32_t lcid);
void GetNew(DialogItemListH items, uint16_t* code, uint32_t* lcid);
ControlRef GetCurrencyPopup(WindowRef window);
uint32_t GetSelectedLCID(WindowRef window);
void SetSelectedLCID(WindowRef window, uint32_t lcid);
void DrawFormatExample(DialogItemListH items);
