// The ternary options dialog (kinds 30 and 42, 'DLGI' 4043): which corner
// each series takes (a pop-up of pictures, 'ICN#' 4030 to 4035), drop lines,
// the ticks' labels and the titles (format item 132), the sides' direction
// and the show choices.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kTernaryOptionsDialog = 4043;
// The corner pop-up's menu, made while the dialog runs (an id no other
// chart dialog menu uses), and its first picture less one.
constexpr int16_t kTernaryCornerMenu = 239, kTernaryCornerIcons = 4029;

enum : int16_t {
  kTODataOnly = 5, kTOFrame = 6, kTODropLines = 7, kTOLabelsAlongTicks = 8, kTOTitlesTurned = 9,
  kTOClockwise = 11, kTOCounterClockwise = 12, kTOCorners = 14, kTOCornerTitles = 16, kTOSideTitles = 17,
  kTOTicksAcross = 18,
};

int16_t TernaryChartOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitTernaryOptionsDialog(DialogItemListH items);
int16_t SaveTernaryOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeTernaryOptionsDialog(DialogItemListH items);
// The corner menu's pictures: entry n shows 'ICN#' 4029 + n, centred.
void DrawTernaryCornerEntry(MenuRef menu, const Rect* rect, int16_t entry, intptr_t data);
