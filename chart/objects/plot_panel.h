// The plot panel dialog: the tabbed New Chart dialog around the chart
// gallery panel. It builds the dialog from 'PNEL' 8006, runs it, and on OK
// hands the chosen template, the option word and the receiving page to chart
// creation (NewChartToPlot, NewChartToPlotOptions, the notebook's chart page
// token), after pasting sample data into a data sheet when the user asked
// for them, or hands the new chart to the append-data window when the
// command came from a drawing page.
#pragma once

#include <cstdint>

#include "chart/engine/chart_creation.h"  // TemplateDesc
#include "chart/objects/new_chart_dialog.h"
#include "document/notebook_records.h"  // DrawingRec
#include "drawkit/element_loop.h"
#include "ui/dialogs/panels.h"

constexpr int16_t kPlotPanelDialog = 8006;  // 'DLGI' and 'PNEL'
constexpr int16_t kAdvisorPanel = 8001;
constexpr int16_t kAdvisorFoundNoData = -2;
constexpr uint32_t kAdvisorFirstPref = 0x10000;  // preferences option word: open on the advisor
constexpr int16_t kChartProtoKind = 123;

// Option word bits added here.
enum : uint16_t {
  kPlotSampleDataWord = 0x4,  // the data are sample data just pasted
};

extern PlotInfoRec plotInfoRec;
// A prototype chart is to be replaced. The drawing window's hilite pass
// keeps it (draw_update.h, which cannot be included beside chart creation:
// the two declare ProtoChartToUse with different signedness).
extern int16_t ProtoIsSelected;

// Runs the dialog for command ('CHTN'): 1 when the chart is to be built now
// from request and *options; 0 when cancelled, and when the chart waits for
// its data from the append-data window. word and chartCount are not read.
int16_t PlotPanelDialog(uint32_t command, TemplateDesc* request, int16_t word, int16_t chartCount,
                        uint16_t* options);
int16_t PlotPanels(WindowRef dialog, int16_t message, PanelEntry* panel);
int16_t EnterPlotPanels(WindowRef dialog, PanelEntry* panel);
int16_t ExitPlotPanels(WindowRef dialog, PanelEntry* panel);
int16_t SavePlotPanels(WindowRef dialog, PanelEntry* panel);
int16_t RevertPlotPanels(WindowRef dialog, PanelEntry* panel);
void SavePlotPanelSettings();
void InitChartFontRadios(DialogItemListH mainItems);
void SaveChartFontRadios(DialogItemListH mainItems);
// Makes destination 1 a new page, or finds the (n - 2)-th drawing page, and
// makes it the notebook's chart page. 1.
int16_t SetChartWindow(int16_t destination);
// The n-th drawing page (n from 3) in the order of the destination pop-up
// into *out; 1 when found, else 0 and *out untouched.
int16_t GetNthDrawing(int16_t n, DrawingRec* out);
// For Process1Loop: the element number + 1 of a chart prototype, else 0.
int16_t FindUnusedChartProto(WindowRef window, LoopRec* loop);

// What the dialog needs of the outliner; null: no outline item.
struct PlotPanelServices {
  void (*appendOutlineItem)(Handle notebook, WindowRef window, int16_t drawingId);
};
void SetPlotPanelServices(const PlotPanelServices* services);  // null removes them
const PlotPanelServices& PlotPanelServicesNow();
