// The size legend's build driver, scaling, axis presentation, frame and
// placement. See size_legend.h.
//
// Scales that would divide by zero (axis 5 with equal ends) are 0, so the
// legend collapses to its start rather than turning an infinity into an
// integer. Item 150 is stored only when its bytes change.
#include "chart/kinds/round/size_legend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/tick_list.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_state.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/round/round_maths.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"
#include "formula/formatcodes.h"

namespace {

// A rectangle of the packed options record moved: it is copied out and
// back, never reached through a pointer.
LargeRect Offset(LargeRect r, int32_t horizontal, int32_t vertical) {
  OffsetLRect(&r, horizontal, vertical);
  return r;
}

constexpr uint32_t kAxisDate = 0x10000;
constexpr uint16_t kDateCode = 0x8000;
// Half the extent, in large units, of the reference boxes in MoveBubbleTextRect. At 256 units a
// point it is about 390 points.
constexpr int32_t kRefReach = 100000;
// Values of the label record's tickRotation. Only kAutomatic lets BuildBubbleAxisLabels turn
// labels that crowd each other.
enum : int16_t { kUpright = 1, kRotated = 4, kAutomatic = 5, kNoLabels = 6 };

bool Segmentation() { return theChartType >= kColumnSegmentationKind && theChartType <= kStackedBarSegmentationKind; }
bool VectorKind() { return theChartType == kXYVectorKind || theChartType == kRTVectorKind; }

// The vector kinds' options (item 280) as far as their legend reads them.
#pragma pack(push, 2)
struct VectorLegendOptions {
  uint32_t flags;       // 0x1 legend shown, 0x8 magnitude on the legend
  int16_t dataType;     // 3: radius and angle
  uint8_t unused[16];
  DoubleSlot scale;     // 22: a full vector as a fraction of the legend line
};
#pragma pack(pop)
// The fields before scale take 4 + 2 + 16 = 22 bytes and a DoubleSlot takes 10. Without the
// two-byte packing the layout could gain padding and no longer match the stored item.
static_assert(sizeof(VectorLegendOptions) == 32, "item 280 is 32 bytes");
constexpr int16_t kVectorOptionsItem = 280, kVectorLineItem = 272;
constexpr uint32_t kVectorLegendShown = 0x1, kVectorMagnitudeShown = 0x8;
constexpr int16_t kRadiusAngleData = 3;

int16_t ReadVectorLegendOptions(VectorLegendOptions* o) {
  *o = VectorLegendOptions{};
  // The record is zeroed first because GetVecPercentAxisLength does not look at the result, so it
  // must not meet uninitialised bytes.
  return GetFormat(kVectorOptionsItem, 0, 0, o, sizeof *o);
}

bool Samples(const SizeLegendState* s) { return (s->options.flags & kBubbleLegendSamples) != 0; }
bool LabelsAfter(const SizeLegendState* s) { return (s->options.flags & kBubbleLabelsAfter) != 0; }
int16_t SizeMode(const SizeLegendState* s) { return BubbleSizeMode(s->options); }
// Differs from TruncateToLarge for an infinity, which becomes 0 here rather than the end of the
// 32-bit range.
int32_t Truncated(double x) { return std::isfinite(x) ? TruncateToLarge(x) : 0; }

// The axis parts count only when their series is the size axis, since other axes can use the same
// part numbers. The sample bubbles and the two frames are known by part number alone.
bool IsLegendPart(const ElementRec* e) {
  const int16_t part = e->partId, series = e->seriesId;
  if ((part == -2 || part == -5 || part == -6 || part == -242) && series == kSizeAxis) return true;
  return part == -kSampleBubblePart || part == kSizeLegendAxisFrame || part == kSizeLegendSampleFrame;
}

// Sets the straight-line mapping that puts the axis minimum at start and the maximum at end. With
// start 1000, end 5000 and an axis from 0 to 100, the scale is 40 and the offset 1000, so 50 lands
// at 3000. An upright legend starts at the bottom, which makes the scale negative. The subtraction
// is done in double so that it cannot overflow.
void SetAxisScale(SizeLegendState* s) {
  const double mn = s->axis5.minimum.get(), mx = s->axis5.maximum.get();
  const double scale = SafeRatio(double(s->end) - s->start, mx - mn);
  s->axis5.displayScale.set(scale);
  s->axis5.displayOffset.set(s->start - scale * mn);
}

int16_t GetSegmentationAxisLength(SizeLegendState* s, int32_t* length, bool* has);
int16_t GetVecPercentAxisLength(SizeLegendState* s, int32_t* length);

int16_t InitBubbleAxis(SizeLegendState* s, const LargePoint* autoPosition, uint16_t autoAllowed) {
  const ElementTableHeader* t = TableHeader(theEHH);
  // Remembers the last element that existed before the legend, or -1 for none. LegendFrame later
  // puts the frame right after it, ahead of the legend's own parts.
  s->lastElement = t ? t->last : int16_t(-1);
  const int16_t vId = AxisID(1), hId = AxisID(3);
  GetFormat(kAxisItem, vId, 0, &s->axis1, sizeof s->axis1);
  GetFormat(kAxisItem, hId, 0, &s->axis3, sizeof s->axis3);
  const bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  s->position1 = switched ? s->axis1 : s->axis3;
  s->position2 = switched ? s->axis3 : s->axis1;
  GetFormat(kAxisItem, kSizeAxis, 0, &s->axis5, sizeof s->axis5);
  s->axis5.axisId = kSizeAxis;
  ReadBubbleOptions(&s->options);
  s->autoPosition = *autoPosition;
  const bool builtBefore = (s->options.flags & kBubbleLegendBuilt) != 0;
  // A first build is always placed automatically. A later one is only when the stored flag still
  // asks for it and the caller allows it.
  if (!builtBefore || ((s->options.flags & kBubbleFrameAutoPlace) && autoAllowed)) {
    s->options.flags |= kBubbleFrameAutoPlace;
  } else {
    s->options.flags &= ~kBubbleFrameAutoPlace;
    // Taken before the frame is shifted below, so MoveIfAutoplace aims at the corner as it was
    // stored.
    s->storedTopLeft = LargePoint{s->options.frame.top, s->options.frame.left};
  }
  if (int16_t err = StoreBubbleOptions(s->options)) return err;
  const LargeRect& plot = theChart.plotFrame;
  BubbleOptions& o = s->options;
  if (builtBefore) {
    // Brings the stored frame back to its kept distance from the plot, and the axis line moves
    // with it. With the plot top at 500, an offset of 200 and a stored frame top of 600, dv is 100
    // and the frame goes to 700.
    const int32_t dv = plot.top + o.frameOffset.v - o.frame.top, dh = plot.left + o.frameOffset.h - o.frame.left;
    o.frame = Offset(o.frame, dh, dv);
    o.axisLine = Offset(o.axisLine, dh, dv);
  } else {
    // On a first build the frame is an empty rectangle at the automatic position; LegendFrame
    // gives it its size.
    o.frameOffset = LargePoint{autoPosition->v - plot.top, autoPosition->h - plot.left};
    o.frame = LargeRect{autoPosition->v, autoPosition->h, autoPosition->v, autoPosition->h};
  }
  int32_t fixed = 0;
  bool hasFixed = false;
  if (Segmentation()) {
    if (int16_t err = GetSegmentationAxisLength(s, &fixed, &hasFixed)) return err;
  } else if (VectorKind()) {
    if (int16_t err = GetVecPercentAxisLength(s, &fixed)) return err;
    hasFixed = true;
  }
  s->horizontal = true;
  if (Samples(s)) {
    // Samples stand for sizes, not positions on a line, so their scale runs from 0 to the largest
    // size.
    s->start = 0;
    s->end = o.largestSize;
  } else if (o.flags & kBubbleLegendHorizontal) {
    s->start = o.axisLine.left;
    s->end = hasFixed ? o.axisLine.left + fixed : o.axisLine.right;
    // Only the segmentation kinds write the fixed length back into the stored line. A vector
    // kind's length is a share of that stored line, so writing it back would shrink the line again
    // at each build: 1000 at a share of 0.5 would become 500, then 250.
    if (hasFixed && Segmentation()) o.axisLine.right = o.axisLine.left + fixed;
  } else {
    // Vertical coordinates grow downward, so the axis starts at its lower end for larger values to
    // stand higher.
    s->start = hasFixed ? o.axisLine.top + fixed : o.axisLine.bottom;
    s->end = o.axisLine.top;
    if (hasFixed && Segmentation()) o.axisLine.bottom = o.axisLine.top + fixed;
    s->horizontal = false;
  }
  s->vGap = s->hGap = o.gap;
  // Needs the final start and end chosen above; InitLegendScale reads the result for size mode 1.
  SetAxisScale(s);
  int16_t err;
  if ((err = GetFormat(kTickLengthItem, kSizeAxis, 0, &s->tickLength, sizeof s->tickLength)) > 0) return err;
  if ((err = GetFormat(-5, kSizeAxis, 0, &s->major, sizeof s->major)) > 0) return err;
  if ((err = GetFormat(-6, kSizeAxis, 0, &s->minor, sizeof s->minor)) > 0) return err;
  if ((err = GetFormat(-98, kSizeAxis, 0, &s->labelInfo, sizeof s->labelInfo)) > 0) return err;
  s->largestDiameter = INT32_MIN;
  s->largestNumber = s->sampleCount = 0;
  // Both areas start inside out, so the first rectangle merged into them replaces them whole.
  InitMaxRect(&s->labelArea);
  InitMaxRect(&s->bubbleArea);
  return 0;
}

// The legend axis of a segmentation kind: as long as the box a value at
// axis 5's maximum would be; *has false when the chart has no maximum.
int16_t GetSegmentationAxisLength(SizeLegendState* s, int32_t* length, bool* has) {
  *has = false;
  double segmentationMaximum = 0;
  // Without a maximum this is not an error: *has stays false and the caller keeps the length of
  // the stored line.
  if (!GetSegmentationMaximum(&segmentationMaximum)) return 0;
  BarPlacement placement{};
  if (int16_t err = GetFormat(kBarPlacementItem, 0, 0, &placement, sizeof placement); err > 0) return err;
  BoxSides sides{};
  sides.position = 1;
  sides.spacing = placement.spacing;
  sides.gap = placement.gap;
  sides.slotStart = 0;
  // The slot runs from 0 to 0x10000, which is one whole unit in 16.16 fixed point. Dividing the
  // distance between the sides by 65536 therefore gives the box as a share of one position unit:
  // sides at 0x4000 and 0xC000 give 0.5.
  sides.slotEnd = 0x10000;
  GetBoxSides(&sides);
  double w = std::fabs(double(sides.left) - sides.right) / 65536.0;
  // The bar kinds take their scale from the other position axis than the column kinds do.
  const Axis& position = (theChartType == kBarSegmentationKind || theChartType == kStackedBarSegmentationKind)
                             ? s->position2
                             : s->position1;
  w *= position.displayScale.get();
  const double max5 = s->axis5.maximum.get();
  // Stretches the box from the data's maximum to the axis maximum. A box of 4000 units for a
  // maximum of 100 becomes 8000 on an axis ending at 200. A logarithmic axis compares its maximum
  // with the logarithm instead, so an axis ending at 3 gives 3 / 2 for the same data. SafeRatio
  // makes the length 0 where the divisor is 0.
  w *= (s->axis5.options & kAxisLog) ? SafeRatio(max5, std::log10(segmentationMaximum))
                                     : SafeRatio(max5, segmentationMaximum);
  *length = Truncated(std::fabs(w));
  *has = true;
  return 0;
}

// The legend axis of a vector kind: the stored line's length times the
// share of it a full vector takes.
int16_t GetVecPercentAxisLength(SizeLegendState* s, int32_t* length) {
  VectorLegendOptions v{};
  ReadVectorLegendOptions(&v);
  const LargeRect l = s->options.axisLine;  // a copy: the record is packed
  // The length follows the legend's direction, width when horizontal and height otherwise. A line
  // of 4000 with a share of 0.25 gives 1000.
  const double along = (s->options.flags & kBubbleLegendHorizontal) ? double(l.right) - l.left : double(l.bottom) - l.top;
  *length = Truncated(along * v.scale.get());
  return 0;
}

// The graphic must supply at least as many bytes as an element's graphic holds, because it is
// copied by that size. The ends are set before the bounds join the label area, which LegendFrame
// and CenterAxisInFrame measure.
int16_t NewAxisLineElement(SizeLegendState* s, const void* graphic, LargePoint from, LargePoint to) {
  int16_t n;
  if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, graphic, sizeof e->attr.graphic);
  SetLineEnds(e, from, to);
  SetChartInfo(n, kAxisItem, kSizeAxis, 0);
  MaxRect(&s->labelArea, &e->bounds);
  return 0;
}

// A vector kind's legend line: in the arrows' own line, from the stored
// line's left (or top) end over the fixed length.
int16_t BuildVectorAxisLine(SizeLegendState* s) {
  uint8_t graphic[30] = {};
  if (int16_t err = GetFormat(kVectorLineItem, 0, 0, graphic, sizeof graphic); err > 0) return err;
  int32_t fixed = 0;
  if (int16_t err = GetVecPercentAxisLength(s, &fixed)) return err;
  const LargeRect l = s->options.axisLine;  // a copy: the record is packed
  const LargePoint from{l.top, l.left};
  const LargePoint to = s->horizontal ? LargePoint{l.top, l.left + fixed} : LargePoint{l.top + fixed, l.left};
  return NewAxisLineElement(s, graphic, from, to);
}

int16_t BuildBubbleAxisLine(SizeLegendState* s) {
  const LargeRect l = s->options.axisLine;  // a copy: the record is packed
  return NewAxisLineElement(s, s->axis5.line, LargePoint{l.top, l.left}, LargePoint{l.bottom, l.right});
}

// Adds one mark to the open polyline and, for a major tick, records where its label belongs.
// Placement bit 0x2 extends the mark above a horizontal axis or right of an upright one, and bit
// 0x1 the opposite way. With the axis at 2000, a length of 100, a label gap of 50 and both bits
// set, the mark runs from 1900 to 2100 and the label anchors at 1850 or 2150.
int16_t AddBubbleTick(SizeLegendState* s) {
  const bool major = (s->tick.kind & kTickMajor) != 0;
  const GridTick& g = major ? s->major : s->minor;
  const int32_t L = major ? s->tickLength.major : s->tickLength.minor, D = s->tickLength.third;
  const int32_t up = (g.placement & 0x2) ? 1 : 0, down = (g.placement & 0x1) ? 1 : 0;
  const int32_t p = LegendUserToLarge(s, 0);
  LargePoint a{}, b{}, anchor{};
  if (s->horizontal) {
    const int32_t y = s->options.axisLine.top;
    a = LargePoint{y - up * L, p};
    b = LargePoint{y + down * L, p};
    anchor = LabelsAfter(s) ? LargePoint{y - up * L - D, p} : LargePoint{y + down * L + D, p};
  } else {
    const int32_t x = s->options.axisLine.left;
    a = LargePoint{p, x - down * L};
    b = LargePoint{p, x + up * L};
    anchor = LabelsAfter(s) ? LargePoint{p, x + up * L + D} : LargePoint{p, x - down * L - D};
  }
  if (AddPolyListItem(a) || AddPolyListItem(b)) return kChartNoMemory;
  // The position in this list is the label number k that BuildBubbleAxisLabel receives, so minor
  // ticks must not enter it.
  if (major) s->tickValues.push_back(SizeLegendTick{s->tick.value.get(), anchor});
  return 0;
}

int16_t BuildBubbleAxisTicks(SizeLegendState* s) {
  // Must come before any tick is added, since LegendUserToLarge works with the scale, offset and
  // exponent set here.
  InitLegendScale(s);
  int16_t count = 0;
  const TickListEntry* ticks = TickEntriesOf(kSizeAxis, &count);
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartNoMemory;
  for (s->tickIndex = 0; ticks && s->tickIndex < count; s->tickIndex++) {
    s->tick = ticks[s->tickIndex];
    if (int16_t err = AddBubbleTick(s)) {
      // The list is closed on failure too, so that it is not left open for whatever is built next.
      ClosePolyListItem();
      return err;
    }
  }
  ClosePolyListItem();
  GraphicElement g{};
  // Major and minor marks share one polyline, so both are drawn with the major ticks' graphic.
  std::memcpy(&g, &s->major, sizeof g);
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, g, -5, kSizeAxis);
  // With no ticks the polyline has no points, and its bounds must not stretch the label area.
  if (ticks && count > 0) MaxRect(&s->labelArea, &ElementAt(theEHH, n)->bounds);
  return 0;
}

int16_t Orientation(const SizeLegendState* s) { return s->labelInfo.tickRotation; }

// Labels are made in tick order, so adjacent entries in the list are neighbours on the axis. The
// overlap test in BuildBubbleAxisLabels depends on that.
int16_t BuildAllAxisLabels(SizeLegendState* s, std::vector<int16_t>* made) {
  for (int16_t k = 0; k < int16_t(s->tickValues.size()); k++) {
    if (int16_t err = BuildBubbleAxisLabel(s, k)) return err;
    made->push_back(s->labelElement);
  }
  return 0;
}

int16_t BuildBubbleAxisLabels(SizeLegendState* s) {
  if (Orientation(s) == kNoLabels || Samples(s)) return 0;
  // Holds the extent of the line and ticks alone, so a second attempt can forget the space the
  // first labels took.
  const LargeRect beforeLabels = s->labelArea;
  std::vector<int16_t> made;
  if (int16_t err = BuildAllAxisLabels(s, &made)) return err;
  // A rotation that was chosen explicitly is kept even if the labels overlap.
  if (Orientation(s) != kAutomatic) return 0;
  // Neighbours that overlap, or stand less than a quarter of their text
  // size apart (they would read as one number, "50100"), are turned.
  const int32_t halfRoom = int32_t(s->label.text.size) * 256 / 8;   // large units: 256 a point
  // Each label grows by an eighth of the text size on every side, so two of them meet when the gap
  // is under a quarter. At 10 points the growth is 10 * 256 / 8 = 320 units, and labels closer
  // than 640 units count as overlapping. The text size is that of the label built last.
  auto widened = [halfRoom](LargeRect r) {
    InsetLRect(&r, -halfRoom, -halfRoom);
    return r;
  };
  bool overlap = false;
  for (size_t i = 1; i < made.size() && !overlap; i++) {
    const LargeRect a = widened(ElementAt(theEHH, made[i - 1])->bounds);
    const LargeRect b = widened(ElementAt(theEHH, made[i])->bounds);
    overlap = Lintersect(&a, &b);
  }
  if (!overlap) return 0;
  // The first set must leave both the list and the table, or it would be drawn together with the
  // turned labels.
  for (int16_t n : made) {
    RemoveElement(theEHH, n);
    MakeFree(&theEHH, n);
  }
  s->labelArea = beforeLabels;
  // The rotation is overridden only while the second set is built. It goes back to automatic even
  // when that build fails.
  s->labelInfo.tickRotation = kRotated;
  made.clear();
  int16_t err = BuildAllAxisLabels(s, &made);
  s->labelInfo.tickRotation = kAutomatic;
  return err;
}

// Builds a large box on the axis side of the anchor, with one edge passing through the anchor, and
// has SetShowValue place the text against that edge. The edge codes are 0 top, 1 left, 2 bottom
// and 3 right. Along the edge the box reaches equally far both ways, so the anchor is its middle.
int16_t MoveBubbleTextRect(SizeLegendState* s, int16_t n, const LargePoint& anchor) {
  LargeRect ref{};
  int16_t edge;
  if (s->horizontal) {
    if (LabelsAfter(s)) {
      ref = LargeRect{anchor.v, anchor.h - kRefReach, anchor.v + kRefReach, anchor.h + kRefReach};
      edge = 0;
    } else {
      ref = LargeRect{anchor.v - kRefReach, anchor.h - kRefReach, anchor.v, anchor.h + kRefReach};
      edge = 2;
    }
  } else if (LabelsAfter(s)) {
    ref = LargeRect{anchor.v - kRefReach, anchor.h - kRefReach, anchor.v + kRefReach, anchor.h};
    edge = 3;
  } else {
    ref = LargeRect{anchor.v - kRefReach, anchor.h, anchor.v + kRefReach, anchor.h + kRefReach};
    edge = 1;
  }
  ShowValues bar{};
  ElementRec* e = ElementAt(theEHH, n);
  bar.text = e->attr.text;
  bar.location = 5;
  bar.rotation = Orientation(s) == kNoLabels ? int16_t(kUpright) : Orientation(s);
  return SetShowValue(n, &ref, edge, &bar);
}

// Moves the finished legend so that its frame's top-left meets the target. A frame top of 700 with
// a target of 500 moves everything by -200. It must run after the frame is settled, because the
// distance is measured from it.
void MoveIfAutoplace(SizeLegendState* s) {
  const LargePoint target = (s->options.flags & kBubbleFrameAutoPlace) ? s->autoPosition : s->storedTopLeft;
  const LargePoint d{target.v - s->options.frame.top, target.h - s->options.frame.left};
  if (d.v == 0 && d.h == 0) return;
  const ElementTableHeader* t = TableHeader(theEHH);
  // The frame and samples move with the axis parts here, unlike in CenterAxisInFrame.
  for (int16_t n = t->first; n >= 0; n = ElementAt(theEHH, n)->next)
    if (IsLegendPart(ElementAt(theEHH, n))) MoveLegendElement(n, d);
  // The stored line and frame take the same move as the elements, so the next build starts from
  // where the legend really stands.
  s->options.axisLine = Offset(s->options.axisLine, d.h, d.v);
  s->options.frame = Offset(s->options.frame, d.h, d.v);
  s->options.frameOffset = LargePoint{target.v - theChart.plotFrame.top, target.h - theChart.plotFrame.left};
}

void CenterAxisInFrame(SizeLegendState* s) {
  const LargeRect f = s->options.frame;
  const LargeRect& a = s->labelArea;
  // Half the difference of the edge sums is the distance between the two centres. A frame from 0
  // to 1000 and contents from 100 to 500 give (1000 - 600) / 2 = 200, which puts the contents at
  // 300 to 700.
  const LargePoint d{(f.top + f.bottom - a.top - a.bottom) / 2, (f.left + f.right - a.left - a.right) / 2};
  if (d.v == 0 && d.h == 0) return;
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t->first; n >= 0; n = ElementAt(theEHH, n)->next) {
    const ElementRec* e = ElementAt(theEHH, n);
    // The frame is what the contents are centred in, so it has to stay where it is.
    if (e->partId == -kSampleBubblePart || e->partId == kSizeLegendAxisFrame ||
        e->partId == kSizeLegendSampleFrame || !IsLegendPart(e))
      continue;
    MoveLegendElement(n, d);
  }
  s->options.axisLine = Offset(s->options.axisLine, d.h, d.v);
}

}  // namespace

// The rectangle starts inside out, so any real one merged into it wins on every side. LegendFrame
// recognises an area that is still in this state as empty.
void InitMaxRect(LargeRect* a) { *a = LargeRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}; }

// Merging a rectangle still as InitMaxRect left it changes nothing, so LegendFrame can add the
// bubble area without asking whether any bubbles were made.
void MaxRect(LargeRect* a, const LargeRect* r) {
  a->top = std::min(a->top, r->top);
  a->left = std::min(a->left, r->left);
  a->bottom = std::max(a->bottom, r->bottom);
  a->right = std::max(a->right, r->right);
}

void MoveLegendElement(int16_t n, LargePoint d) {
  // A chart polygon's points stand relative to its origin, which moves.
  if (ElementRec* e = ElementAt(theEHH, n)) MoveText(e, d);
}

// Chooses how values spread along the axis: in proportion in mode 1, by cube root in mode 3 and by
// square root otherwise. On an axis from 0 to 100 over 1000 units, the value 25 lands 250, 629 or
// 500 units from the start. SetAxisScale must have run first, as mode 1 takes its results.
void InitLegendScale(SizeLegendState* s) {
  s->third = 1.0 / 3.0;
  const double mn = s->axis5.minimum.get(), mx = s->axis5.maximum.get(), span = double(s->end) - s->start;
  switch (SizeMode(s)) {
    case 1:
      s->scale = s->axis5.displayScale.get();
      s->offset = s->axis5.displayOffset.get();
      break;
    case 3:
      s->scale = SafeRatio(span, std::pow(std::fabs(mx - mn), s->third));
      s->offset = s->start;
      break;
    default:
      s->scale = SafeRatio(span, std::sqrt(std::fabs(mx - mn)));
      s->offset = s->start;
      break;
  }
}

// Maps the current tick, not an argument, so the caller sets s->tick first. Samples have no place
// on a line and get 0 unless the caller insists with always.
int32_t LegendUserToLarge(const SizeLegendState* s, uint16_t always) {
  if (Samples(s) && !always) return 0;
  const double v = s->tick.value.get(), mn = s->axis5.minimum.get();
  switch (SizeMode(s)) {
    case 1: return Truncated(v * s->scale + s->offset);
    // The absolute difference keeps the root defined for a value below the minimum, which lands as
    // far along as one equally far above it.
    case 3: return Truncated(std::pow(std::fabs(v - mn), s->third) * s->scale + s->offset);
    default: return Truncated(std::sqrt(std::fabs(v - mn)) * s->scale + s->offset);
  }
}

int16_t BuildBubbleAxisLabel(SizeLegendState* s, int16_t k) {
  const int16_t kept = s->labelInfo.tickRotation;
  // A label asked for while labels are switched off is made upright. The axis labels never get
  // this far in that case, because BuildBubbleAxisLabels returns first.
  if (kept == kNoLabels) s->labelInfo.tickRotation = kUpright;
  struct Restore {
    SizeLegendState* s;
    int16_t kept;
    // The rotation goes back on every way out, including the error returns.
    ~Restore() { s->labelInfo.tickRotation = kept; }
  } restore{s, kept};
  if (int16_t err = GetFormat(-242, kSizeAxis, k, &s->label, sizeof s->label); err > 0) return err;
  double v = s->tickValues[size_t(k)].value;
  Pow10ByAxis(&v, &s->axis5);
  uint16_t code = uint16_t(s->label.text.further);
  // A date axis needs a date format. A code without the date bit is replaced entirely, not
  // combined with it.
  if ((s->axis5.options & kAxisDate) && !(code & kDateCode)) code = kDateCode;
  char out[256] = "";
  std::string whole;
  NewFormatANumber(&v, out, code, s->label.text.shadow.further, &whole);
  if (whole.empty()) whole = out;
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->flags |= kElemText;
  e->defining.right = e->defining.left;
  // Alignment 2 belongs to a horizontal axis, 1 to labels right of an upright axis and 4 to labels
  // left of it.
  const uint8_t align = s->horizontal ? 2 : LabelsAfter(s) ? 1 : 4;
  SetTickLabelTextInfo(e, &s->label.text, align);
  if (int16_t err = AddChartLabel(theEHH, whole.c_str(), n, theFirstTime)) return err;
  theFirstTime = 0;
  if (int16_t err = MoveBubbleTextRect(s, n, s->tickValues[size_t(k)].anchor); err > 0) return err;
  SetChartInfo(n, -242, kSizeAxis, k);
  // Looked up again because the calls above work on the element table through its handle.
  e = ElementAt(theEHH, n);
  // Only axis labels take the stored offset. A sample's label stays where it was placed, and its
  // bounds and number are noted in the current piece.
  if (!Samples(s)) {
    MoveText(e, s->label.offset);
  } else {
    s->piece.labelBounds = e->bounds;
    s->piece.label = n;
  }
  // Merged after the move, so a label shifted by its offset still fits inside the frame.
  MaxRect(&s->labelArea, &e->bounds);
  s->labelElement = n;
  return 0;
}

// Sizes the frame around the labels and bubbles and puts it into the element list. With fit, the
// stored frame keeps its top-left corner and only grows: a width of 3000 stays for contents of
// 2500 and becomes 3500 for contents of 3500. Without it the frame takes the size of the contents.
// With measureOnly nothing is built or stored, and measured must then point to a rectangle.
int16_t LegendFrame(SizeLegendState* s, uint16_t fit, uint16_t measureOnly, LargeRect* measured) {
  LargeRect r = s->labelArea;
  MaxRect(&r, &s->bubbleArea);
  if (r.top > r.bottom || r.left > r.right) {
    // Nothing was made: the frame stands empty at the line's start.
    r = LargeRect{s->options.axisLine.top, s->options.axisLine.left, s->options.axisLine.top,
                  s->options.axisLine.left};
  }
  const bool samples = Samples(s);
  // Samples get no gap along the legend's own direction, only across it; an axis legend gets both.
  if (!(!s->horizontal && samples)) {
    r.top -= s->vGap;
    r.bottom += s->vGap;
  }
  if (!(s->horizontal && samples)) {
    r.left -= s->hGap;
    r.right += s->hGap;
  }
  if (fit && !measureOnly) {
    LargeRect f = s->options.frame;
    if (f.right - f.left < r.right - r.left) f.right = f.left + (r.right - r.left);
    if (f.bottom - f.top < r.bottom - r.top) f.bottom = f.top + (r.bottom - r.top);
    r = f;
  }
  if (measureOnly) {
    *measured = r;
    return 0;
  }
  const int16_t part = samples ? kSizeLegendSampleFrame : kSizeLegendAxisFrame;
  GraphicElement g{};
  if (int16_t err = GetFormat(part, 0, 0, &g, sizeof g); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  SetRectPart(e, r);
  // A new part does not start where the frame belongs, so it is taken out and put back ahead of
  // the legend's other parts, or at the front when nothing came before them.
  RemoveElement(theEHH, n);
  const ElementTableHeader* t = TableHeader(theEHH);
  if (s->lastElement >= 0)
    InsertAfter(&theEHH, n, s->lastElement);
  else
    InsertBefore(&theEHH, n, t->first);
  SetChartInfo(n, part, 0, 0);
  SetRectBounds(theEHH, n);
  s->options.frame = r;
  s->options.frameSize = LargePoint{r.bottom - r.top, r.right - r.left};
  // The distance from the plot is what lets InitBubbleAxis carry the legend along when the plot
  // has moved by the next build.
  s->options.frameOffset = LargePoint{r.top - theChart.plotFrame.top, r.left - theChart.plotFrame.left};
  return StoreBubbleOptions(s->options);
}

int16_t BuildSizeLegend(const LargePoint* autoPosition, uint16_t autoAllowed) {
  SizeLegendState* s = new SizeLegendState();
  struct Free {
    SizeLegendState* s;
    ~Free() { delete s; }
  } free{s};
  BubbleOptions o{};
  if (int16_t err = ReadBubbleOptions(&o); err > 0) return err;
  if (VectorKind()) {
    // A vector kind shows its legend only for radius-and-angle data whose
    // magnitude the legend measures.
    VectorLegendOptions v{};
    if (int16_t err = ReadVectorLegendOptions(&v); err > 0) return err;
    const uint32_t both = kVectorLegendShown | kVectorMagnitudeShown;
    // Returning 0 means there is no legend to show, which is not a failure.
    if (v.dataType != kRadiusAngleData || (v.flags & both) != both) return 0;
  } else if (theChartType != kBubbleKind && !Segmentation()) {
    return 0;
  } else if (o.flags & kBubbleLegendHidden) {
    return 0;
  }
  int16_t err = InitBubbleAxis(s, autoPosition, autoAllowed);
  // Each step relies on the one before it: the line and ticks give the label anchors, the labels
  // complete the area, and the frame is sized from that area.
  if (!err && !Samples(s)) err = VectorKind() ? BuildVectorAxisLine(s) : BuildBubbleAxisLine(s);
  if (!err) err = Samples(s) ? BuildBubblesLabels(s) : BuildBubbleAxisTicks(s);
  if (!err && Samples(s)) err = MoveBubblesLabels(s);
  if (!err && !Samples(s)) {
    err = BuildBubbleAxisLabels(s);
    const bool autoSize = (s->options.flags & kBubbleFrameAutoSize) != 0;
    if (!err) err = LegendFrame(s, autoSize ? 0 : 1, 0, nullptr);
    // Contents are centred only in a frame that may be larger than they are. A frame sized
    // automatically already fits them.
    if (!err && !autoSize) CenterAxisInFrame(s);
  }
  if (err) return err;
  MoveIfAutoplace(s);
  s->options.largestSample = s->largestNumber;
  // Set only once the whole build has succeeded. From then on InitBubbleAxis works from the stored
  // frame rather than starting an empty one.
  s->options.flags |= kBubbleLegendBuilt;
  return StoreBubbleOptions(s->options);
}
