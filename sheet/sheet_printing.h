// Printing a data sheet: the used part of the sheet cut into pages across
// (by column breaks) and down (by rows per page), each page drawn with the
// sheet's own drawing into the print session's page port.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "foundation/cellgrid.h"
#include "platform/graphics/geometry.h"
#include "platform/print/print_info.h"
#include "platform/windows/windows.h"

constexpr int16_t kPageBreakEntries = 257;
constexpr uint16_t kPrintLabels = 0x4;      // room for the row and column labels on every page
constexpr uint16_t kPrintGridFrame = 0x8;
constexpr int16_t kPrintErrorContext = 13;
constexpr int32_t kPrintSlop = 1280;        // LUpdateRect grows by 5 points
// Header and footer: locations 0 to 3 stand above the sheet, 7 and more
// below it; a sheet's page draws them as field 45.
constexpr int16_t kHeaderAtTopLast = 3, kFooterAtBottomFirst = 7;
constexpr int16_t kSheetSignatureField = 45;


int16_t DataPrintProc(WindowRef window, QPPrintInfo* job);
int16_t SetHPageBreaks(WindowRef window, const CellRect* cells, const Rect& page, uint16_t options,
                       int16_t* breaks, int16_t count);
int16_t SetVPageBreaks(WindowRef window, const CellRect* cells, const Rect& page, uint16_t options,
                       int16_t* rowsPerPage);
void SetLUpdateRect(WindowRef window, LargeRect* rect, uint16_t options, int16_t across, int16_t down,
                    const int16_t* breaks, int16_t rowsPerPage, int16_t rows);
void SetActiveRect(WindowRef window, uint16_t options, const Rect& rect);
