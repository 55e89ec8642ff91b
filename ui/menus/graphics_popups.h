// The item procedures of the graphics pop-up menus: the colour menu (a
// palette of the 122 colours of the colour list with labels and a title),
// the pattern menu (64 patterns beside two labels), the line-weight menu
// (nine widths in two rows) and the two-item tool menus of the palette's
// rectangle and eyedropper buttons. GraphicsMDEF calls the five procedures
// of each.
//
// Whoever pops a menu up first sets the value to mark as current:
// CurrentColor (colour index + 1), CurrentPattern, CurrentLine (a pen width
// in 1/256 point), and ColorMenuTitle (the 'STR#' 1007 item the colour
// menu shows as its title, 0 none). Each mark is drawn once per opening:
// the value becomes 0x7FFF once drawn.
#pragma once

#include <cstdint>

#include "ui/menus/graphics_menus.h"

constexpr int16_t kColorListId = 1003, kPatternListId = 130;
constexpr int16_t kColorMenuItems = 136, kColorMenuHeight = 274, kColorMenuWidth = 176, kMaxMenuColors = 122;
constexpr int16_t kPatternMenuItems = 66, kPatternMenuHeight = 88, kPatternMenuWidth = 412;
constexpr int16_t kLineMenuItems = 9, kLineMenuHeight = 40, kLineMenuWidth = 180;
constexpr int16_t kToolMenuItems = 2, kToolMenuHeight = 40, kToolMenuWidth = 88;
constexpr int16_t kColorMenuTexts = 1007, kPopupTexts = 4000, kNoPatternTexts = 1109;

extern int16_t CurrentColor;
extern int16_t ColorMenuTitle;
extern int16_t CurrentPattern;
extern int16_t CurrentLine;
extern int16_t HiliteItem;  // the item carrying the current mark, 0 none
extern Rect HiliteBound;

// The colour of item (from 1) of the default colour list; false past its end.
bool GetMenuColor(int16_t item, RGBColor* out);
// The colour-list index of a colour menu item; -1 for items above 122.
int16_t GetColorFromMenu(int16_t item);
int16_t ColorToMenu(int16_t colour);
// The pen width of line-weight item 1 to 9 (9: 0x7FFE, another width).
int16_t LineWeightOfMenuItem(int16_t item);
// The 14 x 14 box of a colour menu cell (column, row) inside r.
Rect GetBox(const Rect& r, int16_t column, int16_t row);

void ColorDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t data);
void ColorCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t ColorEnable(MenuRef menu, int16_t item);
void ColorHilite(MenuRef menu, const Rect* r, int16_t item, bool hilited);
void ColorRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

void PatternDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t data);
void PatternCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t PatternEnable(MenuRef menu, int16_t item);
void PatternHilite(MenuRef menu, const Rect* r, int16_t item, bool hilited);
void PatternRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

void LineDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t data);
void LineCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
int16_t LineEnable(MenuRef menu, int16_t item);
void LineHilite(MenuRef menu, const Rect* r, int16_t item, bool hilited);
void LineRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

void ToolRectDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t data);
void ToolRectCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
void ToolRectHilite(MenuRef menu, const Rect* r, int16_t item, bool hilited);
void ToolEyeDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t data);
void ToolEyeCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
void ToolEyeHilite(MenuRef menu, const Rect* r, int16_t item, bool hilited);
int16_t ToolEnable(MenuRef menu, int16_t item);
void ToolRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);
