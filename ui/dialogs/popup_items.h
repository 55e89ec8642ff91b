// Pop-up items of dialogs: the menu box of an item, the colour, pattern and
// line pop-ups (types 12 and 20) that pop up the program's graphics menus,
// the string-list pop-ups (type 18) whose menus hold a 'STR#' list, and how
// a colour pop-up draws its sample.
//
// The graphics menus and the current colour and pattern their definitions
// mark belong to the application shell, which this kit does not link: the
// shell hands them over with SetGraphicPopupHooks at start-up.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "ui/dialogs/item_list.h"

// The menu number of the last pop-up choice.
extern int16_t PopupHValue;

struct GraphicPopupHooks {
  // Before a colour or pattern pop-up opens: the title flag of the colour
  // menu and the current colour and pattern its definitions mark.
  void (*prepare)(int16_t colorMenuTitle, int16_t currentColor, int16_t currentPattern);
  // The colour, pattern or line-weight menu (tried in that order) with that
  // number, or 0.
  MenuRef (*graphicsMenu)(int16_t number);
};
void SetGraphicPopupHooks(const GraphicPopupHooks* hooks);  // null removes them
const GraphicPopupHooks& GraphicPopupHooksNow();

// The menu box: left + title width (the text's width + 8 when the field is
// 0, 0 for no text), top + 1, right - 1, bottom - 1.
Rect GetPopupRect(const DialogItem* item);

// Types 5, 12 and 20. Hidden or disabled: 0. Types 12 and 20 pop up their
// menu and answer whether an item was chosen; the others take the click.
int16_t GenericPopupClick(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t SPopupClick(DialogItemListH list, int16_t item, WindowClickParams* click);

// Types 5, 12 and 20: a colour pop-up (20) draws its pattern and colours,
// its line sample, or the no-value mark for pattern 1.
void DrawPopupItem(DialogItemListH list, int16_t item, const Rect* update);
// The user-pane drawing of types 12 and 20: the painted area erased, the
// pop-up's frame and arrow (unless the item draws its own button), then the
// item's draw procedure over the control's bounds.
void GPopupItemDrawProc(ControlRef control, int16_t part);
// The area a pop-up button paints around the control's bounds; false when
// it cannot be measured.
bool GetControlMetaBounds(ControlRef control, Rect* out);
// Inverts in the highlight colour the item's title: from its left to the
// menu box, one line high, centred in the item.
void InvertPopupTitle(const DialogItem* item);
// Erases the rectangle and draws the no-value mark in it.
void DrawN(const Rect& r);

// A string-list pop-up's menu: one item per string of 'STR#' short value,
// the control's maximum their count; a missing list leaves it empty.
void FillStringPopup(DialogItemListH list, int16_t item, ControlRef control);
// The strings of a 'STR#' list: its stored count, as far as its data go.
int16_t StringCount(int16_t listId);
// Disposes of the menus FillStringPopup made for the list's pop-ups.
void DisposePopupMenus(DialogItemListH list);
