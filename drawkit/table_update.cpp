// Drawing an element table and its selection. See table_update.h.
#include "drawkit/table_update.h"

#include <cstring>

#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/handles.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "platform/events/termination.h"
#include "platform/graphics/color_space.h"

namespace {

// Walks an element table from bottom to top, sending the draw message to elements that are visible
// and near the update area, and stops early when the installed poll, a quit request or a class's
// answer says so. The hooks and the quit counter are file-wide state that the walk consults. The
// selection handles are separate from the walk: they convert large coordinates to local ones and
// draw or erase through one helper. Pattern paints for Quartz borrow their colour from the
// ordinary fill set-up.
constexpr uint32_t kHidden = 0x100 | 0x400000;
// Large coordinates have 256 units to the point, so the margin is 9472 units. It keeps elements
// lying just outside the update area in the drawing.
constexpr int32_t kUpdateSlop = 37 * 256;

bool MeetsUpdateArea(const ElementRec* e) {
  if (EqualLargeRect(&LUpdateRect, &LargeEmptyRect)) return true;   // no update area set up
  // Works on a copy, so the element's stored bounds stay as they are. The edges are put in order
  // first, because the negative inset grows a rectangle only when they are.
  LargeRect grown = e->bounds;
  NormalLRect(&grown);
  InsetLRect(&grown, -kUpdateSlop, -kUpdateSlop);
  return Lintersect(&grown, &LUpdateRect);
}

void Handle1(LargePoint p, int16_t style, bool erase) {
  Point local;
  // The conversion relies on whatWindow, which must already be the window being drawn when a
  // Hilite routine is called.
  LargeToLocal(whatWindow, p, &local);
  if (erase) EraseHandle(local, style);
  else DrawHandle(local, style);
}

int32_t CountOf(Handle h, int32_t recordSize) {
  // An invalid handle counts as empty, so callers need no test of their own. A trailing partial
  // record is dropped: 20 bytes hold two 8-byte points.
  if (!IsValidHdl(h)) return 0;
  return mem::GetSize(h) / recordSize;
}

LargePoint PointOf(Handle h, int32_t k, int32_t v, int32_t hh) {
  LargePoint p;
  // The handle is dereferenced afresh for each point, so no pointer is held across drawing calls.
  // The index is not checked here; callers bound it with CountOf.
  std::memcpy(&p, *h + size_t(k) * 8, 8);
  return LargePoint{p.v + v, p.h + hh};
}

constexpr uint32_t kPollTicks = 6;
TableInterruptPoll gPoll = nullptr;
ShowMastersTest gShowMasters = nullptr;

}  // namespace

void SetTableUpdateHooks(TableInterruptPoll poll, ShowMastersTest showMasters) {
  gPoll = poll;
  gShowMasters = showMasters;
}
bool TableUpdateHooksInstalled() { return gPoll != nullptr && gShowMasters != nullptr; }

bool MastersShown(WindowRef window) { return !gShowMasters || gShowMasters(window); }

namespace {
int gStopDrawingOnQuit = 0;  // StopDrawingOnQuit objects alive
}
// Each object remembers the count before it, and its destructor puts that back: two nested ones go
// 0, 1, 2, then 1, 0. They must therefore end in reverse order, as nested scopes do.
StopDrawingOnQuit::StopDrawingOnQuit() : outer(gStopDrawingOnQuit++) {}
StopDrawingOnQuit::~StopDrawingOnQuit() { gStopDrawingOnQuit = outer; }
bool DrawingStoppedForQuit() { return gStopDrawingOnQuit > 0 && ev::TerminationRequested(); }

int16_t UpdateATable(WindowRef window, Handle table) {
  if (WindowDrawingHeld()) return 1;
  bool showMasters = !gShowMasters || gShowMasters(window);
  if (gPoll) {
    int16_t stop = gPoll(window);
    if (stop) return stop > 0 ? 1 : 0;
  }
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return 1;
  LoopRec loop;
  // Once the loop has started, EndLoop has to run, which is why the exits below break instead of
  // returning.
  if (!StartLoop(window, table, &loop, true, 0)) return 1;
  int16_t result = 1;
  uint32_t checked = ev::TickCount();
  do {
    if (gPoll && ev::TickCount() - checked > kPollTicks) {
      int16_t stop = gPoll(window);
      if (stop) {
        result = stop > 0 ? 1 : 0;
        break;
      }
      checked = ev::TickCount();
    }
    // The result stays 1 here, so the answer alone does not tell a caller that the drawing was cut
    // short.
    if (DrawingStoppedForQuit()) break;
    ElementRec* e = loop.block.element;
    // In a do-while loop, continue goes to the NextInLoop test, so a skipped element still
    // advances the walk.
    if ((e->flags & kHidden) || !e->classProc || !MeetsUpdateArea(e)) continue;
    if (e->kind >= kKindMaster && !showMasters) continue;
    if (SendElementMessage(e, kMsgElementDraw, window, intptr_t(e)) == 0) {
      result = 0;
      break;
    }
    // Resets the drawing state so that one element's settings do not carry over to the next.
    StandardGraphics(nullptr);
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return result;
}

void HilitePoint(int32_t v, int32_t h, int16_t style, bool erase) { Handle1(LargePoint{v, h}, style, erase); }

void HiliteLine(const LargePoint points[2], int16_t style, bool erase) {
  Handle1(points[0], style, erase);
  Handle1(points[1], style, erase);
}

void HiliteRect(const LargeRect* r, int16_t style, bool erase) {
  Handle1(LargePoint{r->top, r->left}, style, erase);
  Handle1(LargePoint{r->bottom, r->right}, style, erase);
  Handle1(LargePoint{r->top, r->right}, style, erase);
  Handle1(LargePoint{r->bottom, r->left}, style, erase);
}

void HilitePoly(Handle points, int32_t originV, int32_t originH, int16_t style, bool anchorsOnly,
                bool midpoints, bool erase) {
  int32_t n = CountOf(points, 8);
  if (n == 0) return;
  if (n > 1) {
    // The raw points are compared without the origin, which would shift both equally. A single
    // point is never taken for its own repeat.
    LargePoint first = PointOf(points, 0, 0, 0), last = PointOf(points, n - 1, 0, 0);
    if (EqualLargePoint(&first, &last)) --n;
  }
  LargePoint previous = PointOf(points, 0, originV, originH);
  for (int32_t k = 0; k < n; ++k) {
    // Counting from 0, this keeps indices 1, 4 and 7. CheckPolyHandle applies the same test, and
    // the two must agree for the visible handles to be the ones that take clicks.
    if (anchorsOnly && k % 3 != 1) continue;
    LargePoint p = PointOf(points, k, originV, originH);
    if (midpoints) {
      if (k > 0) Handle1(LargePoint{previous.v + (p.v - previous.v) / 2, previous.h + (p.h - previous.h) / 2}, style, erase);
      previous = p;
    } else {
      Handle1(p, style, erase);
    }
  }
}

void HilitePolyLine(Handle segments, int32_t originV, int32_t originH, int16_t style, bool erase) {
  int32_t n = CountOf(segments, 16);
  for (int32_t k = 0; k < n; ++k) {
    // A segment is two consecutive 8-byte points, so segment 3 is made of points 6 and 7.
    LargePoint a = PointOf(segments, 2 * k, originV, originH), b = PointOf(segments, 2 * k + 1, originV, originH);
    Handle1(LargePoint{a.v + (b.v - a.v) / 2, a.h + (b.h - a.h) / 2}, style, erase);
  }
}

void SetCGPattern(gfx::CGContextRef context, uint8_t colorIndex, int16_t pattern, int16_t target) {
  if (target != 0 && target != 2) return;
  Pattern bits;
  GetMyPat(pattern, &bits);
  // The colour of the index, as the fill set-up would paint it.
  gfx::CGContextSaveGState(context);
  SetBackColor(colorIndex, 1, 1, context);
  gfx::CGColorInfo info;
  bool known = gfx::CGContextGetFillColorInfo(context, &info);
  // The colour was set only to be read back, and restoring returns the caller's fill. The pattern
  // has to be set after this, or the restore would discard it.
  gfx::CGContextRestoreGState(context);
  if (!known) return;
  const CGFloat rgba[4] = {CGFloat(info.rgba[0]), CGFloat(info.rgba[1]), CGFloat(info.rgba[2]), 1};
  if (target == 0) gfx::CGContextSetFillPattern8(context, bits.pat, rgba);
  else gfx::CGContextSetStrokePattern8(context, bits.pat, rgba);
}
