// Draws the tool palette's icons into resources/icons/ (32 x 32 PNG,
// transparent). Run once after changing a drawing and commit the PNGs:
//   g++ -std=c++17 scripts/draw_tool_icons.cpp $(pkg-config --cflags --libs cairo) -o /tmp/tool_icons
//   /tmp/tool_icons resources/icons
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each icon pairs a name with a drawing function, and main runs each function on a new transparent
// surface and writes the result to a PNG of that name. The helpers work on cairo's current path: a
// shape is built first, then Stroke or FillStroke sets the colours and uses the path up, so the
// next shape starts from an empty one. As each icon gets its own context, no colour, line width or
// transform carries over to the next. Coordinates are pixels of the 32 x 32 square, with y growing
// downwards.
constexpr int kSize = 32;
constexpr unsigned kInk = 0x222222, kBlue = 0x3A6EA5, kFill = 0xBFD4EE;

// Splits 0xRRGGBB into bytes and scales them to cairo's range of 0 to 1: kBlue gives 58, 110 and
// 165, or about 0.23, 0.43 and 0.65.
void Colour(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

void Stroke(cairo_t* cr, unsigned rgb, double width) {
  Colour(cr, rgb);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The fill must preserve the path, since a plain cairo_fill would clear it and leave the outline
// nothing to stroke. The outline comes second, so its inner half lies over the fill.
void FillStroke(cairo_t* cr, unsigned fill, unsigned line, double width = 1.5) {
  Colour(cr, fill);
  cairo_fill_preserve(cr);
  Stroke(cr, line, width);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned rgb = kInk, double width = 2) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Stroke(cr, rgb, width);
}

void Head(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned rgb, double size = 7) {
  double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - size * std::cos(a - 0.45), y1 - size * std::sin(a - 0.45));
  cairo_line_to(cr, x1 - size * std::cos(a + 0.45), y1 - size * std::sin(a + 0.45));
  cairo_close_path(cr);
  Colour(cr, rgb);
  cairo_fill(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new subpath, cairo_arc would first draw a line from any current point. The arcs are
  // joined by straight edges and closing the path adds the top one; r must not exceed half of w or
  // h.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// The eyedropper's glass tube, tip at the bottom left.
void Dropper(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 16, 16);
  // With y downwards a positive angle turns clockwise, so the tip, drawn at (0, 12) below the
  // centre, lands near (7.5, 24.5).
  cairo_rotate(cr, M_PI / 4);
  cairo_rectangle(cr, -3, -10, 6, 14);
  FillStroke(cr, 0xE8F0F8, kInk, 1.5);
  cairo_rectangle(cr, -5, -14, 10, 4);
  FillStroke(cr, kBlue, kInk, 1.2);
  cairo_move_to(cr, -3, 4);
  cairo_line_to(cr, 0, 12);
  cairo_line_to(cr, 3, 4);
  Stroke(cr, kInk, 1.5);
  cairo_restore(cr);
}

struct Icon {
  const char* name;
  std::function<void(cairo_t*)> draw;
};

std::vector<Icon> Icons() {
  return {
      {"arrow_tool",
       [](cairo_t* cr) {
         cairo_move_to(cr, 10, 5);
         cairo_line_to(cr, 10, 25);
         cairo_line_to(cr, 15, 20);
         cairo_line_to(cr, 19, 28);
         cairo_line_to(cr, 22, 26);
         cairo_line_to(cr, 18, 18);
         cairo_line_to(cr, 25, 18);
         cairo_close_path(cr);
         FillStroke(cr, kInk, kInk, 1);
       }},
      {"type_tool",
       [](cairo_t* cr) {
         cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
         cairo_set_font_size(cr, 24);
         cairo_move_to(cr, 8, 26);
         Colour(cr, kInk);
         cairo_show_text(cr, "A");
       }},
      {"line_tool", [](cairo_t* cr) { Line(cr, 6, 26, 26, 6, kInk, 2.5); }},
      {"curves_tool",
       [](cairo_t* cr) {
         cairo_move_to(cr, 5, 24);
         cairo_curve_to(cr, 10, 2, 20, 30, 27, 8);
         Stroke(cr, kInk, 2.2);
         // The handles sit on the curve's two ends: x = 5 picks y = 24 and x = 27 picks y = 8.
         for (double x : {5.0, 27.0}) {
           cairo_rectangle(cr, x - 2, (x < 10 ? 24 : 8) - 2, 4, 4);
           FillStroke(cr, kBlue, kBlue, 1);
         }
       }},
      {"arc_tool",
       [](cairo_t* cr) {
         cairo_arc(cr, 8, 24, 18, -M_PI / 2, 0);
         Stroke(cr, kInk, 2.5);
       }},
      {"pen_tool",
       [](cairo_t* cr) {
         cairo_move_to(cr, 4, 22);
         cairo_curve_to(cr, 8, 10, 12, 30, 16, 18);
         cairo_curve_to(cr, 19, 10, 22, 14, 24, 10);
         Stroke(cr, kInk, 2);
         Line(cr, 22, 12, 28, 4, kBlue, 3);
       }},
      {"arrows_tool",
       [](cairo_t* cr) {
         // The shaft stops at (22, 10), just inside the head's back edge, so its square end does
         // not show beside the tip at (27, 5).
         Line(cr, 6, 26, 22, 10, kInk, 2.2);
         Head(cr, 6, 26, 27, 5, kInk, 9);
       }},
      {"rectangle_tool",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 5.5, 8.5, 21, 15);
         FillStroke(cr, kFill, kInk, 2);
       }},
      {"roundrectangle_tool",
       [](cairo_t* cr) {
         RoundedRect(cr, 5.5, 8.5, 21, 15, 5);
         FillStroke(cr, kFill, kInk, 2);
       }},
      {"polygon_tool",
       [](cairo_t* cr) {
         cairo_move_to(cr, 16, 4);
         cairo_line_to(cr, 28, 13);
         cairo_line_to(cr, 23, 27);
         cairo_line_to(cr, 9, 27);
         cairo_line_to(cr, 4, 13);
         cairo_close_path(cr);
         FillStroke(cr, kFill, kInk, 2);
       }},
      {"circle_tool",
       [](cairo_t* cr) {
         cairo_save(cr);
         cairo_translate(cr, 16, 16);
         cairo_scale(cr, 1.0, 0.75);
         cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
         // The path keeps its squashed shape, 22 wide and 16.5 high, but the scale must be gone
         // before stroking, or the outline would be thinner at top and bottom.
         cairo_restore(cr);
         FillStroke(cr, kFill, kInk, 2);
       }},
      {"magnify_tool",
       [](cairo_t* cr) {
         cairo_arc(cr, 13, 13, 8, 0, 2 * M_PI);
         FillStroke(cr, 0xE8F0F8, kInk, 2.5);
         // Starts about 8.5 from the lens centre, within the ring's thick line, so that handle and
         // ring join.
         Line(cr, 19, 19, 27, 27, kInk, 4);
       }},
      {"eyedropper_tool", [](cairo_t* cr) { Dropper(cr); }},
      {"bucketdropper_tool",
       [](cairo_t* cr) {
         cairo_move_to(cr, 7, 12);
         cairo_line_to(cr, 23, 12);
         cairo_line_to(cr, 21, 27);
         cairo_line_to(cr, 9, 27);
         cairo_close_path(cr);
         FillStroke(cr, kFill, kInk, 1.8);
         // From pi to 2 pi is the upper half of the circle on screen, which makes the handle above
         // the rim.
         cairo_arc(cr, 15, 12, 7, M_PI, 2 * M_PI);
         Stroke(cr, kInk, 1.5);
         cairo_move_to(cr, 24, 14);
         cairo_curve_to(cr, 28, 18, 28, 22, 26, 25);
         Stroke(cr, kBlue, 2.5);
       }},
      {"gradient_tool",
       [](cairo_t* cr) {
         cairo_pattern_t* p = cairo_pattern_create_linear(5, 0, 27, 0);
         cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
         cairo_pattern_add_color_stop_rgb(p, 1, 0.23, 0.43, 0.65);
         cairo_rectangle(cr, 5.5, 7.5, 21, 17);
         cairo_set_source(cr, p);
         cairo_fill_preserve(cr);
         // The context holds its own reference to the pattern, so this gives up only the local
         // one.
         cairo_pattern_destroy(p);
         Stroke(cr, kInk, 1.5);
       }},
      {"fills_tool",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 10, 10, 18, 16);
         Colour(cr, 0x888888);
         cairo_fill(cr);
         // Drawn after the grey rectangle, so that the grey shows only along the right and bottom.
         cairo_rectangle(cr, 5.5, 5.5, 18, 16);
         FillStroke(cr, 0xFFFFFF, kInk, 1.8);
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "resources/icons";
  for (const Icon& icon : Icons()) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    icon.draw(cr);
    cairo_destroy(cr);
    std::string path = folder + "/" + icon.name + ".png";
    // The folder must exist, since cairo does not create it. The first failure ends the run with
    // 1, and icons written before it stay on disk.
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    cairo_surface_destroy(s);
  }
  return 0;
}
