// Drawing routines for the user items of dialogs laid out by item number
// alone, where the dialog itself draws only the item's area: an empty
// pop-up box, a pop-up box with its text and arrow, and a picture scaled
// into an item or drawn at its own size clipped to it. The item's
// rectangle is read from the dialog window's item list; a negative item
// number counts by its magnitude. Nothing in the program draws such a
// dialog yet.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/picture.h"
#include "platform/windows/windows.h"

// The box of a pop-up user item: the item's rectangle made 16 pixels high
// from its bottom and grown by 1, erased, framed, with a one-pixel shadow
// along its bottom and right. Nothing when the window has no such item.
void DrawEmptyPopUpUserItem(WindowRef window, int16_t item);
// The same box in the rectangle with the text (length-prefixed UTF-8; with
// a number other than 0 written "number:  text") at its left, and an
// 18-pixel arrow part at its right holding a filled downward triangle 10
// wide and 5 high.
void DrawPopUpUserItem(WindowRef window, const Rect& rect, const uint8_t* text, int16_t number);
// The picture (or, when none is given, picture resource number) scaled
// into the item's rectangle, framed on request. A picture read here is
// released again.
void DrawDialogPICT(WindowRef window, int16_t item, gfx::PicHandle picture, int16_t pictureNumber, bool frame);
// The picture at its own size at the item's top-left, clipped to the item.
void DrawClippedDialogPICT(WindowRef window, int16_t item, gfx::PicHandle picture, int16_t pictureNumber, bool frame);
