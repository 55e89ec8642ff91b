// What the picture files of platform/graphics share: reading points and
// rectangles of a picture's big-endian stream (through the checked reader of
// platform/bytes), region data, and the pixel images and pixel patterns of
// version 2 pictures (picture_pixels.cpp). Internal.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bytes/big_endian.h"
#include "platform/graphics/port.h"

namespace gfx {

// A rectangle (top, left, bottom, right) and a point (v, h) of the stream.
Rect ReadRect(be::Reader& in);
Point ReadPoint(be::Reader& in);

// Reads region data into rgn (when given). False when it does not hold together.
bool ReadRegion(be::Reader& in, RgnHandle rgn);

// A pixel image of a picture (opcodes 0x90, 0x91, 0x98, 0x99, 0x9A, 0x9B):
// its pixels as 0x00RRGGBB, bounds.right - bounds.left a row, and how it is
// copied. A one-bit image (a bitmap) keeps black and white pixels, for the
// drawing to colour with the port's fore and back colours.
struct PictImage {
  Rect bounds;
  Rect src, dst;
  int mode;
  bool oneBit;
  std::vector<uint32_t> pixels;
};

// Reads the data of a pixel-image opcode, checking every length and row byte
// count; false when it does not hold together. With out, the pixels are
// decoded into it (out->pixels stays empty when they would not fit in
// memory); with mask, the mask region of the Rgn opcodes is read into it.
bool ReadPixelImage(be::Reader& in, int op, PictImage* out, RgnHandle mask);

// Reads the data of a pixel pattern opcode (0x12..0x14): the colour pixels
// are checked and passed over, and the pattern's one-bit form answered in pat.
bool ReadPixPat(be::Reader& in, Pattern* pat);

// The data of a DirectBitsRect (mask null) or DirectBitsRgn opcode for the
// pixels of srcRect's size whose top-left pixel is at pixels, rows stride
// bytes apart, 32 bits a pixel (0x..RRGGBB, the top byte not read); packed by
// component, without the opcode and unpadded. mask is in destination
// coordinates.
void WriteDirectBits(be::Writer& out, const uint8_t* pixels, size_t stride, const Rect& srcRect,
                     const Rect& dstRect, int mode, RgnHandle mask);
void PutRegionBytes(be::Writer& out, RgnHandle rgn);

// The most bytes PackBits makes of n bytes.
constexpr size_t PackBitsBound(size_t n) { return n + n / 128 + 1; }

// Packs n bytes by PackBits into out, which has room for PackBitsBound(n):
// three or more equal bytes become a run, the bytes between them literal
// pieces, no piece over 128 bytes. Answers how many bytes it wrote.
size_t PackBits(const uint8_t* src, size_t n, uint8_t* out);

// Renders page index (0 the first) of the PDF in bytes onto cr, the page's
// top-left at cr's origin, y down, one unit a point (quartz_documents.cpp).
// False when the bytes are not a PDF or have no such page.
bool RenderPDFPage(cairo_t* cr, const uint8_t* bytes, size_t size, int index);

}  // namespace gfx
