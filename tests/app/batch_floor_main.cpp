// bench_batch_floor: the floor of the batch road's benchmark
// (batch_road_benchmark.cpp): what a plotting program that does nothing but
// read the numbers and draw them does with the same tab-delimited file.
//
//   bench_batch_floor lines|marks IN OUT.pdf
//
// Every field is read with strtod; a line with no number (a heading) is
// skipped. lines: the first column is X, every further column a series,
// drawn as one stroked path. marks: the columns taken in pairs (X, Y), each
// point a symbol glyph, one run of glyphs a pair. Both draw a frame with five
// ticks an axis on a letter page, as a chart would. Exit status 0 when the
// PDF was written.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Columns = std::vector<std::vector<double>>;

bool ReadColumns(const char* path, Columns* columns) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::string text;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  const char* p = text.c_str();
  const char* end = p + text.size();
  std::vector<double> row;
  while (p < end) {
    row.clear();
    bool numbers = false;
    while (p < end && *p != '\n' && *p != '\r') {
      char* after = nullptr;
      const double v = std::strtod(p, &after);
      if (after != p) numbers = true;
      row.push_back(after != p ? v : NAN);
      p = after != p ? after : p;
      while (p < end && *p != '\t' && *p != '\n' && *p != '\r') ++p;
      if (p < end && *p == '\t') ++p;
    }
    while (p < end && (*p == '\n' || *p == '\r')) ++p;
    if (!numbers) continue;
    if (columns->size() < row.size()) columns->resize(row.size());
    for (size_t c = 0; c < row.size(); ++c) (*columns)[c].push_back(row[c]);
  }
  return !columns->empty();
}

struct Range {
  double low = INFINITY, high = -INFINITY;
  void Add(double v) {
    if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
  }
  double Scale(double v, double from, double to) const {
    return high > low ? from + (v - low) / (high - low) * (to - from) : (from + to) / 2;
  }
};

// The plot frame of a new chart: 3 inches square. The PDF writer merges the
// segments of a line that run the same way in its own units, so the frame's
// size decides how many segments a line of 10^4 points leaves; the floor's
// frame is the chart's, so that it writes the same amount.
constexpr double kLeft = 100, kTop = 150, kRight = kLeft + 216, kBottom = kTop + 216;

void DrawFrame(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kBottom - kTop);
  for (int i = 0; i <= 5; ++i) {
    const double x = kLeft + i * (kRight - kLeft) / 5, y = kTop + i * (kBottom - kTop) / 5;
    cairo_move_to(cr, x, kBottom);
    cairo_line_to(cr, x, kBottom + 4);
    cairo_move_to(cr, kLeft - 4, y);
    cairo_line_to(cr, kLeft, y);
  }
  cairo_stroke(cr);
}

void SetSeriesColour(cairo_t* cr, size_t s) {
  cairo_set_source_rgb(cr, double((s * 37) % 11) / 11, double((s * 53) % 7) / 7, double((s * 19) % 5) / 5);
}

void DrawLines(cairo_t* cr, const Columns& c) {
  Range x, y;
  for (double v : c[0]) x.Add(v);
  for (size_t s = 1; s < c.size(); ++s)
    for (double v : c[s]) y.Add(v);
  cairo_set_line_width(cr, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (size_t s = 1; s < c.size(); ++s) {
    bool down = false;
    for (size_t i = 0; i < c[s].size() && i < c[0].size(); ++i) {
      if (!std::isfinite(c[s][i]) || !std::isfinite(c[0][i])) {
        down = false;
        continue;
      }
      const double px = x.Scale(c[0][i], kLeft, kRight), py = y.Scale(c[s][i], kBottom, kTop);
      if (down) cairo_line_to(cr, px, py);
      else cairo_move_to(cr, px, py);
      down = true;
    }
    SetSeriesColour(cr, s);
    cairo_stroke(cr);
  }
}

// A symbol glyph a point, as a chart's data symbols are drawn; one run of
// glyphs a pair.
void DrawMarks(cairo_t* cr, const Columns& c) {
  Range x, y;
  for (size_t s = 0; s + 1 < c.size(); s += 2) {
    for (double v : c[s]) x.Add(v);
    for (double v : c[s + 1]) y.Add(v);
  }
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 6);
  cairo_glyph_t* mark = nullptr;
  int marks = 0;
  cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, "x", 1, &mark, &marks, nullptr, nullptr,
                                   nullptr);
  if (marks < 1) return;
  const unsigned long glyph = mark[0].index;
  cairo_glyph_free(mark);
  std::vector<cairo_glyph_t> run;
  for (size_t s = 0; s + 1 < c.size(); s += 2) {
    run.clear();
    for (size_t i = 0; i < c[s].size() && i < c[s + 1].size(); ++i) {
      if (!std::isfinite(c[s][i]) || !std::isfinite(c[s + 1][i])) continue;
      run.push_back(cairo_glyph_t{glyph, x.Scale(c[s][i], kLeft, kRight) - 1.5, y.Scale(c[s + 1][i], kBottom, kTop) + 1.5});
    }
    SetSeriesColour(cr, s);
    cairo_show_glyphs(cr, run.data(), int(run.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "lines") && std::strcmp(argv[1], "marks"))) {
    std::fprintf(stderr, "usage: bench_batch_floor lines|marks IN OUT.pdf\n");
    return 2;
  }
  Columns columns;
  if (!ReadColumns(argv[2], &columns)) return std::fprintf(stderr, "%s: no numbers\n", argv[2]), 1;
  cairo_surface_t* page = cairo_pdf_surface_create(argv[3], 612, 792);
  cairo_t* cr = cairo_create(page);
  DrawFrame(cr);
  if (argv[1][0] == 'l') DrawLines(cr, columns);
  else DrawMarks(cr, columns);
  cairo_destroy(cr);
  cairo_surface_finish(page);
  const bool written = cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  return written ? 0 : 1;
}
