// The options of the 3-D line (kind 6; 'DLGI' 4017, format item 90) and
// ribbon (kind 7; 'DLGI' 4030, format item 91) charts: the shared 3-D
// controls and a line width diagram whose two handles set the width in
// percent, kept in step with its counter; the ribbon also has its depth.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kLine3DOptionsDialog = 4017, kRibbon3DOptionsDialog = 4030;
enum : int16_t {
  kLRDiagram = 21, kLRWidth = 22, kLineOuter = 24, kLineClip = 25, kRibbonDepth = 24, kRibbonOuter = 25,
  kRibbonClip = 26,
};

int16_t Line3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t Ribbon3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitLine3DOptionsDialog(DialogItemListH items);
int16_t InitRibbon3DOptionsDialog(DialogItemListH items);
int16_t SaveLine3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t SaveRibbon3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeLineRibbon3DOptionsDialog(DialogItemListH items);

// The line width diagram's handles: 3 top, 4 bottom, as last drawn; the
// handle moved to the dragged square (the counter follows, the bar growing
// by twice the displacement about its middle).
Rect LineWidthHandle(int16_t side);
void UpdateLineWidthCounter(DialogItemListH items, int16_t side, const Rect& dragged);
