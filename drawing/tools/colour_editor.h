// The colour editor (Edit > Edit Colours…): a two-panel dialog that gives
// new colours to the notebook's 32 editable colours, 106 to 121 on the
// first panel and 90 to 105 on the second. A swatch is selected in the
// picker and gets a colour from the system colour picker (RGB, or CMYK
// when "Pick colours as CMYK" is on), from the spot colour picker, or a
// whole panel from a colour palette file; a panel can be saved as one.
//
// The editor works on copies: OK stores the panels into the notebook,
// marks it changed and redraws every window; Cancel leaves the notebook as
// it was, also for panels left earlier by a tab change.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/panels.h"

constexpr int16_t kColourEditorDialog = 1900, kColourPanelList = 1002;
constexpr int16_t kFirstColourPanel = 1901, kSecondColourPanel = 1902;
constexpr int16_t kColourEditorStrings = 1876, kNoSpotNameString = 11;

// Panel items.
enum : int16_t {
  kColLoad = 1, kColSave = 2, kColFirstCounter = 3, kColBlackCounter = 6, kColExample = 7, kColPicker = 8,
  kColMode = 9, kColPick = 14, kColSpotName = 18, kColEditCMYK = 19, kColSpotButton = 20, kColProof = 21,
};
// Colour modes of the mode pop-up.
enum : int16_t { kModeRGB = 1, kModeCMY = 2, kModeCMYK = 3, kModeHSL = 4 };
// The preference flag of picking colours as CMYK.
constexpr uint32_t kEditCMYKPref = 0x02000000;

extern int16_t FirstColorToEdit;   // 106 on the first panel, 90 on the second
extern int16_t ColorEditMode;      // kept from one run to the next
extern int16_t ColorEditorInFront;

// Enabled with a notebook open whose window is not the slide sorter or a slide.
int16_t ColorItemCheck(MenuRef menu, MenuCommand command);
int16_t ColorEditor(MenuCommand command);

int16_t ColourPanels(WindowRef window, int16_t message, PanelEntry* entry);
int16_t ColorClick(DialogItemListH items, int16_t item, WindowClickParams* click);

// What the panel shows in counters 3 to 6 for working entry CurColor.
void ComponentsShown(int16_t mode, double out[4]);
void UpdateColorDisplay(DialogItemListH items);
void SetModeItems(DialogItemListH items);
// Swatch i's rectangle in the picker item.
Rect GetPickItemRect(DialogItemListH items, int16_t index);
int16_t DoClickInPicker(DialogItemListH items, WindowClickParams* click);
int16_t DoClickInLoad(DialogItemListH items, WindowClickParams* click);
int16_t DoClickInSave(DialogItemListH items, WindowClickParams* click);
// Invalidates every window.
void RedrawAllWindows();
