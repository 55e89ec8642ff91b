// The slide sorter as the shell's slide and view commands see it: the
// sorter's services record filled from the slide list and the sorter's
// window, and View > Slide Sorter and Slide View with the strip's sorter
// pop-up switching the notebook window to the sorter's views.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"

// 'GOLS' the list view, 'GOTH' the thumbnail view; 1.
int16_t ViewMenuSorter(MenuCommand command);
// Enabled with a document open, for 'GOTH' only while the thumbnail view is
// part of the program.
int16_t ViewMenuSorterCheck(MenuRef menu, MenuCommand command);
void InstallSorterHookup();
