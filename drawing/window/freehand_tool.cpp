// Sampling, thinning and the element of a freehand stroke (see freehand_tool.h).
#include "drawing/window/freehand_tool.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "drawkit/element_bounds.h"
#include "drawing/elements/bezier_class.h"
#include "drawkit/freehand.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_state.h"

namespace {

// "The drawing could not be changed", the context of a failure's message.
constexpr int16_t kDrawingErrorContext = 21;

// DoFreehand empties this at the start and again on its ways out, and PutAPoint appends to it, so
// only one stroke can be sampled at a time.
std::vector<LargePoint> gStroke;   // the sample buffer of the stroke being drawn

// The direction from b to a, measured from the v axis and truncated to -87..87. A segment running
// right from a to b gives -43, one running left 43. Subtracting in double keeps distant points
// from overflowing.
int16_t Direction(const LargePoint& a, const LargePoint& b) {
  return int16_t(std::trunc(std::atan2(double(a.h) - b.h, double(a.v) - b.v) * kDirectionScale));
}

Handle PointsHandle(const std::vector<LargePoint>& points) {
  Handle h = mem::NewHandle(int32_t(points.size() * sizeof(LargePoint)));
  if (h && !points.empty()) std::memcpy(*h, points.data(), points.size() * sizeof(LargePoint));
  return h;
}

LargePoint MouseNow(WindowRef window) {
  Point local;
  win::GetMouse(&local);
  LargePoint p;
  LocalToLarge(window, local, &p);
  return p;
}

}  // namespace


// Widens before multiplying, since 46341 squared no longer fits 32 bits.
int64_t LSquare(int32_t value) { return int64_t(value) * value; }

// A failed allocation becomes 0 here, and DoFreehand then leaves its last point alone and tries
// again with a later sample.
int16_t PutAPoint(const LargePoint* point) {
  try {
    gStroke.push_back(*point);
  } catch (...) {
    return 0;
  }
  return 1;
}

// Later points are joined to wherever the pen stands, so the stroke's first call must pass a
// nonzero first.
void DrawAPoint(WindowRef window, LargePoint point, int16_t first) {
  Point local;
  LargeToLocal(window, point, &local);
  if (first) gfx::MoveTo(local.h, local.v);
  else gfx::LineTo(local.h, local.v);
}

int16_t CalcCurvature(int16_t a, int16_t b) {
  int16_t d = int16_t(a - b);
  if (d >= 89) return int16_t(kFullTurn - d);
  if (d < -88) return int16_t(d + kFullTurn);
  return d;
}

// The caller must go on with the returned handle only: it is either the input itself, also when
// memory for the copy runs out, or a new one that replaces the freed input.
Handle FilterPts(Handle points, int16_t count) {
  if (count <= 6 || mem::GetSize(points) < int32_t(count * sizeof(LargePoint))) return points;
  const LargePoint* p = reinterpret_cast<const LargePoint*>(*points);
  int32_t n = count - 1;
  std::vector<LargePoint> kept{p[0]};
  int16_t reference = Direction(p[0], p[1]);
  int16_t previous = CalcCurvature(Direction(p[1], p[2]), reference);
  int32_t last = 0;
  // Compares the turns of neighbouring segments against a common reference direction. A jump of 5
  // units, about 10 degrees, makes a corner if the last one is more than six samples back. The
  // earliest is at i = 7, which keeps points 3 and 6.
  for (int32_t i = 3; i <= n - 1; ++i) {
    int16_t turn = CalcCurvature(Direction(p[i - 1], p[i]), reference);
    if (std::abs(turn - previous) >= 5 && last < i - 6) {
      kept.push_back(p[(i - 1 + last) / 2]);
      kept.push_back(p[i - 1]);
      reference = Direction(p[i - 1], p[i]);
      last = i - 1;
    }
    // After a corner this still holds a turn from the old reference. The six-sample gap keeps it
    // from deciding anything before it is replaced by one from the new reference.
    previous = turn;
  }
  kept.push_back(p[n]);
  Handle out = PointsHandle(kept);
  if (!out) return points;
  mem::DisposeHandle(points);
  return out;
}

// On -1 the fitted handle still belongs to the caller; on success the element holds it.
int16_t CreateFreeBezier(WindowRef window, Handle fitted) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return -1;
  Handle table(s->elementTable);
  int16_t n = NewElement(window, &table);
  // NewElement may have changed the table handle, so it is stored back before the result is
  // tested, through a freshly fetched state pointer.
  if ((s = WindowStatePtr(window))) s->elementTable = table.ref;
  ElementRec* e = ElementAt(table, n);
  if (n < 0 || !e) return -1;
  e->kind = kKindBezier;
  e->classProc = procs::RefOf(BezierClass);
  e->flags |= kElemSelected;
  e->data = fitted;
  e->origin = LargePoint{0, 0};
  SetBezierBounds(window, table, n);
  if ((e = ElementAt(table, n))) {
    LargeRect bounds = e->bounds;
    InvalXRect(window, &bounds);
  }
  return n;
}

void DoFreehand(WindowRef window, Point localClick) {
  LargePoint current;
  LocalToLarge(window, localClick, &current);
  gStroke.clear();
  PutAPoint(&current);
  LargePoint last = current;
  DrawAPoint(window, current, 1);
  int16_t count = 1;
  while (ev::StillDown()) {
    // Distance is taken from the last kept sample, not the last mouse position, so slow movement
    // adds up until it reaches 1536 units.
    if (!EqualLargePoint(&current, &last) &&
        LSquare(current.v - last.v) + LSquare(current.h - last.h) >= kSampleDistanceSquared) {
      if (PutAPoint(&current)) {
        ++count;
        last = current;
        DrawAPoint(window, current, 0);
      }
    }
    current = MouseNow(window);
  }
  // A click, or a drag too short for a second sample, makes no element.
  if (count == 1) {
    gStroke.clear();
    return;
  }
  // The release point is added whatever its distance, so the stroke ends where the mouse was let
  // go.
  current = MouseNow(window);
  if (PutAPoint(&current)) {
    ++count;
    DrawAPoint(window, current, 0);
  }
  Handle points = PointsHandle(gStroke);
  gStroke.clear();
  if (!points) return;
  Handle fitted;
  // FilterPts may have freed points, so only thinned is used from here; it is released on both
  // ways out.
  const mem::OwnedHandle thinned{FilterPts(points, count)};
  if (const OSErr err = thinned ? Pt2Bez(thinned.Get(), &fitted) : OSErr(kMemFullErr)) {
    // No curve: the stroke's dots go, and the user is told why.
    win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    ShowError(kDrawingErrorContext, err);
    return;
  }
  if (CreateFreeBezier(window, fitted) < 0) mem::DisposeHandle(fitted);
}
