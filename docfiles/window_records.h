// Old window records: the 126-byte block a document stores for its document
// window and for each drawing's window (its flags, custom page, page counts,
// ruler and grid settings, page size words, screen rectangle, zoom, and its
// print header and footer settings). Reading a document leaves them in the
// notebook's window-record list, the document window's first; opening puts
// them back into the windows' state records and then frees the list.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

constexpr int32_t kOldWindowRecordSize = 126;
constexpr uint32_t kWindowFlagFromOldRecord = 0x400;

// The window-record list of a notebook: the number of records, and record
// n (0 the document window's, n + 1 drawing n's), widened to 126 bytes
// when shorter (the widened handle takes the old one's place); none when
// there is no such record or it cannot be widened.
int16_t WindowRecordCount(Handle notebook);
Handle WindowRecordAt(Handle notebook, int16_t n);
// Frees every record and the list; the notebook then has none.
void DisposeWindowRecords(Handle notebook);

// Copies an old window record into the window's state record. A grid
// spacing above 720 points, which old files could hold, gives way to the
// preferences' ruler and grid settings when the preferences record is of
// version 22 or later.
void UpdateWindRecord(WindowRef window, Handle record);
// Takes the notebook's drawing page size from an old window record (the
// first drawing's, in files of the older block format) when it says its
// page sizes are valid: whole multiples of 4 points, zoom 3/2, marked as
// taken from the page format.
void UpdateWindPage(Handle notebook, Handle record);
// The inverse of UpdateWindRecord for the current notebook: a new record
// from the document window's state (a negative id) or a drawing's state
// record, its bounds those of the window showing it (the document window
// for a drawing without a window of its own; a drawing whose window is
// still to be installed gets it first); none when there is no such drawing,
// it has no state record, or memory ran out.
Handle MakeWindRecord(int16_t drawingId);
