// Two option dialogs of the round kinds: the bubble options (kind 39,
// 'DLGI' 3001: how bubble sizes scale and how the size legend shows, format
// item 150) and the multiple pie options (kind 38, 'DLGI' 3000: the pies'
// layout and sizing, format item 138, with the pie record's start angle and
// slice borders, item 95).
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kBubbleOptionsDialog = 3001, kMultiPieOptionsDialog = 3000;
// The longest row or column of pies the length counter offers (the field is
// 16 bits).
constexpr double kLongestPieRow = 32767;

enum : int16_t {
  // 3001
  kBODataOnly = 5, kBOScaling = 6, kBOLegendLabel = 7, kBOHorizontal = 9, kBOVertical = 10, kBOSizeAxis = 11,
  kBOSamples = 12, kBOPlaceLabel = 13, kBORightTop = 14, kBOLeftBottom = 15, kBOCentred = 16, kBONone = 17,
  kBOAutoSize = 19, kBOClip = 20, kBOSwitch = 21,
  // 3000
  kMPAngle = 5, kMPDataOnly = 6, kMPTitles = 7, kMPAutoSuper = 8, kMPAutoFrames = 9, kMPRows = 10,
  kMPColumns = 11, kMPAutoLength = 12, kMPLength = 13, kMPSizing = 14, kMPBordersControl = 16,
};

int16_t BubbleOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitBubbleOptionsDialog(DialogItemListH items);
int16_t SaveBubbleOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t MultiPieOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitMultiPieOptionsDialog(DialogItemListH items);
int16_t SaveMultiPieOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeBubbleMultiPieDialog(DialogItemListH items);

// The size legend's axis line turned to the orientation: left as it is when
// it already lies that way (or is a point across it), else turned a quarter
// about its centre.
LargeRect TurnLegendLine(const LargeRect& line, bool horizontal);
