// The chart dialogs as the shell offers them (see chart_dialog_services.h).
#include "app/chart_dialog_services.h"

#include <cstring>

#include "app/chart_menu.h"
#include "app/chart_pictographs.h"
#include "app/curve_files.h"
#include "app/drawing_object_commands.h"
#include "app/symbol_menu.h"
#include "chart/dialogs/category_axis_3d_dialog.h"
#include "chart/dialogs/category_axis_dialog.h"
#include "chart/dialogs/depth_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/label_options_dialog.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/dialogs/legend_options_dialog.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/overlay_dialog.h"
#include "chart/dialogs/polar_axis_dialog.h"
#include "chart/dialogs/rotation_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/spider_label_dialog.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/ticks_grids_3d_dialog.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/fitting/curve_fit_dialog.h"
#include "chart/fitting/curve_templates.h"
#include "chart/objects/click_history.h"
#include "document/notebook_services.h"
#include "ui/windows/window_services.h"

namespace {

int16_t ValueAxis(int16_t axis, int16_t firstSet, WindowRef window, int16_t level) {
  return ValueAxisDialog(axis, uint16_t(firstSet), window, uint16_t(level));
}
int16_t CategoryAxis(int16_t axis, int16_t firstSet, WindowRef window) {
  return CategoryAxisDialog(axis, uint16_t(firstSet), window);
}
int16_t CategorySeriesAxis3D(int16_t axis, int16_t which, WindowRef window) {
  return int16_t(CategorySeriesAxis3DDialog(axis, which, window));
}
int16_t LabelOptions(int16_t level, int16_t axis, WindowRef window) {
  return LabelOptionsDialog(uint16_t(level), axis, window);
}
int16_t PolarAxis(int16_t level, WindowRef window) { return PolarAxisDialog(uint16_t(level), window); }
int16_t SpiderLabels(int16_t level, WindowRef window) { return SpiderLabelOptions(uint16_t(level), window); }
int16_t OptionsOfSelectedChart(int16_t code) {
  return DoOptionsDialogs(code, SelectedChartKind(), OverlayType, GetCurrentDocumentWindow());
}
int16_t EventTicks(int16_t level, WindowRef window) { return EventTickDialog(level, window); }
int16_t LegendOptions(int16_t level, WindowRef window, int16_t) { return LegendOptionsDialog(level, window); }

Handle ChosenSymbolTable(WindowRef window) { return GetDataFromTemplate(SymbolResult, window, 0); }

}  // namespace

void InstallChartMenuDialogs() {
  // The chart menu's value axis commands and the double click on a chart
  // piece open them.
  ChartMenuServices chartDialogs = ChartMenuServicesNow();
  chartDialogs.valueAxisDialog = ValueAxis;
  // The category axis commands (the 3-D dialog on 3-D charts), the label
  // commands, a polar chart's angle axis and a spider chart's labels.
  chartDialogs.categoryAxisDialog = CategoryAxis;
  chartDialogs.categorySeriesAxis3DDialog = CategorySeriesAxis3D;
  chartDialogs.labelOptionsDialog = LabelOptions;
  chartDialogs.polarAxisDialog = PolarAxis;
  chartDialogs.spiderLabelOptions = SpiderLabels;
  // Chart > Curve Fitting.
  chartDialogs.curveFitDialog = CurveFitDialog;
  // Chart > Chart Options by the chart's kind, Chart > Depth and Overlay.
  chartDialogs.doOptionsDialogs = OptionsOfSelectedChart;
  chartDialogs.depthDialog = DepthDialog;
  chartDialogs.overlayDialog = OverlayDialog;
  chartDialogs.eventTickDialog = EventTicks;
  // Chart > Grid Lines on a two-dimensional chart, and the 3-D dialogs.
  chartDialogs.valueTicksGridsDialog = ValueTicksGridsDialog;
  chartDialogs.ticksGridsDialog3D = TicksGridsDialog3D;
  chartDialogs.labels3DDialog = Labels3DDialog;
  // Chart > 3-D View: rotation and perspective over the projected cube.
  chartDialogs.rotationDialog = RotationDialog;
  // Chart > Error Bars, Chart > Show Values (the base chart's or the
  // overlay's values), Chart > Symbols and Chart > Legend.
  chartDialogs.showValuesDialog = ShowValuesDialog;
  chartDialogs.errorBarsDialog = ErrorBarsDialog;
  chartDialogs.symbolDialog = SymbolDialog;
  chartDialogs.legendOptionsDialog = LegendOptions;
  SetChartMenuServices(&chartDialogs);
}

void InstallCurveFiles() {
  CurveFileServices curveFiles{};
  curveFiles.loadCurve = LoadCurve;
  curveFiles.saveCurve = SaveCurve;
  SetCurveFileServices(&curveFiles);
}

void InstallSymbolPictures() {
  SymbolPictureServices symbolPictures{};
  symbolPictures.click = ClickLibSymMenu;
  symbolPictures.chosenTable = ChosenSymbolTable;
  symbolPictures.pictureTable = PictureOfChart;
  SetSymbolPictureServices(&symbolPictures);
}

