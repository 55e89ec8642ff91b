/*
 * Turns the current chart's tick values into plot positions and keeps them in its format list, one
 * list per axis, for chart kinds flagged kPictoTicks. The setter needs theTickList and the plot
 * frame in place; the getter reads back what it stored.
 */
#include "chart/engine/stored_ticks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "foundation/chart_kinds.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {
constexpr int16_t kStoredTicks = -262;
constexpr int32_t kTickRecord = 12;
}  // namespace

bool IsPictoChartType(ChartKind k) { return KindHas(k, kPictoTicks); }

int16_t SetLCSTickList() {
  if (!IsPictoChartType(theChartType) || !theTickList) return 0;
  for (int16_t axis = 1; axis <= 4; axis++) {
    Axis a{};
    if (GetFormat(-2, axis, 0, &a, sizeof a) != 0 || a.present == 0) continue;
    int32_t at = GetItemOffset(theTickList, 0, axis);
    if (at <= 0) continue;
    const int32_t size = GetItemSize(theTickList, 0, axis);
    uint16_t n = 0;
    if (size < 2) continue;
    std::memcpy(&n, *theTickList + at, sizeof n);
    // The stored count is capped by what the item can hold: a 30-byte item has room for (30 - 2) /
    // 12 = 2 records, even if its count says 5.
    const int32_t count = std::min<int32_t>(n, (size - 2) / kTickRecord);
    // Positions are relative to the plot frame: with top at 100, a tick on axis 1 at 340 is stored
    // as 240.
    const int32_t origin = axis <= 2 ? theChart.plotFrame.top : theChart.plotFrame.left;
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < count; i++) {
      const Ptr tick = *theTickList + at + 2 + i * kTickRecord;
      int16_t kind;
      std::memcpy(&kind, tick + 10, sizeof kind);
      if (kind == kTickMinor) continue;
      double value;
      std::memcpy(&value, tick, sizeof value);
      int32_t large = 0;
      UserToLarge(value, &large, &a);
      positions.push_back(large - origin);
    }
    // An axis with only minor ticks still gets an item, of zero length.
    const mem::OwnedHandle h(mem::NewHandle(int32_t(positions.size() * sizeof(int32_t))));
    if (!h) return kChartCannotStore;
    if (!positions.empty()) std::memcpy(*h.Get(), positions.data(), positions.size() * sizeof(int32_t));
    if (SetFormatHandle(h.Get(), kStoredTicks, axis, 0, 0)) return kChartCannotStore;
  }
  return 0;
}

Handle GetLCSTickList(int16_t axis) {
  if (!IsPictoChartType(theChartType)) return nullptr;
  return GetFormatHandle(kStoredTicks, axis, 0, 0, 0);
}
