// Selection handles. See handles.h.
#include "drawkit/handles.h"

#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/windows/windows.h"

// Paints a selection handle centred on a point, or invalidates the area around it so that the
// window repaints without it. The two flags here, together with MakingPicture and the count of
// HoldWindowDrawing objects, decide whether anything is drawn and in which style.
int16_t CheckingHiliting = 0;
uint16_t MakingImage = 0;

namespace {
int gHoldWindowDrawing = 0;  // HoldWindowDrawing objects alive
}
// Each object remembers the count from before it and its destructor puts that back, so the objects
// must end in reverse order of their creation.
HoldWindowDrawing::HoldWindowDrawing() : outer(gHoldWindowDrawing++) {}
HoldWindowDrawing::~HoldWindowDrawing() { gHoldWindowDrawing = outer; }
bool WindowDrawingHeld() { return gHoldWindowDrawing > 0 && !IAmPrinting && !MakingPicture && !MakingImage; }

void DrawHandle(Point where, int16_t kind) {
  // The hold does not stop a highlight test, which needs the handle's pixels.
  if (MakingPicture || MakingImage || (WindowDrawingHeld() && !CheckingHiliting)) return;
  Rect r = {int16_t(where.v - 4), int16_t(where.h - 4), int16_t(where.v + 4), int16_t(where.h + 4)};
  // Half the side is 4 plus this: kind 7 gives 6, a side of 12.
  int grow = kind == 7 ? 2 : kind == 8 ? 1 : 0;
  r.top = int16_t(r.top - grow), r.left = int16_t(r.left - grow);
  r.bottom = int16_t(r.bottom + grow), r.right = int16_t(r.right + grow);
  bool circle = kind == 3 || kind == 6;

  gfx::Port port = gfx::GetPort();
  gfx::CGContextRef ctx = WindowQuartzContext(whatWindow);
  bool begun = false;
  // Without a context for the window one is opened on the current port, and begun records that it
  // must be flushed and ended here.
  if (!ctx) {
    if (!port || gfx::QDBeginCGContext(port, &ctx) != 0) return;
    begun = true;
  }
  // The rectangle in the context's space: y flipped by the port's height, and
  // the port's origin taken out.
  Rect bounds = gfx::GetPortBounds(port);
  Rect local = {int16_t(r.top - bounds.top), int16_t(r.left - bounds.left), int16_t(r.bottom - bounds.top),
                int16_t(r.right - bounds.left)};
  // In a port 100 high, a local bottom of 24 gives y = 76.
  CGRect cg = gfx::CGRectMake(local.left, CGFloat((bounds.bottom - bounds.top) - local.bottom),
                              local.right - local.left, local.bottom - local.top);
  gfx::CGContextSaveGState(ctx);
  if (CheckingHiliting) {
    gfx::CGContextSetRGBFillColor(ctx, 0, 0, 0, 1);
    gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0, 1);
  } else {
    gfx::CGContextSetShadow(ctx, CGSize{1.5f, -1.5f}, 2.5f);
    gfx::CGContextSetRGBFillColor(ctx, 1, 1, 1, 1);
    gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0, 1);
    gfx::CGContextSetLineWidth(ctx, 1);
    gfx::CGContextSetLineJoin(ctx, gfx::kCGLineJoinMiter);
    gfx::CGContextSetMiterLimit(ctx, 10);
  }
  if (circle) {
    gfx::CGContextFillEllipseInRect(ctx, cg);
    gfx::CGContextStrokeEllipseInRect(ctx, cg);
  } else {
    // Without antialiasing a square's edge pixels are either fully painted or untouched.
    gfx::CGContextSetShouldAntialias(ctx, false);
    gfx::CGContextFillRect(ctx, cg);
    gfx::CGContextStrokeRect(ctx, cg);
    gfx::CGContextSetShouldAntialias(ctx, true);
  }
  gfx::CGContextRestoreGState(ctx);
  if (begun) {
    gfx::CGContextFlush(ctx);
    gfx::QDEndCGContext(port, &ctx);
  }
}

void EraseHandle(Point where, int16_t kind) {
  if (MakingPicture || MakingImage) return;
  if (CheckingHiliting) DrawHandle(where, kind);
  // The 12 pixels cover the largest handle (6), its line and its shadow's offset and blur (1.5 +
  // 2.5).
  Rect r = {int16_t(where.v - 12), int16_t(where.h - 12), int16_t(where.v + 12), int16_t(where.h + 12)};
  if (whatWindow) win::InvalWindowRect(whatWindow, r);
}
