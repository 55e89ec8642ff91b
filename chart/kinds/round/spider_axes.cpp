// The frame of a spider chart: rings at the ticks of axis 1, category grid
// lines halfway between the spokes, one axis line per spoke and the tick
// marks across each spoke; and the per-category value axes.
//
// Tick lengths are 32-bit, so long marks keep their length; a plot frame
// of no size gives the marks no offset.
#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/polar_chart.h"
#include "chart/kinds/round/round_maths.h"
#include "chart/kinds/round/spider_chart.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kPresentWord = 1;

// With a common axis, category 1 supplies formats and ticks for all spokes: category 4 reads
// record 1 with the flag set and record 4 without it.
int16_t SeriesOf(int16_t category, uint16_t flags) { return (flags & kSpiderCommonAxis) ? 1 : category; }

// Turns negative results into 0, so callers of the getters below can treat a nonzero answer as a
// failure.
int16_t Answer(int16_t err) { return err < 0 ? 0 : err; }

int16_t AddPoint(LargePoint p) { return AddPolyListItem(p) ? int16_t(kChartNoMemory) : int16_t(0); }

// Units per axis value, from the centre to the edge of the frame. A frame 400 wide with an axis
// from 0 to 50 gives 200 / 50 = 4. The span is zero when maximum and minimum are equal, hence
// SafeRatio in place of a plain division.
void SetScales(SpiderContext* c) {
  const LargeRect& f = theChart.plotFrame;
  const double span = c->axis.maximum.get() - c->axis.minimum.get();
  c->hScale = SafeRatio((f.right - f.left) / 2, span);
  c->vScale = SafeRatio((f.bottom - f.top) / 2, span);
}

// A null list comes with ListError, or with kListNoItem when that is zero, so callers test the
// error and not the pointer.
const TickListEntry* TicksOf(int16_t axis, int16_t* count, int16_t* error) {
  const TickListEntry* t = TickEntriesOf(axis, count);
  *error = t ? 0 : (ListError ? ListError : int16_t(kListNoItem));
  return t;
}

// Closes the polygon and makes its element when it holds points.
int16_t FinishPolygon(int32_t offset, const GraphicElement& g, int16_t item, int16_t series) {
  // Closing comes first on every path, so the list item is ended even when it holds no points;
  // that case makes no element and counts as success.
  if (ClosePolyListItem() <= 0) return 0;
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, g, item, series);
  return 0;
}

}  // namespace

int16_t GetSpiderAxisFormat(int16_t category, Axis* buffer, uint16_t flags) {
  return Answer(GetFormat(kAxisItem, SeriesOf(category, flags), 0, buffer, sizeof *buffer));
}

int16_t GetSpiderTickFormat(int16_t item, int16_t category, GridTick* buffer, uint16_t flags) {
  return Answer(GetFormat(item, SeriesOf(category, flags), 0, buffer, sizeof *buffer));
}

int16_t GetSpiderTickLengthFormat(int16_t category, TickLength* buffer, uint16_t flags) {
  return Answer(GetFormat(kTickLengthItem, SeriesOf(category, flags), 0, buffer, sizeof *buffer));
}

int16_t MakeSpiderAxisFormats() {
  // Charts of another kind are left alone, with no records added.
  if (theChartType != kSpiderKind) return 0;
  for (int16_t c = 1; c <= theNumCategories; c++) {
    Axis a{};
    const int16_t read = GetFormat(kAxisItem, c, 0, &a, sizeof a);
    if (read > 0) return read;
    // Only a record that is missing or says it is absent is stored.
    if (read == 0 && a.present != 0) continue;
    // Marks the record present before storing it, so a later call finds it and leaves it
    // untouched.
    if (a.present == 0) a.present = kPresentWord;
    if (int16_t err = SetFormat(kAxisItem, c, 0, &a, sizeof a); err > 0) return err;
  }
  return 0;
}

// The caller sets the category first. The scales depend on the axis just read, so they are renewed
// with it and hold only until the next spoke is loaded.
int16_t InitSpiderAxis(SpiderContext* c) {
  if (int16_t err = GetSpiderAxisFormat(c->category, &c->axis, c->options.flags)) return err;
  SetScales(c);
  return 0;
}

int16_t BuildSpiderRadiusGrids(SpiderContext* c) {
  // The rings follow the axis of category 1 and tick list 1, whatever the other spokes use.
  c->category = 1;
  if (int16_t err = InitSpiderAxis(c)) return err;
  GridTick major{}, minor{};
  if (int16_t err = GetFormat(-3, 1, 0, &major, sizeof major); err > 0) return err;
  if (int16_t err = GetFormat(-4, 1, 0, &minor, sizeof minor); err > 0) return err;
  // Minor rings are made in the first pass and major ones in the second, so the major elements
  // come later in the table.
  for (int pass = 0; pass <= 1; pass++) {
    if (int16_t stop = Stop()) return stop;
    if (pass == 1 && !(c->options.flags & kSpiderMajorRings)) continue;
    if (pass == 0 && !(c->options.flags & kSpiderMinorRings)) continue;
    const GridTick& work = pass ? major : minor;
    int16_t count = 0, err = 0;
    const TickListEntry* ticks = TicksOf(1, &count, &err);
    if (err) return err;
    // Runs from the last tick to the first; with ascending values the outer ovals are made before
    // the inner ones.
    for (int16_t i = int16_t(count - 1); i >= 0; i--) {
      if (bool(ticks[i].kind & kTickMajor) != bool(pass)) continue;
      const double d = ticks[i].value.get() - c->axis.minimum.get();
      // A tick at 30 on an axis starting at 10, with a horizontal scale of 4, gives a radius of
      // 80. The two radii differ when the frame is not square, and the absolute value keeps the
      // rectangle's edges in order when a tick lies below the minimum.
      const int32_t rx = std::abs(TruncateToLarge(d * c->hScale)), ry = std::abs(TruncateToLarge(d * c->vScale));
      int16_t n;
      if (NewPartElement(kKindOval, &n)) return kChartCannotStore;
      ElementRec* e = ElementAt(theEHH, n);
      e->attr.graphic = work.graphic;
      SetRectPart(e, LargeRect{c->centre.v - ry, c->centre.h - rx, c->centre.v + ry, c->centre.h + rx});
      SetChartInfo(n, int16_t(pass ? -3 : -4), 1, 0);
    }
  }
  return 0;
}

int16_t BuildSpiderCategoryGrids(SpiderContext* c) {
  if (!(c->options.flags & kSpiderCategoryGrids)) return 0;
  GridTick g{};
  if (int16_t err = GetFormat(-3, 3, 0, &g, sizeof g); err > 0) return err;
  const LargeRect& f = theChart.plotFrame;
  // Half the frame per unit, so that the radius 1.0 used below reaches the rim. This replaces the
  // scales of the last axis; the axis and tick builders load their own again through
  // InitSpiderAxis.
  c->hScale = (f.right - f.left) / 2;
  c->vScale = (f.bottom - f.top) / 2;
  // The outer end lies on the rim whatever the minimum of the last axis.
  SpiderContext rim = *c;
  rim.axis.minimum.set(0);
  // All the grid lines go into one polygon as pairs of points, centre then rim.
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartNoMemory;
  for (int16_t cat = 1; cat <= theNumCategories; cat++) {
    LargePoint outer{};
    // The half step puts the line between two spokes; with 5 categories they run from 1.5 to 5.5,
    // the last one between spokes 5 and 1.
    PolarToLCS(&rim, 1.0, SpokeAngle(c, cat + 0.5), &outer);
    // The open list item is closed before leaving on an error, so that it is not left open.
    if (AddPoint(c->centre) || AddPoint(outer)) {
      ClosePolyListItem();
      return kChartNoMemory;
    }
  }
  return FinishPolygon(offset, g.graphic, -3, 3);
}

int16_t BuildSpiderAxes(SpiderContext* c) {
  if (c->options.flags & kSpiderNoAxes) return 0;
  for (int16_t cat = 1; cat <= theNumCategories; cat++) {
    c->category = cat;
    // Loaded again for each spoke, since without a common axis the maximum and the scales can
    // differ between categories.
    if (int16_t err = InitSpiderAxis(c)) return err;
    c->start = c->centre;
    PolarToLCS(c, c->axis.maximum.get(), SpokeAngle(c, cat), &c->end);
    int16_t n;
    if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    // The axis record keeps its line format as raw bytes, so exactly the size of the graphic
    // attributes is copied over.
    std::memcpy(&e->attr.graphic, c->axis.line, sizeof e->attr.graphic);
    SetLineEnds(e, c->start, c->end);
    SetChartInfo(n, kAxisItem, cat, 0);
  }
  return 0;
}

int16_t BuildSpiderTicks(SpiderContext* c) {
  if (c->options.flags & kSpiderNoAxes) return 0;
  for (int16_t cat = 1; cat <= theNumCategories; cat++) {
    if (int16_t stop = Stop()) return stop;
    c->category = cat;
    if (int16_t err = InitSpiderAxis(c)) return err;
    GridTick major{}, minor{};
    TickLength lengths{};
    if (int16_t err = GetSpiderTickFormat(-5, cat, &major, c->options.flags)) return err;
    if (int16_t err = GetSpiderTickFormat(-6, cat, &minor, c->options.flags)) return err;
    if (int16_t err = GetSpiderTickLengthFormat(cat, &lengths, c->options.flags)) return err;
    const double angle = SpokeAngle(c, cat);
    for (int pass = 0; pass <= 1; pass++) {
      const GridTick& work = pass ? major : minor;
      // Bit 0x1 asks for the outside part of a mark and 0x2 for the inside part; with neither,
      // this pass makes no polygon.
      if (!(work.placement & 0x3)) continue;
      LargePoint tip{};
      PolarToLCS(c, c->axis.maximum.get(), angle, &tip);
      // Converted to double before subtracting, so that distant coordinates cannot overflow and
      // the square root gets exact differences.
      const double dx = double(tip.h) - c->centre.h, dy = double(tip.v) - c->centre.v;
      const double L = std::sqrt(dx * dx + dy * dy);
      const int32_t length = pass ? lengths.major : lengths.minor;
      const int32_t outside = (work.placement & 0x1) ? length : 0;
      const int32_t inside = (work.placement & 0x2) ? length : 0;
      LargePoint out{}, in{};
      // The direction is the same for all ticks of a spoke, so the offsets are found once per
      // pass. The inside length is negated to point the other way: a length of 6 with both bits
      // passes 6 and -6, with 0x1 alone 6 and 0.
      DoRadialTickOffset(outside, 1, L, dx, dy, &out);
      DoRadialTickOffset(-inside, 1, L, dx, dy, &in);
      int16_t count = 0, err = 0;
      // The tick list is chosen by the same rule as the axis format, so ticks and scales belong to
      // the same axis.
      const TickListEntry* ticks = TicksOf(SeriesOf(cat, c->options.flags), &count, &err);
      if (err) return err;
      // Opened only after the ticks were found, so the returns above leave no list item open.
      const int32_t offset = OpenPolyListItem();
      if (offset < 0) return kChartNoMemory;
      for (int16_t i = 0; i < count && !err; i++) {
        if (bool(ticks[i].kind & kTickMajor) != bool(pass)) continue;
        LargePoint p{};
        PolarToLCS(c, ticks[i].value.get(), angle, &p);
        // A tick adds two points, the outer end and then the inner one; 3 matching ticks put 6
        // points into the spoke's polygon for this pass.
        err = AddPoint(LargePoint{p.v + out.v, p.h + out.h});
        if (!err) err = AddPoint(LargePoint{p.v + in.v, p.h + in.h});
      }
      // Any failure in the loop ends it early and arrives here, where the item is closed before
      // the error is passed on.
      if (err) {
        ClosePolyListItem();
        return err;
      }
      if (int16_t e = FinishPolygon(offset, work.graphic, int16_t(pass ? -5 : -6), cat)) return e;
    }
  }
  return 0;
}
