// The grid, its snap and the guide marks (see grids.h).
#include "drawing/window/grids.h"

#include <cmath>
#include <cstring>

#include "drawkit/colors.h"
#include "foundation/maths.h"
#include "drawkit/update_area.h"
#include "drawing/window/quartz_bracket.h"
#include "platform/graphics/port.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

// The double fills the first eight of the slot's ten bytes. Copying it avoids any demand on the
// slot's alignment.
double SlotDouble(const uint8_t (&slot)[10]) {
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

// Clears the two spare bytes as well, so equal spacings leave equal bytes in the record.
void SetSlotDouble(uint8_t (&slot)[10], double d) {
  std::memset(slot, 0, sizeof slot);
  std::memcpy(slot, &d, sizeof d);
}

int32_t ClampWhole(int32_t w) {
  return w < kSmallestGridSpacing ? kSmallestGridSpacing : w > kLargestGridSpacing ? kLargestGridSpacing : w;
}

// An unusable exact spacing gives way to the clamped whole one, not to the nearest limit. The
// result is therefore at least 725 and can be divided by; the finite test is what catches NaN,
// which passes both comparisons.
double ClampExact(double e, int32_t whole) {
  if (!std::isfinite(e) || e < kSmallestGridSpacing || e > kLargestGridSpacing) return whole;
  return e;
}

// Adds half a step away from zero and truncates. With a spacing of 1000, 1499 goes to 1000, 1500
// to 2000 and -1500 to -2000. The 64-bit sum leaves room for the half step at the ends of the
// 32-bit range.
int32_t SnapAxis(int32_t x, int32_t whole, double exact) {
  int64_t half = whole / 2;
  int64_t sum = x >= 0 ? int64_t(x) + half : int64_t(x) - half;
  double n = std::trunc(double(sum) / exact);
  double snapped = n * std::trunc(exact);
  // Limited before the cast, because converting an out-of-range double to an integer is undefined.
  if (snapped > INT32_MAX) return INT32_MAX;
  if (snapped < INT32_MIN) return INT32_MIN;
  return int32_t(snapped);
}

// The guide points behind the window's drawn flag.
constexpr size_t kGuideOffset = offsetof(WStateData, rulerGuides);
// The points are copied as one block that may run past rulerGuides, so further8 has to stay
// directly behind it in the state record.
static_assert(sizeof(WStateData::rulerGuides) + sizeof(WStateData::further8) >= sizeof(GuidePoints),
              "the guide points fit their fields");

void StoreGuides(WindowRef window, const GuidePoints& g) {
  if (WStateData* s = WindowStatePtr(window))
    std::memcpy(reinterpret_cast<uint8_t*>(s) + kGuideOffset, &g, sizeof g);
}

bool RulersShown(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s && (s->rulers.guideFlags & kRulersShown);
}


// Begins the thin unantialiased strokes of grid lines and guide marks.
bool BeginThinLines(WindowRef window, double r, double g, double b, const QuartzDrawingRec** q) {
  // The record may come back null, so callers test it before drawing. They must call EndThinLines
  // either way, with the same record and result, to close the bracket opened here.
  bool prepared = PrepareForQuartzDrawing(window);
  *q = WindowQuartzRecord(window);
  if (*q) {
    gfx::CGContextSaveGState((*q)->context);
    gfx::CGContextSetRGBStrokeColor((*q)->context, r, g, b, 1);
    gfx::CGContextSetShouldAntialias((*q)->context, false);
    gfx::CGContextSetLineWidth((*q)->context, 0.3);
  }
  return prepared;
}

void EndThinLines(WindowRef window, const QuartzDrawingRec* q, bool prepared) {
  if (q) {
    gfx::CGContextSetShouldAntialias(q->context, true);
    gfx::CGContextRestoreGState(q->context);
  }
  DoneWithQuartzDrawing(window, prepared);
}

// The vertical flag names the axis walked, not the line's direction: true steps through v
// positions and draws horizontal lines.
void DrawGrid(WindowRef window, const RulerDrawRec* r, bool vertical) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  RulerRec rulers = s->rulers;
  Rect active;
  GetActiveRect(window, &active, 0);
  const QuartzDrawingRec* q = nullptr;
  bool prepared = BeginThinLines(window, 0.8, 0.8, 0.8, &q);
  if (q) {
    // The clip falls within the graphics state saved by BeginThinLines, so EndThinLines removes
    // it.
    gfx::CGContextClipToRect(q->context, MacRectToCGRect(active, q->port));
    int32_t start = vertical ? r->vStart : r->hStart;
    // Only positions inside the update area are asked for, so LUpdateRect must be set before this
    // runs.
    int32_t low = vertical ? LUpdateRect.top : LUpdateRect.left;
    int32_t high = vertical ? LUpdateRect.bottom : LUpdateRect.right;
    for (int32_t at : GridPositions(rulers, vertical, start, low, high)) {
      Point p;
      // Only the coordinate on the walked axis is used, so the other can be 0. The added 0.5 below
      // centres the line on its pixel.
      LargeToLocal(window, vertical ? LargePoint{at, 0} : LargePoint{0, at}, &p);
      if (vertical)
        StrokeLocalLine(q, active.left, p.v + 0.5, active.right - 1, p.v + 0.5);
      else
        StrokeLocalLine(q, p.h + 0.5, active.top, p.h + 0.5, active.bottom);
    }
  }
  EndThinLines(window, q, prepared);
}

}  // namespace

GridSpacing ReadGridSpacing(const RulerRec& r) {
  GridSpacing g;
  // Stored order: the vertical whole spacing first (the field window_state.h
  // names gridH), then the horizontal one.
  g.wholeV = ClampWhole(r.gridH);
  g.wholeH = ClampWhole(r.gridV);
  // The whole spacings have to be ready first, as they are the fallback: a whole of 1843 with an
  // empty exact slot gives 1843.0.
  g.exactH = ClampExact(SlotDouble(r.gridHDouble), g.wholeH);
  g.exactV = ClampExact(SlotDouble(r.gridVDouble), g.wholeV);
  return g;
}

// Stores the values unclamped and leaves the limits to ReadGridSpacing. The vertical spacing goes
// into gridH to match the order read there.
void WriteGridSpacing(RulerRec* r, double exactV, double exactH) {
  SetSlotDouble(r->gridVDouble, exactV);
  SetSlotDouble(r->gridHDouble, exactH);
  r->gridH = SaturatedLong(exactV);
  r->gridV = SaturatedLong(exactH);
}

void SnapToGrid(const RulerRec& rulers, LargePoint* p) {
  GridSpacing g = ReadGridSpacing(rulers);
  if (rulers.guideFlags & kSnapHorizontal) p->h = SnapAxis(p->h, g.wholeH, g.exactH);
  if (rulers.guideFlags & kSnapVertical) p->v = SnapAxis(p->v, g.wholeV, g.exactV);
}

void WindowLargeToGrid(WindowRef window, LargePoint* point) {
  WStateData* s = WindowStatePtr(window);
  if (s && point) {
    RulerRec rulers = s->rulers;
    SnapToGrid(rulers, point);
  }
}

// Brings the start to a grid multiple, then steps up by the whole spacing. Start 0, spacing 1000,
// low 2500 and high 5000 give 3000, 4000 and 5000. The walk never goes down, so nothing below the
// start's multiple is returned.
std::vector<int32_t> GridPositions(const RulerRec& rulers, bool vertical, int32_t start, int32_t low, int32_t high) {
  GridSpacing g = ReadGridSpacing(rulers);
  int32_t whole = vertical ? g.wholeV : g.wholeH;
  double exact = vertical ? g.exactV : g.exactH;
  int64_t at = int64_t(std::trunc(std::trunc(double(start) / exact) * exact));
  while (at < low) at += whole;
  std::vector<int32_t> out;
  // Counting in 64 bits lets the last step pass a high near INT32_MAX without wrapping round and
  // going on.
  for (; at <= high; at += whole) out.push_back(int32_t(at));
  return out;
}

void UpdateGrids(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !(s->rulers.guideFlags & (kGridVerticalLines | kGridHorizontalLines))) return;
  uint8_t flags = s->rulers.guideFlags;
  // This outer bracket spans both sets of lines, while each set opens and closes its own inside
  // it.
  bool prepared = PrepareForQuartzDrawing(window);
  RulerDrawRec r = MakeRulerDrawRec(window);
  if (flags & kGridVerticalLines) DrawTopGrids(window, &r);
  if (flags & kGridHorizontalLines) DrawLeftGrids(window, &r);
  DoneWithQuartzDrawing(window, prepared);
}

void DrawTopGrids(WindowRef window, const RulerDrawRec* r) { DrawGrid(window, r, false); }
void DrawLeftGrids(WindowRef window, const RulerDrawRec* r) { DrawGrid(window, r, true); }

// Without a state record all points are zero, which the mouse guide's code takes as no guide.
GuidePoints WindowGuides(WindowRef window) {
  GuidePoints g{};
  if (WStateData* s = WindowStatePtr(window))
    std::memcpy(&g, reinterpret_cast<const uint8_t*>(s) + kGuideOffset, sizeof g);
  return g;
}

// Erasing paints nothing: it invalidates the strip around the mark and updates that ruler. The two
// changed flags count only then; drawing ignores them and marks each ruler whose span of the area
// contains the point.
void DrawARulerGuide(WindowRef window, const Rect* a, Point p, bool erase, bool hChanged, bool vChanged) {
  bool onLeft = a->top <= p.v && p.v < a->bottom, onTop = a->left <= p.h && p.h < a->right;
  if (erase) {
    if (vChanged && onLeft) {
      win::InvalWindowRect(window, Rect{int16_t(p.v - 1), int16_t(a->left - 18), p.v, a->left});
      UpdateRulers(window, false, true);
    }
    if (hChanged && onTop) {
      win::InvalWindowRect(window, Rect{int16_t(a->top - 17), p.h, int16_t(a->top - 1), int16_t(p.h + 1)});
      UpdateRulers(window, true, false);
    }
    return;
  }
  const QuartzDrawingRec* q = nullptr;
  bool prepared = BeginThinLines(window, 0.8, 0, 0, &q);
  if (q) {
    if (onLeft) StrokeLocalLine(q, a->left - 3, p.v + 0.5, a->left - 17, p.v + 0.5);
    if (onTop) StrokeLocalLine(q, p.h + 0.5, a->top - 3, p.h + 0.5, a->top - 16);
  }
  EndThinLines(window, q, prepared);
}

void DrawRulerGuides(WindowRef window, const Rect* area, Point point, int16_t clear) {
  if (!RulersShown(window)) return;
  GuidePoints g = WindowGuides(window);
  // An unmoved mouse costs nothing, and this return comes before the port is switched, so nothing
  // needs restoring.
  if (point.v == g.mouse.v && point.h == g.mouse.h && !clear) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  bool prepared = PrepareForQuartzDrawing(window);
  // The old mark goes before the new one is drawn, so the ruler update cannot come after it. The
  // flags compare with the point even when clearing, which is why ClearRulerGuides passes (0, 0).
  DrawARulerGuide(window, area, g.mouse, true, point.h != g.mouse.h, point.v != g.mouse.v);
  if (!clear) {
    DrawARulerGuide(window, area, point, false, true, true);
    g.mouse = point;
  } else {
    g.mouse = Point{0, 0};
  }
  StoreGuides(window, g);
  DoneWithQuartzDrawing(window, prepared);
  gfx::SetPort(saved);
}

void ClearRulerGuides(WindowRef window, const Rect* area) {
  if (!RulersShown(window)) return;
  GuidePoints g = WindowGuides(window);
  // Point (0, 0) stands for no guide, so a second clear does nothing.
  if (g.mouse.v == 0 && g.mouse.h == 0) return;
  DrawRulerGuides(window, area, Point{0, 0}, 1);
}

void DrawObjectGuides(WindowRef window, const Rect* area, const LargeRect* lr, int16_t clear) {
  if (!RulersShown(window)) return;
  GuidePoints g = WindowGuides(window);
  Point old[3] = {g.topLeft, g.centre, g.bottomRight};
  // Stays zero when clearing, and is then stored as the new guides.
  Point next[3] = {};
  if (!clear && lr) {
    Rect r;
    LargeRectToRect(window, lr, &r);
    next[0] = Point{r.top, r.left};
    // The sum is made in int, so two large 16-bit coordinates cannot overflow; the shift rounds
    // down, 10 and 15 giving 12.
    next[1] = Point{int16_t((r.top + r.bottom) >> 1), int16_t((r.left + r.right) >> 1)};
    next[2] = Point{r.bottom, r.right};
  }
  // Old and new marks are compared in pairs, so a coordinate that has not moved is not erased;
  // clearing erases on both axes regardless.
  for (int i = 0; i < 3; ++i) {
    bool h = clear || old[i].h != next[i].h, v = clear || old[i].v != next[i].v;
    DrawARulerGuide(window, area, old[i], true, h, v);
  }
  if (!clear)
    for (const Point& p : next) DrawARulerGuide(window, area, p, false, true, true);
  // Reads the record afresh so that storing the object guides keeps the current mouse guide.
  g = WindowGuides(window);
  g.topLeft = next[0], g.centre = next[1], g.bottomRight = next[2];
  StoreGuides(window, g);
}

// The null rectangle is allowed only because the clear flag keeps it from being read.
void ClearObjectGuides(WindowRef window, const Rect* area) {
  if (RulersShown(window)) DrawObjectGuides(window, area, nullptr, 1);
}
