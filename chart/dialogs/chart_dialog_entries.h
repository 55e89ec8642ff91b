// How the program reaches the chart dialogs of this folder: the double
// click on a chart piece (the chart objects' dialog services) and the chart
// menu's dialog codes (the shell installs the entries it dispatches to).
#pragma once

#include <cstdint>

#include "chart/objects/click_history.h"

// The dialog a double click asks for; 1 when the chart changed. A dialog
// not built here opens nothing and answers 0.
int16_t OpenChartDialog(WindowRef window, const ChartDialogRequest* request);
