// Rich text: UTF-16 text with attribute runs, laid out and drawn with Pango.
//
// This is the attributed string that the rich-text editor, its renderer and
// its attribute changer work on, and that the RTF reader and writer (text/rtf)
// turn into and out of RTF. A run holds every attribute of its characters:
// the font (a family or PostScript name, a size, bold and italic faces,
// condensed and expanded, weight steps for an imitated bold), underline and
// its colour, obliqueness, superscript level, horizontal expansion, the text
// colour (RGB or CMYK) and the attributes of the paragraph the characters
// stand in (alignment, indents, tabs). A paragraph ends at a line feed.
//
// Offsets count UTF-16 units. Units are points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace txt {

// Paragraph alignments, in the text system's own numbers.
enum : uint8_t { kRichLeft = 0, kRichRight = 1, kRichCenter = 2, kRichJustified = 3, kRichNatural = 4 };
// Tab stop kinds.
enum : uint8_t { kRichTabLeft = 0, kRichTabCenter = 1, kRichTabRight = 2, kRichTabDecimal = 3 };

struct RichColor {
  bool cmyk = false;
  float c[4] = {0, 0, 0, 0};   // red, green, blue (0..1); or cyan, magenta, yellow, black
  bool operator==(const RichColor& o) const;
  bool operator!=(const RichColor& o) const { return !(*this == o); }
  // The colour as red, green, blue (CMYK converted naively).
  void ToRGB(float rgb[3]) const;
};

struct RichTab {
  double position = 0;   // from the left edge
  uint8_t kind = kRichTabLeft;
  bool operator==(const RichTab& o) const { return position == o.position && kind == o.kind; }
};

struct RichParagraph {
  uint8_t alignment = kRichNatural;
  double firstIndent = 0;   // first line's start, from the left edge
  double leftIndent = 0;    // other lines' start, from the left edge
  double rightIndent = 0;   // from the right edge
  std::vector<RichTab> tabs;
  bool operator==(const RichParagraph& o) const;
  bool operator!=(const RichParagraph& o) const { return !(*this == o); }
};

struct RichAttrs {
  std::string fontName = "Helvetica";   // a family name or a PostScript name
  double size = 12;
  bool bold = false, italic = false;         // the face's traits
  bool condensed = false, expanded = false;
  int16_t weightSteps = 0;                   // heavier than the face by this many steps
  uint8_t underline = 0;                     // 0 none, 1 single
  std::optional<RichColor> underlineColor;
  std::optional<double> obliqueness;         // tangent of the slant; none is upright
  int8_t superscript = 0;                    // steps up (negative: down)
  std::optional<double> expansion;           // log of the horizontal stretch
  std::optional<RichColor> color;            // none: black
  RichParagraph paragraph;
  bool operator==(const RichAttrs& o) const;
  bool operator!=(const RichAttrs& o) const { return !(*this == o); }
};

struct RichRun {
  int32_t start = 0;
  RichAttrs attrs;
};

// The runs are ordered by start, the first at 0, and none is empty; an empty
// text keeps one run whose attributes are those of the next typed text.
struct RichText {
  std::u16string text;
  std::vector<RichRun> runs{RichRun{}};
};

// --- editing the model -----------------------------------------------------------

// The attributes of the character at index (the last run for the text's end).
const RichAttrs& RichAttrsAt(const RichText& rt, int32_t index);
// Applies change to the attributes of every character in [start, end).
template <class F>
void ChangeRichAttrs(RichText* rt, int32_t start, int32_t end, F change);
// Splits the runs at start and end; answers the index of the first run in range.
size_t SplitRichRuns(RichText* rt, int32_t start, int32_t end);
// Replaces [start, end) by with (its text and runs).
void ReplaceRich(RichText* rt, int32_t start, int32_t end, const RichText& with);
// [start, end) as a text of its own.
RichText RichSubtext(const RichText& rt, int32_t start, int32_t end);
// Merges neighbouring runs of equal attributes and drops empty ones.
void NormalizeRich(RichText* rt);
// Text from UTF-8 in one run of the attributes.
RichText PlainRich(const std::string& utf8, const RichAttrs& attrs = RichAttrs());

// --- fonts ---------------------------------------------------------------------

// The family number that lays out a font name (a family name or a PostScript
// name), and the style bits its face carries (bold, italic); kInvalidFamily
// when no installed font serves the name.
int16_t RichFontFamily(const std::string& fontName, uint8_t* faceStyle);
// Whether the family has a real face of the style bits (bold, italic).
bool FamilyHasFace(int16_t family, uint8_t style);
// The QuickDraw style bits a run's font carries: bold, italic, condense,
// extend (italic from the face only, not from obliqueness).
uint8_t RichFontTraits(const RichAttrs& a);

// --- layout and drawing ----------------------------------------------------------

// Paragraphs laid out one under the other in a column of a width. The layout
// keeps what it measured until the text changes; it holds no reference to the
// text it was made from.
class RichLayout {
 public:
  RichLayout(const RichText& rt, double width);
  ~RichLayout();
  RichLayout(const RichLayout&) = delete;
  RichLayout& operator=(const RichLayout&) = delete;

  double Height() const;
  // Draws the column with its top left at (x, y).
  void Draw(cairo_t* cr, double x, double y) const;
  // The offset nearest to a point of the column.
  int32_t OffsetAt(double x, double y) const;
  // The caret's place for an offset: its top and height.
  void CaretAt(int32_t offset, double* x, double* y, double* height) const;
  // Rectangles covering [start, end), for the selection.
  struct Box { double left, top, right, bottom; };
  std::vector<Box> RangeBoxes(int32_t start, int32_t end) const;

 private:
  struct Paragraph;
  std::vector<Paragraph*> paragraphs_;
};

// A PDF of one page of width x height points showing the text laid out in a
// column of viewWidth, moved by (-dx, -dy) (the page captures part of a view).
std::string RichTextPDF(const RichText& rt, double viewWidth, double dx, double dy, double width,
                        double height);

// --- template definitions -------------------------------------------------------

template <class F>
void ChangeRichAttrs(RichText* rt, int32_t start, int32_t end, F change) {
  if (start >= end) return;
  size_t i = SplitRichRuns(rt, start, end);
  for (; i < rt->runs.size() && rt->runs[i].start < end; i++) change(rt->runs[i].attrs);
  NormalizeRich(rt);
}

}  // namespace txt
