// The three-dimensional wire-frame kind (8): the data as a grid of heights,
// series s at Y = s - 1 and category k at X = k - 1, drawn as a net of
// lines (one along every series and one along every category, broken at
// missing values) or, with option 0x4000 of item 92, as filled cells in an
// order that puts nearer cells over farther ones, coloured by the ramp
// (item 232) from the mean of their corners with option 0x2000.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A cell: (category c, series s), its corners those of categories c, c + 1
// and series s, s + 1.
using WireCell = std::pair<int16_t, int16_t>;

int16_t Build3dWireFrames();
int16_t Build3dFillWireFrames(uint16_t options);
// The cells in drawing order, farthest first; false when memory fails.
bool GetWireFrameOrder(std::vector<WireCell>* order);
bool GetPerspectiveWireFrameOrder(std::vector<WireCell>* order);
bool GetFlatWireFrameOrder(std::vector<WireCell>* order);
