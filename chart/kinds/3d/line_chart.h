// The three-dimensional line kind (6): each series in its own slab of the
// depth axis, as a flat profile between its values and the base level when
// the line depth (item 90) is 0, else as a solid strip of that depth built
// segment by segment in painter's order, with walls down to the base, end
// caps where the series starts and stops, Z grid lines across its faces,
// and under the clip flag cut at the value axis's range with a cap where it
// leaves the top.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"

int16_t Build3dLines();
int16_t Build3dDepthLines();
int16_t Build3dDepthLine(int16_t series);
int16_t Build3dDepthLineSegment(int16_t series, int16_t category, double y0, double y1);
// Z grid lines across the face P0 .. P3 between the Z of P0 and P1, from the
// edge P0-P3's side to the other; on a sloped face both ends stand where the
// edge P1-P0 reaches the tick. 0, 2000 or a format error.
int16_t Build3dLineGrids(const Point3d* p0, const Point3d* p1, const Point3d* p2, const Point3d* p3, bool sloped);
