// The contour chart kinds: contour lines and bands of a Z table (kinds 33
// and 36) and of scattered X-Y-Z points (24 and 32), entered through the
// chart-kind tables; their common build, axis loading, default formats and
// the squaring of the plot frame that the display scaling asks for.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// Counts the triangulations of scattered points (a rebuild from the saved
// net makes none).
extern uint32_t gContourTriangulations;

int16_t BuildContourCharts(int16_t variant);
int16_t InitXYZAxes();
int16_t BuildContourLines();
int16_t BuildContourFills();
int16_t BuildContoursFree();
int16_t BuildContoursFreeFilled();
int16_t FormatContourCharts();
// 1 when the plot frame changed, 0 when not, or a format error.
int16_t Square2DFrame();

int16_t BuildContourLineChart();
int16_t BuildContourFillChart();
int16_t BuildXYZContourLineChart();
int16_t BuildXYZContourFillChart();

int16_t InitContourParts(FormatRequest* request);
int16_t InitXYZContourParts(FormatRequest* request);
int16_t InitContourLineParts(FormatRequest* request);
int16_t InitContourFillParts(FormatRequest* request);
int16_t InitXYZContourLineParts(FormatRequest* request);
int16_t InitXYZContourFillParts(FormatRequest* request);

// The kind-table entries of kinds 24, 32, 33 and 36 and the frame squaring.
void InstallContourKinds();
void RemoveContourKinds();
