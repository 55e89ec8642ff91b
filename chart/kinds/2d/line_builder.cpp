// BuildLines: set-up, the break segments of both axes, one poly-list item
// per series pass, the straight and step extensions and the clipping.
#include "chart/kinds/2d/line_builder.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/polar_points.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/depth_pieces.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "drawkit/poly_builder.h"

namespace {

constexpr uint32_t kGeneralQCSteps = 0x10;
constexpr uint32_t kGeneralStepLines = 0x200;
constexpr uint32_t kGeneralLinesShown = 0x1000;
constexpr uint32_t kGeneralXY = 0x10000;
constexpr uint32_t kGeneralBridgeGaps = 0x80000;
constexpr uint32_t kAxisOnTicks = 0x20000;
// The two-bit step field of the line options, compared in place without shifting: 0, 4, 8 or 12.
// kNoStep has no case in ExtendedShiftClipAdd, so it falls to the default there and adds no
// segments.
enum : uint32_t { kPreStep = 0, kPostStep = 4, kMidStep = 8, kNoStep = 12 };

// The working state of one BuildLines call. The axes and segmentClip change with the break
// segment, the readers, offsets and runLength with the series pass, and previous and current with
// the point. valueAxis is copied once in InitLine and keeps the whole, unsegmented axis for the
// reader.
struct LineBuildRec {
  int16_t series = 0, category = 0;
  double hValue = 0, vValue = 0;  // the point read: horizontal and vertical data
  Axis horizontal{}, vertical{}, valueAxis{};
  double previous[2] = {}, current[2] = {};  // horizontal, vertical user values
  int32_t item = -1;
  // runLength counts the points joined since the last gap, the new one included. At 1 there is no
  // earlier point to draw from.
  int16_t stepFlag = 0, runLength = 0;
  DataAccessRec hReader{}, vReader{}, valueReader{};
  bool readersReady = false;
  // The series' values read in one pass, where they can be (read: true).
  SeriesValues hValues, vValues, values;
  bool read = false;
  int32_t vOffset = 0, hOffset = 0;
  tFillHandleControl index{};
  bool depthLines = false;
  uint32_t lineOptions = 0;
  // segmentClip stays unshifted, and clip is remade from it for each series. Shifting clip itself
  // again would add up the offsets of all earlier series.
  LargeRect segmentClip{}, clip{};
  uint32_t stepKind = 0;
  uint16_t stepChart = 0;
  bool xy = false;
  PolarMapping polar;  // the polar kind: (radius, angle) pairs
};

bool Flag(uint32_t f) { return (theGeneral.flags & f) != 0; }
bool HistogramLike() { return theChartType == kHistogramKind || theChartType == kParetoKind; }
// Wider than depthLines: a filled line or step chart under depth is still shifted to its slot, but
// its lines get no depth pieces.
bool DepthSeries() {
  return ((theChartType == kLineKind || theChartType == kStepKind) && Flag(kGeneralDepth)) ||
         ItIsAQCChart(theChartType);
}

const Axis& CategoryAxis(const LineBuildRec* r, int16_t switched) { return switched ? r->vertical : r->horizontal; }

// Only answers above 0 count as failures of GetFormat here. On an error the record may be half set
// up; BuildLines then releases the index handle and the record.
int16_t InitLine(LineBuildRec* r, int16_t switched) {
  int16_t err = GetFormat(GetLineOptionsID(), 0, 0, &r->lineOptions, sizeof r->lineOptions);
  if (err > 0) return err;
  const int16_t hId = AxisID(3), vId = AxisID(1);
  if ((err = GetFormat(kAxisItem, hId, 0, &r->horizontal, sizeof r->horizontal)) > 0) return err;
  if ((err = GetFormat(kAxisItem, vId, 0, &r->vertical, sizeof r->vertical)) > 0) return err;
  r->horizontal.axisId = hId;
  r->vertical.axisId = vId;
  r->valueAxis = switched ? r->horizontal : r->vertical;
  // Histogram and Pareto points are placed on the ticks of the category axis, so
  // ExtendStraightLine takes off 1.0 and puts category 1 at position 0.
  if (HistogramLike()) (switched ? r->vertical : r->horizontal).options |= kAxisOnTicks;
  r->stepFlag = Flag(kGeneralStepLines) ? 1 : 0;
  r->stepKind = r->lineOptions & kLineStepMask;
  r->stepChart = (r->stepFlag || ItIsAQCChart(theChartType)) ? 1 : 0;
  r->xy = Flag(kGeneralXY) || theChartType == kPolarKind || theChartType == kSurvivalKind;
  r->depthLines = (Flag(kGeneralDepth) && !(r->lineOptions & kLineFilled) &&
                   (theChartType == kLineKind || theChartType == kStepKind)) ||
                  ItIsAQCChart(theChartType);
  if (r->depthLines) {
    // The filled-line record is needed only to fill the depth handle, so it is deleted on success
    // and failure alike before the error is looked at.
    FilledLineRec* filled = new FilledLineRec();
    err = InitFilledLine(filled, switched);
    if (!err) err = FillDepthHandle(filled);
    delete filled;
    if (err) return err;
    if (!MakeIndexHandle(&r->index)) return kChartNoMemory;
  }
  return 0;
}

// ShiftClipAdd moves the points by these same offsets, so the rectangle has to move with them;
// otherwise a series in a deeper slot would be cut at the front slot's edges.
void ShiftClip(LineBuildRec* r) {
  r->clip = r->segmentClip;
  if (!Flag(kGeneralDepth)) return;
  r->clip.top += r->vOffset;
  r->clip.bottom += r->vOffset;
  r->clip.left += r->hOffset;
  r->clip.right += r->hOffset;
}

// Only a broken axis replaces its two sides, with the ends of the current axis segment; an
// unbroken one keeps those of the rectangle passed in. The shift made here still uses the last
// offsets and is redone in InitLineSeries.
void SetupLineClipRect(LineBuildRec* r, const LargeRect& segment) {
  r->segmentClip = segment;
  if (r->vertical.broken > 0) {
    UserToLarge(r->vertical.maximum.get(), &r->segmentClip.top, &r->vertical);
    UserToLarge(r->vertical.minimum.get(), &r->segmentClip.bottom, &r->vertical);
  }
  if (r->horizontal.broken > 0) {
    UserToLarge(r->horizontal.minimum.get(), &r->segmentClip.left, &r->horizontal);
    UserToLarge(r->horizontal.maximum.get(), &r->segmentClip.right, &r->horizontal);
  }
  ShiftClip(r);
}

// Opens the poly-list item that FinishSeriesLine closes, so the two must stay paired for each
// series pass. A reader that cannot be set up is no error: GetLineData then reports each category
// as missing and the item gets no points.
int16_t InitLineSeries(LineBuildRec* r, int16_t pass, int16_t switched) {
  r->item = OpenPolyListItem();
  if (r->item < 0) return kChartNoMemory;
  r->hReader = r->vReader = r->valueReader = DataAccessRec{};
  if (!r->xy) {
    // On a floating column or bar base pass 0 reads with 4096 and pass 1 with 4864. Histogram
    // kinds use 4864 in either pass, and the range kind 5632.
    int16_t type = theChartType == kRangeKind ? 5632 : (pass == 0 && !HistogramLike()) ? 4096 : 4864;
    r->readersReady = InitGetValue(&r->valueReader, type, r->series, &r->valueAxis) == 0;
  } else {
    // The switch is settled here by choosing which data each axis reads, so ExtendStraightLine
    // must not swap XY points again.
    r->readersReady = InitGetValue(&r->hReader, switched ? 4864 : 4096, r->series, &r->horizontal) == 0 &&
                      InitGetValue(&r->vReader, switched ? 4096 : 4864, r->series, &r->vertical) == 0;
  }
  r->read = false;
  // For XY data both sets must be read in one pass. If either cannot, read stays false and
  // GetLineData fetches the values cell by cell.
  if (r->readersReady)
    r->read = r->xy ? GetSeriesValues(&r->hReader, theNumCategories, &r->hValues) &&
                          GetSeriesValues(&r->vReader, theNumCategories, &r->vValues)
                    : GetSeriesValues(&r->valueReader, theNumCategories, &r->values);
  r->hOffset = r->vOffset = 0;
  if (DepthSeries()) {
    double d[4];
    GetDepthOnSeries(r->series, d);
    // Truncation goes toward zero, 2.7 to 2 and -2.7 to -2. AdjustCurveEBForDepth rounds the same
    // way, which keeps curves and error bars in line with these lines.
    r->hOffset = int32_t(std::trunc(d[0]));
    r->vOffset = int32_t(std::trunc(d[2]));
  }
  ShiftClip(r);
  r->runLength = 0;
  return 0;
}

// Nonzero when the category has no point.
int16_t GetLineData(LineBuildRec* r) {
  if (!r->readersReady) return 1;
  if (r->read) {
    // Categories count from 1 and the arrays from 0, so category 1 is read at index 0.
    const size_t c = size_t(r->category - 1);
    if (r->xy) {
      // An XY point needs both values; if either is missing the whole point counts as a gap.
      if (int16_t err = r->hValues.answer[c]) return err;
      r->hValue = r->hValues.value[c];
      if (int16_t err = r->vValues.answer[c]) return err;
      r->vValue = r->vValues.value[c];
      return 0;
    }
    if (int16_t err = r->values.answer[c]) return err;
    r->vValue = r->values.value[c];
    r->hValue = r->category;
    return 0;
  }
  tCell cell{};
  if (r->xy) {
    if (int16_t err = GetValue(&r->hReader, r->category, &cell)) return err;
    r->hValue = cell.number.value;
    if (int16_t err = GetValue(&r->vReader, r->category, &cell)) return err;
    r->vValue = cell.number.value;
    return 0;
  }
  if (int16_t err = GetValue(&r->valueReader, r->category, &cell)) return err;
  r->vValue = cell.number.value;
  r->hValue = r->category;
  return 0;
}

LargePoint ToLarge(const LineBuildRec* r, const double* p) {
  if (r->polar.Active()) return r->polar.Map(p[0], p[1]);
  LargePoint out{};
  UserToLarge(p[0], &out.h, &r->horizontal);
  UserToLarge(p[1], &out.v, &r->vertical);
  return out;
}

// The points are passed by value, so the caller's path keeps its unshifted coordinates for the
// next segment.
int16_t ShiftClipAdd(const LineBuildRec* r, LargePoint a, LargePoint b) {
  if (Flag(kGeneralDepth)) {
    a.v += r->vOffset;
    a.h += r->hOffset;
    b.v += r->vOffset;
    b.h += r->hOffset;
  }
  return ClipAndAddPolyList(a, b, r->clip, Flag(kGeneralClipAtBreaks));
}

// The caller has already counted the new point in runLength. The first point of a run is only
// stored; from the second on, the old end becomes the start of one new segment.
int16_t ExtendStraightLine(LineBuildRec* r, int16_t switched) {
  if (r->runLength >= 2) std::memcpy(r->previous, r->current, sizeof r->current);
  r->current[0] = r->hValue;
  r->current[1] = r->vValue;
  if (!Flag(kGeneralXY) && theChartType != kPolarKind) {
    // Turns a category number into an axis position: category 3 lies at 2.0 on ticks and at 2.5
    // between them.
    r->current[0] -= (CategoryAxis(r, switched).options & kAxisOnTicks) ? 1.0 : 0.5;
    if (switched) std::swap(r->current[0], r->current[1]);
  }
  if (r->runLength == 1) return 0;
  return ShiftClipAdd(r, ToLarge(r, r->previous), ToLarge(r, r->current));
}

// Lays out the corners from previous to current. From h 100, v 300 to h 200, v 250, unswitched,
// pre-step turns at (h 100, v 250), post-step at (h 200, v 300), and mid-step at h 150 on both
// levels. Path holds the four points that mid-step needs.
int16_t ExtendedShiftClipAdd(LineBuildRec* r, int16_t switched) {
  const LargePoint a = ToLarge(r, r->previous), b = ToLarge(r, r->current);
  const int32_t V1 = a.v, H1 = a.h, V2 = b.v, H2 = b.h;
  LargePoint path[4];
  int count = 0;
  auto add = [&](int32_t v, int32_t h) { path[count++] = LargePoint{v, h}; };
  switch (r->stepKind) {
    case kPreStep:
      add(V1, H1);
      if (!switched) {
        // At the start of a run there is no earlier level to rise from, so the first corner is
        // dropped and only the tread of the new point remains.
        if (r->runLength < 2) count = 0;
        add(V2, H1);
      } else {
        if (r->runLength < 2) count = 0;
        add(V1, H2);
      }
      add(V2, H2);
      break;
    case kPostStep:
      add(V1, H1);
      switched ? add(V2, H1) : add(V1, H2);
      add(V2, H2);
      break;
    case kMidStep:
      add(V1, H1);
      if (!switched) {
        const int32_t m = MidStep(H1, H2);
        add(V1, m);
        add(V2, m);
      } else {
        const int32_t m = MidStep(V1, V2);
        add(m, H1);
        add(m, H2);
      }
      add(V2, H2);
      break;
    default: return 0;
  }
  for (int i = 0; i + 1 < count; i++)
    if (int16_t err = ShiftClipAdd(r, path[i], path[i + 1])) return err;
  return 0;
}

int16_t ExtendStepChartLine(LineBuildRec* r, int16_t switched) {
  if (r->runLength == 1) {
    // Gives the first point of a pre-step run a start one category earlier, so that it gets a full
    // tread. Category 1 runs from 0 to 1 when positions are not moved onto ticks.
    r->current[0] = r->stepKind == kPreStep ? r->hValue - 1.0 : r->hValue;
    r->current[1] = r->vValue;
    if (switched) std::swap(r->current[0], r->current[1]);
  }
  // Unlike in ExtendStraightLine this copy is made for the first point too, since current was just
  // seeded with the start of its tread.
  std::memcpy(r->previous, r->current, sizeof r->current);
  r->current[0] = r->hValue;
  r->current[1] = r->vValue;
  if (r->horizontal.options & kAxisOnTicks) r->current[0] -= 0.5;
  if (Flag(kGeneralClipAtBreaks)) {
    const Axis& category = CategoryAxis(r, switched);
    const double limit = (category.options & kAxisReversed) ? category.minimum.get() : category.maximum.get();
    // The limit is a category position, so it must be applied before the swap, while current[0]
    // still holds the category.
    if (r->current[0] > limit) r->current[0] = limit;
  }
  if (switched) std::swap(r->current[0], r->current[1]);
  return ExtendedShiftClipAdd(r, switched);
}

int16_t ExtendStepLine(LineBuildRec* r, int16_t switched) {
  if (r->runLength >= 2) std::memcpy(r->previous, r->current, sizeof r->current);
  r->current[0] = r->hValue;
  r->current[1] = r->vValue;
  if (r->runLength < 2) return 0;
  return ExtendedShiftClipAdd(r, switched);
}

int16_t ExtendLine(LineBuildRec* r, int16_t switched) {
  if (!r->stepFlag) return ExtendStraightLine(r, switched);
  return r->stepChart ? ExtendStepChartLine(r, switched) : ExtendStepLine(r, switched);
}

int16_t FinishSeriesLine(LineBuildRec* r, int16_t formatSeries) {
  // A series pass without points makes no element and is no error.
  if (ClosePolyListItem() <= 0) return 0;
  uint8_t format[kPartFormatSize] = {};
  // The format is fetched before the element is made, so a failure here leaves no unformatted
  // element in the table.
  int16_t err = GetFormat(kSeriesLinePart, formatSeries, 0, format, sizeof format);
  if (err > 0) return err;
  int16_t n = -1;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  if (r->depthLines)
    if ((err = FillIndexHandle(&r->index, n))) return err;
  GraphicElement graphic;
  std::memcpy(&graphic, format, sizeof graphic);
  FinishPolyPart(n, r->item, graphic, kSeriesLinePart, r->series);
  ElementAt(theEHH, n)->flags |= kElemDataPoint;
  return 0;
}

int16_t SeriesLines(LineBuildRec* r, int16_t switched, bool qc, int16_t* qcCounter) {
  // Over a floating column or bar base each series gives two lines, one for each pass.
  const int16_t passes = (AmIAnOverlay() && (sOv.baseKind == kFloatingColumnKind || sOv.baseKind == kFloatingBarKind)) ? 2 : 1;
  bool qcLines = false;
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    for (int16_t pass = 0; pass < passes; pass++) {
      if (int16_t err = InitLineSeries(r, pass, switched)) return err;
      // The counter runs on across the series. Once it reaches 2, this series and the later ones
      // are drawn as steps.
      if (qc && ++*qcCounter >= 2) {
        theGeneral.flags |= kGeneralQCSteps;
        r->stepFlag = 1;
        qcLines = true;
      }
      for (r->category = 1; r->category <= theNumCategories; r->category++) {
        // The stop is looked for every 64 points: a look costs as much as a point.
        if ((r->category & 63) == 1)
          if (int16_t err = Stop()) return err;
        if (GetLineData(r)) {
          // The next point then starts a new run. When gaps are bridged the run goes on: with
          // values at categories 1 and 3 only, one segment joins 1 straight to 3.
          if (!Flag(kGeneralBridgeGaps)) r->runLength = 0;
          continue;
        }
        r->runLength++;
        // Clipping is forced on only for the last category of a stepped QC series. The flags are
        // saved after kGeneralQCSteps was set, so putting them back keeps that bit.
        const uint32_t kept = theGeneral.flags;
        if (qcLines && r->category == theNumCategories) theGeneral.flags |= kGeneralClipAtBreaks;
        ExtendLine(r, switched);  // a point that cannot be added does not end the build
        theGeneral.flags = kept;
      }
      // Gives the two passes neighbouring format numbers. With first series 1, series 1 uses 1 and
      // 2, and series 2 uses 3 and 4.
      const int16_t formatSeries = passes == 2 ? int16_t(2 * r->series + pass - GetFirstSeries()) : r->series;
      if (int16_t err = FinishSeriesLine(r, formatSeries)) return err;
    }
  }
  return 0;
}

int16_t BuildBrokenLines(LineBuildRec* r, int16_t switched) {
  // This runs once per break segment, and the first round gives up the index made in InitLine, so
  // a later round may have to make a new one.
  if (r->depthLines && !indexHandle && !MakeIndexHandle(&r->index)) return kChartNoMemory;
  int16_t qcCounter = 0;
  const bool qc = SetupQCAttributes(&qcCounter);
  int16_t err = SeriesLines(r, switched, qc, &qcCounter);
  if (!err && r->depthLines) {
    EndIndexHandle(&r->index);
    // After EndIndexHandle the control is emptied, so the DestroyIndexHandle below does not act on
    // the ended index. When SeriesLines fails the control is still filled and is released there.
    r->index = tFillHandleControl{};
    err = BuildDepthPieces();
  }
  if (r->depthLines) DestroyIndexHandle(&r->index);
  if (qc) RestoreQCAttributes();
  return err;
}

}  // namespace

// The shift rounds down, also below zero: 3 and 6 give 4, -3 and 0 give -2. The sum must fit in 32
// bits.
int32_t MidStep(int32_t a, int32_t b) { return (a + b) >> 1; }

int16_t ClipAndAddPolyList(LargePoint p1, LargePoint p2, const LargeRect& rect, bool clip) {
  if (clip) {
    // One bit for each side: 1 left, 2 right, 4 below, 8 above. Vertical coordinates grow
    // downward, so below means greater than bottom. A point on an edge counts as inside.
    auto code = [&rect](LargePoint p) {
      int c = 0;
      if (p.h < rect.left)
        c |= 1;
      else if (p.h > rect.right)
        c |= 2;
      if (p.v > rect.bottom)
        c |= 4;
      else if (p.v < rect.top)
        c |= 8;
      return c;
    };
    int c1 = code(p1), c2 = code(p2);
    while (c1 || c2) {
      if (c1 & c2) return 0;
      const bool firstOut = c1 != 0;
      const int c = firstOut ? c1 : c2;
      // Doubles keep the products below from overflowing 32 bits.
      const double V1 = p1.v, H1 = p1.h, V2 = p2.v, H2 = p2.h;
      LargePoint p;
      if (c & 3) {
        const double edge = (c & 1) ? rect.left : rect.right;
        // H2 and H1 differ here, because ends beyond the same side have already returned. From (h
        // 0, v 0) to (h 100, v 50) with left at 20, the new v is 50 * 20 / 100 = 10. The edge
        // itself is stored as h, which clears that side's bit and lets the loop end.
        p = LargePoint{int32_t(std::trunc(V1 + (V2 - V1) * (edge - H1) / (H2 - H1))), int32_t(edge)};
      } else {
        const double edge = (c & 4) ? rect.bottom : rect.top;
        p = LargePoint{int32_t(edge), int32_t(std::trunc(H1 + (H2 - H1) * (edge - V1) / (V2 - V1)))};
      }
      if (firstOut) {
        p1 = p;
        c1 = code(p1);
      } else {
        p2 = p;
        c2 = code(p2);
      }
    }
  }
  // Each segment adds its own two points, even where it continues the one before, so the item is a
  // list of pairs.
  if (AddPolyListItem(p1)) return -1;
  return AddPolyListItem(p2) ? -1 : 0;
}

int16_t BuildLines(int16_t switched) {
  if (!Flag(kGeneralLinesShown)) return 0;
  if (HistogramLike()) {
    uint32_t binning = 0;
    // Here any nonzero answer, not only one above 0, means that no line is drawn.
    if (GetFormat(310, 0, 0, &binning, sizeof binning) != 0 || !(binning & 0x2)) return 0;
  }
  LineBuildRec* r = new LineBuildRec();
  int16_t err = InitLine(r, switched);
  if (!err && theChartType == kPolarKind) err = r->polar.Open();
  if (err) {
    if (r->depthLines) DestroyIndexHandle(&r->index);
    delete r;
    return err;
  }
  // GetBrokenAxisRecord changes a record in place, so the whole axes are kept aside and copied
  // back before each segment. One broken axis gives two rounds, two broken axes give four.
  const Axis vertical = r->vertical, horizontal = r->horizontal;
  const uint32_t clipWas = SaveAndSetClipFlag(&vertical, &horizontal);
  for (int16_t i = 0; i <= (vertical.broken > 0 ? 1 : 0) && !err; i++) {
    for (int16_t j = 0; j <= (horizontal.broken > 0 ? 1 : 0) && !err; j++) {
      r->vertical = vertical;
      r->horizontal = horizontal;
      err = GetBrokenAxisRecord(&r->vertical, i);
      if (err <= 0) err = GetBrokenAxisRecord(&r->horizontal, j);
      if (err > 0) break;
      LargeRect segment;
      SetUpBrokenClipRect(&segment, &r->vertical, &r->horizontal);
      SetupLineClipRect(r, segment);
      err = BuildBrokenLines(r, switched);
    }
  }
  delete r;
  if (err) return err;
  // Clears the clip flag only if it was not set before SaveAndSetClipFlag.
  if (!clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  return 0;
}
