// The plain QuickDraw records every drawing call takes: points, rectangles,
// colours and 8 x 8 one-bit patterns, with the small rectangle helpers.
//
// Coordinates are 16-bit, vertical first, vertical growing downward, as the
// records that hold them are stored. A rectangle holds the points with
// left <= h < right and top <= v < bottom; it is empty when right <= left or
// bottom <= top.
#pragma once

#include <cstdint>

struct Point {
  int16_t v;
  int16_t h;
};
static_assert(sizeof(Point) == 4, "Point is 4 bytes");

struct Rect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};
static_assert(sizeof(Rect) == 8, "Rect is 8 bytes");

// 16 bits per component, 0xFFFF full intensity.
struct RGBColor {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};
static_assert(sizeof(RGBColor) == 6, "RGBColor is 6 bytes");

// Eight rows of eight pixels, the high bit of each byte the leftmost pixel;
// a set bit draws in the foreground colour, a clear bit in the background.
struct Pattern {
  uint8_t pat[8];
};
static_assert(sizeof(Pattern) == 8, "Pattern is 8 bytes");

namespace gfx {

void SetRect(Rect* r, int left, int top, int right, int bottom);
void OffsetRect(Rect* r, int dh, int dv);
void InsetRect(Rect* r, int dh, int dv);        // positive insets shrink
bool EmptyRect(const Rect& r);
bool EqualRect(const Rect& a, const Rect& b);
bool PtInRect(Point pt, const Rect& r);
// The common part of a and b in *out; false (and an empty *out) when none.
bool SectRect(const Rect& a, const Rect& b, Rect* out);
void UnionRect(const Rect& a, const Rect& b, Rect* out);  // smallest enclosing
inline Point MakePoint(int h, int v) { return Point{int16_t(v), int16_t(h)}; }

// The standard patterns.
extern const Pattern kBlackPat, kWhitePat, kGrayPat, kLtGrayPat, kDkGrayPat;

}  // namespace gfx
