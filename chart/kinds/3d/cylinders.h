// Cylinder columns: shape 3 of the 3-D column chart draws each column as an
// elliptic cylinder standing in its footprint. The side is one closed
// Bezier outline (the front half-ellipse at the base, the silhouette lines
// and the same half-ellipse at the value), the end the eye sees a full
// ellipse, and the value grids half-ellipses around the front. The arcs
// come from the arc routine the pie slices use, worked in a plane scaled up
// from data units so that its integer points keep their precision.
#pragma once

#include <cstdint>

#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/column_chart.h"

// 0, 2000 when an element cannot be made, or a format read error.
int16_t Build3dCylinder(ColumnCorner corners[8], int16_t series, int16_t category);
// The angles where the eye's lines touch the ellipse; false when the eye
// stands inside it (no silhouette; the angles are left alone).
bool ElipsHorizonAngles(const Point3d* centre, double a, double b, double* first, double* second);
// One Bezier element of the arc from start to end (radians), at height z; a
// side of the cylinder up to top when top differs from the centre's z.
// 0 (also when the outline is empty) or -1.
int16_t Build3dCylinderStuff(const Point3d* centre, double a, double b, const GraphicElement* graphic,
                             const PartSpec* part, double start, double end, double top);
int16_t Build3dOvalElement(const Point3d* centre, double a, double b, const GraphicElement* graphic,
                           const PartSpec* part, double start, double end, double z);
// 0, 2000 or a format read error.
int16_t BuildCylinderGrids(const Point3d* centre, double top, double a, double b, double first, double second);
