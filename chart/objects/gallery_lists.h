// The gallery's two lists in the New Chart dialog: the icon view (a grid of
// template pictures three rows high, scrolling sideways) and the list view
// (one column of rows, each template under the header row of its category),
// fitted to the gallery, drawn through the general list definition, and the
// mapping of their cells to templates.
//
// A list is a grid of cells, each holding a 4-byte number or nothing, with
// at most one selected cell (selection flags 0xA2), a first visible row and
// column, drawing that can be held off while it is refitted, and its view
// rectangle in the dialog window.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/engine/chart_creation.h"  // TemplateDesc
#include "chart/objects/gallery_records.h"  // GalleryCell
#include "foundation/chart_kinds.h"
#include "platform/graphics/geometry.h"
#include "ui/dialogs/dialog_items.h"

constexpr uint8_t kGallerySelFlags = 0xA2;  // one cell, contiguous, empty cells never lit
constexpr int16_t kHeaderRows = 9;
constexpr int16_t kListRowHeight = 20;
constexpr int16_t kScrollBarStrip = 15;
constexpr int16_t kCategoryNames = 8008;  // 'STR#': item code - 6 names header code

struct GalleryList {
  Rect view;  // window coordinates, scroll bar strip excluded
  int16_t rows = 0, columns = 0;
  int16_t cellWidth = 0, cellHeight = 0;
  int16_t topRow = 0, leftColumn = 0;  // first visible cell
  uint8_t selFlags = kGallerySelFlags;
  bool drawing = false;
  bool iconView = true;
  std::vector<int32_t> data;      // row by row
  std::vector<uint8_t> hasData;   // 1 when the cell holds its number
  GalleryCell selected{-1, -1};
};

extern GalleryList* PlotIconList;
extern GalleryList* PlotScrollList;
extern GalleryList* PlotList;  // the list of the installed view

// --- the grid ---------------------------------------------------------------
void LAddColumns(GalleryList* list, int16_t count, int16_t before);
void LDelColumns(GalleryList* list, int16_t count, int16_t from);
void LAddRows(GalleryList* list, int16_t count, int16_t before);
void LDelRows(GalleryList* list, int16_t count, int16_t from);
bool LCellValid(const GalleryList* list, GalleryCell cell);
void LSetCellNumber(GalleryList* list, GalleryCell cell, int32_t number);
void LClrCell(GalleryList* list, GalleryCell cell);
// The cell's number into *out and its data length (4, or 0 when empty).
int16_t LGetCellNumber(const GalleryList* list, GalleryCell cell, int32_t* out);
void LSetSelect(GalleryList* list, bool select, GalleryCell cell);
// The selected cell, or (-1, -1).
GalleryCell LGetSelect(const GalleryList* list);
void LScroll(GalleryList* list, int16_t rows, int16_t columns);
// Scrolls the selected cell into view.
void LAutoScroll(GalleryList* list);
void LSetDrawingMode(GalleryList* list, bool on);
// The cell's rectangle in the window (whether it is visible or not).
Rect LCellRect(const GalleryList* list, GalleryCell cell);
// The cell under a window point inside the view; (-1, -1) outside.
GalleryCell LCellAt(const GalleryList* list, Point where);
// Draws every visible cell through the general list definition.
void LUpdate(GalleryList* list);

// The scroll bar of a view: the icon view's in the strip below its cells,
// over its columns; the list view's in the strip at their right, over its
// rows. Arrows at either end, between them the track with a thumb as long
// as the visible share. The arrow and page parts named left and right are
// up and down in the list view.
enum : int16_t { kGalleryNoPart, kGalleryLeftArrow, kGalleryRightArrow, kGalleryPageLeft, kGalleryPageRight, kGalleryThumb };
Rect LScrollBarRect(const GalleryList* list);
Rect LScrollThumbRect(const GalleryList* list);
// The part of the scroll bar under a window point.
int16_t LScrollPartAt(const GalleryList* list, Point where);
// The first visible column (row of the list view) that puts the thumb's
// start nearest to at, a place along the bar.
int16_t LLineForThumbAt(const GalleryList* list, int16_t at);
void LDrawScrollBar(const GalleryList* list);

// --- the views ----------------------------------------------------------------
void InstallIconList();
void InstallScrollList();
void DisposeGalleryLists();
void SetPlotIconList(GalleryList* list, int16_t count);
void SetPlotScrollList(GalleryList* list, int16_t count);
void SetCategoryLists();
void ShowIconList();
void ShowScrollList();
// Refits the installed view to the gallery (after a refilter).
void RefitPlotList();


// The gallery item's rectangle, in the list view short of the preview
// when the preview lies beside the list inside it.
Rect GalleryArea(DialogItemListH items, bool listView);

// --- the mapping --------------------------------------------------------------
// The template a gallery cell or a cell number (from 0) shows; null none.
TemplateDesc* CellToTemplatePtr(GalleryCell cell);
TemplateDesc* IndexToTemplatePtr(int16_t n);

// --- drawing ------------------------------------------------------------------
void PlotDrawIconLDEF(bool selected, const Rect* cellRect, int16_t offset, int16_t length, struct ListRec* list);
void PlotDrawListLDEF(bool selected, const Rect* cellRect, int16_t offset, int16_t length, struct ListRec* list);
void DrawIconTemplate(const TemplateDesc* descriptor, const Rect& rect);
// The kind's glyph (its class's when it has none of its own) scaled into r;
// nothing when neither exists or r is smaller than 8 pixels.
void DrawKindGlyph(ChartKind kind, const Rect& r);
int16_t DrawPlotThumb(DialogItemListH items, int16_t item, int32_t extra);
int16_t PlotTemplateDraw(DialogItemListH items, int16_t item, const Rect* updateRect);
// Gives the gallery (29) and preview (19) panes their drawing.
void InstallGalleryPanes(DialogItemListH items);
