// The New Chart commands of the chart menu: 'CHTN' plots through the New
// Chart dialog as the preferences last left it, 'CHTA' opens that dialog on
// its advisor panel and 'CHTG' on its gallery panel, each for one command.
// A chart plotted with a drawing page in front goes onto that page.
#pragma once

#include <cstdint>

#include "app/common_checks.h"

// Enabled when a data, drawing or text window is in front, no data are being
// appended and no page is waiting for a chart; 'CHTA' also needs a sheet, not
// a drawing page, in front. A null menu is the plot buttons' question.
int16_t PlotItemCheck(MenuRef menu, MenuCommand command);
// Plots as 'CHTN' with the preferences' advisor bit set for 'CHTA' and
// cleared for 'CHTG', put back afterwards. 1.
int16_t PlotItemFromMenu(MenuCommand command);
// Plots a new chart (NewChart), on the drawing page in front when there is
// one. 1.
int16_t PlotItemDo(MenuCommand command);
// Makes the New Chart dialog the chart creation's plot panel.
void InstallPlotPanel();
