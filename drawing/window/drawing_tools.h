// The numbers of the drawing tools a window's state names as its tool.
#pragma once

#include <cstdint>

enum : int16_t {
  kToolArrow = 0, kToolPolygon = 9, kToolMagnify = 32, kToolText = 34, kToolFreehand = 39,
  kToolEyedropper = 44, kToolBucket = 45, kToolBlend = 46, kToolShadow = 47,
};
