// The pen and dash dialogs: the pen dialog asks for a line width in points
// (the line-weight pop-ups' "Other" entry); the dash dialog chooses a dash
// style from the scrolling dash menu (menu 50), its length (normal, double,
// half) and rounded ends, with a live example at the element's line width
// (Draw > Line Style).
//
// Pen width: 1/256 point. Dash byte: style in the low four bits (0 a solid
// line), 0x10 double length, 0x20 half length, 0x40 rounded ends; a solid
// line is always stored as 0.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

constexpr int16_t kPenDialog = 1302, kDashDialog = 1211, kDashMenuId = 50;

// In and out; a negative width opens as 1 point. True on OK.
bool PenDialog(int16_t* width);
void SetPenCounter(DialogItemListH items, int16_t width);
// dash in and out (the dash byte in its low bits); penWidth only draws the
// example (at least 1 point). True on OK.
bool DashDialog(int16_t* dash, int16_t penWidth);
MenuRef InstallDashMenu();
void SetDashes(DialogItemListH items, int16_t dash, int16_t penWidth);
void GetDashes(DialogItemListH items, int16_t* dash);
// The dash menu's items: style n - 1 for item n, solid first, at most 16.
int16_t DashMenuItemCount();
// One dash sample across the rectangle at a pen of penWidth (1/256 point).
void DrawDashItem(const Rect& r, int16_t style, int16_t penWidth);

// The Line Style command's dialog: the dash byte and the pen width of the
// selection in and out.
bool LineStyleDialog(uint8_t* dash, int16_t* penWidth);
