// The option dialogs of the line family: line, step and area options (item
// list 4014; also the survival kind 61, the X-Y column kind 62 and the
// waterfall kind 67), area options (4028) and high-low options (4019).
// They bind checkboxes to flags of the general record, to the line options
// record (format item 297, 312 for an overlay) and to chart script steps;
// each can edit the base chart or its overlay. Beside them, the clip
// checkbox save the option dialogs share and the placement button of the
// depth-capable line dialogs.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "ui/dialogs/dialog_items.h"

enum : int16_t {
  kLineOptionsDialog = 4014, kAreaOptionsDialog = 4028, kHiloOptionsDialog = 4019,
  // 4014
  kLOShow = 3, kLOSwitch = 5, kLODataOnly = 6, kLOFrame = 7, kLOSymbols = 8, kLOAcrossMissing = 9, kLOClip = 10,
  kLOConnected = 11, kLOFilled = 12, kLOFilledOption = 13, kLOPlacement = 14, kLOXYColumn = 15, kLOAxisA = 16,
  kLOAxisB = 17, kLOGridInFront = 18, kLOLegend = 19, kLOSpecialAxis3 = 20, kLOSpecialAxis1 = 21,
  // 4028
  kAOShow = 3, kAOSwitch = 5, kAODataOnly = 6, kAOFrame = 7, kAOClip = 8, kAOPercent = 9, kAOFromAxis = 11,
  kAOFromZero = 12, kAOAxis3 = 13, kAOAxis1 = 14, kAOGridInFront = 15, kAOLegend = 16,
  // 4019
  kHOShow = 3, kHOSwitch = 5, kHODataOnly = 6, kHOFrame = 7, kHOSymbols = 8, kHOConnected = 9, kHOClip = 10,
  kHOAxis3 = 11, kHOAxis1 = 12, kHOGridInFront = 13, kHOLegend = 14, kHOAcrossMissing = 15,
};

// Flags of the line options record.
enum : uint32_t { kLineFilled = 0x1, kLineFilledOption = 0x2, kLineXYColumn = 0x10, kLineXYColumnOverlay = 0x20 };

// The entries: level, chart window, overlay flag; 1 when the chart changed.
int16_t LineStepAreaOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t AreaOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t HiloOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t LineTitleIndex(ChartKind kind, int16_t overlay);

int16_t InitLineStepAreaOptionsDialog(DialogItemListH items);
int16_t SaveLineStepAreaOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t InitAreaOptionsDialog(DialogItemListH items);
int16_t SaveAreaOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t InitHiloOptionsDialog(DialogItemListH items);
int16_t SaveHiloOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeLineOptionsDialog(DialogItemListH items);

// The clip checkbox: general flag 0x100000 from the item; a change marks
// the current chart's gather dirty, so the rebuild gathers it again.
void SaveClipDataCheckbox(DialogItemListH items, int16_t item);
