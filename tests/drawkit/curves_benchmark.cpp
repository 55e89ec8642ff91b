// Cost of flattening Bezier segments and of cutting an outline into dashes.
#include <benchmark/benchmark.h>

#include <vector>

#include "drawkit/bezier.h"
#include "drawkit/dashes.h"
#include "drawkit/poly_builder.h"
#include "foundation/handles.h"

namespace {

void BM_ComputeSegments(benchmark::State& state) {
  SetupBeziers();
  // An argument of 80 picks the 80 table, any other value the 40 one.
  const BezierWeights* w = state.range(0) == 80 ? &EightyWeight : &FortyWeight;
  // One point more than the table's count, so the buffer is sized from the table chosen.
  std::vector<Point> out(size_t(w->count) + 1);
  for (auto _ : state) {
    ComputeSegments(Point{0, 0}, Point{100, 300}, Point{-200, 700}, Point{50, 900}, out.data(), w);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ComputeSegments)->Arg(40)->Arg(80);

void BM_MakeDashedPoly(benchmark::State& state) {
  OpenAPoly();
  // At i = 72, h is 504 % 500 = 4, so a long edge runs back to the left.
  for (int i = 0; i < 1000; i++) PolyPoint(Point{int16_t((i * 7) % 500), int16_t(i % 800)});
  gfx::PolyHandle poly = CloseAPoly();
  const uint8_t lengths[6] = {6, 3, 1, 3, 0, 0};
  for (auto _ : state) {
    // Each pass starts from a null list and frees its own, so the deletion is timed too.
    Handle list = nullptr;
    MakeDashedPoly(&list, poly, lengths, 4, 8);
    DeleteHandle(list);
  }
  TossPoly();
}
BENCHMARK(BM_MakeDashedPoly);

}  // namespace
