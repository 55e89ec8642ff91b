// The chart titles view of the append-data window: the same floating window
// widened to show three title buttons and a clear button, each title's cell
// reference beside its button. The user selects cells in the data sheet and
// presses a title button to make them the source of that title; accept
// restores the data selection made before the view opened and builds or
// rebuilds the chart, cancel drops the titles and the whole append.
//
// The titles wait in the data sheet's title record (SheetRec::optional)
// until the chart's data are next gathered, which turns each title with a
// kind into a title item of the chart's gather and discards the record.
#pragma once

#include <cstdint>
#include <string>

#include "document/notebook_records.h"
#include "foundation/cellgrid.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
// One title: kind 0 none, 1 to 4 taken from cells, 6 to 8 given as text.
struct TitleEntry {
  int16_t kind;
  CellRect cells;
  uint8_t text[128];
};
struct TitleRecord {
  uint8_t header[6];
  TitleEntry titles[3];
};
#pragma pack(pop)
static_assert(sizeof(TitleEntry) == 138, "a title entry is 138 bytes");
static_assert(sizeof(TitleRecord) == 420, "the title record is 420 bytes");

extern int16_t SaveAppendingType;
extern int16_t CellsAreSet;

// Whether the chart kind in theGeneral takes titles: 1 or 0.
int16_t CheckForChartTitles();
int32_t TitleWindClass(int32_t message, intptr_t window, intptr_t parameter);
// The title buttons (4 to 6) and the clear button (7). 1.
int16_t HandleTitleButtons(int16_t reference);
void ClearTitles(SheetRec* sheet, int16_t reference);
// The cells of the current titles ((-1, -1, -1, -1) none), the title record
// brought up to date from the current chart's gather.
void GetTitlesRect(CellRect* out);
// The sheet's title record, made cleared when missing; null when memory is short.
TitleRecord* TitlesOf(SheetRec* sheet);
// The label text of title i (0 to 2) as the view shows it.
std::string TitleLabel(int16_t index);
