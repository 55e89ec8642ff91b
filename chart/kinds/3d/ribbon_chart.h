// The three-dimensional ribbon kind (7): each series a band of the depth and
// thickness of item 91 following its values; between two categories the
// band is a slanted box (a segment) of which only the faces turned to the
// eye are drawn, segment by segment in painter's order. Under the clip flag
// the segments are cut at the value axis's range and a flat face closes
// the cut; Z grid rings run around the visible faces.
#pragma once

#include <cstdint>

#include "chart/kinds/3d/column_chart.h"

// Face bits of a segment.
enum : uint16_t {
  kRibbonTop = 0x1, kRibbonUnder = 0x2, kRibbonEndR = 0x4, kRibbonEndL = 0x8, kRibbonSideY0 = 0x10,
  kRibbonSideY1 = 0x20,
};

int16_t Build3dRibbons();
int16_t BuildOneSegment(int16_t series, int16_t category);
// The eight corners of a segment (see the table in ribbon_chart.cpp).
int16_t Build3dDepthRibbon(bool validL, double vL, bool validR, double vR, int16_t series, int16_t category);
int16_t Build3dRibbonEndPoly(const PartSpec* part, const ColumnCorner* a, const ColumnCorner* b,
                             const ColumnCorner* c, const ColumnCorner* d);
int16_t Build3dRibbonSidePoly(const PartSpec* part, const ColumnCorner* a, const ColumnCorner* b,
                              const ColumnCorner* c, const ColumnCorner* d);
int16_t Build3dRibbonPoly(const PartSpec* part, const ColumnCorner corners[8]);
int16_t Build3dRibbonClipPoly(const PartSpec* part, const ColumnCorner corners[8]);
int16_t Build3dRibbonGrids(const ColumnCorner corners[8], uint16_t faces);
// The section of the segment by the plane Z = z in out[0..3] (projected);
// the cut bits, 0 when the plane misses the segment.
uint16_t RibbonZCut(const ColumnCorner corners[8], ColumnCorner out[8], double z);
