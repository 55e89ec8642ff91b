// The start-up of the drawing tools: the drawing window's tool hooks (the
// palette follows the active drawing window, tools 44 to 47 act on double
// clicks, bucket pours prepare each element), the window kit's and the data
// sheet's palette hooks, and the palette itself.
#pragma once

#include "drawing/tools/tool_palette.h"

void InstallDrawingTools(const ToolPaletteMenus& menus);
