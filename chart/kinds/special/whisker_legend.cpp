// The whisker and candle legend. See whisker_legend.h.
//
// Sizes are large units (256 a point); 4608 is 18 points, 3072 12 points.
// The frame never shrinks below what its labels and glyphs need, and grows
// from its top-left corner.
#include "chart/kinds/special/whisker_legend.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/layering.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/whisker_chart.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"
#include "foundation/unitext.h"

namespace {

// Builds the legend from its contents outwards: the labels are made first so that they can be
// measured, the frame grows to hold them and the glyphs, the room left over becomes gutters, and
// then the glyphs are made and the labels moved into place. One record on the stack carries sizes,
// gutters and element numbers through these steps. Place and size persist in the options item,
// stored when the frame is placed and again once it has grown. A drag rewrites the same item for
// the next build to take up.
constexpr int32_t k18Points = 4608, k12Points = 3072, kTickInset = 1536;

// Set from the chart type for the length of one build and cleared on return. The helpers read it,
// and called outside a build they would lay out a whisker.
bool candle = false;

// The text rectangles hold the measured labels at first and their final places after
// ShiftTextRectsToFrame. g0 is the side gutter of the glyph, g1 the gap between labels set side by
// side, g2 the vertical gutter of the glyph and g3 that of stacked labels; label holds element
// numbers, not pointers.
struct WhiskerLegendRec {
  LargeRect text[2];
  LargeRect frame;
  int32_t h1, w1, h2, w2;
  WhiskerOptions options;
  int32_t g0, g1, g2, g3;
  int16_t label[2];
};

bool Switched() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }
int16_t TextPart() { return candle ? kCandleLegendTextPart : kWhiskerLegendTextPart; }

// Places the frame; false when the legend is not shown.
int16_t InitLegendStruct(WhiskerLegendRec* l, LargePoint position, uint16_t keepOffset, bool* shown) {
  WhiskerOptions& o = l->options;
  if (int16_t err = ReadWhiskerOptions(&o); err > 0) return err;
  *shown = (o.flags & kWhiskerLegendShown) != 0;
  if (!*shown) return 0;
  const bool fresh = !(o.flags & kWhiskerLegendPlaced);
  o.flags |= kWhiskerLegendPlaced;
  // 1 by 1 is a starting size that BuildLegendFrame grows to the minimum, so an automatic legend
  // gets smaller again when its labels do. A size set by hand is kept.
  if (!(o.flags & kWhiskerLegendSizedByUser)) o.legendSize = LargePoint{1, 1};
  const LargeRect& plot = theChart.plotFrame;
  if (fresh) {
    l->frame = LargeRect{position.v, position.h, position.v + 1, position.h + 1};
    o.legendOffset = LargePoint{position.v - plot.top, position.h - plot.left};
    o.legendSize = LargePoint{1, 1};
    o.legendFrame = l->frame;
  } else if (!keepOffset && !(o.flags & kWhiskerLegendMovedByUser)) {
    l->frame = LargeRect{position.v, position.h, position.v + o.legendSize.v, position.h + o.legendSize.h};
    o.legendOffset = LargePoint{position.v - plot.top, position.h - plot.left};
    o.legendFrame = l->frame;
  } else {
    // The offset counts from the plot frame, so the legend follows it: with plot.top 1000, an
    // offset of 500 and a height of 300, the frame runs from 1500 to 1800.
    const LargePoint tl{plot.top + o.legendOffset.v, plot.left + o.legendOffset.h};
    l->frame = LargeRect{tl.v, tl.h, tl.v + o.legendSize.v, tl.h + o.legendSize.h};
  }
  return StoreWhiskerOptions(o);
}

int16_t BuildLegendTextElements(WhiskerLegendRec* l) {
  for (int16_t i = 0; i < 2; i++) {
    uint8_t record[40] = {};
    if (int16_t err = GetFormat(int16_t(-TextPart()), 1, int16_t(i + 1), record, sizeof record); err > 0) return err;
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    std::memcpy(&e->attr.text, record, sizeof e->attr.text);
    e->flags |= kElemText;
    e->attr.text.ownerTable = theEHH;
    e->attr.text.alignment = 1;
    e->defining = LargeRect{};
    unsigned char text[256] = {};
    QPGetIndString(text, kWhiskerLegendStrings, int16_t((candle ? 3 : 1) + i));
    const std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
    if (int16_t err = AddChartLabel(theEHH, s.c_str(), n, theFirstTime)) return err;
    theFirstTime = 0;
    // Looked up again by number, so nothing depends on the element keeping its address during
    // AddChartLabel.
    e = ElementAt(theEHH, n);
    l->text[i] = e->defining;
    l->label[i] = n;
  }
  const LargeRect &t1 = l->text[0], &t2 = l->text[1];
  l->h1 = t1.bottom - t1.top;
  l->w1 = t1.right - t1.left;
  l->h2 = t2.bottom - t2.top;
  l->w2 = t2.right - t2.left;
  return 0;
}

// The 18 points stand for three gaps of 6 points, the 12 points for two. For candles 2560 high and
// labels 3000 high the height is the larger of 5120 + 4608 = 9728 and 6000 + 4608 = 10608, so the
// labels decide.
void CalcMinimum(const WhiskerLegendRec& l, int32_t* height, int32_t* width) {
  const LargePoint c = l.options.candleGlyph, w = l.options.whiskerGlyph;
  if (candle) {
    *height = std::max(2 * c.v + k18Points, l.h1 + l.h2 + k18Points);
    *width = std::max(l.w1, l.w2) + c.h + k18Points;
  } else if (!Switched()) {
    *height = std::max(w.v + k12Points, l.h1 + l.h2 + k18Points);
    *width = std::max(l.w1, l.w2) + w.h + k18Points;
  } else {
    *height = std::max(l.h1, l.h2) + w.v + k18Points;
    *width = std::max(w.v + k12Points, l.w1 + l.w2 + k18Points);
  }
}

// Needs the frame at its final size. In a candle legend of minimum width g0 is 4608 / 3 = 1536, or
// 6 points. What the integer division drops stays at the right or bottom edge.
void CalcGutterSizes(WhiskerLegendRec* l) {
  const int32_t W = l->frame.right - l->frame.left, H = l->frame.bottom - l->frame.top;
  const LargePoint c = l->options.candleGlyph, w = l->options.whiskerGlyph;
  l->g0 = l->g1 = l->g2 = l->g3 = 0;
  if (candle) {
    l->g0 = (W - c.h - std::max(l->w1, l->w2)) / 3;
    l->g2 = (H - 2 * c.v) / 3;
    l->g3 = (H - l->h1 - l->h2) / 3;
  } else if (!Switched()) {
    l->g0 = (W - w.h - std::max(l->w1, l->w2)) / 3;
    l->g2 = (H - w.v) / 2;
    l->g3 = (H - l->h1 - l->h2) / 3;
  } else {
    l->g0 = (W - w.h) / 2;
    l->g1 = (W - l->w1 - l->w2) / 3;
    l->g2 = (H - w.v - std::max(l->h1, l->h2)) / 3;
  }
}

int16_t BuildLegendFrame(WhiskerLegendRec* l) {
  int32_t height, width;
  CalcMinimum(*l, &height, &width);
  LargeRect& f = l->frame;
  if (f.bottom - f.top < height) f.bottom = f.top + height;
  if (f.right - f.left < width) f.right = f.left + width;
  CalcGutterSizes(l);
  const int16_t part = candle ? kCandleLegendFramePart : kWhiskerLegendFramePart;
  GraphicElement g{};
  if (int16_t err = GetFormat(int16_t(-part), 1, 0, &g, sizeof g); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->defining = f;
  SetRectBounds(theEHH, n);
  SetChartInfo(n, int16_t(-part), 1, 0);
  l->options.legendFrame = f;
  l->options.legendSize = LargePoint{f.bottom - f.top, f.right - f.left};
  return StoreWhiskerOptions(l->options);
}

int16_t BuildCandleBoxes(WhiskerLegendRec* l) {
  const LargePoint size = l->options.candleGlyph;
  // With a frame 10608 high and candles 2560 high, g2 is (10608 - 5120) / 3 = 1829: the first box
  // starts 1829 below the frame's top and the second 6218, which leaves 1830 under it.
  LargeRect r{l->frame.top + l->g2, l->frame.left + l->g0, 0, 0};
  for (int16_t i = 0; i < 2; i++) {
    r.bottom = r.top + size.v;
    r.right = r.left + size.h;
    const int16_t chartPart = i == 0 ? kCandleRisingPart : kCandleFallingPart;
    const int16_t legendPart = i == 0 ? kLegendRisingPart : kLegendFallingPart;
    uint8_t chart[32] = {};
    if (int16_t err = GetFormat(int16_t(-chartPart), 1, 0, chart, sizeof chart); err > 0) return err;
    GraphicElement g{};
    if (int16_t err = GetFormat(int16_t(-legendPart), 1, 0, &g, sizeof g); err > 0) return err;
    // The legend's candles take the chart's fill pattern, line pattern and
    // colours.
    std::memcpy(&g, chart, 4);
    // Any nonzero result, the default included, leads to a store; when the stored bytes already
    // match, the list is left untouched.
    GraphicElement stored{};
    if (GetFormat(int16_t(-legendPart), 1, 0, &stored, sizeof stored) != 0 || std::memcmp(&stored, &g, sizeof g) != 0)
      if (int16_t err = SetFormat(int16_t(-legendPart), 1, 0, &g, sizeof g); err > 0) return err;
    int16_t n;
    if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    e->attr.graphic = g;
    e->defining = r;
    SetRectBounds(theEHH, n);
    SetChartInfo(n, int16_t(-legendPart), 1, 0);
    r.top = r.bottom + l->g2;
  }
  return 0;
}

int16_t BuildLegendWhisker(WhiskerLegendRec* l) {
  const LargePoint size = l->options.whiskerGlyph;
  LargeRect r{};
  r.left = l->frame.left + l->g0;
  r.right = r.left + size.h;
  // On switched axes the labels stand along the top, so the whisker is placed upwards from the
  // bottom edge; otherwise it hangs from the top gutter.
  if (Switched()) {
    r.bottom = l->frame.bottom - l->g2;
    r.top = r.bottom - size.v;
  } else {
    r.top = l->frame.top + l->g2;
    r.bottom = r.top + size.v;
  }
  const int32_t cv = (r.top + r.bottom) / 2, ch = (r.left + r.right) / 2;
  const double fraction = l->options.tickFraction.get();
  int32_t t = int32_t((Switched() ? size.v : size.h) * fraction);
  // A negative length mirrors both ticks about the line, so they swap sides.
  if (l->options.flags & kWhiskerOpenCloseSwitch) t = -t;
  const int32_t s = kTickInset;
  LargePoint p[6];
  // The points come in pairs: the line itself, then a tick 1536 units (6 points) in from each end,
  // the two pointing to opposite sides.
  if (!Switched()) {
    p[0] = {r.top, ch};
    p[1] = {r.bottom, ch};
    p[2] = {r.top + s, ch};
    p[3] = {r.top + s, ch - t};
    p[4] = {r.bottom - s, ch};
    p[5] = {r.bottom - s, ch + t};
  } else {
    p[0] = {cv, r.left};
    p[1] = {cv, r.right};
    p[2] = {cv, r.left + s};
    p[3] = {cv + t, r.left + s};
    p[4] = {cv, r.right - s};
    p[5] = {cv - t, r.right - s};
  }
  GraphicElement g{};
  if (int16_t err = GetFormat(-kLegendWhiskerPart, 1, 0, &g, sizeof g); err > 0) return err;
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartCannotStore;
  for (const LargePoint& point : p) AddPolyListItem(point);
  ClosePolyListItem();
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, g, -kLegendWhiskerPart, 1);
  return 0;
}

// The label rectangles in the final frame; each keeps its size.
void ShiftTextRectsToFrame(WhiskerLegendRec* l) {
  // Stacked labels start to the right of the glyph, past the gutter on each side of it; on
  // switched axes they share one row at the top, g1 apart.
  const LargeRect& f = l->frame;
  LargePoint first, second;
  if (candle || !Switched()) {
    const int32_t glyphWidth = candle ? l->options.candleGlyph.h : l->options.whiskerGlyph.h;
    first = LargePoint{f.top + l->g3, f.left + 2 * l->g0 + glyphWidth};
    second = LargePoint{first.v + l->h1 + l->g3, first.h};
  } else {
    first = LargePoint{f.top + l->g2, f.left + l->g1};
    second = LargePoint{f.top + l->g2, first.h + l->w1 + l->g1};
  }
  l->text[0] = LargeRect{first.v, first.h, first.v + l->h1, first.h + l->w1};
  l->text[1] = LargeRect{second.v, second.h, second.v + l->h2, second.h + l->w2};
}

int16_t BuildLegend(const LargePoint* position, uint16_t keepOffset) {
  WhiskerLegendRec l{};
  bool shown = false;
  if (int16_t err = InitLegendStruct(&l, *position, keepOffset, &shown)) return err;
  if (!shown) return 0;
  if (int16_t err = BuildLegendTextElements(&l)) return err;
  if (int16_t err = BuildLegendFrame(&l)) return err;
  if (int16_t err = candle ? BuildCandleBoxes(&l) : BuildLegendWhisker(&l)) return err;
  ShiftTextRectsToFrame(&l);
  for (int16_t i = 0; i < 2; i++) {
    ElementRec* e = ElementAt(theEHH, l.label[i]);
    const LargeRect& from = e->defining;
    MoveText(e, LargePoint{l.text[i].top - from.top, l.text[i].left - from.left});
    SetRectBounds(theEHH, l.label[i]);
    SetChartInfo(l.label[i], int16_t(-TextPart()), 1, int16_t(i + 1));
  }
  // The labels had to be made before the frame to be measured; this puts them after the frame and
  // glyphs in the element order.
  MoveToLast(int16_t(-TextPart()));
  return 0;
}

}  // namespace

int16_t BuildWhiskerLegend(const LargePoint* position, uint16_t keepOffset) {
  candle = theChartType == kCandleKind;
  const int16_t err = BuildLegend(position, keepOffset);
  candle = false;
  return err;
}

void SetWhiskerLegendRect(const LargeRect* oldFrame, const LargeRect* newFrame, uint16_t byUser) {
  WhiskerOptions o{};
  if (ReadWhiskerOptions(&o) > 0) return;
  const LargePoint oldSize = o.legendSize;
  const LargeRect& plot = theChart.plotFrame;
  o.legendOffset = LargePoint{newFrame->top - plot.top, newFrame->left - plot.left};
  o.legendSize = LargePoint{newFrame->bottom - newFrame->top, newFrame->right - newFrame->left};
  const LargePoint tl{plot.top + o.legendOffset.v, plot.left + o.legendOffset.h};
  o.legendFrame = LargeRect{tl.v, tl.h, tl.v + o.legendSize.v, tl.h + o.legendSize.h};
  // Only a real change sets a flag. A plain move leaves the size automatic, while dragging the top
  // or left edge changes both size and place and sets both flags. InitLegendStruct then keeps the
  // size or the offset.
  if (byUser) {
    if (o.legendSize.v != oldSize.v || o.legendSize.h != oldSize.h) o.flags |= kWhiskerLegendSizedByUser;
    if (newFrame->top != oldFrame->top || newFrame->left != oldFrame->left) o.flags |= kWhiskerLegendMovedByUser;
  }
  StoreWhiskerOptions(o);
}
