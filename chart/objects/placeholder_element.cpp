// Placeholder charts (see placeholder_element.h).
#include "chart/objects/placeholder_element.h"

#include "chart/objects/chart_class.h"
#include "chart/objects/chart_elements.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/group_class.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/quartz_glue.h"

namespace {

constexpr int16_t kPattern = 3, kForeIndex = 1, kBackIndex = 0;

int16_t DrawQuartz(WindowRef window, const ElementRec* e) {
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  double a[2], z[2];
  LargeToDoubleLocal(window, LargePoint{e->bounds.top, e->bounds.left}, a);
  LargeToDoubleLocal(window, LargePoint{e->bounds.bottom, e->bounds.right}, z);
  // Quartz counts upwards from the bottom, so verticals are taken from the port height: at height
  // 400, a box from 100 to 150 becomes a rectangle starting at 250, 50 high.
  const double height = double(q.portRect.bottom - q.portRect.top);
  gfx::CGContextSaveGState(ctx);
  if (IsPlain(e)) {
    // The hit test's drawing: the placeholder is hit anywhere in its box,
    // as the QuickDraw fill of the flag has it.
    gfx::CGContextSetGrayFillColor(ctx, 0, 1);
    gfx::CGContextFillRect(ctx, gfx::CGRectMake(a[0], height - z[1], z[0] - a[0], z[1] - a[1]));
    // Both ways out after a successful begin restore the graphics state first and then end the
    // Quartz drawing.
    gfx::CGContextRestoreGState(ctx);
    EndElementQuartz(&q);
    return 1;
  }
  SetPatAndColor(kPattern, kForeIndex, kBackIndex, ctx);
  gfx::CGContextSetLineWidth(ctx, 1);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextAddRect(ctx, gfx::CGRectMake(a[0], height - z[1], z[0] - a[0], z[1] - a[1]));
  gfx::CGContextMoveToPoint(ctx, a[0], height - a[1]);
  gfx::CGContextAddLineToPoint(ctx, z[0], height - z[1]);
  gfx::CGContextMoveToPoint(ctx, a[0], height - z[1]);
  gfx::CGContextAddLineToPoint(ctx, z[0], height - a[1]);
  gfx::CGContextStrokePath(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  return 1;
}

int16_t DrawQuickDraw(WindowRef window, const ElementRec* e) {
  Rect r;
  LargeRectToRect(window, &e->bounds, &r);
  RectAndPen(window, &r, 256, false);
  if (e->flags & kPlaceholderBlack) {
    gfx::FillRect(r, gfx::kBlackPat);
    return 1;
  }
  gfx::FrameRect(r);
  gfx::MoveTo(r.left, r.top);
  // A one-pixel pen hangs below and to the right of its point, so with a right edge of 100 the
  // last column inside is 99.
  gfx::LineTo(r.right - 1, r.bottom - 1);
  gfx::MoveTo(r.right - 1, r.top);
  gfx::LineTo(r.left, r.bottom - 1);
  return 1;
}

int16_t DeleteProc(WindowRef window, ElementMessageBlock* b) {
  const ElementRec* e = b->element ? b->element : ElementAt(b->table, b->elementNumber);
  if (!e) return 0;
  // The series id is read from the record here, before GroupClass deletes the element.
  if (window) UnlinkTables(window, WindowElementTable(window), e->seriesId);
  // The chart's gather, format and info record stay: the placeholder does
  // not own them. Its part table goes with it.
  return int16_t(GroupClass(kMsgDelete, intptr_t(window), intptr_t(b)));
}

}  // namespace

int32_t UnChartClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgClick:
    case kMsgHilite: return ElementClass(message, object, parameter);
    case kMsgElementDraw: {
      const ElementRec* e = reinterpret_cast<const ElementRec*>(parameter);
      return IsQuartzAvailable() ? DrawQuartz(window, e) : DrawQuickDraw(window, e);
    }
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgDuplicate:
    case 59: return 1;
    default: return ChartClass(message, object, parameter);
  }
}
