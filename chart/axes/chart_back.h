// The chart back: the filled background of the plot frame (an oval for
// spider charts, an arc for polar charts), its outline drawn per axis
// segment so that broken axes leave gaps, and the floor and side wall of a
// chart with pseudo-3-D depth.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"

// While nonzero the back is built without its own outline.
extern int16_t OverrideBackgroundPen;

int16_t BuildChartBack();
int16_t BuildBack();
int16_t BuildBackPlane2(int16_t plane);
int16_t BuildBackPlaneSegments(Axis* vertical, Axis* horizontal, const GraphicElement* graphic, const Depth* depth);
int16_t AddBackPlanePoint(double vertical, double horizontal, const Axis* v, const Axis* h, const Depth* depth);

// The polar loop record of the polar kinds: centring and angles of the arc.
struct PolarBackLoop {
  double startAngle;  // degrees
  int16_t direction;  // +1 or -1
  double angleMinimum, angleMaximum;
  int32_t vRadius, hRadius;
  LargePoint centre;
  uint32_t elementFlags;
};
// The polar kinds install the centring of their loop; without it the loop is
// centred on the plot frame.
void SetAdjustPolarGridsTicksProc(int16_t (*proc)(PolarBackLoop* loop));
bool AdjustPolarGridsTicksProcInstalled();
int16_t BuildPolarBack(PolarBackLoop* loop);
// Brings two arc angles (1/256 degree) into range, smaller first.
void NormalizeArcAngles(int32_t* start, int32_t* end);
