// Flat tick labels: the labels of a box edge stood upright on the screen,
// each beside the projection of its tick in the screen direction the edge
// placement chose (1 up, 2 down, 3 left, 4 right), turned by the edge's flat
// rotation, and turned to 90 degrees for the whole edge when neighbours
// would touch. The edge's flat title is built first and pushed clear by
// each label placed (flat_titles.h).
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/tick_directions.h"
#include "drawkit/large_coords.h"

// Flags of BuildFlatLabelLine beside the looper's low bits.
enum : uint32_t {
  kFlatNoTitle = 0x40000,  // the title of the edge was built already
  kFlatForce90 = 0x80000,
};

// 0 or an error (2000 without an element, the format list's, the label
// layer's, the category reader's).
int16_t BuildFlatLabelLine(int16_t axis, const PartSpec* label, const t3dTick* tick, const Point3d* anchor,
                           int16_t code, uint32_t flags);
// Centres a measured label on the anchor at the angle (degrees clockwise);
// 0 or the label layer's error.
int16_t RotateTheFlatLabel(int16_t element, int16_t angle, LargePoint anchor);
// t moved on the screen by a code 1 to 4 and a distance in large units.
LargePoint MoveOnScreen(LargePoint t, int16_t code, double distance);
// The alignment a flat label or title with alignment byte 0 takes by its
// position code and angle.
uint8_t FlatLabelAlignment(int16_t code, int16_t angle);
// 1 when the category or series at the start (or end) of the axis, in the
// order shown, has a number or a text.
int16_t IsThereALabelThere(int16_t axis, int16_t atStart);
