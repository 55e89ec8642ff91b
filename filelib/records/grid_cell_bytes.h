// Grid cells moved in one piece between a memory grid and its cell records.
//
// A grid cell that holds no text has a fixed layout once the stream's
// packing is known: its head, the value slot, the format and the extra word,
// each padded as the stream pads a field, and the structure's closing pad.
// A walk over a grid in memory places those fields itself, exactly where the
// cell's stream operators put them, and moves each cell's bytes at once.
// A text cell, a stream in swapped byte order, the Windows 5.0 value form and
// a cell inside an open structure take the operators' own road.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/records/cell_records.h"
#include "filelib/streams/memory_streams.h"

namespace QPIO {

// What the layout of a cell depends on, taken from the stream once.
struct GridCellForm {
  bool direct = false;       // the stream's own byte order is the host's
  bool winMemory = false;    // a second head word follows the head
  bool keepsExtra = false;   // a formatted value carries the extra word
  bool padsFields = true;    // the stream's packing pads fields at all
  int32_t pack = 2;          // the stream's pack value in bytes
  bool valueAsIs = false;    // the float converter keeps a value slot's bytes
  // Where the fields of a cell lie, by the value, date and format flags.
  struct Layout {
    int32_t second = 0, value = 0, format = 0, extra = 0;  // 0: absent
    int32_t used = 0;  // the end of the last field
    int32_t end = 0;   // the cell's length with its closing pad
    // The cell's bytes before its fields are placed: the pads, and room
    // to the largest cell.
    unsigned char blank[48];
  } layouts[8];
};

GridCellForm GridCellFormOf(const QPHandleStream& s);

// s << d, with the same bytes.
void WriteGridCell(QPHandleStream& s, const GridCellForm& form, const tInsideCellClass::data& d);
// Grid cells written one after another, as WriteGridCell writes each: the
// cells that move in one piece gather in a buffer and reach the stream in
// large writes; a text cell, or any cell of a stream they cannot move in,
// takes WriteGridCell's road behind what has gathered. Nothing else may
// write to the stream until Flush.
class GridCellRun {
 public:
  GridCellRun(QPHandleStream& s, const GridCellForm& form);
  // Writes d behind the cells before it and answers its length in bytes.
  int32_t Write(const tInsideCellClass::data& d);
  // Puts what has gathered into the stream.
  void Flush();

 private:
  QPHandleStream& s_;
  const GridCellForm form_;  // a copy: the run may outlive the form it was given
  const bool movable_;
  std::vector<unsigned char> gathered_;
  int32_t used_ = 0;
};

// s >> d, with the same result and the same marker after it.
void ReadGridCell(QPHandleStream& s, const GridCellForm& form, tInsideCellClass::data& d);
// The same for the cell at offset at, whatever the marker: the marker moves
// only when the cell takes the operators' road (and is then behind it).
void ReadGridCellAt(QPHandleStream& s, const GridCellForm& form, int32_t at, tInsideCellClass::data& d);

}  // namespace QPIO
