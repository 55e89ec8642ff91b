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
  OptionsDialogEntry entry;
  bool needsKind;  // offered only once the kind itself is built
};

OptionsDialogRow OptionsDialogRowOf(ChartKind kind) {
  switch (kind) {
    case kBarKind: case kColumnKind: case kStackedBarKind: case kStackedColumnKind: case kColumnSegmentationKind:
    case kBarSegmentationKind: case kStackedColumnSegmentationKind: case kStackedBarSegmentationKind: case kCakeKind:
    case kStackedCakeKind: case kFloatingColumnKind: case kFloatingBarKind: case kFloatingStackedColumnKind:
    case kFloatingStackedBarKind:
      return {BarColumnOptionsDialog, false};
    case kLineKind: case kStepKind: case kSurvivalKind: case kXYColumnKind: case kWaterfallKind:
      return {LineStepAreaOptionsDialog, false};
    case kAreaKind:
      return {AreaOptionsDialog, false};
    case kHiLoKind: case kRangeKind:
      return {HiloOptionsDialog, false};
    case kTimeLineKind:
      return {TimeLineOptions, false};
    case kVectorKind: case kXYVectorKind: case kRTVectorKind:
      return {VectorOptionsDialog, false};
    case kWhiskerKind: case kCandleKind: case kBoxKind: case kVolumeWhiskerKind:
      return {WhiskerOptionsDialog, false};
    case kQCXBarKind: case kQCRSKind: case kQCPKind: case kQCUCKind:
      return {QCChartOptionsDialog, false};
    case kTable2Kind:
      return {Table2OptionsDialog, false};
    case kOrgKind:
      return {OrgChartOptionsDialog, false};
    case kHistogramKind:
      return {HistogramChartOptionsDialog, false};
    case kParetoKind:
      return {ParetoOptionsDialog, false};
    case kOgiveKind:
      return {OgiveOptionsDialog, false};
    case kPieKind: case kStackedPieKind:
      return {PieOptionsEntry, false};
    case kScatterKind: case kScatter1XnYKind: case kScatterLineKind: case kScatterLine1XnYKind:
    case kIntensityScatterKind: case kPairedIntensityScatterKind:
      return {ScatterOptionsDialog, false};
    case kPolarKind:
      return {PolarOptionsEntry, false};
    case kSpiderKind:
      return {SpiderOptionsEntry, false};
    case kBubbleKind:
      return {BubbleOptionsEntry, false};
    case kMultiPieKind:
      return {MultiPieOptionsEntry, false};
    case kTernaryKind: case kTernary2Kind:
      return {TernaryOptionsEntry, false};
    case kXYZContourLineKind: case kContourLineKind:
      return {FreeContourOptionsEntry, false};
    case k3DColumnKind:
      return {Column3DOptionsDialog, false};
    case k3DLineKind:
      return {Line3DOptionsDialog, true};
    case k3DRibbonKind:
      return {Ribbon3DOptionsDialog, true};
    case k3DScatterKind:
      return {Scatter3DOptionsDialog, true};
    case k3DScatterLineKind:
      return {ScatterLine3DOptionsDialog, true};
    case k3DWireFrameKind:
      return {WireFrame3DOptionsDialog, true};
    case kXYZSurfaceLineKind: case kXYZSurfaceFillKind: case kSurfaceLineKind: case kSurfaceFillKind:
      return {Contour3DOptionsDialog, true};
    case kXYZContourFillKind: case kContourFillKind:
      return {ContourFillOptionsDialog, false};
    case kNoChartKind: case kReservedKind12: case kReservedKind13: case kReservedKind15: case kBulletKind:
    case kMatrixSingleKind: case kMatrixMultipleKind: case kProbabilityKind: case kXYProbabilityKind:
    case kQCVariableKind: case kReservedKind77: case kReservedKind78:
      return {nullptr, false};
  }
  return {nullptr, false};
}

constexpr int16_t kOverlayOptions = 46;

}  // namespace

OptionsDialogEntry OptionsDialogFor(ChartKind kind) {
  const OptionsDialogRow row = OptionsDialogRowOf(kind);
  return !row.needsKind || BuildFunctions(kind) ? row.entry : nullptr;
}

int16_t DoOptionsDialogs(int16_t code, ChartKind kind, ChartKind overlayKind, WindowRef window) {
  const bool overlayCommand = code == kOverlayOptions;
  OptionsDialogEntry entry = OptionsDialogFor(overlayCommand ? overlayKind : kind);
  return entry ? entry(0, window, overlayCommand && overlayKind != kNoChartKind ? 1 : 0) : 0;
}
