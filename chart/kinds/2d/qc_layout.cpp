// Stacking the two sub-charts of the variable quality-control chart.
#include "chart/kinds/2d/qc_layout.h"

#include <algorithm>

#include "chart/axes/axis_records.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "document/notebook_services.h"
#include "drawkit/poly_builder.h"
#include "drawkit/table_edit.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr int32_t kGap = 2560;  // 10 points either side of the line between
constexpr uint32_t kLabelTurned = 0x40;
constexpr int16_t kAutomaticPlacement = 5;

QCLayoutServices gServices{};

int32_t Height(const LargeRect& r) { return r.bottom - r.top; }
int32_t Width(const LargeRect& r) { return r.right - r.left; }

// A sub-chart of the part table: its element and chart info record.
struct SubChart {
  // Index of the sub-chart's element in theEHH, or -1 when there is none. It means nothing once
  // another table is current.
  int16_t element = -1;
  ChartDataRec info{};
  bool found = false;
};

// Walks the element list of theEHH for the first element whose series id is the chart id. Found
// needs both that element and a chart info record, so callers test it before using RectOf or
// PartsOf, which index the table without a check.
SubChart Find(int16_t chartId) {
  SubChart s;
  for (int16_t n = TableHeader(theEHH)->first; n >= 0; n = ElementAt(theEHH, n)->next)
    if (ElementAt(theEHH, n)->seriesId == chartId) {
      s.element = n;
      break;
    }
  // The sub-charts' records are read as they stand: they were collected
  // for the variable chart's own part table, not for a drawing's.
  s.found = s.element >= 0 && GetChartData(int16_t(-chartId), &s.info) != 0;
  return s;
}

// The reference points into the part table itself, so it must not be kept across a remake.
const LargeRect& RectOf(const SubChart& s) { return ElementAt(theEHH, s.element)->defining; }
Handle PartsOf(const SubChart& s) { return ElementAt(theEHH, s.element)->data; }

// The variable chart being laid out: its id stays the sub-charts' parent
// while each of them is made again (and so current for a while).
int16_t gParent = -1;

// When a layout procedure is called directly, outside ResizeQCVariableParts, gParent is -1 and the
// current chart is taken as the parent.
void Remake(int16_t chartId, const SubChart& s, const LargeRect& frame) {
  ResizeQCChart(gParent >= 1 ? gParent : theChartID, chartId, &frame, PartsOf(s), s.element);
}

}  // namespace

// Null empties the table of services; ResizeQCChart then returns false before it changes anything.
void SetQCLayoutServices(const QCLayoutServices* services) { gServices = services ? *services : QCLayoutServices{}; }
const QCLayoutServices& QCLayoutServicesNow() { return gServices; }

int16_t ResizeQCVariableParts(int16_t mode) {
  if (!theEHH) return 0;
  const int16_t first = TableHeader(theEHH)->first;
  if (first < 0) return 0;
  const int16_t second = ElementAt(theEHH, first)->next;
  if (second < 0) return 0;
  const int16_t a = ElementAt(theEHH, first)->seriesId, b = ElementAt(theEHH, second)->seriesId;
  if (a < 1 || b < 1) return 0;
  const LargeRect F = theChart.plotFrame;
  // A square frame counts as vertical: 300 by 300 stacks the sub-charts, 400 wide by 300 high puts
  // them side by side.
  const bool vertical = Height(F) >= Width(F);
  const Handle members = theEHH;
  const int16_t parent = gParent = theChartID;
  if (mode >= 0) vertical ? ResizeVerticalInsidePlotFrame(a, b) : ResizeHorizontalInsidePlotFrame(a, b);
  else vertical ? ResizeVerticalToPlotFrame(a, b) : ResizeHorizontalToPlotFrame(a, b);
  // Cleared so that a later direct call does not pick up this chart as the parent.
  gParent = -1;
  // The variable chart is the current chart again, as the caller left it.
  if (theChartID != parent) {
    theChartID = -1;
    SetFormatGlobals(parent);
  }
  // Restored after SetFormatGlobals, so the caller gets its own part table back whatever that call
  // leaves current.
  theEHH = members;
  return 1;
}

// Moves each sub-chart into its half of the plot frame, then evens out the two plots. Both frames
// are worked out before the first remake, because each final frame depends on the other's height,
// left edge and width.
void ResizeVerticalInsidePlotFrame(int16_t a, int16_t b) {
  SubChart A = Find(a), B = Find(b);
  if (!A.found || !B.found) return;
  const LargeRect F = theChart.plotFrame;
  const int32_t middle = (F.top + F.bottom) / 2;
  LargeRect rectA = F, rectB = F;
  rectA.bottom = middle;
  rectB.top = middle;
  LargeRect fa = A.info.plotFrame, fb = B.info.plotFrame;
  ResizeChartFrame(PartsOf(A), &RectOf(A), &rectA, &fa);
  ResizeChartFrame(PartsOf(B), &RectOf(B), &rectB, &fb);
  // The plots share their total height equally, A keeping its top and B its bottom. Heights of
  // 40000 and 60000 give S = 100000, so each becomes 50000 - 2560 = 47440 high.
  const int32_t S = Height(fa) + Height(fb);
  fa.bottom = fa.top + S / 2 - kGap;
  fb.top = fb.bottom - S / 2 + kGap;
  // The larger left edge and the smaller width line the plots up: lefts 1000 and 1500 with widths
  // 9000 and 8000 put both from 1500 to 9500.
  const int32_t left = std::max(fa.left, fb.left), width = std::min(Width(fa), Width(fb));
  fa.left = fb.left = left;
  fa.right = fb.right = left + width;
  Remake(a, A, fa);
  Remake(b, B, fb);
}

// Fits the outer edges of the plots to the frame's top and bottom; their left and right edges stay
// as recorded.
void ResizeVerticalToPlotFrame(int16_t a, int16_t b) {
  SubChart A = Find(a), B = Find(b);
  if (!A.found || !B.found) return;
  const LargeRect F = theChart.plotFrame;
  LargeRect fa = A.info.plotFrame, fb = B.info.plotFrame;
  // The room the sub-charts use between the plots, under A and over B, comes off the height before
  // it is halved. With a height of 100000, below 8000 and above 2000, half is 45000 and each plot
  // is 42440 high, leaving 10000 + 5120 between them.
  const int32_t below = RectOf(A).bottom - fa.bottom, above = fb.top - RectOf(B).top;
  const int32_t half = (Height(F) - below - above) / 2;
  fa.top = F.top;
  fa.bottom = F.top + half - kGap;
  fb.top = F.bottom - half + kGap;
  fb.bottom = F.bottom;
  Remake(a, A, fa);
  Remake(b, B, fb);
}

// Here the gap is taken from the halves before the frames are moved, and the plots are not evened
// out. A is remade before B is measured, so a failure to find B again leaves A already laid out.
void ResizeHorizontalInsidePlotFrame(int16_t a, int16_t b) {
  SubChart A = Find(a), B = Find(b);
  if (!A.found || !B.found) return;
  const LargeRect F = theChart.plotFrame;
  const int32_t middle = (F.left + F.right) / 2;
  LargeRect rectA = F, fa = A.info.plotFrame;
  rectA.right = middle - kGap;
  ResizeChartFrame(PartsOf(A), &RectOf(A), &rectA, &fa);
  Remake(a, A, fa);
  B = Find(b);  // the table may have moved
  if (!B.found) return;
  LargeRect rectB = F, fb = B.info.plotFrame;
  rectB.left = middle + kGap;
  ResizeChartFrame(PartsOf(B), &RectOf(B), &rectB, &fb);
  Remake(b, B, fb);
}

void ResizeHorizontalToPlotFrame(int16_t a, int16_t b) {
  SubChart A = Find(a), B = Find(b);
  if (!A.found || !B.found) return;
  const LargeRect F = theChart.plotFrame;
  // Both margins are measured before A is remade, as they set the width of both plots. With a
  // width of 200000, right 4000 and left 16000, half is 90000 and each plot is 87440 wide.
  const int32_t right = RectOf(A).right - A.info.plotFrame.right, left = B.info.plotFrame.left - RectOf(B).left;
  const int32_t half = (Width(F) - right - left) / 2;
  LargeRect fa = F, fb = F;
  fa.right = F.left + half - kGap;
  fb.left = F.right - half + kGap;
  Remake(a, A, fa);
  // Only the element is looked up again; fb keeps the value computed from the earlier record.
  B = Find(b);
  if (B.found) Remake(b, B, fb);
}

void SetAxisInfo(int16_t* partId) {
  Axis axis{};
  // The value option wins over the series option when both are set; with neither the part is 43.
  GetFormat(kAxisItem, 3, 0, &axis, sizeof axis);
  *partId = (axis.options & kAxisValue) ? 44 : (axis.options & kAxisSeries) ? 69 : 43;
}

void ResizeChartFrame(Handle partTable, const LargeRect* oldRect, const LargeRect* newRect, LargeRect* frame) {
  const LargeRect before = *oldRect, after = *newRect;
  // Each edge moves by its own difference, which keeps the margins: a frame bottom of 900 in a
  // rectangle ending at 1000 becomes 400 when the rectangle ends at 500.
  frame->top += after.top - before.top;
  frame->left += after.left - before.left;
  frame->bottom += after.bottom - before.bottom;
  frame->right += after.right - before.right;
  int16_t partId = 43;
  SetAxisInfo(&partId);
  FoundElements found{};
  CallEntry(gServices, &QCLayoutServices::findChartElements, partTable, partId, &found);
  // Without labels there is nothing to make room for, and the division below needs a count of at
  // least 1.
  if (found.count < 1 || !found.first) return;
  const int32_t room = Width(*frame) / found.count;
  LabelInfo info{};
  // Only automatically placed labels can change direction with the new size; for any other
  // rotation the moved frame stands.
  if (GetFormat(-98, 3, 0, &info, sizeof info) > 0 || info.tickRotation != kAutomaticPlacement) return;
  bool far;
  if (info.sides & 0x4) {
    Axis axis{}, partner{};
    GetFormat(kAxisItem, 3, 0, &axis, sizeof axis);
    int16_t crossingId = 0, partnerId = 0;
    Axis crossing{};
    const double at = GetIntersectEverything(3, 0, &crossingId, &crossing, &partnerId, &partner);
    far = IsLabelOmega(&axis, &info, &partner, 3, at);
  } else {
    far = (info.sides & 0x1) != 0;
  }
  // The first label's flag stands for the direction of all of them.
  const bool turned = (found.first->flags & kLabelTurned) != 0;
  if (!turned && room < Height(found.tallest)) {
    // Turning trades width for height, so the frame gives up the difference at the label side. A
    // widest label of 9000 by 3000 with room for 2500 takes 6000 off the frame.
    const int32_t d = Width(found.widest) - Height(found.widest);
    if (far) frame->top += d;
    else frame->bottom -= d;
  } else if (turned && room > Width(found.widest)) {
    // The reverse case: labels that fit upright again give the frame back the depth they needed
    // while turned.
    const int32_t d = Height(found.tallest) - Width(found.tallest);
    if (far) frame->top -= d;
    else frame->bottom += d;
  }
}

// Builds the new parts in a separate table and replaces the old ones only after the remake
// succeeds. Each failure after the frame is set puts the old frame back.
bool ResizeQCChart(int16_t parentId, int16_t subId, const LargeRect* frame, Handle partTable, int16_t element) {
  // The sub-chart is made again whole or not at all.
  if (!HasEntry(gServices, &QCLayoutServices::resetPlotFrame) ||
      !HasEntry(gServices, &QCLayoutServices::makeNewChartElementTable) ||
      !HasEntry(gServices, &QCLayoutServices::chartClass))
    return false;
  ChartDataRec info{};
  if (!GetChartData(int16_t(-subId), &info)) return false;
  const LargeRect oldFrame = info.plotFrame;
  gServices.resetPlotFrame(subId, frame);
  Handle table = nullptr;
  const bool madeTable = gServices.makeNewChartElementTable(&table);
  // Disposes of the new table on every early return; ownership passes to the element at the
  // release below.
  mem::Owned<Handle> owned(table, &DisposeElemTable);
  const Handle fresh = owned.Get();
  if (!madeTable || !fresh) {
    gServices.resetPlotFrame(subId, &oldFrame);
    return false;
  }
  const WindowRef window = GetCurrentDocumentWindow();
  RemakeChartRecord record{subId, fresh};
  // Making the sub-chart makes it the current chart, its parts the current
  // table: the variable chart's part table is current again afterwards.
  const Handle members = theEHH;
  const int32_t remade = gServices.chartClass(kRemakeChartMessage, window, &record);
  theEHH = members;
  if (remade != 0) {
    // The sub-chart keeps its old parts: it gets its old frame back.
    mem::OwnedHandle poly(EndPolyList());
    if (poly.Get() == TableHeader(fresh)->polyList) poly.Release();  // the table frees its own
    gServices.resetPlotFrame(subId, &oldFrame);
    return false;
  }
  if (Handle poly = EndPolyList()) TableHeader(fresh)->polyList = poly;
  // The old table goes only now that its replacement is complete. The element still holds the old
  // handle until its data is set below.
  DeleteATable(window, partTable);
  LargeRect bounds = *frame;
  // The union with the plot frame matters to the next layout, which measures label margins from
  // this rectangle to the frame.
  if (TableLRect(window, fresh, &bounds, false)) UnionLRect(frame, &bounds);
  // Looked up after the remake, once theEHH is the variable chart's table again, so the index
  // refers to the right table.
  ElementRec* e = ElementAt(theEHH, element);
  e->data = owned.Release();
  e->defining = bounds;
  e->bounds = bounds;
  CollectChartData(subId, element, theEHH, fresh);
  ChartDataRec made{};
  // Read afresh after collecting, so the parent and frame are written into the current record at
  // its current offset.
  if (int32_t offset = GetChartData(int16_t(-subId), &made)) {
    made.multiChart = parentId;
    made.plotFrame = *frame;
    SetChartData(subId, offset, &made);
  }
  return true;
}
