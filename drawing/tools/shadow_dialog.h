// The shadow dialog (Draw > Shadow, and the shadow buttons of the attribute
// dialogs): the drop shadow of one graphic record -- none, or a style (1 an
// offset pattern shadow, 2 a patterned inner line, 3 a soft shadow with a
// blur), its colours, its pattern or blur and its offset in points -- with
// a live example whose object can be dragged to set the offset.
//
// Shadow bytes (the record's bytes 16 to 21): 0 colour, 1 background
// colour, 2 pattern (styles 1, 2) or blur (style 3: 100 sharp, each step
// above adds 10 to the blur), 3 horizontal and 4 vertical offset (-15 to
// 15), 5 style (0 none).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kShadowDialog = 1379, kShadowStyleMenu = 81;

// Items of the shadow dialog.
enum : int16_t {
  kShOK = 1, kShCancel = 2, kShColour = 3, kShBackColour = 4, kShPattern = 5, kShDown = 6, kShRight = 7,
  kShNone = 8, kShExample = 9, kShOffsetLabel = 10, kShStyle = 13,
};
// Controls found by ID: the blur slider, all settings, the pattern group
// and the blur group.
constexpr int16_t kShBlurSlider = 80, kShSettings = 100, kShPatternGroup = 105, kShBlurGroup = 180;

// True on OK: the record's shadow is written and, unless no shadow was
// chosen, the tool settings' shadow too. isText: the record belongs to a
// text element or label (no inner line, one colour); isPDFText: text drawn
// by the text engine, which alone takes a soft shadow among text.
bool ShadowDialog(GraphicElement* graphic, bool isText, bool isPDFText);

// An offset kept within -15 to 15.
int8_t FixOffset(int offset);
// The item procedures of the open dialog (exposed for the dialog's tests).
int16_t ShadowPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
// What a choice in pop-up item 3, 4, 5 or 13 does once the pop-up holds it.
void ShadowPopupChanged(DialogItemListH items, int16_t item);
