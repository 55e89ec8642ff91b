// The split document window: a data pane on the left and a drawing pane on
// the right, side by side, each with its own window record and class.
//
// While split, the class of the record in the window's reference constant
// is SplitWindClass, which passes each message to the active pane (or to
// both) with that pane's record and class installed for the time of the
// message. The window-kind tests and ChangeClassIfSplit see through a split.
//
// Each message reaches a pane with the pane's record in the reference
// constant, its class in the record, its content rectangle bounded by the
// pane and its scroll origin shifted by the pane's top-left; the outermost
// call puts everything back. Drawing draws both panes, each clipped to its
// own, with the borders of the separator.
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
  uint8_t classSwapped, rectsSwapped, originSwapped;
  uint8_t held;          // prepared by PreparePane: outlives the message
  int16_t level;         // splitEntryLevel when prepared
  ProcRef savedClass;    // the record's values before the swap
  Rect savedContent;
  Rect paneContent;      // the values installed for the pane
  int32_t shiftV, shiftH;
};

struct SplitInfo {
  uint8_t on;
  uint8_t needsLayout;
  int16_t active;        // index of the active pane
  uint32_t preparedWindow;
  SplitPane panes[2];    // pane 0 first: the data pane unless panes were swapped
};

int32_t SplitWindClass(int32_t message, intptr_t object, intptr_t parameter);

extern int16_t splitEntryLevel;   // nesting of SplitWindClass calls, 1 in the outermost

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
// The class of the pane that is not the active one when the local point
// lies in it (a drop there is that pane's); null when the window is not
// split or the point is in the active pane.
ClassProc InactivePaneAt(WindowRef window, Point local);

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

// Turns the split on (the other view becomes the active pane) or off; 1
// done, 0 with a beep when the panes cannot be made.
int16_t ToggleSplit(WindowRef window, int16_t message);
