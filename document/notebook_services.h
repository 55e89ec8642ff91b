// What the notebook needs from the subsystems around it, installed by them.
//
// The notebook code reads and writes a few fields of a document window's state
// record, asks the open-document list for the current notebook and window,
// lets the outliner and sorter fill their sheets' records, asks the chart
// engine whether a sheet's columns feed a chart, and asks the printing code
// for default page set-ups. Those subsystems own the records and the work; each
// installs its entries here when it starts. An entry left null means that
// subsystem is not present, and the notebook does without it as each entry's
// comment says.
//
// A window's state record is the handle in the window's reference constant;
// the sheet views of a notebook share one (header offset 1864), each drawing
// has its own (DrawingRec::state).
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/graphics/geometry.h"

// The fields of a window state record that the notebook reads and writes.
struct SheetViewState {
  ClassProc classProc;         // the window's class function
  Handle notebook;
  LargePoint scrollOrigin;
  Handle otherInfo;            // drawing views: the OtherDrawData record
  Handle elementTable;         // drawing views: the element table
  int16_t drawingId;           // drawing views: the drawing shown
  uint32_t printSettings;
  uint32_t pageFormat;
};

struct NotebookServices {
  // --- the window kit: state records (without them no state is read or kept) --
  bool (*readViewState)(Handle state, SheetViewState* out);
  void (*writeViewState)(Handle state, const SheetViewState* in);
  void (*disposeViewState)(Handle state);   // null: the record is freed as a plain handle

  // --- the open-document list (without it no notebook is current) ------------
  Handle (*currentNotebook)();
  WindowRef (*currentDocumentWindow)();
  int32_t (*nextDocumentNumber)();          // increments and answers the running number

  // --- window classes, compared against a window's class function ------------
  ClassProc dataWindClass;
  ClassProc splitWindClass;                 // message 112: non-zero when split
  ClassProc textWindClass;
  ClassProc outlinerClass;
  ClassProc sorterClass;
  ClassProc slideClass;
  ClassProc drawWindClass;
  ClassProc backgroundWindClass;
  ClassProc templateWindClass;
  ClassProc tempApplicClass;                // message 71: rebuild the applicator list
  bool (*isDataWindow)(WindowRef window);   // null: the class is compared directly
  bool (*isDrawWindow)(WindowRef window);

  // --- outliner and sorter --------------------------------------------------
  // Finds or makes the outliner sheet and stores its ID at header offset 150.
  // Null: the notebook adds the outliner sheet record itself.
  void (*getAnOutliner)(WindowRef window, Handle notebook);
  void (*initNewSorter)(WindowRef window, Handle notebook, int16_t sheetId, int16_t flag);
  void (*initOutline)(WindowRef window, Handle notebook, int16_t sheetId);

  // --- chart engine ---------------------------------------------------------
  Handle (*initChList)();                   // null: the notebook has no chart list yet
  // Above 0 when a chart gathers a column of the range. Null: no charts exist.
  int16_t (*chartColumnCheck)(int16_t sheetId, int16_t firstColumn, int16_t lastColumn);

  // --- printing -------------------------------------------------------------
  // Opens a printing session and answers its retained print settings and page
  // format, converting an old-style record when one is given, else selecting
  // the named paper when one is given (20 bytes, may be null).
  bool (*defaultPrintSetup)(bool drawingViews, Handle oldRecord, const uint8_t* paperName,
                            uint32_t* printSettings, uint32_t* pageFormat);
  void (*initPrintRecords)(Handle notebook);
  bool (*pageRect)(uint32_t pageFormat, Rect* out);          // in points
  // Copies the preferences' default page record when they ask for one.
  bool (*preferredPageSize)(DrawingPageSize* out);
  void (*initDefaultPrintHeader)(Handle header);
  // Copies font, size and style of the most recent sheet of the kind (0 data,
  // 1 text) into the sheet with the given ID.
  void (*getLastSheetFontStuff)(Handle notebook, int16_t kind, int16_t sheetId);

  // --- foundation -----------------------------------------------------------
  // Font and size of small interface text. Null: the system font at 10 points.
  void (*smallFont)(int16_t* family, int16_t* size);

  // --- drawing window and sheet display ---------------------------------------
  // Builds a drawing's window state and refreshes the copy (bit 0x20 cleared).
  void (*installNewDrawWindow)(DrawingRec* copy);
  // Shows a sheet (sign 0 or more) or drawing (negative) in the window.
  int16_t (*displaySheet)(WindowRef window, int16_t id, int16_t sign);
  void (*setDirty)(int16_t dirty);
};

// Installs the services (the record is copied); null removes them all.
void SetNotebookServices(const NotebookServices* services);
const NotebookServices& NotebookServicesNow();
// Calls an entry of the installed notebook services: a missing entry does
// nothing and answers 0, false or null.
template <class Answer, class... Params>
auto CallNotebook(Answer (*NotebookServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(NotebookServicesNow(), entry, std::forward<Params>(args)...);
}
// The same, answering fallback when the entry is missing.
template <class Result, class Answer, class... Params>
Result CallNotebookOr(Result fallback, Answer (*NotebookServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(NotebookServicesNow(), fallback, entry, std::forward<Params>(args)...);
}
// Whether the entry is installed.
template <class Proc>
bool HasNotebook(Proc NotebookServices::*entry) {
  return HasEntry(NotebookServicesNow(), entry);
}

// The state record in a window's reference constant, and its fields. Reading
// answers false (and leaves out alone) without a state or the window kit.
Handle WindowStateOf(WindowRef window);
bool ReadViewState(WindowRef window, SheetViewState* out);
void WriteViewState(WindowRef window, const SheetViewState& in);

Handle GetCurrentNoteBook();
WindowRef GetCurrentDocumentWindow();
