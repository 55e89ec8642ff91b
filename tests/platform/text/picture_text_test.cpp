// Text in pictures: text drawn while a picture records goes into it as text
// opcodes, and drawing the picture draws the text again through the text
// layer, where it was, scaled with the picture; damaged text is refused.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/text/port_text.h"
#include "tests/support/reference_images.h"

using namespace gfx;

namespace {

const Rect kFrame = {0, 0, 60, 140};
const unsigned char kHello[] = "\x05Hello";

// A frame and "Hello" in Helvetica 18 bold, its baseline starting at (20, 40).
void Scene() {
  FrameRect(Rect{5, 5, 55, 135});
  TextFont(21);
  TextSize(18);
  TextFace(bold);
  MoveTo(20, 40);
  txt::DrawString(kHello);
}

struct PictureText : ::testing::Test {
  Port port = nullptr;
  void SetUp() override {
    txt::InstallPictureText();
    ASSERT_EQ(NewGWorld(&port, 32, kFrame), 0);
    SetPort(port);
  }
  void TearDown() override {
    SetPictTextProc(nullptr);
    DisposePort(port);
  }

  PicHandle Record(void (*scene)()) {
    PicHandle pic = OpenPicture(kFrame);
    scene();
    ClosePicture();
    TextFont(0);
    TextSize(0);
    TextFace(normal);
    return pic;
  }
  std::vector<uint8_t> Bytes(PicHandle pic) const { return std::vector<uint8_t>(*pic, *pic + mem::GetSize(pic)); }

  uint32_t Pixel(int x, int y) const {
    cairo_surface_t* s = GetPortSurface(port);
    cairo_surface_flush(s);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
  }
  // Pixels that are not white in the rectangle.
  int Ink(const Rect& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Pixel(x, y) != 0xFFFFFF;
    return n;
  }
};

// Whether bytes hold the pattern, -1 standing for any byte.
bool Holds(const std::vector<uint8_t>& bytes, const std::vector<int>& pattern) {
  return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end(), [](uint8_t b, int p) {
           return p < 0 || b == p;
         }) != bytes.end();
}

// The fraction of pixels whose channels differ by more than 64.
const Rect kTextBox = {20, 18, 44, 80};   // where "Hello" goes

}  // namespace

TEST_F(PictureText, RecordedTextIsTextOpcodesAndDrawsAgainWhereItWas) {
  PicHandle pic = Record(Scene);
  ASSERT_TRUE(pic);
  EXPECT_EQ(Ink(kFrame), 0);   // recording draws nothing
  std::vector<uint8_t> bytes = Bytes(pic);
  EXPECT_TRUE(Holds(bytes, {0x00, 0x03, 0, 21}));              // font
  EXPECT_TRUE(Holds(bytes, {0x00, 0x0D, 0, 18}));              // size
  EXPECT_TRUE(Holds(bytes, {0x00, 0x04, bold, 0}));            // face, padded
  EXPECT_TRUE(Holds(bytes, {0x00, 0x28, 0, 40, 0, 20, 5, 'H', 'e', 'l', 'l', 'o'}));   // LongText

  ASSERT_EQ(DrawPicture(pic, kFrame), 0);
  EXPECT_GT(Ink(kTextBox), 60);
  EXPECT_EQ(Ink(Rect{6, 6, 16, 134}), 0);    // nothing above the text, inside the frame
  EXPECT_EQ(Ink(Rect{6, 90, 54, 134}), 0);   // nor after it
  EXPECT_EQ(GetPortRec(port)->txFont, 0);    // the picture's text state does not stay
  std::string out = std::string(QP_BUILD_DIR) + "/picture_text.png";

  // The same as drawing the scene itself, and as the reference.
  Port direct = nullptr;
  ASSERT_EQ(NewGWorld(&direct, 32, kFrame), 0);
  SetPort(direct);
  Scene();
  SetPort(port);
  EXPECT_LT(refimages::Compare(GetPortSurface(port), GetPortSurface(direct), 64).farFraction, 0.002);
  DisposePort(direct);
  std::string ref = std::string(QP_TEST_DATA) + "/reference/picture_text.png";
  EXPECT_LT(refimages::CompareWithReference(GetPortSurface(port), ref, out, 64).farFraction, 0.01)
      << out << " against " << ref;

  // Drawn at half size, the text shrinks with the frame.
  EraseRect(kFrame);
  ASSERT_EQ(DrawPicture(pic, Rect{0, 0, 30, 70}), 0);
  EXPECT_GT(Ink(Rect{10, 9, 22, 40}), 15);
  EXPECT_EQ(Ink(Rect{3, 45, 26, 66}), 0);    // half of "Hello" ends before 45, inside the frame
  KillPicture(pic);
}

TEST_F(PictureText, FollowingTextLongTextAndAHiddenPenAreRecordedAsDrawingWouldBe) {
  PicHandle pic = Record([] {
    MoveTo(10, 20);
    txt::DrawString(kHello);                   // the first text: LongText
    MoveTo(14, 32);
    txt::DrawString(kHello);                   // right of and below the last start: DHDVText
    MoveTo(14, 44);
    txt::DrawString(kHello);                   // below it: DVText
    txt::DrawString(kHello);                   // on from where it ended: DHText
    std::string wide(300, 'i');                // longer than one opcode holds
    MoveTo(2, 58);
    txt::DrawText(wide.data(), 0, int16_t(wide.size()));
    HidePen();
    MoveTo(0, 10);
    txt::DrawString(reinterpret_cast<const unsigned char*>("\x06hidden"));
    ShowPen();
  });
  std::vector<uint8_t> bytes = Bytes(pic);
  EXPECT_TRUE(Holds(bytes, {0x00, 0x28, 0, 20, 0, 10, 5, 'H', 'e', 'l', 'l', 'o'}));
  EXPECT_TRUE(Holds(bytes, {0x00, 0x2B, 4, 12, 5, 'H', 'e', 'l', 'l', 'o'}));
  EXPECT_TRUE(Holds(bytes, {0x00, 0x2A, 12, 5, 'H', 'e', 'l', 'l', 'o'}));
  EXPECT_TRUE(Holds(bytes, {0x00, 0x29, -1, 5, 'H', 'e', 'l', 'l', 'o'}));
  EXPECT_TRUE(Holds(bytes, {0x00, 0x28, 0, 58, 0, 2, 255, 'i', 'i'}));
  EXPECT_TRUE(Holds(bytes, {45, 'i', 'i'}));    // the rest of the 300 in a second run
  EXPECT_FALSE(Holds(bytes, {'h', 'i', 'd', 'd', 'e', 'n'}));

  // Replayed, each text stands where it was drawn: the last "Hello" after
  // the one before it, not over it; nothing hidden shows.
  ASSERT_EQ(DrawPicture(pic, kFrame), 0);
  EXPECT_GT(Ink(Rect{34, 44, 46, 70}), 20);
  EXPECT_EQ(Ink(Rect{0, 0, 9, 140}), 0);
  KillPicture(pic);
}

TEST_F(PictureText, TextWhoseLengthRunsPastTheEndIsRefusedAndWithoutTheTextLayerSkipped) {
  PicHandle pic = Record(Scene);
  std::vector<uint8_t> bytes = Bytes(pic);
  const uint8_t longText[] = {0x00, 0x28};
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(longText), std::end(longText));
  ASSERT_NE(at, bytes.end());
  // The count byte claims more than the picture holds.
  std::vector<uint8_t> cut(bytes.begin(), at + 7);
  cut[size_t(at - bytes.begin()) + 6] = 200;
  cut.push_back('H');
  Handle damaged = mem::HandleFromBytes(cut.data(), int32_t(cut.size()));
  EXPECT_EQ(DrawPicture(damaged, kFrame), kPictBadErr);
  EXPECT_EQ(Ink(kFrame), 0);
  mem::DisposeHandle(damaged);

  SetPictTextProc(nullptr);
  ASSERT_EQ(DrawPicture(pic, kFrame), 0);
  EXPECT_GT(Ink(kFrame), 0);                   // the frame
  EXPECT_EQ(Ink(kTextBox), 0);                 // no text
  KillPicture(pic);
}
