// Runs of one glyph line shown together. See glyph_runs.h.
//
// Each copy is placed by the same arithmetic, in the same order, as the
// single draw it stands for: the context's transform moved and scaled as
// CGContextTranslateCTM and CGContextScaleCTM do it, flipped upright as
// DrawLayoutText does, the line's start taken through the current point
// (which Cairo keeps in 24.8 fixed point), the glyphs offset from there as
// Pango's Cairo renderer offsets them, and on image surfaces mapped to
// device pixels and rounded as Cairo's glyph compositing rounds them. So
// every copy covers the pixels its own draw would cover.
#include "platform/text/glyph_runs.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct Copy {
  double x0, y0;   // the translation of the copy's transform; its linear part is the run's
  size_t first;    // its first glyph in Run::glyphs
};

struct Run {
  cairo_t* cr = nullptr;
  cairo_scaled_font_t* font = nullptr;   // referenced while the run holds copies
  txt::RGBColor16 color = {0, 0, 0};
  cairo_matrix_t linear;                 // the copies' transform without translation
  std::vector<uint32_t> indices;         // the glyphs of one copy
  std::vector<Copy> copies;
  std::vector<cairo_glyph_t> glyphs;     // user space of each copy's transform
};
Run gRun;

// A point through the matrix, as Cairo transforms it: x or y.
double Apply(const cairo_matrix_t& m, double x, double y, bool wantX) {
  return wantX ? (m.xx * x + m.xy * y) + m.x0 : (m.yx * x + m.yy * y) + m.y0;
}

// A coordinate kept in 24.8 fixed point and read back: rounded to the
// nearest 256th, ties to even.
double ToFixed(double v) {
  const double magic = 6755399441055744.0 / 256;   // 1.5 x 2^52, in 256ths
  return (v + magic) - magic;
}

// What the copies drawn into one context share: its transform scaled for
// the symbols, whether that is flipped upright, and the target's device
// transform.
struct Frame {
  cairo_t* cr = nullptr;
  cairo_surface_t* target = nullptr;
  cairo_matrix_t now;      // the context's transform
  float scale = 0;
  cairo_matrix_t scaled;   // its linear part scaled, as CGContextScaleCTM scales it
  bool flipped = false;
  cairo_matrix_t device, deviceInverse;
  bool deviceIdentity = true;
  // A scaled part without rotation or shear: a copy's inverse is then found
  // as cairo_matrix_invert finds it for such a matrix (the translation
  // negated and multiplied by the reciprocal scales), with the reciprocals
  // taken once for the frame; any other part is inverted by Cairo per copy.
  bool scaleOnly = false, invertible = false;
  double inverseXX = 1, inverseYY = 1;

  bool Fits(cairo_t* c, const cairo_matrix_t& m, float s) const {
    return cr == c && target == cairo_get_group_target(c) && scale == s && now.xx == m.xx && now.yx == m.yx &&
           now.xy == m.xy && now.yy == m.yy && now.x0 == m.x0 && now.y0 == m.y0;
  }
  bool Take(cairo_t* c, const cairo_matrix_t& m, float s) {
    cr = nullptr;
    cairo_matrix_t step, moved = m;
    cairo_matrix_init_scale(&step, s, s);
    cairo_matrix_multiply(&scaled, &step, &moved);
    scaled.x0 = scaled.y0 = 0;
    flipped = scaled.xx * scaled.yy - scaled.xy * scaled.yx < 0;
    scaleOnly = scaled.xy == 0. && scaled.yx == 0.;
    invertible = scaled.xx != 0. && scaled.yy != 0.;
    inverseXX = invertible ? 1. / scaled.xx : 1;
    inverseYY = invertible ? 1. / scaled.yy : 1;
    cairo_surface_t* t = cairo_get_group_target(c);
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(t, &ox, &oy);
    cairo_surface_get_device_scale(t, &sx, &sy);
    cairo_matrix_init(&device, sx, 0, 0, sy, ox, oy);
    deviceInverse = device;
    if (cairo_matrix_invert(&deviceInverse) != CAIRO_STATUS_SUCCESS) return false;
    deviceIdentity = sx == 1 && sy == 1 && ox == 0 && oy == 0;
    cr = c, target = t, now = m, scale = s;
    return true;
  }
};
Frame gFrame;

bool SameLinear(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy;
}

bool Joins(cairo_t* cr, const txt::LineGlyphs& g, const txt::RGBColor16& c, const cairo_matrix_t& m) {
  if (gRun.copies.empty()) return false;
  if (gRun.cr != cr || gRun.font != g.font || gRun.color.red != c.red || gRun.color.green != c.green ||
      gRun.color.blue != c.blue || !SameLinear(gRun.linear, m) || gRun.indices.size() != g.glyphs.size())
    return false;
  for (size_t i = 0; i < g.glyphs.size(); ++i)
    if (gRun.indices[i] != g.glyphs[i].index) return false;
  return true;
}

void Empty() {
  if (gRun.font) cairo_scaled_font_destroy(gRun.font);
  if (gRun.cr) cairo_destroy(gRun.cr);
  gRun.font = nullptr;
  gRun.cr = nullptr;
  gFrame.cr = nullptr;   // kept only while the run holds its context
  gRun.copies.clear();
  gRun.glyphs.clear();
  gRun.indices.clear();
}

void SetColor(cairo_t* cr) {
  cairo_set_source_rgba(cr, gRun.color.red / 65535., gRun.color.green / 65535., gRun.color.blue / 65535., 1.);
}

cairo_matrix_t CopyMatrix(const Copy& c) {
  cairo_matrix_t m = gRun.linear;
  m.x0 = c.x0;
  m.y0 = c.y0;
  return m;
}

size_t GlyphsOf(size_t copy) {
  size_t end = copy + 1 < gRun.copies.size() ? gRun.copies[copy + 1].first : gRun.glyphs.size();
  return end - gRun.copies[copy].first;
}

// One call per copy, each under its own transform: what the copies' own
// draws do.
void ShowOneByOne(cairo_t* cr) {
  for (size_t i = 0; i < gRun.copies.size(); ++i) {
    cairo_matrix_t m = CopyMatrix(gRun.copies[i]);
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    cairo_set_scaled_font(cr, gRun.font);
    SetColor(cr);
    cairo_show_glyphs(cr, &gRun.glyphs[gRun.copies[i].first], int(GlyphsOf(i)));
    cairo_restore(cr);
  }
}

// One call for every copy, in order, under the linear part.
void ShowAtOnce(cairo_t* cr) {
  cairo_matrix_t inverse = gRun.linear;
  inverse.x0 = inverse.y0 = 0;
  cairo_matrix_t linear = inverse;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return ShowOneByOne(cr);
  std::vector<cairo_glyph_t> all(gRun.glyphs);
  for (size_t i = 0; i < gRun.copies.size(); ++i) {
    cairo_matrix_t m = CopyMatrix(gRun.copies[i]);
    for (size_t k = gRun.copies[i].first, n = k + GlyphsOf(i); k < n; ++k) {
      cairo_matrix_transform_point(&m, &all[k].x, &all[k].y);
      cairo_matrix_transform_point(&inverse, &all[k].x, &all[k].y);
    }
  }
  cairo_save(cr);
  cairo_set_matrix(cr, &linear);
  cairo_set_scaled_font(cr, gRun.font);
  SetColor(cr);
  cairo_show_glyphs(cr, all.data(), int(all.size()));
  cairo_restore(cr);
}

// The glyph's coverage as Cairo composites it, and where its top-left
// pixel lies from the glyph's rounded device position.
struct Coverage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> alpha;   // rows of width
  std::vector<int> opaque;      // per row, the start and end of its longest run of full coverage
};

bool GlyphCoverage(uint32_t index, Coverage* out) {
  cairo_matrix_t linear = gRun.linear;
  linear.x0 = linear.y0 = 0;
  cairo_matrix_t inverse = linear;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return false;
  cairo_glyph_t glyph = {index, 0, 0};
  cairo_text_extents_t ext;
  cairo_scaled_font_glyph_extents(gRun.font, &glyph, 1, &ext);
  // The ink box in device pixels, through the transform, with a margin.
  double xs[4] = {ext.x_bearing, ext.x_bearing + ext.width, ext.x_bearing, ext.x_bearing + ext.width};
  double ys[4] = {ext.y_bearing, ext.y_bearing, ext.y_bearing + ext.height, ext.y_bearing + ext.height};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int k = 0; k < 4; ++k) {
    cairo_matrix_transform_distance(&linear, &xs[k], &ys[k]);
    x1 = std::min(x1, xs[k]), x2 = std::max(x2, xs[k]);
    y1 = std::min(y1, ys[k]), y2 = std::max(y2, ys[k]);
  }
  const int pad = 4;
  int ox = int(std::ceil(-x1)) + pad, oy = int(std::ceil(-y1)) + pad;
  int w = ox + int(std::ceil(x2)) + pad, h = oy + int(std::ceil(y2)) + pad;
  if (w <= 0 || h <= 0 || double(w) * h > 16e6) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_matrix(cr, &linear);
  cairo_set_scaled_font(cr, gRun.font);
  double gx = ox, gy = oy;
  cairo_matrix_transform_point(&inverse, &gx, &gy);
  glyph.x = gx, glyph.y = gy;
  cairo_show_glyphs(cr, &glyph, 1);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int l = w, t = h, r = 0, b = 0;
  for (int y = 0; ok && y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (data[size_t(y) * stride + x]) l = std::min(l, x), r = std::max(r, x + 1), t = std::min(t, y), b = std::max(b, y + 1);
  if (ok && r > l) {
    out->left = l - ox, out->top = t - oy, out->width = r - l, out->height = b - t;
    out->alpha.resize(size_t(out->width) * out->height);
    for (int y = t; y < b; ++y)
      std::copy(data + size_t(y) * stride + l, data + size_t(y) * stride + r, &out->alpha[size_t(y - t) * out->width]);
    out->opaque.assign(size_t(2 * out->height), 0);
    for (int y = 0; y < out->height; ++y) {
      const uint8_t* row = &out->alpha[size_t(y) * out->width];
      for (int x = 0, start = 0; x <= out->width; ++x) {
        if (x < out->width && row[x] == 255) continue;
        if (x - start > out->opaque[2 * y + 1] - out->opaque[2 * y]) out->opaque[2 * y] = start, out->opaque[2 * y + 1] = x;
        start = x + 1;
      }
    }
  }
  cairo_surface_destroy(s);
  return ok;
}

// Cairo's product of two matrices, term for term in its order.
cairo_matrix_t Multiply(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  cairo_matrix_t r;
  r.xx = a.xx * b.xx + a.yx * b.xy;
  r.yx = a.xx * b.yx + a.yx * b.yy;
  r.xy = a.xy * b.xx + a.yy * b.xy;
  r.yy = a.xy * b.yx + a.yy * b.yy;
  r.x0 = a.x0 * b.xx + a.y0 * b.xy + b.x0;
  r.y0 = a.x0 * b.yx + a.y0 * b.yy + b.y0;
  return r;
}

int RoundHalfUp(double v) {
  double t = v + 0.5;
  int i = int(t);
  return i > t ? i - 1 : i;
}

bool IsTranslation(const cairo_matrix_t& m) { return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1; }

// Where Cairo's compositing puts a glyph of the copy: its backend position
// (the font's offset, the copy's transform, the device transform), rounded
// half up.
void DevicePixel(const cairo_matrix_t& ctm, const cairo_matrix_t& device, const cairo_matrix_t& font,
                 const cairo_glyph_t& g, int* px, int* py) {
  double x = g.x, y = g.y;
  if (IsTranslation(ctm) && IsTranslation(device)) {
    x += font.x0 + ctm.x0 + device.x0;
    y += font.y0 + ctm.y0 + device.y0;
  } else {
    cairo_matrix_t offset = {1, 0, 0, 1, font.x0, font.y0};
    cairo_matrix_t m = Multiply(Multiply(offset, ctm), device);
    double tx = Apply(m, x, y, true);
    y = Apply(m, x, y, false);
    x = tx;
  }
  *px = RoundHalfUp(x);
  *py = RoundHalfUp(y);
}

// Coverage a over mask bytes d, a + d (1 - a) rounded as an 8-bit paint
// rounds it, for a block of bytes at once. No coverage leaves a byte as it
// is, so a block may reach past the glyph's ink. Every step stays within 16
// bits: d (255 - a) + 128 is at most 65,153.
constexpr int kBlock = 8;
void OverBlock(uint8_t* d, const uint8_t* a) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
  __m128i cover = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), zero);
  __m128i rest = _mm_add_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), cover)), _mm_set1_epi16(0x80));
  __m128i out = _mm_add_epi16(cover, _mm_srli_epi16(_mm_add_epi16(rest, _mm_srli_epi16(rest, 8)), 8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(out, out));
#else
  for (int k = 0; k < kBlock; ++k) {
    unsigned rest = d[k] * (255u - a[k]) + 0x80;
    d[k] = uint8_t(a[k] + ((rest + (rest >> 8)) >> 8));
  }
#endif
}

// The mask the copies are painted into: its bounds in the target's pixels
// and its bytes.
struct CopyMask {
  int l, t, r, b;
  uint8_t* data;
  int stride;
};

// Each copy's top left pixel of ink in the target (places, x then y), and
// the bounds of all their ink widened into l, t, r, b.
std::vector<int> CopyPlaces(const Coverage& glyph, double ox, double oy, int* l, int* t, int* r, int* b) {
  cairo_matrix_t device, font;
  cairo_matrix_init_translate(&device, ox, oy);
  cairo_scaled_font_get_font_matrix(gRun.font, &font);
  std::vector<int> places(2 * gRun.copies.size());
  for (size_t i = 0; i < gRun.copies.size(); ++i) {
    int px, py;
    DevicePixel(CopyMatrix(gRun.copies[i]), device, font, gRun.glyphs[gRun.copies[i].first], &px, &py);
    px += glyph.left, py += glyph.top;
    places[2 * i] = px, places[2 * i + 1] = py;
    *l = std::min(*l, px), *t = std::min(*t, py);
    *r = std::max(*r, px + glyph.width), *b = std::max(*b, py + glyph.height);
  }
  return places;
}

// A copy wholly inside the mask at (px, py): by blocks of the padded rows
// when a row of blocks stays within the mask's row, else by its inked
// pixels.
void StampInside(const CopyMask& m, const Coverage& glyph, int px, int py, const std::vector<uint8_t>& rows,
                 int blocks, const std::vector<std::pair<std::ptrdiff_t, unsigned>>& inked) {
  const int padded = kBlock * blocks;
  uint8_t* at = m.data + std::ptrdiff_t(py - m.t) * m.stride + (px - m.l);
  if (px - m.l + padded <= m.stride) {
    for (int y = 0; y < glyph.height; ++y)
      for (int k = 0; k < blocks; ++k)
        OverBlock(at + std::ptrdiff_t(y) * m.stride + kBlock * k, &rows[size_t(y) * padded + kBlock * k]);
    return;
  }
  for (const auto& [offset, a] : inked) {
    unsigned rest = at[offset] * (255 - a) + 0x80;
    at[offset] = uint8_t(a + ((rest + (rest >> 8)) >> 8));
  }
}

// A copy the mask cuts: its rows within the mask, the opaque run of each
// row set whole.
void StampClipped(const CopyMask& m, const Coverage& glyph, int px, int py) {
  int x1 = std::max(px, m.l), x2 = std::min(px + glyph.width, m.r);
  int y1 = std::max(py, m.t), y2 = std::min(py + glyph.height, m.b);
  for (int y = y1; y < y2; ++y) {
    // Glyph row and mask row, both from x1.
    const uint8_t* src = &glyph.alpha[size_t(y - py) * glyph.width + size_t(x1 - px)];
    uint8_t* dst = m.data + size_t(y - m.t) * m.stride + (x1 - m.l);
    // Coverage over what is there: a + d (1 - a), rounded as an 8-bit
    // paint rounds it; full coverage stays full.
    auto over = [&](int from, int to) {
      for (int x = from - x1; x < to - x1; ++x) {
        unsigned a = src[x], rest = dst[x] * (255 - a) + 0x80;
        dst[x] = uint8_t(a + ((rest + (rest >> 8)) >> 8));
      }
    };
    int o1 = std::max(x1, px + glyph.opaque[2 * (y - py)]), o2 = std::min(x2, px + glyph.opaque[2 * (y - py) + 1]);
    if (o1 < o2) {
      over(x1, o1);
      std::memset(dst + (o1 - x1), 255, size_t(o2 - o1));
      over(o2, x2);
    } else {
      over(x1, x2);
    }
  }
}

// Every copy stamped into the mask.
void StampCopies(const CopyMask& m, const Coverage& glyph, const std::vector<int>& places) {
  // The glyph's inked pixels as offsets in the mask, for the copies wholly
  // inside it that a row of blocks would take past the mask's row.
  std::vector<std::pair<std::ptrdiff_t, unsigned>> inked;
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      if (unsigned a = glyph.alpha[size_t(y) * glyph.width + x]) inked.push_back({std::ptrdiff_t(y) * m.stride + x, a});
  // The glyph's rows widened with no coverage to whole blocks.
  const int blocks = (glyph.width + kBlock - 1) / kBlock, padded = kBlock * blocks;
  std::vector<uint8_t> rows(size_t(padded) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y)
    std::copy_n(&glyph.alpha[size_t(y) * glyph.width], glyph.width, &rows[size_t(y) * padded]);
  for (size_t i = 0; i < gRun.copies.size(); ++i) {
    int px = places[2 * i], py = places[2 * i + 1];
    if (px >= m.l && py >= m.t && px + glyph.width <= m.r && py + glyph.height <= m.b)
      StampInside(m, glyph, px, py, rows, blocks, inked);
    else
      StampClipped(m, glyph, px, py);
  }
}

// A mask of the copies' combined coverage, painted once. False when the
// target is not one this can stand in for.
bool PaintCombined(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
    return false;
  double sx = 0, sy = 0, ox = 0, oy = 0;
  cairo_surface_get_device_scale(target, &sx, &sy);
  cairo_surface_get_device_offset(target, &ox, &oy);
  if (sx != 1 || sy != 1 || gRun.indices.size() != 1) return false;
  Coverage glyph;
  if (!GlyphCoverage(gRun.indices[0], &glyph)) return false;
  if (glyph.width == 0) return true;   // no ink
  // The mask covers the copies inside the target and the clip.
  double cx1, cy1, cx2, cy2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);
  int left = std::max(0, int(std::floor(cx1 + ox))), top = std::max(0, int(std::floor(cy1 + oy)));
  int right = std::min(cairo_image_surface_get_width(target), int(std::ceil(cx2 + ox)));
  int bottom = std::min(cairo_image_surface_get_height(target), int(std::ceil(cy2 + oy)));
  int l = right, t = bottom, r = left, b = top;
  const std::vector<int> places = CopyPlaces(glyph, ox, oy, &l, &t, &r, &b);
  l = std::max(l, left), t = std::max(t, top), r = std::min(r, right), b = std::min(b, bottom);
  if (r <= l || b <= t) return true;   // nothing visible
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, r - l, b - t);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return false;
  }
  cairo_surface_flush(mask);
  StampCopies(CopyMask{l, t, r, b, cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask)}, glyph,
              places);
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  SetColor(cr);
  cairo_mask_surface(cr, mask, l - ox, t - oy);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
  return true;
}


}  // namespace

namespace txt {

bool AddToGlyphRun(gfx::CGContextRef ctx, const LineGlyphs& glyphs, const RGBColor16& color, float atX,
                   float atY, float scale) {
  const CGPoint at = {atX, atY};
  return AddCopiesToGlyphRun(ctx, glyphs, color, &at, 1, scale);
}

bool AddCopiesToGlyphRun(gfx::CGContextRef ctx, const LineGlyphs& glyphs, const RGBColor16& color,
                         const CGPoint* at, size_t count, float scale) {
  if (count == 0) return true;
  cairo_t* cr = gfx::CGContextCairo(ctx);
  if (!cr || !glyphs.font || glyphs.glyphs.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
  cairo_matrix_t now;
  cairo_get_matrix(cr, &now);
  Frame& f = gFrame;
  if (!f.Fits(cr, now, scale) && !f.Take(cr, now, scale)) return false;
  if (f.scaleOnly && !f.invertible) return false;
  // The copies' linear part: the frame's, flipped upright. Only the
  // translation differs from copy to copy, and whether a transform can be
  // inverted does not depend on it.
  cairo_matrix_t linear = f.scaled;
  if (f.flipped) linear.xy = -linear.xy, linear.yy = -linear.yy;
  if (!f.scaleOnly) {
    cairo_matrix_t check = linear;
    check.x0 = check.y0 = 0;
    if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) return false;
  }
  if (!Joins(cr, glyphs, color, linear)) {
    FlushGlyphRun();
    gRun.cr = cairo_reference(cr);
    gRun.font = cairo_scaled_font_reference(glyphs.font);
    gRun.color = color;
    gRun.linear = linear;
    for (const txt::LineGlyph& g : glyphs.glyphs) gRun.indices.push_back(g.index);
  }
  const size_t perCopy = glyphs.glyphs.size();
  gRun.copies.reserve(gRun.copies.size() + count);
  gRun.glyphs.reserve(gRun.glyphs.size() + count * perCopy);
  for (size_t i = 0; i < count; ++i) {
    const float atX = at[i].x, atY = at[i].y;
    // The copy's transform: the frame's, moved to at (Cairo's product of a
    // translation and the transform, term for term); scaling and flipping
    // leave the translation as it is.
    cairo_matrix_t m = f.scaled;
    m.x0 = atX * now.xx + atY * now.xy + now.x0;
    m.y0 = atX * now.yx + atY * now.yy + now.y0;
    cairo_matrix_t inverse = m;
    if (f.scaleOnly) {
      inverse.x0 = -m.x0;
      inverse.y0 = -m.y0;
      if (m.xx != 1.) inverse.xx = f.inverseXX, inverse.x0 *= inverse.xx;
      if (m.yy != 1.) inverse.yy = f.inverseYY, inverse.y0 *= inverse.yy;
    } else if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
      return false;   // not reached: the linear part was inverted above
    }
    if (f.flipped) {
      m.xy = -m.xy, m.yy = -m.yy;
      inverse.yx = -inverse.yx, inverse.yy = -inverse.yy, inverse.y0 = -inverse.y0;
    }
    // The line's start through the current point, kept in 24.8 fixed point
    // on the target.
    double bx = Apply(m, glyphs.dx, 0, true), by = Apply(m, glyphs.dx, 0, false);
    if (!f.deviceIdentity) {
      double x = bx;
      bx = Apply(f.device, x, by, true), by = Apply(f.device, x, by, false);
    }
    bx = ToFixed(bx);
    by = ToFixed(by);
    if (!f.deviceIdentity) {
      double x = bx;
      bx = Apply(f.deviceInverse, x, by, true), by = Apply(f.deviceInverse, x, by, false);
    }
    double ux = Apply(inverse, bx, by, true), uy = Apply(inverse, bx, by, false);
    gRun.copies.push_back(Copy{m.x0, m.y0, gRun.glyphs.size()});
    for (size_t k = 0; k < perCopy; ++k) {
      // Field by field: a glyph built whole and copied in waits for its parts.
      cairo_glyph_t& out = gRun.glyphs.emplace_back();
      out.index = glyphs.glyphs[k].index;
      out.x = ux + glyphs.glyphs[k].x;
      out.y = uy + glyphs.glyphs[k].y;
    }
  }
  return true;
}

void FlushGlyphRun() {
  if (gRun.copies.empty()) return Empty();
  cairo_t* cr = gRun.cr;
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
    if (cairo_surface_get_type(cairo_get_group_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) ShowAtOnce(cr);
    else if (!PaintCombined(cr)) ShowOneByOne(cr);
  }
  Empty();
}

}  // namespace txt
