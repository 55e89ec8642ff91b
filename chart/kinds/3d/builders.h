// The toolkit through which every three-dimensional builder turns projected
// points into elements of the chart being built (theEHH): polygons,
// segment lists, multi-polygons, Beziers, rectangles and lines, each stamped
// with its part identity; and the small geometry the builders share (point
// arithmetic, scaling along an axis, direction codes, outcodes against the
// box, reversed indices, intercepts and a polygon overlap test).
//
// The element builders answer the new element's index, or a negative value
// when no element can be made (callers turn that into 2000).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/options_3d.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

// A part identity: part id (negative: a format per series and category),
// series and category.
struct PartSpec {
  int16_t partId;
  int16_t series;
  int16_t category;
};
static_assert(sizeof(PartSpec) == 6, "PartSpec is 6 bytes");

// Element flags set here.
enum : uint32_t {
  k3dPolyInList = 0x2000,
  k3dPolyClosed = 0x100000,
  k3dDataPoint = 0x10000000,
};

// Direction codes of Offset3dPoint and the scalings.
enum : int16_t {
  kTowardsLowZ = -10, kTowardsLowY = -9, kTowardsLowX = -8,
  kTowardsHighZ = -7, kTowardsHighY = -6, kTowardsHighX = -5,
  kTowardsRight = -4, kTowardsLeft = -3, kTowardsDown = -2, kTowardsUp = -1,
  kHigherY = 1, kHigherX = 3, kHigherZ = 5,
};

int32_t BuildPolyElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset, int16_t closed);
int32_t BuildPolyLineElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset);
int32_t BuildMultiPolyElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset,
                              int16_t closed);
// 0, or 4022 when no element can be made.
int16_t CreateBezierElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset);
int32_t BuildRectElement(const GraphicElement* graphic, const PartSpec* part, const LargeRect* r);
int32_t BuildALine(const LargePoint* a, const LargePoint* b, const PartSpec* part, const GraphicElement* graphic);
int32_t Build3dLine(const Point3d* a, const Point3d* b, const PartSpec* part, const GraphicElement* graphic);
// A closed polygon of 2 to 4 points (c and d may be null); -1 on failure.
int32_t Build4Poly(const GraphicElement* graphic, const PartSpec* part, const LargePoint* a, const LargePoint* b,
                   const LargePoint* c, const LargePoint* d);
int32_t Build3d4Poly(const GraphicElement* graphic, const PartSpec* part, const Point3d* a, const Point3d* b,
                     const Point3d* c, const Point3d* d);

int16_t Add3dPolyListItem(const Point3d* p);
int16_t AddTwoPolyListItems(int32_t v1, int32_t h1, int32_t v2, int32_t h2);

Point3d* Add3d(Point3d* out, const Point3d* a, const Point3d* b);
Point3d* Subtract3d(Point3d* out, const Point3d* a, const Point3d* b);
// A coordinate moved by an amount, kept within the doubles: a place beyond
// the largest double stays at the largest double of its sign.
double Moved(double at, double amount);
int16_t Offset3dPoint(Point3d* p, LargePoint* lp, int16_t code, double amount);
// The middle of an axis from a to b, also where a + b passes the largest double.
double Midway(double a, double b);
int16_t ScaleToLCS(double* value, int16_t code);
int16_t ScaleFromLCS(double* value, int16_t code);
int16_t AddToLCSBound(LargeRect* rect, const LargePoint* lp);
Axis* GetAxisRecordPtr(int16_t axis);
int16_t GetCategoryIndex(int16_t c);
int16_t GetSeriesIndex(int16_t s);
// Outcode against the box: 1 and 2 beyond the X minimum and maximum, 4 and
// 8 for Y, 16 and 32 for Z; a reversed axis tests the other way.
int16_t Point3dVolumeFlags(const Point3d* p);
int16_t SwitchDirection(int16_t d);
double CalcIntercept(double a, double b, double c, double d);
int16_t IsToTheRight(const LargePoint* p1, const LargePoint* p2, const LargePoint* q);
int16_t LineSegmentIntersect(const LargePoint* p1, const LargePoint* p2, const LargePoint* q1, const LargePoint* q2);
int16_t IntersectPoly(const LargePoint* a, int32_t na, const LargePoint* b, int32_t nb);
