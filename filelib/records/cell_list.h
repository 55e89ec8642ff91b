// Cell list: a data sheet's cell grid translated as a whole.
//
// A grid is one handle: the offset of its head (4, or 16 behind a list
// head), the head with the grid's maxima and three offsets, a column-major
// table of cell offsets and a data area of grid cells. Three walks use it:
// grid to grid between representations, a Mac grid to the Windows cells of
// a sheet (column formulas first, as row -1, then the cells row by row), and
// Windows cells back to a Mac grid.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/translate/link_value.h"
#include "filelib/translate/translator.h"
#include "platform/memory/memory.h"

namespace QPIO {

class QPStream;
class WinDataSheet;

// Grids hold at most this many rows and columns; larger maxima read from a
// file are refused before the table size is computed.
constexpr int32_t kMaxGridRows = 32000;
constexpr int32_t kMaxGridColumns = 256;

struct ValidWinCell {
  int32_t column;
  int32_t row;  // -1: a column formula
};

class CellListClass : public DataTranslator {
 public:
  struct tCellHead {
    int16_t marker = -1;
    int16_t maxRow = 0;  // the Mac form of the maxima
    int16_t maxColumn = 0;
    int32_t wideMaxRow = 0;  // the wide form, kept equal
    int32_t wideMaxColumn = 0;
    LinkValue<int32_t> dataStart;
    LinkValue<int32_t> usedEnd;
    LinkValue<int32_t> slack;
  };

  // Grid to grid; both streams end behind the grid.
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  // A Mac grid to the sheet's Windows cells, occupied-cell list and counts.
  void Translate(QPStream& source, WinDataSheet& sheet, TranslationData& context);
};

// A stored head whose maxima lie outside the grid limits throws
// kErrBadStoredSize.
QPStream& operator>>(QPStream& s, CellListClass::tCellHead& head);
QPStream& operator<<(QPStream& s, const CellListClass::tCellHead& head);

// The walk of a Mac grid in Windows-cell order. It fills `occupied` (when
// not null) and the counts, and writes the Windows cells to `destination`
// when that is not null. The grid handle stays with its owner.
void WalkMacGridToWinCells(Handle grid, const WinDataSheet& sheet, QPStream* destination,
                           std::vector<ValidWinCell>* occupied, int32_t& columns, int32_t& rows);

// Reads one Windows cell per occupied cell from source and answers a new
// Mac-memory grid; column formulas go to the formula converter.
Handle WinCellsToMacGrid(QPStream& source, const WinDataSheet& sheet);

}  // namespace QPIO
