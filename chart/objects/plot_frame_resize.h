// Plot frames and legends when a chart element moves or is resized. The
// parts of a chart are rebuilt from its format, so what a move or resize
// changes is the stored plot frame (in the chart's ChartRec) and the stored
// legend frames; these routines compute the new ones from the old and new
// element rectangles, save and restore them around a rebuild that may fail,
// and fit a new chart into a given frame.
#pragma once

#include <cstdint>

#include "chart/axes/legend_follow.h"
#include "chart/objects/chart_undo.h"

#include "drawkit/element_table.h"
#include "foundation/chart_kinds.h"

constexpr int16_t kFrameTooSmallAlert = 8012;

// The frames saved around a change: the plot frame and legend frames 1 to 3
// with a bit per legend frame that existed. Each caller keeps its own, so a
// nested save cannot overwrite an outer one.
struct SavedFrames {
  int16_t chartId = 0;
  LargeRect plot{};
  LargeRect legend[3]{};
  int16_t legendFlags = 0;  // bit n-1: legend frame n existed
  bool saved = false;
};

// GetAPlotFrame is the drawing window's (chart/objects/chart_undo.h).
int16_t SetAPlotFrame(int16_t chartId, const LargeRect* frame);
int16_t SaveFrames(int16_t chartId, SavedFrames* into);
int16_t RestoreFrames(int16_t chartId, SavedFrames* from);
int16_t MapChartFrame(int16_t chartId, const LargeRect* oldRect, const LargeRect* newRect, int16_t multiPie);
int16_t MapPlotFrame(int16_t chartId, const LargeRect* oldRect, const LargeRect* newRect, int16_t multiPie,
                     LargeRect* newFrame, LargeRect* oldFrame);
int16_t ResetPlotFrame(int16_t chartId, const LargeRect* newFrame);
int16_t ResetLegends(int16_t chartId, const LargeRect* oldFrame, const LargeRect* newFrame);
int16_t ResetStandardLegend(int16_t chartId, const LargeRect* oldFrame, const LargeRect* newFrame, int16_t item);
void ResetALegendRect(LargeRect* legend, const LargeRect* oldFrame, const LargeRect* newFrame);
int16_t SpecialLegendOn();
// A press on a selected chart's plot-frame handle drags the plot frame;
// 0 when the click was handled here, 1 when the caller resizes as usual.
int16_t Resize2DAxis(WindowRef window, Handle table, int16_t element, int32_t v, int32_t h);
int16_t ResizeChartForTemplate(WindowRef window, Handle table, int16_t element, const LargeRect* target);
void SetAxisInfo(ChartKind kind, int16_t* labelPart, int16_t* axis, int16_t* square);
int16_t FindChartElements(WindowRef window, Handle parts, LargeRect* unionOut, int16_t partId, LargeRect* tallest,
                          LargeRect* widest, int16_t* number);
int16_t IsLinkBarDirection();
void AdjustLegendFrames(int16_t chartId, const LargeRect* element, const LargeRect* target, const LargeRect* plot,
                        LargeRect* newPlot, int32_t extraHeight);
int16_t FindAxisEnd(WindowRef window, Handle parts, LargePoint* first, LargePoint* second);
int16_t FindTargetFrame(WindowRef window, Handle parts);
int16_t FindBigBubble(WindowRef window, Handle parts);
int16_t MoveALegend(WindowRef window, Handle parts, int32_t dh, int32_t dv, int16_t firstSeries, int16_t lastSeries,
                    int16_t legend);
