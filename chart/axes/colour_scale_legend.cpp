/*
 * Builds the colour bar in steps that share one CLegendState. BuildCLegend reads the legend record
 * and the ticks of axis 5, then builds the frame and the labels, because the labels must exist
 * before they can be measured. With their size known it enlarges the legend where needed, and
 * BuildCLegendBar lays the bands, moves the labels to their ticks and draws the outline.
 * MoveCLegendElements then brings the frame, built at the old size, up to the final one, and the
 * corrected record is stored.
 */
#include "chart/axes/colour_scale_legend.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/legends.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/build_state.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"
#include "formula/formatcodes.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr uint32_t kGeneralLegendHidden = 0x2000, kGeneralReverse = 0x400000, kWireFrameScale = 0x2000;
constexpr uint32_t kHorizontalBar = 0x100;
constexpr int16_t kLabelPart = -46, kBandPart = -88, kOutlinePart = 106, kRampItem = 232;
// Returned in place of NewPartElement's own error wherever an element of the legend cannot be
// made.
constexpr int16_t kNoElement = 4015;
// The bar starts kInset (2304) inside the frame and the first tick kTickInset (4608), so the two
// end bands are each one kInset long.
constexpr int32_t kPoint = 256, kInset = 9 * kPoint, kTickInset = 18 * kPoint;

struct Tick {
  double value;
  bool major;
};

// Carries the measurements between the steps. Along the bar the label sizes are summed, across it
// the largest counts, so labelWidth and labelHeight change roles with the direction. firstText and
// lastText stay -1 while there is no label.
struct CLegendState {
  tLegendInfo legend{};
  std::vector<Tick> ticks;
  int16_t firstText = -1, lastText = -1;
  int32_t thickness = 0, labelHeight = 0, labelWidth = 0;
};

int32_t Height(const ElementRec* e) { return e->defining.bottom - e->defining.top; }
int32_t Width(const ElementRec* e) { return e->defining.right - e->defining.left; }

// The handle from GetLabelRecord is owned and released here. A missing record, or one shorter than
// LabelRecord, counts as descent 0.
int32_t Descent(const ElementRec* e) {
  const mem::OwnedHandle record(GetLabelRecord(e));
  if (!record || mem::GetSize(record.Get()) < int32_t(sizeof(LabelRecord))) return 0;
  LabelRecord r;
  std::memcpy(&r, *record.Get(), sizeof r);
  return r.descent;
}

int16_t BuildCLegendFrame(const LargeRect& frame) {
  GraphicElement g{};
  if (int16_t err = GetFormat(kLegendFramePart, 0, 0, &g, sizeof g); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kNoElement;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  SetRectPart(e, frame);
  SetChartInfo(n, kLegendFramePart, 0, 0);
  return 0;
}

// Makes a label for each major tick, numbered from 1 without counting the minor ones; that number
// selects the label's format and goes into its chart info. The labels are not yet placed:
// BuildCLegendBar moves them once the bar is known.
int16_t BuildCLegendText(CLegendState* s) {
  const bool horizontal = s->legend.flags & kHorizontalBar;
  Axis z{};
  GetFormat(-2, 5, 0, &z, sizeof z);
  int16_t k = 1;
  for (const Tick& t : s->ticks) {
    if (!t.major) continue;
    TextElement text{};
    if (int16_t err = GetFormat(kLabelPart, k, 0, &text, sizeof text); err > 0) return err;
    double v = t.value;
    // With this option the tick value is an exponent: 3 is written as 1000. Its fraction is cut
    // off first, so 2.7 gives 100.
    if (z.options & 0x1) v = std::pow(10.0, std::trunc(v));
    char out[256] = "";
    std::string whole;
    NewFormatANumber(&v, out, uint16_t(text.further), text.shadow.further, &whole);
    // The string form wins when NewFormatANumber filled it; otherwise the text in the fixed buffer
    // is used.
    const std::string label = whole.empty() ? out : whole;
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return kNoElement;
    if (s->firstText < 0) s->firstText = n;
    ElementRec* e = ElementAt(theEHH, n);
    e->attr.text = text;
    e->flags |= kElemText;
    e->attr.text.alignment = horizontal ? 2 : 1;
    if (int16_t err = AddChartLabel(theEHH, label.c_str(), n, theFirstTime)) return err;
    theFirstTime = 0;
    SetChartInfo(n, kLabelPart, k, 0);
    e = ElementAt(theEHH, n);
    if (horizontal) {
      s->labelHeight = std::max(s->labelHeight, Height(e));
      s->labelWidth += Width(e);
    } else {
      s->labelWidth = std::max(s->labelWidth, Width(e));
      s->labelHeight += Height(e);
    }
    s->lastText = n;
    k++;
  }
  return 0;
}

// One band; the graphic carries over from band to band, the first starting
// from the default ramp graphic.
int16_t Band(const ContourRamp& ramp, uint8_t* g, int16_t colour, bool first, int16_t item, int16_t* rampState,
             const LargeRect& r) {
  SetupRampFormat(item, g, &ramp, colour, rampState, first ? 1 : 0);
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kNoElement;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, g, sizeof e->attr.graphic);
  SetRectPart(e, r);
  SetChartInfo(n, kBandPart, colour, 0);
  return 0;
}

// The bar of either direction: along runs left to right (horizontal) or top
// to bottom (vertical); across is the bar's other extent.
int16_t BuildCLegendBar(CLegendState* s, bool horizontal) {
  const LargeRect f = s->legend.frame;
  ContourRamp ramp{};
  if (int16_t err = GetFormat(kRampItem, 0, 0, &ramp, sizeof ramp); err > 0) return err;
  // Both forms leave the bar s->thickness across. In the horizontal one the labels lie above it,
  // and the insets of 18 and 9 points add up to the 27 that BuildCLegend subtracts.
  LargeRect bar{};
  if (horizontal)
    bar = {f.top + s->labelHeight + kTickInset, f.left + kInset, f.bottom - kInset, f.right - kInset};
  else
    bar = {f.top + kInset, f.left + kInset, f.bottom - kInset, f.left + s->thickness + kInset};
  const int16_t count = int16_t(s->ticks.size());
  // Without ticks the frame stays empty; the test must come before front() and back(), which need
  // an entry.
  if (count < 1) return 0;
  const double z0 = s->ticks.front().value, z1 = s->ticks.back().value;
  // For a vertical frame with top 0 and height 73728 the origin is 4608 and the length 64512.
  // Ticks 0, 50 and 100 then stand at 4608, 36864 and 69120, inside a bar from 2304 to 71424.
  const double origin = (horizontal ? f.left : f.top) + kTickInset;
  const double length = (horizontal ? f.right - f.left : f.bottom - f.top) - 2 * kTickInset;
  // A scale of a single tick (or of equal ends) puts every tick at the origin.
  // The span of finite ends may pass the largest double: taken wide.
  const double scale = z1 != z0 ? double(length / Span(z0, z1)) : 0;
  const bool reverse = theGeneral.flags & kGeneralReverse;
  const bool intensity =
      !horizontal && (theChartType == kIntensityScatterKind || theChartType == kPairedIntensityScatterKind);
  const int16_t item = intensity ? 21 : 68;
  // The first band fills the ramp state from axis 5's ticks for every kind,
  // so that a scale does not depend on a fill built before it.
  int16_t rampState = 1;
  uint8_t graphic[30] = {};
  // Three ticks make four bands; their colours run 4, 3, 2, 1, or 1, 2, 3, 4 when the scale is
  // reversed.
  auto colourOf = [&](int16_t b) { return reverse ? b : int16_t(count + 2 - b); };
  // Band b: 1 the first end band, entry index + 1 the band ending at that
  // tick entry, count + 1 the last end band.
  // Points are (along, across) here and turned into (v, h) when stored.
  std::vector<LargePoint> outline;
  const int32_t nearSide = horizontal ? bar.top : bar.left, farSide = horizontal ? bar.bottom : bar.right;
  const int32_t start = horizontal ? bar.left : bar.top, end = horizontal ? bar.right : bar.bottom;
  auto point = [&](int32_t along, int32_t across) {
    outline.push_back(horizontal ? LargePoint{across, along} : LargePoint{along, across});
  };
  auto band = [&](int16_t b, int32_t from, int32_t to, bool first) {
    LargeRect r = horizontal ? LargeRect{bar.top, from, bar.bottom, to} : LargeRect{from, bar.left, to, bar.right};
    return Band(ramp, graphic, colourOf(b), first, item, &rampState, r);
  };
  // The outline is a list of point pairs, each pair one line: here the near side, the far side and
  // the starting end. The loop below adds a pair across the bar at each major tick.
  point(start, nearSide), point(end, nearSide), point(end, farSide), point(start, farSide);
  point(start, nearSide), point(start, farSide);
  int32_t previous = int32_t(origin);
  if (int16_t err = band(1, start, previous, true)) return err;
  // Unless reversed, labels are handed out from the last one back, in step with the colours: with
  // majors 0, 50 and 100 the first tick position gets the label 100.
  int16_t label = reverse ? s->firstText : s->lastText;
  for (int16_t i = 0; i < count; i++) {
    const int32_t at = int32_t(std::trunc(double(Span(z0, s->ticks[i].value) * scale) + origin));
    if (int16_t err = band(int16_t(i + 1), previous, at, false)) return err;
    previous = at;
    if (!s->ticks[i].major) continue;
    point(at, farSide), point(at, nearSide);
    // Labels are found by stepping the element number, which relies on their having been made one
    // after another. The part test keeps a step past either end of the run from moving some other
    // element.
    if (label >= 0 && ElementAt(theEHH, label)->partId == kLabelPart) {
      ElementRec* e = ElementAt(theEHH, label);
      const int32_t w = Width(e), h = Height(e), d = Descent(e), gap = s->legend.gap;
      if (horizontal)
        OffsetLRect(&e->defining, at - w / 2, bar.top - (h + kInset - d / 2 + gap));
      else
        OffsetLRect(&e->defining, bar.right + gap + kInset, at - (h - d) / 2);
      // Only the defining rectangle was moved, so the bounds are derived from it again.
      SetRectBounds(theEHH, label);
    }
    label = int16_t(reverse ? label + 1 : label - 1);
  }
  if (int16_t err = band(int16_t(count + 1), previous, end, false)) return err;
  // Adds the line at the last tick, whether major or not, and the closing end of the bar.
  point(previous, nearSide), point(previous, farSide), point(end, farSide), point(end, nearSide);
  GraphicElement g{};
  if (int16_t err = GetFormat(kOutlinePart, 0, 0, &g, sizeof g); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kNoElement;
  int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartNoMemory;
  for (const LargePoint& p : outline)
    if (AddPolyListItem(p)) {
      ClosePolyListItem();  // the next polygon starts an item of its own
      return kChartNoMemory;
    }
  ClosePolyListItem();
  FinishPolyPart(n, offset, g, kOutlinePart, 0);
  return 0;
}

// Searches back from the last element, so the frame found is the newest one in the table. Its part
// number is accepted with either sign.
void MoveCLegendElements(const CLegendState& s) {
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t->last; n >= 0; n = ElementAt(theEHH, n)->previous) {
    ElementRec* e = ElementAt(theEHH, n);
    if (std::abs(e->partId) != kLegendFramePart) continue;
    e->defining = s.legend.frame;
    SetRectBounds(theEHH, n);
    return;
  }
}

}  // namespace

// The wire-frame kind decides by an option bit of its own record, and a record that cannot be read
// means no scale; for other kinds the kind table decides.
bool HasColourScale(ChartKind kind) {
  if (kind == k3DWireFrameKind) {
    uint32_t options = 0;
    return GetFormat(92, 0, 0, &options, sizeof options) <= 0 && (options & kWireFrameScale);
  }
  return KindHas(kind, kColourScale);
}

int16_t BuildCLegend() {
  if (theGeneral.flags & kGeneralLegendHidden) return 0;
  Axis z{};
  if (int16_t err = GetFormat(-2, 5, 0, &z, sizeof z); err > 0) return err;
  CLegendState s;
  int16_t err = GetFormat(kLegendItem, 0, 0, &s.legend, sizeof s.legend);
  // Both results give the legend the default size, but only kChartLegendDefault has the rest of
  // the record filled from the defaults.
  const bool defaulted = err == kChartLegendDefault || err == -1;
  if (err == kChartLegendDefault) GetLegendDefaults(&s.legend, kLegendItem);
  else if (err > 0) return err;
  int16_t count = 0;
  if (const TickListEntry* entries = TickEntriesOf(5, &count))
    for (int16_t i = 0; i < count; i++) s.ticks.push_back({entries[i].value.get(), (entries[i].kind & 0x3) != 0});
  tLegendInfo& l = s.legend;
  if (defaulted) {
    l.height = 288 * kPoint;
    l.width = 36 * kPoint;
  }
  const LargePoint corner = LegendReferenceCorner();
  l.frame.top = corner.v + l.vOffset;
  l.frame.left = corner.h + l.hOffset;
  l.frame.bottom = l.frame.top + l.height;
  l.frame.right = l.frame.left + l.width;
  // The direction follows the shape at every build, so resizing the legend can turn it; a square
  // one is vertical.
  if (l.width > l.height)
    l.flags |= kHorizontalBar;
  else
    l.flags &= ~kHorizontalBar;
  if ((err = BuildCLegendFrame(l.frame))) return err;
  if ((err = BuildCLegendText(&s))) return err;
  const bool horizontal = l.flags & kHorizontalBar;
  if (horizontal) {
    // With height 9216 and labels 3072 high the thickness would be -768. It is raised to 2304 and
    // d is -3072, so the height becomes 12288 and the top moves up by 3072 while the bottom stays.
    s.thickness = l.height - 27 * kPoint - s.labelHeight;
    if (s.thickness < kInset) {
      const int32_t d = s.thickness - kInset;
      s.thickness = kInset;
      l.height -= d, l.frame.top += d, l.vOffset += d;
    }
    if (l.width < s.labelWidth + kInset) l.width = s.labelWidth + kInset, l.frame.right = l.frame.left + l.width;
  } else {
    s.thickness = l.width - 27 * kPoint - s.labelWidth;
    if (s.thickness < kInset) {
      s.thickness = kInset;
      // Four insets are the 27 points of margins plus the minimum thickness of 9; the legend grows
      // to the right.
      l.width = s.labelWidth + 4 * kInset;
      l.frame.right = l.frame.left + l.width;
    }
    if (l.height < s.labelHeight + kInset) l.height = s.labelHeight + kInset, l.frame.bottom = l.frame.top + l.height;
  }
  if ((err = BuildCLegendBar(&s, horizontal))) return err;
  MoveCLegendElements(s);
  l.first = 1;
  l.last = 32767;
  // Stores the enlarged size and shifted offset, so that the record agrees with what was drawn.
  err = SetFormat(kLegendItem, 0, 0, &l, sizeof l);
  return err > 0 ? err : 0;
}

// The intensity kinds go on to the series legend after their colour scale; other kinds with a
// scale stop there, and kinds without one get the series legend alone.
int16_t BuildChartLegends() {
  if (HasColourScale(theChartType)) {
    if (int16_t err = BuildCLegend()) return err;
    if (theChartType != kIntensityScatterKind && theChartType != kPairedIntensityScatterKind) return 0;
  }
  return BuildLegend();
}
