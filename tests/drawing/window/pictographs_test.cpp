// Pictographs on a drawing page: the layouts of modes '2' to '8' drawn on
// rectangles and looked at as a whole, the placing rules checked by hand,
// the tick cells of a chart bar, and the mode that tiles a degenerate picture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drawing/elements/rect_class.h"
#include "drawing/elements/symbol_class.h"
#include "prefs/prefs_file.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing_page_fixture.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/windows/window_state.h"

// Rectangles compared and shown in points.
constexpr int P = 256;   // one point in large units
static bool operator==(const LargeRect& a, const LargeRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
static std::ostream& operator<<(std::ostream& o, const LargeRect& r) {
  return o << "(" << r.top / P << "," << r.left / P << "," << r.bottom / P << "," << r.right / P << ")";
}

namespace {

struct Pictographs : drawfixture::DrawingPage {
  std::vector<Handle> pictures;
  static std::vector<LargeRect> placed;

  void TearDown() override {
    SetChartPictoProc(nullptr);
    for (Handle t : pictures) DisposeElemTable(t);
    drawfixture::DrawingPage::TearDown();
  }
  // A picture table of rectangles (points), each with its fill colour.
  struct Piece {
    int top, left, bottom, right;
    uint8_t colour;
  };
  Handle Picture(std::vector<Piece> pieces) {
    Handle t;
    EXPECT_EQ(MakeNewElemTable(&t), 1);
    for (const Piece& p : pieces) {
      int16_t n = MakeNewElement(window, &t, kKindRect, procs::RefOf(RectClass));
      ElementRec* e = ElementAt(t, n);
      SetLRect(&e->defining, p.top * 256, p.left * 256, p.bottom * 256, p.right * 256);
      e->bounds = e->defining;
      e->attr.graphic.fillPattern = 3;
      e->attr.graphic.linePattern = 1;
      e->attr.graphic.fillForeColor = p.colour;
    }
    pictures.push_back(t);
    return t;
  }
  int16_t Filled(int top, int left, int bottom, int right, Handle picture, char mode, uint8_t align = 0) {
    int16_t n = AddRect(top, left, bottom, right, 0);
    EXPECT_EQ(SetElementPicto(window, Element(n), picture, uint8_t(kPictoFirstMode + (mode - '2')), align, false), 1);
    return n;
  }
  static void Record(WindowRef w, Handle, intptr_t) {
    const WStateData* s = WindowStatePtr(w);
    placed.push_back(LargeRect{s->destRect[0], s->destRect[1], s->destRect[2], s->destRect[3]});
  }
  std::vector<LargeRect> Layout(int16_t n) {
    placed.clear();
    LUpdateRect = LargeRect{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
    ImagePicto(window, Element(n), Record, 0, 0);
    return placed;
  }
};
std::vector<LargeRect> Pictographs::placed;



// A bar of a chart whose value axis has ticks at 0, 10, 20 and 30 over a
// 300-point plot area: each tick interval is 100 points high.
Handle* ChartPicture() {
  static Handle h;
  return &h;
}
bool ChartBarWithPicture(WindowRef, const ElementRec*, bool wantTicks, PictoChartSource* out) {
  out->table = *ChartPicture();
  out->ownsTable = false;
  out->plotArea = LargeRect{100 * P, 300 * P, 400 * P, 500 * P};
  if (wantTicks) {
    out->ticks1 = mem::NewHandle(4 * 4);
    int32_t* t = reinterpret_cast<int32_t*>(*out->ticks1);
    t[0] = 300 * P, t[1] = 200 * P, t[2] = 100 * P, t[3] = 0;   // values 0, 10, 20, 30 from the top
    out->ticks3 = mem::NewHandle(2 * 4);
    out->valueAxis1 = true;
    out->valueAxis3 = false;
  }
  return true;
}

TEST_F(Pictographs, ModesTwoToEightLookAsTheirReference) {
  page()->viewScale = kScale100;
  Handle square = Picture({{0, 0, 20, 20, 5}, {5, 5, 15, 15, 6}});
  Handle tall = Picture({{0, 0, 40, 20, 6}, {10, 5, 30, 15, 7}});
  Handle arrow = Picture({{8, 10, 12, 50, 5}, {0, 50, 20, 60, 7}, {0, 0, 20, 10, 6}});   // body, right and left caps
  Filled(20, 20, 100, 140, square, '2', 8);      // own size, bottom right
  Filled(20, 160, 100, 280, tall, '3');          // stretched
  Filled(20, 300, 100, 420, tall, '4');          // proportional, centred
  Filled(120, 20, 200, 140, square, '5', 0);     // tiles from a centred one
  Filled(120, 160, 200, 280, tall, '6');         // no ticks: stretched
  Filled(120, 300, 200, 420, tall, '7');         // no ticks: proportional
  Filled(220, 20, 260, 420, arrow, '8');         // stretchy arrow
  // Mode '7' on a chart bar with ticks 0, 10, 20, 30.
  *ChartPicture() = Picture({{0, 0, 20, 20, 7}, {4, 4, 16, 16, 5}});
  SetChartPictoProc(ChartBarWithPicture);
  int16_t bar = AddRect(100, 440, 400, 500, 0);
  Element(bar)->attr.graphic.blend = kPictoFirstMode + 5;
  Element(bar)->attr.graphic.fillFlags = kPictoFromChart;
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/pictographs.png",
                                                            std::string(QP_BUILD_DIR) + "/pictographs.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

TEST_F(Pictographs, EachModePlacesItsCopiesAsItsRuleSays) {
  Handle square = Picture({{0, 0, 20, 20, 5}});
  Handle tall = Picture({{0, 0, 40, 20, 6}});
  PictoDrawInfo info{};
  info.window = window;
  info.table = square;
  LargeRect p;
  ASSERT_EQ(GetPictoBound(&info, &p), 1);
  int32_t pw = p.right - p.left, ph = p.bottom - p.top;
  // '2' at its own size in the bottom right.
  EXPECT_EQ(Layout(Filled(0, 0, 80, 120, square, '2', 8)).at(0), (LargeRect{80 * P - ph, 120 * P - pw, 80 * P, 120 * P}));
  // '4': a tall picture in a wide area leaves equal bands left and right.
  LargeRect fit = Layout(Filled(0, 0, 80, 120, tall, '4', 0)).at(0);
  EXPECT_NEAR(fit.left, 120 * P - fit.right, 1);
  EXPECT_EQ(fit.bottom - fit.top, 80 * P);
  EXPECT_EQ(Layout(Filled(0, 0, 80, 120, tall, '3')).at(0), (LargeRect{0, 0, 80 * P, 120 * P}));
  // '5' from a centred tile still covers the top-left corner and the whole area.
  std::vector<LargeRect> tiles = Layout(Filled(0, 0, 80, 120, square, '5', 0));
  ASSERT_FALSE(tiles.empty());
  EXPECT_LE(tiles.front().top, 0);
  EXPECT_LE(tiles.front().left, 0);
  EXPECT_GT(tiles.front().bottom, 0);
  EXPECT_GE(tiles.back().right, 120 * P);
  EXPECT_GE(tiles.back().bottom, 80 * P);
}

TEST_F(Pictographs, ModeSevenOnTicksZeroToThirtyDrawsThreeCopiesPerBar) {
  *ChartPicture() = Picture({{0, 0, 20, 20, 5}});
  SetChartPictoProc(ChartBarWithPicture);
  int16_t bar = AddRect(100, 440, 400, 500, 0);
  Element(bar)->attr.graphic.blend = kPictoFirstMode + 5;
  Element(bar)->attr.graphic.fillFlags = kPictoFromChart;
  std::vector<LargeRect> copies = Layout(bar);
  ASSERT_EQ(copies.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {   // each fitted into one 100-point interval, 60 wide
    EXPECT_EQ(copies[i].right - copies[i].left, 60 * P);
    EXPECT_EQ(copies[i].bottom - copies[i].top, 60 * P);
  }
  EXPECT_EQ(copies[0].top, 320 * P);   // the interval 0 to 10 at the bottom
  EXPECT_EQ(copies[2].top, 120 * P);
}

TEST_F(Pictographs, TilingAPictureUnderOneUnitDrawsNothingAndEnds) {
  int16_t n = Filled(0, 0, 80, 120, Picture({{0, 0, 20, 20, 5}}), '5');
  // Inside a container shrunk a million times the picture is under one unit.
  WStateData* s = page();
  s->scaledDraw = 1;
  s->sourceRect[0] = 0, s->sourceRect[1] = 0, s->sourceRect[2] = 1000000 * P, s->sourceRect[3] = 1000000 * P;
  s->destRect[0] = 0, s->destRect[1] = 0, s->destRect[2] = P, s->destRect[3] = P;
  EXPECT_TRUE(Layout(n).empty());
  EXPECT_EQ(page()->scaledDraw, 1);   // the outer mapping is back
  page()->scaledDraw = 0;
}

TEST_F(Pictographs, AStretchyArrowKeepsItsCapsAndStretchesItsBody) {
  Handle arrow = Picture({{8, 10, 12, 50, 5}, {0, 50, 20, 60, 7}, {0, 0, 20, 10, 6}});
  std::vector<LargeRect> pieces = Layout(Filled(0, 0, 20, 300, arrow, '8'));
  ASSERT_EQ(pieces.size(), 3u);
  // The caps keep their widths at the two ends; the body stretches between them.
  int32_t right = pieces[1].right - pieces[1].left, left = pieces[2].right - pieces[2].left;
  EXPECT_NEAR(right, 10 * P, P);
  EXPECT_NEAR(left, 10 * P, P);
  EXPECT_NEAR(pieces[1].right, 300 * P, P);
  EXPECT_NEAR(pieces[2].left, 0, P);
  EXPECT_GT(pieces[0].right - pieces[0].left, 270 * P);
}

TEST_F(Pictographs, RemovingAPictographFreesItsTable) {
  int16_t n = Filled(0, 0, 80, 120, Picture({{0, 0, 20, 20, 5}}), '3');
  Handle own = Element(n)->second;
  ASSERT_TRUE(TableHeader(own));
  RemoveElementPicto(Element(n));
  EXPECT_FALSE(IsValidHdl(own));
  EXPECT_FALSE(Element(n)->flags & kElemSecondIsTable);
  EXPECT_EQ(Element(n)->attr.graphic.blend, 0);
}

// A chart symbol's built-in shape (neither a picture of the chart's nor
// one of its own) is its character of the built-in symbol font: it fills
// the symbol's box, centred, in the series' colour.
TEST_F(Pictographs, ABuiltInSymbolShapeIsItsCharacterOfTheSymbolFont) {
  page()->viewScale = kScale100;
  struct KeepFont {
    int16_t saved = DefaultSymbolFont;
    ~KeepFont() { DefaultSymbolFont = saved; }
  } keep;
  DefaultSymbolFont = 23;   // Symbol
  Handle t = table();
  const int16_t n = MakeNewElement(window, &t, kKindChartSymbol, procs::RefOf(NSymbolClass));
  ASSERT_GE(n, 0);
  SymbolRecord symbol{};
  symbol.font = 21;   // the record's own font is not the one drawn
  symbol.size = 40;
  symbol.color = 5;
  symbol.symbol = 'A';
  symbol.flags = kSymbolPicture;
  SetSymbolOf(Element(n), symbol);
  Element(n)->origin = LargePoint{100 * P, 150 * P};
  SetSymbolBounds(t, n);
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  cairo_surface_flush(s);
  const Point centre = Local(100, 150), corner = Local(60, 110);
  const refimages::Box around{corner.h, corner.v, corner.h + 80, corner.v + 80};
  const refimages::Box ink = refimages::InkBounds(s, 0xFFFFFF, around);
  ASSERT_GT(ink.right - ink.left, 10) << "nothing drawn";
  EXPECT_LE(ink.right - ink.left, 40);
  EXPECT_LE(ink.bottom - ink.top, 40);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, centre.h, 2.0);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, centre.v, 2.0);
}

}  // namespace
