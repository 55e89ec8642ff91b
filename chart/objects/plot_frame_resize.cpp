// Plot frames and legends on moves and resizes (see plot_frame_resize.h).
#include "chart/objects/plot_frame_resize.h"
#include "foundation/chart_kinds.h"
#include "chart/objects/table_controls.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/legends.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/format_backup.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/plot_frame.h"
#include "chart/objects/chart_3d_element.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/objects/chart_drags.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_class.h"
#include "chart/objects/chart_rebuild.h"
#include "chart/objects/multi_chart.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/line_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawing/window/draw_undo.h"
#include "foundation/entry_call_if.h"
#include "foundation/uitools.h"
#include "ui/windows/undo.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"

namespace {


// Computes where a chart's stored plot frame and legend frames go when its rectangle changes,
// stores them and has the chart rebuilt. There are two main ways in: a mouse drag on a plot frame
// handle, which maps the frame from old to new, and a fit into a given target, which works out the
// plot frame from the margins around it. Format calls that take no chart number work on the chart
// chosen by SetFormatGlobals, so that call comes first. On the usual path of both, a SavedFrames
// copy is taken before the plot frame changes and put back when the rebuild fails.
constexpr int32_t kLegendRoom = 9216;  // 36 points
// Lengths are in 1/256 of a point: 18 * 256 = 4608.
constexpr int32_t kLegendGap = 4608;   // 18 points
constexpr uint32_t kLegendBeside = 0x80000;
constexpr uint16_t kOptionKey = 0x800;


int32_t Width(const LargeRect& r) { return r.right - r.left; }
int32_t Height(const LargeRect& r) { return r.bottom - r.top; }

// Reads a legend record, found or served from the legend defaults; false
// when it cannot be read.
bool ReadLegend(int16_t item, tLegendInfo* l) {
  // Two results besides 0 still give a usable legend: kChartLegendDefault, where the record is
  // then fetched from the defaults, and -1.
  int16_t err = GetFormat(item, 0, 0, l, sizeof *l);
  if (err == kChartLegendDefault) return GetLegendDefaults(l, item) == 0;
  return err == 0 || err == -1;
}

bool ChartEntry(int16_t chartId, ChartRec* rec) {
  Handle charts = GetChartList();
  return charts && GetListItem(charts, 0, chartId, rec, sizeof *rec) == 0;
}

// Whether the kind's tick labels may turn: the kinds of the template fit.
bool TurnsLabels(ChartKind kind) { return KindHas(kind, kTurnsLabels); }

bool Circular(ChartKind kind) { return KindHas(kind, kRoundFrame); }

}  // namespace

int16_t SetAPlotFrame(int16_t chartId, const LargeRect* frame) {
  ChartRec rec{};
  // The record only proves that the chart exists. The frame itself goes in through SetPlotFrame,
  // which takes no chart number and so needs SetFormatGlobals before it.
  if (!ChartEntry(chartId, &rec)) return 0;
  SetFormatGlobals(chartId);
  SetPlotFrame(*frame);
  return 1;
}

// Starts from an empty record, so nothing of an earlier save survives. Legend frames 1 and 3
// without 2 give legendFlags 1 + 4 = 5. If the plot frame cannot be read, saved stays false and
// RestoreFrames then does nothing, legends included.
int16_t SaveFrames(int16_t chartId, SavedFrames* into) {
  *into = SavedFrames{};
  into->chartId = chartId;
  SetFormatGlobals(chartId);
  for (int16_t n = 1; n <= 3; n++)
    if (GetOneLegendFrame(&into->legend[n - 1], n) == 0) into->legendFlags |= int16_t(1 << (n - 1));
  into->saved = GetAPlotFrame(chartId, &into->plot) != 0;
  return 1;
}

int16_t RestoreFrames(int16_t chartId, SavedFrames* from) {
  if (!from->saved || from->chartId != chartId) return 1;
  // Comes before the legends because it also makes the chart current, which SetOneLegendFrame
  // relies on.
  SetAPlotFrame(chartId, &from->plot);
  for (int16_t n = 1; n <= 3; n++)
    if (from->legendFlags & (1 << (n - 1))) SetOneLegendFrame(&from->legend[n - 1], n);
  // With the bits cleared, a second restore from the same record puts back the plot frame only.
  from->legendFlags = 0;
  return 1;
}

// FixupLegends needs the plot frame from before and after the change, which is why MapPlotFrame
// hands both back.
int16_t MapChartFrame(int16_t chartId, const LargeRect* oldRect, const LargeRect* newRect, int16_t multiPie) {
  LargeRect newFrame{}, oldFrame{};
  MapPlotFrame(chartId, oldRect, newRect, multiPie, &newFrame, &oldFrame);
  FixupLegends(chartId, &oldFrame, &newFrame);
  return 1;
}

int16_t MapPlotFrame(int16_t chartId, const LargeRect* oldRect, const LargeRect* newRect, int16_t multiPie,
                     LargeRect* newFrame, LargeRect* oldFrame) {
  SetFormatGlobals(chartId);
  GetAPlotFrame(chartId, oldFrame);
  *newFrame = *oldFrame;
  // The plot frame follows the change from oldRect to newRect. When oldRect is the plot frame
  // itself, as in Resize2DAxis, the result is simply newRect.
  MapLRect(newFrame, oldRect, newRect);
  SetAPlotFrame(chartId, newFrame);
  MakeChartFormatDirty(chartId);
  // The multi-pie options belong to their kind, which rescales them.
  if (theChartType == kMultiPieKind) {
    if (multiPie) MultiPieClearAutoSuperFrame();
    else MultiPieResizeBound(oldRect, newRect);
  }
  if (IsTableLikeChart(theChartType)) MapTableSizes(oldRect, newRect);
  return 1;
}

// Stores the given frame as it is instead of mapping the old one. The old frame has to be read
// before it is overwritten, since table sizes and legends are placed relative to it.
int16_t ResetPlotFrame(int16_t chartId, const LargeRect* newFrame) {
  SetFormatGlobals(chartId);
  LargeRect old{};
  GetAPlotFrame(chartId, &old);
  SetAPlotFrame(chartId, newFrame);
  if (IsTableLikeChart(theChartType)) MapTableSizes(&old, newFrame);
  return ResetLegends(chartId, &old, newFrame);
}

// Moves legend frame 3, if there is one, and then both standard legends. The result is that of the
// overlay legend alone.
int16_t ResetLegends(int16_t chartId, const LargeRect* oldFrame, const LargeRect* newFrame) {
  SetFormatGlobals(chartId);
  LargeRect third;
  if (GetOneLegendFrame(&third, 3) == 0) {
    ResetALegendRect(&third, oldFrame, newFrame);
    SetOneLegendFrame(&third, 3);
  }
  ResetStandardLegend(chartId, oldFrame, newFrame, kLegendItem);
  return ResetStandardLegend(chartId, oldFrame, newFrame, kOverlayLegendItem);
}

int16_t ResetStandardLegend(int16_t chartId, const LargeRect* oldFrame, const LargeRect* newFrame, int16_t item) {
  SetFormatGlobals(chartId);
  tLegendInfo l{};
  // For a legend that cannot be read, the caller gets GetFormat's own result and nothing is moved.
  if (!ReadLegend(item, &l)) return GetFormat(item, 0, 0, &l, sizeof l);
  // The record holds its place as an offset from the plot frame, so the old frame turns it into a
  // full rectangle: top 1000, offset 200 and height 300 give 1200 to 1500.
  LargeRect frame{oldFrame->top + l.vOffset, oldFrame->left + l.hOffset, 0, 0};
  frame.bottom = frame.top + l.height;
  frame.right = frame.left + l.width;
  ResetALegendRect(&frame, oldFrame, newFrame);
  int16_t part = item == kLegendItem ? kLegendFramePart : kOverlayFramePart;
  return SetLegendRect(chartId, &frame, part, (l.flags & kLegendBeside) ? 0 : 1, &frame);
}

// Moves a legend with its plot frame and keeps its size. Outside the frame it keeps its distance
// to the edge it lies beyond, and its place along that edge is scaled; overlapping the frame, its
// centre is mapped.
void ResetALegendRect(LargeRect* l, const LargeRect* o, const LargeRect* n) {
  const int32_t w = Width(*l), h = Height(*l);
  auto scaleV = [&](int32_t d) {
    // The product needs 64 bits: two lengths of 700 points are 179200 units each, and their
    // product is far beyond 32 bits. An old frame of no height leaves the distance unscaled
    // instead of dividing by zero.
    return Height(*o) ? int32_t(int64_t(d) * Height(*n) / Height(*o)) : d;
  };
  auto scaleH = [&](int32_t d) { return Width(*o) ? int32_t(int64_t(d) * Width(*n) / Width(*o)) : d; };
  // Touching an edge counts as outside. This test comes before the one for above and below, so a
  // legend off a corner is treated as lying beside the frame.
  if (l->left >= o->right || l->right <= o->left) {
    if (l->left >= o->right) {
      // With the old right edge at 1000, a legend at 1100 and the new edge at 1500, the legend
      // lands at 1600, still 100 away.
      l->left = n->right + (l->left - o->right);
    } else {
      // The legend's right edge keeps the gap: old left 100, legend 20 to 80, new left 50 give 50
      // - 20 - 60 = -30, so it ends at 30.
      l->left = n->left + (l->right - o->left) - w;
    }
    l->top = n->top + scaleV(l->top - o->top);
  } else if (l->top >= o->bottom || l->bottom <= o->top) {
    int32_t centre = l->left + w / 2;
    if (l->top >= o->bottom)
      l->top = n->bottom + (l->top - o->bottom);
    else
      l->top = n->top + (l->bottom - o->top) - h;
    // Along the edge the centre is scaled, not the left side, so a legend centred under the plot
    // stays centred at the new width.
    l->left = n->left + scaleH(centre - o->left) - w / 2;
  } else {
    LargePoint c{l->top + h / 2, l->left + w / 2};
    MapLPoint(&c, o, n);
    l->top = c.v - h / 2;
    l->left = c.h - w / 2;
  }
  // Only the top left corner was moved above, so the other two edges are rebuilt from the size
  // noted at the start.
  l->bottom = l->top + h;
  l->right = l->left + w;
}

// Answers for the chart whose format is current. Unlike ReadLegend, it takes only a result of 0 as
// a record, so -1 means no special legend here.
int16_t SpecialLegendOn() {
  uint8_t buffer[68] = {};
  uint32_t first = 0;
  switch (theChartType) {
    case kBubbleKind:
      if (GetFormat(150, 0, 0, buffer, 64) != 0) return 0;
      // The sense is reversed from the cases below: a set bit turns the legend off.
      return (buffer[22] & 0x10) ? 0 : 1;
    case kXYVectorKind: case kRTVectorKind: {
      if (GetFormat(280, 0, 0, buffer, 32) != 0) return 0;
      int16_t mode;
      std::memcpy(&first, buffer, 4);
      std::memcpy(&mode, buffer + 4, 2);
      // Both conditions must hold; mode 3 without the low bit gives 0.
      return mode == 3 && (first & 0x1) ? 1 : 0;
    }
    case kWhiskerKind: case kCandleKind: case kVolumeWhiskerKind:
      if (GetFormat(282, 0, 0, buffer, 68) != 0) return 0;
      std::memcpy(&first, buffer, 4);
      return (first & 0x4) ? 1 : 0;
    case kNoChartKind: case kBarKind: case kColumnKind: case kLineKind: case kAreaKind: case k3DColumnKind:
    case k3DLineKind: case k3DRibbonKind: case k3DWireFrameKind: case kScatterKind: case kHiLoKind: case kPieKind:
    case kReservedKind12: case kReservedKind13: case kStepKind: case kReservedKind15: case k3DScatterKind:
    case kStackedBarKind: case kStackedColumnKind: case kStackedPieKind: case kRangeKind: case kTimeLineKind:
    case kPolarKind: case k3DScatterLineKind: case kXYZContourLineKind: case kXYZSurfaceLineKind:
    case kScatter1XnYKind: case kScatterLineKind: case kScatterLine1XnYKind: case kXYZSurfaceFillKind:
    case kTernaryKind: case kOrgKind: case kXYZContourFillKind: case kContourLineKind: case kSurfaceLineKind:
    case kSurfaceFillKind: case kContourFillKind: case kBulletKind: case kMultiPieKind: case kTable2Kind:
    case kSpiderKind: case kTernary2Kind: case kVectorKind: case kMatrixSingleKind: case kMatrixMultipleKind:
    case kHistogramKind: case kProbabilityKind: case kXYProbabilityKind: case kBoxKind: case kParetoKind:
    case kOgiveKind: case kQCVariableKind: case kQCXBarKind: case kQCRSKind: case kQCPKind: case kQCUCKind:
    case kSurvivalKind: case kXYColumnKind: case kColumnSegmentationKind: case kBarSegmentationKind:
    case kStackedColumnSegmentationKind: case kStackedBarSegmentationKind: case kWaterfallKind: case kCakeKind:
    case kStackedCakeKind: case kFloatingColumnKind: case kFloatingBarKind: case kFloatingStackedColumnKind:
    case kFloatingStackedBarKind: case kIntensityScatterKind: case kPairedIntensityScatterKind: case kReservedKind77:
    case kReservedKind78: return 0;
  }
  return 0;  // a number that names no kind
}

// Reads the current chart's format, so SetFormatGlobals must have run for it. A label part of 0
// tells the caller that the kind has no labels to fit; square is set whether or not it has.
void SetAxisInfo(ChartKind kind, int16_t* labelPart, int16_t* axis, int16_t* square) {
  *square = Circular(kind) ? 1 : 0;
  *labelPart = 0;
  *axis = 0;
  if (!TurnsLabels(kind)) return;
  *axis = 3;
  Axis a{};
  GetFormat(-2, 3, 0, &a, sizeof a);
  *labelPart = (a.options & kAxisValue) ? 44 : (a.options & kAxisSeries) ? 69 : 43;
}

// Matches a part id in either sign and returns how many parts have it. With no match the
// rectangles are empty and number is left untouched, so the caller presets it.
int16_t FindChartElements(WindowRef, Handle parts, LargeRect* unionOut, int16_t partId, LargeRect* tallest,
                          LargeRect* widest, int16_t* number) {
  *unionOut = *tallest = *widest = LargeRect{};
  int16_t count = 0;
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return 0;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    const ElementRec* p = ElementAt(parts, n);
    if (p->partId != partId && p->partId != -partId) continue;
    // The first match starts the union; joining it to the empty rectangle instead would stretch
    // the result to the origin.
    if (count++ == 0) {
      *unionOut = p->bounds;
      *number = n;
    } else {
      UnionLRect(&p->bounds, unionOut);
    }
    // Only a strictly larger part replaces the choice, so among equals the first in the list
    // stays.
    if (Height(p->bounds) > Height(*tallest)) *tallest = p->bounds;
    if (Width(p->bounds) > Width(*widest)) *widest = p->bounds;
  }
  return count;
}

// Depends on the current chart's kind and general flags: switched axes count just like the bar
// kinds named here.
int16_t IsLinkBarDirection() {
  return theChartType == kBarKind || theChartType == kStackedBarKind || theChartType == kFloatingStackedBarKind ||
                 (theGeneral.flags & kGeneralAxesSwitched)
             ? 1
             : 0;
}

// For a new plot frame taller than wide, moves legends from beside the plot to below it: the plot
// gains their width and gives up height. It places them by the old element and plot, because
// ResetPlotFrame later carries them over to the new frame.
void AdjustLegendFrames(int16_t chartId, const LargeRect* c, const LargeRect*, const LargeRect* p, LargeRect* n,
                        int32_t extra) {
  if (Width(*n) >= Height(*n)) return;
  SetFormatGlobals(chartId);
  tLegendInfo legends[2]{};
  // 0 is no legend, 1 one that is not beside the plot, 2 one that is.
  int16_t state[3] = {0, 0, 0};
  const int16_t items[2] = {kLegendItem, kOverlayLegendItem};
  for (int i = 0; i < 2; i++)
    if (ReadLegend(items[i], &legends[i]))
      state[i] = (legends[i].flags & kLegendBeside) ? 2 : 1;
  LargeRect third{};
  // Legend frame 3 is judged by position, as a bare rectangle has no flag for it.
  if (SpecialLegendOn() && GetOneLegendFrame(&third, 3) == 0) state[2] = third.left > p->right ? 2 : 1;
  // One legend that is not beside the plot leaves the whole layout as it was.
  for (int16_t s : state)
    if (s == 1) return;
  int32_t room = 0;
  bool any = false;
  // The legends share one strip beside the plot, so the widest counts and not the sum: widths 5000
  // and 8000 free 8000 + 9216 = 17216.
  for (int i = 0; i < 2; i++)
    if (state[i]) room = std::max(room, legends[i].width + kLegendRoom), any = true;
  if (state[2]) room = std::max(room, Width(third) + kLegendRoom), any = true;
  const int32_t w = Width(*n) + room;
  int32_t used = any ? extra : 0;
  for (int i = 0; i < 2; i++) {
    if (state[i] != 2) continue;
    const tLegendInfo& l = legends[i];
    // Records from a document may hold no series or no width: one entry,
    // one column.
    int32_t k = std::max<int32_t>(1, l.last - l.first + 1);
    int32_t entryHeight = l.height / k;
    int32_t columns = l.width > 0 ? std::max<int32_t>(1, w / l.width) : 1;
    // Rounds up so that a part-filled row still gets its height: 7 entries in 3 columns take (7 +
    // 2) / 3 = 3 rows.
    int32_t rows = (k + columns - 1) / columns;
    LargeRect frame;
    frame.left = (p->left + p->right) / 2 - w / 2;
    frame.right = frame.left + w;
    frame.top = c->bottom + used + kLegendGap;
    frame.bottom = frame.top + rows * entryHeight;
    LargeRect old = l.frame;
    SetLegendRect(chartId, &frame, i == 0 ? kLegendFramePart : kOverlayFramePart, 1, &old);
    // The next legend starts below this one: after a block of 3000 it begins at 3000 + 4608 + 4608
    // under the element.
    used += rows * entryHeight + kLegendGap;
  }
  if (state[2] == 2) {
    int32_t h = Height(third), wd = Width(third);
    // Legend frame 3 keeps its size and lines up with the plot's left side instead of being laid
    // out again in columns.
    third.left = n->left;
    third.top = c->bottom + used + kLegendGap;
    third.right = third.left + wd;
    third.bottom = third.top + h;
    SetOneLegendFrame(&third, 3);
    used += h + kLegendGap;
  }
  n->right += room;
  n->bottom -= used;
}

int16_t Resize2DAxis(WindowRef window, Handle table, int16_t element, int32_t v, int32_t h) {
  ElementRec* e = ElementAt(table, element);
  if (!e) return 1;
  const ChartKind kind = ChartKindOrNone(e->category);
  const int16_t chartId = e->seriesId;
  if (kind == kBulletKind || kind == kOrgKind || kind == kTable2Kind || kind == kMatrixSingleKind) return 1;
  const LargePoint click{v, h};
  if (kind == kMultiPieKind) {
    // The target frame's corners are tried before the plot frame's, since a press there can mean
    // either.
    if (const ElementRec* p = ElementAt(e->data, FindTargetFrame(window, e->data))) {
      bool corner = CheckHandle(window, click, LargePoint{p->bounds.top, p->bounds.left}) ||
                    CheckHandle(window, click, LargePoint{p->bounds.bottom, p->bounds.right});
      // Where the multi-pie drag changes nothing the corner resizes the plot frame.
      if (corner && ModifyMultiPie(window, e->data, FindTargetFrame(window, e->data), v, h))
        return 0;
    }
  }
  if (kind == kBubbleKind || kind == kXYVectorKind) {
    int16_t bubble = FindBigBubble(window, e->data);
    if (const ElementRec* p = ElementAt(e->data, bubble);
        p && CheckHandle(window, click, LargePoint{p->defining.bottom, p->defining.right}) &&
        ModifyBigBubble(window, e->data, bubble, v, h))
      return 0;
  }
  // Each drag keeps its own copy, taken before tracking, for the case that the rebuild fails.
  SavedFrames saved;
  SaveFrames(chartId, &saved);
  LargeRect plot;
  if (!GetAPlotFrame(chartId, &plot)) return 1;
  const bool topLeft = CheckHandle(window, click, LargePoint{plot.top, plot.left});
  // Only the top left and bottom right corners act as handles; a press elsewhere goes back to the
  // caller.
  if (!topLeft && !CheckHandle(window, click, LargePoint{plot.bottom, plot.right})) return 1;
  TrackerRec t;
  NewTrackerObject(&t);
  LargePoint start = click;
  // Snapping applies to the start of the drag only and comes after the handle tests, which need
  // the point as pressed. The Option key leaves it off.
  if (!(GetModKeys() & kOptionKey)) LargeToGrid(window, &start);
  t.previousPoint = t.currentPoint = t.startPoint = start;
  if (kind == kTimeLineKind) {
    t.feedback.kind = kKindLine;
    t.feedback.classProc = procs::RefOf(LineClass);
    t.handle = topLeft ? kCreateTopLeft : kCreateBottomRight;
  } else {
    t.feedback.kind = kKindRect;
    t.feedback.classProc = procs::RefOf(RectClass);
    // The half of the frame that was pressed decides: in a frame from 100 to 300, a press at 290
    // is below the middle, 200, and pulls the bottom right.
    t.handle = v > (plot.top + plot.bottom) / 2 ? kPullBottomRight : kPullTopLeft;
    uint8_t vector[32] = {};
    uint32_t first = 0;
    SetFormatGlobals(chartId);
    if ((kind == kVectorKind || kind == kRTVectorKind) && GetFormat(280, 0, 0, vector, sizeof vector) == 0) {
      std::memcpy(&first, vector, 4);
      if (first & 0x4) {
        t.proportional = 1;
        // A proportional drag also gets the untouched frame as its starting bounds.
        t.starting.bounds = plot;
      }
    }
  }
  t.feedback.bounds = t.feedback.defining = plot;
  t.previousRect = t.rect = plot;
  // A drag that comes to nothing still used up the click, so the answer is 0 and the format is
  // unchanged.
  if (!TrackMouse(window, &t)) return 0;
  LargeRect frame = kind == kTimeLineKind ? t.rect : t.feedback.defining;
  // Pulling a corner past the opposite one turns the rectangle inside out; it is put in order
  // before anything is mapped to it.
  NormalLRect(&frame);
  // Undo and the format backup must be taken while the old format still stands, that is, before
  // MapChartFrame.
  SaveDrawUndo(window, kUndoChart);
  SaveBackupFormat(chartId);
  MapChartFrame(chartId, &plot, &frame, 1);
  if (ChartShow(window, chartId)) {
    // Looked up again, because the record pointer from before the rebuild may no longer hold. For
    // a linked chart, partId is the number of the other chart, which is redrawn too.
    ElementRec* now = ElementAt(table, element);
    if (now && (now->flags & kChartLinked) && ChartKindOrNone(now->category) != kTable2Kind)
      ChartShow(window, now->partId);
  } else {
    CommitUndo(window);
    RestoreFrames(chartId, &saved);
  }
  DeleteFormatBackup();
  return 0;
}

// Fits the whole element, labels and legends included, into target. Here c is the present bounds,
// t the target, p the present plot frame and n the new one, which the steps below correct before
// it is stored. Returns 0 when the frame gets too small or the rebuild fails.
int16_t ResizeChartForTemplate(WindowRef window, Handle table, int16_t element, const LargeRect* target) {
  ElementRec* e = ElementAt(table, element);
  if (!e) return 0;
  const int16_t chartId = e->seriesId;
  SetFormatGlobals(chartId);
  // A kind that lays its parts out itself is given the frame at once.
  if (ResizePartsProc resize = ResizeParts(theChartType)) {
    ResetPlotFrame(chartId, target);
    // The kind's procedure receives only an element number, so the parts table is set for it
    // beforehand.
    theEHH = e->data;
    const int16_t result = resize(element);
    UpdateMultiChartBounds(window, table, element);
    return result;
  }
  // A linked pair is fitted as one, so the other chart's bounds are joined in.
  LargeRect c = e->bounds;
  bool linked = (e->flags & kChartLinked) != 0;
  ChartPlaceRec other{};
  if (linked && FindAttachedChart(window, e->partId, &other))
    if (const ElementRec* o = ElementAt(other.table, other.elementNumber)) UnionLRect(&o->bounds, &c);
  const LargeRect t = *target;
  if (std::memcmp(&t, &c, sizeof t) == 0) return 1;
  LargeRect p = t;
  if (e->kind == kKindChart) GetAPlotFrame(chartId, &p);
  // Each plot edge moves as far as the element's edge, which keeps the margins: element 0 to 1000,
  // plot 200 to 900 and target 0 to 600 give a plot from 200 to 500.
  LargeRect n{p.top + t.top - c.top, p.left + t.left - c.left, p.bottom + t.bottom - c.bottom,
              p.right + t.right - c.right};
  // Margins larger than the target turn the frame over: in the example above, a target of 250
  // would put the bottom at 150, above the top at 200.
  if (n.right < n.left || n.top > n.bottom) {
    OKAlert(kFrameTooSmallAlert);
    return 0;
  }
  int16_t labelPart = 0, axis = 0, square = 0;
  SetAxisInfo(theChartType, &labelPart, &axis, &square);
  if ((e->kind == kKindChart || e->kind == kKindMultiChart) && labelPart) {
    LargeRect all, tallest, widest;
    int16_t first = -1;
    int16_t count = FindChartElements(window, e->data, &all, labelPart, &tallest, &widest, &first);
    uint8_t options[24] = {};
    int16_t err = count > 0 ? GetFormat(-98, axis, 0, options, sizeof options) : 1;
    int16_t placement;
    std::memcpy(&placement, options + 6, 2);
    if (count > 0 && (err == 0 || err == -1) && placement == 5) {
      uint32_t flags;
      std::memcpy(&flags, options, 4);
      Axis a{};
      GetFormat(-2, axis, 0, &a, sizeof a);
      // The far side: where the axis itself stands there, or as asked.
      bool far = (flags & 0x4) ? (a.options & kAxisOmega) != 0 : (flags & 0x1) != 0;
      // The width each label gets; count is above zero here.
      int32_t room = (n.right - n.left) / count;
      const ElementRec* label = ElementAt(e->data, first);
      bool turned = label && (label->flags & 0x40);
      int32_t d = 0;
      // Labels about to turn need more depth by the widest one's width less its height: 3000 by
      // 800 gives 2200. Labels turning back release the depth in the same way, so d is then
      // applied with the opposite sign.
      if (!turned && room < Height(tallest)) d = Width(widest) - Height(widest);
      if (turned && room > Width(widest)) d = Height(tallest) - Width(tallest);
      if (far) {
        n.top += turned ? -d : d;
      } else {
        n.bottom -= turned ? -d : d;
        // The element's bottom moves along with the labels, since AdjustLegendFrames measures from
        // it.
        c.bottom += turned ? -d : d;
      }
    }
  }
  if (!linked || IsLinkBarDirection()) AdjustLegendFrames(chartId, &c, &t, &p, &n, 0);
  // Round kinds get a square, centred in the frame: 1000 by 600 loses 200 on the left and on the
  // right.
  if (square) {
    int32_t w = Width(n), h = Height(n);
    if (w >= h) {
      n.left += (w - h) / 2;
      n.right -= (w - h) / 2;
    } else {
      n.top += (h - w) / 2;
      n.bottom -= (h - w) / 2;
    }
  }
  if (e->kind != kKindChart && e->kind != kKindMultiChart) {
    // A three-dimensional box is moved and scaled into the frame, then built again.
    New3DResize(window, e, &c, &t);
    UpdateOne(window, chartId, 0);
    return 1;
  }
  theChartID = -1;
  SavedFrames saved;
  SaveFrames(chartId, &saved);
  ResetPlotFrame(chartId, &n);
  int16_t result = UpdateOne(window, chartId, 0);
  if (!result) {
    RestoreFrames(chartId, &saved);
  } else if (linked) {
    ElementRec* now = ElementAt(table, element);
    if (now && ChartKindOrNone(now->category) != kTable2Kind) UpdateOne(window, now->partId, 0);
  }
  return result;
}

// Takes the first part with id -2 and gives its defining corners, bottom right first. Without such
// a part both points stay as the caller set them, and the result is 1 all the same.
int16_t FindAxisEnd(WindowRef, Handle parts, LargePoint* first, LargePoint* second) {
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return 1;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    const ElementRec* p = ElementAt(parts, n);
    if (p->partId != -2) continue;
    *first = {p->defining.bottom, p->defining.right};
    *second = {p->defining.top, p->defining.left};
    break;
  }
  return 1;
}

namespace {
// Walks the parts in list order and returns the first match, or -1 when there is none or no table.
int16_t FirstPart(Handle parts, int16_t partId, int16_t series, int16_t category, bool anyCategory) {
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return -1;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    const ElementRec* p = ElementAt(parts, n);
    if (p->partId == partId && p->seriesId == series && (anyCategory || p->category == category)) return n;
  }
  return -1;
}
}  // namespace

int16_t FindTargetFrame(WindowRef, Handle parts) { return FirstPart(parts, -146, 1, 1, false); }

int16_t FindBigBubble(WindowRef, Handle parts) {
  // The size-scale series belongs to the bubble kinds; without them the
  // size legend's own part marks the bubble.
  return FirstPart(parts, -2, 5, 0, true);
}

// Offsets the parts that belong to one legend, chosen by part id and, for some ids, by series.
int16_t MoveALegend(WindowRef window, Handle parts, int32_t dh, int32_t dv, int16_t firstSeries, int16_t lastSeries,
                    int16_t legend) {
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return 1;
  const bool intensity = theChartType == kIntensityScatterKind || theChartType == kPairedIntensityScatterKind;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* e = ElementAt(parts, n);
    if (e->flags & 0x80) continue;
    int16_t p = int16_t(e->partId < 0 ? -e->partId : e->partId);
    bool belongs = false;
    switch (p) {
      case 38: case 39: case 40: case 46: belongs = e->seriesId >= firstSeries && e->seriesId <= lastSeries; break;
      case 41: belongs = legend == 41; break;
      case 88: case 106: belongs = true; break;
      case 118: belongs = legend == 118; break;
      case 236: case 238: case 242: belongs = legend == 237 || legend == 238; break;
      case 237: belongs = legend == 237; break;
      case 286: case 288: case 292: belongs = legend == 286; break;
      case 287: case 289: case 290: case 291: belongs = legend == 287; break;
      // These ids count only with series 5 and category 0; other parts with the same ids stay
      // where they are.
      case 2: case 5: case 6: case 44:
        belongs = (legend == 118 || legend == 237 || legend == 238) && e->seriesId == 5 && e->category == 0;
        break;
      default: break;
    }
    // In the intensity kinds this flag splits the parts between legends 118 and 41, and that holds
    // even for ids accepted for every legend above.
    if (belongs && intensity) belongs = (e->flags & 0x20000000) ? legend == 118 : legend == 41;
    if (!belongs) continue;
    // Each part moves through its own class, points and all.
    TrackerRec t{};
    // The current point carries the distance to move, vertical first, and not a position.
    t.currentPoint = LargePoint{dv, dh};
    TrackerMessageRecord r{&t, parts, n, LargePoint{0, 0}};
    SendElementMessage(e, kMsgOffset, window, intptr_t(&r));
  }
  return 1;
}
