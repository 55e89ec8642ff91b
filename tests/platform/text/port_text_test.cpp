#include "platform/text/port_text.h"

#include "platform/graphics/port.h"
#include "platform/memory/procs.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

// A 120 x 30 port, current, in Helvetica 12 with the pen at (5, 20).
struct PortFixture {
  gfx::Port port;
  PortFixture() {
    port = gfx::NewPort(120, 30);
    gfx::SetPort(port);
    gfx::TextFont(21);
    gfx::TextSize(12);
    gfx::MoveTo(5, 20);
  }
  ~PortFixture() { gfx::DisposePort(port); }
  int InkPixels() {
    cairo_surface_t* s = gfx::GetPortSurface(port);
    cairo_surface_flush(s);
    int n = 0;
    for (int y = 0; y < 30; y++) {
      auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                              y * cairo_image_surface_get_stride(s));
      for (int x = 0; x < 120; x++) n += (row[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    return n;
  }
};

const unsigned char kHello[] = "\x05Hello";

TEST(PortText, DrawingMovesThePenCarryingFractions) {
  PortFixture f;
  EXPECT_EQ(txt::StringWidth(kHello), 27);
  EXPECT_EQ(txt::TextWidth("xHellox", 1, 5), 27);
  txt::DrawString(kHello);
  EXPECT_GT(f.InkPixels(), 30);
  txt::DrawString(kHello);
  txt::DrawString(kHello);
  // Three advances of 27.34 from 5: 87, not 5 + 3 x 27.
  EXPECT_EQ(gfx::GetPen().h, 87);
  EXPECT_EQ(gfx::GetPen().v, 20);

  // Moving the pen drops the carried fraction.
  gfx::MoveTo(0, 20);
  txt::DrawChar('H');
  EXPECT_EQ(gfx::GetPen().h, txt::CharWidth('H') - 1);  // 8.66 leaves 8
}

TEST(PortText, HiddenPenMovesWithoutDrawing) {
  PortFixture f;
  gfx::HidePen();
  txt::DrawString(kHello);
  EXPECT_EQ(f.InkPixels(), 0);
  EXPECT_EQ(gfx::GetPen().h, 32);
  gfx::ShowPen();
}

int16_t gMeasureCalls = 0;
void DoubleText(int16_t count, const char* text, Point, Point) {
  txt::StdText(count, text, Point{2, 2}, Point{1, 1});
}
int16_t FixedMeasure(int16_t, const char*, Point*, Point*, txt::QDFontInfo*) {
  gMeasureCalls++;
  return 42;
}

TEST(PortText, InstalledProceduresTakeOver) {
  PortFixture f;
  gfx::PortRec* rec = gfx::GetPortRec(f.port);
  rec->textProc = procs::RefOf(&DoubleText);
  rec->txMeasProc = procs::RefOf(&FixedMeasure);
  gMeasureCalls = 0;
  txt::DrawString(kHello);
  EXPECT_EQ(gfx::GetPen().h, 5 + 54);  // twice 27.34
  EXPECT_EQ(txt::StringWidth(kHello), 42);
  EXPECT_EQ(txt::CharWidth('x'), 42);
  EXPECT_EQ(gMeasureCalls, 2);

  Point numer{3, 2}, denom{1, 1};
  txt::QDFontInfo scaled;
  EXPECT_EQ(txt::StdTxMeas(5, "Hello", &numer, &denom, &scaled), 55);  // 27.34 x 2
  txt::QDFontInfo plain;
  txt::GetFontInfo(&plain);
  EXPECT_EQ(plain.ascent, 11);
  EXPECT_GT(scaled.ascent, 2 * plain.ascent);  // vertical 3:1
}

TEST(PortText, TextBoxesTakeThePortsFontAndColour) {
  PortFixture f;
  gfx::RGBForeColor(RGBColor{0xFFFF, 0, 0});
  Rect box;
  gfx::SetRect(&box, 10, 2, 110, 28);
  txt::TextBoxOptions o;
  o.flush = 1.0;
  txt::TextRect bounds;
  ASSERT_EQ(txt::DrawTextBoxInPort("Hello", 5, box, &o, &bounds), 0);
  EXPECT_NEAR(bounds.right, 110, 0.01);
  EXPECT_NEAR(bounds.right - bounds.left, 27.34, 0.05);
  cairo_surface_t* s = gfx::GetPortSurface(f.port);
  cairo_surface_flush(s);
  int red = 0;
  for (int y = 0; y < 30; y++) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                            y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < 120; x++) {
      uint32_t p = row[x] & 0xFFFFFF;
      if (p == 0xFFFFFF) continue;
      EXPECT_GE(x, 80);  // flush right in the box
      red += (p >> 16) == 0xFF && (p & 0xFFFF) < 0x8080;
    }
  }
  EXPECT_GT(red, 10);
}

TEST(PortText, NoPortDrawsAndMeasuresNothing) {
  gfx::SetPort(gfx::Port(nullptr));
  txt::DrawString(kHello);
  EXPECT_EQ(txt::StringWidth(kHello), 0);
  txt::QDFontInfo info{1, 1, 1, 1};
  txt::GetFontInfo(&info);
  EXPECT_EQ(info.ascent, 0);
  int16_t locs[3] = {9, 9, 9};
  txt::MeasureText(2, "ab", locs);
  EXPECT_EQ(locs[2], 0);
}

}  // namespace
