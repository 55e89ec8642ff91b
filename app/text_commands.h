// The Text menu's font, style, alignment, colour and hidden-text commands. Each
// fills an attribute change record for the current document window and
// sends it to the window's class (message 27), which applies it to what is
// selected; the alignment and hidden-text checks ask the window what it
// has (message 28).
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"

// Text > Show Fonts: the font chooser opens on the selection's font, size
// and style; what the user accepts goes to the window as one change.
int16_t FontItemDo(MenuCommand command);
int16_t StyleItemDo(MenuCommand command);
// Text > Size > n Point: the selection's font and style at that size, sent
// as the font panel sends its answer (so that rich text takes the size too).
int16_t SizeItemDo(MenuCommand command);
int16_t AlignmentItemCheck(MenuRef menu, MenuCommand command);
int16_t AlignmentItemDo(MenuCommand command);
// The alignment bits of an item of the alignment pop-ups (0 to 10).
uint8_t getAlignItem(int16_t item);
// The text colour submenu's item (from 1) chosen.
int16_t TextColorItemDo(int16_t menuItem);
int16_t HideTextCheck(MenuRef menu, MenuCommand command);
int16_t HideTextDo(MenuCommand command);
// Text > Special Characters: the two-character markers of superscript,
// subscript, normal text and a line break, typed into the data window's edit
// line while a cell is being edited there.
int16_t SpecialCharsCheck(MenuRef menu, MenuCommand command);
int16_t SpecialCharsDo(MenuCommand command);
