// What the attribute dialogs share for text and pop-up menus: the pop-up
// menus they read from the dialogs' nib while they are up, the font
// panel's answer taken into a text record, the font's name shown in a
// static text, and a size entry (with its Other… entry) turned into points.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"

// The menu of the dialogs' nib under that name, inserted with the number
// (the one there already when there is one); 0 when it cannot be read.
MenuRef InstallDialogMenu(int16_t id, const char* name);
void RemoveDialogMenu(int16_t id);

// Runs the font panel on the text's font, size and style; true when the
// user chose, with the choice in the text (size 3 to 127 points; outline
// and shadow styles, which our text does not draw, left out).
bool ChooseTextFont(TextElement* text);
// The font family's name in the static text control of the dialog.
void ShowFontName(DialogItemListH items, int16_t controlId, const TextElement& text);
// The size a size menu's entry gives: Other… asks in the point-size dialog
// (3 to 127, keeping a typed size in *otherSize; cancelled, the size stays),
// a number entry its whole part, any other entry *otherSize.
int16_t SizeOfEntry(MenuRef sizes, int16_t entry, int16_t otherEntry, int16_t current, int16_t* otherSize);
