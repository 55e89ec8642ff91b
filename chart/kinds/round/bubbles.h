// The data bubbles of a bubble chart: one circle per category of every
// series, centred at its X and Y values on the position axes, its diameter
// following the size value on axis 5 by the bubble options' size mode.
// Built per segment pair when axes are broken.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "chart/kinds/round/bubble_kind.h"

struct BubbleBuildState {
  int16_t series, category;
  Axis horizontal, vertical;   // the position axes of the segment
  Axis xRange, yRange;         // the ranges the X and Y values are tested against
  Axis sizeAxis;               // axis 5
  DataAccessRec xReader, yReader, sizeReader;
  bool readersReady;
  double x, y, size;           // the category's values
  double hValue, vValue;       // the position values
  BubbleOptions options;
  double linearScale, linearOffset, scale, offset, third;
  LargeRect rect;
};

int16_t BuildBubbles();
// The diameter of a size value by the size mode (large units); 0 when the
// scale is undefined (axis 5 without extent or a zero maximum).
int32_t BubbleUserToLarge(const BubbleBuildState* state, double size);
void InitBubbleScales(BubbleBuildState* state);
// The diameter a data bubble of the size value gets.
int32_t BubbleDiameter(BubbleBuildState* state, double size);
