// Edits of a drawing's selection and of whole tables that the element
// classes lean on: the lock test, moving a table's elements by a tracker
// step, moving the selected elements into another table, and turning the
// selection (or a whole table about a given frame).
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/element_messages.h"

constexpr uint32_t kElemLocked = 0x80;

// The linked elements of the table from the bottom of the pile to the top.
std::vector<int16_t> TablePile(Handle table);
// Whether any selected element of the window's table is locked; false for a null window.
bool CheckForLocks(WindowRef window);
// Sends offset (70) with the record's tracker to every element of the
// record's table (or only the selected ones), from the top of the pile
// down, skipping locked ones; masters and placeholders (kinds 100 and up)
// move only in a template editor. The record's element number is set for
// each element.
void MoveATable(WindowRef window, TrackerMessageRecord* record, bool selectedOnly);
// Moves the selected elements of source, bottom to top, to the top of
// destination. The source records are freed only when every one was
// copied; on failure the source is unchanged and the answer false.
bool SelectedToNewTable(WindowRef window, Handle source, Handle* destination);
// Sends rotate (75) with the code and frame to every unlocked element of
// the table, or, without a frame, to its selected elements about their
// bounds. Asking for an angle (code 4) belongs to the drawing window's
// command and changes nothing here. Answers 1.
int16_t RotateSelected(WindowRef window, Handle table, int16_t code, const LargeRect* frame);
