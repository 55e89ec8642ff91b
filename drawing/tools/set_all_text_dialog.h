// The set-all-text dialog (Text > Apply to All Text, and the text settings
// of other callers): one set of text attributes -- font, size, colour,
// alignment, style and drop shadow -- edited in a change record that the
// caller applies. It applies nothing itself.
#pragma once

#include <cstdint>

#include "drawkit/attrib_change.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kSetAllTextDialog = 5007;

// Items of the dialog; 8 is the font's name.
enum : int16_t {
  kSaOK = 1, kSaCancel = 2, kSaFont = 3, kSaSize = 4, kSaColour = 5, kSaAlign = 6, kSaDropShadow = 7,
  kSaFontName = 8, kSaPlain = 9, kSaExtend = 16,
};
// Options: no drop shadow button; black text that cannot be changed.
enum : int16_t { kSaNoShadow = 0x1, kSaBlackText = 0x2 };
// alignChoice: the alignment values offered; 0x2000 takes away "As it is",
// 0x4000 sets the two alignment groups independently.
constexpr int16_t kSaNoDefaultAlign = 0x2000, kSaAlignBoth = 0x4000;

// 1 when closed with OK (the record then holds the result), else 0. window:
// the caller's document window, 0 when there is none.
int16_t SetAllTextDialog(WindowRef window, AttribChangeRec* change, int16_t alignChoice, int16_t options);
// What a pop-up choice does once the pop-up holds it.
void SetAllPopupChanged(DialogItemListH items, int16_t item);
