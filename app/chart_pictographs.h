// Pictographs of charts: a picture pasted on a chart part is stored once in
// the chart's pictograph store and the part's attributes name its number;
// the chart's pieces draw it from there, so it stays through rebuilds and in
// the saved notebook. Installs the chart side of the pictograph commands,
// the chart parts' pictograph fill, Shift-Paste as Paste as Pictograph, and
// the stores the eyedropper keeps the picture fills it picks up in.
#pragma once

#include "drawing/window/pictograph_commands.h"
#include <cstdint>

#include "drawkit/element_table.h"

// Stores the table (null: none, only the attributes are applied) in the
// selected chart and applies the attributes to its selected parts; 1, or 0
// when it could not be stored.
int16_t PictoToChart(WindowRef window, Handle table, const GraphicElement* attributes, int16_t flags);
// The selected chart part's attributes and its picture rebuilt from the
// chart's store; false when there is none or it cannot be read.
bool ChartPicto(WindowRef window, GraphicElement* attributes, Handle* table);
// Pictograph n of the current chart rebuilt as an element table for the
// window; null when it has none or it cannot be read.
Handle PictureOfChart(WindowRef window, int16_t number);
// How many picture tables PictureOfChart has built (a count for tests).
extern uint32_t gPictoTablesBuilt;

void InstallChartPictographs();

// Entries of the PictoCommandServices this file defines.
namespace picto_command_entry {
bool ChartSpansPlotArea(WindowRef window);
int16_t SelectedPartKind(WindowRef window, const ElementRec* element);
}  // namespace picto_command_entry
