// The chart menu: which chart of the front drawing window is selected, the
// check procedures that enable and title the chart-menu items, and the
// dialog chain that runs a chart dialog (and every dialog it asks to go on
// to) as one undo step followed by at most one rebuild of the chart.
//
// Every chart dialog answers a dialog code: 0 nothing to do, 1 the chart
// changed and is rebuilt, 2 to 57 and 20001 to 20008 a dialog to go on to.
// The chart dialogs and the options dialog by kind are the chart
// subsystems' own (chart/dialogs, chart/fitting).
//
// The axis, grids and labels submenus are built and run in axis_menus.h.
#pragma once

#include <cstdint>

#include "chart/dialogs/chart_dialog_driver.h"  // gl_transferDestination, gl_thingsHaveChanged
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// --- the chart-selection state, rebuilt by ChartMenuCheck ---------------------
extern int16_t ChartID;                  // the selected chart, 0 none
extern uint8_t* ChartStuff;              // General record, then axis slots 0 to 6 (0 empty)
extern ChartKind OverlayType;            // the overlay's kind, kNoChartKind none
extern uint8_t AddAxis1, AddAxis2;       // the second set's slots 3 and 4 have their axis
extern int16_t SpiderAxis;               // the spider axis last chosen (item number)
extern int16_t DontRecalCharts;          // set: the handlers only answer a dialog code

// The parts of the block behind ChartStuff.
const General* ChartStuffGeneral();            // null without a block
const Axis* ChartStuffAxis(int16_t axis);      // axes 1 to 6; null without a block
ChartKind SelectedChartKind();                 // kNoChartKind without a block


// --- the selection ------------------------------------------------------------------
// Rebuilds the chart-selection state from the current document window:
// non-zero when a chart is selected.
int16_t ChartMenuCheck();
void AddAxisCheck();
// 0 absent, 2 category, 3 series; a value axis 1, or with X values 4 when
// n is the additional value axis and 5 otherwise.
int16_t GetAxisKind(const Axis* axis, int16_t n, bool hasXValues);
// Kind bits 0 category, 4 value, 8 series: the first matching of axes 1, 3,
// 5 (first set) or 2, 4 (second set); 0 none.
int16_t FindAxis(int16_t kindBits, int16_t second);
// Axes 1 and 3 trade places in a scatter-type chart whose axes are switched.
int16_t SwitchAxis(int16_t n);

// --- the dialogs ---------------------------------------------------------------------
// Runs the dialog of one code; its answer (0 for a code without one).
int16_t ChartMenuDispatch(int16_t code);
// The dialog chain of a code: one undo step, the dialogs followed while they
// ask for another, the chart rebuilt once when the last answered 1 and the
// undo step dropped otherwise. 0, or the code itself while DontRecalCharts.
int16_t RunChartDialogLoop(int16_t code);
// Do procedure of the chart menu's dialog commands.
int16_t ChartMenuShell(MenuCommand command);
// Go to Chart Data: the selected chart's data sheet comes to the front with
// the chart's cells selected (those of its selected data pieces, else all it
// reads). Enabled on a drawing with a chart selected while no data is being
// appended to a chart.
int16_t GotoChartDataCheck(MenuRef menu, MenuCommand command);
int16_t GotoChartDataDo(MenuCommand command);

// --- check procedures ---------------------------------------------------------------
int16_t ChartItemCheck(MenuRef menu, MenuCommand command);
int16_t SpecialGridCheck(MenuRef menu, MenuCommand command);
int16_t SpecialLabelCheck(MenuRef menu, MenuCommand command);
int16_t AxisItemCheck(MenuRef menu, MenuCommand command);
int16_t SpecialHCheck(MenuRef menu, MenuCommand command);
int16_t SymbolCheck(MenuRef menu, MenuCommand command);
int16_t AlwaysDrawing(MenuRef menu, MenuCommand command);
int16_t View3DItemCheck(MenuRef menu, MenuCommand command);
int16_t ChartOptionsCheck(MenuRef menu, MenuCommand command);
int16_t ShowValuesCheck(MenuRef menu, MenuCommand command);
int16_t DepthItemCheck(MenuRef menu, MenuCommand command);
int16_t ErrorBarCheck(MenuRef menu, MenuCommand command);
int16_t CurveFitCheck(MenuRef menu, MenuCommand command);
int16_t OverlayCheck(MenuRef menu, MenuCommand command);
int16_t LegendItemCheck(MenuRef menu, MenuCommand command);
