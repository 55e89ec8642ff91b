// Rendered images compared loosely with reference PNGs kept beside the
// tests, and the exact checks that go with them: the colour of a pixel and
// the bounding box of the ink drawn.
//
// A reference is this renderer's own output, looked at by a person when it
// was made, so a loose compare only says that the drawing has not changed.
// What the drawing must be is pinned by pixel checks computed by hand from
// the geometry. After a deliberate change to the drawing, run the tests with
// QP_UPDATE_REFERENCES=1 (that value only): each compare then writes what it
// rendered over its reference, to be looked at and committed.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace refimages {

// True when the run asks for the references to be rewritten.
inline bool UpdatingReferences() {
  const char* v = std::getenv("QP_UPDATE_REFERENCES");
  return v && std::strcmp(v, "1") == 0;
}

// The pixel at (x, y) of an image surface as 0xRRGGBB, in device pixels.
inline uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + size_t(y) * size_t(cairo_image_surface_get_stride(s));
  uint32_t p;
  std::memcpy(&p, row + 4 * size_t(x), 4);
  return p & 0xFFFFFF;
}

// The largest difference of a channel between two colours 0xRRGGBB.
inline int ChannelDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8)
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return worst;
}

// The colour 0xRRGGBB that a Cairo source of r, g, b in 0..1 paints.
inline uint32_t ColourOf(double r, double g, double b) {
  auto c = [](double v) { return uint32_t(v * 255 + 0.5); };
  return c(r) << 16 | c(g) << 8 | c(b);
}

// The smallest rectangle (right and bottom outside) holding every pixel of
// the area that is not the background colour; all zero when there is none.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};
inline Box InkBounds(cairo_surface_t* s, uint32_t background, Box area) {
  Box ink;
  bool any = false;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (PixelAt(s, x, y) == background) continue;
      if (!any) ink = Box{x, y, x + 1, y + 1};
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
      any = true;
    }
  return ink;
}
inline Box InkBounds(cairo_surface_t* s, uint32_t background) {
  return InkBounds(s, background, Box{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
}
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// How two images of one size differ: the largest difference of any channel,
// the fraction of pixels with a channel more than `far` apart, and the mean
// difference per channel. Images of different sizes differ entirely.
struct Difference {
  int worst = 255;
  double farFraction = 1;
  double mean = 255;
};
inline Difference Compare(cairo_surface_t* a, cairo_surface_t* b, int far) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b) || w == 0 || h == 0)
    return Difference();
  long farCount = 0;
  double sum = 0;
  int worst = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t pa = PixelAt(a, x, y), pb = PixelAt(b, x, y);
      for (int shift = 0; shift < 24; shift += 8) sum += std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF));
      const int d = ChannelDistance(pa, pb);
      worst = std::max(worst, d);
      if (d > far) ++farCount;
    }
  return Difference{worst, double(farCount) / (double(w) * h), sum / (3.0 * w * h)};
}

// The rendered image against the reference PNG at `reference`, pixel for
// pixel whatever the surface's device scale. The rendered image is written to
// `rendered` (in the build folder) to look at, and over the reference too
// when the run updates references.
inline Difference CompareWithReference(cairo_surface_t* image, const std::string& reference,
                                       const std::string& rendered, int far) {
  cairo_surface_flush(image);
  EXPECT_EQ(cairo_surface_write_to_png(image, rendered.c_str()), CAIRO_STATUS_SUCCESS) << rendered;
  if (UpdatingReferences()) {
    EXPECT_EQ(cairo_surface_write_to_png(image, reference.c_str()), CAIRO_STATUS_SUCCESS) << reference;
  }
  cairo_surface_t* want = cairo_image_surface_create_from_png(reference.c_str());
  Difference d;
  if (cairo_surface_status(want) == CAIRO_STATUS_SUCCESS) {
    d = Compare(image, want, far);
  } else {
    ADD_FAILURE() << "no reference image " << reference;
  }
  cairo_surface_destroy(want);
  return d;
}

}  // namespace refimages
