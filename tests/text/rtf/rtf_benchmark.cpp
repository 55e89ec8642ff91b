// A 100-page rich-text block (300 000 characters in 5 000 paragraphs, runs of
// two families, sizes, styles and colours) read from RTF and laid out at 450
// points, beside its floor: Pango laying out the same text with the
// equivalent attribute list, built beforehand, in one layout of that width.
// The steps are timed apart, with the PDF rendering of the first page.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include "platform/text/pango_support.h"
#include "platform/text/rich_text.h"
#include "text/rtf/rtf.h"

namespace {

// Four runs of 60, 60, 60 and 59 units and a newline make a paragraph of 240 units, so 5000
// paragraphs give 1,200,000 units in 20,000 runs. Neighbouring runs always differ in font.
txt::RichText MakeBlock() {
  std::string para;
  txt::RichText rt;
  std::u16string text;
  std::vector<txt::RichRun> runs;
  for (int p = 0; p < 5000; p++) {
    for (int r = 0; r < 4; r++) {
      txt::RichRun run;
      run.start = int32_t(text.size());
      run.attrs.fontName = r % 2 ? "Times" : "Helvetica";
      // Sizes go 10, 12, 14, 10 over the four runs, and the colours red, green, blue, red in the
      // same way.
      run.attrs.size = 10 + 2 * (r % 3);
      run.attrs.bold = r == 1;
      run.attrs.italic = r == 3;
      txt::RichColor c;
      c.c[r % 3] = 0.8f;
      run.attrs.color = c;
      runs.push_back(run);
      const char16_t* words = u"Sales rose in the third quarter ";
      // The phrase is 32 units long, so k % 32 starts it again before its terminator. The last run
      // stops at 59 because the newline belongs to it too.
      for (int k = 0; text.size() - run.start < (r == 3 ? 59u : 60u); k++) text += words[k % 32];
    }
    text += u'\n';
  }
  rt.text = text;
  rt.runs = runs;
  txt::NormalizeRich(&rt);
  return rt;
}

// Built on the first call and then shared by all benchmarks, which must therefore leave it
// unchanged.
const txt::RichText& Block() {
  static txt::RichText block = MakeBlock();
  return block;
}

const std::string& BlockRTF() {
  static std::string rtf = WriteRTF(Block());
  return rtf;
}

void BM_Floor_PangoOneLayout(benchmark::State& state) {
  const txt::RichText& rt = Block();
  std::string utf8;
  // Runs count UTF-16 units, Pango counts UTF-8 bytes; this table turns the one into the other.
  std::vector<unsigned> byteAt;
  for (char16_t u : rt.text) byteAt.push_back(unsigned(utf8.size())), txt::AppendUtf8(&utf8, u);
  // One entry past the last unit, so that the last run, which ends at text.size(), has a byte
  // offset too.
  byteAt.push_back(unsigned(utf8.size()));
  PangoAttrList* list = pango_attr_list_new();
  for (size_t i = 0; i < rt.runs.size(); i++) {
    const txt::RichAttrs& a = rt.runs[i].attrs;
    unsigned s = byteAt[rt.runs[i].start], e = byteAt[i + 1 < rt.runs.size() ? rt.runs[i + 1].start : rt.text.size()];
    PangoFontDescription* d = txt::NewFontDescription(txt::RichFontFamily(a.fontName, nullptr), a.size,
                                                      (a.bold ? 1 : 0) | (a.italic ? 2 : 0));
    PangoAttribute* f = pango_attr_font_desc_new(d);
    // The attribute has its own copy of the description, while each attribute inserted below
    // passes into the list's ownership.
    pango_font_description_free(d);
    f->start_index = s, f->end_index = e;
    pango_attr_list_insert(list, f);
    PangoAttribute* c = pango_attr_foreground_new(guint16(a.color->c[0] * 65535), guint16(a.color->c[1] * 65535),
                                                  guint16(a.color->c[2] * 65535));
    c->start_index = s, c->end_index = e;
    pango_attr_list_insert(list, c);
  }
  for (auto _ : state) {
    // A layout keeps its computed lines, so each round needs a new one to measure the work again.
    PangoLayout* layout = pango_layout_new(txt::SharedPangoContext());
    pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
    pango_layout_set_attributes(layout, list);
    pango_layout_set_width(layout, 450 * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    int w, h;
    // Pango lays out lazily; asking for the size is what makes it do the work being timed.
    pango_layout_get_size(layout, &w, &h);
    benchmark::DoNotOptimize(h);
    g_object_unref(layout);
  }
  pango_attr_list_unref(list);
}
BENCHMARK(BM_Floor_PangoOneLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadRTF(benchmark::State& state) {
  const std::string& rtf = BlockRTF();
  for (auto _ : state) {
    txt::RichText rt;
    ReadRTF(rtf, &rt);
    benchmark::DoNotOptimize(rt.text.size());
  }
}
BENCHMARK(BM_ReadRTF)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LayOut(benchmark::State& state) {
  txt::RichText rt;
  // Read before the loop, so only the layout is timed.
  ReadRTF(BlockRTF(), &rt);
  for (auto _ : state) {
    txt::RichLayout layout(rt, 450);
    benchmark::DoNotOptimize(layout.Height());
  }
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadAndLayOut(benchmark::State& state) {
  for (auto _ : state) {
    txt::RichText rt;
    ReadRTF(BlockRTF(), &rt);
    txt::RichLayout layout(rt, 450);
    benchmark::DoNotOptimize(layout.Height());
  }
}
BENCHMARK(BM_ReadAndLayOut)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PDFOfFirstPage(benchmark::State& state) {
  txt::RichText rt;
  ReadRTF(BlockRTF(), &rt);
  // 3000 units are twelve and a half paragraphs, cut out before timing starts.
  txt::RichText page = txt::RichSubtext(rt, 0, 3000);
  for (auto _ : state) benchmark::DoNotOptimize(txt::RichTextPDF(page, 450, 1, 1, 449, 700).size());
}
BENCHMARK(BM_PDFOfFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
