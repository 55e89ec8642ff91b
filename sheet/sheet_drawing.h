// Drawing a data sheet in its document window: grid lines, the column and
// row labels, the cells with their values formatted and placed by their
// justification, the current-cell frame and the selection, partial redraws
// of cells, and the document window's title.
//
// The selection and the current-cell frame are inversions, so drawing one
// twice takes it off again; partial redraws take them off and put them back.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "sheet/sheet_geometry.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/region.h"

// The cells the current redraw covers (-1 each when it starts).
extern CellRect CellsToDraw;
extern RgnHandle selectionRgn;
extern WindowRef localWindow;
extern int16_t g_bShadeAllLabels;    // header cells beyond the grid are framed too
extern const RGBColor LabelColor;    // frame of header cells
extern const RGBColor MedGray;       // background of the label strips

constexpr int16_t kCornerPicture = 132;      // 'PICT' of the corner box
constexpr int16_t kViewTitleList = 6060;     // 'STR#': the view named after the title

void DrawContents(WindowRef window);
void UpdateCellColumn(const CellRect* cells);
void UpdateCellsNicely(const CellRect* cells);
void UpdateCurrentCell(WindowRef window);
// 1 when text was drawn or the cell is empty; 0 outside the view or when the
// cell cannot be read.
int16_t DrawCell(WindowRef window, SheetRec* sheet, int16_t row, int16_t column, bool erase);
void DrawLabelCell(const Rect& rect);
void DrawEditCellFrame(WindowRef window);
void DrawCellSelection(WindowRef window);
void InvalSelection(WindowRef window);
void MakeSelection(WindowRef window, RgnHandle region);
void AddCells(RgnHandle region, const CellRect* cells);
void ShowLabelsUpdate(SheetCell cell);
int16_t DrawSubscriberFrame(WindowRef window);
void DrawEdit(WindowRef window);
// Emits the PostScript line-width comment.
void SetLWLineWidth(int16_t numerator, int16_t denominator);

// Title, then ":", then the name of the view in front.
void SetNotebookTitle(Handle notebook);
void MoveToAnotherSheet(bool text, int16_t direction);
void MoveToAnotherChart(int16_t direction);
void MoveToAnotherSorter();
