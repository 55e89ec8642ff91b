// Rebuilding charts. A chart's parts are never edited in place: the chart
// engine builds a complete new part table and the chart element exchanges
// its old table for it (RebuildChart). Every way into a rebuild comes here:
// one chart after an interactive change (UpdateOne), every chart whose data
// changed (UpdateAll), and a chart that takes a new data selection
// (UpdateOld). A build that fails leaves the chart with its old parts and
// format.
#pragma once

#include <cstdint>
#include <string>

#include "chart/engine/chart_info.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_rebuild.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_call.h"
#include "sheet/sheet_services.h"

extern int16_t ToggleBaseline;
extern int16_t fixedUpProto;   // -1 none
extern LargeRect fixUpRect;

int16_t RebuildChart(ChartDataRec* info);
void SetChartsInfo(WindowRef window, ChartPlaceRec* place, ChartDataRec* info);
int16_t UpdateAll(int16_t rebuild, int16_t axisTitles);
int16_t UpdateOld(int16_t chartId, int16_t gatherFlag, int16_t axisTitles);
void MaybeUpdateGather(int16_t chartId);
// Gives every chart of a multi-chart (owner 0: the chart is the
// multi-chart) the chart's gather; the last list-store result.
int16_t UpdateMultiGathers(int16_t owner, int16_t chartId);
void MoveAChartTo(WindowRef window, Handle table, int16_t element, int32_t newTop, int32_t newLeft, int32_t oldTop,
                  int32_t oldLeft);

// An append of data to a chart, from AppendData until the append window closes.
extern int16_t AppendingData, AppendingNew, AppendingType;
extern WindowRef AppendingWP;
extern uint32_t AppendingSheetToken;
// Takes the user from a chart to its data: the data sheet shown with the
// chart's cells selected (those of its selected data pieces when a handle
// is given for them, else the gather's ranges), and with the open flag the
// append-data window opened.
void AppendData(int16_t chartId, WindowRef source, int16_t isNew, Handle dataRects, int16_t open);
// Appends the cell rectangle (8 bytes) of every selected data piece of the
// chart to the handle; the element loop's last result.
int16_t CollectDataRects(WindowRef window, Handle table, int16_t chartId, ChartKind kind, Handle rects);

// What the rebuild reaches of other subsystems; each may be null.
struct ChartUpdateServices {
  // The cells of the current data sheet as text (tab-separated rows).
  int16_t (*cellsToText)(std::string* out);
  // The bullet items of an appended library chart (kinds 31 and 37) as
  // items of a text sheet; 0 when they were added. Null: no outline.
  int16_t (*buildBulletTextPage)(int16_t chartId);
};
void SetChartUpdateServices(const ChartUpdateServices* services);
const ChartUpdateServices& ChartUpdateServicesNow();
// Calls an entry of the chart update services installed: a missing entry
// does nothing and answers 0, false or null.
template <class Answer, class... Params>
auto CallChartUpdate(Answer (*ChartUpdateServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(ChartUpdateServicesNow(), entry, std::forward<Params>(args)...);
}
// The quality-control layout's remaking of its sub-charts.
void InstallQCLayoutServices();
// Copied elements take their charts' records along; charts become unchart
// placeholders where they cannot.
void InstallChartCopyServices();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void UpdateAll();
void CreateChartData(Handle notebook);

}  // namespace sheet_entry
