// A chart's General record, read from the chart's own format list through
// the chart list.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// The chart's General record (from its own format list); false without one.
bool ReadGeneral(int16_t chartId, General* out);
