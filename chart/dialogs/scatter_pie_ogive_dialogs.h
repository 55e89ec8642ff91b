// Three option dialogs of chart kinds: the ogive (kind 55, 'DLGI' 4029),
// the pie and stacked pie (kinds 11 and 19, 'DLGI' 4031: reference angle,
// series labels, donut hole, sums and slice borders) and the scatter
// family (kinds 9, 26 to 28 and the intensity kinds 75 and 76, 'DLGI'
// 4015: connecting lines, drop lines, and the colour ramp of the
// intensity kinds). The ogive and scatter dialogs can edit an overlay.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kOgiveOptionsDialog = 4029, kPieOptionsDialog = 4031, kScatterOptionsDialog = 4015;
// The series-label directions of the pie dialog (menu item = direction + 1).
constexpr int16_t kPieLabelDirectionMenu = 99;

enum : int16_t {
  // 4029
  kOGSwitch = 5, kOGDataOnly = 6, kOGFrame = 7, kOGClip = 8, kOGConnected = 9, kOGPlacement = 10,
  kOGBinning = 11, kOGSum = 12, kOGSumSwitched = 13, kOGPercent = 14, kOGAxis3 = 15, kOGAxis1 = 16,
  kOGGridInFront = 17, kOGLegend = 18,
  // 4031
  kPIAngle = 5, kPIDataOnly = 6, kPIDirection = 7, kPIDonut = 8, kPISum = 9, kPIHole = 10, kPILegend = 11,
  kPIBordersControl = 12,
  // 4015
  kSCSwitch = 5, kSCConnected = 6, kSCSymbols = 7, kSCDataOnly = 8, kSCFrame = 9, kSCAcrossMissing = 10,
  kSCClip = 11, kSCDropX = 13, kSCDropY = 14, kSCAxis3 = 15, kSCAxis1 = 16, kSCGridInFront = 17, kSCLegend = 18,
  kSCRamp = 19,
};

// Drop-line flags (format item 187, 299 for an overlay).
enum : uint16_t { kDropLinesX = 0x1, kDropLinesY = 0x2 };

int16_t OgiveOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t PieOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t ScatterOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
// The scatter dialog's title index for the window's selected chart; 0
// when it has none.
int16_t FindScatterTitleIndex(WindowRef chartWindow, int16_t overlay);

int16_t InitOgiveOptionsDialog(DialogItemListH items);
int16_t SaveOgiveOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t InitPieOptionsDialog(DialogItemListH items);
int16_t SavePieOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposePieOptionsDialog(DialogItemListH items);
int16_t InitScatterOptionsDialog(DialogItemListH items);
int16_t SaveScatterOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeNothing(DialogItemListH items);
