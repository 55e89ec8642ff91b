// The kind families as exact sets of kind numbers.
#include "chart/kinds/2d/kind_predicates.h"
#include "foundation/chart_kinds.h"

#include <initializer_list>

namespace {

int16_t OneOf(int16_t kind, std::initializer_list<int16_t> kinds) {
  for (int16_t k : kinds)
    if (k == kind) return 1;
  return 0;
}

}  // namespace

int16_t ItIsASegmentationChart(int16_t kind) { return OneOf(kind, {kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind}); }
int16_t ItIsAColumnTypeChart(int16_t kind) { return OneOf(kind, {kColumnKind, kStackedColumnKind, kColumnSegmentationKind, kStackedColumnSegmentationKind, kFloatingColumnKind, kFloatingStackedColumnKind}); }
int16_t ItIsACakeChart(int16_t kind) { return OneOf(kind, {kCakeKind, kStackedCakeKind}); }
int16_t ItIsAFloatingChart(int16_t kind) { return OneOf(kind, {kFloatingColumnKind, kFloatingBarKind}); }
bool IsStackedKind(int16_t kind) { return OneOf(kind, {kStackedBarKind, kStackedColumnKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kStackedCakeKind, kFloatingStackedColumnKind, kFloatingStackedBarKind}) != 0; }
