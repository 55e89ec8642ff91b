// Drawing-page services beside the shadow copies: growing a drawing's page
// grid when an element lands beyond it, the memory an element table holds,
// and a PDF of the selection on the clipboard.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr int16_t kMaxPagesEachWay = 10;

// Grows the page counts of the window so that the bounds lie on the
// drawing; a drawing never grows past 10 pages either way.
void AutoExpandPages(WindowRef window, const LargeRect* bounds);
// Adds to total the bytes the table holds (with its elements' data and
// nested tables): 1, or 0 when the table could not be walked.
int16_t GetTableMemory(WindowRef window, Handle table, int32_t* total);
// 1 when a PDF of the window's selection was put on the clipboard as 'PDF '.
int16_t PutPDFScrap(WindowRef window);
