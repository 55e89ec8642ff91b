// Placeholder charts (kinds 41, 42 and 51): where a chart will stand once
// data reaches it. A placeholder is hit and highlighted as a plain
// rectangle, draws as its frame crossed by both diagonals (filled black in
// QuickDraw with flag 0x4000) and is otherwise a chart: every other message
// goes to ChartClass.
#pragma once

#include <cstdint>

#include "chart/objects/chart_class.h"

constexpr uint32_t kPlaceholderBlack = 0x4000;

