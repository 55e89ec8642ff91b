// Text items of dialogs (edit texts and counters): focus, selection and the
// text kept in the item beside its control (length units are units_popup.h).
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "ui/dialogs/item_list.h"
#include "ui/dialogs/text_pane.h"

void SelectTextItem(DialogItemListH list, int16_t item, bool selectAll);
int16_t SelectFirstTextItem(DialogItemListH list);
void SaveCurrentTextItem(DialogItemListH list);
// Copies the control's text into the item; a text over 127 bytes of UTF-8 is
// refused with a beep and the control shows the item's text again.
void SaveTextItem(DialogItemListH list, int16_t item);
// Sets the control's text (the item's own text follows at the next save).
void SetNewText(DialogItemListH list, int16_t item, const unsigned char* text, uint8_t ignored = 0);
// SetNewText, unless the item shows that text already (nothing is redrawn).
void SetChangedText(DialogItemListH list, int16_t item, const unsigned char* text);
// Saves the focused text item and takes the focus from the edit line of the
// focus window's state record when that line has it.
void CloseCurrentTextItem(DialogItemListH list);
// A text pane item's whole text replaced by the bytes in the encoding;
// nothing for other items.
void SetNewTEText(DialogItemListH list, int16_t item, const char* bytes, int32_t count, TextEncoding encoding);
// A text pane item's whole text as bytes of one encoding (the preferred one
// when given and able to hold it): a new handle the caller disposes of, and
// noErr; other items answer 0 with no handle.
OSStatus GetTEText(DialogItemListH list, int16_t item, Handle* text, const TextEncoding* preferred,
                   TextEncoding* used);

// The cursor over a text field: the I-beam when it is active, the arrow
// when it is not.
OSStatus EditTextCursorHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
