// Text flows on a Pango layout of the text as UTF-8, with the mapping
// between UTF-16 offsets and the layout's byte indexes.
#include "platform/text/text_flow.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/port.h"
#include "platform/text/pango_support.h"

namespace txt {

struct TextFlow {
  PangoLayout* layout = nullptr;
  std::string utf8;
  std::vector<int32_t> byteOfUnit;  // UTF-16 offset -> byte index, one past the end included
  int16_t family = kSystemFont;
  double size = 12;
  double width = 0;
};

namespace {

void Relayout(TextFlow* f) {
  PangoFontDescription* font = NewFontDescription(f->family, f->size, 0);
  pango_layout_set_font_description(f->layout, font);
  pango_font_description_free(font);
  pango_layout_set_width(f->layout, f->width > 0 ? int(f->width * PANGO_SCALE) : -1);
  pango_layout_set_wrap(f->layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(f->layout, f->utf8.data(), int(f->utf8.size()));
}

int32_t ByteOf(const TextFlow* f, int32_t offset) {
  if (offset <= 0) return 0;
  int32_t last = int32_t(f->byteOfUnit.size()) - 1;
  return f->byteOfUnit[size_t(std::min(offset, last))];
}

int32_t UnitOf(const TextFlow* f, int32_t byte) {
  auto at = std::lower_bound(f->byteOfUnit.begin(), f->byteOfUnit.end(), byte);
  return int32_t(at - f->byteOfUnit.begin());
}

}  // namespace

TextFlow* NewTextFlow(int16_t family, double size, double width) {
  auto* f = new TextFlow;
  f->layout = pango_layout_new(SharedPangoContext());
  f->family = family;
  f->size = size > 0 ? size : 12;
  f->width = width;
  f->byteOfUnit = {0};
  Relayout(f);
  return f;
}

void DisposeTextFlow(TextFlow* flow) {
  if (!flow) return;
  g_object_unref(flow->layout);
  delete flow;
}

void SetTextFlowText(TextFlow* f, const char16_t* text, int32_t length) {
  f->utf8.clear();
  f->byteOfUnit.assign(size_t(length) + 1, 0);
  for (int32_t i = 0; i < length;) {
    uint32_t c = text[i];
    int32_t units = 1;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
      units = 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    for (int32_t k = 0; k < units; ++k) f->byteOfUnit[size_t(i + k)] = int32_t(f->utf8.size());
    AppendUtf8(&f->utf8, c);
    i += units;
  }
  f->byteOfUnit[size_t(length)] = int32_t(f->utf8.size());
  Relayout(f);
}

void SetTextFlowFont(TextFlow* f, int16_t family, double size) {
  f->family = family;
  f->size = size > 0 ? size : 12;
  Relayout(f);
}

void SetTextFlowWidth(TextFlow* f, double width) {
  f->width = width;
  Relayout(f);
}

int32_t TextFlowLineCount(TextFlow* f) { return pango_layout_get_line_count(f->layout); }

FlowLine TextFlowLine(TextFlow* f, int32_t index) {
  FlowLine out{0, 0, 0, 0, 0};
  PangoLayoutIter* it = pango_layout_get_iter(f->layout);
  for (int32_t i = 0; i < index; ++i)
    if (!pango_layout_iter_next_line(it)) {
      pango_layout_iter_free(it);
      return out;
    }
  PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
  int top = 0, bottom = 0;
  pango_layout_iter_get_line_yrange(it, &top, &bottom);
  out.top = FromPango(top);
  out.bottom = FromPango(bottom);
  out.baseline = FromPango(pango_layout_iter_get_baseline(it));
  out.start = UnitOf(f, line->start_index);
  PangoLayoutIter* next = pango_layout_iter_copy(it);
  out.end = pango_layout_iter_next_line(next) ? UnitOf(f, pango_layout_iter_get_line_readonly(next)->start_index)
                                               : int32_t(f->byteOfUnit.size()) - 1;
  pango_layout_iter_free(next);
  pango_layout_iter_free(it);
  return out;
}

int32_t TextFlowOffsetAt(TextFlow* f, double x, double y) {
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(f->layout, int(x * PANGO_SCALE), int(y * PANGO_SCALE), &index, &trailing);
  int32_t unit = UnitOf(f, index);
  if (trailing > 0) {
    const char* p = f->utf8.data() + index;
    const char* after = g_utf8_offset_to_pointer(p, trailing);
    unit = UnitOf(f, int32_t(after - f->utf8.data()));
  }
  return unit;
}

TextRect TextFlowCaret(TextFlow* f, int32_t offset) {
  PangoRectangle strong, weak;
  pango_layout_get_cursor_pos(f->layout, ByteOf(f, offset), &strong, &weak);
  double x = FromPango(strong.x), top = FromPango(strong.y);
  return TextRect{x, top, x, top + FromPango(strong.height)};
}

void DrawTextFlow(TextFlow* f, cairo_t* cr, double x, double y, const RGBColor16& colour, int32_t selStart,
                  int32_t selEnd, bool caret) {
  cairo_save(cr);
  if (selEnd > selStart) {
    // The selection's highlight: per line, the spans the range covers.
    int32_t lines = TextFlowLineCount(f);
    for (int32_t i = 0; i < lines; ++i) {
      FlowLine line = TextFlowLine(f, i);
      int32_t from = std::max(selStart, line.start), to = std::min(selEnd, line.end);
      if (from >= to) continue;
      PangoLayoutLine* pl = pango_layout_get_line_readonly(f->layout, i);
      int* ranges = nullptr;
      int count = 0;
      pango_layout_line_get_x_ranges(pl, ByteOf(f, from), ByteOf(f, to), &ranges, &count);
      for (int k = 0; k < count; ++k) {
        double l = FromPango(ranges[2 * k]), r = FromPango(ranges[2 * k + 1]);
        cairo_rectangle(cr, x + l, y + line.top, r - l, line.bottom - line.top);
      }
      g_free(ranges);
    }
    cairo_set_source_rgb(cr, 0.70, 0.84, 1.0);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, colour.red / 65535.0, colour.green / 65535.0, colour.blue / 65535.0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, f->layout);
  if (caret && selStart == selEnd) {
    TextRect c = TextFlowCaret(f, selStart);
    cairo_rectangle(cr, x + c.left, y + c.top, 1, c.bottom - c.top);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawTextFlowInPort(TextFlow* flow, double x, double y, const RGBColor16& colour, int32_t selStart,
                        int32_t selEnd, bool caret) {
  cairo_t* cr = gfx::GetPortCairo(gfx::GetPort());
  if (cr) DrawTextFlow(flow, cr, x, y, colour, selStart, selEnd, caret);
}

}  // namespace txt
