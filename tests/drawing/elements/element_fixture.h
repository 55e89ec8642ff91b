// The set-up of the element class tests: the drawing window of the drawing
// tests (300 x 200 pixels at 1:1, so pixels are points, with its own
// element table), the application's resources, a notebook of eight colours,
// the element classes installed, and helpers to add elements and chart
// symbols, draw them into the window's port, read its pixels, hit-test and
// post mouse drags.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawkit/colors.h"
#include "drawkit/dashes.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/hit_test.h"
#include "drawkit/update_area.h"
#include "drawkit/patterns.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "filelib/records/doc/element_records.h"
#include "platform/events/input.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "tests/drawkit/drawing_window_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/reference_images.h"
#include "tests/support/loaded_patterns.h"

namespace elemfix {

// Colour indices of the test notebook.
enum : uint8_t { kWhite = 0, kBlack = 1, kRed = 2, kGreen = 3, kBlue = 4, kYellow = 5, kGrey = 6, kOrange = 7 };

inline NotebookColors gColors;
inline bool TestColors(NotebookColors* out) {
  *out = gColors;
  return true;
}

constexpr int32_t kPt = 256;   // large units to the point

// A recorded picture of a square of the colour filling its frame (points).
inline Handle SolidPicture(RGBColor color, int16_t height, int16_t width) {
  gfx::PicHandle p = gfx::OpenPicture(Rect{0, 0, height, width});
  gfx::RGBForeColor(color);
  gfx::PaintRect(Rect{0, 0, height, width});
  gfx::ClosePicture();
  return p;
}

// Draws the window's table on white into the surface through a context of
// its own, which *slot holds while the update runs (the window's Quartz
// context service answers it).
inline void RenderTableOn(WindowRef window, Handle table, cairo_surface_t* surface, int width, int height,
                          gfx::CGContextRef* slot) {
  *slot = gfx::CGContextCreateForSurface(surface, width, height);
  ASSERT_TRUE(*slot);
  gfx::CGContextSetRGBFillColor(*slot, 1, 1, 1, 1);
  gfx::CGContextFillRect(*slot, gfx::CGRectMake(0, 0, width, height));
  EXPECT_EQ(UpdateATable(window, table), 1);
  gfx::CGContextFlush(*slot);
  gfx::CGContextRelease(*slot);
  *slot = nullptr;
  cairo_surface_flush(surface);
}

struct ElementTest : fixtures::DrawingWindow {
  ResFileRef app = 0;
  testpatterns::LoadedPatterns patterns;

  void SetUp() override {
    DrawingWindow::SetUp();
    app = res::OpenApplicationResources();
    ASSERT_NE(app, 0);
    patterns.Load();
    InitTheColors();
    LoadDashTable();
    std::vector<AColor> list = {
        {10000, 10000, 10000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 10000, 0},     {10000, 0, 0, 0, 0, 0, 0, 0},
        {0, 7000, 0, 0, 0, 0, 0, 0},           {0, 0, 10000, 0, 0, 0, 0, 0},     {10000, 9000, 0, 0, 0, 0, 0, 0},
        {6000, 6000, 6000, 0, 0, 0, 0, 0},     {10000, 6000, 0, 0, 0, 0, 0, 0}};
    gColors.colorList = mem::NewClearHandle(int32_t(2 + 16 * list.size()));
    AColorList* l = reinterpret_cast<AColorList*>(*gColors.colorList);
    l->count = int16_t(list.size());
    std::memcpy(l->colors, list.data(), 16 * list.size());
    static const NotebookColorsAccess access = {TestColors, nullptr};
    SetNotebookColorsAccess(&access);
    gColors.colorTable = ColorListToColorTable(gColors.colorList);
    InstallElementClasses();
    fixtures::StartFakeClockAfterEarlierTests();
    ev::FlushEventQueue();
    ev::ResetInputState();
    gfx::SetPort(win::GetWindowPort(window));
    gfx::EraseRect(Rect{0, 0, 200, 300});
    LUpdateRect = LargeEmptyRect;  // no update area left behind by an earlier test
  }
  void TearDown() override {
    ev::FlushEventQueue();
    ev::ResetInputState();
    SetElementDrawServices(nullptr);
    SetCreationServices(nullptr);
    SetCurveChainProcs(nullptr, nullptr);
    SetGridSnapProc(nullptr);
    QPIO::SetElementClassBinder(nullptr);
    SetNotebookColorsAccess(nullptr);
    for (Handle h : {gColors.colorList, gColors.colorTable}) mem::DisposeHandle(h);
    gColors = {};
    PolyMode = 0;
    res::Close(app);
    DrawingWindow::TearDown();
  }

  // A new element of the kind's class; rectangle in points.
  int16_t Add(int16_t kind, int top, int left, int bottom, int right) {
    int16_t n = MakeNewElement(window, &table, kind, ToolToClass(uint16_t(kind)));
    ElementRec* e = ElementAt(table, n);
    SetLRect(&e->defining, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->bounds = e->defining;
    NormalLRect(&e->bounds);
    GraphicElement& g = e->attr.graphic;
    std::memset(&g, 0, sizeof g);
    g.fillPattern = 1;
    g.linePattern = 3;
    g.lineForeColor = kBlack;
    g.penWidth = 256;
    return n;
  }
  // A chart symbol of the font's character at (v, h) points.
  int16_t AddSymbol(int16_t font, int8_t size, uint8_t code, int v, int h, uint8_t colour) {
    int16_t n = MakeNewElement(window, &table, kKindChartSymbol, ToolToClass(kKindChartSymbol));
    ElementRec* e = Element(n);
    e->flags |= kElemText;
    SymbolRecord s;
    std::memset(&s, 0, sizeof s);
    s.font = font, s.size = size, s.symbol = code, s.color = colour;
    SetSymbolOf(e, s);
    e->origin = LargePoint{v * kPt, h * kPt};
    SetSymbolBounds(table, n);
    return n;
  }
  // The symbol record of element n, in place.
  SymbolRecord& Sym(int16_t n) { return *reinterpret_cast<SymbolRecord*>(&Element(n)->attr.text); }
  // A point handle of the points (in points).
  static Handle Points(const std::vector<std::pair<int, int>>& vh) {
    Handle h = mem::NewHandle(int32_t(8 * vh.size()));
    for (size_t k = 0; k < vh.size(); ++k) {
      LargePoint p = {vh[k].first * kPt, vh[k].second * kPt};
      std::memcpy(*h + 8 * k, &p, 8);
    }
    return h;
  }
  static LargePoint PointAt(Handle h, int k) {
    LargePoint p;
    std::memcpy(&p, *h + 8 * k, 8);
    return p;
  }

  int16_t Draw(int16_t n) {
    gfx::SetPort(win::GetWindowPort(window));
    ElementRec* e = Element(n);
    return SendElementMessage(e, kMsgElementDraw, window, intptr_t(e));
  }
  cairo_surface_t* Surface() { return gfx::GetPortSurface(win::GetWindowPort(window)); }
  uint32_t Pixel(int h, int v) { return refimages::PixelAt(Surface(), h, v); }
  bool Inked(int h, int v) { return Pixel(h, v) != 0xFFFFFF; }

  ElementMessageBlock Block(int16_t n) {
    ElementMessageBlock b{};
    b.window = window;
    b.table = table;
    b.element = Element(n);
    b.elementNumber = n;
    b.classProc = b.element->classProc;
    return b;
  }
  // Whether a click at (v, h) points hits element n (message 4).
  bool Hits(int16_t n, int v, int h) {
    ElementMessageBlock b = Block(n);
    b.point = LargePoint{v * kPt, h * kPt};
    return SendClassMessage(b.classProc, kMsgClick, window, intptr_t(&b)) != 0;
  }
  int16_t Rotate(int16_t n, int16_t code, const LargeRect* frame = nullptr) {
    ElementMessageBlock b = Block(n);
    b.messageWord = code;
    b.rotationFrame = frame ? *frame : Element(n)->bounds;
    return SendClassMessage(b.classProc, kMsgRotate, window, intptr_t(&b));
  }

  // Posts a press at the first point (local pixels), moves through the
  // others and a release at the last, with the modifiers of each step; the
  // press is taken off the queue as the drawing window's click would.
  struct Step {
    int v, h;
    uint32_t modifiers;
  };
  void PostDrag(const std::vector<Step>& steps) {
    auto global = [&](const Step& s) { return win::LocalToGlobal(window, Point{int16_t(s.v), int16_t(s.h)}); };
    ev::FlushEventQueue();   // what an earlier drag left
    ev::PostMouseDown(global(steps.front()), steps.front().modifiers);
    ev::EventRecord down;
    EXPECT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &down));
    for (size_t i = 1; i < steps.size(); ++i) ev::PostMouseMoved(global(steps[i]), steps[i].modifiers);
    ev::PostMouseUp(global(steps.back()), steps.back().modifiers);
  }
  std::vector<int16_t> Chain() {
    std::vector<int16_t> out;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = Element(n)->next) out.push_back(n);
    return out;
  }
};

}  // namespace elemfix
