// The drawing size dialog (Page > Drawing Size…): how many printer pages a
// drawing page spans, down and across, chosen by dragging over a grid of
// page squares, with the counts and the resulting size shown beside it.
// The size goes to the current drawing or, with "Apply to all drawings",
// to every drawing page of the notebook.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kDrawingSizeDialog = 1007;
enum : int16_t { kSizeGrid = 4, kSizeCounts = 5, kSizeInches = 6, kSizeAllDrawings = 7 };
constexpr int16_t kSizeSquare = 10;   // pixels a page

// counts: pages down, then across. With across 0 the dialog edits the
// window's own page counts and applies them; otherwise it edits the counts
// given and only writes them back. True for OK.
int16_t SetSizeDialog(WindowRef window, int16_t counts[2]);

// The two texts for these counts and this page (1/256 point).
void SizeTexts(int16_t down, int16_t across, int32_t pageHeight, int32_t pageWidth, bool metric,
               std::string* counts, std::string* size);
// The page counts of a point in the grid (local to the item's rectangle).
void CountsAt(const Rect& grid, Point where, int16_t* down, int16_t* across);
