// The cell grid: the cells of a data sheet in one relocatable block.
//
// The block's first long is the grid offset H (4 for a free-standing grid, the
// list store's end offset in a data sheet's cell handle). At H stands the
// 18-byte head, then a column-major table of one 32-bit entry per position
// (0 empty, else the cell's offset from the data area's start), then the data
// area: 2 reserved bytes and the packed cells back to back, then slack.
// Callers exchange tCell records; the grid packs each cell into its smallest
// stored form. The layout is also the image the file library translates.
#pragma once

#include <cstdint>

#include "foundation/cellpack.h"
#include "platform/memory/memory.h"

struct tCellHead {
  int16_t maxRow;
  int16_t maxColumn;
  int16_t marker;      // always -1
  uint32_t dataStart;  // from the head: 18 + 4 * positions
  uint32_t usedEnd;    // from the head to the end of the used data
  uint32_t slack;      // free bytes behind the used data
};
// Stored without padding: 18 bytes (read and written field by field).
constexpr int32_t kCellHeadSize = 18;

// A rectangle of cells: rows and columns inclusive.
struct CellRect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// Cell grid errors.
enum : int16_t {
  kCellNoMemory = 2000,
  kCellOutside = 2100,
  kCellFormatOnText = 2101,
  kCellTooBig = 2102,
  kCellBadSize = 2150,
  kCellBadMarker = 2151,
  kCellBadDataStart = 2152,
  kCellUsedBeyondBlock = 2153,
  kCellBadBlockSize = 2154,
  kCellBadEntry = 2155,
  kCellBadBackRef = 2156,
  kCellWrongCell = 2157,
  kCellBadUsedEnd = 2158,
  kCellShortCell = 2159,
};

constexpr int32_t kMaxCellPositions = 0xFFFFFF;

Handle CellNewHandle();
int16_t CellInit(Handle h);
int16_t CellClear(Handle h);
int16_t CellCompact(Handle h);
int16_t CellSanity(Handle h);

int16_t CellGet(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellGetIfThereIsOne(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellSet(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellFFSet(Handle h, tCell* cell, int16_t row, int16_t column);
// A run of count formatted sets, each with the rule and result of CellFFSet,
// in order, the grid's head checked once for the run: next(context, k,
// &cell, &row, &column) fills the k-th cell and its place. For callers that
// store many cells into a grid already sized for them (an import); nothing
// else may change the grid during the run. 0, or the first error (the cells
// before it stay stored).
typedef void (*CellRunNext)(void* context, int32_t k, tCell* cell, int16_t* row, int16_t* column);
int16_t CellFFSetRun(Handle h, int32_t count, CellRunNext next, void* context);
// The bulk form of a run of CellFFSet onto empty positions, for a caller
// that makes its cells on other threads (an import). CellPackNew packs
// record as CellFFSet stores it onto the empty position of table index
// `index` (column * rows + row) into out, which has room for kMaxStoredCell
// bytes: the stored size, 0 when nothing would be stored, or an error number
// negated. It touches no grid, so it may run on any thread.
// CellAppendPacked then appends `bytes` of such cells, back to back, to the
// grid's data area, each onto the position its index names, in order, with
// the same bytes, block size and slack as the run of CellFFSet would leave.
// Every cell is checked first (its size, its index inside the table, its
// position empty, not twice in the run): 0, or the first fault's error with
// nothing stored.
int32_t CellPackNew(tCell* record, uint32_t index, char* out);
// A line of positions: from (row, column) on down its column, or along its row.
struct CellLine {
  int16_t row;
  int16_t column;
  bool down;
};
// Copies count cells of the line source of grid from, in order, onto the line
// target of grid to, as a CellGet of each then, when the cell read has a flag
// or an alignment, a CellSet of it would: a position outside from reads as an
// empty cell, and an empty cell is not set. Each grid's head is checked once
// for the run rather than once a cell. 0, or the first error (the cells before
// it stay copied).
int16_t CellCopyLine(Handle from, CellLine source, Handle to, CellLine target, int32_t count);
// Reads a cell as CellCopyLine leaves it on an empty position of another
// grid, read back with CellGet there: for a reader that reads a grid in place
// of such a copy. A position outside the grid answers kCellOutside, as
// CellGet does.
int16_t CellGetAsCopied(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellAppendPacked(Handle h, const char* packed, int32_t bytes);
// One position of a line as CellGet unpacks it, for a reader of numbers.
struct CellNumber {
  uint8_t flags;  // the cell's flags (without its alignment); 0 empty or outside the grid
  double value;   // the stored value; 0 when none is stored or the cell holds a text
};
// Reads count positions of the line, in order, as a CellGet of each would
// (a position outside the grid reads as empty), the grid's head checked once
// for the run. 0, or the first error (the positions before it are read).
int16_t CellNumbersOfLine(Handle h, CellLine line, int32_t count, CellNumber* out);
int16_t CellBufferSet(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellBufferFFSet(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellSetFormat(Handle h, tCell* cell, int16_t row, int16_t column);
int16_t CellSwap(Handle h, int16_t row1, int16_t column1, int16_t row2, int16_t column2);

// (max row, max column) as one value whose first 16-bit word in memory is the
// max row; 0 for a null handle.
int32_t CellGetSize(Handle h);
inline int16_t CellSizeRows(int32_t size) { return int16_t(size & 0xFFFF); }
inline int16_t CellSizeColumns(int32_t size) { return int16_t(uint32_t(size) >> 16); }

int16_t CellLastInColumn(Handle h, int16_t column, uint8_t mask, int16_t fromRow, int16_t toRow);
int16_t CellLastInRect(Handle h, uint8_t mask, CellRect* rect);
int16_t CellTrim(Handle h);
int16_t CellNewSize(Handle h, int16_t maxRow, int16_t maxColumn);
int16_t CellExpandSize(Handle h, int16_t row, int16_t column);
int16_t CellSetSize(Handle h, int16_t maxRow, int16_t maxColumn);
// The size hint of a caller that knows what it will store (a paste, an
// import, a file read): makes room in the block for a grid of maxRow x
// maxColumn with cellBytes of stored cells (kStoredValueSize per plain value,
// CDOutSize of each record in general), so that the grid's growth up to that
// size moves the block no more. The grid, its size and every byte of the
// block stay as they are; a short hint only means growth as usual beyond it.
// Needs only the grid offset at the block's start (as CellInit does), so it
// may come before CellInit or CellSetSize. 0; kCellBadSize for negative
// maxima or more than kMaxCellPositions positions; kCellNoMemory when the room
// cannot be had (nothing changes then). The room counts as memory in use
// until the block is disposed of.
int16_t CellReserve(Handle h, int16_t maxRow, int16_t maxColumn, int32_t cellBytes);
int16_t CellRowInsert(Handle h, int16_t firstRow, int16_t lastRow);
int16_t CellColInsert(Handle h, int16_t firstColumn, int16_t lastColumn);
int16_t CellRowDelete(Handle h, int16_t firstRow, int16_t lastRow);
int16_t CellColDelete(Handle h, int16_t firstColumn, int16_t lastColumn);
int16_t CellClearCells(Handle h, int16_t top, int16_t bottom, int16_t left, int16_t right);
int16_t CellClearData(Handle h, int16_t top, int16_t bottom, int16_t left, int16_t right,
                      uint8_t mask);
void CellUpdateBackRefs(Handle h);
Handle SparsifyCells(Handle h, const CellRect* rect);
