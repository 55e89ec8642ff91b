// The contour context, its initialisers and dispatchers, and the saved net
// (see contour_context.h).
#include "chart/kinds/contour/contour_context.h"

#include <cstdlib>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_bands.h"
#include "chart/kinds/contour/contour_lines.h"
#include "chart/kinds/contour/net_points.h"
#include "chart/kinds/contour/surface_bands.h"
#include "chart/kinds/contour/surface_mesh.h"
#include "chart/kinds/contour/surface_skirts.h"
#include "foundation/liststore.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/memory/owned_handle.h"

// Holds what the contour kinds share: setting up and destroying the context, reading levels from
// the tick list, choosing functions by kind, and keeping a finished net in the format list. The
// kind field stands in for a class: each initialiser runs the one below it and then writes its own
// kind, and the dispatchers pick the family from that. The context owns the point and edge handles
// until the destroy functions run. A saved net is taken back only after its sizes, marker, kind
// and indices have been checked.
int16_t EdgeShortCircut = 0;
uint32_t gContourDebuggerCalls = 0;

namespace {

// A kind a dispatcher does not serve: a programming error, counted and
// otherwise skipped.
int16_t Debugger() {
  gContourDebuggerCalls++;
  return 0;
}

// The floor kinds go through the same path functions as the flat ones; the projection in XYZToLCS
// is where they part.
bool IsFill(int16_t k) { return k == kXYZContourFill || k == kXYZSurfaceFloorFill; }
bool IsLine(int16_t k) { return k == kXYZContourLine || k == kXYZSurfaceFloorLine; }
bool IsSurface(int16_t k) { return k == kXYZSurfaceLine || k == kXYZSurfaceFill; }

const TickListEntry* Level(const tContourStuff* c, int16_t k) {
  if (!theTickList || k < 0 || k >= c->levelCount) return nullptr;
  // The item starts with a 2-byte count followed by 12-byte entries, so level 3 is 38 bytes in.
  // The pointer leads into the list's own block and must not be kept while the list can change.
  return reinterpret_cast<const TickListEntry*>(*theTickList + c->zTickOffset + 2 + 12 * int32_t(k));
}

// The handle of one saved item as the list store gives it (a new handle),
// kept only when its size is a whole number of records.
Handle SavedArray(int16_t id, int32_t recordSize, int32_t* count) {
  // The owner frees the handle on an early return; Release passes it to the caller. An empty item
  // gives a count of 0, which NetIsSound then turns down.
  mem::OwnedHandle owned(GetListItemHandle(theFormatList, 0, id));
  if (!owned) return nullptr;
  const int32_t size = mem::GetSize(owned.Get());
  if (size % recordSize != 0) return nullptr;
  *count = size / recordSize;
  return owned.Release();
}

// Whether a restored net holds together: every point index in range, every
// link an edge or a known mark.
bool NetIsSound(const tEdge* edges, int32_t edgeCount, int32_t pointCount) {
  // One triangle is the smallest net.
  if (pointCount < 3 || edgeCount < 3) return false;
  for (int32_t e = 0; e < edgeCount; e++)
    for (const tEdgeEnd& end : edges[e].end) {
      if (end.point >= uint32_t(pointCount)) return false;
      // The tracers test links only for being negative and otherwise use them as edge indices, so
      // an index past the end has to be caught here.
      for (int32_t link : {end.link1, end.link2})
        if (link < kLinkOutline || link >= edgeCount) return false;
    }
  return true;
}

}  // namespace

// A level out of range gives 0.0, which looks like a real level at 0, so callers check the range
// first where it matters.
double LevelValue(const tContourStuff* c, int16_t k) {
  const TickListEntry* e = Level(c, k);
  return e ? e->value.get() : 0.0;
}

bool LevelLabelled(const tContourStuff* c, int16_t k) {
  const TickListEntry* e = Level(c, k);
  return e && e->kind != kTickMinor;
}

// Reads the level count, options and ramp. It sets points to null without freeing anything, so the
// context must not hold a net when this runs.
int16_t XYZPoints__XYZInit(tContourStuff* c) {
  const int32_t at = theTickList ? GetItemOffset(theTickList, 0, kZTickListId) : 0;
  if (at <= 0) return ListError ? ListError : int16_t(kListNoItem);
  c->zTickOffset = uint32_t(at);
  uint16_t count = 0;
  std::memcpy(&count, *theTickList + at, 2);
  c->levelCount = count;
  c->netState = 0;
  c->pointCount = 0;
  c->points = nullptr;
  c->kind = kXYZPoints;
  int16_t err = GetFormat(kContourOptionsItem, 0, 0, &c->options, sizeof c->options);
  // Results of 0 or less are not failures and come back to the caller as 0.
  if (err > 0) return err;
  err = GetFormat(kContourRampItem, 0, 0, &c->ramp, sizeof c->ramp);
  return err > 0 ? err : 0;
}

int16_t XYZEdges__XYZInit(tContourStuff* c) {
  c->edges = nullptr;
  c->edgeFill = tFillHandleControl{};
  const int16_t err = XYZPoints__XYZInit(c);
  // Written after the base initialiser, which sets its own kind; the last writer wins, even when
  // an error is passed on.
  c->kind = kXYZEdges;
  return err;
}

int16_t XYZContourFill__XYZInit(tContourStuff* c) {
  const int16_t err = XYZEdges__XYZInit(c);
  c->kind = kXYZContourFill;
  c->rampFirst = 1;
  return err;
}

int16_t XYZContourLine__XYZInit(tContourStuff* c) {
  // Command, Shift and Option held while the chart is built ask for the
  // raw net: every edge drawn, and a net that fails its check drawn too.
  constexpr uint16_t kRawNetKeys = ev::kCmdKey | ev::kShiftKey | ev::kOptionKey;
  // All three keys must be down, and other keys make no difference. The flag is global and is set
  // anew here for each line context; the fill initialiser leaves it as it was.
  EdgeShortCircut = (GetModKeys() & kRawNetKeys) == kRawNetKeys ? 1 : 0;
  const int16_t err = XYZContourFill__XYZInit(c);
  c->kind = kXYZContourLine;
  return err;
}

void XYZPoints__Destroy(tContourStuff* c) {
  if (c->points) mem::DisposeHandle(c->points);
  c->points = nullptr;
  // The state bits describe the points just freed, so they go with them.
  c->netState = 0;
}

void XYZEdges__Destroy(tContourStuff* c) {
  XYZPoints__Destroy(c);
  if (c->edges) {
    // The fill control may hold the same handle as edges. It lets go first, so that the block is
    // not freed twice.
    if (EdgeFill(c).handle == c->edges) WithEdgeFill(c, [](tFillHandleControl* fill) { return fill->handle = nullptr; });
    mem::DisposeHandle(c->edges);
  }
  // A handle still held here is not the one freed above and needs its own release.
  if (EdgeFill(c).handle != nullptr) WithEdgeFill(c, [](tFillHandleControl* fill) { DestroyFillHandle(fill); return 0; });
  c->edgeFill = tFillHandleControl{};
  c->searchRadius.set(0);
  c->edges = nullptr;
}

// The tracer calls line and area functions at every step; a kind answers 0 to those of the other
// family, so the walk goes on unchanged.
int16_t StartContourPath(tContourStuff* c) {
  if (IsFill(c->kind)) return 0;
  if (IsLine(c->kind)) return XYZContourLine__StartContourPath(c);
  if (IsSurface(c->kind)) return XYZSurfaceLine__StartContourPath(c);
  return Debugger();
}

int16_t ContourPathPoint(tContourStuff* c) {
  if (IsFill(c->kind)) return 0;
  if (IsLine(c->kind)) return XYZContourLine__ContourPathPoint(c);
  if (IsSurface(c->kind)) return XYZSurfaceLine__ContourPathPoint(c);
  return Debugger();
}

int16_t EndContourPath(tContourStuff* c) {
  if (IsFill(c->kind)) return 0;
  if (IsLine(c->kind)) return XYZContourLine__EndContourPath(c);
  if (IsSurface(c->kind)) return XYZSurfaceLine__EndContourPath(c);
  return Debugger();
}

int16_t StartAreaPath(tContourStuff* c) {
  if (IsFill(c->kind)) return XYZContourFill__StartAreaPath(c);
  if (IsLine(c->kind) || IsSurface(c->kind)) return 0;
  return Debugger();
}

int16_t AreaPathPoint(tContourStuff* c) {
  if (IsFill(c->kind)) return XYZContourFill__AreaPathPoint(c);
  if (IsLine(c->kind) || IsSurface(c->kind)) return 0;
  return Debugger();
}

int16_t EndAreaPath(tContourStuff* c) {
  if (IsFill(c->kind)) return XYZContourFill__EndAreaPath(c);
  if (IsLine(c->kind) || IsSurface(c->kind)) return 0;
  return Debugger();
}

int16_t BuildBottom(tContourStuff* c) {
  if (IsFill(c->kind)) return XYZContourFill__BuildBottom(c);
  if (IsLine(c->kind) || IsSurface(c->kind)) return XYZContourLine__BuildBottom(c);
  return Debugger();
}

int16_t DrawOutline(tContourStuff* c) {
  if (c->kind == kXYZContourLine) return XYZContourLine__DrawOutline(c);
  // Relies on the kinds being numbered without gaps from kXYZPoints to kXYZSurfaceFill; a new kind
  // outside that range would be counted as an error.
  if (c->kind >= kXYZPoints && c->kind <= kXYZSurfaceFill) return 0;
  return Debugger();
}

int16_t BuildTriangles(tContourStuff* c) {
  // Only the surfaces have triangles: the mesh its body, the filled
  // surface its bands.
  if (c->kind == kXYZSurfaceLine) return XYZSurfaceLine__BuildTriangles(c);
  if (c->kind == kXYZSurfaceFill) return XYZSurfaceFill__BuildTriangles(c);
  return Debugger();
}

int32_t XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out) {
  // This range also depends on the order of the kinds. A kind served by none of the branches gets
  // 0 and leaves out unwritten.
  if (c->kind >= kXYZPoints && c->kind <= kXYZContourLine) return XYZPoints__XYZToLCS(c, point, out);
  if (c->kind == kXYZSurfaceFloorFill) return XYZSurfaceFloorFill__XYZToLCS(c, point, out);
  if (c->kind == kXYZSurfaceFloorLine) return XYZSurfaceFloorLine__XYZToLCS(c, point, out);
  if (IsSurface(c->kind)) return XYZSurfaceLine__XYZToLCS(c, point, out);
  return Debugger();
}

// Drops the three saved items together, since one is of no use without the others. The result is 1
// in every case, even without a list.
int16_t XYZFormatSquash(Handle formatList) {
  if (!formatList) return 1;
  for (int16_t id : {kSavedNetItem, kSavedPointsItem, kSavedEdgesItem}) ClearListItem(formatList, 0, id);
  CompactList(formatList, 0, 1);
  return 1;
}

int16_t XYZContourFill__SaveNetToFormat(tContourStuff* c) {
  // A raw net is not kept, and any net saved earlier is dropped with it.
  if (EdgeShortCircut) {
    XYZFormatSquash(theFormatList);
    return 0;
  }
  c->marker = kSavedNetMarker;
  // The context is stored whole, handle values included; these mean nothing later, and restoring
  // replaces them.
  if (int16_t err = SetListItem(theFormatList, 0, kSavedNetItem, c, sizeof *c)) return err;
  // A failure here or below removes the items already written, so a partial net is not left
  // behind.
  if (int16_t err = SetListItemHandle(theFormatList, 0, kSavedPointsItem, c->points)) {
    ClearListItem(theFormatList, 0, kSavedNetItem);
    return err;
  }
  if (int16_t err = SetListItemHandle(theFormatList, 0, kSavedEdgesItem, c->edges)) {
    ClearListItem(theFormatList, 0, kSavedNetItem);
    ClearListItem(theFormatList, 0, kSavedPointsItem);
    return err;
  }
  return 0;
}

// Returns 0 with the net in place, 1 when there is no usable net and the saved items have been
// cleared, or a list error. The context must already be initialised, for its kind is compared and
// its level count is kept.
int16_t XYZContourFill__RestoreNetFromFormat(tContourStuff* c) {
  tContourStuff saved{};
  // A context of another size was written with another layout and cannot be read as this one.
  if (GetItemSize(theFormatList, 0, kSavedNetItem) != int32_t(sizeof saved)) {
    XYZFormatSquash(theFormatList);
    return 1;
  }
  if (int16_t err = GetListItem(theFormatList, 0, kSavedNetItem, &saved, sizeof saved)) return err;
  if (saved.marker != kSavedNetMarker || saved.kind != c->kind) {
    XYZFormatSquash(theFormatList);
    return 1;
  }
  // The counts come from the items' sizes and every index is checked, so a
  // damaged or foreign net is rebuilt rather than followed.
  int32_t pointCount = 0, edgeCount = 0;
  mem::OwnedHandle ownedPoints(SavedArray(kSavedPointsItem, sizeof(tNetPoint), &pointCount));
  const Handle points = ownedPoints.Get();
  if (!points) {
    XYZFormatSquash(theFormatList);
    return 1;
  }
  // Both arrays stay with local owners until the checks are over, so a rejected net frees them and
  // leaves the context unchanged.
  mem::OwnedHandle ownedEdges(SavedArray(kSavedEdgesItem, sizeof(tEdge), &edgeCount));
  const Handle edges = ownedEdges.Get();
  if (!edges || !NetIsSound(reinterpret_cast<const tEdge*>(*edges), edgeCount, pointCount)) {
    XYZFormatSquash(theFormatList);
    return 1;
  }
  c->netState = saved.netState;
  c->pointCount = pointCount;
  c->points = ownedPoints.Release();
  c->edges = ownedEdges.Release();

  tFillHandleControl edgeFill = saved.edgeFill;
  // The same handle is now in edges and in the fill control, the case XYZEdges__Destroy looks for.
  edgeFill.handle = edges;
  edgeFill.recordCount = edgeCount;
  edgeFill.frontOffset = 0;
  // The block is exactly full: 40 edges give 40 records, with no room at the front or the end.
  edgeFill.fillEnd = edgeFill.allocatedSize = edgeCount * int32_t(sizeof(tEdge));
  c->edgeFill = edgeFill;
  // The saved offset belonged to an earlier tick list, so it is looked up again. On failure the
  // context already owns both arrays and still has to be destroyed.
  const int32_t at = GetItemOffset(theTickList, 0, kZTickListId);
  if (at <= 0) return ListError ? ListError : int16_t(kListNoItem);
  c->zTickOffset = uint32_t(at);
  return 0;
}
