// The high-low chart (kind 10): its build procedure, format items and
// defaults; and the defaults of the cake (68), floating column (70) and
// floating bar (71) kinds, which their scripts build.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t BuildHiLoChart();
int16_t FormatHiLoChart();
int16_t DefaultHiLoParts(FormatRequest* request);
int16_t DefaultCakeParts(FormatRequest* request);
int16_t DefaultFloatingColumnParts(FormatRequest* request);
int16_t DefaultFloatingBarParts(FormatRequest* request);
