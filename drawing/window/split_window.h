// The split document window: a data pane on the left and a drawing pane on
// the right, side by side, each with its own window record and class.
//
// While split, the class of the record in the window's reference constant
// is SplitWindClass (drawing_class.h), which passes each message to the
// active pane (or to both) with that pane's record and class installed for
// the time of the message. The window-kind tests and ChangeClassIfSplit
// (split_panes.h) see through a split.
//
// Each message reaches a pane with the pane's record in the reference
// constant, its class in the record, its content rectangle bounded by the
// pane and its scroll origin shifted by the pane's top-left; the outermost
// call puts everything back. Drawing draws both panes, each clipped to its
// own, with the borders of the separator.
#pragma once

#include <cstdint>

#include "drawing/window/drawing_class.h"
#include "drawing/window/split_panes.h"

constexpr int16_t kSplitBar = 15;         // scroll bars at the right and bottom
constexpr int16_t kSeparatorWidth = 3;
constexpr int16_t kSeparatorCursor = 1001;

void DeleteSplitInfo(Handle split);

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

// Turns the split on (the other view becomes the active pane) or off; 1
// done, 0 with a beep when the panes cannot be made.
int16_t ToggleSplit(WindowRef window, int16_t message);
