// The panes of a split document window: the split record, which class a
// window or a pane has, and each pane's record, class, content rectangle
// and scroll origin swapped into the window and back. The split window's
// class (split_window.h) lays the panes out and routes its messages; the
// drawing window's handlers ask here whether a window is split and which
// pane a class has.
#pragma once

#include <cstdint>

#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

struct WStateData;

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

extern int16_t splitEntryLevel;   // nesting of SplitWindClass calls, 1 in the outermost

// The notebook's split record (through the window record's document
// index), or none.
Handle GetSplitInfo(WindowRef window);
// The split record of a handle big enough for one, else null.
SplitInfo* SplitInfoOf(Handle split);
// A window state record big enough for one, else null.
WStateData* PaneRecordOf(uint32_t ref);
bool IsWindowSplit(WindowRef window);
// Through a split: 1 with the active pane's class (or the window's own
// class when it is one of the panes') in *out; else 0 with the window's class.
int16_t CheckForSplitProc(WindowRef window, ClassProc* out);

// The class of the data pane, as the notebook services name it.
ClassProc DataPaneClass();
int16_t PaneForClass(const SplitInfo* split, ClassProc proc);
// The drawing pane (or the data pane), -1 none.
int16_t PaneOfKind(const SplitInfo* split, bool drawing);
// The pane whose record is the window's record, else the one whose class
// the record has; -1 none.
int16_t PaneForWindow(const SplitInfo* split, WindowRef window);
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

// Top and left at least the bound's, bottom and right at most its.
void ShrinkRect(Rect* r, const Rect& bound);

// The pane's record, class, content and origin swapped into the window
// (noting the entry level), and back.
void SwapPaneIn(WindowRef window, SplitInfo* split, int16_t pane);
void SwapPaneOut(WindowRef window, SplitInfo* split, int16_t pane);
// Swaps the pane of the class into the window and holds it: the split
// record, or none when the window is not split or the pane is prepared.
Handle PreparePane(ClassProc proc, WindowRef window);
void UnpreparePane(ClassProc proc, WindowRef window, Handle split);
