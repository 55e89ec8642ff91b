// The slick: the compact copy of a chart's gathered cells that data access
// reads. Its form is a list of a header (item 1, the series count) and one
// FormEntry per data type and series telling where that data's run of cells
// starts, which way it runs and how long it is; its cells are a cell grid.
// A build's slick leaves out the value series that lie in one range of the
// sheet: their entries point into the sheet's own cells, read there in place
// (as copied cells would read), so a big chart holds its numbers once.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

struct Range;

#pragma pack(push, 2)
struct FormEntry {
  int16_t flags;  // bit 0: the entries run along a row
  int16_t row;
  int16_t column;
  int16_t count;
};
#pragma pack(pop)
static_assert(sizeof(FormEntry) == 8, "FormEntry is 8 bytes");

constexpr int16_t kSlickBadColumn = 4103;
// FormEntry flags bit 1: the run lies in the slick's sheet cells
// (GetSlickSheetCells), at the entry's row and column, not in its own cells.
constexpr int16_t kFormInSheet = 2;
// InitSlick's withCells for a build: the value series in one range of the
// sheet are read there (the build ends with DeleteSlick before the sheet can
// change).
constexpr int16_t kSlickValuesInSheet = 2;

struct SlickHandles {
  Handle form;
  Handle cells;
};
extern SlickHandles s_slick;

// Builds the slick of the chart's gather (withCells 0: the form only); 0 or
// an error, and no slick on failure.
int16_t InitSlick(int16_t chartId, int16_t withCells);
Handle GetSlickForm();   // built for the current chart when missing; 0 when it cannot be
Handle GetSlickCells();
void DeleteSlick();
// The sheet cells the current slick's kFormInSheet entries read; 0 none.
Handle GetSlickSheetCells();
// The sheet cells of a kept slick made current again (its sheet unchanged).
void SetSlickSheetCells(Handle sheetCells);
// Copies the runs the current slick reads in its sheet into its own cells,
// where a slick made with withCells 1 holds them, and points its entries
// there, for a reader of the slick's own layout. The handles stay the same;
// 0 or an error.
int16_t CopySlickSheetValues();
int16_t AddHeaderForm(Handle form, int16_t id, int16_t seriesCount);
int16_t AddFormEntry(Handle form, int16_t id, bool runsDown, int16_t row, int16_t column, int16_t count);
int16_t GetFormEntry(Handle form, int16_t id, FormEntry* entry);
// Copies the ranges of one gathered data type (list: an i16 count, then the
// 12-byte ranges) into the slick's cells and form; 0 or an error.
int16_t AddCellsAndForm(Handle cells, Handle form, Handle sheetCells, int16_t type, const uint8_t* list,
                        int16_t seriesCount, bool withCells);
// The first range of the gather item at offset; 0, or 4003 when none.
int16_t GetFirstRange(Handle gatherList, Range* range, int32_t gatherOffset);
// The offset in the gather list of that range (its sheet id first); 0 none.
int32_t GetFirstRangePtr(Handle gatherList, int32_t gatherOffset);
