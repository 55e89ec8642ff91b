// What the data sheet needs from subsystems built around it, installed by
// them when they start: undo of cell changes, the chart engine's
// recalculation, the palettes and library windows, the toolbar and menus of
// the data view, the file layer's side of reading and writing a notebook,
// and the repairs of an opened notebook. Each entry may be null; the data
// sheet then does without it, as each comment says.
#pragma once

#include <cstdint>

#include "foundation/cellgrid.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/graphics/region.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

struct WindowClickParams;

struct DataSheetServices {
  // --- cell changes (null: no chart recalculation) -------------------------
  int16_t (*doAutoChartRecalc)();
  // Records a changed column range for the charts that read the sheet
  // (null: no chart is marked).
  int16_t (*newDirt)(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
  // Whether a chart gathers any of the columns: non-zero when one does
  // (null: none does).
  int16_t (*chartColumnCheck)(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
  int16_t (*calcAutoUpdate)(int16_t sheetId);
  // Closes the append window; true when it went (null: it is gone).
  bool (*tossAppendWind)();

  // --- palettes and library windows (null: none exists) --------------------
  ClassProc templateToolClass;         // messages 62 show, 63 hide
  ClassProc tempApplicClass;           // the template applicator palette
  bool (*applicatorHiddenByUser)();
  void (*showToolPalette)(bool show);  // only when the user has it open
  void (*showLibraries)(bool show);

  // --- the data view's bars (null: nothing installed) -----------------------
  void (*installToolbar)(WindowRef window, const char* identifier);
  void (*setupImportBits)();
  void (*drawMessageText)();

  // --- the file layer (null: messages 34 and 35 answer 0) --------------------
  int16_t (*notebookToFile)(intptr_t fileRecord);
  int16_t (*fileToNotebook)(intptr_t fileRecord);
  Handle (*loadedNoteBook)();          // the notebook just read, for message 37
  void (*linkFile)(Handle notebook);
  void (*convert20to30)(Handle notebook);
  // Repairs of an opened notebook's outliner, drawing list and sorters.
  void (*fixupOpenedNotebook)(WindowRef window, Handle notebook);
  bool (*checkAllLinks)();             // true when a linked sheet took new cells
  void (*updateAll)();
  void (*createChartData)(Handle notebook);
  // Frees a closed notebook's chart list with every chart's format and
  // data type lists (null: the list handle alone is freed).
  int16_t (*deleteChartList)(Handle chartList);
  void (*installDragHandlers)(WindowRef window, bool install);

  // --- drawing windows (null: no master template is made) --------------------
  // Makes a new drawing window of the kind (1 background) and answers the
  // drawing ID it registered, or -1.
  int16_t (*makeNewDrawingWindow)(Handle notebook, int16_t kind);

  // --- editing the sheet (null: the command does nothing) -------------------
  // A chart request on the clipboard: the header line read into the request
  // record and the rest made cells (null when it is no request), and the
  // chart made from them, which takes over the cells.
  Handle (*externalToCell)(Handle text, Handle request);
  int16_t (*processExternData)(Handle cells, Handle request);
  int16_t (*formulaItemDo)(int16_t column);
  // Drags the selected cells out; 1 when a drag happened.
  int16_t (*dragStuff)(WindowRef window, RgnHandle region, const WindowClickParams* click);
  int16_t (*undoItemDo)();              // null: the window's own undo
  int16_t (*undoItemCheck)();           // null: a pending undo record
  // The shell's check of a strip command it owns (style, size, font,
  // import, library): 1 enabled.
  int16_t (*shellCommandCheck)(int16_t command);
  bool (*drawOrBackWindow)(WindowRef window);
  bool (*slideWindow)(WindowRef window);

  // --- sheets and views (null: nothing is made or shown) ---------------------
  int16_t (*addSheetDo)(int16_t text);  // a new data (0) or text (1) sheet; non-zero when made
  void (*appendNewOutlineItem)(int16_t drawingId);
  void (*sortOutlines)();
  bool (*outlineIsEmpty)();
  void (*newOutline)(WindowRef window);
  int16_t (*getASorter)();              // the sorter's sheet ID, made on first use; -1 none
  int16_t (*viewMenuGoTo)();            // 0 when its check does not allow it
  void (*viewMenuSorter)(int16_t item);
  void (*scaleItemCheck)(MenuRef menu);
  int16_t (*scaleItemDo)(int16_t item);
  void (*viewSizeChk)(MenuRef menu);
  int16_t (*changeViewSize)(int16_t item);
  // The views a window switches to for the next and previous view group
  // (null: the window stays as it is); 1.
  int16_t (*gotoDrawView)(WindowRef window);
  int16_t (*gotoDataView)(WindowRef window);
  int16_t (*gotoSorterView)(WindowRef window);
  int16_t (*seriesItemDo)(int16_t item);
  int16_t (*importItemDo)(int16_t flag);
  void (*showMessageText)(const char* utf8);  // the status area; null text clears it

  // --- printing (null: pages without header and footer) ----------------------
  // Whether the window's pages carry the header and footer; their height in
  // pixels and where they stand (0 to 3 above the sheet, 7 and more below it,
  // negative none); and the drawing of them on a page in the page's
  // coordinates (field 45 for a sheet), with the sheet's name.
  bool (*showHeaderFooter)(WindowRef window);
  int16_t (*headerFooterHeight)(WindowRef window);
  int16_t (*headerFooterLocation)(WindowRef window);
  void (*drawUserSignature)(WindowRef window, const Rect* page, int16_t field, int32_t pageNumber, bool firstPage,
                            const uint8_t* name);
};

void SetDataSheetServices(const DataSheetServices* services);  // copied; null removes
const DataSheetServices& DataSheet();
// Calls an entry of the installed data sheet services: a missing entry does
// nothing and answers 0, false or null.
template <class Answer, class... Params>
auto CallDataSheet(Answer (*DataSheetServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(DataSheet(), entry, std::forward<Params>(args)...);
}
// The same, answering fallback when the entry is missing.
template <class Result, class Answer, class... Params>
Result CallDataSheetOr(Result fallback, Answer (*DataSheetServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(DataSheet(), fallback, entry, std::forward<Params>(args)...);
}
// Whether the entry is installed.
template <class Proc>
bool HasDataSheet(Proc DataSheetServices::*entry) {
  return HasEntry(DataSheet(), entry);
}
// The changed columns first to last of the sheet, told to the charts through
// newDirt; 0, or the answer of newDirt.
int16_t SheetColumnsChanged(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
// chartColumnCheck's answer for the columns; 0 without it.
int16_t SheetColumnsCharted(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
