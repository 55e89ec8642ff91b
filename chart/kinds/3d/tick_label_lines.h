// The tick-label lines that end the back stage of a three-dimensional
// chart: each of the twelve box edges carries the ticks and the tick labels
// of the axis it runs along on the wall that is on beside it. Which edges,
// on which side of the wall's thickness, in which direction the ticks point
// and the labels stand, and whether the labels are drawn behind the box, is
// decided here from the walls, the faces the eye sees and the tick records.
#pragma once

#include <cstdint>

#include "chart/kinds/3d/tick_directions.h"

struct WallSet;

constexpr int16_t kVisibleTickLinesItem = 313;
constexpr int16_t kXTickLabelPart = -269, kYTickLabelPart = -270, kZTickLabelPart = -271;

// Bit n set: exactly one wall at edge n is on, and the edge carries its
// ticks and labels on it (stored as item 313).
extern uint32_t VisibleTickLineFlags;

// One wall at an edge.
struct TickCornerSide {
  uint32_t wallBit;
  int16_t wallIndex;
  int16_t innerCorner, outerCorner;
  uint32_t innerFace;
  int16_t inside;
  uint32_t endFace;
  int16_t acrossAtInner, acrossAtOuter;
  int16_t directionA, directionB, bWhenEndHidden;
  int16_t farInner, farOuter;
  int16_t flatVertical, flatHorizontal;  // 0 until first needed
};

// One edge through its two passes.
struct TickCornerSpec {
  int16_t tickItem;       // 263 to 268, read as item -number
  int16_t majorTickItem;  // the label direction bits come from it
  int16_t labelItem;      // 269 to 271
  t3dTick tick;
  int16_t major;
  int16_t axis;
  int16_t edge;
  int16_t cornerWall;     // when both walls are on
  int16_t corner;
  TickCornerSide sides[2];
};

// The descriptor of edge 1 to 12 as it starts its major pass; false for
// another number.
bool GetEdgeDescriptor(int16_t edge, TickCornerSpec* out);

// 0 or the first error.
int16_t BuildTickLabelLines(const WallSet* walls);
int16_t BuildTickCorner(const WallSet* walls, TickCornerSpec* spec);
int16_t BuildNorthEastTLL(const WallSet* walls);
int16_t BuildSouthEastTLL(const WallSet* walls);
int16_t BuildNorthWestTLL(const WallSet* walls);
int16_t BuildSouthWestTLL(const WallSet* walls);
int16_t BuildTopWestTLL(const WallSet* walls);
int16_t BuildBottomWestTLL(const WallSet* walls);
int16_t BuildTopEastTLL(const WallSet* walls);
int16_t BuildBottomEastTLL(const WallSet* walls);
int16_t BuildNorthTopTLL(const WallSet* walls);
int16_t BuildNorthBottomTLL(const WallSet* walls);
int16_t BuildSouthTopTLL(const WallSet* walls);
int16_t BuildSouthBottomTLL(const WallSet* walls);
// The stored item 313 of the current chart, 0 when there is none.
uint32_t GetVisibleTickLines();
