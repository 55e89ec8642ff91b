// The kind families, as the flags of the kinds' rows.
#include "chart/kinds/2d/kind_predicates.h"

#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"

int16_t ItIsASegmentationChart(ChartKind kind) { return KindHas(kind, kSegmentationFamily); }
int16_t ItIsAColumnTypeChart(ChartKind kind) { return KindHas(kind, kColumnFamily); }
int16_t ItIsACakeChart(ChartKind kind) { return KindHas(kind, kCakeFamily); }
// The floating column and bar; not the floating stacked kinds.
int16_t ItIsAFloatingChart(ChartKind kind) { return KindHas(kind, kFloatingFamily) && !KindHas(kind, kStackedFamily); }
bool IsStackedKind(ChartKind kind) { return KindHas(kind, kStackedFamily); }
