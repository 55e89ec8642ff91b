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
#include "platform/windows/windows.h"

struct DataSheetServices {
  // --- cell changes (null: no undo record, no chart recalculation) ---------
  int16_t (*saveRectUndo)(WindowRef window, const CellRect* cells, int16_t kind);
  int16_t (*doAutoChartRecalc)();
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
  void (*setScrollButton)(WindowRef window);
  void (*drawMessageText)();
  void (*setFontInfoForSelection)(WindowRef window, int16_t font, int16_t size, uint8_t style);

  // --- the file layer (null: messages 34 and 35 answer 0) --------------------
  int16_t (*notebookToFile)(intptr_t fileRecord);
  int16_t (*fileToNotebook)(intptr_t fileRecord);
  Handle (*loadedNoteBook)();          // the notebook just read, for message 37
  void (*linkFile)(Handle notebook);
  void (*convert20to30)(Handle notebook);
  // Repairs of an opened notebook's outliner, drawing list and sorters.
  void (*fixupOpenedNotebook)(WindowRef window, Handle notebook);
  bool (*checkAllLinks)();             // true when linked files changed
  void (*updateAll)();
  void (*createChartData)(Handle notebook);
  void (*installDragHandlers)(WindowRef window, bool install);

  // --- drawing windows (null: no master template is made) --------------------
  // Makes a new drawing window of the kind (1 background) and answers the
  // drawing ID it registered, or -1.
  int16_t (*makeNewDrawingWindow)(Handle notebook, int16_t kind);
};

void SetDataSheetServices(const DataSheetServices* services);  // copied; null removes
const DataSheetServices& DataSheet();
