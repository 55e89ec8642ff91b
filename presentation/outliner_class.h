// The class function of a notebook window while it shows the outline view.
// The view draws no rows of its own; the other views act on the outline
// through it: message 0 makes a first page with its title item, 48 deletes
// outline families with their pages, 55 duplicates a page with its family.
// Entering (79) and leaving (80) the view bring the outline, the page list
// and the slide list in step.
#pragma once

#include <cstdint>

#include "ui/windows/window_state.h"

// The parameter of message 48.
struct OutlinerDelete {
  int16_t itemID;   // 0 every selected branch; > 0 that item's family; < 0 mark -itemID's family
  int16_t option;
};

constexpr int16_t kOutlineNumbersWidth = 53;

// A drawing held back until the view is ready; nothing in the program holds
// one back yet, and entering the outline view clears it.
extern int16_t waitUntilDraw;

int32_t OutlinerClass(int32_t message, intptr_t window, intptr_t parameter);
// 1 when the click (local point, modifiers) is an Option-click in the
// numbers column; the item under it beeps.
int16_t OutlinerInfo(WindowRef window, Point where, uint16_t modifiers);
void InvalOutlineNumbers(WindowRef window, int16_t first, int16_t last);
