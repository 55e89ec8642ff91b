// The update of a drawing window and its selection handles: the page
// background and layout (through the entry their subsystem installs), the
// grid, the page breaks, the elements in stacking order (first element at
// the bottom) and the handles of the selected elements on top; the hilite
// passes that draw, toggle and clear the selection of a table.
//
// An update of the front window may be cut short by a pending click or
// Command key: it checks once before the elements, stamps the window and is
// completed when the idle time finds the stamp 120 ticks old.
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/element_table.h"

extern int16_t LookForInterrupt;   // 1 inside an update that may be interrupted
extern int16_t ProtoIsSelected;    // the last hilite pass met a selected placeholder
extern int16_t ProtoChartToUse;    // the selected chart placeholder (123 to 125), -1 none
extern LargePoint DuplicateOffset; // reset by every change of the selection

constexpr uint32_t kStaleUpdateTicks = 120;

// A redraw interrupted more than 120 ticks ago (or any, with force)
// invalidates the content and is forgotten.
void ClearUpdateInterrupted(WindowRef window, bool force);

// What the template and background subsystems draw under the elements:
// the page background (background true) or layout of the window; 0 when
// interrupted. Null: nothing is drawn.
typedef int16_t (*AnyBackgroundProc)(WindowRef window, bool background);
void SetAnyBackgroundProc(AnyBackgroundProc proc);
bool AnyBackgroundProcInstalled();
// The background (true) or layout of the window's page through the installed
// procedure; 1 when there is none.
int16_t DrawAnyBackground(WindowRef window, bool background);

constexpr uint32_t kNotebookHidesBackground = 0x4, kNotebookHidesTemplate = 0x20, kNotebookShowsPaperBounds = 0x40;
// The current notebook hides its template: masters and placeholders are
// neither drawn nor hit.
bool NotebookHidesTemplate();
// Installs the interrupt poll and the masters rule into the table update.
void InstallTableUpdateHooks();

// 0 when the background or layout was interrupted, Command-period stopped
// the elements or an element's draw answered 0; else non-zero.
int32_t UpdateDrawing(WindowRef window);
// Lines at every page edge but the far right and bottom ones, and the paper
// of the drawing page format while the notebook shows paper bounds. 1.
int16_t UpdatePageBreaks(WindowRef window);
// The positions of the page-break lines of one axis that lie in low..high.
std::vector<int32_t> PageBreakPositions(int32_t pageSize, int16_t pages, int32_t low, int32_t high);

// Invalidates element n of the window's table (its bounds grown by 37 points).
void InvalElement(WindowRef window, int16_t n);

int16_t HiliteMany(WindowRef window, Handle table);
void HiliteToggle(WindowRef window, Handle table);
void UnHiliteAll(WindowRef window, Handle table);
void RemoveHilites(WindowRef window, Handle table);
