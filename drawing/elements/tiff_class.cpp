// The bitmap image element. See tiff_class.h.
#include "drawing/elements/tiff_class.h"

#include <cstring>

#include "drawing/elements/element_class.h"
#include "drawing/elements/image_elements.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/quartz_documents.h"
#include "platform/memory/procs.h"

namespace {

// Images larger than this on a side, or in all, are not drawn.
constexpr int32_t kMaxSide = 16384;
// The area limit binds before the side limit does: 16384 by 4096 is exactly 64 Mi pixels and
// passes, while 16384 by 16384 is four times too many. The product is formed in 64 bits where it
// is tested.
constexpr int64_t kMaxPixels = int64_t(64) << 20;

uint16_t U16At(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The colour table at the offset as pixels by entry; false when it does not fit.
bool ReadColorTable(const uint8_t* bytes, int64_t size, int64_t at, std::vector<uint32_t>* table) {
  // The table has an 8-byte head whose last two bytes hold the index of the last entry, then 8
  // bytes an entry. A last index of 255 therefore needs 8 + 256 * 8 = 2056 bytes from the offset.
  if (at < 0 || at + 8 > size) return false;
  int16_t last;
  std::memcpy(&last, bytes + at + 6, 2);
  if (last < 0 || at + 8 + (int64_t(last) + 1) * 8 > size) return false;
  // Nothing is written before the checks have passed, so a caller's default table survives a false
  // answer; TIFFBitsWorld relies on this. All 256 entries exist whatever the stored count, so a
  // pixel byte can index the table without a test, and entries not stored are opaque black.
  table->assign(256, 0xFF000000u);
  for (int k = 0; k <= last && k < 256; ++k) {
    // An entry is four 16-bit values: the first is skipped, then come red, green and blue, of
    // which the high byte is kept (0x80FF gives 0x80).
    const uint8_t* entry = bytes + at + 8 + 8 * k;
    (*table)[k] = 0xFF000000u | uint32_t(U16At(entry + 2) >> 8) << 16 | uint32_t(U16At(entry + 4) >> 8) << 8 |
                  uint32_t(U16At(entry + 6) >> 8);
  }
  return true;
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  if (!e->data) return 1;
  // A picture being recorded copies the image: not when memory cannot hold it.
  if (MakingPicture && mem::GetSize(e->data) > mem::MaxBlock()) return 1;
  ElementQuartz q;
  CGRect box;
  if (!BeginTurnedImage(window, e, &q, &box)) return 1;
  // In a hit-test drawing the whole box is painted solid, so the image's own pixels play no part
  // in it and neither decoding nor the frame is needed.
  if (e->flags & kElemHitDraw) {
    gfx::CGContextSetRGBFillColor(q.context, 0, 0, 0, 1);
    gfx::CGContextFillRect(q.context, box);
    EndTurnedImage(&q);
    return 1;
  }
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  const GraphicElement& g = e->attr.graphic;
  if (DecodeTIFFImage(e->data, NotebookColorPixel(g.fillForeColor), NotebookColorPixel(g.fillBackColor), &pixels,
                      &width, &height))
    gfx::CGContextDrawPixels(q.context, box, pixels.data(), width, height, width * 4, true);
  EndTurnedImage(&q);
  // The frame: the element as a rectangle without fill or blend.
  ElementRec frame = *e;
  // Only the copy is changed, so the element keeps its own pattern and blend. The copy is shallow:
  // its data handle is still the element's and must not be disposed here.
  frame.attr.graphic.fillPattern = 1;
  frame.attr.graphic.blend = 0;
  // The rectangle's class function is called directly, because a draw message through the
  // element's own class would come back to this procedure.
  RectClass(kMsgElementDraw, intptr_t(window), intptr_t(&frame));
  return 1;
}

}  // namespace

// Every check comes before the first write to an output, so on false the pixels, width and height
// are as the caller left them.
bool DecodeTIFFImage(Handle data, uint32_t setColor, uint32_t clearColor, std::vector<uint32_t>* pixels,
                     int* width, int* height) {
  int64_t size = data ? mem::GetSize(data) : 0;
  if (size < kTIFFHeaderSize) return false;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*data);
  TIFFImageHeader h;
  std::memcpy(&h, bytes, sizeof h);
  // The sides are widened before subtracting: -32768 to 32767 gives 65535, which 16 bits could not
  // hold.
  int32_t w = int32_t(h.right) - h.left, ht = int32_t(h.bottom) - h.top;
  if (w <= 0 || ht <= 0 || w > kMaxSide || ht > kMaxSide || int64_t(w) * ht > kMaxPixels) return false;
  int depth = h.kind == 1 ? 1 : (h.kind == 2 || h.kind == 3) ? 8 : h.kind == 4 ? 32 : 0;
  if (!depth) return false;
  // Kinds 2 to 4 ignore the stored row bytes and round each row up to four bytes: 10 pixels of 8
  // bits give (80 + 31) / 32 * 4 = 12. For kind 1 the stored value is used, and the next test
  // refuses one that is negative or too short for the width.
  int64_t rowBytes = depth == 1 ? h.rowBytes : (int64_t(w) * depth + 31) / 32 * 4;
  if (rowBytes < (int64_t(w) * depth + 7) / 8) return false;
  int64_t first = kTIFFHeaderSize + int64_t(h.pixelOffset);
  if (first + rowBytes * ht > size) return false;
  std::vector<uint32_t> table;
  if (depth == 8 && !ReadColorTable(bytes, size, kTIFFHeaderSize + int64_t(h.colorTableOffset), &table)) return false;
  pixels->assign(size_t(w) * ht, 0);
  for (int32_t v = 0; v < ht; ++v) {
    const uint8_t* row = bytes + first + rowBytes * v;
    uint32_t* out = pixels->data() + size_t(w) * v;
    for (int32_t x = 0; x < w; ++x) {
      // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 with the mask 0x80 >> 2
      // = 0x20.
      if (depth == 1) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? setColor : clearColor;
      else if (depth == 8) out[x] = table[row[x]];
      else out[x] = 0xFF000000u | uint32_t(row[4 * x + 1]) << 16 | uint32_t(row[4 * x + 2]) << 8 | row[4 * x + 3];
    }
  }
  *width = w, *height = ht;
  return true;
}

// The base pointer comes without a length, so the caller must guarantee that the image's height
// times the masked row bytes can be read from it.
int16_t TIFFBitsWorld(OffWorldRec* world, const Rect& imageRect, Handle colorTable, const uint8_t* base,
                      int16_t depth, int16_t rowBytes) {
  if (!world) return 0;
  *world = OffWorldRec{};
  const int32_t w = int32_t(imageRect.right) - imageRect.left, ht = int32_t(imageRect.bottom) - imageRect.top;
  if (w <= 0 || ht <= 0 || w > kMaxSide || ht > kMaxSide || int64_t(w) * ht > kMaxPixels) return 0;
  // The mask clears the top two bits, so 0x8028 gives a stride of 40.
  const int64_t stride = rowBytes & 0x3FFF;
  if (!base || !(depth == 1 || depth == 8 || depth == 16 || depth == 32) || stride < (int64_t(w) * depth + 7) / 8)
    return 0;
  // The indexed colours: the table given, else black on white.
  std::vector<uint32_t> table(256, 0xFF000000u);
  table[0] = 0xFFFFFFFFu;
  if (depth <= 8 && IsValidHdl(colorTable) && mem::GetSize(colorTable) >= 8) {
    const int64_t size = mem::GetSize(colorTable);
    // The answer can be ignored: a table that does not fit leaves the white and black defaults set
    // above.
    ReadColorTable(reinterpret_cast<const uint8_t*>(*colorTable), size, 0, &table);
  }
  std::vector<uint32_t> pixels(size_t(w) * ht, 0);
  for (int32_t v = 0; v < ht; ++v) {
    const uint8_t* row = base + stride * v;
    uint32_t* out = pixels.data() + size_t(w) * v;
    for (int32_t x = 0; x < w; ++x) {
      if (depth == 1) {
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? table[1] : table[0];
      } else if (depth == 8) {
        out[x] = table[row[x]];
      } else if (depth == 16) {
        // Five bits a component, high byte first: x rrrrr ggggg bbbbb.
        const uint32_t p = uint32_t(row[2 * x]) << 8 | row[2 * x + 1];
        // Repeating the top bits at the bottom spreads 0..31 over the full 0..255: 31 gives 248 |
        // 7 = 255 and 16 gives 128 | 4 = 132, where a plain shift would stop at 248.
        auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
        out[x] = 0xFF000000u | widen((p >> 10) & 31) << 16 | widen((p >> 5) & 31) << 8 | widen(p & 31);
      } else {
        out[x] = 0xFF000000u | uint32_t(row[4 * x + 1]) << 16 | uint32_t(row[4 * x + 2]) << 8 | row[4 * x + 3];
      }
    }
  }
  const gfx::Port saved = gfx::GetPort();
  Rect bounds = imageRect;
  gfx::OffsetRect(&bounds, -bounds.left, -bounds.top);
  if (!CreateOffWorld(world, &bounds, 32, colorTable, 0)) {
    gfx::SetPort(saved);
    return 0;
  }
  // The world is made 32 bits deep because the pixels were expanded above; the record is then
  // given the depth that was asked for.
  world->depth = uint16_t(depth);
  gfx::CGContextRef cg = nullptr;
  if (gfx::QDBeginCGContext(world->world, &cg) == 0 && cg) {
    gfx::CGContextDrawPixels(cg, gfx::CGRectMake(0, 0, w, ht), pixels.data(), w, ht, w * 4, false);
    gfx::QDEndCGContext(world->world, &cg);
  }
  gfx::SetPort(saved);
  return 1;
}

int16_t MakeTIFFObject(WindowRef window, Handle* table, Handle data, const Rect* imageRect) {
  int16_t n = MakeNewElement(window, table, kKindTIFF, procs::RefOf(TIFFClass));
  if (n < 0) return 0;
  ElementRec* e = ElementAt(*table, n);
  LargePoint origin = {0, 0};
  if (LargeWindowView* view = GetWindowView(window)) origin = view->scrollOrigin;
  // Element bounds count 256 units to the point, so an image 100 pixels high becomes 25600 units.
  int32_t h = (int32_t(imageRect->bottom) - imageRect->top) * 256;
  int32_t w = (int32_t(imageRect->right) - imageRect->left) * 256;
  SetLRect(&e->bounds, origin.v, origin.h, origin.v + h, origin.h + w);
  e->defining = e->bounds;
  e->flags = 0;
  // Ownership of the data passes here, after the only failing return, which is why a caller that
  // gets 0 still has to dispose of it.
  e->data = data;
  GraphicElement& g = e->attr.graphic;
  g.fillPattern = 1, g.linePattern = 1, g.penWidth = 0;
  InvalXRect(window, &e->bounds);
  return 1;
}

int32_t TIFFClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(WindowRef(object), parameter);
    case kMsgSizeSetup: return ImageSizeSetup(WindowRef(object), parameter, false);
    default: return ElementClass(message, object, parameter);
  }
}
