// The notebook's drawing table: the DrawingRec of every drawing page,
// background and template, in creation order, and the links between drawings
// and the backgrounds and templates they use.
//
// Drawings are found by ID through the notebook's drawing ID-to-index table
// first and by a scan of the table when that misses. A drawing whose window
// state handle is 0 or kNoWindowState has no window record.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawkit/large_coords.h"

struct ASheetToken;

// Set when a drawing is deleted, for the window code to notice.
extern int16_t drawWindDeleted;

DrawingRec* DrawingAtIndex(Handle notebook, int16_t index);  // null outside the table

// Appends a zeroed record; its index, or -1 when the table cannot grow.
int16_t GetOpenDrawing(Handle notebook);
// Copies the record into *out; index + 1, or 0 when not found.
int16_t IDtoDrawHandle(Handle notebook, int16_t id, DrawingRec* out);
// Points *out (may be null) at the record in the table; index + 1, or 0.
int16_t IDtoPDrawHandle(Handle notebook, int16_t id, DrawingRec** out);
// The table taken once for a pass that finds many pages by ID and changes
// no drawing table in between: the notebook and its table are checked when
// it is taken, not at every look-up. Take it again after a page is made,
// removed or the table sorted.
struct PageFinder {
  Handle notebook = nullptr;
  const NoteBookRec* header = nullptr;
  DrawingRec* table = nullptr;
  int16_t count = 0;
};
PageFinder FindPagesIn(Handle notebook);
// The record with the ID, as IDtoPDrawHandle finds it, or null.
DrawingRec* FindPage(const PageFinder& finder, int16_t id);
// The ID-to-index table look-up alone: 1 and the index, or 0 and index 0.
int16_t GetPageIndex(const NoteBookRec* header, int16_t id, int16_t* index);
// Removes the record from the table; 1 when found, else 0.
int16_t RemoveDrawWindow(Handle notebook, int16_t id);
// Appends a record taken out with RemoveDrawWindow (its handles still its
// own); 1, or 0 when its ID is in the table already or the table cannot grow.
int16_t PutBackDrawing(Handle notebook, const DrawingRec* d);
// Frees the element table, other-info and window records of a drawing no
// longer in any table.
void DisposeDrawingParts(const DrawingRec* d);
// Frees a drawing's element table: each element's class lets go of its
// data, then the table and its lists are freed.
void DeleteDrawingTable(WindowRef window, Handle table);
// Deletes a drawing with its element table, other-info and window records;
// 1 when found, else 0.
int16_t DeleteDrawingSheetID(Handle notebook, int16_t id);

// ID of the first drawing of the current notebook with a window record whose
// kind bits (kind & 0x14) equal the argument; -1 none.
int16_t GetFirstDrawing(uint16_t kindBits);
// ID of another drawing of the same family near the token's; -1 none.
int16_t FindAnotherDrawSheet(const ASheetToken* token);
// Removes a background or template from every drawing that uses it.
void UnlinkABackOrTemp(Handle notebook, int16_t id);

// Whether a drawing of the notebook names the drawing as its background (or
// layout) in its other-info record; drawings without one use neither.
bool IsBackgroundLinked(Handle notebook, int16_t id);
bool IsLayoutLinked(Handle notebook, int16_t id);
// Deletes every background that no drawing uses and that is not the
// notebook's default background (every unused layout), after a beep and a
// Yes/No question (messages 8013, 8014) when ask is set. 0 when the user
// said No or the working list could not be made (nothing is deleted), else
// 1, also when nothing was unused.
int16_t RemoveUnusedBackgrounds(Handle notebook, bool ask);
int16_t RemoveUnusedLayouts(Handle notebook, bool ask);

// Drawing ID of the current notebook's drawing shown in the window; -1 none.
int16_t WindowToWindowID(WindowRef window);
// The drawing's window state handle; 0 when absent or without one.
Handle WindowIDToWindow(Handle notebook, int16_t id);
