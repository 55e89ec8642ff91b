// Grid lines and tick marks of two-dimensional charts: each grid or tick
// kind of an axis becomes one chart poly-line element whose point pairs are
// its lines, placed from the axis's tick list, with the pseudo-3-D depth.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"

struct GridTickEnd {
  double hValue;
  int32_t hOffset;
  double vValue;
  int32_t vOffset;
};

struct GridTickLoopRec {
  GridTickEnd end1, end2;
  const TickListEntry* entries;
  int16_t count;
  int16_t kind;
  Depth depth;
};

extern const int16_t GridTickTable[6];
extern const int16_t GridTickTable2[6];

int16_t BuildGridsTicks(int16_t grids);
int16_t BuildOneAxisGridsTicks(int16_t axis, int16_t grids);
int16_t BuildOneBrokenAxisGridsTicks(Axis* axis, int16_t id, GridTickLoopRec* loop, int16_t grids);
int32_t InitUserTickLength(const Axis* partner, int16_t kind, int16_t axis);
int16_t InitGridTickLoop(int16_t axis, int16_t kind, GridTickLoopRec* loop, const Axis* record,
                         const GridTick* gridTick, int32_t length, const Axis* partner, double crossing);
int16_t DoGridTickLoop(GridTickLoopRec* loop, const Axis* record, int16_t axis, const Axis* partner,
                       double crossing, int16_t grids);
void AdjustGridTickDepth(const GridTickLoopRec* loop, LargePoint* point, const Axis* record, int16_t axis,
                         const Axis* partner);
void LRectDepth(LargePoint* offset, const Axis* record, int16_t axis, const Axis* partner, const Depth* depth);
