// DoAreaDepth and BuildExposedTops: the corners of each area outline, the
// order its faces are drawn in, the faces themselves and the faces along
// the outline's stretches on the plot frame's depth edge.
#include "chart/kinds/2d/area_depth.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/layering.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"

namespace {

// Gives area outlines their depth by joining outline edges to copies of themselves shifted by the
// depth offset. DoAreaDepth walks the segment's fronts, splits each outline at its corners into
// four sides and sends the needed ones through BuildDepthSide to MakeFace. On the way it records
// where outlines meet the frame's depth edge, and BuildExposedTops later pairs those records into
// further faces. AreaDepthState carries the settings and records between the steps, so
// InitAreaDepth must come first and BuildExposedTops last.
constexpr int16_t kAreaFront = -24;

// A stretch of outline points walked from from to to, both included. Sides are 1 start, 2 top, 3
// end and 4 bottom.
struct SideControl {
  int16_t from, to, step, side;
};

// Zero is opposite to nothing, so an edge without movement never counts as a turn.
bool OppositeSign(int32_t a, int32_t b) { return (a < 0 && b >= 1) || (a >= 1 && b < 0); }

// Category-direction and value-direction coordinates of a point.
int32_t Along(LargePoint p, bool switched) { return switched ? p.v : p.h; }
int32_t Across(LargePoint p, bool switched) { return switched ? p.h : p.v; }

// An item is a 2-byte count followed by 8 bytes per point, so three points take 26 bytes. An
// offset or count that doesn't fit the list gives an empty result. The points are copied out
// because MakeFace adds to the same list while callers still use them.
std::vector<LargePoint> PolyPoints(int32_t offset) {
  std::vector<LargePoint> out;
  Handle list = CurrentPolyList();
  if (!list || offset < 0 || mem::GetSize(list) < offset + 2) return out;
  uint16_t n;
  std::memcpy(&n, *list + offset, 2);
  if (mem::GetSize(list) < offset + 2 + 8 * int32_t(n)) return out;
  out.resize(n);
  if (n) std::memcpy(out.data(), *list + offset + 2, 8 * size_t(n));
  return out;
}

// Notes the index where the outline reaches the depth edge and the index where it leaves. For
// across values 5, 9, 9, 5 and an edge at 9, these are indexes 1 and 2. Tops run forward and
// bottoms backward along the categories, so the flag is inverted unless towardLow; sorted by
// position, a stretch then reads 0 followed by 1 in both cases.
void RecordExposures(AreaDepthState* s, const std::vector<LargePoint>& p, const ElementRec& e) {
  int16_t state = -1;
  auto push = [&](int16_t index, int16_t newState) {
    const int16_t flag = s->towardLow ? newState : int16_t(!newState);
    s->exposures.push_back(AreaExposure{index, flag, e.partId, e.seriesId, e.category, int32_t(e.data2)});
  };
  for (size_t i = 0; i < p.size(); i++) {
    const int32_t c = Across(p[i], s->switched);
    if (state < 0) {
      state = c == s->depthEdge ? 1 : 0;
      continue;
    }
    const int32_t before = Across(p[i - 1], s->switched);
    if (state == 1 && before == s->depthEdge && c != before) {
      push(int16_t(i - 1), 0);
      state = 0;
    } else if (state == 0 && c != before && c == s->depthEdge) {
      push(int16_t(i), 1);
      state = 1;
    }
  }
}

// A forward category step begins with the start side and walks top and bottom from the first
// category on; a negative step does the reverse. A negative series step puts the top before the
// bottom, otherwise the bottom comes first. The Back variants cover the same points in the
// opposite direction.
void SetupDepthOrder(const AreaDepthState* s, const AreaCorners& k, SideControl slots[4]) {
  const SideControl start{k.first, k.topLeft, 1, 1}, top{k.topLeft, k.topRight, 1, 2},
      topBack{k.topRight, k.topLeft, -1, 2}, end{k.topRight, k.bottomRight, 1, 3},
      bottom{k.bottomRight, k.last, 1, 4}, bottomBack{k.last, k.bottomRight, -1, 4};
  const bool seriesBack = s->seriesStep < 0, categoryBack = s->categoryStep < 0;
  if (seriesBack && categoryBack) {
    slots[0] = end, slots[1] = topBack, slots[2] = bottom, slots[3] = start;
  } else if (seriesBack) {
    slots[0] = start, slots[1] = top, slots[2] = bottomBack, slots[3] = end;
  } else if (categoryBack) {
    slots[0] = end, slots[1] = bottom, slots[2] = topBack, slots[3] = start;
  } else {
    slots[0] = start, slots[1] = bottomBack, slots[2] = top, slots[3] = end;
  }
}

// One of the two end sides is built, according to the category direction. Inner tops and bottoms
// are left out because neighbouring series share that boundary, so only the last series gets a top
// and the first a bottom.
bool SideIsNeeded(const AreaDepthState* s, int16_t side, int16_t series) {
  switch (side) {
    case 1: return s->categoryStep < 0;
    case 3: return s->categoryStep > 0;
    case 2: return series == GetLastSeries();
    default: return series == GetFirstSeries();
  }
}

// Top and bottom edges lying on the frame's low edge get no face. Exposed stretches are exempt
// through tops, because when towardLow is set the depth edge is the low edge and they would all be
// skipped.
bool IsClippedAcrossNothing(const AreaDepthState* s, bool tops, int16_t side, LargePoint previous,
                            LargePoint current) {
  if (tops || (side != 2 && side != 4)) return false;
  const int32_t c = Across(current, s->switched);
  return c == s->lowEdge && c == Across(previous, s->switched);
}

int16_t AddASide(LargePoint p) { return AddPolyListItem(p); }

int16_t MakeFace(const AreaDepthState* s, LargePoint previous, LargePoint current, int16_t side, int16_t series,
                 const uint8_t* format) {
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  const LargePoint shift{s->depth.v, s->depth.h};
  auto moved = [&shift](LargePoint p) { return LargePoint{p.v + shift.v, p.h + shift.h}; };
  // The first point is repeated to close the shape. As (v, h), the edge (100, 0) to (100, 50) with
  // depth (-10, 10) gives (100, 0), (90, 10), (90, 60), (100, 50), (100, 0).
  const LargePoint face[5] = {previous, moved(previous), moved(current), current, previous};
  for (const LargePoint& p : face)
    if (AddASide(p)) {
      ClosePolyListItem();
      return kChartNoMemory;
    }
  ClosePolyListItem();
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return kChartCannotStore;
  GraphicElement graphic;
  std::memcpy(&graphic, format, sizeof graphic);
  FinishPolyPart(n, item, graphic, int16_t(-GetAreaDepthID(side)), series);
  return 0;
}

int16_t BuildDepthSide(const AreaDepthState* s, const std::vector<LargePoint>& p, const SideControl& c,
                       int16_t series, bool tops) {
  // Equal ends mean the side has no edge, and a step of 0 would never finish the loop.
  if (c.from == c.to || c.step == 0) return 0;
  uint8_t format[32] = {};
  GetFormat(int16_t(-GetAreaDepthID(c.side)), series, 0, format, sizeof format);  // a failed read keeps defaults
  bool first = true;
  LargePoint previous{};
  for (int32_t i = c.from; c.step > 0 ? i <= c.to : i >= c.to; i += c.step) {
    if (i < 0 || size_t(i) >= p.size()) break;
    // A stop cuts the side short and returns 0, so the caller sees no error from here.
    if (Stop()) return 0;
    const LargePoint current = p[size_t(i)];
    if (!first && !IsClippedAcrossNothing(s, tops, c.side, previous, current))
      if (int16_t err = MakeFace(s, previous, current, c.side, series, format)) return err;
    // Moves on even when the face was skipped, so that the next face starts at its own edge.
    previous = current;
    first = false;
  }
  return 0;
}

}  // namespace

int16_t GetAreaDepthID(int16_t side) {
  static const int16_t ids[4] = {26, 27, 25, 61};
  return side >= 1 && side <= 4 ? ids[side - 1] : 0;
}

// Follows the outline's movement along the categories. For positions 0, 0, 1, 2, 2, 1, 0 the
// corners are first 0, topLeft 1, topRight 3, bottomRight 4 and last 6. Corners that are never
// reached keep index 0, except last, which is preset to the final point.
AreaCorners FindAreaCorners(const std::vector<LargePoint>& p, bool switched) {
  const int16_t count = int16_t(p.size());
  AreaCorners k{0, 0, 0, 0, int16_t(count - 1)};
  int16_t state = 0;
  int32_t direction = 0;
  for (int16_t i = 0; i < count && state < 5; i++) {
    const int32_t step = i > 0 ? Along(p[size_t(i)], switched) - Along(p[size_t(i - 1)], switched) : 0;
    switch (state) {
      case 0:
        k.first = i;
        state = 1;
        break;
      case 1:
        if (Along(p[size_t(i)], switched) == Along(p[size_t(k.first)], switched)) break;
        k.topLeft = int16_t(i - 1);
        direction = step;
        state = 2;
        break;
      case 2:
        if (step != 0) {
          if (OppositeSign(step, direction)) {
            // The outline turned back without an edge in the value direction, so top and bottom
            // meet in one point. Equal corners make BuildDepthSide skip the end side.
            k.topRight = k.bottomRight = int16_t(i - 1);
            state = 4;
          }
        } else {
          k.topRight = int16_t(i - 1);
          state = 3;
        }
        break;
      case 3:
        if (step != 0 && OppositeSign(step, direction)) {
          k.bottomRight = int16_t(i - 1);
          state = 4;
        }
        break;
      default: break;
    }
    if (state == 4 && i == count - 1) {
      k.last = int16_t(count - 1);
      state = 5;
    }
  }
  return k;
}

int16_t InitAreaDepth(AreaDepthState* s, const Depth& depth, int16_t switched, const Axis* vertical,
                      const Axis* horizontal) {
  LargeRect frame{};
  SetUpBrokenClipRect(&frame, vertical, horizontal);
  s->depth = depth;
  s->switched = switched != 0;
  const Axis* value = switched ? horizontal : vertical;
  const Axis* category = switched ? vertical : horizontal;
  const bool reversed = (value->options & kAxisReversed) != 0;
  s->categoryReversed = (category->options & kAxisReversed) != 0;
  if (!switched) {
    // lowEdge is the frame edge at the low end of the values, depthEdge the one the depth offset
    // points to. An offset of -8 in v on a normal axis gives the top edge and a false towardLow.
    s->lowEdge = reversed ? frame.top : frame.bottom;
    s->depthEdge = depth.v < 0 ? frame.top : frame.bottom;
    s->towardLow = reversed ? depth.v < 0 : depth.v >= 1;
  } else {
    s->lowEdge = reversed ? frame.right : frame.left;
    s->depthEdge = depth.h < 0 ? frame.left : frame.right;
    s->towardLow = reversed ? depth.h >= 1 : depth.h < 0;
  }
  s->exposures.clear();
  return 0;
}

// Swapping with an empty vector gives the memory back, which clear would not do.
void ReleaseAreaDepth(AreaDepthState* s) { std::vector<AreaExposure>().swap(s->exposures); }

int16_t DoAreaDepth(AreaDepthState* s) {
  const ElementTableHeader* t = TableHeader(theEHH);
  if (!t) return 0;
  int16_t n = s->segmentStart < 0 ? t->first : ElementAt(theEHH, s->segmentStart)->next;
  SideControl slots[4]{};
  bool any = false;
  while (n >= 0) {
    // Copied because faces are added to the same table during this pass; the walk continues from
    // the next read before they were added.
    const ElementRec e = *ElementAt(theEHH, n);
    if (e.partId == kAreaFront) {
      const std::vector<LargePoint> points = PolyPoints(int32_t(e.data2));
      if (points.size() >= 2) {
        RecordExposures(s, points, e);
        SetupDepthOrder(s, FindAreaCorners(points, s->switched), slots);
        uint8_t front[32] = {};
        int16_t err = GetFormat(-25, e.seriesId, 0, front, sizeof front);
        if (err > 0) return err;
        for (const SideControl& c : slots)
          if (SideIsNeeded(s, c.side, e.seriesId))
            if ((err = BuildDepthSide(s, points, c, e.seriesId, false))) return err;
        any = true;
      }
    }
    n = e.next;
  }
  // The sides in slots depend only on the two step directions, so the last outline's order holds
  // for all. With both forward the ids are moved to the end as 26, 61, 27, 25. Without any outline
  // the slots are still empty.
  if (any)
    for (const SideControl& c : slots) MoveToLast(GetAreaDepthID(c.side));
  return 0;
}

int16_t BuildExposedTops(AreaDepthState* s) {
  std::vector<AreaExposure>& x = s->exposures;
  // v grows downwards, so with switched axes the first category has the largest coordinate and the
  // order turns round.
  const bool descending = s->categoryReversed != s->switched;
  auto along = [s](const AreaExposure& a) {
    const std::vector<LargePoint> p = PolyPoints(a.polyOffset);
    return size_t(a.index) < p.size() ? Along(p[size_t(a.index)], s->switched) : 0;
  };
  std::stable_sort(x.begin(), x.end(), [&](const AreaExposure& a, const AreaExposure& b) {
    if (a.series != b.series) return a.series < b.series;
    const int32_t pa = along(a), pb = along(b);
    if (pa != pb) return descending ? pa > pb : pa < pb;
    // At equal positions the end of one stretch must precede the start of the next: 0 at 2, 1 at
    // 5, 0 at 5, 1 at 8 forms the pairs 2 to 5 and 5 to 8.
    return a.flag > b.flag;
  });
  for (size_t k = 0; k + 1 < x.size();) {
    const AreaExposure &a = x[k], &b = x[k + 1];
    if (a.series != b.series || a.flag != 0 || b.flag == 0) {
      // Drops only the unmatched record, since the following one may open a pair.
      k++;
      continue;
    }
    if (along(a) != along(b)) {
      const std::vector<LargePoint> p = PolyPoints(a.polyOffset);
      // The step equals the whole distance between the indexes, so only the two end points are
      // visited and one face spans the stretch. It is negative on bottoms, where the indexes fall
      // as the position advances.
      const SideControl c{a.index, b.index, int16_t(b.index - a.index), int16_t(s->towardLow ? 4 : 2)};
      if (int16_t err = BuildDepthSide(s, p, c, a.series, true)) return err;
    }
    k += 2;
  }
  return 0;
}
