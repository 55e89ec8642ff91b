// The New Chart commands of the chart menu: 'CHTN' plots through the New
// Chart dialog as the preferences last left it, 'CHTA' opens that dialog on
// its advisor panel and 'CHTG' on its gallery panel, each for one command.
// A chart plotted with a drawing page in front goes onto that page.
// 'CHTP' changes the selected chart's kind through the chart-kind chooser.
// 'UPDT' rebuilds every chart whose data changed.
#pragma once

#include "chart/objects/kind_chooser.h"
#include <cstdint>

#include "app/common_checks.h"
#include "foundation/chart_kinds.h"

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
// Changes the selected chart's kind to the chooser's choice: a basic
// template of another kind converts the chart's format, any other choice
// gives the chart the template's format (keeping its plot frame and data,
// and a three-dimensional chart's view as the chooser said). A failure
// puts the old format back. 1.
int16_t ChangeChartDo(MenuCommand command);

// Entries of the ChartCreationServices this file defines.
namespace chart_creation_entry {
// New Chart's plot panel: the tabbed dialog fills the request.
int16_t RunPlotPanel(TemplateDesc* request, int16_t* count, uint16_t* options);
}  // namespace chart_creation_entry
// The 3-D options (format item 55) of a changed chart: the two fields at
// bytes 20 to 27 always from the old ones; with keepNew 0, all of the old
// record but the three fields at bytes 120 to 131.
void Copy3dOptions(const uint8_t* oldOptions, uint8_t* newOptions, int16_t keepNew);
// A time line's date axis (axis 3) keeps its date flag in the new format.
void FixTimeLineAxisFormat(ChartKind oldKind, Handle oldList, Handle newList);
// Update Charts: enabled when a data or text window is in front, no data
// are being appended and the notebook has a chart.
int16_t UpdateCheck(MenuRef menu, MenuCommand command);
// Rebuilds every chart of the notebook whose data changed (UpdateAll). 1.
int16_t UpdateDo(MenuCommand command);
// Makes the New Chart dialog the chart creation's plot panel, and installs
// the append-data window and the chart-kind chooser's menus.
void InstallPlotPanel();
// The New Chart button's menu: its items from 4 on become the names of the
// last charts made, most recent first (at most 10).
void BuildChartPopupMenu(MenuRef menu);

// Entries of the KindChooserServices this file defines.
namespace kind_chooser_entry {
void MakePictureMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t count);
void ReleasePictureMenu(MenuRef menu);
int16_t RunAdvisor(int16_t textData);
}  // namespace kind_chooser_entry
