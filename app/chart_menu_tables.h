// The chart menu's tables, kept as data: the axis types and direction words
// of every chart kind's five axis slots, the chart kinds each chart-menu
// check enables, and the dialog codes that commands and submenu items lead
// to.
//
// Axis slots 0 to 2 are the first axis set, slots 3 and 4 the second set
// (the additional axes). Axis types and direction words are item numbers of
// 'STR#' 1002, whose texts name them:
//   1 value, 2 category, 3 series, 4 X value, 5 Y value, 6 third value (Z),
//   10 and 11 the polar axes, 13 to 15 the ternary sides, 16, 18 and 19 the
//   third value axes of bubble, X-Y vector and segmentation kinds;
//   direction words 7, 8, 9 and 3; item 12 prefixes second-set names, item
//   17 titles a spider chart's one labels item, item 1 a ternary or time
//   line chart's one axis item.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "platform/menus/menus.h"

constexpr int16_t kAxisNames = 1002;
constexpr int16_t kSecondSetPrefix = 12;
constexpr int16_t kSpiderLabelsItem = 17;
constexpr int16_t kOneAxisItem = 1;
constexpr int16_t kAxisTableKinds = StoredChartKind(kReservedKind78);
constexpr int16_t kAxisSlots = 5;

// The kind's axis types and direction words (kinds 1 to 78); a row of
// zeros for any other kind.
const uint8_t* AxTypes(ChartKind kind);
const uint8_t* AxVector(ChartKind kind);

// The kind lists of the chart-menu checks.
enum ChartKindList : int16_t {
  kNoChartItemKinds,   // CHTP, GTCD disabled
  kSymbolKinds,
  kSymbolOverlayKinds,
  kShowValuesKinds,
  kShowValuesOverlayKinds,
  kDepthKinds,
  kErrorBarKinds,
  kErrorBarOverlayKinds,
  kCurveFitKinds,
  kOverlayKinds,
  kNoLegendKinds,
  kChartKindListCount
};
bool KindInList(ChartKindList list, ChartKind kind);

// The dialog code of a chart-menu command run by ChartMenuShell; 0 for any
// other command (the submenu parents among them).
int16_t ChartCommandCode(MenuCommand command);

// The dialog codes of an axis type chosen in the axis, grids or labels
// menu: first set and second set (0: none).
enum AxisMenuKind : int16_t { kAxisMenu, kGridsMenu, kLabelsMenu };
int16_t AxisTypeCode(AxisMenuKind menu, int16_t axisType, bool secondSet);
