// Hit tests on a table of 1,000 elements, each test walking the table from
// the top with the XPtInRect pre-filter and drawing only the candidates into
// the hit world; against the floor of the same walk with the rectangle test
// alone. Each benchmark runs 10^4 tests; the time is per test.
#include <benchmark/benchmark.h>

#include "drawkit/element_loop.h"
#include "drawkit/hit_test.h"
#include "foundation/dispatch.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"

namespace {

constexpr WindowRef kWindow = 1;
LargeWindowView gView;
LargeWindowView* ViewOf(WindowRef w) { return w == kWindow ? &gView : nullptr; }

int32_t RectClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message != kMsgElementDraw) return 0;
  Rect r;
  LargeRectToRect(WindowRef(object), &reinterpret_cast<const ElementRec*>(parameter)->bounds, &r);
  gfx::PaintRect(r);
  return 1;
}

struct Setup {
  Handle table;
  LargePoint points[997];
  Setup() {
    gView.zoomNumerator = gView.zoomDenominator = 1;
    SetWindowViewProc(ViewOf);
    CreateHitPort();
    MakeNewElemTable(&table);
    // 40 x 25 rectangles of 12 points on a 16-point grid.
    for (int i = 0; i < 1000; ++i) {
      int16_t n = MakeNewElement(kWindow, &table, kKindRect, procs::RefOf(RectClass));
      int32_t top = (i / 40) * 16 * 256, left = (i % 40) * 16 * 256;
      SetLRect(&ElementAt(table, n)->bounds, top, left, top + 12 * 256, left + 12 * 256);
    }
    uint32_t seed = 12345;
    for (LargePoint& p : points) {
      seed = seed * 1103515245u + 12345u;
      p.h = int32_t((seed >> 8) % (640 * 256));
      seed = seed * 1103515245u + 12345u;
      p.v = int32_t((seed >> 8) % (400 * 256));
    }
  }
};
Setup& S() {
  static Setup s;
  return s;
}

// The topmost element hit at p, or -1; with draw false the first whose
// bounds (with the selection margin) hold p.
int16_t FindHit(LargePoint p, bool draw) {
  LoopRec loop;
  int16_t found = -1;
  if (!StartLoop(kWindow, S().table, &loop, false, 0)) return -1;
  do {
    if (!XPtInRect(kWindow, &loop.block.element->bounds, p)) continue;
    loop.block.point = p;
    loop.block.classProc = loop.block.element->classProc;
    if (!draw || HitElement(kWindow, &loop.block)) {
      found = loop.block.elementNumber;
      break;
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return found;
}

// draw true: hit tests; false: the floor of the rectangle tests alone.
void BM_FindHit(benchmark::State& state, bool draw) {
  S();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += FindHit(S().points[i++ % 997], draw) >= 0;
  }
  state.counters["hits"] = double(hits);
}
BENCHMARK_CAPTURE(BM_FindHit, HitTest, true)->Iterations(10000);
BENCHMARK_CAPTURE(BM_FindHit, RectangleTestFloor, false)->Iterations(10000);

}  // namespace
