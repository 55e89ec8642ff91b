// Flat axis titles of a box edge: an upright label beside the middle of the
// projected axis line, five tick lengths out. It is built before the edge's
// flat labels; each label placed then pushes it away in the labels'
// direction when it reaches into the title's box grown by 20 points, and at
// the end of the line the title moves once by the whole push and by its
// drag offset.
#pragma once

#include <cstdint>
#include <string>

#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/edge_records.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/tick_directions.h"
#include "drawkit/large_coords.h"

constexpr int16_t kXTitlePart = -301, kYTitlePart = -302, kZTitlePart = -303;

// The bashing state of the flat title being placed.
extern int16_t titleIndex;
extern LargeRect bashRect;
extern int16_t bashDirection;
extern LargePoint bashOffset;
extern LargePoint lastTitleOffset;

// The title's text; the length byte is held to what the record can carry.
std::string TitleText(const t3dTitle& title);
// 0, 2000 or an error of the format list, the label layer or the placement.
int16_t BuildAFlatTitle(int16_t axis, const PartSpec* label, const t3dTick* tick, const Point3d* anchor,
                        int16_t code, uint32_t flags);
// Pushes the title away from r; with none, clears the push. 0.
int16_t TitleCheck(const LargeRect* r);
// Moves the title by the push and its offset. 0.
int16_t TitleCheckEnd();
