// One level of undo and redo for every window: the pending undo record a
// window's state record holds, and the Undo menu item's wording.
//
// The state word is positive while the next command undoes and negative
// while it redoes; its magnitude is the item of string list 1001 naming the
// action (0 names none). The root window class calls the record's undo or
// redo procedure for message 21 and disposes of the record for message 22.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
struct UndoRecord {
  uint32_t window;
  int16_t state;
  ProcRef disposeProc;  // UndoProc: frees the record's data
  ProcRef undoProc;     // UndoProc
  ProcRef redoProc;     // UndoProc
  uint32_t data;        // handle reference of the saved data (2-byte aligned here)
  // owner fields follow
};
#pragma pack(pop)
static_assert(sizeof(UndoRecord) == 22, "UndoRecord is 22 bytes before its owner's fields");

typedef int16_t (*UndoProc)(Handle record);

constexpr int16_t kUndoMenuStrings = 1000;   // 1 undo, 2 redo, 3 nothing to undo
constexpr int16_t kUndoActionStrings = 1001;
constexpr uint32_t kUndoCommand = 0x756E646F;  // 'undo'

// A cleared record of size bytes (at least the record) made the window's
// pending one, for the window, with state 1; null when memory fails.
Handle NewUndo(WindowRef window, int32_t size);
// Sends message 21 with the pending record; a non-zero result flips the
// state's sign. 0 without a pending record.
int16_t DoUndo(WindowRef window);
void CommitUndo(WindowRef window);
// Sets the Undo menu item's text; answers whether a record is pending.
bool SetUndoMessage(WindowRef window);
// The Undo item's text for a state (UTF-8): the undo or redo wording and the
// action's name, or the nothing-to-undo wording without a record.
std::string UndoMenuText(bool pending, int16_t state);
void DisposeComObject(Handle record);
