// The three-dimensional series kinds' frame and defaults (see
// series_kinds.h).
#include "chart/kinds/3d/series_kinds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chart/engine/chart_copy.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/default_parts.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/line_chart.h"
#include "chart/kinds/3d/ribbon_chart.h"
#include "chart/kinds/3d/scatter_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/wire_frame.h"
#include "foundation/memreserve.h"

namespace {

// What sets one kind's build apart: its series builder, the parts it may
// copy from the previous build and the items whose change forbids that
// (null: always rebuilt), and whether memory is checked again at the end.
struct SeriesKind {
  // Makes the data parts between the common back and front stages; a nonzero result ends the build
  // before the front stage.
  int16_t (*builder)();
  const int16_t* cached;
  // Tested before cached is read, so a kind that leaves this null may leave cached null as well.
  const int16_t* dirt;
  bool checkAfter;
};

// Each list ends at its 0, which must stay last. The dirt lists repeat the cached ids with
// positive sign; the ribbon and wire-frame ones add further items, such as the options item 91, so
// that a changed option also forces a rebuild.
const int16_t kRibbonCached[] = {-24, -25, -23, -26, -61, -27, -181, -182, 0};
const int16_t kRibbonDirt[] = {91, 24, 25, 23, 26, 61, 27, 181, 182, 0};
const int16_t kScatterCached[] = {-21, -67, 0};
const int16_t kScatterDirt[] = {21, 67, 0};
const int16_t kScatterLineCached[] = {-60, 0};
const int16_t kScatterLineDirt[] = {60, 0};
const int16_t kWireCached[] = {63, -87, -68, 0};
const int16_t kWireDirt[] = {92, 68, 63, 87, 232, 0};

// Runs the memory check, back stage, data parts and front stage in that order and stops at the
// first nonzero result. MemOK answers nonzero when memory is short, the opposite of what its name
// suggests.
int16_t BuildSeriesKind(const SeriesKind& kind) {
  if (MemOK()) return kChartNoMemory;
  if (int16_t err = Build3dCommonBack()) return err;
  // Copying needs both a dirt list and the consent of May3dCopyParts; otherwise the builder makes
  // the data parts anew.
  int16_t err = kind.dirt && May3dCopyParts(kind.dirt) ? CopyList(kind.cached) : kind.builder();
  if (!err) err = Build3dCommonFront();
  // An earlier error takes precedence over the closing memory check.
  if (!kind.checkAfter || err) return err;
  return MemOK() ? kChartNoMemory : 0;
}

bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }

// Copying bytes lets a field sit at an offset that is no multiple of its size, such as the 32-bit
// word at 30.
void Put16(uint8_t* p, int at, int16_t v) { std::memcpy(p + at, &v, 2); }
void Put32(uint8_t* p, int at, int32_t v) { std::memcpy(p + at, &v, 4); }

// A default graphic, with the special colours' line colour.
void SpecialGraphic(uint8_t* rec) {
  GetDefaultGraphic(rec, 0);
  // Must follow GetDefaultGraphic, which fills the record and would overwrite this byte.
  if (Special()) rec[3] = 0x70;
}

// The general record and the axes: what the five kinds' defaults share.
// 1 when the request was answered here.
bool CommonDefault(FormatRequest* r, ChartKind kind, uint32_t generalFlags, uint32_t seriesAxisFlags,
                   uint32_t otherAxisFlags) {
  // An item may be asked for under either sign: -2 and 2 both get the axis record.
  const int16_t id = int16_t(std::abs(int(r->id)));
  auto answer = [r](const void* record, size_t size) {
    // Never writes past the caller's buffer. Where the buffer is longer than the record, the rest
    // keeps the zeros the kind's default procedure wrote before calling here.
    std::memcpy(r->buffer, record, std::min<size_t>(size, r->size));
  };
  if (id == 1) {
    General g{};
    g.kind = StoredChartKind(kind);
    g.flags = generalFlags;
    answer(&g, sizeof g);
    return true;
  }
  if (id != 2) return false;
  Axis a{};
  a.present = 1;
  a.labelStep = 1;
  a.minimum.set(0);
  const int16_t axis = r->series;
  // The scattered kinds have no category or series axis, so each of their axes gets the fixed 0 to
  // 10 range in steps of 2; in the other kinds only axis 5 does.
  const bool scattered = kind == k3DScatterKind || kind == k3DScatterLineKind;
  if (scattered || axis == 5) {
    a.options = scattered ? 0x1043C04 : 0x43C04;
    a.maximum.set(10);
    a.majorStep.set(2);
    a.minorDivisions = 4;
  } else {
    a.options = axis == 3 ? seriesAxisFlags : otherAxisFlags;
    a.maximum.set(axis == 3 ? theNumSeries : theNumCategories);
    // These axes count whole items: with a maximum of 12 the axis has 12 steps of 1, each split in
    // two.
    a.majorStep.set(1);
    a.minorDivisions = 2;
  }
  GetDefaultGraphic(a.line, 0);
  if (Special()) a.line[3] = 0x70;
  answer(&a, sizeof a);
  return true;
}

// Items 55, 21 and 67 of the two scattered kinds; 1 when answered here.
bool ScatterDefault(FormatRequest* r, uint8_t* rec) {
  switch (std::abs(int(r->id))) {
    case kOptions3dItem: {
      tOptions3d o;
      Default3dOptions(&o);
      std::memcpy(rec, &o, sizeof o);
      return true;
    }
    case 21:
      // The symbol depends on the series; the three words set next replace what GetDefaultSymbol
      // left at those offsets.
      GetDefaultSymbol(rec, r->series);
      Put16(rec, 36, 12);
      Put16(rec, 32, 5);
      Put16(rec, 34, 7);
      return true;
    case 67:
      GetDefaultGraphic(rec, 0);
      return true;
    default:
      return false;
  }
}

// Copies the work record into the caller's buffer; 0.
int16_t Answer(FormatRequest* r, const uint8_t* rec) {
  // 256 is the size of the callers' work record, so a larger request reads nothing beyond it.
  std::memcpy(r->buffer, rec, std::min<size_t>(r->size, 256));
  return 0;
}

}  // namespace

// Goes up from 1 to the eye, then down from the last series to it. With 5 series and the eye at
// 2.5 the order is 1, 2, 5, 4, 3. The two loop conditions are complements, so a series exactly at
// the eye is listed once, by the first loop.
std::vector<int16_t> SeriesPaintOrder() {
  std::vector<int16_t> out;
  const double eye = userEye.y;
  for (int16_t s = 1; s <= theNumSeries && s <= eye; s++) out.push_back(s);
  for (int16_t s = theNumSeries; s >= 1 && s > eye; s--) out.push_back(s);
  return out;
}

// Five categories give segments 1 to 4; with the eye at 2.5 the order is 1, 2, 4, 3. A segment
// numbered exactly at the eye falls to the second loop. Fewer than two categories give an empty
// list.
std::vector<int16_t> SegmentPaintOrder() {
  std::vector<int16_t> out;
  const double eye = userEye.x;
  const int16_t last = int16_t(theNumCategories - 1);
  for (int16_t c = 1; c <= last && c < eye; c++) out.push_back(c);
  for (int16_t c = last; c >= 1 && c >= eye; c--) out.push_back(c);
  return out;
}

// Category 3 stands at 2.0 when the data lies on the axis, otherwise at 2.5, the middle of its
// slot.
double SeriesCategoryX(int16_t k) { return (AxisX.options & kAxisDataOnAxis) ? k - 1.0 : k - 0.5; }

// A segment has two end categories and carries the lower index. If reversal gives category 1 the
// index 5, segment 1 joins indices 5 and 4 and carries 4.
int16_t SegmentCategoryIndex(int16_t c) {
  const int16_t index = GetCategoryIndex(c);
  return (AxisX.options & kAxisReversed) ? int16_t(index - 1) : index;
}

bool Clip3dData() { return (theGeneral.flags & kGeneralClip) != 0; }

// Only a positive result counts as an error, and then the caller's graphic is left untouched. The
// record is longer than the graphic, so just its head is copied.
int16_t Read3dGraphic(int16_t part, int16_t series, int16_t category, GraphicElement* graphic) {
  uint8_t rec[32] = {};
  const int16_t err = GetFormat(part, series, category, rec, sizeof rec);
  if (err > 0) return err;
  std::memcpy(graphic, rec, sizeof *graphic);
  return 0;
}

// The option word lies at offset 30 of each 36-byte record. The major word is already written when
// reading the minor one fails, so use neither after an error.
int16_t FaceGridFlags(uint32_t* major, uint32_t* minor) {
  for (int16_t id : {kFaceMajorGrid, kFaceMinorGrid}) {
    uint8_t rec[36] = {};
    const int16_t err = GetFormat(id, 5, 0, rec, sizeof rec);
    if (err > 0) return err;
    std::memcpy(id == kFaceMajorGrid ? major : minor, rec + 30, 4);
  }
  return 0;
}

// The same part, series and category both select the format and label the element, so a face can
// be found again under the ids that styled it.
int16_t Build3dFace(int16_t part, int16_t series, int16_t category, const Point3d* a, const Point3d* b,
                    const Point3d* c, const Point3d* d) {
  GraphicElement graphic;
  if (int16_t err = Read3dGraphic(part, series, category, &graphic)) return err;
  const PartSpec spec{part, series, category};
  return Build3d4Poly(&graphic, &spec, a, b, c, d) < 0 ? kChartNoMemory : 0;
}

// Without lists the line kind runs its builder on every build.
int16_t Build3DLineChart() { return BuildSeriesKind({Build3dLines, nullptr, nullptr, true}); }
int16_t Build3DRibbonChart() { return BuildSeriesKind({Build3dRibbons, kRibbonCached, kRibbonDirt, true}); }
int16_t Build3DScatterChart() { return BuildSeriesKind({BuildScatterData, kScatterCached, kScatterDirt, false}); }
int16_t Build3DScatterLineChart() {
  return BuildSeriesKind({BuildScatterLines, kScatterLineCached, kScatterLineDirt, false});
}
int16_t Build3DWireFrameChart() {
  // Checked before any stage runs, so a chart with too little data builds nothing, not even its
  // back.
  if (theNumCategories < 2 || theNumSeries < 2) return kTooLittleData;
  return BuildSeriesKind({Build3dWireFrames, kWireCached, kWireDirt, false});
}

int16_t Format3DLineChart() { return Default3dInitParts(); }
int16_t Format3DRibbonChart() { return Default3dInitParts(); }
int16_t Format3DWireFrameChart() { return Default3dInitParts(); }
int16_t Format3DScatterChart() { return Default3dInitParts(); }
int16_t Format3DScatterLineChart() { return Default3dInitParts(); }

// The buffer is cleared first because the answers may fill only part of it. Items 1 and 2 are
// settled by CommonDefault, and what this kind does not override goes to Default3DParts.
int16_t Default3DLineParts(FormatRequest* r) {
  std::memset(r->buffer, 0, r->size);
  if (CommonDefault(r, k3DLineKind, 0x102004, 0x820000, 0x840008)) return 0;
  switch (std::abs(int(r->id))) {
    case 50: {
      // For item 50 a negative result is turned into 0; positive errors pass through.
      const int16_t err = Default3DParts(r);
      return err < 0 ? 0 : err;
    }
    case kLineOptionsItem: {
      tOptions3dLine o{};
      o.depth.set(0.1);
      std::memcpy(r->buffer, &o, std::min<size_t>(sizeof o, r->size));
      return 0;
    }
    default:
      return Default3DParts(r);
  }
}

int16_t Default3DRibbonParts(FormatRequest* r) {
  std::memset(r->buffer, 0, r->size);
  if (CommonDefault(r, k3DRibbonKind, 0x2004, 0x800000, 0x840008)) return 0;
  if (std::abs(int(r->id)) != kRibbonOptionsItem) return Default3DParts(r);
  tOptions3dRibbon o{};
  // Half of the series' slab, against a tenth for the line kind.
  o.depth.set(0.5);
  o.thickness = 2560;
  std::memcpy(r->buffer, &o, std::min<size_t>(sizeof o, r->size));
  return 0;
}

int16_t Default3DScatterParts(FormatRequest* r) {
  std::memset(r->buffer, 0, r->size);
  if (CommonDefault(r, k3DScatterKind, 0x102184, 0, 0)) return 0;
  uint8_t rec[256] = {};
  if (ScatterDefault(r, rec)) return Answer(r, rec);
  // Reached only for items that neither CommonDefault nor ScatterDefault answered.
  if (std::abs(int(r->id)) != 56) return Default3DParts(r);
  GetDefaultGraphic(rec, 0);
  if (Special()) {
    rec[3] = 0x70;
    rec[2] = 0x6A;
  } else {
    rec[0] = 2;
    rec[2] = 0;
  }
  return Answer(r, rec);
}

int16_t Default3DScatterLineParts(FormatRequest* r) {
  std::memset(r->buffer, 0, r->size);
  if (CommonDefault(r, k3DScatterLineKind, 0x102184, 0, 0)) return 0;
  uint8_t rec[256] = {};
  if (ScatterDefault(r, rec)) return Answer(r, rec);
  if (std::abs(int(r->id)) != 60) return Default3DParts(r);
  // Passing the series lets the default line differ from series to series, where most other items
  // here pass 0.
  GetDefaultGraphic(rec, r->series);
  rec[0] = 1;
  return Answer(r, rec);
}

int16_t Default3DWireFrameParts(FormatRequest* r) {
  std::memset(r->buffer, 0, r->size);
  if (CommonDefault(r, k3DWireFrameKind, 0x2004, 0x860000, 0x8E0008)) return 0;
  uint8_t rec[256] = {};
  switch (std::abs(int(r->id))) {
    case 48:
      SpecialGraphic(rec);
      Put32(rec, 30, r->series == 5 ? 15 : 0);
      break;
    case 50: case 51:
      SpecialGraphic(rec);
      Put32(rec, 36, std::abs(int(r->id)) == 50 ? 2000 : 1000);
      // Only item 50 on axis 5 gets 26; item 51 and the other axes get 16.
      Put32(rec, 32, r->series == 5 && std::abs(int(r->id)) == 50 ? 26 : 16);
      break;
    case 63: case 87:
      GetDefaultGraphic(rec, 0);
      rec[0] = 2;
      break;
    case 68:
      GetDefaultRampGraphic(rec);
      break;
    case kWireFrameOptionsItem:
      Put16(rec, 0, int16_t(kWireFrameRamp));
      break;
    case 106:
      GetDefaultGraphic(rec, 0);
      break;
    case 232: {
      // The lower half of the ramp mirrors the upper: start and end colours are exchanged around a
      // middle of 0.
      ContourRamp ramp{};
      ramp.startColour = 1;
      ramp.endColour = 0;
      ramp.lowerStartColour = 0;
      ramp.lowerEndColour = 1;
      ramp.middle.set(0);
      ramp.belowColour = 0;
      ramp.aboveColour = 1;
      std::memcpy(rec, &ramp, sizeof ramp);
      break;
    }
    default:
      // Returns directly because Default3DParts answers into the caller's buffer; going through
      // Answer would overwrite that with the empty work record.
      return Default3DParts(r);
  }
  return Answer(r, rec);
}
