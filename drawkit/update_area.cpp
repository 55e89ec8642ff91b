// Invalidation of large rectangles and the set-up and clean-up around drawing
// a window's update area.
#include "drawkit/update_area.h"

#include <algorithm>

#include "platform/graphics/port.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"
#include "foundation/entry_call.h"

WindowRef whatWindow = 0;
Rect updateRect = {0, 0, 0, 0};
LargeRect LUpdateRect = {0, 0, 0, 0};
RgnHandle gUpdateRgn = nullptr;
const Rect wideOpen = {-32767, -32767, 32767, 32767};

namespace {

WindowDrawingServices gServices = {};

constexpr int32_t kSelectionMargin = 9472;  // 37 points: handles, shadows, line widths
constexpr int32_t kUpdateSlop = 1280;       // 5 points

void ClipPortTo(gfx::Port port, const Rect& r) {
  const gfx::OwnedRgn clip = gfx::NewOwnedRgn();
  gfx::RectRgn(clip.Get(), r);
  gfx::SetPortClipRegion(port, clip.Get());
}

}  // namespace

void SetWindowDrawingServices(const WindowDrawingServices* services) {
  gServices = services ? *services : WindowDrawingServices{};
}
const WindowDrawingServices& WindowDrawingServicesNow() { return gServices; }

gfx::CGContextRef WindowQuartzContext(WindowRef window) {
  return window ? CallEntry(gServices, &WindowDrawingServices::quartzContext, window) : nullptr;
}

void InvalLRect(WindowRef window, const LargeRect* r) {
  LargeWindowView* w = GetWindowView(window);
  gfx::Port port = window ? win::GetWindowPort(window) : gfx::Port(nullptr);
  if (!w || !gfx::IsPort(port)) return;
  if (w->pendingInvalid) {
    UnionLRect(r, &w->pendingRect);
  } else {
    w->pendingRect = *r;
    w->pendingInvalid = 1;
  }
  if (CallEntry(gServices, &WindowDrawingServices::showsOtherSheet, window)) return;

  Rect bounds;
  {
    const gfx::OwnedRgn visible = gfx::NewOwnedRgn();
    gfx::GetPortVisibleRegion(port, visible.Get());
    bounds = gfx::GetRegionBounds(visible.Get());
  }
  LargeRect shown, area;
  RectToLargeRect(window, &bounds, &shown);
  if (!SectLRect(r, &shown, &area)) return;
  if (!(w->stateFlags & kDrawsExactly)) {
    int32_t slop = QDtoLCS(window, 3);
    InsetLRect(&area, -slop, -slop);
  }
  Rect pixels;
  LargeRectToRect(window, &area, &pixels);
  pixels.top = std::max<int16_t>(pixels.top, int16_t(w->firstOffset.v + w->secondOffset.v));
  pixels.left = std::max<int16_t>(pixels.left, int16_t(w->firstOffset.h + w->secondOffset.h));
  Rect target;
  if (!gfx::SectRect(pixels, w->drawingArea, &target)) return;
  win::InvalWindowRect(window, target);
}

void InvalXRect(WindowRef window, const LargeRect* r) {
  if (!window) return;
  LargeRect grown = *r;
  InsetLRect(&grown, -kSelectionMargin, -kSelectionMargin);
  InvalLRect(window, &grown);
}

int16_t SetupDrawing(WindowRef window, bool excludeSecondOffset) {
  whatWindow = window;
  LargeWindowView* w = GetWindowView(window);
  gfx::Port port = window ? win::GetWindowPort(window) : gfx::Port(nullptr);
  if (IAmPrinting || !w || !gfx::IsPort(port)) return 1;
  Rect area = w->drawingArea;
  if (excludeSecondOffset) {
    area.top = int16_t(area.top - w->secondOffset.v);
    area.left = int16_t(area.left - w->secondOffset.h);
  }
  RgnHandle visible = gfx::NewRgn();
  gfx::GetPortVisibleRegion(port, visible);
  if (!gfx::SectRect(gfx::GetRegionBounds(visible), area, &updateRect)) updateRect = Rect{0, 0, 0, 0};
  Rect pieces[2];
  if (gfx::GetRegionRects(visible, pieces, 2) <= 1) {
    gfx::DisposeRgn(visible);
    visible = nullptr;
  }
  if (gUpdateRgn) gfx::DisposeRgn(gUpdateRgn);
  gUpdateRgn = visible;

  RectToLargeRect(window, &updateRect, &LUpdateRect);
  if (!(w->stateFlags & kDrawsExactly)) InsetLRect(&LUpdateRect, -kUpdateSlop, -kUpdateSlop);

  gfx::SetPortOrigin(port, 0, 0);
  ClipPortTo(port, updateRect);
  gfx::CGContextRef context = CallEntry(gServices, &WindowDrawingServices::quartzContext, window);
  if (context) {
    if (gUpdateRgn) {
      const gfx::OwnedRgn rect = gfx::NewOwnedRgn();
      gfx::RectRgn(rect.Get(), updateRect);
      gfx::SectRgn(gUpdateRgn, rect.Get(), gUpdateRgn);
    }
    gfx::SyncCGContextOriginWithPort(context, port);
  }
  return 1;
}

void CleanupDrawing() {
  CallEntry(gServices, &WindowDrawingServices::standardGraphics);
  if (IAmPrinting) return;
  gfx::Port port = whatWindow ? win::GetWindowPort(whatWindow) : gfx::Port(nullptr);
  if (gfx::IsPort(port)) {
    gfx::SetPortOrigin(port, 0, 0);
    ClipPortTo(port, wideOpen);
  }
  if (gUpdateRgn) gfx::DisposeRgn(gUpdateRgn);
  gUpdateRgn = nullptr;
}

void AdjustOrigin(WindowRef window, const Rect* clip) {
  gfx::Port port = window ? win::GetWindowPort(window) : gfx::Port(nullptr);
  if (!gfx::IsPort(port)) return;
  gfx::SetPortOrigin(port, 0, 0);
  if (clip) ClipPortTo(port, *clip);
}

void ZeroOrigin(WindowRef window) { AdjustOrigin(window, nullptr); }
