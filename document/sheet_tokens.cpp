// Sheet tokens, the current sheet and the view state of a document window
// (see sheet_tokens.h).
#include "document/sheet_tokens.h"

#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "platform/windows/windows.h"

namespace {

// Maps between three descriptions of a view: the token that names it, the notebook's current
// sheet, and the state record behind a window's reference constant. SetFrontSheet points the
// window at a state record and then fills it in; GetFrontSheet goes the other way and works out a
// token from the class function in that record. Sheet views share one record, so the scroll
// position is kept per sheet: SaveCurrentSheet stores it and SetCurrentSheet loads it. A caller
// that wants the old position kept must save before it sets, because setting overwrites the origin
// in the record.
const NotebookServices& S() { return NotebookServicesNow(); }

bool IsSplit(WindowRef window) {
  return S().splitWindClass && QPSendMessage(S().splitWindClass, kMsgCheckForSplit, window, 0) != 0;
}

// The class function that shows a sheet of these flags in the window.
ClassProc ClassForSheet(WindowRef window, const SheetRec* sheet) {
  // The flags are tested in a fixed order, so a sheet with several of them gets the first match,
  // and one with none of them is a data sheet.
  if (sheet->flags & kSheetOutliner) return S().outlinerClass;
  if (sheet->flags & kSheetText) return S().textWindClass;
  if (sheet->flags & kSheetSorter) {
    bool slides = false;
    // The flag word is read only from a valid block of at least two bytes; otherwise the sheet
    // counts as a plain sorter.
    if (IsValidHdl(sheet->extra) && mem::GetSize(sheet->extra) >= 2) {
      uint16_t word;
      std::memcpy(&word, *sheet->extra, sizeof word);
      slides = (word & 0x200) != 0;
    }
    return slides ? S().slideClass : S().sorterClass;
  }
  return IsSplit(window) ? S().splitWindClass : S().dataWindClass;
}

// A class that is not installed is null and matches nothing, not even a null proc.
bool ClassIs(ClassProc proc, ClassProc wanted) { return wanted && proc == wanted; }

}  // namespace

// The range test comes first because shifting by a negative count is undefined. For kind 4, 0x5C
// >> 4 is 5 and its low bit is set; for kind 5 the result is 2, so the answer is false.
bool IsSheetTokenKind(int16_t kind) { return kind >= 0 && kind <= 6 && (kSheetTokenKinds >> kind & 1); }
bool IsDrawingTokenKind(int16_t kind) {
  return kind >= 0 && kind <= 6 && (kDrawingTokenKinds >> kind & 1);
}

int16_t TokenToType(ASheetToken token) { return IsDrawingTokenKind(token.kind) ? -1 : 0; }

int16_t ValidToken(ASheetToken token) {
  Handle notebook = GetCurrentNoteBook();
  if (IsSheetTokenKind(token.kind)) return SheetToIndex(notebook, token.id) >= 0 ? 1 : 0;
  if (IsDrawingTokenKind(token.kind)) return IDtoPDrawHandle(notebook, token.id, nullptr) ? 1 : 0;
  return 0;
}

int16_t UseTheTestToken(int16_t id, const ASheetToken* token, int16_t kind) {
  if (!token || kind == kTokenSorter || kind == kTokenOutliner) return 0;
  // The sign of id is dropped, so -5 with kind 0 matches the token (5, 0).
  int16_t absId = int16_t(id < 0 ? -id : id);
  return token->id == absId && token->kind == kind ? 1 : 0;
}

// --- the current sheet -------------------------------------------------------------

SheetRec* CurrentSheet(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  return nb ? SheetAtIndex(notebook, nb->currentSheetIndex) : nullptr;
}

int16_t SetCurrentSheet(WindowRef window, Handle notebook, int16_t id) {
  int16_t index = SheetToIndex(notebook, id);
  if (index < 0) return 0;
  NoteBookRec* nb = NoteBookPtr(notebook);
  // ID and index must change together: CurrentSheet looks up by index, while GetFrontSheet reports
  // the ID.
  nb->currentSheetId = id;
  nb->currentSheetIndex = index;
  SheetViewState state{};
  // The record is read first because it is written back whole, and the other fields have to
  // survive. Without a readable state the notebook's current sheet has still changed and the
  // answer is still 1.
  if (ReadViewState(window, &state)) {
    SheetRec* sheet = SheetAtIndex(notebook, index);
    state.scrollOrigin = LargePoint{sheet->scrollV, sheet->scrollH};
    state.classProc = ClassForSheet(window, sheet);
    WriteViewState(window, state);
  }
  return 1;
}

void SaveCurrentSheet(WindowRef window) {
  SheetViewState state{};
  if (window == 0 || !ReadViewState(window, &state)) return;
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return;
  sheet->scrollV = state.scrollOrigin.v;
  sheet->scrollH = state.scrollOrigin.h;
}

SheetRec* SheetToPtr(Handle notebook, int16_t id) {
  return SheetAtIndex(notebook, SheetToIndex(notebook, id));
}

Handle SheetToData(Handle notebook, int16_t id) {
  SheetRec* sheet = SheetToPtr(notebook, id);
  return sheet ? Handle(sheet->data) : Handle(nullptr);
}

// --- the view in a window ------------------------------------------------------------

void GetFrontSheet(WindowRef window, ASheetToken* token) {
  *token = ASheetToken{-1, -1};
  SheetViewState state{};
  if (window == 0 || !ReadViewState(window, &state)) return;
  ClassProc proc = state.classProc;
  int16_t kind;
  // The direct class comparison is only the fallback for when the window-kind entry is missing.
  bool dataWindow = CallNotebookOr(ClassIs(proc, S().dataWindClass), &NotebookServices::isDataWindow, window);
  bool drawWindow = CallNotebookOr(ClassIs(proc, S().drawWindClass), &NotebookServices::isDrawWindow, window);
  if (dataWindow)
    kind = kTokenDataSheet;
  else if (ClassIs(proc, S().outlinerClass))
    kind = kTokenOutliner;
  else if (ClassIs(proc, S().textWindClass))
    kind = kTokenTextSheet;
  // Background and template views are drawing windows too: they are told
  // apart first.
  else if (ClassIs(proc, S().backgroundWindClass))
    kind = kTokenBackground;
  else if (ClassIs(proc, S().templateWindClass))
    kind = kTokenTemplate;
  else if (drawWindow)
    kind = kTokenDrawing;
  else
    kind = kTokenSorter;
  token->kind = kind;
  if (IsDrawingTokenKind(kind)) {
    token->id = state.drawingId;
  } else {
    NoteBookRec* nb = NoteBookPtr(state.notebook);
    token->id = nb ? nb->currentSheetId : 0;
  }
}

void SetFrontSheet(WindowRef window, Handle notebook, ASheetToken token) {
  if (window == 0 || !win::IsValidWindow(window) || !NoteBookPtr(notebook)) return;
  if (IsDrawingTokenKind(token.kind)) {
    DrawingRec d;
    if (!IDtoDrawHandle(notebook, token.id, &d)) return;
    if (d.kind & kDrawingNeedsWindow) {
      if (!HasNotebook(&NotebookServices::installNewDrawWindow)) return;  // no one can build the window yet
      CallNotebook(&NotebookServices::installNewDrawWindow, &d);
    }
    // This must come before ReadViewState, which finds the record through the reference constant.
    // It also follows the installation above, which can refresh the state in d.
    win::SetWRefCon(window, d.state.ref());
    SheetViewState state{};
    if (ReadViewState(window, &state)) {
      state.elementTable = d.table;
      state.otherInfo = d.otherInfo;
      WriteViewState(window, state);
    }
  } else if (IsSheetTokenKind(token.kind)) {
    // The shared sheet record goes in first, so that SetCurrentSheet writes class and scroll
    // origin there and not into a drawing's record.
    win::SetWRefCon(window, NoteBookPtr(notebook)->sheetState.ref());
    SetCurrentSheet(window, notebook, token.id);
  }
}
