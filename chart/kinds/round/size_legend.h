// The size legend of a bubble chart: either a ruler for axis 5 as long as
// the largest bubble, with ticks and value labels where a bubble of that
// value would end (the axis presentation), or one sample bubble per
// labelled value with its label, in a row or column (the sample
// presentation, size_legend_samples.cpp); both in a frame, placed
// automatically beside the legends or where the user left it.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"
#include "chart/kinds/round/bubble_kind.h"

struct SizeLegendTick {
  double value;
  LargePoint anchor;
};
struct SizeLegendPiece {
  LargeRect labelBounds, sampleBounds;
  int16_t label, sample;
};

struct SizeLegendState {
  Axis position1, position2, axis1, axis3, axis5;
  BubbleOptions options;
  int32_t start, end;
  bool horizontal;
  double scale, offset, third;
  TickListEntry tick;
  int16_t tickIndex;
  std::vector<SizeLegendTick> tickValues;
  std::vector<SizeLegendPiece> pieces;
  SizeLegendPiece piece;
  TickLength tickLength;
  GridTick major, minor;
  LabelInfo labelInfo;
  TickLabel label;
  int16_t labelElement;
  LargeRect labelArea, bubbleArea;
  int32_t vGap, hGap;
  int32_t largestDiameter;
  int16_t largestNumber, sampleCount;
  LargePoint autoPosition, storedTopLeft;
  int16_t lastElement;
};

int16_t BuildSizeLegend(const LargePoint* autoPosition, uint16_t autoAllowed);

// The legend's size scaling on the state's start and end.
void InitLegendScale(SizeLegendState* state);
// A tick's place along the line, or with `always` a sample's diameter (the
// sample presentation answers 0 without it).
int32_t LegendUserToLarge(const SizeLegendState* state, uint16_t always);
int16_t BuildBubbleAxisLabel(SizeLegendState* state, int16_t index);
int16_t LegendFrame(SizeLegendState* state, uint16_t fit, uint16_t measureOnly, LargeRect* measured);
void InitMaxRect(LargeRect* area);
void MaxRect(LargeRect* area, const LargeRect* rect);
// Moves a legend element (a chart polygon with its origin).
void MoveLegendElement(int16_t element, LargePoint by);
// The sample presentation.
int16_t BuildBubblesLabels(SizeLegendState* state);
int16_t MoveBubblesLabels(SizeLegendState* state);
