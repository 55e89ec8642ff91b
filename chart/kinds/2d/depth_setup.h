// The depth set-up shared by the bar-family build procedures: whether the
// chart has pseudo-3-D depth, its depth vector and the records of axes 1
// and 3.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"

struct BuildDepthRec {
  Depth depth;
  Axis axis1;
  Axis axis3;
  int16_t depthOn;
};

// 0, or the first positive read result.
int16_t InitBuildDepth(BuildDepthRec* record);
