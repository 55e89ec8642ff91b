// Quartz-style contexts, paths and shadings on Cairo. See quartz.h.
#include "platform/graphics/quartz.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/graphics/color_space_internal.h"
#include "platform/graphics/pointer_ref_table.h"
#include "platform/graphics/port_internal.h"
#include "platform/graphics/quartz_internal.h"

namespace gfx {

namespace {

// Draws in the Quartz manner on Cairo: contexts, paths, functions and shadings live in four tables
// and are handed out as references. Each context pairs a Cairo context with a GState for what
// Cairo does not hold, such as shadow, overall alpha and colours as set, and the two are saved and
// restored in step. Path calls go straight to Cairo, while painting passes through Render, which
// adds alpha and shadow by way of a group. Contexts for ports copy the port's clip, may draw into
// a recording surface that joins an open picture on release, and can be kept between borrowers.
struct GState {
  double fill[4] = {0, 0, 0, 1};
  double stroke[4] = {0, 0, 0, 1};
  // The spaces and colours as set (fill and stroke above are what Cairo draws).
  uint32_t fillSpace = 0, strokeSpace = 0;
  CGColorInfo fillInfo = {kCGColorSpaceModelRGB, 4, {0, 0, 0, 1, 0}, {0}, {0, 0, 0, 1}};
  CGColorInfo strokeInfo = {kCGColorSpaceModelRGB, 4, {0, 0, 0, 1, 0}, {0}, {0, 0, 0, 1}};
  double alpha = 1;
  bool singular = false;       // the CTM cannot be inverted: draw nothing
  bool shadow = false;
  double shadowDx = 0, shadowDy = 0, shadowBlur = 0;
  double shadowColor[4] = {0, 0, 0, 1.0 / 3};
  // An 8 x 8 one-bit pattern in place of the plain colour: its 0 bits are
  // painted in the colour above, its 1 bits left alone.
  bool fillPattern = false, strokePattern = false;
  uint8_t fillBits[8] = {}, strokeBits[8] = {};
};

// One context behind a CGContextRef. It owns cr and, when set, a reference to recording;
// CGContextRelease gives both up.
struct Ctx {
  cairo_t* cr = nullptr;
  double width = 0, height = 0;   // the surface, in device units
  GState st;
  // Grows and shrinks together with Cairo's own save stack. Code that calls cairo_save on cr has
  // to restore it itself before the next SaveGState or RestoreGState, or the two come apart.
  std::vector<GState> saved;       // one per SaveGState not yet restored
  // The number is the size of saved when the layer began. Restores inside the layer stop there,
  // because Cairo's group must not be left by a plain restore.
  std::vector<std::pair<GState, size_t>> layers;  // state at each layer's begin
  // Begun on a port recording a picture: the drawing goes to this recording
  // surface and into the picture when the context ends.
  cairo_surface_t* recording = nullptr;
  // The picture is remembered along with the port, so that drawing finished after that picture
  // closed does not end up in another one opened since.
  uint32_t pictPort = 0, pictHandle = 0;
  Point pictOrigin = {0, 0};
};

// One step of a path, its points already transformed. A move or line uses the first x, y pair, a
// curve all three, a close none.
struct PathOp {
  enum Kind { kMove, kLine, kCurve, kClose } kind;
  double pts[6];
};
struct PathObj {
  std::vector<PathOp> ops;
};

// A caller's colour function. info belongs to this object once creation has succeeded and is
// handed to release, if there is one, when the function goes.
struct FunctionObj {
  void* info;
  int components;
  CGFunctionEvaluate evaluate;
  CGFunctionReleaseInfo release;
};

// A gradient whose colours were sampled when it was made, so the function it came from may be
// released before the shading is drawn.
struct ShadingObj {
  bool radial;
  double x0, y0, r0, x1, y1, r1;
  bool extendStart, extendEnd;
  std::vector<std::array<double, 5>> stops;   // offset, r, g, b, a
};

// The tables are made on first use and never destroyed, so look-ups made while the program exits
// still find them.
PointerRefTable<Ctx>& Contexts() { static auto* t = new PointerRefTable<Ctx>(0x23); return *t; }
PointerRefTable<PathObj>& Paths() { static auto* t = new PointerRefTable<PathObj>(0x24); return *t; }
PointerRefTable<FunctionObj>& Functions() { static auto* t = new PointerRefTable<FunctionObj>(0x25); return *t; }
PointerRefTable<ShadingObj>& Shadings() { static auto* t = new PointerRefTable<ShadingObj>(0x26); return *t; }

Ctx* Get(CGContextRef c) { return Contexts().Get(c.ref); }

// The base space: origin at the bottom-left of the surface, y up.
void SetBase(cairo_t* cr, double height) {
  // Maps y up onto Cairo's y down: at height 200 the point (10, 30) lands on device (10, 170), and
  // (0, 0) on the bottom-left corner.
  cairo_identity_matrix(cr);
  cairo_translate(cr, 0, height);
  cairo_scale(cr, 1, -1);
}

// Takes ownership of cr, also when the table is full: then cr is destroyed and the result is a
// null reference. The line width is set because Cairo starts with 2.
CGContextRef AddContext(cairo_t* cr, double width, double height) {
  Ctx* c = new Ctx;
  c->cr = cr;
  c->width = width;
  c->height = height;
  SetBase(cr, height);
  cairo_set_line_width(cr, 1);
  cairo_set_miter_limit(cr, 10);
  uint32_t ref = Contexts().Add(c);
  if (!ref) {
    cairo_destroy(cr);
    delete c;
  }
  return CGContextRef(ref);
}

// The radius of each box pass of a blur.
int BoxRadius(double blur) {
  // Three box passes of width 2r + 1 have a joint variance of ((2r + 1)^2 - 1) / 4; setting that
  // equal to sigma squared and solving for r gives the line below. A blur of 10 has sigma 5 and r
  // = 4.52, rounded to 5; a blur of 1 gives 0, no blurring at all.
  double sigma = blur / 2;
  return int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
}

// Box blur of an A8 image's rows and columns, three passes: close to a
// Gaussian of the given radius.
void BlurAlpha(cairo_surface_t* img, double blur) {
  int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  int stride = cairo_image_surface_get_stride(img);
  uint8_t* data = cairo_image_surface_get_data(img);
  int r = BoxRadius(blur);
  if (r < 1) return;
  // Each pass writes over its input, so it first copies the row or column here; one buffer of the
  // longer side serves both directions.
  std::vector<uint8_t> line(std::max(w, h));
  // A running mean over 2r + 1 samples, with those beyond the ends counted as 0, so the shadow
  // fades at the image's edge. With r = 1, the samples 0 0 90 0 0 become 0 30 30 30 0. The sum
  // slides by one sample a step, so the cost does not grow with the radius.
  auto pass = [&](uint8_t* start, int n, int step) {
    for (int i = 0; i < n; ++i) line[i] = start[size_t(i) * step];
    int sum = 0, width = 2 * r + 1;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? line[i] : 0;
    for (int i = 0; i < n; ++i) {
      start[size_t(i) * step] = uint8_t(sum / width);
      int out = i - r, in = i + r + 1;
      sum += (in < n ? line[in] : 0) - (out >= 0 ? line[out] : 0);
    }
  };
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < h; ++y) pass(data + size_t(y) * stride, w, 1);
    for (int x = 0; x < w; ++x) pass(data + x, h, stride);
  }
}

// The device-space box of what a fill and/or stroke of the current path
// inks, as x1, y1, x2, y2.
struct InkBox {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
InkBox PathInk(cairo_t* cr, bool fill, bool stroke) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The stroke's extents depend on the context's present line width, joins and caps, so those must
  // be set before this is called.
  if (stroke) cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
  else cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  if (fill && stroke) {
    double f1, g1, f2, g2;
    cairo_fill_extents(cr, &f1, &g1, &f2, &g2);
    x1 = std::min(x1, f1), y1 = std::min(y1, g1), x2 = std::max(x2, f2), y2 = std::max(y2, g2);
  }
  // Starts inside out, so the first corner replaces all four values. All four corners are mapped,
  // because under a rotation the extreme device points can come from any of them.
  InkBox box{1e300, 1e300, -1e300, -1e300};
  const double xs[2] = {x1, x2}, ys[2] = {y1, y2};
  for (double x : xs)
    for (double y : ys) {
      double dx = x, dy = y;
      cairo_user_to_device(cr, &dx, &dy);
      box.x1 = std::min(box.x1, dx), box.y1 = std::min(box.y1, dy);
      box.x2 = std::max(box.x2, dx), box.y2 = std::max(box.y2, dy);
    }
  return box;
}

// Draws the soft shadow of a group (in device space) under it.
void DrawShadow(Ctx* c, cairo_pattern_t* group) {
  cairo_t* cr = c->cr;
  const GState& st = c->st;
  double pad = st.shadowBlur + 2;
  double x1, y1, x2, y2;
  // The identity matrix makes the clip extents come back in device units; the restore puts the
  // drawing matrix back straight away.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  // What may be in the group: the clip, less what lies outside the surface.
  x1 = std::max(x1, 0.0) - pad;
  y1 = std::max(y1, 0.0) - pad;
  x2 = std::min(x2, c->width) + pad;
  y2 = std::min(y2, c->height) + pad;
  int ix = int(std::floor(x1)), iy = int(std::floor(y1));
  int w = int(std::ceil(x2)) - ix, h = int(std::ceil(y2)) - iy;
  // An empty area, or one above 64 million mask pixels, gets no shadow. The product is taken in
  // double, where it cannot overflow as an int would.
  if (w <= 0 || h <= 0 || double(w) * h > 64e6) return;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, -ix, -iy);
  cairo_matrix_t keep;
  // cairo_pop_group gives the pattern a matrix that fits the drawing transform. The mask is laid
  // out in device units instead, so the matrix is swapped for this paint and put back, since
  // Render paints the same group afterwards.
  cairo_pattern_get_matrix(group, &keep);
  // The group is laid out in device space; sample it there.
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  cairo_pattern_set_matrix(group, &identity);
  cairo_set_source(m, group);
  // The mask surface holds alpha alone, so this keeps the group's shape and drops its colours.
  cairo_paint(m);
  cairo_pattern_set_matrix(group, &keep);
  cairo_destroy(m);
  // The flush before and the mark after are Cairo's rule for touching an image's bytes directly;
  // without them it may work from stale pixels.
  cairo_surface_flush(mask);
  BlurAlpha(mask, st.shadowBlur);
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, st.shadowColor[0], st.shadowColor[1], st.shadowColor[2],
                        st.shadowColor[3] * st.alpha);
  // Offsets are in base space, y up: up on the page is down in device rows.
  cairo_mask_surface(cr, mask, ix + st.shadowDx, iy - st.shadowDy);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// Saves the state and clips to where marks inside ink and their shadow can
// fall: the box, as far around it as the blur spreads, and that again moved
// by the shadow's offset. The current path is kept.
void ClipToShadowReach(Ctx* c, const InkBox& ink) {
  cairo_t* cr = c->cr;
  const GState& st = c->st;
  // The path is set aside because clipping consumes it and cairo_save does not cover it.
  cairo_path_t* path = cairo_copy_path(cr);
  // Left open on purpose: Render restores it after the group and its shadow have been painted.
  cairo_save(cr);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  // Each of the three passes can carry ink r pixels further, and 2 are added as slack: a blur of
  // 10 has r = 5 and a reach of 17.
  const double reach = 3.0 * BoxRadius(st.shadowBlur) + 2;
  // Offsets are in base space, y up: up on the page is down in device rows.
  const double dx = st.shadowDx, dy = -st.shadowDy;
  // The offset widens just the side it points to: ink from 100 to 200 with dx 8 and reach 17 gives
  // 83 to 225. The rectangle is then rounded outwards to whole units.
  const double x1 = ink.x1 - reach + std::min(0.0, dx), y1 = ink.y1 - reach + std::min(0.0, dy);
  const double x2 = ink.x2 + reach + std::max(0.0, dx), y2 = ink.y2 + reach + std::max(0.0, dy);
  cairo_rectangle(cr, std::floor(x1), std::floor(y1), std::ceil(x2) - std::floor(x1), std::ceil(y2) - std::floor(y1));
  cairo_clip(cr);
  // The path was copied in the drawing coordinates, so the matrix has to be back before it is
  // added again.
  cairo_set_matrix(cr, &matrix);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

// Runs a painting operation with the state's alpha and shadow. op consumes
// the current path; ink, when known, bounds what it marks, and then the
// group and the blur of its shadow cover only that much of the surface.
template <class Op>
void Render(Ctx* c, Op op, const InkBox* ink = nullptr) {
  cairo_t* cr = c->cr;
  // Nothing can be drawn through a matrix without an inverse. The path is still dropped, as
  // painting would have done, so that it does not leak into the next one.
  if (c->st.singular) {
    cairo_new_path(cr);
    return;
  }
  // The common case draws directly and spares the group, an extra surface as large as the clip.
  if (c->st.alpha >= 1 && !c->st.shadow) {
    op(cr);
    return;
  }
  const bool bounded = ink && c->st.shadow;
  if (bounded) ClipToShadowReach(c, *ink);
  // The group gathers the whole operation at full strength, so that alpha and shadow apply once to
  // the result and not to each mark in it. The shadow goes down first, then the group on top.
  cairo_push_group(cr);
  op(cr);
  cairo_pattern_t* group = cairo_pop_group(cr);
  if (c->st.shadow) DrawShadow(c, group);
  cairo_save(cr);
  cairo_set_source(cr, group);
  cairo_paint_with_alpha(cr, c->st.alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(group);
  // Closes the save that ClipToShadowReach left open, which also lifts its clip.
  if (bounded) cairo_restore(cr);
}

// The source of a fill or stroke: the colour, or the pattern in it. Pattern
// tiles lie on the device pixel grid, row 0 of the pattern at the top.
void SetSource(cairo_t* cr, const double* rgba, bool pattern, const uint8_t* bits) {
  if (!pattern) {
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
    return;
  }
  // ARGB32 pixels hold colour multiplied by alpha, so each channel is scaled before it is packed:
  // full red at alpha 0.5 has alpha 128 and red 128.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_surface_flush(tile);
  uint8_t* data = cairo_image_surface_get_data(tile);
  int stride = cairo_image_surface_get_stride(tile);
  double a = rgba[3];
  auto channel = [a](double v) { return uint32_t(std::lround(v * a * 255)); };
  uint32_t painted = uint32_t(std::lround(a * 255)) << 24 | channel(rgba[0]) << 16 | channel(rgba[1]) << 8 |
                     channel(rgba[2]);
  for (int y = 0; y < 8; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    // The high bit of each byte is the leftmost pixel. With bits 0xF0 the left four pixels are
    // left clear and the right four painted.
    for (int x = 0; x < 8; ++x) row[x] = (bits[y] & (0x80 >> x)) ? 0 : painted;
  }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_matrix_t toDevice;
  cairo_get_matrix(cr, &toDevice);
  // A pattern's matrix leads from drawing coordinates to tile coordinates. With the context's own
  // matrix there, tile coordinates equal device pixels, so the tiles neither scale nor turn with
  // the drawing.
  cairo_pattern_set_matrix(p, &toDevice);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, and the pattern one to the tile, so both
  // can be let go here.
  cairo_pattern_destroy(p);
  cairo_surface_destroy(tile);
}
void SetFillSource(Ctx* c) { SetSource(c->cr, c->st.fill, c->st.fillPattern, c->st.fillBits); }
void SetStrokeSource(Ctx* c) { SetSource(c->cr, c->st.stroke, c->st.strokePattern, c->st.strokeBits); }

// The ink of the current path, worked out only when a shadow needs it.
const InkBox* ShadowInk(Ctx* c, bool fill, bool stroke, InkBox* box) {
  // A null result tells Render that the ink is not bounded; the extents are not worked out when
  // there is no shadow or nothing will be drawn.
  if (!c->st.shadow || c->st.singular) return nullptr;
  *box = PathInk(c->cr, fill, stroke);
  return box;
}

void FillCurrent(Ctx* c, cairo_fill_rule_t rule, bool keep) {
  // Has to come before ShadowInk measures the path, because the fill extents depend on the rule.
  cairo_set_fill_rule(c->cr, rule);
  InkBox box;
  Render(c, [&](cairo_t* cr) {
    SetFillSource(c);
    if (keep) cairo_fill_preserve(cr);
    else cairo_fill(cr);
  }, ShadowInk(c, true, false, &box));
}

void StrokeCurrent(Ctx* c) {
  InkBox box;
  Render(c, [&](cairo_t* cr) {
    SetStrokeSource(c);
    cairo_stroke(cr);
  }, ShadowInk(c, false, true, &box));
}

// A flat ellipse or rectangle: a closed line there and back, so that a
// stroke shows it and a fill paints nothing.
void AddEllipse(cairo_t* cr, CGRect r) {
  double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  if (w == 0 || h == 0) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    return;
  }
  // Cairo transforms points as they are added, so the circle comes out as an ellipse while the
  // restored matrix leaves the pen that strokes it undistorted. The absolute sizes allow negative
  // ones: x 10 with width -4 has centre 8 and radius 2.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, std::fabs(w) / 2, std::fabs(h) / 2);
  // Without this, Cairo would join the current point to the start of the arc with a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Transform(const CGAffineTransform* m, double* x, double* y) {
  if (!m) return;
  // Both results are worked out before either is stored, since each needs the old x and y. A null
  // matrix leaves the point as it is.
  double nx = m->a * *x + m->c * *y + m->tx, ny = m->b * *x + m->d * *y + m->ty;
  *x = nx;
  *y = ny;
}

void AddOps(cairo_t* cr, const PathObj& p) {
  for (const PathOp& op : p.ops) {
    switch (op.kind) {
      case PathOp::kMove: cairo_move_to(cr, op.pts[0], op.pts[1]); break;
      case PathOp::kLine: cairo_line_to(cr, op.pts[0], op.pts[1]); break;
      case PathOp::kCurve:
        cairo_curve_to(cr, op.pts[0], op.pts[1], op.pts[2], op.pts[3], op.pts[4], op.pts[5]);
        break;
      case PathOp::kClose: cairo_close_path(cr); break;
    }
  }
}

// The matrix is applied now and not kept, so later changes to it do not move points already added.
// At most six numbers fit; an empty list, as for a close, transforms nothing.
void AddPathOp(CGPathRef path, PathOp::Kind kind, const CGAffineTransform* m, std::initializer_list<double> pts) {
  PathObj* p = Paths().Get(path.ref);
  if (!p) return;
  PathOp op{kind, {0, 0, 0, 0, 0, 0}};
  int i = 0;
  for (double v : pts) op.pts[i++] = v;
  for (int k = 0; k + 1 < i; k += 2) Transform(m, &op.pts[k], &op.pts[k + 1]);
  p->ops.push_back(op);
}

CGRect RectOf(double x1, double y1, double x2, double y2) {
  return CGRectMake(CGFloat(x1), CGFloat(y1), CGFloat(x2 - x1), CGFloat(y2 - y1));
}

// A context for measuring paths, never drawn on.
cairo_t* Scratch() {
  // One context shared by all calls, with an identity matrix, so extents come back in the path's
  // own units. The 1 x 1 surface is enough because path extents take no account of surface or
  // clip.
  static cairo_t* cr = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* c = cairo_create(s);
    cairo_surface_destroy(s);
    return c;
  }();
  cairo_new_path(cr);
  return cr;
}

void ApplyMatrix(CGContextRef ctx, const cairo_matrix_t& m);   // below, with the CTM calls

}  // namespace

CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return CGRect{{x, y}, {w, h}}; }

// --- contexts -------------------------------------------------------------

namespace {

// A context on the port as QDBeginCGContext gives it, without the port's
// transform (which a kept context takes at each loan instead).
int32_t BeginPortContext(Port port, CGContextRef* out) {
  *out = nullptr;
  PortObj* p = GetPortObj(port);
  if (!p) return -50;
  // An open region or polygon takes precedence over the picture: while either is recorded, the
  // context draws on the port's surface.
  bool recording = p->openPicture && !p->rgnRecorder && !p->openPoly;
  cairo_surface_t* target = PortSurface(p);
  if (recording) {
    cairo_rectangle_t extents = {0, 0, double(p->width), double(p->height)};
    target = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  }
  // A context separate from the port's own, so that Quartz state and the port's drawing state do
  // not disturb each other.
  cairo_t* cr = cairo_create(target);
  // Clipped as the port is: its cairo context carries clip and visible regions.
  cairo_t* portCr = GetPortCairo(port);
  cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(portCr);
  if (clips->status == CAIRO_STATUS_SUCCESS) {
    cairo_matrix_t local;
    cairo_get_matrix(portCr, &local);
    for (int i = 0; i < clips->num_rectangles; ++i) {
      const cairo_rectangle_t& b = clips->rectangles[i];
      double x = b.x, y = b.y;
      // The rectangles are in the port's local coordinates, while the new context still counts
      // surface units. With origin (h 10, v 20) a corner at (10, 20) becomes (0, 0); the matrix
      // only shifts, so sizes stay. An empty list leaves an empty path, and the clip then shuts
      // out everything.
      cairo_matrix_transform_point(&local, &x, &y);
      cairo_rectangle(cr, x, y, b.width, b.height);
    }
    cairo_clip(cr);
  }
  cairo_rectangle_list_destroy(clips);
  *out = AddContext(cr, p->width, p->height);
  if (recording) {
    if (Ctx* c = Get(*out)) {
      // The context takes its own reference, so the local one can be dropped below whether or not
      // the context was made.
      c->recording = cairo_surface_reference(target);
      c->pictPort = port.ref;
      c->pictHandle = p->openPicture;
      // Noted now, because the port's origin may have moved by the time the drawing is written to
      // the picture.
      c->pictOrigin = Point{p->rec.portRect.top, p->rec.portRect.left};
    }
    cairo_surface_destroy(target);
  }
  return *out ? 0 : -108;
}

}  // namespace

namespace {

// What a context on the port starts with: the port's transform, then its
// clip in local coordinates.
void StartAsThePortSays(const PortObj* p, CGContextRef ctx) {
  if (p->hasCGTransform) ApplyMatrix(ctx, p->cgTransform);
  if (p->hasCGClip) {
    const CGFloat l = p->rec.portRect.left, t = p->rec.portRect.top;
    // The clip rectangle is given relative to the port's origin, so the space is shifted for the
    // clip and shifted back. The clip itself stays where it was set, and it is turned by the
    // transform applied before it.
    CGContextTranslateCTM(ctx, -l, t);
    CGContextClipToRect(ctx, CGRectMake(p->cgClip[0], p->cgClip[1], p->cgClip[2], p->cgClip[3]));
    CGContextTranslateCTM(ctx, l, -t);
  }
}

}  // namespace

int32_t QDBeginCGContext(Port port, CGContextRef* out) {
  const int32_t err = BeginPortContext(port, out);
  if (err == 0) {
    if (const PortObj* p = GetPortObj(port)) StartAsThePortSays(p, *out);
  }
  return err;
}

int32_t QDEndCGContext(Port port, CGContextRef* ctx) {
  // A null, stale or already ended context gives -50 and leaves the caller's reference as it is;
  // on success that reference is cleared.
  if (!IsPort(port) || !ctx || !IsCGContext(*ctx)) return -50;
  CGContextFlush(*ctx);
  CGContextRelease(*ctx);
  *ctx = nullptr;
  return 0;
}

// --- kept contexts ------------------------------------------------------
// While keeping is on, the context lent for a port stays begun between
// borrowers as long as the port's clip and origin stay as they were when it
// was begun; each borrow saves its state and each return puts it back.

namespace {

// The single context kept between borrowers: borrowing for another port replaces it. port and
// clipGeneration say what it was begun for.
struct KeptContext {
  CGContextRef context = nullptr;
  uint32_t port = 0;
  uint32_t clipGeneration = 0;
  size_t depth = 0;          // saves at the borrow, its own included
  double height = 0;         // the context's height at the borrow
  bool lent = false;
};
int gKeeping = 0;
KeptContext gKept;

void DropKeptContext() {
  if (gKept.context) CGContextRelease(gKept.context);
  gKept = KeptContext{};
}

}  // namespace

void BeginKeepingCGContexts() { ++gKeeping; }

// Calls nest: the kept context goes when the outermost End arrives, and an End without a Begin is
// ignored.
void EndKeepingCGContexts() {
  if (gKeeping > 0 && --gKeeping == 0) DropKeptContext();
}

int32_t QDBorrowCGContext(Port port, CGContextRef* out) {
  PortObj* p = GetPortObj(port);
  const bool recording = p && p->openPicture && !p->rgnRecorder && !p->openPoly;
  // Recording ports take their drawing into the picture at the end: never kept.
  if (!gKeeping || !p || recording || gKept.lent) return QDBeginCGContext(port, out);
  // Has to come before the comparison below, or a region edited in place would go unnoticed. A
  // port given a new image or context is numbered anew here too, so a context on the old surface
  // is not lent again.
  ApplyPortClip(port);  // brings the port's clip up to date, numbering it anew if it changed
  if (!gKept.context || !Get(gKept.context) || gKept.port != port.ref ||
      gKept.clipGeneration != p->clipGeneration) {
    DropKeptContext();
    CGContextRef begun;
    if (int32_t err = BeginPortContext(port, &begun)) {
      *out = nullptr;
      return err;
    }
    gKept.context = begun;
    gKept.port = port.ref;
    gKept.clipGeneration = p->clipGeneration;
  }
  Ctx* c = Get(gKept.context);
  // Saved before the port's transform and clip go on, so that returning the context removes them
  // along with the borrower's own changes.
  CGContextSaveGState(gKept.context);
  // Cairo's path is not part of the saved state, so it is cleared at both ends of the loan.
  cairo_new_path(c->cr);
  StartAsThePortSays(p, gKept.context);
  // Counted after the save above: with no other saves it is 1, and the return restores until saved
  // holds 0 again.
  gKept.depth = c->saved.size();
  // SyncCGContextOriginWithPort may change the height during the loan, and the state stack does
  // not cover it.
  gKept.height = c->height;
  gKept.lent = true;
  *out = gKept.context;
  return 0;
}

int32_t QDReturnCGContext(Port port, CGContextRef* ctx) {
  // Contexts begun for one use, such as those of a recording port or a second loan while the kept
  // one is out, end here for good.
  if (!ctx || !gKept.lent || *ctx != gKept.context) return QDEndCGContext(port, ctx);
  Ctx* c = Get(*ctx);
  gKept.lent = false;
  if (!c) {
    // The borrower released the context itself, so there is nothing to restore; the entry is
    // emptied and the next loan begins a new one.
    gKept = KeptContext{};
    *ctx = nullptr;
    return -50;
  }
  // Layers and saves the borrower left open end here, as ending the context would end them.
  while (!c->layers.empty()) CGContextEndTransparencyLayer(*ctx);
  while (c->saved.size() >= gKept.depth && !c->saved.empty()) CGContextRestoreGState(*ctx);
  cairo_new_path(c->cr);
  c->height = gKept.height;
  *ctx = nullptr;
  return 0;
}

void SetPortCGTransform(Port port, const CGAffineTransform* t) {
  PortObj* p = GetPortObj(port);
  if (!p) return;
  // The matrix is copied, and null takes the transform away. Contexts already begun keep what they
  // started with; the next one begun or lent picks this up.
  p->hasCGTransform = t != nullptr;
  if (t) cairo_matrix_init(&p->cgTransform, t->a, t->b, t->c, t->d, t->tx, t->ty);
  else cairo_matrix_init_identity(&p->cgTransform);
}

void SetPortCGClip(Port port, const CGRect* local) {
  PortObj* p = GetPortObj(port);
  if (!p) return;
  p->hasCGClip = local != nullptr;
  if (local) {
    p->cgClip[0] = local->origin.x, p->cgClip[1] = local->origin.y;
    p->cgClip[2] = local->size.width, p->cgClip[3] = local->size.height;
  }
}

bool GetPortCGTransform(Port port, CGAffineTransform* out) {
  const PortObj* p = GetPortObj(port);
  if (!p || !p->hasCGTransform) return false;
  const cairo_matrix_t& m = p->cgTransform;
  *out = CGAffineTransform{CGFloat(m.xx), CGFloat(m.yx), CGFloat(m.xy), CGFloat(m.yy), CGFloat(m.x0), CGFloat(m.y0)};
  return true;
}

bool GetPortDeviceTransform(Port port, cairo_matrix_t* out) {
  const PortObj* p = GetPortObj(port);
  if (!p || !p->hasCGTransform) return false;
  // Flipped into the contexts' space, turned there, and flipped back.
  cairo_matrix_t flip, half;
  // Maps y to height - y and is its own inverse. cairo_matrix_multiply applies its first matrix
  // first, so the order is flip, transform, flip. At height 200 with a transform moving up by 10,
  // y 50 goes to 150, 160 and then 40: ten rows higher.
  cairo_matrix_init(&flip, 1, 0, 0, -1, 0, p->height);
  cairo_matrix_multiply(&half, &flip, &p->cgTransform);
  cairo_matrix_multiply(out, &half, &flip);
  return true;
}

void SyncCGContextOriginWithPort(CGContextRef ctx, Port port) {
  Ctx* c = Get(ctx);
  PortObj* p = GetPortObj(port);
  if (!c || !p) return;
  // Puts the base space back with the port's present height and drops all transforms made since.
  // The context's clip stays. A fresh matrix can be inverted, so drawing is allowed again.
  c->height = p->height;
  SetBase(c->cr, c->height);
  c->st.singular = false;
}

CGContextRef CGContextCreateForSurface(cairo_surface_t* surface, double width, double height) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || width <= 0 || height <= 0)
    return nullptr;
  // The Cairo context takes its own reference to the surface, so the caller keeps and releases its
  // own as before.
  return AddContext(cairo_create(surface), width, height);
}

void CGContextRelease(CGContextRef ctx) {
  // Taken out of the table first, so the reference is already dead while the rest is wound up.
  Ctx* c = Contexts().Remove(ctx.ref);
  if (!c) return;
  // Layers left open are closed so that their drawing is not lost.
  while (!c->layers.empty()) {
    cairo_pop_group_to_source(c->cr);
    cairo_paint(c->cr);
    c->layers.pop_back();
  }
  cairo_surface_flush(cairo_get_target(c->cr));
  cairo_destroy(c->cr);
  if (c->recording) {
    // Into the picture it was begun for, if that is still being recorded.
    PortObj* p = GetPortObj(Port(c->pictPort));
    // A closed picture, or another one opened since, has a different handle, and then the drawing
    // is dropped. The Cairo context is destroyed before this, so the recording is complete when it
    // is read.
    if (p && p->openPicture == c->pictHandle) PictQuartz(p, c->recording, c->pictOrigin);
    cairo_surface_destroy(c->recording);
  }
  delete c;
}

bool IsCGContext(CGContextRef ctx) { return Get(ctx) != nullptr; }

cairo_t* CGContextCairo(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  return c ? c->cr : nullptr;
}

void CGContextFlush(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) cairo_surface_flush(cairo_get_target(c->cr));
}

// --- state ------------------------------------------------------------------

void CGContextSaveGState(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  if (!c) return;
  // Cairo saves its matrix, clip and line settings, while saved takes what Cairo does not know of;
  // RestoreGState has to undo both.
  cairo_save(c->cr);
  c->saved.push_back(c->st);
}

void CGContextRestoreGState(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  // A restore with nothing saved (or one past the current layer's begin)
  // would put Cairo in an error state for good; it is ignored.
  size_t floor = c && !c->layers.empty() ? c->layers.back().second : 0;
  // With a layer begun at two saves the floor is 2, so a restore inside it works from three saves
  // down to two and then does nothing.
  if (!c || c->saved.size() <= floor) return;
  cairo_restore(c->cr);
  c->st = c->saved.back();
  c->saved.pop_back();
}

int CGContextStateDepth(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  return c ? int(c->saved.size()) : 0;
}

namespace {
void ApplyMatrix(CGContextRef ctx, const cairo_matrix_t& m) {
  Ctx* c = Get(ctx);
  if (!c || c->st.singular) return;
  cairo_matrix_t now, next;
  cairo_get_matrix(c->cr, &now);
  // The new matrix goes in front of the present one, so it acts first on coordinates: after a
  // translate and then a scale, points are scaled and then moved.
  cairo_matrix_multiply(&next, &m, &now);
  // A copy, since cairo_matrix_invert overwrites its argument. Setting a matrix without an inverse
  // would put the Cairo context into a lasting error state, so a scale by 0 only raises the flag
  // and leaves the last good matrix. The flag goes with a restore to an earlier state or with
  // SyncCGContextOriginWithPort. An infinite or NaN entry makes the sum non-finite, so one test
  // covers all six.
  cairo_matrix_t probe = next;
  if (cairo_matrix_invert(&probe) != CAIRO_STATUS_SUCCESS || !std::isfinite(next.xx + next.yx + next.xy +
                                                                              next.yy + next.x0 + next.y0)) {
    c->st.singular = true;
    return;
  }
  cairo_set_matrix(c->cr, &next);
}
}  // namespace

void CGContextTranslateCTM(CGContextRef ctx, CGFloat tx, CGFloat ty) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, tx, ty);
  ApplyMatrix(ctx, m);
}
void CGContextScaleCTM(CGContextRef ctx, CGFloat sx, CGFloat sy) {
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  ApplyMatrix(ctx, m);
}
void CGContextRotateCTM(CGContextRef ctx, CGFloat radians) {
  cairo_matrix_t m;
  cairo_matrix_init_rotate(&m, radians);
  ApplyMatrix(ctx, m);
}
void CGContextConcatCTM(CGContextRef ctx, const CGAffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  ApplyMatrix(ctx, m);
}

void CGContextSetLineWidth(CGContextRef ctx, CGFloat width) {
  if (Ctx* c = Get(ctx)) cairo_set_line_width(c->cr, std::max<CGFloat>(width, 0));
}
void CGContextSetLineCap(CGContextRef ctx, CGLineCap cap) {
  // Indexed by the cap number, so the order of the entries matters; numbers outside 0 to 2 leave
  // the present cap in place.
  static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  if (Ctx* c = Get(ctx); c && cap >= 0 && cap <= 2) cairo_set_line_cap(c->cr, caps[cap]);
}
void CGContextSetLineJoin(CGContextRef ctx, CGLineJoin join) {
  static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  if (Ctx* c = Get(ctx); c && join >= 0 && join <= 2) cairo_set_line_join(c->cr, joins[join]);
}
void CGContextSetMiterLimit(CGContextRef ctx, CGFloat limit) {
  if (Ctx* c = Get(ctx)) cairo_set_miter_limit(c->cr, std::max<CGFloat>(limit, 1));
}
void CGContextSetLineDash(CGContextRef ctx, CGFloat phase, const CGFloat* lengths, int count) {
  Ctx* c = Get(ctx);
  if (!c) return;
  std::vector<double> dashes;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; lengths && i < count; ++i) {
    dashes.push_back(lengths[i]);
    anyPositive = anyPositive || lengths[i] > 0;
    anyNegative = anyNegative || lengths[i] < 0;
  }
  // Cairo refuses all-zero or negative lengths; those draw solid.
  if (!anyPositive || anyNegative) dashes.clear();
  // An empty list turns dashing off, which is also what null lengths come to. Lengths 4, 0 are
  // passed on, as one of them is positive, while 0, 0 draws solid.
  cairo_set_dash(c->cr, dashes.data(), int(dashes.size()), phase);
}
namespace {
void SetColor(CGColorInfo* info, double* drawn, const CGColorInfo& from) {
  *info = from;
  std::copy(from.rgba, from.rgba + 4, drawn);
}
// Keeps the colour twice: info as the space resolved it, for callers that ask, and drawn as the
// plain RGBA that Cairo gets.
void SetColorIn(uint32_t space, CGColorInfo* info, double* drawn, const CGFloat* components) {
  ResolveColor(CGColorSpaceRef(space), components, info);
  std::copy(info->rgba, info->rgba + 4, drawn);
}
// The colour a space starts with: black, or full tint of DeviceN.
void SetInitialColor(uint32_t space, CGColorInfo* info, double* drawn) {
  static const CGFloat kBlack[5] = {0, 0, 0, 1, 1}, kCMYKBlack[5] = {0, 0, 0, 1, 1},
                       kFullTint[2] = {1, 1};
  CGColorSpaceModel m = CGColorSpaceGetModel(CGColorSpaceRef(space));
  SetColorIn(space, info, drawn,
             m == kCGColorSpaceModelDeviceN ? kFullTint : m == kCGColorSpaceModelCMYK ? kCMYKBlack : kBlack);
}
}  // namespace

void CGContextSetRGBFillColor(CGContextRef ctx, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  if (Ctx* c = Get(ctx)) {
    // A plain colour ends an earlier pattern; the setters for colour spaces and colours below do
    // the same.
    c->st.fillPattern = false;
    const CGFloat v[4] = {r, g, b, a};
    // The space changes along with the colour, so components given later to CGContextSetFillColor
    // are read as RGB.
    c->st.fillSpace = CGColorSpaceCreateInternalRGB().ref;
    SetColorIn(c->st.fillSpace, &c->st.fillInfo, c->st.fill, v);
  }
}
void CGContextSetRGBStrokeColor(CGContextRef ctx, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  if (Ctx* c = Get(ctx)) {
    c->st.strokePattern = false;
    const CGFloat v[4] = {r, g, b, a};
    c->st.strokeSpace = CGColorSpaceCreateInternalRGB().ref;
    SetColorIn(c->st.strokeSpace, &c->st.strokeInfo, c->st.stroke, v);
  }
}
void CGContextSetFillColorSpace(CGContextRef ctx, CGColorSpaceRef space) {
  if (Ctx* c = Get(ctx)) {
    c->st.fillPattern = false;
    c->st.fillSpace = space.ref;
    // Choosing a space also resets the colour, since components of the old space would mean
    // nothing in the new one.
    SetInitialColor(space.ref, &c->st.fillInfo, c->st.fill);
  }
}
void CGContextSetStrokeColorSpace(CGContextRef ctx, CGColorSpaceRef space) {
  if (Ctx* c = Get(ctx)) {
    c->st.strokePattern = false;
    c->st.strokeSpace = space.ref;
    SetInitialColor(space.ref, &c->st.strokeInfo, c->st.stroke);
  }
}
void CGContextSetFillColor(CGContextRef ctx, const CGFloat* components) {
  Ctx* c = Get(ctx);
  if (c && components) {
    c->st.fillPattern = false;
    // Components are read in the space last set, so the caller has to pass as many as that space
    // calls for.
    SetColorIn(c->st.fillSpace, &c->st.fillInfo, c->st.fill, components);
  }
}
void CGContextSetStrokeColor(CGContextRef ctx, const CGFloat* components) {
  Ctx* c = Get(ctx);
  if (c && components) {
    c->st.strokePattern = false;
    SetColorIn(c->st.strokeSpace, &c->st.strokeInfo, c->st.stroke, components);
  }
}
void CGContextSetFillColorWithColor(CGContextRef ctx, CGColorRef color) {
  Ctx* c = Get(ctx);
  CGColorInfo info;
  if (c && ColorInfoOf(color, &info)) {
    c->st.fillPattern = false;
    SetColor(&c->st.fillInfo, c->st.fill, info);
  }
}
void CGContextSetStrokeColorWithColor(CGContextRef ctx, CGColorRef color) {
  Ctx* c = Get(ctx);
  CGColorInfo info;
  if (c && ColorInfoOf(color, &info)) {
    c->st.strokePattern = false;
    SetColor(&c->st.strokeInfo, c->st.stroke, info);
  }
}
bool CGContextGetFillColorInfo(CGContextRef ctx, CGColorInfo* out) {
  Ctx* c = Get(ctx);
  if (!c || !out) return false;
  *out = c->st.fillInfo;
  return true;
}
bool CGContextGetStrokeColorInfo(CGContextRef ctx, CGColorInfo* out) {
  Ctx* c = Get(ctx);
  if (!c || !out) return false;
  *out = c->st.strokeInfo;
  return true;
}
void CGContextSetGrayFillColor(CGContextRef ctx, CGFloat gray, CGFloat a) {
  CGContextSetRGBFillColor(ctx, gray, gray, gray, a);
}
void CGContextSetGrayStrokeColor(CGContextRef ctx, CGFloat gray, CGFloat a) {
  CGContextSetRGBStrokeColor(ctx, gray, gray, gray, a);
}
void CGContextSetFillPattern8(CGContextRef ctx, const uint8_t bits[8], const CGFloat rgba[4]) {
  Ctx* c = Get(ctx);
  if (!c || !bits || !rgba) return;
  // Comes before the flag is set, because the colour setter clears it.
  CGContextSetRGBFillColor(ctx, rgba[0], rgba[1], rgba[2], rgba[3]);
  c->st.fillPattern = true;
  std::copy(bits, bits + 8, c->st.fillBits);
}
void CGContextSetStrokePattern8(CGContextRef ctx, const uint8_t bits[8], const CGFloat rgba[4]) {
  Ctx* c = Get(ctx);
  if (!c || !bits || !rgba) return;
  CGContextSetRGBStrokeColor(ctx, rgba[0], rgba[1], rgba[2], rgba[3]);
  c->st.strokePattern = true;
  std::copy(bits, bits + 8, c->st.strokeBits);
}
void CGContextSetAlpha(CGContextRef ctx, CGFloat alpha) {
  // Held to 0 to 1. It comes on top of a colour's own alpha: a fill at 0.5 with this at 0.5 is
  // laid down at 0.25.
  if (Ctx* c = Get(ctx)) c->st.alpha = std::min<CGFloat>(1, std::max<CGFloat>(0, alpha));
}
void CGContextSetShouldAntialias(CGContextRef ctx, bool on) {
  if (Ctx* c = Get(ctx)) cairo_set_antialias(c->cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}
void CGContextSetShadowWithColor(CGContextRef ctx, CGSize offset, CGFloat blur, const CGFloat* rgba) {
  Ctx* c = Get(ctx);
  if (!c) return;
  c->st.shadow = true;
  c->st.shadowDx = offset.width;
  c->st.shadowDy = offset.height;
  c->st.shadowBlur = std::max<CGFloat>(0, blur);
  double def[4] = {0, 0, 0, 1.0 / 3};
  // Without a colour the shadow is black at one third. Offsets are stored as given and used in
  // base space, so scaling or turning the context does not change them.
  for (int i = 0; i < 4; ++i) c->st.shadowColor[i] = rgba ? rgba[i] : def[i];
  if (rgba && rgba[3] <= 0) c->st.shadow = false;   // a clear colour turns the shadow off
}
void CGContextSetShadow(CGContextRef ctx, CGSize offset, CGFloat blur) {
  CGContextSetShadowWithColor(ctx, offset, blur, nullptr);
}

// --- the current path -------------------------------------------------------

void CGContextBeginPath(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) cairo_new_path(c->cr);
}
void CGContextMoveToPoint(CGContextRef ctx, CGFloat x, CGFloat y) {
  if (Ctx* c = Get(ctx)) cairo_move_to(c->cr, x, y);
}
void CGContextAddLineToPoint(CGContextRef ctx, CGFloat x, CGFloat y) {
  if (Ctx* c = Get(ctx)) cairo_line_to(c->cr, x, y);
}
void CGContextAddCurveToPoint(CGContextRef ctx, CGFloat c1x, CGFloat c1y, CGFloat c2x, CGFloat c2y, CGFloat x,
                              CGFloat y) {
  if (Ctx* c = Get(ctx)) cairo_curve_to(c->cr, c1x, c1y, c2x, c2y, x, y);
}
void CGContextAddRect(CGContextRef ctx, CGRect r) {
  if (Ctx* c = Get(ctx)) cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
}
void CGContextAddEllipseInRect(CGContextRef ctx, CGRect r) {
  if (Ctx* c = Get(ctx)) AddEllipse(c->cr, r);
}
void CGContextAddArc(CGContextRef ctx, CGFloat x, CGFloat y, CGFloat radius, CGFloat a0, CGFloat a1,
                     int clockwise) {
  Ctx* c = Get(ctx);
  if (!c || radius < 0) return;
  // y is up: anti-clockwise is the way of increasing angles.
  if (clockwise) cairo_arc_negative(c->cr, x, y, radius, a0, a1);
  else cairo_arc(c->cr, x, y, radius, a0, a1);
}
void CGContextClosePath(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) cairo_close_path(c->cr);
}
void CGContextAddPath(CGContextRef ctx, CGPathRef path) {
  Ctx* c = Get(ctx);
  PathObj* p = Paths().Get(path.ref);
  if (c && p) AddOps(c->cr, *p);
}
bool CGContextIsPathEmpty(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  if (!c) return true;
  cairo_path_t* path = cairo_copy_path(c->cr);
  bool empty = path->num_data == 0;
  // Cairo allocates the copy, so it is freed before returning. A reference without a context
  // counts as an empty path.
  cairo_path_destroy(path);
  return empty;
}
CGRect CGContextGetPathBoundingBox(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  // The extents are in the present drawing coordinates, so a transform made after the path was
  // built changes the answer.
  if (!c || CGContextIsPathEmpty(ctx)) return CGRectMake(0, 0, 0, 0);
  double x1, y1, x2, y2;
  cairo_path_extents(c->cr, &x1, &y1, &x2, &y2);
  return RectOf(x1, y1, x2, y2);
}

// --- painting ----------------------------------------------------------------

void CGContextFillPath(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) FillCurrent(c, CAIRO_FILL_RULE_WINDING, false);
}
void CGContextEOFillPath(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) FillCurrent(c, CAIRO_FILL_RULE_EVEN_ODD, false);
}
void CGContextStrokePath(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) StrokeCurrent(c);
}
void CGContextDrawPath(CGContextRef ctx, CGPathDrawingMode mode) {
  Ctx* c = Get(ctx);
  if (!c) return;
  switch (mode) {
    case kCGPathFill: return FillCurrent(c, CAIRO_FILL_RULE_WINDING, false);
    case kCGPathEOFill: return FillCurrent(c, CAIRO_FILL_RULE_EVEN_ODD, false);
    case kCGPathStroke: return StrokeCurrent(c);
    case kCGPathFillStroke:
    case kCGPathEOFillStroke: {
      cairo_fill_rule_t rule = mode == kCGPathFillStroke ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
      // One group, so that a shadow falls once under fill and stroke.
      cairo_set_fill_rule(c->cr, rule);
      InkBox box;
      Render(c, [&](cairo_t* cr) {
        // The fill keeps the path so that the stroke can use it, and the stroke then consumes it.
        // The stroke comes second and covers the inner half of the line's width over the fill.
        SetFillSource(c);
        cairo_fill_preserve(cr);
        SetStrokeSource(c);
        cairo_stroke(cr);
      }, ShadowInk(c, true, true, &box));
      return;
    }
  }
}
void CGContextFillRect(CGContextRef ctx, CGRect r) {
  // The rectangle replaces whatever path was being built, and painting uses it up, so the current
  // path is empty afterwards.
  CGContextBeginPath(ctx);
  CGContextAddRect(ctx, r);
  CGContextFillPath(ctx);
}
void CGContextStrokeRect(CGContextRef ctx, CGRect r) {
  CGContextBeginPath(ctx);
  CGContextAddRect(ctx, r);
  CGContextStrokePath(ctx);
}
void CGContextFillEllipseInRect(CGContextRef ctx, CGRect r) {
  CGContextBeginPath(ctx);
  CGContextAddEllipseInRect(ctx, r);
  CGContextFillPath(ctx);
}
void CGContextStrokeEllipseInRect(CGContextRef ctx, CGRect r) {
  CGContextBeginPath(ctx);
  CGContextAddEllipseInRect(ctx, r);
  CGContextStrokePath(ctx);
}
void CGContextClearRect(CGContextRef ctx, CGRect r) {
  Ctx* c = Get(ctx);
  // Goes to Cairo directly and not through Render, so neither alpha nor shadow affects the
  // clearing.
  if (!c || c->st.singular) return;
  cairo_t* cr = c->cr;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
  // A surface without an alpha channel cannot become transparent and would turn black, so it is
  // made white instead.
  if (cairo_surface_get_content(cairo_get_target(cr)) == CAIRO_CONTENT_COLOR) {
    cairo_set_source_rgb(cr, 1, 1, 1);
  } else {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}
void CGContextClip(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) {
    cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
    // Uses up the path and narrows the present clip; to widen it again, the state saved before has
    // to be restored.
    cairo_clip(c->cr);
  }
}
void CGContextEOClip(CGContextRef ctx) {
  if (Ctx* c = Get(ctx)) {
    cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(c->cr);
  }
}
void CGContextClipToRect(CGContextRef ctx, CGRect r) {
  Ctx* c = Get(ctx);
  if (!c) return;
  cairo_new_path(c->cr);
  cairo_rectangle(c->cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
  CGContextClip(ctx);
}

void CGContextBeginTransparencyLayer(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  if (!c) return;
  // Recorded before alpha and shadow are reset below: the end of the layer needs the values it
  // began with, to apply them to the layer as a whole.
  c->layers.push_back({c->st, c->saved.size()});
  cairo_push_group(c->cr);
  // Inside the layer, drawing starts without alpha or shadow.
  c->st.alpha = 1;
  c->st.shadow = false;
}

void CGContextEndTransparencyLayer(CGContextRef ctx) {
  Ctx* c = Get(ctx);
  if (!c || c->layers.empty()) return;
  // Saves left open inside the layer end with it.
  while (c->saved.size() > c->layers.back().second) CGContextRestoreGState(ctx);
  // The open saves have to be gone by now, since Cairo expects the group on top of its stack.
  // Popping it also brings back the matrix and clip from the layer's begin.
  cairo_pattern_t* group = cairo_pop_group(c->cr);
  c->st = c->layers.back().first;
  c->layers.pop_back();
  bool singular = c->st.singular;
  // Lowered for this paint, because the layer is already drawn and is placed without regard to the
  // matrix; otherwise Render would discard it. The flag from the layer's begin is put back below.
  c->st.singular = false;
  Render(c, [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_set_source(cr, group);
    cairo_paint(cr);
  });
  c->st.singular = singular;
  cairo_pattern_destroy(group);
}

bool RenderInContext(CGContextRef ctx, void (*draw)(cairo_t* cr, void* data), void* data) {
  Ctx* c = Get(ctx);
  if (!c) return false;
  // Lets other drawing code share the context's alpha and shadow. The callback's changes of state
  // are undone, and the path is emptied before and after it. Under a matrix without an inverse
  // draw is not called, though the result is still true.
  Render(c, [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_save(cr);
    draw(cr, data);
    cairo_restore(cr);
    cairo_new_path(cr);
  });
  return true;
}

// --- paths ------------------------------------------------------------------

CGPathRef CGPathCreateMutable() {
  PathObj* p = new PathObj;
  uint32_t ref = Paths().Add(p);
  if (!ref) delete p;
  return CGPathRef(ref);
}
void CGPathRelease(CGPathRef path) { delete Paths().Remove(path.ref); }
void CGPathMoveToPoint(CGPathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  AddPathOp(path, PathOp::kMove, m, {x, y});
}
void CGPathAddLineToPoint(CGPathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  AddPathOp(path, PathOp::kLine, m, {x, y});
}
void CGPathAddCurveToPoint(CGPathRef path, const CGAffineTransform* m, CGFloat c1x, CGFloat c1y, CGFloat c2x,
                           CGFloat c2y, CGFloat x, CGFloat y) {
  AddPathOp(path, PathOp::kCurve, m, {c1x, c1y, c2x, c2y, x, y});
}
void CGPathAddRect(CGPathRef path, const CGAffineTransform* m, CGRect r) {
  double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  // Each corner is transformed by itself, so under a rotation this stores a turned rectangle and
  // not its bounding box.
  AddPathOp(path, PathOp::kMove, m, {x, y});
  AddPathOp(path, PathOp::kLine, m, {x + w, y});
  AddPathOp(path, PathOp::kLine, m, {x + w, y + h});
  AddPathOp(path, PathOp::kLine, m, {x, y + h});
  AddPathOp(path, PathOp::kClose, m, {});
}
void CGPathAddEllipseInRect(CGPathRef path, const CGAffineTransform* m, CGRect r) {
  double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  if (w == 0 || h == 0) {
    AddPathOp(path, PathOp::kMove, m, {x, y});
    AddPathOp(path, PathOp::kLine, m, {x + w, y + h});
    AddPathOp(path, PathOp::kClose, m, {});
    return;
  }
  // Four cubic quarters, the usual circle constant.
  const double k = 0.5522847498;
  // The path starts at the right-hand point and runs through four quarters. For a circle 100 wide,
  // rx is 50 and the control points lie about 27.6 from the ends of each quarter. Negative sizes
  // keep the centre and reverse the signs of the radii.
  double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
  AddPathOp(path, PathOp::kMove, m, {cx + rx, cy});
  AddPathOp(path, PathOp::kCurve, m, {cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry});
  AddPathOp(path, PathOp::kCurve, m, {cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy});
  AddPathOp(path, PathOp::kCurve, m, {cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry});
  AddPathOp(path, PathOp::kCurve, m, {cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy});
  AddPathOp(path, PathOp::kClose, m, {});
}
CGRect CGPathGetBoundingBox(CGPathRef path) {
  PathObj* p = Paths().Get(path.ref);
  if (!p || p->ops.empty()) return CGRectMake(0, 0, 0, 0);
  double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
  for (const PathOp& op : p->ops) {
    // Counts control points too, so the box can be larger than the curve: from (0, 0) by (0, 100)
    // and (100, 100) to (100, 0) it is 100 high, though the curve reaches 75.
    // CGPathGetPathBoundingBox gives the tight box.
    int n = op.kind == PathOp::kCurve ? 3 : op.kind == PathOp::kClose ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      x1 = std::min(x1, op.pts[2 * i]);
      x2 = std::max(x2, op.pts[2 * i]);
      y1 = std::min(y1, op.pts[2 * i + 1]);
      y2 = std::max(y2, op.pts[2 * i + 1]);
    }
  }
  return RectOf(x1, y1, x2, y2);
}
CGRect CGPathGetPathBoundingBox(CGPathRef path) {
  PathObj* p = Paths().Get(path.ref);
  if (!p || p->ops.empty()) return CGRectMake(0, 0, 0, 0);
  cairo_t* cr = Scratch();
  AddOps(cr, *p);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  // Empties the shared context, so the path's data is not held until the next measurement.
  cairo_new_path(cr);
  return RectOf(x1, y1, x2, y2);
}

// --- shadings ---------------------------------------------------------------

CGFunctionRef CGFunctionCreate(void* info, int components, CGFunctionEvaluate evaluate,
                               CGFunctionReleaseInfo release) {
  // When creation fails, here or at the table, release is not called, so info still belongs to the
  // caller.
  if (!evaluate || components < 1 || components > 5) return nullptr;
  FunctionObj* f = new FunctionObj{info, components, evaluate, release};
  uint32_t ref = Functions().Add(f);
  if (!ref) delete f;
  return CGFunctionRef(ref);
}

bool EvaluateFunction(CGFunctionRef fn, CGFloat t, CGFloat* out, int* count) {
  FunctionObj* f = Functions().Get(fn.ref);
  if (!f) return false;
  // out needs room for eight values, whatever the function's count; those it does not write are 0.
  std::fill(out, out + 8, CGFloat(0));
  f->evaluate(f->info, &t, out);
  *count = f->components;
  return true;
}

void CGFunctionRelease(CGFunctionRef fn) {
  FunctionObj* f = Functions().Remove(fn.ref);
  if (!f) return;
  // The caller's info is released once, here: the reference left the table above, so a second call
  // finds nothing.
  if (f->release) f->release(f->info);
  delete f;
}

namespace {
// The function sampled into gradient stops: enough that the steps are
// finer than an 8-bit colour step for any smooth function.
std::vector<std::array<double, 5>> Sample(FunctionObj* f) {
  const int kStops = 256;
  std::vector<std::array<double, 5>> stops;
  for (int i = 0; i < kStops; ++i) {
    // Dividing by 255 puts the first sample exactly at 0 and the last at 1, so both end colours
    // are met.
    CGFloat t = CGFloat(i) / (kStops - 1), out[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    f->evaluate(f->info, &t, out);
    double r, g, b, a;
    if (f->components == 4) {
      r = out[0], g = out[1], b = out[2], a = out[3];
    } else {  // device CMYK, uncalibrated
      // Ink takes away light, and black dims all three channels: cyan 0.5 with black 0.2 gives red
      // 0.5 x 0.8 = 0.4. The fifth component is the alpha.
      r = (1 - out[0]) * (1 - out[3]);
      g = (1 - out[1]) * (1 - out[3]);
      b = (1 - out[2]) * (1 - out[3]);
      a = out[4];
    }
    auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
    stops.push_back({double(t), clamp(r), clamp(g), clamp(b), clamp(a)});
  }
  return stops;
}

// Takes ownership of s and deletes it whenever no shading comes out. The function runs here, 256
// times, and not when the shading is drawn.
CGShadingRef AddShading(ShadingObj* s, CGFunctionRef fn) {
  FunctionObj* f = Functions().Get(fn.ref);
  if (!f || f->components < 4) {   // shadings take RGBA or CMYKA
    delete s;
    return nullptr;
  }
  s->stops = Sample(f);
  uint32_t ref = Shadings().Add(s);
  if (!ref) delete s;
  return CGShadingRef(ref);
}
}  // namespace

CGShadingRef CGShadingCreateAxial(CGPoint a, CGPoint b, CGFunctionRef f, bool extendStart, bool extendEnd) {
  return AddShading(new ShadingObj{false, a.x, a.y, 0, b.x, b.y, 0, extendStart, extendEnd, {}}, f);
}

CGShadingRef CGShadingCreateRadial(CGPoint c0, CGFloat r0, CGPoint c1, CGFloat r1, CGFunctionRef f,
                                   bool extendStart, bool extendEnd) {
  // Checked before the object is made, so nothing has to be freed.
  if (r0 < 0 || r1 < 0) return nullptr;
  return AddShading(new ShadingObj{true, c0.x, c0.y, r0, c1.x, c1.y, r1, extendStart, extendEnd, {}}, f);
}

void CGShadingRelease(CGShadingRef s) { delete Shadings().Remove(s.ref); }

void CGContextDrawShading(CGContextRef ctx, CGShadingRef sh) {
  Ctx* c = Get(ctx);
  ShadingObj* s = Shadings().Get(sh.ref);
  if (!c || !s) return;
  if (!s->radial && s->x0 == s->x1 && s->y0 == s->y1) return;   // no axis: nothing to shade
  cairo_pattern_t* p = s->radial ? cairo_pattern_create_radial(s->x0, s->y0, s->r0, s->x1, s->y1, s->r1)
                                 : cairo_pattern_create_linear(s->x0, s->y0, s->x1, s->y1);
  // The stops were stored in rising order of offset, and each is passed with its alpha.
  for (const auto& st : s->stops) cairo_pattern_add_color_stop_rgba(p, st[0], st[1], st[2], st[3], st[4]);
  // Cairo extends both ends or neither; one extended end is drawn extended.
  cairo_pattern_set_extend(p, s->extendStart || s->extendEnd ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  // Paints all of the present clip, so the caller clips to the shape to be shaded first. The end
  // points are taken in the drawing coordinates of this moment, not those at the shading's
  // creation.
  Render(c, [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_set_source(cr, p);
    cairo_paint(cr);
  });
  cairo_pattern_destroy(p);
}

}  // namespace gfx
