// The notebook window's button strip: a new button for the kind of sheet
// shown, previous and next sheet buttons, a title button naming the sheet
// shown (its pop-up lists the family), the data, drawing and sorter view
// buttons (the current view shown pressed) to the left of the horizontal
// scroll bar, and the split button left of the vertical one.
//
// Each button is a control of the window with control ID ('drwC', its ID):
// icon buttons are bevel buttons showing the colour icon of the button's
// ID, the title is a bevel button with text. What a button does is the
// window class's: message 99 asks whether it is enabled, 100 performs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet/sheet_selection.h"
#include "platform/controls/controls.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

constexpr OSType kStripControlSignature = 0x64727743;  // 'drwC'
constexpr int16_t kStripHelpList = 6070;               // help while pressed
constexpr int16_t kStripDisabledList = 6080;           // help while disabled
constexpr int16_t kStripLayoutEnd = 275;

enum : int16_t {
  kNewPageButton = 10496,
  kNewDataSheetButton = 10497,
  kNewTextSheetButton = 10498,
  kNewTemplateButton = 10499,
  kNewBackgroundButton = 10500,
  kDataViewButton = 10752,
  kDrawingViewButton = 10753,
  kSorterButton = 10755,
  kPreviousSheetButton = 10756,
  kNextSheetButton = 10757,
  kSplitButton = 10758,
  kTitleButton = 11008,
};

// A table of buttons: the button width and height, then the records.
struct ButtonTable {
  uint8_t width;
  uint8_t height;
  std::vector<SheetButton> buttons;
};

extern Rect TitleBounds;
extern Rect popupMenuButtonRect;

// The working tables, made on first use: the new buttons and the strip.
ButtonTable& NewButtons();
ButtonTable& SBarButtons();

int16_t SetScrollBarButtons(WindowRef window);
void DrawScrollBarButtons(WindowRef window);
int16_t ClickScrollBarButtons(WindowRef window, Point where);
void SetScrollButton(WindowRef window);
int16_t ClearScrollBarButtons(WindowRef window);
void ResetPageScrollButton(WindowRef window);
int16_t ReturnSheetButtonID(WindowRef window);
// UTF-8, at most maxLength bytes.
void GetTitleText(char* text, int16_t maxLength);
int16_t ClickARowOfButtons(WindowRef window, ButtonTable& table, Point where, bool* pressed);
int16_t ClickAButton(WindowRef window, SheetButton* button, Point where, bool* pressed);
void DrawAButton(const SheetButton& button);
void MoveAButton(const SheetButton& button);
void ShowAButton(const SheetButton& button);
void HideAButton(const SheetButton& button);
void ShowAndMoveAButton(SheetButton* button);
void HideAndMoveAButton(SheetButton* button);
ControlRef FindAButton(const SheetButton& button);
int16_t CountButtons(const ButtonTable& table);
int16_t GetButtonNumber(const ButtonTable& table, int16_t id);
// Lays the table's buttons out in rows inside the rectangle's width, from 4
// pixels in and 2 down: each advances by the button width - 1 (8 more after
// a button with the gap bit), one that would reach the right edge starts a
// row 24 pixels lower (in a rectangle narrower than two buttons, half a
// button width - 2 lower still after a gap); the rectangle's bottom becomes
// 2 below the last button. No strip of the program is laid out so.
void WrapButtons(ButtonTable& table, Rect* rect);
// The title shown on the title button (kept for its record).
const std::string& StripTitle();
// The strip's buttons as the help tags read them: a 16-bit count, then one
// record (ID, rectangle, help index) for each button laid out in the window.
Handle StripHelpRecords();
// Installs the strip's layout, its help tags' records, drawing and clicks in the window kit and its
// view mark in the data sheet's services.
void InstallButtonStrip();
