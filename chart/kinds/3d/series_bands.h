// Series data polygons: a series of the 3-D line kind shown as a flat band
// in its depth plane, the area between the base value and the line through
// its values, cut where values are missing and clipped at the value axis's
// range; and the grid lines drawn across the band: vertical ones at the
// categories, horizontal ones at the value ticks only where the band is.
#pragma once

#include <cstdint>

#include "chart/kinds/3d/builders.h"

// b: y the series' depth, z the base, x the X position of category 0 for
// the category grids. 0, 2000 when an element cannot be made, or the error
// of the data access or of a point append.
int16_t Build3dSeriesDataPoly(int16_t series, const Point3d* b, const GraphicElement* graphic, const PartSpec* part,
                              int16_t withGrids);
int16_t BuildSeriesPolyGrids(int16_t series, const Point3d* b);
int16_t BuildSeriesPolyXGrids(int16_t series, const Point3d* b);
int16_t BuildSeriesPolyZGrids(int16_t series, const Point3d* b);
// The stretches of the level bt.z that the band covers, as separate
// segments of one element. 0 or 2000.
int16_t BuildSeriesPolyZGrid(int16_t series, const GraphicElement* graphic, const PartSpec* part, const Point3d* bt);
