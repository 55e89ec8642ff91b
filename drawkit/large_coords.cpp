// Conversions between large coordinates, window pixels and Quartz user space,
// pictograph mapping, and the operations on large rectangles.
#include "drawkit/large_coords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Converts between document coordinates, 256 units to a pixel at 1:1, and window pixels or Quartz
// points, whose y runs upward. A window's view supplies zoom, scrolling and offsets, and the
// globals here switch the conversions to printing or picture making. Toward the screen a point is
// first mapped for pictographs, then shifted in large units, then zoomed, and last moved by pixel
// offsets; the way back undoes the offsets, zoom and scrolling in reverse. The integer and
// floating-point paths follow the same branches and must be changed together.
const LargeRect LargeEmptyRect = {0, 0, 0, 0};
const LargePoint LargeZero = {0, 0};

int16_t IAmPrinting = 0;
uint16_t MakingPicture = 0;
LargePoint PrintingOrigin = {0, 0};
LargePoint PrintOffset = {0, 0};
LargePoint XPrintOffset = {0, 0};
LargePoint BackgroundOrigin = {0, 0};
uint16_t printOptions = 0;

namespace {

WindowViewProc gViewProc = nullptr;
// 0 means that nothing is held; the null window is never answered from the held copy.
WindowRef gHeldWindow = 0;           // answered from gHeldView while held
LargeWindowView gHeldView = {};

// Points below this are "no value" markers and never grow a rectangle.
constexpr int32_t kNoCoordinate = -16777216;
constexpr int32_t kSelectionMargin = 9472;  // 37 points

bool IsOneToOne(const LargeWindowView* w) {
  return w->zoomDenominator == 1 && w->zoomNumerator == 1;
}

float Ratio(const LargeWindowView* w) {
  return float(w->zoomNumerator) / float(w->zoomDenominator);
}

// False also for a missing view or a zero in the ratio, so code behind this test can divide by
// either number.
bool HasZoom(const LargeWindowView* w) {
  return w && !IsOneToOne(w) && w->zoomDenominator != 0 && w->zoomNumerator != 0;
}

int16_t ClampPixel(int64_t v) {
  // Pins instead of wrapping: a point far to the right stays at 32767 and does not reappear on the
  // left.
  return int16_t(std::clamp<int64_t>(v, -32768, 32767));
}

// The print offset for a window of the given mapping, in large units.
LargePoint PrintShift(const LargeWindowView* w) {
  LargePoint offset = w->printMap == kPrintMapOutliner ? PrintOffset : XPrintOffset;
  return LargePoint{offset.v - PrintingOrigin.v, offset.h - PrintingOrigin.h};
}

}  // namespace

void SetWindowViewProc(WindowViewProc proc) { gViewProc = proc; }
bool WindowViewProcInstalled() { return gViewProc != nullptr; }

LargeWindowView* GetWindowView(WindowRef window) {
  if (window && window == gHeldWindow) return &gHeldView;
  return window && gViewProc ? gViewProc(window) : nullptr;
}

LargeWindowView* HoldWindowView(WindowRef window) {
  // The old hold is dropped first; otherwise holding the same window again would copy the held
  // view onto itself instead of asking for a fresh one. When no view is found, nothing stays held.
  gHeldWindow = 0;
  LargeWindowView* view = GetWindowView(window);
  if (!view) return nullptr;
  // A copy: changes to the window's own view are not seen until ReleaseWindowView or a new hold.
  gHeldView = *view;
  gHeldWindow = window;
  return &gHeldView;
}

void ReleaseWindowView() { gHeldWindow = 0; }

bool WindowViewHeld(WindowRef window) { return window && window == gHeldWindow; }

// --- values ----------------------------------------------------------------

int16_t LCStoQD(WindowRef window, int32_t value) {
  // The 32 is an eighth of a pixel, so a value just short of a pixel goes up to it: 480 gives 512
  // >> 8 = 2, while 479 gives 1. It is added before the zoom and is scaled with it.
  int64_t v = int64_t(value) + 32;
  const LargeWindowView* w = GetWindowView(window);
  if (HasZoom(w)) v = int64_t(float(v) * Ratio(w));
  // The shift rounds down for negative values too: -100 becomes -68 and then pixel -1.
  return ClampPixel(v >> 8);
}

int32_t QDtoLCS(WindowRef window, int16_t pixels) {
  const LargeWindowView* w = GetWindowView(window);
  int32_t v = int32_t(pixels) * 256;
  if (!HasZoom(w)) return v;
  // Multiplies in 64 bits before dividing, to keep precision. At a zoom of 3/2, 10 pixels give
  // 2560 * 2 / 3 = 1706.
  return int32_t(int64_t(v) * w->zoomDenominator / w->zoomNumerator);
}

int32_t QDFloatToLCS(WindowRef window, float pixels) {
  const LargeWindowView* w = GetWindowView(window);
  // Keeps fractions of a pixel that QDtoLCS cannot take in: 1.5 pixels at 1:1 are 384 units.
  float v = pixels * 256.0f;
  if (HasZoom(w)) v = v * float(w->zoomDenominator) / float(w->zoomNumerator);
  return int32_t(v);
}

namespace {

// LCStoFloat with the window's view already in hand.
double ViewLCStoFloat(const LargeWindowView* w, int32_t value) {
  // The same bias, zoom and limits as LCStoQD, so that shapes drawn with fractions line up with
  // those placed on whole pixels.
  double v = double(int64_t(value) + 32);
  if (HasZoom(w)) v = double(float(v) * Ratio(w));
  return std::clamp(v / 256.0, -32768.0, 32767.0);
}

}  // namespace

double LCStoFloat(WindowRef window, int32_t value) { return ViewLCStoFloat(GetWindowView(window), value); }

// The shift rounds down and the mask gives a fraction that is never negative, so the sum is right
// below zero as well: -384 is -2 + 128/256 = -1.5.
double LCStoDouble(int32_t value) { return double(value >> 8) + double(value & 0xFF) / 256.0; }

// The fraction is dropped before scaling, so this does not reverse LCStoDouble: 2.75 becomes 2 and
// then 512. The shift is done unsigned because of negative values.
int32_t DoubleToLCS(const double* value) { return int32_t(uint32_t(int32_t(*value)) << 8); }

int32_t LCSDistance(const LargePoint* a, const LargePoint* b) {
  double dv = double(a->v) - b->v, dh = double(a->h) - b->h;
  int32_t d = int32_t(std::sqrt(dv * dv + dh * dh));
  // Coincident points answer 1, so the result can be used as a divisor.
  return d == 0 ? 1 : d;
}

// --- points and rectangles -------------------------------------------------------

void LargeToLocal(WindowRef window, LargePoint p, Point* out) {
  LargeWindowView* w = GetWindowView(window);
  if (!w) {
    out->v = int16_t((p.v + 32) >> 8);
    out->h = int16_t((p.h + 32) >> 8);
    return;
  }
  // Mapped first, because the print and scroll shifts below apply to the point's mapped place.
  MapPictos(window, &p);
  // Printing uses the print origins and leaves out scrolling and BackgroundOrigin; secondOffset is
  // added only for slides, or for data windows with option 0x10.
  if (IAmPrinting) {
    switch (w->printMap) {
      case kPrintMapDrawing:
      case kPrintMapOutliner:
      case kPrintMapSlides: {
        LargePoint s = PrintShift(w);
        out->v = LCStoQD(window, p.v + s.v);
        out->h = LCStoQD(window, p.h + s.h);
        if (w->printMap == kPrintMapSlides) {
          out->v = int16_t(out->v + w->secondOffset.v);
          out->h = int16_t(out->h + w->secondOffset.h);
        }
        break;
      }
      case kPrintMapData:
        out->v = LCStoQD(window, p.v - PrintingOrigin.v);
        out->h = LCStoQD(window, p.h - PrintingOrigin.h);
        if (printOptions & 0x10) {
          out->v = int16_t(out->v + w->secondOffset.v);
          out->h = int16_t(out->h + w->secondOffset.h);
        }
        break;
      default:
        break;  // any other window leaves the output as it was
    }
    return;
  }
  // A picture is recorded at 1:1, without zoom, scrolling or offsets.
  if (MakingPicture) {
    out->v = int16_t((p.v + 32) >> 8);
    out->h = int16_t((p.h + 32) >> 8);
    return;
  }
  // Scrolling is in large units and comes before the zoom, the offsets are in pixels and come
  // after it. At 2:1 with v = 5120, scrolled by 2560 and a firstOffset of 30, (2560 + 32) * 2 >> 8
  // = 20, and the result is 50.
  out->v = int16_t(LCStoQD(window, p.v - w->scrollOrigin.v + BackgroundOrigin.v) +
                   w->firstOffset.v + w->secondOffset.v);
  out->h = int16_t(LCStoQD(window, p.h - w->scrollOrigin.h + BackgroundOrigin.h) +
                   w->firstOffset.h + w->secondOffset.h);
}

void LocalToLarge(WindowRef window, Point p, LargePoint* out) {
  const LargeWindowView* w = GetWindowView(window);
  if (IAmPrinting || !w) {
    out->v = int32_t(p.v) * 256;
    out->h = int32_t(p.h) * 256;
    return;
  }
  // The example in LargeToLocal in reverse: 50 - 30 = 20 pixels, 2560 units at 2:1, plus the
  // scroll of 2560 gives 5120. Pictograph mapping and BackgroundOrigin play no part in this
  // direction.
  out->v = QDtoLCS(window, int16_t(p.v - w->firstOffset.v - w->secondOffset.v)) + w->scrollOrigin.v;
  out->h = QDtoLCS(window, int16_t(p.h - w->firstOffset.h - w->secondOffset.h)) + w->scrollOrigin.h;
}

// Takes x before y, while the point it fills holds v before h.
void LocalDoubleToLarge(WindowRef window, double x, double y, LargePoint* out) {
  const LargeWindowView* w = GetWindowView(window);
  if (IAmPrinting || !w) {
    out->v = int32_t(y * 256);
    out->h = int32_t(x * 256);
    return;
  }
  out->v = QDFloatToLCS(window, float(y - w->firstOffset.v - w->secondOffset.v)) + w->scrollOrigin.v;
  out->h = QDFloatToLCS(window, float(x - w->firstOffset.h - w->secondOffset.h)) + w->scrollOrigin.h;
}

void LargeRectToRect(WindowRef window, const LargeRect* rect, Rect* out) {
  // Often a field of a 2-packed stored record: read by its bytes.
  LargeRect r;
  std::memcpy(&r, static_cast<const void*>(rect), sizeof r);
  // These zeros are the answer when LargeToLocal leaves its output alone, as it does when printing
  // a window with an unlisted mapping.
  Point a{0, 0}, b{0, 0};
  LargeToLocal(window, LargePoint{r.top, r.left}, &a);
  LargeToLocal(window, LargePoint{r.bottom, r.right}, &b);
  *out = Rect{a.v, a.h, b.v, b.h};
}

void RectToLargeRect(WindowRef window, const Rect* r, LargeRect* out) {
  LargePoint a, b;
  LocalToLarge(window, Point{r->top, r->left}, &a);
  LocalToLarge(window, Point{r->bottom, r->right}, &b);
  *out = LargeRect{a.v, a.h, b.v, b.h};
}

// Plain rescaling without a window, and without the bias of LCStoQD: 500 gives 1 here and 2 there.
void LRtoQR(const LargeRect* lr, Rect* qr) {
  *qr = Rect{int16_t(lr->top >> 8), int16_t(lr->left >> 8), int16_t(lr->bottom >> 8),
             int16_t(lr->right >> 8)};
}

void QRtoLR(const Rect* qr, LargeRect* lr) {
  *lr = LargeRect{qr->top * 256, qr->left * 256, qr->bottom * 256, qr->right * 256};
}

// --- Quartz ----------------------------------------------------------------------

namespace {

// The branches of LargeToLocal, in doubles, with the window's view in hand
// (null: none).
void ViewToDoubleLocal(const LargeWindowView* w, LargePoint p, double out[2]) {
  if (!w) {
    // The output is x, then y, the opposite of LargePoint's order. One path below writes nothing,
    // so callers fill the array first.
    out[0] = (p.h + 32) / 256.0;
    out[1] = (p.v + 32) / 256.0;
    return;
  }
  // MapPictos with the view in hand.
  if (w->pictoMode) MapLPoint(&p, &w->pictoSource, &w->pictoDestination);
  if (IAmPrinting) {
    double x = 0, y = 0;
    switch (w->printMap) {
      case kPrintMapDrawing:
      case kPrintMapOutliner:
      case kPrintMapSlides: {
        LargePoint s = PrintShift(w);
        y = ViewLCStoFloat(w, p.v + s.v);
        x = ViewLCStoFloat(w, p.h + s.h);
        if (w->printMap == kPrintMapSlides) {
          y += w->secondOffset.v;
          x += w->secondOffset.h;
        }
        break;
      }
      case kPrintMapData:
        y = ViewLCStoFloat(w, p.v - PrintingOrigin.v);
        x = ViewLCStoFloat(w, p.h - PrintingOrigin.h);
        if (printOptions & 0x10) {
          y += w->secondOffset.v;
          x += w->secondOffset.h;
        }
        break;
      default:
        return;  // output left unchanged
    }
    out[0] = x;
    out[1] = y;
    return;
  }
  if (MakingPicture) {
    out[0] = (p.h + 32) / 256.0;
    out[1] = (p.v + 32) / 256.0;
    return;
  }
  out[0] = ViewLCStoFloat(w, p.h - w->scrollOrigin.h + BackgroundOrigin.h) + w->firstOffset.h +
           w->secondOffset.h;
  out[1] = ViewLCStoFloat(w, p.v - w->scrollOrigin.v + BackgroundOrigin.v) + w->firstOffset.v +
           w->secondOffset.v;
}

}  // namespace

// The view is looked up once for the point: each look-up refills it.
void LargeToDoubleLocal(WindowRef window, LargePoint p, double out[2]) {
  ViewToDoubleLocal(GetWindowView(window), p, out);
}

CGPoint LargeToCGLocal(WindowRef window, LargePoint p, const Rect* portRect) {
  double xy[2] = {0, 0};
  LargeToDoubleLocal(window, p, xy);
  double height = portRect->bottom - portRect->top;
  return CGPoint{CGFloat(xy[0]), CGFloat(height - xy[1])};
}

void LargeToCGLocalPoints(WindowRef window, const LargePoint* points, size_t count, const Rect* portRect,
                          CGPoint* out) {
  // One look-up serves the whole array, so the view must stay unchanged during the loop.
  const LargeWindowView* w = GetWindowView(window);
  const double height = portRect->bottom - portRect->top;
  for (size_t i = 0; i < count; ++i) {
    double xy[2] = {0, 0};
    ViewToDoubleLocal(w, points[i], xy);
    out[i] = CGPoint{CGFloat(xy[0]), CGFloat(height - xy[1])};
  }
}

CGRect LargeRectToCGRect(WindowRef window, const LargeRect* r, const Rect* portRect) {
  double a[2] = {0, 0}, b[2] = {0, 0};
  LargeToDoubleLocal(window, LargePoint{r->top, r->left}, a);
  LargeToDoubleLocal(window, LargePoint{r->bottom, r->right}, b);
  double height = portRect->bottom - portRect->top;
  // A Quartz rectangle starts at its lower edge, so y comes from the flipped bottom. In a port 100
  // high, top 10 and bottom 30 give y = 70 and height 20.
  return CGRect{{CGFloat(a[0]), CGFloat(height - b[1])},
                {CGFloat(b[0] - a[0]), CGFloat(b[1] - a[1])}};
}

LargePoint CGLocalToLarge(WindowRef window, const Rect* portRect, double x, double y) {
  // Turns y to run downward again before the steps of LocalDoubleToLarge are applied.
  double flipped = (portRect->bottom - portRect->top) - y;
  const LargeWindowView* w = GetWindowView(window);
  if (IAmPrinting || !w) return LargePoint{int32_t(256 * flipped), int32_t(256 * x)};
  return LargePoint{
      QDFloatToLCS(window, float(flipped - w->firstOffset.v - w->secondOffset.v)) + w->scrollOrigin.v,
      QDFloatToLCS(window, float(x - w->firstOffset.h - w->secondOffset.h)) + w->scrollOrigin.h};
}

LargeRect CGRectToLargeRect(WindowRef window, const Rect* portRect, CGRect r) {
  LargePoint a = CGLocalToLarge(window, portRect, r.origin.x, r.origin.y);
  LargePoint b = CGLocalToLarge(window, portRect, double(r.origin.x) + r.size.width,
                                double(r.origin.y) + r.size.height);
  LargeRect out;
  // Quartz's lower corner becomes the larger v after the flip, so the two corners have to be put
  // in order.
  LPtoLRect(&out, a, b);
  return out;
}

// --- pictographs -------------------------------------------------------------------

namespace {

// A coordinate mapped from one range to another; one beyond the coordinates
// held stops at their end.
int32_t MapOne(int32_t c, int32_t srcLow, int32_t srcHigh, int32_t dstLow, int32_t dstHigh) {
  double span = double(dstHigh) - dstLow;
  // An empty source range sends every coordinate to the high end of the target. Otherwise the
  // mapping is linear and goes on beyond the range: from 0..100 to 200..600, 50 gives 400 and 150
  // gives 800.
  const double mapped =
      srcHigh == srcLow ? dstLow + span : dstLow + span * (double(c) - srcLow) / (double(srcHigh) - srcLow);
  // Limited while still a double, since converting a value out of range to int32_t is undefined.
  return int32_t(std::clamp(mapped, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

void MapLPoint(LargePoint* p, const LargeRect* s, const LargeRect* d) {
  p->h = MapOne(p->h, s->left, s->right, d->left, d->right);
  p->v = MapOne(p->v, s->top, s->bottom, d->top, d->bottom);
}

void MapLRect(LargeRect* r, const LargeRect* s, const LargeRect* d) {
  LargePoint a{r->top, r->left}, b{r->bottom, r->right};
  MapLPoint(&a, s, d);
  MapLPoint(&b, s, d);
  *r = LargeRect{a.v, a.h, b.v, b.h};
}

void MapLPoly(Handle polygon, const LargeRect* s, const LargeRect* d) {
  int32_t count = mem::GetSize(polygon) / int32_t(sizeof(LargePoint));
  // The points are changed in place; the pointer stays good through the loop because MapLPoint
  // allocates nothing.
  LargePoint* p = reinterpret_cast<LargePoint*>(*polygon);
  for (int32_t i = 0; i < count; i++) MapLPoint(&p[i], s, d);
}

void MapPictos(WindowRef window, LargePoint* p) {
  const LargeWindowView* w = GetWindowView(window);
  if (!w || !w->pictoMode) return;
  MapLPoint(p, &w->pictoSource, &w->pictoDestination);
}

// --- rectangle operations -------------------------------------------------------------

void SetLRect(LargeRect* r, int32_t top, int32_t left, int32_t bottom, int32_t right) {
  *r = LargeRect{top, left, bottom, right};
}

void NormalLRect(LargeRect* r) {
  if (r->top > r->bottom) std::swap(r->top, r->bottom);
  if (r->left > r->right) std::swap(r->left, r->right);
}

void LPtoLRect(LargeRect* r, LargePoint p1, LargePoint p2) {
  *r = LargeRect{p1.v, p1.h, p2.v, p2.h};
  NormalLRect(r);
}

bool EqualLargePoint(const LargePoint* a, const LargePoint* b) {
  return a->v == b->v && a->h == b->h;
}

bool EqualLargeRect(const LargeRect* a, const LargeRect* b) {
  return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

// Strict comparisons: rectangles that only share an edge do not intersect, so SectLRect never
// produces an empty rectangle from ordered ones.
bool Lintersect(const LargeRect* a, const LargeRect* b) {
  return a->right > b->left && b->right > a->left && a->bottom > b->top && b->bottom > a->top;
}

bool SectLRect(const LargeRect* a, const LargeRect* b, LargeRect* out) {
  // On false, out keeps its old contents.
  if (!Lintersect(a, b)) return false;
  *out = LargeRect{std::max(a->top, b->top), std::max(a->left, b->left),
                   std::min(a->bottom, b->bottom), std::min(a->right, b->right)};
  return true;
}

// True when a lies within b; shared edges count as inside.
bool LinL(const LargeRect* a, const LargeRect* b) {
  return a->top >= b->top && a->left >= b->left && a->bottom <= b->bottom && a->right <= b->right;
}

bool LPtInRect(const LargeRect* rect, LargePoint p) {
  LargeRect r;  // often a field of a 2-packed stored record: read by its bytes
  std::memcpy(&r, static_cast<const void*>(rect), sizeof r);
  // All four edges belong to the rectangle, unlike QuickDraw's PtInRect, which leaves out the
  // right and bottom ones.
  return r.top <= p.v && p.v <= r.bottom && r.left <= p.h && p.h <= r.right;
}

void PinLRect(LargePoint* p, const LargeRect* r) {
  // Right and bottom are applied first, so for a rectangle with crossed edges left and top win.
  if (p->h > r->right) p->h = r->right;
  if (p->h < r->left) p->h = r->left;
  if (p->v > r->bottom) p->v = r->bottom;
  if (p->v < r->top) p->v = r->top;
}

void UnionLRect(const LargeRect* s, LargeRect* d) {
  // One marker edge is enough to leave the whole source out. The target is taken as it is, even
  // when empty: starting from LargeEmptyRect pulls the point 0, 0 into the union, so start from a
  // real rectangle.
  if (s->top < kNoCoordinate || s->left < kNoCoordinate || s->bottom < kNoCoordinate ||
      s->right < kNoCoordinate)
    return;
  d->top = std::min(d->top, s->top);
  d->left = std::min(d->left, s->left);
  d->bottom = std::max(d->bottom, s->bottom);
  d->right = std::max(d->right, s->right);
}

void UnionPtLRect(int32_t v, int32_t h, LargeRect* r) {
  if (v < kNoCoordinate || h < kNoCoordinate) return;
  r->top = std::min(r->top, v);
  r->left = std::min(r->left, h);
  r->bottom = std::max(r->bottom, v);
  r->right = std::max(r->right, h);
}

// Positive amounts shrink and negative ones grow. Edges may cross: top 0 and bottom 100 inset by
// 60 become 60 and 40.
void InsetLRect(LargeRect* r, int32_t horizontal, int32_t vertical) {
  // A rectangle from a file may stand at the ends of the range: its edges
  // stop there.
  auto moved = [](int32_t edge, int64_t by) {
    return int32_t(std::clamp<int64_t>(int64_t(edge) + by, INT32_MIN, INT32_MAX));
  };
  r->top = moved(r->top, vertical);
  // Widened before the sign changes, because INT32_MIN has no positive counterpart in 32 bits.
  r->bottom = moved(r->bottom, -int64_t(vertical));
  r->left = moved(r->left, horizontal);
  r->right = moved(r->right, -int64_t(horizontal));
}

void OffsetLRect(LargeRect* r, int32_t horizontal, int32_t vertical) {
  r->top += vertical;
  r->bottom += vertical;
  r->left += horizontal;
  r->right += horizontal;
}

bool XPtInRect(WindowRef window, const LargeRect* r, LargePoint p) {
  LargeRect grown = *r;
  // The margin stays 13 pixels on the screen at any zoom; at 2:1 it is 13 * 256 / 2 = 1664 units.
  int32_t margin = QDtoLCS(window, 13);
  InsetLRect(&grown, -margin, -margin);
  return LPtInRect(&grown, p);
}

bool XIntersect(const LargeRect* r, const LargeRect* other) {
  LargeRect grown = *r;
  // Unlike in XPtInRect this margin is fixed in document units, so on the screen it grows with the
  // zoom. Only the first rectangle is widened.
  InsetLRect(&grown, -kSelectionMargin, -kSelectionMargin);
  return Lintersect(&grown, other);
}

bool XGreek(const LargeRect* r, const LargeRect* limit) {
  // Only the limit's bottom and right are read, as a greatest height and width; exceeding either
  // one is enough. The 64-bit difference cannot overflow for edges at opposite ends of the range.
  return int64_t(r->bottom) - r->top > limit->bottom || int64_t(r->right) - r->left > limit->right;
}
