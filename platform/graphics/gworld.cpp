// Offscreen worlds, pixel read-back, CopyBits and ScrollRect. See gworld.h.
#include "platform/graphics/gworld.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "platform/graphics/port_internal.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"

namespace gfx {

namespace {

// The colour at a local point of an image port; false when outside.
bool ReadPixel(PortObj* p, int h, int v, uint32_t* rgb) {
  if (!p || !p->image) return false;
  // The port's top left corner is pixel (0, 0): with portRect.left at 100, local h = 103 is x = 3.
  int x = h - p->rec.portRect.left, y = v - p->rec.portRect.top;
  if (x < 0 || y < 0 || x >= p->width || y >= p->height) return false;
  cairo_surface_t* surface = PortSurface(p);
  // Cairo may hold drawing back; the flush completes it before the memory is read directly.
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data) return false;
  int stride = cairo_image_surface_get_stride(surface);
  *rgb = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x] & 0xFFFFFF;
  return true;
}

// The first of the pixels (x, y, w, h) of an opaque image surface, one
// pixel a unit, when they all lie on it: what a copy of them onto white
// would hold, read in place. Null otherwise.
const uint8_t* OpaquePixelsAt(cairo_surface_t* surface, int x, int y, int w, int h) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24)
    return nullptr;
  double sx, sy, ox, oy;
  cairo_surface_get_device_scale(surface, &sx, &sy);
  cairo_surface_get_device_offset(surface, &ox, &oy);
  // With a scale or an offset, a drawing unit would no longer be the pixel of the same number, and
  // the address computed below would be wrong.
  if (sx != 1 || sy != 1 || ox != 0 || oy != 0) return nullptr;
  // A rectangle that hangs over the edge is refused, since reading it in place would run past the
  // rows; CopyBits then builds a copy with white there.
  if (x < 0 || y < 0 || x + w > cairo_image_surface_get_width(surface) ||
      y + h > cairo_image_surface_get_height(surface))
    return nullptr;
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data) return nullptr;
  return data + size_t(y) * size_t(cairo_image_surface_get_stride(surface)) + size_t(x) * 4;
}

}  // namespace

int16_t NewGWorld(Port* out, int depth, const Rect& bounds) {
  *out = nullptr;
  int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  if ((depth != 1 && depth != 32) || w <= 0 || h <= 0) return kQDParamErr;
  // Refuse what the memory budget would refuse, before Cairo allocates it.
  size_t bytes = size_t(w) * size_t(h) * 4;
  // Four bytes a pixel are counted at either depth: a 100 x 50 world needs 20000.
  if (bytes > size_t(mem::FreeBytes())) return kQDMemFullErr;
  Port port = NewPort(w, h, depth);
  if (!port) return kQDMemFullErr;
  // Local coordinates now start at the corner of bounds, so callers draw and read with the
  // coordinates they passed in.
  SetPortOrigin(port, bounds.left, bounds.top);
  *out = port;
  return 0;
}

// True for any colour but pure white, however pale; a point outside the port, or a port without an
// image, gives false.
bool GetPixel(int h, int v) {
  uint32_t rgb;
  return ReadPixel(CurrentPortObj(), h, v, &rgb) && rgb != 0xFFFFFF;
}

void GetCPixel(int h, int v, RGBColor* out) {
  // ReadPixel writes only on success, so an unreadable point comes out as white.
  uint32_t rgb = 0xFFFFFF;
  ReadPixel(CurrentPortObj(), h, v, &rgb);
  // Multiplying by 0x101 repeats the byte, so 0x80 becomes 0x8080 and 0xFF reaches the full
  // 0xFFFF, which a shift by 8 would miss.
  auto widen = [](uint32_t c) { return uint16_t((c & 0xFF) * 0x101); };
  *out = RGBColor{widen(rgb >> 16), widen(rgb >> 8), widen(rgb)};
}

int16_t ImageInkToRegion(RgnHandle rgn, Surface* image) {
  if (!image || !IsRgn(rgn) || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return kQDParamErr;
  const cairo_format_t format = cairo_image_surface_get_format(image);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return kQDParamErr;
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  // Rows of the bitmap are rounded up to whole bytes: 10 pixels take 2.
  const int stride = cairo_image_surface_get_stride(image), rowBytes = (w + 7) / 8;
  std::vector<uint8_t> bits(size_t(rowBytes) * size_t(h), 0);
  const unsigned char* data = cairo_image_surface_get_data(image);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + 4 * size_t(x));
      // The leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1 of its row.
      if ((p & 0xFFFFFF) != 0xFFFFFF && (p >> 24) != 0) bits[size_t(y * rowBytes + x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  return BitMapToRegion(rgn, BitMap{bits.data(), rowBytes, Rect{0, 0, int16_t(h), int16_t(w)}});
}

// Cuts the source rectangle out as a separate piece, rewrites its pixels to suit the mode, then
// paints it scaled into dstRect under the mask. When dst is recording a picture, the pixels go to
// PictPixels with the mode passed on unapplied, and nothing is painted here.
void CopyBits(Port src, Port dst, const Rect& srcRect, const Rect& dstRect, int mode, RgnHandle mask) {
  PortObj* s = GetPortObj(src);
  PortObj* d = GetPortObj(dst);
  if (!s || !d || !s->image || EmptyRect(srcRect) || EmptyRect(dstRect)) return;
  int sx = srcRect.left - s->rec.portRect.left, sy = srcRect.top - s->rec.portRect.top;
  int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
  // While a region or polygon is also open, the picture route is off and the copy is painted as
  // usual.
  bool recording = d->openPicture && !d->rgnRecorder && !d->openPoly;
  if (recording) {
    // Pixels that can be read in place save making the piece. This must return before anything is
    // allocated, as there is nothing to destroy yet.
    if (const uint8_t* pixels = OpaquePixelsAt(PortSurface(s), sx, sy, sw, sh)) {
      PictPixels(d, pixels, size_t(cairo_image_surface_get_stride(PortSurface(s))), srcRect, dstRect, mode,
                 mask && IsRgn(mask) ? mask : nullptr);
      return;
    }
  }
  // The source pixels, cut out first so that a port may copy onto itself.
  cairo_surface_t* piece = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  if (cairo_surface_status(piece) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(piece);
    return;
  }
  {
    cairo_t* cr = cairo_create(piece);
    cairo_set_source_rgb(cr, 1, 1, 1);  // outside the source reads as white
    cairo_paint(cr);
    // The negative offset puts source pixel (sx, sy) at the piece's (0, 0).
    cairo_set_source_surface(cr, PortSurface(s), -sx, -sy);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  if (recording) {
    // Recorded as the pixels themselves, so that the picture holds the image.
    cairo_surface_flush(piece);
    PictPixels(d, cairo_image_surface_get_data(piece), size_t(cairo_image_surface_get_stride(piece)), srcRect,
               dstRect, mode, mask && IsRgn(mask) ? mask : nullptr);
    cairo_surface_destroy(piece);
    return;
  }
  // The low two bits choose the operation, while transparent and notSrcCopy are recognised by the
  // whole mode. notSrcCopy is then marked as -1, a value the mask cannot give.
  int op = mode & 3;
  bool keyed = mode == transparent || op != srcCopy;
  if (mode == notSrcCopy) op = -1;
  if (keyed || op == -1) {
    // Pixels that do not take part become transparent; xor and bic draw a
    // flat colour through the remaining ones.
    uint32_t key = 0xFFFFFF;
    // For transparent the key is the destination port's background colour, cut to 8 bits a
    // component; for the other keyed modes it stays white.
    if (mode == transparent) {
      const RGBColor& bg = d->rec.rgbBkColor;
      key = uint32_t(bg.red >> 8) << 16 | uint32_t(bg.green >> 8) << 8 | uint32_t(bg.blue >> 8);
    }
    cairo_surface_flush(piece);
    uint8_t* data = cairo_image_surface_get_data(piece);
    int stride = cairo_image_surface_get_stride(piece);
    for (int y = 0; y < sh; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      for (int x = 0; x < sw; ++x) {
        uint32_t rgb = row[x] & 0xFFFFFF;
        // Inversion applies to all pixels and has no key: 0xFFFF00 becomes opaque 0x0000FF.
        if (op == -1) row[x] = 0xFF000000u | (~rgb & 0xFFFFFF);
        else if (rgb == key) row[x] = 0;
        else if (mode != transparent && op == srcXor) row[x] = 0xFFFFFFFFu;
        else if (mode != transparent && op == srcBic) {
          const RGBColor& bg = d->rec.rgbBkColor;
          row[x] = 0xFF000000u | uint32_t(bg.red >> 8) << 16 | uint32_t(bg.green >> 8) << 8 | uint32_t(bg.blue >> 8);
        }
      }
    }
    // The pixels were changed behind Cairo's back, so it has to be told before the piece is used
    // as a source.
    cairo_surface_mark_dirty(piece);
  }
  cairo_t* cr = GetPortCairo(dst);
  cairo_save(cr);
  if (mask && IsRgn(mask)) {
    AddRegionToPath(cr, RegionCairo(mask));
    cairo_clip(cr);
  }
  cairo_rectangle(cr, dstRect.left, dstRect.top, dstRect.right - dstRect.left, dstRect.bottom - dstRect.top);
  cairo_clip(cr);
  // Both clips are in dst's coordinates and so must come before this change of units. Afterwards
  // one unit is one pixel of the piece: 10 pixels onto a width of 20 scale by 2.
  cairo_translate(cr, dstRect.left, dstRect.top);
  cairo_scale(cr, double(dstRect.right - dstRect.left) / sw, double(dstRect.bottom - dstRect.top) / sh);
  cairo_set_source_surface(cr, piece, 0, 0);
  // The filter belongs to the source pattern, so it can be set only once the piece is the source.
  // Nearest keeps keyed edges hard; smoothing would blend them with the cleared pixels.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // The difference from white is the inverse, so a destination component of 0x20 becomes 0xDF
  // under a participating pixel, and a second identical copy restores it. Cleared pixels leave the
  // destination alone.
  if (op == srcXor && mode != transparent) cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(piece);
}

void ScrollRect(const Rect& r, int dh, int dv, RgnHandle updateRgn) {
  Port port = GetPort();
  PortRec* rec = GetPortRec(port);
  if (!rec || EmptyRect(r)) {
    // The caller's region is emptied even when nothing scrolls, so it never keeps an earlier
    // result.
    if (updateRgn) SetEmptyRgn(updateRgn);
    return;
  }
  // What can move: r within the visible and clip regions; what it covers
  // after the move, within r, is no longer exposed.
  const OwnedRgn ownedMoved = NewOwnedRgn(), ownedArea = NewOwnedRgn(), ownedExposed = NewOwnedRgn();
  const RgnHandle moved = ownedMoved.Get(), area = ownedArea.Get(), exposed = ownedExposed.Get();
  RectRgn(area, r);
  GetPortVisibleRegion(port, moved);
  SectRgn(moved, area, moved);
  SectRgn(moved, rec->clipRgn, moved);
  OffsetRgn(moved, dh, dv);
  SectRgn(moved, area, moved);
  // With r fully visible and spanning h from 0 to 100, dh = 10 leaves moved at 10..100 and exposed
  // at 0..10. Parts of r whose source was hidden or clipped count as exposed too.
  DiffRgn(area, moved, exposed);
  if (dh != 0 || dv != 0) {
    Rect to = r;
    OffsetRect(&to, dh, dv);
    const OwnedRgn saveClip = NewOwnedRgn();
    CopyRgn(rec->clipRgn, saveClip.Get());
    // The target rectangle reaches past r by the distance scrolled, so the clip is narrowed to r
    // for the copy. It is changed in place, hence the saved copy, which is put back before the
    // erase.
    SectRgn(rec->clipRgn, area, rec->clipRgn);
    CopyBits(port, port, r, to, srcCopy);
    CopyRgn(saveClip.Get(), rec->clipRgn);
    EraseRgn(exposed);
  }
  if (updateRgn) CopyRgn(dh || dv ? exposed : moved, updateRgn);
  if (updateRgn && !dh && !dv) SetEmptyRgn(updateRgn);
}

}  // namespace gfx
