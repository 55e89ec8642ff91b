// The chart menu's tables (see chart_menu_tables.h).
#include "app/chart_menu_tables.h"

#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "platform/memory/fourcc.h"

namespace {

// One row of the axis table: the kinds it serves, then the five axis types
// and the five direction words.
struct AxisRow {
  int16_t kinds[24];  // ended by 0 when shorter
  uint8_t types[kAxisSlots];
  uint8_t vector[kAxisSlots];
};

// clang-format off
const AxisRow kAxisRows[] = {
    {{kBarKind, kStackedBarKind, kFloatingBarKind, kFloatingStackedBarKind},                                   {1, 2, 0, 1, 2},     {7, 8, 0, 7, 8}},
    {{kColumnKind, kLineKind, kAreaKind, kHiLoKind, kStepKind, kStackedColumnKind, kRangeKind, kWhiskerKind, kCandleKind, kHistogramKind, kProbabilityKind, kBoxKind, kParetoKind, kOgiveKind, kQCVariableKind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kCakeKind, kStackedCakeKind, kFloatingColumnKind, kFloatingStackedColumnKind, kVolumeWhiskerKind},
                                                        {1, 2, 0, 1, 2},     {8, 7, 0, 8, 7}},
    {{k3DColumnKind, k3DLineKind, k3DRibbonKind, k3DWireFrameKind, kReservedKind12},                                  {1, 2, 3, 0, 0},     {9, 7, 8, 0, 0}},
    {{kScatterKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kXYProbabilityKind, kSurvivalKind, kXYColumnKind, kWaterfallKind},                   {4, 5, 0, 4, 5},     {0, 0, 0, 0, 0}},
    {{kPieKind, kReservedKind15, kStackedPieKind, kOrgKind, kBulletKind, kMultiPieKind, kTable2Kind, kSpiderKind, kMatrixSingleKind, kMatrixMultipleKind, kReservedKind77},      {0, 0, 0, 0, 0},     {0, 0, 0, 0, 0}},
    {{kReservedKind13},                                              {1, 2, 3, 2, 3},     {9, 8, 7, 0, 0}},
    {{k3DScatterKind, k3DScatterLineKind, kXYZContourLineKind, kXYZSurfaceLineKind, kXYZSurfaceFillKind, kXYZContourFillKind},                          {4, 5, 6, 0, 0},     {0, 0, 0, 0, 0}},
    {{kTimeLineKind},                                              {1, 2, 0, 0, 0},     {0, 0, 0, 0, 0}},
    {{kPolarKind},                                              {10, 11, 0, 0, 0},   {0, 0, 0, 0, 0}},
    {{kTernaryKind, kTernary2Kind},                                          {13, 14, 15, 0, 0},  {0, 0, 0, 0, 0}},
    {{kContourLineKind, kContourFillKind},                                          {3, 2, 1, 2, 3},     {7, 8, 9, 0, 0}},
    {{kSurfaceLineKind, kSurfaceFillKind},                                          {1, 2, 3, 2, 3},     {9, 7, 8, 0, 0}},
    {{kBubbleKind},                                              {4, 5, 16, 0, 0},    {0, 0, 0, 0, 0}},
    {{kVectorKind, kRTVectorKind},                                          {3, 2, 0, 0, 0},     {7, 8, 0, 0, 0}},
    {{kXYVectorKind},                                              {4, 5, 18, 4, 5},    {0, 0, 0, 0, 0}},
    {{kColumnSegmentationKind, kStackedColumnSegmentationKind},                                          {1, 2, 19, 1, 2},    {8, 7, 0, 8, 7}},
    {{kBarSegmentationKind, kStackedBarSegmentationKind},                                          {1, 2, 19, 1, 2},    {7, 8, 0, 7, 8}},
    {{kIntensityScatterKind, kPairedIntensityScatterKind},                                          {4, 5, 6, 4, 5},     {7, 8, 9, 0, 0}},
    {{kReservedKind78},                                            {1, 0, 0, 0, 0},     {0, 3, 0, 0, 0}},
};

// The bit of the kind table's Chart menu field that each list reads.
const uint16_t kListBits[kChartKindListCount] = {
    kMenuNoChartItems, kMenuSymbols,       kMenuSymbolOverlay,   kMenuShowValues, kMenuShowValuesOverlay, kMenuDepth,
    kMenuErrorBars,    kMenuErrorBarOverlay, kMenuCurveFit,      kMenuOverlay,    kMenuNoLegend,
};

// Dialog codes of the menu commands.
struct CommandCode {
  MenuCommand command;
  int16_t code;
};
const CommandCode kCommandCodes[] = {
    {FourCC("3DVW"), 20001}, {FourCC("CDPT"), 49}, {FourCC("COPT"), 44},   {FourCC("COPB"), 45},
    {FourCC("COPO"), 46},    {FourCC("CRTO"), 20002}, {FourCC("CRVF"), 51}, {FourCC("ERRB"), 50},
    {FourCC("LGND"), 20003}, {FourCC("SHWV"), 47},  {FourCC("SHWB"), 20007}, {FourCC("SHWO"), 20008},
    {FourCC("SYMB"), 48},
};

// Dialog codes of the axis types in the three submenus: first set, second set.
struct TypeCodes {
  int16_t types[4];  // ended by 0 when shorter
  int16_t axis[2], grids[2], labels[2];
};
const TypeCodes kTypeCodes[] = {
    {{1},              {2, 5},   {16, 19}, {30, 33}},
    {{2},              {3, 6},   {17, 20}, {31, 34}},
    {{3},              {4, 7},   {18, 21}, {32, 35}},
    {{4},              {8, 11},  {22, 25}, {36, 39}},
    {{5},              {9, 12},  {23, 26}, {37, 40}},
    {{6, 16, 18, 19},  {10, 13}, {24, 27}, {38, 41}},
    {{10},             {14, 14}, {28, 28}, {42, 42}},
    {{11},             {15, 15}, {29, 29}, {43, 43}},
    {{13},             {0, 0},   {52, 52}, {55, 55}},
    {{14},             {0, 0},   {53, 53}, {56, 56}},
    {{15},             {0, 0},   {54, 54}, {57, 57}},
};
// clang-format on

const uint8_t kNoAxes[kAxisSlots] = {0, 0, 0, 0, 0};

const AxisRow* RowOf(int16_t kind) {
  for (const AxisRow& row : kAxisRows)
    for (int16_t k : row.kinds)
      if (k && k == kind) return &row;
  return nullptr;
}

}  // namespace

const uint8_t* AxTypes(int16_t kind) {
  const AxisRow* row = RowOf(kind);
  return row ? row->types : kNoAxes;
}

const uint8_t* AxVector(int16_t kind) {
  const AxisRow* row = RowOf(kind);
  return row ? row->vector : kNoAxes;
}

int16_t AxisRowsNaming(int16_t kind) {
  int16_t rows = 0;
  for (const AxisRow& row : kAxisRows)
    for (int16_t k : row.kinds)
      if (k && k == kind) rows++;
  return rows;
}

bool KindInList(ChartKindList list, int16_t kind) {
  if (list < 0 || list >= kChartKindListCount) return false;
  const ChartKindRow* row = kind > 0 ? ChartKindRowOf(ChartKindOrNone(kind)) : nullptr;
  return row && (row->chartMenu & kListBits[list]);
}

int16_t ChartCommandCode(MenuCommand command) {
  for (const CommandCode& c : kCommandCodes)
    if (c.command == command) return c.code;
  return 0;
}

int16_t AxisTypeCode(AxisMenuKind menu, int16_t axisType, bool secondSet) {
  for (const TypeCodes& row : kTypeCodes)
    for (int16_t t : row.types)
      if (t && t == axisType) {
        const int16_t* codes = menu == kAxisMenu ? row.axis : menu == kGridsMenu ? row.grids : row.labels;
        return codes[secondSet ? 1 : 0];
      }
  return 0;
}
