// Chart > Axis Settings…: the chart menu's axis, grid and label submenus
// gathered as three pop-ups in one dialog, so that several of the selected
// chart's axis, grid and label dialogs can be opened one after another and
// their changes kept (one undo step) or all undone at once. Show redraws the
// chart with the changes so far.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

constexpr int16_t kAxisSettingsDialog = 1597;
enum : int16_t { kAxisSettingsShow = 3, kAxisSettingsAxes = 4, kAxisSettingsGrids = 5, kAxisSettingsLabels = 6 };

// True when the dialog ended with OK.
int16_t MultiMenuDo(MenuCommand command);
// Whether the chart's format list differs from the one saved as the dialog opened.
bool FormatChanged();
