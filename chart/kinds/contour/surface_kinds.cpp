// The surface chart kinds (see surface_kinds.h).
#include "chart/kinds/contour/surface_kinds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chart/engine/chart_copy.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/default_parts.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/surface_bands.h"
#include "chart/kinds/contour/surface_mesh.h"
#include "chart/kinds/contour/surface_skirts.h"
#include "foundation/memreserve.h"

uint32_t gSurfaceDraws = 0;

const int16_t kSurfaceFillListIDs[] = {-68, -122, -123, -136, -128, -229, -24, -25, -26, -23, 0};
const int16_t kSurfaceLineListIDs[] = {-68, -122, -123, -136, -128, -229, -24, -25, -26, -23, -134, 0};
// Items 127 and 232, the contour options and the colour ramp, stand only here and not in the copy
// lists: they yield no part to copy, but a change to them alters the surface.
const int16_t kSurfaceDirtItems[] = {68, 122, 123, 136, 128, 229, 127, 232, 24, 25, 26, 23, 134, 0};

namespace {

constexpr uint32_t kGeneralInRangeOnly = 0x100000;
constexpr uint32_t kSpecialColours = 0x1000000;

// The surface between the scene's back and front.
int16_t StartSurface(bool table, const int16_t* cached, int16_t (*draw)()) {
  // A table needs a grid of at least 2 by 2 heights; scattered points need at least three, enough
  // for one triangle, and their series count is not looked at.
  if (table ? (theNumCategories < 2 || theNumSeries < 2) : theNumCategories < 3) return kContourTooLittleData;
  // MemOK answers nonzero when memory is short, despite its name.
  if (MemOK()) return kChartNoMemory;
  if (int16_t err = Build3dCommonBack()) return err;
  // Only the surface parts are copied or drawn here; the back is built before and the front after
  // in both cases. An error ends the build before the front.
  const int16_t err = May3dCopyParts(kSurfaceDirtItems) ? CopyList(cached) : draw();
  if (err) return err;
  if (int16_t err = Build3dCommonFront()) return err;
  return MemOK() ? kChartNoMemory : 0;
}

// The net of an XYZ surface: the saved one while the data stand, else
// built anew (and saved when the data changed, or by the filled kind).
int16_t XYZNet(tContourStuff* c, bool fill) {
  const bool changed = IsChartDataDirty(theChartID) || (theDirty.words[kDirtyAxes] & 0x1) ||
                       (theDirty.words[kDirtyGeneral] & kGeneralInRangeOnly) ||
                       (theDirty.words[kDirtyRebuild] & 0x2);
  const int16_t kind = c->kind;
  // The saved net is used only if nothing changed, EdgeShortCircut is clear and the restore
  // answers 0; a failed restore falls through to a new triangulation.
  if (!changed && !EdgeShortCircut && XYZContourFill__RestoreNetFromFormat(c) == 0) return 0;
  // Whatever a failed restore left is dropped first. The kind is carried across the call so that
  // the new net still belongs to the same surface kind.
  XYZEdges__Destroy(c);
  c->kind = kind;
  gContourTriangulations++;
  if (int16_t err = XYZEdges__IXYZEdges(c)) return err;
  return changed || fill ? XYZContourFill__SaveNetToFormat(c) : 0;
}

int16_t SurfaceDraw(bool table, bool fill) {
  // Counted on entry, so a draw that fails later counts too.
  gSurfaceDraws++;
  if (int16_t err = InitXYZAxes()) return err;
  // Cleared before XYZNet, which would refuse the saved net if it were still set.
  EdgeShortCircut = 0;
  tContourStuff c{};
  int16_t err = fill ? XYZSurfaceFill__XYZInit(&c) : XYZSurfaceLine__XYZInit(&c);
  if (!err) err = table ? XYZEdges__ITableEdges(&c) : XYZNet(&c, fill);
  if (!err) {
    // The floor and the ceiling share the net as it stands now.
    const tContourStuff copy = c;
    const uint32_t bits = c.options.bits;
    // Skirts leave no floor map, and when both floor bits are set the bands win over the lines.
    if (!(bits & kSurfaceSkirts)) {
      if (bits & kSurfaceFloorBands)
        err = BuildFloorFills(&copy, 0);
      else if (bits & kSurfaceFloorLines)
        err = BuildFloorLines(&copy, 0);
    }
    // The build changes c (levels, triangles, path state), while the floor and ceiling calls get
    // the copy taken before it.
    if (!err) err = fill ? XYZSurfaceFill__Build(&c) : XYZSurfaceLine__Build(&c);
    if (!err) err = table ? BuildGridSkirts(&c) : BuildXYZSkirts(&c);
    if (!err && (bits & kSurfaceCeiling)) err = BuildFloorLines(&copy, 1);
  }
  // Runs after failures as well. The copy shares the handles of c, so only c is destroyed. This
  // also drops the triangle, plane and edge caches, which are keyed by the address of c: a later
  // draw's context may stand at the same address.
  XYZSurfaceLine__Destroy(&c);
  return err;
}

// --- default formats ---------------------------------------------------------------

void Put16(uint8_t* p, int at, int16_t v) { std::memcpy(p + at, &v, 2); }
// Copied by bytes because record offsets such as 30 are not aligned for a 32-bit store.
void Put32(uint8_t* p, int at, uint32_t v) { std::memcpy(p + at, &v, 4); }
// Fills a ten-byte field: the eight bytes of the double, then two zero bytes. Fields that follow
// one another are therefore ten apart.
void PutDouble(uint8_t* p, int at, double v) {
  std::memcpy(p + at, &v, 8);
  p[at + 8] = p[at + 9] = 0;
}
// Drops the sign, so that -68 and 68 ask for the same part.
int16_t Id(const FormatRequest* r) { return int16_t(std::abs(int(r->id))); }
// Up to 1000 bytes are read from rec, so callers must pass a full 1000-byte record. A smaller
// buffer gets just the front of it; a larger one keeps its own bytes past 1000.
int16_t Answer(FormatRequest* r, const uint8_t* rec) {
  std::memcpy(r->buffer, rec, std::min<size_t>(r->size, 1000));
  return 0;
}
void Clear(FormatRequest* r) { std::memset(r->buffer, 0, r->size); }
// A default graphic whose line takes colour 0x70 in special colours.
void FramedGraphic(uint8_t* rec) {
  GetDefaultGraphic(rec, 0);
  if (theGeneral.flags & kSpecialColours) rec[3] = 0x70;
}
void PenGraphic(uint8_t* rec, int16_t pen) {
  GetDefaultGraphic(rec, 0);
  Put16(rec, 6, pen);
}

// Writes straight into the request's buffer, and only the fields that fit: the kind in bytes 0 to
// 1, the flags in 2 to 5. A size of 4 gets the kind alone.
int16_t GeneralDefault(FormatRequest* r, ChartKind kind, uint32_t flags) {
  uint8_t* rec = static_cast<uint8_t*>(r->buffer);
  if (r->size >= 2) Put16(rec, 0, StoredChartKind(kind));
  if (r->size >= 6) Put32(rec, 2, flags);
  return 0;
}

int16_t BodyDefault(FormatRequest* r) {
  uint8_t rec[1000] = {};
  GetDefaultGraphic(rec, 0);
  rec[2] = 0;
  rec[1] = 1;
  return Answer(r, rec);
}

void Options(uint8_t* rec, uint32_t bits) {
  FreeContourOptions o{};
  o.bits = bits;
  o.unitIndex = 0;
  o.distance6.set(0);
  o.labelSpacing.set(4.0);
  o.distance26.set(0);
  o.tickLength = 0;
  o.tickSpacing.set(0.125);
  o.labelPlacement = 0;
  std::memcpy(rec, &o, sizeof o);
}

// Comes after AxisNumbers in both callers, so the graphic written here must stay clear of the
// numbers, which start at byte 30.
void AxisTail(uint8_t* rec) {
  Put16(rec, 68, 2);
  Put16(rec, 94, 1);
  Put16(rec, 116, 1);
  FramedGraphic(rec);
}

// The three ten-byte numbers fill bytes 38 to 67, right up to AxisTail's first field at 68. The
// middle one is always 0.
void AxisNumbers(uint8_t* rec, uint32_t flags, double maximum, double step) {
  Put32(rec, 30, flags);
  PutDouble(rec, 38, maximum);
  PutDouble(rec, 48, 0.0);
  PutDouble(rec, 58, step);
}

}  // namespace

// The four draws take no arguments because StartSurface calls them through a plain function
// pointer.
int16_t SurfaceLineDraw() { return SurfaceDraw(true, false); }
int16_t SurfaceFillDraw() { return SurfaceDraw(true, true); }
int16_t XYZSurfaceLineDraw() { return SurfaceDraw(false, false); }
int16_t XYZSurfaceFillDraw() { return SurfaceDraw(false, true); }

int16_t StartSurfaceLineChart() { return StartSurface(true, kSurfaceLineListIDs, SurfaceLineDraw); }
int16_t StartSurfaceFillChart() { return StartSurface(true, kSurfaceFillListIDs, SurfaceFillDraw); }
int16_t StartXYZSurfaceLineChart() { return StartSurface(false, kSurfaceLineListIDs, XYZSurfaceLineDraw); }
int16_t StartXYZSurfaceFillChart() { return StartSurface(false, kSurfaceFillListIDs, XYZSurfaceFillDraw); }

// The shared base of all four kinds. Each case builds a zeroed local record and copies it out
// through Answer; the kind-specific functions below handle their own parts first and pass the rest
// here.
int16_t InitSurfaceParts(FormatRequest* r) {
  Clear(r);
  uint8_t rec[1000] = {};
  const int16_t s = r->series;
  switch (Id(r)) {
    // Series 5 gets 10 with a step of 2; the other axes follow the table's size in steps of 1.
    // With 12 categories and 4 series, series 3 gets 4 and the remaining axis 12.
    case 2:
      if (s == 5)
        AxisNumbers(rec, 0x41C14, 10.0, 2.0);
      else if (s == 3)
        AxisNumbers(rec, 0x860000, theNumSeries, 1.0);
      else
        AxisNumbers(rec, 0x8E0008, theNumCategories, 1.0);
      AxisTail(rec);
      return Answer(r, rec);
    case 23: case 24: case 25: case 26: case 27: case 61:
      GetDefaultGraphic(rec, 0);
      rec[2] = rec[3] = 1;
      return Answer(r, rec);
    case 48:
      Put32(rec, 30, s == 5 ? 15 : 0);
      FramedGraphic(rec);
      return Answer(r, rec);
    case 50:
      FramedGraphic(rec);
      Put32(rec, 36, 2000);
      Put32(rec, 32, s == 5 ? 26 : 16);
      return Answer(r, rec);
    case 51:
      FramedGraphic(rec);
      Put32(rec, 36, 1000);
      Put32(rec, 32, 16);
      return Answer(r, rec);
    case 63: GetDefaultGraphic(rec, 0); return Answer(r, rec);
    case 68: GetDefaultRampGraphic(rec); return Answer(r, rec);
    case 106:
      GetDefaultGraphic(rec, 0);
      rec[2] = 1;
      return Answer(r, rec);
    case 122: PenGraphic(rec, 256); return Answer(r, rec);
    case 123: PenGraphic(rec, 64); return Answer(r, rec);
    case 127: Options(rec, 0x1); return Answer(r, rec);
    case 128: PenGraphic(rec, 64); return Answer(r, rec);
    case 229:
      PenGraphic(rec, 256);
      rec[3] = 4;
      return Answer(r, rec);
    case 232: {
      ContourRamp ramp{};
      ramp.flags = 0;
      ramp.startColour = 1, ramp.endColour = 0, ramp.lowerStartColour = 0, ramp.lowerEndColour = 1;
      ramp.middle.set(0);
      ramp.belowColour = 0, ramp.aboveColour = 1;
      std::memcpy(rec, &ramp, sizeof ramp);
      return Answer(r, rec);
    }
    // The request itself is passed on, with its buffer already cleared; the local record is not
    // used.
    default: return Default3DParts(r);
  }
}

// Overrides three parts for scattered points. Their X and Y are values rather than row and column
// numbers, so every axis gets the same 10 and 2, and the category and series counts play no part.
int16_t InitXYZSurfaceParts(FormatRequest* r) {
  Clear(r);
  uint8_t rec[1000] = {};
  const int16_t s = r->series;
  switch (Id(r)) {
    case 2:
      AxisNumbers(rec, 0x1041C04, 10.0, 2.0);
      AxisTail(rec);
      return Answer(r, rec);
    case 50:
      FramedGraphic(rec);
      Put32(rec, 36, 2000);
      Put32(rec, 32, s == 5 ? 26 : s == 3 ? 18 : s == 1 ? 24 : 16);
      return Answer(r, rec);
    case 127: Options(rec, 0x5); return Answer(r, rec);
    default: return InitSurfaceParts(r);
  }
}

// Part 134 is answered for the line kinds only; in the filled kinds it falls through to
// Default3DParts.
int16_t InitSurfaceLineParts(FormatRequest* r) {
  switch (Id(r)) {
    // The line kinds add 0x2000 to the flags of the filled kinds, and the XYZ kinds add 0x180 to
    // those of the table kinds: 0x4, 0x2004, 0x184 and 0x2184.
    case 1: return GeneralDefault(r, kSurfaceLineKind, 0x2004);
    case 134: return BodyDefault(r);
    default: return InitSurfaceParts(r);
  }
}

int16_t InitSurfaceFillParts(FormatRequest* r) {
  return Id(r) == 1 ? GeneralDefault(r, kSurfaceFillKind, 0x4) : InitSurfaceParts(r);
}

int16_t InitXYZSurfaceLineParts(FormatRequest* r) {
  switch (Id(r)) {
    case 1: return GeneralDefault(r, kXYZSurfaceLineKind, 0x2184);
    case 134: return BodyDefault(r);
    default: return InitXYZSurfaceParts(r);
  }
}

int16_t InitXYZSurfaceFillParts(FormatRequest* r) {
  return Id(r) == 1 ? GeneralDefault(r, kXYZSurfaceFillKind, 0x184) : InitXYZSurfaceParts(r);
}

// The entries are static so that the pointers given to the kind table stay valid after the return.
// The four kinds differ in their default parts and build functions but share one formatChart.
void InstallSurfaceKinds() {
  static ChartKindEntry tableLines{};
  tableLines.formatChart = Default3dInitParts;
  tableLines.defaultParts = InitSurfaceLineParts;
  tableLines.build = StartSurfaceLineChart;
  static ChartKindEntry tableFills{};
  tableFills.formatChart = Default3dInitParts;
  tableFills.defaultParts = InitSurfaceFillParts;
  tableFills.build = StartSurfaceFillChart;
  static ChartKindEntry xyzLines{};
  xyzLines.formatChart = Default3dInitParts;
  xyzLines.defaultParts = InitXYZSurfaceLineParts;
  xyzLines.build = StartXYZSurfaceLineChart;
  static ChartKindEntry xyzFills{};
  xyzFills.formatChart = Default3dInitParts;
  xyzFills.defaultParts = InitXYZSurfaceFillParts;
  xyzFills.build = StartXYZSurfaceFillChart;
  SetChartKindEntry(kSurfaceLineKind, &tableLines);
  SetChartKindEntry(kSurfaceFillKind, &tableFills);
  SetChartKindEntry(kXYZSurfaceLineKind, &xyzLines);
  SetChartKindEntry(kXYZSurfaceFillKind, &xyzFills);
}

void RemoveSurfaceKinds() {
  for (ChartKind kind : {kSurfaceLineKind, kSurfaceFillKind, kXYZSurfaceLineKind, kXYZSurfaceFillKind})
    SetChartKindEntry(kind, nullptr);
}
