// Editing an element table. See table_edit.h.
#include "drawkit/table_edit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/uitools.h"
#include "platform/graphics/quickdraw.h"

int16_t SizeSetupFailed = 0;

namespace {

GridSnapProc gSnap = nullptr;
CreationServices gCreation = {};
Handle gScratch;   // the lent points of chart poly elements
constexpr int32_t kScratchRest = 48;
constexpr int16_t kHandleHalf = 7;
constexpr uint16_t kOptionDown = 0x800;

// The element numbers of a table in drawing order (bottom first).
std::vector<int16_t> ChainOf(Handle table) {
  std::vector<int16_t> out;
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return out;
  for (int16_t n = t->first; n >= 0 && int32_t(out.size()) < t->allocated; ) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    out.push_back(n);
    n = e->next;
  }
  return out;
}

bool OptionHeld() { return (GetModKeys() & kOptionDown) != 0; }

}  // namespace

ElementMessageBlock BlockFor(WindowRef window, Handle table, int16_t n) {
  ElementMessageBlock b{};
  b.window = window;
  b.table = table;
  b.elementNumber = n;
  b.element = ElementAt(table, n);
  if (b.element) b.classProc = b.element->classProc;
  return b;
}

int16_t ClickATable(WindowRef window, Handle table, int32_t v, int32_t h, uint8_t clickBlock[kClickBlockSize]) {
  std::vector<int16_t> chain = ChainOf(table);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ElementRec* e = ElementAt(table, *it);
    // Masters and placeholders take no clicks while the notebook hides the
    // template; a thin element is hit near it, not only on its own pixels.
    if (!e || (e->kind >= kKindMaster && !MastersShown(window))) continue;
    LargeRect b = e->bounds;
    NormalLRect(&b);
    if (!XPtInRect(window, &b, LargePoint{v, h})) continue;
    ElementMessageBlock block = BlockFor(window, table, *it);
    block.point = LargePoint{v, h};
    if (clickBlock) std::memcpy(block.clickBlock, clickBlock, kClickBlockSize);
    if (SendClassMessage(block.classProc, kMsgClick, window, intptr_t(&block)) != 0) {
      if (clickBlock) std::memcpy(clickBlock, block.clickBlock, kClickBlockSize);
      return *it;
    }
  }
  return -1;
}

int16_t TableLRect(WindowRef, Handle table, LargeRect* out, bool selectedOnly) {
  bool any = false;
  for (int16_t n : ChainOf(table)) {
    const ElementRec* e = ElementAt(table, n);
    if (selectedOnly && !(e->flags & kElemSelected)) continue;
    LargeRect b = e->bounds;
    NormalLRect(&b);
    if (!any) *out = b;
    else UnionLRect(&b, out);
    any = true;
  }
  return any ? 1 : 0;
}

void DeleteATable(WindowRef window, Handle table) {
  ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  FlushListAppends();  // no held label may outlive its list
  DeleteHandle(t->labelTextList);
  DeleteHandle(t->polyList);
  t->labelTextList = Handle();
  t->polyList = Handle();
  for (int16_t n : ChainOf(table)) {
    ElementMessageBlock block = BlockFor(window, table, n);
    if (block.element) SendClassMessage(block.classProc, kMsgDelete, window, intptr_t(&block));
  }
  DisposeElemTable(table);   // with whatever no class took away
}

void MoveInPile(WindowRef window, int16_t toFront) {
  Handle table = WindowElementTable(window);
  std::vector<int16_t> selected;
  for (int16_t n : ChainOf(table))
    if (ElementAt(table, n)->flags & kElemSelected) selected.push_back(n);
  // Bottom to top when bringing to the front, top to bottom when sending to
  // the back, so that the selected elements keep their order among
  // themselves; each one moved is drawn again where it lies.
  if (!toFront) std::reverse(selected.begin(), selected.end());
  for (int16_t n : selected) {
    const ElementTableHeader* t = TableHeader(table);
    if (toFront && n != t->last) {
      RemoveElement(table, n);
      InsertAfter(&table, n, TableHeader(table)->last);
    } else if (!toFront && n != t->first) {
      RemoveElement(table, n);
      InsertBefore(&table, n, TableHeader(table)->first);
    } else {
      continue;
    }
    LargeRect b = ElementAt(table, n)->bounds;
    InvalXRect(window, &b);
  }
}

void SetGridSnapProc(GridSnapProc proc) { gSnap = proc; }
bool GridSnapProcInstalled() { return gSnap != nullptr; }
void LargeToGrid(WindowRef window, LargePoint* point) {
  if (gSnap) gSnap(window, point);
}

bool CheckHandle(WindowRef window, LargePoint click, LargePoint handle) {
  Point c, p;
  LargeToLocal(window, click, &c);
  LargeToLocal(window, handle, &p);
  Rect r = {int16_t(p.v - kHandleHalf), int16_t(p.h - kHandleHalf), int16_t(p.v + kHandleHalf),
            int16_t(p.h + kHandleHalf)};
  return gfx::PtInRect(c, r);
}

int16_t CheckPolyHandle(WindowRef window, Handle points, int32_t originV, int32_t originH, int32_t clickV,
                        int32_t clickH, bool anchorsOnly) {
  if (!IsValidHdl(points)) return 0;
  int32_t n = mem::GetSize(points) / 8;
  for (int32_t k = 0; k < n; ++k) {
    if (anchorsOnly && k % 3 != 1) continue;
    LargePoint p;
    std::memcpy(&p, *points + size_t(k) * 8, 8);
    if (CheckHandle(window, LargePoint{clickV, clickH}, LargePoint{p.v + originV, p.h + originH}))
      return int16_t(k + 1);
  }
  return 0;
}

void SetCreationServices(const CreationServices* services) { gCreation = services ? *services : CreationServices{}; }
const CreationServices* GetCreationServices() { return &gCreation; }

int16_t CreateObject(WindowRef window, ProcRef classProc, Point click, bool paste) {
  if (classProc && classProc == gCreation.polyClass && HasEntry(gCreation, &CreationServices::createPoly)) {
    CallEntry(gCreation, &CreationServices::createPoly, window, click);
    return 1;
  }
  if (classProc && classProc == gCreation.bezierClass && HasEntry(gCreation, &CreationServices::createBezier)) {
    CallEntry(gCreation, &CreationServices::createBezier, window, click);
    return 1;
  }
  TrackerRec t;
  NewTrackerObject(&t);
  t.handle = kPullBottomRight;
  t.creating = 1;
  t.noAxisLock = (classProc == gCreation.lineClass || classProc == gCreation.arrowLineClass) ? 0 : 1;
  LocalToLarge(window, click, &t.previousPoint);
  if (OptionHeld()) t.noGrid = 1;
  else LargeToGrid(window, &t.previousPoint);
  LPtoLRect(&t.rect, t.previousPoint, t.previousPoint);
  t.previousRect = t.rect;
  t.feedback.classProc = classProc;
  SendClassMessage(classProc, kMsgSetup, window, intptr_t(&t));
  t.creationWord = 1;
  int16_t moved = TrackMouse(window, &t);
  bool text = CallEntry(gCreation, &CreationServices::isTextClass, classProc);
  if (moved || text)
    SendClassMessage(classProc, text && paste ? kMsgCreateAndPaste : kMsgElementCreate, window, intptr_t(&t));
  CallEntry(gCreation, &CreationServices::numberElements, window, WindowElementTable(window));
  // A class that keeps the tracked data for its element clears the reference.
  DeleteHandle(t.feedback.data);
  return moved;
}

int16_t GridARect(WindowRef window, TrackerRec* t, LargeRect* r, LargePoint click, int16_t kind) {
  if (kind == kKindChart || kind == kKindChart3D || kind == kKindMultiChart) return 0;
  // The corners snapped: an axis whose snap is off keeps its values, so
  // only the edges of the snapping axes can change.
  LargePoint topLeft{r->top, r->left}, bottomRight{r->bottom, r->right};
  LargeToGrid(window, &topLeft);
  LargeToGrid(window, &bottomRight);
  const LargeRect before = *r;
  // The edge on the side of the click is the one being dragged.
  if (click.v < ((r->top + r->bottom) >> 1)) r->top = topLeft.v;
  else r->bottom = bottomRight.v;
  if (click.h < ((r->left + r->right) >> 1)) r->left = topLeft.h;
  else r->right = bottomRight.h;
  if (std::memcmp(&before, r, sizeof before) != 0) t->drawAtStart = 1;
  return 0;
}

int16_t ResizeObject(WindowRef window, int16_t n, LargePoint click) {
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, n);
  if (!e || (e->kind >= kKindMaster && !WindowIsTemplateEditor(window))) return 0;
  TrackerRec t;
  NewTrackerObject(&t);
  TrackerMessageRecord setup = {&t, table, n, click};
  t.previousPoint = click;
  if (OptionHeld()) t.noGrid = 1;
  else LargeToGrid(window, &t.previousPoint);
  SizeSetupFailed = 0;
  int16_t answer = SendClassMessage(ElementAt(table, n)->classProc, kMsgSizeSetup, window, intptr_t(&setup));
  if (SizeSetupFailed || !answer) {
    DeleteHandle(t.feedback.data);
    return 0;
  }
  e = ElementAt(table, n);
  if (!t.noGrid) GridARect(window, &t, &t.feedback.defining, click, e->kind);
  if (e->kind != kKindArc) t.feedback.bounds = t.feedback.defining;
  t.rect = t.previousRect = t.feedback.bounds;
  int16_t moved = TrackMouse(window, &t);
  if (!moved && !t.drawAtStart) {
    DeleteHandle(t.feedback.data);
    return 0;
  }
  int8_t state = mem::GetState(table);
  mem::Lock(table);
  SendClassMessage(ElementAt(table, n)->classProc, kMsgResize, window, intptr_t(&setup));
  mem::SetState(table, state);
  DeleteHandle(t.feedback.data);
  return moved;
}

int16_t EditObject(WindowRef window, int16_t n, LargePoint click) {
  Handle table = WindowElementTable(window);
  const ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  EditMessageRecord edit = {n, click};
  return SendClassMessage(e->classProc, kMsgEdit, window, intptr_t(&edit));
}

int16_t PatchPoly(Handle polyList, ElementRec* e) {
  e->data = Handle();
  if (!IsValidHdl(polyList)) return 0;
  int32_t size = mem::GetSize(polyList), offset = int32_t(e->data2);
  if (offset < 0 || offset > size - 2) return 0;
  uint16_t count;
  std::memcpy(&count, *polyList + offset, 2);
  int32_t bytes = int32_t(count) * 8;
  if (bytes > size - offset - 2) return 0;   // the item runs past its list
  if (!gScratch) {
    gScratch = mem::NewHandle(0);
    if (!gScratch) return 0;
  }
  if (mem::SetSize(gScratch, bytes) != 0) return 0;
  std::memcpy(*gScratch, *polyList + offset + 2, size_t(bytes));
  e->data = gScratch;
  return 1;
}

void UnPatchPoly(ElementRec* e) {
  // Shrinking in place would keep the room of the largest item lent so far:
  // a block of the resting size gives it back. Should that block not be had,
  // the shrink in place still leaves the handle at its resting size.
  if (gScratch && (mem::GetSize(gScratch) <= kScratchRest || mem::Reallocate(gScratch, kScratchRest) != 0))
    mem::SetSize(gScratch, kScratchRest);
  e->data = Handle();
}
