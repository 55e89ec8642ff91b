// The split document window: a data pane on the left and a drawing pane on
// the right, side by side, each with its own window record and class.
//
// While split, the class of the record in the window's reference constant
// is SplitWindClass, which passes each message to the active pane (or to
// both) with that pane's record and class installed for the time of the
// message. The window-kind tests and ChangeClassIfSplit see through a split.
//
// What is built: turning the split on and off, the pane rectangles and
// their proportions, the separator and its drag (an end past an edge ends
// the split keeping the pane that stays), the kind tests, the pane rectangle
// query, the drawing of both panes, and messages to the active pane with its
// record and class swapped in. Pane rectangles are not swapped into the
// records and scroll origins not shifted: each pane draws in its own record's
// rectangles.
#pragma once

#include <cstdint>

#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

constexpr int16_t kSplitBar = 15;         // scroll bars at the right and bottom
constexpr int16_t kSeparatorWidth = 3;
constexpr int16_t kSeparatorCursor = 1001;

struct SplitPane {
  Rect rect;             // window coordinates
  ASheetToken token;     // kind 2 data sheet, kind 0 drawing page
  ProcRef classProc;     // DataWindClass or DrawWindClass
  uint32_t record;       // the pane's own window state handle
  uint8_t prepared;
  uint8_t held;
};

struct SplitInfo {
  uint8_t on;
  uint8_t needsLayout;
  int16_t active;        // index of the active pane
  uint32_t preparedWindow;
  SplitPane panes[2];    // pane 0 first: the data pane unless panes were swapped
};

int32_t SplitWindClass(int32_t message, intptr_t object, intptr_t parameter);

// The notebook's split record (through the window record's document
// index), or none.
Handle GetSplitInfo(WindowRef window);
void DeleteSplitInfo(Handle split);
bool IsWindowSplit(WindowRef window);

// The pane area: the port bounds less the scroll-bar strips.
Rect SplitArea(const Rect& portBounds);
// Lays the panes out in the area, keeping their width ratio when both had
// a width, else halving it.
void CalcPaneRects(SplitInfo* split, const Rect& portBounds);
// The pane whose separator strip holds the local point (and the strip), -1 none.
int16_t WhichHSeparator(const SplitInfo* split, const Rect& portBounds, Point local, Rect* strip);
// A separator dropped with its strip's left edge at left: 0 nothing
// changed, 1 the panes moved, 2 the split ended (past the right edge the
// data pane stays, past the left edge the drawing pane).
int16_t DropSeparator(WindowRef window, Handle split, int16_t pane, int16_t left);
int16_t PaneForClass(const SplitInfo* split, ClassProc proc);
int16_t GetSplitPaneRect(WindowRef window, bool drawingPane, Rect* out);

bool IsDrawWindow(WindowRef window);
// Installed as the notebook services' data-window test, so IsDataWindow
// (ui/windows/window_services.h) sees through a split.
bool DataWindowThroughSplit(WindowRef window);
ClassProc ChangeClassIfSplit(WindowRef window, ClassProc proc);
ClassProc SuperClass(WindowRef window);
// Swaps the pane of the class into the window and holds it: the split
// record, or none when the window is not split or the pane is prepared.
Handle PreparePane(ClassProc proc, WindowRef window);
void UnpreparePane(ClassProc proc, WindowRef window, Handle split);

// The drawing and data window classes the split works with (the drawing
// window installs itself; the data window class comes from the notebook
// services).
ClassProc DrawWindClassProc();
void SetSplitDrawClass(ClassProc proc);
