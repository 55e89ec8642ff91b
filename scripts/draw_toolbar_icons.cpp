// Draws the toolbar icons into resources/icons/ (32 x 32 PNG, transparent).
// Run once after changing a drawing and commit the PNGs:
//   g++ -std=c++17 scripts/draw_toolbar_icons.cpp $(pkg-config --cflags --libs cairo) -o /tmp/icons
//   /tmp/icons resources/icons
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws a set of named pictures from small shared shapes such as boxes, grids, pages, bars and
// arrows, and saves each as a 32 x 32 PNG. main walks the list from Icons, gives each drawing
// function a new transparent surface and context, and writes the surface under the icon's name.
// The shape helpers set their own colour and use up the path they build, so they can be called one
// after another. What is drawn later covers what is drawn earlier, so the order of calls within an
// icon matters.
constexpr int kSize = 32;

// Takes 0xRRGGBB: 0x3B7DD8 becomes 59, 125 and 216, each divided by 255. The colour stays the
// source until the next call.
void Colour(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

void Box(cairo_t* cr, double x, double y, double w, double h, unsigned fill, unsigned line) {
  // A line one pixel wide is centred on its path, so the half pixel makes it cover whole pixels
  // when x and y are whole. Box(4, 4, 24, 24) runs from 4.5 to 28.5 and its border fills pixels 4
  // and 28.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w, h);
  Colour(cr, fill);
  cairo_fill_preserve(cr);
  Colour(cr, line);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Adds no half pixel of its own, unlike Box; callers that want a sharp thin line pass coordinates
// such as 6.5.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned rgb, double width = 1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Colour(cr, rgb);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Text(cairo_t* cr, const char* s, double x, double y, double size, unsigned rgb, bool bold = true,
          bool italic = false, const char* face = "DejaVu Sans") {
  cairo_select_font_face(cr, face, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  // The point is the left end of the baseline, not the top of the text, so the letters rise above
  // y.
  cairo_move_to(cr, x, y);
  Colour(cr, rgb);
  cairo_show_text(cr, s);
}

// An arrow from (x0, y0) to (x1, y1) with a filled head.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned rgb, double width = 2.5) {
  double a = std::atan2(y1 - y0, x1 - x0), head = 6;
  // The shaft stops 4.8 short of the tip, while the head reaches back about 5.3 (6 x cos 0.5). The
  // two overlap by about half a pixel, with no gap, and the square end of a thick shaft does not
  // stick out past the point.
  Line(cr, x0, y0, x1 - std::cos(a) * head * 0.8, y1 - std::sin(a) * head * 0.8, rgb, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - head * std::cos(a - 0.5), y1 - head * std::sin(a - 0.5));
  cairo_line_to(cr, x1 - head * std::cos(a + 0.5), y1 - head * std::sin(a + 0.5));
  cairo_close_path(cr);
  Colour(cr, rgb);
  cairo_fill(cr);
}

// A small sheet of cells: a blue header row and column, white cells.
void Grid(cairo_t* cr, double x, double y, int cols, int rows, double cell) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Row 0 and column 0 are the headers, the corner cell included.
      unsigned fill = (r == 0 || c == 0) ? 0xBFD4EE : 0xFFFFFF;
      // Rows are 0.7 of a column's width high: a cell of 7 gives rows of 4.9. Neighbouring cells
      // meet on the same line, so their borders fall on each other instead of doubling.
      Box(cr, x + c * cell, y + r * cell * 0.7, cell, cell * 0.7, fill, 0x5A6E8C);
    }
}

// The top right corner is cut off by 6 pixels each way, so w and h should be larger than 6.
void Page(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x + 0.5, y + 0.5);
  cairo_line_to(cr, x + w - 6 + 0.5, y + 0.5);
  cairo_line_to(cr, x + w + 0.5, y + 6 + 0.5);
  cairo_line_to(cr, x + w + 0.5, y + h + 0.5);
  cairo_line_to(cr, x + 0.5, y + h + 0.5);
  cairo_close_path(cr);
  Colour(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  Colour(cr, 0x555555);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// base is the y of the bars' feet and each bar grows upwards from it. Bars(cr, 11, 25, 3, {8, 13,
// 5}) puts bars at x = 11, 16 and 21 with tops at 17, 12 and 20. The colours start again after the
// fourth bar.
void Bars(cairo_t* cr, double x, double base, double width, std::vector<double> heights) {
  const unsigned colours[] = {0x3B7DD8, 0xE0832B, 0x4BA04B, 0xC94040};
  for (size_t i = 0; i < heights.size(); ++i)
    Box(cr, x + i * (width + 2), base - heights[i], width, heights[i], colours[i % 4], 0x333333);
}

// (x, y) is the top of the vertical axis and the corner lies at y + h. Passing that sum to Bars as
// base stands the bars on the axis: 10 + 15 = 25 in iconslides.
void Axes(cairo_t* cr, double x, double y, double w, double h) {
  Line(cr, x + 0.5, y, x + 0.5, y + h + 0.5, 0x222222, 1.5);
  Line(cr, x, y + h + 0.5, x + w, y + h + 0.5, 0x222222, 1.5);
}

void CircleArrows(cairo_t* cr, double cx, double cy, double r, unsigned rgb) {
  cairo_set_line_width(cr, 2.5);
  Colour(cr, rgb);
  // Angles run clockwise on screen, so 3.6 to 5.9 is the upper arc and 0.5 to 2.8 the lower. Each
  // is stroked by itself, or cairo would link them with a line.
  cairo_arc(cr, cx, cy, r, 3.6, 5.9);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0.5, 2.8);
  cairo_stroke(cr);
  for (double a : {5.9, 2.8}) {
    double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    // A quarter turn past the radius is the direction in which the arc was travelling. The tip
    // lies 4 ahead that way, and the other two corners lie 4 outside and 4 inside the circle, at
    // the arc's end.
    double t = a + M_PI / 2;
    cairo_move_to(cr, ex + 4 * std::cos(t), ey + 4 * std::sin(t));
    cairo_line_to(cr, ex + 4 * std::cos(a), ey + 4 * std::sin(a));
    cairo_line_to(cr, ex - 4 * std::cos(a), ey - 4 * std::sin(a));
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

struct Icon {
  const char* name;
  std::function<void(cairo_t*)> draw;
};

// The list is built at the first call and kept for the whole run, so the reference stays valid.
// The names become file names in main.
const std::vector<Icon>& Icons() {
  static const std::vector<Icon> icons = {
      {"icondatasheet", [](cairo_t* cr) { Grid(cr, 2, 5, 4, 6, 7); }},
      {"iconslides",
       [](cairo_t* cr) {
         Page(cr, 4, 2, 24, 28);
         Axes(cr, 8, 10, 17, 15);
         Bars(cr, 11, 25, 3, {8, 13, 5});
       }},
      {"iconsorter",
       [](cairo_t* cr) {
         for (int i = 0; i < 4; ++i) {
           // The remainder picks the column and the whole-number quotient the row: i = 3 gives x =
           // 17, y = 17.
           double x = 2 + (i % 2) * 15, y = 5 + (i / 2) * 12;
           Box(cr, x, y, 13, 10, 0xFFFFFF, 0x444444);
           Box(cr, x + 3, y + 3, 7, 4, i % 2 ? 0xE0832B : 0x3B7DD8, 0x3B4B66);
         }
       }},
      {"iconnew",
       [](cairo_t* cr) {
         Page(cr, 6, 2, 20, 27);
         // The green disc goes over the page's lower corner, and the white plus over the disc.
         cairo_arc(cr, 23, 23, 7, 0, 2 * M_PI);
         Colour(cr, 0x3DA53D);
         cairo_fill(cr);
         Line(cr, 19, 23, 27, 23, 0xFFFFFF, 2.5);
         Line(cr, 23, 19, 23, 27, 0xFFFFFF, 2.5);
       }},
      {"iconopen",
       [](cairo_t* cr) {
         Box(cr, 2, 8, 24, 18, 0xE8B84A, 0x8A6414);
         Box(cr, 2, 5, 10, 4, 0xE8B84A, 0x8A6414);
         // The front flap is drawn last, over the back and the tab. It is built directly in cairo,
         // so it carries the half pixels that Box would add.
         cairo_move_to(cr, 7.5, 13.5);
         cairo_line_to(cr, 30.5, 13.5);
         cairo_line_to(cr, 26.5, 26.5);
         cairo_line_to(cr, 2.5, 26.5);
         cairo_close_path(cr);
         Colour(cr, 0xF6D27A);
         cairo_fill_preserve(cr);
         Colour(cr, 0x8A6414);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      {"iconsave",
       [](cairo_t* cr) {
         Box(cr, 4, 4, 24, 24, 0x4A6FA5, 0x23385A);
         Box(cr, 9, 4, 14, 9, 0xE6E6E6, 0x23385A);
         Box(cr, 8, 17, 16, 11, 0xFFFFFF, 0x23385A);
         Box(cr, 18, 5, 3, 6, 0x23385A, 0x23385A);
       }},
      {"iconimport",
       [](cairo_t* cr) {
         Grid(cr, 12, 9, 3, 5, 6.5);
         Arrow(cr, 1, 17, 15, 17, 0x2E8B57, 3);
       }},
      {"iconupdateallcharts",
       [](cairo_t* cr) {
         Bars(cr, 10, 23, 3, {6, 10, 4});
         CircleArrows(cr, 16, 16, 13, 0x2E8B57);
       }},
      {"iconrecalc",
       [](cairo_t* cr) {
         Box(cr, 2, 6, 28, 20, 0xFFFFFF, 0x5A6E8C);
         Text(cr, "=", 4, 22, 16, 0x2E8B57);
         // The escapes are the UTF-8 bytes of a single character; cairo_show_text expects UTF-8.
         Text(cr, "\xCE\xA3", 15, 23, 16, 0x23385A);
       }},
      {"iconformbuilder",
       [](cairo_t* cr) {
         Text(cr, "f", 3, 24, 22, 0x23385A, true, true, "DejaVu Serif");
         Text(cr, "(x)", 12, 23, 12, 0x23385A, true, false);
       }},
      {"iconformat",
       [](cairo_t* cr) {
         Box(cr, 1, 8, 30, 16, 0xFFFFFF, 0x5A6E8C);
         Text(cr, "0.00", 3, 21, 11, 0x23385A);
       }},
      {"iconsort",
       [](cairo_t* cr) {
         Text(cr, "A", 2, 13, 11, 0x23385A);
         Text(cr, "Z", 2, 29, 11, 0x23385A);
         Arrow(cr, 22, 3, 22, 30, 0xC94040, 3);
       }},
      {"icontranspose",
       [](cairo_t* cr) {
         Box(cr, 2, 2, 14, 5, 0x3B7DD8, 0x23385A);
         Box(cr, 25, 12, 5, 18, 0x3B7DD8, 0x23385A);
         Arrow(cr, 9, 10, 20, 21, 0xE0832B, 3);
       }},
      {"iconlibrary",
       [](cairo_t* cr) {
         Box(cr, 3, 5, 6, 23, 0xC94040, 0x5A1E1E);
         Box(cr, 10, 3, 6, 25, 0x3B7DD8, 0x1E3A5A);
         Box(cr, 17, 7, 5, 21, 0x4BA04B, 0x1E5A1E);
         cairo_save(cr);
         cairo_translate(cr, 26, 16);
         // A negative angle leans the last book to the left, about the pivot set by the
         // translation.
         cairo_rotate(cr, -0.25);
         Box(cr, -3, -10, 5, 22, 0xE0B030, 0x6A5010);
         cairo_restore(cr);
       }},
      {"iconrevisedata",
       [](cairo_t* cr) {
         Grid(cr, 1, 4, 3, 5, 7);
         cairo_save(cr);
         cairo_translate(cr, 22, 18);
         // Turning clockwise by 0.75 swings the point, drawn at (0, 12), down to the left, to
         // about (13.8, 26.8) over the grid.
         cairo_rotate(cr, 0.75);
         Box(cr, -3, -13, 6, 20, 0xE0B030, 0x6A5010);
         // The point starts at 7.5 because the shaft ends there: -13 + 20, plus Box's half pixel.
         cairo_move_to(cr, -3, 7.5);
         cairo_line_to(cr, 3, 7.5);
         cairo_line_to(cr, 0, 12);
         cairo_close_path(cr);
         Colour(cr, 0x333333);
         cairo_fill(cr);
         cairo_restore(cr);
       }},
      {"icongochartdata",
       [](cairo_t* cr) {
         Axes(cr, 2, 2, 12, 12);
         Bars(cr, 5, 14, 2, {5, 9, 3});
         Grid(cr, 15, 17, 3, 4, 5.5);
         Arrow(cr, 9, 19, 9, 29, 0x2E8B57, 2.5);
       }},
      {"iconchartoptions",
       [](cairo_t* cr) {
         Axes(cr, 3, 4, 16, 16);
         Bars(cr, 6, 20, 3, {8, 13});
         for (int i = 0; i < 3; ++i) {
           Box(cr, 20, 6 + i * 8, 5, 5, 0xFFFFFF, 0x333333);
           // The first and third boxes get a mark; the middle one stays empty.
           if (i != 1) Line(cr, 21, 8.5 + i * 8, 25, 8.5 + i * 8, 0x2E8B57, 2);
           Line(cr, 27, 8.5 + i * 8, 31, 8.5 + i * 8, 0x555555, 1.5);
         }
       }},
      {"iconcurvefit",
       [](cairo_t* cr) {
         Axes(cr, 3, 3, 27, 25);
         Colour(cr, 0xC94040);
         cairo_set_line_width(cr, 2);
         cairo_move_to(cr, 4, 26);
         cairo_curve_to(cr, 14, 25, 20, 18, 29, 4);
         cairo_stroke(cr);
         const double points[][2] = {{8, 23}, {12, 25}, {16, 20}, {20, 19}, {23, 12}, {27, 9}};
         // The points come after the curve so that they lie on top of it.
         for (const auto& p : points) {
           cairo_arc(cr, p[0], p[1], 1.8, 0, 2 * M_PI);
           Colour(cr, 0x23385A);
           cairo_fill(cr);
         }
       }},
      {"iconerrorbars",
       [](cairo_t* cr) {
         Axes(cr, 3, 3, 27, 25);
         // Each row is x, y and the bar's reach to either side: {10, 20, 5} runs from y = 15 to
         // 25, with caps from x = 7 to 13.
         const double points[][3] = {{10, 20, 5}, {17, 13, 6}, {24, 9, 4}};
         for (const auto& p : points) {
           Line(cr, p[0], p[1] - p[2], p[0], p[1] + p[2], 0x333333, 1.5);
           Line(cr, p[0] - 3, p[1] - p[2], p[0] + 3, p[1] - p[2], 0x333333, 1.5);
           Line(cr, p[0] - 3, p[1] + p[2], p[0] + 3, p[1] + p[2], 0x333333, 1.5);
           cairo_arc(cr, p[0], p[1], 2.2, 0, 2 * M_PI);
           Colour(cr, 0xC94040);
           cairo_fill(cr);
         }
       }},
      {"iconplotchart",
       [](cairo_t* cr) {
         Axes(cr, 3, 3, 27, 25);
         Bars(cr, 7, 28, 5, {10, 18, 13, 22});
       }},
      {"iconaxis",
       [](cairo_t* cr) {
         Arrow(cr, 6, 27, 6, 2, 0x222222, 2.5);
         // Starts one pixel left of the vertical arrow's centre line, so that the two thick shafts
         // close the corner.
         Arrow(cr, 5, 27, 31, 27, 0x222222, 2.5);
         Text(cr, "y", 10, 12, 10, 0x3B7DD8);
         Text(cr, "x", 23, 23, 10, 0x3B7DD8);
       }},
      {"iconticks",
       [](cairo_t* cr) {
         // The pale grid lines go first so that the axes cover their left ends.
         for (int i = 0; i < 4; ++i) Line(cr, 7, 6.5 + i * 6, 30, 6.5 + i * 6, 0xB0C4DE, 1);
         Axes(cr, 6, 3, 25, 23);
         for (int i = 0; i < 5; ++i) {
           // The last of these ticks is at 2.5 + 4 x 6 = 26.5, level with the horizontal axis.
           Line(cr, 2, 2.5 + i * 6, 6, 2.5 + i * 6, 0x222222, 1.5);
           Line(cr, 10.5 + i * 5, 26, 10.5 + i * 5, 30, 0x222222, 1.5);
         }
       }},
      {"iconlabels",
       [](cairo_t* cr) {
         Axes(cr, 3, 3, 27, 17);
         Text(cr, "Aa", 8, 16, 12, 0xC94040);
         Text(cr, "1 2 3", 4, 30, 8, 0x23385A, false);
       }},
  };
  return icons;
}

}  // namespace

int main(int argc, char** argv) {
  // The default folder is relative, so without an argument the program has to be started from the
  // directory that holds resources.
  std::string folder = argc > 1 ? argv[1] : "resources/icons";
  for (const Icon& icon : Icons()) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    icon.draw(cr);
    cairo_destroy(cr);
    std::string path = folder + "/" + icon.name + ".png";
    // Stops at the first file that cannot be written, for instance because the folder is absent;
    // cairo does not make folders.
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    cairo_surface_destroy(s);
  }
  return 0;
}
