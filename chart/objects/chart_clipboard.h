// Charts on the private clipboard: the deep copy that a drawing window's
// Copy keeps, and its paste as live charts into any open notebook.
//
// Copy keeps the selected elements in a table of their own and, for each
// chart among them, what rebuilds it elsewhere: its chart record (format
// list and data types copied), its gather, and the cells of the sheet it
// gathers from. Paste gives each chart new records in the notebook of the
// window pasted into. In the notebook it was copied from, while its sheet is
// there, the pasted chart gathers from the same cells; in another notebook
// the cells come along into an empty (or new) data sheet of that notebook.
// Either way the pasted charts are live: they rebuild when their cells change.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

// The deep copy (32 bytes in one handle).
struct ChartClipRecord {
  Handle fonts;       // the fonts of the copied texts; 0 (texts keep their font numbers)
  Handle elements;    // the copied elements, an element table
  Handle formats;     // chart list keyed by the copied charts' ids: their ChartRec, with copies of its lists
  Handle data;        // list keyed by chart id: the cell list of the sheet the chart gathers from
  Handle gathers;     // a copy of the notebook's gather list
  Handle notebook;    // the notebook copied from, and its serial number: a
  uint32_t serial[2]; // handle freed and given to another notebook is told apart
};
static_assert(sizeof(ChartClipRecord) == 32, "ChartClipRecord is 32 bytes");

// The deep copy of the window's selection, or null when it cannot be made.
Handle CollectChartClip(WindowRef window);
// Pastes copies of the deep copy into the window: true when pasted.
bool PasteChartClip(WindowRef window, Handle copy);
// Frees a deep copy with everything it holds.
void TrashChartClip(Handle copy);

// Installs the three as the drawing clipboard's deep copy.
void InstallChartClipboard();
