// MoveToLast and MoveToFirst over theEHH.
#include "chart/axes/layering.h"

#include "chart/engine/chart_state.h"
#include "drawkit/element_table.h"

namespace {

// Visits as many elements as the list holds from one end, so that the walk
// stops before the ones it moved to the other end.
void MovePart(int16_t id, bool toLast) {
  ElementTableHeader* t = TableHeader(theEHH);
  if (!t) return;
  int16_t n = toLast ? t->first : t->last;
  for (int16_t visits = t->used; visits > 0 && n >= 0; visits--) {
    ElementRec* e = ElementAt(theEHH, n);
    int16_t following = toLast ? e->next : e->previous;
    if (e->partId == id || e->partId == -id) {
      RemoveElement(theEHH, n);
      if (toLast)
        InsertAfter(&theEHH, n, TableHeader(theEHH)->last);
      else
        InsertBefore(&theEHH, n, TableHeader(theEHH)->first);
    }
    n = following;
  }
}

}  // namespace

void MoveToLast(int16_t id) { MovePart(id, true); }
void MoveToFirst(int16_t id) { MovePart(id, false); }
