// Pie depth: a pie whose General flags ask for depth is drawn as a thick
// disc. Each slice keeps its arc as the top face; below it come the visible
// part of its rim (a skirt, part 320) and its visible radial cut faces
// (part 35), polygons of the chart's poly list shifted by the depth offset
// (item 71), and everything is put into painting order: faces far to near,
// skirts, the other elements, the top faces back to front.
#pragma once

#include <cstdint>

#include "chart/kinds/round/pie_slices.h"

struct PieDepthState {
  LargePoint depth;  // item 71: v, h
  int16_t secondRunStart, frontSlice, backSlice, beforeFront;
  int16_t foundSlice;
  int32_t frontAngle, backAngle;        // F, B = F + 46080
  int16_t firstElement, lastElement;
  int16_t fatSlices;
  int32_t silhouette1, silhouette2;     // S1, S2 = S1 + 46080
  int16_t orderFlag;
  LargeRect plotFrame;
  int16_t firstSeries;
  int32_t viewAngle;                    // V, counter-clockwise from 3 o'clock
  int32_t startFaceAngle, endFaceAngle;
};

int16_t BuildPieDepth(PieBuildState* state);
int16_t InitPieDepth(PieDepthState* depth);
// The range of a skirt clipped to the front half about V (counter-clockwise
// convention inside, large angles outside); always 1.
int16_t ClipSkirtAngle(int32_t v, int32_t* start, int32_t* end);
bool IsBetween(int32_t a, int32_t x, int32_t b);
int32_t CalcGlobalSliceAngle(int32_t a, int32_t b, const PieDepthState* depth);
