// Chart > Make Linked Table ('CRTT'): a table chart made beside the selected
// chart from the same cells, the two linked (each element flagged, naming
// the other's chart), so that the table follows the chart's data and a
// chart gets one linked table at most.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"

// A chart of a kind a table can show is selected and has no table yet.
int16_t LinkTableCheck(MenuRef menu, MenuCommand command);
// 1 when made or given up silently, 0 after an error was told.
int16_t LinkTableDo(MenuCommand command);
