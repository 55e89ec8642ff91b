// The benchmarks' floor for a triangulation: qhull's Delaunay triangles of
// scattered rows' X and Y.
#pragma once

#include <array>
#include <vector>

#include "tests/chart/kinds/contour/contour_fixture.h"

// The triangles as row numbers, three to a triangle.
std::vector<std::array<int, 3>> QhullTriangles(const std::vector<XYZRow>& rows);
