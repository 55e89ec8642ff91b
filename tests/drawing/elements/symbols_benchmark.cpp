// Cost of drawing a series of character symbols as one fast-symbol element
// through the window's Quartz record, against the floor of drawing the same
// glyph layout at the same places directly (what the symbol caches leave:
// one translation and one text draw per symbol).
#include <benchmark/benchmark.h>

#include <cstring>

#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/symbol_glyphs.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "tests/drawkit/benchmark_support.h"

namespace {

constexpr int kSymbols = 1000;
constexpr int kWidth = 800, kHeight = 600;

benchfix::Page& ThePage() {
  static benchfix::Page page(kWidth, kHeight, 8);
  return page;
}
gfx::CGContextRef PageContext(WindowRef) { return ThePage().ctx; }

LargePoint Anchor(int i) { return LargePoint{((i * 37) % (kHeight - 40) + 20) * 256, ((i * 53) % (kWidth - 40) + 20) * 256}; }

void BM_FastSymbolSeries(benchmark::State& state) {
  ThePage();
  static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
  SetWindowDrawingServices(&services);
  ElementRec e{};
  e.kind = kKindFastSymbol;
  e.classProc = ToolToClass(kKindFastSymbol);
  SymbolRecord s;
  std::memset(&s, 0, sizeof s);
  s.font = 13, s.size = 10, s.symbol = 'n', s.color = 1;
  SetSymbolOf(&e, s);
  e.data = mem::NewHandle(4 + 16 * kSymbols);
  std::memset(*e.data, 0, 4);
  for (int i = 0; i < kSymbols; ++i) {
    LargePoint a = Anchor(i);
    FastSymbolMember m = {0, -21, 1, int16_t(i + 1), a.v, a.h};
    std::memcpy(*e.data + 4 + 16 * i, &m, 16);
  }
  for (auto _ : state) FSymbolClass(kMsgElementDraw, 0, intptr_t(&e));
  state.SetItemsProcessed(state.iterations() * kSymbols);
  mem::DisposeHandle(e.data);
  SetWindowDrawingServices(nullptr);
}
BENCHMARK(BM_FastSymbolSeries)->Unit(benchmark::kMillisecond);

// The floor: the cached layout drawn at every anchor with a save, a
// translation and a restore each.
void BM_GlyphDrawFloor(benchmark::State& state) {
  gfx::CGContextRef ctx = ThePage().ctx;
  const SymbolGlyph* glyph = GetSymbolGlyph(13, 10, 0, 'n');
  if (!glyph) {
    state.SkipWithError("no glyph");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kSymbols; ++i) {
      LargePoint a = Anchor(i);
      gfx::CGContextSaveGState(ctx);
      gfx::CGContextTranslateCTM(ctx, CGFloat(a.h / 256.0), CGFloat(kHeight - a.v / 256.0));
      txt::DrawLayoutText(glyph->layout, gfx::CGContextCairo(ctx), 0, 1, 0, 0);
      gfx::CGContextRestoreGState(ctx);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSymbols);
}
BENCHMARK(BM_GlyphDrawFloor)->Unit(benchmark::kMillisecond);

}  // namespace
