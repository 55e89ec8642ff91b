// The rotation and perspective dialog ('DLGI' 4010, Chart > 3-D View…): a
// 3-D chart's rotation and elevation, perspective ratio and vanishing point
// (format item 55), set with counters, an upright elevation slider and a
// backwards rotation slider (control value 360 minus the rotation), each
// with a ruler, scale labels and two push buttons, over a wire cube that is
// projected again after every change, with the eye spot ('SICN' 4013) at the
// projected vanishing point.
#pragma once

#include <cstdint>

#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/memory/memory.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kRotationDialog = 4010;
constexpr int16_t kEyeSpotIcons = 4013, kElevationScaleTexts = 4024, kRotationScaleTexts = 4028;

enum : int16_t {
  kRTElevation = 5, kRTRotation = 6, kRTVanishZ = 8, kRTVanishX = 9, kRTVanishY = 10, kRTPerspective = 13,
  kRTElevationSlider = 14, kRTElevationUp = 15, kRTElevationDown = 16, kRTElevationRuler = 17,
  kRTElevationScale = 18, kRTRotationSlider = 19, kRTRotationUp = 20, kRTRotationDown = 21,
  kRTRotationRuler = 22, kRTRotationScale = 23, kRTEyeSpot = 24, kRTCube = 25,
};

// The entry: 1 when OK changed the chart, the shown flag when the dialog
// ended without a change, 0 otherwise.
int16_t RotationDialog(int16_t level, WindowRef chartWindow);
int16_t InitRotationDialog(DialogItemListH items);
int16_t SaveRotationDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeRotationDialog(DialogItemListH items);

// The sliders' live tracking.
void RotationActionProc(ControlRef control, int16_t part);

// Projects the counters' settings into the cube item and draws it: 1, or 0
// after reporting message 39 (the settings do not project).
int16_t DrawRotatedCube(DialogItemListH items);
