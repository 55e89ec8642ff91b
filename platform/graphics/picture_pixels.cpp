// Pixel images and pixel patterns of version 2 pictures: reading the pixel
// map or bitmap header, the colour table and the rows (PackBits, or for
// direct pixels run-length by 16-bit pixel or by component), and writing the
// pixels that CopyBits records as a packed DirectBitsRect.
//
// A row is never decoded beyond the row bytes its header gives, and no byte
// is read beyond the count a packed row states or the end of the picture: a
// run that would pass either end makes the picture damaged.
#include <algorithm>
#include <cstring>

#include "platform/graphics/picture_internal.h"
#include "platform/memory/memory.h"

namespace gfx {

namespace {

// The pixel map fields of an image header, as stored.
struct PixMapHead {
  bool pixMap;        // false: a bitmap, one bit a pixel, no colour table
  int rowBytes;       // flag bits removed
  Rect bounds;
  int packType = 0;
  int pixelType = 0;
  int pixelSize = 1;
  int cmpCount = 1;
};

void ReadPixMapFields(be::Reader& in, PixMapHead* h) {
  in.U16();                    // version
  h->packType = in.U16();
  in.U32();                    // packed size
  in.U32();                    // resolutions
  in.U32();
  h->pixelType = in.U16();
  h->pixelSize = in.U16();
  h->cmpCount = in.U16();
  in.U16();                    // component size
  in.U32();                    // plane bytes, colour table and reserved fields
  in.U32();
  in.U32();
}

// Reads a colour table: entries indexed by their value field, or by their
// position when the table's flags say so. Indexes without an entry are black.
bool ReadColorTable(be::Reader& in, std::vector<uint32_t>* table) {
  in.U32();                    // seed
  int flags = in.U16();
  int last = in.I16();
  if (in.Overrun() || last < -1 || last > 255) return false;
  if (table) table->assign(256, 0);
  for (int i = 0; i <= last; ++i) {
    int value = in.U16();
    int r = in.U16(), g = in.U16(), b = in.U16();
    if (in.Overrun()) return false;
    int index = (flags & 0x8000) ? i : (value & 0xFF);
    if (table) (*table)[size_t(index)] = uint32_t(r >> 8) << 16 | uint32_t(g >> 8) << 8 | uint32_t(b >> 8);
  }
  return true;
}

// Unpacks count bytes of PackBits data (units of `unit` bytes: 1, or 2 for
// 16-bit pixels) into row[0..cap). False when a run passes either end.
bool UnpackBits(const uint8_t* src, size_t count, int unit, uint8_t* row, size_t cap) {
  size_t i = 0, o = 0, u = size_t(unit);
  while (i < count) {
    int flag = int8_t(src[i++]);
    if (flag == -128) continue;
    if (flag >= 0) {
      size_t n = (size_t(flag) + 1) * u;
      if (n > count - i || n > cap - o) return false;
      std::memcpy(row + o, src + i, n);
      i += n;
      o += n;
    } else {
      size_t times = size_t(1 - flag);
      if (u > count - i || times * u > cap - o) return false;
      for (size_t k = 0; k < times; ++k, o += u) std::memcpy(row + o, src + i, u);
      i += u;
    }
  }
  return true;
}

// How an image's rows are stored.
struct RowFormat {
  bool packed;
  int unit;             // PackBits unit: 1 byte, or 2 (16-bit pixels)
  size_t stored;        // bytes of an unpacked row as stored
};

// Reads the rows of an image (or a pixel pattern) and, with pixels, turns
// them into 0x00RRGGBB through the colour table for indexed pixels.
bool ReadRows(be::Reader& in, const PixMapHead& h, bool mayPack, const std::vector<uint32_t>& table,
              std::vector<uint32_t>* pixels) {
  int width = h.bounds.right - h.bounds.left, height = h.bounds.bottom - h.bounds.top;
  if (width < 0 || height < 0) return false;
  int size = h.pixelSize;
  bool direct = size == 16 || size == 32;
  if (size != 1 && size != 2 && size != 4 && size != 8 && !direct) return false;
  if (size_t(h.rowBytes) * 8 < size_t(width) * size_t(size)) return false;
  RowFormat f{mayPack && h.rowBytes >= 8, 1, size_t(h.rowBytes)};
  int pack = h.packType;
  if (direct) {
    if (pack == 0) pack = size == 16 ? 3 : 4;
    if (pack == 1) f.packed = false;
    else if (pack == 2 && size == 32) f = RowFormat{false, 1, size_t(width) * 3};
    else if (pack == 3 && size == 16) f.unit = 2;
    else if (pack == 4 && size == 32 && (h.cmpCount == 3 || h.cmpCount == 4)) f.stored = size_t(width) * size_t(h.cmpCount);
    else return false;
    if (!f.packed && pack != 2) {   // short rows are never packed
      pack = 1;
      f.stored = size_t(h.rowBytes);
    }
  }
  std::vector<uint8_t> row(std::max<size_t>(f.stored, size_t(h.rowBytes)));
  if (pixels) pixels->resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    if (f.packed) {
      size_t count = size_t(h.rowBytes > 250 ? in.U16() : in.U8());
      const uint8_t* packed = in.Bytes(count);
      if (!packed) return false;
      std::fill(row.begin(), row.end(), 0);   // a short row leaves zero pixels
      if (!UnpackBits(packed, count, f.unit, row.data(), f.stored)) return false;
    } else {
      const uint8_t* stored = in.Bytes(f.stored);
      if (!stored) return false;
      if (f.stored > 0) std::memcpy(row.data(), stored, f.stored);  // an empty row may have no storage
    }
    if (!pixels) continue;
    uint32_t* out = pixels->data() + size_t(y) * size_t(width);
    const uint8_t* r = row.data();
    for (int x = 0; x < width; ++x) {
      uint32_t c;
      if (size == 32 && pack == 4) {
        size_t base = h.cmpCount == 4 ? size_t(width) : 0;   // alpha plane first: not used
        c = uint32_t(r[base + size_t(x)]) << 16 | uint32_t(r[base + size_t(width) + size_t(x)]) << 8 |
            r[base + 2 * size_t(width) + size_t(x)];
      } else if (size == 32 && pack == 2) {
        c = uint32_t(r[3 * x]) << 16 | uint32_t(r[3 * x + 1]) << 8 | r[3 * x + 2];
      } else if (size == 32) {
        c = uint32_t(r[4 * x + 1]) << 16 | uint32_t(r[4 * x + 2]) << 8 | r[4 * x + 3];
      } else if (size == 16) {
        int w = r[2 * x] << 8 | r[2 * x + 1];
        auto widen = [](int v) { return uint32_t(v << 3 | v >> 2); };
        c = widen((w >> 10) & 31) << 16 | widen((w >> 5) & 31) << 8 | widen(w & 31);
      } else {
        int bit = x * size;
        int v = (r[bit >> 3] >> (8 - size - (bit & 7))) & ((1 << size) - 1);
        c = table[size_t(v)];
      }
      out[x] = c;
    }
  }
  return true;
}

// The header of an image or pattern, after its row bytes word: bounds, pixel
// map fields and colour table (a bitmap has neither: black on white).
bool ReadHead(be::Reader& in, int rowWord, bool direct, PixMapHead* h, std::vector<uint32_t>* table) {
  h->pixMap = (rowWord & 0x8000) != 0;
  h->rowBytes = rowWord & 0x3FFF;
  h->bounds = ReadRect(in);
  if (direct && !h->pixMap) return false;
  if (!h->pixMap) {
    table->assign(256, 0);
    (*table)[0] = 0xFFFFFF;
    return !in.Overrun();
  }
  ReadPixMapFields(in, h);
  if (in.Overrun()) return false;
  if (direct) return h->pixelSize == 16 || h->pixelSize == 32;
  if (h->pixelSize > 8) return false;
  return ReadColorTable(in, table);
}

// PackBits works a machine word at a time where the words are little-endian
// (eight bytes compared at once); elsewhere, and at the ends, a byte at a time.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kWordWise = true;
#else
constexpr bool kWordWise = false;
#endif
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

uint64_t Word(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The place (0 to 7, in memory order) of v's first zero byte; 8 when none.
// The lowest byte the borrow trick marks is always a true zero.
size_t FirstZeroByte(uint64_t v) {
  uint64_t marks = (v - kEveryByte) & ~v & (kEveryByte << 7);
  return marks ? size_t(__builtin_ctzll(marks)) / 8 : 8;
}

// How many bytes from src[0] on, limit at most, equal src[0].
size_t RunLength(const uint8_t* src, size_t limit) {
  size_t run = 1;
  if (kWordWise) {
    const uint64_t repeated = src[0] * kEveryByte;
    for (; run + 8 <= limit; run += 8)
      if (uint64_t differ = Word(src + run) ^ repeated) return run + size_t(__builtin_ctzll(differ)) / 8;
  }
  while (run < limit && src[run] == src[0]) ++run;
  return run;
}

// Where a literal piece from start ends: at the first byte that begins three
// equal bytes, or after 128 bytes, or at n.
size_t LiteralEnd(const uint8_t* src, size_t start, size_t n) {
  size_t end = std::min(n, start + 128), j = start;
  if (kWordWise) {
    // A byte of the word is zero where src[j + k] begins three equal bytes;
    // the three words reach src[j + 9].
    for (; j < end && j + 10 <= n; j += 8) {
      uint64_t a = Word(src + j);
      size_t k = FirstZeroByte((a ^ Word(src + j + 1)) | (a ^ Word(src + j + 2)));
      if (k < 8) return std::min(j + k, end);
    }
  }
  for (; j < end; ++j)
    if (j + 2 < n && src[j] == src[j + 1] && src[j] == src[j + 2]) return j;
  return end;
}

}  // namespace

size_t PackBits(const uint8_t* src, size_t n, uint8_t* out) {
  uint8_t* o = out;
  size_t i = 0;
  while (i < n) {
    size_t run = RunLength(src + i, std::min<size_t>(n - i, 128));
    if (run >= 3) {
      *o++ = uint8_t(257 - run);
      *o++ = src[i];
      i += run;
      continue;
    }
    size_t end = LiteralEnd(src, i, n);
    *o++ = uint8_t(end - i - 1);
    std::memcpy(o, src + i, end - i);
    o += end - i;
    i = end;
  }
  return size_t(o - out);
}

namespace {

void RectTo(be::Writer& out, const Rect& r) {
  out.I16(r.top);
  out.I16(r.left);
  out.I16(r.bottom);
  out.I16(r.right);
}

}  // namespace

bool ReadPixelImage(be::Reader& in, int op, PictImage* out, RgnHandle mask) {
  bool direct = op == 0x9A || op == 0x9B;
  bool withMask = op == 0x91 || op == 0x99 || op == 0x9B;
  if (direct) in.U32();        // base address, unused in pictures
  int rowWord = in.U16();
  if (in.Overrun()) return false;
  PixMapHead h;
  std::vector<uint32_t> table;
  if (!ReadHead(in, rowWord, direct, &h, &table)) return false;
  Rect src = ReadRect(in), dst = ReadRect(in);
  int mode = in.U16();
  if (in.Overrun()) return false;
  if (withMask && !ReadRegion(in, mask)) return false;
  // The decoded image lives in ordinary memory; one that would not fit is
  // checked but not drawn.
  std::vector<uint32_t>* pixels = nullptr;
  if (out) {
    *out = PictImage{h.bounds, src, dst, mode, !h.pixMap, {}};
    int64_t bytes = int64_t(std::max(0, h.bounds.right - h.bounds.left)) *
                    std::max(0, h.bounds.bottom - h.bounds.top) * 4;
    if (bytes <= mem::FreeBytes()) pixels = &out->pixels;
  }
  bool packed = op >= 0x98;
  return ReadRows(in, h, packed, table, pixels);
}

bool ReadPixPat(be::Reader& in, Pattern* pat) {
  int type = in.U16();
  for (auto& b : pat->pat) b = uint8_t(in.U8());
  if (in.Overrun()) return false;
  if (type == 0) return true;
  if (type == 2) {               // dithered colour: the RGB it stands for
    in.Skip(6);
    return !in.Overrun();
  }
  if (type != 1) return false;
  int rowWord = in.U16();
  PixMapHead h;
  std::vector<uint32_t> table;
  if (in.Overrun() || !ReadHead(in, rowWord, false, &h, &table) || !h.pixMap) return false;
  return ReadRows(in, h, true, table, nullptr);
}

void WriteDirectBits(be::Writer& out, const uint8_t* pixels, size_t stride, const Rect& srcRect,
                     const Rect& dstRect, int mode, RgnHandle mask) {
  int width = srcRect.right - srcRect.left, height = srcRect.bottom - srcRect.top;
  int rowBytes = width * 4;
  out.U32(0x000000FF);        // base address
  out.U16(uint16_t(rowBytes | 0x8000));
  RectTo(out, srcRect);
  out.U16(0);                 // version
  out.U16(4);                 // packed by component
  out.U32(0);
  out.U32(72u << 16);
  out.U32(72u << 16);
  out.U16(16);                // direct RGB
  out.U16(32);
  out.U16(3);
  out.U16(8);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  RectTo(out, srcRect);
  RectTo(out, dstRect);
  out.U16(uint16_t(mode));
  if (mask) PutRegionBytes(out, mask);
  size_t w = size_t(width);
  std::vector<uint8_t> planes(w * 3), packed(PackBitsBound(w * 3));
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(pixels + size_t(y) * stride);
    if (rowBytes < 8) {          // short rows are stored unpacked, pad byte and all
      for (size_t x = 0; x < w; ++x) out.U32(row[x] & 0xFFFFFF);
      continue;
    }
    uint8_t *red = planes.data(), *green = red + w, *blue = green + w;
    for (size_t x = 0; x < w; ++x) {
      uint32_t c = row[x];
      red[x] = uint8_t(c >> 16);
      green[x] = uint8_t(c >> 8);
      blue[x] = uint8_t(c);
    }
    size_t count = PackBits(planes.data(), planes.size(), packed.data());
    if (rowBytes > 250) out.U16(uint16_t(count));
    else out.U8(uint8_t(count));
    out.Bytes(packed.data(), count);
  }
}

}  // namespace gfx
