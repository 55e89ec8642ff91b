// Tick marks and grid lines of the ternary sides, at the values of each
// side's tick list, a tick value read directly as the fraction along the
// side. Each pass of a side is one chart poly-line element of two-point
// segments.
//
// A tick length that cannot be read ends the step with its error, and a
// side of no length gets no slanted marks rather than a division by zero.
#include <cmath>

#include "chart/axes/axis_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/round_maths.h"
#include "chart/kinds/round/ternary_chart.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

int16_t AddPoint(LargePoint p) { return AddPolyListItem(p) ? int16_t(kChartNoMemory) : int16_t(0); }

int16_t AddSegment(LargePoint p, LargePoint q) {
  if (int16_t err = AddPoint(p)) return err;
  return AddPoint(q);
}

int16_t TernaryTickPoints(const TernaryContext* c, const GridTick& g, double t, int32_t length, int side) {
  const LargePoint* base = c->side[side];
  const LargePoint* dir = c->side[PreviousSide(side)];
  LargePoint P{};
  FindPointOnLine(base[0], base[1], t, &P);
  const double dv = double(dir[1].v) - dir[0].v, dh = double(dir[1].h) - dir[0].h;
  const double L = std::sqrt(dv * dv + dh * dh);
  if (L == 0) return 0;
  for (const auto& [flag, sign] : {std::pair<uint32_t, double>{0x1, 1.0}, {0x2, -1.0}}) {
    if (!(g.placement & flag)) continue;
    const double f = sign * length / L;
    const LargePoint Q{TruncateToLarge(P.v + f * dv), TruncateToLarge(P.h + f * dh)};
    if (int16_t err = AddSegment(P, Q)) return err;
  }
  return 0;
}

int16_t FlatTernaryTickPoints(const TernaryContext* c, const GridTick& g, double t, int32_t length, int side) {
  LargePoint P{};
  FindPointOnLine(c->side[side][0], c->side[side][1], t, &P);
  // The outward direction of the side's place: right, down, left.
  static const int32_t kOut[3][2] = {{0, 1}, {1, 0}, {0, -1}};
  const int place = TernaryPlace(side);
  for (const auto& [flag, sign] : {std::pair<uint32_t, int32_t>{0x1, 1}, {0x2, -1}}) {
    if (!(g.placement & flag)) continue;
    const LargePoint Q{P.v + sign * length * kOut[place][0], P.h + sign * length * kOut[place][1]};
    if (int16_t err = AddSegment(P, Q)) return err;
  }
  return 0;
}

int16_t TernaryGridPoints(const TernaryContext* c, double t, int side) {
  LargePoint P{}, Q{};
  FindPointOnLine(c->side[side][0], c->side[side][1], t, &P);
  const int next = NextSide(side);
  FindPointOnLine(c->side[next][0], c->side[next][1], 1 - t, &Q);
  return AddSegment(P, Q);
}

// One side's marks or lines of one pass, from the axis's tick list.
int16_t WalkTicks(const TernaryContext* c, int16_t axis, bool major, bool grids, const GridTick& g, int32_t length,
                  int side) {
  int16_t count = 0;
  const TickListEntry* ticks = TickEntriesOf(axis, &count);
  if (!ticks) return ListError ? ListError : int16_t(kListNoItem);
  for (int16_t i = 0; i < count; i++) {
    if (major && !(ticks[i].kind & kTickMajor)) continue;
    const double t = ticks[i].value.get();
    int16_t err;
    if (grids) err = TernaryGridPoints(c, t, side);
    else if (c->options.flags & kTernaryFlatTicks) err = FlatTernaryTickPoints(c, g, t, length, side);
    else err = TernaryTickPoints(c, g, t, length, side);
    if (err) return err;
  }
  return 0;
}

int16_t BuildPasses(TernaryContext* c, bool grids) {
  const int16_t passes[2] = {int16_t(grids ? 4 : 6), int16_t(grids ? 3 : 5)};
  for (int16_t pass : passes) {
    for (int side = 0; side < 3; side++) {
      const int16_t axis = GetFakeSelector(c->codes[side]);
      GridTick g{};
      if (int16_t err = GetFormat(int16_t(-pass), axis, 0, &g, sizeof g); err > 0) return err;
      if (grids ? !(g.shown && (g.placement & 0x8)) : !(g.placement & 0x3)) continue;
      int16_t n;
      if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
      Axis a{};
      if (int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a); err > 0) return err;
      int32_t length = 0;
      int16_t err = 0;
      if (!grids) length = InitUserTickLength(pass, axis, &err);
      const int32_t offset = err ? -1 : OpenPolyListItem();
      if (!err && offset < 0) err = kChartNoMemory;
      if (!err) {
        err = WalkTicks(c, axis, pass == 3 || pass == 5, grids, g, length, side);
        ClosePolyListItem();
      }
      if (err) {
        DropPartElement(n);
        return err;
      }
      FinishPolyPart(n, offset, g.graphic, int16_t(-pass), axis);
    }
  }
  return 0;
}

}  // namespace

int32_t InitUserTickLength(int16_t item, int16_t axis, int16_t* error) {
  TickLength t{};
  *error = 0;
  if (int16_t err = GetFormat(kTickLengthItem, axis, 0, &t, sizeof t); err > 0) {
    *error = err;
    return 0;
  }
  return item == 5 || item == -5 ? t.major : t.minor;
}

int16_t BuildTernaryTicks(TernaryContext* c) { return BuildPasses(c, false); }
int16_t BuildTernaryGrids(TernaryContext* c) { return BuildPasses(c, true); }
