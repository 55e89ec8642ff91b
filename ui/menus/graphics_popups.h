// The swatch grids of the colour, pattern, line-weight and tool pop-ups: the
// five procedures of each that GraphicsMDEF calls.
//
// Colour pop-ups show the default colour list ('COLL' 1003, at most 122
// colours) in rows of 16 cells; the pattern pop-up the first 32 patterns of
// 'PAT#' 130 in rows of 8; the line-weight pop-up one row per weight of
// LineWeights; the rectangle tool pop-up a rectangle, a rounded rectangle
// and an oval; the eyedropper pop-up a fill and a pen sample. Each grid
// starts kPopupInset pixels inside the menu. The current colour or pattern
// (set by whoever pops the menu up) is framed twice.
#pragma once

#include <cstdint>

#include "ui/menus/graphics_menus.h"

constexpr int16_t kPopupInset = 4;
constexpr int16_t kColorCell = 14, kColorColumns = 16, kMaxMenuColors = 122;
constexpr int16_t kPatternCellWidth = 24, kPatternCellHeight = 18, kPatternColumns = 8, kMenuPatterns = 32;
constexpr int16_t kLineRowHeight = 18, kLineRowWidth = 96;
constexpr int16_t kToolCellWidth = 30, kToolCellHeight = 24;
constexpr int16_t kColorListId = 1003, kPatternListId = 130;

// The weights of the line-weight pop-up, in pixels.
constexpr int16_t LineWeights[] = {1, 2, 3, 4, 6, 8};
constexpr int16_t kLineWeightCount = int16_t(sizeof LineWeights / sizeof LineWeights[0]);

extern int16_t CurrentColor;    // the item of the colour pop-up's current colour, 0 none
extern int16_t ColorMenuTitle;
extern int16_t CurrentPattern;  // the item of the pattern pop-up's current pattern, 0 none

// The colour of item (from 1) of the colour list; false past its end.
bool GetMenuColor(int16_t item, RGBColor* out);
// The colour-list index of a colour menu item; -1 for items above 122.
int16_t GetColorFromMenu(int16_t item);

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
