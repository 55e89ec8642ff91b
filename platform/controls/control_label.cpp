// Label text of controls: one line of UTF-8 drawn and measured through the
// text layer's labels, in the theme's sans-serif face (Helvetica, laid out in
// its metric twin). Every control draws and measures its text through these
// few calls.
#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/controls/control_internal.h"
#include "platform/text/text_box.h"

namespace ctl {
namespace {

constexpr int16_t kThemeFamily = 21;  // Helvetica
const char kEllipsis[] = "\xE2\x80\xA6";

txt::TextSpec SpecOf(const LabelStyle& style) {
  txt::TextSpec spec;
  spec.family = kThemeFamily;
  spec.size = style.size;
  spec.face = style.bold ? 1 : 0;
  return spec;
}

double Width(const std::string& utf8, const LabelStyle& style) {
  if (utf8.empty()) return 0;
  txt::LabelMetrics m;
  return txt::MeasureLabel(utf8, SpecOf(style), &m) == txt::kTextNoErr ? m.width : 0;
}

// The text cut at a character boundary, with an ellipsis, to fit width.
std::string Fitted(const std::string& utf8, const LabelStyle& style, double width) {
  if (Width(utf8, style) <= width) return utf8;
  std::string cut = utf8;
  while (!cut.empty()) {
    const char* end = g_utf8_find_prev_char(cut.c_str(), cut.c_str() + cut.size());
    cut.resize(end ? size_t(end - cut.c_str()) : 0);
    if (Width(cut + kEllipsis, style) <= width) return cut + kEllipsis;
  }
  return std::string();
}

}  // namespace

void DrawLabel(cairo_t* cr, const std::string& utf8, double left, double top, double right,
               double bottom, const LabelStyle& style) {
  if (utf8.empty() || right <= left || !g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr)) return;
  double width = right - left;
  std::string text = Fitted(utf8, style, width);
  txt::LabelMetrics m;
  if (text.empty() || txt::MeasureLabel(text, SpecOf(style), &m) != txt::kTextNoErr) return;
  double x = left;
  if (style.align == kAlignCenter) x = left + (width - m.width) / 2;
  if (style.align == kAlignRight) x = right - m.width;
  // The line box (ascent and descent) is centred in the rectangle.
  double baseline = top + ((bottom - top) - (m.ascent + m.descent)) / 2 + m.ascent;
  txt::DrawLabel(cr, text, SpecOf(style), std::max(left, x), baseline);
  if (style.underline) {
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, std::max(left, x), std::floor(baseline) + 2.5);
    cairo_rel_line_to(cr, m.width, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void DrawWrappedLabel(cairo_t* cr, const std::string& utf8, double left, double top, double right,
                      double bottom, const LabelStyle& style) {
  if (utf8.empty() || right <= left || !g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr)) return;
  double width = right - left;
  txt::LabelMetrics m;
  if (txt::MeasureLabel(utf8, SpecOf(style), &m) != txt::kTextNoErr) return;
  double lineHeight = m.ascent + m.descent + 1;
  int room = int((bottom - top) / lineHeight);
  if (m.width <= width || room < 2) {
    DrawLabel(cr, utf8, left, top, right, top + std::max(bottom - top, lineHeight), style);
    return;
  }
  // Greedy: as many words as fit on each line; a word wider than the line
  // is cut by the one-line drawing; the last line that has room takes the rest.
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t space = utf8.find(' ', at);
    std::string word = utf8.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? utf8.size() : space + 1;
    std::string tried = line.empty() ? word : line + " " + word;
    if (line.empty() || Width(tried, style) <= width) {
      line = tried;
    } else {
      lines.push_back(line);
      line = word;
    }
    if (int(lines.size()) == room - 1) {
      if (at < utf8.size()) line += " " + utf8.substr(at);
      break;
    }
  }
  if (!line.empty()) lines.push_back(line);
  double y = top;
  for (const std::string& text : lines) {
    DrawLabel(cr, text, left, y, right, y + lineHeight, style);
    y += lineHeight;
  }
}

double LabelWidth(const std::string& utf8, const LabelStyle& style) { return Width(utf8, style); }

int32_t LabelOffsetAt(const std::string& utf8, const LabelStyle& style, double x) {
  if (utf8.empty() || x <= 0) return 0;
  // The character boundary nearest to x.
  int32_t best = 0;
  double before = 0;
  for (const char* p = utf8.c_str(); *p;) {
    const char* next = g_utf8_next_char(p);
    int32_t offset = int32_t(next - utf8.c_str());
    double at = Width(utf8.substr(0, size_t(offset)), style);
    if (at >= x) return (x - before < at - x) ? best : offset;
    best = offset;
    before = at;
    p = next;
  }
  return int32_t(utf8.size());
}

double LabelXOf(const std::string& utf8, const LabelStyle& style, int32_t offset) {
  if (utf8.empty() || offset <= 0) return 0;
  return Width(utf8.substr(0, std::min<size_t>(size_t(offset), utf8.size())), style);
}

}  // namespace ctl
