// The families of chart kinds that the box builder and the chart engine tell
// apart: segmentation, column-type, stacked, build-up (cake) and floating
// kinds. Each predicate takes a chart kind and answers 1 or 0. The bar-type
// kinds are the chart engine's own (ItIsABarTypeChart).
#pragma once

#include <cstdint>

int16_t ItIsASegmentationChart(int16_t kind);
int16_t ItIsAColumnTypeChart(int16_t kind);
int16_t ItIsACakeChart(int16_t kind);
int16_t ItIsAFloatingChart(int16_t kind);
// The stacked kinds; installed as the axes' stacked-kind test.
bool IsStackedKind(int16_t kind);
