// helpdoc: lays out a help document written as plain text into a PDF.
//
//   helpdoc <source.txt> <output.pdf>
//
// The source is UTF-8. A line starting with "# " is the document's title, one
// starting with "## " a section heading, one starting with "- " an item of a
// list; other lines are joined into paragraphs, which blank lines end. Pages
// are US Letter with one-inch margins.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 612, kPageHeight = 792, kMargin = 72;

enum class Kind { kTitle, kHeading, kItem, kParagraph };

struct Block {
  Kind kind;
  std::string text;
};

std::vector<Block> ReadBlocks(std::istream& in) {
  std::vector<Block> blocks;
  std::string line, paragraph;
  auto endParagraph = [&] {
    if (!paragraph.empty()) blocks.push_back({Kind::kParagraph, paragraph});
    paragraph.clear();
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("## ", 0) == 0) {
      endParagraph();
      blocks.push_back({Kind::kHeading, line.substr(3)});
    } else if (line.rfind("# ", 0) == 0) {
      endParagraph();
      blocks.push_back({Kind::kTitle, line.substr(2)});
    } else if (line.rfind("- ", 0) == 0) {
      endParagraph();
      blocks.push_back({Kind::kItem, line.substr(2)});
    } else if (line.find_first_not_of(" \t") == std::string::npos) {
      endParagraph();
    } else if (!blocks.empty() && blocks.back().kind == Kind::kItem && paragraph.empty() &&
               (line[0] == ' ' || line[0] == '\t')) {
      blocks.back().text += " " + line.substr(line.find_first_not_of(" \t"));
    } else {
      paragraph += paragraph.empty() ? line : " " + line;
    }
  }
  endParagraph();
  return blocks;
}

class Writer {
 public:
  explicit Writer(const char* path)
      : surface_(cairo_pdf_surface_create(path, kPageWidth, kPageHeight)), cr_(cairo_create(surface_)) {}
  ~Writer() {
    cairo_destroy(cr_);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

  void Put(const Block& block) {
    const char* font = "Sans 11";
    double before = 4, after = 8, indent = 0;
    std::string text = block.text;
    switch (block.kind) {
      case Kind::kTitle: font = "Sans Bold 22"; after = 16; break;
      case Kind::kHeading: font = "Sans Bold 14"; before = 12; after = 6; break;
      case Kind::kItem: indent = 18; after = 4; text = "\u2022  " + text; break;
      case Kind::kParagraph: break;
    }
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, int((kPageWidth - 2 * kMargin - indent) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    double h = double(height) / PANGO_SCALE;
    if (y_ > kMargin) y_ += before;
    // A heading keeps at least a line of what follows it on its page.
    double keep = block.kind == Kind::kHeading ? h + 40 : h;
    if (y_ + keep > kPageHeight - kMargin && y_ > kMargin) {
      cairo_show_page(cr_);
      y_ = kMargin;
    }
    cairo_set_source_rgb(cr_, 0.1, 0.1, 0.12);
    cairo_move_to(cr_, kMargin + indent, y_);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
    y_ += h + after;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  double y_ = kMargin;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: helpdoc <source.txt> <output.pdf>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "helpdoc: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Block> blocks = ReadBlocks(in);
  {
    Writer writer(argv[2]);
    if (!writer.ok()) {
      std::fprintf(stderr, "helpdoc: cannot write %s\n", argv[2]);
      return 1;
    }
    for (const Block& block : blocks) writer.Put(block);
  }
  return 0;
}
