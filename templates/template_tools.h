// The template tool palette: a small floating palette beside template views.
// Four cells choose the master drawn next (title, text, chart, graphic), a
// fifth starts editing the template's background, and "Done" leaves
// template editing for the pages. Made once at start-up; a template view
// shows it on activation unless the user hid it.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr int16_t kTemplateToolCells = 5, kEditBackgroundCell = 4;

extern WindowRef TemplateToolWindow;

int32_t TemplateToolClass(int32_t message, intptr_t object, intptr_t parameter);

// The rectangle of cell n (0 to 4) in the palette, moved down by the top
// inset; false outside.
bool ToolBoundN(int16_t n, Rect* out);
// The master kind of cell n (100, 101, 103, 105), -1 for the background cell.
int16_t CellTool(int16_t n);
// The cell that marks the tool (102 shows as 101, 104 as 105); -1 none.
int16_t CellOfTool(int16_t tool);

void ShowTemplateTools();
void ToggleTemplateTools();
bool TemplateToolsVisible();
// The cell under a local point of the palette, -1 none.
int16_t TemplateToolCellAt(Point local);
