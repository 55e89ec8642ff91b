// The three-dimensional column chart (kind 5): each value a solid column on
// the floor of the box, categories along X, series along Y, values along Z.
// A column is a box, a pyramid or a monument (a box capped by a pyramid);
// columns are built in painter's order around the eye and only faces that
// turn towards the eye become elements. Grid lines of the value axis can be
// drawn around the columns.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"

constexpr int16_t kColumnOptionsItem = 89;

#pragma pack(push, 2)
// Format item 89 (30 bytes).
struct tOptions3dColumn {
  int16_t unused;        // 0
  DoubleSlot widthX;     // 2: fraction of a category step
  DoubleSlot widthY;     // 12: fraction of a series step
  int16_t shape;         // 22: 0 box, 1 pyramid, 2 monument, 3 cylinder
  int32_t capHeight;     // 24: the monument's cap, large units
  uint8_t spare[2];      // 28
};
#pragma pack(pop)
static_assert(sizeof(tOptions3dColumn) == 30, "tOptions3dColumn is 30 bytes");

enum : int16_t { kColumnBox = 0, kColumnPyramid = 1, kColumnMonument = 2, kColumnCylinder = 3 };
// The general flag that clips columns at the value axis's range.
constexpr uint32_t kGeneralClip = 0x100000;

// Part ids of column elements.
enum : int16_t {
  kColumnYLowFace = -10, kColumnYHighFace = -11, kColumnXHighFace = -12, kColumnXLowFace = -13,
  kColumnRisingEnd = -14, kColumnHangingEnd = -15,
  kCapYLowFace = -173, kCapYHighFace = -174, kCapXLowFace = -175, kCapXHighFace = -176,
  kColumnMajorGrid = -181, kColumnMinorGrid = -182,
};

// A column corner and its projection.
struct ColumnCorner {
  Point3d p;
  LargePoint lp;
};

extern const int16_t kBuild3DColumnChartListIDs[];

int16_t Build3DColumnChart();
int16_t Format3DColumnChart();
int16_t Default3DColumnParts(FormatRequest* request);
int16_t Build3dBoxes();
int16_t Build3dSeries(int16_t s);
int16_t BuildOneColumn(int16_t s, int16_t c);
int16_t Build3dBox(ColumnCorner corners[8], int16_t series, int16_t category);
int16_t Build3dPyramid(ColumnCorner corners[8], int16_t series, int16_t category, int16_t cap);
int16_t Build3dMonument(ColumnCorner corners[8], int16_t series, int16_t category, int32_t capHeight);
int32_t BuildBarPoly(const ColumnCorner corners[8], const GraphicElement* graphic, const PartSpec* part, int i0,
                     int i1, int i2, int i3);
int16_t BuildBoxGrids(const ColumnCorner corners[8], uint16_t faces, int16_t shrink, double top);
int16_t ShrinkPoints(double r, ColumnCorner* a, ColumnCorner* b, ColumnCorner* c, ColumnCorner* d);
// The defaults of item 89.
void DefaultColumnOptions(tOptions3dColumn* options);
