// The whisker kinds. See whisker_chart.h.
//
// The glyph build over broken axes sets the plot frame to each segment's
// clip rectangle and may set the clip flag for the time of the build; both
// are put back on every path, an error inside the segment loop included.
// A category slot whose spacing and gap leave no room for a glyph (the
// placement's divisor n + (n - 1) spacing + gap is 0) makes no glyph.
#include "chart/kinds/special/whisker_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_lines.h"
#include "chart/axes/axis_records.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/label_records.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/process_data.h"
#include "chart/kinds/special/legend_frame_default.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"

namespace {

constexpr uint32_t kGeneralFrame = 0x8, kGeneralHideMean = 0x10, kGeneralDataOnly = 0x4000;
constexpr uint8_t kSpecialLine = 112;

// Set from BuildWhiskers' arguments before a build and cleared after it. They decide how many
// values are read, how many elements a glyph gets and whether box, median and mean are built. Both
// false means a plain whisker or volume glyph.
bool candle = false, box = false;

bool Switched() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }
bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }
bool Volume() { return theChartType == kVolumeWhiskerKind; }

// The values of one glyph: 0 open, 1 high, 2 low, 3 close, 4 median, 5 mean.
enum { kOpen, kHigh, kLow, kClose, kMedian, kMean, kValues };

// One record carries a whole build. The series and category fields are the loop counters
// themselves, so the Make functions take no separate position. A value[i] counts only while
// missing[i] is false; otherwise it may still hold a number from an earlier category.
struct WhiskerBuildRec {
  int16_t series, category;
  DataAccessRec reader[kValues];
  DataAccessRec volume;
  BarPlacement placement;
  double value[kValues];
  bool missing[kValues];
  Axis horizontal, vertical;   // the records of the current segments
  double firstSide, secondSide;
  // The candle's rectangle before it is cut to the frame, written by MakeCandlestick. The median
  // line and mean symbol take their sides from it, so it must belong to the same glyph.
  LargeRect boxRect;
  bool clip;
  WhiskerOptions options;
};

// A value along the value axis, a side along the category axis, as (v, h).
LargePoint At(const WhiskerBuildRec& r, double value, double across) {
  // With switched axes the value runs horizontally and the category vertically, so each number
  // must be paired with the axis record of its own direction. The other build steps get their
  // points here and need not repeat the conversion.
  int32_t v = 0, h = 0;
  if (Switched()) {
    UserToLarge(value, &h, &r.horizontal);
    UserToLarge(across, &v, &r.vertical);
  } else {
    UserToLarge(value, &v, &r.vertical);
    UserToLarge(across, &h, &r.horizontal);
  }
  return LargePoint{v, h};
}

// Pulls a point into the plot frame; true when it moved.
bool CheckPoint(LargePoint* p) {
  // std::clamp needs left <= right and top <= bottom in the plot frame. The result covers a shift
  // in either direction, so a point off only along the category axis also counts as moved.
  const LargeRect& f = theChart.plotFrame;
  const LargePoint was = *p;
  p->h = std::clamp(p->h, f.left, f.right);
  p->v = std::clamp(p->v, f.top, f.bottom);
  return p->h != was.h || p->v != was.v;
}

// A tick whose two ends lie beyond the same edge of the frame.
bool BeyondOneEdge(LargePoint a, LargePoint b) {
  // The comparisons are strict, so a point exactly on the edge is still inside. A tick with only
  // one end outside is not reported here and is drawn whole, without trimming.
  const LargeRect& f = theChart.plotFrame;
  return (a.v < f.top && b.v < f.top) || (a.v > f.bottom && b.v > f.bottom) || (a.h < f.left && b.h < f.left) ||
         (a.h > f.right && b.h > f.right);
}

// The glyph's two sides in category units; false when the slot has no
// room for one.
bool CalcWhiskerRect(WhiskerBuildRec* r) {
  const int16_t n = BoxSeriesCount();
  const double s = r->placement.spacing / 100.0, g = r->placement.gap / 100.0;
  // Spacing and gap are percentages, and negative ones overlap. One series with a gap of -100
  // gives 1 + 0 - 1 = 0, which leaves no width to share out.
  if (n + (n - 1) * s + g == 0) return false;
  BoxSides sides{};
  sides.position = int16_t(r->series - GetFirstSeries() + 1);
  // Box glyphs ask for the first position whatever their series, while the other kinds number
  // positions from 1 at the first shown series.
  if (theChartType == kBoxKind) sides.position = 1;
  sides.spacing = r->placement.spacing;
  sides.gap = r->placement.gap;
  // The slot is in 16.16 fixed point: category 3 runs from 131072 to 196608, that is 2.0 to 3.0 in
  // category units.
  sides.slotStart = int32_t(r->category - 1) * 65536;
  sides.slotEnd = int32_t(r->category) * 65536;
  GetBoxSides(&sides);
  int32_t left = sides.left, right = sides.right;
  // Volume glyphs ignore the placed position and keep half the placed width. The category is split
  // evenly among the series and the centre lies at about 0.72 of a series' share. With one series
  // in category 1, w is 65536 and the centre is 49152 - 2184 = 46968. The count falls back to 1 to
  // avoid a division by zero.
  if (Volume()) {
    const int16_t count = GetNumSeries() > 0 ? GetNumSeries() : 1;
    const int32_t w = 65536 / count, half = std::abs(right - left) / 2;
    const int32_t centre = (r->category - 1) * 65536 + w * (r->series - 1) + w * 3 / 4 - w / 30;
    left = centre - half / 2;
    right = centre + half / 2;
  }
  // Ordering the sides guarantees firstSide <= secondSide, which the open and close ticks rely on
  // to point to opposite sides.
  r->firstSide = std::min(left, right) / 65536.0;
  r->secondSide = std::max(left, right) / 65536.0;
  return true;
}

// The cap across a whisker end: two points half the cap length each side.
void AddOutlierCap(const WhiskerBuildRec& r, LargePoint end) {
  // Integer halving: the box default of 3686 gives arms of 1843 units. The cap runs across the
  // value direction, so switched axes spread it along v instead of h.
  const int32_t half = r.options.capLength / 2;
  if (Switched()) {
    AddPolyListItem(LargePoint{end.v - half, end.h});
    AddPolyListItem(LargePoint{end.v + half, end.h});
  } else {
    AddPolyListItem(LargePoint{end.v, end.h - half});
    AddPolyListItem(LargePoint{end.v, end.h + half});
  }
}

// Builds the open tick, caps, whisker and close tick as one polyline, adding points in pairs that
// are the two ends of a stroke. Format and points are worked out before the list item is opened,
// so no error return leaves it open.
int16_t MakeWhiskerObject(WhiskerBuildRec* r) {
  GraphicElement g{};
  if (int16_t err = GetFormat(-kWhiskerPart, r->series, r->category, &g, sizeof g); err > 0) return err;
  const double centre = (r->firstSide + r->secondSide) / 2;
  // Both ends are converted even when a value is missing. The point is then meaningless, and the
  // missing flags below keep it out of the polyline.
  LargePoint high = At(*r, r->value[kHigh], centre), low = At(*r, r->value[kLow], centre);
  bool highMoved = false, lowMoved = false;
  if (r->clip) {
    // With clipping on, an end outside the frame is pulled to its edge. The moved flag then
    // suppresses the cap, which would otherwise mark a value at the cut.
    highMoved = CheckPoint(&high);
    lowMoved = CheckPoint(&low);
  }
  // The ticks, each tested on its own against the frame.
  const bool ticks = theChartType == kWhiskerKind || Volume();
  // The option exchanges the sides: normally open reaches from the centre to firstSide and close
  // to secondSide. Only the side changes, not the value at which a tick is placed.
  const bool swap = (r->options.flags & kWhiskerOpenCloseSwitch) != 0;
  LargePoint openTick[2], closeTick[2];
  bool openShown = false, closeShown = false;
  if (ticks && !r->missing[kOpen]) {
    const double from = swap ? r->secondSide : r->firstSide;
    openTick[0] = At(*r, r->value[kOpen], from);
    openTick[1] = At(*r, r->value[kOpen], centre);
    openShown = !(r->clip && BeyondOneEdge(openTick[0], openTick[1]));
  }
  if (ticks && !r->missing[kClose]) {
    const double to = swap ? r->firstSide : r->secondSide;
    closeTick[0] = At(*r, r->value[kClose], centre);
    closeTick[1] = At(*r, r->value[kClose], to);
    closeShown = !(r->clip && BeyondOneEdge(closeTick[0], closeTick[1]));
  }
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartCannotStore;
  if (openShown) {
    AddPolyListItem(openTick[0]);
    AddPolyListItem(openTick[1]);
  }
  if (theChartType == kBoxKind && (r->options.flags & kWhiskerCaps)) {
    if (!r->missing[kHigh] && !highMoved) AddOutlierCap(*r, high);
    if (!r->missing[kLow] && !lowMoved) AddOutlierCap(*r, low);
  }
  // With one end missing, both points become the end that exists, so the pair is still complete.
  // The caller has already skipped glyphs that lack both high and low.
  const LargePoint first = r->missing[kHigh] ? low : high, second = r->missing[kLow] ? high : low;
  AddPolyListItem(first);
  AddPolyListItem(second);
  if (closeShown) {
    AddPolyListItem(closeTick[0]);
    AddPolyListItem(closeTick[1]);
  }
  ClosePolyListItem();
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, g, -kWhiskerPart, r->series);
  SetChartInfo(n, -kWhiskerPart, r->series, r->category);
  return 0;
}

// Cuts a box to the frame; false when it lies wholly beyond one side.
bool CheckBox(LargeRect* b) {
  // Unlike CheckPoint, which pulls a point onto the edge, a box entirely outside is refused. A
  // partly visible one is trimmed: with the frame top at 500, a box from 100 to 900 becomes 500 to
  // 900.
  const LargeRect& f = theChart.plotFrame;
  if ((b->top < f.top && b->bottom < f.top) || (b->top > f.bottom && b->bottom > f.bottom) ||
      (b->left < f.left && b->right < f.left) || (b->left > f.right && b->right > f.right))
    return false;
  b->top = std::max(b->top, f.top);
  b->bottom = std::min(b->bottom, f.bottom);
  b->left = std::max(b->left, f.left);
  b->right = std::min(b->right, f.right);
  return true;
}

// Serves candles and box plots alike, with open and close as the two ends of the box. If either is
// missing it returns 0 without touching boxRect.
int16_t MakeCandlestick(WhiskerBuildRec* r) {
  if (r->missing[kOpen] || r->missing[kClose]) return 0;
  // Equal open and close count as falling, because the test is strictly greater.
  const int16_t part = r->value[kClose] > r->value[kOpen] ? kCandleRisingPart : kCandleFallingPart;
  uint8_t record[32] = {};
  if (int16_t err = GetFormat(int16_t(-part), r->series, r->category, record, sizeof record); err > 0) return err;
  const LargePoint a = At(*r, r->value[kOpen], r->firstSide), b = At(*r, r->value[kClose], r->secondSide);
  // Taking minimum and maximum keeps the rectangle ordered whichever way the axes run and whether
  // close lies above or below open. The fields go top, left, bottom, right.
  LargeRect box{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
  // Kept before CheckBox so that median and mean still line up with the full box when part or all
  // of it is cut away.
  r->boxRect = box;
  if (r->clip && !CheckBox(&box)) return 0;
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, record, sizeof e->attr.graphic);
  e->defining = box;
  SetRectBounds(theEHH, n);
  SetChartInfo(n, int16_t(-part), r->series, r->category);
  return 0;
}

// Whether a value lies inside the frame along the value axis.
bool InsideAlongValue(LargePoint p) {
  // Both edges are included. The category direction is not tested, since the callers take that
  // coordinate from boxRect and not from this point.
  const LargeRect& f = theChart.plotFrame;
  return Switched() ? p.h >= f.left && p.h <= f.right : p.v >= f.top && p.v <= f.bottom;
}

// Needs the boxRect that MakeCandlestick stored for this same glyph. The side passed to At does
// not matter, because only the coordinate along the value axis is used.
int16_t MakeMedianLine(WhiskerBuildRec* r) {
  if (r->missing[kMedian]) return 0;
  uint8_t record[32] = {};
  if (int16_t err = GetFormat(-kMedianPart, r->series, r->category, record, sizeof record); err > 0) return err;
  const LargePoint at = At(*r, r->value[kMedian], r->firstSide);
  // A median outside the frame is dropped, not moved to the edge, where it would show a false
  // value.
  if (r->clip && !InsideAlongValue(at)) return 0;
  const LargeRect& b = r->boxRect;
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartCannotStore;
  if (Switched()) {
    AddPolyListItem(LargePoint{b.top, at.h});
    AddPolyListItem(LargePoint{b.bottom, at.h});
  } else {
    AddPolyListItem(LargePoint{at.v, b.left});
    AddPolyListItem(LargePoint{at.v, b.right});
  }
  ClosePolyListItem();
  GraphicElement g{};
  std::memcpy(&g, record, sizeof g);
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, g, -kMedianPart, r->series);
  SetChartInfo(n, -kMedianPart, r->series, r->category);
  return 0;
}

int16_t MakeMeanSymbol(WhiskerBuildRec* r) {
  if (r->missing[kMean]) return 0;
  uint8_t record[38] = {};
  if (int16_t err = GetFormat(-kMeanPart, r->series, r->category, record, sizeof record); err > 0) return err;
  const LargePoint at = At(*r, r->value[kMean], r->firstSide);
  if (r->clip && !InsideAlongValue(at)) return 0;
  const LargeRect& b = r->boxRect;
  // The symbol sits midway across the box and at the mean along the value axis. Adding half the
  // difference to the lower side gives the midpoint without summing two large coordinates.
  const LargePoint point =
      Switched() ? LargePoint{b.top + (b.bottom - b.top) / 2, at.h} : LargePoint{at.v, b.left + (b.right - b.left) / 2};
  TextElement symbol{};
  std::memcpy(&symbol, record, sizeof symbol);
  symbol.alignment = 2;
  // The low byte of labelTextId is used here as the character to draw, not as a reference to a
  // text. The second byte ends the string for CalcTextSize.
  const char shape[2] = {char(symbol.labelTextId & 0xFF), 0};
  // The symbol is measured with style 0, while the element itself keeps the style from its format.
  TextElement plain = symbol;
  plain.style = 0;
  int32_t w = 0, h = 0;
  CalcTextSize(shape, plain, &w, &h);
  int16_t n;
  if (NewPartElement(31, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.text = symbol;
  e->flags |= kElemText;
  e->origin = point;
  // The measured size is centred on the mean point with integer halves, so a width of 101 gives 50
  // units on either side.
  e->bounds = e->defining = LargeRect{point.v - h / 2, point.h - w / 2, point.v + h / 2, point.h + w / 2};
  SetChartInfo(n, -kMeanPart, r->series, r->category);
  return 0;
}

// The data type codes of each value, by kind.
int16_t TypeOf(int value) {
  // Indexed by the kOpen to kMean order. In the volume kind 0x1000 belongs to the volume itself,
  // so the four prices use the codes after it. The two zeros fill the median and mean places,
  // which are not read unless box is set.
  static const int16_t kPlain[kValues] = {0x1000, 0x1300, 0x1600, 0x1100, 0x1200, 0x1400};
  static const int16_t kVolumeTypes[kValues] = {0x1300, 0x1600, 0x1100, 0x1200, 0, 0};
  return Volume() ? kVolumeTypes[value] : kPlain[value];
}

int16_t CallsToInitGetValue(WhiskerBuildRec* r) {
  const Axis* valueAxis = Switched() ? &r->horizontal : &r->vertical;
  // kMedian is 4, so it doubles as the number of plain values: open, high, low and close. The same
  // count must be used when the values are read, or a reader would be used without having been set
  // up.
  const int count = box ? kValues : kMedian;
  for (int i = 0; i < count; i++) {
    r->reader[i] = DataAccessRec{};
    if (int16_t err = InitGetValue(&r->reader[i], TypeOf(i), r->series, valueAxis)) return err;
  }
  if (Volume()) {
    r->volume = DataAccessRec{};
    if (int16_t err = InitGetValue(&r->volume, 0x1000, r->series, valueAxis)) return err;
  }
  return 0;
}

int16_t BuildBrokenWhiskers(WhiskerBuildRec* r) {
  // The readers are set up anew for each series, as the series is part of their setup. Stop is
  // asked once per category, and a nonzero answer ends the build as an error would.
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    if (int16_t err = CallsToInitGetValue(r)) return err;
    for (r->category = 1; r->category <= theNumCategories; r->category++) {
      if (int16_t err = Stop()) return err;
      const int count = box ? kValues : kMedian;
      // Clears the flags for the values this kind reads and marks the rest missing, so nothing
      // carries over from the previous category. A hidden mean is marked before the reading loop
      // and is therefore not fetched.
      for (int i = 0; i < kValues; i++) r->missing[i] = i >= count;
      if (box && (theGeneral.flags & kGeneralHideMean)) r->missing[kMean] = true;
      for (int i = 0; i < count; i++) {
        if (r->missing[i]) continue;
        tCell cell{};
        // A failed read, a NaN and an infinity are all treated as a missing value, not as an error
        // that stops the chart.
        if (GetValue(&r->reader[i], r->category, &cell) != 0 || !std::isfinite(cell.number.value)) {
          r->missing[i] = true;
          continue;
        }
        r->value[i] = cell.number.value;
      }
      // Hiding open or close applies only to the kinds that draw them as ticks. Candles and box
      // plots need both values to form the box.
      if (theChartType == kWhiskerKind || Volume()) {
        if (r->options.flags & kWhiskerHideOpen) r->missing[kOpen] = true;
        if (r->options.flags & kWhiskerHideClose) r->missing[kClose] = true;
      }
      if (r->missing[kHigh] && r->missing[kLow]) continue;
      if (!CalcWhiskerRect(r)) continue;
      if (int16_t err = MakeWhiskerObject(r)) return err;
      if (candle || box) {
        if (int16_t err = MakeCandlestick(r)) return err;
      }
      // The order matters: MakeCandlestick must run first to set boxRect. Without open or close it
      // leaves the rectangle of an earlier glyph there, so median and mean are skipped.
      if (box && !r->missing[kOpen] && !r->missing[kClose]) {
        if (int16_t err = MakeMedianLine(r)) return err;
        if (int16_t err = MakeMeanSymbol(r)) return err;
      }
    }
  }
  return 0;
}

int16_t InitWhiskerStructure(WhiskerBuildRec* r) {
  if (int16_t err = ReadWhiskerOptions(&r->options); err > 0) return err;
  r->clip = (theGeneral.flags & kGeneralClipAtBreaks) != 0;
  // The value axis is 1, or 3 when switched; the volume kind uses 2 and 4 instead. The other
  // direction's record comes from GetNextAxisAndID.
  const int16_t valueAxis = Switched() ? (Volume() ? 4 : 3) : (Volume() ? 2 : 1);
  Axis* value = Switched() ? &r->horizontal : &r->vertical;
  Axis* partner = Switched() ? &r->vertical : &r->horizontal;
  // Stricter than the other format reads: any nonzero result stops the build here, and a negative
  // one becomes kChartCannotStore. So this function returns either 0 or an error above 0.
  if (int16_t err = GetFormat(kAxisItem, valueAxis, 0, value, sizeof *value); err != 0)
    return err > 0 ? err : int16_t(kChartCannotStore);
  value->axisId = valueAxis;
  int16_t partnerId = 0;
  if (int16_t err = GetNextAxisAndID(valueAxis, 0, partner, &partnerId); err != 0)
    return err > 0 ? err : int16_t(kChartCannotStore);
  // An id of 0 leaves the axisId that came with the record.
  if (partnerId) partner->axisId = partnerId;
  r->placement = BarPlacement{};
  if (int16_t err = GetFormat(kBarPlacementItem, 0, 0, &r->placement, sizeof r->placement); err > 0) return err;
  return 0;
}

// Room in the part table for every glyph of the segments at once: the table
// otherwise grows a few records at a time, thousands of times over for a
// long series. Records a glyph does not use stay on the free list.
void MakeRoomForGlyphs(int16_t segments) {
  const ElementTableHeader* t = TableHeader(theEHH);
  // With records already on the free list nothing is reserved.
  if (!t || t->freeHead >= 0) return;
  // A whisker takes one element, a candle two and a box plot four: line, box, median and mean. A
  // box plot of 2 series and 100 categories on unbroken axes thus wants 800 records.
  const int32_t perGlyph = 1 + (candle || box ? 1 : 0) + (box ? 2 : 0);
  const int32_t series = std::max(0, GetLastSeries() - GetFirstSeries() + 1);
  const int32_t wanted = std::min<int32_t>(int32_t(segments) * series * theNumCategories * perGlyph,
                                           kMaxElements - int32_t(t->allocated));
  // Only a reservation: the glyph functions still request their elements one by one and report a
  // failure themselves. Small requests are left to the table's normal growth.
  if (wanted > kTableGrowth) AddElements(&theEHH, int16_t(wanted));
}

int16_t BuildWhiskerSegments(WhiskerBuildRec* r) {
  // These copies are the full axes. GetBrokenAxisRecord changes the records in place, so each pass
  // must start again from the copies.
  const Axis vertical = r->vertical, horizontal = r->horizontal;
  MakeRoomForGlyphs(int16_t((vertical.broken > 0 ? 2 : 1) * (horizontal.broken > 0 ? 2 : 1)));
  const LargeRect frame = theChart.plotFrame;
  // One pass per segment in each direction: one broken axis gives two passes, two give four. Each
  // pass goes through all the glyphs again with that segment's axes and frame.
  for (int16_t k = 0; k <= (vertical.broken > 0 ? 1 : 0); k++) {
    for (int16_t j = 0; j <= (horizontal.broken > 0 ? 1 : 0); j++) {
      // The frame was narrowed to the previous segment, so it is put back before the next clip
      // rectangle is made. The last one is left in place here, and BuildWhiskers restores it.
      theChart.plotFrame = frame;
      r->vertical = vertical;
      r->horizontal = horizontal;
      if (int16_t err = GetBrokenAxisRecord(&r->vertical, k); err > 0) return err;
      if (int16_t err = GetBrokenAxisRecord(&r->horizontal, j); err > 0) return err;
      SetUpBrokenClipRect(&theChart.plotFrame, &r->vertical, &r->horizontal);
      if (int16_t err = BuildBrokenWhiskers(r)) return err;
    }
  }
  return 0;
}

int16_t BuildWhiskerKinds(int16_t withCandle, int16_t withBox) {
  WhiskerOptions o{};
  // The record is not used further here; the read lets a format error stop the chart before any
  // part has been built.
  int16_t err = ReadWhiskerOptions(&o);
  if (err > 0) return err;
  // Back, grids, axes, labels and titles are built before the glyphs, and the first error ends the
  // sequence. A data-only chart goes straight to the glyphs.
  if (!(theGeneral.flags & kGeneralDataOnly)) {
    if ((theGeneral.flags & kGeneralFrame) && (err = BuildBack())) return err;
    if ((err = BuildGridsTicks(0))) return err;
    if ((err = BuildGridsTicks(1))) return err;
    if ((err = BuildAxes())) return err;
    if ((err = BuildTickLabels(Switched() ? 1 : 0))) return err;
    if ((err = RotateLabels(0, 2))) return err;
    if ((err = BuildTitles())) return err;
  }
  return BuildWhiskers(withCandle, withBox);
}

void GraphicDefault(FormatRequest* r, int16_t series, int16_t pen = 0) {
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), series);
  // A pen of 0 means keep the width of the default graphic.
  if (pen) g.penWidth = pen;
  AnswerRecord(r, &g, sizeof g);
}

void CandleDefault(FormatRequest* r, uint8_t fill) {
  uint8_t record[32] = {};
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), 0);
  g.fillPattern = 3;
  g.fillForeColor = fill;
  g.lineForeColor = 1;
  std::memcpy(record, &g, sizeof g);
  const int16_t one = 1;
  // The graphic fills the front of the 32-byte record and a 16-bit 1 the last two bytes.
  // MakeCandlestick copies only the graphic into the element.
  std::memcpy(record + 30, &one, 2);
  AnswerRecord(r, record, sizeof record);
}

void LegendGlyphDefault(FormatRequest* r, uint8_t fill) {
  GraphicElement g{};
  // Starts from the series' own default and then replaces fill and line colour, so the legend
  // shows the same fills, 0 and 14, that the candles get by default.
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), r->series);
  g.fillPattern = 3;
  g.fillForeColor = fill;
  g.lineForeColor = 1;
  AnswerRecord(r, &g, sizeof g);
}

void LegendTextDefault(FormatRequest* r) {
  uint8_t record[40] = {};
  GetDefaultText(record);
  const int16_t one = 1;
  std::memcpy(record + 30, &one, 2);
  if (Special()) {
    record[5] = 110;
    record[16] = 111;
  }
  AnswerRecord(r, record, sizeof record);
}

void AxisDefault(FormatRequest* r) {
  Axis a{};
  const int16_t n = r->series;
  // At least one category is assumed, so an empty chart still gets an axis from 0 to 1 and not one
  // of zero length.
  const int16_t cats = theNumCategories > 0 ? theNumCategories : 1;
  if (ItIsANSAxis(n)) {
    a.options = 0x3C04;
    a.maximum.set(10);
    a.minimum.set(0);
    a.majorStep.set(2);
    a.minorDivisions = 4;
    a.crossing.set(0);
    a.crossing2.set(10);
    a.present = 1;
    a.axisId = n;
  } else {
    // The category axis runs from 0 to the category count, matching the glyph slots, where
    // category c covers c - 1 to c. With 12 categories the maximum and second crossing are 12.
    a.options = 0x40040;
    a.maximum.set(cats);
    a.minimum.set(0);
    a.majorStep.set(1);
    a.minorDivisions = 2;
    a.crossing.set(0);
    a.crossing2.set(cats);
    a.present = 1;
    a.labelStep = 1;
  }
  GetDefaultGraphic(a.line, 0);
  if (Special()) a.line[3] = kSpecialLine;
  if (n == 2 || n == 4) a.options |= 0x100;
  AnswerRecord(r, &a, sizeof a);
}

void GridTickDefault(FormatRequest* r) {
  uint8_t record[36] = {};
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), 0);
  if (Special()) g.lineForeColor = kSpecialLine;
  g.penWidth = 128;
  std::memcpy(record, &g, sizeof g);
  const int16_t one = 1;
  std::memcpy(record + 34, &one, 2);
  AnswerRecord(r, record, sizeof record);
}

void OptionsDefault(FormatRequest* r, bool boxPlot) {
  WhiskerOptions o{};
  o.candleGlyph = LargePoint{4608, 4608};
  o.whiskerGlyph = LargePoint{12288, 12288};
  o.tickFraction.set(0.25);
  if (boxPlot) {
    // Caps are on by default only for box plots; the other kinds keep flags and cap length at 0.
    o.flags = kWhiskerCaps;
    o.capLength = 3686;
  }
  AnswerRecord(r, &o, sizeof o);
}

void PlacementDefault(FormatRequest* r, int16_t gap) {
  WhiskerOptions o{};
  // The result is ignored, because the options only choose a default here. Asking for them cannot
  // come back to this function, since their own default reads no placement.
  ReadWhiskerOptions(&o);
  // A spacing of -100 lays the series over each other: three series give 3 - 2 = 1, the width of a
  // single one, before the gap is added.
  BarPlacement p{int16_t((o.flags & kWhiskerSharePlace) ? -100 : 50), gap};
  AnswerRecord(r, &p, sizeof p);
}

// The parts the four kinds answer alike; -1 for a part left to the caller.
int16_t SharedDefaults(FormatRequest* r, ChartKind kind, uint32_t flags) {
  // The sign of the id is dropped, so a part asked for as 273 or -273 gets the same default.
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kind, flags); return 0;
    case 2: AxisDefault(r); return 0;
    case 3: GridTickDefault(r); return 0;
    case 273: GraphicDefault(r, r->series, 128); return 0;
    case kWhiskerOptionsItem: OptionsDefault(r, false); return 0;
    case 286: case 287: AnswerLegendFrameDefault(r); return 0;
    case 288: GraphicDefault(r, 0, 128); return 0;
    case 289: LegendGlyphDefault(r, 0); return 0;
    case 290: LegendGlyphDefault(r, 14); return 0;
    case 291: case 292: LegendTextDefault(r); return 0;
    default: return -1;
  }
}

}  // namespace

// Cleared first, so the caller does not see old contents if the read stores nothing.
int16_t ReadWhiskerOptions(WhiskerOptions* o) {
  *o = WhiskerOptions{};
  return GetFormat(kWhiskerOptionsItem, 0, 0, o, sizeof *o);
}

int16_t StoreWhiskerOptions(const WhiskerOptions& o) { return StoreChangedFormat(kWhiskerOptionsItem, &o, sizeof o); }

int16_t BuildWhiskers(int16_t withCandle, int16_t withBox) {
  const LargeRect frame = theChart.plotFrame;
  const uint32_t generalWas = theGeneral.flags;
  candle = withCandle != 0;
  box = withBox != 0;
  WhiskerBuildRec* r = new WhiskerBuildRec();
  int16_t err = InitWhiskerStructure(r);
  if (!err) {
    // The clip flag can be set only once InitWhiskerStructure has filled the axis records. The
    // record's own clip is then refreshed, as it was read before this call.
    const uint32_t clipWas = SaveAndSetClipFlag(&r->vertical, &r->horizontal);
    if (theGeneral.flags & kGeneralClipAtBreaks) r->clip = true;
    err = BuildWhiskerSegments(r);
    if (!clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  }
  theChart.plotFrame = frame;
  // Only the clip bit returns to its earlier state; other general flags changed during the build
  // stay as they are. All paths after the allocation pass here, so frame, record and switches are
  // also cleaned up after an error.
  theGeneral.flags = (theGeneral.flags & ~kGeneralClipAtBreaks) | (generalWas & kGeneralClipAtBreaks);
  delete r;
  candle = box = false;
  return err;
}

// Takes the switches from the current chart type, so a candle or box type arriving here still gets
// its box. The other entry points fix them.
int16_t BuildWhiskerChart() { return BuildWhiskerKinds(theChartType == kCandleKind, theChartType == kBoxKind); }
int16_t BuildCandleChart() { return BuildWhiskerKinds(1, 0); }
int16_t BuildBoxChart() { return BuildWhiskerKinds(0, 1); }
int16_t BuildVolumeWhiskerChart() { return BuildWhiskerKinds(0, 0); }

int16_t FormatWhiskerChart() {
  static const FormatEntry kItems[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},
                                       {-3, 1, 0, 36}, {-5, 3, 0, 36},  {-5, 1, 0, 36},  {-6, 1, 0, 36}};
  return InitFormatEntries(kItems, int(sizeof kItems / sizeof kItems[0]));
}

int16_t FormatVolumeWhiskerChart() {
  // Unlike the other whisker kinds, this list also holds axis 2, which InitWhiskerStructure reads
  // as the value axis when the axes are not switched.
  static const FormatEntry kItems[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-2, 2, 0, 166},
                                       {-3, 3, 0, 36}, {-3, 1, 0, 36},  {-5, 3, 0, 36},  {-5, 1, 0, 36},
                                       {-6, 1, 0, 36}};
  return InitFormatEntries(kItems, int(sizeof kItems / sizeof kItems[0]));
}

int16_t DefaultWhiskerParts(FormatRequest* r) {
  if (int16_t answer = SharedDefaults(r, kWhiskerKind, 0x802188); answer >= 0) return answer;
  switch (r->id < 0 ? -r->id : r->id) {
    case kBarPlacementItem: PlacementDefault(r, 150); return 0;
    case 236: GraphicDefault(r, 1); return 0;
    default: return DefaultPart(r);
  }
}

int16_t DefaultCandleParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    // Answered before the fall-through, because DefaultWhiskerParts would describe the chart as
    // kWhiskerKind.
    case 1: KindGeneralDefault(r, kCandleKind, 0x802188); return 0;
    case kCandleRisingPart: CandleDefault(r, 0); return 0;
    case kCandleFallingPart: CandleDefault(r, 14); return 0;
    case 281: {
      const uint32_t none = 0;
      AnswerRecord(r, &none, sizeof none);
      return 0;
    }
    default: return DefaultWhiskerParts(r);
  }
}

// Defaults are tried from special to general: box, candle, whisker, shared parts, then
// DefaultPart. The options item must be caught here, or the shared answer would leave out the
// caps.
int16_t DefaultBoxParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kBoxKind, 0x100000 + 0x2008); return 0;
    case kWhiskerOptionsItem: OptionsDefault(r, true); return 0;
    case kProcessDataItem: {
      ProcessDataFormat p{};
      p.kind = 3;
      AnswerRecord(r, &p, sizeof p);
      return 0;
    }
    default: return DefaultCandleParts(r);
  }
}

int16_t DefaultVolumeWhiskerParts(FormatRequest* r) {
  // Does not pass through DefaultWhiskerParts, so its gap is 50 and not 150, and part 236 goes to
  // DefaultPart.
  if (int16_t answer = SharedDefaults(r, kVolumeWhiskerKind, 0x80802188); answer >= 0) return answer;
  switch (r->id < 0 ? -r->id : r->id) {
    case kBarPlacementItem: PlacementDefault(r, 50); return 0;
    default: return DefaultPart(r);
  }
}
