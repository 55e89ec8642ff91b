// Element images. See object_image.h.
#include "drawkit/object_image.h"

#include <algorithm>

#include "drawkit/colors.h"
#include "drawkit/handles.h"
#include "drawkit/offscreen.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/uitools.h"
#include "platform/windows/windows.h"

namespace {

ObjectImageServices gServices = {};

// Movies, publishers and subscribers are not drawn into images.
bool NotImaged(int16_t kind) {
  // Both loops ask this before sending anything, so an element of these kinds never receives a
  // draw message from here.
  return kind == kKindMovie || kind == kKindPublisher || kind == kKindSubscriber;
}

void DrawOne(WindowRef window, ElementRec* element) {
  // The whole-window loop and the multi-chart loop both draw through here, so each element's draw
  // message is followed by the same StandardGraphics call before the next element starts.
  SendElementMessage(element, kMsgElementDraw, window, intptr_t(element));
  StandardGraphics(nullptr);
}

}  // namespace

void SetObjectImageServices(const ObjectImageServices* services) {
  // The table is copied, so the caller's struct need not outlive the call.
  gServices = services ? *services : ObjectImageServices{};
}
const ObjectImageServices& ObjectImageServicesNow() { return gServices; }

void ConstructMultiChartImage(WindowRef window, const LoopRec* outerLoop) {
  const ElementRec* chart = outerLoop->block.element;
  // An empty loop position, or an element whose data is not a table, draws nothing.
  if (!chart || !(chart->flags & kElemDataIsTable)) return;
  Handle members = chart->data;
  int16_t selected = CountTable(members, true);
  // With 5 members, 2 selected draws those 2, while 0 or 5 selected draws all 5.
  bool all = selected == 0 || selected == CountTable(members, false);
  LoopRec loop;
  if (!StartLoop(window, members, &loop, true, 0)) return;
  do {
    ElementRec* e = loop.block.element;
    // In a do-while, continue jumps to the condition, so a skipped member still advances the loop.
    if (NotImaged(e->kind) || (!all && !(e->flags & kElemSelected))) continue;
    DrawOne(window, e);
  } while (NextInLoop(&loop));
  EndLoop(&loop);
}

gfx::PicHandle ConstructObjectImage(WindowRef window, bool selectedOnly, int16_t size) {
  gfx::Port savedPort = gfx::GetPort();
  gfx::Port windowPort = win::GetWindowPort(window);
  Handle table = WindowElementTable(window);
  // Tested before the port changes, so this return has nothing to restore. It also ensures the
  // window has a view for HoldWindowView below.
  if (!gfx::IsPort(windowPort) || !GetWindowView(window) || size <= 0) return gfx::PicHandle();
  gfx::SetPort(windowPort);
  Show_Watch();

  LargeRect bounds;
  if (CallEntryOr(gServices, int16_t(-1), &ObjectImageServices::objectsBound, window, table, &bounds,
                  selectedOnly) < 0) {
    gfx::SetPort(savedPort);
    return gfx::PicHandle();
  }
  int32_t height = bounds.bottom - bounds.top, width = bounds.right - bounds.left;
  // The floor of 1 keeps the division below defined for empty bounds.
  int32_t extent = std::max(std::max(height, width), int32_t(1));
  int32_t S = int32_t(size) * 256;
  int32_t num = uint16_t((S * 32) / extent);
  if (num < 1) num = 1;
  // S becomes the span that the square covers at the rounded zoom. For size 128 and an extent of
  // 51200 units, num is 20 (20.48 cut) and S is 52428, so the content takes 125 pixels and the
  // origin moves out by 614 units to centre it.
  S = (S * 32) / num;

  // The rendering's own view: the longer side of the bounds spans size
  // pixels, the content centred, no pixel offsets.
  LargeWindowView* view = HoldWindowView(window);
  view->zoomNumerator = int16_t(num);
  view->zoomDenominator = 32;
  view->scrollOrigin.v = bounds.top - (S - height) / 2;
  view->scrollOrigin.h = bounds.left - (S - width) / 2;

  gfx::PicHandle picture = gfx::PicHandle();
  MakingImage = 1;
  whatWindow = window;
  OffWorldRec world;
  Rect square = {0, 0, size, size};
  if (CreateOffWorld(&world, &square, 0, Handle(), 0)) {
    LockOffWorld(&world, false, 0);
    SetOffWorldGlobal(&world);
    world.zoomNumerator = view->zoomNumerator;
    world.zoomDenominator = view->zoomDenominator;
    LUpdateRect = bounds;
    view->firstOffset = view->secondOffset = Point{0, 0};
    CallEntry(gServices, &ObjectImageServices::prepareForQuartzDrawing, window);

    LoopRec loop;
    if (StartLoop(window, table, &loop, true, 0)) {
      do {
        ElementRec* e = loop.block.element;
        if (NotImaged(e->kind)) continue;
        if (selectedOnly) {
          if (!(e->flags & kElemSelected)) continue;
          // Only a selected-only rendering goes down to the members; otherwise the multi-chart
          // gets a draw message like any other element.
          if (e->kind == kKindMultiChart) {
            LoopRec copy = loop;
            ConstructMultiChartImage(window, &copy);
            continue;
          }
        }
        DrawOne(window, e);
      } while (NextInLoop(&loop));
      EndLoop(&loop);
    }
    CallEntry(gServices, &ObjectImageServices::doneWithQuartzDrawing, window);

    // The window's port must be current again here, because OffWorldToPICT records and copies into
    // the current port.
    UnlockOffWorld(&world, false, 0);
    picture = OffWorldToPICT(&world, 0);
    // Taken out of the global before it is freed, as the record lives on this stack frame.
    SetOffWorldGlobal(nullptr);
    FreeOffWorld(&world, 0);
  }
  MakingImage = 0;
  ReleaseWindowView();
  gfx::SetPort(savedPort);
  return picture;
}
