// A fill colour poured on 10,000 selected rectangles through SetAllGraphics
// (the attribute undo step and the elements' own change messages included),
// against a plain loop of SetGraphicInfo over the same records (the floor).
#include <benchmark/benchmark.h>

#include "drawing/window/attribute_changes.h"
#include "drawkit/attrib_change.h"
#include "drawkit/attribute_setters.h"
#include "tests/drawing/window/drawing_page_fixture.h"

namespace {

constexpr int kSide = 100;
// A step of 6 and a size of 5 leave a gap of 1 between neighbours, so no two rectangles of the 100
// by 100 grid touch.
constexpr int kStep = 6, kSize = 5;
constexpr uint32_t kFillColour = 0x4;

struct Bench : drawfixture::DrawingPage {
  void TestBody() override {}
};

// Builds the page on the first call and hands the same one to both benchmarks; it is never
// deleted. The elements therefore stay selected throughout and keep the colour the last pass gave
// them.
Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->OpenForBenchmark(kSide * kStep + 40, kSide * kStep + 80);
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      int16_t n = b->AddRect(r * kStep, c * kStep, r * kStep + kSize, c * kStep + kSize, 5);
      b->Element(n)->flags |= kElemSelected;
    }
  return b;
}

void BM_SetAllGraphics(benchmark::State& state) {
  Bench* b = Make();
  AttribChangeRec r{};
  r.window = b->window;
  r.changeMask = kFillColour;
  uint8_t colour = 6;
  for (auto _ : state) {
    // The colour alternates 7, 6, 7 and so on, so each pass writes a value that differs from the
    // one before and none is a repeat of the same colour.
    r.graphic.fillForeColor = colour ^= 1;
    SetAllGraphics(b->window, &r);
  }
}
BENCHMARK(BM_SetAllGraphics)->Unit(benchmark::kMillisecond);

void BM_SetGraphicInfoFloor(benchmark::State& state) {
  Bench* b = Make();
  GraphicElement source{};
  uint8_t colour = 6;
  Handle table = b->table();
  for (auto _ : state) {
    source.fillForeColor = colour ^= 1;
    // Follows the table's own chain from first through next; a negative number ends it.
    for (int16_t n = TableHeader(table)->first; n >= 0;) {
      ElementRec* e = ElementAt(table, n);
      SetGraphicInfo(&e->attr.graphic, &source, kFillColour);
      n = e->next;
    }
    // Makes the compiler treat the records as used, so it can't drop the writes of the loop.
    benchmark::DoNotOptimize(*table);
  }
}
BENCHMARK(BM_SetGraphicInfoFloor)->Unit(benchmark::kMillisecond);

}  // namespace
