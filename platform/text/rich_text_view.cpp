// The rich-text view: selection, typing, one undo level, ruler and drawing.
#include "platform/text/rich_text_view.h"

#include <cairo.h>

#include <algorithm>

namespace txt {

// Keeps a text view's state in step through selection, typing, undo, scrolling and drawing. An
// edit calls RichViewShouldChange first, which stores the undo step, then changes the text, then
// calls RichViewDidChange, which repairs the selection and the typing attributes. Hit testing,
// scrolling and drawing each build a fresh RichLayout of the same width, so they agree on where
// the text stands. Frame sizes are in the caller's units; dividing by scale gives the text's
// points.
double RichViewBoundsWidth(const RichTextView& v) { return v.frameWidth / v.scale; }
double RichViewBoundsHeight(const RichTextView& v) { return v.frameHeight / v.scale; }

void RichViewScaleUnitSquare(RichTextView* v, double factor) {
  // Factors multiply, 2 and then 1.5 giving 3. Zero and negative ones are ignored because the
  // bounds are divided by the scale.
  if (factor > 0) v->scale *= factor;
}

bool RichViewShouldChange(RichTextView* v, const std::string& title) {
  if (!v->editable) return false;
  // While a run of typing goes on under one title, the step from its beginning is kept, so one
  // undo takes back the whole run. The step copies the present text, so this must run before the
  // change.
  if (!v->coalescing || title != v->undoTitle) {
    v->undo = RichTextView::Step{v->text, v->selStart, v->selEnd};
    v->undoTitle = title;
  }
  // A new change makes the undone state unreachable.
  v->redo.reset();
  return true;
}

void RichViewDidChange(RichTextView* v) {
  const int32_t n = int32_t(v->text.text.size());
  v->selStart = std::clamp(v->selStart, 0, n);
  v->selEnd = std::clamp(v->selEnd, v->selStart, n);
  // A caret types like the character before it, so at offset 5 it takes the attributes of
  // character 4; a selection, or a caret at 0, takes those at its start.
  v->typing = RichAttrsAt(v->text, v->selStart > 0 && v->selStart == v->selEnd ? v->selStart - 1 : v->selStart);
  // These ranges are offsets into the text as it was checked and would mark the wrong words after
  // an edit.
  v->misspelled.clear();
}

void RichViewBreakUndoCoalescing(RichTextView* v) { v->coalescing = false; }
bool RichViewCanUndo(const RichTextView& v) { return v.undo.has_value(); }
bool RichViewCanRedo(const RichTextView& v) { return v.redo.has_value(); }

namespace {

// Goes back to the step in from, keeping the present state in to.
void TakeStep(RichTextView* v, std::optional<RichTextView::Step>* from, std::optional<RichTextView::Step>* to) {
  // Undo and redo are the same move with the two slots swapped. The present state must be saved
  // before the text is overwritten, and from is emptied only after it has been copied back.
  if (!*from) return;
  *to = RichTextView::Step{v->text, v->selStart, v->selEnd};
  v->text = (*from)->text;
  v->selStart = (*from)->selStart;
  v->selEnd = (*from)->selEnd;
  from->reset();
  // Typing after an undo then starts a step of its own.
  v->coalescing = false;
  RichViewDidChange(v);
}

}  // namespace

void RichViewUndo(RichTextView* v) { TakeStep(v, &v->undo, &v->redo); }
void RichViewRedo(RichTextView* v) { TakeStep(v, &v->redo, &v->undo); }

void RichViewSetText(RichTextView* v, const RichText& rt) {
  v->text = rt;
  v->selStart = v->selEnd = 0;
  // A newly set text can't be undone; steps of the old text would bring it back.
  v->undo.reset();
  v->redo.reset();
  v->coalescing = false;
  v->scrollY = 0;
  RichViewDidChange(v);
}

void RichViewSelect(RichTextView* v, int32_t start, int32_t end) {
  // The ends may come in either order. Ending the coalescing makes typing at the new place a
  // separate undo step.
  v->selStart = std::min(start, end);
  v->selEnd = std::max(start, end);
  v->coalescing = false;
  RichViewDidChange(v);
}

void RichViewSelectAll(RichTextView* v) { RichViewSelect(v, 0, int32_t(v->text.text.size())); }

void RichViewInsertRich(RichTextView* v, const RichText& rt) {
  if (!RichViewShouldChange(v, "Typing")) return;
  ReplaceRich(&v->text, v->selStart, v->selEnd, rt);
  // The caret goes behind the inserted text, counted from the old selection start.
  v->selStart = v->selEnd = v->selStart + int32_t(rt.text.size());
  RichViewDidChange(v);
}

void RichViewInsert(RichTextView* v, const std::u16string& text) {
  RichText rt;
  rt.text = text;
  rt.runs.front().attrs = v->typing;
  // RichViewDidChange reloads the typing attributes from the text, so they are saved here and put
  // back after the insertion.
  RichAttrs typing = v->typing;
  RichViewInsertRich(v, rt);
  v->typing = typing;
  // Set only after the insertion: set earlier, it could join this text to an older step of the
  // same title.
  v->coalescing = true;
}

void RichViewKey(RichTextView* v, char16_t key, bool shift) {
  const int32_t n = int32_t(v->text.text.size());
  auto move = [&](int32_t to) {
    to = std::clamp(to, 0, n);
    if (shift)
      RichViewSelect(v, v->selStart, to);
    else
      RichViewSelect(v, to, to);
  };
  switch (key) {
    case 8:
    case 127: {
      // Local copies leave the selection alone until the undo step is taken, so undo restores the
      // caret where it was.
      int32_t s = v->selStart, e = v->selEnd;
      if (s == e) {
        if (key == 8 && s > 0) s--;
        else if (key == 127 && e < n) e++;
        else return;
      }
      if (!RichViewShouldChange(v, "Typing")) return;
      // The replacement is empty but carries the attributes at s. They survive if the whole text
      // is deleted; otherwise NormalizeRich drops the empty run.
      ReplaceRich(&v->text, s, e, RichSubtext(v->text, s, s));
      v->selStart = v->selEnd = s;
      RichViewDidChange(v);
      v->coalescing = true;
      return;
    }
    // Without shift, an arrow first collapses a selection to its near edge: from 3 to 7, this key
    // goes to 3 and the next one to 7.
    case 28: move(v->selStart == v->selEnd || shift ? (shift ? v->selEnd : v->selStart) - 1 : v->selStart); return;
    case 29: move(v->selStart == v->selEnd || shift ? v->selEnd + 1 : v->selEnd); return;
    case 30: move(0); return;
    case 31: move(n); return;
    // The return key enters a line feed, the character that ends a paragraph in RichLayout.
    case 13: RichViewInsert(v, u"\n"); return;
    default:
      // Other control codes are ignored; the tab is the one that enters text.
      if (key >= 32 || key == 9) RichViewInsert(v, std::u16string(1, key));
  }
}

int32_t RichViewOffsetAt(const RichTextView& v, double x, double y) {
  RichLayout layout(v.text, RichViewBoundsWidth(v) - 2 * v.inset);
  // Undoes the transform of RichViewDraw: with scale 2, inset 5 and scrollY 100, the point (50,
  // 40) is (20, 115) in the column.
  return layout.OffsetAt(x / v.scale - v.inset, y / v.scale + v.scrollY - v.inset);
}

void RichViewWordAt(const RichTextView& v, int32_t offset, int32_t* start, int32_t* end) {
  const std::u16string& t = v.text.text;
  const int32_t n = int32_t(t.size());
  auto isBreak = [&](int32_t i) { return t[size_t(i)] == u' ' || t[size_t(i)] == u'\r' || t[size_t(i)] == u'\n' || t[size_t(i)] == u'\t'; };
  offset = std::clamp(offset, 0, n);
  // The end is tested first, as isBreak may not read there. In "go on", offset 1 gives 0 to 2, the
  // space at 2 gives 2 to 3, and 5 gives an empty range.
  if (offset == n || isBreak(offset)) {
    *start = offset;
    *end = std::min(offset + 1, n);
    return;
  }
  int32_t s = offset, e = offset;
  while (s > 0 && !isBreak(s - 1)) --s;
  while (e < n && !isBreak(e)) ++e;
  *start = s;
  *end = e;
}

namespace {

double MaxScroll(const RichTextView& v, const RichLayout& layout) {
  // The insets scroll with the text: a layout 500 high with inset 5 in a view of 300 scrolls by up
  // to 210, and a text that fits by 0.
  return std::max(0.0, layout.Height() + 2 * v.inset - RichViewBoundsHeight(v));
}

}  // namespace

void RichViewScroll(RichTextView* v, double lines) {
  RichLayout layout(v->text, RichViewBoundsWidth(*v) - 2 * v->inset);
  // A line counts as 16 points whatever the font, so 3 lines move 48.
  v->scrollY = std::clamp(v->scrollY + lines * 16, 0.0, MaxScroll(*v, layout));
}

void RichViewScrollToCaret(RichTextView* v) {
  RichLayout layout(v->text, RichViewBoundsWidth(*v) - 2 * v->inset);
  double x, y, h;
  layout.CaretAt(v->selEnd, &x, &y, &h);
  const double shown = RichViewBoundsHeight(*v) - 2 * v->inset;
  // Scrolls no further than needed. With 290 points shown from 0, a caret at 400 and 14 high moves
  // scrollY to 124, which puts its foot at the lower edge.
  if (y < v->scrollY) v->scrollY = y;
  else if (y + h > v->scrollY + shown) v->scrollY = y + h - shown;
  v->scrollY = std::clamp(v->scrollY, 0.0, MaxScroll(*v, layout));
}

namespace {

void DrawRuler(const RichTextView& v, cairo_t* cr, double left, double top, double width) {
  const double h = v.rulerThickness;
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
  cairo_rectangle(cr, left, top, width, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, left, top + h - 0.5);
  cairo_line_to(cr, left + width, top + h - 0.5);
  cairo_stroke(cr);
  // Ticks every 9 points (an eighth of an inch), longer every inch.
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  // The ruler is drawn outside the text's scaling, so each position is scaled by hand, inset
  // included, to stand above its text.
  for (int i = 0; (i * 9.0 + v.inset) * v.scale < width; i++) {
    double x = left + (i * 9.0 + v.inset) * v.scale + 0.5;
    // The eighth tick, at 72 points, is 8 long, the fourth, at 36, is 5, and the others 3.
    double len = i % 8 == 0 ? 8 : i % 4 == 0 ? 5 : 3;
    cairo_move_to(cr, x, top + h - 1);
    cairo_line_to(cr, x, top + h - 1 - len);
  }
  cairo_stroke(cr);
  const RichParagraph& p = RichAttrsAt(v.text, v.selStart).paragraph;
  auto marker = [&](double at, double y, bool down) {
    double x = left + (at + v.inset) * v.scale;
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x, down ? y + 5 : y - 5);
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  cairo_set_source_rgb(cr, 0.2, 0.35, 0.7);
  marker(p.firstIndent, top + 3, true);
  marker(p.leftIndent, top + h - 10, false);
  // The right indent counts from the column's right edge: bounds of 300, inset 5 and indent 20
  // give 270, to which marker adds the inset.
  marker(RichViewBoundsWidth(v) - 2 * v.inset - p.rightIndent, top + h - 10, false);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  for (const RichTab& t : p.tabs) {
    double x = left + (t.position + v.inset) * v.scale;
    cairo_rectangle(cr, x - 1, top + h - 14, 2, 6);
    // The foot points the way the text runs from the stop: leftwards for a right tab, rightwards
    // for a left one, to both sides otherwise.
    cairo_rectangle(cr, t.kind == kRichTabRight ? x - 5 : t.kind == kRichTabLeft ? x : x - 2.5, top + h - 10, 5, 2);
  }
  cairo_fill(cr);
  // The alignment: four short lines set as the paragraph sets its lines.
  const double boxX = left + width - 26, boxY = top + 4;
  for (int i = 0; i < 4; i++) {
    double len = i % 2 ? 12 : 18;
    double x = boxX;
    if (p.alignment == kRichCenter) x = boxX + (18 - len) / 2;
    else if (p.alignment == kRichRight) x = boxX + 18 - len;
    else if (p.alignment == kRichJustified) len = 18;
    cairo_rectangle(cr, x, boxY + i * 3, len, 1.5);
  }
  cairo_fill(cr);
}

}  // namespace

void RichViewDraw(const RichTextView& v, cairo_t* cr, double left, double top, bool focused) {
  cairo_save(cr);
  const double width = v.frameWidth, height = v.frameHeight;
  double textTop = top;
  if (v.rulerVisible) {
    // The ruler lies above top, so the caller must leave rulerThickness free there.
    DrawRuler(v, cr, left, top - v.rulerThickness, width + v.scrollBarWidth);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, left, textTop, width, height);
  cairo_fill(cr);
  // The text, scaled, clipped to the text area.
  cairo_save(cr);
  cairo_rectangle(cr, left, textTop, width, height);
  cairo_clip(cr);
  cairo_translate(cr, left, textTop);
  cairo_scale(cr, v.scale, v.scale);
  // This translation comes after the scaling, so inset and scroll are in text points; from here on
  // (0, 0) is the column's top left.
  cairo_translate(cr, v.inset, v.inset - v.scrollY);
  RichLayout layout(v.text, RichViewBoundsWidth(v) - 2 * v.inset);
  // The selection is filled before the text is drawn, or it would cover the letters.
  if (v.selStart != v.selEnd) {
    cairo_set_source_rgba(cr, focused ? 0.64 : 0.83, focused ? 0.80 : 0.83, focused ? 1.0 : 0.83, 1);
    for (const RichLayout::Box& b : layout.RangeBoxes(v.selStart, v.selEnd))
      cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  layout.Draw(cr, 0, 0);
  cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
  // Dividing by the scale keeps the stroke one unit wide in the frame at any zoom.
  cairo_set_line_width(cr, 1 / v.scale);
  for (const auto& m : v.misspelled)
    for (const RichLayout::Box& b : layout.RangeBoxes(m.first, m.second)) {
      for (double x = b.left; x < b.right; x += 2) {
        cairo_move_to(cr, x, b.bottom - 1.5);
        cairo_line_to(cr, std::min(b.right, x + 1), b.bottom - 0.5);
      }
      cairo_stroke(cr);
    }
  if (focused && v.selStart == v.selEnd) {
    double x, y, h;
    layout.CaretAt(v.selStart, &x, &y, &h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x, y, 1 / v.scale, h);
    cairo_fill(cr);
  }
  // Drops the clip and the scaling, so the scroll bar and border are in frame units again.
  cairo_restore(cr);
  // The scroll bar: its track and a thumb for the part shown.
  const double sx = left + width;
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
  cairo_rectangle(cr, sx, textTop, v.scrollBarWidth, height);
  cairo_fill(cr);
  // Content counts as at least the view's height, so shown never exceeds 1 and a short text gets a
  // full thumb; 600 points in a view of 150 give a quarter.
  const double content = std::max(layout.Height(), RichViewBoundsHeight(v));
  const double shown = RichViewBoundsHeight(v) / content;
  cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
  cairo_rectangle(cr, sx + 3, textTop + 2 + (height - 4) * (v.scrollY / content), v.scrollBarWidth - 6,
                  std::max(8.0, (height - 4) * shown));
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, left + 0.5, textTop + 0.5, width + v.scrollBarWidth - 1, height - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace txt
