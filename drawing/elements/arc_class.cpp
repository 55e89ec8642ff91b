// The arc element. See arc_class.h.
#include "drawing/elements/arc_class.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "drawkit/arc_curves.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/colors.h"
#include "drawing/elements/closed_shape.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"

namespace {

// Implements the elliptical arc as a message-driven element: ArcClass routes the messages it
// handles and passes the rest to ElementClass. An arc is a centre, two radii and a start and end
// angle, counted clockwise from the top in 1/256 degree, so a quarter turn is 23040. Creating,
// resizing and dragging an end point first change a feedback copy in the tracker, and a later step
// copies the result into the table's element. Procedures that reshape the stored element then call
// Rebound to derive its rectangles again. EditArcClass takes over the size message while an end
// point is dragged.
constexpr double kPi = 3.141592653589793;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr uint32_t kElemNewArcFlags = 0x1801;   // selected, no radius lines

int32_t Rem(int32_t a, int32_t b) { return a % b; }   // the dividend's sign, as C++ gives

// Either flag alone removes both radius lines from the outline.
bool IsWedge(const ElementRec* e) { return !(e->flags & (kElemNoStartRadius | kElemNoEndRadius)); }
// Such an arc gets the whole ellipse as its bounds and leaves highlighting to ElementClass.
bool IsChartBack(const ElementRec* e) { return e->partId == kPartChartBackArc || e->partId == kPartChartBackArc2; }

// Adds a circular arc about the origin to the path through m, as Bezier
// pieces of at most a quarter turn; angles in radians, y up.
void AddCircleArc(gfx::CGPathRef path, const CGAffineTransform* m, double r, double a1, double a2) {
  double sweep = a2 - a1;
  // The 1e-9 keeps rounding from splitting an exact quarter turn in two: a ratio of 1.0000000001
  // still gives one piece, and a sweep of 270 degrees gives three. A zero sweep gives one piece of
  // no length.
  int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
  // k is the distance of a control point along the tangent as a share of the radius, about 0.5523
  // for a quarter turn. It takes the sign of step, so clockwise sweeps need no case of their own.
  double step = sweep / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    double s = a1 + i * step, e = s + step;
    // Only the curve is added. The path's current point must already lie at the start angle, so
    // both branches of MakeArcPath go there first.
    gfx::CGPathAddCurveToPoint(path, m, r * (std::cos(s) - k * std::sin(s)), r * (std::sin(s) + k * std::cos(s)),
                               r * (std::cos(e) + k * std::sin(e)), r * (std::sin(e) - k * std::cos(e)),
                               r * std::cos(e), r * std::sin(e));
  }
}

// The arc as a path in the port's Quartz coordinates, closed to the centre when wedge.
gfx::CGPathRef MakeArcPath(WindowRef window, const ElementRec* c, const Rect* port, bool wedge,
                           const CGAffineTransform* after) {
  ElementRec* e = const_cast<ElementRec*>(c);
  LargeRect box;
  // Radii can be negative while a new arc is being dragged out, so the box is built from their
  // absolute values.
  ArcToLRect(e->origin.v, e->origin.h, std::abs(ArcRadiusV(e)), std::abs(ArcRadiusH(e)), &box);
  CGRect r = LargeRectToCGRect(window, &box, port);
  double rx = r.size.width / 2.0, ry = r.size.height / 2.0;
  double centre[2];
  LargeToDoubleLocal(window, e->origin, centre);
  // Turns clockwise-from-top angles into the counter-clockwise-from-right ones that cos and sin
  // take: start 0 becomes 90 degrees and end 23040 becomes 0, a sweep of -90.
  double a1 = (90.0 - ArcStart(e) / 256.0) * kDegreesToRadians, a2 = (90.0 - ArcEnd(e) / 256.0) * kDegreesToRadians;
  double height = port->bottom - port->top;
  // The path is built as a circle of radius ry and stretched sideways by rx / ry. With ry zero the
  // ratio is replaced by 1 to avoid the division, and the path collapses onto the centre. The
  // vertical offset is subtracted from the port height because Quartz counts upwards.
  CGAffineTransform m = {CGFloat(ry != 0 ? rx / ry : 1.0), 0, 0, CGFloat(ry != 0 ? 1.0 : 0.0), CGFloat(centre[0]),
                         CGFloat(height - centre[1])};
  if (after) m = ConcatTransforms(m, *after);
  gfx::CGPathRef path = gfx::CGPathCreateMutable();
  if (wedge) {
    gfx::CGPathMoveToPoint(path, &m, 0, 0);
    gfx::CGPathAddLineToPoint(path, &m, std::cos(a1) * ry, std::sin(a1) * ry);
    AddCircleArc(path, &m, ry, a1, a2);
    gfx::CGPathAddLineToPoint(path, &m, 0, 0);
  } else {
    gfx::CGPathMoveToPoint(path, &m, std::cos(a1) * ry, std::sin(a1) * ry);
    AddCircleArc(path, &m, ry, a1, a2);
  }
  // The caller owns the path: CGDrawProc releases its own, and GetPathProc hands one on in its
  // record.
  return path;
}

struct ArcPath {
  gfx::CGContextRef context;
  gfx::CGPathRef path;
};
// Painting uses up a Quartz context's current path, so the fill and stroke helpers are given this
// callback, which can lay the path down again.
void BuildArc(void* data) {
  ArcPath* p = static_cast<ArcPath*>(data);
  gfx::CGContextBeginPath(p->context);
  gfx::CGContextAddPath(p->context, p->path);
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  if (e->flags & kElemArcHidden) return 1;
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e);
  // ShadowCall is handed this same routine and runs before the arc's own drawing, so what it
  // paints lies beneath the arc.
  if (g.shadow.kind == kShadowOffset) ShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  gfx::CGContextSaveGState(ctx);
  // The rotation goes into the context here, so the paths below are built unturned. GetPathProc
  // has no context and puts the turn into the path instead.
  RotateContextAboutCenterPoint(window, ctx, &q.portRect, WRotationToRealRotation(e->rotation),
                                CalcCenterOfRotation(e));
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  uint8_t bits = GetFillBits(&g, plain);
  if (bits & kFillHilite) SetHiliteFill(ctx);
  else if (bits & kFillPattern) SetFillPat(&g, ctx);
  // The fill takes the shape closed to the centre even when the outline is an open curve.
  ArcPath wedge = {ctx, MakeArcPath(window, e, &q.portRect, true, nullptr)};
  if (bits & (kFillHilite | kFillPattern)) FillInBothColours(ctx, g, BuildArc, &wedge);
  FillBlendOrPicture(window, e, ctx, bits, BuildArc, &wedge);
  // A wedge's outline shares the fill's path, so the release below compares the pointers to avoid
  // freeing one path twice.
  ArcPath outline = {ctx, IsWedge(e) ? wedge.path : MakeArcPath(window, e, &q.portRect, false, nullptr)};
  gfx::CGContextSaveGState(ctx);
  if (IsWedge(e)) gfx::CGContextSetMiterLimit(ctx, 1.5);
  gfx::CGContextSetLineJoin(ctx, gfx::kCGLineJoinRound);
  StrokeElementOutline(window, e, ctx, BuildArc, &outline, gfx::kCGPathStroke);
  gfx::CGContextRestoreGState(ctx);
  if (outline.path != wedge.path) gfx::CGPathRelease(outline.path);
  gfx::CGPathRelease(wedge.path);
  // The layer was begun inside the saved graphics state, so it has to end before that state is
  // restored.
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  // This waits for EndElementQuartz because the routine it is handed opens a Quartz session of its
  // own.
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  return 1;
}

int16_t GetPathProc(WindowRef window, ElementPathRecord* r) {
  ElementRec* e = r->element;
  // Cleared first, so a caller that gets 0 finds null and has nothing to release.
  r->path = nullptr;
  if (!e) return 0;
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  CGAffineTransform turn;
  GetElementRotationTransform(&turn, window, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
  r->path = MakeArcPath(window, e, &port, true, &turn);
  return 1;
}

// Needed after a change of radii or angles, since the rectangles are derived from them. The old
// rectangles are overwritten, so a caller that must redraw the old area saves or invalidates it
// beforehand.
void Rebound(WindowRef window, ElementRec* e) {
  SetArcElementBounds(e);
  UpdateLBounds(window, e);
}

// The arc's start and end points, turned as drawn.
void TurnedEnds(WindowRef window, ElementRec* e, LargePoint* start, LargePoint* end) {
  ArcEndPoint(ArcStart(e), ArcRadiusV(e), ArcRadiusH(e), e->origin.v, e->origin.h, start);
  ArcEndPoint(ArcEnd(e), ArcRadiusV(e), ArcRadiusH(e), e->origin.v, e->origin.h, end);
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  double degrees = WRotationToRealRotation(e->rotation);
  LargePoint centre = CalcCenterOfRotation(e);
  *start = RotateLPoint(start->v, start->h, window, degrees, centre, &port);
  *end = RotateLPoint(end->v, end->h, window, degrees, centre, &port);
}

int16_t HiliteProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  const ElementTableHeader* h = TableHeader(b->table);
  bool chartTable = h && h->chartPartTable == 1;
  // End-point handles appear only in a chart part table or while the element is being reshaped.
  // Outside reshaping the centre gets a handle as well.
  if (IsChartBack(e) || !(chartTable || (e->flags & kElemReshape)))
    return int16_t(ElementClass(kMsgHilite, intptr_t(window), intptr_t(b)));
  LargePoint start, end;
  TurnedEnds(window, e, &start, &end);
  HilitePoint(start.v, start.h, kHandleSquare, b->erase != 0);
  HilitePoint(end.v, end.h, kHandleSquare, b->erase != 0);
  if (!(e->flags & kElemReshape)) HilitePoint(e->origin.v, e->origin.h, kHandleSquare, b->erase != 0);
  return 1;
}

int16_t SetupProc(TrackerRec* t) {
  ElementRec& f = t->feedback;
  // A new arc begins with zero radii at the top left of the tracker's rectangle, and SizeProc
  // grows it from there.
  f.origin = LargePoint{t->previousRect.top, t->previousRect.left};
  f.bounds = f.defining = t->previousRect;
  ArcRadiusH(&f) = ArcRadiusV(&f) = ArcStart(&f) = 0;
  ArcEnd(&f) = kQuarterTurn;
  f.kind = kKindArc;
  return 1;
}

// The radii scaled as the frame from o to n; the centre mapped the same way.
void ScaleArc(ElementRec* e, LargePoint centre, int32_t rv, int32_t rh, const LargeRect* o, const LargeRect* n) {
  MapLPoint(&centre, o, n);
  // MapLPoint works on points, so the radii are expressed as a point measured from the old frame's
  // corner and measured again from the new one. With the frame widened from 100 to 200, a
  // horizontal radius of 40 becomes 80.
  LargePoint corner = {o->top + rv, o->left + rh};
  MapLPoint(&corner, o, n);
  e->origin = centre;
  ArcRadiusH(e) = corner.h - n->left;
  ArcRadiusV(e) = corner.v - n->top;
}

int16_t SizeProc(WindowRef window, TrackerRec* t) {
  ElementRec& f = t->feedback;
  int32_t dv = t->currentPoint.v - t->previousPoint.v, dh = t->currentPoint.h - t->previousPoint.h;
  if (t->creating) {
    f.bounds.bottom += dv, f.bounds.right += dh;
    f.defining.bottom += dv, f.defining.right += dh;
    // The centre follows the mouse vertically but stays at the click horizontally. Dragging from
    // (0, 0) to v 30, h 50 gives centre (30, 0) and radii 30 and 50, so the first quarter runs
    // from the click to the mouse.
    f.origin.v += dv;
    ArcRadiusH(&f) += dh, ArcRadiusV(&f) += dv;
    int32_t rh = ArcRadiusH(&f), rv = ArcRadiusV(&f);
    // The signs of the radii tell the drag direction and so pick the quarter that joins click and
    // mouse. With either radius zero no case applies, and start equals end until a later step
    // gives both a sign.
    int32_t start = ArcEnd(&f), end = ArcEnd(&f);
    if (rh > 0 && rv > 0) start = 0, end = kQuarterTurn;
    else if (rh > 0 && rv < 0) start = kQuarterTurn, end = 2 * kQuarterTurn;
    else if (rh < 0 && rv < 0) start = 2 * kQuarterTurn, end = 3 * kQuarterTurn;
    else if (rh < 0 && rv > 0) start = 3 * kQuarterTurn, end = kFullTurn;
    ArcStart(&f) = start, ArcEnd(&f) = end;
  } else if (t->move) {
    f.origin.v += dv, f.origin.h += dh;
  } else {
    // Scaling starts from the element as it was when the drag began, so rounding does not build up
    // from step to step.
    LargeRect n = t->rect, o = t->starting.bounds;
    NormalLRect(&n);
    ScaleArc(&f, t->starting.origin, ArcRadiusV(&t->starting), ArcRadiusH(&t->starting), &o, &n);
    f.defining = n;
  }
  UpdateLBounds(window, &f);
  return 1;
}

int16_t CreateProc(WindowRef window, TrackerRec* t) {
  Handle table = WindowElementTable(window);
  int16_t n = NewElement(window, &table);
  if (n < 0) return 0;
  ElementRec* e = ElementAt(table, n);
  ElementRec& f = t->feedback;
  e->kind = f.kind;
  e->classProc = f.classProc;
  e->defining = f.defining;
  // The signs served only to pick the quarter; the stored element gets positive radii, which
  // SetArcElementBounds relies on.
  ArcRadiusH(e) = std::abs(ArcRadiusH(&f));
  ArcRadiusV(e) = std::abs(ArcRadiusV(&f));
  ArcStart(e) = ArcStart(&f), ArcEnd(e) = ArcEnd(&f);
  e->origin = f.origin;
  e->flags |= kElemNewArcFlags;
  Rebound(window, e);
  InvalLRect(window, &e->bounds);
  // The answer is the element number plus one, so element 0 gives 1 and 0 is left to mean failure.
  return int16_t(n + 1);
}

int16_t OffsetProc(TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  int32_t dv = r->tracker->currentPoint.v - r->tracker->previousPoint.v;
  int32_t dh = r->tracker->currentPoint.h - r->tracker->previousPoint.h;
  // A shift leaves radii and angles alone, so moving both rectangles and the centre by the same
  // amounts is enough and Rebound is not needed.
  OffsetLRect(&e->bounds, dh, dv);
  OffsetLRect(&e->defining, dh, dv);
  e->origin.v += dv, e->origin.h += dh;
  return 1;
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  // Kept because Rebound replaces the bounds, and both the vacated and the new area have to be
  // redrawn.
  LargeRect old = e->bounds;
  const ElementRec& f = r->tracker->feedback;
  e->defining = f.defining;
  e->origin = f.origin;
  // The raw field names mislead for an arc: startAngle holds the horizontal radius, arcAngle the
  // vertical one, and kindData120 and kindData124 the start and end angles.
  ArcRadiusH(e) = f.startAngle, ArcRadiusV(e) = f.arcAngle;
  ArcStart(e) = f.kindData120, ArcEnd(e) = f.kindData124;
  Rebound(window, e);
  InvalXRect(window, &e->bounds);
  InvalXRect(window, &old);
  return 1;
}

int16_t GroupResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  // These frames come from the tracker, not from this arc's bounds, so the arc keeps its relative
  // place within the group.
  LargeRect o = r->tracker->previousRect, n = r->tracker->rect;
  NormalLRect(&n);
  ScaleArc(e, e->origin, ArcRadiusV(e), ArcRadiusH(e), &o, &n);
  Rebound(window, e);
  return 1;
}

int16_t RotateProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  if (!e) return 0;
  int16_t code = b->messageWord;
  int32_t start = ArcStart(e), end = ArcEnd(e);
  // Codes below kRotateFree are fixed turns and flips that rewrite centre and angles. Other codes
  // are stored as the element's rotation, and centre and radii stay as they are.
  if (code < kRotateFree) {
    LargeRect target;
    MakeRotateRect(&b->rotationFrame, &target, code);
    MapRotate(&e->origin, &b->rotationFrame, &target, code);
    switch (code) {
      case kRotateRight: start += kQuarterTurn, end += kQuarterTurn; break;
      case kRotateLeft: start -= kQuarterTurn, end -= kQuarterTurn; break;
      // A mirror image reverses the direction, so the ends change places to stay clockwise: 0 to
      // 90 degrees becomes 90 to 180 here and -90 to 0 in the horizontal flip. The pair is built
      // from the old values before either variable is written.
      case kFlipVertical: std::tie(start, end) = std::make_pair(2 * kQuarterTurn - end, 2 * kQuarterTurn - start); break;
      case kFlipHorizontal: std::tie(start, end) = std::make_pair(-end, -start); break;
      default: break;
    }
    // A quarter turn exchanges the radii, or a flat arc would stay flat the wrong way.
    if (code == kRotateRight || code == kRotateLeft) std::swap(ArcRadiusH(e), ArcRadiusV(e));
  } else {
    e->rotation = uint16_t(code);
  }
  ArcStart(e) = start, ArcEnd(e) = end;
  // The old area must be invalidated while the bounds still describe it.
  InvalXRect(window, &e->bounds);
  MakeNiceAngles(e);
  Rebound(window, e);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t EditProc(WindowRef window, const EditMessageRecord* r) {
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, r->elementNumber);
  if (!e) return 1;
  LargePoint start, end;
  TurnedEnds(window, e, &start, &end);
  TrackerRec t;
  NewTrackerObject(&t);
  // Tells ESizeProc which end to move: 1 for the end point, 0 for the start point. Only the end
  // handle is tested, so it wins where both handles coincide.
  t.creationWord = CheckHandle(window, r->click, end) ? 1 : 0;
  t.previousPoint = t.currentPoint = r->click;
  t.noGrid = 1;
  t.starting = *e;
  ElementRec& f = t.feedback;
  f.defining = e->defining;
  f.origin = e->origin;
  f.rotation = e->rotation;
  ArcStart(&f) = ArcStart(e), ArcEnd(&f) = ArcEnd(e);
  ArcRadiusH(&f) = ArcRadiusH(e), ArcRadiusV(&f) = ArcRadiusV(e);
  // Sends the drag's size messages to ESizeProc, while other messages except the track query still
  // reach ArcClass.
  f.classProc = procs::RefOf(EditArcClass);
  if (!TrackMouse(window, &t)) return 1;
  // The element is looked up again after the drag because the earlier pointer may no longer be
  // good. A cancelled drag leaves the stored element untouched.
  e = ElementAt(table, r->elementNumber);
  if (!e) return 1;
  ArcStart(e) = ArcStart(&f), ArcEnd(e) = ArcEnd(&f);
  InvalXRect(window, &e->bounds);
  Rebound(window, e);
  InvalXRect(window, &e->bounds);
  return 1;
}

// One step of the end-point drag: the angle of the ellipse point towards the mouse.
int16_t ESizeProc(WindowRef window, TrackerRec* t) {
  ElementRec& f = t->feedback;
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  // The angles are stored unturned, so the mouse position is first turned back by the element's
  // rotation.
  LargePoint p = RotateLPoint(t->currentPoint.v, t->currentPoint.h, window, -WRotationToRealRotation(f.rotation),
                              CalcCenterOfRotation(&f), &port);
  // Weighting each distance with the other radius gives the ellipse's own angle, not that of the
  // straight line to the mouse. With rv 100 and rh 200, a mouse 200 right and 100 above the centre
  // gives equal products, so 45 degrees or 11520. The divisions by 256 cancel out.
  double y = (ArcRadiusV(&f) / 256.0) * ((p.h - f.origin.h) / 256.0);
  double x = (ArcRadiusH(&f) / 256.0) * ((f.origin.v - p.v) / 256.0);
  int32_t angle = int32_t(46080.0 * std::atan2(y, x) / kPi);
  // atan2 answers -180 to 180 degrees, so a mouse straight left of the centre gives -23040, which
  // becomes 69120.
  if (angle < 0) angle += kFullTurn;
  if (t->creationWord == 1) ArcEnd(&f) = angle;
  else ArcStart(&f) = angle;
  MakeNiceAngles(&f);
  return 1;
}

}  // namespace

void ArcToLRect(int32_t v, int32_t h, int32_t rv, int32_t rh, LargeRect* out) {
  SetLRect(out, v - rv, h - rh, v + rv, h + rh);
}

void ArcEndPoint(int32_t angle, int32_t rv, int32_t rh, int32_t v, int32_t h, LargePoint* out) {
  // Converts to the mathematical angle, and v is subtracted below because it grows downwards.
  // Angle 0 gives 90 degrees and the topmost point; 23040 gives 0 and the rightmost point.
  double theta = Rem(kFullTurn - angle + kQuarterTurn, kFullTurn) / 256.0 * kPi / 180;
  out->h = h + int32_t(std::cos(theta) * rh);
  out->v = v - int32_t(std::sin(theta) * rv);
}

void MakeNiceAngles(ElementRec* e) {
  if (ArcStart(e) == 0 && ArcEnd(e) == kFullTurn) return;
  int32_t s = Rem(ArcStart(e), kFullTurn), f = Rem(ArcEnd(e), kFullTurn);
  // Equal angles mean a whole turn and not an empty arc: 90 and 90 degrees become 90 and 450.
  // Dragging one end onto the other therefore completes the ellipse.
  if (s == f) f += kFullTurn;
  // Moves the start back a turn when the arc passes the top: 270 to 90 degrees becomes -90 to 90,
  // so a stored start may be negative.
  if (s > f) s -= kFullTurn;
  if (f - s > kFullTurn) s += kFullTurn;
  ArcStart(e) = s, ArcEnd(e) = f;
}

void SetArcElementBounds(ElementRec* e) {
  int32_t start = ArcStart(e), end = ArcEnd(e);
  int32_t a = std::min(start, end), b = std::max(start, end);
  int32_t rv = ArcRadiusV(e), rh = ArcRadiusH(e);
  LargeRect whole, box;
  ArcToLRect(e->origin.v, e->origin.h, rv, rh, &whole);
  LargePoint pa, pb;
  ArcEndPoint(a, rv, rh, e->origin.v, e->origin.h, &pa);
  ArcEndPoint(b, rv, rh, e->origin.v, e->origin.h, &pb);
  // The box starts from the centre, since the fill reaches it even when no radius lines are drawn.
  // The element's rotation plays no part here.
  LPtoLRect(&box, e->origin, pa);
  UnionPtLRect(pb.v, pb.h, &box);
  // From three quarter turns up the whole ellipse is taken, even if the arc stops short of one
  // side, as 45 to 315 degrees does at the top.
  if (IsChartBack(e) || std::abs(start - end) >= 3 * kQuarterTurn) {
    box = whole;
  } else {
    int32_t midV = (whole.top + whole.bottom) / 2, midH = (whole.left + whole.right) / 2;
    // Listed clockwise from the top, so that entry q lies at q quarter turns. The end points alone
    // are not enough: an arc from 45 to 135 degrees bulges to the rightmost point between them.
    const LargePoint extremes[4] = {{whole.top, midH}, {midV, whole.right}, {whole.bottom, midH}, {midV, whole.left}};
    for (int q = 0; q < 4; ++q)
      if (IsCWBetween(start, q * kQuarterTurn, end)) UnionPtLRect(extremes[q].v, extremes[q].h, &box);
  }
  e->bounds = e->defining = box;
}

void SetArcBounds(Handle table, int16_t n) {
  if (ElementRec* e = ElementAt(table, n)) SetArcElementBounds(e);
}

Handle MakeArcBezier(const ElementRec* c) {
  ElementRec* e = const_cast<ElementRec*>(c);
  LargeRect box;
  ArcToLRect(e->origin.v, e->origin.h, std::abs(ArcRadiusV(e)), std::abs(ArcRadiusH(e)), &box);
  // Ordered angles and absolute radii let this take an element whose ends are reversed or whose
  // radii are negative.
  return CalcDrawSlice(box, std::min(ArcStart(e), ArcEnd(e)), std::max(ArcStart(e), ArcEnd(e)), kQuarterTurn);
}

int32_t ArcClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgElementCreate: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgEdit: return EditProc(window, reinterpret_cast<const EditMessageRecord*>(parameter));
    case kMsgHilite: return HiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSize: return SizeProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgOffset: return OffsetProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSetup: return SetupProc(reinterpret_cast<TrackerRec*>(parameter));
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return GroupResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgRotate: return RotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    // Answered without changing the arc, so the message does not reach ElementClass.
    case kMsgAlignToGrid: return 1;
    case kMsgGetPath: return GetPathProc(window, reinterpret_cast<ElementPathRecord*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}

// Serves only as the feedback's class during an end-point drag started by EditProc. What it does
// not answer itself goes to ArcClass, so the feedback is drawn like an ordinary arc.
int32_t EditArcClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgTrackQuery) return 0;
  if (message == kMsgSize) return ESizeProc(WindowRef(object), reinterpret_cast<TrackerRec*>(parameter));
  return ArcClass(message, object, parameter);
}
