// A drawing of 4 x 5 pages holding 10,000 rectangles (500 a page) printed
// headless into a PDF through the drawing's print job, the print device and
// the base class, against the floor: Cairo filling and stroking each page's
// rectangles into a PDF surface page by page. The print job also sends the
// draw message to the neighbouring pages' rectangles within 37 points of a
// page, as printing does; the floor draws each page's own only.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/output_devices.h"
#include "tests/drawing/window/drawing_page_fixture.h"

namespace {

constexpr int kAcross = 4, kDown = 5;            // pages
constexpr int kColumns = 20, kRows = 25;         // rectangles a page
constexpr int kStepH = 30, kStepV = 31, kSize = 20, kInset = 8;   // points
constexpr int kPageWidth = 612, kPageHeight = 792;

struct Bench : drawfixture::DrawingPage {
  void TestBody() override {}
};

// The rectangle at grid column c and row r of the whole drawing, in points.
void Place(int r, int c, int* top, int* left) {
  *top = (r / kRows) * kPageHeight + (r % kRows) * kStepV + kInset;
  *left = (c / kColumns) * kPageWidth + (c % kColumns) * kStepH + kInset;
}

Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->OpenForBenchmark(600, 500);
  SetPageData(b->window, kAcross, kDown);
  for (int r = 0; r < kRows * kDown; ++r)
    for (int c = 0; c < kColumns * kAcross; ++c) {
      int top, left;
      Place(r, c, &top, &left);
      b->AddRect(top, left, top + kSize, left + kSize, 5);
    }
  InstallOutputDevices();
  printOptions |= kPrintCurrentDrawingOnly;
  return b;
}

std::string Path(const char* name) { return "/tmp/bench_print_" + std::to_string(getpid()) + name; }

void BM_PrintDrawingToPDF(benchmark::State& state) {
  Bench* b = Make();
  const std::string path = Path(".pdf");
  for (auto _ : state) {
    prt::Session* s = prt::OpenSession(path, prt::DefaultPageFormat());
    QPPrintInfo job{kPrintCurrent, s, prt::DefaultPageFormat(), {}, {}};
    prt::SetPageRange(s, 1, kLastPrintablePage);
    if (DrawPrintProc(b->window, &job) != 1 || prt::PagesPrinted(s) != kAcross * kDown)
      state.SkipWithError("print failed");
    prt::CloseSession(s);
  }
  if (!getenv("QP_BENCH_KEEP")) std::remove(path.c_str());
}
BENCHMARK(BM_PrintDrawingToPDF)->Unit(benchmark::kMillisecond);

// The floor: each page's rectangles drawn by Cairo into a PDF surface.
void BM_CairoPDFFloor(benchmark::State& state) {
  const std::string path = Path("-floor.pdf");
  for (auto _ : state) {
    cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    // The page's top-left at the paper's margins, as the print session places it.
    const prt::PageFormat format = prt::DefaultPageFormat();
    cairo_surface_set_device_offset(pdf, format.left, format.top);
    cairo_t* cr = cairo_create(pdf);
    cairo_set_line_width(cr, 1);
    for (int pr = 0; pr < kDown; ++pr)
      for (int pc = 0; pc < kAcross; ++pc) {
        for (int r = pr * kRows; r < (pr + 1) * kRows; ++r)
          for (int c = pc * kColumns; c < (pc + 1) * kColumns; ++c) {
            int top, left;
            Place(r, c, &top, &left);
            cairo_rectangle(cr, left - pc * kPageWidth + 0.5, top - pr * kPageHeight + 0.5, kSize, kSize);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
          }
        cairo_show_page(cr);
      }
    cairo_destroy(cr);
    cairo_surface_destroy(pdf);
  }
  if (!getenv("QP_BENCH_KEEP")) std::remove(path.c_str());
}
BENCHMARK(BM_CairoPDFFloor)->Unit(benchmark::kMillisecond);

}  // namespace
