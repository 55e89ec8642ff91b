// The gather: which cells of which data sheet hold a chart's category
// labels, series names and the values of each series. It is an item of the
// notebook's gather list keyed by minus the chart id, a sorted sub-list of
// a header (1) and range lists (0x1000 + s and up for series s, 0x2000 the
// category labels, 0x4000 the series names, 0x6000 the corner cell).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/cellgrid.h"
#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"

struct SheetRec;

#pragma pack(push, 2)
// One block of cells, rows and columns inclusive.
struct Range {
  int16_t sheet;
  uint16_t flags;  // 0 cells; kRangeText the text range of a text gather
  int16_t top, left, bottom, right;
};
static_assert(sizeof(Range) == 12, "Range is 12 bytes");
constexpr uint16_t kRangeText = 0x8000;

// Sub-item 1; the rectangles follow the fixed part.
struct RangeHead {
  uint16_t seriesCount;
  uint16_t state;        // bit 0: the data changed since the last build
  uint16_t gatherFlags;  // kGather...
  int16_t sheet;
  uint16_t rectCount;
};
#pragma pack(pop)
static_assert(sizeof(RangeHead) == 10, "the fixed part of RangeHead is 10 bytes");

enum : uint16_t {
  kGatherMade = 0x1,
  kGatherColumns = 0x2,
  kGatherRows = 0x4,
  kGatherText = 0x8,
  kGatherWhole = 0x10,
};
enum : int16_t {
  kGatherHeader = 1,
  kGatherX = 0x1000,
  kGatherY = 0x1300,
  kGatherZ = 0x1600,
  kGatherCategories = 0x2000,
  kGatherNames = 0x4000,
  kGatherCorner = 0x6000,
};
constexpr int16_t kGatherMaxSeries = 255;

enum : int16_t {
  kGatherBuilt = 0,
  kGatherNoCells = 1,
  kGatherNoItem = 2,
  kGatherBadSelection = 900,
  kGatherEmptyCell = 6001,
};

// Builds the gather of chart id from the current sheet's selection (or, with
// whole, from the whole sheet); theGeneral steers the split into series.
// 0, 1, 2, 900 or 6001 (kGather...). More than 255 series are refused with 900;
// any store that runs short of memory, the pending title cells' too, with 1.
int16_t SelectToGather(int16_t chartId, ChartKind kind, int16_t whole);
// The gather of an organization chart drawn from the outline: one text range
// naming the ordinal of the chart among those of the front drawing. 0, 1
// when the range or the header could not be stored, 2 when the gather item
// could not be made.
int16_t MakeTextGather(int16_t chartId, ChartKind kind, int16_t ordinal);
// A gather with a header and no ranges, for a chart taken from a library;
// the front sheet stays as it was. 1 made, else 0.
int16_t MakeGatherStub(int16_t chartId, ChartKind kind);
// Makes a data sheet (want) or the outliner the front sheet, adding a sheet
// when there is none; 0 when adding failed.
int16_t SetStubSheet(int16_t wantData);
int16_t CheckData(ChartKind kind, int16_t seriesCount);
int16_t CheckOutRange(int16_t top, int16_t left, int16_t bottom, int16_t right);
// The label flags (1 the left column, 2 the top row) from two probe cells.
int16_t AnalyzeSelection(Handle cells, int16_t topRow, int16_t topColumn, int16_t leftRow, int16_t leftColumn);
int16_t CopyGather(int16_t from, int16_t to);
int16_t CopyMultiGather(int16_t from, int16_t to);
// Sets the chart's data changed bit: for a change of the sheet's cells,
// whose columns the chart's change record tells (SetChartDirty, in
// data_changes.h, for every other change).
int16_t SetChartDataDirty(int16_t chartId);
int16_t NewGatherItem(Handle gatherList, int16_t key);
// The offset of chart id's gather item in the gather list; 0 none.
int32_t GatherOffsetOf(Handle gatherList, int16_t chartId);

// A sheet's selection rectangle followed by its further rectangles.
std::vector<CellRect> SelectionRects(const SheetRec* sheet);

// The temporary series of a discontiguous selection: a list whose items 1 to
// n are range lists (an i16 count, then Range records), one per series;
// nullptr when memory ran short (nothing is left behind then).
Handle MakeTempRanges(Handle cells);
// Both answer false when memory ran short; the series in hand is kept then.
bool FillRange(Handle* current, int16_t top, int16_t left, int16_t bottom, int16_t right);
bool StoreSeries(Handle* current);
// Mode 0: the second cell of the series; else its first. Row high, column low.
uint32_t GetCellN(const uint8_t* rangeList, int16_t mode);
// Takes the first cell off a range list held in a handle; its row and column.
uint32_t StripCell(Handle rangeList);
