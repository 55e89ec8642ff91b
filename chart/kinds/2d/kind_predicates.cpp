// The kind families as exact sets of kind numbers.
#include "chart/kinds/2d/kind_predicates.h"

#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"

int16_t ItIsASegmentationChart(ChartKind kind) { return KindOneOf(kind, {kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind}); }
int16_t ItIsAColumnTypeChart(ChartKind kind) { return KindOneOf(kind, {kColumnKind, kStackedColumnKind, kColumnSegmentationKind, kStackedColumnSegmentationKind, kFloatingColumnKind, kFloatingStackedColumnKind}); }
int16_t ItIsACakeChart(ChartKind kind) { return KindOneOf(kind, {kCakeKind, kStackedCakeKind}); }
int16_t ItIsAFloatingChart(ChartKind kind) { return KindOneOf(kind, {kFloatingColumnKind, kFloatingBarKind}); }
bool IsStackedKind(ChartKind kind) { return KindOneOf(kind, {kStackedBarKind, kStackedColumnKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kStackedCakeKind, kFloatingStackedColumnKind, kFloatingStackedBarKind}) != 0; }
