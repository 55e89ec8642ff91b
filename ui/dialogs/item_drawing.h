// How dialog items draw where no control draws them, and the click
// procedures of the items that are only areas of the window: buttons'
// default rings, static and string-list texts, icons and pictures, borders
// and separators, toggles (a click steps through their texts), gathers (a
// click picks the column selected in the data sheet), and the user-pane
// drawing of user items.
//
// Every draw procedure is called as (list, item, update rectangle): a
// hidden item, or one whose rectangle misses the update rectangle, draws
// nothing; a disabled one is dimmed afterwards.
//
// A gather names a sheet's column, which only the data sheet knows: the
// program hands over the current column and the column labels with
// SetGatherServices at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/item_list.h"

void DrawButtonItem(DialogItemListH list, int16_t item, const Rect* update);
void DrawStaticItem(DialogItemListH list, int16_t item, const Rect* update);
void DrawSTRItem(DialogItemListH list, int16_t item, const Rect* update);
void DrawRsrcItem(DialogItemListH list, int16_t item, const Rect* update);
void DrawBorderItem(DialogItemListH list, int16_t item, const Rect* update);
void DrawToggleItem(DialogItemListH list, int16_t item, const Rect* update);
void DrawGatherItem(DialogItemListH list, int16_t item, const Rect* update);
// A length-prefixed UTF-8 string drawn left-aligned and vertically centred
// in the rectangle, in the system font; its width.
int16_t DrawLeftText(const uint8_t* text, const Rect& r);
// A pop-up box with the text and a drop-down arrow: at least 20 pixels
// wider than the text plus the arrow, or the rectangle's whole width with
// flag 0x100; dimmed with the disabled flag (0x2).
void DrawPopupWithArrow(const Rect& r, const uint8_t* text, uint16_t flags);
// The user-pane drawing of user items: the item's draw procedure over the
// control's bounds.
void SpecialItemDrawProc(ControlRef control, int16_t part);

// Toggles: the value steps by one, back to 0 at the short value; redrawn. 0.
int16_t ToggleClick(DialogItemListH list, int16_t item, WindowClickParams* click);
// Gathers: the value becomes (left column of the data sheet's selection) x
// 65536 + (front sheet number + 1); redrawn. 0.
int16_t GatherClick(DialogItemListH list, int16_t item, WindowClickParams* click);

// The toggle's current text: the value-th of its zero-separated texts
// (the first for value 0); false when the texts run out first.
bool GetNthText(const DialogItem* item, std::string* text);

// A range of cells: sheet number, flags, top row, left column, bottom row,
// right column (rows from 0; columns as the data sheet numbers them).
struct CellRange {
  int16_t sheet, flags, top, left, bottom, right;
};
// The range's text: the sheet prefix, then the cells, the whole rows or
// the whole column (always the column with flag bit 1).
std::string ConvertRangeToText(const CellRange& range);

struct GatherServices {
  // The left column of the current data sheet's selection and the front
  // sheet's number (from 0); false when no data sheet is current.
  bool (*currentColumn)(int16_t* column, int16_t* sheet);
  // The label of a column, as the data sheet shows it.
  std::string (*columnLabel)(int16_t column);
};
void SetGatherServices(const GatherServices* services);  // null removes them

// Draws the items of the list that no control draws (update: the area to
// redraw, null for all): the dialog window's drawing.
void DrawUncontrolledItems(DialogItemListH list, const Rect* update);
