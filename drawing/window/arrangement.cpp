// Arrangement commands (see arrangement.h).
#include "drawing/window/arrangement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/selection_summary.h"
#include "foundation/chart_kinds.h"
#include "foundation/handles.h"
#include "ui/windows/window_state.h"

// Carries out arrangement commands by walking a table's pile and either sending each element a
// message or editing its record in place. Moves go through a tracker holding a from point and a to
// point, which SendOffset passes to the element's own class. Stacking and ungrouping instead
// relink or copy elements, which can replace the table handle, so handles and element pointers are
// fetched again after such steps. The three counters are shared state, restarted at each numbering
// pass. The routines here save no undo state.
int16_t Total_Count = 0, TX_Count = 0, TXBULLET_Count = 0;

namespace {

// Does nothing when the window has no info block or one smaller than OtherDrawData, so the two
// writes cannot land outside the handle.
void SetOtherSelection(WindowRef window, int8_t one, int8_t several) {
  Handle h = WindowOtherInfo(window);
  if (!h || mem::GetSize(h) < int32_t(sizeof(OtherDrawData))) return;
  OtherDrawData* info = reinterpret_cast<OtherDrawData*>(*h);
  info->oneSelected = one;
  info->severalSelected = several;
}

// The numbers are collected into a separate vector, so Shuffle can relink elements while it walks
// the result.
std::vector<int16_t> Indexes(Handle table, uint32_t mask, bool forward) {
  std::vector<int16_t> out;
  for (int16_t n : TablePile(table))
    if (ElementAt(table, n)->flags & mask) out.push_back(n);
  if (!forward) std::reverse(out.begin(), out.end());
  return out;
}

void Inval(WindowRef window, const ElementRec* e) {
  LargeRect b = e->bounds;
  InvalXRect(window, &b);
}

void SendOffset(WindowRef window, Handle table, int16_t n, TrackerRec* tracker) {
  TrackerMessageRecord move{tracker, table, n, LargePoint{0, 0}};
  if (ElementRec* e = ElementAt(table, n)) SendElementMessage(e, kMsgOffset, window, intptr_t(&move));
}

}  // namespace

int16_t DeleteOneObject(WindowRef window, Handle table, int16_t n, int16_t flag) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  ElementMessageBlock block{};
  block.window = window;
  block.table = table;
  block.element = e;
  block.elementNumber = n;
  block.classProc = e->classProc;
  block.messageWord = flag;
  return SendElementMessage(e, kMsgDelete, window, intptr_t(&block));
}

int16_t DeleteElements(WindowRef window, Handle table, bool selectedOnly) {
  if (!TableHeader(table)) return 0;
  int8_t state = mem::GetState(table);
  mem::Lock(table);
  int16_t count = 0;
  // With selectedOnly false the test below never skips, so locked elements get the message too.
  // The table is locked around the loop because the message block carries a raw element pointer,
  // and its earlier state is put back afterwards.
  for (int16_t n : TablePile(table)) {
    ElementRec* e = ElementAt(table, n);
    if (selectedOnly && (!(e->flags & kElemSelected) || (e->flags & kElemLocked))) continue;
    if (DeleteOneObject(window, table, n, 0)) ++count;
  }
  mem::SetState(table, state);
  return count;
}

void ShiftObject(WindowRef window, Handle table, int16_t n, int32_t hOffset, int32_t vOffset) {
  TrackerRec tracker;
  NewTrackerObject(&tracker);
  tracker.move = 1;
  // LargePoint takes v before h, the reverse of this method's parameter order.
  tracker.currentPoint = LargePoint{vOffset, hOffset};
  SendOffset(window, table, n, &tracker);
}

void AlignToGrid(WindowRef window) {
  Handle table = WindowElementTable(window);
  std::vector<int16_t> pile = TablePile(table);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    ElementRec* e = ElementAt(table, *it);
    if (!(e->flags & kElemSelected) || (e->flags & kElemLocked)) continue;
    SendElementMessage(e, kMsgAlignToGrid, window, intptr_t(e));
  }
}

void AlignObjects(WindowRef window, int16_t flags) {
  Handle table = WindowElementTable(window);
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  // Only a lone selected element without the grid flag is aligned to the page. Otherwise the
  // reference is the selection's own bounds, shadows included. This is decided before the grid
  // flag is stripped below.
  bool single = CountTable(table, true) == 1 && !(flags & kAlignGridFirst);
  if (flags & kAlignGridFirst) {
    // Snapping comes before the bounds are measured, so the remaining flags work on the snapped
    // positions. With no other flag the command ends here.
    AlignToGrid(window);
    flags &= ~kAlignGridFirst;
    if (!flags) return;
  }
  LargeRect r;
  if (single) {
    r = LargeRect{0, 0, s->pageHeight, s->pageWidth};
  } else if (TableLRectWithShadows(window, table, &r, true, nullptr) < 0) {
    return;
  }
  TrackerRec tracker;
  NewTrackerObject(&tracker);
  tracker.move = 1;
  std::vector<int16_t> pile = TablePile(table);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    ElementRec* e = ElementAt(table, *it);
    if (!(e->flags & kElemSelected) || (e->flags & kElemLocked)) continue;
    LargeRect b = e->bounds;
    if (single) InvalXRect(window, &b);
    int32_t width = b.right - b.left, height = b.bottom - b.top;
    // From and to start equal, so a direction without a flag moves by zero. In each direction the
    // first matching flag wins: left before centre before right, top before centre before bottom.
    // On a page 600 wide, an element 100 wide with its left at 50 centres to 0 + (600 - 0 - 100) /
    // 2 = 250, a move of 200.
    int32_t fromH = b.right, toH = b.right, fromV = b.top, toV = b.top;
    if (flags & kAlignLeft) fromH = b.left, toH = r.left;
    else if (flags & kAlignCentreH) fromH = b.left, toH = r.left + (r.right - r.left - width) / 2;
    else if (flags & kAlignRight) fromH = b.right, toH = r.right;
    if (flags & kAlignTop) fromV = b.top, toV = r.top;
    else if (flags & kAlignCentreV) fromV = b.top, toV = r.top + (r.bottom - r.top - height) / 2;
    else if (flags & kAlignBottom) fromV = b.bottom, toV = r.bottom;
    tracker.previousPoint = LargePoint{fromV, fromH};
    tracker.currentPoint = LargePoint{toV, toH};
    SendOffset(window, table, *it, &tracker);
    if (single) Inval(window, ElementAt(table, *it));
  }
  // Aligning to edges or centres of r keeps several elements' bounds inside r, so one invalidation
  // covers old and new places. A single element can cross the page, so its two places are
  // invalidated in the loop.
  if (!single) InvalXRect(window, &r);
}

void SetLock(WindowRef window, bool lock) {
  Handle table = WindowElementTable(window);
  std::vector<int16_t> pile = TablePile(table);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
    ElementRec* e = ElementAt(table, *it);
    if (!(e->flags & kElemSelected)) continue;
    if (lock) {
      e->flags |= kElemLocked;
    } else {
      e->flags &= ~kElemLocked;
      // Numbering stores a locked text's numbers as negatives; unlocking makes them positive again
      // without renumbering the page.
      e->seriesId = int16_t(std::abs(e->seriesId));
      e->category = int16_t(std::abs(e->category));
    }
    Inval(window, e);
  }
}

void NumberDrawingElements(WindowRef, Handle table) {
  Total_Count = TX_Count = TXBULLET_Count = 0;
  // Numbers follow pile order. For a plain text, an organisation chart and a bullet text, the text
  // gets seriesId 1 and category 1. The chart raises the total to 2 but is not given a number, and
  // the bullet text gets seriesId 3 and category 1.
  for (int16_t n : TablePile(table)) {
    ElementRec* e = ElementAt(table, n);
    if (e->kind == kKindTitlePlaceholder) continue;
    bool plain = e->kind == kKindText || e->kind == kKindTextPlaceholder;
    bool bullet = e->kind == kKindBulletText || e->kind == kKindBulletPlaceholder;
    bool org = e->kind == kKindChart && ChartKindOrNone(e->category) == kOrgKind;
    if (plain || bullet || org) ++Total_Count;
    if (plain) {
      e->seriesId = Total_Count;
      e->category = ++TX_Count;
    } else if (bullet) {
      e->seriesId = Total_Count;
      e->category = ++TXBULLET_Count;
    }
    // The sign carries the lock: a locked bullet text numbered 3 and 1 is stored as -3 and -1.
    if (e->category && (e->flags & kElemLocked)) {
      e->seriesId = int16_t(-e->seriesId);
      e->category = int16_t(-e->category);
    }
  }
}

Handle GetIndexes(WindowRef window, Handle table, uint32_t mask, bool forward) {
  if (CountTable(WindowElementTable(window), false) == 0) return Handle();
  std::vector<int16_t> found = Indexes(table, mask, forward);
  // The handle's size carries the count: three matches give 6 bytes. When elements exist but none
  // matches, a size of 0 is requested instead of answering null early.
  Handle h = NewZeroHandle(int32_t(found.size() * sizeof(int16_t)));
  if (h && !found.empty()) std::memcpy(*h, found.data(), found.size() * sizeof(int16_t));
  return h;
}

int16_t Shuffle(WindowRef window, bool forward) {
  Handle table = WindowElementTable(window);
  for (int16_t n : Indexes(table, kElemSelected, forward)) {
    ElementRec* e = ElementAt(table, n);
    if (forward && e->next >= 0) {
      // The neighbour is read before RemoveElement, because removal takes the element out of the
      // links. With pile 3, 5, 7 and only 3 selected, forward gives 5, 3, 7.
      int16_t after = e->next;
      RemoveElement(table, n);
      InsertAfter(&table, n, after);
    } else if (!forward && e->previous >= 0) {
      int16_t before = e->previous;
      RemoveElement(table, n);
      InsertBefore(&table, n, before);
    }
    Inval(window, ElementAt(table, n));
  }
  return 1;
}

namespace {

// The group at n of the table taken apart there: its members, selected, on
// top of the table in their order; 1, or 0 (nothing changed) when there is
// no room for them.
int16_t UngroupIn(WindowRef window, Handle* owner, int16_t n) {
  // Works on a local handle that AddElements and NewElement may replace; the caller must store
  // what comes back in owner. An empty group needs no room and is simply removed.
  Handle table = *owner;
  ElementRec* group = ElementAt(table, n);
  if (!group || group->kind != kKindGroup || !(group->flags & kElemDataIsTable)) return 0;
  Handle members = group->data;
  std::vector<int16_t> pile = TablePile(members);
  // Room for every member first: the copies share the members' data, so
  // they must all exist before the member table may go.
  if (!pile.empty() && AddElements(&table, int16_t(pile.size())) != 1) return 0;
  std::vector<int16_t> made;
  for (int16_t m : pile) {
    int16_t k = NewElement(window, &table);
    if (k < 0) {
      // The member table is still whole here, since it is disposed of only once every copy exists,
      // so removing the copies leaves the group usable.
      for (int16_t undo : made) DeleteAnElement(&table, undo);
      *owner = table;
      return 0;
    }
    CopyElement(ElementAt(members, m), ElementAt(table, k));
    ElementAt(table, k)->flags |= kElemSelected;
    made.push_back(k);
  }
  *owner = table;
  // Adding elements may have moved the table, so the pointer taken at the start can no longer be
  // used. The bounds are copied before the group's slot is deleted.
  group = ElementAt(table, n);
  LargeRect old = group->bounds;
  ElementTableHeader* header = TableHeader(members);
  // Only the table of members goes. Their data now belongs to the copies, so sending the members a
  // delete message here would be wrong.
  if (header) mem::DisposeHandle(members);
  DeleteAnElement(&table, n);
  *owner = table;
  InvalXRect(window, &old);
  return 1;
}

std::vector<int16_t> SelectedGroups(Handle table) {
  std::vector<int16_t> groups;
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if ((e->flags & kElemSelected) && e->kind == kKindGroup) groups.push_back(n);
  }
  return groups;
}

}  // namespace

int16_t UngroupOne(WindowRef window, int16_t n) {
  Handle table = WindowElementTable(window);
  const int16_t done = UngroupIn(window, &table, n);
  // Stores the handle back even on failure, because the table may have been replaced while
  // growing.
  if (WStateData* s = WindowStatePtr(window)) s->elementTable = table.ref;
  return done;
}

int16_t UngroupSelected(WindowRef window) {
  Handle table = WindowElementTable(window);
  int16_t result = 1;
  // The list is fixed before the first group comes apart, so a group nested inside another stays a
  // group until the next command. With no group selected the result stays 1.
  for (int16_t n : SelectedGroups(table))
    if (!UngroupOne(window, n)) {
      result = 0;
      break;
    }
  // A group among the parts of the chart being worked in comes apart among
  // its parts.
  const Handle info = WindowOtherInfo(window);
  const int16_t chart = info ? reinterpret_cast<const OtherDrawData*>(*info)->selectedChart : int16_t(-1);
  table = WindowElementTable(window);
  ElementRec* e = chart >= 0 ? ElementAt(table, chart) : nullptr;
  if (result && e && (e->flags & kElemDataIsTable) && e->data) {
    Handle parts = e->data;
    for (int16_t n : SelectedGroups(parts))
      if (!UngroupIn(window, &parts, n)) {
        result = 0;
        break;
      }
    // The parts handle may have been replaced, so it is written back even after a failure, through
    // a freshly fetched chart element.
    ElementAt(WindowElementTable(window), chart)->data = parts;
  }
  SetOtherSelection(window, 0, 1);
  return result;
}

void InstallElementNumbering() {
  // A new element numbers the page's texts and charts again.
  CreationServices creation = *GetCreationServices();
  // Starts from a copy of the current services, so the other entries stay as they were.
  creation.numberElements = NumberDrawingElements;
  SetCreationServices(&creation);
}
