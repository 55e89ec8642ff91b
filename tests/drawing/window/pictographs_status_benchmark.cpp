// A page of 100 rectangles tiled with a pictograph (mode '5') against the
// same rectangles with plain fills, redrawn whole and for one rectangle's
// update, with Cairo filling the rectangles as the floor; and 1,000 steps of
// resizing a rectangle by its handle with and without the status box.
//
// The timed redraws paint the window's image surface (the pixels a PNG of
// the page holds); one PNG of each page is written after its run to look at.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "drawing/elements/rect_class.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/rulers.h"
#include "drawing/window/status_box.h"
#include "drawing_page_fixture.h"
#include "platform/graphics/port.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_events.h"

namespace {

constexpr int kSide = 10;               // 10 x 10 rectangles
constexpr int kStep = 60, kSize = 50;   // points
constexpr int kResizeSteps = 1000;

struct Bench : drawfixture::DrawingPage {
  void TestBody() override {}
  Handle picture = nullptr;
  int16_t firstRect = 0;
};

// One page, made once: the rectangles and the picture that tiles them (a
// 10-point square with a smaller one inside, so each rectangle takes 25 tiles).
Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->OpenForBenchmark(kSide * kStep + 40, kSide * kStep + 80);
  MakeNewElemTable(&b->picture);
  const int pieces[2][4] = {{0, 0, 10, 10}, {2, 2, 8, 8}};
  for (int i = 0; i < 2; ++i) {
    int16_t n = MakeNewElement(b->window, &b->picture, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(b->picture, n);
    SetLRect(&e->defining, pieces[i][0] * 256, pieces[i][1] * 256, pieces[i][2] * 256, pieces[i][3] * 256);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.linePattern = 1;
    e->attr.graphic.fillForeColor = uint8_t(5 + i);
  }
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      int16_t n = b->AddRect(r * kStep, c * kStep, r * kStep + kSize, c * kStep + kSize, 5);
      if (r == 0 && c == 0) b->firstRect = n;
    }
  return b;
}

void SetTiled(Bench* b, bool tiled) {
  for (int16_t i = 0; i < kSide * kSide; ++i) {
    ElementRec* e = b->Element(int16_t(b->firstRect + i));
    bool has = (e->flags & kElemSecondIsTable) != 0;
    if (tiled && !has) SetElementPicto(b->window, e, b->picture, uint8_t(kPictoFirstMode + 3), 0, false);
    if (!tiled && has) RemoveElementPicto(e);
  }
}

void Redraw(WindowRef window) {
  gfx::SetPort(win::GetWindowPort(window));
  UpdateWindow(window, false);
}

void WritePage(Bench* b, const char* name) {
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(b->window));
  cairo_surface_write_to_png(s, (std::string(QP_BUILD_DIR) + "/" + name).c_str());
}

void Whole(benchmark::State& state, bool tiled, const char* png) {
  Bench* b = Make();
  SetTiled(b, tiled);
  for (auto _ : state) {
    win::InvalWindowRect(b->window, win::GetWindowPortBounds(b->window));
    Redraw(b->window);
  }
  WritePage(b, png);
}
void OneRectangle(benchmark::State& state, bool tiled) {
  Bench* b = Make();
  SetTiled(b, tiled);
  int16_t middle = int16_t(b->firstRect + kSide * kSide / 2 + kSide / 2);
  for (auto _ : state) {
    InvalElement(b->window, middle);
    Redraw(b->window);
  }
}

void BM_PlainFillsWhole(benchmark::State& state) { Whole(state, false, "bench_plain_fills.png"); }
BENCHMARK(BM_PlainFillsWhole)->Unit(benchmark::kMillisecond);
void BM_TiledPictographsWhole(benchmark::State& state) { Whole(state, true, "bench_tiled_pictographs.png"); }
BENCHMARK(BM_TiledPictographsWhole)->Unit(benchmark::kMillisecond);
void BM_PlainFillsOneRectangle(benchmark::State& state) { OneRectangle(state, false); }
BENCHMARK(BM_PlainFillsOneRectangle)->Unit(benchmark::kMillisecond);
void BM_TiledPictographsOneRectangle(benchmark::State& state) { OneRectangle(state, true); }
BENCHMARK(BM_TiledPictographsOneRectangle)->Unit(benchmark::kMillisecond);

// The floor: Cairo filling and stroking the rectangles and their 2,500 tiles
// on a surface of the window's size.
void BM_CairoFloor(benchmark::State& state) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide * kStep + 40, kSide * kStep + 80);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_width(cr, 1);
  auto box = [cr](double x, double y, double w, double h, double grey) {
    cairo_rectangle(cr, x + 0.5, y + 36.5, w, h);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  };
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        box(c * kStep, r * kStep, kSize, kSize, 0.5);
        for (int tr = 0; tr < kSize; tr += 10)
          for (int tc = 0; tc < kSize; tc += 10) {
            box(c * kStep + tc, r * kStep + tr, 10, 10, 0.3);
            box(c * kStep + tc + 2, r * kStep + tr + 2, 6, 6, 0.7);
          }
      }
    cairo_surface_flush(s);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}
BENCHMARK(BM_CairoFloor)->Unit(benchmark::kMillisecond);

// Drags the bottom-right handle of the first rectangle through 1,000 steps,
// with the arrow tool; the status box, when there, follows every step. The
// headless mouse moves on to the next posted position at each read, and the
// status box reads the mouse once a step after the tracker did, so with it
// each position is posted twice: both runs track the same 1,000 steps.
// The width at the end shows the last step was tracked.
void Resize(benchmark::State& state, bool withStatus) {
  Bench* b = Make();
  SetTiled(b, false);
  std::vector<ControlRef> status;
  if (withStatus) status = drawfixture::MakeStatusControls(b->window);
  b->page()->tool = 0;
  b->page()->rulers.units = kUnitsPoints;
  ElementRec* e = b->Element(b->firstRect);
  e->flags |= kElemSelected;
  for (auto _ : state) {
    SetLRect(&e->defining, 0, 0, kSize * 256, kSize * 256);
    e->bounds = e->defining;
    Point handle = b->Local(kSize, kSize);
    ev::PostMouseDown(win::LocalToGlobal(b->window, handle), 0);
    Point p = handle;
    for (int i = 1; i <= kResizeSteps; ++i) {
      p = Point{int16_t(handle.v + 1 + i % 20), int16_t(handle.h + 1 + i % 20)};
      for (int copy = 0; copy < (withStatus ? 2 : 1); ++copy) ev::PostMouseMoved(win::LocalToGlobal(b->window, p), 0);
    }
    ev::PostMouseUp(win::LocalToGlobal(b->window, p), 0);
    ev::RunUntilIdle();
  }
  state.counters["steps"] = kResizeSteps;
  state.counters["final_width_pt"] = (e->defining.right - e->defining.left) / 256.0;   // 51: the drag resized
  if (withStatus) state.counters["size_shown"] = StatusFieldText(b->window, kStatusSize).empty() ? 0 : 1;
  for (ControlRef c : status) ctl::DisposeControl(c);
  e->flags &= ~kElemSelected;
}

void BM_ResizeWithoutStatusBox(benchmark::State& state) { Resize(state, false); }
BENCHMARK(BM_ResizeWithoutStatusBox)->Unit(benchmark::kMillisecond);
void BM_ResizeWithStatusBox(benchmark::State& state) { Resize(state, true); }
BENCHMARK(BM_ResizeWithStatusBox)->Unit(benchmark::kMillisecond);

}  // namespace
