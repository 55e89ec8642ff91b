// Offscreen worlds and pixels: offscreen ports of 1 or 32 bits, pixel
// read-back, copying pixels between ports (with scaling) and scrolling a
// rectangle of a port.
//
// An offscreen world is a port (gfx::Port) whose rectangle is the bounds it
// was made with; make it current with SetPort, dispose of it with DisposePort.
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"

namespace gfx {

enum : int16_t { kQDParamErr = -50, kQDMemFullErr = -108 };

// Makes an offscreen world of depth 1 or 32 whose port rectangle is bounds,
// erased to white. Answers 0, -50 for a bad depth or an empty or too large
// rectangle, -108 when memory runs out (and *out null).
int16_t NewGWorld(Port* out, int depth, const Rect& bounds);

// True when the pixel at the local point of the current port is set: not
// white. False outside the port or without one.
bool GetPixel(int h, int v);
// The colour of the pixel at the local point of the current port (white outside).
void GetCPixel(int h, int v, RGBColor* out);

// The region of an image's pixels that are neither white nor transparent,
// its top-left pixel at (0, 0): a picture's shape as a region. Answers 0, or
// -50 for no region or no 32-bit image.
int16_t ImageInkToRegion(RgnHandle rgn, Surface* image);

// Copies srcRect of src (its local coordinates) onto dstRect of dst, scaled
// to fit, clipped to dst's clip and visible regions and to mask when given
// (dst local coordinates). Modes: srcCopy; srcOr draws the source's non-white
// pixels in their colour; srcXor inverts under them; srcBic whitens under
// them; transparent draws all but the pixels of dst's background colour.
// src and dst may be the same port. While dst records a picture, the
// pixels are recorded in it instead of being drawn.
void CopyBits(Port src, Port dst, const Rect& srcRect, const Rect& dstRect, int mode,
              RgnHandle mask = nullptr);

// Moves the pixels of r in the current port by (dh, dv), within r; the part
// of r left uncovered is erased with the background and answered in
// updateRgn (when given), in local coordinates.
void ScrollRect(const Rect& r, int dh, int dv, RgnHandle updateRgn);

}  // namespace gfx
