// Pictures: what the recorder writes redraws to the same pixels; damaged
// data is rejected whole; opcodes without use here are skipped by length.
#include "platform/graphics/picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/gworld.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QP_LEAK_CHECK 1
#endif
#endif

using namespace gfx;

namespace {

const Rect kFrame = {0, 0, 80, 100};

void Scene() {
  PenSize(2, 3);
  FrameRect(Rect{5, 5, 30, 40});
  RGBForeColor(RGBColor{0xFFFF, 0, 0});
  PaintOval(Rect{10, 50, 40, 95});
  RGBForeColor(RGBColor{0, 0, 0});
  FillRoundRect(Rect{40, 5, 70, 45}, 12, 8, kGrayPat);
  PaintArc(Rect{40, 50, 75, 95}, 45, 200);
  MoveTo(0, 79);
  LineTo(99, 45);
  PenNormal();
  PenMode(patXor);
  PaintRect(Rect{20, 20, 60, 60});
  PenNormal();
  PolyHandle tri = OpenPoly();
  MoveTo(60, 5);
  LineTo(95, 5);
  LineTo(80, 30);
  LineTo(60, 5);
  ClosePoly();
  PaintPoly(tri);
  KillPoly(tri);
  // A region with a hole, and a clip that is not a rectangle.
  RgnHandle ring = NewRgn(), hole = NewRgn();
  SetRectRgn(ring, 30, 55, 70, 78);
  SetRectRgn(hole, 40, 60, 60, 70);
  DiffRgn(ring, hole, ring);
  InvertRgn(ring);
  RgnHandle clip = NewRgn();
  SetRectRgn(clip, 0, 0, 20, 80);
  UnionRgn(clip, hole, clip);
  SetClip(clip);
  FillRect(Rect{0, 0, 80, 100}, kLtGrayPat);
  ClipRect(Rect{-32767, -32767, 32767, 32767});
  DisposeRgn(ring);
  DisposeRgn(hole);
  DisposeRgn(clip);
}

Port NewWorld() {
  Port p;
  EXPECT_EQ(NewGWorld(&p, 32, kFrame), 0);
  return p;
}

bool SamePixels(Port a, Port b) {
  cairo_surface_t* sa = GetPortSurface(a);
  cairo_surface_t* sb = GetPortSurface(b);
  cairo_surface_flush(sa);
  cairo_surface_flush(sb);
  int h = cairo_image_surface_get_height(sa), stride = cairo_image_surface_get_stride(sa);
  return std::memcmp(cairo_image_surface_get_data(sa), cairo_image_surface_get_data(sb), size_t(h) * stride) == 0;
}

bool Blank(Port p) {
  Port white = NewWorld();
  bool same = SamePixels(p, white);
  DisposePort(white);
  return same;
}

PicHandle Record() {
  PicHandle pic = OpenPicture(kFrame);
  Scene();
  ClosePicture();
  return pic;
}

}  // namespace

TEST(Picture, RecordedPictureRedrawsToTheSamePixels) {
  Port direct = NewWorld(), replayed = NewWorld();
  SetPort(direct);
  Scene();
  SetPort(replayed);
  PicHandle pic = Record();
  ASSERT_TRUE(pic);
  EXPECT_TRUE(Blank(replayed));                 // recording draws nothing
  EXPECT_TRUE(EqualRect(GetPictureFrame(pic), kFrame));
  const uint8_t* d = reinterpret_cast<const uint8_t*>(*pic);
  EXPECT_EQ((d[0] << 8 | d[1]), mem::GetSize(pic) & 0xFFFF);
  EXPECT_EQ(d[10], 0x00);                       // version 2 opcode and 0x02FF
  EXPECT_EQ(d[11], 0x11);
  EXPECT_EQ(d[12], 0x02);
  EXPECT_EQ(d[13], 0xFF);
  ASSERT_EQ(DrawPicture(pic, kFrame), 0);
  EXPECT_TRUE(SamePixels(direct, replayed));
  EXPECT_EQ(GetPortRec(replayed)->pnMode, patCopy);   // the picture's state does not stay

  // Scaled to half size, the drawing lands in the top-left quarter.
  EraseRect(kFrame);
  ASSERT_EQ(DrawPicture(pic, Rect{0, 0, 40, 50}), 0);
  EXPECT_TRUE(GetPixel(36, 12));             // the oval's centre, halved
  EXPECT_FALSE(GetPixel(75, 75));
  KillPicture(pic);
  DisposePort(direct);
  DisposePort(replayed);
}

TEST(Picture, TruncatedOrDamagedPicturesAreRejectedWhole) {
  Port port = NewWorld();
  SetPort(port);
  PicHandle pic = Record();
  int32_t size = mem::GetSize(pic);
  for (int32_t cut : {0, 5, 11, 14, 40, size / 2, size - 1}) {
    Handle copy = mem::HandleFromBytes(*pic, cut);
    EXPECT_EQ(DrawPicture(copy, kFrame), kPictBadErr) << "cut at " << cut;
    EXPECT_TRUE(Blank(port)) << "cut at " << cut;
    mem::DisposeHandle(copy);
  }
  // A clip region whose size runs past the end of the data. The clip is
  // the first opcode after the header and the highlight opcode (offset 42).
  PicHandle clipped = OpenPicture(kFrame);
  RgnHandle two = NewRgn(), other = NewRgn();
  SetRectRgn(two, 0, 0, 10, 10);
  SetRectRgn(other, 20, 20, 30, 30);
  UnionRgn(two, other, two);
  SetClip(two);
  PaintRect(kFrame);
  ClosePicture();
  ClipRect(Rect{-32767, -32767, 32767, 32767});
  DisposeRgn(two);
  DisposeRgn(other);
  Handle copy = mem::Duplicate(clipped);
  uint8_t* d = reinterpret_cast<uint8_t*>(*copy);
  ASSERT_EQ(d[42] << 8 | d[43], 0x0001);
  EXPECT_EQ(DrawPicture(copy, kFrame), 0);
  EXPECT_TRUE(GetPixel(5, 5));
  EXPECT_FALSE(GetPixel(15, 15));
  EraseRect(kFrame);
  d[44] = 0x7F;
  EXPECT_EQ(DrawPicture(copy, kFrame), kPictBadErr);
  EXPECT_TRUE(Blank(port));
  d[44] = 0;
  d[57] ^= 0x02;                                // a flip point moved: the spans never close
  EXPECT_EQ(DrawPicture(copy, kFrame), kPictBadErr);
  KillPicture(clipped);
  EXPECT_EQ(DrawPicture(Handle(nullptr), kFrame), kPictBadErr);
  mem::DisposeHandle(copy);
  KillPicture(pic);
  DisposePort(port);
}

namespace {
std::vector<int> gKinds;
void NoteComment(int kind, const uint8_t*, int size) { gKinds.push_back(kind * 1000 + size); }
}  // namespace

TEST(Picture, CommentsAndUnknownOpcodesAreSkippedByLength) {
  Port port = NewWorld();
  SetPort(port);
  PicHandle pic = OpenPicture(kFrame);
  PicComment(130, 0, nullptr);
  Handle data = mem::HandleFromBytes("abc", 3);
  PicComment(196, 3, data);
  mem::DisposeHandle(data);
  ClosePicture();
  // Splice unknown opcodes in before the end: a fixed-length one (0x0200,
  // 4 bytes), a long one (0x8100 with a 32-bit length) and a reserved one.
  int32_t size = mem::GetSize(pic);
  std::vector<uint8_t> bytes(*pic, *pic + size - 2);
  const uint8_t extra[] = {0x02, 0x00, 1, 2, 3, 4, 0x81, 0x00, 0, 0, 0, 2, 9, 9, 0x00, 0xB5,
                           0x00, 0x30, 0, 10, 0, 10, 0, 20, 0, 20,   // paintRect... framed: 0x30
                           0x00, 0xFF};
  bytes.insert(bytes.end(), extra, extra + sizeof extra);
  Handle spliced = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
  gKinds.clear();
  SetPicCommentProc(NoteComment);
  EXPECT_EQ(DrawPicture(spliced, kFrame), 0);
  SetPicCommentProc(nullptr);
  EXPECT_EQ(gKinds, (std::vector<int>{196003}));
  EXPECT_TRUE(GetPixel(10, 10));               // the frame after the unknown opcodes drew
  // The same long opcode claiming more than there is.
  bytes[size - 2 + 9] = 0x7F;
  Handle overlong = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
  EXPECT_EQ(DrawPicture(overlong, kFrame), kPictBadErr);
  mem::DisposeHandle(spliced);
  mem::DisposeHandle(overlong);
  KillPicture(pic);
  DisposePort(port);
}

// A picture found by fuzzing the reader (a header, then runs of text and
// short comments): drawn twice, once as a picture being recorded is drawn
// into another, it gives back every handle, region and block it took, and
// in the sanitizer build the leak checker finds nothing left unreachable.
TEST(Picture, AFuzzedPictureOfTextRunsLeavesNothingBehind) {
  std::ifstream in(std::string(QP_TEST_DATA) + "/fuzz/fuzz_pictures/text-runs-leak.pict", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 226u);
  Port port = NewWorld();
  SetPort(port);
  const size_t handles = mem::LiveHandles(), blocks = mem::LiveBlocks(), regions = LiveRegionCount();
  Handle pic = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
  EXPECT_EQ(DrawPicture(pic, Rect{0, 0, 64, 64}), 0);
  PicHandle copy = OpenPicture(kFrame);
  EXPECT_EQ(DrawPicture(pic, kFrame), 0);
  ClosePicture();
  KillPicture(copy);
  mem::DisposeHandle(pic);
  EXPECT_EQ(mem::LiveHandles(), handles);
  EXPECT_EQ(mem::LiveBlocks(), blocks);
  EXPECT_EQ(LiveRegionCount(), regions);
#ifdef QP_LEAK_CHECK
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
  DisposePort(port);
}
