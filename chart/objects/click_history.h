// The click history and the double click on a chart piece. The history
// holds the identities (part id, series, category) of the pieces picked
// since the last plain click, from which the piece selection is restored
// after every rebuild; a double click on a piece opens the options dialog
// that edits it, as one undoable step.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

struct ClickIdentity {
  int16_t part, series, category;
};
// The history: count, exception flag, then count identities.
struct ClickHistoryHead {
  int16_t count;
  int16_t exception;
};

extern Handle Clicks;
extern ClickIdentity ClickedOnChartInfo;
// Preference flag: double clicks open the piece's dialog.
constexpr uint32_t kPrefsDoubleClickDialogs = 0x100;

void InitClicks();
void ClearClicks();
void AddClick(Handle parts, int16_t piece, int16_t isException);
Handle GetClickInfoHandle();
int16_t ClickCount();
ClickIdentity ClickAt(int16_t index);
int16_t DoubleClickedPiece(WindowRef window, Handle parts, int16_t piece);

// The dialogs a double click opens (subsystems of the chart dialogs). Each
// answers 1 when the chart changed; an entry that is not installed opens
// nothing and answers 0. The word is the axis or series word of the piece.
enum ChartDialog : int16_t {
  kValueAxisDialog, kCategoryAxisDialog, kCategorySeriesAxis3DDialog, kValueTicksGridsDialog, kSymbolDialog,
  kLegendOptionsDialog, kLabels3DDialog, kLabelOptionsDialog, kShowValuesDialog, kTicksGridsDialog3D,
  kErrorBarsDialog, kEventTickDialog, kSpiderLabelOptions, kAxisBreakDialog, kChartDialogCount
};
struct ChartDialogRequest {
  ChartDialog dialog;
  int16_t word;    // the axis, series or label word
  int16_t second;  // the dialog's second word (odd axis, 3-D axis kind, part, overlay)
};
struct ChartDialogServices {
  int16_t (*open)(WindowRef window, const ChartDialogRequest* request);
  int16_t (*editChartArrow)(WindowRef window, Handle parts, int16_t piece);
};
void SetChartDialogServices(const ChartDialogServices* services);  // null removes them
const ChartDialogServices& ChartDialogServicesNow();
