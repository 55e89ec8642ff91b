// The data column of variable error-bar amounts: registered with the
// chart's gather under the bar's custom data type and copied into the
// current slick, where the custom reader of the bars finds it.
#pragma once

#include <cstdint>

// The top row of the chart's first gathered range, at least 1.
int16_t AHBGetTopORange();
// Registers sheet column `column` (from the top row down) under the custom
// type and copies it into the slick; 0, the list error when the chart has
// no gather item, or the slick's 4103.
int16_t InitFakeError(int16_t customType, int16_t column);
