// BuildDropLines: for every series the lines from its points down to the
// horizontal axis and across to the vertical one, each set one poly-line.
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/axis_segments.h"
#include "chart/kinds/2d/connector_lines.h"
#include "drawkit/poly_builder.h"

namespace {

// Travels through ForEachAxisSegment as the untyped context. The wanted flags and switched hold
// for the whole build, while DropLineSegment replaces the axes and the clip rectangle for each
// segment.
struct DropLineBuildRec {
  Axis horizontal{}, vertical{};
  bool verticalWanted = false, horizontalWanted = false;
  LargeRect clip{};
  int16_t switched = 0;
};

int16_t AddDropLine(const DropLineBuildRec* r, const double start[2], const double end[2]) {
  LargePoint a{}, b{};
  UserToLarge(start[0], &a.h, &r->horizontal);
  UserToLarge(start[1], &a.v, &r->vertical);
  UserToLarge(end[0], &b.h, &r->horizontal);
  UserToLarge(end[1], &b.v, &r->vertical);
  if (theGeneral.flags & kGeneralClipAtBreaks) {
    LargeRect line{a.v, a.h, b.v, b.h};
    // A line wholly outside adds nothing and is no error. Clipping may exchange the two ends,
    // which leaves the drawn line the same.
    if (ClipLineRect(&line, r->clip)) return 0;
    a = LargePoint{line.top, line.left};
    b = LargePoint{line.bottom, line.right};
  }
  // A point lying on the axis would give a line without length.
  if (a.v == b.v && a.h == b.h) return 0;
  return AddPolyListItem(a) || AddPolyListItem(b) ? kChartNoMemory : 0;
}

int16_t SeriesDropLines(const DropLineBuildRec* r, int16_t switched, int16_t series, int16_t pass) {
  const bool verticalLines = pass == 1;
  // The part follows the data direction, not the page: vertical lines take kDropVerticalPart
  // unswitched but kDropHorizontalPart when switched.
  const int16_t partId = (verticalLines != (switched != 0)) ? kDropVerticalPart : kDropHorizontalPart;
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  DataAccessRec h{}, v{};
  int16_t err = InitGetValue(&h, switched ? 4864 : 4096, series, &r->horizontal);
  if (!err) err = InitGetValue(&v, switched ? 4096 : 4864, series, &r->vertical);
  // hCross is a value on the vertical scale, vCross one on the horizontal scale. With hCross 0 and
  // vCross 1, point (3, 20) gets a vertical line from (3, 0) and a horizontal one from (1, 20).
  const double hCross = GetIntersectValue(AxisID(3), 1), vCross = GetIntersectValue(AxisID(1), 1);
  for (int16_t c = 1; c <= theNumCategories && !err; c++) {
    if ((err = Stop())) break;
    tCell hc{}, vc{};
    // A category without a readable value in either direction is skipped; the series goes on.
    if (GetValue(&h, c, &hc) || GetValue(&v, c, &vc)) continue;
    const double point[2] = {hc.number.value, vc.number.value};
    const double start[2] = {verticalLines ? point[0] : vCross, verticalLines ? hCross : point[1]};
    err = AddDropLine(r, start, point);
  }
  // The item is closed before the error is looked at, so a failed loop does not leave it open. An
  // item without points gets no element.
  const int32_t count = ClosePolyListItem();
  if (err || count <= 0) return err;
  uint8_t format[32] = {};
  if ((err = GetFormat(partId, series, 0, format, 30)) > 0) return err;
  int16_t n = -1;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  GraphicElement graphic;
  std::memcpy(&graphic, format, sizeof graphic);
  FinishPolyPart(n, item, graphic, partId, series);
  return 0;
}

int16_t DropLineSegment(const Axis& vertical, const Axis& horizontal, void* context) {
  DropLineBuildRec* r = static_cast<DropLineBuildRec*>(context);
  r->vertical = vertical;
  r->horizontal = horizontal;
  SetUpBrokenClipRect(&r->clip, &r->vertical, &r->horizontal);
  for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); s++)
    for (int16_t pass = 0; pass < 2; pass++)
      if (pass == 1 ? r->verticalWanted : r->horizontalWanted)
        if (int16_t err = SeriesDropLines(r, r->switched, s, pass)) return err;
  return 0;
}

}  // namespace

int16_t BuildDropLines(int16_t switched) {
  int16_t flags = 0;
  int16_t err = GetFormat(GetDropLinesInfoID(), 0, 0, &flags, sizeof flags);
  if (err >= 1) return err;
  DropLineBuildRec r;
  r.switched = switched;
  // The option bits follow the data direction as well. Flag 0x1 asks for vertical lines unswitched
  // and horizontal ones switched, and SeriesDropLines gives both kDropVerticalPart.
  r.verticalWanted = (flags & (switched ? 0x2 : 0x1)) != 0;
  r.horizontalWanted = (flags & (switched ? 0x1 : 0x2)) != 0;
  if (!r.verticalWanted && !r.horizontalWanted) return 0;
  if ((err = GetFormat(kAxisItem, AxisID(3), 0, &r.horizontal, sizeof r.horizontal)) > 0) return err;
  if ((err = GetFormat(kAxisItem, AxisID(1), 0, &r.vertical, sizeof r.vertical)) > 0) return err;
  // Set after the reads, which fill the whole record.
  r.horizontal.axisId = AxisID(3);
  r.vertical.axisId = AxisID(1);
  return ForEachAxisSegment(r.vertical, r.horizontal, DropLineSegment, &r);
}
