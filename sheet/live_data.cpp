// Live data (see live_data.h).
#include "sheet/sheet_services.h"
#include "sheet/live_data.h"

#include <algorithm>
#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_undo.h"
#include "document/sheet_tokens.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/graphics/quickdraw.h"
#include "prefs/prefs_file.h"
#include "ui/windows/window_state.h"

// Lays a block of imported cells over a data sheet and keeps one link item per sheet that says
// where the block went. A first import (newLink nonzero) takes its place from the preferences,
// stores it and selects the cells; a later one reads the stored item and leaves the selection
// alone. The link list hangs on the notebook record and is made on first use. The worksheet name
// and flag are plain globals, written and read as a pair.
int16_t gNewXL5 = 0;
char gWorksheet[32] = {0};

namespace {


// CellSizeRows and CellSizeColumns give the last index, not a count, so the loop includes n: a
// one-cell block has n 0 and still tests a cell. A cell that cannot be read counts as empty.
bool Empty(Handle cells, bool column) {
  int32_t size = CellGetSize(cells);
  int16_t n = column ? CellSizeRows(size) : CellSizeColumns(size);
  for (int16_t i = 0; i <= n; ++i) {
    tCell cell{};
    if (CellGet(cells, &cell, column ? i : 0, column ? 0 : i) == 0 && (cell.flags & 0xF8)) return false;
  }
  return true;
}

// The record pointer is fetched again after NewListHandle, so none taken before the allocation is
// relied on.
Handle LinkList(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return nullptr;
  if (!IsValidHdl(nb->liveDataLinks)) {
    Handle list = NewListHandle(kListSorted);
    NoteBookPtr(notebook)->liveDataLinks = list;
  }
  return NoteBookPtr(notebook)->liveDataLinks;
}

}  // namespace

int16_t ReplaceCellData(int16_t sheetId, Handle cells, int16_t newLink) {
  WindowRef window = GetCurrentDocumentWindow();
  if (window) gfx::SetPort(win::GetWindowPort(window));
  Handle notebook = GetCurrentNoteBook();
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  SheetRec* sheet = SheetToPtr(notebook, sheetId);
  if (!sheet || !IsValidHdl(sheet->data)) return kLiveNoCells;
  LiveDataLink link{};
  Handle links = LinkList(notebook);
  if (newLink) {
    link.mode = currentPrefs ? (*currentPrefs)->importLocation : 0;  // the import placement
    SheetRec* current = CurrentSheet(notebook);
    // With the selection at row 4, column 2, mode 2 gives (4, 2); without a current sheet it stays
    // at (0, 0).
    switch (link.mode) {
      case 1:
      case 4: break;
      case 2:
        if (current) link.row = current->selTop, link.column = current->selLeft;
        break;
      default: link.row = link.column = 1; break;
    }
    // A repeated first import overwrites the sheet's item; the insert runs only when there was
    // none to set.
    if (links && SetListItem(links, 0, sheetId, &link, sizeof link) != 0)
      InsertListItem(links, 0, sheetId, &link, sizeof link);
  } else if (links) {
    GetListItem(links, 0, sheetId, &link, sizeof link);
  }
  int16_t columnFlag = 0, rowFlag = 0;
  if (link.mode != 1) {
    columnFlag = Empty(cells, true) ? 1 : 0;
    rowFlag = Empty(cells, false) ? 1 : 0;
  }
  int32_t size = CellGetSize(cells);
  // These are last indices too. A block with last row 10 and an empty row 0, placed at row 1,
  // gives 1 + 10 - 1 = 10: source rows 1 to 10 land on rows 1 to 10.
  int16_t maxRow = int16_t(link.row + CellSizeRows(size) - rowFlag);
  int16_t maxColumn = int16_t(link.column + CellSizeColumns(size) - columnFlag);
  sheet = SheetToPtr(notebook, sheetId);
  int32_t have = CellGetSize(sheet->data);
  if (CellSizeRows(have) < maxRow || CellSizeColumns(have) < maxColumn)
    if (int16_t err = CellExpandSize(sheet->data, maxRow, maxColumn)) return err;
  CellRect source{rowFlag, columnFlag, CellSizeRows(size), CellSizeColumns(size)};
  sheet = SheetToPtr(notebook, sheetId);
  if (!CellsToCells(cells, sheet->data, &source, link.row, link.column)) return kLiveNoCopy;
  bool shown = front.kind == kTokenDataSheet && front.id == sheetId;
  if (shown && window) {
    MoveCellToEdit(window);
    CellRect moved{int16_t(source.top + link.row), int16_t(source.left + link.column),
                   int16_t(source.bottom + link.row), int16_t(source.right + link.column)};
    UpdateCellsNicely(&moved);
  }
  // The columns the cells landed in, not those they came from.
  SheetColumnsChanged(sheetId, link.column, maxColumn);
  if (newLink) {
    CellRect selected{link.row, link.column, maxRow, maxColumn};
    MoveCellSelectionTo(&selected, 0, 0);
    if (WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->activeRect);
  }
  return 0;
}

// Mode 1 makes ReplaceCellData keep an empty first row and column, so the block's own corner lands
// on the given cell.
void RecordLivePlacement(int16_t sheetId, int16_t row, int16_t column) {
  Handle links = LinkList(GetCurrentNoteBook());
  if (!links) return;
  LiveDataLink link{};
  link.mode = 1;
  link.row = row;
  link.column = column;
  SetListItem(links, 0, sheetId, &link, sizeof link);
}

// The name is a length-prefixed string. A name of 40 bytes is cut to 31, leaving room for the
// closing zero; a null name clears the stored one, but the flag is still set.
void SetXL5Info(int16_t flag, const unsigned char* name) {
  gNewXL5 = flag;
  if (!name) {
    gWorksheet[0] = 0;
    return;
  }
  size_t n = std::min<size_t>(name[0], sizeof gWorksheet - 1);
  std::memcpy(gWorksheet, name + 1, n);
  gWorksheet[n] = 0;
}

// Either pointer may be null; the name buffer must hold 32 bytes.
void GetXL5Info(int16_t* flag, char* name) {
  if (flag) *flag = gNewXL5;
  if (name) std::strcpy(name, gWorksheet);
}
