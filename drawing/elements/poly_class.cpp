// The polygon element. See poly_class.h.
#include "drawing/elements/poly_class.h"

#include <algorithm>
#include <cstring>

#include "drawkit/colors.h"
#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/line_class.h"
#include "drawkit/handles.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rotation.h"
#include "drawkit/rubber_bands.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"

// Number of the polygon being drawn point by point, or -1 for none. CreatePolyElement sets it, and
// CreatePoly and NewPolyPoint read it. It is an index into the window's element table, so
// NewPolyPoint looks the element up again before using it.
int16_t currentPoly = -1;
// The vertex placed last, in absolute large coordinates; the next segment is tracked from it.
LargePoint lastPoint = {0, 0};

namespace {

// Start indices of the separate figures in the point list, or null for a single figure from point
// 0. The vector is borrowed, so it must outlive each path built with it, and the setting holds for
// all polygons until SetPolyPathFigures gets null.
const std::vector<int32_t>* gFigures = nullptr;

// A point takes 8 bytes and a partial one at the end is not counted: 20 bytes hold 2 points. An
// invalid handle counts as empty, which lets loops over the points run zero times.
int32_t CountOf(Handle h) { return IsValidHdl(h) ? mem::GetSize(h) / 8 : 0; }
// There is no range check: k must be below CountOf for the same handle.
LargePoint PointAt(Handle h, int32_t k) {
  LargePoint p;
  std::memcpy(&p, *h + size_t(k) * 8, 8);
  return p;
}
void SetPointAt(Handle h, int32_t k, LargePoint p) {
  if (Ptr base = *h) std::memcpy(base + size_t(k) * 8, &p, 8);
}

// What BuildPoly needs to rebuild the path, passed through the untyped data pointer of the drawing
// helpers.
struct PolyPath {
  gfx::CGContextRef context;
  WindowRef window;
  const ElementRec* element;
  const Rect* portRect;
  bool fillOnly = false;  // the path is only filled: its figures are left open
};
// Painting a path uses it up in Quartz, so this runs again before each fill or stroke.
void BuildPoly(void* data) {
  PolyPath* p = static_cast<PolyPath*>(data);
  const ElementRec* e = p->element;
  MakePolyPath(p->context, p->window, e->data, e->origin.v, e->origin.h, p->portRect, (e->flags & kElemClosed) != 0,
               p->fillOnly);
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e);
  // The offset shadow is drawn before the polygon so that it lies beneath; the inner line at the
  // end comes after it.
  if (g.shadow.kind == kShadowOffset) ShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  PolyPath path = {ctx, window, e, &q.portRect};
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextSetLineJoin(ctx, gfx::kCGLineJoinRound);
  gfx::CGContextSetMiterLimit(ctx, 1.5);
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  uint8_t bits = GetFillBits(&g, plain);
  if (bits & (kFillHilite | kFillPattern)) {
    gfx::CGContextSaveGState(ctx);
    // Patterns above 3 and blends take two fills: a solid base, then the pattern or blend over it.
    // Without a blend the base takes fillForeColor and the pattern fillBackColor; with one the
    // base takes fillBackColor.
    if (!plain && (g.fillPattern > 3 || g.blendSteps != 0)) {
      path.fillOnly = true;
      BuildPoly(&path);
      SetBackColor(g.blendSteps != 0 ? g.fillBackColor : g.fillForeColor, 1, 1, ctx);
      gfx::CGContextDrawPath(ctx, gfx::kCGPathFill);
      BuildPoly(&path);
      // Cleared once the second path is built, because the same record serves the outline below,
      // which needs the closing line.
      path.fillOnly = false;
      if (g.blendSteps != 0) SetFillPat(&g, ctx);
      else SetCGPattern(ctx, g.fillBackColor, g.fillPattern, 0);
      gfx::CGContextDrawPath(ctx, gfx::kCGPathFill);
    } else {
      BuildPoly(&path);
      if (bits & kFillHilite) SetHiliteFill(ctx);
      else SetFillPat(&g, ctx);
      gfx::CGContextDrawPath(ctx, gfx::kCGPathFillStroke);
    }
    gfx::CGContextRestoreGState(ctx);
  }
  FillBlendOrPicture(window, e, ctx, bits, BuildPoly, &path);
  StrokeElementOutline(window, e, ctx, BuildPoly, &path, gfx::kCGPathStroke);
  // The layer began inside the saved graphics state, so it has to end before that state is
  // restored.
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  return 1;
}

// Shows round handles on the vertices in a chart part table or while the element is being
// reshaped, and otherwise square handles on the defining rectangle. Only chart parts can ask for
// the midpoint form, through their partId.
int16_t HiliteProc(ElementMessageBlock* b) {
  const ElementRec* e = b->element;
  const ElementTableHeader* h = TableHeader(b->table);
  bool erase = b->erase != 0;
  if (h && h->chartPartTable == 1)
    HilitePoly(e->data, e->origin.v, e->origin.h, kHandleCircle, false, e->partId == kPartMidpointHandles, erase);
  else if (e->flags & kElemReshape)
    HilitePoly(e->data, e->origin.v, e->origin.h, kHandleCircle, false, false, erase);
  else
    HiliteRect(&e->defining, kHandleSquare, erase);
  return 1;
}

int16_t EditProc(WindowRef window, const EditMessageRecord* r) {
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, r->elementNumber);
  if (!e) return 1;
  int32_t n = CountOf(e->data), last = n - 1;
  // The answer counts handles from 1, with 0 for a click on none, hence the decrement before k is
  // used as a point index.
  int16_t k = CheckPolyHandle(window, e->data, e->origin.v, e->origin.h, r->click.v, r->click.h, false);
  if (k == 0) return 1;
  --k;
  LargePoint origin = e->origin;
  auto absolute = [&](int32_t i) {
    LargePoint p = PointAt(e->data, i);
    return LargePoint{p.v + origin.v, p.h + origin.h};
  };
  LargePoint p = absolute(k);
  int16_t moved;
  // A lone point has no neighbour to stretch a line from; the calls below would read outside the
  // data.
  if (n < 2) return 1;
  // The first and last points drag a line from their one neighbour, also in a closed polygon; an
  // inner point drags the angle between its two neighbours.
  if (k == 0) moved = DragLine(window, absolute(1), &p, r->click, 0);
  else if (k == last) moved = DragLine(window, absolute(last - 1), &p, r->click, 0);
  else moved = DragAngle(window, absolute(k - 1), absolute(k + 1), &p, r->click);
  if (!moved) return 1;
  // The element is looked up again because its address may have changed while the mouse was
  // tracked. The dragged point is absolute and is stored relative to the origin.
  e = ElementAt(table, r->elementNumber);
  SetPointAt(e->data, k, LargePoint{p.v - origin.v, p.h - origin.h});
  // Invalidated with the old bounds and again with the new ones, so that both the place left and
  // the place taken are redrawn.
  InvalXRect(window, &e->bounds);
  SetPolyBounds(table, r->elementNumber);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t SizeSetupProc(WindowRef window, TrackerMessageRecord* r) {
  if (!ElementClass(kMsgSizeSetup, intptr_t(window), intptr_t(r))) return 0;
  // SizeProc maps from the defining rectangle of the feedback, so it must start out as the box
  // that encloses the points.
  r->tracker->feedback.defining = r->tracker->feedback.bounds;
  return 1;
}

int16_t SizeProc(TrackerRec* t) {
  LargeRect to = t->rect;
  NormalLRect(&to);
  ElementRec& f = t->feedback;
  // Takes the original points afresh on each call, so that rounding does not build up during a
  // drag and a polygon squeezed flat can open again. The defining rectangle stays the starting
  // box; only the bounds follow the mouse.
  if (IsValidHdl(t->elementData) && IsValidHdl(f.data)) {
    int32_t size = mem::GetSize(t->elementData);
    if (mem::SetSize(f.data, size) == 0) std::memcpy(*f.data, *t->elementData, size_t(size));
  }
  MapElementPoints(&f, &f.defining, &to);
  f.bounds = to;
  return 1;
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  InvalXRect(window, &e->bounds);
  LargeRect to = r->tracker->rect;
  NormalLRect(&to);
  // The old bounds are the source of the mapping. BoundPoly then computes the new bounds from the
  // mapped points instead of trusting the target rectangle.
  LargeRect from = e->bounds;
  MapElementPoints(e, &from, &to);
  BoundPoly(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t GroupResizeProc(TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  // Maps between the old and new box of the whole group, not of this element, so the polygon keeps
  // its relative place: when a group from 0 to 100 grows to 200, a point at 30 goes to 60.
  MapElementPoints(e, &r->tracker->previousRect, &r->tracker->rect);
  BoundPoly(e);
  e->defining = e->bounds;
  return 1;
}

int16_t RotateProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  if (!e) return 0;
  int16_t code = b->messageWord;
  int32_t n = CountOf(e->data);
  // Two ranges of codes: quarter turns and flips map each point from the rotation frame into its
  // target, while free rotation turns the points about the element's centre. In both the points
  // themselves change, not just an angle.
  if (code >= kRotateRight && code <= kFlipHorizontal) {
    LargeRect target;
    MakeRotateRect(&b->rotationFrame, &target, code);
    for (int32_t k = 0; k < n; ++k) {
      LargePoint p = PointAt(e->data, k);
      p.v += e->origin.v, p.h += e->origin.h;
      MapRotate(&p, &b->rotationFrame, &target, code);
      SetPointAt(e->data, k, p);
    }
    // The points are now absolute. Keeping the old origin would add the offset a second time.
    e->origin = LargeZero;
  } else if (code >= kRotateFree) {
    // A stored rotation of 0 counts as kRotateFree, the code for no turn. Only the difference is
    // applied, as the points already carry the earlier rotation: going from kRotateFree + 30 to
    // kRotateFree + 50 turns them by 20 degrees.
    int32_t current = e->rotation == 0 ? int32_t(kRotateFree) : int32_t(e->rotation);
    if (code != current) {
      double turn = (code - current) % 360;
      // Taken before the loop, so that all points turn about the same centre while the data
      // changes.
      LargePoint centre = CalcCenterOfRotation(e);
      Rect port = gfx::GetPortBounds(gfx::GetPort());
      for (int32_t k = 0; k < n; ++k) {
        LargePoint p = PointAt(e->data, k);
        SetPointAt(e->data, k, RotateLPoint(p.v + e->origin.v, p.h + e->origin.h, window, turn, centre, &port));
      }
      e->rotation = uint16_t(code);
      e->origin = LargeZero;
    }
  }
  InvalXRect(window, &e->bounds);
  BoundPoly(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t AlignToGridProc(WindowRef window, ElementRec* e) {
  // Kept because ElementClass moves the bounds to the grid without the points; mapping from the
  // old box to the new one makes the points follow.
  LargeRect old = e->bounds;
  InvalXRect(window, &old);
  ElementClass(kMsgAlignToGrid, intptr_t(window), intptr_t(e));
  MapElementPoints(e, &old, &e->bounds);
  BoundPoly(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

}  // namespace

void MapElementPoints(ElementRec* e, const LargeRect* from, const LargeRect* to) {
  if (!IsValidHdl(e->data)) return;
  LargeRect a = *from, b = *to;
  // The stored points are relative to the origin, so both rectangles are moved into that system
  // first: with origin.h = 1000 a left edge of 1500 becomes 500.
  OffsetLRect(&a, -e->origin.h, -e->origin.v);
  OffsetLRect(&b, -e->origin.h, -e->origin.v);
  MapLPoly(e->data, &a, &b);
}

void MakePolyPath(gfx::CGContextRef ctx, WindowRef window, Handle points, int32_t originV, int32_t originH,
                  const Rect* portRect, bool closed, bool fillOnly) {
  int32_t n = CountOf(points);
  if (n <= 0) return;
  // Quartz counts y upwards, local coordinates downwards: in a port 400 high, local y 30 becomes
  // 370.
  double height = portRect->bottom - portRect->top;
  gfx::CGContextBeginPath(ctx);
  auto add = [&](int32_t k, bool move) {
    LargePoint p = PointAt(points, k);
    double xy[2];
    LargeToDoubleLocal(window, LargePoint{p.v + originV, p.h + originH}, xy);
    if (move) gfx::CGContextMoveToPoint(ctx, CGFloat(xy[0]), CGFloat(height - xy[1]));
    else gfx::CGContextAddLineToPoint(ctx, CGFloat(xy[0]), CGFloat(height - xy[1]));
  };
  const std::vector<int32_t> whole{0};
  const std::vector<int32_t>& starts = gFigures ? *gFigures : whole;
  for (size_t f = 0; f < starts.size(); ++f) {
    // Each figure runs to the start of the next, the last to the end of the data: starts 0 and 4
    // with 9 points give points 0 to 3 and 4 to 8. Empty, reversed or out-of-range figures are
    // skipped.
    const int32_t from = starts[f], to = f + 1 < starts.size() ? std::min(starts[f + 1], n) : n;
    if (from < 0 || from >= to) continue;
    for (int32_t k = from; k < to; ++k) add(k, k == from);
    LargePoint first = PointAt(points, from), last = PointAt(points, to - 1);
    // The closing line is drawn only for outlines and only when the last point is not already the
    // first; a fill closes its figures by itself.
    if (closed && !fillOnly && !EqualLargePoint(&first, &last)) add(from, false);
  }
}

void SetPolyPathFigures(const std::vector<int32_t>* figures) { gFigures = figures; }

// Modes 1 and 2 are set and answer 0. Other values end the mode and answer whether one was on, so
// a call with 0 during mode 2 answers 1.
int16_t SetPolyMode(int16_t mode) {
  if (mode == 1 || mode == 2) {
    PolyMode = mode;
    return 0;
  }
  int16_t was = PolyMode != 0;
  PolyMode = 0;
  return was;
}

// Answers 0 in every case; success shows only in currentPoly, which is cleared first. The points
// handle is allocated before the element, so a lack of memory leaves no polygon without data.
int16_t CreatePolyElement(WindowRef window, int32_t v, int32_t h) {
  Handle table = WindowElementTable(window);
  currentPoly = -1;
  mem::OwnedHandle owned(mem::NewHandle(8));
  const Handle points = owned.Get();
  if (!points) return 0;
  int16_t n = MakeNewElement(window, &table, kKindPolygon, procs::RefOf(PolyClass));
  if (n < 0) return 0;
  LargePoint p = {v, h};
  std::memcpy(*points, &p, 8);
  ElementRec* e = ElementAt(table, n);
  e->flags |= kElemSelected;
  e->data = owned.Release();
  // With a zero origin the stored points are absolute, which NewPolyPoint relies on when it
  // appends.
  e->origin = LargeZero;
  BoundPoly(e);
  currentPoly = n;
  return 0;
}

int16_t CreatePoly(WindowRef window, Point click) {
  LargePoint p;
  LocalToLarge(window, click, &p);
  LargeToGrid(window, &p);
  CreatePolyElement(window, p.v, p.h);
  if (currentPoly < 0) return 0;   // no element: no polygon mode either
  Point local;
  LargeToLocal(window, p, &local);
  DrawHandle(local, kHandleCreate);
  // Both are set only after the element exists, since NewPolyPoint takes mode 1 to mean that there
  // is a polygon to extend and a point to start from.
  lastPoint = p;
  SetPolyMode(1);
  return 0;
}

// Tracks a rubber-band line from the given point to the mouse, with LineClass as its class. On
// release away from the start it stores the new point and answers 1; otherwise it answers 0 and
// leaves the point alone.
int16_t TrackPoly(WindowRef window, Point click, LargePoint* point) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.feedback.classProc = procs::RefOf(LineClass);
  t.handle = kCreateBottomRight;
  t.creating = 1;
  t.previousPoint = *point;
  LargePoint at;
  LocalToLarge(window, click, &at);
  LargeToGrid(window, &at);
  t.currentPoint = at;
  LPtoLRect(&t.rect, *point, at);
  t.previousRect = t.rect;
  SendClassMessage(t.feedback.classProc, kMsgSetup, window, intptr_t(&t));
  // Set after the setup message, replacing what that left there: the line must run from the start
  // to the mouse in that direction.
  SetLRect(&t.feedback.defining, point->v, point->h, at.v, at.h);
  TrackMouse(window, &t);
  LargePoint released = t.currentPoint;
  if (EqualLargePoint(&released, point)) return 0;
  *point = released;
  return 1;
}

int16_t NewPolyPoint(WindowRef window, Point click) {
  if (PolyMode != 1 || currentPoly < 0) return 0;
  Handle table = WindowElementTable(window);
  if (!ElementAt(table, currentPoly)) return 0;
  // Tracking works on a copy, so lastPoint stays right when the track is empty or the handle
  // cannot grow.
  LargePoint p = lastPoint;
  if (!TrackPoly(window, click, &p)) return 0;
  // Looked up again after the tracking, in case the table's memory has moved.
  ElementRec* e = ElementAt(table, currentPoly);
  int32_t size = mem::GetSize(e->data);
  if (mem::SetSize(e->data, size + 8) != 0) return 0;   // the point is dropped
  lastPoint = p;
  // The old size is the offset of the new point: 3 points take 24 bytes, the handle grows to 32
  // and the fourth goes in at 24.
  std::memcpy(*e->data + size, &p, 8);
  InvalXRect(window, &e->bounds);
  SetPolyBounds(table, currentPoly);
  InvalXRect(window, &e->bounds);
  return 1;
}

int32_t PolyClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgEdit: return EditProc(window, reinterpret_cast<const EditMessageRecord*>(parameter));
    case kMsgHilite: return HiliteProc(reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSize: return SizeProc(reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSizeSetup: return SizeSetupProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return GroupResizeProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgRotate: return RotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgAlignToGrid: return AlignToGridProc(window, reinterpret_cast<ElementRec*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}
