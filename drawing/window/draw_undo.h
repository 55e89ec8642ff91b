// One level of undo for a drawing window, built as exchanges: each restoring
// routine swaps the saved state with the current one, so the same routine
// serves undo and redo and the record always holds what the next Undo or
// Redo brings back.
//
// Kinds built: 5 (deletion: the links of every slot; 3, 12 and 14, pasted,
// charted and duplicated elements, are the same exchange the other way
// round, and 13, a change of the stacking order, the exchange alone), 18
// (lock and unlock: the locked flag and the numbering words), 7 (attributes: the
// graphic or text record of every selected element and of each member of a
// selected group), 9 (moves: the bounds of every selected element), 10 and
// 20 (resize and rotation: the geometry of every selected element and
// member) and 11 (a chart's change: its format list and plot frame). Kind 7
// also exchanges the packed text of text and master elements and the format
// lists of charts; the working text of a text being edited belongs to the
// text engine and is not saved yet. A deletion whose links cannot be saved,
// or a chart change whose format list cannot be copied, offers no undo.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/undo.h"

// The kinds are items of the undo action names; 12 names the slide sorter's
// moves and duplicates.
enum : int16_t { kUndoPasteElements = 3, kUndoDelete = 5, kUndoAttributes = 7, kUndoMove = 9, kUndoResize = 10,
                 kUndoChart = 11, kUndoArrange = 13, kUndoDuplicate = 14, kUndoLock = 18, kUndoRotate = 20,
                 kUndoCreateChart = 21 };
// The steps that made their elements: Undo takes them away again.
constexpr bool IsCreationUndo(int16_t kind) {
  return kind == kUndoPasteElements || kind == kUndoCreateChart || kind == kUndoDuplicate;
}

// In memory only, in natural alignment: the entries follow the record in its handle.
struct DrawUndoEntry {
  int16_t elementNumber;
  uint32_t table;          // 0: an empty entry
  int16_t kind;
  uint16_t rotation;
  LargeRect bounds;        // kinds 9, 10, 20
  LargeRect defining;      // kinds 10, 20
  LargePoint origin;
  uint8_t kindData[16];    // the last 16 bytes of the element record
  uint8_t attributes[30];  // kind 7: the graphic (or text) attribute record
  uint32_t savedData;      // kind 7: the text of a text or master element, or a chart's format
                           // list, owned by the record
};

struct DrawUndoRecord {
  UndoRecord head;
  int16_t savedFirst, savedLast, savedFree;
  int16_t deletedHead;     // -1 none
  int32_t count;
  int32_t chartId;         // kind 11; kind 12: the chart made
  LargeRect savedRect;     // kinds 10, 20: the selection's bounds; 11: the chart's plot frame
  uint32_t tableBefore;    // kinds 3, 12, 14: a copy of the table before the creation, owned by the record
  int16_t lastChartBefore; // kind 12: the notebook's last chart word before the chart was made
  int16_t spare;
  // DrawUndoEntry records follow
};
static_assert(sizeof(DrawUndoRecord) % alignof(DrawUndoEntry) == 0, "entries follow the record aligned");

// Commits the pending undo, then records a step of the kind; nothing is
// recorded when memory is short.
void SaveDrawUndo(WindowRef window, int16_t kind);
int16_t SaveDeleteUndo(WindowRef window, int16_t deletedHead);
// Unlinks the selected elements that are not locked into a chain through
// their next links; the chain's head or -1.
int16_t PseudoDelete(WindowRef window, Handle table);
// Records kind 5, unlinks the selection and keeps the chain in the record.
void DeleteSelection(WindowRef window);
// A copy of the table as it stands before elements are made in it, for
// SaveCreationUndo (null when memory is short).
mem::OwnedHandle TableBeforeCreation(Handle table);
// Records a step whose undo takes the selected elements, just made, away
// again (a deletion seen from the other side: the links with and without
// them are exchanged); the elements are deleted for good only when the step
// is committed while undone, and the table then takes back the free records
// and the size it had before (from `before`, the copy taken by
// TableBeforeCreation), so that it is stored byte for byte as it was; a
// chart made (madeChartId) gives its number back to the notebook's counter
// when no chart was made after it, and the notebook's last chart (the one
// last unhighlighted) is again the one before when it names the chart gone.
void SaveCreationUndo(WindowRef window, int16_t kind, mem::OwnedHandle before, int16_t madeChartId = -1);

// A text element keeps its angle in the rotation record of its packed
// text, not in its rotation word: its resize and rotation entries hold a
// copy of that record (in the entry's saved handle, null when the text is
// not turned) and the element's flags (the first 4 bytes of its kind data).
struct TextUndoProcs {
  // A copy of the element's rotation record, null when it has none.
  Handle (*saveRotation)(const ElementRec* element);
  // Puts the text back to its saved box and rotation; the saved copy and
  // flags are exchanged for the current ones (the copy given up is freed).
  void (*resizeBack)(WindowRef window, Handle table, int16_t number, const LargeRect* savedBounds, Handle* rotation,
                     uint32_t* flags);
};
void SetTextUndoProcs(const TextUndoProcs* procs);

int16_t DoDrawUndo(Handle record);
int16_t DoDrawRedo(Handle record);
int16_t TrashDeletes(Handle record);
int16_t TrashDrawUndo(Handle record);
