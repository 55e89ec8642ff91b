// Styles and text layouts over Pango; see text_layout.h.
//
// A layout keeps the caller's UTF-16 text and its runs; every question is
// answered by building a Pango layout of the range asked about (a "piece"):
// one line for measuring and drawing, wrapped at a width for line breaking.
#include "platform/text/text_layout.h"

#include "platform/memory/ref_table.h"
#include "platform/text/pango_support.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace txt {
namespace {

struct StyleData {
  FontRef font = 0;  // 0: the system font, plain face
  double size = 12;
  uint8_t face = 0;
  bool hasColor = false;
  RGBColor16 color{0, 0, 0};
  double shift = 0;
  std::vector<std::pair<uint32_t, int32_t>> variations;
};

struct Run {
  int32_t start, end;
  StyleData style;
};

struct Piece;

// The last range drawn, laid out and placed, kept until the layout changes:
// a symbol or label drawn at many places is shaped once.
struct DrawnLine {
  std::shared_ptr<const Piece> piece;
  int32_t start = 0, end = 0;
  bool justified = false;
  double dx = 0;
};

struct LayoutData {
  std::vector<uint16_t> text;  // the caller's whole buffer
  int32_t offset = 0, length = 0;
  std::vector<Run> runs;       // ascending, covering [offset, offset + length)
  bool fallback = false;
  LayoutControls controls;
  std::map<int32_t, LayoutControls> lineControls;   // by line start
  cairo_t* context = nullptr;
  std::set<int32_t> breaks;    // soft line breaks
  DrawnLine drawn;             // reset by every change of runs, fallback or controls
  // The last unwrapped one-line piece built, reused while its range is asked
  // for again; reset with drawn.
  std::shared_ptr<const Piece> plain;
  int32_t plainStart = 0, plainEnd = 0;
  int32_t End() const { return offset + length; }
  void Changed() {
    drawn = DrawnLine{};
    plain.reset();
  }
};

// Styles and layouts are reached by references of the shared table.
mem::RefTable<StyleData> gStyles('S');
mem::RefTable<LayoutData> gLayouts('L');

bool IsLineSeparator(uint16_t u) { return u == 13 || u == 10 || u == 0x2028 || u == 0x2029; }

// Resolves kFromTextStart / kToTextEnd and clips the range to the layout's text.
bool NormaliseRange(const LayoutData& d, int32_t* start, int32_t* length) {
  int32_t s = *start < 0 ? d.offset : *start;
  int32_t n = *length < 0 ? d.End() - s : *length;
  if (s < d.offset || s > d.End()) return false;
  n = std::max<int32_t>(0, std::min(n, d.End() - s));
  *start = s;
  *length = n;
  return true;
}

// The end of [s, e) without the line separators that close it.
int32_t TrimSeparators(const LayoutData& d, int32_t s, int32_t e) {
  while (e > s && IsLineSeparator(d.text[size_t(e - 1)])) e--;
  return e;
}

void FamilyAndFace(const StyleData& s, int16_t* family, uint8_t* face) {
  uint8_t intrinsic = 0;
  *family = kSystemFont;
  if (s.font) FontFamilyAndStyle(s.font, family, &intrinsic);
  *face = uint8_t(s.face | intrinsic);
}

// --- pieces: Pango layouts of a range ---------------------------------------

struct Piece {
  PangoLayout* layout = nullptr;
  std::string utf8;
  std::vector<uint32_t> byteOf;  // UTF-16 index - start -> byte offset; one past the end too
  int32_t start = 0;
  double slant = 0;  // of the first italic run; set for unwrapped pieces
  ~Piece() {
    if (layout) g_object_unref(layout);
  }
  // The UTF-16 offset of a byte offset of the piece.
  int32_t OffsetOf(uint32_t byte) const {
    auto it = std::lower_bound(byteOf.begin(), byteOf.end(), byte);
    return start + int32_t(it - byteOf.begin());
  }
};

// Builds a piece over [s, e). oneLine: a single paragraph whose inner line
// separators take no room; otherwise separators end paragraphs. width > 0
// wraps at that width.
std::unique_ptr<Piece> BuildPiece(const LayoutData& d, int32_t s, int32_t e, bool oneLine,
                                  double width) {
  auto p = std::make_unique<Piece>();
  p->start = s;
  p->byteOf.reserve(size_t(e - s + 1));
  for (int32_t i = s; i < e; i++) {
    uint16_t u = d.text[size_t(i)];
    p->byteOf.push_back(uint32_t(p->utf8.size()));
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < e && d.text[size_t(i + 1)] >= 0xDC00 &&
        d.text[size_t(i + 1)] < 0xE000) {
      uint32_t cp = 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (d.text[size_t(i + 1)] - 0xDC00);
      AppendUtf8(&p->utf8, cp);
      p->byteOf.push_back(p->byteOf.back());
      i++;
    } else if (u >= 0xD800 && u < 0xE000) {
      AppendUtf8(&p->utf8, 0xFFFD);
    } else if (oneLine && IsLineSeparator(u)) {
      AppendUtf8(&p->utf8, 0x200B);  // zero width: no paragraph glyph
    } else {
      AppendUtf8(&p->utf8, u);
    }
  }
  p->byteOf.push_back(uint32_t(p->utf8.size()));

  p->layout = pango_layout_new(SharedPangoContext());
  pango_layout_set_text(p->layout, p->utf8.data(), int(p->utf8.size()));
  pango_layout_set_single_paragraph_mode(p->layout, oneLine);
  PangoAttrList* attrs = pango_attr_list_new();
  for (const Run& r : d.runs) {
    int32_t rs = std::max(r.start, s), re = std::min(r.end, e);
    if (rs >= re) continue;
    unsigned b0 = p->byteOf[size_t(rs - s)], b1 = p->byteOf[size_t(re - s)];
    int16_t family;
    uint8_t face;
    FamilyAndFace(r.style, &family, &face);
    PangoFontDescription* desc = NewFontDescription(family, r.style.size, face);
    PangoAttribute* a = pango_attr_font_desc_new(desc);
    pango_font_description_free(desc);
    a->start_index = b0;
    a->end_index = b1;
    pango_attr_list_insert(attrs, a);
    AddFaceAttributes(attrs, face, b0, b1);
    if (r.style.shift != 0) {
      a = pango_attr_rise_new(int(std::lround(r.style.shift * PANGO_SCALE)));
      a->start_index = b0;
      a->end_index = b1;
      pango_attr_list_insert(attrs, a);
    }
    if (r.style.hasColor) {
      a = pango_attr_foreground_new(r.style.color.red, r.style.color.green, r.style.color.blue);
      a->start_index = b0;
      a->end_index = b1;
      pango_attr_list_insert(attrs, a);
    }
  }
  if (!d.fallback) pango_attr_list_insert(attrs, pango_attr_fallback_new(FALSE));
  if ((d.controls.options & kLayoutNoAdjustments) == kLayoutNoAdjustments) {
    // Pango adds no tracking of its own; condense and extend keep theirs.
    pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0, calt 0"));
  }
  pango_layout_set_attributes(p->layout, attrs);
  pango_attr_list_unref(attrs);
  if (width > 0) {
    pango_layout_set_width(p->layout, int(std::min(width, 1e6) * PANGO_SCALE));
    pango_layout_set_wrap(p->layout, PANGO_WRAP_WORD_CHAR);
  }
  return p;
}

template <class T>
void AppendBytes(std::string* key, const T& value) {
  key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything an unwrapped piece of [s, e) is built from: the range, its
// text, the runs over it with their fonts by name, fallback and the
// adjustments. Pieces of equal keys lay out to the same glyphs.
std::string PlainPieceKey(const LayoutData& d, int32_t s, int32_t e) {
  std::string key;
  AppendBytes(&key, s);
  AppendBytes(&key, e);
  key.append(reinterpret_cast<const char*>(d.text.data() + s), 2 * size_t(e - s));
  AppendBytes(&key, uint8_t(d.fallback));
  AppendBytes(&key, uint8_t((d.controls.options & kLayoutNoAdjustments) == kLayoutNoAdjustments));
  for (const Run& r : d.runs) {
    int32_t rs = std::max(r.start, s), re = std::min(r.end, e);
    if (rs >= re) continue;
    int16_t family;
    uint8_t face;
    FamilyAndFace(r.style, &family, &face);
    AppendBytes(&key, rs);
    AppendBytes(&key, re);
    AppendBytes(&key, face);
    AppendBytes(&key, r.style.size);
    AppendBytes(&key, r.style.shift);
    AppendBytes(&key, uint8_t(r.style.hasColor));
    if (r.style.hasColor) AppendBytes(&key, r.style.color);
    const std::string name = ResolvedFamilyName(family);
    AppendBytes(&key, uint32_t(name.size()));
    key += name;
  }
  return key;
}

// Unwrapped pieces shared by every layout of the thread: the labels of a
// category axis repeat a few names thousands of times, and a chart's build
// measures the labels its draw then draws; each text is laid out once. A
// piece is laid out before it is shared, so drawing and measuring it only
// read it. Only short pieces are kept (a paragraph broken line by line asks
// for the piece of all its rest at every line), and the store starts again
// once it holds about 128K characters.
std::shared_ptr<const Piece> SharedPlainPiece(const LayoutData& d, int32_t s, int32_t e) {
  constexpr int32_t kLongestShared = 256;  // UTF-16 units
  constexpr size_t kMostUnits = 131072;    // counting 16 a piece besides its text
  auto build = [&d, s, e] {
    std::unique_ptr<Piece> built = BuildPiece(d, s, e, true, 0);
    pango_layout_get_log_attrs_readonly(built->layout, nullptr);
    pango_layout_get_line_readonly(built->layout, 0);
    built->slant = ItalicSlant(built->layout);
    return std::shared_ptr<const Piece>(std::move(built));
  };
  if (e - s > kLongestShared) return build();
  struct Store {
    std::unordered_map<std::string, std::shared_ptr<const Piece>> pieces;
    size_t units = 0;
  };
  thread_local Store store;
  std::string key = PlainPieceKey(d, s, e);
  auto found = store.pieces.find(key);
  if (found != store.pieces.end()) return found->second;
  std::shared_ptr<const Piece> piece = build();
  const size_t units = size_t(e - s) + 16;
  if (store.units + units > kMostUnits) store = Store{};
  store.pieces.emplace(std::move(key), piece);
  store.units += units;
  return piece;
}

// The unwrapped one-line piece of [s, e), kept while the layout and the
// range stay the same: measuring a line and drawing it share it.
std::shared_ptr<const Piece> PlainPiece(LayoutData& d, int32_t s, int32_t e) {
  if (!d.plain || d.plainStart != s || d.plainEnd != e) {
    d.plain = SharedPlainPiece(d, s, e);
    d.plainStart = s;
    d.plainEnd = e;
  }
  return d.plain;
}

// Whether a wrapped piece's line starting at byte was broken inside a word.
bool BrokenInsideWord(const Piece& p, uint32_t byte) {
  int n = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(p.layout, &n);
  long ci = g_utf8_pointer_to_offset(p.utf8.data(), p.utf8.data() + byte);
  if (ci <= 0 || ci >= n) return false;
  return !attrs[ci].is_line_break && !attrs[ci].is_mandatory_break;
}

// Line starts (UTF-16 offsets) after the first line of a wrapped piece, and
// whether any of them lies inside a word.
std::vector<int32_t> WrappedLineStarts(const Piece& p, int32_t end, bool* inWord) {
  std::vector<int32_t> starts;
  *inWord = false;
  GSList* lines = pango_layout_get_lines_readonly(p.layout);
  for (GSList* l = lines ? lines->next : nullptr; l; l = l->next) {
    PangoLayoutLine* line = static_cast<PangoLayoutLine*>(l->data);
    int32_t at = p.OffsetOf(uint32_t(line->start_index));
    if (at >= end) break;  // the empty line after a closing separator
    if (BrokenInsideWord(p, uint32_t(line->start_index))) *inWord = true;
    starts.push_back(at);
  }
  return starts;
}

double EffectiveWidth(const LayoutData& d, double width) {
  if (width <= 0) width = d.controls.lineWidth;
  return width;
}

void LineExtents(const Piece& p, PangoRectangle* ink, PangoRectangle* logical) {
  pango_layout_line_get_extents(pango_layout_get_line_readonly(p.layout, 0), ink, logical);
}

TextPoint Turn(double dx, double dy, double c, double s, double x, double y) {
  return TextPoint{dx * c + dy * s + x, dy * c - dx * s + y};
}

}  // namespace

// --- styles -------------------------------------------------------------------

StyleRef NewStyle() { return gStyles.Add(StyleData()); }

Status DisposeStyle(StyleRef style) { return gStyles.Remove(style) ? kTextNoErr : kTextInvalidRefErr; }

Status ClearStyle(StyleRef style) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  *s = StyleData();
  return kTextNoErr;
}

Status SetStyleVariations(StyleRef style, const uint32_t* tags, const int32_t* values, int32_t count) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (count < 0 || count > 32 || (count > 0 && (!tags || !values))) return kTextParamErr;
  s->variations.clear();
  for (int32_t i = 0; i < count; i++) s->variations.emplace_back(tags[i], values[i]);
  return kTextNoErr;
}

Status GetStyleVariations(StyleRef style, std::vector<uint32_t>* tags, std::vector<int32_t>* values) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  tags->clear();
  values->clear();
  for (const auto& v : s->variations) {
    tags->push_back(v.first);
    values->push_back(v.second);
  }
  return kTextNoErr;
}

Status ClearStyleVariations(StyleRef style) { return SetStyleVariations(style, nullptr, nullptr, 0); }

Status SetStyleFont(StyleRef style, FontRef font) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (font && !FontFamilyAndStyle(font, nullptr, nullptr)) return kFontFamilyNotFoundErr;
  s->font = font;
  return kTextNoErr;
}

Status GetStyleFont(StyleRef style, FontRef* font) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (font) {
    if (s->font)
      *font = s->font;
    else
      FontForFamilyStyle(kSystemFont, 0, font, nullptr);
  }
  return kTextNoErr;
}

Status SetStyleSize(StyleRef style, double points) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  s->size = points > 0 ? points : 12.0;
  return kTextNoErr;
}

Status GetStyleSize(StyleRef style, double* points) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (points) *points = s->size;
  return kTextNoErr;
}

Status SetStyleFace(StyleRef style, uint8_t styleBits) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  s->face = styleBits & (kStyleBold | kStyleItalic | kStyleUnderline | kStyleCondense | kStyleExtend);
  return kTextNoErr;
}

Status GetStyleFace(StyleRef style, uint8_t* styleBits) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (styleBits) *styleBits = s->face;
  return kTextNoErr;
}

Status SetStyleColor(StyleRef style, const RGBColor16& color) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  s->hasColor = true;
  s->color = color;
  return kTextNoErr;
}

Status GetStyleColor(StyleRef style, RGBColor16* color) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (color) *color = s->color;
  return s->hasColor ? kTextNoErr : kTextNotSetErr;
}

Status SetStyleShift(StyleRef style, double points) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  s->shift = points;
  return kTextNoErr;
}

Status GetStyleShift(StyleRef style, double* points) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  if (points) *points = s->shift;
  return kTextNoErr;
}

Status GetStyleMetrics(StyleRef style, double* ascent, double* descent, double* leading) {
  StyleData* s = gStyles.Get(style);
  if (!s) return kTextInvalidRefErr;
  int16_t family;
  uint8_t face;
  FamilyAndFace(*s, &family, &face);
  double a, dsc, h;
  if (!FontMetrics(family, s->size, face, &a, &dsc, &h)) return kFontFamilyNotFoundErr;
  if (ascent) *ascent = a;
  if (descent) *descent = dsc;
  if (leading) *leading = std::max(0.0, h - a - dsc);
  return kTextNoErr;
}

// --- layouts --------------------------------------------------------------------

LayoutRef NewLayout(const uint16_t* text, int32_t offset, int32_t length, int32_t total,
                    StyleRef style) {
  if (!text || offset < 0 || length < 0 || total < 0 || offset > total || length > total - offset)
    return 0;
  LayoutData d;
  d.text.assign(text, text + total);
  d.offset = offset;
  d.length = length;
  StyleData* s = gStyles.Get(style);
  d.runs.push_back(Run{offset, offset + length, s ? *s : StyleData()});
  return gLayouts.Add(std::move(d));
}

Status DisposeLayout(LayoutRef layout) {
  return gLayouts.Remove(layout) ? kTextNoErr : kTextInvalidRefErr;
}

Status CopyLayout(LayoutRef layout, LayoutRef* copy) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d || !copy) return d ? kTextParamErr : kTextInvalidRefErr;
  *copy = gLayouts.Add(*d);
  return *copy ? kTextNoErr : kTextMemFullErr;
}

Status CopyLayoutRange(LayoutRef layout, int32_t start, int32_t length, LayoutRef* copy) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d || !copy) return d ? kTextParamErr : kTextInvalidRefErr;
  *copy = 0;
  if (start < d->offset || length < 0 || int64_t(start) + length > d->End()) return kTextParamErr;
  LayoutData part;
  part.text = d->text;
  part.offset = start;
  part.length = length;
  part.fallback = d->fallback;
  part.controls = d->controls;
  part.context = d->context;
  const int32_t end = start + length;
  for (const Run& r : d->runs) {
    const int32_t from = std::max(r.start, start), to = std::min(r.end, end);
    if (from < to) part.runs.push_back(Run{from, to, r.style});
  }
  for (int32_t b : d->breaks)
    if (b > start && b < end) part.breaks.insert(b);
  for (const auto& [lineStart, controls] : d->lineControls)
    if (lineStart >= start && lineStart < end) part.lineControls[lineStart] = controls;
  *copy = gLayouts.Add(std::move(part));
  return *copy ? kTextNoErr : kTextMemFullErr;
}

Status GetLayoutTextRange(LayoutRef layout, int32_t* offset, int32_t* length) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (offset) *offset = d->offset;
  if (length) *length = d->length;
  return kTextNoErr;
}

Status SetRunStyle(LayoutRef layout, StyleRef style, int32_t start, int32_t length) {
  LayoutData* d = gLayouts.Get(layout);
  StyleData* s = gStyles.Get(style);
  if (!d || !s) return kTextInvalidRefErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  if (length == 0) return kTextNoErr;
  int32_t end = start + length;
  std::vector<Run> runs;
  for (const Run& r : d->runs) {
    if (r.start < start) runs.push_back(Run{r.start, std::min(r.end, start), r.style});
    if (r.end > end) runs.push_back(Run{std::max(r.start, end), r.end, r.style});
  }
  runs.push_back(Run{start, end, *s});
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
  d->runs.swap(runs);
  d->Changed();
  return kTextNoErr;
}

Status SetFontFallback(LayoutRef layout, bool on) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  d->fallback = on;
  d->Changed();
  return kTextNoErr;
}

Status SetLayoutControls(LayoutRef layout, const LayoutControls& controls) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  d->controls = controls;
  d->Changed();
  return kTextNoErr;
}

Status GetLayoutControls(LayoutRef layout, LayoutControls* controls) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (controls) *controls = d->controls;
  return kTextNoErr;
}

Status SetLineControls(LayoutRef layout, int32_t lineStart, const LayoutControls& controls) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  d->lineControls[lineStart] = controls;
  return kTextNoErr;
}

Status GetLineControls(LayoutRef layout, int32_t lineStart, LayoutControls* controls) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  auto found = d->lineControls.find(lineStart);
  if (found == d->lineControls.end()) return kTextNotSetErr;
  if (controls) *controls = found->second;
  return kTextNoErr;
}

Status SetLayoutContext(LayoutRef layout, cairo_t* context) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  d->context = context;
  return kTextNoErr;
}

Status GetLayoutContext(LayoutRef layout, cairo_t** context) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (context) *context = d->context;
  return kTextNoErr;
}

// --- line breaking ------------------------------------------------------------

namespace {

// Whether [start, end of text) holds no character that ends a line of itself
// and its natural width is within width (none: no wrapping), so that
// wrapping it would give one line: the unwrapped piece, which measuring and
// drawing the line share, answers without laying the text out again.
bool FitsOnOneLine(LayoutData& d, int32_t start, double width) {
  for (int32_t i = start; i < d.End(); i++) {
    const uint16_t u = d.text[size_t(i)];
    if (u < 0x20 || u == 0x85 || u == 0x2028 || u == 0x2029) return false;
  }
  if (width <= 0) return true;
  PangoRectangle logical;
  LineExtents(*PlainPiece(d, start, d.End()), nullptr, &logical);
  return logical.width <= int(std::min(width, 1e6) * PANGO_SCALE);
}

}  // namespace

Status BreakLine(LayoutRef layout, int32_t start, double width, bool soft, int32_t* end) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  int32_t length = kToTextEnd;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  width = EffectiveWidth(*d, width);
  int32_t lineEnd = d->End();
  bool inWord = false;
  if (length > 0 && !FitsOnOneLine(*d, start, width)) {
    auto piece = BuildPiece(*d, start, d->End(), false, width);
    GSList* lines = pango_layout_get_lines_readonly(piece->layout);
    if (lines && lines->next) {
      auto* second = static_cast<PangoLayoutLine*>(lines->next->data);
      lineEnd = std::min(d->End(), piece->OffsetOf(uint32_t(second->start_index)));
      inWord = lineEnd < d->End() && BrokenInsideWord(*piece, uint32_t(second->start_index));
    }
  }
  if (soft) {
    d->breaks.erase(d->breaks.upper_bound(start), d->breaks.upper_bound(lineEnd));
    if (lineEnd < d->End()) d->breaks.insert(lineEnd);
  }
  if (end) *end = lineEnd;
  return inWord ? kLineBreakInWordErr : kTextNoErr;
}

Status BatchBreakLines(LayoutRef layout, int32_t start, int32_t length, double width,
                       int32_t* count) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  int32_t end = start + length;
  d->breaks.erase(d->breaks.upper_bound(start), d->breaks.lower_bound(end));
  bool inWord = false;
  int32_t n = 0;
  if (length > 0) {
    auto piece = BuildPiece(*d, start, end, false, EffectiveWidth(*d, width));
    for (int32_t b : WrappedLineStarts(*piece, end, &inWord)) {
      d->breaks.insert(b);
      n++;
    }
  }
  if (count) *count = n;
  return inWord ? kLineBreakInWordErr : kTextNoErr;
}

Status GetSoftLineBreaks(LayoutRef layout, int32_t start, int32_t length, int32_t max,
                         int32_t* breaks, int32_t* count) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  int32_t n = 0;
  for (auto it = d->breaks.upper_bound(start); it != d->breaks.end() && *it <= start + length; ++it) {
    if (breaks && n < max) breaks[n] = *it;
    n++;
  }
  if (count) *count = breaks ? std::min(n, std::max(max, 0)) : n;
  return kTextNoErr;
}

// --- measuring -------------------------------------------------------------------

Status GetGlyphBounds(LayoutRef layout, double x, double y, int32_t start, int32_t length,
                      int32_t max, TextTrapezoid* trapezoids, int32_t* count) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  int32_t end = start + length;
  std::vector<int32_t> edges{start};
  for (auto it = d->breaks.upper_bound(start); it != d->breaks.end() && *it < end; ++it)
    edges.push_back(*it);
  edges.push_back(end);
  double radians = d->controls.rotation * M_PI / 180.0;
  double c = std::cos(radians), s = std::sin(radians);
  int32_t lines = int32_t(edges.size()) - 1;
  for (int32_t i = 0; i < lines && i < max && trapezoids; i++) {
    auto piece = PlainPiece(*d, edges[size_t(i)], TrimSeparators(*d, edges[size_t(i)], edges[size_t(i) + 1]));
    PangoRectangle logical;
    LineExtents(*piece, nullptr, &logical);
    const double slant = piece->slant;
    double left = FromPango(logical.x), right = FromPango(logical.x + logical.width);
    double top = FromPango(logical.y), bottom = FromPango(logical.y + logical.height);
    TextTrapezoid& t = trapezoids[i];
    t.upperLeft = Turn(left - slant * top, top, c, s, x, y);
    t.upperRight = Turn(right - slant * top, top, c, s, x, y);
    t.lowerRight = Turn(right - slant * bottom, bottom, c, s, x, y);
    t.lowerLeft = Turn(left - slant * bottom, bottom, c, s, x, y);
  }
  if (count) *count = lines;
  return kTextNoErr;
}

Status MeasureLayoutText(LayoutRef layout, int32_t start, int32_t length, double* width,
                         double* ascent, double* descent) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  auto piece = PlainPiece(*d, start, TrimSeparators(*d, start, start + length));
  PangoRectangle logical;
  LineExtents(*piece, nullptr, &logical);
  if (width) *width = FromPango(logical.width);
  if (ascent) *ascent = -FromPango(logical.y);
  if (descent) *descent = FromPango(logical.y + logical.height);
  return kTextNoErr;
}

Status MeasureTextImage(LayoutRef layout, int32_t start, int32_t length, double x, double y,
                        TextRect* ink) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d || !ink) return d ? kTextParamErr : kTextInvalidRefErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  auto piece = PlainPiece(*d, start, TrimSeparators(*d, start, start + length));
  PangoRectangle r;
  LineExtents(*piece, &r, nullptr);
  double radians = d->controls.rotation * M_PI / 180.0;
  double c = std::cos(radians), s = std::sin(radians);
  double l = FromPango(r.x), t = FromPango(r.y), rt = FromPango(r.x + r.width),
         b = FromPango(r.y + r.height);
  TextPoint corners[4] = {Turn(l, t, c, s, x, y), Turn(rt, t, c, s, x, y), Turn(rt, b, c, s, x, y),
                          Turn(l, b, c, s, x, y)};
  *ink = TextRect{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const TextPoint& p : corners) {
    ink->left = std::min(ink->left, p.x);
    ink->right = std::max(ink->right, p.x);
    ink->top = std::min(ink->top, p.y);
    ink->bottom = std::max(ink->bottom, p.y);
  }
  return kTextNoErr;
}

Status OffsetToCaret(LayoutRef layout, int32_t offset, bool trailing, double* x) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (offset < d->offset || offset > d->End()) return kTextParamErr;
  auto piece = BuildPiece(*d, d->offset, d->End(), true, 0);
  int index = int(piece->byteOf[size_t(offset - d->offset)]);
  bool after = trailing && offset < d->End();
  int xpos = 0;
  pango_layout_line_index_to_x(pango_layout_get_line_readonly(piece->layout, 0), index, after,
                               &xpos);
  if (x) *x = FromPango(xpos);
  return kTextNoErr;
}

// --- drawing ----------------------------------------------------------------------

namespace {

// Lays out [start, end) as one line, justified or truncated to the line
// width as the controls ask, with its offset from the line's left.
DrawnLine PlaceLine(LayoutData& d, int32_t start, int32_t end, bool justify) {
  const LayoutControls& ctl = d.controls;
  double lw = ctl.lineWidth;
  std::shared_ptr<const Piece> plain = PlainPiece(d, start, end);
  PangoRectangle logical;
  LineExtents(*plain, nullptr, &logical);
  double natural = FromPango(logical.width);
  DrawnLine line;
  const bool justified = justify && natural < lw, truncated = !justified && lw > 0 && ctl.truncateEnd && natural > lw;
  if (justified || truncated) {
    // A piece of its own, set to the line width.
    std::shared_ptr<Piece> piece = BuildPiece(d, start, end, true, 0);
    pango_layout_set_width(piece->layout, int(lw * PANGO_SCALE));
    if (justified) {
      pango_layout_set_justify(piece->layout, TRUE);
      pango_layout_set_justify_last_line(piece->layout, TRUE);
    } else {
      pango_layout_set_ellipsize(piece->layout, PANGO_ELLIPSIZE_END);
    }
    LineExtents(*piece, nullptr, &logical);
    line.piece = std::move(piece);
  } else {
    line.piece = std::move(plain);
  }
  double drawn = FromPango(logical.width);
  line.dx = (lw > 0 && ctl.flush != 0) ? ctl.flush * (lw - drawn) : 0;
  line.start = start;
  line.end = end;
  line.justified = justify;
  return line;
}

// The line DrawLayoutText draws of a normalised range; null when the range
// holds nothing to draw.
const DrawnLine* LineToDraw(LayoutData* d, int32_t start, int32_t length) {
  int32_t end = TrimSeparators(*d, start, start + length);
  if (end == start) return nullptr;
  const LayoutControls& ctl = d->controls;
  double lw = ctl.lineWidth;
  bool lastLine = start + length >= d->End();
  bool justify = lw > 0 && ctl.justification > 0 &&
                 !(lastLine && (ctl.options & kLayoutLastLineNotJustified));
  // Spaces that end a justified line hang outside the line width.
  while (justify && end > start && (d->text[size_t(end - 1)] == ' ' || d->text[size_t(end - 1)] == '\t'))
    end--;
  // The same range drawn again reuses its laid-out line.
  if (!d->drawn.piece || d->drawn.start != start || d->drawn.end != end || d->drawn.justified != justify)
    d->drawn = PlaceLine(*d, start, end, justify);
  return &d->drawn;
}

// Whether an attribute of a run leaves its drawing plain glyphs in its
// colour: the colour, and what shaping or line breaking has already used.
bool DrawsPlainGlyphs(const PangoAttribute* a) {
  switch (a->klass->type) {
    case PANGO_ATTR_FOREGROUND:
    case PANGO_ATTR_LETTER_SPACING:
    case PANGO_ATTR_FALLBACK:
    case PANGO_ATTR_SHOW:
    case PANGO_ATTR_ALLOW_BREAKS:
    case PANGO_ATTR_INSERT_HYPHENS:
    case PANGO_ATTR_FONT_FEATURES: return true;
    default: return false;
  }
}

}  // namespace

Status DrawLayoutText(LayoutRef layout, cairo_t* cr, int32_t start, int32_t length, double x,
                      double y) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d) return kTextInvalidRefErr;
  if (!cr) cr = d->context;
  if (!cr) return kTextParamErr;
  if (!NormaliseRange(*d, &start, &length)) return kTextParamErr;
  const DrawnLine* drawn = LineToDraw(d, start, length);
  if (!drawn) return kTextNoErr;
  const DrawnLine& line = *drawn;
  const LayoutControls& ctl = d->controls;

  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (ContextIsYUp(cr)) cairo_scale(cr, 1, -1);
  cairo_rotate(cr, -ctl.rotation * M_PI / 180.0);
  cairo_move_to(cr, line.dx, 0);
  pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(line.piece->layout, 0));
  cairo_restore(cr);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS ? kTextNoErr : kTextMemFullErr;
}

void ReleaseLineGlyphs(LineGlyphs* glyphs) {
  if (!glyphs || !glyphs->font) return;
  cairo_scaled_font_destroy(glyphs->font);
  glyphs->font = nullptr;
}

bool GetLineGlyphs(LayoutRef layout, int32_t start, int32_t length, LineGlyphs* out) {
  LayoutData* d = gLayouts.Get(layout);
  if (!d || !out || d->controls.rotation != 0 || !NormaliseRange(*d, &start, &length)) return false;
  const DrawnLine* line = LineToDraw(d, start, length);
  if (!line) return false;
  PangoLayoutLine* pl = pango_layout_get_line_readonly(line->piece->layout, 0);
  if (!pl || !pl->runs || pl->runs->next) return false;
  const PangoGlyphItem* run = static_cast<const PangoGlyphItem*>(pl->runs->data);
  if (!run || run->y_offset != 0 || run->start_x_offset != 0) return false;
  bool colored = false;
  for (GSList* l = run->item->analysis.extra_attrs; l; l = l->next) {
    const PangoAttribute* a = static_cast<const PangoAttribute*>(l->data);
    if (!DrawsPlainGlyphs(a)) return false;
    if (a->klass->type == PANGO_ATTR_FOREGROUND) {
      const PangoColor& c = reinterpret_cast<const PangoAttrColor*>(a)->color;
      out->color = RGBColor16{c.red, c.green, c.blue};
      colored = true;
    }
  }
  PangoFont* font = run->item->analysis.font;
  cairo_scaled_font_t* scaled = PANGO_IS_CAIRO_FONT(font) ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
  if (!colored || !scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return false;
  // Placed as the Cairo renderer of Pango places them, from the line's start.
  std::vector<LineGlyph> glyphs;
  int x = 0;
  for (int i = 0; i < run->glyphs->num_glyphs; i++) {
    const PangoGlyphInfo& g = run->glyphs->glyphs[i];
    if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
    if (g.glyph != PANGO_GLYPH_EMPTY)
      glyphs.push_back(LineGlyph{g.glyph, double(x + g.geometry.x_offset) / PANGO_SCALE,
                                 double(g.geometry.y_offset) / PANGO_SCALE});
    x += g.geometry.width;
  }
  out->font = cairo_scaled_font_reference(scaled);
  out->dx = line->dx;
  out->glyphs = std::move(glyphs);
  return true;
}

}  // namespace txt
