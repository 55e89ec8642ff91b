// The defaults of the organization chart's format items, with the options
// and per-box items of charts from older documents converted from the older
// items (keyed by a box's level and its rank among the boxes of that level).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t DefaultOrgParts(FormatRequest* request);
// The older key of node target: its level and its count on that level; -1
// and -1 when the walk does not meet it.
void FindLeafLevelAndCount(int16_t target, int16_t* level, int16_t* count);
