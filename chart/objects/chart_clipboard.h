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
#include <functional>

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

// The gather pieces a copy of charts between notebooks needs. The sheet a
// chart's gather names in its header (0 when none); every sub-item of chart
// from's gather in one list copied into chart to's gather in another (which
// exists); a chart's gather pointed at another sheet and marked changed, so
// that the chart rebuilds from that sheet's cells.
int16_t GatherSheet(Handle gathers, int16_t chartId);
bool CopyGatherBetween(Handle source, int16_t from, Handle destination, int16_t to);
void MoveGatherToSheet(Handle gathers, int16_t chartId, int16_t sheet);

// Runs a table copy with the copy services' chart duplication replaced by
// step for its length (the step gives the copied chart element its chart
// id, or -1 to fail the copy).
typedef int16_t (*ChartCopyStep)(WindowRef window, Handle* table, int16_t element, int16_t oldChartId);
int16_t WithChartStep(ChartCopyStep step, const std::function<int16_t()>& copy);

// Installs the three as the drawing clipboard's deep copy.
void InstallChartClipboard();
