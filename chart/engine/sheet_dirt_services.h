// The data sheet's and the formulas' way into the charts: the dirt they
// record (data_dirt.h), the sheet's check before a column a chart gathers is
// changed, and the automatic recalculation of the charts after an entry or a
// paste (chart_selection.h), installed into the sheet's services.
#pragma once

#include "sheet/sheet_services.h"

// The formulas' and the data sheet's dirt, the sheet's column check and its
// automatic recalculation reach the charts.
void InstallSheetDirtServices();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
// An entry or a paste recalculates the formulas and charts when the
// preferences ask for it.
int16_t CalcAutoUpdate(int16_t sheetId);

}  // namespace sheet_entry
