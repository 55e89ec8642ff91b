// The options dispatcher (see options_dispatch.h).
#include "chart/dialogs/options_dispatch.h"

#include "chart/dialogs/bar_column_options_dialog.h"
#include "chart/dialogs/bubble_multipie_dialogs.h"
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
#include "chart/engine/kind_table.h"
#include "chart/kinds/special/time_line_records.h"

namespace {

// The pie has no overlay.
int16_t PieOptionsEntry(int16_t level, WindowRef window, int16_t) { return PieOptionsDialog(level, window); }

// The polar and spider charts have no overlay.
int16_t PolarOptionsEntry(int16_t level, WindowRef window, int16_t) { return PolarOptionsDialog(level, window); }
int16_t SpiderOptionsEntry(int16_t level, WindowRef window, int16_t) { return SpiderOptionsDialog(level, window); }

int16_t BubbleOptionsEntry(int16_t level, WindowRef window, int16_t) { return BubbleOptionsDialog(level, window); }
int16_t MultiPieOptionsEntry(int16_t level, WindowRef window, int16_t) { return MultiPieOptionsDialog(level, window); }

int16_t TernaryOptionsEntry(int16_t level, WindowRef window, int16_t) { return TernaryChartOptionsDialog(level, window); }

int16_t FreeContourOptionsEntry(int16_t level, WindowRef window, int16_t) {
  return FreeContourOptionsDialog(level, window);
}

// The time-line chart has no overlay of its own kind.
int16_t TimeLineOptions(int16_t level, WindowRef window, int16_t) { return TimeLineOptionsDialog(level, window); }

struct OptionsDialogRow {
  int16_t first, last;  // the chart kinds, inclusive
  OptionsDialogEntry entry;
  bool needsKind = false;  // offered only once the kind itself is built
};

const OptionsDialogRow kOptionsDialogs[] = {
    {1, 2, BarColumnOptionsDialog},
    {17, 18, BarColumnOptionsDialog},
    {63, 66, BarColumnOptionsDialog},
    {68, 73, BarColumnOptionsDialog},
    {3, 3, LineStepAreaOptionsDialog},
    {14, 14, LineStepAreaOptionsDialog},
    {61, 62, LineStepAreaOptionsDialog},
    {67, 67, LineStepAreaOptionsDialog},
    {4, 4, AreaOptionsDialog},
    {10, 10, HiloOptionsDialog},
    {20, 20, HiloOptionsDialog},
    {kTimeLineKind, kTimeLineKind, TimeLineOptions},
    {43, 44, VectorOptionsDialog},
    {50, 50, VectorOptionsDialog},
    {45, 46, WhiskerOptionsDialog},
    {53, 53, WhiskerOptionsDialog},
    {74, 74, WhiskerOptionsDialog},
    {57, 60, QCChartOptionsDialog},
    {40, 40, Table2OptionsDialog},
    {31, 31, OrgChartOptionsDialog},
    {49, 49, HistogramChartOptionsDialog},
    {54, 54, ParetoOptionsDialog},
    {55, 55, OgiveOptionsDialog},
    {11, 11, PieOptionsEntry},
    {19, 19, PieOptionsEntry},
    {9, 9, ScatterOptionsDialog},
    {26, 28, ScatterOptionsDialog},
    {75, 76, ScatterOptionsDialog},
    {22, 22, PolarOptionsEntry},
    {41, 41, SpiderOptionsEntry},
    {39, 39, BubbleOptionsEntry},
    {38, 38, MultiPieOptionsEntry},
    {30, 30, TernaryOptionsEntry},
    {42, 42, TernaryOptionsEntry},
    {24, 24, FreeContourOptionsEntry},
    {33, 33, FreeContourOptionsEntry},
    {5, 5, Column3DOptionsDialog},
    {6, 6, Line3DOptionsDialog, true},
    {7, 7, Ribbon3DOptionsDialog, true},
    {16, 16, Scatter3DOptionsDialog, true},
    {23, 23, ScatterLine3DOptionsDialog, true},
    {8, 8, WireFrame3DOptionsDialog, true},
    {25, 25, Contour3DOptionsDialog, true},
    {29, 29, Contour3DOptionsDialog, true},
    {34, 35, Contour3DOptionsDialog, true},
    {32, 32, ContourFillOptionsDialog},
    {36, 36, ContourFillOptionsDialog},
};

constexpr int16_t kOverlayOptions = 46;

}  // namespace

OptionsDialogEntry OptionsDialogFor(int16_t kind) {
  for (const OptionsDialogRow& row : kOptionsDialogs)
    if (kind >= row.first && kind <= row.last)
      return !row.needsKind || BuildFunctions(kind) ? row.entry : nullptr;
  return nullptr;
}

int16_t DoOptionsDialogs(int16_t code, int16_t kind, int16_t overlayKind, WindowRef window) {
  const bool overlayCommand = code == kOverlayOptions;
  OptionsDialogEntry entry = OptionsDialogFor(overlayCommand ? overlayKind : kind);
  return entry ? entry(0, window, overlayCommand && overlayKind ? 1 : 0) : 0;
}
