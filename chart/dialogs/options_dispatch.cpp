// The options dispatcher (see options_dispatch.h).
#include "chart/dialogs/options_dispatch.h"

#include "chart/dialogs/bar_column_options_dialog.h"
#include "chart/dialogs/bubble_multipie_dialogs.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/column_3d_options_dialog.h"
#include "chart/dialogs/line_ribbon_3d_dialogs.h"
#include "chart/dialogs/scatter_3d_dialogs.h"
#include "chart/dialogs/surface_options_dialogs.h"
#include "chart/dialogs/free_contour_options_dialog.h"
#include "chart/dialogs/histogram_options_dialogs.h"
#include "chart/dialogs/scatter_pie_ogive_dialogs.h"
#include "chart/dialogs/ternary_options_dialog.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/org_options_dialog.h"
#include "chart/dialogs/polar_spider_options_dialogs.h"
#include "chart/dialogs/qc_options_dialog.h"
#include "chart/dialogs/table_options_dialog.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/dialogs/vector_options_dialog.h"
#include "chart/dialogs/whisker_options_dialog.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/special/time_line_records.h"

namespace {

// The pie has no overlay.
int16_t PieOptionsEntry(int16_t level, WindowRef window, int16_t) { return PieOptionsDialog(level, window); }

// The polar and spider charts have no overlay.
int16_t PolarOptionsEntry(int16_t level, WindowRef window, int16_t) { return PolarOptionsDialog(level, window); }
int16_t SpiderOptionsEntry(int16_t level, WindowRef window, int16_t) { return SpiderOptionsDialog(level, window); }

// The table below holds a single function type with three arguments. Dialogs that take no overlay
// flag get a wrapper like this one, which drops the third argument.
int16_t BubbleOptionsEntry(int16_t level, WindowRef window, int16_t) { return BubbleOptionsDialog(level, window); }
int16_t MultiPieOptionsEntry(int16_t level, WindowRef window, int16_t) { return MultiPieOptionsDialog(level, window); }

int16_t TernaryOptionsEntry(int16_t level, WindowRef window, int16_t) { return TernaryChartOptionsDialog(level, window); }

int16_t FreeContourOptionsEntry(int16_t level, WindowRef window, int16_t) {
  return FreeContourOptionsDialog(level, window);
}

// The time-line chart has no overlay of its own kind.
int16_t TimeLineOptions(int16_t level, WindowRef window, int16_t) { return TimeLineOptionsDialog(level, window); }

// One row of the table that OptionsDialogFor indexes with the optionsDialog value of a kind. The
// position of a row is its id, so a row added or moved out of step with the ids would open another
// kind's dialog. A null entry means that there is no dialog.
struct OptionsDialogRow {
  OptionsDialogEntry entry;
  bool needsKind;  // offered only once the kind itself is built
};

// The dialogs in the order of the kind rows' options-dialog ids (kOptions...).
const OptionsDialogRow kOptionsDialogs[kOptionsDialogCount] = {
    {nullptr, false},  // kOptionsNone
    {BarColumnOptionsDialog, false},  // kOptionsBarColumn
    {LineStepAreaOptionsDialog, false},  // kOptionsLineStep
    {AreaOptionsDialog, false},  // kOptionsArea
    {HiloOptionsDialog, false},  // kOptionsHiLo
    {TimeLineOptions, false},  // kOptionsTimeLine
    {VectorOptionsDialog, false},  // kOptionsVector
    {WhiskerOptionsDialog, false},  // kOptionsWhisker
    {QCChartOptionsDialog, false},  // kOptionsQC
    {Table2OptionsDialog, false},  // kOptionsTable
    {OrgChartOptionsDialog, false},  // kOptionsOrg
    {HistogramChartOptionsDialog, false},  // kOptionsHistogram
    {ParetoOptionsDialog, false},  // kOptionsPareto
    {OgiveOptionsDialog, false},  // kOptionsOgive
    {PieOptionsEntry, false},  // kOptionsPie
    {ScatterOptionsDialog, false},  // kOptionsScatter
    {PolarOptionsEntry, false},  // kOptionsPolar
    {SpiderOptionsEntry, false},  // kOptionsSpider
    {BubbleOptionsEntry, false},  // kOptionsBubble
    {MultiPieOptionsEntry, false},  // kOptionsMultiPie
    {TernaryOptionsEntry, false},  // kOptionsTernary
    {FreeContourOptionsEntry, false},  // kOptionsFreeContour
    {Column3DOptionsDialog, false},  // kOptions3DColumn
    {Line3DOptionsDialog, true},  // kOptions3DLine
    {Ribbon3DOptionsDialog, true},  // kOptions3DRibbon
    {Scatter3DOptionsDialog, true},  // kOptions3DScatter
    {ScatterLine3DOptionsDialog, true},  // kOptions3DScatterLine
    {WireFrame3DOptionsDialog, true},  // kOptions3DWireFrame
    {Contour3DOptionsDialog, true},  // kOptionsSurface
    {ContourFillOptionsDialog, false},  // kOptionsContourFill
};

}  // namespace

// The id from the kind table is used as an index without a range check, so each kind's
// optionsDialog must stay below kOptionsDialogCount.
OptionsDialogEntry OptionsDialogFor(ChartKind kind) {
  const OptionsDialogRow& row = kOptionsDialogs[KindFact(kind, &ChartKindRow::optionsDialog)];
  // The condition groups as (no kind needed, or kind built) before the choice. A bar or column row
  // gives its entry without asking BuildFunctions, while a 3-D line row gives null until
  // BuildFunctions answers nonzero for the kind.
  return !row.needsKind || BuildFunctions(kind) ? row.entry : nullptr;
}

// Only the overlay code is told apart; any other code is treated as a command for the chart's own
// kind. The window is passed on as it is, and the dialog finds the selected chart in it.
int16_t DoOptionsDialogs(int16_t code, ChartKind kind, ChartKind overlayKind, WindowRef window) {
  const bool overlayCommand = code == kOptionsOverlayDialogCode;
  OptionsDialogEntry entry = OptionsDialogFor(overlayCommand ? overlayKind : kind);
  // Level 0 makes OptionDialogEntry pass 1 to DoDialog, where level 1 would pass 0. The overlay
  // flag needs both the overlay command and an overlay kind: code 46 with kNoChartKind passes 0 if
  // that kind has an entry at all. The 0 for a missing dialog equals what OptionDialogEntry
  // answers for an unchanged chart, so callers cannot tell the two apart.
  return entry ? entry(0, window, overlayCommand && overlayKind != kNoChartKind ? 1 : 0) : 0;
}
