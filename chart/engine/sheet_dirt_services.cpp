// The data sheet's services that the chart dirt and the chart selection fill.
#include "chart/engine/sheet_dirt_services.h"

#include "chart/engine/chart_selection.h"
#include "chart/engine/data_dirt.h"
#include "formula/column_formulas.h"
#include "sheet/sheet_services.h"

namespace {

int16_t CalcAutoUpdateOf(int16_t id) {
  CalcAutoUpdate(id);
  return 0;
}

}  // namespace

void InstallSheetDirtServices() {
  SetFormulaDirtProc(NewDirt);
}

namespace sheet_entry {

// An entry or a paste recalculates the formulas and charts when the
// preferences ask for it.
int16_t CalcAutoUpdate(int16_t sheetId) { return CalcAutoUpdateOf(sheetId); }

}  // namespace sheet_entry
