// The shared Pango context and font descriptions of the text module.
#include "platform/text/pango_support.h"

#include <hb.h>

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include "platform/bytes/big_endian.h"

namespace txt {

PangoContext* NewMeasuringContext() {
  // A font map of the text module's own, at the module's 72 dots an inch:
  // the contexts Pango makes from it by itself (for the metrics of each
  // font a layout uses) then search for fonts as this context does, and
  // the search made for this context serves them.
  PangoFontMap* map = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
  PangoContext* c = pango_font_map_create_context(map);
  pango_cairo_context_set_resolution(c, 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(c, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(c, FALSE);
  // The language the layouts itemize with, set so that a font loaded by
  // itself (for its metrics) is searched for as the layouts search for it,
  // and the font search is made once for both.
  pango_context_set_language(c, pango_language_get_default());
  return c;
}

namespace {

// The work on the shared context begun on a thread of its own, and whether
// this process is past it (then the context is everyone's).
std::shared_future<void>& ContextAhead() {
  static std::shared_future<void> ahead;
  return ahead;
}
std::atomic<bool> gContextShared{false};

PangoContext* MadeContext() {
  static PangoContext* context = NewMeasuringContext();
  return context;
}

}  // namespace

PangoContext* SharedPangoContext() {
  // Until the work begun ahead is done, its thread has the context's font
  // map to itself (Pango's objects are not safe across threads).
  if (!gContextShared.load(std::memory_order_acquire)) {
    if (ContextAhead().valid()) ContextAhead().wait();
    gContextShared.store(true, std::memory_order_release);
  }
  return MadeContext();
}

bool HandContextAhead(std::shared_future<void> work) {
  if (gContextShared.load(std::memory_order_acquire)) return false;
  ContextAhead() = std::move(work);
  return true;
}

PangoContext* AheadPangoContext() { return MadeContext(); }

PangoFontDescription* NewFontDescription(int16_t family, double size, uint8_t style) {
  std::string name = ResolvedFamilyName(family);
  if (name.empty()) name = ResolvedFamilyName(kSystemFont);
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, name.c_str());
  pango_font_description_set_weight(d, (style & kStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, (style & kStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d, (size > 0 ? size : 12.0) * PANGO_SCALE);
  return d;
}

void AddFaceAttributes(PangoAttrList* attrs, uint8_t style, unsigned start, unsigned end) {
  auto add = [&](PangoAttribute* a) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(attrs, a);
  };
  if (style & kStyleUnderline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  int spacing = 0;
  if (style & kStyleCondense) spacing -= PANGO_SCALE;
  if (style & kStyleExtend) spacing += PANGO_SCALE;
  if (spacing) add(pango_attr_letter_spacing_new(spacing));
}

bool ContextIsYUp(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return m.xx * m.yy - m.xy * m.yx < 0;
}

double ItalicSlant(PangoLayout* layout) {
  // The slant of the first italic run's face, from its font tables.
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  double slant = 0;
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (!run) continue;
    PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
    bool italic = pango_font_description_get_style(d) != PANGO_STYLE_NORMAL;
    pango_font_description_free(d);
    if (!italic) continue;
    hb_font_t* hb = pango_font_get_hb_font(run->item->analysis.font);
    float angle = hb ? hb_style_get_value(hb, HB_STYLE_TAG_SLANT_ANGLE) : 0.0f;
    // A face without a slant of its own is slanted synthetically.
    slant = angle != 0.0f ? std::tan(-angle * M_PI / 180.0) : 0.2;
    break;
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return slant;
}

}  // namespace txt

namespace txt {

namespace {

// The shared context's fonts never change, so each font's metrics are read
// from it once: here or on the thread it was handed to ahead.
bool MetricsIn(PangoContext* context, int16_t family, double size, uint8_t style, double* ascent,
               double* descent, double* height) {
  static std::mutex lock;
  static std::map<std::tuple<std::string, double, uint8_t>, std::array<double, 3>> known;
  std::string name = ResolvedFamilyName(family);
  if (name.empty()) name = ResolvedFamilyName(kSystemFont);
  const auto key = std::make_tuple(name, size, style);
  {
    std::lock_guard<std::mutex> hold(lock);
    auto found = known.find(key);
    if (found != known.end()) {
      *ascent = found->second[0];
      *descent = found->second[1];
      *height = found->second[2];
      return true;
    }
  }
  PangoFontDescription* desc = NewFontDescription(family, size, style);
  PangoFont* font = pango_context_load_font(context, desc);
  pango_font_description_free(desc);
  if (!font) return false;
  // The face's own extents, in Pango units, are the metrics Pango gives: read
  // here straight from the font, without the sample layout Pango would make
  // in a context of its own (a font search of its own for every font).
  hb_font_t* hb = pango_font_get_hb_font(font);
  hb_font_extents_t extents{};
  if (hb) hb_font_get_h_extents(hb, &extents);
  *ascent = FromPango(extents.ascender);
  *descent = FromPango(-extents.descender);
  *height = FromPango(extents.ascender - extents.descender + extents.line_gap);
  g_object_unref(font);
  std::lock_guard<std::mutex> hold(lock);
  known[key] = {*ascent, *descent, *height};
  return true;
}

}  // namespace

bool FontMetrics(int16_t family, double size, uint8_t style, double* ascent, double* descent, double* height) {
  return MetricsIn(SharedPangoContext(), family, size, style, ascent, descent, height);
}

void ReadFontMetricsAhead(int16_t family, double size, uint8_t style) {
  double ascent = 0, descent = 0, height = 0;
  MetricsIn(AheadPangoContext(), family, size, style, &ascent, &descent, &height);
}

double MaxAdvanceWidth(int16_t family, double size, uint8_t style) {
  // Read once per font, as the metrics above are.
  static std::mutex lock;
  static std::map<std::tuple<std::string, double, uint8_t>, double> known;
  std::string name = ResolvedFamilyName(family);
  if (name.empty()) name = ResolvedFamilyName(kSystemFont);
  const auto key = std::make_tuple(name, size, style);
  {
    std::lock_guard<std::mutex> hold(lock);
    auto found = known.find(key);
    if (found != known.end()) return found->second;
  }
  PangoFontDescription* desc = NewFontDescription(family, size, style);
  PangoFont* font = pango_context_load_font(SharedPangoContext(), desc);
  pango_font_description_free(desc);
  if (!font) return 0;
  double width = 0;
  hb_font_t* hb = pango_font_get_hb_font(font);
  hb_face_t* face = hb ? hb_font_get_face(hb) : nullptr;
  if (face) {
    // advanceWidthMax: bytes 10 and 11 of the horizontal header, in font units.
    hb_blob_t* hhea = hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(hhea, &length);
    unsigned upem = hb_face_get_upem(face);
    be::Reader in(data, length, 10);
    unsigned units = in.U16();
    if (!in.Overrun() && upem) width = double(units) * (size > 0 ? size : 12.0) / upem;
    hb_blob_destroy(hhea);
  }
  g_object_unref(font);
  std::lock_guard<std::mutex> hold(lock);
  known[key] = width;
  return width;
}

void AppendUtf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(char(cp));
  } else if (cp < 0x800) {
    out->push_back(char(0xC0 | (cp >> 6)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(char(0xE0 | (cp >> 12)));
    out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (cp >> 18)));
    out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  }
}

}  // namespace txt

// Fontconfig and Pango keep their font caches for the life of the process and
// never free them, nor does libdbus its shared session connection. The leak
// checker of sanitizer builds is told so (the tests' suppressions of other
// libraries' leaks are in tests/support/lsan.supp). Weak, so a program or
// another library may give a fuller list.
extern "C" __attribute__((weak, visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libdbus-1.so\n";
}
