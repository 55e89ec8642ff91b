// The colour, fill, line and pen setters on a Quartz context against the
// floor of setting a Cairo colour and line width directly; and whether the
// setters allocate (C++ allocations are counted).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/resources/resources.h"
#include "tests/drawkit/benchmark_support.h"

namespace {

struct Setup : benchfix::Page {
  Setup() : Page(100, 100, 122) {}
};
Setup& S() { static Setup s; return s; }

void BM_Setters(benchmark::State& state) {
  Setup& s = S();
  ElementRec e = {};
  GraphicElement& g = e.attr.graphic;
  g.fillPattern = 3, g.linePattern = 3, g.fillForeColor = 20, g.lineForeColor = 30, g.penWidth = 256;
  // First use makes the colour spaces and the reference tables' room.
  SetForeColor(1, 1, 1, s.ctx);
  SetFillPat(&g, s.ctx);
  SetLinePat(&e, false, s.ctx);
  long before = gAllocations;
  for (auto _ : state) {
    SetForeColor(int16_t(state.iterations() % 122), 1, 1, s.ctx);
    SetFillPat(&g, s.ctx);
    SetLinePat(&e, false, s.ctx);
    SetPen(0, &e, false, s.ctx);
  }
  state.counters["allocations"] = double(gAllocations - before);
}
BENCHMARK(BM_Setters)->Iterations(1000000);

void BM_CairoFloor(benchmark::State& state) {
  Setup& s = S();
  cairo_t* cr = gfx::CGContextCairo(s.ctx);
  for (auto _ : state) {
    double v = double(state.iterations() % 122) / 122;
    cairo_set_source_rgb(cr, v, 0.5, 0.25);
    cairo_set_source_rgb(cr, 0.25, v, 0.5);
    cairo_set_source_rgb(cr, 0.5, 0.25, v);
    cairo_set_line_width(cr, 1 + v);
  }
}
BENCHMARK(BM_CairoFloor)->Iterations(1000000);

}  // namespace
