// The chart symbol element and the symbol label. See symbol_class.h.
#include "drawing/elements/symbol_class.h"

#include <algorithm>
#include <cstring>

#include "drawkit/colors.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/symbol_glyphs.h"
#include "drawkit/fonts.h"
#include "drawing/fonttable/font_table.h"
#include "drawkit/handles.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "foundation/chart_kinds.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "platform/graphics/color_space.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/region.h"
#include "platform/memory/procs.h"
#include "platform/text/glyph_runs.h"

namespace {

ChartSymbolServices gServices = {};

// Change-mask bits of the text attributes a symbol takes.
enum : uint32_t {
  kMaskTextRecord = 0x40000000,
  kMaskTransparency = 0x20000000,
  kMaskShadow = 0x800000,
  kMaskPictureSettings = 0x200000,
  kMaskColor = 0x400,
  kMaskToggle2 = 0x20,
  kSymbolAttributes = 0x60a00420,
  kSymbolLabelAttributes = 0x40800400,
};

bool IsIntensityScatter(ChartKind kind) { return kind == kIntensityScatterKind || kind == kPairedIntensityScatterKind; }
ChartKind DrawnChartKind() { return CallEntry(gServices, &ChartSymbolServices::chartKind); }

// The fill of an intensity scatter symbol: step rampStep of transparency
// steps between the symbol colour and the ramp colour.
GraphicElement RampFill(const SymbolRecord& s) {
  GraphicElement g;
  std::memset(&g, 0, sizeof g);
  g.fillPattern = g.linePattern = 3;
  g.fillForeColor = s.color;
  g.fillBackColor = s.rampColor;
  g.blendSteps = s.transparency;
  g.fillFlags = 1;
  g.shadeNumber = s.rampStep;
  return g;
}

// The text attributes of a symbol that the mask selects (the symbol's share
// of the text-attribute copy: colour, shadow, picture settings,
// transparency and the toggle of flag 2).
void ApplySymbolAttributes(SymbolRecord* to, const SymbolRecord& from, uint32_t mask) {
  if (!(mask & kMaskTextRecord)) return;
  if (mask & kMaskColor) to->color = from.color;
  if (mask & kMaskShadow) {
    to->shadowColor = from.shadowColor;
    to->shadowRight = from.shadowRight;
    to->shadowDown = from.shadowDown;
    to->shadowKind = from.shadowKind;
    std::memcpy(to->bytes20, from.bytes20, sizeof to->bytes20);
  }
  if (mask & kMaskPictureSettings) {
    const uint8_t bits = kSymbolPicture | kSymbolChartPicture;
    to->flags = uint8_t((to->flags & ~bits) | (from.flags & bits));
    to->pictNumber = from.pictNumber;
    to->pictOption = from.pictOption;
    to->pictKind = from.pictKind;
  }
  if (mask & kMaskTransparency) to->transparency = from.transparency;
  if (mask & kMaskToggle2) to->flags ^= kSymbolToggle2;
}

int16_t AttribProc(AttributeMessageRecord* r, uint32_t allowed) {
  ElementRec* e = r->element;
  if (!e) return 1;
  uint32_t mask = r->mask & allowed;
  if (mask & ~kMaskTextRecord) {
    SymbolRecord s = SymbolOf(e), from;
    std::memcpy(&from, &r->text, sizeof from);
    ApplySymbolAttributes(&s, from, mask);
    SetSymbolOf(e, s);
  }
  return 1;
}

// The window's scale for a character: the zoom, or the pictograph's
// vertical scale while one is drawn.
double CharacterScale(WindowRef window) {
  const LargeWindowView* v = GetWindowView(window);
  if (!v) return 1;
  if (v->pictoMode) {
    int32_t target = v->pictoDestination.bottom - v->pictoDestination.top;
    int32_t source = v->pictoSource.bottom - v->pictoSource.top;
    if (target != 0 && source != 0) return double(target) / source;
  }
  if (v->zoomDenominator == 0 || v->zoomNumerator == 0) return 1;
  return double(v->zoomNumerator) / v->zoomDenominator;
}

// Draws the character in the context's foreground colour (its stroke), or
// with fromFill in its fill (the ramp colour of intensity scatters).
void DrawCharacter(WindowRef window, const ElementQuartz& q, uint8_t code, LargePoint anchor,
                   const SymbolRecord& s, bool fromFill) {
  const SymbolGlyph* glyph = GetSymbolGlyph(s.font, uint8_t(s.size), s.style, code);
  if (!glyph) return;
  gfx::CGColorInfo colour;
  if (fromFill ? gfx::CGContextGetFillColorInfo(q.context, &colour) : gfx::CGContextGetStrokeColorInfo(q.context, &colour))
    SetSymbolGlyphColor(txt::RGBColor16{uint16_t(colour.rgba[0] * 65535 + 0.5),
                                        uint16_t(colour.rgba[1] * 65535 + 0.5),
                                        uint16_t(colour.rgba[2] * 65535 + 0.5)});
  gfx::CGContextSaveGState(q.context);
  CGPoint at = LargeToCGLocal(window, LargePoint{anchor.v - glyph->centreV, anchor.h - glyph->centreH}, &q.portRect);
  double scale = CharacterScale(window);
  gfx::CGContextTranslateCTM(q.context, at.x, at.y);
  gfx::CGContextScaleCTM(q.context, CGFloat(scale), CGFloat(scale));
  const LargeWindowView* v = GetWindowView(window);
  bool layer = false;
  if (!IsIntensityScatter(DrawnChartKind())) {
    // A copy: the stored byte is left as it is.
    uint8_t transparency = s.transparency > 100 ? 100 : s.transparency;
    if (transparency != 0 && !DrawsPictograph(v)) {
      gfx::CGContextSetAlpha(q.context, CGFloat((100 - transparency) / 100.0));
      layer = true;
    }
  }
  if (s.shadowKind == kShadowSoft) {
    double zoom = ElementZoom(window);
    CGSize offset = {CGFloat(SoftShadowOffset(s.shadowRight, zoom)), CGFloat(-SoftShadowOffset(s.shadowDown, zoom))};
    gfx::CGContextSetShadow(q.context, offset, 20);
    layer = true;
  }
  // A layer carries the context's alpha and shadow to the text, which is
  // drawn once; an opaque symbol without a soft shadow needs none.
  if (layer) gfx::CGContextBeginTransparencyLayer(q.context);
  txt::DrawLayoutText(glyph->layout, gfx::CGContextCairo(q.context), 0, 1, 0, 0);
  if (layer) gfx::CGContextEndTransparencyLayer(q.context);
  gfx::CGContextRestoreGState(q.context);
}

// The box of a built-in shape: squared about its centre and given a margin
// of a ninth, an eighth or a seventh of its side.
void BuiltInShapeBox(LargeRect* r) {
  int32_t w = r->right - r->left, h = r->bottom - r->top;
  if (w < h) {
    int32_t grow = h - w;
    r->left -= grow / 2;
    r->right = r->left + h;
  } else if (h < w) {
    int32_t grow = w - h;
    r->top -= grow / 2;
    r->bottom = r->top + w;
  }
  int32_t side = r->right - r->left;
  int32_t margin = side <= 3584 ? side / 9 : side <= 6144 ? side / 8 : side / 7;
  InsetLRect(r, margin, margin);
}

// While a run of symbols is open, what the members' own draws would each
// look up again: the window's context and scale, the chart kind, and the
// colour of the last colour index.
struct RunState {
  bool open = false;
  WindowRef window = 0;   // the window taken; none yet
  ElementQuartz q = {nullptr, nullptr, Rect{0, 0, 0, 0}, false};
  float scale = 1;
  bool pictoMode = false;
  ChartKind chartKind = kNoChartKind;
  bool colorKnown = false;
  int16_t colorIndex = 0;
  txt::RGBColor16 color = {0, 0, 0};
};
RunState gRunState;

// Shows what the run holds and ends the context it began, if any; the next
// symbol of the run takes the window again.
void SettleRun() {
  txt::FlushGlyphRun();
  RunState& r = gRunState;
  if (r.q.own) EndElementQuartz(&r.q);
  r.q = ElementQuartz{nullptr, nullptr, Rect{0, 0, 0, 0}, false};
  r.window = 0;
}

// The colour DrawProc gives a character of the colour index, found as
// DrawProc finds it and leaving the port as DrawProc leaves it.
bool RunColor(int16_t index, txt::RGBColor16* out) {
  RunState& r = gRunState;
  if (r.colorKnown && r.colorIndex == index) {
    *out = r.color;
    return true;
  }
  gfx::CGContextSaveGState(r.q.context);
  SetForeColor(index, 1, 1, r.q.context);
  gfx::CGColorInfo colour;
  bool known = gfx::CGContextGetStrokeColorInfo(r.q.context, &colour);
  ColorNormal(r.q.context);
  gfx::CGContextRestoreGState(r.q.context);
  if (!known) return false;
  r.color = txt::RGBColor16{uint16_t(colour.rgba[0] * 65535 + 0.5), uint16_t(colour.rgba[1] * 65535 + 0.5),
                            uint16_t(colour.rgba[2] * 65535 + 0.5)};
  r.colorIndex = index;
  r.colorKnown = true;
  *out = r.color;
  return true;
}

// How a symbol of the record takes part in the open run.
enum class RunPart {
  kOwnDraw,   // DrawProc must draw it itself
  kNoInk,     // it draws nothing
  kJoins,     // its glyph and colour join the run's context
};

// Whether the symbol is drawn as a plain character (opaque and unshadowed)
// into the open run, taking the window's context for the run when it has
// none; its glyph and colour when it is.
RunPart TakePartInRun(WindowRef window, const ElementRec* e, const SymbolRecord& s, const SymbolGlyph** glyph,
                      txt::RGBColor16* colour) {
  RunState& r = gRunState;
  if (!r.open || IsPlain(e) || s.shadowKind != 0 || (s.flags & kSymbolPicture)) return RunPart::kOwnDraw;
  if (!r.q.context || r.window != window) {
    SettleRun();
    // A context begun on the port serves the whole run, unless the port
    // records a picture (each draw is a picture item of its own there).
    ElementQuartz q;
    if (!BeginElementQuartz(window, e, &q)) return RunPart::kOwnDraw;
    if (q.own && gfx::RecordingPicture()) {
      EndElementQuartz(&q);
      return RunPart::kOwnDraw;
    }
    const LargeWindowView* v = GetWindowView(window);
    r.window = window;
    r.q = q;
    r.scale = CGFloat(CharacterScale(window));
    r.pictoMode = DrawsPictograph(v);
    r.chartKind = DrawnChartKind();
    r.colorKnown = false;
  }
  if (IsIntensityScatter(r.chartKind) || (s.transparency != 0 && !r.pictoMode)) return RunPart::kOwnDraw;
  *glyph = GetSymbolGlyph(s.font, uint8_t(s.size), s.style, uint8_t(s.symbol & 0xFF));
  if (!*glyph) return RunPart::kNoInk;
  if (!(*glyph)->plain || !RunColor(s.color, colour)) return RunPart::kOwnDraw;
  return RunPart::kJoins;
}

// Adds the symbol to the open run when it is drawn as a plain character.
// True when it was added, or draws nothing; false when DrawProc must draw
// it itself.
bool DrawInRun(WindowRef window, const ElementRec* e, const SymbolRecord& s) {
  const SymbolGlyph* glyph = nullptr;
  txt::RGBColor16 colour;
  switch (TakePartInRun(window, e, s, &glyph, &colour)) {
    case RunPart::kOwnDraw: return false;
    case RunPart::kNoInk: return true;
    case RunPart::kJoins: break;
  }
  RunState& r = gRunState;
  CGPoint at = LargeToCGLocal(window, LargePoint{e->origin.v - glyph->centreV, e->origin.h - glyph->centreH},
                              &r.q.portRect);
  return txt::AddToGlyphRun(r.q.context, glyph->glyphs, colour, at.x, at.y, r.scale);
}

void DrawShadowCopy(WindowRef window, const ElementRec* e, const SymbolRecord& s);

int16_t DrawProc(WindowRef window, ElementRec* e) {
  SymbolRecord s = SymbolOf(e);
  if (DrawInRun(window, e, s)) return 1;
  // What the run holds lies below this symbol and its shadow.
  SettleRun();
  if (!IsPlain(e) && s.shadowKind == 1) {
    DrawShadowCopy(window, e, s);
    SettleRun();
  }
  if (IsPlain(e)) {
    ElementQuartz q;
    if (!BeginElementQuartz(window, e, &q)) return 1;
    gfx::CGContextSaveGState(q.context);
    gfx::CGContextSetRGBFillColor(q.context, 0, 0, 0, 1);
    gfx::CGContextFillRect(q.context, LargeRectToCGRect(window, &e->bounds, &q.portRect));
    gfx::CGContextRestoreGState(q.context);
    EndElementQuartz(&q);
    return 1;
  }
  if (s.flags & kSymbolPicture) {
    DrawPictoSym(window, e);
    return 1;
  }
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  uint8_t shadowDrawing = s.shadowDrawing;
  if (s.shadowKind != 0) {
    SymbolRecord marked = s;
    marked.shadowDrawing = 1;
    SetSymbolOf(e, marked);
  }
  gfx::CGContextSaveGState(q.context);
  bool ramp = IsIntensityScatter(DrawnChartKind());
  if (ramp) {
    GraphicElement fill = RampFill(s);
    SetFillPat(&fill, q.context);
  } else {
    SetForeColor(s.color, 1, 1, q.context);
  }
  DrawCharacter(window, q, uint8_t(s.symbol & 0xFF), e->origin, s, ramp);
  ColorNormal(q.context);
  gfx::CGContextRestoreGState(q.context);
  if (s.shadowKind != 0) {
    SymbolRecord back = SymbolOf(e);
    back.shadowDrawing = shadowDrawing;
    SetSymbolOf(e, back);
  }
  EndElementQuartz(&q);
  return 1;
}

// The drop shadow: the element drawn again without shadow, in the shadow
// colour, moved by the shadow's offsets.
void DrawShadowCopy(WindowRef window, const ElementRec* e, const SymbolRecord& s) {
  ElementRec copy = *e;
  SymbolRecord cs = s;
  cs.shadowKind = 0;
  cs.color = s.shadowColor;
  SetSymbolOf(&copy, cs);
  int32_t dh = s.shadowRight * 256, dv = s.shadowDown * 256;
  OffsetLRect(&copy.bounds, dh, dv);
  OffsetLRect(&copy.defining, dh, dv);
  copy.origin.v += dv;
  copy.origin.h += dh;
  DrawProc(window, &copy);
}

int16_t HiliteProc(WindowRef window, ElementMessageBlock* b) {
  if (b->element) DrawSymbolHandles(window, &b->element->bounds, b->erase != 0);
  return 1;
}

int16_t CollectProc(ElementMessageBlock* b) {
  if (!b->element) return 1;
  SymbolRecord s = SymbolOf(b->element);
  AddFontStyle(s.font, int16_t(s.style & 0x7F), s.size);
  return 1;
}

int16_t SetFontProc(ElementMessageBlock* b) {
  if (!b->element) return 1;
  SymbolRecord s = SymbolOf(b->element);
  if (const FontTableEntry* match = MatchFont(s.font, textFontHandle)) {
    s.font = match->local;
    SetSymbolOf(b->element, s);
  }
  return 1;
}

}  // namespace

SymbolRecord SymbolOf(const ElementRec* e) {
  SymbolRecord s;
  std::memcpy(&s, &e->attr.text, sizeof s);
  return s;
}

// The symbol record is another view of the text attributes' bytes.
void SetSymbolOf(ElementRec* e, const SymbolRecord& s) { std::memcpy(static_cast<void*>(&e->attr.text), &s, sizeof s); }

void SetChartSymbolServices(const ChartSymbolServices* services) {
  gServices = services ? *services : ChartSymbolServices{};
}
const ChartSymbolServices& ChartSymbols() { return gServices; }

void CalcSymbolSize(const ElementRec* e, int32_t* width, int32_t* height) {
  SymbolRecord s = SymbolOf(e);
  if (s.flags & kSymbolPicture) {
    *width = *height = int32_t(s.size) * 256;
    return;
  }
  MeasureSymbolCharacter(s.font, uint8_t(s.size), s.style, uint8_t(s.symbol & 0xFF), width, height);
}

void SetSymbolBounds(Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  int32_t w = 0, h = 0;
  CalcSymbolSize(e, &w, &h);
  LargePoint a = e->origin;
  e->bounds = LargeRect{a.v - h / 2, a.h - w / 2, a.v + h / 2, a.h + w / 2};
}

void DrawSymbolHandles(WindowRef window, const LargeRect* box, bool erase) {
  Rect r;
  LargeRectToRect(window, box, &r);
  int16_t middle = int16_t((r.top + r.bottom) / 2);
  for (Point p : {Point{middle, int16_t(r.left - 3)}, Point{middle, int16_t(r.right + 3)}}) {
    if (erase) EraseHandle(p, kHandleSquare);
    else DrawHandle(p, kHandleSquare);
  }
}

void DrawPictoSym(WindowRef window, ElementRec* e) {
  SymbolRecord s = SymbolOf(e);
  ElementRec picto = *e;
  GraphicElement& g = picto.attr.graphic;
  std::memset(&g, 0, sizeof g);
  g.fillPattern = g.linePattern = 1;
  g.fillFlags = 32;
  if (s.flags & kSymbolChartPicture) {
    g.shadeNumber = s.pictNumber;
    g.blend = uint8_t(s.pictKind + 128);
    g.blendSteps = s.pictOption;
  } else if (s.flags & kSymbolOwnPicture) {
    g.blend = 180;
    g.blendSteps = 0;
    picto.flags |= kElemSecondIsTable;
  } else {
    g.fillFlags |= 4;
    g.shadeNumber = uint8_t(s.symbol & 0xFF);
    g.blend = 180;
    g.blendSteps = 0;
    if (!(s.flags & kSymbolBoxAsIs)) BuiltInShapeBox(&picto.bounds);
  }
  if (IsIntensityScatter(DrawnChartKind())) {
    ReplaceBlackColor = kShadedSymbols;
    ShadedSymbolRec = RampFill(s);
  } else {
    ReplaceBlackColor = s.color;
  }
  Rect pixels;
  LargeRectToRect(window, &picto.bounds, &pixels);
  RgnHandle clip = gfx::NewRgn();
  gfx::RectRgn(clip, pixels);
  InsetLRect(&picto.bounds, 256, 256);
  picto.defining = picto.bounds;
  if (!CallEntryIf(ElementServices(), &ElementDrawServices::drawPicto, window, &picto, clip)) gfx::DisposeRgn(clip);
  ReplaceBlackColor = -1;
}

void DrawPicSymbol(WindowRef window, const Rect& square, Handle table, int16_t size, int16_t colour) {
  if (!TableHeader(table) || square.bottom <= square.top || square.right <= square.left) return;
  ElementRec e{};
  e.kind = kKindChartSymbol;
  e.classProc = procs::RefOf(NSymbolClass);
  RectToLargeRect(window, &square, &e.bounds);
  e.defining = e.bounds;
  e.origin = LargePoint{(e.bounds.top + e.bounds.bottom) / 2, (e.bounds.left + e.bounds.right) / 2};
  SymbolRecord s;
  std::memset(&s, 0, sizeof s);
  // The font word holds the no-fill and no-line pattern bytes of a picture.
  const uint8_t patterns[2] = {254, 255};
  std::memcpy(&s.font, patterns, sizeof patterns);
  s.size = int8_t(size);
  s.color = uint8_t(colour);
  s.flags = kSymbolPicture | kSymbolOwnPicture;
  SetSymbolOf(&e, s);
  e.second = table;
  NSymbolClass(kMsgElementDraw, intptr_t(window), intptr_t(&e));
}

void BeginSymbolRun() {
  SettleRun();
  gRunState = RunState{};
  gRunState.open = true;
}

void EndSymbolRun() {
  SettleRun();
  gRunState = RunState{};
}

size_t DrawSymbolsInRun(WindowRef window, const ElementRec* e, const SymbolRecord& s, const LargePoint* anchors,
                        size_t count) {
  if (count == 0) return 0;
  const SymbolGlyph* glyph = nullptr;
  txt::RGBColor16 colour;
  switch (TakePartInRun(window, e, s, &glyph, &colour)) {
    case RunPart::kOwnDraw: return 0;
    case RunPart::kNoInk: return count;
    case RunPart::kJoins: break;
  }
  RunState& r = gRunState;
  // The glyphs' origins, a stretch at a time.
  constexpr size_t kStretch = 256;
  LargePoint origins[kStretch];
  CGPoint at[kStretch];
  size_t done = 0;
  while (done < count) {
    const size_t n = std::min(kStretch, count - done);
    for (size_t i = 0; i < n; ++i)
      origins[i] = LargePoint{anchors[done + i].v - glyph->centreV, anchors[done + i].h - glyph->centreH};
    LargeToCGLocalPoints(window, origins, n, &r.q.portRect, at);
    if (!txt::AddCopiesToGlyphRun(r.q.context, glyph->glyphs, colour, at, n, r.scale)) break;
    done += n;
  }
  return done;
}

void DrawSymbol(WindowRef window, uint8_t code, int32_t anchorV, int32_t anchorH, const SymbolRecord* s) {
  SettleRun();
  ElementRec e{};
  ElementQuartz q;
  if (!BeginElementQuartz(window, &e, &q)) return;
  gfx::CGContextSaveGState(q.context);
  SetForeColor(s->color, 1, 1, q.context);
  DrawCharacter(window, q, code, LargePoint{anchorV, anchorH}, *s, false);
  ColorNormal(q.context);
  gfx::CGContextRestoreGState(q.context);
  EndElementQuartz(&q);
}

int32_t NSymbolClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgSetAttrib:
      return AttribProc(reinterpret_cast<AttributeMessageRecord*>(parameter), kSymbolAttributes);
    case kMsgElementDraw: return DrawProc(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgHilite: return HiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgCollect: return CollectProc(reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSetFont: return SetFontProc(reinterpret_cast<ElementMessageBlock*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}

int32_t SymbolClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgSetAllGraphics: return 1;
    case kMsgElementDraw: {
      // A symbol of a three-dimensional scatter has no label text to draw:
      // its character is drawn in the middle of its box.
      ElementRec copy = *reinterpret_cast<ElementRec*>(parameter);
      copy.origin = LargePoint{copy.bounds.top + (copy.bounds.bottom - copy.bounds.top) / 2,
                               copy.bounds.left + (copy.bounds.right - copy.bounds.left) / 2};
      return DrawProc(WindowRef(object), &copy);
    }
    case kMsgSetAttrib:
      return AttribProc(reinterpret_cast<AttributeMessageRecord*>(parameter), kSymbolLabelAttributes);
    default:
      if (gServices.labelClass) return SendClassMessage(gServices.labelClass, int16_t(message), WindowRef(object), parameter);
      return ElementClass(message, object, parameter);
  }
}
