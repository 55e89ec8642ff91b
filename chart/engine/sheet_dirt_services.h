// The data sheet's and the formulas' way into the charts: the dirt they
// record (data_dirt.h), the sheet's check before a column a chart gathers is
// changed, and the automatic recalculation of the charts after an entry or a
// paste (chart_selection.h), installed into the sheet's services.
#pragma once

// The formulas' and the data sheet's dirt, the sheet's column check and its
// automatic recalculation reach the charts.
void InstallSheetDirtServices();
