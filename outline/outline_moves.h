// Moving and re-levelling outline families. A family is an item with the
// run of following items that are deeper than it. The level rules: the
// first item at level 0, no item more than one level deeper than the item
// before it, no indent past level 5, notes and chart text at level 1 at
// most. An item's text indent is 22 points per level and its row is its
// text's height + 2.0.
//
// Each operation takes an optional window: with none only the data changes.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "text/styled_text.h"

// Moves the family of the item at from so that it starts at to (moving up)
// or ends at to (moving down), re-levelled to the target level; 1 when it
// moved, 0 when refused or nothing was to be done.
int16_t MoveFamily(WindowRef window, int16_t from, int16_t to, int16_t targetLevel);
// Changes the levels of the branch index..last by change under the level
// rules; 1 when levels changed, 0 when refused or nothing was to be done.
int16_t ShiftBranch(WindowRef window, Handle outline, int16_t index, int16_t change, int16_t last);
// Re-levels the items first..last, leaving notes, chart text and org-chart
// items that may not go deeper; the height change of the last re-levelled
// item.
int32_t ShiftBranchItems(WindowRef window, Handle outline, int16_t first, int16_t last, int16_t change);
// Moves the item's text indent by change levels and lays it out again; the
// change of its text's height when its line count changed, else 0 (also
// when the text cannot be had).
int32_t AdjustTxLevel(WindowRef window, Handle outline, int16_t index, int16_t itemID, int16_t change);
// The text's rectangles and the item's height from the text's height.
void SetItemDepth(Handle outline, TxHandle tx, int16_t index);
// Adds amount to the top of every item from first to the end.
void ShiftItems(Handle outline, int16_t first, int32_t amount);
