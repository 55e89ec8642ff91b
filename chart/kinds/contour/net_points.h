// Net points: the heights of a Z table or the scattered X-Y-Z rows of the
// chart gathered into tNetPoint records; scattered points brought into X and
// Y order with coincident ones merged; and, once the levels are known, each
// point's large position and level (tick) index.
#pragma once

#include <cstdint>

#include "chart/kinds/contour/contour_context.h"

int16_t XYZPoints__ITablePoints(tContourStuff* c);
int16_t XYZPoints__GetTablePoints(tContourStuff* c);
int16_t XYZPoints__InterpolateTablePoints(tContourStuff* c);
int16_t XYZPoints__IXYZPoints(tContourStuff* c);
int16_t XYZPoints__GetPoints(tContourStuff* c);
int16_t XYZPoints__GetXYOrders(tContourStuff* c);
int16_t XYZPoints__FilterXYZPoints(tContourStuff* c);
int16_t XYZPoints__SetPointTickIndexes(tContourStuff* c);
void XYZPoints__ClearPointUsedFlags(tContourStuff* c);
int32_t XYZPoints__XYZToLCS(tContourStuff* c, const Point3d* point, LargePoint* out);

bool InTolerance(double a, double b, double tolerance);
// True when the points' X and Y all stand on one line (or at one place).
bool PointsInOneLine(const tNetPoint* p, int32_t count);
