// Regions: arbitrary sets of pixels in 16-bit QuickDraw coordinates, made of
// rectangles and combined by union, intersection, difference and xor.
//
// A region is a 32-bit reference (RgnHandle) into this layer's region table,
// so that records can hold one and keep their stored sizes; a stale or made-up
// reference is recognised from the table and treated as an empty region by
// the queries and ignored by the changes. The sets are kept as pixman
// regions through Cairo.
//
// Results go into a destination region that may be one of the sources, as
// UnionRgn(a, b, a). Regions whose shape comes from drawing are recorded with
// OpenRgn / CloseRgn (see port.h) or made from a one-bit bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/memory/owned_handle.h"

struct RgnHandle {
  uint32_t ref;

  RgnHandle() = default;
  constexpr RgnHandle(std::nullptr_t) : ref(0) {}
  constexpr explicit RgnHandle(uint32_t r) : ref(r) {}
  explicit operator bool() const { return ref != 0; }
  friend bool operator==(RgnHandle a, RgnHandle b) { return a.ref == b.ref; }
  friend bool operator!=(RgnHandle a, RgnHandle b) { return a.ref != b.ref; }
};
static_assert(sizeof(RgnHandle) == 4, "regions are 32-bit references");

typedef struct _cairo_region cairo_region_t;

namespace gfx {

RgnHandle NewRgn();                       // a new, empty region
void DisposeRgn(RgnHandle rgn);           // null or stale: nothing happens
bool IsRgn(RgnHandle rgn);                // a live region of the table
// A new, empty region disposed of when its holder goes.
typedef mem::Owned<RgnHandle> OwnedRgn;
inline OwnedRgn NewOwnedRgn() { return OwnedRgn(NewRgn(), &DisposeRgn); }
size_t LiveRegionCount();                 // regions not yet disposed (leak checks)

void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, int left, int top, int right, int bottom);
void RectRgn(RgnHandle rgn, const Rect& r);   // the region becomes the rectangle
void CopyRgn(RgnHandle src, RgnHandle dst);

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);   // a minus b
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);    // in exactly one
void OffsetRgn(RgnHandle rgn, int dh, int dv);
// Shrinks (positive) or grows (negative) the region by dh pixels on the left
// and right and dv on the top and bottom.
void InsetRgn(RgnHandle rgn, int dh, int dv);

bool EmptyRgn(RgnHandle rgn);
bool EqualRgn(RgnHandle a, RgnHandle b);
bool PtInRgn(Point pt, RgnHandle rgn);
bool RectInRgn(const Rect& r, RgnHandle rgn);   // true when they share any pixel
Rect GetRegionBounds(RgnHandle rgn);            // (0,0,0,0) when empty
int64_t RegionArea(RgnHandle rgn);              // number of pixels in the region
// The region's rectangles, top to bottom then left to right, into out[0..max);
// answers how many there are in all.
int GetRegionRects(RgnHandle rgn, Rect* out, int max);

// A one-bit bitmap: rowBytes bytes a row, the high bit of each byte leftmost,
// a set bit a pixel of the region; bounds gives its size and where its top-left
// pixel lies. Answers 0, or -50 (and an empty region) for bad arguments.
struct BitMap {
  const uint8_t* baseAddr;
  int32_t rowBytes;
  Rect bounds;
};
int16_t BitMapToRegion(RgnHandle rgn, const BitMap& bits);

// The Cairo region behind a live region, for the drawing code of this layer
// (null for a stale reference). Owned by the table; do not destroy it.
cairo_region_t* RegionCairo(RgnHandle rgn);

}  // namespace gfx
