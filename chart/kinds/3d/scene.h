// The three-dimensional scene every three-dimensional chart draws into: the
// box spanned by three axes, seen under a turn and a tilt, with or without
// perspective, placed at a page point. The globals below describe the chart
// being built or edited and are reloaded whenever a three-dimensional chart
// becomes current (Init3dGlobals); the view matrix is built once per build
// (InitUser3dToLarge) and every vertex is projected through it
// (User3dToLarge: one 3 x 4 product and one division).
//
// User coordinates are the chart's data units: x along the X axis, y along
// Y, z along the value axis Z. Large coordinates are page units of 1/256
// point, v growing downwards.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/options_3d.h"
#include "foundation/chart_kinds.h"
#include "drawkit/large_coords.h"

constexpr int16_t kViewError = 2701;
constexpr int16_t kTransform3dItem = 214;
constexpr int32_t kMinBoxLength = 8575;

#pragma pack(push, 2)
// A matrix entry in a 12-byte slot: the double, then 4 spare bytes.
struct MatrixSlot {
  double value;
  uint8_t spare[4];
};
static_assert(sizeof(MatrixSlot) == 12, "MatrixSlot is 12 bytes");

// A 4 x 4 matrix acting on columns (x, y, z, 1), row by row (194 bytes).
// Flag 0 means every slot holds a double; 1 the 12-byte extended layout.
struct tMatrix3d {
  uint16_t flag;
  MatrixSlot m[16];
  void set(int row, int column, double v) { m[row * 4 + column].value = v; }
  double at(int row, int column) const { return m[row * 4 + column].value; }
};
static_assert(sizeof(tMatrix3d) == 194, "tMatrix3d is 194 bytes");

// Format item 214: the last build's transformation (244 bytes).
struct tTransform3d {
  tMatrix3d matrix;         // 0
  double eyeDistance;       // 194
  int32_t centreV;          // 202: the projected box's centre before the offsets
  int32_t centreH;          // 206
  int32_t one;              // 210
  Point3d eye;              // 214
};
static_assert(sizeof(tTransform3d) == 244, "tTransform3d is 244 bytes");
#pragma pack(pop)

// The scene of the three-dimensional chart being built or edited.
extern Axis AxisX, AxisY, AxisZ;
extern tOptions3d Options3d;
// Large units per data unit and their ratios, one row per axis X, Y, Z:
// ratio to the first other axis, to the second, the axis's own factor.
extern double AxisFactors[11];
extern tMatrix3d PMatrix;
extern uint16_t PerspectiveOn;
extern double EyeDistance, publicEyeDistance;
extern int32_t Xfo, Yfo;
extern Point3d userEye;
extern Point3d TP;
extern uint32_t LabelMoveToBackFlags;

// Whether X and Y exchange axis records (the scattered-point kinds).
bool Is3dScatterKind(ChartKind kind);

// Loads the current chart's axis records and item 55, adjusts the options
// (lengths, proportions, rotation centre, base point) and stores them back
// when they changed; fills AxisFactors. 0 or a format error.
int16_t Init3dGlobals();
// Builds the view from the loaded globals and stores item 214; 0 or 2701.
int16_t InitUser3dToLarge();
// The same without storing: the view's record is handed back.
int16_t MakeUser3dView(tTransform3d* out);
// Projects p; the result is the view depth. The view coordinates stay in TP.
int32_t User3dToLarge(const Point3d* p, LargePoint* out);
int32_t AxToLarge(double x, double y, double z, LargePoint* out);
int16_t GetProjectionPoint(Point3d* out);
// The user point under a large point (offsets already taken away) on the
// plane where one coordinate is fixed: axis 1 fixes y, 3 x, 5 z. 1, or 0 for
// another axis or a view that cannot be inverted there (out untouched).
int16_t LCSto3dUser(const LargePoint* lp, const tTransform3d* transform, Point3d* out, int16_t axis, double value);
int16_t InitUserEye();
int16_t DistanceToEye(const Point3d* p, double* out);
// 1 or -1 by the turning of the projected triangle a, b, c (-1: a face whose
// corners run outwards is seen), 0 when they lie on one line.
int16_t WhichSideOfPlane(const Point3d* a, const Point3d* b, const Point3d* c, int16_t inView);
int16_t GetFramBound(LargeRect* out);
int16_t GetChartVolumnCenter(Point3d* out);

void UnitMatrix(tMatrix3d* m);
void ZeroMatrix(tMatrix3d* m);
// a becomes b times a.
void TMatrixMult(tMatrix3d* a, const tMatrix3d* b);
void MatrixTo80(tMatrix3d* m);
void MatrixTo96(tMatrix3d* m);
int16_t convertDoubleFrom96(MatrixSlot* slot);
int16_t convertDoubleTo96(MatrixSlot* slot);

// A double truncated towards zero into 32 bits; not-a-number gives 0 and
// values beyond the range stop at its ends.
int32_t TruncLarge(double d);
