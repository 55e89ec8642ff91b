// Selection and table edits. See selection_edits.h.
#include "drawing/selection_edits.h"

#include <vector>

#include "drawing/element_loop.h"
#include "drawing/rotation.h"
#include "drawing/table_edit.h"
#include "foundation/dispatch.h"

// Works on the elements of a table by taking their numbers from the linked pile and then acting on
// each in turn. TablePile returns a snapshot, so the loops do not depend on links that change
// while elements are messaged, copied or removed. Moving and rotating go from the top of the pile
// down and leave the work to the element's class through a message; transfer to another table goes
// bottom up to keep the stacking order.
std::vector<int16_t> TablePile(Handle table) {
  std::vector<int16_t> out;
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return out;
  // A negative number ends the chain. The step count stops a chain that loops back on itself after
  // as many elements as the table has allocated.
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
    // The record is shared by all the messages, so the number must be set before each send;
    // afterwards it keeps the last one sent.
    r->elementNumber = *it;
    SendElementMessage(e, kMsgOffset, window, intptr_t(r));
  }
}

bool SelectedToNewTable(WindowRef window, Handle source, Handle* destination) {
  std::vector<int16_t> chosen;
  for (int16_t n : TablePile(source))
    if (ElementAt(source, n)->flags & kElemSelected) chosen.push_back(n);
  // Nothing selected counts as success and leaves the destination untouched.
  if (chosen.empty()) return true;
  if (AddElements(destination, int16_t(chosen.size())) != 1) return false;
  std::vector<int16_t> made;
  for (int16_t n : chosen) {
    int16_t m = NewElement(window, destination);
    if (m < 0) {
      // Undoes a partial copy: if the third of three cannot be made, the two already made are
      // deleted and the source has not been touched yet.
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

int16_t RotateSelected(WindowRef window, Handle table, int16_t code, const LargeRect* frame) {
  if (code == kRotateAsk) return 1;
  // Fixed once, before anything turns, so that all elements turn about the same frame; bounds
  // taken inside the loop would shift as elements rotate. Without any bounds nothing is sent.
  LargeRect reference;
  if (frame) reference = *frame;
  else if (!TableLRect(window, table, &reference, true)) return 1;
  std::vector<int16_t> pile = TablePile(table);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    ElementRec* e = ElementAt(table, *it);
    if (!e || (e->flags & kElemLocked)) continue;
    if (!frame && !(e->flags & kElemSelected)) continue;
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
