// The start-up of the drawing tools: the drawing window's tool hooks (the
// palette follows the active drawing window, tools 44 to 47 act on double
// clicks, bucket pours prepare each element), the window kit's and the data
// sheet's palette hooks, and the palette itself.
#pragma once

#include "drawing/tools/tool_palette.h"
#include "sheet/sheet_services.h"

void InstallDrawingTools(const ToolPaletteMenus& menus);

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
// A document window switched to a drawing: the palette follows that
// drawing and its tool.
void ShowToolPalette(bool show);

}  // namespace sheet_entry
