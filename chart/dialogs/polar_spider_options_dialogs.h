// Two option dialogs of the round kinds: the polar options (kind 22, 'DLGI'
// 4036: where the radius axes stand, format item 74, and the show, connect
// and clip choices) and the spider options (kind 41, 'DLGI' 3004: the
// spider record, format item 172 -- direction, start angle, the two
// distances, the axes, labels, grids, areas and outlines).
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kPolarOptionsDialog = 4036, kSpiderOptionsDialog = 3004;

enum : int16_t {
  // 4036
  kPOTop = 6, kPOBottom = 7, kPOLeft = 8, kPORight = 9, kPOFirstAngle = 11, kPOLastAngle = 12, kPODataOnly = 14,
  kPOSymbols = 15, kPOConnected = 16, kPOAcrossMissing = 17, kPOClip = 18,
  // 3004
  kSODataOnly = 5, kSOClockwise = 8, kSOCounterClockwise = 9, kSOStartAngle = 10, kSOArrows = 12,
  kSOFirstDistance = 13, kSOSecondDistance = 15, kSOOneScale = 17, kSOLabels = 18, kSOCategoryGrid = 20,
  kSOMajorGrid = 21, kSOMinorGrid = 22, kSOAreas = 23, kSOOutlines = 24, kSOAxes = 25, kSOSymbols = 26,
  kSOBack = 27, kSOJoinMissing = 28,
};

int16_t PolarOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitPolarOptionsDialog(DialogItemListH items);
int16_t SavePolarOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t SpiderOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitSpiderOptionsDialog(DialogItemListH items);
int16_t SaveSpiderOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposePolarSpiderDialog(DialogItemListH items);
