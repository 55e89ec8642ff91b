// The break segments of a chart's two axes: a builder runs once for every
// pair of segments with the axis records rescaled to them, the General clip
// flag set meanwhile and cleared again at a normal end when it was clear.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// Builds one segment pair; 0 or an error, which ends the loop.
typedef int16_t (*SegmentBuilder)(const Axis& vertical, const Axis& horizontal, void* context);
// The records are taken by value: a builder may overwrite the originals.
// 0, the first error of a builder, or a rescaling's answer above 0.
int16_t ForEachAxisSegment(Axis vertical, Axis horizontal, SegmentBuilder build, void* context);
