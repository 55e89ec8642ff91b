// The filled-line driver, its set-up, the depth table and the index list.
// The depth of a series is found the way a category slot is shared among
// side-by-side bars, over the whole depth vector, in doubles so that every
// stored depth gives its true slots.
#include "chart/kinds/2d/filled_lines.h"

#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/engine/axis_crossing.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/depth_pieces.h"
#include "chart/kinds/2d/front_polygons.h"

// Draws line series as filled outlines and keeps two module-wide handles that serve their
// pseudo-3-D depth. The driver reads the axes and options once, then builds the front outlines for
// each combination of axis segments and, with depth, the pieces behind them. The depth table is
// made anew at each filling, while the index list is opened, filled and ended in that order
// through one control record. A null handle means nothing is held, so the delete functions may be
// called at any time.
Handle depthHandle = nullptr;
Handle indexHandle = nullptr;

namespace {

constexpr int32_t kDepthEntry = 32;

int16_t ReadAxis(int16_t id, Axis* axis) {
  int16_t err = GetFormat(kAxisItem, id, 0, axis, sizeof *axis);
  if (err) return err;  // a default counts as a failure here
  axis->axisId = id;
  return 0;
}

}  // namespace

int16_t InitFilledLine(FilledLineRec* r, int16_t switched) {
  const int16_t hId = AxisID(3), vId = AxisID(1);
  Axis h{}, v{};
  if (int16_t err = ReadAxis(hId, &h)) return err;
  if (int16_t err = ReadAxis(vId, &v)) return err;
  r->valueAxis = switched ? h : v;
  r->categoryAxis = switched ? v : h;
  // Unlike the two axes above, the series axis may come back as a default; only a positive answer
  // is a failure.
  int16_t err = GetFormat(kAxisItem, 5, 0, &r->seriesAxis, sizeof r->seriesAxis);
  if (err > 0) return err;
  if (theGeneral.flags & kGeneralDepth) {
    r->depthFlag = 1;
    err = GetFormat(kDepthItem, 0, 0, &r->depth, sizeof r->depth);
    if (err > 0) return err;
  } else {
    r->depthFlag = 0;
    r->depth = Depth{0, 0};
  }
  err = GetFormat(kBarPlacementItem, 0, 0, &r->placement, sizeof r->placement);
  if (err > 0) return err;
  err = GetFormat(GetLineOptionsID(), 0, 0, &r->lineOptions, sizeof r->lineOptions);
  if (err > 0) return err;
  if (r->lineOptions & kLineFilled) {
    r->referenceLevel = 0;
  } else {
    // The level is taken where the category axis crosses, so the axis asked for depends on whether
    // the axes are switched.
    double crossing = GetIntersectValue((theGeneral.flags & kGeneralAxesSwitched) ? 1 : 3, 0);
    UserToLarge(crossing, &r->referenceLevel, &r->valueAxis);
  }
  return 0;
}

int16_t GetCorrectSeries(const Axis* seriesAxis, int16_t s) {
  // With 5 series on a reversed axis, 2 becomes 4 and 4 becomes 2, so applying it twice gives the
  // series back.
  return (seriesAxis->options & kAxisReversed) ? int16_t(theNumSeries - s + 1) : s;
}

int16_t FindDepth(FilledLineRec* r) {
  // Slots are counted from the other end: of 3 series, series 1 takes slot 3 and series 3 takes
  // slot 1.
  const int16_t k = int16_t(theNumSeries - r->series + 1);
  const int16_t n = BoxSeriesCount();
  double left, right, width;
  // The depth is scaled up for the slot calculation and the sides are divided by the same factor,
  // so the offsets end up in the units of r->depth.
  BoxSidesInSlot(n, k, r->placement.spacing, r->placement.gap, 0, double(r->depth.h) * kCategorySlot, &left,
                 &right, &width);
  r->offsets[0] = left / kCategorySlot;
  r->offsets[1] = right / kCategorySlot;
  BoxSidesInSlot(n, k, r->placement.spacing, r->placement.gap, 0, double(r->depth.v) * kCategorySlot, &left,
                 &right, &width);
  r->offsets[2] = left / kCategorySlot;
  r->offsets[3] = right / kCategorySlot;
  return 0;
}

int16_t FillDepthHandle(FilledLineRec* r) {
  DeleteDepthHandle();
  // Entries are numbered like the series, from 1, so entry 0 stays zero. Series outside the range
  // filled below also keep zero offsets.
  depthHandle = mem::NewClearHandle((theNumSeries + 1) * kDepthEntry);
  if (!depthHandle) return kChartCannotStore;
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    int16_t c = GetCorrectSeries(&r->seriesAxis, r->series);
    FindDepth(r);
    // The slot follows the position in the loop but is stored under the series drawn there, which
    // is how BuildPass looks it up on a reversed axis.
    if (c >= 1 && c <= theNumSeries) std::memcpy(*depthHandle + c * kDepthEntry, r->offsets, kDepthEntry);
  }
  return 0;
}

double* GetDepthOnSeries(int16_t c, double* out) {
  // Zeros are the answer without a table or for an entry outside it, so callers get no depth shift
  // instead of an error.
  std::memset(out, 0, kDepthEntry);
  if (depthHandle && c >= 0 && (c + 1) * kDepthEntry <= mem::GetSize(depthHandle))
    std::memcpy(out, *depthHandle + c * kDepthEntry, kDepthEntry);
  return out;
}

void DeleteDepthHandle() {
  if (depthHandle) mem::DisposeHandle(depthHandle);
  depthHandle = nullptr;
}

Handle MakeIndexHandle(tFillHandleControl* control) {
  indexHandle = InitFillHandle(control, 64);
  return indexHandle;
}

int16_t FillIndexHandle(tFillHandleControl* control, int16_t element) {
  return FillHandle(control, &element, 2) ? int16_t(kChartNoMemory) : int16_t(0);
}

Handle EndIndexHandle(tFillHandleControl* control) {
  indexHandle = EndFillHandle(control);
  return indexHandle;
}

void DestroyIndexHandle(tFillHandleControl* control) {
  if (!indexHandle) return;
  // While the control still owns the list it must release it; a list held just by the module
  // handle is disposed directly.
  if (control->handle == indexHandle)
    DestroyFillHandle(control);
  else
    mem::DisposeHandle(indexHandle);
  indexHandle = nullptr;
}

void DeleteIndexHandle() {
  if (indexHandle) mem::DisposeHandle(indexHandle);
  indexHandle = nullptr;
}

int16_t BuildFilledLines(int16_t switched) {
  uint32_t options = 0;
  int16_t err = GetFormat(GetLineOptionsID(), 0, 0, &options, sizeof options);
  if (err > 0) return err;
  if (!(options & kLineFilled)) return 0;
  FilledLineRec* r = new FilledLineRec();
  err = InitFilledLine(r, switched);
  if (err) {
    delete r;
    return err;
  }
  const Axis value = r->valueAxis, category = r->categoryAxis;
  uint32_t clipWas = SaveAndSetClipFlag(&value, &category);
  for (int16_t i = 0; i <= (value.broken > 0 ? 1 : 0) && !err; i++) {
    for (int16_t j = 0; j <= (category.broken > 0 ? 1 : 0) && !err; j++) {
      // GetBrokenAxisRecord changes the record in place, so each round starts again from the full
      // axes. Two broken axes give four rounds.
      r->valueAxis = value;
      r->categoryAxis = category;
      err = GetBrokenAxisRecord(&r->valueAxis, i);
      if (err <= 0) err = GetBrokenAxisRecord(&r->categoryAxis, j);
      if (err > 0) break;
      err = ChartKindOrNone(theGeneral.kind) == kStepKind ? BuildStepFrontPoly(r, switched) : BuildFrontPoly(r, switched);
      // The front shapes must come first, because their index list is what the depth pieces are
      // made from.
      if (!err && r->depthFlag) err = BuildDepthPieces();
    }
  }
  delete r;
  if (err) return err;
  // The clip flag belongs to the whole chart, so it is cleared here only when it was clear before
  // this step.
  if (!clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  return 0;
}
