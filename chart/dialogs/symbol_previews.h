// What shows a symbol in the series symbol dialog: the preview, the symbol
// cell of each row of the series list, the symbol pop-up and its menu of
// 256 symbols (in 16 columns of 16, below a 20-pixel band), the size and
// picture pop-ups; and the font choice, whose family, style and size become
// those of the selected series' font-character symbols.
//
// Built-in symbols are characters of the program's symbol font
// (DefaultSymbolFont); characters are drawn one at a time through the text
// layer, in the font's own encoding.
#pragma once

#include <cstdint>

#include "chart/dialogs/symbol_dialog.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/menus/graphics_menus.h"

// The family of the series being drawn, with its metrics at the size they
// were taken (ascent, descent, leading).
extern int16_t FontID;
extern int16_t symbolRectH, symbolRectV;   // the menu's cell width and height
extern bool SpecialFontPopupGlobal;        // set: the menu shows the built-in symbols
extern int16_t stc_CurrentSymbol;          // framed in the menu; -1 once framed
constexpr int16_t kSymbolMenuItems = 256, kSymbolMenuBand = 20, kSymbolMenuRows = 16;

// Places of a shape symbol: the list cell, the preview, the pop-up.
enum : int16_t { kPlaceCell = 1, kPlacePreview = 2, kPlacePopup = 3 };

// Sets FontID and its metrics from the entry's font; the family.
int16_t CalcGivenFont(int16_t series);

// The items' drawing procedures.
void DrawSeriesList(ListerHandle list, int16_t row);
void DrawSymbolDiagram(DialogItemListH items, int16_t item, const Rect* area);
void DrawSymbolGraphicsPopup(DialogItemListH items, int16_t item, const Rect* area);
void DrawSizePopup(DialogItemListH items, int16_t item, const Rect* area);
void DrawCustomPopup(DialogItemListH items, int16_t item, const Rect* area);

// A built-in or picture symbol of the series centred in the rectangle; 0
// when its record cannot be read.
int16_t DrawPictoSymbol(int16_t series, const Rect& rect, int16_t place);
// The series' symbol in the 18-pixel cell at the left of its row; 0 on a
// read failure.
int16_t DrawSeriesSymbol(int16_t index, int16_t series, const Rect& row);
// One selected row's symbol cell again, inverted; 0 on failure.
int16_t UpdateSelectedSeries(ListerHandle list, int16_t index, int16_t series);
// Built-in symbol n at the size in the colour, centred in the square.
void DrawBuiltInSymbol(const Rect& square, int16_t character, int16_t size, int16_t colour);
// The character in the port's font, size and face, centred in the rectangle.
void DrawDialogCharSymbol(int16_t character, const Rect& rect, int16_t colour);
// How the first selected series' symbol is shown: built-in, and built-in
// set as a font.
void QuillSymbolIsUsedCheck(int16_t* builtIn, ListerHandle list, int16_t* symbolFontAsFont);

// The symbol menu: the graphics menu definition with the five procedures.
void MakeSymbolMenu(MenuRef menu);
void SymbolCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
void SymbolRect(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);
void SymbolDraw(MenuRef menu, const Rect* rect, int16_t item, intptr_t data);

// The font choice.
int16_t FontButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click);
// A font selection from the panel: the font name and the selected series.
void HandleFontSelection(int16_t family, uint8_t style, int16_t size);
void SetFontInfo(DialogItemListH items, int16_t family, int16_t style, int16_t size, bool notApplicable);
void ChangeFontSym(DialogItemListH items);
