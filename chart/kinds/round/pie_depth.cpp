// Pie depth: skirts, cut faces and the painting order. See pie_depth.h.
//
// The slices of one ring are put back to front by a cyclic walk that finds
// the back slice (the one holding B) and the front slice (the one ending
// past F), then two runs that move the slices from the back toward the
// front on either side. A stacked pie orders each ring so, outer ring
// first, so that inner rings keep lying on top of outer ones.
#include "chart/kinds/round/pie_depth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/arc_curves.h"
#include "drawkit/poly_builder.h"

namespace {

constexpr int32_t kHalfTurn = 46080;
constexpr int32_t kSkirtStep = 512;  // 2 degrees
constexpr int16_t kMarkerPart = 322;

// One cut face between the time it is built and the time it is sorted. The table holds two entries
// per category c, the start face at 2c and the end face at 2c + 1.
struct FaceEntry {
  int32_t element;  // -1 none
  // Stored as the slice's own large angle; SortPieSkirts rewrites it counter-clockwise from 3
  // o'clock, within half a turn of the view angle.
  int32_t angle;
  int32_t polyItem;
};

bool IsSlice(const ElementRec* e) { return e && (e->partId == kSlicePart || e->partId == -kSlicePart); }
int32_t& Start(ElementRec* e) { return ArcStart(e); }
int32_t& End(ElementRec* e) { return ArcEnd(e); }

// Takes a snapshot of the element numbers in chain order, so callers can relink or add elements
// while they loop over it. The size limit ends the walk even if the links form a loop.
std::vector<int16_t> Chain() {
  std::vector<int16_t> chain;
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t ? t->first : -1; n >= 0 && chain.size() <= size_t(kMaxElements);)
    chain.push_back(n), n = ElementAt(theEHH, n)->next;
  return chain;
}

int16_t NewMarker(int16_t* marker) {
  if (NewPartElement(kKindRect, marker)) return kChartCannotStore;
  ElementAt(theEHH, *marker)->partId = kMarkerPart;
  return 0;
}

// Passing -1 as `after` puts the element at the head of the chain.
void MoveAfter(int16_t n, int16_t after) {
  RemoveElement(theEHH, n);
  InsertAfter(&theEHH, n, after);
}

void MoveToFront(int16_t n) {
  RemoveElement(theEHH, n);
  InsertAfter(&theEHH, n, -1);
}

// --- back-to-front order of one ring's top faces -----------------------------------

void IndexPie(PieDepthState* d, const std::vector<int16_t>& ring) {
  d->backSlice = d->frontSlice = d->beforeFront = d->secondRunStart = -1;
  int16_t previous = -1;
  const size_t count = ring.size();
  // Finding the back slice can take one whole turn and coming round to it again a second one,
  // hence two passes over the ring.
  for (size_t step = 0; step < 2 * count + 1; step++) {
    const int16_t n = ring[step % count];
    ElementRec* e = ElementAt(theEHH, n);
    // A slice that ends at or past a full turn is shifted back by one: 69120..92160 becomes
    // -23040..0. The bounds are set again because the angles have changed.
    if (End(e) >= kFullTurn) {
      Start(e) -= kFullTurn, End(e) -= kFullTurn;
      SetArcBounds(theEHH, n);
      e = ElementAt(theEHH, n);
    }
    if (d->backSlice < 0) {
      if (Start(e) == d->backAngle || IsCWBetween(Start(e), d->backAngle, End(e))) d->backSlice = n;
    } else if (n == d->backSlice) {
      // Back at the back slice, `previous` is its neighbour on the other side, where the second
      // run starts. Without a front slice both run ends stay -1 and the ring keeps its order.
      d->secondRunStart = d->frontSlice >= 0 ? previous : d->beforeFront;
      return;
    } else if (d->frontSlice < 0 && End(e) != d->frontAngle && IsCWBetween(d->frontAngle, End(e), d->backAngle)) {
      d->frontSlice = n;
      d->beforeFront = previous;
    }
    previous = n;
  }
}

// Moves the ring's slices, from index `from` stepping by `direction`, one
// after another behind the tail until `last` has been moved.
void Run(const std::vector<int16_t>& ring, int16_t from, int16_t last, int direction, int16_t* tail) {
  if (from < 0 || last < 0) return;
  const int count = int(ring.size());
  // If `from` is not in the ring, i equals count and the loop does not run.
  int i = int(std::find(ring.begin(), ring.end(), from) - ring.begin());
  for (int moved = 0; moved < count && i < count; moved++, i = (i + direction + count) % count) {
    const int16_t n = ring[size_t(i)];
    // An element that is already the tail stays put, as it cannot be relinked behind itself.
    if (n != *tail) {
      MoveAfter(n, *tail);
      *tail = n;
    }
    if (n == last) return;
  }
}

// Rebuilds the ring behind a temporary marker, with one run clockwise from the back slice and one
// counter-clockwise from its other neighbour. For slices P, Q, R, S with P at the back and R at
// the front, the result is P, Q, S, R, so R is painted last.
int16_t SwapPie(PieDepthState* d, const std::vector<int16_t>& ring) {
  ElementRec* before = ElementAt(theEHH, d->beforeFront);
  // The flag is 0 when the slice before the front one itself ends between F and B, as a back slice
  // of more than half a turn can. The counter-clockwise run then goes first, so that this slice is
  // painted over it.
  d->orderFlag = int16_t(before && IsCWBetween(d->frontAngle, End(before), d->backAngle) ? 0 : 1);
  int16_t marker;
  if (int16_t err = NewMarker(&marker)) return err;
  int16_t tail = marker;
  if (d->orderFlag == 1) {
    Run(ring, d->backSlice, d->beforeFront, +1, &tail);
    Run(ring, d->secondRunStart, d->frontSlice, -1, &tail);
  } else {
    Run(ring, d->secondRunStart, d->frontSlice, -1, &tail);
    Run(ring, d->backSlice, d->beforeFront, +1, &tail);
  }
  DeleteAnElement(&theEHH, marker);
  return 0;
}

// Slices whose start and end angles are equal do not count. Fewer than two fat slices need no
// ordering, and a single one gets no cut faces.
int16_t CountFatSlices() {
  int16_t count = 0;
  for (int16_t n : Chain()) {
    ElementRec* e = ElementAt(theEHH, n);
    if (IsSlice(e) && Start(e) != End(e)) count++;
  }
  return count;
}

// The slices of each ring (equal radii, following one another in the
// chain), outer ring first.
std::vector<std::vector<int16_t>> Rings() {
  std::vector<std::vector<int16_t>> rings;
  int32_t radius = -1;
  for (int16_t n : Chain()) {
    ElementRec* e = ElementAt(theEHH, n);
    if (!IsSlice(e)) continue;
    if (rings.empty() || ArcRadiusH(e) != radius) rings.emplace_back();
    radius = ArcRadiusH(e);
    rings.back().push_back(n);
  }
  return rings;
}

int16_t OrderSlices(PieDepthState* d) {
  d->fatSlices = CountFatSlices();
  if (d->fatSlices < 2) return 0;
  for (const std::vector<int16_t>& ring : Rings()) {
    IndexPie(d, ring);
    // No slice of this ring holds B, so there is no place to start from and the ring stays as it
    // is.
    if (d->backSlice < 0) continue;
    if (int16_t err = SwapPie(d, ring)) return err;
  }
  return 0;
}

// --- skirts and faces ----------------------------------------------------------------

int16_t PieceGraphic(int16_t part, int32_t size, const ElementRec* slice, const PieDepthState* d,
                     GraphicElement* g) {
  uint8_t record[40] = {};
  int16_t err = GetFormat(-part, slice->seriesId, d->firstSeries, record, size);
  // A piece without a format of its own (-1) takes the 32-byte format of its slice. Only positive
  // results count as errors.
  if (err == -1) err = GetFormat(-kSlicePart, slice->seriesId, d->firstSeries, record, 32);
  if (err > 0) return err;
  std::memcpy(g, record, sizeof *g);
  return 0;
}

// Makes the polygon element of the points, linked after *insertAfter.
int16_t AddPiece(const std::vector<LargePoint>& points, int16_t part, const GraphicElement& g,
                 const ElementRec* slice, const PieDepthState* d, int16_t* insertAfter, int16_t* made,
                 int32_t* item) {
  // The poly item is opened before the element exists, and it must be closed on the failure path
  // too.
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartCannotStore;
  for (const LargePoint& p : points)
    if (AddPolyListItem(p)) {
      ClosePolyListItem();
      return kChartCannotStore;
    }
  ClosePolyListItem();
  int16_t n;
  // For slices and their pieces, the element's seriesId carries the category.
  const int16_t category = slice->seriesId;
  if (NewPartElement(kKindChartPolygon, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, g, int16_t(-part), category);
  SetChartInfo(n, int16_t(-part), category, d->firstSeries);
  // Moving *insertAfter along with each new piece keeps the pieces in the order they were built.
  MoveAfter(n, *insertAfter);
  *insertAfter = n;
  if (made) *made = n;
  if (item) *item = offset;
  return 0;
}

int16_t BuildSkirtSection(const ElementRec* slice, int16_t* insertAfter, const PieDepthState* d) {
  ElementRec top = *slice;
  int32_t a0 = Start(&top), a1 = End(&top);
  // No skirt if both ends lie on the hidden half of the rim. The sweep test is needed because a
  // slice of more than half a turn can have both ends there and still show the whole front.
  if (std::abs(a1 - a0) < kHalfTurn && IsCWBetween(d->silhouette2, a0, d->silhouette1) &&
      IsCWBetween(d->silhouette2, a1, d->silhouette1))
    return 0;
  ClipSkirtAngle(d->viewAngle, &a0, &a1);
  ElementRec bottom = top;
  bottom.origin.v += d->depth.v;
  bottom.origin.h += d->depth.h;
  std::vector<LargePoint> points;
  // The outline follows the top rim forward, then the lowered rim backward, and closes at its
  // first point. The exact end angles are added separately: 0..1200 gives top points at 0, 512,
  // 1024 and 1200.
  for (int32_t a = a0; a < a1; a += kSkirtStep) points.push_back(ArcEndlcs(&top, a));
  points.push_back(ArcEndlcs(&top, a1));
  for (int32_t a = a1; a > a0; a -= kSkirtStep) points.push_back(ArcEndlcs(&bottom, a));
  points.push_back(ArcEndlcs(&bottom, a0));
  points.push_back(ArcEndlcs(&top, a0));
  GraphicElement g{};
  if (int16_t err = PieceGraphic(kPieSkirtPart, 32, slice, d, &g)) return err;
  return AddPiece(points, kPieSkirtPart, g, slice, d, insertAfter, nullptr, nullptr);
}

int16_t BuildFacePoly(const ElementRec* slice, int32_t angle, const GraphicElement& g, int16_t* insertAfter,
                      const PieDepthState* d, FaceEntry* entry) {
  const LargePoint p = ArcEndlcs(slice, angle), c = slice->origin;
  const LargePoint pd{p.v + d->depth.v, p.h + d->depth.h}, cd{c.v + d->depth.v, c.h + d->depth.h};
  int16_t n;
  int32_t item;
  // A closed four-sided outline: rim point, lowered rim point, lowered centre, centre, and the rim
  // point again.
  if (int16_t err = AddPiece({p, pd, cd, c, p}, kPieFacePart, g, slice, d, insertAfter, &n, &item)) return err;
  *entry = FaceEntry{n, angle, item};
  return 0;
}

// A start cut shows when it lies clockwise from F to B, an end cut when it lies from B to F. With
// the depth straight down (F at 180 degrees), a slice from 45 to 135 shows only its end face.
int16_t BuildWallOrFace(const ElementRec* slice, int16_t* insertAfter, PieDepthState* d,
                        std::vector<FaceEntry>* table) {
  if (d->fatSlices == 1) return 0;
  ElementRec copy = *slice;
  const int32_t a0 = Start(&copy), a1 = End(&copy);
  const bool startFace = IsCWBetween(d->frontAngle, a0, d->backAngle) && !(slice->flags & kElemNoStartRadius);
  const bool endFace = IsCWBetween(d->backAngle, a1, d->frontAngle) && !(slice->flags & kElemNoEndRadius);
  if (!startFace && !endFace) return 0;
  d->startFaceAngle = a0;
  d->endFaceAngle = a1;
  GraphicElement g{};
  if (int16_t err = PieceGraphic(kPieFacePart, 40, slice, d, &g)) return err;
  const size_t c = size_t(std::max<int16_t>(slice->seriesId, 0));
  // A category outside the table still gets its faces, but they are not recorded for sorting.
  FaceEntry unused{};
  FaceEntry* first = 2 * c < table->size() ? &(*table)[2 * c] : &unused;
  FaceEntry* second = 2 * c + 1 < table->size() ? &(*table)[2 * c + 1] : &unused;
  if (startFace)
    if (int16_t err = BuildFacePoly(slice, a0, g, insertAfter, d, first)) return err;
  if (endFace)
    if (int16_t err = BuildFacePoly(slice, a1, g, insertAfter, d, second)) return err;
  return 0;
}

// First moves the face elements to the head of the chain, then reorders the recorded ones by their
// distance from the view angle. It needs the table that BuildWallOrFace filled.
void SortPieSkirts(const PieDepthState* d, std::vector<FaceEntry>* table) {
  for (int16_t n : Chain()) {
    const ElementRec* e = ElementAt(theEHH, n);
    if (e->partId != kPieFacePart && e->partId != -kPieFacePart) continue;
    const size_t c = size_t(std::max<int16_t>(e->seriesId, 0));
    size_t at = 2 * c;
    // Entries are matched by poly item offset. If the first one does not match, as when only the
    // end face was built, the second is tried.
    if (at < table->size() && (*table)[at].polyItem != int32_t(e->data2)) at++;
    if (at < table->size() && (*table)[at].polyItem == int32_t(e->data2)) {
      FaceEntry& entry = (*table)[at];
      entry.element = n;
      int32_t g = (kQuarterTurn - entry.angle) % kFullTurn;
      // Brings the angle within half a turn of the view angle, so that the plain difference is the
      // true distance. With V = -23040, a cut at -11520 gives 34560, which becomes -57600, a
      // distance of 34560.
      if (std::abs(d->viewAngle - g) > kHalfTurn) g += d->viewAngle - g < 1 ? -kFullTurn : kFullTurn;
      entry.angle = g;
    }
    MoveToFront(n);
  }
  // Only the entries of categories 1 to theNumCategories are sorted; with 3 categories these are
  // entries 2 to 7 of 10.
  std::vector<FaceEntry> faces(table->begin() + std::min<size_t>(2, table->size()),
                               table->begin() + std::min<size_t>(2 + 2 * size_t(theNumCategories), table->size()));
  std::stable_sort(faces.begin(), faces.end(), [d](const FaceEntry& a, const FaceEntry& b) {
    return std::abs(d->viewAngle - a.angle) < std::abs(d->viewAngle - b.angle);
  });
  // The nearest face is moved first and the farthest last, so the farthest ends at the head of the
  // chain and is painted first.
  for (const FaceEntry& f : faces)
    if (f.element >= 0) MoveToFront(int16_t(f.element));
}

int16_t AddPieDepth(PieDepthState* d) {
  std::vector<FaceEntry> table(2 * (size_t(theNumCategories) + 2), FaceEntry{-1, 0, -1});
  const std::vector<int16_t> chain = Chain();
  if (chain.empty()) return 0;
  int16_t marker;
  if (int16_t err = NewMarker(&marker)) return err;
  // With the marker at the head, the pieces linked after it come before the elements already in
  // the chain, so the top faces are painted over them.
  MoveAfter(marker, -1);
  int16_t insertAfter = marker;
  int16_t err = 0;
  for (int16_t n : Chain()) {
    const ElementRec* e = ElementAt(theEHH, n);
    if (!IsSlice(e)) continue;
    // Works on a copy, because building the pieces adds elements to the table that e points into.
    const ElementRec slice = *e;
    if ((err = BuildSkirtSection(&slice, &insertAfter, d))) break;
    if ((err = BuildWallOrFace(&slice, &insertAfter, d, &table))) break;
  }
  if (!err) SortPieSkirts(d, &table);
  // The marker is removed on failure as well.
  DeleteAnElement(&theEHH, marker);
  return err;
}

}  // namespace

bool IsBetween(int32_t a, int32_t x, int32_t b) { return a <= x && x <= b; }

int16_t ClipSkirtAngle(int32_t v, int32_t* start, int32_t* end) {
  int32_t lo = v - kQuarterTurn, hi = v + kQuarterTurn;
  int32_t t0 = kQuarterTurn - *start, t1 = kQuarterTurn - *end;
  if (IsBetween(lo, t0, hi) && IsBetween(lo, t1, hi)) return 1;
  if (t0 < lo && t1 < lo) {
    // Both ends lie below the window, so the same window one full turn lower is used; the next
    // branch does the reverse.
    lo = v - 115200, hi = v - 69120;
  } else if (t0 > hi && t1 > hi) {
    lo = v + 69120, hi = v + 115200;
  }
  if (t0 < t1) {
    t0 = std::max(t0, lo), t1 = std::min(t1, hi);
  } else {
    t0 = std::min(t0, hi), t1 = std::max(t1, lo);
  }
  *start = kQuarterTurn - t0;
  *end = kQuarterTurn - t1;
  return 1;
}

int32_t CalcGlobalSliceAngle(int32_t a, int32_t b, const PieDepthState*) {
  // The sum is taken in double, so it cannot overflow, and floor rounds down for negative angles
  // too. The range 0..23040 gives 11520.
  return kQuarterTurn - int32_t(std::floor((double(a) + b) / 2));
}

int16_t InitPieDepth(PieDepthState* d) {
  int16_t err = GetFormat(kPieDepthItem, 0, 0, &d->depth, sizeof d->depth);
  if (err > 0) return err;
  const LargeRect& f = theChart.plotFrame;
  d->plotFrame = f;
  const double hw = (f.right - f.left) / 2, hh = (f.bottom - f.top) / 2;
  const double dv = d->depth.v, dh = d->depth.h;
  // Multiplying by the opposite half axis scales the depth direction to the frame's ellipse. With
  // the depth straight down, F is about 46080, the silhouettes about 23040 and 69120, and V about
  // -23040.
  d->frontAngle = int32_t(std::atan2(dh * hh, -dv * hw) * kLargePerRadian);
  d->backAngle = d->frontAngle + kHalfTurn;
  d->silhouette1 = int32_t(std::atan2(dv * hw, dh * hh) * kLargePerRadian);
  d->silhouette2 = d->silhouette1 + kHalfTurn;
  int32_t v = int32_t(std::atan2(dv * hw, -dh * hh) * kLargePerRadian) + kHalfTurn;
  // Keeps V above minus half a turn and at most half a turn, since ClipSkirtAngle allows for only
  // one turn of difference.
  if (v > kHalfTurn) v -= kFullTurn;
  if (v <= -kHalfTurn) v += kFullTurn;
  d->viewAngle = v;
  return 0;
}

int16_t BuildPieDepth(PieBuildState* s) {
  if (!(theGeneral.flags & kGeneralPieDepth)) return 0;
  PieDepthState d{};
  d.firstSeries = s->firstSeries;
  if (int16_t err = InitPieDepth(&d)) return err;
  if (d.depth.v == 0 && d.depth.h == 0) return 0;
  // Ordering must come first: it sets fatSlices, which the cut faces depend on, and brings the
  // slice angles into range. AddPieDepth then builds the pieces in the new order of the slices.
  if (int16_t err = OrderSlices(&d)) return err;
  return AddPieDepth(&d);
}
