// The default formats shared by every three-dimensional kind: walls, wall
// grids, three-dimensional ticks, tick labels and titles, the options of
// item 55, column grids and a few general parts; and the format procedure
// that stores the items every three-dimensional build reads.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/options_3d.h"

// Stores items 1, -2 (axes 3, 1, 5) and 55 when missing; the first error.
int16_t Default3dInitParts();
// Fills the request's buffer; 0, 4101 for the legend items 96 and 116, or
// the generic default's answer for the parts it does not handle.
int16_t Default3DParts(FormatRequest* request);
// The defaults of item 55 (the preferences may ask for flat ticks and labels).
void Default3dOptions(tOptions3d* options);
