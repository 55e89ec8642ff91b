// The advisor's option buttons from the five option words of the
// preferences, at start-up; kept apart from advisor_dialog.h so that the
// start-up, which has its own template records, can call it.
#pragma once

#include <cstdint>

void InitChartAdvisorSettings(const int16_t options[5]);
