// The tick labels and side titles of the ternary charts. A label is laid
// out flat, then turned onto a line and moved so that a pivot of its box
// lands on a point of that line (line_labels.h): along its tick line, or
// horizontal beside the tick's end; a title beside the middle of its side
// or at a corner.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/line_labels.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/round_maths.h"
#include "chart/kinds/round/ternary_chart.h"
#include "drawkit/table_edit.h"
#include "formula/formatcodes.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kLabelInfoItem = -98, kTickLabelItem = -44, kMajorTickItem = -5;
constexpr uint32_t kLabelFlags = 0x460;
constexpr uint32_t kAxisDate = 0x10000;
// As a tick rotation this drops a side's tick labels, as a title rotation its title. AngleOf would
// read it as 0 degrees, so callers test for it first.
constexpr int16_t kHidden = 6;

// (code - 1) x 90, code 5 counting as 1.
int16_t AngleOf(int16_t code) {
  if (code == 5 || code < 1 || code > 4) code = 1;
  return int16_t((code - 1) * 90);
}

int16_t ReadTernaryLabelInfo(int16_t axis, LabelInfo* info) {
  const int16_t err = GetFormat(kLabelInfoItem, axis, 0, info, sizeof *info);
  return err > 0 ? err : 0;
}

int16_t FlatTernaryLabels(int16_t element, LargePoint pivot, int side, int16_t axis) {
  LabelInfo info{};
  if (int16_t err = ReadTernaryLabelInfo(axis, &info)) return err;
  // Indexed by place and not by side, because sides 1 and 2 change edges with the direction.
  static const int16_t kFlip[3] = {0, 270, 180};  // right, base, left
  // The line handed over is horizontal and ends at the pivot, and its length of 1000 is also the
  // distance passed, so the label does not take the tick's slope.
  const LargePoint a{pivot.v, pivot.h + 1000};
  return RotateLabelsOnLine(element, a, pivot, 1000, AngleOf(info.tickRotation), kFlip[TernaryPlace(side)]);
}

int16_t ProjectedLabels(LargePoint P, LargePoint pivot, int16_t element, int16_t axis, int32_t distance) {
  LabelInfo info{};
  if (int16_t err = ReadTernaryLabelInfo(axis, &info)) return err;
  return BuildProjectedLabels(element, P, pivot, distance, AngleOf(info.tickRotation));
}

// Places one label for the tick at value, a fraction of the side from start to end. Ticks run
// parallel to the previous side and outward, so that side gives the direction. The label must
// already be laid out, since its height enters the distance.
int16_t MoveTriTextRect(TernaryContext* c, double value, const TickLabel& label, int16_t element, int16_t axis,
                        int side) {
  int16_t err = 0;
  const int32_t L = InitUserTickLength(5, axis, &err);
  if (err) return err;
  GridTick major{};
  if (int16_t e = GetFormat(kMajorTickItem, axis, 0, &major, sizeof major); e > 0) return e;
  const LargePoint* base = c->side[side];
  const LargePoint* dir = c->side[PreviousSide(side)];
  LargePoint P{};
  FindPointOnLine(base[0], base[1], value, &P);
  const ElementRec* e = ElementAt(theEHH, element);
  const int32_t h = e->bounds.bottom - e->bounds.top;
  // Tick length, a gap of 512 and a quarter of the label's height: a tick of 1000 and a height of
  // 2400 give 2112.
  const int32_t d = L + 512 + h / 4;
  if (c->options.flags & kTernaryLabelsAlongTicks) {
    const LargePoint pivot = GetTickPivotPoint(L, P, dir[1], dir[0]);
    // A tick of no length gives no line to lie along: the label stays flat.
    if (pivot.v == P.v && pivot.h == P.h) FlatTernaryLabels(element, GetTickPivotPoint(d, P, dir[1], dir[0]), side, axis);
    else ProjectedLabels(P, pivot, element, axis, d);
  } else if (c->options.flags & kTernaryFlatTicks) {
    // Steps as v, h by place: to the right, downwards, to the left. Labels along the ticks take
    // precedence over this case.
    static const int32_t kOut[3][2] = {{0, 1}, {1, 0}, {0, -1}};
    const int place = TernaryPlace(side);
    FlatTernaryLabels(element, LargePoint{P.v + d * kOut[place][0], P.h + d * kOut[place][1]}, side, axis);
  } else {
    FlatTernaryLabels(element, GetTickPivotPoint(d, P, dir[1], dir[0]), side, axis);
  }
  // The stored offset comes after the placing, which would otherwise override it, and before the
  // measuring below, so a label moved outward also pushes the side's title out.
  MoveText(ElementAt(theEHH, element), label.offset);
  LabelInfo info{};
  if (int16_t e2 = ReadTernaryLabelInfo(axis, &info)) return e2;
  AxisTitles titles{};
  if (int16_t e2 = GetFormat(kAxisTitleItem, axis, 0, &titles, sizeof titles); e2 > 0) return e2;
  // The extent is needed only to keep a title clear of the labels. TitleSide leaves at the same
  // test, so for an empty title the measuring is skipped.
  if (titles.title[0]) {
    e = ElementAt(theEHH, element);
    const LargeRect& r = e->defining;
    const LargePoint corners[4] = {{r.top, r.left},
                                   e->origin,
                                   {r.bottom, r.right},
                                   {e->origin.v + (r.bottom - r.top), e->origin.h + (r.right - r.left)}};
    for (const LargePoint& p : corners) {
      const int32_t distance = FindTheDistance(base[0], base[1], p);
      // Keeps the largest distance over all the side's labels; InitTriPoints started it at 0.
      if (distance > c->labelExtent[side]) c->labelExtent[side] = distance;
    }
  }
  return 0;
}

int16_t LabelSide(TernaryContext* c, int side) {
  const int16_t axis = GetFakeSelector(c->codes[side]);
  Axis a{};
  // A side whose axis record is missing has no labels.
  if (int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a)) return err > 0 ? err : 0;
  LabelInfo info{};
  if (int16_t err = ReadTernaryLabelInfo(axis, &info)) return err;
  if (info.tickRotation == kHidden) return 0;
  uint16_t fmt = 0;
  FormatAlaData(&fmt, &a, axis);
  int16_t count = 0;
  const TickListEntry* ticks = TickEntriesOf(axis, &count);
  // A null list is always reported as an error, even when ListError is 0.
  if (!ticks) return ListError ? ListError : int16_t(kListNoItem);
  for (int16_t i = 0; i < count; i++) {
    TickLabel label{};
    int16_t err = GetFormat(kTickLabelItem, axis, int16_t(i + 1), &label, sizeof label);
    if (err > 0) return err;
    if (err == -1) {
      const uint16_t code = uint16_t(label.text.further);
      const uint8_t high = uint8_t(code >> 8);
      // A code with none of the top four bits set, such as 0x0102, takes the axis' number format.
      // On a date axis 0x1200 becomes 0x8000, while 0x8100 stays. The result is stored under the
      // tick's number.
      if (!(high & 0xF0)) label.text.further = int16_t(fmt);
      else if ((a.options & kAxisDate) && !(high & 0x80)) label.text.further = int16_t(0x8000);
      if ((err = SetFormat(kTickLabelItem, axis, int16_t(i + 1), &label, sizeof label)) > 0) return err;
    }
    if ((err = ReadTernaryLabelInfo(axis, &info))) return err;
    // Minor ticks are skipped only here, after their format is settled. Label numbers are
    // positions in the whole tick list, so with a minor tick between two major ones the labels are
    // numbers 1 and 3.
    if (!(ticks[i].kind & kTickMajor)) continue;
    const double value = ticks[i].value.get();
    char text[256] = {};
    NewFormatANumber(&value, text, uint16_t(label.text.further), label.text.shadow.further, nullptr);
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    e->attr.text = label.text;
    e->flags |= kLabelFlags;
    if (c->options.flags & kTernaryLabelsAlongTicks) e->flags &= ~uint32_t(0x2);
    WrapMaybe(&a, axis, info.tickRotation, e);
    if ((err = AddChartLabel(theEHH, text, n, theFirstTime))) return err;
    // The flag is global, so just the first label of all three sides can be added with it set.
    theFirstTime = 0;
    if ((err = MoveTriTextRect(c, value, label, n, axis, side))) return err;
    SetChartInfo(n, kTickLabelItem, axis, int16_t(i + 1));
    SetTickLabelTextInfo(ElementAt(theEHH, n), &label.text, 4);
  }
  return 0;
}

// The direction of a title's text: along its side, or across the line.
void GetSinAndCos(const TernaryContext* c, LargePoint a, LargePoint b, double* s, double* co) {
  const uint32_t f = c->options.flags;
  const double rise = double(b.v) - a.v, run = double(b.h) - a.h, len = std::sqrt(rise * rise + run * run);
  // A line of no length goes this way too, which keeps the divisions below from dividing by zero.
  if (!(f & kTernaryTitlesAlongSides) || len == 0) {
    LineDirection(a, b, s, co);
    return;
  }
  // Both results are at right angles to the line and differ by half a turn. The exceptions for
  // vertical lines keep level text upright: for a title below the base the run is 0 and the rise
  // positive, so turned is false and the cosine is 1, where the other choice would give -1.
  bool turned;
  if (!(f & kTernaryCornerTitles)) turned = !(b.h == a.h && b.v > a.v);
  else turned = b.h == a.h && b.v < a.v;
  *s = (turned ? run : -run) / len;
  *co = (turned ? -rise : rise) / len;
}

int16_t TitleSide(TernaryContext* c, int side, const LargeRect& rect) {
  const int16_t axis = GetFakeSelector(c->codes[side]);
  LabelInfo info{};
  if (int16_t err = ReadTernaryLabelInfo(axis, &info)) return err;
  if (info.titleRotation == kHidden) return 0;
  AxisTitles titles{};
  if (int16_t err = GetFormat(kAxisTitleItem, axis, 0, &titles, sizeof titles); err > 0) return err;
  if (!titles.title[0]) return 0;
  Axis a{};
  if (int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a); err > 0) return err;
  const bool S = (theGeneral.flags & kTernaryCounterClockwise) != 0;
  const bool corner = (c->options.flags & kTernaryCornerTitles) != 0;
  const bool along = (c->options.flags & kTernaryTitlesAlongSides) != 0;
  const LargePoint* prev = c->side[PreviousSide(side)];
  // The ends are exchanged for the counter-clockwise case so that D to C runs clockwise in both.
  // The quarter turn that makes E below then points out of the triangle on each side.
  const LargePoint C = S ? c->side[side][0] : c->side[side][1], D = S ? c->side[side][1] : c->side[side][0];
  LargePoint M{}, E{}, P0{};
  if (corner) {
    // A corner title belongs to the corner where its side ends, the one opposite the previous
    // side. The line from that side's middle to the corner gives the outward direction, and rect
    // moves the title beyond the elements measured so far.
    FindPointOnLine(prev[0], prev[1], 0.5, &M);
    P0 = c->side[side][1];
    if (side == 0) {
      if (S) P0.v = std::min(P0.v, rect.top);
      else P0 = LargePoint{rect.bottom + 1024, rect.right + 1024};
    } else if (side == 1) {
      P0 = LargePoint{rect.bottom + 1024, rect.left - 2024};
    } else {
      if (S) P0 = LargePoint{rect.bottom + 1024, rect.right + 1024};
      else P0.v = std::min(P0.v, rect.top);
    }
    E = P0;
  } else {
    FindPointOnLine(D, C, 0.5, &M);
    E = LargePoint{M.v - (C.h - D.h), M.h + (C.v - D.v)};
    P0 = M;
  }
  // Beside a side the title clears the farthest label by 1024: an extent of 3000 gives 4024. With
  // hidden tick labels nothing was measured, and 4096 stands in for their room.
  const int32_t g = corner ? 1024 : c->labelExtent[side] + (info.tickRotation == kHidden ? 4096 : 1024);
  const double dv = double(E.v) - M.v, dh = double(E.h) - M.h, L = std::sqrt(dv * dv + dh * dh);
  const LargePoint T = L > 0 ? LargePoint{TruncateToLarge(P0.v + g * dv / L), TruncateToLarge(P0.h + g * dh / L)} : P0;
  // A title that is not along its side gets a horizontal line ending at T, as FlatTernaryLabels
  // does for labels.
  const LargePoint la = along ? P0 : LargePoint{T.v, T.h + 1000};
  int16_t n = -1;
  if (int16_t err = CreateTitleElement(axis, &titles, &n); err > 0) return err;
  ElementRec* e = ElementAt(theEHH, n);
  if (!e) return kChartCannotStore;
  e->flags |= kLabelFlags;
  if (along) e->flags &= ~uint32_t(0x2);
  const int16_t angle = AngleOf(info.titleRotation);
  int16_t flip;
  // For titles neither at a corner nor along a side these are FlatTernaryLabels' angles: right 0,
  // base 270, left 180. Side 1 is the base clockwise and the left edge counter-clockwise, hence
  // the different branches.
  if (side == 0) flip = S ? ((corner || along) ? 90 : 0) : (corner ? 270 : along ? 90 : 0);
  else if (side == 1) flip = S ? (corner ? 270 : along ? 90 : 180) : 270;
  else flip = S ? 270 : ((corner || along) ? 90 : 180);
  // Measured from P0 when the title runs along its side: an extent of 3000 gives 3512, while T
  // lies at 4024. For flat titles, 1000 is the length of the line from la to T.
  const int32_t distance = along && !corner ? c->labelExtent[side] + 512 : 1000;
  double s, co;
  GetSinAndCos(c, la, T, &s, &co);
  if (int16_t err = RotateLabelOnLineToward(n, la, T, distance, angle, flip, s, co)) return err;
  MoveText(ElementAt(theEHH, n), titles.offset);
  SetChartInfo(n, kAxisTitleItem, axis, 0);
  return 0;
}

}  // namespace

int16_t BuildTriLabels(TernaryContext* c) {
  // LabelSide keeps a pointer to the tick entries while it makes elements, so the list is locked
  // for the whole loop. The earlier state is put back instead of a plain unlock, in case the list
  // was locked already; this happens after an error too.
  const int8_t state = theTickList ? mem::GetState(theTickList) : 0;
  if (theTickList) mem::Lock(theTickList);
  int16_t err = 0;
  for (int side = 0; side < 3 && !err; side++) err = LabelSide(c, side);
  if (theTickList) mem::SetState(theTickList, state);
  return err;
}

int16_t BuildTriTitles(TernaryContext* c) {
  LargeRect rect{};
  // Measured once, before any title exists, so the three corner titles are placed against the same
  // rectangle and do not push one another outward. Titles beside the sides do not read it.
  if (c->options.flags & kTernaryCornerTitles) TableLRect(theChartWindow, theEHH, &rect, false);
  for (int side = 0; side < 3; side++)
    if (int16_t err = TitleSide(c, side, rect)) return err;
  return 0;
}
