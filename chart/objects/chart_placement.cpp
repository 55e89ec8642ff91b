// Where a new chart goes: creation's window measures, the new-chart grid, the
// plot frame of the chart just made, and the quick-chart menu's hooks.
#include "chart/objects/chart_placement.h"

#include <algorithm>

#include "chart/engine/chart_creation.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_undo.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drag_move.h"
#include "drawkit/poly_builder.h"
#include "drawkit/table_edit.h"
#include "foundation/screenutils.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int32_t kPoint = 256;

// The plot frame of the chart just made, for the parts that take it as
// their bounds; 0 when that chart has none.
int16_t JustMadePlotFrame(LargeRect* frame) { return GetAPlotFrame(justMadeChartID, frame) ? 1 : 0; }

}  // namespace

namespace chart_creation_entry {

LargePoint ViewOrigin(WindowRef window) {
  const WStateData* s = window ? WindowStatePtr(window) : nullptr;
  return s ? LargePoint{s->originV, s->originH} : LargePoint{0, 0};
}

bool FrontIsDrawing() {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return false;
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  return front.id > 0 && front.kind == kTokenDrawing;
}

void ChooseAppendData() { CheckForChartAppend(1); }

}  // namespace chart_creation_entry

int16_t ChartAvailableHeight(WindowRef window) {
  Rect bounds{};
  QPGetAvailableWindowPositioningBounds(0, window, &bounds);
  int height = bounds.bottom - bounds.top;
  if (window) {
    const Rect port = win::GetWindowPortBounds(window);
    height = std::max(height, port.bottom - port.top);
  }
  return int16_t(std::min(height, 32767));
}

void SpecialMove(WindowRef window, Handle table) {
  LargeRect bounds{};
  if (!TableLRect(window, table, &bounds, true)) return;
  const WStateData* s = WindowStatePtr(window);
  // The page is the grid's cell: one chart to a page, ten pages to a row.
  const int32_t cellHeight = s ? s->pageHeight : 0, cellWidth = s ? s->pageWidth : 0;
  const int32_t top = (NumChartToPlot / 10) * cellHeight, left = (NumChartToPlot % 10) * cellWidth;
  int32_t v = top + 72 * kPoint, h = left + 72 * kPoint;
  if (NewChartsToPlot != 1) {
    const int32_t height = bounds.bottom - bounds.top, width = bounds.right - bounds.left;
    v = height < cellHeight ? top + (cellHeight - height) / 2 : top;
    h = width < cellWidth ? left + (cellWidth - width) / 2 : left;
  }
  TableTo(window, table, true, v, h);
}

void InstallChartPlacement() {
  SetJustMadePlotFrameProc(JustMadePlotFrame);
}
