// The kind families as exact sets of kind numbers.
#include "chart/kinds/2d/kind_predicates.h"

#include <initializer_list>

namespace {

int16_t OneOf(int16_t kind, std::initializer_list<int16_t> kinds) {
  for (int16_t k : kinds)
    if (k == kind) return 1;
  return 0;
}

}  // namespace

int16_t ItIsASegmentationChart(int16_t kind) { return OneOf(kind, {63, 64, 65, 66}); }
int16_t ItIsAColumnTypeChart(int16_t kind) { return OneOf(kind, {2, 18, 63, 65, 70, 72}); }
int16_t ItIsACakeChart(int16_t kind) { return OneOf(kind, {68, 69}); }
int16_t ItIsAFloatingChart(int16_t kind) { return OneOf(kind, {70, 71}); }
bool IsStackedKind(int16_t kind) { return OneOf(kind, {17, 18, 65, 66, 69, 72, 73}) != 0; }
