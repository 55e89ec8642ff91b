// The stacked pie's series labels: one text label per series beside the
// plot frame, joined to its ring by a horizontal leader line from the
// pie's centre line, on the side the pie options' direction names.
#pragma once

#include <cstdint>

int16_t BuildStackedSeriesLabels();
