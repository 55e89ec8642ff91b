// Gives the drawing core the corners of rotated labels and makes the axis
// scaling and the tick lists use the date axes' steps. The build pipeline's
// steps of this library are installed with the kinds' (InstallChartBuildSteps).
#pragma once

void InstallAxisBuildSteps();
