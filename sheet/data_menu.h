// The data window's Edit menu commands, the moves of the current cell
// inside the selection, and scrolling a cell into view.
#pragma once

#include <cstdint>

#include "sheet/sheet_geometry.h"
#include "platform/windows/windows.h"

// The command record of message 19: the window it is for and the
// four-character command, as the shell's menu command record has them.
struct DataMenuCommand {
  uint32_t window;
  uint32_t command;
};

enum : uint32_t {
  kCmdCut = 0x63757420,        // 'cut '
  kCmdCopy = 0x636F7079,       // 'copy'
  kCmdPaste = 0x70617374,      // 'past'
  kCmdPasteText = 0x50535444,  // 'PSTD': paste text with a chosen delimiter
  kCmdClear = 0x636C6561,      // 'clea'
  kCmdSelectAll = 0x73616C6C,  // 'sall'
  kCmdUndo = 0x756E646F,       // 'undo'
};

// 1 when the sheet handled the command, 0 when it is left to the edit line.
int16_t DoDataMenus(const DataMenuCommand* command);
// 1 when the command may run now (the menu check of the data window).
int16_t CheckDataMenus(uint32_t command);
// Selects every used cell of the current sheet (the first cell of an empty
// one). Not drawn, the highlight is left to the window's next update: for
// a window nobody sees.
void SelectAll(WindowRef window, bool drawn = true);
void MoveCellSelection(WindowRef window, int16_t columnStep, int16_t rowStep);
void ClampSelection();
void ScrollCellIntoView(WindowRef window, SheetCell cell, int16_t columnStep, int16_t rowStep);
