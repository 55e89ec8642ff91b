// Opening a document file in its windows: the read, the document window and
// its file, the drawings' windows, every window back where it was on the
// screen (or somewhere sensible when the screens changed), and the repair of
// old chart kinds.
//
// A drawing whose window cannot be made keeps its place in the notebook with
// the document window as its window, as a drawing closed when it was saved,
// and the user is told its name; the drawings after it are linked as usual.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "foundation/fileclass.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

// Opens the record's file, or brings its window to the front when a
// document window shows it already; 1 opened or already open, 0 failed (the
// read told the user). The record's window field receives the window.
int16_t LoadNotebook(FileRec* file);
// Points every drawing's background (and a page's template) at that
// drawing's window record by its ID; an ID without a drawing becomes -1.
void ReattachBackgrounds(Handle notebook);
// Finishes the notebook just read in the current document window; 1.
// A notebook of the layout before the current one starts its header again
// (but for its title and colours); a Mac block file's classic print records
// become the notebook's print set-up, the first drawing's telling the user.
int16_t LinkFile(WindowRef window);
// 1 when the classic print record exists and its page and paper rectangles
// (at bytes 8 and 16) have bottom >= top and right >= left, else 0.
uint8_t checkForGoodPrintRecord(Handle record);
// Builds one drawing's window; 1 built, 0 when there is nothing to build it
// from or its window could not be made.
int16_t LinkDrawWindow(WindowRef docWindow, DrawingRec* drawing, Handle oldRecord);
// Puts a window at a saved structure rectangle (top, left, bottom, right in
// global pixels), fitted to the screens: a rectangle on no screen moves to
// the available area's top left, and the window is at least 100 x 100.
void SetWindowPosition(WindowRef window, Rect r);
void CopyFileName(const FileRec* file, uint8_t* destination);
// The document's file: its Spec in the window, its long name as the title;
// a read-only file makes the next Save ask for a new name.
void CopyFileRefToWindow(const FileRec* file, WindowRef window);

// Installs the file object and the document window's file side (messages
// 34, 35 and 37). The program's start-up calls it once.
void InstallDocumentFiles();

// Entries of the MovieServices this file defines.
namespace movie_entry {
// The open notebooks one after another: start with *cursor = -1; null at the end.
Handle NextOpenNotebook(int16_t* cursor);
}  // namespace movie_entry

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
int16_t NotebookToFile(intptr_t fileRecord);
int16_t FileToNotebook(intptr_t fileRecord);
Handle LoadedNoteBook();
void LinkFile(Handle notebook);

}  // namespace sheet_entry
