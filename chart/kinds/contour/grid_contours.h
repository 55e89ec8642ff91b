// Contour polygons of a data grid, one cell at a time and without a net:
// the four values of a cell are cut into two triangles along a diagonal,
// each triangle into pieces by the level boundaries, and each range's
// piece becomes a polygon element coloured as that band. A library beside
// the contour kinds, which build their bands from the net instead.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"
#include "foundation/cellpack.h"
#include "platform/memory/memory.h"

constexpr int16_t kGridContourNoMemory = 4016;

// The grid cell and its working state; the caller fills the cell, the
// axes and the level count before FindContourPolys.
struct GridContourRec {
  int16_t column;           // the cell's first corner (c, r)
  int16_t row;
  tCell corners[4];         // (c, r), (c, r + 1), (c + 1, r), (c + 1, r + 1)
  Axis secondAxis;          // the row position to the first large coordinate (v)
  Axis firstAxis;           // the column position to the second (h)
  Axis zAxis;               // minimum, maximum, major step and its divisions
  int16_t levelCount;
  int16_t rangeCount;       // level count + 2
  int16_t lowestRange, highestRange;
  Handle pointCounts;       // one u16 per range
  Handle pointLists;        // listCapacity large points per range
  int16_t listCapacity;     // points a range list holds; grows when a piece needs more
  uint16_t diagonal;        // 1 joins corners 0 and 3; 2 corners 1 and 2
  uint16_t triangle;        // 0 or 1
  uint32_t flags;           // kGridAlsoFacingAway
};

enum : uint32_t { kGridAlsoFacingAway = 0x1 };

int16_t InitContourHandles(GridContourRec* r);
int16_t FindContourPolys(GridContourRec* r);
void ClearContour(GridContourRec* r);

// The range of a value: 1 below minimum, rangeCount above maximum, else
// 1 + the steps from the minimum (a value on a boundary goes up when
// upper is set).
int16_t FindRangeIndex(double minimum, double maximum, double value, double step, int16_t upper,
                       int16_t rangeCount);
// The value interval of a range.
void IndexToRange(int16_t index, double minimum, double maximum, double step, double dataMinimum,
                  double dataMaximum, int16_t rangeCount, double* low, double* high);
// The pieces of triangle t (0 or 1) of the cell in its range lists, no
// elements made: 0, 4016, or 1 when the triangle is skipped (a corner not
// a number, or facing away in a three-dimensional chart).
int16_t FindGridTrianglePieces(GridContourRec* r, uint16_t t, double dataMinimum, double dataMaximum);
// Which diagonal a cell takes (1 or 2), from which corners hold numbers.
uint16_t GridCellDiagonal(const GridContourRec* r);
