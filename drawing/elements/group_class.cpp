// The group element. See group_class.h.
#include "drawing/elements/group_class.h"

#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/memory/owned_handle.h"

namespace {

// The flag, not the pointer, tells whether the data is a table of members. A null element or one
// without the flag yields a null handle, which the callers below treat as a group with nothing in
// it.
Handle MembersOf(const ElementRec* e) { return (e && (e->flags & kElemDataIsTable)) ? e->data : Handle(); }

// Fits the group's bounds to its members after they have changed. When TableLRect answers false
// the old bounds stay; the defining rectangle is not touched here.
void BoundToMembers(WindowRef window, ElementRec* e) {
  LargeRect box;
  if (TableLRect(window, MembersOf(e), &box, false)) e->bounds = box;
}

int16_t CreateProc(WindowRef window) {
  bool locked = CheckForLocks(window);
  if (locked) OKAlert(kGroupLockedMessage);
  Handle members = Handle();
  if (!MakeNewElemTable(&members)) return 0;
  // Until Release below, every early return disposes of the member table through this owner.
  mem::Owned<Handle> owned(members, &DisposeElemTable);
  Handle table = WindowElementTable(window);
  int16_t n = NewElement(window, &table);
  if (n < 0) return 0;
  // The group record stays out of the selection it is made from.
  ElementAt(table, n)->flags &= ~kElemSelected;
  if (!SelectedToNewTable(window, table, &members)) {
    // The selection could not be moved into the member table, so the record just made is taken out
    // again and its number freed; the owner disposes of the table.
    RemoveElement(table, n);
    MakeFree(&table, n);
    return 0;
  }
  // The record's pointer is taken again here, because the calls above work on the table and an
  // earlier pointer may be stale.
  ElementRec* g = ElementAt(table, n);
  LargeRect box = {};
  TableLRect(window, members, &box, false);
  g->bounds = g->defining = box;
  // From here the group's record owns the member table, so this comes after the last failure
  // return.
  g->data = owned.Release();
  g->flags |= kElemSelected | kElemDataIsTable | (locked ? kElemLocked : 0);
  g->kind = kKindGroup;
  g->classProc = procs::RefOf(GroupClass);
  // The new group replaces its members as the selection, so the window's record must name n as the
  // single selected element.
  if (Handle info = WindowOtherInfo(window)) {
    OtherDrawData* d = reinterpret_cast<OtherDrawData*>(*info);
    d->oneSelected = 1;
    d->singleSelected = n;
  }
  InvalXRect(window, &g->bounds);
  return 1;
}

int16_t ClickProc(WindowRef window, ElementMessageBlock* b) {
  Handle members = MembersOf(b->element);
  if (!members) return 0;
  // ClickATable's answer counts as a hit from 0 up, since 0 is a valid member number; a negative
  // answer means that no member was hit.
  return ClickATable(window, members, b->point.v, b->point.h, b->clickBlock) >= 0 ? 1 : 0;
}

// Attribute changes reach every unlocked member, selected or not.
int16_t ChangeMembers(WindowRef window, int32_t message, AttributeMessageRecord* r) {
  // The message record is reused for each member with its element field replaced, so the group is
  // kept here and put back after the loop for the caller.
  ElementRec* group = r->element;
  Handle members = MembersOf(group);
  for (int16_t n : TablePile(members)) {
    ElementRec* e = ElementAt(members, n);
    if (e->flags & kElemLocked) continue;
    r->element = e;
    SendElementMessage(e, int16_t(message), window, intptr_t(r));
  }
  r->element = group;
  return 1;
}

int16_t OffsetProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* g = ElementAt(r->table, r->elementNumber);
  if (!g) return 0;
  // The move is the step since the tracker's previous point: from v 100, h 40 to v 130, h 35 it
  // gives dv 30 and dh -5. The bounds shift by the same step as the members, so they need no new
  // union.
  int32_t dv = r->tracker->currentPoint.v - r->tracker->previousPoint.v;
  int32_t dh = r->tracker->currentPoint.h - r->tracker->previousPoint.h;
  OffsetLRect(&g->bounds, dh, dv);
  Handle table = r->table;
  int16_t number = r->elementNumber;
  // MoveATable works on the table named in the record, so the members stand in for the group's
  // table during the call. Table and number are restored afterwards, as the caller still uses the
  // record.
  r->table = MembersOf(g);
  MoveATable(window, r, false);
  r->table = table, r->elementNumber = number;
  return 1;
}

int16_t SizeSetupProc(WindowRef window, TrackerMessageRecord* r) {
  if (!ElementClass(kMsgSizeSetup, intptr_t(window), intptr_t(r))) return 0;
  ElementRec& f = r->tracker->feedback;
  // While the user drags, the feedback is a plain rectangle around the group's bounds and not a
  // drawing of the members.
  f.defining = f.bounds;
  f.classProc = procs::RefOf(RectClass);
  return 1;
}

// Every member follows the change of the tracker's frame; then the bounds follow the members.
void ResizeMembers(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* g = ElementAt(r->table, r->elementNumber);
  if (!g) return;
  Handle table = r->table, members = MembersOf(g);
  int16_t number = r->elementNumber;
  r->table = members;
  for (int16_t n : TablePile(members)) {
    r->elementNumber = n;
    // A nested group answers this message with ResizeMembers again, so the change reaches members
    // at any depth. It puts the record's table and number back before it returns, which this loop
    // relies on.
    SendElementMessage(ElementAt(members, n), kMsgGroupResize, window, intptr_t(r));
  }
  r->table = table, r->elementNumber = number;
  // The union is taken after the loop, when nested groups have already refitted their own bounds.
  BoundToMembers(window, ElementAt(table, number));
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* g = ElementAt(r->table, r->elementNumber);
  if (!g) return 0;
  LargeRect old = g->bounds;
  // Members map themselves from previousRect to the tracker's rect, so the group's old bounds must
  // be stored before they are told. Nested groups do not set it: all of them follow the outermost
  // frame.
  r->tracker->previousRect = old;
  ResizeMembers(window, r);
  g = ElementAt(r->table, r->elementNumber);
  // Both the old and the new area are redrawn, since a shrinking group uncovers what it used to
  // cover.
  InvalXRect(window, &old);
  InvalXRect(window, &g->bounds);
  return 1;
}

int16_t RotateProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* g = b->element;
  Handle members = MembersOf(g);
  if (!members) return 1;
  LargeRect old = g->bounds;
  // The members turn within the message's common frame, not each about itself, and the group then
  // takes their new union as its bounds.
  RotateSelected(window, members, b->messageWord, &b->rotationFrame);
  BoundToMembers(window, g);
  InvalXRect(window, &old);
  InvalXRect(window, &g->bounds);
  return 1;
}

int16_t AlignToGridProc(WindowRef window, ElementRec* g) {
  Handle members = MembersOf(g);
  for (int16_t n : TablePile(members)) {
    ElementRec* e = ElementAt(members, n);
    // Members are aligned one by one rather than the group as a block, so the bounds have to be
    // taken again afterwards.
    SendElementMessage(e, kMsgAlignToGrid, window, intptr_t(e));
  }
  BoundToMembers(window, g);
  return 1;
}

int16_t DeleteProc(WindowRef window, ElementMessageBlock* b) {
  Handle table = b->table;
  ElementRec* g = ElementAt(table, b->elementNumber);
  if (!g) return 0;
  // The bounds are copied because the record is gone by the time the area is invalidated.
  LargeRect kept = g->bounds;
  Handle members = MembersOf(g);
  // The member table is detached from the record first, so that deleting the element cannot reach
  // a table that DeleteATable has already disposed of.
  g->data = Handle();
  g->flags &= ~kElemDataIsTable;
  if (members) DeleteATable(0, members);
  DeleteAnElement(&table, b->elementNumber);
  InvalXRect(window, &kept);
  return 1;
}

}  // namespace

int32_t GroupClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgClick: return ClickProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgElementDraw: {
      Handle members = MembersOf(reinterpret_cast<ElementRec*>(parameter));
      return members ? UpdateATable(window, members) : 1;
    }
    case kMsgElementCreate: return CreateProc(window);
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSetAllGraphics:
    case kMsgSetAttrib: return ChangeMembers(window, message, reinterpret_cast<AttributeMessageRecord*>(parameter));
    case kMsgOffset: return OffsetProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSizeSetup: return SizeSetupProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    // This is the case of a group inside a group: nothing is invalidated here, as the outermost
    // group's ResizeProc does that for the whole area.
    case kMsgGroupResize: ResizeMembers(window, reinterpret_cast<TrackerMessageRecord*>(parameter)); return 1;
    case kMsgRotate: return RotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgAlignToGrid: return AlignToGridProc(window, reinterpret_cast<ElementRec*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}
