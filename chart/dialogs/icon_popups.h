// Pop-up menus whose items are icons: the frame pop-ups of option dialogs
// (menus 90 and 91 of four entries, any other of six), each item a 36 x 36
// row showing a black-and-white 32 x 32 'ICN#' icon. Menu 90 shows icons
// 4000 and up (box frames), menu 91 4010 and up (tree directions), menu 92
// 4040 and up (groupings of subordinates), any other menu 4020 and up.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/menus/menus.h"
#include "ui/menus/custom_menus.h"

// Draws the image of 'ICN#' iconID with its top-left at topLeft, the set
// bits only; outRect receives what it covers. 1, also for a missing icon
// (nothing drawn, outRect left alone).
int16_t DrawICN(int16_t iconID, Point topLeft, Rect* outRect);
// Makes the menu a scrolling menu of frame icons.
MenuTypeHandle InstallOrgFrameMenu(MenuRef menu);
void DrawOrgFrameItem(MenuRef menu, const Rect* itemRect, int16_t item, intptr_t drawingData);
void GetOrgFrameMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* height);
// The icon an item shows.
int16_t OrgFrameIcon(MenuRef menu, int16_t item);
