// Menus of pictures: the chart template chooser and the library symbol
// pop-up show their choices as a grid of cells, each a small picture of a
// template or symbol set with its name below.
//
// TMenuMDEF lays the grid out (cells 78 pixels wide and 107 high), asks the
// menu's own template procedure for the template of each cell, draws its
// picture and name, and scrolls row by row when the grid is taller than the
// screen (22 pixels above and below the rows for the arrows). Each menu keeps
// its own template procedure in its record, so a menu always draws its own
// entries however many template menus exist. DrawOneTemplate and
// DrawTheTemplate also draw template cells outside menus.
#pragma once

#include <cstdint>

#include "ui/menus/custom_menus.h"
#include "chart/engine/template_desc.h"
#include "templates/template_cells.h"
#include "platform/graphics/picture.h"

// The template of item index (from 0) of the menu with that ID; non-zero
// when it filled out.
typedef int16_t (*TemplateProc)(int16_t menuID, int16_t index, TemplateDesc* out);

constexpr int16_t kTemplateCellWidth = 78, kTemplateCellHeight = 107;
constexpr int16_t kTemplateArrowBand = 22;

// Gives the menu itemCount empty items laid out in rows x columns (columns
// at least 1), its template procedure and this definition, and sizes it.
MenuTypeHandle MakePlottingMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t itemCount,
                                TemplateProc templateProc);
void DrawOneTemplate(int16_t menuID, const Rect& rect, int16_t index, bool fullWidth);
void TMenuMDEF(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem);
// The cell of item index (from 0) of a template menu shown at menuRect.
Rect TemplateCellRect(MenuTypeHandle record, const Rect& menuRect, int16_t index);
