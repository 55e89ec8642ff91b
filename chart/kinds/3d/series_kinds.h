// What the five series kinds of the three-dimensional scene share: the line
// (6), ribbon (7), wire-frame (8), scatter (16) and scatter-line (23) kinds'
// build, format and default procedures, the build frame around each kind's
// series builder (the common back and front stages, and the copy of the
// previous build's data elements when none of the kind's items changed),
// the option records of items 90, 91 and 92, the grid positions of
// categories and the painter's order of series and segments by the eye.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/kinds/3d/builders.h"

constexpr int16_t kLineOptionsItem = 90;
constexpr int16_t kRibbonOptionsItem = 91;
constexpr int16_t kWireFrameOptionsItem = 92;
// A wire-frame needs 2 categories by 2 series.
constexpr int16_t kTooLittleData = 4002;

#pragma pack(push, 2)
// Item 90 (12 bytes).
struct tOptions3dLine {
  uint16_t flags;
  DoubleSlot depth;  // 2: a fraction of the series' slab; 0 flat profiles
};
static_assert(sizeof(tOptions3dLine) == 12, "tOptions3dLine is 12 bytes");

// Item 91 (16 bytes).
struct tOptions3dRibbon {
  uint16_t flags;
  DoubleSlot depth;    // 2
  int32_t thickness;   // 12: large units
};
static_assert(sizeof(tOptions3dRibbon) == 16, "tOptions3dRibbon is 16 bytes");

// Item 92 (2 bytes).
struct tOptions3dWireFrame {
  uint16_t flags;
};
#pragma pack(pop)

enum : uint16_t { kWireFrameFilled = 0x4000, kWireFrameRamp = 0x2000 };

// Part ids of the series kinds' elements.
enum : int16_t {
  kSlabLowSide = -23, kSlabHighSide = -24, kHighXEnd = -25, kLowXEnd = -26, kTopFace = -27, kUnderside = -61,
  kFaceMajorGrid = -181, kFaceMinorGrid = -182,
  kScatterSymbol = -21, kDropLine = -67, kScatterLine = -60,
  kWireLine = 63, kWireCell = -87, kWireRampCell = -68,
};

int16_t Build3DLineChart();
int16_t Build3DRibbonChart();
int16_t Build3DWireFrameChart();
int16_t Build3DScatterChart();
int16_t Build3DScatterLineChart();
int16_t Format3DLineChart();
int16_t Format3DRibbonChart();
int16_t Format3DWireFrameChart();
int16_t Format3DScatterChart();
int16_t Format3DScatterLineChart();
int16_t Default3DLineParts(FormatRequest* request);
int16_t Default3DRibbonParts(FormatRequest* request);
int16_t Default3DWireFrameParts(FormatRequest* request);
int16_t Default3DScatterParts(FormatRequest* request);
int16_t Default3DScatterLineParts(FormatRequest* request);

// The series (1-based) in painter's order by the eye's Y: from each end
// toward the eye.
std::vector<int16_t> SeriesPaintOrder();
// The segments 1 .. categories - 1 (segment c joins c and c + 1) in
// painter's order by the eye's X.
std::vector<int16_t> SegmentPaintOrder();
// X of category k of the line and ribbon kinds.
double SeriesCategoryX(int16_t k);
// The category index a segment's faces carry: GetCategoryIndex, one less on
// a reversed X axis.
int16_t SegmentCategoryIndex(int16_t c);
// Whether the chart clips its data at the value axis's range.
bool Clip3dData();
// The graphic heading a part's 32-byte record; 0 or a format error (above 0).
int16_t Read3dGraphic(int16_t part, int16_t series, int16_t category, GraphicElement* graphic);
// The option words of the face grid items -181 and -182 (series 5); 0 or a
// format error.
constexpr uint32_t kFaceGridsOn = 0x8;
int16_t FaceGridFlags(uint32_t* major, uint32_t* minor);
// A face of four points in a part's graphic; 0, a format error or 2000.
int16_t Build3dFace(int16_t part, int16_t series, int16_t category, const Point3d* a, const Point3d* b,
                    const Point3d* c, const Point3d* d);
