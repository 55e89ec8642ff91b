// Installs the gallery's settings record (PlotRec) with the preferences
// file, beside the chart engine's defaults: read when the preferences are
// opened, written as defaults into new ones. Kept apart from
// new_chart_dialog.h so that start-up can call it without the gallery's
// records.
#pragma once

void InstallPlotInfoPrefs();
