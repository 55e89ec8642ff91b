// The three-dimensional scatter (16) and scatter-line (23) kinds: each
// series takes X, Y and Z values from three ranges; the scatter kind puts a
// symbol at every complete point, with a drop line to one of the back
// planes, after sorting all points of the chart along one axis so that
// nearer symbols cover farther ones; the scatter-line kind joins each
// series' points in category order by poly-lines cut where they leave the
// chart's volume.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/kinds/3d/builders.h"

#pragma pack(push, 2)
// One drawable point of the scatter kind (44 bytes).
struct ScatterOrderRec {
  uint16_t flags;  // kEyeAbove: the eye's coordinate on the sort axis is greater
  double key;      // the point's coordinate on the sort axis
  int16_t category;
  int16_t series;
  Point3d point;
};
#pragma pack(pop)
static_assert(sizeof(ScatterOrderRec) == 44, "ScatterOrderRec is 44 bytes");

enum : uint16_t { kEyeAbove = 0x2 };

int16_t BuildScatterData();
int16_t BuildScatterSymbols();
// 1 (Y values), 3 (X values) or 5 (Z values) from the first series' symbol
// format.
int16_t GetScatterSortAxis();
// The chart's drawable points in drawing order; false when memory fails.
bool GetScatterOrder(std::vector<ScatterOrderRec>* order, int16_t axis);
int16_t Build3dDropLine(const uint8_t* symbolFormat, const PartSpec* part, const Point3d* point);
int16_t Build3dSymbol(const uint8_t* symbolFormat, const Point3d* point, const PartSpec* part);
int16_t BuildScatterLines();
// Clips the segment from a (outside, its outcode given) toward b at the
// volume: 1 and result the point where it enters, or 0 when the segment
// misses the volume (result untouched).
int16_t ClipToVolume(int16_t outcode, const Point3d* a, const Point3d* b, Point3d* result);
