// The one-byte tables of the two classic symbol fonts, Symbol (Greek
// letters and mathematical signs) and Zapf Dingbats (ornaments), from byte to
// Unicode. Private to the conversions of encoding.cpp.
#pragma once

#include <cstdint>

namespace enc {

// The code point of a byte of the font's table, or 0 where it has none.
uint32_t SymbolFontCodePoint(bool dingbats, unsigned char byte);
// The byte of a code point, or -1 when the table lacks it.
int SymbolFontByte(bool dingbats, uint32_t codePoint);

}  // namespace enc
