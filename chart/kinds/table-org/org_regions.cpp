// Organization regions, lists and faces. See org_regions.h.
#include "chart/kinds/table-org/org_regions.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// One scan line of a words vector: its y and its positions; false at the end.
struct LineReader {
  const std::vector<int32_t>& w;
  size_t at = 0;
  bool Next(int32_t* y, PointList* xs) {
    if (at >= w.size() || w[at] == kRgnEnd) return false;
    *y = w[at++];
    xs->clear();
    while (at < w.size() && w[at] != kRgnEnd) xs->push_back(w[at++]);
    at++;
    return true;
  }
  // The end mark is the largest int32, so in UnionOrgRgn a region that has run out loses the
  // std::min against a y the other still has.
  int32_t PeekY() const { return at < w.size() ? w[at] : kRgnEnd; }
};

// The scan lines of a region, a plain rectangle's expanded into the buffer.
const std::vector<int32_t>& LinesOf(const OrgRgn* r, std::vector<int32_t>* buffer) {
  // The result refers to the region's own lines or to the buffer, so the buffer must outlive it
  // and the region must stay unchanged while it is read.
  if (!r->lines.empty()) return r->lines;
  *buffer = ExpandRectRgn(r);
  return *buffer;
}

std::vector<std::pair<int32_t, PointList>> ScanLines(const OrgRgn* r) {
  std::vector<std::pair<int32_t, PointList>> out;
  std::vector<int32_t> buffer;
  const std::vector<int32_t>& w = LinesOf(r, &buffer);
  LineReader reader{w};
  int32_t y;
  PointList xs;
  while (reader.Next(&y, &xs)) out.emplace_back(y, xs);
  return out;
}

// The union of two lists of spans into a list whose storage is reused.
void UnionListInto(const PointList& a, const PointList& b, PointList* into) {
  // into is emptied before a and b are read, so it must be neither of them.
  PointList& out = *into;
  out.clear();
  size_t i = 0, j = 0;
  auto next = [&](int32_t* s, int32_t* e) {
    const bool fromB = j + 1 < b.size() && (i + 1 >= a.size() || b[j] <= a[i]);
    if (fromB) {
      *s = b[j];
      *e = b[j + 1];
      j += 2;
    } else {
      *s = a[i];
      *e = a[i + 1];
      i += 2;
    }
  };
  while (i + 1 < a.size() || j + 1 < b.size()) {
    int32_t s, e;
    next(&s, &e);
    for (;;) {
      // Intervals that overlap or only touch become one, and the test repeats because a larger e
      // may now reach an interval of the other list: [0, 10] and [10, 20] give [0, 20].
      if (i + 1 < a.size() && a[i] <= e) {
        e = std::max(e, a[i + 1]);
        i += 2;
      } else if (j + 1 < b.size() && b[j] <= e) {
        e = std::max(e, b[j + 1]);
        j += 2;
      } else {
        break;
      }
    }
    out.push_back(s);
    out.push_back(e);
  }
}


// Toggles every position of a scan line in the state. A line of distinct
// positions in order, as regions hold them, is merged in one pass; any
// other is toggled point by point.
void ToggleAll(PointList* state, const PointList& xs, PointList* scratch) {
  if (std::is_sorted(xs.begin(), xs.end()) && std::adjacent_find(xs.begin(), xs.end()) == xs.end()) {
    scratch->clear();
    std::set_symmetric_difference(state->begin(), state->end(), xs.begin(), xs.end(), std::back_inserter(*scratch));
    state->swap(*scratch);
    return;
  }
  // A rectangle of no width expands to the same x twice; toggled one after the other the two
  // cancel and the state stays as it was.
  for (int32_t x : xs) TogglePoint(state, x);
}

// The right (right = true) or left face over y.
void SideFace(const OrgRgn* rgn, RgnFace* face, bool right) {
  face->clear();
  face->push_back({0, rgn->bounds.top});
  if (rgn->lines.empty()) {
    face->push_back({right ? rgn->bounds.right : rgn->bounds.left, rgn->bounds.bottom});
    face->push_back({0, 0});
    return;
  }
  auto lines = ScanLines(rgn);
  PointList on, scratch;
  int32_t p = INT32_MIN;
  for (size_t i = 0; i < lines.size(); i++) {
    ToggleAll(&on, lines[i].second, &scratch);
    if (i + 1 >= lines.size()) break;
    const int32_t next = lines[i + 1].first;
    // The open positions are sorted, so the last is the band's right edge and the first its left.
    // Right edges of 50 down to y 20 and 80 down to y 30 give the pairs (50, 20) and (80, 30).
    const int32_t v = on.empty() ? 0 : (right ? on.back() : on.front());
    if (v == p) {
      face->back().end = next;
    } else {
      face->push_back({v, next});
      p = v;
    }
  }
  face->push_back({0, 0});
}

// The top (top = true) or bottom face over x.
void EndFace(const OrgRgn* rgn, RgnFace* face, bool top) {
  face->clear();
  face->push_back({0, rgn->bounds.left});
  if (rgn->lines.empty()) {
    face->push_back({top ? rgn->bounds.top : rgn->bounds.bottom, rgn->bounds.right});
    face->push_back({0, 0});
    return;
  }
  auto lines = ScanLines(rgn);
  PointList on, scratch;
  SegmentList segments;
  const size_t n = lines.size();
  for (size_t k = 0; k < n; k++) {
    // Going up can use the same toggling because the positions of a closed region cancel out over
    // its lines: what is on after line i is then the band between lines i - 1 and i, whose bottom
    // edge is line i.
    const size_t i = top ? k : n - 1 - k;
    ToggleAll(&on, lines[i].second, &scratch);
    if (top ? i + 1 >= n : i == 0) break;
    // Values already there are kept, so an x holds the edge met first from the chosen side, the
    // outermost one.
    AddSegments(&segments, on, lines[i].first);
    if (SpansSpace(segments, rgn->bounds.left, rgn->bounds.right)) break;
  }
  for (const RgnSegment& s : segments) face->push_back({s.value, s.start + s.length});
  face->push_back({0, 0});
}

}  // namespace

OrgRgnHandle NewOrgRgn() { return new OrgRgn{}; }
// A null region is fine here, since delete ignores it; nodes that have no region yet rely on that.
void DisposeOrgRgn(OrgRgnHandle rgn) { delete rgn; }

void RectOrgRgn(OrgRgnHandle rgn, const LargeRect& rect) {
  rgn->bounds = rect;
  rgn->lines.clear();
}

void OffsetOrgRgn(OrgRgnHandle rgn, int32_t dx, int32_t dy) {
  OffsetLargeRect(&rgn->bounds, dx, dy);
  std::vector<int32_t>& w = rgn->lines;
  size_t at = 0;
  // End marks are stepped over: a shifted one would no longer be recognized and two lines would
  // run together. A plain rectangle has no words and moves by its bounds alone.
  while (at < w.size() && w[at] != kRgnEnd) {
    w[at++] += dy;
    while (at < w.size() && w[at] != kRgnEnd) w[at++] += dx;
    at++;
  }
}

std::vector<int32_t> ExpandRectRgn(const OrgRgn* rgn) {
  // The second line repeats left and right, which switches them off and closes the region: top 0,
  // left 5, bottom 10, right 20 gives 0, 5, 20, end, 10, 5, 20, end, end.
  const LargeRect& b = rgn->bounds;
  return {b.top, b.left, b.right, kRgnEnd, b.bottom, b.left, b.right, kRgnEnd, kRgnEnd};
}

// Sweeps both regions downward, each with its own open positions, and writes a line only where the
// joined set changes. A box 10 wide from y 0 to 10 above one 20 wide from y 10 to 20, both with
// left 0, gives the positions 0, 10 at y 0, then 10, 20 at y 10, then 0, 20 at y 20.
void UnionOrgRgn(const OrgRgn* a, const OrgRgn* b, OrgRgnHandle dest) {
  std::vector<int32_t> bufferA, bufferB;
  const std::vector<int32_t>& wa = LinesOf(a, &bufferA);
  const std::vector<int32_t>& wb = LinesOf(b, &bufferB);
  LargeRect bounds{std::min(a->bounds.top, b->bounds.top), std::min(a->bounds.left, b->bounds.left),
                   std::max(a->bounds.bottom, b->bounds.bottom), std::max(a->bounds.right, b->bounds.right)};
  const int32_t bandTop = std::max(a->bounds.top, b->bounds.top);
  const int32_t bandBottom = std::min(a->bounds.bottom, b->bounds.bottom);
  LineReader ra{wa}, rb{wb};
  PointList stateA, stateB, old, now, xs, scratch;
  std::vector<int32_t> out;
  out.reserve(wa.size() + wb.size());
  for (;;) {
    const int32_t ya = ra.PeekY(), yb = rb.PeekY();
    if (ya == kRgnEnd && yb == kRgnEnd) break;
    const int32_t y = std::min(ya, yb);
    int32_t got;
    if (ya == y && ra.Next(&got, &xs)) ToggleAll(&stateA, xs, &scratch);
    if (yb == y && rb.Next(&got, &xs)) ToggleAll(&stateB, xs, &scratch);
    // Where the two bounds overlap in y the intervals have to be merged; elsewhere one set is
    // taken as it is, a's when y lies outside b's bounds, otherwise b's.
    if (y >= bandTop && y <= bandBottom)
      UnionListInto(stateA, stateB, &now);
    else if (y < b->bounds.top || y > b->bounds.bottom)
      now = stateA;
    else
      now = stateB;
    XorList(&out, y, now, old);
    old.swap(now);
  }
  out.push_back(kRgnEnd);
  // dest is written only after the sweep, because when it is a or b the words read above are its
  // own.
  dest->bounds = bounds;
  // Nine words can only be two lines of two positions each, a rectangle, which is kept as bounds
  // alone.
  if (out.size() == 9)
    dest->lines.clear();
  else
    dest->lines.swap(out);
}

OrgRgnHandle MakeOrgRgn(const LargeRect& rect1, int32_t grow1, const LargeRect& rect2, int32_t grow2) {
  LargeRect r1 = rect1, r2 = rect2;
  InsetLargeRect(&r1, -grow1, -grow1);
  InsetLargeRect(&r2, -grow2, -grow2);
  OrgRgn a, b;
  RectOrgRgn(&a, r1);
  RectOrgRgn(&b, r2);
  OrgRgnHandle made = NewOrgRgn();
  UnionOrgRgn(&a, &b, made);
  return made;
}

void TogglePoint(PointList* list, int32_t position) {
  auto it = std::lower_bound(list->begin(), list->end(), position);
  if (it != list->end() && *it == position)
    list->erase(it);
  else
    list->insert(it, position);
}

PointList UnionList2(const PointList& a, const PointList& b) {
  PointList out;
  UnionListInto(a, b, &out);
  return out;
}

void XorList(std::vector<int32_t>* out, int32_t y, const PointList& now, const PointList& old) {
  out->push_back(y);
  const size_t first = out->size();
  std::set_symmetric_difference(now.begin(), now.end(), old.begin(), old.end(), std::back_inserter(*out));
  if (out->size() == first)
    out->pop_back();  // nothing changed at y
  else
    out->push_back(kRgnEnd);
}

// Gives value to the parts of [s, s + n) that no segment covers yet and leaves the others as they
// are. With [10, 20) present, s 5 and n 20 add [5, 10) and [20, 25).
void AddNewSegments(SegmentList* segments, int32_t s, int32_t n, int32_t value) {
  const int32_t e = s + n;
  if (n <= 0) return;
  auto add = [&](int32_t from, int32_t to) {
    if (to <= from) return;
    RgnSegment seg{from, to - from, value};
    auto it = std::lower_bound(segments->begin(), segments->end(), from,
                               [](const RgnSegment& x, int32_t v) { return x.start < v; });
    segments->insert(it, seg);
  };
  if (segments->empty()) {
    add(s, e);
    return;
  }
  // The gaps as they stand before anything is added.
  std::vector<std::pair<int32_t, int32_t>> gaps;
  const int32_t firstStart = segments->front().start;
  if (s < firstStart) gaps.push_back({s, s + std::min(firstStart - s, n)});
  const int32_t last = segments->back().start + segments->back().length;
  if (e > last) gaps.push_back({std::max(last, s), e});
  for (size_t k = 0; k + 1 < segments->size(); k++) {
    const int32_t g = (*segments)[k].start + (*segments)[k].length, t = (*segments)[k + 1].start;
    if (g < t && e > g && s < t) gaps.push_back({std::max(g, s), std::min(e, t)});
  }
  for (auto& gp : gaps) add(gp.first, gp.second);
}

void AddSegments(SegmentList* segments, const PointList& points, int32_t value) {
  for (size_t i = 0; i + 1 < points.size(); i += 2)
    AddNewSegments(segments, points[i], points[i + 1] - points[i], value);
}

bool SpansSpace(const SegmentList& segments, int32_t from, int32_t to) {
  if (segments.empty() || segments.front().start != from) return false;
  for (size_t k = 1; k < segments.size(); k++)
    if (segments[k].start != segments[k - 1].start + segments[k - 1].length) return false;
  return segments.back().start + segments.back().length == to;
}

void CalcRgnFace1(const OrgRgn* rgn, RgnFace* face) { SideFace(rgn, face, true); }
void CalcRgnFace2(const OrgRgn* rgn, RgnFace* face) { EndFace(rgn, face, true); }
void CalcRgnFace3(const OrgRgn* rgn, RgnFace* face) { SideFace(rgn, face, false); }
void CalcRgnFace4(const OrgRgn* rgn, RgnFace* face) { EndFace(rgn, face, false); }

// Walks both faces over their common stretch and keeps the largest f - g, never less than 0. If f
// is 50 up to 10 and 80 up to 20, and g is -5 up to 20, the differences are 55 and 85, so the
// answer is 85. Faces with no common stretch do not push each other.
int32_t CalcSibDistance(const RgnFace& f, const RgnFace& g) {
  if (f.size() < 2 || g.size() < 2) return 0;
  const size_t fEnd = f.size() - 1, gEnd = g.size() - 1;
  size_t i = 0, j = 0;
  const int32_t fs = f[0].end, gs = g[0].end;
  if (gs > fs) {
    while (i < fEnd && f[i].end < gs) i++;
    j = 1;
  } else if (fs > gs) {
    while (j < gEnd && g[j].end < fs) j++;
    i = 1;
  } else {
    i = j = 1;
  }
  int32_t d = 0;
  while (i < fEnd && j < gEnd) {
    d = std::max(d, f[i].value - g[j].value);
    if (g[j].end <= f[i].end) {
      if (g[j].end == f[i].end) i++;
      j++;
    } else {
      i++;
    }
  }
  return d;
}

// The arguments come left first, while the fields of LargeRect start with top.
void SetLargeRect(LargeRect* r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  *r = LargeRect{top, left, bottom, right};
}

void OffsetLargeRect(LargeRect* r, int32_t dx, int32_t dy) {
  r->top += dy;
  r->bottom += dy;
  r->left += dx;
  r->right += dx;
}

// A negative dx or dy grows the rectangle. An inset past the middle collapses it instead of
// turning it inside out: top 0 and bottom 4 with dy 3 end as 3 and 3.
void InsetLargeRect(LargeRect* r, int32_t dx, int32_t dy) {
  r->top += dy;
  r->left += dx;
  r->bottom -= dy;
  r->right -= dx;
  if (r->top > r->bottom) r->bottom = r->top;
  if (r->left > r->right) r->right = r->left;
}

void NormalizeRect(LargeRect* r) {
  if (r->left > r->right) std::swap(r->left, r->right);
  if (r->top > r->bottom) std::swap(r->top, r->bottom);
}

// Only an odd number of quarter turns changes anything. The result is built from right and bottom
// alone and comes out centred on the origin: a line from -100 to 100 across becomes one from -100
// to 100 down.
void RotateRect90(LargeRect* r, int32_t angle) {
  if ((angle / 90) % 2 == 0) return;
  const LargeRect o = *r;
  r->top = -o.right;
  r->left = -o.bottom;
  r->bottom = o.right;
  r->right = o.bottom;
}

// Both 180 and -180 stay as they are, so callers have to handle the two.
int32_t NormalAngle(int32_t angle) {
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  return angle;
}

void RotateVec(int32_t* h, int32_t* v, int32_t angle) {
  // Angle 0 must leave here, since c and s below would both be 0 and wipe the vector out. The
  // angle has to be a quarter turn: (0, 10) becomes (10, 0) at 90, (-10, 0) at -90 and (0, -10) at
  // 180.
  if (angle == 0) return;
  if (angle > 180 || angle < -180) angle = angle > 0 ? angle - 360 : angle + 360;
  const int32_t c = (angle == 180 || angle == -180) ? -1 : 0;
  const int32_t s = angle == 90 ? 1 : angle == -90 ? -1 : 0;
  const int32_t nh = *h * c + *v * s;
  const int32_t nv = -*h * s + *v * c;
  *h = nh;
  *v = nv;
}
