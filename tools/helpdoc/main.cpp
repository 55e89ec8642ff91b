// helpdoc: lays out a help document written as plain text into a PDF.
//
//   helpdoc <source.txt> <output.pdf> [<folder>]
//
// The source is UTF-8. A line starting with "# " is the document's title, one
// starting with "## " a section heading, "### " a heading within a section,
// one starting with "- " an item of a list, and a run of lines starting with
// "|" a table ("| a | b |", a row of only dashes under the first row), set in
// a fixed-width font with its columns lined up and `code` quoted; other lines are joined into paragraphs, which blank lines end. A
// line "[picture NAME.png] Caption" places that PNG, from the source's own
// folder (or else from the folder named third, where the build puts the
// pictures it makes), at one point a pixel or narrowed to the text's width, with the rest
// of the line as its caption below it. Pages are US Letter with one-inch
// margins.
//
// A line "[list FILE]" stands for the lines of FILE, and "[list FILE KEY]"
// for the block of FILE that starts with the line "@KEY" and ends before the
// next line starting with "@", both read from the folder named third, where
// the build writes the lists it reads from the program. A list that is not
// there stops the document as a missing picture does.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 612, kPageHeight = 792, kMargin = 72;

enum class Kind { kTitle, kHeading, kSubheading, kItem, kParagraph, kPicture, kTable };

struct Block {
  Kind kind;
  std::string text;
  std::string picture = "";  // a picture's file name
};

constexpr const char* kPictureTag = "[picture ";

size_t Characters(const std::string& text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

// The cells of a table row "| a | b |", trimmed, with `code` quoted.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] != '|') {
      cell += row[i] == '`' ? '\'' : row[i];
      continue;
    }
    const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
    // Inside quotes a trailing space is part of the code.
    if (first == std::string::npos) cells.emplace_back();
    else cells.push_back(cell.substr(first, last - first + 1));
    cell.clear();
  }
  return cells;
}

// A table as one block of lines of padded columns, a rule under the first
// row, kept on one page.
std::vector<Block> TableRows(const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> table;
  for (const std::string& row : rows)
    if (row.find_first_not_of("|- :") != std::string::npos) table.push_back(Cells(row));
  std::vector<size_t> widths;
  for (const auto& cells : table)
    for (size_t c = 0; c < cells.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], Characters(cells[c]));
    }
  std::string lines;
  for (size_t r = 0; r < table.size(); ++r) {
    std::string line;
    for (size_t c = 0; c < table[r].size(); ++c) {
      line += table[r][c];
      if (c + 1 < table[r].size()) line += std::string(widths[c] - Characters(table[r][c]) + 3, ' ');
    }
    lines += (lines.empty() ? "" : "\n") + line;
    if (r == 0 && table.size() > 1) {
      size_t total = 0;
      for (size_t w : widths) total += w + 3;
      lines += "\n" + std::string(total > 3 ? total - 3 : 0, '-');
    }
  }
  std::vector<Block> blocks;
  if (!lines.empty()) blocks.push_back({Kind::kTable, lines});
  return blocks;
}

std::vector<Block> ReadBlocks(std::istream& in) {
  std::vector<Block> blocks;
  std::string line, paragraph;
  std::vector<std::string> table;
  auto endParagraph = [&] {
    if (!paragraph.empty()) blocks.push_back({Kind::kParagraph, paragraph});
    paragraph.clear();
    for (Block& row : TableRows(table)) blocks.push_back(row);
    table.clear();
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("|", 0) == 0) {
      if (table.empty()) endParagraph();
      table.push_back(line);
      continue;
    }
    if (!table.empty()) endParagraph();
    if (line.rfind(kPictureTag, 0) == 0 && line.find(']') != std::string::npos) {
      endParagraph();
      const size_t close = line.find(']');
      const size_t start = std::string(kPictureTag).size();
      std::string caption = line.substr(close + 1);
      caption.erase(0, std::min(caption.size(), caption.find_first_not_of(" \t")));
      blocks.push_back({Kind::kPicture, caption, line.substr(start, close - start)});
    } else if (line.rfind("### ", 0) == 0) {
      endParagraph();
      blocks.push_back({Kind::kSubheading, line.substr(4)});
    } else if (line.rfind("## ", 0) == 0) {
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

  // Places a picture from `folder` and its caption; false, with the reason
  // on standard error, when the picture cannot be read.
  bool PutPicture(const Block& block, const std::string& folder, const std::string& made) {
    std::string path = folder + block.picture;
    if (!made.empty() && !std::ifstream(path).good()) path = made + block.picture;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    const bool read = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS &&
                      cairo_image_surface_get_width(picture) > 0 && cairo_image_surface_get_height(picture) > 0;
    if (!read) {
      std::fprintf(stderr, "helpdoc: cannot read the picture %s: %s\n", path.c_str(),
                   cairo_status_to_string(cairo_surface_status(picture)));
      cairo_surface_destroy(picture);
      return false;
    }
    const double width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    const double room = kPageWidth - 2 * kMargin, tallest = kPageHeight - 2 * kMargin - 40;
    const double scale = std::min({1.0, room / width, tallest / height});
    const double w = width * scale, h = height * scale;
    if (y_ > kMargin) y_ += 6;
    if (y_ + h + 24 > kPageHeight - kMargin && y_ > kMargin) {
      cairo_show_page(cr_);
      y_ = kMargin;
    }
    const double x = kMargin + (room - w) / 2;
    cairo_save(cr_);
    cairo_translate(cr_, x, y_);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
    // A hairline frame keeps a picture's white edge apart from the page.
    cairo_set_source_rgb(cr_, 0.6, 0.6, 0.65);
    cairo_set_line_width(cr_, 0.5);
    cairo_rectangle(cr_, x - 0.25, y_ - 0.25, w + 0.5, h + 0.5);
    cairo_stroke(cr_);
    cairo_surface_destroy(picture);
    y_ += h + 4;
    if (!block.text.empty()) Put(Block{Kind::kParagraph, block.text, ""}, "Sans Italic 9");
    y_ += 4;
    return true;
  }

  // The height a block takes on the page, its space before and after
  // included.
  double Height(const Block& block) {
    Style style = StyleOf(block, "Sans 11");
    PangoLayout* layout = Layout(style);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    g_object_unref(layout);
    return style.before + double(height) / PANGO_SCALE + style.after;
  }

  // Sets a block; keepNext is the height of what must stay on its page with
  // it (a table its paragraph introduces).
  void Put(const Block& block, const char* paragraphFont = "Sans 11", double keepNext = 0) {
    const Style style = StyleOf(block, paragraphFont);
    const double before = style.before, after = style.after, indent = style.indent;
    PangoLayout* layout = Layout(style);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    double h = double(height) / PANGO_SCALE;
    if (y_ > kMargin) y_ += before;
    // A heading keeps at least a line of what follows it on its page, a
    // kind's heading the start of its text.
    double keep = (block.kind == Kind::kHeading ? h + 40 : block.kind == Kind::kSubheading ? h + 90 : h) + keepNext;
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
  struct Style {
    const char* font;
    double before, after, indent;
    std::string text;
  };
  static Style StyleOf(const Block& block, const char* paragraphFont) {
    Style style{paragraphFont, 4, 8, 0, block.text};
    switch (block.kind) {
      case Kind::kTitle: style.font = "Sans Bold 22"; style.after = 16; break;
      case Kind::kHeading: style.font = "Sans Bold 14"; style.before = 12; style.after = 6; break;
      case Kind::kSubheading: style.font = "Sans Bold 12"; style.before = 10; style.after = 4; break;
      case Kind::kTable: style.font = "Monospace 9"; style.before = 2; style.after = 10; style.indent = 12; break;
      case Kind::kItem: style.indent = 18; style.after = 4; style.text = "\u2022  " + block.text; break;
      case Kind::kParagraph:
      case Kind::kPicture: break;
    }
    return style;
  }
  PangoLayout* Layout(const Style& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    PangoFontDescription* description = pango_font_description_from_string(style.font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, int((kPageWidth - 2 * kMargin - style.indent) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_text(layout, style.text.c_str(), -1);
    return layout;
  }

  cairo_surface_t* surface_;
  cairo_t* cr_;
  double y_ = kMargin;
};

}  // namespace

// The source with every "[list ...]" line replaced by the lines it names;
// false, naming the list, when one is not there.
bool ExpandLists(std::istream& in, const std::string& made, std::stringstream* out) {
  bool complete = true;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[list ", 0) != 0 || line.back() != ']') {
      *out << line << "\n";
      continue;
    }
    // The file's name, then the key: the rest of the line, spaces and all.
    const std::string words = line.substr(6, line.size() - 7);
    const size_t space = words.find(' ');
    const std::string file = words.substr(0, space);
    const std::string key = space == std::string::npos ? "" : words.substr(space + 1);
    std::ifstream list(made + file);
    bool found = false, inside = key.empty();
    for (std::string item; list && std::getline(list, item);) {
      if (!key.empty() && item.rfind("@", 0) == 0) {
        inside = item == "@" + key;
        found = found || inside;
        continue;
      }
      if (inside) *out << item << "\n";
    }
    if (!list.is_open() || (!key.empty() && !found)) {
      std::fprintf(stderr, "helpdoc: the list %s%s%s is not in %s\n", file.c_str(), key.empty() ? "" : " ",
                   key.c_str(), made.empty() ? "the source's folder" : made.c_str());
      complete = false;
    }
  }
  return complete;
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: helpdoc <source.txt> <output.pdf> [<folder>]\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "helpdoc: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string source = argv[1];
  const size_t slash = source.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : source.substr(0, slash + 1);
  const std::string made = argc == 4 ? std::string(argv[3]) + "/" : folder;
  std::stringstream expanded;
  if (!ExpandLists(in, made, &expanded)) return 1;
  std::vector<Block> blocks = ReadBlocks(expanded);
  bool complete = true;
  {
    Writer writer(argv[2]);
    if (!writer.ok()) {
      std::fprintf(stderr, "helpdoc: cannot write %s\n", argv[2]);
      return 1;
    }
    for (size_t b = 0; b < blocks.size(); ++b) {
      const Block& block = blocks[b];
      if (block.kind == Kind::kPicture) {
        complete = writer.PutPicture(block, folder, made) && complete;
      } else if (block.kind == Kind::kParagraph && b + 1 < blocks.size() && blocks[b + 1].kind == Kind::kTable) {
        // A short table stays with the words that introduce it.
        writer.Put(block, "Sans 11", std::min(writer.Height(blocks[b + 1]), kPageHeight - 2 * kMargin - 40));
      } else {
        writer.Put(block);
      }
    }
  }
  if (!complete) std::remove(argv[2]);
  return complete ? 0 : 1;
}
