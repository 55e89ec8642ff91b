// The characters of character symbols: a symbol is one byte of a symbol
// font, read in the font's own encoding (the Symbol and Zapf Dingbats fonts
// through their tables, other special-case fonts of 'STR#' 20000 as ASCII,
// every other font as MacRoman), measured and laid out as one character.
//
// Charts measure and draw the same few symbols many times, so the sizes
// measured and the last layout are kept with what they were made from: the
// character, font, size and style. The layout keeps the centre of the glyph's ink relative to
// its baseline origin (large units, truncated), which places the glyph's
// middle on a data point. Neither depends on the context drawn into or on
// the zoom, which scale the drawing, not the layout.
#pragma once

#include <cstdint>

#include "platform/text/text_layout.h"

// The Unicode character of a symbol byte in the family's encoding; false
// when the byte has none there or the family has no name.
bool SymbolCharacter(int16_t family, uint8_t code, char16_t* out);

// Width and height (whole points, then x 256) of the symbol character at the
// size and QuickDraw style; false and zero when it cannot be laid out.
bool MeasureSymbolCharacter(int16_t family, uint8_t size, uint8_t style, uint8_t code, int32_t* width,
                            int32_t* height);

struct SymbolGlyph {
  txt::LayoutRef layout;   // one character, drawn at its baseline origin
  txt::StyleRef style;     // the layout's style; its colour is changed per draw
  int32_t centreV;         // ink centre below the baseline origin, large units
  int32_t centreH;         // ink centre right of the baseline origin, large units
  bool plain;              // the layout draws plain glyphs, given in glyphs
  txt::LineGlyphs glyphs;  // what the layout draws, for runs of symbols (platform/text/glyph_runs.h)
};
// The layout of the symbol character, rebuilt only when a key changes; null
// when it cannot be made (the symbol then draws nothing).
const SymbolGlyph* GetSymbolGlyph(int16_t family, uint8_t size, uint8_t style, uint8_t code);
// Gives the cached layout's character the colour (a run style snapshot).
void SetSymbolGlyphColor(const txt::RGBColor16& color);
