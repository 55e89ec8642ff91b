// The families of chart kinds that the box builder and the chart engine tell
// apart: segmentation, column-type, stacked, build-up (cake) and floating
// kinds. Each predicate takes a chart kind and answers 1 or 0. The bar-type
// kinds are the chart engine's own (ItIsABarTypeChart).
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"

int16_t ItIsASegmentationChart(ChartKind kind);
int16_t ItIsAColumnTypeChart(ChartKind kind);
int16_t ItIsACakeChart(ChartKind kind);
int16_t ItIsAFloatingChart(ChartKind kind);
// The stacked kinds; installed as the axes' stacked-kind test.
bool IsStackedKind(ChartKind kind);
