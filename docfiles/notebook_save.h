// Writing the current notebook into a new document file: the derived data
// brought up to date (index tables, window rectangles, the link list), the
// file made with its type and creator, and the notebook handed to the file
// library.
//
// What the library is given is a trimmed copy: each data sheet's cell grid
// cut down to its last row and column holding anything (a value, a text, a
// date or a format), so the notebook in use keeps every cell and handle it
// had.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"

// The notebook flag words a save reads.
enum : uint32_t {
  kNotebookSaveAsNewName = 0x80,   // opened read-only or from an older format
  kNotebookForceSaveAs = 0x200,
};

// Creates the record's file (its Unicode name in its parent folder; it must
// not exist, unless it is an open pending file, filled in place) with type 'QPU7', or 'QPU6' with format flag 0x20, and creator
// 'QPM7', and writes the current notebook into it. 1 written; 0 with one
// alert (message 4 and the error) otherwise. The record's Spec names the
// file once it was made, so the caller can delete it.
int16_t NotebookToFile(FileRec* file);
// Sets the index-table descriptors (592, 618, 1210) and fills both tables
// with the 32-bit fill value (0: every byte 0; -1: every byte 255).
void InitIndexTable(Handle notebook, int32_t fill);
// Records the screen rectangles of the current document window and of each
// drawing's own window in the notebook; 1.
int16_t CopyWindowLocs();

// The notebook as the file library is given it: a copy of the record whose
// data sheets hold trimmed copies of their grids; null when memory ran out.
// Free it with DisposeTrimmedCopy, which frees the grid copies and the
// record, nothing of the notebook in use.
Handle MakeTrimmedCopy(Handle notebook);
void DisposeTrimmedCopy(Handle notebook, Handle copy);
