// The contour chart kinds (see contour_kinds.h).
#include "chart/kinds/contour/contour_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/axes/axis_lines.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/build_state.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_bands.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/contour/contour_lines.h"
#include "chart/kinds/contour/net_edges.h"
#include "foundation/liststore.h"

// Builds the four contour charts along one path and answers requests for their default format
// records. Each kind's entry calls BuildContourCharts with a variant number; that stores the Z
// ticks as a format item, checks the data counts and has BuildNetAndTrace make or restore the net,
// trace it and release it. Default requests go from the kind's own items to those shared by the
// contour kinds, and then to DefaultPart. InstallContourKinds connects both sides, and the frame
// squaring, to the chart engine, and RemoveContourKinds disconnects them.
uint32_t gContourTriangulations = 0;

namespace {

// With this general flag a build stops after the contours and whatever symbols and values go with
// them; back, grids, axes, tick labels and titles are left out.
constexpr uint32_t kGeneralDataPartsOnly = 0x4000;
// A bit number, not a mask: it is shifted (1u << 20) before it is tested against the dirty words.
constexpr uint32_t kGeneralInRangeOnlyBit = 20;  // the general flag 0x100000

// The records are raw bytes whose fields can stand at offsets unfit for their type, such as a
// double at 38, so these helpers copy bytes instead of casting pointers.
void Put16(uint8_t* p, int at, int16_t v) { std::memcpy(p + at, &v, 2); }
void Put32(uint8_t* p, int at, uint32_t v) { std::memcpy(p + at, &v, 4); }
// A DoubleSlot takes ten bytes: the eight of the double and two more, cleared here so that no
// stale bytes get into a stored record.
void PutDouble(uint8_t* p, int at, double v) {
  std::memcpy(p + at, &v, 8);
  p[at + 8] = p[at + 9] = 0;
}
void Or32(uint8_t* p, int at, uint32_t bits) {
  uint32_t v;
  std::memcpy(&v, p + at, 4);
  Put32(p, at, v | bits);
}
bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }

// A pen of 0 means that the default's own value at offset 6 stays.
void Graphic(uint8_t* rec, int16_t pen = 0) {
  GetDefaultGraphic(rec, 0);
  if (pen) Put16(rec, 6, pen);
}

// The level-label record of the line kinds.
void LevelLabel(uint8_t* rec, bool table) {
  GetDefaultText(rec);
  if (Special()) rec[5] = 0x79;
  // Only a table kind with special colours keeps the text default's bytes 14 and 15; the other
  // three combinations overwrite them.
  if (!table || !Special()) {
    rec[15] = 2;
    rec[14] = 0;
  }
  rec[38] = 1;
  Put16(rec, 56, 1);
  Or32(rec, 52, 0x1);
}

// Answers the record built in rec (cut to the asked size).
int16_t Answer(FormatRequest* r, const uint8_t* rec) {
  // 1000 is the size of the rec arrays that the callers build in, so a larger request never reads
  // past them. A smaller one gets the front part: 30 bytes asked of the 50-byte options end inside
  // labelSpacing and distance26.
  std::memcpy(r->buffer, rec, std::min<size_t>(r->size, 1000));
  return 0;
}

// Clears the caller's record, as every contour default does first.
void Clear(FormatRequest* r) { std::memset(r->buffer, 0, r->size); }

void AxisCommon(uint8_t* rec) {
  Put16(rec, 68, 2);
  Put16(rec, 94, 1);
  Put16(rec, 116, 1);
  GetDefaultGraphic(rec, 0);
  if (Special()) rec[3] = 0x70;
}

// The maximum comes before the minimum, both in the arguments and in the record. The flags replace
// the whole word at 30, so extra bits have to be added after this call.
void AxisDoubles(uint8_t* rec, uint32_t flags, double maximum, double minimum, double step) {
  Put32(rec, 30, flags);
  PutDouble(rec, 38, maximum);
  PutDouble(rec, 48, minimum);
  PutDouble(rec, 58, step);
}

// A kind whose table row holds no general flags is left to DefaultPart; otherwise the flags of the
// row shape the record.
int16_t GeneralDefault(FormatRequest* r) {
  const uint32_t flags = KindFact(theChartType, &ChartKindRow::generalFlags);
  if (!flags) return DefaultPart(r);
  KindGeneralDefault(r, theChartType, flags);
  return 0;
}

// The default of items 3, 4, 106, 127, 128 and 232, shared by every kind;
// -2 when the item is none of them.
int16_t SharedDefault(FormatRequest* r, int16_t id, uint8_t* rec) {
  switch (id) {
    case 3: case 4:
      GetDefaultGraphic(rec, 0);
      if (Special()) rec[3] = 0x70;
      Put16(rec, 34, 1);
      Put32(rec, 30, 0);
      if (id == 4) {
        rec[1] = 3;
        Put16(rec, 6, 64);
      } else {
        Put16(rec, 6, 128);
      }
      return Answer(r, rec);
    case 106: Graphic(rec); return Answer(r, rec);
    case 127: {
      // In inches (unit 0) the label spacing of 4 is 288 points and the tick spacing of 0.125 is 9
      // points. The tick length is not in that unit: 768 large units, at 256 to the point, are 3
      // points.
      FreeContourOptions o{};
      o.bits = kContourLabels | kContourDTicks;
      o.unitIndex = 0;
      o.distance6.set(0);
      o.labelSpacing.set(4.0);
      o.distance26.set(0);
      o.tickLength = 768;
      o.tickSpacing.set(0.125);
      o.labelPlacement = 0;
      std::memcpy(rec, &o, sizeof o);
      return Answer(r, rec);
    }
    case 128: Graphic(rec, 64); return Answer(r, rec);
    case 232: {
      ContourRamp ramp{};
      ramp.startColour = 1, ramp.endColour = 0, ramp.lowerStartColour = 1, ramp.lowerEndColour = 0;
      ramp.middle.set(0);
      ramp.belowColour = 0, ramp.aboveColour = 1;
      std::memcpy(rec, &ramp, sizeof ramp);
      return Answer(r, rec);
    }
    default: return -2;
  }
}

// Items are asked for under positive and negative ids, -2 and 2 for example, and both signs share
// one default.
int16_t Id(const FormatRequest* r) { return int16_t(std::abs(int(r->id))); }

// The build of the net and its tracing for one contour build; fill picks the
// band or the line family, table the Z-table net (never saved).
int16_t BuildNetAndTrace(bool fill, bool table) {
  if (int16_t err = InitXYZAxes()) return err;
  // Only a line build asks for the raw net; no other build inherits it.
  EdgeShortCircut = 0;
  // Zeroed first because XYZEdges__Destroy below also runs when the initialiser fails, and must
  // not find stray handles.
  tContourStuff c{};
  int16_t err = fill ? XYZContourFill__XYZInit(&c) : XYZContourLine__XYZInit(&c);
  bool haveNet = false;
  if (!err && table) {
    err = XYZEdges__ITableEdges(&c);
    haveNet = err == 0;
  } else if (!err) {
    // The saved net holds the data points and their places on the chart, so it is reused only
    // while the data, the tested axis bit and the in-range-only flag are unchanged. Otherwise old
    // contours would be traced.
    const bool trusted = !IsChartDataDirty(theChartID) && !(theDirty.words[kDirtyAxes] & 0x1) &&
                         !(theDirty.words[kDirtyGeneral] & (1u << kGeneralInRangeOnlyBit));
    // The raw net is always triangulated afresh, and its save drops any
    // net kept before.
    if (trusted && !EdgeShortCircut && XYZContourFill__RestoreNetFromFormat(&c) == 0) {
      haveNet = true;
    } else {
      // A restore that failed may have left part of a net in the context. The kind is written
      // again after Destroy because the dispatchers choose the family's method by it.
      XYZEdges__Destroy(&c);
      c.kind = fill ? kXYZContourFill : kXYZContourLine;
      gContourTriangulations++;
      err = XYZEdges__IXYZEdges(&c);
      // The save counts as part of making the net: if it fails, haveNet stays false, nothing is
      // traced and its error is returned.
      if (!err) err = XYZContourFill__SaveNetToFormat(&c);
      haveNet = err == 0;
    }
  }
  if (haveNet) {
    err = fill ? XYZContourFill__Build(&c) : XYZContourLine__Build(&c);
    // Data symbols and values belong to the scattered line kind alone, and are built only once its
    // lines have succeeded.
    if (!err && !fill && !table) {
      const int16_t switched = (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0;
      err = BuildSymbols(switched);
      if (!err) err = BuildValues(switched);
    }
  }
  XYZEdges__Destroy(&c);
  return err;
}

}  // namespace

// Axis 3 is loaded into AxisX, 1 into AxisY and 5 into AxisZ. Only answers above zero count as
// errors. In a 3-D chart nothing is loaded and the three records stay as they are.
int16_t InitXYZAxes() {
  if (theGeneral.flags & kGeneral3d) return 0;
  for (auto [axis, record] : {std::pair<int16_t, Axis*>{3, &AxisX}, {1, &AxisY}, {5, &AxisZ}}) {
    const int16_t err = GetFormat(-2, axis, 0, record, sizeof *record);
    if (err > 0) return err;
  }
  return 0;
}

int16_t BuildContourLines() { return BuildNetAndTrace(false, true); }
int16_t BuildContourFills() { return BuildNetAndTrace(true, true); }
int16_t BuildContoursFree() { return BuildNetAndTrace(false, false); }
int16_t BuildContoursFreeFilled() { return BuildNetAndTrace(true, false); }

int16_t BuildContourCharts(int16_t variant) {
  // The tick list has to exist before a contour build starts. ListError is reported when it is
  // set, and kListNoItem stands in when the item is simply absent.
  const int32_t at = theTickList ? GetItemOffset(theTickList, 0, kZTickListId) : 0;
  if (at <= 0) return ListError ? ListError : int16_t(kListNoItem);
  {
    const int32_t size = GetItemSize(theTickList, 0, kZTickListId);
    int16_t count = 0;
    std::memcpy(&count, *theTickList + at, 2);
    // The item is a two-byte count followed by 12 bytes for each tick, so 6 ticks need 74 bytes. A
    // negative count, or one that needs more than the item holds, is refused before any byte is
    // copied.
    const int32_t wanted = 2 + 12 * int32_t(count);
    if (count < 0 || wanted > size) return kChartCannotStore;
    // The ticks are copied out first because a pointer into a handle's block is good only until
    // the block moves, and SetFormat stores into a list of its own.
    std::vector<uint8_t> copy(*theTickList + at, *theTickList + at + wanted);
    if (int16_t err = SetFormat(kTickInfoItem, 5, 0, copy.data(), wanted); err > 0) return err;
  }
  // A table needs two rows and two columns to have a single cell, and scattered data needs three
  // points for a single triangle. Unknown variants are refused here, before anything is drawn.
  switch (variant) {
    case 1: case 4:
      if (theNumCategories < 2 || theNumSeries < 2) return kContourTooLittleData;
      break;
    case 7: case 10:
      if (theNumCategories < 3) return kContourTooLittleData;
      break;
    default: return kContourBadVariant;
  }
  const bool dataOnly = (theGeneral.flags & kGeneralDataPartsOnly) != 0;
  if (!dataOnly)
    if (int16_t err = BuildBack()) return err;
  int16_t err = variant == 1 ? BuildContourLines()
                : variant == 4 ? BuildContourFills()
                : variant == 7 ? BuildContoursFree()
                               : BuildContoursFreeFilled();
  // For a data-only build err is 0 at this point, so the shared return reports success.
  if (err || dataOnly) return err;
  if ((err = BuildGridsTicks(0))) return err;
  if ((err = BuildGridsTicks(1))) return err;
  if ((err = BuildAxes())) return err;
  if ((err = BuildTickLabels((theGeneral.flags & kGeneralAxesSwitched) ? 0 : 1))) return err;
  if ((err = RotateLabels(0, 2))) return err;
  return BuildTitles();
}

int16_t BuildContourLineChart() { return BuildContourCharts(1); }
int16_t BuildContourFillChart() { return BuildContourCharts(4); }
int16_t BuildXYZContourLineChart() { return BuildContourCharts(7); }
int16_t BuildXYZContourFillChart() { return BuildContourCharts(10); }

// Prepares the items in the order listed and stops at the first error. The three entries for item
// -2 are the axis records that InitXYZAxes loads later.
int16_t FormatContourCharts() {
  struct Item {
    int16_t id, series;
    int32_t size;
  };
  for (const Item& i : {Item{1, 0, 58}, Item{-2, 3, 166}, Item{-2, 1, 166}, Item{-2, 5, 166}, Item{-3, 3, 36},
                        Item{-3, 1, 36}, Item{-5, 3, 36}, Item{-5, 1, 36}, Item{-43, 1, 40}, Item{-69, 3, 40}})
    if (int16_t err = InitPartFormat(i.id, i.series, 0, i.size)) return err;
  return 0;
}

int16_t Square2DFrame() {
  Axis a3{}, a1{};
  FreeContourOptions o{};
  // All three records are read before the first answer is tested, because the list is built whole;
  // the first positive answer in it is the one returned.
  for (int16_t err : {GetFormat(-2, 3, 0, &a3, sizeof a3), GetFormat(-2, 1, 0, &a1, sizeof a1),
                      GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o)})
    if (err > 0) return err;
  if (!(o.bits & kContourSquare)) return 0;
  // The absolute value is needed because a table's category axis has its range stored backwards,
  // with maximum 1 and the category count as minimum.
  const double high = std::fabs(a1.maximum.get() - a1.minimum.get());
  const double wide = std::fabs(a3.maximum.get() - a3.minimum.get());
  LargeRect f = theChart.plotFrame;
  const double fw = double(f.right) - f.left, fh = double(f.bottom) - f.top;
  // A zero range, or a frame without width or height, has no ratio to keep.
  if (!(high > 0) || !(wide > 0) || !std::isfinite(high / wide) || fw <= 0 || fh <= 0) return 0;
  const double r = high / wide, ratio = fh / fw;
  // The frame only shrinks, and its top left corner stays. In a frame of 400 by 400, ranges 5 high
  // and 10 wide give r = 0.5 against a ratio of 1, so the height becomes 200. Ranges 10 high and 5
  // wide give r = 2, and the width becomes 200.
  if (ratio > r) {
    f.bottom = f.top + int32_t(std::trunc(fw * r));
  } else if (r > ratio) {
    f.right = f.left + int32_t(std::trunc(fh / r));
  } else {
    return 0;
  }
  const int16_t err = SetPlotFrame(f);
  return err > 0 ? err : 1;
}

int16_t InitContourParts(FormatRequest* r) {
  const int16_t id = Id(r);
  uint8_t rec[1000] = {};
  if (id == 1) return GeneralDefault(r);
  if (id == 2) {
    const int16_t a = r->series;
    const bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
    std::memcpy(rec, r->buffer, std::min<size_t>(r->size, sizeof rec));
    AxisCommon(rec);
    // Without switching, 12 categories give axis 1 a maximum of 1 and a minimum of 12, a range
    // that runs backwards, while 5 series give axis 3 a maximum of 5 and a minimum of 1. Switching
    // the axes moves the category range to axes 3 and 4.
    if (((a == 1 || a == 2) && !switched) || ((a == 3 || a == 4) && switched))
      AxisDoubles(rec, 0x8E0010, 1.0, theNumCategories, 1.0);
    else if ((a == 3 || a == 4) && !switched)
      AxisDoubles(rec, 0x860018, theNumSeries, 1.0, 1.0);
    else
      AxisDoubles(rec, 0x1C14, 10.0, 0.0, 1.0);
    // This has to follow AxisDoubles, which rewrites the whole word at 30.
    if (a == 2 || a == 4) Or32(rec, 30, 0x100);
    return Answer(r, rec);
  }
  const int16_t shared = SharedDefault(r, id, rec);
  return shared == -2 ? DefaultPart(r) : shared;
}

// Scattered points have measured values on every axis, so each axis gets 0 to 10 in steps of 2,
// whatever its number and whether or not the axes are switched. Other items take the table kinds'
// path.
int16_t InitXYZContourParts(FormatRequest* r) {
  const int16_t id = Id(r);
  if (id != 2) return InitContourParts(r);
  uint8_t rec[1000] = {};
  std::memcpy(rec, r->buffer, std::min<size_t>(r->size, sizeof rec));
  AxisCommon(rec);
  AxisDoubles(rec, 0x1001C04, 10.0, 0.0, 2.0);
  return Answer(r, rec);
}

int16_t InitContourLineParts(FormatRequest* r) {
  // Clearing comes before the fall-through on purpose: the axis default starts from the bytes in
  // the request's buffer, which are therefore zeros.
  Clear(r);
  uint8_t rec[1000] = {};
  switch (Id(r)) {
    case 122: Graphic(rec, 256); return Answer(r, rec);
    case 123: Graphic(rec, 128); return Answer(r, rec);
    case 136: LevelLabel(rec, true); return Answer(r, rec);
    default: return InitContourParts(r);
  }
}

int16_t InitContourFillParts(FormatRequest* r) {
  Clear(r);
  uint8_t rec[1000] = {};
  switch (Id(r)) {
    case 106: Graphic(rec); return Answer(r, rec);
    case 68: GetDefaultRampGraphic(rec); return Answer(r, rec);
    default: return InitContourParts(r);
  }
}

int16_t InitXYZContourLineParts(FormatRequest* r) {
  Clear(r);
  uint8_t rec[1000] = {};
  switch (Id(r)) {
    case 122: Graphic(rec, 256); return Answer(r, rec);
    case 123: Graphic(rec, 128); return Answer(r, rec);
    case 128: Graphic(rec, 64); return Answer(r, rec);
    case 136: LevelLabel(rec, false); return Answer(r, rec);
    case 229:
      Graphic(rec, 256);
      rec[3] = 4;
      return Answer(r, rec);
    default: return InitXYZContourParts(r);
  }
}

int16_t InitXYZContourFillParts(FormatRequest* r) {
  Clear(r);
  uint8_t rec[1000] = {};
  switch (Id(r)) {
    case 68: GetDefaultRampGraphic(rec); return Answer(r, rec);
    case 63: Graphic(rec); return Answer(r, rec);
    default: return InitXYZContourParts(r);
  }
}

void InstallContourKinds() {
  // The entries are static because the kind table is given their addresses, which must stay good
  // after this function returns. Members not set here are zero.
  static ChartKindEntry tableLines{};
  tableLines.formatChart = FormatContourCharts;
  tableLines.defaultParts = InitContourLineParts;
  tableLines.build = BuildContourLineChart;
  static ChartKindEntry tableFills{};
  tableFills.formatChart = FormatContourCharts;
  tableFills.defaultParts = InitContourFillParts;
  tableFills.build = BuildContourFillChart;
  static ChartKindEntry xyzLines{};
  xyzLines.formatChart = FormatContourCharts;
  xyzLines.defaultParts = InitXYZContourLineParts;
  xyzLines.build = BuildXYZContourLineChart;
  static ChartKindEntry xyzFills{};
  xyzFills.formatChart = FormatContourCharts;
  xyzFills.defaultParts = InitXYZContourFillParts;
  xyzFills.build = BuildXYZContourFillChart;
  SetChartKindEntry(kContourLineKind, &tableLines);
  SetChartKindEntry(kContourFillKind, &tableFills);
  SetChartKindEntry(kXYZContourLineKind, &xyzLines);
  SetChartKindEntry(kXYZContourFillKind, &xyzFills);
  SetSquare2DFrameProc(Square2DFrame);
}

void RemoveContourKinds() {
  for (ChartKind kind : {kContourLineKind, kContourFillKind, kXYZContourLineKind, kXYZContourFillKind})
    SetChartKindEntry(kind, nullptr);
  SetSquare2DFrameProc(nullptr);
}
