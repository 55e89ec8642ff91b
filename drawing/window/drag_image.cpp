// The image and mask of dragged drawing objects (see drag_image.h).
#include "drawing/window/drag_image.h"

#include <vector>

#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/offscreen.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/quickdraw.h"

namespace {

// Draws elements into an offscreen world and derives a one-bit region from its pixels.
// makeDragWorld marks the wanted elements with a flag, draws only those through a view shifted to
// the selection's corner, then clears the flag. It borrows the window view, the update rectangle
// and the current port, all of which must be given back before it returns. makeDragImageMask can
// then read the finished port, flooding white inwards from the border and keeping the rest.
void MarkSelected(WindowRef window, Handle table, bool selectedOnly, bool on) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return;
  do {
    ElementRec* e = loop.block.element;
    if (selectedOnly && !(e->flags & kElemSelected)) continue;
    if (on) e->flags |= kElemDragImage;
    else e->flags &= ~kElemDragImage;
  } while (NextInLoop(&loop));
  EndLoop(&loop);
}

// Only full white in all three channels counts, so a pixel even slightly off white stops the flood
// and belongs to the mask.
bool IsWhite(int h, int v) {
  RGBColor c;
  gfx::GetCPixel(h, v, &c);
  return c.red == 0xFFFF && c.green == 0xFFFF && c.blue == 0xFFFF;
}

}  // namespace

gfx::Port makeDragWorld(WindowRef window, Handle table, const LargeRect* selection, bool selectedOnly) {
  if (!TableHeader(table) || !selection || !GetWindowView(window)) return nullptr;
  Rect local;
  LargeRectToRect(window, selection, &local);
  // One extra pixel each way: a selection from 10 to 60 gives a world 51 wide.
  Rect bounds{0, 0, int16_t(local.bottom - local.top + 1), int16_t(local.right - local.left + 1)};
  gfx::Port saved = gfx::GetPort();
  OffWorldRec world;
  // A failure leaves here before the view, the update rectangle or the element flags are touched,
  // so there is nothing to undo.
  if (!CreateOffWorld(&world, &bounds, 0, Handle(), 0)) return nullptr;
  LockOffWorld(&world, false, 0);
  SetOffWorldGlobal(&world);
  // The image's own view: the selection's top-left at the world's, the window's zoom.
  LargeWindowView* view = HoldWindowView(window);
  world.zoomNumerator = view->zoomNumerator;
  world.zoomDenominator = view->zoomDenominator;
  // Puts the selection's top-left at the world's (0, 0); the pane offsets are cleared so they do
  // not shift the drawing.
  view->scrollOrigin = LargePoint{selection->top, selection->left};
  view->firstOffset = view->secondOffset = Point{0, 0};
  LargeRect savedUpdate = LUpdateRect;
  // The update rectangle becomes the selection while drawing, so a narrower area left from a
  // window update does not decide what is drawn.
  LUpdateRect = *selection;
  whatWindow = window;
  // The elements draw into the current port, the world; the window's own
  // Quartz context is left alone, as it draws into the window.
  MarkSelected(window, table, selectedOnly, true);
  LoopRec loop;
  if (StartLoop(window, table, &loop, true, 0)) {
    do {
      ElementRec* e = loop.block.element;
      if (!(e->flags & kElemDragImage) || !e->classProc) continue;
      SendElementMessage(e, kMsgElementDraw, window, intptr_t(e));
      StandardGraphics(nullptr);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
  }
  MarkSelected(window, table, selectedOnly, false);
  LUpdateRect = savedUpdate;
  ReleaseWindowView();
  UnlockOffWorld(&world, false, 0);
  SetOffWorldGlobal(nullptr);
  gfx::SetPort(saved);
  // Only the port outlives this call; the record around it is local.
  return world.world;
}

RgnHandle makeDragImageMask(gfx::Port image) {
  if (!gfx::IsPort(image)) return RgnHandle();
  Rect bounds = gfx::GetPortBounds(image);
  int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return RgnHandle();
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(image);
  // The white reached from the border is the background: fill it from every border pixel.
  std::vector<uint8_t> background(size_t(width) * height, 0);
  // An explicit stack replaces recursion, so a large white area cannot exhaust the call stack.
  // Each pixel is marked before it is pushed and so enters at most once.
  std::vector<std::pair<int, int>> pending;
  auto seed = [&](int x, int y) {
    uint8_t& b = background[size_t(y) * width + x];
    if (b || !IsWhite(bounds.left + x, bounds.top + y)) return;
    b = 1;
    pending.push_back({x, y});
  };
  for (int x = 0; x < width; ++x) seed(x, 0), seed(x, height - 1);
  for (int y = 0; y < height; ++y) seed(0, y), seed(width - 1, y);
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    // Spreads to the four direct neighbours only, so the flood does not slip through a diagonal
    // outline whose pixels touch at corners.
    if (x > 0) seed(x - 1, y);
    if (x + 1 < width) seed(x + 1, y);
    if (y > 0) seed(x, y - 1);
    if (y + 1 < height) seed(x, y + 1);
  }
  gfx::SetPort(saved);
  // One bit per pixel, rounded up to whole bytes, highest bit first. A width of 10 takes 2 bytes,
  // and x = 9 sets 0x80 >> 1 = 0x40 in the second.
  int32_t rowBytes = (width + 7) / 8;
  std::vector<uint8_t> bits(size_t(rowBytes) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!background[size_t(y) * width + x]) bits[size_t(y) * rowBytes + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
  RgnHandle mask = gfx::NewRgn();
  gfx::BitMapToRegion(mask, gfx::BitMap{bits.data(), rowBytes, Rect{0, 0, int16_t(height), int16_t(width)}});
  return mask;
}
