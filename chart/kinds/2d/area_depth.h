// The depth of area charts: each series' front polygon gets side faces
// joining its outline's edges to the same edges shifted by the chart's
// depth, drawn in the order the depth direction needs, and the stretches of
// outline lying on the plot frame's edge toward the depth get exposed tops.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axes/axis_records.h"
#include "drawkit/large_coords.h"

// One stretch end of an outline on the depth edge.
struct AreaExposure {
  int16_t index;
  int16_t flag;  // 1 where the stretch starts in category order
  int16_t partId, series, category;
  int32_t polyOffset;
};

// The per-segment state the area builder keeps for its depth faces.
struct AreaDepthState {
  Depth depth{};
  bool switched = false;
  bool towardLow = false;     // the depth points toward the value axis's low end
  bool categoryReversed = false;
  int32_t depthEdge = 0, lowEdge = 0;
  int16_t segmentStart = -1;  // the element last in the table before the segment
  int16_t seriesStep = 1, categoryStep = 1;
  std::vector<AreaExposure> exposures;
};

// Sets up the state for a segment from its axes; 0.
int16_t InitAreaDepth(AreaDepthState* state, const Depth& depth, int16_t switched, const Axis* vertical,
                      const Axis* horizontal);
void ReleaseAreaDepth(AreaDepthState* state);
// Side faces for every area polygon made in the segment; 0 or an error.
int16_t DoAreaDepth(AreaDepthState* state);
// Faces along the recorded stretches on the depth edge; 0 or an error.
int16_t BuildExposedTops(AreaDepthState* state);

// The corners of an area outline: point indices of its first point, the end
// of its start edge, the two ends of its top run's far edge and its last point.
struct AreaCorners {
  int16_t first, topLeft, topRight, bottomRight, last;
};
AreaCorners FindAreaCorners(const std::vector<LargePoint>& points, bool switched);
// The part id number of a side (1 start edge, 2 top, 3 end edge, 4 bottom).
int16_t GetAreaDepthID(int16_t side);
