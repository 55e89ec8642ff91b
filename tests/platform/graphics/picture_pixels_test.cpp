// Pixel images in pictures: a hand-built picture with an 8-bit PackBitsRect,
// a 32-bit DirectBitsRect, a masked bitmap and a pixel pattern draws them;
// damaged image data is rejected whole; CopyBits into a recording port
// round-trips through a packed DirectBitsRect, records a world's pixels as a
// copy of them onto white would, and packs its rows as a byte-by-byte
// PackBits does.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/picture_internal.h"
#include "platform/graphics/quickdraw.h"

using namespace gfx;

namespace {

const Rect kFrame = {0, 0, 60, 80};

// Assembles picture bytes; At() remembers where a field was put.
struct Pict {
  std::vector<uint8_t> b;
  void W(int v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
  }
  void L(uint32_t v) {
    W(int(v >> 16));
    W(int(v & 0xFFFF));
  }
  void R(int top, int left, int bottom, int right) {
    W(top);
    W(left);
    W(bottom);
    W(right);
  }
  void Bytes(std::initializer_list<int> v) {
    for (int x : v) b.push_back(uint8_t(x));
  }
  size_t At() const { return b.size(); }
  void Pad() {
    if (b.size() & 1) b.push_back(0);
  }
  // Pixel map fields after bounds: version, pack type, sizes, resolutions...
  void PixMap(int packType, int pixelType, int pixelSize, int cmpCount, int cmpSize) {
    W(0);
    W(packType);
    L(0);
    L(72u << 16);
    L(72u << 16);
    W(pixelType);
    W(pixelSize);
    W(cmpCount);
    W(cmpSize);
    L(0);
    L(0);
    L(0);
  }
  Handle Finish() {
    W(0x00FF);
    b[0] = uint8_t(b.size() >> 8);
    b[1] = uint8_t(b.size());
    return mem::HandleFromBytes(b.data(), int32_t(b.size()));
  }
};

// Offsets of fields the damage cases change.
struct Fixture {
  Pict p;
  size_t indexedRowBytes, indexedRun, tableSize, pixelSize, directLiteral, directCount, bitsRowBytes;
};

Fixture Build() {
  Fixture f;
  Pict& p = f.p;
  p.W(0);
  p.R(kFrame.top, kFrame.left, kFrame.bottom, kFrame.right);
  p.W(0x0011);
  p.W(0x02FF);
  p.W(0x0C00);
  p.W(0xFFFE);
  p.W(0);
  p.L(72u << 16);
  p.L(72u << 16);
  p.R(kFrame.top, kFrame.left, kFrame.bottom, kFrame.right);
  p.L(0);

  // 8-bit PackBitsRect, 16 x 4, colours 0 red, 1 green, 2 blue: left half
  // red, right half green on even rows and blue on odd ones; drawn doubled
  // at (10, 4).
  p.W(0x0098);
  f.indexedRowBytes = p.At();
  p.W(0x8000 | 16);
  p.R(0, 0, 4, 16);
  f.pixelSize = p.At() + 18;
  p.PixMap(0, 0, 8, 1, 8);
  p.L(0);                      // colour table: seed, flags, last index
  p.W(0);
  f.tableSize = p.At();
  p.W(2);
  p.W(0); p.W(0xFFFF); p.W(0); p.W(0);
  p.W(1); p.W(0); p.W(0xFFFF); p.W(0);
  p.W(2); p.W(0); p.W(0); p.W(0xFFFF);
  p.R(0, 0, 4, 16);            // source
  p.R(4, 10, 12, 42);          // destination, twice the size
  p.W(srcCopy);
  for (int y = 0; y < 4; ++y) {
    if (y == 0) f.indexedRun = p.At() + 1;
    p.Bytes({4, 0xF9, 0, 0xF9, 1 + (y & 1)});   // count, 8 x 0, 8 x colour
  }
  p.Pad();

  // 32-bit DirectBitsRect, 8 x 2, packed by component: each row a literal
  // of its red, green and blue planes. Row 0 yellow then magenta; row 1 grey.
  p.W(0x009A);
  p.L(0x000000FF);
  p.W(0x8000 | 32);
  p.R(0, 0, 2, 8);
  p.PixMap(4, 16, 32, 3, 8);
  p.R(0, 0, 2, 8);
  p.R(20, 50, 22, 58);
  p.W(srcCopy);
  f.directCount = p.At();
  p.Bytes({25});
  f.directLiteral = p.At();
  p.Bytes({23, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0,
           0, 0, 0, 0, 255, 255, 255, 255});
  p.Bytes({25, 23});
  for (int i = 0; i < 24; ++i) p.Bytes({0x80});
  p.Pad();

  // A bitmap (BitsRgn), 8 x 2 unpacked, all bits set, through a mask that
  // takes its left half only, in the fore colour blue.
  p.W(0x001A);
  p.W(0); p.W(0); p.W(0xFFFF);
  p.W(0x0091);
  f.bitsRowBytes = p.At();
  p.W(2);
  p.R(0, 0, 2, 8);
  p.R(0, 0, 2, 8);
  p.R(40, 10, 42, 18);
  p.W(srcCopy);
  p.W(10);
  p.R(40, 10, 42, 14);         // mask: a rectangular region
  p.Bytes({0xFF, 0, 0xFF, 0}); // two rows of two bytes
  p.W(0x001A);
  p.W(0); p.W(0); p.W(0);

  // A full-colour fill pattern, drawn as its one-bit form (a checkerboard).
  p.W(0x0014);
  p.W(1);
  p.Bytes({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
  p.W(0x8000 | 2);
  p.R(0, 0, 8, 8);
  p.PixMap(0, 0, 2, 1, 2);
  p.L(0);
  p.W(0);
  p.W(0);
  p.W(0); p.W(0); p.W(0); p.W(0);
  for (int y = 0; y < 8; ++y) p.Bytes({0x55, 0x55});
  p.W(0x0034);                 // fillRect
  p.R(50, 60, 58, 68);
  return f;
}

Port NewWorld(const Rect& r = kFrame) {
  Port port;
  EXPECT_EQ(NewGWorld(&port, 32, r), 0);
  SetPort(port);
  return port;
}

uint32_t At(int h, int v) {
  RGBColor c;
  GetCPixel(h, v, &c);
  return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

// PackBits a byte at a time, as the pictures were packed before: the bytes
// the packer must still make.
std::vector<uint8_t> PackBitsByteByByte(const std::vector<uint8_t>& src) {
  std::vector<uint8_t> out;
  size_t i = 0, n = src.size();
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 128 && src[i + run] == src[i]) ++run;
    if (run >= 3) {
      out.push_back(uint8_t(257 - run));
      out.push_back(src[i]);
      i += run;
      continue;
    }
    size_t start = i;
    while (i < n && i - start < 128) {
      if (i + 2 < n && src[i] == src[i + 1] && src[i] == src[i + 2]) break;
      ++i;
    }
    out.push_back(uint8_t(i - start - 1));
    out.insert(out.end(), src.begin() + long(start), src.begin() + long(i));
  }
  return out;
}

// Pieces of count bytes: all equal, or each unlike the one before.
void AddRun(std::vector<uint8_t>* row, size_t count, uint8_t value) { row->insert(row->end(), count, value); }
void AddLiteral(std::vector<uint8_t>* row, size_t count) {
  for (size_t k = 0; k < count; ++k) row->push_back(uint8_t(row->size() * 37 + 11));
}

bool Blank(Port port) {
  Rect r = GetPortBounds(port);
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h)
      if (At(h, v) != 0xFFFFFF) return false;
  return true;
}

}  // namespace

TEST(PicturePixels, HandBuiltPictureDrawsItsImages) {
  Port port = NewWorld();
  Fixture f = Build();
  Handle pic = f.p.Finish();
  ASSERT_EQ(DrawPicture(pic, kFrame), 0);
  // The 8-bit image, doubled: 32 x 8 at (10, 4).
  EXPECT_EQ(At(10, 4), 0xFF0000u);
  EXPECT_EQ(At(25, 11), 0xFF0000u);
  EXPECT_EQ(At(26, 4), 0x00FF00u);     // row 0, doubled to rows 4 and 5
  EXPECT_EQ(At(41, 5), 0x00FF00u);
  EXPECT_EQ(At(30, 6), 0x0000FFu);     // row 1
  EXPECT_EQ(At(42, 4), 0xFFFFFFu);     // just outside
  EXPECT_EQ(At(10, 12), 0xFFFFFFu);
  // The 32-bit image at (50, 20).
  EXPECT_EQ(At(50, 20), 0xFFFF00u);
  EXPECT_EQ(At(57, 20), 0xFF00FFu);
  EXPECT_EQ(At(53, 21), 0x808080u);
  // The bitmap in the fore colour, through its mask.
  EXPECT_EQ(At(10, 40), 0x0000FFu);
  EXPECT_EQ(At(13, 41), 0x0000FFu);
  EXPECT_EQ(At(14, 40), 0xFFFFFFu);
  // The pattern's one-bit form: a checkerboard in black.
  EXPECT_NE(At(60, 50), At(61, 50));
  EXPECT_EQ(At(60, 50) & At(61, 50), 0u);

  // Scaled to half size, the 32-bit image lands at (25, 10).
  EraseRect(kFrame);
  ASSERT_EQ(DrawPicture(pic, Rect{0, 0, 30, 40}), 0);
  EXPECT_EQ(At(25, 10), 0xFFFF00u);
  mem::DisposeHandle(pic);
  DisposePort(port);
}

TEST(PicturePixels, DamagedImageDataIsRejectedWhole) {
  Port port = NewWorld();
  struct Case {
    const char* what;
    void (*damage)(Fixture&);
  };
  const Case cases[] = {
      {"row bytes too small for the width",
       [](Fixture& f) { f.p.b[f.indexedRowBytes + 1] = 4; }},
      {"run passes the row bytes",
       [](Fixture& f) { f.p.b[f.indexedRun] = 0x81; }},
      {"literal passes the row's count",
       [](Fixture& f) { f.p.b[f.directLiteral] = 0x7F; }},
      {"row count beyond the data",
       [](Fixture& f) { f.p.b[f.directCount] = 0xFF; }},
      {"unpacked rows beyond the data",
       [](Fixture& f) { f.p.b[f.bitsRowBytes + 1] = 0x7F; }},
      {"colour table too long",
       [](Fixture& f) { f.p.b[f.tableSize] = 0x01; f.p.b[f.tableSize + 1] = 0x2C; }},
      {"pixel size not 1, 2, 4 or 8",
       [](Fixture& f) { f.p.b[f.pixelSize + 1] = 3; }},
  };
  for (const Case& c : cases) {
    Fixture f = Build();
    c.damage(f);
    Handle pic = f.p.Finish();
    EXPECT_EQ(DrawPicture(pic, kFrame), kPictBadErr) << c.what;
    EXPECT_TRUE(Blank(port)) << c.what;
    mem::DisposeHandle(pic);
  }
  // Cut anywhere inside the images: rejected too.
  Fixture f = Build();
  Handle whole = f.p.Finish();
  for (size_t cut = f.indexedRowBytes; cut < f.p.b.size() - 2; cut += 7) {
    Handle copy = mem::HandleFromBytes(*whole, int32_t(cut));
    EXPECT_EQ(DrawPicture(copy, kFrame), kPictBadErr) << "cut at " << cut;
    mem::DisposeHandle(copy);
  }
  EXPECT_TRUE(Blank(port));
  mem::DisposeHandle(whole);
  DisposePort(port);
}

TEST(PicturePixels, CopyBitsIntoAPictureRoundTrips) {
  // An image with long runs and noise: both run and literal packing. 100
  // wide, so that rows take 16-bit counts.
  Port image = NewWorld(Rect{0, 0, 30, 100});
  RGBForeColor(RGBColor{0x1234, 0xABCD, 0x5678});
  PaintOval(Rect{2, 5, 28, 60});
  for (int i = 0; i < 300; ++i) {
    RGBForeColor(RGBColor{uint16_t(i * 997), uint16_t(i * 331), uint16_t(i * 7919)});
    PaintRect(Rect{int16_t(i % 30), int16_t((i * 37) % 100), int16_t(i % 30 + 1), int16_t((i * 37) % 100 + 1)});
  }
  RgnHandle mask = NewRgn();
  SetRectRgn(mask, 0, 0, 40, 40);
  struct Copy {
    Rect src, dst;
    int mode;
    RgnHandle mask;
  };
  const Copy copies[] = {
      {{0, 0, 30, 100}, {0, 0, 30, 100}, srcCopy, nullptr},
      {{5, 10, 25, 50}, {30, 0, 70, 80}, srcCopy, mask},   // scaled, masked
      {{0, 0, 30, 1}, {0, 110, 30, 111}, srcCopy, nullptr}, // one pixel wide: short rows
      {{0, 60, 10, 100}, {40, 100, 50, 140}, srcOr, nullptr},
  };
  Rect world = {0, 0, 80, 150};
  Port direct = NewWorld(world), replayed = NewWorld(world);
  SetPort(direct);
  for (const Copy& c : copies) CopyBits(image, direct, c.src, c.dst, c.mode, c.mask);
  SetPort(replayed);
  PicHandle pic = OpenPicture(world);
  for (const Copy& c : copies) CopyBits(image, replayed, c.src, c.dst, c.mode, c.mask);
  ClosePicture();
  EXPECT_TRUE(Blank(replayed));               // recorded, not drawn
  const uint8_t* d = reinterpret_cast<const uint8_t*>(*pic);
  std::string bytes(reinterpret_cast<const char*>(d), size_t(mem::GetSize(pic)));
  EXPECT_NE(bytes.find(std::string("\x00\x9A\x00\x00\x00\xFF", 6)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x00\x9B\x00\x00\x00\xFF", 6)), std::string::npos);
  EXPECT_LT(mem::GetSize(pic), (3000 + 800 + 30 + 400) * 3);  // packed below three bytes a pixel
  ASSERT_EQ(DrawPicture(pic, world), 0);
  cairo_surface_t* a = GetPortSurface(direct);
  cairo_surface_t* b = GetPortSurface(replayed);
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                        size_t(cairo_image_surface_get_stride(a)) * 80),
            0);
  KillPicture(pic);
  DisposeRgn(mask);
  DisposePort(image);
  DisposePort(direct);
  DisposePort(replayed);
}

TEST(PicturePixels, PackBitsPacksAsABytewisePackerDid) {
  std::vector<std::vector<uint8_t>> rows;
  // Runs and literals about the 128-byte limit of a piece, alone, after one
  // another, and ending the row; a run of 2 stays in a literal.
  for (size_t n : {1, 2, 3, 4, 7, 8, 9, 10, 11, 126, 127, 128, 129, 130, 131, 255, 256, 257, 258, 385}) {
    std::vector<uint8_t> run, literal, both, pairs;
    AddRun(&run, n, 0xFF);
    AddLiteral(&literal, n);
    AddLiteral(&both, n);
    AddRun(&both, n, 0);
    AddLiteral(&both, 2);
    for (size_t k = 0; k < n; ++k) pairs.push_back(uint8_t(k / 2));
    pairs.push_back(pairs.back());   // the last pair a triple
    rows.insert(rows.end(), {run, literal, both, pairs});
  }
  // A triple, a pair, a single byte at every place near the start and end of
  // a row of odd and even length.
  for (size_t n : {12, 13, 30, 31}) {
    for (size_t at = 0; at + 3 <= n; ++at)
      for (size_t width : {1, 2, 3}) {
        std::vector<uint8_t> row;
        AddLiteral(&row, n);
        for (size_t k = 1; k < width; ++k) row[at + k] = row[at];
        rows.push_back(row);
      }
  }
  // Rows as a thumbnail's planes hold them (3 x an odd or even width): white
  // with strokes and edges of varied colour, and noise over few values.
  std::mt19937 random(99);
  for (int i = 0; i < 3000; ++i) {
    size_t width = 1 + random() % 400;
    std::vector<uint8_t> row;
    while (row.size() < 3 * width) {
      size_t count = std::min<size_t>(3 * width - row.size(), 1 + random() % (random() % 3 ? 6 : 300));
      if (random() % 2) AddRun(&row, count, uint8_t(random() % 3 == 0 ? 0xFF : random() % 4));
      else for (size_t k = 0; k < count; ++k) row.push_back(uint8_t(random() % (i % 2 ? 3 : 256)));
    }
    rows.push_back(row);
  }
  for (const std::vector<uint8_t>& row : rows) {
    std::vector<uint8_t> want = PackBitsByteByByte(row);
    const uint8_t kGuard = 0xA5;
    std::vector<uint8_t> packed(PackBitsBound(row.size()) + 1, kGuard);
    size_t count = PackBits(row.data(), row.size(), packed.data());
    ASSERT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + long(count)), want)
        << "a row of " << row.size() << " bytes";
    EXPECT_EQ(packed.back(), kGuard) << "wrote past its bound, a row of " << row.size() << " bytes";
  }
  // The most a row can take: literal pieces of 128 and one short one.
  std::vector<uint8_t> worst;
  AddLiteral(&worst, 300);
  std::vector<uint8_t> packed(PackBitsBound(worst.size()));
  EXPECT_EQ(PackBits(worst.data(), worst.size(), packed.data()), 300u + 3u);
}

TEST(PicturePixels, AWorldRecordedInPlaceGivesTheBytesOfItsCopyOntoWhite) {
  // The world's pixels read in place, beside the same pixels on an opaque
  // surface with alpha, which are first copied onto white.
  const Rect frame = {0, 0, 40, 101};
  Port world = NewWorld(frame);
  RGBForeColor(RGBColor{0x8000, 0x2000, 0xF000});
  PaintOval(Rect{3, 4, 37, 90});
  RGBForeColor(RGBColor{0, 0, 0});
  FrameRect(Rect{10, 20, 30, 60});
  cairo_surface_t* ws = GetPortSurface(world);
  cairo_surface_flush(ws);
  cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 101, 40);
  cairo_surface_flush(alpha);
  for (int y = 0; y < 40; ++y) {
    const uint32_t* from = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(ws) +
                                                             size_t(y) * size_t(cairo_image_surface_get_stride(ws)));
    uint32_t* to = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(alpha) +
                                               size_t(y) * size_t(cairo_image_surface_get_stride(alpha)));
    for (int x = 0; x < 101; ++x) to[x] = 0xFF000000u | (from[x] & 0xFFFFFF);
  }
  cairo_surface_mark_dirty(alpha);
  Port copied = NewPortForSurface(alpha, 101, 40);
  ASSERT_TRUE(copied);
  RgnHandle mask = NewRgn();
  SetRectRgn(mask, 0, 0, 30, 30);
  struct Copy {
    Rect src, dst;
    RgnHandle mask;
  };
  const Copy copies[] = {
      {frame, frame, nullptr},
      {{5, 7, 33, 88}, {0, 0, 28, 81}, nullptr},      // inside, an odd width
      {{0, 50, 40, 51}, {0, 0, 40, 1}, nullptr},      // one pixel wide: short rows
      {{0, 0, 12, 60}, {0, 0, 24, 120}, mask},        // scaled, masked
      {{-5, 90, 20, 130}, {0, 0, 25, 40}, nullptr},   // partly off the world: white there
  };
  auto record = [&](Port from) {
    Port recorder = NewPort(1, 1);
    SetPort(recorder);
    PicHandle pic = OpenPicture(frame);
    for (const Copy& c : copies) CopyBits(from, recorder, c.src, c.dst, srcCopy, c.mask);
    ClosePicture();
    std::string bytes(reinterpret_cast<const char*>(*pic), size_t(mem::GetSize(pic)));
    KillPicture(pic);
    DisposePort(recorder);
    return bytes;
  };
  std::string inPlace = record(world), ontoWhite = record(copied);
  EXPECT_GT(inPlace.size(), 200u);
  EXPECT_EQ(inPlace, ontoWhite);
  DisposeRgn(mask);
  DisposePort(copied);
  cairo_surface_destroy(alpha);
  DisposePort(world);
}
