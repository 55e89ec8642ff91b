// The tick length controls of the ticks and grids dialogs: a counter for
// the major and for the minor tick length (0 to 25 whole points; stored in
// 1/256 point), the style pop-ups (1 above the axis line, 2 below, 3 across,
// 4 none) and a diagram of a short piece of axis with three major ticks and
// the minor ticks between them, redrawn whenever a style or a length
// changes. The dialog names its items through the globals below.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

// Set by the dialog's init (gl_diagramNumber is shared with the event-tick
// dialog).
extern int16_t gl_diagramNumber;
extern int16_t gl_majorPopupNumber, gl_minorPopupNumber, gl_majorCounterNumber, gl_minorCounterNumber;
extern int16_t gl_axisType;

constexpr double kMaxTickLength = 25;

// The positions and settings the two tick procedures share.
struct TickDiagramState {
  int16_t majorLength, minorLength, majorStyle, minorStyle;
  int16_t mid, right, left;
  int16_t x2, x1, xm;  // computed by DrawMajorTicks
};

void DrawTickLengthDiagram(DialogItemListH items, int16_t item, const Rect* update);
void DrawMajorTicks(TickDiagramState* state);
void DrawMinorTicks(TickDiagramState* state);
// The counter shows length / 256 whole points, 0 to 25, step 1.
void InitTickLengthCounter(DialogItemListH items, int32_t length, int16_t item, ProcRef stepProc);
// *length = the counter's value x 256, truncated; 1.
int16_t SaveTickLength(DialogItemListH items, int16_t item, int32_t* length);
void IncrementTickLengthCounter(DialogItemListH items, int16_t item, int16_t direction);
void TickLengthTextAdjust(DialogItemListH items, int16_t item);
// A length counter's typed text taken as its value, kept within 0 to the
// maximum; false (nothing changed) when the text holds no number.
bool TakeTypedLength(DialogItemListH items, int16_t item, double maximum);
int16_t TicksPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t TickLengthCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t GetTickSelector();
