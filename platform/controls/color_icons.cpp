// Colour icons (see color_icons.h).
#include "platform/controls/color_icons.h"

#include <cairo.h>

#include "platform/controls/controls.h"
#include "platform/memory/memory.h"
#include "platform/resources/resources.h"

namespace ctl {

namespace {

// Turns the bytes of a 'cicn' resource into a Cairo surface and gives it to a bevel button.
// LoadColorIcon fetches the resource; DecodeColorIcon first checks that the header, mask, bitmap,
// colour table and pixel rows fit in the given size, and then allocates the surface and fills it.
// The pixel loop has no bounds checks of its own and relies on those made before it. The caller
// owns the surface returned.
constexpr int32_t kPixMapSize = 50;
constexpr int32_t kBitMapSize = 14;
constexpr int32_t kHeadSize = kPixMapSize + 2 * kBitMapSize + 4;
constexpr int32_t kMaxIconSide = 256;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
int16_t S16(const uint8_t* p) { return int16_t(U16(p)); }

struct Extent {
  int32_t rowBytes, height, width;
};

bool BoundsOf(const uint8_t* rowBytesAt, Extent* out, uint16_t mask) {
  const uint8_t* b = rowBytesAt + 2;
  // The bounds are stored as top, left, bottom, right, so 0, 0, 32, 48 gives height 32 and width
  // 48.
  int32_t height = S16(b + 4) - S16(b), width = S16(b + 6) - S16(b + 2);
  if (height <= 0 || width <= 0 || height > kMaxIconSide || width > kMaxIconSide) return false;
  *out = Extent{int32_t(U16(rowBytesAt) & mask), height, width};
  return true;
}

}  // namespace

cairo_surface_t* DecodeColorIcon(const uint8_t* bytes, int32_t size) {
  if (!bytes || size < kHeadSize) return nullptr;
  Extent pix, mask, bits;
  if (!BoundsOf(bytes + 4, &pix, 0x3FFF) || !BoundsOf(bytes + kPixMapSize + 4, &mask, 0x3FFF) ||
      !BoundsOf(bytes + kPixMapSize + kBitMapSize + 4, &bits, 0x3FFF))
    return nullptr;
  int32_t depth = U16(bytes + 32);
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return nullptr;
  if (pix.rowBytes * 8 < pix.width * depth || mask.rowBytes * 8 < pix.width || mask.height < pix.height)
    return nullptr;
  int64_t at = kHeadSize;
  int64_t maskAt = at;
  // The bitmap's rows are not decoded, but their length is needed to find the colour table behind
  // them.
  at += int64_t(mask.rowBytes) * mask.height + int64_t(bits.rowBytes) * bits.height;
  if (at + 8 > size) return nullptr;
  // The table stores its count less one: 15 means 16 entries, which take 128 bytes.
  int32_t entries = S16(bytes + at + 6) + 1;
  if (entries <= 0 || entries > 256) return nullptr;
  int64_t tableAt = at + 8;
  int64_t pixelsAt = tableAt + int64_t(entries) * 8;
  if (pixelsAt + int64_t(pix.rowBytes) * pix.height > size) return nullptr;
  uint32_t colors[256] = {0};
  for (int32_t i = 0; i < entries; ++i) {
    const uint8_t* e = bytes + tableAt + 8 * i;
    int32_t value = U16(e) & 0xFF;
    // The high byte of each 16-bit component is kept. A pixel value without an entry stays 0,
    // which is transparent; a repeated value takes its last entry.
    colors[value] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[4]) << 8 | e[6];
  }
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pix.width, pix.height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  cairo_surface_flush(image);
  uint8_t* out = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  for (int32_t y = 0; y < pix.height; ++y) {
    const uint8_t* row = bytes + pixelsAt + int64_t(y) * pix.rowBytes;
    const uint8_t* maskRow = bytes + maskAt + int64_t(y) * mask.rowBytes;
    auto* dst = reinterpret_cast<uint32_t*>(out + y * stride);
    for (int32_t x = 0; x < pix.width; ++x) {
      int32_t bit = x * depth;
      // Pixels are packed from the high bit down: at depth 4, x = 3 gives bit 12, so byte 1
      // shifted by 0, its low nibble.
      int32_t index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
      bool shown = (maskRow[x / 8] >> (7 - x % 8)) & 1;
      dst[x] = shown ? colors[index] : 0;  // opaque colours need no premultiplying
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

cairo_surface_t* LoadColorIcon(int16_t id) {
  Handle h = res::Get(kColorIconType, id);
  if (!h) return nullptr;
  cairo_surface_t* image = DecodeColorIcon(reinterpret_cast<const uint8_t*>(*h), mem::GetSize(h));
  // The surface holds its own pixels, so the resource is no longer needed.
  res::Release(h);
  return image;
}

bool SetBevelButtonColorIcon(ControlRef control, int16_t id) {
  cairo_surface_t* image = LoadColorIcon(id);
  if (!image) return false;
  SetControlImage(control, image);
  cairo_surface_destroy(image);
  return true;
}

}  // namespace ctl
