// The chart menu's tables (see chart_menu_tables.h).
#include "app/chart_menu_tables.h"

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "platform/memory/fourcc.h"

namespace {

// One row of the axis table: the row a kind's row names (kAxes...), then the
// five axis types and the five direction words.
struct AxisRow {
  // Key of the row: RowOf compares it with the axes value in the kind's own row, so several kinds
  // can share one row here.
  uint8_t axes;
  // Indexed by axis slot, 0 meaning no axis there. The kAxesColumn row {1, 2, 0, 1, 2} gives a
  // value and a category axis in the first set, no third axis, and the same pair again in the
  // second set.
  uint8_t types[kAxisSlots];
  uint8_t vector[kAxisSlots];
};

// clang-format off
constexpr AxisRow kAxisRows[] = {
    {kAxesBar,            {1, 2, 0, 1, 2},     {7, 8, 0, 7, 8}},
    {kAxesColumn,         {1, 2, 0, 1, 2},     {8, 7, 0, 8, 7}},
    {kAxes3D,             {1, 2, 3, 0, 0},     {9, 7, 8, 0, 0}},
    {kAxesScatter,        {4, 5, 0, 4, 5},     {0, 0, 0, 0, 0}},
    {kAxesNone,           {0, 0, 0, 0, 0},     {0, 0, 0, 0, 0}},
    {kAxesReserved13,     {1, 2, 3, 2, 3},     {9, 8, 7, 0, 0}},
    {kAxesXYZ,            {4, 5, 6, 0, 0},     {0, 0, 0, 0, 0}},
    {kAxesTimeLine,       {1, 2, 0, 0, 0},     {0, 0, 0, 0, 0}},
    {kAxesPolar,          {10, 11, 0, 0, 0},   {0, 0, 0, 0, 0}},
    {kAxesTernary,        {13, 14, 15, 0, 0},  {0, 0, 0, 0, 0}},
    {kAxesContour,        {3, 2, 1, 2, 3},     {7, 8, 9, 0, 0}},
    {kAxesSurface,        {1, 2, 3, 2, 3},     {9, 7, 8, 0, 0}},
    {kAxesBubble,         {4, 5, 16, 0, 0},    {0, 0, 0, 0, 0}},
    {kAxesVector,         {3, 2, 0, 0, 0},     {7, 8, 0, 0, 0}},
    {kAxesXYVector,       {4, 5, 18, 4, 5},    {0, 0, 0, 0, 0}},
    {kAxesColumnSegments, {1, 2, 19, 1, 2},    {8, 7, 0, 8, 7}},
    {kAxesBarSegments,    {1, 2, 19, 1, 2},    {7, 8, 0, 7, 8}},
    {kAxesIntensity,      {4, 5, 6, 4, 5},     {7, 8, 9, 0, 0}},
    {kAxesReserved78,     {1, 0, 0, 0, 0},     {0, 3, 0, 0, 0}},
};
// clang-format on

// Every row a kind's row can name has one row here, in the order of their
// names, so that a kind never finds a second row or none.
constexpr bool OneRowForEachAxes() {
  // Counts upward from kAxesBar while walking the rows, so a duplicate, a gap or a swapped pair
  // stops the count at the first row that differs.
  uint8_t expected = kAxesBar;
  for (const AxisRow& row : kAxisRows)
    if (row.axes != expected++) return false;
  // The loop alone would accept a table that ends early; this comparison also requires the last
  // row to be kAxesReserved78.
  return expected == kAxesReserved78 + 1;
}
// The check relies on the kAxes names being consecutive values with kAxesReserved78 as the
// highest. A name added after it needs both a row and a new end value in OneRowForEachAxes.
static_assert(OneRowForEachAxes(), "the axis table has one row for each kAxes name, in their order");

// The axis row a kind names; kAxesUnlisted for none.
uint8_t AxesOf(ChartKind kind) { return KindFact(kind, &ChartKindRow::axes); }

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
    {FourCC("3DVW"), kRotationDialogCode},   {FourCC("CDPT"), kDepthDialogCode},
    {FourCC("COPT"), kOptionsDialogCode},    {FourCC("COPB"), kOptionsBottomDialogCode},
    {FourCC("COPO"), kOptionsOverlayDialogCode}, {FourCC("CRTO"), kOverlayDialogCode},
    {FourCC("CRVF"), kCurveFitDialogCode},   {FourCC("ERRB"), kErrorBarsDialogCode},
    {FourCC("LGND"), kLegendDialogCode},     {FourCC("SHWV"), kShowValuesDialogCode},
    {FourCC("SHWB"), kShowValuesBottomDialogCode}, {FourCC("SHWO"), kShowValuesOverlayDialogCode},
    {FourCC("SYMB"), kSymbolDialogCode},
};

// Dialog codes of the axis types in the three submenus: first set, second set.
struct TypeCodes {
  // Shorter lists are filled up with zeros by the initializer, and AxisTypeCode skips those zeros,
  // so an axis type of 0 matches no row.
  int16_t types[4];  // ended by 0 when shorter
  // Index 0 is the first axis set, index 1 the second.
  int16_t axis[2], grids[2], labels[2];
};
// Types 10, 11 and 13 to 15 repeat one code for both sets, so the set asked for makes no
// difference to them. Types 13 to 15 have no axis dialog and carry 0 there. The four third-value
// types share one row and hence the same dialogs.
const TypeCodes kTypeCodes[] = {
    {{1},
     {kValueAxisDialogCode, kSecondValueAxisDialogCode},
     {kValueGridsDialogCode, kSecondValueGridsDialogCode},
     {kValueLabelsDialogCode, kSecondValueLabelsDialogCode}},
    {{2},
     {kCategoryAxisDialogCode, kSecondCategoryAxisDialogCode},
     {kCategoryGridsDialogCode, kSecondCategoryGridsDialogCode},
     {kCategoryLabelsDialogCode, kSecondCategoryLabelsDialogCode}},
    {{3},
     {kSeriesAxisDialogCode, kSecondSeriesAxisDialogCode},
     {kSeriesGridsDialogCode, kSecondSeriesGridsDialogCode},
     {kSeriesLabelsDialogCode, kSecondSeriesLabelsDialogCode}},
    {{4},
     {kXValueAxisDialogCode, kSecondXValueAxisDialogCode},
     {kXValueGridsDialogCode, kSecondXValueGridsDialogCode},
     {kXValueLabelsDialogCode, kSecondXValueLabelsDialogCode}},
    {{5},
     {kYValueAxisDialogCode, kSecondYValueAxisDialogCode},
     {kYValueGridsDialogCode, kSecondYValueGridsDialogCode},
     {kYValueLabelsDialogCode, kSecondYValueLabelsDialogCode}},
    {{6, 16, 18, 19},
     {kZValueAxisDialogCode, kSecondZValueAxisDialogCode},
     {kZValueGridsDialogCode, kSecondZValueGridsDialogCode},
     {kZValueLabelsDialogCode, kSecondZValueLabelsDialogCode}},
    {{10},
     {kRadiusAxisDialogCode, kRadiusAxisDialogCode},
     {kRadiusGridsDialogCode, kRadiusGridsDialogCode},
     {kRadiusLabelsDialogCode, kRadiusLabelsDialogCode}},
    {{11},
     {kAngleAxisDialogCode, kAngleAxisDialogCode},
     {kAngleGridsDialogCode, kAngleGridsDialogCode},
     {kAngleLabelsDialogCode, kAngleLabelsDialogCode}},
    {{13}, {0, 0}, {kSideAGridsDialogCode, kSideAGridsDialogCode}, {kSideALabelsDialogCode, kSideALabelsDialogCode}},
    {{14}, {0, 0}, {kSideBGridsDialogCode, kSideBGridsDialogCode}, {kSideBLabelsDialogCode, kSideBLabelsDialogCode}},
    {{15}, {0, 0}, {kSideCGridsDialogCode, kSideCGridsDialogCode}, {kSideCLabelsDialogCode, kSideCLabelsDialogCode}},
};

// Shared answer for kinds without a row, which lets callers index all five slots without testing
// for null.
const uint8_t kNoAxes[kAxisSlots] = {0, 0, 0, 0, 0};

// Null when the kind names no axis row. The result points into the constant table, so nobody frees
// it.
const AxisRow* RowOf(ChartKind kind) {
  const uint8_t axes = AxesOf(kind);
  for (const AxisRow& row : kAxisRows)
    if (axes != kAxesUnlisted && row.axes == axes) return &row;
  return nullptr;
}

}  // namespace

const uint8_t* AxTypes(ChartKind kind) {
  const AxisRow* row = RowOf(kind);
  return row ? row->types : kNoAxes;
}

const uint8_t* AxVector(ChartKind kind) {
  const AxisRow* row = RowOf(kind);
  return row ? row->vector : kNoAxes;
}

// A kind that is unknown or kNoChartKind is in no list, and that includes the lists that name
// kinds lacking something. False from those therefore doesn't prove that a chart exists.
bool KindInList(ChartKindList list, ChartKind kind) {
  // Keeps the index inside kListBits; kChartKindListCount itself is rejected too.
  if (list < 0 || list >= kChartKindListCount) return false;
  const ChartKindRow* row = kind != kNoChartKind ? ChartKindRowOf(kind) : nullptr;
  // kListBits is matched to ChartKindList by position, so a list added or moved in the enum needs
  // the same change there. A missing last entry would still compile, as a zero bit that makes its
  // list empty.
  return row && (row->chartMenu & kListBits[list]);
}

int16_t ChartCommandCode(MenuCommand command) {
  for (const CommandCode& c : kCommandCodes)
    if (c.command == command) return c.code;
  return 0;
}

// Finds the row holding the type, then the menu's pair, then the set. For example, kGridsMenu with
// type 16 and secondSet true finds the row {6, 16, 18, 19} and answers
// kSecondZValueGridsDialogCode.
int16_t AxisTypeCode(AxisMenuKind menu, int16_t axisType, bool secondSet) {
  for (const TypeCodes& row : kTypeCodes)
    for (int16_t t : row.types)
      if (t && t == axisType) {
        const int16_t* codes = menu == kAxisMenu ? row.axis : menu == kGridsMenu ? row.grids : row.labels;
        // This can be 0 as well, as for type 13 in the axis menu, so callers can't tell a type
        // without a dialog from an unlisted type.
        return codes[secondSet ? 1 : 0];
      }
  return 0;
}
