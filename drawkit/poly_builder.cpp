// The polygon buffer and the chart poly-list builder, both on fill handles.
#include "drawkit/poly_builder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "drawkit/element_table.h"
#include "foundation/fillhandle.h"
#include "foundation/memreserve.h"

namespace {

// The polygon buffer, made on first use with a blocking factor of 256 bytes.
tFillHandleControl PolyBlock = {};
// Bounds of the polygon being collected, grown by PolyPoint and written into the header by
// CloseAPoly.
Rect polyBound;
int32_t polyCount;

// The poly list being built.
tFillHandleControl controlBlock = {};
Handle currentList = nullptr;
// Offset of the item that AddPolyListItem adds to. When it equals the list's end, no item is open
// and points are refused.
int32_t startItemOffset = 0;

int16_t (*gPlotFrame)(LargeRect*) = nullptr;

// The 8189th point brings polyCount to 8192 and is the last accepted, which keeps the size at 10 +
// 4 * 8189 = 32766, within an int16_t.
constexpr int32_t kPolyPointLimit = 8192;  // polyCount starts at 3
constexpr int32_t kClampLimit = 8192000;   // 32000 points

template <class T>
T ReadAt(Handle h, int32_t offset) {
  // Copied bytewise because items are packed without padding and may start at unaligned offsets.
  // The handle is dereferenced on each call, so a block moved by growth does no harm.
  T value;
  std::memcpy(&value, *h + offset, sizeof value);
  return value;
}

template <class T>
void WriteAt(Handle h, int32_t offset, T value) {
  std::memcpy(*h + offset, &value, sizeof value);
}

bool ListHas(int32_t offset, int32_t bytes) {
  // Measured against fillEnd, the used part, and summed in 64 bits so that a large offset cannot
  // wrap.
  return currentList && offset >= 0 && int64_t(offset) + bytes <= controlBlock.fillEnd;
}

// The byte size of the item at offset of a list of size bytes; -1 when the
// item does not lie wholly inside the list.
int32_t ItemSize(Handle list, int32_t listSize, int16_t kind, int32_t offset) {
  if (offset < 0) return -1;
  int32_t size;
  if (kind == kKindChartMultiPoly) {
    if (int64_t(offset) + 8 > listSize) return -1;
    size = int32_t(ReadAt<uint32_t>(list, offset));
    // A stored size must at least cover its own header; one above the int32_t range turns negative
    // and is refused here too.
    if (size < 8) return -1;
  } else {
    if (int64_t(offset) + 2 > listSize) return -1;
    // Three points give 8 * 3 + 2 = 26 bytes.
    size = 8 * int32_t(ReadAt<uint16_t>(list, offset)) + 2;
  }
  return int64_t(offset) + size <= listSize ? size : -1;
}

}  // namespace

// --- polygon buffer ----------------------------------------------------------------

int16_t OpenAPoly() {
  if (!PolyBlock.handle && !InitFillHandle(&PolyBlock, 256)) return 0;
  // Inside-out bounds, so that the first point sets all four sides.
  polyBound = Rect{32767, 32767, -32767, -32767};
  polyCount = 3;
  // The size and bounds written now only reserve the ten header bytes; CloseAPoly puts in the real
  // values.
  uint8_t head[10] = {};
  int16_t size = 10;
  std::memcpy(head, &size, 2);
  std::memcpy(head + 2, &polyBound, sizeof polyBound);
  return FillHandle(&PolyBlock, head, sizeof head) == 0 ? 1 : 0;
}

int16_t PolyPoint(Point point) {
  polyBound.top = std::min(polyBound.top, point.v);
  polyBound.bottom = std::max(polyBound.bottom, point.v);
  polyBound.left = std::min(polyBound.left, point.h);
  polyBound.right = std::max(polyBound.right, point.h);
  polyCount++;
  if (polyCount > kPolyPointLimit) return 0;
  return FillHandle(&PolyBlock, &point, sizeof point) == 0 ? 1 : 0;
}

gfx::PolyHandle CloseAPoly() {
  Handle h = EndFillHandle(&PolyBlock);
  if (!h || mem::GetSize(h) < 10) return gfx::PolyHandle(nullptr);
  // The size counts the header, so three points give 10 + 12 = 22.
  WriteAt<int16_t>(h, 0, int16_t(mem::GetSize(h)));
  WriteAt<Rect>(h, 2, polyBound);
  return gfx::PolyHandle(h);
}

void TossPoly() {
  if (PolyBlock.handle) EmptyFillHandle(&PolyBlock);
}

// --- poly list -------------------------------------------------------------------------

Handle StartPolyList() {
  // Overwrites the control block without releasing anything, so a list already open must be taken
  // with EndPolyList first.
  controlBlock = tFillHandleControl{};
  currentList = InitFillHandle(&controlBlock, 2048);
  startItemOffset = 0;
  return currentList;
}

Handle CurrentPolyList() { return currentList; }

int32_t PolyListEnd() { return currentList ? controlBlock.fillEnd : 0; }

void CutPolyList(int32_t end) {
  if (!currentList || end < 0 || end > controlBlock.fillEnd) return;
  // Only the end mark moves back, and the next append writes over the bytes behind it. The new end
  // has to be an item boundary, such as an earlier PolyListEnd result.
  controlBlock.fillEnd = end;
  startItemOffset = end;
}

int32_t OpenPolyListItem() {
  if (!currentList) return -1;
  int32_t offset = controlBlock.fillEnd;
  uint16_t zero = 0;
  if (FillHandle(&controlBlock, &zero, sizeof zero) != 0) return -1;
  // Set only once the append has worked, so a failure leaves the former item in place.
  startItemOffset = offset;
  return offset;
}

int16_t AddPolyListItem(LargePoint point) {
  if (MemOK() > 0 || !ListHas(startItemOffset, 2)) return -1;
  if (FillHandle(&controlBlock, &point, sizeof point) != 0) return -1;
  // Counted after the point is stored, so a failed append never leaves a count larger than the
  // points present.
  WriteAt<uint16_t>(currentList, startItemOffset,
                    uint16_t(ReadAt<uint16_t>(currentList, startItemOffset) + 1));
  return 0;
}

int32_t ClosePolyListItem() {
  if (!ListHas(startItemOffset, 2)) return 0;
  int32_t count = ReadAt<uint16_t>(currentList, startItemOffset);
  // Moves the start to the end of the list, which makes AddPolyListItem fail until another item is
  // opened.
  startItemOffset = controlBlock.fillEnd;
  return count;
}

int32_t StartMultiPoly() {
  if (!currentList) return -1;
  int32_t offset = controlBlock.fillEnd;
  // The size starts at 8 because it includes this header; AddOnePoly raises both values.
  uint32_t head[2] = {8, 0};
  if (FillHandle(&controlBlock, head, sizeof head) != 0) return -1;
  startItemOffset = offset + 8;
  return offset;
}

int16_t AddOnePoly(void* polygon, int32_t itemOffset) {
  if (!polygon || !ListHas(itemOffset, 8)) return -1;
  uint8_t* bytes = static_cast<uint8_t*>(polygon);
  uint16_t count;
  std::memcpy(&count, bytes, 2);
  // The points lie two bytes into the caller's block, so they are ordered in an aligned copy and
  // then written back.
  std::vector<LargePoint> points(count);
  if (count) std::memcpy(points.data(), bytes + 2, 8 * size_t(count));
  MakePolyClockwise(points.data(), count);
  if (count) std::memcpy(bytes + 2, points.data(), 8 * size_t(count));
  int32_t length = 8 * int32_t(count) + 2;
  if (FillHandle(&controlBlock, bytes, length) != 0) return -1;
  // The header changes only after the append: a first triangle takes it from size 8, count 0 to
  // size 34, count 1. The item must still be the last in the list, as its size covers one unbroken
  // run of bytes.
  WriteAt<uint32_t>(currentList, itemOffset + 4, ReadAt<uint32_t>(currentList, itemOffset + 4) + 1);
  WriteAt<uint32_t>(currentList, itemOffset, ReadAt<uint32_t>(currentList, itemOffset) + length);
  startItemOffset = controlBlock.fillEnd;
  return 0;
}

int32_t CopyPolyListItem(int16_t kind, Handle sourceList, int32_t sourceOffset) {
  if (MemOK() > 0 || !currentList) return -1;
  if (kind != kKindChartPolyLine && kind != kKindChartPolygon && kind != kKindChartBezier &&
      kind != kKindChartMultiPoly)
    return -1;
  // The copy's bytes are taken first: the source may be the current list itself.
  int32_t listSize = sourceList == currentList ? controlBlock.fillEnd : mem::GetSize(sourceList);
  int32_t size = ItemSize(sourceList, listSize, kind, sourceOffset);
  if (size < 0) return -1;
  int8_t state = mem::GetState(sourceList);
  mem::Lock(sourceList);
  std::vector<uint8_t> item(*sourceList + sourceOffset, *sourceList + sourceOffset + size);
  mem::SetState(sourceList, state);
  int32_t offset = controlBlock.fillEnd;
  if (FillHandle(&controlBlock, item.data(), size) != 0) return -1;
  startItemOffset = controlBlock.fillEnd;
  return offset;
}

int32_t AddPolyListItems(const void* items, int32_t size) {
  if (MemOK() > 0 || !currentList || size < 0) return -1;
  const int32_t offset = controlBlock.fillEnd;
  if (size > 0 && FillHandle(&controlBlock, items, size) != 0) return -1;
  // The bytes are taken as finished items, so no item is left open for AddPolyListItem.
  startItemOffset = controlBlock.fillEnd;
  return offset;
}

Handle EndPolyList() {
  if (!currentList) return nullptr;
  Handle list = EndFillHandle(&controlBlock);
  // The caller owns the list from here on; clearing the state makes later calls fail instead of
  // writing into it.
  currentList = nullptr;
  controlBlock = tFillHandleControl{};
  startItemOffset = 0;
  return list;
}

// --- geometry ---------------------------------------------------------------------------

void MakePolyClockwise(LargePoint* p, int32_t n) {
  if (n < 3) return;
  auto far = [](const LargePoint& a, const LargePoint& b) {
    // Points within 256 units, one point of length, count as the same place, so tiny edges do not
    // decide the direction.
    return std::abs(int64_t(a.h) - b.h) > 256 || std::abs(int64_t(a.v) - b.v) > 256;
  };
  int32_t i = 1;
  while (i < n && !far(p[i], p[0])) i++;
  // All points lie close to the first, so there is no direction to judge and the order is kept.
  if (i >= n) return;
  int32_t cross = 0;
  for (int32_t j = i + 1; j < n && cross == 0; j++) {
    if (std::abs(int64_t(p[j].h) - p[i].h) < 256 && std::abs(int64_t(p[j].v) - p[i].v) < 256)
      continue;
    // 32-bit arithmetic as stored coordinates are multiplied: wraps like the
    // original on huge spans, computed without undefined overflow.
    uint32_t a = uint32_t(p[i].h - p[0].h) * uint32_t(p[i].v - p[j].v);
    uint32_t b = uint32_t(p[j].h - p[i].h) * uint32_t(p[0].v - p[i].v);
    // The first corner that is not straight decides. With (h, v) points (0, 0), (1000, 0), (1000,
    // 1000), clockwise on screen, the result is -1000000 and the order stays; with the last v at
    // -1000 it is positive and the points are reversed.
    cross = int32_t(a - b);
  }
  if (cross > 0) std::reverse(p, p + n);
}

void ClampAPoint(LargePoint* point) {
  point->v = std::clamp(point->v, -kClampLimit, kClampLimit);
  point->h = std::clamp(point->h, -kClampLimit, kClampLimit);
}

void SetJustMadePlotFrameProc(int16_t (*proc)(LargeRect*)) { gPlotFrame = proc; }
bool JustMadePlotFrameProcInstalled() { return gPlotFrame != nullptr; }

namespace {

// Grows r by the count points at offset of the current list (a single item's
// layout), from the last point back to the first; answers the offset past them.
int32_t GrowByItem(int32_t offset, bool* started, LargeRect* r) {
  int32_t count = ReadAt<uint16_t>(currentList, offset);
  // The caller has checked only the two count bytes. The -1 for an item running past the end also
  // stops the loop over sub-polygons.
  if (!ListHas(offset, 2 + 8 * count)) return -1;
  for (int32_t k = count - 1; k >= 0; k--) {
    LargePoint p = ReadAt<LargePoint>(currentList, offset + 2 + 8 * k);
    ClampAPoint(&p);
    // The first point seeds the rectangle; growing from the zero rectangle would pull the origin
    // into the bounds. The flag is shared across sub-polygons so that they join.
    if (!*started) {
      *r = LargeRect{p.v, p.h, p.v, p.h};
      *started = true;
    } else {
      UnionPtLRect(p.v, p.h, r);
    }
  }
  return offset + 2 + 8 * count;
}

}  // namespace

void CSetPolyBounds(Handle* table, int16_t n) {
  ElementRec* e = ElementAt(*table, n);
  if (!e) return;
  if (e->flags & kElemPlotFrameBounds) {
    LargeRect frame;
    // When the procedure answers 0, the bounds are worked out from the points below.
    if (gPlotFrame && gPlotFrame(&frame)) {
      e->bounds = e->defining = frame;
      return;
    }
  }
  // The offset refers to the list still being built, so this has to run before EndPolyList.
  int32_t offset = int32_t(e->data2);
  bool started = false;
  LargeRect r{};
  if (e->kind == kKindChartMultiPoly) {
    // A multi-polygon item: the bounds of all its sub-polygons.
    if (!ListHas(offset, 8)) return;
    uint32_t subs = ReadAt<uint32_t>(currentList, offset + 4);
    int32_t at = offset + 8;
    for (uint32_t s = 0; s < subs && at >= 0 && ListHas(at, 2); s++)
      at = GrowByItem(at, &started, &r);
  } else {
    if (!ListHas(offset, 2)) return;
    GrowByItem(offset, &started, &r);
  }
  // Without a single point the element keeps its former bounds.
  if (!started) return;
  // Stored points are relative to the element's origin, while its bounds are not.
  OffsetLRect(&r, e->origin.h, e->origin.v);
  NormalLRect(&r);
  e->defining = e->bounds = r;
}
