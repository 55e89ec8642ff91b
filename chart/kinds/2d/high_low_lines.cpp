// BuildHighLowLines: at every category a line element from a series' first
// value to its second; and the line clipping both connector builders share.
#include <algorithm>
#include <cmath>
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
#include "drawkit/element_bounds.h"

namespace {

// With this option category c sits at c - 1, otherwise at c - 0.5.
constexpr uint32_t kAxisOnTicks = 0x20000;

// The state handed through ForEachAxisSegment as its context: the axes and the clip are replaced
// for each segment, while switched stays as BuildHighLowLines set it.
struct HighLowBuildRec {
  Axis horizontal{}, vertical{};
  LargeRect clip{};
  int16_t switched = 0;
};

// Reads axis 1 as the vertical one, or axis 3 as the horizontal one when switched, and then its
// partner into the other record. Only results above zero count as errors.
int16_t InitHighLowLine(HighLowBuildRec* r, int16_t switched) {
  Axis* first = switched ? &r->horizontal : &r->vertical;
  Axis* second = switched ? &r->vertical : &r->horizontal;
  const int16_t firstId = switched ? 3 : 1;
  int16_t err = GetFormat(kAxisItem, firstId, 0, first, sizeof *first);
  if (err > 0) return err;
  first->axisId = firstId;
  int16_t secondId = 0;
  if ((err = GetNextAxisAndID(firstId, 1, second, &secondId)) > 0) return err;
  second->axisId = secondId;
  return 0;
}

// The result keeps its direction: top and left come from the first value, bottom and right from
// the second, so top may exceed bottom. Category 3 lies at 2.0 on ticks and at 2.5 between them.
LargeRect CalcLineRect(const HighLowBuildRec* r, int16_t switched, int16_t category, double first, double second) {
  const Axis& categoryAxis = switched ? r->vertical : r->horizontal;
  const double position = category - ((categoryAxis.options & kAxisOnTicks) ? 1.0 : 0.5);
  double start[2] = {position, first}, end[2] = {position, second};
  // Each point is a horizontal and vertical pair, so with switched axes the value must move to
  // index 0. This comes before the logarithms, which are chosen by direction.
  if (switched) {
    std::swap(start[0], start[1]);
    std::swap(end[0], end[1]);
  }
  for (double* p : {start, end}) {
    if (r->horizontal.options & kAxisLog) p[0] = std::log10(p[0]);
    if (r->vertical.options & kAxisLog) p[1] = std::log10(p[1]);
  }
  LargeRect line{};
  UserToLarge(start[1], &line.top, &r->vertical);
  UserToLarge(start[0], &line.left, &r->horizontal);
  UserToLarge(end[1], &line.bottom, &r->vertical);
  UserToLarge(end[0], &line.right, &r->horizontal);
  return line;
}

// The value of a category, false when there is none; a category beyond a
// shorter series' last row counts as missing.
bool ReadNumber(DataAccessRec* reader, int16_t category, double* value) {
  tCell cell{};
  // A failed read counts as a missing value and does not end the build.
  if (GetCategory(reader, category, &cell) != 0 || !isOKNumber(&cell)) return false;
  *value = cell.number.value;
  // A cell can pass the number test and still hold an infinity or NaN, which has no place on the
  // axis.
  return std::isfinite(*value);
}

int16_t BuildBrokenHighLowLines(const HighLowBuildRec* r, int16_t switched) {
  for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); s++) {
    DataAccessRec first{}, second{};
    // Each series needs two readers, one for the first values and one for the second; a category
    // lacking either value gets no line.
    if (int16_t err = InitGetCategory(&first, 4096, s)) return err;
    if (int16_t err = InitGetCategory(&second, 4864, s)) return err;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      if (int16_t err = Stop()) return err;
      double a, b;
      if (!ReadNumber(&first, c, &a) || !ReadNumber(&second, c, &b)) continue;
      LargeRect line = CalcLineRect(r, switched, c, a, b);
      // Clipping happens only under the General flag. A line wholly outside the segment is skipped
      // before its format is read or an element is made.
      if ((theGeneral.flags & kGeneralClipAtBreaks) && ClipLineRect(&line, r->clip)) continue;
      uint8_t format[32] = {};
      int16_t err = GetFormat(kHighLowPart, s, c, format, sizeof format);
      if (err > 0) return err;
      int16_t n = -1;
      if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
      ElementRec* e = ElementAt(theEHH, n);
      std::memcpy(&e->attr.graphic, format, sizeof e->attr.graphic);
      // The bounds are set from the element, so its defining rectangle has to be stored first.
      e->defining = line;
      SetLineBounds(theEHH, n);
      SetChartInfo(n, kHighLowPart, s, c);
    }
  }
  return 0;
}

int16_t HighLowSegment(const Axis& vertical, const Axis& horizontal, void* context) {
  HighLowBuildRec* r = static_cast<HighLowBuildRec*>(context);
  r->vertical = vertical;
  r->horizontal = horizontal;
  // The clip is worked out from the axes just copied, so it has to follow them.
  SetUpBrokenClipRect(&r->clip, &r->vertical, &r->horizontal);
  return BuildBrokenHighLowLines(r, r->switched);
}

}  // namespace

// Returns 1 and leaves the line alone when it lies wholly outside; a line touching the clip's edge
// stays. Otherwise the corners come back in ascending order, whichever way the line ran. A
// vertical line from 300 to 100 in a clip from 150 to 250 becomes 150 to 250.
int16_t ClipLineRect(LargeRect* line, const LargeRect& clip) {
  const bool across = line->left != line->right;
  int32_t v0 = std::min(line->top, line->bottom), v1 = std::max(line->top, line->bottom);
  int32_t h0 = std::min(line->left, line->right), h1 = std::max(line->left, line->right);
  if (v1 < clip.top || v0 > clip.bottom || h0 > clip.right || h1 < clip.left) return 1;
  if (across) {
    h0 = std::max(h0, clip.left);
    h1 = std::min(h1, clip.right);
  } else {
    v0 = std::max(v0, clip.top);
    v1 = std::min(v1, clip.bottom);
  }
  *line = LargeRect{v0, h0, v1, h1};
  return 0;
}

// The axes must be loaded before the walk over the segments starts from them. The record lives on
// this stack frame, so its pointer is valid only during the call.
int16_t BuildHighLowLines(int16_t switched) {
  HighLowBuildRec r;
  r.switched = switched;
  int16_t err = InitHighLowLine(&r, switched);
  if (err) return err;
  return ForEachAxisSegment(r.vertical, r.horizontal, HighLowSegment, &r);
}
