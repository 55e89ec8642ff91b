// Filled lines and the depth of line charts: the driver of the filled-line
// step (every series drawn as a filled outline down to the start of the
// value axis), its working record, the depth table that gives each series
// its own slot along the pseudo-3-D depth, and the index list of the front
// shapes that the depth-piece pass extrudes.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "chart/kinds/2d/box_builder.h"
#include "foundation/fillhandle.h"

constexpr uint32_t kLineFilled = 0x1;       // LineOptions: series as filled outlines
constexpr uint32_t kLineBackParts = 0x2;    // LineOptions: back parts first
constexpr uint32_t kLineStepMask = 0xC;     // LineOptions: the step kind
constexpr int16_t kFrontPart = -24;

// The working record of the filled lines, their depth table and pieces.
struct FilledLineRec {
  int16_t series;
  Axis valueAxis;     // AxisID(1), or AxisID(3) when switched
  Axis categoryAxis;  // the other
  Axis seriesAxis;    // axis 5
  Depth depth;        // zero without depth
  DataAccessRec valueReader;
  int16_t depthFlag;
  int16_t forward;
  BarPlacement placement;
  double offsets[4];  // front h, back h, front v, back v of the series in hand
  uint32_t lineOptions;
  int32_t referenceLevel;  // large coordinate of the category axis crossing; 0 for filled lines
};

// The module state: the depth table and the index list (0 when none).
extern Handle depthHandle;
extern Handle indexHandle;

int16_t BuildFilledLines(int16_t switched);
int16_t InitFilledLine(FilledLineRec* rec, int16_t switched);
int16_t FillDepthHandle(FilledLineRec* rec);
// Entry c of the depth table (four doubles) into out; answers out.
double* GetDepthOnSeries(int16_t series, double* out);
void DeleteDepthHandle();
int16_t FindDepth(FilledLineRec* rec);
int16_t GetCorrectSeries(const Axis* seriesAxis, int16_t series);

Handle MakeIndexHandle(tFillHandleControl* control);
int16_t FillIndexHandle(tFillHandleControl* control, int16_t element);
Handle EndIndexHandle(tFillHandleControl* control);
void DestroyIndexHandle(tFillHandleControl* control);
void DeleteIndexHandle();
