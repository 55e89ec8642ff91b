// Stitching walks the element list once, collecting runs (ranges) of
// consecutive elements of one series whose part ids belong together, keyed
// by series and part id (a later range of the same key replaces an earlier
// one), then moves the ranges, series by series in the stitching order,
// behind the first range found.
#include "chart/kinds/2d/line_stitching.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/filled_lines.h"
#include "drawkit/element_table.h"

// Holds the same ids as IsInterestingID, and the two must be kept in step: an id listed only there
// would be collected but never moved.
const int16_t kStitchOrder[11] = {25, 26, 27, 24, 22, 105, 113, 111, 103, 21, 45};

namespace {

constexpr uint32_t kElemCurveFlag = 0x200000;

// Both ends are element numbers and belong to the range; a single element has first equal to last.
struct Range {
  int16_t first, last;
};
// Ranges by series, then by part id.
typedef std::map<int16_t, std::map<int16_t, Range>> RearrangeList;

bool InSeriesRange(int16_t s) { return s >= GetFirstSeries() && s <= GetLastSeries(); }

// Follows the next links from the head of the table, with the used count as a second bound on the
// walk. A range ends when the series changes or IsStopRangeID says so, and the element that ended
// it may start the next one.
RearrangeList BuildRearrangeList() {
  RearrangeList list;
  const ElementTableHeader* t = TableHeader(theEHH);
  if (!t) return list;
  bool inRange = false;
  int16_t rangeSeries = 0, rangeId = 0;
  Range range{};
  auto close = [&](int16_t last) {
    range.last = last;
    list[rangeSeries][rangeId] = range;
    inRange = false;
  };
  int16_t n = t->first, previous = -1;
  for (int16_t left = t->used; left > 0 && n >= 0; left--) {
    const ElementRec* e = ElementAt(theEHH, n);
    if (!e) break;
    // Part and series ids are compared without their sign, so part -22 is handled as 22.
    const int16_t p = int16_t(std::abs(e->partId)), s = int16_t(std::abs(e->seriesId));
    if (inRange) {
      if (s == rangeSeries && !IsStopRangeID(p, rangeId)) {
        // The key follows the latest element, so a range is filed under its last part id: parts
        // 25, 26, 24 of one series make one range under 24.
        rangeId = p;
      } else {
        close(previous);
        // The series is not checked here. A range of a series outside first to last may enter the
        // list, but DoStitching never looks it up.
        if (IsInterestingID(p)) {
          inRange = true;
          rangeSeries = s;
          rangeId = p;
          range.first = n;
        }
      }
    } else if (IsInterestingID(p) && InSeriesRange(s)) {
      inRange = true;
      rangeSeries = s;
      rangeId = p;
      range.first = n;
    }
    previous = n;
    n = e->next;
  }
  // A range still open at the end of the list has met no stopping element, so it is closed with
  // the table's last element.
  if (inRange) close(TableHeader(theEHH)->last);
  return list;
}

// Moves the elements first..last (linked in order) behind element after.
// Answers false when the range is the whole list.
bool MoveRangeBehind(Range range, int16_t after) {
  // Only links change; the elements keep their numbers, so the other collected ranges stay valid.
  // With the list 1-2-3-4-5, moving 4..5 behind 1 gives 1-4-5-2-3. The element after must not lie
  // inside the range.
  ElementTableHeader* t = TableHeader(theEHH);
  ElementRec* first = ElementAt(theEHH, range.first);
  ElementRec* last = ElementAt(theEHH, range.last);
  const int16_t before = first->previous, behind = last->next;
  if (before < 0 && behind < 0) return false;
  if (before == after) return true;  // already in place
  // Closes the gap first. A negative neighbour means the range touched an end of the list, so the
  // table's first or last has to be corrected instead of a link.
  if (before >= 0)
    ElementAt(theEHH, before)->next = behind;
  else
    t->first = behind;
  if (behind >= 0)
    ElementAt(theEHH, behind)->previous = before;
  else
    t->last = before;
  ElementRec* anchor = ElementAt(theEHH, after);
  const int16_t following = anchor->next;
  anchor->next = range.first;
  first->previous = after;
  last->next = following;
  if (following >= 0)
    ElementAt(theEHH, following)->previous = range.last;
  else
    t->last = range.last;
  return true;
}

// The first range found stays where it is and is the anchor; each later one goes behind the one
// before it. Since ranges are inserted only behind the end of another range, none is split.
void DoStitching(const RearrangeList& list) {
  bool havePrevious = false;
  Range previous{};
  for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); s++) {
    auto series = list.find(s);
    if (series == list.end()) continue;
    for (int16_t id : kStitchOrder) {
      auto at = series->second.find(id);
      if (at == series->second.end()) continue;
      if (havePrevious && !MoveRangeBehind(at->second, previous.last)) return;
      previous = at->second;
      havePrevious = true;
    }
  }
}

void OffsetRect(LargeRect* r, int32_t v, int32_t h) {
  r->top += v;
  r->bottom += v;
  r->left += h;
  r->right += h;
}

}  // namespace

bool IsInterestingID(int16_t id) {
  switch (id) {
    case 21: case 22: case 24: case 25: case 26: case 27: case 45: case 103: case 105: case 111: case 113:
      return true;
    default: return false;
  }
}

// Answers whether a part id ends a range now filed under rangeId. Lines (22) and curves (105) join
// only their own id, while 24 to 27, the pair 21 and 45, and the trio 103, 111 and 113 mix freely:
// 45 continues a range of 21, but 24 ends one of 22.
bool IsStopRangeID(int16_t id, int16_t rangeId) {
  auto in = [](int16_t x, int16_t lo, int16_t hi) { return x >= lo && x <= hi; };
  switch (rangeId) {
    case 22: case 105: return id != rangeId;
    case 103: case 111: case 113: return !(id == 103 || id == 111 || id == 113);
    case 21: case 45: return !(id == 21 || id == 45);
    case 24: case 25: case 26: case 27: return !in(id, 24, 27);
    default: return false;
  }
}

int16_t RearrangeLineChart() {
  DoStitching(BuildRearrangeList());
  return 0;
}

// The lines are already shifted while BuildLines adds their points; these parts are moved
// afterwards by the same truncated offsets. The shift is added to the stored coordinates, so a
// second call would move them twice.
void AdjustCurveEBForDepth() {
  if (!(theGeneral.flags & kGeneralDepth)) return;
  const ElementTableHeader* t = TableHeader(theEHH);
  if (!t || t->used <= 0) return;
  int16_t n = t->first;
  for (int16_t left = t->used; left > 0 && n >= 0; left--) {
    ElementRec* e = ElementAt(theEHH, n);
    const int16_t p = int16_t(std::abs(e->partId));
    if (p == 103 || p == 105 || p == 111 || p == 113) {
      double d[4];
      GetDepthOnSeries(int16_t(std::abs(e->seriesId)), d);
      const int32_t h = int32_t(std::trunc(d[0])), v = int32_t(std::trunc(d[2]));
      // Bounds, defining rectangle and origin have to move together, or the element's parts would
      // no longer agree on its place.
      OffsetRect(&e->bounds, v, h);
      OffsetRect(&e->defining, v, h);
      e->origin.v += v;
      e->origin.h += h;
      if (p == 105) e->flags &= ~kElemCurveFlag;
    }
    n = e->next;
  }
}
