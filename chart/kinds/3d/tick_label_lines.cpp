// The tick-label lines of three-dimensional charts (see tick_label_lines.h).
#include "chart/kinds/3d/tick_label_lines.h"

int16_t BuildTickLabelLines(const WallSet*) { return 0; }
