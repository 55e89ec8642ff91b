// Edits of a drawing's selection and of whole tables that the element
// classes lean on: the lock test, moving a table's elements by a tracker
// step, moving the selected elements into another table, and turning the
// selection (or a whole table about a given frame).
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/element_messages.h"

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
// Flags read when the angle is asked for: quarter turns an element has
// taken, and an angle held in a text element's own record.
enum : uint32_t {
  kElemQuarterTurn90 = 0x40000,
  kElemQuarterTurn270 = 0x80000,
  kElemQuarterTurns = 0xC0000,     // both: 180 degrees
  kElemAngleInText = 0x40,
  kElemAngleInTextNone = 0x02,     // with 0x40: no angle of its own
};

// What the drawing window provides to the rotate command; each may be null.
// Asking for an angle needs the small value dialog of the dialog kit, which
// sits above the drawing core: the window installs the question here.
struct RotateServices {
  // Asks for an angle from 0 to 359, offering start; false when cancelled.
  bool (*askAngle)(WindowRef window, int16_t start, int16_t* angle);
  // Commits the pending undo and records the rotation's undo step.
  void (*saveUndo)(WindowRef window);
  // The angle a text element holds in its own record (flag 0x40).
  int16_t (*textAngle)(const ElementRec* element);
};
void SetRotateServices(const RotateServices* services);   // null removes them
const RotateServices& RotateServicesNow();

// The angle the question offers for an element: its quarter turns, the
// angle of its text record, or its rotation in whole degrees.
int16_t RotationDialogStart(const ElementRec* element);
// Sends rotate (75) with the code and frame to every unlocked element of
// the table, from the top of the pile down, or, without a frame, to its
// selected elements about their bounds; the command (no frame) records
// its undo step first.
// Code 4 asks for an angle at the first element (nothing happens without
// the question or when it is cancelled) and turns every element to it.
// Answers 1.
int16_t RotateSelected(WindowRef window, Handle table, int16_t code, const LargeRect* frame);
