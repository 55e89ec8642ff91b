// Cost of laying out a full styled text (32767 bytes, 200 format runs, in a
// 400-point box) whole, and again after one typed character, against the
// floor of Pango breaking the same text with the same attributes into lines
// as one layout.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/port.h"
#include "platform/text/text_layout.h"
#include "foundation/unitext.h"
#include "text/styled_text.h"
#include "text/text_insert.h"
#include "text/text_layout.h"

namespace {

constexpr int32_t kRuns = 200;
constexpr int32_t kWidth = 400;

// Words in paragraphs of about 600 bytes, 32766 bytes in all (the closing
// space makes 32767).
std::string Text() {
  static const char* words[] = {"styled", "text", "lays", "out", "in", "lines", "of", "runs", "with", "tabs"};
  std::string s;
  int n = 0;
  while (s.size() < 32766) {
    s += words[n % 10];
    s += (++n % 90 == 0) ? '\r' : ' ';
  }
  s.resize(32766);
  return s;
}

FmtRecord RunAt(int i, int32_t start) {
  FmtRecord r = DefaultFmt;
  r.start = start;
  r.size = int16_t(i % 2 ? 14 : 12);
  r.style = uint8_t(i % 3 == 0 ? 1 : 0);
  return r;
}

TxHandle MakeText(const std::string& text) {
  TxRect rects = {{0, 0, 1 << 30, kWidth * 256}, {0, 0, 1 << 30, kWidth * 256}};
  TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
  TXSet(tx, text.data(), int32_t(text.size()));
  Handle formats((*tx)->formats);
  mem::SetSize(formats, (kRuns + 1) * int32_t(sizeof(FmtRecord)));
  FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
  int32_t step = int32_t(text.size()) / kRuns;
  for (int i = 0; i < kRuns; i++) runs[i] = RunAt(i, i * step);
  runs[kRuns] = RunAt(0, int32_t(text.size()) + 1);
  (*tx)->formatCount = kRuns + 1;
  (*tx)->flags |= kTxNoDrawOnLayout;
  return tx;
}

struct Engine {
  Engine() { TXInit(); }
  ~Engine() { TXShutdown(); }
};

void BM_WholeLayout(benchmark::State& state) {
  Engine engine;
  std::string text = Text();
  TxHandle tx = MakeText(text);
  for (auto _ : state) TXRewrap(tx, nullptr);
  state.counters["lines"] = (*tx)->lineCount;
  TXDispose(tx);
}
BENCHMARK(BM_WholeLayout)->Unit(benchmark::kMillisecond);

void BM_LayoutAfterOneTypedCharacter(benchmark::State& state) {
  Engine engine;
  std::string text = Text();
  int32_t at = int32_t(text.find('\r', text.size() / 2));   // the end of a paragraph mid-text
  TxHandle tx = MakeText(text);
  TXRewrap(tx, nullptr);
  TxRecord rec = **tx;
  int16_t line = 0;
  while (line + 1 < rec.lineCount && TXLines(rec)[line + 1].start <= at) line++;
  for (auto _ : state) {
    (*tx)->selStart = (*tx)->selEnd = at;
    TXInsert(tx, "x", 1);
    TXPartialCalc(tx, line, 1);
    state.PauseTiming();
    // The character taken out again, its runs moved back, laid out from it.
    Handle textH((*tx)->text);
    int32_t length = (*tx)->length;
    std::memmove(*textH + at, *textH + at + 1, size_t(length - at - 1));
    mem::SetSize(textH, length - 1);
    (*tx)->length = length - 1;
    FmtRecord* runs = TXFormats(**tx);
    for (int i = 1; i < (*tx)->formatCount; i++)
      if (runs[i].start > at) runs[i].start--;
    TXPartialCalc(tx, line, -1);
    state.ResumeTiming();
  }
  TXDispose(tx);
}
BENCHMARK(BM_LayoutAfterOneTypedCharacter)->Unit(benchmark::kMillisecond);

// The floor: one layout of the same characters with one style per run,
// broken into lines at the box's width.
void BM_PangoFloor(benchmark::State& state) {
  std::string text = Text() + " ";
  std::vector<uint16_t> units(text.begin(), text.end());
  for (uint16_t& u : units) u = u == '\r' ? 0x2029 : u;
  int32_t n = int32_t(units.size());
  std::vector<txt::StyleRef> styles;
  for (int i = 0; i < kRuns; i++) {
    FmtRecord r = RunAt(i, 0);
    txt::StyleRef s = 0;
    MakeSimpleATSUIStyle(r.font, r.size, r.style, nullptr, &s);
    styles.push_back(s);
  }
  int32_t step = (n - 1) / kRuns;
  for (auto _ : state) {
    txt::LayoutRef layout = txt::NewLayout(units.data(), 0, n, n, styles[0]);
    for (int i = 0; i < kRuns; i++) {
      int32_t end = i + 1 < kRuns ? (i + 1) * step : n;
      txt::SetRunStyle(layout, styles[size_t(i)], i * step, end - i * step);
    }
    int32_t lines = 0;
    txt::BatchBreakLines(layout, 0, n, kWidth, &lines);
    benchmark::DoNotOptimize(lines);
    txt::DisposeLayout(layout);
  }
  for (txt::StyleRef s : styles) txt::DisposeStyle(s);
}
BENCHMARK(BM_PangoFloor)->Unit(benchmark::kMillisecond);

}  // namespace
