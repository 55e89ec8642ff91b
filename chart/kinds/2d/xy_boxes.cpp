// BuildXYBoxes: the box builder's set-up, part list, formats, clipping and
// elements with a loop over each series' points in data order.
#include "chart/kinds/2d/xy_boxes.h"

#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/axis_segments.h"
#include "chart/kinds/2d/box_builder.h"

namespace {

// One-shot bit in the 32-bit word at byte 52 of the label options: BuildXYBoxes clears it and
// stores the options again once the boxes are built.
constexpr uint32_t kLabelResetOffsets = 0x4;

// State of one series while its boxes are built. count is the number of points that had both
// values; a box needs two of them.
struct XYPoints {
  DataAccessRec reader[2];  // first and second: position and height, or height and position across
  double current[2], previous[2];
  int16_t count;
};

// The user box from the previous and current values of the two readers.
void CalcXYBoxRect(BoxBuildRec* r, const XYPoints& p) {
  // Upright, reader 0 gives positions and reader 1 heights: points (2, 10) and (5, 7) make a box
  // from left 2 to right 5 with top 10, standing on the crossing value of axis 3. Across, the
  // indices change places and the box starts from the crossing value of axis 1. The height of the
  // current point is not used.
  if (!r->horizontal) {
    r->top = p.previous[1];
    r->bottom = GetIntersectValue(AxisID(3), 0);
    r->left = p.previous[0];
    r->right = p.current[0];
  } else {
    r->right = p.previous[0];
    r->left = GetIntersectValue(AxisID(1), 0);
    r->bottom = p.previous[1];
    r->top = p.current[1];
  }
  // Taken before ClipAndSetDoIt runs, so the record also keeps the full box.
  const double box[4] = {r->top, r->left, r->bottom, r->right};
  std::memcpy(r->unclipped, box, sizeof box);
}

int16_t BuildBrokenXYBoxPieces(BoxBuildRec* r, const XYPoints& p) {
  r->make = -1;
  for (r->partIndex = 0; r->partIndex < r->partCount; r->partIndex++) {
    r->part = r->parts[r->partIndex];
    if (int16_t err = GetBoxFormat(r)) return err;
    CalcXYBoxRect(r, p);
    if (!ClipAndSetDoIt(r)) r->make = 0;
    if (r->make)
      if (int16_t err = SetBoxElement(r)) return err;
  }
  return 0;
}

int16_t InitXYBoxesSeries(BoxBuildRec* r, XYPoints* p) {
  *p = XYPoints{};
  // Type 4096 stays with r->second and type 4864 with r->first; only the reader index changes. The
  // caller picks the position reader by r->horizontal, so that field and this flag have to agree.
  const bool across = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  const int16_t firstType = across ? 4864 : 4096, secondType = across ? 4096 : 4864;
  const Axis* firstAxis = across ? &r->first : &r->second;
  const Axis* secondAxis = across ? &r->second : &r->first;
  if (int16_t err = InitGetValue(&p->reader[0], firstType, r->series, firstAxis)) return err;
  return InitGetValue(&p->reader[1], secondType, r->series, secondAxis);
}

int16_t BuildBrokenXYBoxes(BoxBuildRec* r) {
  const bool overlay = AmIAnOverlay();
  uint32_t options = 0;
  // Without readable options nothing is built, and this does not count as an error. An overlay has
  // its own item and its own extend bit.
  if (GetFormat(overlay ? 312 : 297, 0, 0, &options, sizeof options) > 0) return 0;
  const bool extend = (options & (overlay ? 0x20u : 0x10u)) != 0;
  XYPoints p;
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    if (int16_t err = InitXYBoxesSeries(r, &p)) return err;
    for (r->category = 1; r->category <= theNumCategories; r->category++) {
      if (int16_t err = Stop()) return err;
      // Done before reading, so previous holds the last values seen. A point with a position but
      // no height still moves the position: after (1, 5) and a point at 2 without height, the
      // point (4, 6) gives a box from 2 to 4 with height 5.
      std::memcpy(p.previous, p.current, sizeof p.current);
      tCell a{}, b{};
      // The position first: without it the point is skipped whole.
      const int16_t position = r->horizontal ? 1 : 0, height = 1 - position;
      if (GetValue(&p.reader[position], r->category, &a) != 0) continue;
      p.current[position] = a.number.value;
      if (GetValue(&p.reader[height], r->category, &b) != 0) continue;
      p.current[height] = b.number.value;
      if (++p.count >= 2)
        if (int16_t err = BuildBrokenXYBoxPieces(r, p)) return err;
    }
    // The last point has no right-hand neighbour, so its box runs to the end of the position axis,
    // which is crossing2 when the axis is reversed.
    if (extend && p.count >= 1) {
      std::memcpy(p.previous, p.current, sizeof p.current);
      const Axis& positions = r->second;
      const double end = (positions.options & kAxisReversed) ? positions.crossing2.get() : positions.crossing.get();
      // CalcXYBoxRect reads only the position from current, at index 0 upright and 1 across, so
      // filling both serves either direction.
      p.current[0] = p.current[1] = end;
      // The loop left category one past the last.
      r->category = theNumCategories;
      if (int16_t err = BuildBrokenXYBoxPieces(r, p)) return err;
    }
  }
  return 0;
}

// Called for each pair of axis segments. The whole series loop runs again with these axes, which
// InitXYBoxesSeries hands to the readers.
int16_t XYBoxSegment(const Axis& first, const Axis& second, void* context) {
  BoxBuildRec* r = static_cast<BoxBuildRec*>(context);
  r->first = first;
  r->second = second;
  return BuildBrokenXYBoxes(r);
}

}  // namespace

int16_t BuildXYBoxes(int16_t horizontal) {
  if (BoxesAreClean()) {
    static const int16_t reuse[] = {-11, -10, -12, -13, -15, -14, -45, 0};
    return CopyList(reuse);
  }
  BoxBuildRec* r = new BoxBuildRec();
  int16_t err = InitBoxes(r, horizontal);
  if (!err) err = ForEachAxisSegment(r->first, r->second, XYBoxSegment, r);
  uint32_t labels;
  std::memcpy(&labels, r->labelOptions + 52, 4);
  // Also reached after a failed build; an error from the store is reported only when no earlier
  // one is pending.
  if (labels & kLabelResetOffsets) {
    labels &= ~kLabelResetOffsets;
    std::memcpy(r->labelOptions + 52, &labels, 4);
    int16_t stored = SetFormat(GetBarLabelsID(), 0, 0, r->labelOptions, kBarLabelOptionsSize);
    if (!err && stored > 0) err = stored;
  }
  delete r;
  return err > 0 ? err : 0;
}
