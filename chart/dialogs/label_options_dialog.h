// The axis label options dialog ('DLGI' 4034): for one axis of a
// two-dimensional chart, on which side its tick labels and its title sit
// (or placed automatically), whether each is shown, its rotation (right
// angles, automatic, or any angle in steps of 5 degrees), and the title's
// text, which also reaches the sheet cell the title comes from.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kLabelOptionsDialogId = 4034, kLabelInfoItem = -98;

// Items of 'DLGI' 4034.
enum : int16_t {
  kLOShow = 3, kLOLabelNear = 5, kLOLabelFar = 6, kLOLabelAuto = 7, kLOLabelRotation = 8, kLOLabelSide = 9,
  kLOTitleNear = 10, kLOTitleFar = 11, kLOTitleAuto = 12, kLOTitleRotation = 13, kLOTitleSide = 14,
  kLOTitle = 15, kLOLabelsOn = 16, kLOLabelAngle = 17, kLOTitleOn = 18, kLOTitleAngle = 19,
};

// The entry: level 1 as a sub-dialog, the axis and the chart window. The
// next chart-menu code, or 1 when the chart changed and 0 when it did not.
int16_t LabelOptionsDialog(uint16_t level, int16_t orientation, WindowRef chartWindow);
int16_t InitLabelOptionsDialog(DialogItemListH items);
int16_t SaveLabelOptionsDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeLabelOptionsDialog(DialogItemListH items);

// The rotation code of a pop-up item and an angle typed beside it: items 1
// to 5 as themselves, item 6 the angle (0, 90, 180 and 270 as their right
// angles, else 100 + the whole degrees).
int16_t RotationCode(int16_t popupItem, double angle);

// The item procedures a test reaches directly.
int16_t LabelRotationPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t DimAxisControls(DialogItemListH items, int16_t item, WindowClickParams* click);
void TypeAxisTitleText(DialogItemListH items, int16_t item);
