// Chart creation: a chart request (a chart-template descriptor held in the
// request globals) becomes a new chart id with its chart-list entry, its
// default format list, its gather and plot frame, and a chart element made
// by the chart element classes, which own the element table, the element
// and its installation in the drawing window (installed entries below).
#pragma once

#include <cstdint>

#include "drawing/window/draw_update.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/options_3d.h"
#include "chart/engine/template_desc.h"
#include "platform/memory/memory.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_call.h"

typedef uint32_t WindowRef;

enum : uint8_t {
  kTemplateFromLibrary = 0x2,  // source flags
  kTemplateCustom = 4,         // type: a whole drawing made by the user
};
enum : uint16_t {
  kPlotAtOnce = 0x1,      // NewChartToPlotOptions: generate without drawing the frame
  kPlotWholeSheet = 0x2,  // gather the whole sheet
  kPlotOwnData = 0x8,     // a custom template brings its own data
};
constexpr int16_t kQuickCharts = 10;
constexpr int16_t kLibraryChartUnreadable = 17;
constexpr int16_t kLibraryChartAlert = 82;
constexpr int16_t kSilentError = 32765;
constexpr int32_t k3dOptionsSize = sizeof(tOptions3d);
constexpr int16_t k3dOptionsItem = kOptions3dItem;

// The three texts of the piece limit's message (151): what the chart
// needs ("at least 95,997", or "more than 32,000" where its build met the
// limit uncounted), its categories and its series, grouped as alerts write
// numbers.
void PieceCounts(unsigned char counts[3][256]);
// The alert of a chart whose pieces outnumber a chart's part table.
void SayTooManyPieces();
// Gives ShowError the telling of chart errors: a chart's refusal names the
// current chart's kind and what it needs.
void InstallChartErrorMessages();
// The words of the refusal of a chart of that kind for that error: the
// message, the kind's name as the gallery gives it (^1) and what the kind
// needs or the reason (^2). False for an error that is not told.
bool ChartRefusalParts(ChartKind kind, int16_t err, int16_t* message, unsigned char name[256],
                       unsigned char detail[256]);
extern TemplateDesc NewChartToPlot;
extern uint16_t NewChartToPlotOptions;
extern int16_t NewChartsToPlot;
extern int16_t NumChartToPlot;
extern LargeRect NewChartsPlotFrame;
extern Handle NewCharts3dOptions;
// ProtoChartToUse, the element number of the drawing's chart prototype that
// the next chart replaces (-1 none), is the drawing window's
// (drawing/window/draw_update.h), whose hilite pass sets it.
extern int16_t UserMakePlotframe;   // the user draws the next chart's frame
extern int16_t noTrashPlotWindow;   // keep the chart page when generation fails
extern int16_t NewChartPageMade;    // the page made for the chart being made; 0 none
extern uint8_t chartFromNewChart;   // 1 while NewChart generates
extern int16_t ChartProtoSheetID;   // the drawing page in front at New Chart; -1 (65535) none
constexpr int16_t kNoChartProto = -1;  // ChartProtoSheetID: no page in front
extern int16_t justMadeChartID;
extern int16_t LastChartError;
extern TemplateDesc QuickPlot[kQuickCharts];
extern const LargeRect DefaultPlotFrame;

// What creation needs of the drawing window, the chart element classes and
// the template libraries. Each may be null; the comment says what creation
// does without it.
struct ChartCreationServices {
  int16_t (*availableHeight)(WindowRef window);              // a large screen
  LargePoint (*viewOrigin)(WindowRef window);                // (0, 0)
  bool (*scanForChartProto)(WindowRef window, LargeRect* frame);  // no prototype
  // The library item's chart as a checked format list of its own; null none.
  Handle (*libraryChart)(const TemplateDesc* request);      // none can be read
  int16_t (*makeChartElementTable)(Handle* table);          // 65535: no table
  // The multi-chart wrapper record of the new chart; 0 or an error.
  int16_t (*createMultiChart)(int16_t chartId, ChartRec* chart, Handle table);
  // Creates, installs and selects the chart element; its number + 1, or 0.
  int16_t (*installTheChart)(int16_t chartId, Handle table, ChartKind kind, int16_t placeholder);
  // A custom template placed in the window: 0, or -1 when it was not.
  int16_t (*newPlotFromCustom)(WindowRef window, const TemplateDesc* request, uint16_t options);
  void (*resetLabelCounter)();
  WindowRef (*frontWindow)();                               // none
  // The quick-chart menu: the front sheet is a drawing page, the append-data
  // window, and the chart request itself.
  bool (*frontIsDrawing)();
  void (*chooseAppendData)();
  // The New Chart command: a new drawing page of the window's notebook as
  // the chart page (its drawing id, 0 when none could be made), and the plot
  // panel dialog run on the request (1 OK, 0 cancelled).
  int16_t (*makeChartPage)(WindowRef window);
  int16_t (*plotPanelDialog)(TemplateDesc* request, int16_t* count, uint16_t* options);
  // A page made for a chart that was not made leaves the notebook's outline:
  // the title item made for it goes with its branch.
  void (*dropPageOutline)(Handle notebook, int16_t pageId);
};
void SetChartCreationServices(const ChartCreationServices* services);  // null removes them
const ChartCreationServices& ChartCreationServicesNow();
// Calls an entry of the chart creation services installed: a missing entry does nothing and
// answers 0, false or null.
template <class Answer, class... Params>
auto CallChartCreation(Answer (*ChartCreationServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(ChartCreationServicesNow(), entry, std::forward<Params>(args)...);
}

int16_t MakeDefPlotFrame(WindowRef window, ChartKind kind, LargeRect* frame);
int16_t MakePlotFrame(WindowRef window, ChartKind kind, ChartRec* chart, int16_t takeDefault3d,
                      int16_t keepStoredSize, int16_t noShrink, const LargePoint* origin);
int16_t MakeDef3DOptions(WindowRef window, ChartKind kind, const LargeRect* frame);
void Make3DFromRect(const LargeRect* rect, uint8_t* options);
int16_t CopyChartSize(ChartKind kind, ChartRec* chart);
int16_t SetupChartRec(const TemplateDesc* request, ChartRec* chart);
int16_t GenerateChart();
// Takes a chart being made out of the chart and gather lists again.
void RemoveNewChart(int16_t chartId);
int16_t SetupChartFromLibrary(WindowRef window, Handle formatList, ChartKind kind);
Handle GetTheFormat(int16_t chartId);
// The current notebook's chart page token: the sheet token (as a long) of the
// page that new charts go to; 0 without a notebook.
uint32_t ChartPageToken();
void SetChartPageToken(uint32_t token);

constexpr uint32_t kNewChartCommand = 0x4348544E;  // 'CHTN'
constexpr uint32_t kNewChartFromAppend = 0xFFFFFFFF;
// Makes the chart of the request: 0 the request is filled (a new page when a
// data sheet is in front), 'CHTN' the plot panel fills it first, -1 the
// append-data window asks. 1 made (or the user is to draw the frame), 0 not.
int16_t NewChart(uint32_t how);
int16_t PlotMultipleTextCharts(uint32_t frontToken);

void InitQuickChart();
void AddToQuickChart(const TemplateDesc* request);
int16_t HandleQuickPlot(int16_t item);
