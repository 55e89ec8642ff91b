// The stored records of colours: a colour entry and a colour list, the spot
// (Pantone) colour records the notebook keeps beside its list, the 8-byte
// colours of colour matching, and the QuickDraw colour table built from a list.
//
// AColor and AColorList are stored formats (big-endian in the 'COLL'
// resource, translated by the file layer in documents); sizes are asserted.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"

#pragma pack(push, 2)

// One colour (16 bytes): RGB and CMYK words 0 to 10000 side by side, and the
// marker of an exact colour kept elsewhere.
struct AColor {
  int16_t red, green, blue;
  int16_t cyan, magenta, yellow, black;
  uint16_t marker;
};
static_assert(sizeof(AColor) == 16, "AColor is 16 bytes");

// Markers, honoured on the user colours 90 to 121 only.
enum : uint16_t {
  kPlainColor = 0,
  kExtendedRGBColor = 0xABCD,    // exact RGB in the extended values
  kExtendedCMYKColor = 0xCCCC,   // exact CMYK in the extended values
  kSpotColor = 0xF000,           // a spot colour record
};

// A colour list: a count, then the entries.
struct AColorList {
  int16_t count;
  AColor colors[1];
};

constexpr int16_t kNotebookColors = 122;     // colour indices 0 to 121
constexpr int16_t kFirstUserColor = 90;      // 90 to 121 may carry a marker
constexpr int16_t kLastUserColor = 121;
constexpr int16_t kUserColorSlots = 32;      // slot = colour index - 90

// An extended colour value: RGB in the first three words or CMYK in all four,
// each 0 to 65535.
struct ExtendedColorValue {
  uint16_t w[4];
};
static_assert(sizeof(ExtendedColorValue) == 8, "an extended colour value is 8 bytes");

// A spot colour as its colour book gives it (78 bytes).
struct PantoneColor {
  uint8_t name[64];          // length-prefixed, at most 63 bytes
  uint16_t red, green, blue;
  uint16_t cyan, magenta, yellow, black;
};
static_assert(sizeof(PantoneColor) == 78, "PantoneColor is 78 bytes");

// A spot colour with where it was picked (82 bytes).
struct ExtendedPantoneColor {
  PantoneColor color;
  int16_t bookNumber;
  int16_t colorNumber;
};
static_assert(sizeof(ExtendedPantoneColor) == 82, "ExtendedPantoneColor is 82 bytes");

// One entry of a QuickDraw colour table (8 bytes), and the table.
struct ColorSpec {
  int16_t value;
  RGBColor rgb;
};
static_assert(sizeof(ColorSpec) == 8, "ColorSpec is 8 bytes");

struct ColorTable {
  int32_t ctSeed;
  int16_t ctFlags;
  int16_t ctSize;            // entries minus 1
  ColorSpec ctTable[1];
};
constexpr int32_t kColorTableHeaderSize = 8;

#pragma pack(pop)

// A colour of colour matching: RGB in the first three words (the fourth
// unused) or CMYK in all four, 0 to 65535.
struct CMColor {
  uint16_t w[4];
};
