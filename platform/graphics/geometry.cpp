// Rectangle helpers and the standard patterns. See geometry.h.
#include "platform/graphics/geometry.h"

#include <algorithm>

namespace gfx {

namespace {
// Does rectangle arithmetic on 16-bit coordinates and defines the standard patterns. OffsetRect
// and InsetRect compute edges in int and store them through SetRect, where Pin stops each at the
// 16-bit limit instead of letting it wrap. SectRect and UnionRect leave to EmptyRect the decision
// of what holds no points.
int16_t Pin(int x) { return int16_t(std::max(-32768, std::min(32767, x))); }
}  // namespace

const Pattern kBlackPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
const Pattern kWhitePat = {{0, 0, 0, 0, 0, 0, 0, 0}};
const Pattern kGrayPat = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
const Pattern kLtGrayPat = {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
const Pattern kDkGrayPat = {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

void SetRect(Rect* r, int left, int top, int right, int bottom) {
  *r = Rect{Pin(top), Pin(left), Pin(bottom), Pin(right)};
}

void OffsetRect(Rect* r, int dh, int dv) {
  // Edges are pinned one by one, so a rectangle pushed against the limit narrows: 32000..32500
  // moved by 500 becomes 32500..32767.
  SetRect(r, r->left + dh, r->top + dv, r->right + dh, r->bottom + dv);
}

void InsetRect(Rect* r, int dh, int dv) {
  SetRect(r, r->left + dh, r->top + dv, r->right - dh, r->bottom - dv);
  // Insets that meet or cross lose the position too: a width of 10 inset by 5 gives all zeros.
  if (EmptyRect(*r)) *r = Rect{0, 0, 0, 0};
}

bool EmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool EqualRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

bool PtInRect(Point pt, const Rect& r) {
  return pt.h >= r.left && pt.h < r.right && pt.v >= r.top && pt.v < r.bottom;
}

bool SectRect(const Rect& a, const Rect& b, Rect* out) {
  Rect s{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
         std::min(a.right, b.right)};
  if (EmptyRect(s)) {
    *out = Rect{0, 0, 0, 0};
    return false;
  }
  *out = s;
  return true;
}

void UnionRect(const Rect& a, const Rect& b, Rect* out) {
  // An empty rectangle must not stretch the result towards its position; when both are empty the
  // result is b.
  if (EmptyRect(a)) { *out = b; return; }
  if (EmptyRect(b)) { *out = a; return; }
  *out = Rect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
              std::max(a.right, b.right)};
}

}  // namespace gfx
