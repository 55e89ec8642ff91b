// The last pieces of labelling a three-dimensional box: the axis title of
// an edge whose labels are projected, laid into a plane beside the middle of
// the axis beyond the labels (its plane kept as item -256 for dragging); the
// squelching that hides one of two end labels running into each other at a
// corner of the box; and the trial measure of a tick label.
#pragma once

#include <cstdint>

#include "chart/engine/data_access.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

constexpr int16_t kTitlePlaneItem = -256;
constexpr uint32_t kElemHiddenLabel = 0x100;

// 0, 2000, 2702 or an error of the format list, the label layer or the
// placement. distance: large units beyond the edge.
int16_t BuildATitle(int16_t axis, const PartSpec* label, const Point3d* middle, int32_t distance, int16_t code);
// The measured (0, 0, H, W) of a tick's label, (0, 0, 0, 0) when it shows
// nothing; no element is left behind. 0, 2000 or the label layer's error.
int16_t Get3dLabelRect(const TextElement* text, int16_t axis, double* value, DataAccessRec* reader,
                       LargeRect* out);
// Hides the first of each overlapping pair of end labels at the corners. 0.
int16_t LabelSquelching();
// Hides a when it runs into b.
void SquelchALabel(int16_t a, int16_t b);
