// The entries of the chart dialogs (see chart_dialog_entries.h).
#include "chart/dialogs/chart_dialog_entries.h"

#include "chart/dialogs/axis_break_dialog.h"
#include "chart/dialogs/category_axis_3d_dialog.h"
#include "chart/dialogs/category_axis_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/label_options_dialog.h"
#include "chart/dialogs/spider_label_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/legend_options_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/ticks_grids_3d_dialog.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/dialogs/value_axis_dialog.h"

// Sends a dialog request to the dialog its code names and reports whether the chart changed. The
// request's word and second word are passed on as that dialog needs them, and some dialogs take
// neither. Apart from the axis break dialog, whose answer goes back as it is, a dialog's result
// counts as a change only when it equals 1. A null request returns 0 before the transfer globals
// are touched.
int16_t OpenChartDialog(WindowRef window, const ChartDialogRequest* request) {
  if (!request) return 0;
  // Both globals are set before the switch, so a dialog starts from these values and not from what
  // an earlier one left; SaveColumn3DOptionsDialog, for one, sets gl_transferItem to 1.
  gl_transferItem = 0;
  gl_transferDestination = 1;
  switch (request->dialog) {
    case kValueAxisDialog:
      return ValueAxisDialog(request->word, uint16_t(request->second), window, 0) == 1 ? 1 : 0;
    case kCategoryAxisDialog:
      // The word is the axis, the second word its oddness: an odd axis is
      // the primary one.
      return CategoryAxisDialog(request->word, uint16_t(request->second), window) == 1 ? 1 : 0;
    case kCategorySeriesAxis3DDialog:
      return CategorySeriesAxis3DDialog(request->word, request->second, window) == 1 ? 1 : 0;
    case kLabelOptionsDialog:
      return LabelOptionsDialog(0, request->word, window) == 1 ? 1 : 0;
    case kSpiderLabelOptions:
      return SpiderLabelOptions(0, window) == 1 ? 1 : 0;
    case kAxisBreakDialog:
      // The second argument comes from the word's lowest bit, not from the request's second word:
      // word 3 gives 1 and word 4 gives 0.
      return AxisBreakDialog(uint16_t(request->word), uint16_t(request->word & 1), 0, window);
    case kEventTickDialog:
      return EventTickDialog(0, window) == 1 ? 1 : 0;
    case kSymbolDialog:
      return SymbolDialog(window, request->word, request->second, 0) == 1 ? 1 : 0;
    case kLegendOptionsDialog:
      return LegendOptionsDialog(0, window) == 1 ? 1 : 0;
    case kErrorBarsDialog:
      return ErrorBarsDialog(0, window) == 1 ? 1 : 0;
    case kShowValuesDialog:
      return ShowValuesDialog(0, window, request->second) == 1 ? 1 : 0;
    case kLabels3DDialog:
      return Labels3DDialog(window, 0, request->word) == 1 ? 1 : 0;
    case kTicksGridsDialog3D:
      return TicksGridsDialog3D(request->word, 0, window) == 1 ? 1 : 0;
    case kValueTicksGridsDialog:
      return ValueTicksGridsDialog(request->word, 0, window) == 1 ? 1 : 0;
    default:
      return 0;
  }
}

