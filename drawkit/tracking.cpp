// Mouse tracking of elements. See tracking.h.
#include "drawkit/tracking.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"

TrackerRec* CurrentTracker = nullptr;
int16_t specialTrackerBreak = 0;
int16_t PolyMode = 0;

namespace {

TrackingServices gServices = {};

constexpr int16_t kTrackingCursor = 1002;
constexpr int16_t kFeedbackMargin = 16;   // pixels around the feedback that are redrawn
constexpr uint16_t kCommandAlone = 0x100, kShiftAlone = 0x200, kOptionDown = 0x800;

void ShowTrackingCursor() {
  Stop_Watch(ev::kThemeArrowCursor);
  ev::SetCursorResource(kTrackingCursor);
}

Rect ActiveRect(WindowRef window) {
  Rect r = {0, 0, 0, 0};
  if (HasEntry(gServices, &TrackingServices::activeRect)) {
    CallEntry(gServices, &TrackingServices::activeRect, window, &r);
  } else if (const LargeWindowView* v = GetWindowView(window)) {
    r = v->drawingArea;
  }
  return r;
}

Rect DrawingArea(WindowRef window) {
  const LargeWindowView* v = GetWindowView(window);
  return v ? v->drawingArea : ActiveRect(window);
}

Point WindowMouse(WindowRef window) {
  Point p;
  if (HasEntry(gServices, &TrackingServices::mouse)) {
    CallEntry(gServices, &TrackingServices::mouse, window, &p);
  } else {
    Point global;
    ev::GetGlobalMouse(&global);
    p = win::GlobalToLocal(window, global);
  }
  return p;
}

void ClipToWholePort(WindowRef window) {
  gfx::Port port = win::GetWindowPort(window);
  if (!gfx::IsPort(port)) return;
  gfx::SetPort(port);
  gfx::ClipRect(wideOpen);
}

// Invalidates r (large), normalised, grown by the feedback margin, limited
// to limit (pixels).
void InvalFeedback(WindowRef window, const LargeRect& r, const Rect& limit) {
  LargeRect n = r;
  NormalLRect(&n);
  Rect pixels;
  LargeRectToRect(window, &n, &pixels);
  gfx::InsetRect(&pixels, -kFeedbackMargin, -kFeedbackMargin);
  Rect target;
  if (gfx::SectRect(pixels, limit, &target)) win::InvalWindowRect(window, target);
}

int16_t SendFeedback(TrackerRec* t, int16_t message, WindowRef window, intptr_t parameter) {
  return SendElementMessage(&t->feedback, message, window, parameter);
}

// Draws the feedback element with message (45 or 137) on the window, clipped to the active rectangle.
void DrawFeedback(WindowRef window, TrackerRec* t, ElementRec* element, int16_t message, bool xorMode) {
  gfx::Port port = win::GetWindowPort(window);
  if (!gfx::IsPort(port)) return;
  gfx::SetPort(port);
  gfx::ClipRect(ActiveRect(window));
  if (xorMode) gfx::PenMode(gfx::patXor);
  SendElementMessage(&t->feedback, message, window, intptr_t(element));
  gfx::PenNormal();
  gfx::ClipRect(wideOpen);
}

void ForceUpdate(WindowRef window) {
  if (HasEntry(gServices, &TrackingServices::forceUpdate))
    CallEntry(gServices, &TrackingServices::forceUpdate, window);
  else
    win::UpdateWindowNow(window);
}

void ClearGuides(WindowRef window) {
  CallEntry(gServices, &TrackingServices::clearGuides, window);
}

// Reads the mouse into the current point: grid, then the constraints.
void ReadPoint(WindowRef window, TrackerRec* t, int8_t* mode, Point* mouse, bool* left) {
  *mouse = WindowMouse(window);
  if (t->leaveTest && t->leaveTest(window, *mouse)) *left = true;
  LocalToLarge(window, *mouse, &t->currentPoint);
  if (!t->noGrid) CallEntry(gServices, &TrackingServices::snapToGrid, window, &t->currentPoint);
  uint16_t keys = GetModKeys();
  if (*mode == kTrackFree) {
    int32_t dh = t->currentPoint.h - t->previousPoint.h, dv = t->currentPoint.v - t->previousPoint.v;
    if (keys == kShiftAlone && !t->proportional) {
      *mode = kTrackSquare;
      t->constrained = 1;
    } else if ((dh || dv) && keys == kCommandAlone && !t->noAxisLock) {
      *mode = std::abs(dh) > std::abs(dv) ? kTrackHorizontal : kTrackVertical;
    }
  }
  if (*mode == kTrackHorizontal) t->currentPoint.v = t->previousPoint.v;
  if (*mode == kTrackVertical) t->currentPoint.h = t->previousPoint.h;
  if (keys & kOptionDown) t->noGrid = 1;
}

// Starts a run: flags, cursor, guides, the start point, the class's own-feedback answer.
bool BeginTracking(WindowRef window, TrackerRec* t) {
  if (GetModKeys() & kOptionDown) t->noGrid = 1;
  if (!t->keepCursor && !t->move && !t->noGrid) ShowTrackingCursor();
  ClearGuides(window);
  CurrentTracker = t;
  t->currentPoint = t->previousPoint;
  t->startPoint = t->previousPoint;
  t->feedback.flags |= kElemTracking;
  return SendFeedback(t, kMsgTrackQuery, window, intptr_t(&t->feedback)) != 0;
}

void StopTracking(WindowRef window, TrackerRec* t) {
  t->feedback.flags &= ~kElemTracking;
  CurrentTracker = nullptr;
  ClipToWholePort(window);
  StandardGraphics(nullptr);
}

// The move-mode rule: a move released outside the window goes back to its start.
void BackWhenOutside(WindowRef window, TrackerRec* t, bool moved) {
  if (!t->move || !moved || !t->leaveHook) return;
  gfx::Port port = win::GetWindowPort(window);
  if (!gfx::IsPort(port)) return;
  Rect bounds;
  {
    const gfx::OwnedRgn visible = gfx::NewOwnedRgn();
    gfx::GetPortVisibleRegion(port, visible.Get());
    bounds = gfx::GetRegionBounds(visible.Get());
  }
  Point p;
  LargeToLocal(window, t->currentPoint, &p);
  if (!gfx::PtInRect(p, bounds)) t->currentPoint = t->startPoint;
}

}  // namespace

void SetTrackingServices(const TrackingServices* services) {
  gServices = services ? *services : TrackingServices{};
}
const TrackingServices& GetTrackingServices() { return gServices; }

void MakePlainGraphic(GraphicElement* g) {
  std::memset(g, 0, sizeof *g);
  g->fillPattern = 1;
  g->linePattern = 7;
  g->fillForeColor = g->lineForeColor = 1;
  g->fillBackColor = g->lineBackColor = 0;
  g->penWidth = 64;
}

void NewTrackerObject(TrackerRec* t) {
  *t = {};
  MakePlainGraphic(&t->feedback.attr.graphic);
}

int16_t LPointToRectQuad(const LargePoint* p, const LargeRect* r) {
  bool left = p->h < (r->left + r->right) / 2;
  bool top = p->v < (r->top + r->bottom) / 2;
  if (left) return top ? 0 : 2;
  return top ? 1 : 3;
}

bool EditingComplexObject(const TrackerRec* t) {
  ProcRef c = t->feedback.classProc;
  if (PolyMode) return true;
  if (!c) return false;
  return c == gServices.editArcClass || c == gServices.editBezierClass || c == gServices.editRRectClass ||
         c == gServices.dragRgnClass;
}

void ResizeTracker(WindowRef, TrackerRec* t) {
  int32_t H = t->currentPoint.h - t->previousPoint.h, V = t->currentPoint.v - t->previousPoint.v;
  t->previousRect = t->rect;
  LargeRect& r = t->rect;
  if (t->move) {
    OffsetLRect(&r, H, V);
    return;
  }
  switch (t->handle) {
    case kPullTopLeft:
    case kCreateTopLeft: r.top += V, r.left += H; break;
    case kPullTopRight: r.top += V, r.right += H; break;
    case kPullBottomLeft: r.bottom += V, r.left += H; break;
    default: r.bottom += V, r.right += H; break;
  }
}

void MakeSquare(TrackerRec* t) {
  LargeRect r = t->rect;
  int32_t side = std::min(r.right - r.left, r.bottom - r.top);
  switch (t->handle) {
    case kPullTopLeft: r.left = r.right - side, r.top = r.bottom - side; break;
    case kPullTopRight: r.right = r.left + side, r.top = r.bottom - side; break;
    case kPullBottomLeft: r.left = r.right - side, r.bottom = r.top + side; break;
    case kPullBottomRight: r.right = r.left + side, r.bottom = r.top + side; break;
    default: break;
  }
  t->feedback.defining = r;
}

void MakeProportional(TrackerRec* t) {
  const LargeRect& o = t->starting.bounds;
  const LargeRect& r = t->rect;
  double ow = o.right - o.left, oh = o.bottom - o.top;
  double rw = r.right - r.left, rh = r.bottom - r.top;
  double scale;
  if (std::abs(rw) < std::abs(rh)) scale = ow != 0 ? rw / ow : 1.0;
  else scale = oh != 0 ? rh / oh : 1.0;
  int32_t w = int32_t(ow * scale), h = int32_t(oh * scale);
  LargeRect n = o;
  switch (t->handle) {
    case kPullTopLeft: n.left = o.right - w, n.top = o.bottom - h; break;
    case kPullTopRight: n.right = o.left + w, n.top = o.bottom - h; break;
    case kPullBottomLeft: n.left = o.right - w, n.bottom = o.top + h; break;
    case kPullBottomRight: n.right = o.left + w, n.bottom = o.top + h; break;
    default: n = r; break;
  }
  t->feedback.defining = n;
}

int16_t TrackMouse(WindowRef window, TrackerRec* t) {
  int8_t mode = t->initialMode;
  bool own = BeginTracking(window, t);
  Rect active = ActiveRect(window);
  if (t->drawAtStart) DrawFeedback(window, t, &t->feedback, kMsgElementDraw, false);
  bool moved = false, left = false;
  Point mouse = {0, 0};
  for (;;) {
    if (!EqualLargePoint(&t->currentPoint, &t->previousPoint)) {
      if (t->move && !moved) ShowTrackingCursor();
      // Erase what is shown: the rectangle, which the step makes the previous one.
      if (own) SendFeedback(t, kMsgElementInvalidate, window, intptr_t(&t->feedback));
      else if (!EditingComplexObject(t)) InvalFeedback(window, t->rect, DrawingArea(window));
      ResizeTracker(window, t);
      moved = true;
      SendFeedback(t, kMsgSize, window, intptr_t(t));
      CallEntry(gServices, &TrackingServices::drawGuides, window, &t->rect);
      CallEntry(gServices, &TrackingServices::showSize, window, t);
      if (t->afterResize) t->afterResize(t);
      if (left) {
        if (!t->leaveHook || t->leaveHook(window, t, mouse, 1)) {
          StopTracking(window, t);
          return 0;
        }
        left = false;
      }
      if (own) SendFeedback(t, kMsgElementInvalidate, window, intptr_t(&t->feedback));
      else if (EditingComplexObject(t)) win::InvalWindowRect(window, DrawingArea(window));
      else InvalFeedback(window, t->rect, active);
      if (t->afterMove) t->afterMove(window, t);
      t->previousPoint = t->currentPoint;
      ForceUpdate(window);
    }
    if (!ev::StillDown()) break;
    StandardGraphics(nullptr);
    ClipToWholePort(window);
    ReadPoint(window, t, &mode, &mouse, &left);
  }
  BackWhenOutside(window, t, moved);
  if ((t->drawAtStart || moved) && !t->noFinalInvalidation) InvalFeedback(window, t->rect, DrawingArea(window));
  StopTracking(window, t);
  ClearGuides(window);
  return EqualLargePoint(&t->currentPoint, &t->startPoint) ? 0 : 1;
}

int16_t TrackTable(WindowRef window, TrackerRec* t) {
  int8_t mode = t->initialMode;
  BeginTracking(window, t);
  LargeRect startRect = t->rect;
  DrawFeedback(window, t, &t->feedback, kMsgElementInvalidate, true);
  bool moved = false, left = false;
  Point mouse = {0, 0};
  ev::EventRecord event;
  while (!ev::EventAvail(ev::kMouseUpMask, &event) && ev::StillDown()) {
    StandardGraphics(nullptr);
    ClipToWholePort(window);
    LargePoint before = t->currentPoint;
    ReadPoint(window, t, &mode, &mouse, &left);
    if (EqualLargePoint(&t->currentPoint, &before)) continue;
    // The previous point stays at the start: each step applies the whole
    // displacement to the starting rectangle.
    ElementRec shown = t->feedback;
    t->rect = startRect;
    ResizeTracker(window, t);
    moved = true;
    SendFeedback(t, kMsgSize, window, intptr_t(t));
    if (t->afterResize) t->afterResize(t);
    if (left) {
      if (!t->leaveHook || t->leaveHook(window, t, mouse, 1)) {
        DrawFeedback(window, t, &shown, kMsgElementInvalidate, true);
        StopTracking(window, t);
        return 0;
      }
      left = false;
    }
    if (!EqualLargeRect(&shown.defining, &t->feedback.defining)) {
      DrawFeedback(window, t, &shown, kMsgElementInvalidate, true);
      DrawFeedback(window, t, &t->feedback, kMsgElementInvalidate, true);
    }
    if (t->afterMove) t->afterMove(window, t);
  }
  DrawFeedback(window, t, &t->feedback, kMsgElementInvalidate, true);   // the outline goes
  BackWhenOutside(window, t, moved);
  StopTracking(window, t);
  return EqualLargePoint(&t->currentPoint, &t->startPoint) ? 0 : 1;
}

int16_t AreWeInAnotherWindow(WindowRef window, Point local) {
  gfx::Port port = win::GetWindowPort(window);
  if (gfx::IsPort(port)) {
    const gfx::OwnedRgn visible = gfx::NewOwnedRgn();
    gfx::GetPortVisibleRegion(port, visible.Get());
    if (gfx::PtInRgn(local, visible.Get())) return 0;
  }
  Point global = win::LocalToGlobal(window, local);
  WindowRef under = 0;
  if (HasEntry(gServices, &TrackingServices::programWindowAt))
    under = CallEntry(gServices, &TrackingServices::programWindowAt, global);
  else
    win::FindWindow(global, &under);
  if (under && under == window) return 0;
  if (under && (CallEntry(gServices, &TrackingServices::isLibraryWindow, under) ||
                CallEntry(gServices, &TrackingServices::isDrawOrBackWindow, under)))
    return 1;
  return specialTrackerBreak ? 1 : 0;
}

int16_t DragIntoWindow(WindowRef window, TrackerRec* t, Point global) {
  t->leaveHook = nullptr;
  LocalToLarge(window, win::GlobalToLocal(window, global), &t->currentPoint);
  if (!t->noGrid) CallEntry(gServices, &TrackingServices::snapToGrid, window, &t->currentPoint);
  ResizeTracker(window, t);
  SendFeedback(t, kMsgSize, window, intptr_t(t));
  t->previousPoint = t->currentPoint;
  t->previousRect = t->rect;
  return TrackMouse(window, t);
}

void SaveGlobals(TrackingGlobals* save) { save->whatWindow = whatWindow; }
void RestoreGlobals(const TrackingGlobals* save) { whatWindow = save->whatWindow; }
