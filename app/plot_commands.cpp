// The New Chart commands (see plot_commands.h).
#include "app/plot_commands.h"

#include "app/prefs_file.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_panel.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "ui/windows/window_services.h"

namespace {

constexpr MenuCommand kPlotNew = FourCC("CHTN");
constexpr MenuCommand kPlotGallery = FourCC("CHTG");
constexpr MenuCommand kPlotAdvisor = FourCC("CHTA");
constexpr int16_t kNoPageWaiting = -1;  // ChartProtoSheetID 65535

bool DrawingPageInFront(WindowRef window, ASheetToken* front) {
  GetFrontSheet(window, front);
  return front->kind == kTokenDrawing && front->id > 0;
}

// New Chart's plot panel: the tabbed dialog fills the request.
int16_t RunPlotPanel(TemplateDesc* request, int16_t* count, uint16_t* options) {
  return PlotPanelDialog(kNewChartCommand, request, 0, *count, options);
}

}  // namespace

void InstallPlotPanel() {
  ChartCreationServices create = ChartCreationServicesNow();
  create.plotPanelDialog = RunPlotPanel;
  SetChartCreationServices(&create);
}

int16_t PlotItemCheck(MenuRef, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  if (!IsDataWindow(window) && !IsDrawingWindow(window) && !IsTextWindow(window)) return 0;
  if (AppendingData || ChartProtoSheetID != kNoPageWaiting) return 0;
  ASheetToken front;
  if (command == kPlotAdvisor && DrawingPageInFront(window, &front)) return 0;
  return 1;
}

int16_t PlotItemFromMenu(MenuCommand command) {
  uint32_t* flags = currentPrefs ? &(*currentPrefs)->flags : nullptr;
  bool changed = false;
  if (flags && command == kPlotAdvisor && !(*flags & kAdvisorFirstPref)) {
    *flags |= kAdvisorFirstPref;
    changed = true;
  } else if (flags && command == kPlotGallery && (*flags & kAdvisorFirstPref)) {
    *flags &= ~kAdvisorFirstPref;
    changed = true;
  }
  PlotItemDo(kPlotNew);
  // The record may have moved while the dialog ran.
  if (changed && currentPrefs) (*currentPrefs)->flags ^= kAdvisorFirstPref;
  return 1;
}

int16_t PlotItemDo(MenuCommand) {
  // A text sheet's outline item being edited is stored first once the
  // outliner keeps one; no outliner is built yet.
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front;
  if (window && DrawingPageInFront(window, &front)) ChartProtoSheetID = front.id;
  NewChart(kNewChartCommand);
  ChartProtoSheetID = kNoPageWaiting;
  return 1;
}
