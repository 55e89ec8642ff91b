// Shadow copies. See shadow_copies.h.
#include "drawkit/shadow_copies.h"

#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"

namespace {

// Draws shadows and line fills by handing a changed copy of an element's record to the caller's
// draw routine. Each entry point copies the record, reworks patterns, colours, pen or position,
// changes the copy's shadow kind and passes it to DrawCopy, so the original record is not edited.
// With form 1 the parameter is the element itself; with any other form it is a message block
// pointing to it.
ElementRec* ElementOf(intptr_t parameter, int16_t form) {
  if (form == 1) return reinterpret_cast<ElementRec*>(parameter);
  return reinterpret_cast<ElementMessageBlock*>(parameter)->element;
}

// Draws copy through draw in the caller's form.
void DrawCopy(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form, ElementRec* copy) {
  if (form == 1) {
    draw(window, intptr_t(copy));
    return;
  }
  ElementMessageBlock* block = reinterpret_cast<ElementMessageBlock*>(parameter);
  // The block belongs to the caller, and the copy is gone once the shadow call returns, so the old
  // pointer is put back.
  ElementRec* kept = block->element;
  block->element = copy;
  draw(window, parameter);
  block->element = kept;
}

void OffsetCopy(ElementRec* c, bool moveDefining) {
  // Coordinates count 256 to one unit of shadow offset: an offset of 3 moves the copy by 768.
  int32_t h = int32_t(c->attr.graphic.shadow.offsetH) * 256, v = int32_t(c->attr.graphic.shadow.offsetV) * 256;
  OffsetLRect(&c->bounds, h, v);
  if (moveDefining) OffsetLRect(&c->defining, h, v);
  c->origin.h += h;
  c->origin.v += v;
}

}  // namespace

void ShadowCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form) {
  ElementRec copy = *ElementOf(parameter, form);
  GraphicElement& g = copy.attr.graphic;
  const ShadowRec s = g.shadow;
  if (s.kind == kShadowSoft) {
    g.fillPattern = 3;
    g.fillForeColor = g.fillBackColor = 4;
    // Line pattern 1 means no line, as the early return in LShadowCall shows, so a filled element
    // casts its shadow with the fill alone.
    g.linePattern = 1;
  } else if (g.fillPattern != 1) {
    g.fillPattern = s.pattern;
    g.fillForeColor = s.foreColor;
    g.fillBackColor = s.backColor;
    g.linePattern = 1;
  } else {
    // Without a fill the outline casts the shadow, and an absent line stays absent.
    if (g.linePattern != 1) g.linePattern = s.pattern;
    g.lineForeColor = g.fillForeColor = s.foreColor;
    g.lineBackColor = g.fillBackColor = s.backColor;
  }
  g.blend = 0;
  g.shadow.kind = kShadowCopy;
  // An arc's defining rectangle stays put; its bounds and origin still move.
  OffsetCopy(&copy, copy.kind != kKindArc);
  DrawCopy(window, parameter, draw, form, &copy);
}

void LShadowCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form) {
  ElementRec copy = *ElementOf(parameter, form);
  GraphicElement& g = copy.attr.graphic;
  if (g.linePattern == 1) return;
  const ShadowRec s = g.shadow;
  if (s.kind == kShadowSoft) {
    g.fillPattern = g.linePattern = 3;
    g.fillForeColor = g.fillBackColor = g.lineForeColor = g.lineBackColor = 4;
  } else {
    g.fillPattern = g.linePattern = s.pattern;
    g.fillForeColor = g.lineForeColor = s.foreColor;
    g.fillBackColor = g.lineBackColor = s.backColor;
  }
  g.blend = 0;
  g.shadow.kind = kShadowNone;
  OffsetCopy(&copy, true);
  DrawCopy(window, parameter, draw, form, &copy);
}

void LFillCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form) {
  ElementRec copy = *ElementOf(parameter, form);
  GraphicElement& g = copy.attr.graphic;
  if (g.linePattern == 1) return;
  const ShadowRec s = g.shadow;
  g.fillPattern = 1;
  g.linePattern = s.pattern;
  g.lineForeColor = s.foreColor;
  g.lineBackColor = s.backColor;
  // The copy is drawn in place at a third of the pen width, fractions dropped: 7 gives 2, and 2
  // gives 0.
  g.penWidth = int16_t(g.penWidth / 3);
  g.blend = 0;
  g.shadow.kind = kShadowNone;
  DrawCopy(window, parameter, draw, form, &copy);
}

void TextShadowCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form) {
  ElementRec copy = *ElementOf(parameter, form);
  TextElement& t = copy.attr.text;
  int32_t h = int32_t(t.shadow.offsetH) * 256, v = int32_t(t.shadow.offsetV) * 256;
  t.shadow.kind = kShadowNone;
  t.color = t.shadow.color;
  // OffsetCopy takes its offsets from the graphic attributes, so the same move is made here with
  // the text's own.
  OffsetLRect(&copy.bounds, h, v);
  OffsetLRect(&copy.defining, h, v);
  copy.origin.h += h;
  copy.origin.v += v;
  DrawCopy(window, parameter, draw, form, &copy);
}
