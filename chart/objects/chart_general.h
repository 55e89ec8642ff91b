// A chart's General record, read from the chart's own format list through
// the chart list, and the General flags the chart element reads.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// General flags the chart element reads.
enum : uint32_t { kGeneralThreeD = 0x4, kGeneralSwitchedAxes = 0x20 };

// The chart's General record (from its own format list); false without one.
bool ReadGeneral(int16_t chartId, General* out);
