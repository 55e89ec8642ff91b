// The arrangement commands of a drawing window: deleting elements, aligning
// the selection (to each other, to the page, to the grid), moving one
// element, locking, numbering the texts of a page, the stacking order and
// ungrouping.
//
// Ungrouping is all or nothing: the window's table is grown for every member
// first, and when a member's copy cannot be made the copies already made
// are taken back and the group stays as it was.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// Alignment flags, combinable.
enum : int16_t {
  kAlignLeft = 1, kAlignCentreH = 2, kAlignRight = 4, kAlignTop = 8, kAlignCentreV = 16, kAlignBottom = 32,
  kAlignGridFirst = 64,
};

// Sends delete (48) to every element (or every selected, unlocked one): how
// many answered non-zero.
int16_t DeleteElements(WindowRef window, Handle table, bool selectedOnly);
// Sends delete (48) to element n with the flag in the block's message word.
int16_t DeleteOneObject(WindowRef window, Handle table, int16_t n, int16_t flag);
void AlignObjects(WindowRef window, int16_t flags);
void AlignToGrid(WindowRef window);
void ShiftObject(WindowRef window, Handle table, int16_t n, int32_t hOffset, int32_t vOffset);
void SetLock(WindowRef window, bool lock);

extern int16_t Total_Count, TX_Count, TXBULLET_Count;
void NumberDrawingElements(WindowRef window, Handle table);
// A new element numbers its page's texts and charts again (NumberDrawingElements).
void InstallElementNumbering();

// The numbers of the window's elements whose flags meet the mask, bottom to
// top (forward) or top to bottom; null when the table has no element.
Handle GetIndexes(WindowRef window, Handle table, uint32_t mask, bool forward);
int16_t Shuffle(WindowRef window, bool forward);

// 1 when every selected group was ungrouped (its members selected on top of
// the pile in their order); 0 at the first that could not be.
int16_t UngroupSelected(WindowRef window);
int16_t UngroupOne(WindowRef window, int16_t n);
