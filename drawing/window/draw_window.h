// The drawing window: the class of every drawing page, background and
// layout of a notebook. Each drawing keeps its own 412-byte window state
// record in the notebook's drawing table; the record is swapped into the
// one document window while the drawing is the current view (messages 79
// and 80). The system window made while a drawing is created is disposed of
// at once: only its record lives on.
//
// InstallDrawingWindow puts the class and its entries into the drawing
// core, tracking and window kit services.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawing/window/drawing_class.h"
#include "ui/windows/window_state.h"

constexpr int16_t kDrawingTitles = 1299;     // 'STR#': 15 page, 18 background, 24 layout
constexpr uint32_t kDrawingShownFlag = 0x20000;

// The page that was in front when the newest drawing was made; -1 none.
extern int16_t BeforeNewDrawingSheet;
// Set when the page is to be drawn again whole the next time it comes in
// as a pane of a split window (which otherwise redraws only its scroll bars).
extern int16_t DrawWindowDirty;
// kind 0 page, 1 background, 2 layout: the result of message 0 (non-zero
// when the drawing was made).
int16_t MakeNewDrawingWindow(Handle notebook, bool show, int16_t kind);
// An empty page without a window record (built on its first display);
// refuses backgrounds and layouts (null).
DrawingRec* MakeNewEmptyDrawingWindow(Handle notebook, int16_t flag, int16_t kind);
// Builds the window record of a drawing marked window-to-install: 1, or 0
// when the window or its data could not be made.
int16_t InstallNewDrawWindow(DrawingRec* drawing);
int16_t MakeNewProc(WindowRef window, int16_t kind, int16_t sheetId);

void InstallDrawingWindow();
// The fonts of one drawing's elements, each family given to add once: what
// the document font table collects when a notebook is saved.
void CollectDrawingFonts(Handle notebook, int16_t drawingIndex, void (*add)(int16_t family));

// Entries of the ElementDrawServices this file defines.
namespace element_draw_entry {
// A chart unhighlighted on a page is the notebook's last chart.
void SetLastChart(int16_t chartId);
// The drawing preference: a poly-line's segments stroked as one joined
// path, or each by itself with round caps; one path without preferences.
bool JoinPolyLines();
}  // namespace element_draw_entry

// Entries of the MovieServices this file defines: a new movie element is
// summarised like any selection, comes with the selection cleared and takes
// the selected placeholder's place.
namespace movie_entry {
void SelectionChanged(WindowRef window);
int16_t PlaceholderToFill();   // element number, -1 none
}  // namespace movie_entry

// Entries of the NotebookServices this file defines.
namespace notebook_entry {
// The notebook's way to build a drawing's record on its first display.
void InstallForNotebook(DrawingRec* copy);
}  // namespace notebook_entry
