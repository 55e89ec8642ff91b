// The notebook of one sheet of doubles, built record by record.
#include "number_notebook.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "filelib/entry/document_file.h"
#include "filelib/entry/notebook_record.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "foundation/cellgrid.h"
#include "notebook_reads.h"
#include "saved_notebook.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"

namespace fixtures {

namespace {

Handle NumberGrid(int32_t rows, int32_t columns) {
  Handle grid = CellNewHandle();
  // Cell indexes are 16-bit and zero-based, so 32000 rows give a last row of 31999; more than
  // 32768 rows would not fit.
  const int16_t maxRow = int16_t(rows - 1), maxColumn = int16_t(columns - 1);
  // Room for every value is asked for before the first cell is set. A refusal aborts, since this
  // code stands without GoogleTest and has no error to hand back.
  if (CellReserve(grid, maxRow, maxColumn, rows * columns * kStoredValueSize) != 0 ||
      CellSetSize(grid, maxRow, maxColumn) != 0)
    std::abort();
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  for (int32_t c = 0; c < columns; c++)
    for (int32_t r = 0; r < rows; r++) {
      cell.number.value = NumberAt(r, c);
      if (CellSet(grid, &cell, int16_t(r), int16_t(c)) != 0) std::abort();
    }
  return grid;
}

}  // namespace

// Handles join owned in a fixed order: font table, colour table, grid, then the empty second
// handle. The save benchmark takes the grid as owned[2], which holds only if owned came in empty.
Handle NumberNotebook(int32_t rows, int32_t columns, std::vector<Handle>& owned) {
  V4NoteBookData nb;
  nb.record.notebookName.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  std::strcpy(nb.record.notebookName.GetString(), "Numbers");
  nb.record.notebookName.ResetInputStringBytes();
  nb.record.notebookRect = {10, 20, 500, 700};
  nb.record.sheetCount = 1;
  nb.record.sheetRecordCount = 1;
  nb.record.nextSheetID = 2;
  nb.record.frontSheetID = 1;

  Bytes font(68, 0);
  // The leading byte is the name's length, 9; the copy leaves out the literal's closing NUL, so 10
  // bytes are written.
  const char fontName[] = "\x09Helvetica";
  std::memcpy(font.data(), fontName, sizeof fontName - 1);
  // The same number as sheet.font below, which ties the sheet to this font entry.
  font[64] = 3;
  owned.push_back(HandleOf(font));
  nb.record.fontTable.SetValue(owned.back());
  owned.push_back(HandleOf(Bytes(256, 0)));
  nb.record.extra.extendedColors.SetValue(owned.back());

  QPHandleStream out(Out(kPacking2), MacMem());
  readfix::WriteMacNotebookHead(nb, out);

  // The sheet goes into the same stream right after the head, so its record starts at byte 1908,
  // where readers look for it.
  MacDataSheet sheet;
  std::strcpy(sheet.name.GetString(), "Numbers");
  sheet.name.ResetInputStringBytes();
  SetSheetNameOutput(sheet.name, MacMem());
  sheet.id = 1;
  sheet.flags = kSheetData;
  for (int32_t e = 0; e < kSheetColumnEdges; e++) sheet.columnEdges[e] = e * 72 * 256;
  sheet.rowHeight = 15 * 256;
  sheet.font = 3;
  sheet.size = 10;
  owned.push_back(NumberGrid(rows, columns));
  // The record keeps only the reference number, so the grid must outlive the notebook's use and is
  // freed separately through owned.
  sheet.grid = owned.back().ref;
  owned.push_back(HandleOf(Bytes()));
  sheet.second = owned.back().ref;
  out << sheet;
  return out.DetachDataHandle();
}

int32_t SaveNumberNotebook(int32_t rows, int32_t columns, WindowRef window, const std::string& path) {
  std::vector<Handle> owned;
  Handle notebook = NumberNotebook(rows, columns, owned);
  const int32_t written = WriteFile(notebook, window, TempFolder::RefOf(path), 1, 0, true, false);
  // Reached whether or not the save succeeded, so a failed one frees its handles too.
  mem::DisposeHandle(notebook);
  DisposeAll(owned);
  return written;
}

uint64_t HashOfFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  // An empty file answers this starting value, which keeps it distinct from the 0 of an unreadable
  // one.
  uint64_t h = 14695981039346656037ull;
  static unsigned char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    for (size_t i = 0; i < n; i++) h = (h ^ buffer[i]) * 1099511628211ull;
  std::fclose(f);
  return h;
}

}  // namespace fixtures
