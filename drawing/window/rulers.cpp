// The rulers of a drawing window (see rulers.h).
#include "drawing/window/rulers.h"

#include <cinttypes>
#include <cstdio>

#include "drawing/window/port_bounds.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "drawing/window/quartz_bracket.h"
#include "foundation/unitext.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/text/owned_text.h"
#include "platform/text/text_layout.h"
#include "ui/windows/root_window.h"

namespace {

// The eight steps of 2304 add up to the 18432 of a major unit, so the table ends where the next
// mark begins. At a thickness of 16 the levels 1, 4, 3 and 2 give ticks of 16, 4, 5 and 8 pixels.
constexpr RulerTick kInchTicks[] = {{1, 1, 2304}, {4, 0, 2304}, {3, 1, 2304}, {4, 0, 2304}, {2, 1, 2304},
                                    {4, 0, 2304}, {3, 1, 2304}, {4, 0, 2304}, {0, 0, 0}};
// A fifth of 7257 is not whole, so steps of 1451 and 1452 are mixed to total exactly 7257 and the
// ticks don't drift from the major marks.
constexpr RulerTick kCentimetreTicks[] = {{1, 1, 1451}, {3, 0, 1452}, {3, 0, 1451}, {3, 0, 1452}, {3, 0, 1451},
                                          {0, 0, 0}};
// Serves points and picas alike: each step of 3072 is one pica or 12 points, and six of them fill
// the major unit.
constexpr RulerTick kPointTicks[] = {{1, 1, 3072}, {3, 0, 3072}, {3, 0, 3072}, {2, 1, 3072},
                                     {3, 0, 3072}, {3, 0, 3072}, {0, 0, 0}};
constexpr RulerTick kCiceroTicks[] = {{1, 1, 3273}, {3, 0, 3274}, {3, 0, 3273}, {2, 1, 3274},
                                      {3, 0, 3273}, {3, 0, 3274}, {0, 0, 0}};

constexpr int16_t kRulerFont = 4;      // the monospaced interface font
constexpr double kRulerTextSize = 9;


// A view at 1:2 counts as zoomed out, 1:1 and larger do not; without a state record the answer is
// false.
bool ZoomedOut(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s && ScaleNumerator(s->viewScale) < ScaleDenominator(s->viewScale);
}

// The ruler's area, filled white, then ticks and labels along it in black.
void DrawRuler(WindowRef window, RulerDrawRec* r, bool horizontal) {
  // Held around the whole walk so that the ticks share one context. Inside a caller's bracket
  // prepared is false although a context is open, which is why the code below tests q instead.
  bool prepared = PrepareForQuartzDrawing(window);
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  r->horizontal = horizontal ? 1 : 0;
  r->thickness = int16_t(horizontal ? r->rulerRect.bottom - r->rulerRect.top : r->rulerRect.right - r->rulerRect.left);
  if (q) {
    gfx::CGContextSaveGState(q->context);
    gfx::CGContextSetRGBFillColor(q->context, 1, 1, 1, 1);
    gfx::CGContextFillRect(q->context, MacRectToCGRect(r->rulerRect, q->port));
    gfx::CGContextSetRGBStrokeColor(q->context, 0, 0, 0, 1);
    gfx::CGContextSetLineWidth(q->context, 0.3);
    gfx::CGContextSetShouldAntialias(q->context, false);
  }
  int32_t limit = horizontal ? LUpdateRect.right : LUpdateRect.bottom;
  // A reference into the record: advancing it moves hStart or vStart, from which DrawTable and
  // DrawDigit take their position.
  int32_t& start = horizontal ? r->hStart : r->vStart;
  // The major unit is always positive, so the walk ends at the update area.
  while ((horizontal ? start + r->hShift : start) <= limit) {
    // The start is a multiple of the major unit, so the division is exact: 36864 / 18432 gives
    // mark 2.
    r->labelNumber = int16_t(start / r->major);
    DrawTable(window, r);
    DrawDigit(window, r);
    // Summed in 64 bits, because a start near the top of the 32-bit range would overflow before it
    // could pass the limit.
    if (int64_t(start) + r->major > INT32_MAX) break;
    start += r->major;
  }
  if (q) {
    const Rect& b = r->rulerRect;
    if (horizontal)
      StrokeLocalLine(q, b.left, b.bottom - 1, b.right, b.bottom - 1);
    else
      StrokeLocalLine(q, b.right - 1, b.top, b.right - 1, b.bottom);
    gfx::CGContextSetShouldAntialias(q->context, true);
    gfx::CGContextRestoreGState(q->context);
  }
  DoneWithQuartzDrawing(window, prepared);
}

}  // namespace

RulerScale RulerScaleOf(uint8_t units) {
  switch (units) {
    case kUnitsCentimetres: return RulerScale{kCentimetreTicks, 7257, 1};
    // Points and picas differ just in the multiplier: a major unit of 18432 is 72 points or 6
    // picas, so mark 2 is labelled 144 or 12.
    case kUnitsPoints: return RulerScale{kPointTicks, 18432, 72};
    case kUnitsPicas: return RulerScale{kPointTicks, 18432, 6};
    case kUnitsCiceros: return RulerScale{kCiceroTicks, 19644, 6};
    default: return RulerScale{kInchTicks, 18432, 1};
  }
}

int32_t MajorMark(int32_t value, int32_t major) {
  if (major <= 0) return value;
  // The inner cast drops the fraction: 40000 over 18432 gives 2 marks and so 36864, and -20000
  // gives -18432. A major unit of zero or less has already returned the value unchanged, which
  // avoids dividing by zero.
  double marks = double(int32_t(double(value) / double(major)));
  return int32_t(marks * double(major));
}

RulerDrawRec MakeRulerDrawRec(WindowRef window) {
  RulerDrawRec r{};
  WStateData* s = WindowStatePtr(window);
  RulerScale scale = RulerScaleOf(s ? s->rulers.units : 0);
  r.major = scale.major;
  r.multiplier = scale.multiplier;
  r.ticks = scale.ticks;
  // Both starts come from LUpdateRect as it stands now, so it must already describe the area to
  // draw. Each ruler walks along one start and uses the other as its fixed coordinate.
  r.vStart = MajorMark(LUpdateRect.top, r.major);
  r.hStart = MajorMark(LUpdateRect.left, r.major);
  r.zoomedOut = r.zoomedOutFlag = ZoomedOut(window) ? 1 : 0;
  return r;
}

double LCSToRuler(int32_t length, int16_t units) {
  static const double kDivisors[] = {18432, 7257, 256, 3072, 3273.5};
  // A unit outside 0 to 4 is measured in inches. As an example, 512 large units are 2 points but
  // about 0.028 inch.
  double divisor = units >= 0 && units <= 4 ? kDivisors[units] : kDivisors[0];
  return double(length) / divisor;
}

void SetRuler(WindowRef window, int16_t shown, int16_t redraw) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  // Set before the size message below is sent; without redraw these two fields are all that
  // changes.
  s->topHeader = s->leftHeader = shown ? kRulerSize : 0;
  if (!redraw) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Rect below = PortBoundsOf(window);
  below.top = int16_t(below.top + s->topInset);
  gfx::EraseRect(below);
  win::InvalWindowRect(window, below);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  gfx::SetPort(saved);
}

void UpdateRulers(WindowRef window, bool top, bool left) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !(s->rulers.guideFlags & kRulersShown)) return;
  gfx::Port saved = gfx::GetPort();
  gfx::Port port = win::GetWindowPort(window);
  gfx::SetPort(port);
  SetupDrawing(window, false);
  AdjustOrigin(window, &wideOpen);
  // Fetched again after the calls above, and the content rectangle is then copied so that the
  // geometry does not depend on the pointer during further calls.
  s = WindowStatePtr(window);
  const Rect c = s->contentRect;
  Rect topRect{s->topInset, int16_t(c.left - 1), int16_t(s->topInset + 16), c.right};
  Rect leftRect;
  // In a split window the left ruler is measured back from the content's left edge, otherwise from
  // the window's left inset. With a 17-pixel header, no inset and content starting at 300, it
  // spans 283 to 299 when split and 0 to 16 when not.
  if (SendWindowMessage(window, kMsgCheckForSplit, 0))
    leftRect = Rect{int16_t(c.top - 1), int16_t(c.left - s->leftHeader - s->leftInset), c.bottom,
                    int16_t(c.left - s->leftHeader - s->leftInset + 16)};
  else
    leftRect = Rect{int16_t(c.top - 1), s->leftInset, c.bottom, int16_t(s->leftInset + s->leftHeader - 1)};
  if (top) {
    // Each ruler gets a fresh record, since DrawRuler changes the start, orientation and thickness
    // in the one it is given.
    RulerDrawRec r = MakeRulerDrawRec(window);
    r.rulerRect = topRect;
    gfx::ClipRect(topRect);
    DrawTopRuler(window, &r);
  }
  if (left) {
    RulerDrawRec r = MakeRulerDrawRec(window);
    r.rulerRect = leftRect;
    gfx::ClipRect(leftRect);
    DrawLeftRuler(window, &r);
  }
  if ((s = WindowStatePtr(window))) AdjustOrigin(window, &s->contentRect);
  CleanupDrawing();
  gfx::SetPort(saved);
}

void DrawTopRuler(WindowRef window, RulerDrawRec* r) { DrawRuler(window, r, true); }
void DrawLeftRuler(WindowRef window, RulerDrawRec* r) { DrawRuler(window, r, false); }

void DrawTable(WindowRef window, RulerDrawRec* r) {
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  if (!q || !r->ticks) return;
  // A local copy, so the record's start still marks the major tick when DrawDigit places its label
  // afterwards.
  LargePoint at{r->vStart, r->hStart + r->hShift};
  // The level 0 entry must end the loop before the body, which divides by the level.
  for (const RulerTick* t = r->ticks; t->level; ++t) {
    if (!r->zoomedOut || t->whenZoomedOut) {
      Point p;
      LargeToLocal(window, at, &p);
      int16_t length = int16_t(r->thickness / t->level);
      // The half pixel added to the tick's coordinate puts the stroke on the middle of the pixel.
      const Rect& b = r->rulerRect;
      if (r->horizontal)
        StrokeLocalLine(q, p.h + 0.5, b.bottom - 1, p.h + 0.5, b.bottom - length);
      else
        StrokeLocalLine(q, b.right - 1, p.v + 0.5, b.right - length, p.v + 0.5);
    }
    // Advances for skipped ticks too; otherwise the ticks after a skipped one would sit too close
    // to the major mark.
    if (r->horizontal)
      at.h += t->step;
    else
      at.v += t->step;
  }
}

std::string RulerLabel(const RulerDrawRec* r) {
  // With points while zoomed out, marks 0, 1 and 2 give "0", nothing and "144". The bit test also
  // catches negative odd marks.
  if (r->zoomedOut && (r->labelNumber & 1)) return std::string();
  char text[24];
  // Multiplied in 32 bits, as mark 500 in points is 36000, beyond a 16-bit number.
  std::snprintf(text, sizeof text, "%" PRId32, int32_t(r->labelNumber) * r->multiplier);
  return text;
}

void DrawDigit(WindowRef window, RulerDrawRec* r) {
  std::string label = RulerLabel(r);
  if (label.empty()) return;
  txt::StyleRef style = 0;
  txt::RGBColor16 black{0, 0, 0};
  if (MakeSimpleATSUIStyle(kRulerFont, kRulerTextSize, 0, &black, &style) != 0 || !style) return;
  txt::OwnedStyle owned(style);
  // The label holds digits and perhaps a minus sign, so widening it character by character gives
  // correct UTF-16.
  std::u16string text(label.begin(), label.end());
  Point p;
  // The same point at which DrawTable begins its ticks, so the label stands beside the major tick.
  LargeToLocal(window, LargePoint{r->vStart, r->hStart + r->hShift}, &p);
  const Rect& b = r->rulerRect;
  if (r->horizontal)
    RenderCFString(&text, style, p.h + 2, b.bottom - 4, 1000);
  else
    RenderCFString(&text, style, b.left + 1, p.v + 9, 7);
}
