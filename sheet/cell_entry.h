// Cell entry and the edit line: the typed text of the data window's edit
// line stored into the current cell as a date, a number or text with the
// first format its recognition suggests, and the current cell shown back in
// the edit line; justification and format over the selection; and the
// document's changed mark.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/cellpack.h"
#include "platform/windows/windows.h"

// Results of MoveEditToCell besides 0 (stored).
enum : int16_t {
  kEntryTooLong = 1000,     // more than 255 bytes of UTF-8; nothing stored (alert shown)
  kEntryNotStored = 1001,   // the grid cannot grow or the cell be stored (alert shown)
  kEntryNoEditLine = 1002,  // no edit line to read; the entry stays pending
};
constexpr int32_t kMaxEntryBytes = 255;
constexpr int16_t kEntryUndoKind = 2;
constexpr int16_t kEntryFailedAlert = 7;
constexpr int16_t kEntryTooLongAlert = 6004;  // the entry's length as ^1, the limit as ^2

// Stores the edit line into the current cell. An entry too long for a cell
// is refused (kEntryTooLong): the first time with the alert that says why,
// again with a beep, until the edit line is loaded afresh.
int16_t MoveEditToCell(WindowRef window);
// Whether the window's pending entry was refused as too long and the user
// told so.
bool LongEntryRefused(WindowRef window);
void MoveCellToEdit(WindowRef window);
void SetInitialFormat(tCell* cell, int16_t recognitionKind);
// The cell that typing text into an empty cell stores, for every road that
// turns outside text into cells (import, paste, drops, scripts, workbooks):
// a number, date or time read from the text (trimmed of white space) with
// the first format typing gives it, anything else the text as it stands.
// Only the flags, the alignment and the value part or the text are set; text
// past 255 bytes is cut. Safe on worker threads as StrData is.
void TypedTextToCell(std::string_view text, tCell* cell);
uint16_t GetDisplayFormat(int16_t recognitionKind);
uint32_t GetCurCellLCID();
uint16_t GetCurCellFormat();
int16_t ChangeCellJust(WindowRef window, uint8_t justification);
int16_t ChangeCellFormat(WindowRef window, uint16_t formatCode, uint32_t localeID);
void SetDirty(int16_t dirty);
int16_t CheckIfDirty();
void MakeEditDirty();
