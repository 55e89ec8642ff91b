// The rectangle element. See rect_class.h.
#include "drawing/elements/rect_class.h"

#include <cstdlib>
#include <string>

#include "drawkit/colors.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call_if.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/text/owned_text.h"

namespace {

// Large coordinates count 256 units to a point, so this tolerance is 16 points. RealCloseTo
// compares strictly: edges 4095 units apart are close, edges 4096 apart are not.
constexpr int16_t kPartBox = -11, kPartPlotBack = 41;
constexpr int16_t kCaptionList = 6060, kCaptionItem = 13;
constexpr int32_t kCloseTo = 16 * 256;

bool RealCloseTo(int32_t a, int32_t b) { return std::abs(a - b) < kCloseTo; }

// A fill that paints only white: pattern 3 in a colour the document's
// colour table holds as pure white, or any other pattern over background 0.
bool InvisibleFill(const GraphicElement& g) {
  // Pattern 3 is judged by its foreground colour below. Every other pattern is judged by its
  // background index alone, whatever its foreground.
  if (g.fillPattern != 3) return g.fillBackColor == 0;
  NotebookColors colors;
  if (!GetNotebookColors(&colors) || !IsValidHdl(colors.colorTable)) return false;
  const ColorTable* t = reinterpret_cast<const ColorTable*>(*colors.colorTable);
  // ctSize is the index of the last entry, not the count, so an index equal to it is still valid.
  // The second test checks that the handle really holds the entry: index 5 needs the header and 48
  // bytes. An index that fails either test counts as a visible fill.
  if (g.fillForeColor > t->ctSize ||
      kColorTableHeaderSize + (int32_t(g.fillForeColor) + 1) * 8 > mem::GetSize(colors.colorTable))
    return false;
  const RGBColor& c = t->ctTable[g.fillForeColor].rgb;
  return c.red == 65535 && c.green == 65535 && c.blue == 65535;
}

struct RectPath {
  gfx::CGContextRef context;
  CGRect box;
};
// Starts a fresh path on each call. Filling or stroking uses up the current path, so every
// painting step has to call this again. The untyped parameter lets FillBlendOrPicture and
// StrokeElementOutline call it with their data pointer.
void BuildRect(void* data) {
  RectPath* p = static_cast<RectPath*>(data);
  gfx::CGContextBeginPath(p->context);
  gfx::CGContextAddRect(p->context, p->box);
}

void DrawCaption(const ElementQuartz& q, CGRect r) {
  uint8_t caption[256] = {0};
  QPGetIndString(caption, kCaptionList, kCaptionItem);
  // The caption is a Pascal string: byte 0 is its length and the text starts at byte 1. If nothing
  // was loaded, the zeroed buffer gives an empty text and nothing is drawn.
  std::u16string text = UTF8ToUnicode(std::string(reinterpret_cast<const char*>(caption + 1), caption[0]));
  if (text.empty()) return;
  txt::StyleRef style = 0;
  if (MakeSimpleATSUIStyle(0, 18, 1, nullptr, &style) != 0) return;
  // Takes over the style, so it is released on every way out from here.
  txt::OwnedStyle owned(style);
  double width = 0, ascent = 0, descent = 0;
  GetTextSizeMetrics(text.data(), int32_t(text.size()), style, &width, &ascent, &descent);
  // The caption box starts 22 points below the top, centred across.
  double x = r.origin.x + (r.size.width - width) / 2;
  // Turns the box's Quartz top edge, measured upward, into a distance down from the port's top,
  // plus 4. In a port 800 high, a box at y 100 with height 600 gives 800 - 700 + 4 = 104. An
  // ascent of 14 then puts the baseline at 118.
  double top = (q.portRect.bottom - q.portRect.top) - (r.origin.y + r.size.height) + 4;
  gfx::Port keep = gfx::GetPort();
  gfx::SetPort(q.port);
  RenderCFString(&text, style, x, top + ascent, 0);
  gfx::SetPort(keep);
}

void DrawAnXAndSomeText(const ElementQuartz& q, CGRect r, bool captionOnly) {
  gfx::CGContextRef ctx = q.context;
  gfx::CGContextSaveGState(ctx);
  SetPatAndColor(3, 1, 0, ctx);
  if (!captionOnly) {
    // The inner save and restore keep the cross's drawing state apart from the caption's. Both
    // diagonals are separate figures of one path, painted by a single stroke.
    gfx::CGContextSaveGState(ctx);
    gfx::CGContextBeginPath(ctx);
    gfx::CGContextMoveToPoint(ctx, r.origin.x, r.origin.y);
    gfx::CGContextAddLineToPoint(ctx, r.origin.x + r.size.width, r.origin.y + r.size.height);
    gfx::CGContextMoveToPoint(ctx, r.origin.x, r.origin.y + r.size.height);
    gfx::CGContextAddLineToPoint(ctx, r.origin.x + r.size.width, r.origin.y);
    gfx::CGContextStrokePath(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
  // The caption is drawn through the port, not through this context, so the pending cross is
  // flushed first to keep the order of painting.
  gfx::CGContextFlush(ctx);
  DrawCaption(q, r);
  gfx::CGContextRestoreGState(ctx);
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e);
  // The defining rectangle may be replaced by its part inside the plot frame while drawing. Any
  // exit after that replacement must put this copy back, or the element would stay cut down.
  LargeRect kept = e->defining;
  if ((e->flags & kElemPlotFrameBounds) && ElementServices().plotFrame) {
    LargeRect frame, d = e->defining, clipped;
    NormalLRect(&d);
    if (ElementServices().plotFrame(&frame)) {
      // An element wholly outside the frame draws nothing, shadow included. Its defining rectangle
      // is still untouched here, so there is nothing to restore.
      if (!SectLRect(&d, &frame, &clipped)) return 1;
      e->defining = clipped;
    }
  }
  // The offset shadow is painted before the element so that the element covers it. The call is
  // handed this same procedure as the painter.
  if (g.shadow.kind == kShadowOffset) ShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) {
    e->defining = kept;
    return 1;
  }
  gfx::CGContextRef ctx = q.context;
  RectPath path = {ctx, LargeRectToCGRect(window, &e->defining, &q.portRect)};
  gfx::CGContextSaveGState(ctx);
  // The turn is applied to the context, so path.box stays upright and the fill, the outline and
  // the cross all turn together.
  RotateContextAboutCenterPoint(window, ctx, &q.portRect, WRotationToRealRotation(e->rotation),
                                CalcCenterOfRotation(e));
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  uint8_t bits = GetFillBits(&g, plain);
  bool mark = false, captionOnly = false;
  // In a plain drawing, an unfilled background object is given a solid fill so that its inside
  // counts as hit. In a normal drawing it gets the cross and caption, or the caption alone over an
  // invisible fill. The mark is painted last, above fill and outline.
  if (IsBackgroundObject(window, e)) {
    if (plain && (bits & kFillNothing)) bits = kFillHilite | kFillPattern;
    else if (!plain && (bits & kFillNothing)) mark = true;
    else if (!plain && (bits & kFillPattern) && InvisibleFill(g)) mark = captionOnly = true;
  }
  // Parts -11 and 41 and page backgrounds count whole in the hit test.
  if (plain && (bits & kFillNothing) &&
      (e->partId == kPartBox || e->partId == kPartPlotBack || (e->flags & kElemPageBackground)))
    bits = kFillHilite | kFillPattern;
  bool plainFill = (bits & kFillHilite) != 0;
  if (plainFill) SetHiliteFill(ctx);
  else if (bits & kFillPattern) SetFillPat(&g, ctx);
  if (bits & (kFillHilite | kFillPattern)) {
    gfx::CGContextSaveGState(ctx);
    BuildRect(&path);
    // A fractional fill (a colour-ramp step) keeps the shade SetFillPat made:
    // its blend-step byte counts the ramp's steps, not a pattern's.
    const bool fractional = (g.fillFlags & 1) != 0;
    // A pattern above 3 without blend steps is painted twice: pattern 5 first gets a solid coat of
    // the foreground colour, then the pattern in the background colour. The first fill consumes
    // the path, hence the second BuildRect. Solid pattern 3 without blend steps skips this block
    // and is filled once.
    if (!plainFill && !fractional && (g.fillPattern > 3 || g.blendSteps != 0)) {
      if (g.blendSteps == 0) {
        SetBackColor(g.fillForeColor, 1, 1, ctx);
        gfx::CGContextFillPath(ctx);
        BuildRect(&path);
      }
      SetCGPattern(ctx, g.fillBackColor, g.fillPattern, 0);
    }
    gfx::CGContextFillPath(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
  FillBlendOrPicture(window, e, ctx, bits, BuildRect, &path);
  StrokeElementOutline(window, e, ctx, BuildRect, &path, gfx::kCGPathStroke);
  if (mark) DrawAnXAndSomeText(q, path.box, captionOnly);
  // The layer must end before the state saved ahead of it is restored.
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  e->defining = kept;
  EndElementQuartz(&q);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  return 1;
}

// Moves the element by the latest step of the tracker, not by the whole drag. Both rectangles
// shift by the same amount, so they keep their relation. An element number that finds nothing
// returns 0.
int16_t OffsetProc(intptr_t parameter) {
  auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  int32_t dh = r->tracker->currentPoint.h - r->tracker->previousPoint.h;
  int32_t dv = r->tracker->currentPoint.v - r->tracker->previousPoint.v;
  OffsetLRect(&e->bounds, dh, dv);
  OffsetLRect(&e->defining, dh, dv);
  return 1;
}

}  // namespace

// Tests bounds rather than defining, because CGDrawProc may have clipped defining to the plot
// frame by the time it asks. Nothing counts as a background object while a tracker is active or
// when the page size is unavailable. Each edge may be just under 16 points off the page's edge.
bool IsBackgroundObject(WindowRef window, const ElementRec* e) {
  if (CurrentTracker || !CallElementDraw(&ElementDrawServices::showsBackgroundSheet, window)) return false;
  int32_t height = 0, width = 0;
  if (!CallEntryIf(ElementServices(), &ElementDrawServices::pageSize, window, &height, &width)) return false;
  return RealCloseTo(e->bounds.top, 0) && RealCloseTo(e->bounds.left, 0) && RealCloseTo(e->bounds.bottom, height) &&
         RealCloseTo(e->bounds.right, width);
}

int32_t RectClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(WindowRef(object), parameter);
    case kMsgOffset: return OffsetProc(parameter);
    // A new rectangle's feedback starts from the tracker's previous rectangle and is marked with
    // this kind.
    case kMsgSetup: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      t->feedback.defining = t->previousRect;
      t->feedback.kind = kKindRect;
      return 1;
    }
    default: return ElementClass(message, object, parameter);
  }
}
