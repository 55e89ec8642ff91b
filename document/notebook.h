// The notebook: making a new notebook with its first sheets, adding, finding,
// walking and deleting sheets, and the two ID-to-index tables that speed up
// look-ups of sheets and drawings.
//
// Every function takes the notebook as its handle. Sheet and drawing IDs are
// signed 16-bit numbers from counters that only grow. A look-up tries the
// ID-to-index table first and scans the array from index 0 when the entry is
// missing or stale. Pointers to sheets point into the notebook block and are
// valid until the block next moves (adding or deleting a sheet).
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawkit/large_coords.h"

// --- access ------------------------------------------------------------------------
NoteBookRec* NoteBookPtr(Handle notebook);                  // null when not a notebook
SheetRec* SheetAtIndex(Handle notebook, int16_t index);     // null outside the array

// --- making ------------------------------------------------------------------------
// Makes the notebook of a new document window: data sheet 1, the outliner sheet
// and the sorter sheet, the data sheet current. 1, or 0 when memory runs out
// (nothing is stored then).
int16_t NewNoteBook(WindowRef window);
// Fills in missing print settings, page formats, the drawing page size and the
// print header record.
void InitDefaultPageStuff(WindowRef window, Handle notebook);
// Appends a sheet (kinds kAddDataSheet, kAddSorterSheet, kAddOutlinerSheet, any
// other a text sheet); its ID, or -1 when memory runs out (nothing changes).
int16_t AddSheet(WindowRef window, Handle notebook, int16_t kind);
// The first data sheet of the current notebook with no cell, else a new one.
int16_t NewOrEmptySheet();

// --- walks and look-ups ----------------------------------------------------------------
int16_t FirstSheet(Handle notebook);                                  // -1 none
int16_t NextDataOrTextSheet(Handle notebook, int16_t id, int16_t wrap);  // -1 none
int16_t NextSheet();                                                  // any kind, wraps
int16_t FindDataSheetByName(Handle notebook, const unsigned char* name);  // -1 none
int16_t SheetToIndex(Handle notebook, int16_t id);                    // -1 none
// The table look-up alone: 1 and the index, or 0 and index 0.
int16_t GetSheetIndex(const NoteBookRec* header, int16_t id, int16_t* index);
void SetIndexTable(Handle notebook);
int16_t GetOutlinerIndex(Handle notebook);   // -1 none
int16_t GetOutlinerID(Handle notebook);      // -1 none
int16_t GetSorterID(Handle notebook);        // 0 none

// --- deleting ----------------------------------------------------------------------
// Removes a data or text sheet of the current notebook; 1, or 0 when the
// notebook holds fewer than 3 sheets or the ID names no such sheet.
int16_t DeleteTextOrData(int16_t id);
struct ASheetToken;
// Deletes a sheet or drawing of the current notebook, showing another in its
// place when it is in front; 1 when deleted, 0 refused or nothing deleted.
int16_t DeleteAnySheetID(int16_t id, const ASheetToken* token, int16_t kind);

// The scrollable size of a sheet: v = row height x 32000, h = column edge 255.
void CalcPadSize(const SheetRec* sheet, LargePoint* pad);
