// The dash engine: the style table, the dash list of a polygon, the drawing
// of dash pieces, the per-kind outlines, and the Quartz dash lengths.
#include "drawkit/dashes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "drawkit/bezier.h"
#include "drawkit/poly_builder.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/flippers.h"
#include "platform/resources/resources.h"

// Owned here: LoadDashTable frees the old handle when it stores a new one. While it is null,
// DashStyleCount answers 0 and styles come out solid.
Handle dashData = nullptr;
int16_t DrawingLineElem = 0;
// These two hold the place in the pattern between MakeDashedPoly calls, and are read and written
// there only while DrawingLineElem is non-zero.
int16_t WhichSegment = 0;
int32_t RemainingLength = 0;

namespace {

CalcDrawSliceProc gSlice = nullptr;
MakeArcBezierProc gArc = nullptr;

constexpr int16_t kMaxLengths = 6;
constexpr int32_t kMaxScaledLength = 65536;
constexpr uint32_t kElemClosed = 0x100000;      // polygons: the outline closes
constexpr uint32_t kArcNoStartSpoke = 0x800;    // arcs: no line from the centre
constexpr uint32_t kArcNoEndSpoke = 0x1000;     // arcs: no line back to the centre
constexpr int32_t kQuarter = 23040;             // 90 degrees in 1/256 degree
constexpr int32_t kBatch = 744, kPrintBatch = 186;

// The stored count is held to the entries that fit the handle, so GetDashData cannot read past its
// end. A 16-byte handle has room for (16 - 2) / 7 = 2 entries, so a stored count of 5 answers 2.
int16_t DashStyleCount() {
  if (!dashData || mem::GetSize(dashData) < 2) return 0;
  int16_t count;
  std::memcpy(&count, *dashData, 2);
  int32_t room = (mem::GetSize(dashData) - 2) / kDashEntrySize;
  return int16_t(std::clamp<int32_t>(count, 0, room));
}

// At 100% the scale is 8, so a length of 4 gives 32 eighths, which is 4 pixels. The cap of 65536
// eighths is 8192 pixels.
int32_t Scale8ths(uint8_t length, int16_t scale) {
  return std::min<int32_t>(int32_t(length) * scale, kMaxScaledLength);
}

// Whether an entry cuts anything: a period of length 0 would never advance.
bool Dashes(const uint8_t entry[kDashEntrySize]) {
  int16_t count = std::min<int16_t>(entry[0], kMaxLengths);
  for (int16_t i = 0; i < count; i++)
    if (entry[1 + i]) return true;
  return false;
}

// 30 bytes hold the 2-byte size, the 8-byte bounding box and five 4-byte points. DrawDashSegment
// fills in the box and points. Null when the allocation fails.
gfx::PolyHandle NewScratchPolygon() {
  Handle h = NewZeroHandle(30);
  if (h) {
    int16_t size = 30;
    std::memcpy(*h, &size, 2);
  }
  return gfx::PolyHandle(h);
}

// Trusts the smaller of the recorded size and the handle size, less the 10 bytes before the
// points: 30 bytes give (30 - 10) / 4 = 5 points. An invalid or short handle gives 0.
int32_t PolygonPointCount(gfx::PolyHandle polygon) {
  Handle h = polygon;
  if (!IsValidHdl(h) || mem::GetSize(h) < 10) return 0;
  int16_t size;
  std::memcpy(&size, *h, 2);
  int32_t n = (std::min<int32_t>(size, mem::GetSize(h)) - 10) / 4;
  return std::max(n, 0);
}

Point PolygonPoint(gfx::PolyHandle polygon, int32_t i) {
  Point p;
  std::memcpy(&p, *Handle(polygon) + 10 + 4 * i, sizeof p);
  return p;
}

// The outline of a style that cannot be dashed: every edge as one piece.
void DrawSolid(gfx::PolyHandle polygon, gfx::PolyHandle scratch, int16_t penWidth) {
  int32_t n = PolygonPointCount(polygon);
  for (int32_t i = 0; i + 1 < n; i++) {
    DashPiece piece{scratch, PolygonPoint(polygon, i), PolygonPoint(polygon, i + 1), penWidth,
                    false, false, false};
    DrawDashSegment(&piece);
  }
}

}  // namespace

int16_t LoadDashTable() {
  // The flipper goes in before the resource is fetched, so that the table arrives with its count
  // in host order.
  res::InstallFlipper(res::kResourceDomain, res::FourCC("DASH"), FlipDASH, nullptr);
  Handle h = res::Get(res::FourCC("DASH"), 128);
  if (!h) return res::LastError();
  // Detaching takes the handle away from the resource code, which lets a later load free it with
  // DeleteHandle. When the fetch fails, the return above leaves the earlier table in use.
  res::Detach(h);
  DeleteHandle(dashData);
  dashData = h;
  return 0;
}

// Call before the first piece of a continued outline, so that it begins with a full first element.
// DashElemEnd must follow the last piece, or the next unrelated outline would pick up in the
// middle of the pattern.
void DashElemStart() {
  DrawingLineElem = 1;
  RemainingLength = 0;
  WhichSegment = 0;
}

void DashElemEnd() { DrawingLineElem = 0; }

bool GetDashData(int16_t style, uint8_t entry[kDashEntrySize]) {
  std::memset(entry, 0, kDashEntrySize);
  // Styles count from 1 while entries count from 0. Style 18 is the doubled flag plus 2, so k is 2
  // and its entry starts at byte 2 + 7 * 1 = 9.
  int16_t k = style & kDashStyleMask;
  if (k < 1 || k > DashStyleCount()) return false;
  std::memcpy(entry, *dashData + 2 + kDashEntrySize * (k - 1), kDashEntrySize);
  entry[0] = std::min<uint8_t>(entry[0], kMaxLengths);
  return true;
}

// Only the low four bits pick the entry, so the doubled and halved flags do not change the result.
// Lengths 4 and 2 give 6 * 256 = 1536.
int32_t GetDashLength(int16_t style) {
  uint8_t entry[kDashEntrySize];
  if (!GetDashData(style, entry)) return 0;
  int32_t sum = 0;
  for (int i = 1; i <= kMaxLengths; i++) sum += entry[i];
  return sum * 256;
}

int16_t GetScale(WindowRef window) {
  const LargeWindowView* w = GetWindowView(window);
  if (!w || w->zoomDenominator == 0) return 8;
  // Multiplying before dividing keeps fractional zooms: 3/2 gives 12 and 1/2 gives 4. A zoom of
  // 1/16 gives 0, which MakeDashedPoly raises to 1.
  return int16_t(8 * w->zoomNumerator / w->zoomDenominator);
}

int16_t ScalePen(WindowRef window, const ElementRec* element) {
  int16_t pixels = LCStoQD(window, element->attr.graphic.penWidth);
  // A pen that rounds to no pixels at a small zoom is still drawn one pixel wide.
  return pixels == 0 ? 1 : pixels;
}

// Walks the edges with two distances in eighths of a pixel: left, the rest of the current element,
// and R, the rest of the current edge. The shorter one decides where the next record goes. The
// result is 1 on success and failure alike, so callers must test *list, which they then own. At
// least one length must be non-zero, because an edge is only finished by an element that has
// length; DrawDash checks this with Dashes.
int16_t MakeDashedPoly(Handle* list, gfx::PolyHandle polygon, const uint8_t* lengths,
                       int16_t count, int16_t scale) {
  *list = nullptr;
  count = std::clamp<int16_t>(count, 0, kMaxLengths);
  if (count == 0) return 1;
  if (scale < 1) scale = 1;
  int32_t points = PolygonPointCount(polygon);
  OwnedFill owned;
  tFillHandleControl& out = *owned.Get();
  if (!InitFillHandle(&out, 256)) return 1;
  int8_t state = mem::GetState(polygon);
  mem::Lock(polygon);

  int16_t element = DrawingLineElem ? WhichSegment : 0;
  // The saved index may come from a style with more lengths than this one, so an index out of
  // range starts again at element 0.
  if (element < 0 || element >= count) element = 0;
  int32_t left;
  // A non-zero remainder means the last call stopped inside an element. It is used up here, and
  // the element goes on for just that distance.
  if (DrawingLineElem && RemainingLength) {
    left = RemainingLength;
    RemainingLength = 0;
  } else {
    left = Scale8ths(lengths[element], scale);
  }
  bool ok = true;
  // The record takes the current value of element, so add has to run before advance moves on to
  // the next one. After a failed append ok stays false, which ends both loops and leaves *list
  // null.
  auto add = [&](Point p) {
    DashPoint record{element, p};
    if (ok && FillHandle(&out, &record, sizeof record) != 0) ok = false;
  };
  // The full length of the current element, as opposed to left, which shrinks as edges use the
  // element up.
  int32_t L = 0;
  auto advance = [&] {
    element = int16_t(element + 1 == count ? 0 : element + 1);
    L = left = Scale8ths(lengths[element], scale);
  };

  for (int32_t i = 0; ok && i + 1 < points; i++) {
    Point start = PolygonPoint(polygon, i), end = PolygonPoint(polygon, i + 1);
    double dh = double(end.h) - start.h, dv = double(end.v) - start.v;
    // The edge length is cut to whole pixels before it is scaled: an edge of 3 by 4 pixels gives 5
    // * 8 = 40.
    int32_t E = int32_t(std::sqrt(dh * dh + dv * dv)) * 8;
    int32_t R = E;
    L = Scale8ths(lengths[element], scale);
    if (i == 0) add(start);
    while (ok) {
      if (L == 0) {
        add(end);
        advance();
      } else if (left < R) {
        Point p = start;
        if (E != 0) {  // 64 bits: a long edge's product passes 2^31
          p.v = int16_t(end.v + int64_t(start.v - end.v) * (R - left) / E);
          p.h = int16_t(end.h + int64_t(start.h - end.h) * (R - left) / E);
        }
        add(p);
        R = std::max(R - left, 0);
        advance();
      } else if (left == R) {
        add(end);
        advance();
        break;
      } else {
        // The element runs on round the corner. The record at the vertex keeps the same element
        // number, so a dash that bends is drawn as two pieces meeting there.
        if (DrawingLineElem) RemainingLength = left - R;
        add(end);
        left -= R;
        break;
      }
    }
    if (DrawingLineElem) WhichSegment = element;
  }
  mem::SetState(polygon, state);
  if (!ok) return 1;
  *list = owned.Release();
  return 1;
}

// Cuts the outline into a list of records, then draws the stretch between neighbouring records
// wherever the later one belongs to an even element. Both owned handles are freed on each way out.
void DrawDash(int16_t scale, gfx::PolyHandle polygon, int16_t style, int16_t penWidth,
              int16_t /*linePattern*/) {
  const gfx::PolyHandle scratch = NewScratchPolygon();
  const mem::OwnedHandle owned(scratch, &DeleteHandle);
  if (!scratch) return;
  // Scaling the scale stretches all lengths alike: at 100%, doubling makes a length of 4 come to
  // 64 eighths, or 8 pixels. With both flags set the two steps cancel out.
  if (style & kDashDoubled) scale = int16_t(scale * 2);
  if (style & kDashHalved) scale = int16_t(scale / 2);
  uint8_t entry[kDashEntrySize];
  // An entry whose lengths are all zero must also go this way, since MakeDashedPoly could not
  // advance along an edge with it.
  if (!GetDashData(style, entry) || !Dashes(entry)) {
    DrawSolid(polygon, scratch, penWidth);
    return;
  }
  bool round = (style & kDashRoundEnds) != 0;
  Handle list = nullptr;
  MakeDashedPoly(&list, polygon, entry + 1, entry[0], scale);
  const mem::OwnedHandle ownedList(list, &DeleteHandle);
  if (list) {
    int32_t n = mem::GetSize(list) / int32_t(sizeof(DashPoint));
    // Record i closes the piece that begins at record i - 1, so the first record is only a start.
    // Lengths 4 and 2 on a 10-pixel edge at 100% give elements 0, 0, 1, 0 at 0, 4, 6 and 10, which
    // draws 0 to 4 and 6 to 10.
    for (int32_t i = 1; i < n; i++) {
      DashPoint previous, here;
      std::memcpy(&previous, *list + 6 * (i - 1), sizeof previous);
      std::memcpy(&here, *list + 6 * i, sizeof here);
      if (here.element % 2 != 0) continue;
      // The start gets a cap only after a gap. A piece that carries on from a vertex needs none,
      // as the end cap of the piece before it already rounds the joint.
      DashPiece piece{scratch, previous.point, here.point, penWidth, round,
                      previous.element % 2 != 0, true};
      DrawDashSegment(&piece);
    }
  }
}

// A wide piece becomes a rectangle around its centre line, written into the shared scratch polygon
// and painted at once. The scratch contents last only until the next call.
void DrawDashSegment(const DashPiece* piece) {
  if (piece->penWidth <= 1) {
    gfx::MoveTo(piece->start.h, piece->start.v);
    gfx::LineTo(piece->end.h, piece->end.v);
    return;
  }
  Point s{int16_t(piece->start.v + 1), int16_t(piece->start.h + 1)};
  Point e{int16_t(piece->end.v + 1), int16_t(piece->end.h + 1)};
  // Half the pen in 1/256 pixel, which keeps the half pixel of odd widths: a pen of 3 gives 384.
  int32_t half = int32_t(piece->penWidth) * 256 / 2;
  int64_t dh = (int64_t(e.h) - s.h) * 256, dv = (int64_t(e.v) - s.v) * 256;
  int64_t len = int64_t(std::sqrt(double(dh * dh + dv * dv)));
  // A piece without length has no direction, and the next line would divide by zero.
  if (len == 0) return;
  // The piece's direction turned by a right angle and cut to half the pen. A horizontal piece with
  // a pen of 4 gets oh = 0 and ov = -512, so the corners lie 2 pixels above and below the line.
  int64_t oh = dv * half / len, ov = -dh * half / len;
  auto corner = [](int16_t c, int64_t o) { return int16_t((int64_t(c) * 256 + o) >> 8); };
  Point quad[5] = {
      {corner(s.v, -ov), corner(s.h, -oh)}, {corner(e.v, -ov), corner(e.h, -oh)},
      {corner(e.v, ov), corner(e.h, oh)},   {corner(s.v, ov), corner(s.h, oh)},
      {corner(s.v, -ov), corner(s.h, -oh)},
  };
  Handle scratch = piece->scratch;
  if (mem::GetSize(scratch) < 30) return;
  Rect bound{32767, 32767, -32767, -32767};
  // Four corners are enough for the box, because the fifth point repeats the first to close the
  // shape.
  for (int i = 0; i < 4; i++) {
    bound.top = std::min(bound.top, quad[i].v);
    bound.left = std::min(bound.left, quad[i].h);
    bound.bottom = std::max(bound.bottom, quad[i].v);
    bound.right = std::max(bound.right, quad[i].h);
  }
  int16_t size = 30;
  std::memcpy(*scratch, &size, 2);
  std::memcpy(*scratch + 2, &bound, sizeof bound);
  std::memcpy(*scratch + 10, quad, sizeof quad);
  gfx::PaintPoly(piece->scratch);
  // Caps need a pen of at least 3 pixels: a pen of 2 gives half = 256 and fails this test.
  if (piece->roundEnds && half > 256) {
    auto cap = [half](Point c) {
      Rect r{int16_t((int32_t(c.v) * 256 - half) >> 8), int16_t((int32_t(c.h) * 256 - half) >> 8),
             int16_t((int32_t(c.v) * 256 + half) >> 8), int16_t((int32_t(c.h) * 256 + half) >> 8)};
      gfx::PaintOval(r);
    };
    if (piece->startCap) cap(s);
    if (piece->endCap) cap(e);
  }
}

// --- outlines ------------------------------------------------------------------------

namespace {

void AddLarge(WindowRef window, LargePoint p) {
  Point local{0, 0};
  LargeToLocal(window, p, &local);
  PolyPoint(local);
}

// Draws the open polygon of the buffer dashed in the element's style.
void DashOpenPolygon(WindowRef window, const ElementRec* element) {
  // Finishes what the caller began with OpenAPoly. TossPoly runs even when there is too little to
  // draw, so the buffer is not left in use.
  gfx::PolyHandle polygon = CloseAPoly();
  if (polygon && PolygonPointCount(polygon) >= 2)
    DrawDash(GetScale(window), polygon, element->attr.graphic.dash, ScalePen(window, element),
             element->attr.graphic.linePattern);
  TossPoly();
}

// Appends the segments of a curve chain (from point 1 on) to the open polygon.
void AddChain(WindowRef window, Handle chain, LargePoint offset) {
  int32_t points = mem::GetSize(chain) / int32_t(sizeof(LargePoint));
  // The first point is the centre, and neighbouring segments share an end point, so n segments
  // take 3n + 2 points: 5 points give 1 segment and 8 give 2. Fewer than 5 give none.
  int32_t segments = (points - 2) / 3;
  for (int32_t k = 0; k < segments; k++) {
    Point local[4];
    for (int j = 0; j < 4; j++) {
      LargePoint p;
      std::memcpy(&p, *chain + sizeof(LargePoint) * size_t(1 + 3 * k + j), sizeof p);
      p.v += offset.v;
      p.h += offset.h;
      LargeToLocal(window, p, &local[j]);
    }
    BuildBezier(local);
  }
}

void BuildRRSection(WindowRef window, LargeRect box, int32_t start, int32_t end) {
  if (!gSlice) return;
  const mem::OwnedHandle chain(gSlice(box, start, end, kQuarter), &DeleteHandle);
  if (!chain) return;
  AddChain(window, chain.Get(), LargeZero);
}

}  // namespace

void SetCurveChainProcs(CalcDrawSliceProc slice, MakeArcBezierProc arc) {
  gSlice = slice;
  gArc = arc;
}
bool CurveChainProcsInstalled() { return gSlice != nullptr && gArc != nullptr; }

// Between DashElemStart and DashElemEnd the pattern runs on from one call to the next instead of
// restarting at each line.
void DashPolyLine(WindowRef window, const ElementRec* element, LargePoint a, LargePoint b) {
  if (!OpenAPoly()) return;
  AddLarge(window, a);
  AddLarge(window, b);
  DashOpenPolygon(window, element);
}

void DashLineElement(WindowRef window, const ElementRec* element) {
  const LargeRect& d = element->defining;
  DashPolyLine(window, element, LargePoint{d.top, d.left}, LargePoint{d.bottom, d.right});
}

void DashArrowElement(WindowRef window, const ElementRec* element, Point a, Point b) {
  if (!OpenAPoly()) return;
  // The points are already in window pixels, so they skip the conversion that AddLarge does.
  PolyPoint(a);
  PolyPoint(b);
  DashOpenPolygon(window, element);
}

void DashRectElement(WindowRef window, const ElementRec* element) {
  const LargeRect& d = element->defining;
  if (!OpenAPoly()) return;
  AddLarge(window, {d.top, d.left});
  AddLarge(window, {d.top, d.right});
  AddLarge(window, {d.bottom, d.right});
  AddLarge(window, {d.bottom, d.left});
  AddLarge(window, {d.top, d.left});
  DashOpenPolygon(window, element);
}

void DashRRectElement(WindowRef window, const ElementRec* element) {
  const LargeRect& d = element->defining;
  int32_t c = element->attr.graphic.cornerSize;
  int32_t h = d.bottom - d.top, w = d.right - d.left;
  // A corner box larger than either side is replaced by half the shorter side: for 100 by 60 and a
  // corner of 80, c becomes 30 and r 15.
  if (c > h || c > w) c = std::min(h, w) / 2;
  int32_t r = c / 2;
  if (!OpenAPoly()) return;
  // Sides and corners must be added in this one clockwise order, since the polygon joins points as
  // they come and the dashes follow it. Angle 0 is at the top, so the top right corner runs from 0
  // to 90 degrees.
  AddLarge(window, {d.top, d.left + r});
  AddLarge(window, {d.top, d.right - r});
  BuildRRSection(window, {d.top, d.right - c, d.top + c, d.right}, 0, kQuarter);
  AddLarge(window, {d.bottom - r, d.right});
  BuildRRSection(window, {d.bottom - c, d.right - c, d.bottom, d.right}, kQuarter, 2 * kQuarter);
  AddLarge(window, {d.bottom, d.left + r});
  BuildRRSection(window, {d.bottom - c, d.left, d.bottom, d.left + c}, 2 * kQuarter, 3 * kQuarter);
  AddLarge(window, {d.top + r, d.left});
  BuildRRSection(window, {d.top, d.left, d.top + c, d.left + c}, 3 * kQuarter, 4 * kQuarter);
  DashOpenPolygon(window, element);
}

void DashOvalElement(WindowRef window, const ElementRec* element) {
  if (!OpenAPoly()) return;
  BuildRRSection(window, element->defining, 0, 4 * kQuarter);
  DashOpenPolygon(window, element);
}

void DashArcElement(WindowRef window, const ElementRec* element) {
  // Without an installed procedure, or when it answers null, no points are added. DashOpenPolygon
  // then draws nothing but still tosses the polygon.
  const mem::OwnedHandle owned(gArc ? gArc(element) : Handle(nullptr), &DeleteHandle);
  const Handle chain = owned.Get();
  if (!OpenAPoly()) return;
  if (chain && mem::GetSize(chain) >= int32_t(sizeof(LargePoint))) {
    LargePoint centre;
    std::memcpy(&centre, *chain, sizeof centre);
    // The outline starts and ends at the centre unless a flag drops that spoke. With both flags
    // set only the curve is dashed.
    if (!(element->flags & kArcNoStartSpoke)) AddLarge(window, centre);
    AddChain(window, chain, LargeZero);
    if (!(element->flags & kArcNoEndSpoke)) AddLarge(window, centre);
  }
  DashOpenPolygon(window, element);
}

void DashPolyElement(WindowRef window, const ElementRec* element) {
  Handle data = element->data;
  int32_t n = IsValidHdl(data) ? mem::GetSize(data) / int32_t(sizeof(LargePoint)) : 0;
  if (!OpenAPoly()) return;
  LargePoint first{0, 0}, last{0, 0};
  for (int32_t i = 0; i < n; i++) {
    LargePoint p;
    std::memcpy(&p, *data + sizeof(LargePoint) * size_t(i), sizeof p);
    if (i == 0) first = p;
    last = p;
    AddLarge(window, {p.v + element->origin.v, p.h + element->origin.h});
  }
  // A closed polygon whose last point differs from its first needs the first one again to get its
  // closing edge. The comparison can use stored points, as the origin shifts both alike.
  if (n > 0 && (element->flags & kElemClosed) && !EqualLargePoint(&first, &last))
    AddLarge(window, {first.v + element->origin.v, first.h + element->origin.h});
  DashOpenPolygon(window, element);
}

void DashBezierElement(WindowRef window, const ElementRec* element) {
  Handle data = element->data;
  int32_t points = IsValidHdl(data) ? mem::GetSize(data) / int32_t(sizeof(LargePoint)) : 0;
  // Points come in threes, and segment k uses points 3k + 1 to 3k + 4. Nine points give 2
  // segments, 1 to 4 and 4 to 7; points 0 and 8 are not drawn.
  int32_t segments = points / 3 - 1;
  int32_t batch = IAmPrinting ? kPrintBatch : kBatch;
  // A long curve is split into several polygons, smaller ones when printing: 1000 segments on
  // screen go as 0 to 743 and 744 to 999. The pattern starts afresh in each batch unless
  // DrawingLineElem is set.
  for (int32_t from = 0; from < segments; from += batch) {
    if (!OpenAPoly()) return;
    int32_t to = std::min(segments, from + batch);
    for (int32_t k = from; k < to; k++) {
      Point local[4];
      for (int j = 0; j < 4; j++) {
        LargePoint p;
        std::memcpy(&p, *data + sizeof(LargePoint) * size_t(3 * k + 1 + j), sizeof p);
        LargeToLocal(window, {p.v + element->origin.v, p.h + element->origin.h}, &local[j]);
      }
      BuildBezier(local);
    }
    DashOpenPolygon(window, element);
  }
}

// Lengths are in pixels here, not eighths. A length of 4, doubled, at zoom 1/2 gives 4 * 2 * 0.5 =
// 4. When both flags are set, doubling wins.
void GetCGDashData(WindowRef window, int16_t style, float lengths[7], uint8_t* count) {
  const LargeWindowView* w = GetWindowView(window);
  float zoom = w && w->zoomDenominator ? float(w->zoomNumerator) / float(w->zoomDenominator) : 1.0f;
  float factor = 1.0f;
  if (style & kDashDoubled)
    factor *= 2.0f;
  else if (style & kDashHalved)
    factor /= 2.0f;
  uint8_t entry[kDashEntrySize];
  // An entry with only zero lengths counts as not found, so *count is 0 for it as well.
  bool found = GetDashData(style, entry) && Dashes(entry);
  for (int i = 0; i < 7; i++) lengths[i] = 0;
  *count = found ? entry[0] : 0;
  for (int i = 0; i < *count; i++) lengths[i] = float(entry[1 + i]) * factor * zoom;
}
