// Rotation geometry. See rotation.h.
#include "drawkit/rotation.h"

#include <cmath>

#include "drawkit/large_coords.h"
#include "platform/graphics/port.h"

// Converts stored rotation words to degrees and turns contexts, ports, points and rectangles by
// them. Free rotation goes through one matrix from GetElementRotationTransform, shared by PortTurn
// and RotateLPoint, so drawn content and computed points turn alike. PortTurn sets the matrix on
// the current port for its own lifetime. Quarter turns and flips use integer arithmetic in
// MakeRotateRect and MapRotate instead.
double WRotationToRealRotation(uint16_t word) {
  // Words are offset by 100: 190 means 90 degrees, and 460 comes to 360 and wraps to 0.
  if (word <= 100) return 0.0;
  double degrees = double(word) - 100;
  if (degrees >= 360) degrees -= 360;
  return degrees;
}

LargePoint CalcCenterOfRotation(const ElementRec* e) {
  const LargeRect& d = e->defining;
  // Adds half the extent to the near edge, so that two large coordinates are never summed.
  return LargePoint{d.top + (d.bottom - d.top) / 2, d.left + (d.right - d.left) / 2};
}

void RotateContextAboutCenterPoint(WindowRef window, gfx::CGContextRef context, const Rect* portRect,
                                   double degrees, LargePoint centre) {
  if (degrees == 0) return;
  CGPoint c = LargeToCGLocal(window, centre, portRect);
  // Quartz applies the last call first: the centre moves to the origin, the turn happens there,
  // then it moves back. The context stays turned, so the caller saves and restores its state.
  gfx::CGContextTranslateCTM(context, c.x, c.y);
  gfx::CGContextRotateCTM(context, CGFloat(-(degrees * kRotationRadians)));
  gfx::CGContextTranslateCTM(context, -c.x, -c.y);
}

void GetElementRotationTransform(CGAffineTransform* out, WindowRef window, const Rect* portRect,
                                 double degrees, LargePoint centre) {
  CGPoint c = LargeToCGLocal(window, centre, portRect);
  float angle = float(-(degrees * kRotationRadians));
  double cs = std::cos(angle), sn = std::sin(angle);
  // translate(c) . rotate(angle) . translate(-c)
  out->a = CGFloat(cs);
  out->b = CGFloat(sn);
  out->c = CGFloat(-sn);
  out->d = CGFloat(cs);
  // These offsets leave the centre where it is: putting c through the matrix gives c again.
  out->tx = CGFloat(c.x - cs * c.x + sn * c.y);
  out->ty = CGFloat(c.y - sn * c.x - cs * c.y);
}

namespace {

// first, then second.
CGAffineTransform Then(const CGAffineTransform& first, const CGAffineTransform& second) {
  return CGAffineTransform{second.a * first.a + second.c * first.b,   second.b * first.a + second.d * first.b,
                           second.a * first.c + second.c * first.d,   second.b * first.c + second.d * first.d,
                           second.a * first.tx + second.c * first.ty + second.tx,
                           second.b * first.tx + second.d * first.ty + second.ty};
}

}  // namespace

PortTurn::PortTurn(WindowRef window, double degrees, LargePoint centre) : port_(gfx::GetPort()) {
  if (degrees == 0 || !gfx::IsPort(port_)) return;
  const Rect bounds = gfx::GetPortBounds(port_);
  CGAffineTransform turn;
  GetElementRotationTransform(&turn, window, &bounds, degrees, centre);
  // The turn is about a point in the port's local coordinates; a context
  // begun on the port starts at the surface's origin and moves to the
  // port's own (by -left, +top) only after this transform.
  const CGFloat l = bounds.left, t = bounds.top;
  const CGAffineTransform toLocal{1, 0, 0, 1, l, -t}, back{1, 0, 0, 1, -l, t};
  // With bounds left 10 and top 20, toLocal takes (0, 0) to (10, -20), the turn acts there, and
  // back undoes the shift.
  CGAffineTransform whole = Then(Then(toLocal, turn), back);
  hadTurn_ = gfx::GetPortCGTransform(port_, &kept_);
  // A transform already on the port is applied after this turn, so nested turns combine.
  if (hadTurn_) whole = Then(whole, kept_);
  gfx::SetPortCGTransform(port_, &whole);
  turned_ = true;
}

PortTurn::~PortTurn() {
  // Restores the port remembered at construction, not the current one, and skips it if it no
  // longer exists. Nested turns must end in reverse order.
  if (turned_ && gfx::IsPort(port_)) gfx::SetPortCGTransform(port_, hadTurn_ ? &kept_ : nullptr);
}

LargePoint RotateLPoint(int32_t v, int32_t h, WindowRef window, double degrees, LargePoint centre,
                        const Rect* portRect) {
  CGAffineTransform m;
  GetElementRotationTransform(&m, window, portRect, degrees, centre);
  CGPoint p = LargeToCGLocal(window, LargePoint{v, h}, portRect);
  // Applies the matrix in the window's local Quartz coordinates, then converts the result back to
  // large ones.
  double x = double(m.a) * p.x + double(m.c) * p.y + m.tx;
  double y = double(m.b) * p.x + double(m.d) * p.y + m.ty;
  return CGLocalToLarge(window, portRect, x, y);
}

void MakeRotateRect(const LargeRect* r, LargeRect* out, int16_t code) {
  if (code != kRotateRight && code != kRotateLeft) {
    *out = *r;
    return;
  }
  // Everything is read from r before out is written, so both may be the same rectangle.
  int32_t hw = (r->right - r->left) / 2, hh = (r->bottom - r->top) / 2;
  int32_t ch = (r->right + r->left) / 2, cv = (r->bottom + r->top) / 2;
  // Width and height swap about the same centre: top 0, left 0, bottom 100, right 40 becomes 30,
  // -30, 70, 70.
  SetLRect(out, cv - hw, ch - hh, cv + hw, ch + hh);
}

void MapRotate(LargePoint* p, const LargeRect* frame, const LargeRect* target, int16_t code) {
  // Both distances are taken before the point is overwritten, since each result uses the other
  // axis.
  int32_t down = p->v - frame->top, across = p->h - frame->left;
  switch (code) {
    // The frame's top-left corner lands at the target's top-right. With that frame and target, v
    // 10, h 30 maps to v 60, h 60.
    case kRotateRight: *p = LargePoint{target->top + across, target->right - down}; break;
    case kRotateLeft: *p = LargePoint{target->bottom - across, target->left + down}; break;
    // A flip changes one coordinate and leaves the other as it was.
    case kFlipVertical: p->v = target->bottom - down; break;
    case kFlipHorizontal: p->h = target->right - across; break;
    default: break;
  }
}
