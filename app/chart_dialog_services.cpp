// The chart dialogs as the shell offers them (see chart_dialog_services.h).
#include "app/chart_dialog_services.h"

#include <cstring>

#include "app/chart_menu.h"
#include "app/chart_pictographs.h"
#include "app/curve_files.h"
#include "app/drawing_object_commands.h"
#include "app/symbol_menu.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/fitting/curve_templates.h"
#include "chart/objects/click_history.h"
#include "document/notebook_services.h"
#include "ui/windows/window_services.h"

namespace {

// Connects the chart dialogs to the shell's curve file and symbol picture functions through tables
// of function pointers. Each installer fills a local table and registers it, and ChosenSymbolTable
// fits GetDataFromTemplate to such an entry by passing it the current SymbolResult.
Handle ChosenSymbolTable(WindowRef window) { return GetDataFromTemplate(SymbolResult, window, 0); }

}  // namespace

void InstallCurveFiles() {
  // The braces zero the table, so an entry not assigned below is null.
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

