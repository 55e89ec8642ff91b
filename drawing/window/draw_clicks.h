// Clicks and mouse movement in a drawing window, and the arrow tool's
// selection: handles, hits, Shift toggles, the marquee and the selection
// of everything inside a rectangle.
//
// Drags of the selection go through an installable entry; without one the
// selection is dragged within its own page (drag_move.h).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"

enum : int16_t {
  kToolArrow = 0, kToolPolygon = 9, kToolMagnify = 32, kToolText = 34, kToolFreehand = 39,
  kToolEyedropper = 44, kToolBucket = 45, kToolBlend = 46, kToolShadow = 47,
};

// Set by Paste of text while it clicks with the text tool: the new text
// element opens its editor with the clipboard pasted.
extern bool TextClickPastes;

// Drags the selected elements of a table from the click; non-zero when
// they were dragged. Null: the drag within the page.
typedef int16_t (*DragElementsProc)(WindowRef window, Handle table, LargePoint click, WindowClickParams* record);
void SetDragElementsProc(DragElementsProc proc);
bool DragElementsProcInstalled();

// What a click leaves to the template layer when it turned a placeholder
// into the start of a chart: the chart made in its place. Null: nothing.
typedef void (*PlaceholderFollowUpProc)(WindowRef window);
void SetPlaceholderFollowUpProc(PlaceholderFollowUpProc proc);
bool PlaceholderFollowUpProcInstalled();

// What the chart subsystem does in drawing windows: a chart selected by an
// arrow click becomes the window's selected chart, a further click on it (not
// rotated) is a click inside the chart, a press on a handle of a selected
// chart may drag its plot frame (0 when it did), and the charts follow the
// window's view in (with the class of the view left) and out, and the arrow
// tool's mouse shows the value label under it. Null: charts are selected,
// dragged and resized as any element, views change alone and no value is
// shown.
struct ChartWindowServices {
  void (*selectChart)(WindowRef window, Handle table, int16_t n);
  // The window's selected chart forgotten, with its piece and table controls.
  void (*clearSelectedChart)(WindowRef window);
  int16_t (*clickChart)(WindowRef window, Handle table, int32_t v, int32_t h, WindowClickParams* click);
  int16_t (*resizePlotFrame)(WindowRef window, Handle table, int16_t n, int32_t v, int32_t h);
  void (*viewIn)(WindowRef window, intptr_t leftClass);
  void (*viewOut)(WindowRef window);
  void (*showValueUnderMouse)(WindowRef window, Point local);
  // The chart side of undo (null: charts take no part in undo): a copy of a
  // chart's format list, the exchange of it with a saved one, and the
  // chart's plot frame read and written.
  Handle (*saveChartsFormat)(int16_t chartId);
  int16_t (*swapChartsFormats)(int16_t chartId, Handle* old, Handle replacement, bool dirty);
  bool (*getAPlotFrame)(int16_t chartId, LargeRect* frame);
  bool (*writeChartPlotFrame)(int16_t chartId, const LargeRect& frame);
  // Duplicate: the current chart forgotten before the copies are placed, and
  // the copied charts' records made to name their new elements (null: the
  // copies keep their records as they are).
  void (*forgetCurrentChart)();
  void (*verifyChartData)(WindowRef window, Handle table);
  // The chart of the open append-data window, which Clear spares (-1 none).
  int16_t (*appendingChartId)();
  // A new chart whose frame the user drags out on the page: whether one is
  // awaited, and the making of it in the dragged frame (null: the chart's
  // own frame with its top-left at the click). 0 when it was not made.
  bool (*awaitingChartFrame)();
  int16_t (*makeChartInFrame)(WindowRef window, const LargeRect* dragged, LargePoint click);
  // The chart rebuilt with its baseline flag turned over (null: the key does nothing).
  void (*toggleBaseline)(WindowRef window, int16_t chartId);
};
void SetChartWindowServices(const ChartWindowServices* services);  // null removes them
const ChartWindowServices& ChartWindowServicesNow();
// Calls an entry of the chart window services installed: a missing entry does nothing and
// answers 0, false or null.
template <class Proc, class... Args>
auto CallChartWindow(Proc ChartWindowServices::*entry, Args&&... args) {
  return CallEntry(ChartWindowServicesNow(), entry, std::forward<Args>(args)...);
}

int32_t ClickProc(WindowRef window, WindowClickParams* click);
int32_t MouseMovedProc(WindowRef window, intptr_t globalPoint);

bool IsSpecialTool(int16_t tool);
int16_t ClickOn(WindowRef window, WindowClickParams* click);
int16_t CheckHilited(WindowRef window, Handle table, LargePoint point);
void ChangeSelection(WindowRef window, LargePoint point, int16_t element);
void SelectNewOne(WindowRef window, Handle table, int16_t n);
int16_t DragSelection(WindowRef window, LargePoint point, WindowClickParams* click);
int16_t DragElements(WindowRef window, Handle table, LargePoint point, WindowClickParams* click);
// The rubber band from the local point while the button is down: 1 and
// the normalised rectangle when the mouse moved.
int16_t DragRect(WindowRef window, LargeRect* out, Point start);
// A rectangle moved whole from the large start point (snapped to the grid
// unless noGrid or Option), afterSize called at each step (it may hold the
// rectangle in): 1 and the moved rectangle when the mouse moved it.
int16_t DragARect(WindowRef window, LargeRect* r, LargePoint start, int16_t noGrid, TrackerResizeHook afterSize);
// A rectangle resized from the corner of the quadrant holding the start
// point, in the constraint mode (kTrackSquare keeps it square), the start
// snapped only when snap is set: 1 and the new rectangle when it changed.
int16_t SizeARect(WindowRef window, LargeRect* r, LargePoint start, int16_t mode, int16_t snap);
int16_t DragAround(WindowRef window, Point local);
int16_t SectATable(WindowRef window, Handle table, const LargeRect* r);
int16_t TopElement(WindowRef window, LargePoint point);
