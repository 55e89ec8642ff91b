// The script default objects and their selection (see script_defaults.h).
#include "app/script_defaults.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/new_document.h"
#include "chart/objects/append_window.h"
#include "docfiles/open_selection.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "platform/gtk/desktop.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

// Holds the defaults that one script call leaves for later ones, and turns them into a real
// window, notebook and sheet. The Default* calls create the shared record when it is first needed;
// the Clear* and Select* routines work without it and treat null as no defaults. Selection runs
// from document to sheet to cells, and it changes what is current in the program instead of merely
// looking it up.
Defaults* appleScriptPrefs = nullptr;

namespace {

using Name = uint8_t[256];

constexpr int16_t kNoDataSheetErr = 1105;
constexpr int16_t kAlreadyFront = 1717;
constexpr int16_t kNoProcessErr = -600;

bool Make() {
  // The nothrow form gives null when memory runs out, which the Default* calls answer as -41.
  if (!appleScriptPrefs) appleScriptPrefs = new (std::nothrow) Defaults();
  return appleScriptPrefs != nullptr;
}

// PLstrncpy: the length-prefixed string, cut to at most max bytes of text.
void CopyName(uint8_t* to, const uint8_t* from, int max) {
  const int n = std::min<int>(from[0], std::max(0, max));
  to[0] = uint8_t(n);
  std::memcpy(to + 1, from + 1, size_t(n));
}

// One byte of outSize goes to the length: a 10-byte name copied into 6 bytes becomes the length 5
// and its first 5 bytes.
void CopyOut(const uint8_t* name, uint8_t* out, int16_t outSize) {
  if (out && outSize > 0) CopyName(out, name, std::min<int>(outSize - 1, 255));
}

// The old name is copied out before the new one is stored, so one call can swap them. Without
// onlyStored, a non-null out is enough for 0, even when outSize leaves no room to copy anything.
int16_t DefaultName(Name Defaults::*field, const uint8_t* name, uint8_t* out, int16_t outSize,
                    bool onlyStored) {
  if (!Make()) return -41;
  uint8_t* stored = &(appleScriptPrefs->*field)[0];
  bool done = false;
  if (out && outSize > 0 && (!onlyStored || stored[0])) {
    CopyOut(stored, out, outSize);
    done = true;
  }
  if (name) {
    CopyName(stored, name, 255);
    done = true;
  }
  if (onlyStored) return done ? 0 : -50;
  return name || out ? 0 : -50;
}

// With no record the caller still gets an empty name, and none is created just to be cleared.
void ClearName(Name Defaults::*field, uint8_t* out, int16_t outSize) {
  static const uint8_t kEmpty[1] = {0};
  uint8_t* stored = appleScriptPrefs ? &(appleScriptPrefs->*field)[0] : nullptr;
  CopyOut(stored ? stored : kEmpty, out, outSize);
  if (stored) stored[0] = 0;
}

// Makes the default document current, then picks the sheet the stored name gives. An empty name
// picks nothing, and the current sheet's id is the answer.
int16_t SelectDefaultSheetOfKind(int16_t kind, Name Defaults::*field, WindowRef* windowOut, Handle* notebookOut) {
  Handle notebook = nullptr;
  WindowRef window = SelectDefaultDocument(&notebook);
  int16_t id = -1;
  if (window) {
    uint8_t name[256] = {0};
    if (appleScriptPrefs) CopyName(name, &(appleScriptPrefs->*field)[0], 255);
    if (name[0] && DoPickSheetByName(kind, name) == 0) {
      // Window and notebook are cleared to tell the caller that the name matched nothing; the
      // switch to the document has already happened and stays.
      window = 0;
      notebook = nullptr;
    } else {
      // Read again after the pick, so that the id comes from the notebook now current.
      notebook = GetCurrentNoteBook();
      const NoteBookRec* nb = NoteBookPtr(notebook);
      id = nb ? nb->currentSheetId : int16_t(-1);
    }
  }
  if (windowOut) *windowOut = window;
  if (notebookOut) *notebookOut = notebook;
  return id;
}

}  // namespace

int16_t DefaultDocument(const files::Spec* newSpec, files::Spec* out) {
  if (!newSpec && !out) return -50;
  if (!Make()) return -41;
  // Copied out first, as the next line overwrites the old default.
  if (out) *out = appleScriptPrefs->document;
  if (newSpec) appleScriptPrefs->document = *newSpec;
  return 0;
}

int16_t DefaultSheet(const uint8_t* name, uint8_t* out, int16_t outSize) {
  return DefaultName(&Defaults::sheet, name, out, outSize, true);
}
int16_t DefaultPage(const uint8_t* name, uint8_t* out, int16_t outSize) {
  return DefaultName(&Defaults::page, name, out, outSize, false);
}
int16_t DefaultChart(const uint8_t* name, uint8_t* out, int16_t outSize) {
  return DefaultName(&Defaults::chart, name, out, outSize, false);
}
int16_t DefaultExcelSheet(const uint8_t* name, uint8_t* out, int16_t outSize) {
  return DefaultName(&Defaults::excelSheet, name, out, outSize, false);
}

void ClearDocument(files::Spec* out) {
  if (out) {
    if (appleScriptPrefs) {
      *out = appleScriptPrefs->document;
    } else {
      out->vRefNum = 0;
      out->parID = 0;
      out->name[0] = 0;
    }
  }
  if (appleScriptPrefs) appleScriptPrefs->document = files::Spec{};
}
void ClearSheet(uint8_t* out, int16_t outSize) { ClearName(&Defaults::sheet, out, outSize); }
void ClearPage(uint8_t* out, int16_t outSize) { ClearName(&Defaults::page, out, outSize); }
void ClearChart(uint8_t* out, int16_t outSize) { ClearName(&Defaults::chart, out, outSize); }
void ClearExcelSheet(uint8_t* out, int16_t outSize) { ClearName(&Defaults::excelSheet, out, outSize); }

void ForgetScriptDefaults() {
  delete appleScriptPrefs;
  // Needed so that Make allocates again instead of using the deleted record.
  appleScriptPrefs = nullptr;
}

bool IsBackgroundApp() { return desk::ProgramInFront(); }

int16_t BringAppToForeGround() {
  // Being in front already is answered with a nonzero code, so a caller cannot take every nonzero
  // answer for a failure.
  if (IsBackgroundApp()) return kAlreadyFront;
  WindowRef front = GetCurrentDocumentWindow();
  if (!front || !desk::PresentWindow(front)) return kNoProcessErr;
  win::SelectWindow(front);
  return 0;
}

WindowRef SelectDefaultDocument(Handle* notebookOut) {
  WindowRef window = 0;
  const files::Spec* spec = appleScriptPrefs ? &appleScriptPrefs->document : nullptr;
  // A default needs a name and a nonzero volume or folder; anything less leads to a new document
  // on each call. A full default whose file is not open gives window 0, and no document is created
  // in its place.
  if (spec && spec->name[0] && (spec->vRefNum || spec->parID)) {
    window = FileIsOwned(spec);
    if (window) {
      // The append window is cancelled only when the switch leaves the current document.
      if (window != GetCurrentDocumentWindow()) CancelAppendWind();
      if (WStateData* state = WindowStatePtr(window)) SwitchToDoc(state->docIndex);
    }
  } else {
    NewItemDo(0x6E657720);  // 'new '
    window = GetCurrentDocumentWindow();
  }
  if (notebookOut) *notebookOut = window ? GetCurrentNoteBook() : nullptr;
  return window;
}

int16_t SelectDefaultDataSheet(WindowRef* window, Handle* notebook) {
  return SelectDefaultSheetOfKind(1, &Defaults::sheet, window, notebook);
}

int16_t SelectDefaultChartPage(WindowRef* window, Handle* notebook) {
  return SelectDefaultSheetOfKind(3, &Defaults::page, window, notebook);
}

// The answer says nothing about success: a page that was not found shows as id -1.
int16_t SelectDefaultChart(WindowRef* window, Handle* notebook, int16_t* id) {
  WindowRef w = 0;
  Handle nb = nullptr;
  const int16_t page = SelectDefaultChartPage(&w, &nb);
  if (window) *window = w;
  if (notebook) *notebook = nb;
  if (id) *id = page;
  return 0;
}

int16_t SelectDefaultCells(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  WindowRef window = 0;
  Handle notebook = nullptr;
  const int16_t id = SelectDefaultDataSheet(&window, &notebook);
  // A default sheet name that names no sheet selects nowhere: the current
  // sheet would be someone else's.
  if (!window) return kNoDataSheetErr;
  SheetRec* sheet = notebook ? SheetToPtr(notebook, id) : nullptr;
  // Reached when the notebook is null or the id gives no sheet; the current sheet is then the
  // fallback.
  if (!sheet) sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return kNoDataSheetErr;
  return SetCellSelection(sheet, top, left, bottom, right);
}
