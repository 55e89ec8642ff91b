// A page of every class, drawn through the window's Quartz record as an
// update draws it: pattern fills, dashes, a 30 degree turn, 50 per cent
// transparency, soft, offset and inner-line shadows, polygons, poly-lines,
// Beziers and the chart polygon kinds; and a second page of ovals, rounded
// rectangles, arrows, arcs, multi-polygons and a group; and a third page of
// chart symbols and fast symbols. Rendered to PNG and to PDF; the PDF is
// read back and compared with the same reference.
#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawkit/element_bounds.h"
#include "drawkit/arc_curves.h"
#include "drawing/elements/arc_class.h"
#include "drawing/elements/arrow_class.h"
#include "drawing/elements/group_class.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/multipoly_class.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "platform/graphics/quartz_documents.h"
#include "tests/drawing/elements/element_fixture.h"
#include "tests/support/pdf_pages.h"

namespace {

using namespace elemfix;

constexpr int kWidth = 480, kHeight = 320;
gfx::CGContextRef gPage = nullptr;
gfx::CGContextRef PageContext(WindowRef) { return gPage; }

struct ElementPage : ElementTest {
  Handle polyList;

  void SetUp() override {
    ElementTest::SetUp();
    win::SizeWindow(window, kWidth, kHeight, false);
    view.drawingArea = Rect{0, 0, kHeight, kWidth};
    static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
    SetWindowDrawingServices(&services);
    polyList = mem::NewHandle(0);
  }
  void TearDown() override {
    SetWindowDrawingServices(nullptr);
    mem::DisposeHandle(polyList);
    ElementTest::TearDown();
  }

  GraphicElement& G(int16_t n) { return Element(n)->attr.graphic; }
  void Fill(int16_t n, uint8_t pattern, uint8_t fore, uint8_t back) {
    G(n).fillPattern = pattern, G(n).fillForeColor = fore, G(n).fillBackColor = back;
  }
  int16_t Poly(int16_t kind, const std::vector<std::pair<int, int>>& points) {
    int16_t n = Add(kind, 0, 0, 0, 0);
    Element(n)->data = Points(points);
    BoundPoly(Element(n));
    return n;
  }
  // A chart element whose points are an item of the page's poly list.
  int16_t ChartItem(int16_t kind, const std::vector<std::pair<int, int>>& points) {
    int32_t at = mem::GetSize(polyList);
    mem::SetSize(polyList, at + 2 + int32_t(8 * points.size()));
    uint16_t count = uint16_t(points.size());
    std::memcpy(*polyList + at, &count, 2);
    for (size_t k = 0; k < points.size(); ++k) {
      LargePoint p = {points[k].first * kPt, points[k].second * kPt};
      std::memcpy(*polyList + at + 2 + 8 * k, &p, 8);
    }
    int16_t n = Add(kind, 0, 0, 0, 0);
    Element(n)->second = polyList;
    Element(n)->data2 = uint32_t(at);
    SetLRect(&Element(n)->bounds, 0, 0, kHeight * kPt, kWidth * kPt);
    return n;
  }

  void Build() {
    // A two-colour pattern with a dashed outline.
    int16_t n = Add(kKindRect, 20, 20, 100, 140);
    Fill(n, 5, kRed, kBlue);
    G(n).penWidth = 2 * 256, G(n).dash = 1;
    // Turned 30 degrees, half transparent, over a thick line.
    n = Add(kKindLine, 60, 150, 60, 310);
    G(n).penWidth = 8 * 256;
    n = Add(kKindRect, 30, 180, 90, 280);
    Fill(n, 3, kGreen, kGreen);
    G(n).penWidth = 2 * 256, G(n).transparency = 50;
    Element(n)->rotation = 130;
    // A soft shadow.
    n = Add(kKindRect, 20, 330, 90, 450);
    Fill(n, 3, kYellow, kYellow);
    G(n).shadow = ShadowRec{kBlack, kWhite, 101, 6, 6, 3, {0, 0}};
    // A dashed line with round caps and a line with an offset shadow.
    n = Add(kKindLine, 130, 20, 130, 200);
    G(n).penWidth = 4 * 256, G(n).lineForeColor = kOrange, G(n).dash = 2 | kDashRoundEnds;
    n = Add(kKindLine, 150, 20, 190, 200);
    G(n).penWidth = 3 * 256, G(n).lineForeColor = kBlue;
    G(n).shadow = ShadowRec{kGrey, kWhite, 3, 4, 4, 1, {0, 0}};
    // A closed polygon with a patterned fill and an inner line.
    n = Poly(kKindPolygon, {{130, 230}, {130, 330}, {190, 300}, {170, 240}});
    Element(n)->flags |= kElemClosed;
    Fill(n, 6, kGrey, kWhite);
    G(n).penWidth = 6 * 256;
    G(n).shadow = ShadowRec{kRed, kWhite, 3, 0, 0, 2, {0, 0}};
    // A poly-line of three strokes.
    n = Poly(kKindPolyLine, {{190, 350}, {130, 380}, {130, 380}, {190, 410}, {190, 410}, {130, 460}});
    G(n).penWidth = 3 * 256, G(n).lineForeColor = kRed;
    // A closed Bezier, filled.
    n = Poly(kKindBezier, {{300, 20}, {260, 20}, {220, 20}, {220, 80}, {220, 160}, {260, 200},
                           {300, 200}, {300, 120}, {300, 60}});
    Element(n)->flags |= kElemClosed;
    Fill(n, 3, kOrange, kOrange);
    G(n).penWidth = 2 * 256;
    // Chart parts: a filled polygon, dashed grid lines and a curve.
    n = ChartItem(kKindChartPolygon, {{300, 230}, {240, 260}, {260, 300}, {220, 330}, {300, 330}});
    Element(n)->flags |= kElemClosed;
    Fill(n, 3, kBlue, kBlue);
    G(n).linePattern = 1;
    n = ChartItem(kKindChartPolyLine, {{220, 350}, {220, 460}, {260, 350}, {260, 460}, {300, 350}, {300, 460}});
    G(n).lineForeColor = kGrey, G(n).dash = 3;
    n = ChartItem(kKindChartBezier, {{300, 350}, {300, 350}, {230, 380}, {300, 420}, {230, 460}, {230, 460}});
    G(n).penWidth = 2 * 256, G(n).lineForeColor = kGreen;
  }

  // Ovals, rounded rectangles, arrows, arcs and multi-polygons.
  void BuildShapes() {
    int16_t n = Add(kKindOval, 20, 20, 100, 140);
    Fill(n, 5, kRed, kBlue);
    G(n).penWidth = 2 * 256;
    n = Add(kKindOval, 60, 160, 60, 260);   // flat: a line
    G(n).penWidth = 4 * 256, G(n).lineForeColor = kGreen;
    n = Add(kKindOval, 20, 280, 100, 340);
    Fill(n, 3, kYellow, kYellow);
    Element(n)->rotation = 130;
    G(n).shadow = ShadowRec{kBlack, kWhite, 101, 6, 6, 3, {0, 0}};
    n = Add(kKindRRect, 20, 360, 100, 460);
    Fill(n, 3, kOrange, kOrange);
    G(n).cornerSize = 24 * 256, G(n).penWidth = 3 * 256;
    n = Add(kKindRRect, 120, 20, 160, 200);   // a stadium, dashed
    Fill(n, 3, kGreen, kGreen);
    G(n).cornerSize = 32000, G(n).penWidth = 2 * 256, G(n).dash = 1;
    n = Add(kKindArrowLine, 180, 20, 180, 200);
    Element(n)->flags |= kElemArrowAtSecond | kElemArrowAtFirst;
    G(n).cornerCompanion = 6, G(n).cornerSize = 14, G(n).penWidth = 2 * 256, G(n).dash = 2;
    Fill(n, 3, kRed, kRed);
    n = Add(kKindArrowLine, 300, 20, 210, 140);
    Element(n)->flags |= kElemArrowAtSecond;
    G(n).cornerCompanion = 4, G(n).cornerSize = 8, G(n).penWidth = 256;
    Fill(n, 3, kBlue, kBlue);
    n = Arc(200, 260, 60, 80, 0, 2 * kQuarterTurn, kBlue, 0);
    n = Arc(200, 260, 60, 80, 2 * kQuarterTurn, 3 * kQuarterTurn, kYellow, kElemNoStartRadius | kElemNoEndRadius);
    G(n).penWidth = 3 * 256, G(n).lineForeColor = kRed;
    n = Add(kKindMultiPoly, 0, 0, 0, 0);
    Element(n)->data = MultiPolyData({{{130, 360}, {130, 460}, {230, 460}, {230, 360}},
                                      {{160, 390}, {160, 430}, {200, 430}, {200, 390}},
                                      {{240, 340}, {240, 400}, {300, 400}, {300, 340}},
                                      {{270, 370}, {270, 440}, {310, 440}, {310, 370}}});
    Element(n)->flags |= kElemClosed;
    SetMultiPolyBounds(table, n);
    Fill(n, 3, kGrey, kGrey);
    G(n).penWidth = 2 * 256;
    // A group of a rectangle and an oval, drawn through its member table.
    for (int16_t k : Chain()) Element(k)->flags &= ~kElemSelected;
    n = Add(kKindRect, 275, 170, 310, 240);
    Fill(n, 3, kRed, kRed);
    Element(n)->flags |= kElemSelected;
    n = Add(kKindOval, 270, 230, 315, 320);
    Fill(n, 3, kGreen, kGreen);
    G(n).penWidth = 2 * 256;
    Element(n)->flags |= kElemSelected;
    GroupClass(kMsgElementCreate, intptr_t(window), 0);
  }
  int16_t Arc(int v, int h, int rv, int rh, int32_t start, int32_t end, uint8_t colour, uint32_t flags) {
    int16_t n = Add(kKindArc, 0, 0, 0, 0);
    ElementRec* e = Element(n);
    e->origin = LargePoint{v * kPt, h * kPt};
    ArcRadiusV(e) = rv * kPt, ArcRadiusH(e) = rh * kPt;
    ArcStart(e) = start, ArcEnd(e) = end;
    e->flags |= flags;
    SetArcElementBounds(e);
    Fill(n, 3, colour, colour);
    return n;
  }
  static Handle MultiPolyData(const std::vector<std::vector<std::pair<int, int>>>& polys) {
    std::vector<uint8_t> bytes(8);
    for (const auto& p : polys) {
      uint16_t count = uint16_t(p.size());
      bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&count), reinterpret_cast<uint8_t*>(&count) + 2);
      for (auto [v, h] : p) {
        LargePoint q = {v * kPt, h * kPt};
        bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&q), reinterpret_cast<uint8_t*>(&q) + 8);
      }
    }
    uint32_t size = uint32_t(bytes.size() - 8), m = uint32_t(polys.size());
    std::memcpy(bytes.data(), &size, 4);
    std::memcpy(bytes.data() + 4, &m, 4);
    Handle h = mem::NewHandle(int32_t(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
  }

  // A fast-symbol series of the character through the anchors (points).
  void Series(uint8_t code, int8_t size, uint8_t colour, uint32_t header, const std::vector<std::pair<int, int>>& at) {
    int16_t n = MakeNewElement(window, &table, kKindFastSymbol, ToolToClass(kKindFastSymbol));
    ElementRec* e = Element(n);
    e->flags |= kElemText | kElemDataPoint;
    SymbolRecord s;
    std::memset(&s, 0, sizeof s);
    s.font = 13, s.size = size, s.symbol = code, s.color = colour;
    if (header & kFastShadowed) s.shadowKind = 1, s.shadowColor = kGrey, s.shadowRight = 2, s.shadowDown = 2;
    SetSymbolOf(e, s);
    Handle data = mem::NewHandle(int32_t(4 + 16 * at.size()));
    std::memcpy(*data, &header, 4);
    int16_t category = 1;
    for (size_t k = 0; k < at.size(); ++k) {
      FastSymbolMember m = {0, -21, 1, category++, at[k].first * kPt, at[k].second * kPt};
      std::memcpy(*data + 4 + 16 * k, &m, 16);
    }
    e->data = data;
    SetLRect(&e->bounds, 0, 0, kHeight * kPt, kWidth * kPt);
  }

  void BuildSymbols() {
    // Greek letters and signs of Symbol, ornaments of Zapf Dingbats.
    int h = 40;
    for (const char* c = "abgpSW"; *c; ++c, h += 40) AddSymbol(23, 28, uint8_t(*c), 40, h, kBlue);
    AddSymbol(23, 28, 0xA5, 40, 280, kBlack);   // infinity
    AddSymbol(23, 28, 0xD6, 40, 320, kBlack);   // radical
    const uint8_t ornaments[] = {'l', 'n', 's', 'H', 'u', 'v', '4', 0xAC};
    h = 40;
    for (uint8_t c : ornaments) AddSymbol(13, 28, c, 100, h, kRed), h += 45;
    // Half transparent over a line, an offset shadow, a soft shadow.
    int16_t line = Add(kKindLine, 160, 20, 160, 140);
    G(line).penWidth = 6 * 256;
    Sym(AddSymbol(13, 40, 'l', 160, 80, kGreen)).transparency = 50;
    int16_t offset = AddSymbol(13, 40, 'n', 160, 200, kOrange);
    Sym(offset).shadowKind = 1, Sym(offset).shadowColor = kGrey, Sym(offset).shadowRight = 5, Sym(offset).shadowDown = 5;
    int16_t soft = AddSymbol(13, 40, 'H', 160, 300, kYellow);
    Sym(soft).shadowKind = 3, Sym(soft).shadowRight = 4, Sym(soft).shadowDown = 4;
    // Two fast-symbol series along a plot, one shadowed.
    Add(kKindLine, 300, 20, 300, 460);
    Series('s', 14, kBlue, 0, {{280, 40}, {250, 100}, {265, 160}, {230, 220}, {240, 280}, {210, 340}, {220, 400}});
    Series('u', 14, kRed, kFastShadowed, {{290, 70}, {270, 130}, {285, 190}, {255, 250}, {260, 310}, {235, 370}, {245, 430}});
  }

  // The page as PNG against the reference, then as PDF read back at the same size.
  void CompareWithReferences(const std::string& name) {
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    Render(png);
    std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
    std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
    EXPECT_LT(refimages::CompareWithReference(png, ref, out, 64).farFraction, 0.01) << out << " against " << ref;
    cairo_surface_destroy(png);
    std::string pdfPath = std::string(QP_BUILD_DIR) + "/" + name + ".pdf";
    cairo_surface_t* pdf = cairo_pdf_surface_create(pdfPath.c_str(), kWidth, kHeight);
    Render(pdf);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    cairo_surface_t* back = pdfpages::ReadFirstPage(pdfPath, kWidth, kHeight);
    ASSERT_NE(back, nullptr);
    std::string backOut = std::string(QP_BUILD_DIR) + "/" + name + "_pdf.png";
    cairo_surface_write_to_png(back, backOut.c_str());
    cairo_surface_t* want = cairo_image_surface_create_from_png(ref.c_str());
    EXPECT_LT(refimages::Compare(back, want, 96).farFraction, 0.03) << backOut << " against " << ref;
    cairo_surface_destroy(want);
    cairo_surface_destroy(back);
  }

  // Draws the page into the surface through a context of its own.
  void Render(cairo_surface_t* surface) { RenderTableOn(window, table, surface, kWidth, kHeight, &gPage); }
};

uint32_t At(cairo_surface_t* s, int h, int v) { return refimages::PixelAt(s, h, v); }

TEST_F(ElementPage, EveryClassOnOnePage) {
  Build();
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  Render(png);
  // The pattern shows both its colours; the turned rectangle's corner lies
  // beyond its unturned box; half transparency mixes green and black; the
  // soft shadow darkens the page beside the yellow box.
  bool red = false, blue = false;
  for (int v = 40; v < 48; ++v)
    for (int h = 60; h < 68; ++h) red |= At(png, h, v) == 0xFF0000, blue |= At(png, h, v) == 0x0000FF;
  EXPECT_TRUE(red && blue);
  uint32_t mixed = At(png, 230, 60);
  EXPECT_GT(mixed >> 8 & 0xFF, 0x20);
  EXPECT_LT(mixed >> 8 & 0xFF, 0xA0);
  EXPECT_EQ(mixed >> 16 & 0xFF, 0);
  EXPECT_NE(At(png, 455, 60), 0xFFFFFFu);
  EXPECT_NE(At(png, 100, 172), 0xFFFFFFu);    // the line's offset shadow, 4 points down
  EXPECT_EQ(At(png, 300, 290), 0x0000FFu);    // inside the chart polygon
  cairo_surface_destroy(png);
  CompareWithReferences("elements_page");
}

TEST_F(ElementPage, CurvedAndCompoundShapes) {
  BuildShapes();
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  Render(png);
  // The ring of the multi-polygon is filled, its hole and the overlap of
  // the lower pair are not; the arc's wedge is filled below its centre.
  EXPECT_EQ(At(png, 370, 145), 0x999999u);
  EXPECT_EQ(At(png, 410, 180), 0xFFFFFFu);
  EXPECT_EQ(At(png, 385, 285), 0xFFFFFFu);
  EXPECT_EQ(At(png, 290, 230), 0x0000FFu);
  EXPECT_EQ(At(png, 200, 300), 0xFF0000u);   // a member of the group
  cairo_surface_destroy(png);
  CompareWithReferences("shapes_page");
}

TEST_F(ElementPage, SymbolsAndFastSymbols) {
  BuildSymbols();
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  Render(png);
  // The black circle of the ornaments is red at its anchor; the half
  // transparent green circle lets the line through; the offset shadow is
  // grey beside the orange square; a fast symbol sits on its anchor.
  EXPECT_EQ(At(png, 40, 100), 0xFF0000u);
  uint32_t mixed = At(png, 80, 160);
  EXPECT_GT(mixed >> 8 & 0xFF, 0x20);
  EXPECT_LT(mixed >> 8 & 0xFF, 0xB0);
  EXPECT_EQ(At(png, 200, 160), 0xFF9900u);
  EXPECT_EQ(At(png, 100, 250), 0x0000FFu);
  cairo_surface_destroy(png);
  CompareWithReferences("symbols_page");
}

}  // namespace
