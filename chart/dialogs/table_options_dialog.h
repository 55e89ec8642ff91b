// The table options dialog ('DLGI' 5002): the label row and column, the
// border lines, gutters and cell sizes applied to every row or column, the
// keep-size switches, the orientation and Autosize. It edits the table's
// row and column items as the user applies them and its options on OK or
// Show; the build's read cache is off while it runs, so that every build a
// Show asks for reads and writes the format list directly.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kTableOptionsDialog = 5002;

enum : int16_t {
  kTOShow = 3,
  kTOCellWidth = 5,
  kTOCellHeight = 6,
  kTOTopGutter = 8,
  kTOLeftGutter = 9,
  kTOBottomGutter = 10,
  kTORightGutter = 11,
  kTOLabelRowFree = 12,
  kTOLabelColumnFree = 13,
  kTOVerticalLines = 14,
  kTOHorizontalLines = 15,
  kTOLabelRow = 16,
  kTOLabelColumn = 17,
  kTOApplyTop = 18,
  kTOApplyLeft = 19,
  kTOApplyBottom = 20,
  kTOApplyRight = 21,
  kTOApplyWidth = 22,
  kTOApplyHeight = 23,
  kTOAutosize = 24,
  kTOKeepHeights = 25,
  kTOKeepWidths = 26,
  kTOReverseRows = 28,
  kTOReverseColumns = 29,
  kTOTranspose = 30,
  kTOAutomatic = 31,
  kTOHidden = 33,
};

// Runs the dialog on the window's selected table chart.
int16_t Table2OptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitTable2OptionsDialog(DialogItemListH items);
int16_t SaveTable2OptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeTable2OptionsDialog(DialogItemListH items);
// The value common to every column (row) of the four fields of its size
// record, or -1 where they differ; false when a read fails.
bool GetLikeValuesForCounterItems(int32_t columnValues[4], int32_t rowValues[4]);
