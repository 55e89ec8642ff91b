// What the data sheet and the notebook window ask of the application: new
// sheets and drawing pages, the outline entry of a new page, the shell's
// checks of the strip's text buttons, the formula entry and the cell drag,
// the status message, the sheet pop-ups of the menus and the toolbar, and the
// option menus of the toolbar's chart buttons. InstallSheetHooks puts them
// into the data sheet's, the shell's and the toolbar's services and lays the
// button strip into every notebook window.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "sheet/sheet_services.h"

// The drawing ID of a new drawing of the kind (0 page, 1 background, 2
// template) made in the notebook, or -1 when none was made.
int16_t NewDrawingOfKind(Handle notebook, int16_t kind);
// The shell's check of a strip button it owns: 1 enabled.
int16_t ShellButtonCheck(int16_t button);

void InstallSheetHooks();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
int16_t MakeNewDrawingWindow(Handle notebook, int16_t kind);
void AppendNewOutlineItem(int16_t drawingId);
bool DrawOrBackWindow(WindowRef window);
int16_t FormulaItemDo(int16_t column);
int16_t DragStuff(WindowRef window, RgnHandle region, const WindowClickParams* click);
void ShowMessageText(const char* utf8);

}  // namespace sheet_entry
