// QuickDraw shapes, lines, patterns and transfer modes on Cairo, and the
// recording of polygons and regions. See quickdraw.h.
#include "platform/graphics/quickdraw.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/port_internal.h"
#include "platform/graphics/region.h"

namespace gfx {

namespace {

void SetColor(cairo_t* cr, const RGBColor& c) {
  cairo_set_source_rgb(cr, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
}

uint32_t Argb(const RGBColor& c) {
  return 0xFF000000u | uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

enum Verb { kFrame, kPaint, kErase, kInvert, kFill };

// Begins drawing on the current port: the port's context with its state
// saved, no antialiasing. Null when there is nothing to draw on.
cairo_t* Begin(PortObj* p) {
  if (!p) return nullptr;
  cairo_t* cr = GetPortCairo(GetPort());
  if (!cr) return nullptr;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  return cr;
}

void End(cairo_t* cr) { cairo_restore(cr); }

// Fills cr's current path for a verb with the port's pen, background or the
// given pattern.
void Apply(PortObj* p, cairo_t* cr, Verb verb, const Pattern* pat) {
  switch (verb) {
    case kFrame:
    case kPaint: FillWithPattern(p, cr, p->rec.pnPat, p->rec.pnMode); break;
    case kErase: FillWithPattern(p, cr, p->rec.bkPat, patCopy); break;
    case kFill: FillWithPattern(p, cr, *pat, patCopy); break;
    case kInvert: FillInverted(cr); break;
  }
}

bool PenShows(PortObj* p, Verb verb) {
  if (p->rgnRecorder || p->openPoly) return false;
  if (verb == kFrame || verb == kPaint) return p->rec.pnVis >= 0;
  return true;
}

void RectPath(cairo_t* cr, double l, double t, double r, double b) {
  if (r > l && b > t) cairo_rectangle(cr, l, t, r - l, b - t);
}

void OvalPath(cairo_t* cr, double l, double t, double r, double b) {
  if (r <= l || b <= t) return;
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, (r - l) / 2, (b - t) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double ow, double oh) {
  if (r <= l || b <= t) return;
  double rx = std::min(std::max(ow, 0.0) / 2, (r - l) / 2);
  double ry = std::min(std::max(oh, 0.0) / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) return RectPath(cr, l, t, r, b);
  struct Corner { double cx, cy, a0; } corners[] = {
      {r - rx, t + ry, -M_PI / 2}, {r - rx, b - ry, 0}, {l + rx, b - ry, M_PI / 2}, {l + rx, t + ry, M_PI}};
  cairo_new_sub_path(cr);
  for (const Corner& c : corners) {
    cairo_save(cr);
    cairo_translate(cr, c.cx, c.cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, c.a0, c.a0 + M_PI / 2);
    cairo_restore(cr);
  }
  cairo_close_path(cr);
}

// The wedge of the rectangle's oval from start through arc (degrees clockwise
// from 12 o'clock), as a pie reaching past the oval so that it can clip.
void WedgePath(cairo_t* cr, const Rect& r, int start, int arc) {
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  if (arc >= 360 || arc <= -360) return OvalPath(cr, r.left, r.top, r.right, r.bottom);
  double a0 = (start - 90) * M_PI / 180, a1 = (start + arc - 90) * M_PI / 180;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0);
  if (arc >= 0) cairo_arc(cr, 0, 0, 1, a0, a1);
  else cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// The area the pen rectangle (w x h) sweeps from a to b: the convex hull of
// the pen at both ends.
void PenSweepPath(cairo_t* cr, Point a, Point b, int w, int h) {
  if (w <= 0 || h <= 0) return;
  struct P { double x, y; };
  P pts[8] = {{double(a.h), double(a.v)}, {double(a.h + w), double(a.v)},
              {double(a.h + w), double(a.v + h)}, {double(a.h), double(a.v + h)},
              {double(b.h), double(b.v)}, {double(b.h + w), double(b.v)},
              {double(b.h + w), double(b.v + h)}, {double(b.h), double(b.v + h)}};
  std::sort(std::begin(pts), std::end(pts), [](const P& p, const P& q) {
    return p.x < q.x || (p.x == q.x && p.y < q.y);
  });
  // Monotone chain: lower then upper hull.
  auto cross = [](const P& o, const P& p, const P& q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  P hull[16];
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  cairo_new_sub_path(cr);
  for (int i = 0; i < k - 1; ++i) cairo_line_to(cr, hull[i].x, hull[i].y);
  cairo_close_path(cr);
}

void RegionPath(cairo_t* cr, RgnHandle rgn) {
  if (cairo_region_t* r = RegionCairo(rgn)) AddRegionToPath(cr, r);
}

// --- recording ----------------------------------------------------------

// Adds a line from the pen to (h, v) to an open region or polygon; true when
// one is open (then nothing is drawn).
bool RecordLine(PortObj* p, int h, int v) {
  Point from = p->rec.pnLoc;
  if (p->rgnRecorder) {
    cairo_t* rec = p->rgnRecorder;
    double x, y;
    cairo_get_current_point(rec, &x, &y);
    if (!cairo_has_current_point(rec) || x != from.h || y != from.v) cairo_move_to(rec, from.h, from.v);
    cairo_line_to(rec, h, v);
  }
  if (p->openPoly) {
    Handle poly(p->openPoly);
    int count = (mem::GetSize(poly) - 10) / 4;
    Point add[2] = {from, Point{int16_t(v), int16_t(h)}};
    int first = count == 0 ? 0 : 1;
    mem::AppendBytes(poly, &add[first], int32_t(sizeof(Point) * (2 - first)));
  }
  return p->rgnRecorder || p->openPoly;
}

// Records the outline of a framed shape into an open region.
template <class F>
bool RecordOutline(PortObj* p, F addPath) {
  if (!p->rgnRecorder) return false;
  addPath(p->rgnRecorder);
  return true;
}

// Draws one shape for a verb: path() adds the shape's outline at a rectangle
// inset by (dh, dv); a frame is the shape less the shape inset by the pen.
template <class ShapeFn>
void DrawShape(Verb verb, const Pattern* pat, ShapeFn shape) {
  PortObj* p = CurrentPortObj();
  if (!p) return;
  if (verb == kFrame && RecordOutline(p, [&](cairo_t* rec) { shape(rec, 0, 0); })) return;
  if (!PenShows(p, verb)) return;
  cairo_t* cr = Begin(p);
  if (!cr) return;
  shape(cr, 0, 0);
  if (verb == kFrame) {
    shape(cr, p->rec.pnSize.h, p->rec.pnSize.v);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  }
  Apply(p, cr, verb, pat);
  End(cr);
}

// While a picture records, drawing goes into it instead.
PortObj* Recording() {
  PortObj* p = CurrentPortObj();
  return p && p->openPicture && !p->rgnRecorder && !p->openPoly ? p : nullptr;
}

void DrawRect(Verb verb, const Rect& r, const Pattern* pat) {
  if (PortObj* p = Recording()) return PictShape(p, 0x30, verb, r, pat, 0, 0);
  DrawShape(verb, pat, [&](cairo_t* cr, int dh, int dv) {
    RectPath(cr, r.left + dh, r.top + dv, r.right - dh, r.bottom - dv);
  });
}

void DrawOval(Verb verb, const Rect& r, const Pattern* pat) {
  if (PortObj* p = Recording()) return PictShape(p, 0x50, verb, r, pat, 0, 0);
  DrawShape(verb, pat, [&](cairo_t* cr, int dh, int dv) {
    OvalPath(cr, r.left + dh, r.top + dv, r.right - dh, r.bottom - dv);
  });
}

void DrawRoundRect(Verb verb, const Rect& r, int ow, int oh, const Pattern* pat) {
  if (PortObj* p = Recording()) return PictShape(p, 0x40, verb, r, pat, ow, oh);
  DrawShape(verb, pat, [&](cairo_t* cr, int dh, int dv) {
    RoundRectPath(cr, r.left + dh, r.top + dv, r.right - dh, r.bottom - dv, ow - 2 * dh, oh - 2 * dv);
  });
}

void DrawArc(Verb verb, const Rect& r, int start, int arc, const Pattern* pat) {
  if (PortObj* p = Recording()) return PictArc(p, verb, r, start, arc, pat);
  PortObj* p = CurrentPortObj();
  if (!p || !PenShows(p, verb) || arc == 0) return;
  cairo_t* cr = Begin(p);
  if (!cr) return;
  if (verb == kFrame) {
    // The oval's frame, inside the wedge.
    WedgePath(cr, r, start, arc);
    cairo_clip(cr);
    OvalPath(cr, r.left, r.top, r.right, r.bottom);
    OvalPath(cr, r.left + p->rec.pnSize.h, r.top + p->rec.pnSize.v, r.right - p->rec.pnSize.h,
             r.bottom - p->rec.pnSize.v);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    WedgePath(cr, r, start, arc);
  }
  Apply(p, cr, verb, pat);
  End(cr);
}

void DrawPoly(Verb verb, PolyHandle poly, const Pattern* pat) {
  if (PortObj* p = Recording()) return PictPoly(p, verb, poly, pat);
  PortObj* p = CurrentPortObj();
  int n = PolyPointCount(poly);
  if (!p || n < 1 || !PenShows(p, verb)) return;
  const Point* pts = (**poly).polyPoints;
  std::vector<Point> copy(pts, pts + n);  // drawing may move the block
  if (verb == kFrame) {
    if (p->rgnRecorder) {
      cairo_move_to(p->rgnRecorder, copy[0].h, copy[0].v);
      for (int i = 1; i < n; ++i) cairo_line_to(p->rgnRecorder, copy[i].h, copy[i].v);
      return;
    }
    cairo_t* cr = Begin(p);
    if (!cr) return;
    for (int i = 1; i < n; ++i) PenSweepPath(cr, copy[i - 1], copy[i], p->rec.pnSize.h, p->rec.pnSize.v);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Apply(p, cr, verb, pat);
    End(cr);
    return;
  }
  cairo_t* cr = Begin(p);
  if (!cr) return;
  cairo_move_to(cr, copy[0].h, copy[0].v);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, copy[i].h, copy[i].v);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Apply(p, cr, verb, pat);
  End(cr);
}

void DrawRgn(Verb verb, RgnHandle rgn, const Pattern* pat) {
  if (PortObj* p = Recording()) return PictRgn(p, verb, rgn, pat);
  PortObj* p = CurrentPortObj();
  if (!p || !IsRgn(rgn)) return;
  if (verb == kFrame) {
    const OwnedRgn frame = NewOwnedRgn();
    CopyRgn(rgn, frame.Get());
    InsetRgn(frame.Get(), p->rec.pnSize.h, p->rec.pnSize.v);
    DiffRgn(rgn, frame.Get(), frame.Get());
    if (p->rgnRecorder) RegionPath(p->rgnRecorder, rgn);
    else if (PenShows(p, verb)) DrawRgn(kPaint, frame.Get(), pat);
    return;
  }
  if (!PenShows(p, verb)) return;
  cairo_t* cr = Begin(p);
  if (!cr) return;
  RegionPath(cr, rgn);
  Apply(p, cr, verb, pat);
  End(cr);
}

}  // namespace

void AddRegionToPath(cairo_t* cr, const cairo_region_t* r) {
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t b;
    cairo_region_get_rectangle(r, i, &b);
    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
  }
}

// --- patterns and modes -------------------------------------------------

void FillWithPattern(PortObj* p, cairo_t* cr, const Pattern& pat, int mode) {
  int op = mode & 3;
  bool invertBits = (mode & 4) != 0;
  uint8_t bits[8];
  bool allSet = true, allClear = true;
  for (int i = 0; i < 8; ++i) {
    bits[i] = invertBits ? uint8_t(~pat.pat[i]) : pat.pat[i];
    allSet = allSet && bits[i] == 0xFF;
    allClear = allClear && bits[i] == 0;
  }
  RGBColor fg = p->rec.rgbFgColor, bg = p->rec.rgbBkColor;
  if (p->match) {
    p->match(&fg, p->matchData);
    p->match(&bg, p->matchData);
  }
  if (op != 0 && allClear) {  // or, xor and bic draw the set bits only
    cairo_new_path(cr);
    return;
  }
  if (op == 2) {  // xor: invert under the set bits
    if (allSet) return FillInverted(cr);
  }
  if (allSet || (op == 0 && allClear)) {
    SetColor(cr, op == 3 || (op == 0 && allClear) ? bg : fg);
    cairo_fill(cr);
    return;
  }
  // An 8 x 8 tile: set bits in the colour of the mode, clear bits in the
  // background (copy) or transparent (or, xor, bic).
  uint32_t set = op == 2 ? 0xFFFFFFFFu : Argb(op == 3 ? bg : fg);
  uint32_t clear = op == 0 ? Argb(bg) : 0;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  uint8_t* data = cairo_image_surface_get_data(tile);
  int stride = cairo_image_surface_get_stride(tile);
  for (int y = 0; y < 8; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < 8; ++x) row[x] = (bits[y] & (0x80 >> x)) ? set : clear;
  }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
  // Aligned to the surface's pixels, whatever the origin.
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, -p->rec.portRect.left, -p->rec.portRect.top);
  cairo_pattern_set_matrix(source, &m);
  cairo_save(cr);
  cairo_set_source(cr, source);
  if (op == 2) cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(source);
  cairo_surface_destroy(tile);
}

void FillInverted(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_fill(cr);
  cairo_restore(cr);
}

// --- lines ----------------------------------------------------------------

void LineTo(int h, int v) {
  PortObj* p = CurrentPortObj();
  if (!p) return;
  Point to{int16_t(v), int16_t(h)};
  if (Recording()) {
    PictLine(p, p->rec.pnLoc, to);
  } else if (!RecordLine(p, h, v) && p->rec.pnVis >= 0) {
    if (cairo_t* cr = Begin(p)) {
      PenSweepPath(cr, p->rec.pnLoc, to, p->rec.pnSize.h, p->rec.pnSize.v);
      FillWithPattern(p, cr, p->rec.pnPat, p->rec.pnMode);
      End(cr);
    }
  }
  p->rec.pnLoc = to;
}

void Line(int dh, int dv) {
  Point at = GetPen();
  LineTo(at.h + dh, at.v + dv);
}

// --- shapes -------------------------------------------------------------

void FrameRect(const Rect& r) { DrawRect(kFrame, r, nullptr); }
void PaintRect(const Rect& r) { DrawRect(kPaint, r, nullptr); }
void EraseRect(const Rect& r) { DrawRect(kErase, r, nullptr); }
void InvertRect(const Rect& r) { DrawRect(kInvert, r, nullptr); }
void FillRect(const Rect& r, const Pattern& pat) { DrawRect(kFill, r, &pat); }

void FrameOval(const Rect& r) { DrawOval(kFrame, r, nullptr); }
void PaintOval(const Rect& r) { DrawOval(kPaint, r, nullptr); }
void EraseOval(const Rect& r) { DrawOval(kErase, r, nullptr); }
void InvertOval(const Rect& r) { DrawOval(kInvert, r, nullptr); }
void FillOval(const Rect& r, const Pattern& pat) { DrawOval(kFill, r, &pat); }

void FrameRoundRect(const Rect& r, int w, int h) { DrawRoundRect(kFrame, r, w, h, nullptr); }
void PaintRoundRect(const Rect& r, int w, int h) { DrawRoundRect(kPaint, r, w, h, nullptr); }
void EraseRoundRect(const Rect& r, int w, int h) { DrawRoundRect(kErase, r, w, h, nullptr); }
void InvertRoundRect(const Rect& r, int w, int h) { DrawRoundRect(kInvert, r, w, h, nullptr); }
void FillRoundRect(const Rect& r, int w, int h, const Pattern& pat) { DrawRoundRect(kFill, r, w, h, &pat); }

void FrameArc(const Rect& r, int s, int a) { DrawArc(kFrame, r, s, a, nullptr); }
void PaintArc(const Rect& r, int s, int a) { DrawArc(kPaint, r, s, a, nullptr); }
void EraseArc(const Rect& r, int s, int a) { DrawArc(kErase, r, s, a, nullptr); }
void InvertArc(const Rect& r, int s, int a) { DrawArc(kInvert, r, s, a, nullptr); }
void FillArc(const Rect& r, int s, int a, const Pattern& pat) { DrawArc(kFill, r, s, a, &pat); }

void FramePoly(PolyHandle poly) { DrawPoly(kFrame, poly, nullptr); }
void PaintPoly(PolyHandle poly) { DrawPoly(kPaint, poly, nullptr); }
void ErasePoly(PolyHandle poly) { DrawPoly(kErase, poly, nullptr); }
void InvertPoly(PolyHandle poly) { DrawPoly(kInvert, poly, nullptr); }
void FillPoly(PolyHandle poly, const Pattern& pat) { DrawPoly(kFill, poly, &pat); }

void FrameRgn(RgnHandle rgn) { DrawRgn(kFrame, rgn, nullptr); }
void PaintRgn(RgnHandle rgn) { DrawRgn(kPaint, rgn, nullptr); }
void EraseRgn(RgnHandle rgn) { DrawRgn(kErase, rgn, nullptr); }
void InvertRgn(RgnHandle rgn) { DrawRgn(kInvert, rgn, nullptr); }
void FillRgn(RgnHandle rgn, const Pattern& pat) { DrawRgn(kFill, rgn, &pat); }

// --- polygons -------------------------------------------------------------

int PolyPointCount(PolyHandle poly) {
  int32_t size = mem::GetSize(poly);
  if (size < 10 || !*poly) return 0;
  return (size - 10) / 4;
}

PolyHandle OpenPoly() {
  PortObj* p = CurrentPortObj();
  if (!p || p->openPoly) return nullptr;
  Handle h = mem::NewClearHandle(10);
  if (!h) return nullptr;
  p->openPoly = h.ref;
  return PolyHandle(h);
}

void ClosePoly() {
  PortObj* p = CurrentPortObj();
  if (!p || !p->openPoly) return;
  PolyHandle poly(Handle(p->openPoly));
  p->openPoly = 0;
  int n = PolyPointCount(poly);
  if (!*poly) return;
  Polygon* rec = *poly;
  rec->polySize = int16_t(std::min<int32_t>(mem::GetSize(poly), 32767));
  Rect b{0, 0, 0, 0};
  if (n > 0) {
    b = Rect{32767, 32767, -32767, -32767};
    for (int i = 0; i < n; ++i) {
      Point pt = rec->polyPoints[i];
      b.top = std::min(b.top, pt.v);
      b.left = std::min(b.left, pt.h);
      b.bottom = std::max(b.bottom, pt.v);
      b.right = std::max(b.right, pt.h);
    }
  }
  rec->polyBBox = b;
}

void KillPoly(PolyHandle poly) {
  PortObj* p = CurrentPortObj();
  if (p && p->openPoly == poly.ref) p->openPoly = 0;
  mem::DisposeHandle(poly);
}

// --- regions from drawing -----------------------------------------------

void OpenRgn() {
  PortObj* p = CurrentPortObj();
  if (!p || p->rgnRecorder) return;
  // The outline is gathered as a path on a context of its own.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  p->rgnRecorder = cairo_create(s);
  cairo_surface_destroy(s);
}

void CloseRgn(RgnHandle dst) {
  PortObj* p = CurrentPortObj();
  if (!p || !p->rgnRecorder) return;
  cairo_t* rec = p->rgnRecorder;
  p->rgnRecorder = nullptr;
  SetEmptyRgn(dst);
  double x1, y1, x2, y2;
  cairo_set_fill_rule(rec, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_path_extents(rec, &x1, &y1, &x2, &y2);
  int left = int(std::floor(std::max(x1, -32767.0))), top = int(std::floor(std::max(y1, -32767.0)));
  int right = int(std::ceil(std::min(x2, 32767.0))), bottom = int(std::ceil(std::min(y2, 32767.0)));
  if (right > left && bottom > top) {
    // Rasterised at pixel centres, odd coverage, into a one-bit mask.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, right - left, bottom - top);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
      cairo_path_t* path = cairo_copy_path(rec);
      cairo_t* cr = cairo_create(mask);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_translate(cr, -left, -top);
      cairo_append_path(cr, path);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
      cairo_destroy(cr);
      cairo_path_destroy(path);
      cairo_surface_flush(mask);
      // A1 rows hold pixels in native 32-bit words, lowest bit leftmost on a
      // little-endian machine; turn them into a high-bit-first bitmap.
      int w = right - left, h = bottom - top, rowBytes = (w + 7) / 8;
      std::vector<uint8_t> bits(size_t(rowBytes) * h, 0);
      const uint8_t* data = cairo_image_surface_get_data(mask);
      int stride = cairo_image_surface_get_stride(mask);
      for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x)
          if (row[x >> 5] & (1u << (x & 31))) bits[size_t(y) * rowBytes + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
      }
      BitMap bm{bits.data(), rowBytes, Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)}};
      BitMapToRegion(dst, bm);
    }
    cairo_surface_destroy(mask);
  }
  cairo_destroy(rec);
}

void DrawImage(Surface* image, int left, int top) {
  cairo_t* cr = GetPortCairo(GetPort());
  if (!image || !cr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, image, left, top);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace gfx
