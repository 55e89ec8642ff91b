// The binning dialog, 'DLGI' 4040: how a histogram, Pareto chart or ogive
// sorts its values into bins (format item 309, BinInfoRec): the method, the
// range and bin width with their automatic boxes, the side a value on a bin
// edge falls to, whether the open-ended outer bins show, the scaling, and
// where and how the bins are labelled. A sub-dialog of the histogram,
// Pareto and ogive options (their Binning... buttons).
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

constexpr int16_t kBinningDialog = 4040;

// Items of 'DLGI' 4040.
enum : int16_t {
  kBDStart = 5, kBDEnd = 6, kBDWidth = 7,
  kBDAutoStart = 9, kBDAutoEnd = 10, kBDAutoWidth = 11,
  kBDMethod = 12, kBDEnds = 15, kBDLowerBin = 17, kBDUpperBin = 18,
  kBDLabelsBetween = 20, kBDLabelsAtEdges = 21, kBDScaleFromZero = 23, kBDScaleFromData = 24,
  kBDLabelPopup = 25, kBDLabelPopupUpper = 26,
};

// Tick-label placement bits of the category axis the bin labels sit on.
constexpr uint32_t kBinAxisLabelsCentred = 0x4000000, kBinAxisLabelsOnEdges = 0x20000;

// 1 when the binning changed, else 0 (the dialog could not open or was
// cancelled).
int16_t DchBinningDialog(int16_t level, WindowRef chartWindow);
int16_t InitDchBinningDialog(DialogItemListH items);
int16_t SaveDchBinningDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeDchBinningDialog(DialogItemListH items);

// The Binning... button of the histogram, Pareto and ogive dialogs.
int16_t BinningButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click);
