// The ticks and grids dialog ('DLGI' 4037) of one axis of a
// two-dimensional chart: where the major and minor tick marks stand (above,
// below or across the axis line, or none) and how long they are, with a
// diagram of both; whether major and minor grid lines are drawn; and for
// category and series axes the tick interval (every Nth tick from the Nth,
// or automatic). Nothing is written until OK or Show.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_state.h"

constexpr int16_t kTicksGridsDialog = 4037;
constexpr int16_t kTickPlacementMenu = 91;

// Items of 'DLGI' 4037.
enum : int16_t {
  kTGShow = 3, kTGMajorPlacement = 5, kTGMinorPlacement = 6, kTGLengths = 7, kTGMajorLength = 8,
  kTGMinorLength = 9, kTGDiagram = 10, kTGGrids = 11, kTGMajorGrid = 12, kTGMinorGrid = 13, kTGInterval = 14,
  kTGEvery = 16, kTGFrom = 19, kTGAutoInterval = 21,
};

// Format items of the axis's grids and ticks (series = the axis).
enum : int16_t { kMajorGridItem = -3, kMinorGridItem = -4, kMajorTicksItem = -5, kMinorTicksItem = -6 };

// 1 when the chart changed, 0 when not, or the chart-menu code to go on to.
int16_t ValueTicksGridsDialog(int16_t axis, int16_t level, WindowRef chartWindow);

int16_t InitValueTicksGridsDialog(DialogItemListH items);
int16_t SaveValueTicksGridsDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeValueTickGridsDialog(DialogItemListH items);
// Flag 0x8 of GridTick (-gridItem) and the checkbox; 0 when unreadable.
int16_t InitValueGridSettings(DialogItemListH items, int16_t gridItem, int16_t checkbox, int16_t second);
int16_t SaveValueGridSettings(DialogItemListH items, int16_t gridItem, int16_t checkbox, int16_t second);
// The placement bits of GridTick (-tickItem) and the pop-up; 0 when unreadable.
int16_t InitValueTicksValues(DialogItemListH items, int16_t tickItem, int16_t popup);
int16_t SaveValueTicksValues(DialogItemListH items, int16_t tickItem, int16_t popup);
int16_t ValueTickPlacementMenuInit(DialogItemListH items);
void InitTicksGridsProcs(DialogItemListH items, int16_t axisType);
// The flags word a placement entry writes, and the entry a word reads as.
uint32_t TickPlacementFlags(int16_t entry);
int16_t TickPlacementEntry(uint32_t flags);
