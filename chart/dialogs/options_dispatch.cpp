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
#include "foundation/chart_kinds.h"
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
    {kBarKind, kColumnKind, BarColumnOptionsDialog},
    {kStackedBarKind, kStackedColumnKind, BarColumnOptionsDialog},
    {kColumnSegmentationKind, kStackedBarSegmentationKind, BarColumnOptionsDialog},
    {kCakeKind, kFloatingStackedBarKind, BarColumnOptionsDialog},
    {kLineKind, kLineKind, LineStepAreaOptionsDialog},
    {kStepKind, kStepKind, LineStepAreaOptionsDialog},
    {kSurvivalKind, kXYColumnKind, LineStepAreaOptionsDialog},
    {kWaterfallKind, kWaterfallKind, LineStepAreaOptionsDialog},
    {kAreaKind, kAreaKind, AreaOptionsDialog},
    {kHiLoKind, kHiLoKind, HiloOptionsDialog},
    {kRangeKind, kRangeKind, HiloOptionsDialog},
    {kTimeLineKind, kTimeLineKind, TimeLineOptions},
    {kVectorKind, kXYVectorKind, VectorOptionsDialog},
    {kRTVectorKind, kRTVectorKind, VectorOptionsDialog},
    {kWhiskerKind, kCandleKind, WhiskerOptionsDialog},
    {kBoxKind, kBoxKind, WhiskerOptionsDialog},
    {kVolumeWhiskerKind, kVolumeWhiskerKind, WhiskerOptionsDialog},
    {kQCXBarKind, kQCUCKind, QCChartOptionsDialog},
    {kTable2Kind, kTable2Kind, Table2OptionsDialog},
    {kOrgKind, kOrgKind, OrgChartOptionsDialog},
    {kHistogramKind, kHistogramKind, HistogramChartOptionsDialog},
    {kParetoKind, kParetoKind, ParetoOptionsDialog},
    {kOgiveKind, kOgiveKind, OgiveOptionsDialog},
    {kPieKind, kPieKind, PieOptionsEntry},
    {kStackedPieKind, kStackedPieKind, PieOptionsEntry},
    {kScatterKind, kScatterKind, ScatterOptionsDialog},
    {kScatter1XnYKind, kScatterLine1XnYKind, ScatterOptionsDialog},
    {kIntensityScatterKind, kPairedIntensityScatterKind, ScatterOptionsDialog},
    {kPolarKind, kPolarKind, PolarOptionsEntry},
    {kSpiderKind, kSpiderKind, SpiderOptionsEntry},
    {kBubbleKind, kBubbleKind, BubbleOptionsEntry},
    {kMultiPieKind, kMultiPieKind, MultiPieOptionsEntry},
    {kTernaryKind, kTernaryKind, TernaryOptionsEntry},
    {kTernary2Kind, kTernary2Kind, TernaryOptionsEntry},
    {kXYZContourLineKind, kXYZContourLineKind, FreeContourOptionsEntry},
    {kContourLineKind, kContourLineKind, FreeContourOptionsEntry},
    {k3DColumnKind, k3DColumnKind, Column3DOptionsDialog},
    {k3DLineKind, k3DLineKind, Line3DOptionsDialog, true},
    {k3DRibbonKind, k3DRibbonKind, Ribbon3DOptionsDialog, true},
    {k3DScatterKind, k3DScatterKind, Scatter3DOptionsDialog, true},
    {k3DScatterLineKind, k3DScatterLineKind, ScatterLine3DOptionsDialog, true},
    {k3DWireFrameKind, k3DWireFrameKind, WireFrame3DOptionsDialog, true},
    {kXYZSurfaceLineKind, kXYZSurfaceLineKind, Contour3DOptionsDialog, true},
    {kXYZSurfaceFillKind, kXYZSurfaceFillKind, Contour3DOptionsDialog, true},
    {kSurfaceLineKind, kSurfaceFillKind, Contour3DOptionsDialog, true},
    {kXYZContourFillKind, kXYZContourFillKind, ContourFillOptionsDialog},
    {kContourFillKind, kContourFillKind, ContourFillOptionsDialog},
};

constexpr int16_t kOverlayOptions = 46;

}  // namespace

OptionsDialogEntry OptionsDialogFor(int16_t kind) {
  for (const OptionsDialogRow& row : kOptionsDialogs)
    if (kind >= row.first && kind <= row.last)
      return !row.needsKind || BuildFunctions(ChartKindOrNone(kind)) ? row.entry : nullptr;
  return nullptr;
}

int16_t DoOptionsDialogs(int16_t code, int16_t kind, int16_t overlayKind, WindowRef window) {
  const bool overlayCommand = code == kOverlayOptions;
  OptionsDialogEntry entry = OptionsDialogFor(overlayCommand ? overlayKind : kind);
  return entry ? entry(0, window, overlayCommand && overlayKind ? 1 : 0) : 0;
}
