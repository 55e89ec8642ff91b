// A drawing window for the tests of images, hit testing and tracking: a
// shown window of 300 x 200 pixels at (100, 100) with a coordinate view of its
// own and an element table, and a test element class that draws rectangles
// (kind 5) filled and ovals (kind 4) as rings with a pen of penWidth / 256
// pixels at 1:1, in black on the current port.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

namespace fixtures {

struct TestElements {
  int draws = 0;              // message 45 received
  int hitTests = 0;           // message 121 received
  int16_t hitTestAnswer = 0;  // what message 121 answers
  int hilites = 0;            // message 49 received
  std::vector<int16_t> messages;
};
inline TestElements& Elements() {
  static TestElements e;
  return e;
}

inline void DrawTestElement(WindowRef window, const ElementRec* e) {
  Rect r;
  LargeRectToRect(window, &e->bounds, &r);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  if (e->kind == kKindOval) {
    int pen = std::max(1, e->attr.graphic.penWidth / 256);
    gfx::PenSize(pen, pen);
    gfx::FrameOval(r);
    gfx::PenNormal();
  } else {
    gfx::PaintRect(r);
  }
}

inline int32_t TestElementClass(int32_t message, intptr_t object, intptr_t parameter) {
  TestElements& t = Elements();
  t.messages.push_back(int16_t(message));
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw:
      ++t.draws;
      DrawTestElement(window, reinterpret_cast<const ElementRec*>(parameter));
      return 1;
    case kMsgHitTest:
      ++t.hitTests;
      return t.hitTestAnswer;
    case kMsgHilite: {
      // The handle at the element's top-left corner: a 9-pixel square.
      ++t.hilites;
      const ElementMessageBlock* b = reinterpret_cast<const ElementMessageBlock*>(parameter);
      Point p;
      LargeToLocal(window, LargePoint{b->element->bounds.top, b->element->bounds.left}, &p);
      gfx::PaintRect(Rect{int16_t(p.v - 4), int16_t(p.h - 4), int16_t(p.v + 5), int16_t(p.h + 5)});
      return 1;
    }
    default:
      return 0;
  }
}

struct DrawingWindow : ::testing::Test {
  static WindowRef current;
  static LargeWindowView view;
  static Handle table;
  WindowRef window = 0;

  static LargeWindowView* ViewOf(WindowRef w) { return w && w == current ? &view : nullptr; }
  static Handle TableOf(WindowRef w) { return w && w == current ? table : Handle(); }

  void SetUp() override {
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, Rect{100, 100, 300, 400}, &window),
              ev::kNoErr);
    win::ShowWindow(window);
    current = window;
    view = LargeWindowView{};
    view.zoomNumerator = view.zoomDenominator = 1;
    view.drawingArea = Rect{0, 0, 200, 300};
    SetWindowViewProc(ViewOf);
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    static const DrawWindowServices services = {nullptr, nullptr, TableOf, nullptr};
    SetDrawWindowServices(&services);
    Elements() = TestElements{};
  }
  void TearDown() override {
    SetDrawWindowServices(nullptr);
    SetWindowViewProc(nullptr);
    DisposeElemTable(table);
    table = Handle();
    win::DisposeWindow(window);
    current = 0;
  }

  // A new element of the test class with bounds in points.
  int16_t AddElement(int16_t kind, int top, int left, int bottom, int right) {
    int16_t n = MakeNewElement(window, &table, kind, procs::RefOf(TestElementClass));
    ElementRec* e = ElementAt(table, n);
    SetLRect(&e->bounds, top * 256, left * 256, bottom * 256, right * 256);
    e->defining = e->bounds;
    return n;
  }
  ElementRec* Element(int16_t n) { return ElementAt(table, n); }
};
inline WindowRef DrawingWindow::current = 0;
inline LargeWindowView DrawingWindow::view = {};
inline Handle DrawingWindow::table = Handle();

}  // namespace fixtures
