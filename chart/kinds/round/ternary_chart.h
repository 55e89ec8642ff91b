// The ternary charts: three-component data drawn as points inside a
// triangle whose three sides are value axes. Kind 30 reads all three
// components and takes each as a share of their sum; kind 42 (percentage
// mode) reads two and derives the third as 1 minus their sum.
//
// The chart's axes 1, 3 and 5 lie on the sides as the options' assignment
// says; each side carries a side code (0, 768, 1536) naming its axis and
// the data type of its component (4096 plus the code). The component of a
// side reads 0 along the previous side and 1 at the corner where the side
// ends; its lines of equal value run parallel to the previous side.
//
// One build runs on one TernaryContext: the back, the tick marks and grid
// lines (ternary_ticks.cpp), the axis lines, the data points
// (ternary_points.cpp), then the tick labels and side titles
// (ternary_labels.cpp).
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "drawkit/large_coords.h"
#include "foundation/cellpack.h"

#pragma pack(push, 2)
// Format item 132 (6 bytes).
struct TernaryOptions {
  int16_t assignment;  // 1 to 6: which axis lies on which side
  uint32_t flags;      // kTernary...
};
#pragma pack(pop)
static_assert(sizeof(TernaryOptions) == 6, "TernaryOptions is 6 bytes");

enum : uint32_t {
  kTernaryDropLines = 0x1,
  kTernaryLabelsAlongTicks = 0x2,
  kTernaryTitlesAlongSides = 0x4,
  kTernaryCornerTitles = 0x8,
  kTernaryFlatTicks = 0x10,
};
enum : int16_t {
  kTernaryOptionsItem = 132,
  kTernaryBackItem = -73,
  kDropLineItem = -67,
};
// The General flag of counter-clockwise sides.
constexpr uint32_t kTernaryCounterClockwise = 0x20;
// The side code whose component kind 42 derives.
constexpr int16_t kDerivedSideCode = 1536;

struct TernaryContext {
  LargePoint side[3][2];  // start and end of sides 1, 2, 3
  DataAccessRec readers[3];
  int16_t series, category;
  int16_t codes[3];
  tCell read;
  tCell cells[3];  // the components of sides 1, 2, 3
  TernaryOptions options;
  int32_t labelExtent[3];  // the farthest tick-label corner from each side
};

// 1 while a kind-42 build runs.
extern int16_t ternaryPercent;

int16_t BuildTernaryChart();
int16_t BuildTernary2Chart();
int16_t FormatTernaryChart();
int16_t FormatTernary2Chart();
int16_t DefaultTernaryParts(FormatRequest* request);
int16_t DefaultTernary2Parts(FormatRequest* request);

// Clears the context, loads the options and fills the sides and codes.
int16_t InitTriPoints(TernaryContext* context);
int16_t BuildTernaryBack(TernaryContext* context);
int16_t BuildTernaryAxes(TernaryContext* context);
// The axis of a side code: 1536 gives 5, 768 gives 3, 0 gives 1, else 0.
int16_t GetFakeSelector(int16_t code);
// The side codes of sides 1, 2, 3 for an assignment (outside 1 to 6 read
// as 1) and a direction.
void TernarySideCodes(int16_t assignment, bool counterClockwise, int16_t codes[3]);
// The axis that the chart menu's ternary side 1 (left), 2 (right) or 3
// (base) means, or a positive GetFormat error; the chart's format list
// current and general its General record.
int16_t FindCorrectTernarySide(int16_t menuSide, const General* general);

// Sides are numbered 0 to 2 here; the previous and next sides cyclically.
inline int PreviousSide(int side) { return (side + 2) % 3; }
inline int NextSide(int side) { return (side + 1) % 3; }
// Where a side lies in the triangle: 0 right, 1 base, 2 left.
int TernaryPlace(int side);

// Line geometry of the ternary sides.
// The point at fraction t from `from` to `to`, truncated; answers its v.
int32_t FindPointOnLine(LargePoint from, LargePoint to, double t, LargePoint* out);
// v = slope x h + intercept through a and b; false for a vertical line.
bool SlopeInterceptCalc(LargePoint a, LargePoint b, double* slope, double* intercept);
// The perpendicular distance of p from the line through a and b.
int32_t FindTheDistance(LargePoint a, LargePoint b, LargePoint p);
// The point `length` from p in the direction from s to e; p itself when
// s and e coincide.
LargePoint GetTickPivotPoint(int32_t length, LargePoint p, LargePoint e, LargePoint s);

// The steps of the other ternary files.
int16_t BuildTernaryTicks(TernaryContext* context);
int16_t BuildTernaryGrids(TernaryContext* context);
// The major (item 5 or -5) or minor tick length of an axis; a positive
// GetFormat error in *error.
int32_t InitUserTickLength(int16_t item, int16_t axis, int16_t* error);
int16_t TernaryDataLoop(TernaryContext* context);
// The fractions of sides 1, 2, 3 from the component cells; 1 when the
// point cannot be shown.
int16_t GetTernaryPercentage(TernaryContext* context, double* a, double* b, double* c);
int16_t BuildTriLabels(TernaryContext* context);
int16_t BuildTriTitles(TernaryContext* context);
