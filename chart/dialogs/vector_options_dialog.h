// The options dialog of the vector charts: 'DLGI' 5012 for the grid vector
// (kind 43), 5013 for the X-Y (44) and radius-angle (50) vectors. It edits
// the show choices, the axes switch and clipping, the pivot, the direction
// and reference angle of the angles, the length of grid vectors as a
// percentage of a cell, square grids, the data type of X-Y vectors, and the
// vector legend (its axis direction, the side of its labels, its automatic
// frame and whether X-Y magnitudes are measured on it).
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kGridVectorOptionsDialog = 5012, kVectorOptionsDialog = 5013;

// Items of 'DLGI' 5012 and 5013 (item 28 only in 5013).
enum : int16_t {
  kVOShow = 3,
  kVODataOnly = 5,
  kVOSwitch = 6,
  kVOClip = 7,
  kVOFrame = 8,
  kVOPivot = 9,
  kVOClockwise = 12,
  kVOCounterclockwise = 13,
  kVORefAngle = 14,
  kVOPercent = 15,
  kVOPercentLabel = 16,
  kVOSquareGrids = 17,
  kVODataType = 18,
  kVOLegendGroup = 19,
  kVOLegend = 20,
  kVOHorizontal = 22,
  kVOVertical = 23,
  kVORight = 25,
  kVOLeft = 26,
  kVOAutoFrame = 27,
  kVOMagnitude = 28,
};

// The reference angle's and the percentage's limits.
constexpr double kRefAngleLimit = 360, kPercentLimit = 100;

// 1 when the chart changed, 0 when not, or the dialog code to go on to.
int16_t VectorOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitVectorOptionsDialog(DialogItemListH items);
int16_t SaveVectorOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeVectorOptionsDialog(DialogItemListH items);

// The typed reference angle or percentage checked: a number beyond a limit
// shows the limit and reports error 10; text that is not a number is left.
void RefAngleCounterSet(DialogItemListH items, int16_t item);
void PercentCounterSet(DialogItemListH items, int16_t item);
// Turns the legend's axis line a quarter turn about its centre when it does
// not run the way the bubble options' horizontal flag says.
void AdjustAxisPosition(uint32_t flags, LargeRect* axisLine);
