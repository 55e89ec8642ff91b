// The members of a fast-symbol element drawn into the window's context are
// shown together; the picture must be the one each member drawn on its own
// gives. Each case draws the element, then the same symbols one by one with
// DrawSymbol (which never joins a run), and compares the two images: the
// same pixels where symbols do not overlap, at any zoom and sub-pixel
// place, on image and recording surfaces, through the window's context or
// the port's; within a level or two where they overlap; and members that
// cannot join a run keep their place in the stacking order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/elements/fast_symbol_class.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using namespace elemfix;

constexpr int kWidth = 300, kHeight = 200;
gfx::CGContextRef gPage = nullptr;
gfx::CGContextRef PageContext(WindowRef) { return gPage; }

constexpr int16_t kSansFamily = 21;
constexpr uint16_t kBullet = 0xA5;   // MacRoman bullet

SymbolRecord Bullet(int8_t size, uint8_t colour) {
  SymbolRecord s;
  std::memset(&s, 0, sizeof s);
  s.font = kSansFamily, s.size = size, s.symbol = kBullet, s.color = colour;
  return s;
}

// Per-point formats for the stacking case: category 2 is a half-transparent
// blue bullet, the others the series' red.
int16_t StackFormat(int16_t, int16_t, int16_t category, void* buffer, int16_t length) {
  SymbolRecord s = Bullet(12, kRed);
  if (category == 2) s.color = kBlue, s.transparency = 50;
  std::memset(buffer, 0, size_t(length));
  std::memcpy(buffer, &s, sizeof s);
  return 0;
}

struct SymbolRuns : ElementTest {
  void TearDown() override {
    SetChartSymbolServices(nullptr);
    ElementTest::TearDown();
  }

  struct Member {
    int32_t v, h;   // large units
    SymbolRecord symbol;
  };

  // A fast-symbol element of the members (series 1, categories from 1).
  ElementRec Fast(const std::vector<Member>& members, uint32_t header) {
    ElementRec e{};
    e.kind = kKindFastSymbol;
    e.classProc = ToolToClass(kKindFastSymbol);
    e.flags = kElemText | kElemDataPoint;
    SetSymbolOf(&e, members.front().symbol);
    e.partId = -21, e.seriesId = 1;
    e.data = mem::NewHandle(int32_t(4 + 16 * members.size()));
    std::memcpy(*e.data, &header, 4);
    int16_t category = 1;
    for (size_t i = 0; i < members.size(); ++i) {
      FastSymbolMember m = {0, -21, 1, category++, members[i].v, members[i].h};
      std::memcpy(*e.data + 4 + 16 * i, &m, 16);
    }
    return e;
  }

  // Draws on white into the surface through the window's context: the
  // element, or each member on its own.
  void Render(cairo_surface_t* surface, ElementRec* fast, const std::vector<Member>* alone) {
    static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
    SetWindowDrawingServices(&services);
    gPage = gfx::CGContextCreateForSurface(surface, kWidth, kHeight);
    ASSERT_TRUE(gPage);
    gfx::CGContextSetRGBFillColor(gPage, 1, 1, 1, 1);
    gfx::CGContextFillRect(gPage, gfx::CGRectMake(0, 0, kWidth, kHeight));
    if (fast) FSymbolClass(kMsgElementDraw, intptr_t(window), intptr_t(fast));
    if (alone)
      for (const Member& m : *alone) DrawSymbol(window, uint8_t(m.symbol.symbol), m.v, m.h, &m.symbol);
    gfx::CGContextRelease(gPage);
    gPage = nullptr;
    SetWindowDrawingServices(nullptr);
    cairo_surface_flush(surface);
  }

  // The two images of the members, drawn as an element and one by one, on
  // surfaces that make() gives and that image() turns into images.
  template <class Make, class Image>
  refimages::Difference Compare(const std::vector<Member>& members, uint32_t header, Make make, Image image) {
    ElementRec e = Fast(members, header);
    cairo_surface_t* together = make();
    cairo_surface_t* alone = make();
    Render(together, &e, nullptr);
    Render(alone, nullptr, &members);
    mem::DisposeHandle(e.data);
    cairo_surface_t* a = image(together);
    cairo_surface_t* b = image(alone);
    EXPECT_GT(refimages::InkBounds(b, 0xFFFFFF).right, 0) << "the symbols drew nothing";
    refimages::Difference d = refimages::Compare(a, b, 2);
    for (cairo_surface_t* s : {together, alone, a, b}) cairo_surface_destroy(s);
    return d;
  }
  refimages::Difference CompareOnImages(const std::vector<Member>& members, uint32_t header = 0) {
    return Compare(
        members, header, [] { return cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight); },
        [](cairo_surface_t* s) { return cairo_surface_reference(s); });
  }
};

// Bullets apart from each other, their anchors at every quarter and some odd
// fractions of a large unit's pixel, so that rounding to pixels is tested.
std::vector<SymbolRuns::Member> Apart(uint8_t colour) {
  std::vector<SymbolRuns::Member> members;
  const int32_t fractions[] = {0, 64, 128, 192, 37, 211, 100, 255};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 8; ++col) {
      int32_t f = fractions[(row + col) % 8];
      members.push_back({(20 + 35 * row) * kPt + f, (18 + 35 * col) * kPt + fractions[(row * 3 + col) % 8], Bullet(12, colour)});
    }
  return members;
}

TEST_F(SymbolRuns, SymbolsApartMatchTheirOwnDrawsPixelForPixelAtAnyZoom) {
  for (auto [numerator, denominator] : std::vector<std::pair<int16_t, int16_t>>{{1, 1}, {2, 1}, {3, 2}, {2, 3}}) {
    view.zoomNumerator = numerator, view.zoomDenominator = denominator;
    refimages::Difference d = CompareOnImages(Apart(kRed));
    EXPECT_EQ(d.worst, 0) << numerator << "/" << denominator;
  }
}

TEST_F(SymbolRuns, OverlappingSymbolsCombineAsSuccessivePaintsWithinALevel) {
  std::vector<Member> members;
  for (int i = 0; i < 30; ++i) members.push_back({100 * kPt + 83 * i, 60 * kPt + 211 * i, Bullet(14, kGreen)});
  // And a second colour over them: a run of its own, later in the order.
  for (int i = 0; i < 10; ++i) members.push_back({104 * kPt + 97 * i, 70 * kPt + 150 * i, Bullet(14, kBlue)});
  ChartSymbolServices services = {};
  services.getFormat = [](int16_t, int16_t, int16_t category, void* buffer, int16_t length) -> int16_t {
    SymbolRecord s = Bullet(14, category > 30 ? kBlue : kGreen);
    std::memset(buffer, 0, size_t(length));
    std::memcpy(buffer, &s, sizeof s);
    return 0;
  };
  SetChartSymbolServices(&services);
  refimages::Difference d = CompareOnImages(members, kFastOwnFormats);
  EXPECT_LE(d.worst, 2);
}

TEST_F(SymbolRuns, AMemberDrawnOnItsOwnKeepsItsPlaceBetweenTheOthers) {
  // Red, a half-transparent blue over it (drawn in a layer of its own), red
  // over both.
  std::vector<Member> members = {{100 * kPt, 100 * kPt, Bullet(12, kRed)},
                                 {100 * kPt, 103 * kPt, Bullet(12, kBlue)},
                                 {100 * kPt, 106 * kPt, Bullet(12, kRed)}};
  members[1].symbol.transparency = 50;
  ChartSymbolServices services = {};
  services.getFormat = StackFormat;
  SetChartSymbolServices(&services);
  refimages::Difference d = CompareOnImages(members, kFastOwnFormats);
  EXPECT_EQ(d.worst, 0);
}

// Each series' record: series 1 a red bullet, series 2 blue, half
// transparent while gSecondTransparency says so.
uint8_t gSecondTransparency = 0;
int16_t SeriesFormat(int16_t, int16_t series, int16_t, void* buffer, int16_t length) {
  SymbolRecord s = Bullet(12, series == 2 ? kBlue : kRed);
  if (series == 2) s.transparency = gSecondTransparency;
  std::memset(buffer, 0, size_t(length));
  std::memcpy(buffer, &s, sizeof s);
  return 0;
}

TEST_F(SymbolRuns, MembersSharingTheirSeriesRecordKeepTheirPlaceAroundAnotherSeries) {
  // Overlapping bullets in a row: two of series 1, three of series 2 (drawn
  // in the run, or each on its own when transparent), two of series 1 over
  // them, and one of series 2 last.
  const int16_t seriesOf[] = {1, 1, 2, 2, 2, 1, 1, 2};
  ChartSymbolServices services = {};
  services.getFormat = SeriesFormat;
  SetChartSymbolServices(&services);
  for (uint8_t transparency : {0, 50}) {
    SCOPED_TRACE(int(transparency));
    gSecondTransparency = transparency;
    std::vector<Member> members;
    for (int i = 0; i < 8; ++i) {
      SymbolRecord s;
      SeriesFormat(-21, seriesOf[i], 0, &s, sizeof s);
      members.push_back({100 * kPt + 37 * i, 80 * kPt + 2 * kPt * i + 100, s});
    }
    ElementRec e = Fast(members, 0);
    for (int i = 0; i < 8; ++i) std::memcpy(*e.data + 4 + 16 * i + 4, &seriesOf[i], 2);
    cairo_surface_t* together = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_surface_t* alone = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    Render(together, &e, nullptr);
    Render(alone, nullptr, &members);
    mem::DisposeHandle(e.data);
    EXPECT_GT(refimages::InkBounds(alone, 0xFFFFFF).right, 0);
    EXPECT_LE(refimages::Compare(together, alone, 2).worst, 2);
    cairo_surface_destroy(together);
    cairo_surface_destroy(alone);
  }
  gSecondTransparency = 0;
}

TEST_F(SymbolRuns, WithoutTheWindowsContextOneContextOnThePortServesTheRun) {
  std::vector<Member> members = Apart(kGreen);
  members.push_back({members[3].v + 300, members[3].h + 200, Bullet(12, kGreen)});
  // Each drawing on the erased port, copied out.
  auto draw = [&](ElementRec* fast, const std::vector<Member>* alone) {
    gfx::EraseRect(Rect{0, 0, kHeight, kWidth});
    if (fast) FSymbolClass(kMsgElementDraw, intptr_t(window), intptr_t(fast));
    if (alone)
      for (const Member& m : *alone) DrawSymbol(window, uint8_t(m.symbol.symbol), m.v, m.h, &m.symbol);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, Surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
  };
  ElementRec e = Fast(members, 0);
  cairo_surface_t* together = draw(&e, nullptr);
  cairo_surface_t* alone = draw(nullptr, &members);
  mem::DisposeHandle(e.data);
  EXPECT_GT(refimages::InkBounds(alone, 0xFFFFFF).right, 0);
  EXPECT_LE(refimages::Compare(together, alone, 2).worst, 2);
  cairo_surface_destroy(together);
  cairo_surface_destroy(alone);
}

TEST_F(SymbolRuns, OtherSurfacesShowTheSameGlyphs) {
  view.zoomNumerator = 2, view.zoomDenominator = 1;
  std::vector<Member> members = Apart(kOrange);
  members.resize(15);
  // A recording surface (as PDF and PostScript pages are recorded), played
  // back on an image.
  auto replay = [](cairo_surface_t* recording) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
  };
  refimages::Difference recorded = Compare(
      members, 0, [] { return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr); }, replay);
  EXPECT_EQ(recorded.worst, 0);
  // An image of twice the pixels per unit, overlapping symbols included.
  members.push_back({members[0].v + 40, members[0].h + 90, Bullet(12, kOrange)});
  auto scaled = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * kWidth, 2 * kHeight);
    cairo_surface_set_device_scale(s, 2, 2);
    return s;
  };
  refimages::Difference dense = Compare(members, 0, scaled, [](cairo_surface_t* s) { return cairo_surface_reference(s); });
  EXPECT_EQ(dense.worst, 0);
}

}  // namespace
