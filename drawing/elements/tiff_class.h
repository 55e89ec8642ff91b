// The bitmap image element (kind 15): a pixel image held in the element's
// data handle, drawn scaled into the element's box, turned by its rotation,
// with the rectangle class's frame over it. The image data starts with a
// 128-byte header (image rectangle, kind, bytes per row, pixel and colour
// table offsets counted from byte 128); kind 1 is one bit per pixel coloured
// by the fill colours, kinds 2 and 3 eight bits through a stored colour
// table, kind 4 32 bits (an unused byte, then red, green and blue). Every
// size and offset is checked against the handle before a byte is read; an
// image that does not fit draws nothing but the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/element_table.h"
#include "drawkit/offscreen.h"

constexpr int32_t kTIFFHeaderSize = 128;

// The image header as held in memory (native byte order).
#pragma pack(push, 2)
struct TIFFImageHeader {
  int16_t top, left, bottom, right;   // the image rectangle in pixels
  int16_t kind;                       // 1, 2, 3 or 4
  int16_t rowBytes;                   // as stored (read for kind 1)
  int16_t unused12[2];
  uint8_t extended[20];
  uint32_t pixelOffset;               // from byte 128
  uint32_t colorTableOffset;          // from byte 128; kinds 2 and 3
  uint32_t unused44;
  uint32_t unused48[20];
};
#pragma pack(pop)
static_assert(sizeof(TIFFImageHeader) == kTIFFHeaderSize, "the bitmap image header is 128 bytes");

int32_t TIFFClass(int32_t message, intptr_t object, intptr_t parameter);

// The image of the data as 0xAARRGGBB pixels, rows of width; one-bit pixels
// take the set and clear colours. False when the data is short, a size or
// offset falls outside it, or the kind is not drawn.
bool DecodeTIFFImage(Handle data, uint32_t setColor, uint32_t clearColor, std::vector<uint32_t>* pixels,
                     int* width, int* height);

// An offscreen world showing image pixels held elsewhere: depth 1 (black
// on white, or the first two colours of the table), 8 (through the colour
// table, a QuickDraw colour table in a handle), 16 (five bits a component)
// or 32 (an undrawn byte, then red, green and blue), rows rowBytes apart
// (the flag 0x8000 of a pixel map's row bytes is ignored), the world's
// bounds the image rectangle moved to the origin. The graphics layer has
// no ports over indexed or foreign pixels, so the world holds a copy made
// now: drawing into it leaves the pixels as they were. The current port is
// kept. 1, or 0 (the record cleared) for a bad size or depth or when no
// world can be made. Nothing in the program asks for one yet.
int16_t TIFFBitsWorld(OffWorldRec* world, const Rect& imageRect, Handle colorTable, const uint8_t* base,
                      int16_t depth, int16_t rowBytes);

// A bitmap image element of the data (which it takes over) in the table,
// one point per pixel, its top-left corner at the window's scroll origin.
// Answers 1, or 0 when no element could be made (the data is then the
// caller's still).
int16_t MakeTIFFObject(WindowRef window, Handle* table, Handle data, const Rect* imageRect);
