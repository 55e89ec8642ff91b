// Bezier curves: every curved outline is drawn as a polyline through cubic
// Bezier segments evaluated at evenly spaced parameter steps. The steps are
// tables of Bernstein weights in 16.16 fixed point, one table per segment
// count (10, 20, 40, 80), made once and kept for the run.
//
// A table's arrays hold A[i] = (1 - t)^3 and B[i] = 3t(1 - t)^2 for t = i / n;
// the weights of step i for control points 0 to 3 are A[i], B[i], B[n - i]
// and A[n - i]. Curves on screen use 40 segments, output to paper or pictures
// 80.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/fixed_point.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"

struct BezierWeights {
  int16_t count;  // segments n
  Fixed* a;       // n + 1 values
  Fixed* b;       // n + 1 values
};

extern BezierWeights TenWeight, TwentyWeight, FortyWeight, EightyWeight;

void SetupBeziers();                        // fills every table, selects 40
void SetupBezier(BezierWeights* table);
void SetCurrentBezierWeight(int16_t count); // 20, 40, 80; anything else 10
const BezierWeights* GetCurrentWeights();

// One segment into n + 1 points; the first and last are p0 and p3 exactly.
void ComputeSegments(Point p0, Point p1, Point p2, Point p3, Point* out,
                     const BezierWeights* table);
// out holds 2 (n + 1) doubles: x, y of each point.
void CGComputeCGSegments(double x0, double y0, double x1, double y1, double x2, double y2,
                         double x3, double y3, double* out, const BezierWeights* table);

// Appends the n + 1 points of a segment to the open polygon of the polygon
// buffer; points beyond the polygon's limit are dropped.
void BuildBezier(const Point pts[4]);
// Adds the segment, always with 80 steps, to the context's path: a move to
// the first point and lines to the others, y flipped into Quartz space.
void BuildCGBezier(gfx::CGContextRef context, Rect portRect, const double pts[8]);
// Draws the segment piece by piece in the current port, or dashed in the
// element's dash style.
void BuildBezierLine(WindowRef window, const ElementRec* element, int16_t dashed,
                     const Point pts[4]);
