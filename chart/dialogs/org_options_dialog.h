// The organization chart's options dialog ('DLGI' 4042): the box frame and
// the level it applies from, the direction of the tree, the grouping of
// subordinates and the level it applies from, automatic or fixed box
// sizes, the reordering of sibling rows for turned trees, the spacing
// between boxes and the two text margins, in the chart window's ruler unit.
// The frames and groupings are written into the tree structure, the rest
// into the options; a change of direction turns the stored user offsets
// with the chart. Show applies and redraws without closing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kOrgOptionsDialog = 4042;
constexpr int16_t kOrgOptionsTitle = 75;
// Texts: 1 a level, 2 the lowest level, 3 the grouping level of a chart of
// two levels, 4 to 8 the length unit note (inches, centimetres, points,
// picas, ciceros). "^0" stands for the level number.
constexpr int16_t kOrgOptionsTexts = 4142;
// The pop-up menus: frames, directions and groupings as pictures, and the
// levels to frame from and to group from.
constexpr int16_t kOrgFrameMenu = 90, kOrgDirectionMenu = 91, kOrgGroupingMenu = 92;
constexpr int16_t kOrgFrameLevelMenu = 242, kOrgGroupLevelMenu = 243;

enum : int16_t {
  kOOShow = 3,
  kOOAutoSize = 5,
  kOOSpacing = 6,
  kOOMarginV = 8,
  kOOMarginH = 9,
  kOOFrame = 11,
  kOODirection = 12,
  kOOGrouping = 13,
  kOOFrameLevel = 15,
  kOOGroupLevel = 17,
  kOORotate = 18,
  kOOUnitNote = 24,
};

// Runs the dialog on the window's selected organization chart.
int16_t OrgChartOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitOrgChartOptionsDialog(DialogItemListH items);
int16_t SaveOrgChartOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeOrgChartOptionsDialog(DialogItemListH items);

// A level pop-up entry: the text with "^0" replaced by the level.
std::string OrgLevelText(int16_t index, int16_t level);
