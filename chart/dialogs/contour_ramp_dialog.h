// The colour ramp dialog, 'DLGI' 5009: the ramp record (format item 232,
// ContourRamp) of the contour, surface, wire-frame and intensity kinds --
// the primary ramp's two colours, an optional secondary ramp used below a
// split value, and the colours below the lowest and above the highest
// tick -- with a sample of each ramp. It runs its own modal dialog; the
// options dialog that opened it keeps the snapshot, so a Cancel there
// undoes what this one wrote.
#pragma once

#include <cstdint>

#include "chart/engine/colour_ramps.h"
#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

constexpr int16_t kContourRampDialog = 5009;
// Window titles: item 1 of 5010 for the intensity kinds, else of 5002.
constexpr int16_t kRampTitles = 5002, kIntensityRampTitles = 5010;

enum : int16_t {
  kCRUseSecondary = 5, kCRSecondaryFore = 6, kCRSecondaryBack = 7, kCRPrimarySample = 8, kCRPrimaryFore = 9,
  kCRPrimaryBack = 10, kCRSecondarySample = 11, kCRSplit = 12, kCRAbove = 15, kCRBelow = 16,
};

// 1 when the dialog ran (OK or Cancel) or could not be made; 0 when the
// ramp could not be read, the dialog not set up, or OK's write failed.
int16_t ContourRampDialog();

// The steps of the dialog, for its tests: the working copy read and the
// controls set (0 on a failed read); OK's reading of the split value and
// write (0 when the write failed).
int16_t SetupContourRampDialog(DialogItemListH items);
int16_t FinishContourRampDialog(DialogItemListH items, bool ok);
// A colour pop-up's entry chosen: the entry less one as the colour index of
// its field, the sample of its ramp redrawn. 0 for an item without a field.
int16_t ContourRampColourChosen(DialogItemListH items, int16_t item);

// The colour ramp buttons of the scatter and surface options dialogs.
int16_t RampClick(DialogItemListH items, int16_t item, WindowClickParams* click);
