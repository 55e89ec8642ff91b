// The guide collection of a segment, the per-series and build-up guide
// makers, their segment ends and the guide elements.
#include "chart/kinds/2d/box_guides.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "chart/kinds/2d/line_builder.h"
#include "drawkit/poly_builder.h"

namespace {

// Joins neighbouring categories' boxes with clipped poly-lines. Boxes go into a plain list through
// AddGuideBox; MakeGuideBoxElements then picks the axes and clip rectangle, sorts the list by
// category and series, and hands it to one of two makers. Each maker reads the guide format,
// reduces the list to the boxes to be joined and passes them to MakeGuideElement, which makes the
// element. The sort has to come first, because both makers take boxes of one category to lie next
// to each other.
constexpr uint32_t kGeneralGuides = 0x20000000;

// What every segment of one call shares; vertical and horizontal are already exchanged for bars,
// so At can take user coordinates as they come.
struct GuideContext {
  const BoxBuildRec* r;
  Axis vertical, horizontal;
  LargeRect clip;
  bool clipOn;
  bool cake;
};

LargePoint At(const GuideContext& g, double v, double h) {
  LargePoint p{};
  UserToLarge(v, &p.v, &g.vertical);
  UserToLarge(h, &p.h, &g.horizontal);
  return p;
}

// The segment from box a to box b.
int16_t AddGuideSegment(const GuideContext& g, const GuideBox& a, const GuideBox& b) {
  // Columns run from a's top right corner to b's top left, bars from a's top right to b's bottom
  // right. A build-up guide must be level, so the end point takes the start's value coordinate: a
  // column from 5 to a next box topping at 8 gets a line that stays at 5.
  const LargePoint from = At(g, a.top, a.right);
  LargePoint to = g.r->horizontal ? At(g, b.bottom, b.right) : At(g, b.top, b.left);
  if (g.cake) (g.r->horizontal ? to.h : to.v) = g.r->horizontal ? from.h : from.v;
  return ClipAndAddPolyList(from, to, g.clip, g.clipOn);
}

// Joins boxes[k] to boxes[k + 1] for k = first, first + step and so on. Step 1 gives a chain
// through all boxes; first 1 with step 2 joins only the pairs (1,2), (3,4), skipping the inside of
// each category.
int16_t MakeGuideElement(const GuideContext& g, const std::vector<GuideBox>& boxes, size_t first, size_t step,
                         int16_t series, const uint8_t* format) {
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartCannotStore;
  int16_t err = 0;
  for (size_t k = first; k + 1 < boxes.size() && !err; k += step) err = AddGuideSegment(g, boxes[k], boxes[k + 1]);
  const int32_t count = ClosePolyListItem();
  if (err) return kChartCannotStore;
  // The element is made only after the points are stored, so a guide that left no points adds none
  // and still counts as success.
  if (count <= 0) return 0;
  int16_t n = -1;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  GraphicElement graphic;
  std::memcpy(&graphic, format, sizeof graphic);
  FinishPolyPart(n, item, graphic, kBoxGuidePart, series);
  return 0;
}

// The switch is a 16-bit value at byte 30 of the 32-byte format; a format that stays zeroed
// therefore means no guide.
bool GuideOn(const uint8_t* format) {
  int16_t on;
  std::memcpy(&on, format + 30, 2);
  return on != 0;
}

int16_t CalcNormalBoxGuides(const GuideContext& g, const std::vector<GuideBox>& collected) {
  for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); s++) {
    uint8_t format[32] = {};
    int16_t err = GetFormat(kBoxGuidePart, s, 0, format, sizeof format);
    // Only a positive result is an error; a negative one goes on with whatever is in the format.
    if (err > 0) return err;
    if (!GuideOn(format)) continue;
    std::vector<GuideBox> boxes;
    // A second box of the same series and category is dropped, so the line never doubles back
    // within a category; the stable sort makes the first one collected the one that stays.
    for (const GuideBox& b : collected)
      if (b.series == s && (boxes.empty() || boxes.back().category != b.category)) boxes.push_back(b);
    if (boxes.size() > 1)
      if ((err = MakeGuideElement(g, boxes, 0, 1, s, format))) return err;
  }
  return 0;
}

// Per category its first box and the box of its last series, joined from
// the last box of one category to the first of the next.
int16_t CalcStackedBuildBoxGuides(const GuideContext& g, const std::vector<GuideBox>& collected) {
  uint8_t format[32] = {};
  int16_t err = GetFormat(kBoxGuidePart, 1, 0, format, sizeof format);
  if (err > 0) return err;
  if (!GuideOn(format)) return 0;
  std::vector<GuideBox> ends;
  for (size_t k = 0; k < collected.size();) {
    size_t last = k;
    while (last + 1 < collected.size() && collected[last + 1].category == collected[k].category) last++;
    // Each category adds exactly two entries, even when its first and last box are the same. This
    // keeps firsts at even and lasts at odd places: f1 l1 f2 l2 f3 l3 joins l1 to f2 and l2 to f3.
    ends.push_back(collected[k]);
    ends.push_back(collected[last]);
    k = last + 1;
  }
  // Two entries are a single category, which has no neighbour to join.
  if (ends.size() <= 2) return 0;
  const bool oneSeries = GetFirstSeries() == GetLastSeries();
  if (oneSeries) {
    std::vector<GuideBox> single;
    for (size_t k = 0; k < ends.size(); k += 2) single.push_back(ends[k]);
    return MakeGuideElement(g, single, 0, 1, 1, format);
  }
  return MakeGuideElement(g, ends, 1, 2, 1, format);
}

}  // namespace

bool BoxGuidesOn() { return (theGeneral.flags & kGeneralGuides) != 0; }

// The unclipped box is kept, in the order top, left, bottom, right, so a guide aims at the true
// value end and is cut only when its segment is added.
void AddGuideBox(std::vector<GuideBox>* boxes, const BoxBuildRec* r) {
  boxes->push_back(GuideBox{r->series, r->category, r->unclipped[0], r->unclipped[1], r->unclipped[2],
                            r->unclipped[3]});
}

// The list is taken by value, so sorting leaves the caller's order alone. The sort is needed
// because boxes are built in depth order, which can run backwards through categories or series.
int16_t MakeGuideBoxElements(const BoxBuildRec* r, std::vector<GuideBox> boxes) {
  GuideContext g{r, r->horizontal ? r->second : r->first, r->horizontal ? r->first : r->second, {}, false, false};
  g.clipOn = (theGeneral.flags & kGeneralClipAtBreaks) != 0;
  SetUpBrokenClipRect(&g.clip, &g.vertical, &g.horizontal);
  g.cake = ItIsACakeChart(theChartType) != 0;
  std::stable_sort(boxes.begin(), boxes.end(), [](const GuideBox& a, const GuideBox& b) {
    return a.category != b.category ? a.category < b.category : a.series < b.series;
  });
  return theChartType == kStackedCakeKind ? CalcStackedBuildBoxGuides(g, boxes) : CalcNormalBoxGuides(g, boxes);
}
