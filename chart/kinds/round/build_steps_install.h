// Installs the chart build's steps (ChartBuildSteps): the axes' tick lists,
// titles, legends and layering, the two-dimensional kinds' standard things,
// line series and data processing, the spider chart's axis formats and the
// chart scripts.
#pragma once

void InstallChartBuildSteps();
