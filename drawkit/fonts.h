// Fonts by name and by PostScript name: the local family number of a family
// name, the PostScript name of a family and style, the list of every
// installed font's PostScript name (to find the fonts that imported EPS
// files name), the font-scan list in which the fonts and styles of elements
// are collected, and the special-case fonts whose text is converted with a
// fixed encoding ('STR#' 20000).
//
// Family numbers and names come from the text layer's registry (fontconfig
// families, the classic families through their stand-ins), PostScript names
// from fontconfig. Names are length-prefixed strings.
#pragma once

#include <cstdint>

#include "foundation/unitext.h"
#include "platform/memory/memory.h"

constexpr int16_t kSpecialCaseFontList = 20000;
constexpr TextEncoding kSpecialCaseEncoding = 0x0600;   // the US-ASCII base encoding

#pragma pack(push, 2)
// One entry of the font-scan list (8 bytes).
struct FontScanEntry {
  int16_t family;
  int16_t style;
  int16_t size;     // the largest met for this family and style
  uint16_t marker;  // 65535
};
static_assert(sizeof(FontScanEntry) == 8, "a font-scan entry is 8 bytes");

// One entry of the PostScript name list (64 bytes); the list is a count
// (signed 16-bit) and then the entries.
struct PSNameEntry {
  int16_t family;
  uint8_t style;
  uint8_t name[61];   // length-prefixed MacRoman, at most 60 characters
};
static_assert(sizeof(PSNameEntry) == 64, "a PostScript name entry is 64 bytes");
#pragma pack(pop)

// Sets *encoding to kSpecialCaseEncoding when the name equals an item of
// 'STR#' 20000 exactly (case and diacritics count); else leaves it.
void CheckForSpecialCaseFonts(const uint8_t* name, TextEncoding* encoding);
// The local family number of a name; true when it is known. The name is cut
// at its first zero byte, in place. Unknown: false and 0, except that the
// name of family 0 is accepted as 0.
bool GetFontNumber(uint8_t* name, int16_t* family);
// The PostScript name (MacRoman, up to 255 characters) of a family and
// QuickDraw style; on failure false and name untouched.
bool GetPSFntName(int16_t family, int16_t style, uint8_t* name);

Handle StartFontScan();
Handle EndFontScan();
// 1 when the family and style were already listed (their size raised to the
// larger), else the append's error (0 on success).
int16_t AddFontStyle(int16_t family, int16_t style, int16_t size);

// The PostScript names of every installed font, or null when memory is low.
Handle GetAllPSNames();
// The first entry of the list whose name equals name (case counts,
// diacritics do not); false when none.
bool MatchPSFont(const uint8_t* name, Handle list, int16_t* family, uint8_t* style);
