// A page of 2,500 selected rectangles exported as a PNG at 300 dpi through
// the raster road (drawing into the image, encoding, writing the file in one
// step) against the floor: Cairo filling and stroking the same rectangles
// into an image of the same size and writing it as PNG.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/handles.h"
#include "io/export_pages.h"
#include "platform/files/file_records.h"
#include "platform/graphics/image_files.h"
#include "prefs/prefs_file.h"
#include "tests/drawing/window/drawing_page_fixture.h"

namespace {

constexpr int kSide = 50;             // 50 x 50 rectangles
constexpr int kStep = 6, kSize = 5;   // points
constexpr int kResolution = 4;        // the preference for 300 dpi

struct Bench : drawfixture::DrawingPage {
  void TestBody() override {}
};

Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->OpenForBenchmark(kSide * kStep + 40, kSide * kStep + 80);
  if (!currentPrefs) currentPrefs = HandleTo<PrefsRecord>(NewZeroHandle(int32_t(sizeof(PrefsRecord))));
  (*currentPrefs)->exportChoice = kResolution;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      int16_t n = b->AddRect(r * kStep, c * kStep, r * kStep + kSize, c * kStep + kSize, 5);
      b->Element(n)->flags |= kElemSelected;
    }
  return b;
}

std::string Path(const char* name) { return "/tmp/bench_export_" + std::to_string(getpid()) + name; }

void BM_ExportPNG300(benchmark::State& state) {
  Bench* b = Make();
  const std::string path = Path(".png");
  FileRec file{};
  file.fileType = gfx::kImagePNG;
  ExportRequest request{};
  request.fileRec = &file;
  request.selectedOnly = 1;
  files::SpecFromPath(path, &request.imageFile);
  for (auto _ : state) {
    if (ExportToPDF(b->window, &request, 1, 1) != 1) state.SkipWithError("export failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ExportPNG300)->Unit(benchmark::kMillisecond);

// The floor: the same rectangles at the same scale, written by Cairo's PNG writer.
void BM_CairoPNGFloor(benchmark::State& state) {
  const double s = ExportResolutionScale(kResolution);
  const double side = (kSide - 1) * kStep + kSize + 1 + 4;   // the rectangles, their pen and 2 points around
  const int pixels = int(side * s);
  const std::string path = Path("-floor.png");
  for (auto _ : state) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels, pixels);
    cairo_surface_set_device_scale(image, s, s);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        cairo_rectangle(cr, c * kStep + 2.5, r * kStep + 2.5, kSize, kSize);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
      }
    cairo_destroy(cr);
    cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_CairoPNGFloor)->Unit(benchmark::kMillisecond);

}  // namespace
