// Bitmap image and PDF elements: the image kinds by their depth, image data
// whose sizes or offsets leave the handle, drawing scaled into the box and
// turned, the PDF page fitted into its box at 100 and 200 per cent, the
// PDF hit box, making elements, the export of a selection as PDF, and the
// picture, metafile and embedded-object elements. A page of bitmaps, PDF
// pages and a metafile is rendered to PNG and compared with a reference.
#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "drawing/elements/eps_class.h"
#include "drawing/elements/image_elements.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "drawing/elements/tiff_class.h"
#include "drawkit/offscreen.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/surface.h"
#include "tests/drawing/elements/element_fixture.h"
#include "tests/support/pdf_pages.h"

namespace {

using namespace elemfix;

// Decoded pixels carry an opaque alpha byte on top, unlike the plain 0xRRGGBB values that are
// compared on the page.
constexpr uint32_t kRedPx = 0xFFFF0000u, kBluePx = 0xFF0000FFu;

// Image data of the kind: header, then the rows, then (kinds 2 and 3) a colour table.
Handle ImageData(int16_t kind, int width, int height, int16_t rowBytes, const std::vector<uint8_t>& rows,
                 const std::vector<RGBColor>& colors = {}) {
  TIFFImageHeader h;
  std::memset(&h, 0, sizeof h);
  h.bottom = int16_t(height), h.right = int16_t(width), h.kind = kind, h.rowBytes = rowBytes;
  // Both offsets count from the end of the header, so the pixels start directly behind it and the
  // colour table follows the last row.
  h.pixelOffset = 0;
  h.colorTableOffset = uint32_t(rows.size());
  std::vector<uint8_t> bytes(sizeof h);
  std::memcpy(bytes.data(), &h, sizeof h);
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  if (!colors.empty()) {
    // The table starts with 8 bytes, whose last two give the highest index and not the count: two
    // colours store 1. Then come 8 bytes for each colour, its index and three 16-bit channels.
    uint8_t head[8] = {0};
    int16_t last = int16_t(colors.size() - 1);
    std::memcpy(head + 6, &last, 2);
    bytes.insert(bytes.end(), head, head + 8);
    for (size_t k = 0; k < colors.size(); ++k) {
      uint16_t entry[4] = {uint16_t(k), colors[k].red, colors[k].green, colors[k].blue};
      bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(entry), reinterpret_cast<uint8_t*>(entry) + 8);
    }
  }
  Handle data = mem::NewHandle(int32_t(bytes.size()));
  std::memcpy(*data, bytes.data(), bytes.size());
  return data;
}

// A 2 x 2 image of each kind: red, blue in the first row; blue, red in the second.
Handle TwoByTwo(int16_t kind) {
  switch (kind) {
    case 1: return ImageData(1, 2, 2, 2, {0x80, 0, 0x40, 0});   // set bits red (fore), clear blue (back)
    case 2:
    // These kinds hold one index byte per pixel, and a row of two pixels is filled up to 4 bytes.
    // The row length in the header is 0 here, so it has to follow from the width.
    case 3: return ImageData(kind, 2, 2, 0, {0, 1, 0, 0, 1, 0, 0, 0}, {{65535, 0, 0}, {0, 0, 65535}});
    // Four bytes to a pixel, an unused one and then red, green and blue, with no padding between
    // the rows.
    default: return ImageData(4, 2, 2, 0, {0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0, 0});
  }
}

TEST(DecodeTIFFImage, EachKindReadsByItsDepth) {
  for (int16_t kind : {1, 2, 3, 4}) {
    Handle data = TwoByTwo(kind);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // The two colours passed in are what the one-bit kind uses for its set and clear bits. All
    // four kinds describe the same picture, so one expected result serves them all.
    ASSERT_TRUE(DecodeTIFFImage(data, kRedPx, kBluePx, &px, &w, &h)) << "kind " << kind;
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px, (std::vector<uint32_t>{kRedPx, kBluePx, kBluePx, kRedPx})) << "kind " << kind;
    mem::DisposeHandle(data);
  }
}

// A world over image pixels of each depth shows them at its origin, the
// rows read bytes-per-row apart; the current port stays.
TEST(TIFFBitsWorld, EachDepthShowsItsPixels) {
  // A port of the test's own is made current so that a change of port inside TIFFBitsWorld would
  // be noticed.
  gfx::Port before = gfx::NewPort(4, 4);
  gfx::SetPort(before);
  // Two pixels a row, two rows, every row 8 bytes long.
  const uint8_t one[16] = {0x80, 0, 0, 0, 0, 0, 0, 0, 0x40};
  const uint8_t eight[16] = {1, 2, 0, 0, 0, 0, 0, 0, 2, 1};
  // Two bytes to a pixel, high byte first, with five bits a channel: 0x7C00 is red, 0x03E0 green,
  // 0x001F blue and 0x7FFF white. The second row starts at byte 8, after four bytes of padding.
  const uint8_t sixteen[16] = {0x7C, 0x00, 0x03, 0xE0, 0, 0, 0, 0, 0x00, 0x1F, 0x7F, 0xFF};
  const uint8_t thirtyTwo[16] = {0, 255, 0, 0, 0, 0, 0, 255};
  // A table of three entries: white, red, blue (value, red, green, blue).
  const uint16_t entries[3][4] = {{0, 0xFFFF, 0xFFFF, 0xFFFF}, {1, 0xFFFF, 0, 0}, {2, 0, 0, 0xFFFF}};
  // The 8-byte head is zero but for the highest index, 2, which stands for three entries.
  Handle table = mem::NewClearHandle(8 + 3 * 8);
  int16_t last = 2;
  std::memcpy(*table + 6, &last, 2);
  std::memcpy(*table + 8, entries, sizeof entries);
  struct Case {
    int16_t depth;
    const uint8_t* bits;
    uint32_t at[2][2];  // rows, then columns: 0xRRGGBB
  } cases[] = {
      {1, one, {{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}}},
      {8, eight, {{0xFF0000, 0x0000FF}, {0x0000FF, 0xFF0000}}},
      {16, sixteen, {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}}},
  };
  for (const Case& c : cases) {
    OffWorldRec world{};
    // The rectangle lies away from the origin, yet the world must start at (0, 0) and be 2 by 2.
    // The row length has its top bit set as a pixel map's does, and the rows must still be read 8
    // bytes apart.
    ASSERT_EQ(TIFFBitsWorld(&world, Rect{10, 20, 12, 22}, c.depth == 8 ? table : Handle(), c.bits, c.depth,
                            int16_t(0x8000 | 8)),
              1)
        << c.depth;
    EXPECT_EQ(gfx::GetPort(), before);
    EXPECT_EQ(world.bounds.bottom, 2);
    EXPECT_EQ(world.bounds.right, 2);
    EXPECT_EQ(world.depth, c.depth);
    // GetCPixel reads the current port, so the world is made current for the reading.
    gfx::SetPort(world.world);
    for (int v = 0; v < 2; ++v)
      for (int h = 0; h < 2; ++h) {
        RGBColor colour{};
        gfx::GetCPixel(h, v, &colour);
        // Channels are 16 bits wide, and the high byte of each gives the usual 8-bit value.
        const uint32_t rgb = uint32_t(colour.red >> 8) << 16 | uint32_t(colour.green >> 8) << 8 | (colour.blue >> 8);
        EXPECT_EQ(rgb, c.at[v][h]) << "depth " << c.depth << " at " << h << "," << v;
      }
    // Has to come before the world is freed, or the current port would be one that no longer
    // exists. The next round also expects this port to be current.
    gfx::SetPort(before);
    FreeOffWorld(&world, 0);
  }
  OffWorldRec world{};
  // Two pixels of 4 bytes fill the 8-byte row exactly, the shortest row that is accepted at this
  // width. The refusal below offers only 4 bytes.
  ASSERT_EQ(TIFFBitsWorld(&world, Rect{0, 0, 1, 2}, Handle(), thirtyTwo, 32, 8), 1);
  gfx::SetPort(world.world);
  RGBColor colour{};
  gfx::GetCPixel(0, 0, &colour);
  EXPECT_EQ(colour.red >> 8, 255);
  gfx::GetCPixel(1, 0, &colour);
  EXPECT_EQ(colour.blue >> 8, 255);
  EXPECT_EQ(colour.red >> 8, 0);
  gfx::SetPort(before);
  FreeOffWorld(&world, 0);
  // Refused: a bad depth, rows too short, an empty rectangle, no pixels.
  EXPECT_EQ(TIFFBitsWorld(&world, Rect{0, 0, 2, 2}, Handle(), one, 4, 8), 0);
  EXPECT_EQ(TIFFBitsWorld(&world, Rect{0, 0, 2, 2}, Handle(), thirtyTwo, 32, 4), 0);
  EXPECT_EQ(TIFFBitsWorld(&world, Rect{0, 0, 0, 2}, Handle(), one, 1, 8), 0);
  EXPECT_EQ(TIFFBitsWorld(&world, Rect{0, 0, 2, 2}, Handle(), nullptr, 1, 8), 0);
  // Freeing has emptied the record, and the refused calls must not have left a world in it.
  EXPECT_FALSE(world.world);
  mem::DisposeHandle(table);
  // The port is taken out of use before it is disposed of, so that no disposed port stays current.
  gfx::SetPort(nullptr);
  gfx::DisposePort(before);
}

TEST(DecodeTIFFImage, RefusesDataThatLeavesTheHandle) {
  struct Case {
    const char* what;
    void (*spoil)(Handle data);
  };
  auto header = [](Handle d) { return reinterpret_cast<TIFFImageHeader*>(*d); };
  // Static, so that the lambdas in the table can use it without capturing it. A lambda that
  // captures would not convert to the plain function pointer in Case.
  static decltype(header) H = header;
  // Each entry breaks one thing in otherwise good data. The pixel offset is close to the top of 32
  // bits, so that adding 16 to it in 32 bits would wrap round to 0 and look valid.
  const Case cases[] = {
      {"pixel offset past the end", [](Handle d) { H(d)->pixelOffset = 0xFFFFFFF0u; }},
      {"colour table past the end", [](Handle d) { H(d)->colorTableOffset = 1000; }},
      {"more rows than stored", [](Handle d) { H(d)->bottom = 300; }},
      {"empty rectangle", [](Handle d) { H(d)->right = H(d)->left; }},
      {"unknown kind", [](Handle d) { H(d)->kind = 9; }},
      {"colour table claims more entries", [](Handle d) {
         // Written over the highest index of the colour table, which lies behind the header and 8
         // bytes of rows. It then claims 201 entries where two are stored.
         int16_t many = 200;
         std::memcpy(*d + kTIFFHeaderSize + 8 + 6, &many, 2);
       }},
      {"header cut short", [](Handle d) { mem::SetSize(d, 100); }},
  };
  for (const Case& c : cases) {
    // Fresh data for each case, so the damage does not add up. Kind 2 is used because it has a
    // colour table to spoil.
    Handle data = TwoByTwo(2);
    c.spoil(data);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(DecodeTIFFImage(data, kRedPx, kBluePx, &px, &w, &h)) << c.what;
    mem::DisposeHandle(data);
  }
  // A one-bit image whose stored row is too short for its width.
  Handle narrow = ImageData(1, 20, 1, 1, {0xFF});
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  // Twenty pixels of one bit need 3 bytes, but the header gives a row of 1 byte.
  EXPECT_FALSE(DecodeTIFFImage(narrow, kRedPx, kBluePx, &px, &w, &h));
  mem::DisposeHandle(narrow);
}

// A PDF of one page (width x height points): left half red, right half blue, a word at the top.
Handle MakeTestPDF(double width, double height, const char* word) {
  std::vector<uint8_t> bytes;
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(
      [](void* c, const unsigned char* d, unsigned int n) {
        static_cast<std::vector<uint8_t>*>(c)->insert(static_cast<std::vector<uint8_t>*>(c)->end(), d, d + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  // The coloured halves start a quarter of the way down, and the strip above stays unpainted apart
  // from the word. Tests that look for red or blue must therefore sample below it, on a 50-point
  // page below 12.5 points.
  cairo_rectangle(cr, 0, height / 4, width / 2, height * 3 / 4);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, width / 2, height / 4, width / 2, height * 3 / 4);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, height / 6);
  cairo_move_to(cr, 2, height / 5);
  cairo_show_text(cr, word);
  cairo_destroy(cr);
  // Finishing the surface writes out the rest of the PDF, so the bytes are complete only after
  // this. The handle is sized from them below.
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

constexpr int kWidth = 300, kHeight = 200;
// The context that the element code draws with. RenderTableOn is given its address, and
// PageContext hands it out to the drawing code through the window services.
gfx::CGContextRef gPage = nullptr;
gfx::CGContextRef PageContext(WindowRef) { return gPage; }

struct ImageElements : ElementTest {
  // The latest rendering, owned by the fixture and released by the next Render or by TearDown.
  cairo_surface_t* page = nullptr;

  void SetUp() override {
    ElementTest::SetUp();
    // Static, so that it outlives SetUp and is still there while the test draws.
    static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
    SetWindowDrawingServices(&services);
  }
  void TearDown() override {
    SetWindowDrawingServices(nullptr);
    if (page) cairo_surface_destroy(page);
    view.zoomNumerator = view.zoomDenominator = 1;
    ElementTest::TearDown();
  }

  // The table drawn on white into a new page image.
  cairo_surface_t* Render() {
    // Any pointer to the previous page is invalid from here on, so a test compares a page before
    // it renders the next.
    if (page) cairo_surface_destroy(page);
    page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    RenderTableOn(window, table, page, kWidth, kHeight, &gPage);
    return page;
  }
  // Horizontal position first, in page pixels. At zoom 1 and no scrolling these are points.
  uint32_t At(int h, int v) { return refimages::PixelAt(page, h, v); }
  // Within a few steps of the colour in each channel (the image is smoothed).
  bool Near(int h, int v, uint32_t want) {
    // Each channel may be off by up to 16 of 255. Exact comparison is kept for areas that are
    // painted flat.
    uint32_t got = At(h, v);
    for (int shift : {0, 8, 16})
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 16) return false;
    return true;
  }

  int16_t AddTIFF(int16_t kind, int top, int left, int bottom, int right) {
    Rect r = {0, 0, 2, 2};
    EXPECT_EQ(MakeTIFFObject(window, &table, TwoByTwo(kind), &r), 1);
    int16_t n = TableHeader(table)->last;
    // The element is made one point to a pixel and then stretched by hand. In a box of 40 points
    // each of the 2 by 2 pixels covers 20 points, and the defining rectangle is kept equal to the
    // bounds.
    SetLRect(&Element(n)->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    Element(n)->defining = Element(n)->bounds;
    // The one-bit kind is drawn in the element's fill colours, so these make it look like the
    // other three.
    Element(n)->attr.graphic.fillForeColor = kRed;
    Element(n)->attr.graphic.fillBackColor = kBlue;
    return n;
  }
  // A PDF element of a 100 x 50 point page dropped with its top-left corner at (v, h).
  int16_t AddPDF(int v, int h, Handle preview = nullptr) {
    PDFSourceRecord source = {};
    source.pdf = MakeTestPDF(100, 50, "Quill");
    SetLRect(&source.mediaBox, 0, 0, 50 * kPt, 100 * kPt);
    Point drop = {int16_t(v), int16_t(h)};
    // The last argument is the number of a placeholder to fill, with -1 for none.
    EXPECT_EQ(MakePDFObject(window, &table, &source, preview, &drop, -1), 1);
    // The maker takes over the PDF data and clears the field, so the caller has nothing left to
    // dispose of.
    EXPECT_EQ(source.pdf, nullptr);
    return TableHeader(table)->last;
  }
  // Changes the rectangles directly, without a resize message, so the tests see what drawing alone
  // makes of a new box.
  void Resize(int16_t n, int top, int left, int bottom, int right) {
    SetLRect(&Element(n)->defining, top * kPt, left * kPt, bottom * kPt, right * kPt);
    Element(n)->bounds = Element(n)->defining;
  }
};

TEST_F(ImageElements, BitmapOfEachKindDrawsItsPixelsScaledIntoItsBox) {
  for (int16_t kind : {1, 2, 3, 4}) AddTIFF(kind, 10, 10 + 60 * (kind - 1), 50, 50 + 60 * (kind - 1));
  Render();
  for (int k = 0; k < 4; ++k) {
    // The boxes start at 10, 70, 130 and 190. Samples 10 and 30 points in from the left and the
    // top hit the middles of the enlarged pixels, away from the smoothed edges between them.
    int left = 10 + 60 * k;
    EXPECT_TRUE(Near(left + 10, 20, 0xFF0000u)) << "kind " << k + 1;
    EXPECT_TRUE(Near(left + 30, 20, 0x0000FFu)) << "kind " << k + 1;
    EXPECT_TRUE(Near(left + 10, 40, 0x0000FFu)) << "kind " << k + 1;
    EXPECT_TRUE(Near(left + 30, 40, 0xFF0000u)) << "kind " << k + 1;
  }
}

TEST_F(ImageElements, BitmapWithoutDataOrWithBadDataDrawsNoImage) {
  int16_t n = AddTIFF(4, 10, 10, 50, 50);
  // The offset is damaged only after the element has been made, so it is the drawing that must
  // turn the data down.
  reinterpret_cast<TIFFImageHeader*>(*Element(n)->data)->pixelOffset = 1u << 30;
  int16_t m = AddTIFF(4, 10, 100, 50, 140);
  mem::DisposeHandle(Element(m)->data);
  Element(m)->data = nullptr;
  Render();
  EXPECT_EQ(At(30, 30), 0xFFFFFFu);
  EXPECT_EQ(At(120, 30), 0xFFFFFFu);
}

TEST_F(ImageElements, BitmapLargerThanFreeMemoryIsLeftOutOfARecordedPicture) {
  int16_t n = AddTIFF(4, 10, 10, 50, 50);
  Element(n)->attr.graphic.linePattern = 3;   // framed
  struct Case {
    const char* what;
    uint16_t making;
    size_t memory;
    bool drawn;
  } cases[] = {
      {"on screen with little memory", 0, 64, true},
      {"recording a picture", 1, SIZE_MAX, true},
      {"recording with too little memory", 1, 64, false},
  };
  for (const Case& c : cases) {
    // The recording flag and the memory limit are global. They are set just for the rendering and
    // put back before the checks, so a failed check leaves nothing changed for later tests.
    MakingPicture = c.making;
    mem::SetSystemMemoryForTesting(c.memory);
    Render();
    MakingPicture = 0;
    mem::SetSystemMemoryForTesting(SIZE_MAX);
    EXPECT_EQ(Near(20, 20, 0xFF0000u), c.drawn) << c.what;
    EXPECT_EQ(At(10, 30) != 0xFFFFFFu, c.drawn) << c.what << ": the frame too";
  }
}

TEST_F(ImageElements, MakeTIFFObjectGivesOnePointPerPixelAtTheScrollOrigin) {
  view.scrollOrigin = LargePoint{10 * kPt, 20 * kPt};
  // Twenty rows of ten pixels, at 4 bytes a pixel the 800 bytes passed in. At 256 units to the
  // point the width comes to 2560 and the height to 5120.
  Rect r = {0, 0, 20, 10};
  ASSERT_EQ(MakeTIFFObject(window, &table, ImageData(4, 10, 20, 0, std::vector<uint8_t>(800)), &r), 1);
  ElementRec* e = Element(TableHeader(table)->last);
  LargeRect b = e->bounds;
  EXPECT_EQ(b.right - b.left, 2560);
  EXPECT_EQ(b.bottom - b.top, 5120);
  EXPECT_EQ(b.top, 10 * kPt);
  EXPECT_EQ(b.left, 20 * kPt);
  EXPECT_EQ(e->classProc, ToolToClass(kKindTIFF));
  view.scrollOrigin = LargePoint{0, 0};
}

TEST_F(ImageElements, RotatedBitmapAndPDFDrawRotated) {
  int16_t t = AddTIFF(4, 60, 20, 100, 100);   // 80 x 40, turned a quarter: 40 wide, 80 high
  int16_t p = AddPDF(60, 150);                // 100 x 50 at (60, 150)
  Render();
  EXPECT_NE(At(60, 70), 0xFFFFFFu);
  EXPECT_EQ(At(60, 40), 0xFFFFFFu);           // above the unturned bitmap
  EXPECT_EQ(At(200, 40), 0xFFFFFFu);
  // About its centre at 60 across and 80 down, the bitmap then covers 40 to 80 across and 40 to
  // 120 down. The page, about (200, 85), covers 175 to 225 across and 35 to 135 down, so (200, 40)
  // is now inside.
  for (int16_t n : {t, p}) Element(n)->rotation = 100 + 90;
  Render();
  EXPECT_NE(At(60, 40), 0xFFFFFFu) << "the turned bitmap reaches above its unturned box";
  EXPECT_EQ(At(25, 80), 0xFFFFFFu) << "and no longer reaches its left end";
  EXPECT_NE(At(200, 40), 0xFFFFFFu) << "the turned page too";
  EXPECT_EQ(SendElementMessage(Element(p), kMsgCanFlip, window, 0), 0);
}

TEST_F(ImageElements, PDFPageFitsItsBoxAtEachZoomAndWhenResized) {
  int16_t n = AddPDF(20, 30);
  LargeRect b = Element(n)->bounds;
  EXPECT_EQ(b.top, 20 * kPt);
  EXPECT_EQ(b.left, 30 * kPt);
  EXPECT_EQ(b.right - b.left, 100 * kPt);
  EXPECT_EQ(b.bottom - b.top, 50 * kPt);
  EXPECT_EQ(Element(n)->flags & kElemSelected, kElemSelected);
  Render();
  EXPECT_EQ(At(40, 60), 0xFF0000u);    // left half red
  EXPECT_EQ(At(120, 60), 0x0000FFu);   // right half blue
  EXPECT_EQ(At(135, 60), 0xFFFFFFu);   // nothing beyond the box
  // At 200 per cent the point (40, 60) falls on pixel (80, 120), so the same two places of the
  // page are looked at again.
  view.zoomNumerator = 2;
  Render();
  EXPECT_EQ(At(80, 120), 0xFF0000u);
  EXPECT_EQ(At(240, 120), 0x0000FFu);
  view.zoomNumerator = 1;
  // The box now spans 30 to 230 across with the colours meeting at 130, so pixel 200, beyond the
  // old right edge, must be blue.
  Resize(n, 20, 30, 120, 230);         // twice as large: the page follows
  Render();
  EXPECT_EQ(At(200, 100), 0x0000FFu);
  // The box spans 30 to 80 across and 20 to 45 down. The colours meet at 55, so (70, 40) is blue,
  // and (120, 60), inside the first box, must be blank.
  Resize(n, 20, 30, 45, 80);           // smaller: nothing spills out
  Render();
  EXPECT_EQ(At(120, 60), 0xFFFFFFu);
  EXPECT_EQ(At(70, 40), 0x0000FFu);
}

TEST_F(ImageElements, PDFHitBoxReachesEightPixelsBeyondThePage) {
  int16_t n = AddPDF(50, 50);
  // The page covers 50 to 100 down and 50 to 150 across. Five points above it and five to its
  // right still hit, while fifteen to its right do not.
  EXPECT_TRUE(Hits(n, 45, 100));
  EXPECT_TRUE(Hits(n, 80, 155));
  EXPECT_FALSE(Hits(n, 80, 165));
}

TEST_F(ImageElements, PDFElementDrawsOnlyThePDFAfterItsPreview) {
  Handle preview = mem::NewHandle(40);
  std::memset(*preview, 0x55, 40);
  int16_t n = AddPDF(20, 30, preview);
  // The preview and the PDF share one handle with the preview in front, and data2 holds its
  // length, so the PDF starts at byte 40. The preview here is mere filler, and drawing has to skip
  // it.
  EXPECT_EQ(int32_t(Element(n)->data2), 40);
  Render();
  EXPECT_EQ(At(40, 60), 0xFF0000u);
  // A preview size beyond the data draws nothing rather than reading past it.
  Element(n)->data2 = 1u << 20;
  Render();
  EXPECT_EQ(At(40, 60), 0xFFFFFFu);
}

TEST_F(ImageElements, MakePDFObjectWithoutDropCentresInTheDrawingArea) {
  PDFSourceRecord source = {};
  source.pdf = MakeTestPDF(100, 50, "Quill");
  SetLRect(&source.mediaBox, 0, 0, 50 * kPt, 100 * kPt);
  ASSERT_EQ(MakePDFObject(window, &table, &source, nullptr, nullptr, -1), 1);
  LargeRect b = Element(TableHeader(table)->last)->bounds;
  // A page of 100 by 50 whose corner is at (100, 75) has its centre at (150, 100), the middle of
  // an area 300 points wide and 200 high.
  EXPECT_EQ(b.left, 100 * kPt);
  EXPECT_EQ(b.top, 75 * kPt);
}

TEST_F(ImageElements, CorruptPDFDataDrawsNothing) {
  int16_t n = AddPDF(20, 30);
  // Overwrites the start of the data, where a PDF has its signature, so the document can no longer
  // be opened.
  std::memset(*Element(n)->data, 'x', 16);
  Render();
  EXPECT_EQ(At(40, 60), 0xFFFFFFu);
}

// The selection drawn as a page of its bounds into a PDF (what the export's
// device does at one point a pixel) keeps a PDF element's page as vectors.
TEST_F(ImageElements, SelectionDrawsIntoAPDFOfItsSize) {
  int16_t p = AddPDF(20, 30);
  int16_t t = AddTIFF(4, 150, 150, 190, 190);
  // New elements come selected. With the bitmap deselected the export covers the PDF element
  // alone, and the size checks below can expect exactly 100 by 50.
  Element(t)->flags &= ~kElemSelected;
  LargeRect area;
  ASSERT_TRUE(ExportBounds(table, true, &area));
  std::vector<uint8_t> bytes;
  const double pw = (area.right - area.left) / 256.0, ph = (area.bottom - area.top) / 256.0;
  cairo_surface_t* surface = gfx::NewPDFStreamSurface(&bytes, pw, ph);
  ASSERT_NE(surface, nullptr);
  // The surface keeps the exact size, while the port takes whole pixels rounded up so that a
  // fraction at the edge is not cut off.
  gfx::Port port = gfx::NewPortForSurface(surface, int(pw + 0.999), int(ph + 0.999));
  DrawExportArea(window, table, true, area, port);
  gfx::DisposePort(port);
  // The PDF is complete only once the surface is finished, so the bytes are looked at after this
  // and not before. The port on the surface goes first.
  ASSERT_EQ(gfx::FinishSurface(surface), 0);
  ASSERT_FALSE(bytes.empty());
  Handle pdf = mem::NewHandle(int32_t(bytes.size()));
  ASSERT_NE(pdf, nullptr);
  std::memcpy(*pdf, bytes.data(), bytes.size());
  int32_t size = mem::GetSize(pdf);
  // The document is opened on a copy in a block of its own, which leaves the handle free to be
  // written to the file below.
  Ptr block = mem::NewBlock(size);
  std::memcpy(block, *pdf, size_t(size));
  gfx::CGPDFDocumentRef doc = CreatePDFDocument(block, size_t(size));
  ASSERT_TRUE(doc);
  CGRect box = gfx::CGPDFDocumentGetMediaBox(doc, 1);
  EXPECT_FLOAT_EQ(box.size.width, 100);
  EXPECT_FLOAT_EQ(box.size.height, 50);
  gfx::CGPDFDocumentRelease(doc);
  // The text of the exported page is the page's own.
  std::string path = std::string(QP_BUILD_DIR) + "/export_" + std::to_string(getpid()) + ".pdf";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(*pdf, 1, size_t(size), f);
  std::fclose(f);
  std::string text;
  // Relies on the pdftotext command. The word can be found only if the page went into the export
  // as text and not as a bitmap. If the command cannot run, the text stays empty and the check
  // fails.
  if (FILE* in = popen(("pdftotext -q '" + path + "' -").c_str(), "r")) {
    char buf[256];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, got);
    pclose(in);
  }
  EXPECT_NE(text.find("Quill"), std::string::npos) << text;
  std::remove(path.c_str());
  mem::DisposeHandle(pdf);
  Element(p)->flags &= ~kElemSelected;
  EXPECT_FALSE(ExportBounds(table, true, &area));   // nothing selected
}

// A picture header of the frame (points) and resolution (dpi), without drawing.
Handle PictureOf(int height, int width, int dpi) {
  // Height and width are written high byte first, whatever the byte order of the host.
  std::vector<uint8_t> b = {0, 0, 0, 0, 0, 0, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8),
                            uint8_t(width), 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00, 0xFF, 0xFE, 0, 0,
                            uint8_t(dpi >> 8), uint8_t(dpi), 0, 0, uint8_t(dpi >> 8), uint8_t(dpi), 0, 0};
  b.resize(40, 0);
  b.push_back(0x00), b.push_back(0xFF);
  Handle h = mem::NewHandle(int32_t(b.size()));
  std::memcpy(*h, b.data(), b.size());
  return h;
}

TEST_F(ImageElements, PictureElementSizes) {
  struct Case {
    int height, width, dpi, asked, wantHeight, wantWidth;
  } cases[] = {
      {3000, 500, 72, 0, 750, 125},   // halved twice, the width divided by 4
      {100, 50, 144, 72 << 16, 200, 100},
      {100, 50, 72, 0, 100, 50},
  };
  for (const Case& c : cases) {
    Handle pict = PictureOf(c.height, c.width, c.dpi);
    Point drop = {5, 6};
    ASSERT_EQ(MakePictureObject(window, &table, pict, &drop, c.asked, c.asked, -1), 1);
    ElementRec* e = Element(TableHeader(table)->last);
    LargeRect b = e->bounds;
    EXPECT_EQ(b.bottom - b.top, c.wantHeight * kPt) << c.height;
    EXPECT_EQ(b.right - b.left, c.wantWidth * kPt) << c.width;
    EXPECT_EQ(b.top, 5 * kPt);
    EXPECT_EQ(b.left, 6 * kPt);
    // Unlike the PDF maker, this one leaves the picture with the caller, who disposes of it below.
    EXPECT_NE(e->data, pict);   // a copy
    EXPECT_EQ(e->kind, kKindPicture);
    mem::DisposeHandle(pict);
  }
  Handle out = nullptr;
  Handle pict = PictureOf(20, 30, 72);
  // Makes a separate table holding just this element, neither selected nor flagged in any way. The
  // caller disposes of that table.
  ASSERT_EQ(MakePicObjectTable(window, pict, &out), 1);
  ElementRec* only = ElementAt(out, TableHeader(out)->first);
  EXPECT_EQ(only->bounds.right, 30 * kPt);
  EXPECT_EQ(only->flags, 0u);
  DisposeElemTable(out);
  Handle shortPict = mem::NewHandle(4);
  // Four bytes are too few for a picture header. The result must be cleared on failure, since it
  // still holds the table disposed of just above.
  EXPECT_EQ(MakePicObjectTable(window, shortPict, &out), 0);
  EXPECT_EQ(out, nullptr);
  mem::DisposeHandle(shortPict);
  mem::DisposeHandle(pict);
}

// A black square filling its 10 x 10 frame.
Handle BlackSquare() { return SolidPicture(RGBColor{0, 0, 0}, 10, 10); }

TEST_F(ImageElements, PictureDrawsScaledWithItsTransparencyAndRotation) {
  Handle square = BlackSquare();
  ASSERT_NE(square, nullptr);
  Point at = {20, 20};
  ASSERT_EQ(MakePictureObject(window, &table, square, &at, 0, 0, -1), 1);
  int16_t n = TableHeader(table)->last;
  Resize(n, 20, 20, 60, 100);   // 80 x 40
  Element(n)->attr.graphic.transparency = 25;
  Render();
  uint32_t grey = At(60, 40);
  // A quarter of the white page shows through the black: 255 * 0.25 is about 64.
  EXPECT_NEAR(int(grey & 0xFF), 64, 6) << "75 per cent black over white";
  EXPECT_EQ(At(105, 40), 0xFFFFFFu);
  Element(n)->attr.graphic.transparency = 0;
  // About its centre at (60, 40) the box of 80 by 40 now covers 40 to 80 across and 0 to 80 down,
  // so (60, 10) is inside and (25, 40) no longer is.
  Element(n)->rotation = 100 + 90;
  Render();
  EXPECT_EQ(At(60, 10), 0x000000u) << "turned, the picture reaches above its box";
  EXPECT_EQ(At(25, 40), 0xFFFFFFu);
  EXPECT_EQ(SendElementMessage(Element(n), kMsgCanFlip, window, 0), 0);
  mem::DisposeHandle(square);
}

// A chart placeholder (kind 123) at (top, left, bottom, right) points that
// holds a prompt of its own and a remembered word in its origin.
int16_t AddPlaceholder(ImageElements* t, int top, int left, int bottom, int right) {
  int16_t n = t->Add(kKindRect, top, left, bottom, right);
  ElementRec* e = t->Element(n);
  e->kind = 123;
  // The contents of the prompt do not matter. Its handle is there so that the test can see it
  // disposed of.
  e->data = mem::NewHandle(12);
  e->origin.h = 0x4400;
  return n;
}

TEST_F(ImageElements, EPSPDFAndPictureFillASelectedPlaceholder) {
  enum Maker { kEPS, kPDF, kPicture };
  for (Maker maker : {kEPS, kPDF, kPicture}) {
    SCOPED_TRACE(maker);
    int16_t other = Add(kKindRect, 10, 10, 20, 20);
    int16_t n = AddPlaceholder(this, 100, 150, 150, 250);
    // Kept because the maker replaces the element's data, after which the old handle could not be
    // checked.
    Handle prompt = Element(n)->data;
    int16_t count = CountTable(table, false);
    LargeRect box = Element(n)->bounds;
    PDFSourceRecord source = {};
    Handle pict = BlackSquare();
    switch (maker) {
      case kEPS: {
        std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 100 50\r%%EndComments\r0 0 100 50 rectfill showpage\r";
        Handle eps = mem::NewHandle(int32_t(ps.size()));
        std::memcpy(*eps, ps.data(), ps.size());
        ASSERT_EQ(MakeEPSObject(window, &table, eps, nullptr, n), 1);
        break;
      }
      case kPDF:
        source.pdf = MakeTestPDF(100, 50, "Quill");
        SetLRect(&source.mediaBox, 0, 0, 50 * kPt, 100 * kPt);
        ASSERT_EQ(MakePDFObject(window, &table, &source, nullptr, nullptr, n), 1);
        break;
      case kPicture: ASSERT_EQ(MakePictureObject(window, &table, pict, nullptr, 0, 0, n), 1); break;
    }
    mem::DisposeHandle(pict);
    EXPECT_EQ(CountTable(table, false), count) << "the placeholder's element is used";
    const ElementRec* e = Element(n);
    const int16_t kinds[] = {kKindEPS, kKindPDF, kKindPicture};
    EXPECT_EQ(e->kind, kinds[maker]);
    EXPECT_EQ(e->classProc, ToolToClass(uint16_t(kinds[maker])));
    LargeRect b = e->bounds, d = e->defining;
    EXPECT_EQ(std::memcmp(&b, &box, sizeof b), 0) << "the bounds stay";
    // PostScript measures upwards from the bottom, so the top of the bounding box 0 0 100 50 is at
    // 50. For an EPS element the defining rectangle describes the source, while the bounds say
    // where it is drawn.
    if (maker == kEPS) EXPECT_EQ(d.top, 50 * kPt) << "the defining rectangle is the bounding box";
    else EXPECT_EQ(std::memcmp(&d, &box, sizeof d), 0) << "drawn into the placeholder's box";
    EXPECT_EQ(e->flags & kElemFillsPlaceholder, kElemFillsPlaceholder);
    // The remembered word keeps its high byte and takes the old kind less 20 in the low one: 123 -
    // 20 is 103 or 0x67, which gives 0x4467.
    EXPECT_EQ(int32_t(e->origin.h), 0x4400 | (123 - 20));
    EXPECT_FALSE(IsValidHdl(prompt)) << "the prompt is disposed of";
    EXPECT_TRUE(IsValidHdl(e->data));
    Render();
    EXPECT_NE(At(170, 140), 0xFFFFFFu) << "drawn inside the placeholder";
    EXPECT_EQ(At(140, 140), 0xFFFFFFu) << "and not outside it";
    // A number that is not a placeholder makes a new element.
    Handle again = BlackSquare();
    // The element named here is a plain rectangle, so it must stay as it is and the picture is
    // added as one more element.
    ASSERT_EQ(MakePictureObject(window, &table, again, nullptr, 0, 0, other), 1);
    EXPECT_EQ(CountTable(table, false), count + 1);
    EXPECT_EQ(Element(other)->kind, kKindRect);
    mem::DisposeHandle(again);
    // Each maker starts from an empty table, so element counts and drawings do not carry over from
    // the round before.
    DisposeElemTable(table);
    ASSERT_TRUE(MakeNewElemTable(&table));
  }
}

TEST_F(ImageElements, MetafileAndEmbeddedObjectShowTheirPlaceholders) {
  int16_t meta = Add(kKindMetaFile, 20, 20, 68, 84);
  int16_t ole = Add(kKindOLE, 20, 120, 68, 184);
  for (int16_t n : {meta, ole}) {
    Element(n)->attr.graphic.linePattern = 1;
    Element(n)->data = mem::NewHandle(16);   // kept, never read
  }
  Render();
  EXPECT_NE(At(52, 44), 0xFFFFFFu) << "the crossed lines of the metafile picture";
  EXPECT_NE(At(152, 44), 0xFFFFFFu) << "the solid box of the embedded object";
  EXPECT_NE(At(120 + 2, 40), 0xFFFFFFu) << "its frame";
  // Lies between the frame and the solid box, so the object is not simply filled from edge to
  // edge.
  EXPECT_EQ(At(120 + 8, 30), 0xFFFFFFu);
  // The message carries no record at all, and the class still has to answer 1.
  EXPECT_EQ(SendElementMessage(Element(meta), kMsgSetAllGraphics, window, 0), 1);
}

TEST_F(ImageElements, PageOfBitmapsAndPDF) {
  AddTIFF(1, 10, 10, 50, 50);
  AddTIFF(2, 10, 60, 50, 100);
  AddTIFF(4, 10, 110, 50, 190);
  int16_t turned = AddTIFF(4, 80, 20, 120, 100);
  Element(turned)->rotation = 100 + 30;
  AddPDF(60, 150);
  int16_t big = AddPDF(120, 150);
  Resize(big, 120, 150, 195, 290);
  Element(big)->rotation = 100 + 10;
  int16_t meta = Add(kKindMetaFile, 140, 10, 188, 74);
  Element(meta)->attr.graphic.linePattern = 1;
  Render();
  // Each pass compares the page rendered before it: first the one at 100 per cent, then the
  // enlarged one that the end of the first pass has drawn.
  for (const char* name : {"image_elements_page", "image_elements_page_200"}) {
    std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
    std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
    EXPECT_LT(refimages::CompareWithReference(page, ref, out, 64).farFraction, 0.01) << out << " against " << ref;
    // Then the PDF pages and the turned bitmap at 200 per cent.
    view.zoomNumerator = 2;
    // At 200 per cent the page of 300 by 200 pixels shows 150 by 100 points, here 90 to 240 across
    // and 55 to 155 down, where the turned bitmap and both PDF pages are at least partly in view.
    view.scrollOrigin = LargePoint{55 * kPt, 90 * kPt};
    Render();
  }
}

}  // namespace
