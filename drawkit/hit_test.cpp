// Hit testing by drawing. See hit_test.h.
#include "drawkit/hit_test.h"

#include "drawkit/color_mode.h"
#include "drawkit/handles.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/quickdraw.h"

// Runs both tests through the same frame: BeginHitTest saves the port and colour mode and prepares
// the white world, the element's class draws into it, and EndHitTest reads one pixel and restores
// what was saved. HitElement sends the draw messages and HitHilite the highlight message, after
// pointing a multi-chart's block at its selected sub-chart. If no world can be made, the answer is
// "not hit".
gfx::Port HitWorld = nullptr;
gfx::Port HitPort = nullptr;

namespace {

HitTestServices gServices = {};
constexpr int16_t kHitSize = 15;
constexpr uint32_t kHitSuppressed = kElemPlotFrameBounds;   // not drawn while hit testing

// The state a test saves and puts back.
struct HitState {
  gfx::Port port;
  bool cmyk;
};

// Makes the hit world current, white, with the block's point one pixel
// inside its top-left corner; false when there is no world.
bool BeginHitTest(WindowRef window, const ElementMessageBlock* block, bool eraseAll, HitState* saved) {
  saved->port = gfx::GetPort();
  saved->cmyk = DrawingInCMYK();
  if (!gfx::IsPort(HitWorld)) CreateHitPort();
  if (!gfx::IsPort(HitWorld)) return false;
  if (saved->cmyk) SetDrawingInCMYK(false);
  whatWindow = window;
  gfx::SetPort(HitWorld);
  gfx::SetOrigin(0, 0);
  // Erasing uses coordinates that start at 0, so it has to come before the origin is moved to the
  // tested point.
  gfx::EraseRect(Rect{0, 0, kHitSize, kHitSize});
  if (eraseAll) gfx::EraseRect(Rect{-32000, -32000, 32000, 32000});
  Point p;
  LargeToLocal(window, block->point, &p);
  gfx::SetOrigin(p.h - 1, p.v - 1);
  return true;
}

// Whether the tested pixel turned black; puts everything back.
bool EndHitTest(const HitState& saved) {
  // The origin is reset while the hit world is still the current port, and the pixel is read
  // before the caller's port returns.
  gfx::SetOrigin(0, 0);
  RGBColor c;
  gfx::GetCPixel(0, 0, &c);
  gfx::SetPort(saved.port);
  if (saved.cmyk) SetDrawingInCMYK(true);
  // On a white ground with black drawing one component is enough; a partly covered grey pixel has
  // red above 0 and counts as a miss.
  return c.red == 0;
}

ProcRef ClassOf(const ElementMessageBlock* block) {
  return block->classProc ? block->classProc : block->element->classProc;
}

}  // namespace

void SetHitTestServices(const HitTestServices* services) {
  gServices = services ? *services : HitTestServices{};
}
const HitTestServices& HitTestServicesNow() { return gServices; }

void CreateHitPort() {
  if (gfx::IsPort(HitWorld)) return;
  gfx::Port world = nullptr;
  if (gfx::NewGWorld(&world, 32, Rect{0, 0, kHitSize, kHitSize}) != 0) return;
  HitWorld = HitPort = world;
}

bool HitElement(WindowRef window, ElementMessageBlock* block) {
  if (!block->element) return false;
  HitState saved;
  if (!BeginHitTest(window, block, true, &saved)) return false;
  ElementRec* e = block->element;
  uint32_t flags = e->flags;
  // The element is kept in e and its complete flags in a local, so they can be put back even if a
  // handler changes the block.
  e->flags = (flags | kElemHitDraw) & ~kHitSuppressed;
  // An answer of 0 to kMsgHitTest means the class did no drawing of its own for the test, so the
  // ordinary draw message follows.
  if (SendClassMessage(ClassOf(block), kMsgHitTest, window, intptr_t(block)) == 0)
    SendClassMessage(ClassOf(block), kMsgElementDraw, window, intptr_t(e));
  e->flags = flags;
  return EndHitTest(saved);
}

bool HitHilite(WindowRef window, ElementMessageBlock* block) {
  if (!block->element) return false;
  HitState saved;
  if (!BeginHitTest(window, block, false, &saved)) return false;
  CheckingHiliting = 1;
  uint16_t hiliteTest = block->hiliteTest;
  block->hiliteTest = 1;
  // Must come before the message, because ClassOf reads the class from the block. Only hiliteTest
  // is put back afterwards: the block goes on naming the sub-chart.
  if (block->element->kind == kKindMultiChart) SetupMultiChartHit(window, block);
  SendClassMessage(ClassOf(block), kMsgHilite, window, intptr_t(block));
  block->hiliteTest = hiliteTest;
  CheckingHiliting = 0;
  return EndHitTest(saved);
}

void SetupMultiChartHit(WindowRef window, ElementMessageBlock* block) {
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData)) ||
      !HasEntry(gServices, &HitTestServices::findChartElement))
    return;
  const OtherDrawData* o = reinterpret_cast<const OtherDrawData*>(*info);
  // -1 means that no sub-chart is selected; the block then stays on the whole chart.
  if (o->selectedChartId == -1) return;
  int16_t number = -1;
  ElementRec* found = CallEntry(gServices, &HitTestServices::findChartElement, window, o->selectedChartId, &number);
  if (!found) return;
  block->table = o->subChartTable;
  block->element = found;
  block->classProc = found->classProc;
  block->elementNumber = number;
}
