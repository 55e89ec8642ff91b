// Quartz drawing inside pictures, PDF documents from memory, and pictures
// drawn into Quartz contexts.
#include "platform/graphics/quartz_documents.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/color_space.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "tests/support/reference_images.h"

using namespace gfx;
using refimages::PixelAt;

namespace {

const Rect kWorld = {0, 0, 120, 160};

Port NewWorld(const Rect& r = kWorld) {
  Port port;
  EXPECT_EQ(NewGWorld(&port, 32, r), 0);
  SetPort(port);
  return port;
}

// How the drawings of two ports differ.
refimages::Difference Compare(Port a, Port b) { return refimages::Compare(GetPortSurface(a), GetPortSurface(b), 16); }

void GreenToClear(void*, const CGFloat* in, CGFloat* out) {
  out[0] = 0.1f;
  out[1] = 0.7f;
  out[2] = 0.2f;
  out[3] = 1 - in[0];
}

// A radial shading, then a curve stroked and filled at half alpha over it,
// between QuickDraw drawing before and after.
void QuartzScene(Port port) {
  PaintRect(Rect{10, 10, 40, 150});
  CGContextRef c;
  ASSERT_EQ(QDBeginCGContext(port, &c), 0);
  CGFunctionRef f = CGFunctionCreate(nullptr, 4, GreenToClear, nullptr);
  CGShadingRef s = CGShadingCreateRadial(CGPoint{60, 60}, 0, CGPoint{70, 60}, 50, f, false, false);
  CGContextDrawShading(c, s);
  CGShadingRelease(s);
  CGFunctionRelease(f);
  CGContextSetAlpha(c, 0.5f);
  CGContextSetRGBFillColor(c, 0.9f, 0.2f, 0.1f, 1);
  CGContextSetRGBStrokeColor(c, 0.1f, 0.1f, 0.8f, 1);
  CGContextSetLineWidth(c, 5);
  CGContextMoveToPoint(c, 10, 20);
  CGContextAddCurveToPoint(c, 40, 140, 120, -20, 150, 100);
  CGContextClosePath(c);
  CGContextDrawPath(c, kCGPathFillStroke);
  ASSERT_EQ(QDEndCGContext(port, &c), 0);
  RGBForeColor(RGBColor{0, 0, 0xFFFF});
  PaintOval(Rect{90, 100, 115, 155});
  RGBForeColor(RGBColor{0, 0, 0});
}

// Enough random strokes that the PDF takes several comments.
void BusyScene(Port port) {
  CGContextRef c;
  ASSERT_EQ(QDBeginCGContext(port, &c), 0);
  unsigned seed = 7;
  auto next = [&] { return CGFloat((seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF) / 0x7FFF; };
  CGContextSetLineWidth(c, 2);
  for (int i = 0; i < 2000; ++i) {
    CGContextSetRGBStrokeColor(c, next(), next(), next(), 0.6f);
    CGContextMoveToPoint(c, 160 * next(), 120 * next());
    CGContextAddCurveToPoint(c, 160 * next(), 120 * next(), 160 * next(), 120 * next(), 160 * next(),
                             120 * next());
    CGContextStrokePath(c);
  }
  ASSERT_EQ(QDEndCGContext(port, &c), 0);
}

// Offsets of the Quartz comments in a picture's data.
std::vector<size_t> QuartzComments(PicHandle pic) {
  std::string bytes(*pic, size_t(mem::GetSize(pic)));
  std::string tag("\x00\xA1", 2);
  tag += char(kQuartzPDFComment >> 8);
  tag += char(kQuartzPDFComment & 0xFF);
  std::vector<size_t> at;
  for (size_t i = bytes.find(tag); i != std::string::npos; i = bytes.find(tag, i + 1)) at.push_back(i);
  return at;
}

}  // namespace

TEST(QuartzPicture, QuartzDrawingInAPictureRedrawsLikeTheDirectDrawing) {
  for (void (*scene)(Port) : {QuartzScene, BusyScene}) {
    Port direct = NewWorld(), replayed = NewWorld(), white = NewWorld();
    SetPort(direct);
    scene(direct);
    SetPort(replayed);
    PicHandle pic = OpenPicture(kWorld);
    scene(replayed);
    ClosePicture();
    ASSERT_TRUE(pic);
    EXPECT_EQ(Compare(replayed, white).worst, 0);   // recorded, not drawn
    EXPECT_FALSE(QuartzComments(pic).empty());
    ASSERT_EQ(DrawPicture(pic, kWorld), 0);
    refimages::Difference d = Compare(direct, replayed);
    EXPECT_LE(d.worst, 16);
    EXPECT_LT(d.mean, 0.5);
    // Drawn while another picture records: that picture holds it too.
    EraseRect(kWorld);
    PicHandle outer = OpenPicture(kWorld);
    ASSERT_EQ(DrawPicture(pic, kWorld), 0);
    ClosePicture();
    EXPECT_EQ(Compare(replayed, white).worst, 0);
    ASSERT_EQ(DrawPicture(outer, kWorld), 0);
    d = Compare(direct, replayed);
    EXPECT_LE(d.worst, 16);
    EXPECT_LT(d.mean, 0.5);
    KillPicture(outer);
    KillPicture(pic);
    DisposePort(direct);
    DisposePort(replayed);
    DisposePort(white);
  }
}

TEST(QuartzPicture, MovesAndScalesWithThePictureAndSurvivesALostPiece) {
  Port port = NewWorld(), white = NewWorld();
  SetPort(port);
  PicHandle pic = OpenPicture(kWorld);
  CGContextRef c;
  ASSERT_EQ(QDBeginCGContext(port, &c), 0);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(0, 60, 80, 60));   // the top-left quarter (y up)
  ASSERT_EQ(QDEndCGContext(port, &c), 0);
  ClosePicture();
  ASSERT_EQ(DrawPicture(pic, Rect{60, 80, 120, 160}), 0);   // halved, bottom-right
  cairo_surface_t* s = GetPortSurface(port);
  EXPECT_EQ(PixelAt(s, 100, 75), 0xFF0000u);
  EXPECT_EQ(PixelAt(s, 125, 75), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(s, 40, 30), 0xFFFFFFu);
  KillPicture(pic);

  // A PDF in several comments with one of them lost: the drawing it carried
  // is left out and the rest of the picture draws.
  EraseRect(kWorld);
  pic = OpenPicture(kWorld);
  BusyScene(port);
  PaintRect(Rect{0, 0, 5, 5});
  ClosePicture();
  std::vector<size_t> at = QuartzComments(pic);
  ASSERT_GE(at.size(), 3u);
  std::vector<uint8_t> bytes(*pic, *pic + mem::GetSize(pic));
  bytes.erase(bytes.begin() + long(at[1]), bytes.begin() + long(at[2]));
  Handle damaged = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
  EXPECT_EQ(DrawPicture(damaged, kWorld), 0);
  EXPECT_EQ(PixelAt(s, 2, 2), 0u);
  for (int y = 10; y < 120; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(PixelAt(s, x, y), 0xFFFFFFu) << x << "," << y;
  mem::DisposeHandle(damaged);
  KillPicture(pic);
  DisposePort(port);
  DisposePort(white);
}

namespace {

int gReleases = 0;
void FreeBlock(void* info, const void* data, size_t) {
  ++gReleases;
  EXPECT_EQ(info, data);
  std::free(const_cast<void*>(data));
}

// A one-page PDF of 100 x 50 points: red left half, blue right half.
std::vector<uint8_t> MakePDF() {
  std::vector<uint8_t> out;
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* d, unsigned int n) {
        auto* v = static_cast<std::vector<uint8_t>*>(closure);
        v->insert(v->end(), d, d + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out, 100, 50);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 50, 50);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 50, 0, 50, 50);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return out;
}

CGDataProviderRef ProviderOver(const std::vector<uint8_t>& bytes) {
  void* block = std::malloc(bytes.size());
  std::memcpy(block, bytes.data(), bytes.size());
  return CGDataProviderCreateWithData(block, block, bytes.size(), FreeBlock);
}

}  // namespace

TEST(PDFDocument, PageDrawsIntoARectangleAndTheBlockIsFreedOnce) {
  std::vector<uint8_t> pdf = MakePDF();
  gReleases = 0;
  CGDataProviderRef provider = ProviderOver(pdf);
  CGPDFDocumentRef doc = CGPDFDocumentCreateWithProvider(provider);
  CGDataProviderRelease(provider);             // the document keeps the bytes
  ASSERT_TRUE(doc);
  EXPECT_EQ(gReleases, 0);
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(doc), 1u);
  CGRect box = CGPDFDocumentGetMediaBox(doc, 1);
  EXPECT_FLOAT_EQ(box.size.width, 100);
  EXPECT_FLOAT_EQ(box.size.height, 50);
  EXPECT_FLOAT_EQ(CGPDFDocumentGetMediaBox(doc, 2).size.width, 0);

  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 120);
  CGContextRef c = CGContextCreateForSurface(img, 240, 120);
  CGContextClearRect(c, CGRectMake(0, 0, 240, 120));
  CGContextDrawPDFDocument(c, CGRectMake(10, 10, 100, 50), doc, 1);   // own size, bottom-left
  CGContextDrawPDFDocument(c, CGRectMake(20, 62, 200, 50), doc, 1);   // stretched across
  CGContextDrawPDFDocument(c, CGRectMake(0, 0, 240, 120), doc, 2);    // no page 2: nothing
  CGContextRelease(c);
  EXPECT_EQ(PixelAt(img, 12, 108), 0xFF0000u);   // y up: rows 60..109 from the top
  EXPECT_EQ(PixelAt(img, 105, 62), 0x0000FFu);
  EXPECT_EQ(PixelAt(img, 5, 100), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(img, 115, 20), 0xFF0000u);   // the stretched copy: red to x = 120
  EXPECT_EQ(PixelAt(img, 125, 20), 0x0000FFu);
  EXPECT_EQ(PixelAt(img, 230, 20), 0xFFFFFFu);
  cairo_surface_destroy(img);
  CGPDFDocumentRelease(doc);
  EXPECT_EQ(gReleases, 1);

  // Bytes that are no PDF: no document, and the block goes with the provider.
  std::vector<uint8_t> junk(pdf.begin(), pdf.begin() + 40);
  provider = ProviderOver(junk);
  EXPECT_FALSE(CGPDFDocumentCreateWithProvider(provider));
  CGDataProviderRelease(provider);
  EXPECT_EQ(gReleases, 2);
}

TEST(PDFDocument, PictureDrawsScaledIntoAContext) {
  Port port = NewWorld(Rect{0, 0, 20, 40});
  PicHandle pic = OpenPicture(Rect{0, 0, 20, 40});
  PaintRect(Rect{0, 0, 10, 20});                 // the top-left quarter
  ClosePicture();
  std::vector<uint8_t> bytes(*pic, *pic + mem::GetSize(pic));
  KillPicture(pic);
  gReleases = 0;
  CGDataProviderRef provider = ProviderOver(bytes);
  QDPictRef pict = QDPictCreateWithProvider(provider);
  CGDataProviderRelease(provider);
  ASSERT_TRUE(pict);
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
  CGContextRef c = CGContextCreateForSurface(img, 100, 100);
  CGContextClearRect(c, CGRectMake(0, 0, 100, 100));
  EXPECT_EQ(QDPictDrawToCGContext(c, CGRectMake(10, 10, 80, 40), pict), 0);   // doubled
  EXPECT_EQ(PixelAt(img, 12, 52), 0u);             // the quarter: x 10..49, rows 50..69
  EXPECT_EQ(PixelAt(img, 48, 68), 0u);
  EXPECT_EQ(PixelAt(img, 52, 52), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(img, 12, 72), 0xFFFFFFu);
  QDPictRelease(pict);
  EXPECT_EQ(gReleases, 1);

  bytes[11] = 0x12;                              // no version 2 opcode
  provider = ProviderOver(bytes);
  pict = QDPictCreateWithProvider(provider);
  EXPECT_EQ(QDPictDrawToCGContext(c, CGRectMake(0, 0, 100, 100), pict), kPictBadErr);
  EXPECT_EQ(PixelAt(img, 5, 95), 0xFFFFFFu);
  QDPictRelease(pict);
  CGDataProviderRelease(provider);
  CGContextRelease(c);
  cairo_surface_destroy(img);
  DisposePort(port);
}

TEST(QuartzReferences, AProviderIsNeverTakenForAColourSpace) {
  // Each kind of Quartz object has its own reference tag, so a reference of
  // one kind is stale as any other, whatever slots the tables have used.
  gfx::CGColorSpaceRef rgb = gfx::CGColorSpaceCreateInternalRGB();
  static const char bytes[] = "x";
  gfx::CGDataProviderRef provider = gfx::CGDataProviderCreateWithData(nullptr, bytes, 1, nullptr);
  ASSERT_TRUE(provider);
  EXPECT_NE(provider.ref >> 24, rgb.ref >> 24);
  EXPECT_EQ(gfx::CGColorSpaceGetModel(gfx::CGColorSpaceRef(provider.ref)), gfx::kCGColorSpaceModelUnknown);
  gfx::CGDataProviderRelease(provider);
}
