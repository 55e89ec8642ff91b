// Selection and table edits. See selection_edits.h.
#include "drawkit/selection_edits.h"

#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/rotation.h"
#include "drawkit/table_edit.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"

namespace {
// Applies edits to a whole element table or to its selected elements, walking the element numbers
// that TablePile collects from the chain of next links. MoveATable and RotateSelected leave the
// change itself to each element's class by message, while SelectedToNewTable copies records and
// then frees the old ones. Rotation reaches the window's dialog and undo through this shared
// record, whose entries are null until SetRotateServices fills them.
RotateServices gRotateServices = {};
}

std::vector<int16_t> TablePile(Handle table) {
  std::vector<int16_t> out;
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return out;
  // A negative number ends the chain. The step count stops a chain that loops back on itself: with
  // 8 records allocated, at most 8 numbers come out.
  for (int16_t n = t->first, steps = 0; n >= 0 && steps < t->allocated; ++steps) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    out.push_back(n);
    n = e->next;
  }
  return out;
}

bool CheckForLocks(WindowRef window) {
  if (!window) return false;
  Handle table = WindowElementTable(window);
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if ((e->flags & kElemSelected) && (e->flags & kElemLocked)) return true;
  }
  return false;
}

void MoveATable(WindowRef window, TrackerMessageRecord* r, bool selectedOnly) {
  std::vector<int16_t> pile = TablePile(r->table);
  bool templates = WindowIsTemplateEditor(window);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    ElementRec* e = ElementAt(r->table, *it);
    if (!e || (e->flags & kElemLocked)) continue;
    if (selectedOnly && !(e->flags & kElemSelected)) continue;
    if (e->kind >= kKindMaster && !templates) continue;
    r->elementNumber = *it;
    SendElementMessage(e, kMsgOffset, window, intptr_t(r));
  }
}

bool SelectedToNewTable(WindowRef window, Handle source, Handle* destination) {
  std::vector<int16_t> chosen;
  for (int16_t n : TablePile(source))
    if (ElementAt(source, n)->flags & kElemSelected) chosen.push_back(n);
  // An empty selection counts as success and leaves the destination untouched.
  if (chosen.empty()) return true;
  if (AddElements(destination, int16_t(chosen.size())) != 1) return false;
  std::vector<int16_t> made;
  // This pass only copies, so a failure has just the new records to delete. The target record is
  // looked up after NewElement, which gets the handle by address and may change it.
  for (int16_t n : chosen) {
    int16_t m = NewElement(window, destination);
    if (m < 0) {
      for (int16_t k : made) DeleteAnElement(destination, k);
      return false;
    }
    CopyElement(ElementAt(source, n), ElementAt(*destination, m));
    made.push_back(m);
  }
  for (int16_t n : chosen) {
    RemoveElement(source, n);
    MakeFree(&source, n);
  }
  return true;
}

void SetRotateServices(const RotateServices* services) {
  // The entries are copied, so the caller's record need not outlive the call.
  gRotateServices = services ? *services : RotateServices{};
}
const RotateServices& RotateServicesNow() { return gRotateServices; }

int16_t RotationDialogStart(const ElementRec* e) {
  // Quarter turns outrank the text angle and the rotation word. Both bits together mean 180, so
  // each single value is compared with the whole masked field.
  uint32_t turns = e->flags & kElemQuarterTurns;
  if (turns == kElemQuarterTurns) return 180;
  if (turns == kElemQuarterTurn90) return 90;
  if (turns == kElemQuarterTurn270) return 270;
  if ((e->flags & kElemAngleInText) && !(e->flags & kElemAngleInTextNone)) {
    int16_t angle = CallEntry(gRotateServices, &RotateServices::textAngle, e);
    // An angle outside the dialog's range is offered as 0: 359 stays, 360 becomes 0.
    return angle >= 0 && angle <= 359 ? angle : 0;
  }
  if (e->flags & kElemAngleInText) return 0;
  // A word of 145 offers 45.
  return int16_t(WRotationToRealRotation(e->rotation));
}

int16_t RotateSelected(WindowRef window, Handle table, int16_t code, const LargeRect* frame) {
  LargeRect reference;
  // The frame is settled once, before any element turns, so that all of them turn about the same
  // one.
  if (frame) reference = *frame;
  else if (!TableLRect(window, table, &reference, true)) return 1;
  // The undo step belongs to the command; a group turning its members (a
  // frame given) must not record a second one halfway through the turn.
  bool command = frame == nullptr;
  // When the angle is still to be asked for, the undo step waits until an answer is accepted; a
  // cancelled question records none.
  if (command && code != kRotateAsk) CallEntry(gRotateServices, &RotateServices::saveUndo, window);
  std::vector<int16_t> pile = TablePile(table);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    ElementRec* e = ElementAt(table, *it);
    if (!e || (e->flags & kElemLocked)) continue;
    if (!frame && !(e->flags & kElemSelected)) continue;
    if (code == kRotateAsk) {
      // Asked once, at the first element; a cancel changes nothing.
      int16_t angle = 0;
      // The dialog's starting angle is asked only of a dialog that is there.
      if (!HasEntry(gRotateServices, &RotateServices::askAngle) ||
          !CallEntry(gRotateServices, &RotateServices::askAngle, window, RotationDialogStart(e), &angle))
        return 1;
      if (angle < 0 || angle > 359) return 1;
      if (command) CallEntry(gRotateServices, &RotateServices::saveUndo, window);
      // The code is now at least 100 and no longer equals kRotateAsk, so later elements skip the
      // question: an answer of 90 gives 190, and 0 gives 100.
      code = int16_t(angle + 100);
      // The dialog and the undo step ran since the record was looked up, so the pointer is fetched
      // again.
      e = ElementAt(table, *it);
      if (!e) return 1;
    }
    ElementMessageBlock b = {};
    b.window = window;
    b.table = table;
    b.element = e;
    b.elementNumber = *it;
    b.classProc = e->classProc;
    b.rotationFrame = reference;
    b.messageWord = code;
    SendClassMessage(e->classProc, kMsgRotate, window, intptr_t(&b));
  }
  return 1;
}
