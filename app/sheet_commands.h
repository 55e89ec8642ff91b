// The Data menu's commands and the sheet commands of a notebook: sort,
// insert and delete of whole rows or columns, transpose, series in columns
// or rows, recalculation and deleting a sheet or page. Each works on the
// current document window and hands the work to the data sheet, the sort,
// the formulas and the chart engine.
//
// The commands whose owners come later (import links, appending to charts)
// keep their rows empty and stay disabled.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"

// The Layout, Data Sheets and Chart Sheets submenus (0: none), set as they
// are made; the menu routing sends their commands by item.
extern MenuRef gLayoutSubMenu;
extern MenuRef gDataSheetsSubMenu;
extern MenuRef gChartSheetsSubMenu;

// String list 1500: the titles of the insert and delete items.
enum : int16_t {
  kInsertDeleteTitles = 1500,
  kInsertTitle = 1, kDeleteTitle = 2,
  kInsertRowsTitle = 3, kInsertColumnsTitle = 4,
  kDeleteRowsTitle = 5, kDeleteColumnsTitle = 6,
};
// String list 1400: the link item's titles, by LinkID.
enum : int16_t { kLinkTitles = 1400, kLinkTitleLink = 2, kLinkTitleNone = 3 };
// Messages: delete the named sheet (Yes/No), the sheet feeds charts, the
// sort cannot be undone (Yes/No), the formula step cannot be undone.
enum : int16_t { kDeleteSheetAsk = 9001, kSheetFeedsCharts = 9002, kSortNoUndoAsk = 9003, kFormulaNoUndo = 9004 };

int16_t AlwaysNotebook(MenuRef menu, MenuCommand command);
// Data > Remove Import Link: enabled on a data sheet that follows an
// imported file; removes its link (with Option, every sheet's).
int16_t LinkItemCheck(MenuRef menu, MenuCommand command);
int16_t LinkItemDo(MenuCommand command);
int16_t InsertItemCheck(MenuRef menu, MenuCommand command);
int16_t DeleteItemCheck(MenuRef menu, MenuCommand command);
int16_t TransposeItemCheck(MenuRef menu, MenuCommand command);
int16_t SeriesItemCheck(MenuRef menu, MenuCommand command);
int16_t RecalcCheck(MenuRef menu, MenuCommand command);
int16_t DeleteSheetItemCheck(MenuRef menu, MenuCommand command);
int16_t ColumnSelected(MenuRef menu, MenuCommand command);
// Append Data: a drawing window with a selected chart, no append under way.
int16_t AppendDataItemCheck(MenuRef menu, MenuCommand command);
// Rename: a data window, a drawing, template or background window, or a
// sorter or slide window.
int16_t TitleSheetCheck(MenuRef menu, MenuCommand command);
// Data > Number Format and Chart > Number Format: a data window, or a
// drawing window with a selected chart.
int16_t FormatItemCheck(MenuRef menu, MenuCommand command);

int16_t SortItemDo(MenuCommand command);
int16_t InsertItemDo(MenuCommand command);
int16_t DeleteItemDo(MenuCommand command);
int16_t TransposeItemDo(MenuCommand command);
int16_t SeriesItemDo(MenuCommand command);
int16_t RecalcDo(MenuCommand command);
int16_t DeleteSheetItemDo(MenuCommand command);
// Append Data: the chart's data sheet shown with its cells selected and the
// append window open (an organization chart: the outline at its page). 1.
int16_t AppendDataItemDo(MenuCommand command);
// Rename: the name dialog on the front sheet's or page's name (a slide's
// title in the sorter); on OK the strip and the title show the new name and
// the document is marked changed. 1.
int16_t TitleSheetDo(MenuCommand command);
int16_t FormulaItemDo(MenuCommand command);
// The number format dialog on the current cell (a data window) or the
// selection's text attributes (a drawing window); on OK the format code and
// locale go to the window as an attribute change (mask 0x40100000).
int16_t CellFormatItemDo(MenuCommand command);
// After cells of the current sheet changed (an entry, a paste): with the
// automatic recalculation preference on, the sheet's column formulas run
// again and its window redraws, then the charts reading it follow
// (DoAutoChartRecalc's answer).
int16_t RecalcAfterSheetChange();

// Adds a sheet to the current notebook and shows it: a text sheet when text
// is non-zero and the sheet in front is a text sheet, else a data sheet;
// marks the document changed. 1 when a sheet was added.
int16_t AddSheetDo(int16_t text);
int16_t AddTXSheetDo(int16_t ignored);  // always a text sheet
// The New Data Sheet and New Chart Page commands.
int16_t NewDataSheetDo(MenuCommand command);
int16_t NewChartSheetDo(MenuCommand command);
// The data-sheet and chart-page submenus of the View menu: filled with the
// notebook's sheets of the kind, the current one checked.
// Page > Layouts: Load Template File (item 2) and Save Template File (item
// 3) read and write template files; every other item is TemplateMenuGoTo's.
int16_t LayoutsMenuGoTo(int16_t kind, int16_t item, int16_t itemCount);
int16_t SetupSheetSubMenu(MenuRef menu, MenuCommand command);

// 0 when the current sheet's cells equal, byte for byte, the copy the
// window's pending undo holds; 1 otherwise (no record, or no copy).
int16_t DataChanged();
