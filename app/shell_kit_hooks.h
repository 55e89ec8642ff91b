// The smaller services of the window kit, the notebook and the shell that
// the application fills: the status line's message and its clearing, the
// data sheet's Undo and Data Series items, the font of a new sheet and of
// small interface text, the platform code of stored data, the units and
// guides of new windows, the front sheet a window last drew, the template
// palette's refresh after a background changes, and the release of a split
// window's pane before its layout changes.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "sheet/sheet_services.h"

// Gives the sheet with the ID the font, size, style and text colour of the
// notebook's most recent other sheet of its family: kind 0 data sheets
// (neither text, sorter nor outliner), 1 text sheets and outliners. Without
// one the sheet keeps its own.
void GetLastSheetFontStuff(Handle notebook, int16_t kind, int16_t sheetId);

// The template applicator palette, when open, redraws its picture (list 0)
// or its list of names too (list 1).
void RefreshTemplatePalette(int16_t list);

void InstallShellKitHooks();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void DrawMessageText();
int16_t SeriesItemDo(int16_t item);
int16_t UndoItemDo();
int16_t UndoItemCheck();

}  // namespace sheet_entry

// Entries of the NotebookServices this file defines.
namespace notebook_entry {
// The font and size of small interface text.
void SmallInterfaceFont(int16_t* family, int16_t* size);
}  // namespace notebook_entry

// What the shell calls in this file.
namespace shell_entry {
void DrawMessageText(const unsigned char* text);
}  // namespace shell_entry
