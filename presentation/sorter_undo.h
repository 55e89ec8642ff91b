// The undo of slide moves and duplications in the sorter's views. The
// record keeps a copy of the slide list and of the outline record as they
// were before the action, and the pages and items a duplication made; undo
// and redo both exchange the copies with the live ones, so they alternate.
// Copies of the list hold no pictures (thumbnails are remade on demand).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

constexpr int16_t kSorterUndoAction = 12;

// Commits the pending undo and saves a new one; 1 saved, 0 when memory is
// short or the copies could not be made (the action still goes ahead).
int16_t SSaveSlideUndo(WindowRef window, int16_t action);
// The undo and the redo procedure of the record; 1, 0 for no record.
int16_t DoSorterUndo(Handle undo);
// After an exchange: pictures of slides past the restored list are freed,
// and the first slide whose ID differs gets no picture.
void FixSlidePICTs(Handle swappedOut, Handle restored);
