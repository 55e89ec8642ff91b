// The outlines the organization-chart layout keeps of every subtree: the
// 32-bit scan-line region (OrgRgn), the point and segment lists its union
// and faces are computed with, the four faces (profiles of a region along
// one side), the distance two faces must keep, and the small operations on
// large rectangles and vectors the layout uses.
//
// A region is its bounds alone (size 20: the plain rectangle) or its bounds
// and scan lines: each an i32 y, the x positions at which the region changes
// against the band above (increasing), then the end mark; one more end mark
// closes the data. Lists, faces and regions grow as needed, so a large tree
// never loses an item.
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/large_coords.h"
#include "platform/memory/owned_handle.h"

constexpr int32_t kRgnEnd = 0x7FFFFFFF;

struct OrgRgn {
  LargeRect bounds{};
  std::vector<int32_t> lines;  // empty: the plain rectangle of the bounds
};
typedef OrgRgn* OrgRgnHandle;


OrgRgnHandle NewOrgRgn();
void DisposeOrgRgn(OrgRgnHandle rgn);
// A region a scope makes and frees.
typedef mem::Owned<OrgRgnHandle> OwnedOrgRgn;
void RectOrgRgn(OrgRgnHandle rgn, const LargeRect& rect);
void OffsetOrgRgn(OrgRgnHandle rgn, int32_t dx, int32_t dy);
// The scan-line form of a plain rectangle (nine words, 36 bytes).
std::vector<int32_t> ExpandRectRgn(const OrgRgn* rgn);
// dest = a joined with b; dest may be a or b.
void UnionOrgRgn(const OrgRgn* a, const OrgRgn* b, OrgRgnHandle dest);
// rect1 grown by grow1 joined with rect2 grown by grow2, as a new region.
OrgRgnHandle MakeOrgRgn(const LargeRect& rect1, int32_t grow1, const LargeRect& rect2, int32_t grow2);

// Point lists: sorted positions, read in pairs as intervals.
typedef std::vector<int32_t> PointList;
void TogglePoint(PointList* list, int32_t position);
PointList UnionList2(const PointList& a, const PointList& b);
// The scan line at y of the positions in exactly one of the lists; nothing
// when none differs.
void XorList(std::vector<int32_t>* out, int32_t y, const PointList& now, const PointList& old);

// Segment lists: [start, start + length) with a value, sorted by start.
struct RgnSegment {
  int32_t start, length, value;
};
typedef std::vector<RgnSegment> SegmentList;
void AddNewSegments(SegmentList* segments, int32_t start, int32_t length, int32_t value);
void AddSegments(SegmentList* segments, const PointList& points, int32_t value);
bool SpansSpace(const SegmentList& segments, int32_t from, int32_t to);

// Faces: pairs (value, end), the first (0, start); the last pair (0, 0).
struct FacePair {
  int32_t value, end;
};
typedef std::vector<FacePair> RgnFace;
void CalcRgnFace1(const OrgRgn* rgn, RgnFace* face);  // right, over y
void CalcRgnFace2(const OrgRgn* rgn, RgnFace* face);  // top, over x
void CalcRgnFace3(const OrgRgn* rgn, RgnFace* face);  // left, over y
void CalcRgnFace4(const OrgRgn* rgn, RgnFace* face);  // bottom, over x
// How far g must move toward larger values so that nowhere it lies below f.
int32_t CalcSibDistance(const RgnFace& f, const RgnFace& g);

// Large rectangles (top, left, bottom, right) and quarter-turn vectors.
void SetLargeRect(LargeRect* r, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OffsetLargeRect(LargeRect* r, int32_t dx, int32_t dy);
void InsetLargeRect(LargeRect* r, int32_t dx, int32_t dy);
void NormalizeRect(LargeRect* r);
void RotateRect90(LargeRect* r, int32_t angle);
void RotateVec(int32_t* h, int32_t* v, int32_t angle);
// An angle brought into -180..180.
int32_t NormalAngle(int32_t angle);
