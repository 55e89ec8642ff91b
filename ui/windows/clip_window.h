// The clipboard window: one scrolling window, made at start-up and hidden
// rather than closed, that shows what a paste would bring in: a summary of
// the data-sheet cells of the private clip, otherwise the system
// clipboard's PDF, text or picture.
//
// Clipboard contents may come from any program, so a PDF that does not read
// or a picture whose size or frame does not hold together is drawn as
// nothing, never half.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/windows.h"

int32_t ClipWindClass(int32_t message, intptr_t object, intptr_t parameter);

extern WindowRef ClipWindow;

constexpr int16_t kClipTitleList = 1299, kClipTitleItem = 16;
constexpr int16_t kClipSummaryList = 4000, kClipSummaryItem = 20;
constexpr int32_t kClipDrawingSize = 0x6C000;  // 1728 points square


// Makes the clipboard window (message 0 to its class); true when made.
bool MakeClipWindow();
// Invalidates the whole window, when it exists.
void RefreshClipWindow();
// The summary of a clip of cells: item 20 of string list 4000 with its two
// %d replaced by the column and then the row count (UTF-8).
std::string CellClipSummary(int32_t columns, int32_t rows);
