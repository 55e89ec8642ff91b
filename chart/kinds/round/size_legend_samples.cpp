// The sample presentation of the size legend: a sample bubble for every
// labelled value of axis 5, each with its label, laid out as pairs in a row
// or a column inside the frame. See size_legend.h.
#include <algorithm>
#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/size_legend.h"
#include "drawkit/element_bounds.h"
#include "foundation/maths.h"

namespace {

bool Horizontal(const SizeLegendState* s) { return (s->options.flags & kBubbleLegendHorizontal) != 0; }
bool LabelsAfter(const SizeLegendState* s) { return (s->options.flags & kBubbleLabelsAfter) != 0; }
bool Centred(const SizeLegendState* s) { return (s->options.flags & kBubbleSamplesCentred) != 0; }

int32_t Width(const LargeRect& r) { return r.right - r.left; }
int32_t Height(const LargeRect& r) { return r.bottom - r.top; }

// Labels give hl and wl, samples hs and ws; RefRect uses the heights for a row layout and the
// widths for a column layout.
struct Measures {
  int32_t hl, hs, wl, ws;
};

// Measures the bounds stored in the pieces when they were built. Those copies are not updated when
// elements move, so a second Layout call gets the same extents as the first. With no pieces the
// result is four zeros, since the initialised rectangles then hold no measurement.
Measures GetMax(SizeLegendState* s) {
  LargeRect labels, samples;
  InitMaxRect(&labels);
  InitMaxRect(&samples);
  for (const SizeLegendPiece& p : s->pieces) {
    MaxRect(&labels, &p.labelBounds);
    MaxRect(&samples, &p.sampleBounds);
  }
  if (s->pieces.empty()) return Measures{0, 0, 0, 0};
  return Measures{Height(labels), Height(samples), Width(labels), Width(samples)};
}

int16_t AddBubble(SizeLegendState* s) {
  const int32_t d = LegendUserToLarge(s, 1);
  // The number is the tick's place in the whole tick list, not among the samples made. If the list
  // is 0, 10, 20, all major, the zero is skipped and the two bubbles get numbers 2 and 3.
  const int16_t number = int16_t(s->tickIndex + 1);
  GraphicElement g{};
  // Only a positive result stops the build; a negative one is passed over, here and in the other
  // readers of stored formats.
  if (int16_t err = GetFormat(-kSampleBubblePart, number, 0, &g, sizeof g); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindOval, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->defining = LargeRect{0, 0, d, d};
  SetChartInfo(n, -kSampleBubblePart, number, 0);
  SetRectBounds(theEHH, n);
  // The bounds are copied only after SetRectBounds has run on the new element; GetMax measures
  // this copy later.
  s->piece.sampleBounds = ElementAt(theEHH, n)->bounds;
  s->piece.sample = n;
  // The strict comparison keeps the first of several equally large bubbles.
  if (d > s->largestDiameter) {
    s->largestDiameter = d;
    s->largestNumber = number;
  }
  s->sampleCount++;
  return 0;
}

// The label row (or column) and the sample row against the reference.
void RefRect(SizeLegendState* s, const LargeRect& ref, const Measures& m, LargeRect* labels, LargeRect* samples) {
  const int32_t gv = s->vGap, gh = s->hGap;
  // Rows stack upward from the top of the reference. With ref.top 500, vGap 10, labels 20 high and
  // samples 60 high, labels first, the label row runs from 490 up to 470 and the sample row from
  // 460 up to 400. The right edge set here is no extent yet but a cursor that Place advances.
  if (Horizontal(s)) {
    LargeRect* first = LabelsAfter(s) ? samples : labels;
    LargeRect* second = LabelsAfter(s) ? labels : samples;
    const int32_t hFirst = LabelsAfter(s) ? m.hs : m.hl, hSecond = LabelsAfter(s) ? m.hl : m.hs;
    first->bottom = ref.top - gv;
    first->top = first->bottom - hFirst;
    second->bottom = first->top - gv;
    second->top = second->bottom - hSecond;
    labels->left = samples->left = ref.left;
    labels->right = samples->right = ref.left + gh;
  } else {
    LargeRect* first = LabelsAfter(s) ? samples : labels;
    LargeRect* second = LabelsAfter(s) ? labels : samples;
    const int32_t wFirst = LabelsAfter(s) ? m.ws : m.wl, wSecond = LabelsAfter(s) ? m.wl : m.ws;
    // Columns stack to the right of the reference, while the top edge serves as the cursor and
    // moves up as pieces are placed.
    first->left = ref.left + gh;
    first->right = first->left + wFirst;
    second->left = first->right + gh;
    second->right = second->left + wSecond;
    labels->bottom = samples->bottom = ref.bottom;
    labels->top = samples->top = ref.bottom - gv;
  }
}

// Moves one piece into its slot of row (or column) R; s the slot's extent.
void Place(SizeLegendState* s, int16_t element, const LargeRect& bounds, LargeRect* R, int32_t slot, bool label) {
  const bool h = Horizontal(s);
  const int32_t own = h ? Width(bounds) : Height(bounds);
  LargePoint d{0, 0};
  // Labels align toward the samples and samples toward the labels.
  const bool towardStart = label != LabelsAfter(s);  // top of a row, right of a column
  // Centring applies to samples only; labels keep their edge alignment whatever the flag says.
  const bool centre = !label && Centred(s);
  if (h) {
    // Centres the piece in its slot. With the cursor at 110, a slot of 60 and a piece 40 wide, the
    // left edge lands at 120; with hGap 10 the cursor then goes to 190.
    d.h = R->right + (slot - own) / 2 - bounds.left;
    if (centre)
      d.v = (R->top + R->bottom) / 2 - (bounds.top + bounds.bottom) / 2;
    else
      d.v = towardStart ? R->top - bounds.top : R->bottom - bounds.bottom;
    R->right += slot + 2 * s->hGap;
  } else {
    // A column fills from the bottom up, so the first piece is the lowest one.
    d.v = R->top - (slot - own) / 2 - bounds.bottom;
    if (centre)
      d.h = (R->left + R->right) / 2 - (bounds.left + bounds.right) / 2;
    else
      d.h = towardStart ? R->right - bounds.right : R->left - bounds.left;
    R->top -= slot + 2 * s->vGap;
  }
  MoveLegendElement(element, d);
}

void AlignPieces(SizeLegendState* s, LargeRect* labels, LargeRect* samples) {
  const bool h = Horizontal(s);
  for (SizeLegendPiece& p : s->pieces) {
    // Place computes a displacement from where the element is now, so the element's own bounds are
    // preferred. The piece's copy is the fallback when there is no element; it would be stale in
    // the second layout of Frame2Bub.
    const ElementRec* label = ElementAt(theEHH, p.label);
    const ElementRec* sample = ElementAt(theEHH, p.sample);
    const LargeRect lb = label ? label->bounds : p.labelBounds, sb = sample ? sample->bounds : p.sampleBounds;
    // Label and sample share one slot, the larger of the two extents, so both cursors advance
    // equally and a pair stays lined up.
    const int32_t slot = std::max(h ? Width(lb) : Height(lb), h ? Width(sb) : Height(sb));
    Place(s, p.sample, sb, samples, slot, false);
    Place(s, p.label, lb, labels, slot, true);
  }
  // Place leaves two gaps after the last piece; taking one back leaves one gap at either end of
  // the row or column.
  if (h) {
    labels->right -= s->hGap;
    samples->right -= s->hGap;
  } else {
    labels->top += s->vGap;
    samples->top += s->vGap;
  }
  // The rows as laid out are the areas the frame is measured from.
  s->labelArea = *labels;
  s->bubbleArea = *samples;
}

void Layout(SizeLegendState* s, LargeRect ref) {  // by value: often a field of a packed record
  const Measures m = GetMax(s);
  LargeRect labels{}, samples{};
  RefRect(s, ref, m, &labels, &samples);
  AlignPieces(s, &labels, &samples);
}

// The axis line is the fixed reference here, and the frame is worked out from the finished layout.
int16_t Bub2Frame(SizeLegendState* s) {
  Layout(s, s->options.axisLine);
  return LegendFrame(s, 0, 0, nullptr);
}

int16_t Frame2Bub(SizeLegendState* s) {
  const LargeRect f = s->options.frame;
  // The reference is an edge of the frame with no thickness: the bottom edge for a row, the left
  // edge for a column. The layout grows from it into the frame.
  const LargeRect ref = Horizontal(s) ? LargeRect{f.bottom, f.left, f.bottom, f.right}
                                      : LargeRect{f.top, f.left, f.bottom, f.left};
  // A trial layout with the current gaps, needed only to measure how much room the frame has to
  // spare.
  Layout(s, ref);
  LargeRect m{};
  LegendFrame(s, 1, 1, &m);
  const int32_t n = s->sampleCount;
  if (Horizontal(s)) {
    // A row of n pairs holds 2n gaps. A frame 300 wide around a measured 240 with 3 samples widens
    // the gap by 60 / 6 = 10; a frame smaller than the measure narrows it.
    if (n > 0) s->hGap += (Width(f) - Width(m)) / (2 * n);
    s->vGap += (Height(f) - Height(m)) / 3;
  } else {
    if (n > 0) s->vGap += (Height(f) - Height(m)) / (2 * n);
    s->hGap += (Width(f) - Width(m)) / 3;
  }
  // The gaps have changed, so the pieces are placed again before the frame is made.
  Layout(s, ref);
  return LegendFrame(s, 1, 0, nullptr);
}

}  // namespace

int16_t BuildBubblesLabels(SizeLegendState* s) {
  // Start and end must be set before InitLegendScale, which scales on them, and the scale before
  // AddBubble asks for a diameter.
  s->start = 0;
  s->end = s->options.largestSize;
  InitLegendScale(s);
  int16_t count = 0;
  const TickListEntry* ticks = TickEntriesOf(kSizeAxis, &count);
  for (s->tickIndex = 0; ticks && s->tickIndex < count; s->tickIndex++) {
    s->tick = ticks[s->tickIndex];
    const double v = s->tick.value.get();
    // Minor ticks and a value of zero get no sample, but tickIndex still advances past them.
    if (!(s->tick.kind & kTickMajor) || IsClose(v, 0.0)) continue;
    s->piece = SizeLegendPiece{};
    // Pushed before the label is built, because the label is told its value by the index of this
    // last entry.
    s->tickValues.push_back(SizeLegendTick{v, LargePoint{0, 0}});
    if (int16_t err = AddBubble(s)) return err;
    if (int16_t err = BuildBubbleAxisLabel(s, int16_t(s->tickValues.size() - 1))) return err;
    s->pieces.push_back(s->piece);
  }
  return 0;
}

// Needs the pieces and the sample count from BuildBubblesLabels. With an automatic size the frame
// follows the samples; otherwise the samples are spread to suit the stored frame.
int16_t MoveBubblesLabels(SizeLegendState* s) {
  return (s->options.flags & kBubbleFrameAutoSize) ? Bub2Frame(s) : Frame2Bub(s);
}
