// The axis, grids and labels submenus of the chart menu (and the toolbar's
// axis, tick and label button menus, which are routed the same way): built
// for the selected chart's kind from its axis slots, and run by turning the
// chosen item into a dialog code for the chart menu's dialog chain.
//
// A spider chart's axis and grids menus name its categories, one item per
// category, and its labels menu has one item. Every other kind lists the
// first axis set and, when the chart has an additional axis, a separator
// and the second set, whose items without a matching axis are disabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/memory.h"
#include "platform/menus/menus.h"

// Rebuilds the three menus for the selected chart (ChartMenuCheck first):
// 1 when at least one item was made, else 0.
int16_t BuildAxisOptionsMenus(MenuRef axisMenu, MenuRef gridsMenu, MenuRef labelsMenu);
// The axis type (0 none) and set of an axis-menu item of the selected chart.
void MenuToAxis(int16_t item, int16_t* axisType, bool* second);

// Run the item chosen in the axis, grids or labels menu: 0, or the dialog
// code while DontRecalCharts is set.
int16_t HandleAxisSubMenu(int16_t item);
int16_t HandleGridSubMenu(int16_t item);
int16_t HandleLabelSubMenu(int16_t item);

// Turns count consecutive zero-terminated names of the block into
// length-prefixed strings in place, one after the other; a name longer than
// 255 bytes is cut at the last whole UTF-8 character that fits, and a name
// without its terminator inside the block ends the walk. The names' texts.
std::vector<std::string> SpiderNamesToTitles(Handle names, int16_t count);
