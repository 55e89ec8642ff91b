// Rich text: the attributed-string model, its fonts, and its Pango layout.
#include "platform/text/rich_text.h"

#include "platform/text/pango_support.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace txt {

// Edits attribute runs over UTF-16 text and turns them into Pango layouts. A run stores its start
// alone and ends where the next one begins, so the editing functions cut, shift or drop runs and
// leave it to NormalizeRich to merge equal neighbours and put the first start back to 0.
// RichLayout makes one Pango layout per paragraph, in UTF-8, with a table from units to bytes;
// drawing, hit testing, caret and selection boxes all work from those layouts. RichTextPDF sends
// the same layout to a PDF surface that writes into a string.
bool RichColor::operator==(const RichColor& o) const {
  return cmyk == o.cmyk && std::equal(c, c + 4, o.c);
}

void RichColor::ToRGB(float rgb[3]) const {
  if (!cmyk) {
    std::copy(c, c + 3, rgb);
    return;
  }
  // Black darkens all three channels alike: cyan 1 with black 0.5 gives red 0 and green and blue
  // 0.5.
  for (int i = 0; i < 3; i++) rgb[i] = (1 - c[i]) * (1 - c[3]);
}

bool RichParagraph::operator==(const RichParagraph& o) const {
  return alignment == o.alignment && firstIndent == o.firstIndent && leftIndent == o.leftIndent &&
         rightIndent == o.rightIndent && tabs == o.tabs;
}

// NormalizeRich merges neighbours by this test, so an attribute missing here would be lost
// wherever two runs differ in it alone.
bool RichAttrs::operator==(const RichAttrs& o) const {
  return fontName == o.fontName && size == o.size && bold == o.bold && italic == o.italic &&
         condensed == o.condensed && expanded == o.expanded && weightSteps == o.weightSteps &&
         underline == o.underline && underlineColor == o.underlineColor && obliqueness == o.obliqueness &&
         superscript == o.superscript && expansion == o.expansion && color == o.color &&
         paragraph == o.paragraph;
}

// --- the model -------------------------------------------------------------------

const RichAttrs& RichAttrsAt(const RichText& rt, int32_t index) {
  // Needs at least one run. The search goes back from the last run, so an index past the end gets
  // the last run and a negative one the first. The reference points into rt and dies when its runs
  // change.
  size_t i = rt.runs.size() - 1;
  while (i > 0 && rt.runs[i].start > index) i--;
  return rt.runs[i].attrs;
}

namespace {

// Splits the run holding at so that a run starts there; answers its index.
size_t SplitAt(RichText* rt, int32_t at) {
  for (size_t i = 0; i < rt->runs.size(); i++) {
    if (rt->runs[i].start == at) return i;
    bool last = i + 1 == rt->runs.size();
    if (rt->runs[i].start < at && (last || rt->runs[i + 1].start > at)) {
      // A run starting at the end of the text would be empty, so none is made and the answer is
      // one past the last run.
      if (at >= int32_t(rt->text.size())) return rt->runs.size();
      // Both halves keep the attributes: with runs at 0 and 8, a split at 5 gives 0, 5, 8 and
      // answers 1.
      RichRun copy = rt->runs[i];
      copy.start = at;
      rt->runs.insert(rt->runs.begin() + i + 1, copy);
      return i + 1;
    }
  }
  return rt->runs.size();
}

}  // namespace

size_t SplitRichRuns(RichText* rt, int32_t start, int32_t end) {
  // The start is cut last, so the index answered already counts both cuts. The result may hold
  // equal neighbours until NormalizeRich runs.
  SplitAt(rt, end);
  return SplitAt(rt, start);
}

void NormalizeRich(RichText* rt) {
  const int32_t n = int32_t(rt->text.size());
  std::vector<RichRun> out;
  for (size_t i = 0; i < rt->runs.size(); i++) {
    RichRun& r = rt->runs[i];
    int32_t end = i + 1 < rt->runs.size() ? rt->runs[i + 1].start : n;
    // Empty runs go, except that an empty text keeps its last run if nothing was kept before it;
    // that run holds the attributes for the next typing.
    if (end <= r.start && !(n == 0 && out.empty() && i + 1 == rt->runs.size())) continue;
    // Dropping the later of two equal runs is enough, as the earlier one then reaches to the next
    // start: A at 0, A at 3, B at 5 becomes A at 0, B at 5.
    if (!out.empty() && out.back().attrs == r.attrs) continue;
    out.push_back(r);
  }
  if (out.empty()) out.push_back(rt->runs.empty() ? RichRun{} : rt->runs.front());
  // If a leading run was dropped, the first one left may start later; this makes the runs cover
  // the text from its beginning again.
  out.front().start = 0;
  rt->runs.swap(out);
}

RichText RichSubtext(const RichText& rt, int32_t start, int32_t end) {
  const int32_t n = int32_t(rt.text.size());
  // Offsets out of range are pulled in, and an end before the start gives an empty range at the
  // start.
  start = std::clamp(start, 0, n);
  end = std::clamp(end, start, n);
  RichText out;
  out.text = rt.text.substr(start, end - start);
  out.runs.clear();
  if (start == end) {
    // An empty piece still carries the attributes found at its place, which RichViewKey uses when
    // it deletes.
    out.runs.push_back(RichRun{0, RichAttrsAt(rt, start)});
    return out;
  }
  for (size_t i = 0; i < rt.runs.size(); i++) {
    int32_t rEnd = i + 1 < rt.runs.size() ? rt.runs[i + 1].start : n;
    if (rEnd <= start) continue;
    if (rt.runs[i].start >= end) break;
    RichRun r = rt.runs[i];
    // Starts become relative to the piece: cut from 5, a run at 2 starts at 0 and one at 8 starts
    // at 3.
    r.start = std::max(0, r.start - start);
    out.runs.push_back(r);
  }
  if (out.runs.empty()) out.runs.push_back(RichRun{0, RichAttrsAt(rt, start)});
  NormalizeRich(&out);
  return out;
}

void ReplaceRich(RichText* rt, int32_t start, int32_t end, const RichText& with) {
  const int32_t n = int32_t(rt->text.size());
  start = std::clamp(start, 0, n);
  end = std::clamp(end, start, n);
  // Both pieces are copies made before rt is overwritten, and each has a run even when its text is
  // empty.
  RichText head = RichSubtext(*rt, 0, start), tail = RichSubtext(*rt, end, n);
  RichText out;
  out.text = head.text + with.text + tail.text;
  out.runs.clear();
  // The run of an empty head is left out, so that when the whole result is empty the attributes
  // come from with and not from the replaced text.
  if (!head.text.empty()) out.runs = head.runs;
  for (RichRun r : with.runs) {
    // Starts in with count from its own beginning, so they move up by the length of the head; the
    // tail's move by head and with together.
    r.start += int32_t(head.text.size());
    out.runs.push_back(r);
  }
  if (!tail.text.empty() || out.runs.empty())
    for (RichRun r : tail.runs) {
      r.start += int32_t(head.text.size() + with.text.size());
      out.runs.push_back(r);
    }
  NormalizeRich(&out);
  *rt = std::move(out);
}

RichText PlainRich(const std::string& utf8, const RichAttrs& attrs) {
  RichText rt;
  rt.runs.front().attrs = attrs;
  glong count = 0;
  gunichar2* units = g_utf8_to_utf16(utf8.c_str(), glong(utf8.size()), nullptr, &count, nullptr);
  // The conversion answers null for malformed UTF-8; the result is then an empty text that still
  // has the attributes.
  if (units) rt.text.assign(reinterpret_cast<char16_t*>(units), size_t(count));
  g_free(units);
  return rt;
}

// --- fonts ---------------------------------------------------------------------

int16_t RichFontFamily(const std::string& fontName, uint8_t* faceStyle) {
  static std::map<std::string, std::pair<int16_t, uint8_t>> cache;
  auto it = cache.find(fontName);
  // Answers are kept for the life of the process, failed lookups too, so fontconfig is asked at
  // most once for a name.
  if (it == cache.end()) {
    // A family name wins over a PostScript name and reports no face bits, since it names no
    // particular face.
    std::pair<int16_t, uint8_t> found{FindFamilyByName(fontName), 0};
    if (found.first == kInvalidFamily && !fontName.empty()) {
      // A PostScript name: ask fontconfig for the face that carries it.
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(fontName.c_str()));
      FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
      FcFontSet* set = FcFontList(nullptr, pattern, os);
      for (int i = 0; set && i < set->nfont && found.first == kInvalidFamily; i++) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        // Fontconfig gives the family's name, which still has to be looked up as a family number;
        // the loop goes on to the next face when that fails.
        found.first = FindFamilyByName(reinterpret_cast<const char*>(family));
        int weight = 0, slant = 0;
        FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
        // The face's own weight and slant become style bits, because the family number alone no
        // longer tells which face the PostScript name meant. Any slant but roman counts as italic.
        found.second = (weight >= FC_WEIGHT_BOLD ? kStyleBold : 0) | (slant != FC_SLANT_ROMAN ? kStyleItalic : 0);
      }
      if (set) FcFontSetDestroy(set);
      FcObjectSetDestroy(os);
      FcPatternDestroy(pattern);
    }
    it = cache.emplace(fontName, found).first;
  }
  if (faceStyle) *faceStyle = it->second.second;
  return it->second.first;
}

bool FamilyHasFace(int16_t family, uint8_t style) {
  FontRef font = 0;
  uint8_t intrinsic = 0;
  if (FontForFamilyStyle(family, style, &font, &intrinsic) != kTextNoErr) return false;
  // Each bit asked for must be in the font itself: bold italic fails on a font that is only bold,
  // while a plain style passes with any font found.
  return (intrinsic & style & (kStyleBold | kStyleItalic)) == (style & (kStyleBold | kStyleItalic));
}

uint8_t RichFontTraits(const RichAttrs& a) {
  uint8_t face = 0;
  RichFontFamily(a.fontName, &face);
  // Bits from the face and from the attributes add up, so a PostScript name of a bold face stays
  // bold even with bold unset.
  uint8_t s = face;
  if (a.bold) s |= kStyleBold;
  if (a.italic) s |= kStyleItalic;
  if (a.condensed) s |= kStyleCondense;
  if (a.expanded) s |= kStyleExtend;
  return s;
}

// --- layout --------------------------------------------------------------------

struct RichLayout::Paragraph {
  PangoLayout* layout = nullptr;
  int32_t start = 0, length = 0;   // UTF-16 units, the paragraph end excluded
  double top = 0, left = 0, height = 0;
  // A surrogate pair has two entries with the same byte. For a, a character outside the BMP, and b
  // the table is 0, 1, 1, 5, 6; the last entry makes the paragraph's end a valid index.
  std::vector<int32_t> byteOfUnit;  // UTF-8 byte of each unit, and of the end
};

namespace {

// Pango channels have 16 bits; values outside 0 to 1 are clamped first so that they can't wrap
// around. 0.5 becomes 32768.
guint16 Channel(float v) { return guint16(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535)); }

void AddAttr(PangoAttrList* list, PangoAttribute* a, unsigned start, unsigned end) {
  // The range is in UTF-8 bytes of the paragraph, not in units, and the list takes ownership of
  // the attribute.
  a->start_index = start;
  a->end_index = end;
  pango_attr_list_insert(list, a);
}

void AddRunAttributes(PangoAttrList* list, const RichAttrs& a, unsigned start, unsigned end) {
  uint8_t face = 0;
  int16_t family = RichFontFamily(a.fontName, &face);
  uint8_t style = RichFontTraits(a);
  PangoFontDescription* d = NewFontDescription(family, a.size, style & (kStyleBold | kStyleItalic));
  if (a.weightSteps) {
    // A step is 100 on Pango's weight scale: bold, 700, with two steps gives 900. The clamp keeps
    // the sum within Pango's range.
    int w = int(pango_font_description_get_weight(d)) + 100 * a.weightSteps;
    pango_font_description_set_weight(d, PangoWeight(std::clamp(w, 100, 1000)));
  }
  // A true italic takes precedence; the oblique style is set only on a font that is not italic
  // already.
  if (!(style & kStyleItalic) && a.obliqueness && std::fabs(*a.obliqueness) > 0.0)
    pango_font_description_set_style(d, PANGO_STYLE_OBLIQUE);
  AddAttr(list, pango_attr_font_desc_new(d), start, end);
  // The attribute holds its own copy of the description, so this one is freed here.
  pango_font_description_free(d);
  AddFaceAttributes(list, style & (kStyleCondense | kStyleExtend), start, end);
  if (a.underline) {
    AddAttr(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    if (a.underlineColor) {
      float rgb[3];
      a.underlineColor->ToRGB(rgb);
      AddAttr(list, pango_attr_underline_color_new(Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2])), start, end);
    }
  }
  // Text without a colour gets no attribute and takes the Cairo source set before Draw, which both
  // callers here set to black.
  if (a.color) {
    float rgb[3];
    a.color->ToRGB(rgb);
    AddAttr(list, pango_attr_foreground_new(Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2])), start, end);
  }
  // One step raises the baseline by a third of the size: 4 points at size 12. A negative level
  // lowers it.
  if (a.superscript) AddAttr(list, pango_attr_rise_new(int(a.superscript * a.size / 3 * PANGO_SCALE)), start, end);
  // The stretch is imitated by letter spacing, taking half the size as a character's width: a
  // stretch of 1.2 at size 12 adds 0.2 * 12 * 0.5 = 1.2 points after each character.
  if (a.expansion && *a.expansion != 0.0)
    AddAttr(list, pango_attr_letter_spacing_new(int((std::exp(*a.expansion) - 1) * a.size * 0.5 * PANGO_SCALE)),
            start, end);
}

}  // namespace

RichLayout::RichLayout(const RichText& rt, double width) {
  const int32_t n = int32_t(rt.text.size());
  double top = 0;
  int32_t start = 0;
  // The test includes n, so an empty text has one paragraph and a text ending in a line feed has
  // an empty one after it, where the caret can stand.
  while (start <= n) {
    int32_t end = start;
    while (end < n && rt.text[end] != u'\n') end++;
    auto* p = new Paragraph;
    p->start = start;
    p->length = end - start;
    std::string utf8;
    for (int32_t i = start; i < end; i++) {
      p->byteOfUnit.push_back(int32_t(utf8.size()));
      uint32_t cp = rt.text[i];
      // A pair is joined only if both halves lie inside the paragraph; a surrogate left alone
      // becomes U+FFFD, as UTF-8 can't hold it.
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < end && rt.text[i + 1] >= 0xDC00 && rt.text[i + 1] < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (rt.text[i + 1] - 0xDC00);
        p->byteOfUnit.push_back(int32_t(utf8.size()));
        i++;
      } else if (cp >= 0xD800 && cp < 0xE000) {
        cp = 0xFFFD;
      }
      AppendUtf8(&utf8, cp);
    }
    p->byteOfUnit.push_back(int32_t(utf8.size()));
    // The first character speaks for the whole paragraph; paragraph attributes of later runs in it
    // are not read. In an empty paragraph it is the line feed, or the last run at the text's end.
    const RichAttrs& first = RichAttrsAt(rt, start);
    const RichParagraph& para = first.paragraph;
    p->layout = pango_layout_new(SharedPangoContext());
    pango_layout_set_text(p->layout, utf8.c_str(), int(utf8.size()));
    PangoAttrList* list = pango_attr_list_new();
    if (start == end) {
      // There are no bytes to cover, so the attributes get an open range; the empty line then
      // takes its height from this font.
      AddRunAttributes(list, first, 0, G_MAXUINT);
    } else {
      for (size_t r = 0; r < rt.runs.size(); r++) {
        // The run is cut to the paragraph, and its ends are turned into bytes through the table;
        // runs that lie outside leave rs >= re.
        int32_t rs = std::max(rt.runs[r].start, start);
        int32_t re = std::min(r + 1 < rt.runs.size() ? rt.runs[r + 1].start : n, end);
        if (rs >= re) continue;
        AddRunAttributes(list, rt.runs[r].attrs, unsigned(p->byteOfUnit[rs - start]),
                         unsigned(p->byteOfUnit[re - start]));
      }
    }
    pango_layout_set_attributes(p->layout, list);
    pango_attr_list_unref(list);
    p->left = para.leftIndent;
    // Indents wider than the column leave at least one point, since Pango takes a width of -1 to
    // mean no wrapping.
    double lineWidth = std::max(1.0, width - para.leftIndent - para.rightIndent);
    pango_layout_set_width(p->layout, int(lineWidth * PANGO_SCALE));
    pango_layout_set_wrap(p->layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_indent(p->layout, int((para.firstIndent - para.leftIndent) * PANGO_SCALE));
    switch (para.alignment) {
      case kRichRight: pango_layout_set_alignment(p->layout, PANGO_ALIGN_RIGHT); break;
      case kRichCenter: pango_layout_set_alignment(p->layout, PANGO_ALIGN_CENTER); break;
      case kRichJustified: pango_layout_set_justify(p->layout, TRUE); break;
      default: pango_layout_set_auto_dir(p->layout, TRUE); break;
    }
    if (!para.tabs.empty()) {
      PangoTabArray* tabs = pango_tab_array_new(int(para.tabs.size()), TRUE);
      for (size_t t = 0; t < para.tabs.size(); t++) {
        static const PangoTabAlign kAlign[] = {PANGO_TAB_LEFT, PANGO_TAB_CENTER, PANGO_TAB_RIGHT, PANGO_TAB_DECIMAL};
        // Tabs are stored from the column's edge but Pango counts from the layout's, which sits at
        // leftIndent: a stop at 72 with an indent of 18 is set at 54. Unknown kinds fall back to
        // decimal instead of reading past the table.
        pango_tab_array_set_tab(tabs, int(t), kAlign[std::min<int>(para.tabs[t].kind, 3)],
                                int(std::lround(para.tabs[t].position - para.leftIndent)));
      }
      pango_layout_set_tabs(p->layout, tabs);
      pango_tab_array_free(tabs);
    }
    int w = 0, h = 0;
    // Measured last, because the height depends on the attributes, width and tabs set above; it
    // also places the next paragraph.
    pango_layout_get_size(p->layout, &w, &h);
    p->top = top;
    p->height = FromPango(h);
    top += p->height;
    paragraphs_.push_back(p);
    start = end + 1;
  }
}

RichLayout::~RichLayout() {
  for (Paragraph* p : paragraphs_) {
    g_object_unref(p->layout);
    delete p;
  }
}

double RichLayout::Height() const {
  return paragraphs_.empty() ? 0 : paragraphs_.back()->top + paragraphs_.back()->height;
}

void RichLayout::Draw(cairo_t* cr, double x, double y) const {
  cairo_save(cr);
  double clipX1, clipY1, clipX2, clipY2;
  cairo_clip_extents(cr, &clipX1, &clipY1, &clipX2, &clipY2);
  for (const Paragraph* p : paragraphs_) {
    // Paragraphs wholly above or below the clip are skipped, so a long text costs little to draw
    // when a small part shows.
    if (y + p->top > clipY2 || y + p->top + p->height < clipY1) continue;
    cairo_move_to(cr, x + p->left, y + p->top);
    pango_cairo_show_layout(cr, p->layout);
  }
  cairo_restore(cr);
}

int32_t RichLayout::OffsetAt(double x, double y) const {
  for (const Paragraph* p : paragraphs_) {
    // The last paragraph also answers for points below the column, and the first for points above
    // it.
    if (y >= p->top + p->height && p != paragraphs_.back()) continue;
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(p->layout, int((x - p->left) * PANGO_SCALE), int((y - p->top) * PANGO_SCALE), &index,
                             &trailing);
    // The first unit with that byte is taken, so a surrogate pair is entered at its high half.
    auto it = std::lower_bound(p->byteOfUnit.begin(), p->byteOfUnit.end(), index);
    int32_t unit = int32_t(it - p->byteOfUnit.begin());
    if (trailing) unit = std::min(p->length, unit + trailing);
    return p->start + std::min(unit, p->length);
  }
  return 0;
}

void RichLayout::CaretAt(int32_t offset, double* x, double* y, double* height) const {
  for (const Paragraph* p : paragraphs_) {
    // The offset of a line feed still belongs to the paragraph it ends: in "ab\ncd", 2 stands
    // after b and 3 before c.
    if (offset > p->start + p->length && p != paragraphs_.back()) continue;
    int32_t unit = std::clamp(offset - p->start, 0, p->length);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(p->layout, p->byteOfUnit[unit], &strong, nullptr);
    *x = p->left + FromPango(strong.x);
    *y = p->top + FromPango(strong.y);
    *height = FromPango(strong.height);
    return;
  }
  *x = *y = *height = 0;
}

std::vector<RichLayout::Box> RichLayout::RangeBoxes(int32_t start, int32_t end) const {
  std::vector<Box> boxes;
  for (const Paragraph* p : paragraphs_) {
    int32_t s = std::max(start, p->start) - p->start, e = std::min(end, p->start + p->length) - p->start;
    // An empty overlap is passed on only if the range takes in the line feed that ends this
    // paragraph, as with an empty line inside a selection.
    if (s > e || (s == e && !(end > p->start + p->length && start <= p->start + p->length))) continue;
    PangoLayoutIter* iter = pango_layout_get_iter(p->layout);
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      int ls = line->start_index, le = line->start_index + line->length;
      // The range is cut to the line's own bytes, because Pango stretches a range that runs past a
      // line out to the layout's edge.
      int bs = std::max(p->byteOfUnit[s], ls), be = std::min(p->byteOfUnit[e], le);
      // In a do loop, continue still runs the condition, so this moves on to the next line.
      if (bs > be) continue;
      int* ranges = nullptr;
      int count = 0;
      pango_layout_line_get_x_ranges(line, bs, be, &ranges, &count);
      int y0 = 0, y1 = 0;
      pango_layout_iter_get_line_yrange(iter, &y0, &y1);
      // Ranges come as pairs of left and right; mixed writing directions can split one line's
      // selection into several.
      for (int i = 0; i < count; i++)
        boxes.push_back({p->left + FromPango(ranges[2 * i]), p->top + FromPango(y0),
                         p->left + FromPango(ranges[2 * i + 1]), p->top + FromPango(y1)});
      g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
  }
  return boxes;
}

// --- PDF -----------------------------------------------------------------------

std::string RichTextPDF(const RichText& rt, double viewWidth, double dx, double dy, double width, double height) {
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out, std::max(1.0, width), std::max(1.0, height));
  cairo_t* cr = cairo_create(surface);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  RichLayout layout(rt, viewWidth);
  // The minus signs bring the captured part to the page's origin: with dy 100, a line at 120 in
  // the column lands at 20.
  layout.Draw(cr, -dx, -dy);
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF into out, so the status is read only after it; a failure
  // gives an empty string.
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) out.clear();
  return out;
}

}  // namespace txt
