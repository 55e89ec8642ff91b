// The depth pieces of filled lines and depth lines: every outline in the
// index list is extruded along the depth by its series' thickness, and each
// edge gets the faces that can be seen from the depth direction, an upper
// face (-27), a lower face (-26), a side piece at either end of a filled
// outline (-25) and, for filled outlines, a floor or ceiling on the start
// level. An edge crossing the reference level is split there first. Each
// piece goes directly before its own front element in the drawing order.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

struct FilledLineRec;

enum : int16_t { kSidePiece = -25, kLowerPiece = -26, kUpperPiece = -27 };

// The decision about one edge.
struct ConditionParam {
  int16_t none, upperFace, lowerFace, side, split, upperOnAxis, lowerOnAxis;
  int16_t comparison;  // 1 parallel to the value axis, 2 edge steeper, 3 depth steeper, 4 parallel
};
// Facts about one edge.
struct SegInfoParam {
  int16_t first, last, above, below, crossing, on, rising, falling, level;
};

// The pass over the index list; it releases the list. 0 or an error.
int16_t BuildDepthPieces();

// The depth direction code 0 to 7 from the signs of the back offsets.
int16_t DepthDirectionCode(double backH, double backV);
// The edge direction code 0, 8, ... 56.
int16_t EdgeDirectionCode(double dh, double dv);
// Classifies the edge p1 to p2 (the k-th of the walk) of the outline
// points[0..n-1] of series entry offsets (front h, back h, front v, back v).
void FindCondition(const FilledLineRec* rec, int16_t k, LargePoint p1, LargePoint p2, const LargePoint* points,
                   int16_t n, const double* offsets, ConditionParam* condition);
double FindIntercept(double a1, double a2, double b1, double b2, double a);
