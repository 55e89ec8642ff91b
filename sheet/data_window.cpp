// The data window class (see data_window.h).
#include "sheet/data_window.h"

#include <algorithm>
#include <cstring>

#include "prefs/prefs_file.h"
#include "document/drawing_table.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/button_strip.h"
#include "sheet/cell_entry.h"
#include "sheet/data_menu.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_keys.h"
#include "sheet/sheet_printing.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_text.h"
#include "sheet/structure_edits.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_setup.h"
#include "drawkit/attrib_change.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Answers the data window's messages: DataWindClass sends them on to the procedures here and gives
// the ones it does not list to ScrollWindClass. The procedures share the window's state record,
// the current sheet and its kSheetEditDirty flag, which tells that typed text is not yet in its
// cell; clicks in the grid, printing, saving and leaving the view deal with that text first.
// Opening makes the edit line, then ties notebook, document entry and state together before the
// layout is computed. Closing frees the notebook's contents before the controls, the state and the
// window. stOpeningDoc holds for one opening: NewProc picks the sheet to show and clears it.
bool stOpeningDoc = false;
// Read and cleared when the view comes back in InProc. It matters only for a split window, as an
// unsplit one is redrawn whole anyway.
bool DataWindowDirty = false;

namespace {

// Only a starting place: SizeStructure gives the edit line its real bounds once the window's
// layout is known.
constexpr Rect kEditLineStart = {2, 2, 18, 400};
constexpr int16_t kEditLineInset = 6;
constexpr int16_t kCornerSlop = 4;           // the corner box, narrowed, takes no boundary drag
constexpr int16_t kColumnWidthCursor = 1001;  // 'CURS'

// The box above the row labels and left of the column labels.
Rect CornerBox(const WStateData* s) {
  return Rect{int16_t(s->activeRect.top - s->topHeader), int16_t(s->activeRect.left - s->leftHeader),
              s->activeRect.top, s->activeRect.left};
}
constexpr int16_t kContentOriginV = 36;
// The row range of a new sheet; for an opened notebook RepairOpenedNotebook works it out from the
// number of rows.
constexpr int16_t kNewRowRange = 1000;
// The rulers are copied only from preferences of at least this version.
constexpr int16_t kFirstAttribPrefs = 22;
constexpr uint32_t kMadeFlags = 0x40 | 0x80;
constexpr uint32_t kAutoChartUpdate = 0x20000;
constexpr ctl::ControlID kSplitControl = {0x706C6364, 0};  // 'plcd'

const NotebookServices& S() { return NotebookServicesNow(); }
const DataSheetServices& D() { return DataSheet(); }

// Without an installed split class no window counts as split.
bool IsSplit(WindowRef window) {
  return S().splitWindClass && QPSendMessage(S().splitWindClass, kMsgCheckForSplit, window, 0) != 0;
}

// Returns 0 both when no edit line was made and when the stored control is no longer valid, so
// callers test the result before they use it.
ControlRef EditLine(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s && s->editText && ctl::IsValidControl(ControlRef(s->editText)) ? ControlRef(s->editText) : 0;
}

// The row-range word is kept in the state record's spare bytes behind the
// sheet ID.
void SetRowRange(WindowRef window, int16_t range) {
  // The bytes are copied and not assigned, as the spare area is not declared as a 16-bit field.
  // Without a state record nothing is stored.
  if (WStateData* s = WindowStatePtr(window)) std::memcpy(s->further5, &range, sizeof range);
}

// Stores a pending entry; true when nothing is pending any more.
bool StorePending(WindowRef window) {
  SheetRec* sheet = CurrentDataSheet();
  // No current data sheet counts as nothing pending, so callers go on.
  if (!sheet || !(sheet->flags & kSheetEditDirty)) return true;
  // On failure the cell display is not updated and the caller learns that the entry is still
  // pending.
  if (MoveEditToCell(window) != 0) return false;
  UpdateCurrentCell(window);
  return true;
}

// A click in the grid stores a pending entry first; an entry too long for a
// cell is refused with its alert (the first time only: its text says that a
// click elsewhere leaves the cell as it was) and is given up, so that the
// click still chooses the cell and the keys typed next go there (the sheet
// never stops answering). True when the click may go on.
bool StoreOrGiveUpPending(WindowRef window) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !(sheet->flags & kSheetEditDirty)) return true;
  // This entry was already refused and the user told, so it is dropped without a second try.
  if (LongEntryRefused(window)) {
    sheet->flags &= ~kSheetEditDirty;
    return true;
  }
  const int16_t result = MoveEditToCell(window);
  if (result == kEntryTooLong) {
    // The sheet is fetched again because MoveEditToCell ran in between and may have shown an
    // alert. Clearing the flag is what gives the entry up.
    if ((sheet = CurrentDataSheet())) sheet->flags &= ~kSheetEditDirty;
    return true;
  }
  // The other failures, kEntryNotStored and kEntryNoEditLine, keep the entry and stop the click,
  // so the selection does not move away from text that can still be stored.
  if (result != 0) return false;
  UpdateCurrentCell(window);
  return true;
}

void MakeEditLine(WindowRef window) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kEditText;
  layout.bounds = kEditLineStart;
  ControlRef edit = 0;
  if (ctl::CreateControl(window, layout, &edit) != ctl::kNoErr || !edit) {
    // The window goes on without an edit line: EditLine then returns 0, and the procedures skip
    // their work on it.
    if (WStateData* s = WindowStatePtr(window)) s->editText = 0;
    return;
  }
  WindowStatePtr(window)->editText = edit;
  InstallEditLineHandlers(window, edit);
  ctl::SetKeyboardFocus(window, edit, ctl::kEditTextPart);
}

// Ties a notebook read from a file to its new window. State and split pointers from the file mean
// nothing in this run, so they are replaced before the services are called on the notebook.
void RepairOpenedNotebook(WindowRef window, Handle notebook, int16_t fileVersion, const NewWindowParams* p) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->sheetState = WindowStateOf(window);
  nb->splitRecord = nullptr;
  SetupColorTable();
  CallDataSheet(&DataSheetServices::linkFile, notebook);
  // Notebooks up to version 32 go through a conversion, and a missing default background is made
  // before it runs. Later versions only need their chart data created.
  if (fileVersion <= 32) {
    if (!IDtoPDrawHandle(notebook, NoteBookPtr(notebook)->defaultBackgroundId, nullptr)) MakeMasterTemplate();
    CallDataSheet(&DataSheetServices::convert20to30, notebook);
  } else {
    CallDataSheet(&DataSheetServices::createChartData, notebook);
  }
  CallDataSheet(&DataSheetServices::fixupOpenedNotebook, window, notebook);
  FixAColumnWidthBug();
  // The pointer is taken afresh, since the calls above may have moved or resized the notebook's
  // memory.
  nb = NoteBookPtr(notebook);
  // The title begins with its length byte, so length plus one bytes copy the count and the text
  // together.
  std::memcpy(nb->title, p->title, size_t(p->title[0]) + 1);
  SheetRec* sheet = CurrentSheet(notebook);
  if (sheet && IsDataSheet(sheet)) {
    int16_t rows = CellSizeRows(CellGetSize(sheet->data));
    // The range is the next full thousand above the row count: 2500 rows give 3000, and exactly
    // 1000 rows give 2000, so there is room below the last row.
    SetRowRange(window, int16_t((rows / 1000 + 1) * 1000));
  }
}

// Serves both a new document and an opened one. For kMsgNewOpened the object parameter is not a
// window but the file's version; the window comes from the parameter block after the scroll window
// class has run.
int32_t NewProc(int16_t message, intptr_t object, NewWindowParams* p) {
  if (!p || !ScrollWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(p))) return 0;
  WindowRef window = p->window;
  gfx::SetPort(win::GetWindowPort(window));
  // From here on messages to the window reach this class, including the close message sent when
  // the notebook cannot be made.
  SetWindowClassProc(window, DataWindClass);
  WStateData* s = WindowStatePtr(window);
  s->undoRecord = nullptr;
  MakeEditLine(window);

  Handle notebook = nullptr;
  int16_t index = -1;
  if (message == kMsgNew) {
    if (!NewNoteBook(window)) {
      SendWindowMessage(window, kMsgClose, 0);
      return 0;
    }
    // The view state is read after NewNoteBook, as the notebook handle is taken from there.
    SheetViewState view{};
    ReadViewState(window, &view);
    notebook = view.notebook;
    index = AddNewDoc(window, notebook);
    WindowStatePtr(window)->docIndex = index;
    SetRowRange(window, kNewRowRange);
    SwitchToDoc(index);
    if (DocListEntry* e = DocEntryAt(index)) e->flags |= kDocUntitled;
    NoteBookRec* nb = NoteBookPtr(notebook);
    nb->sheetState = WindowStateOf(window);
    DeleteHandle(nb->colorList);
    // Cleared as well as deleted, because FreeNotebookContents frees this field at closing and
    // must not meet the old handle.
    NoteBookPtr(notebook)->colorList = nullptr;
    NoteBookPtr(notebook)->flags |= kNotebookMadeNew;
    SetupColorTable();
    CallDataSheet(&DataSheetServices::createChartData, notebook);
    if (currentPrefs && (*currentPrefs)->version >= kFirstAttribPrefs)
      std::memcpy(&WindowStatePtr(window)->rulers, &(*currentPrefs)->rulers, sizeof(RulerRec));
  } else {
    notebook = CallDataSheet(&DataSheetServices::loadedNoteBook);
    if (!NoteBookPtr(notebook)) {
      SendWindowMessage(window, kMsgClose, 0);
      return 0;
    }
    SheetViewState view{};
    ReadViewState(window, &view);
    // In this branch the notebook exists before the window's view state knows it, so the handle is
    // written there before the document is added and made current.
    view.notebook = notebook;
    WriteViewState(window, view);
    index = AddNewDoc(window, notebook);
    WindowStatePtr(window)->docIndex = index;
    SwitchToDoc(index);
    if (DocListEntry* e = DocEntryAt(index)) e->flags &= uint16_t(~kDocUntitled);
    RepairOpenedNotebook(window, notebook, int16_t(object), p);
  }
  NoteBookRec* nb = NoteBookPtr(notebook);
  MakeNewSerialNumber(nb->serial);
  // Fetched again after MakeNewSerialNumber, which was handed a pointer into the notebook's
  // memory.
  nb = NoteBookPtr(notebook);
  nb->lastPageId = nb->lastDataSheetId = nb->lastTemplateId = -1;
  nb->kept200 = 0;
  nb->outlinerId = GetOutlinerID(notebook);
  nb->splitRecord = nullptr;
  CallDataSheet(&DataSheetServices::installDragHandlers, window, true);
  NoteBookPtr(notebook)->sheetState = WindowStateOf(window);
  s = WindowStatePtr(window);
  // The flag and the inset come before CalcSheetLooks, and that comes before the size message,
  // because SizeStructure places the edit line from the resulting active rectangle.
  s->flags |= kDataViewFlag;
  s->topInset = kContentOriginV;  // the edit line sits above the content origin
  CalcSheetLooks(window);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  SetNotebookTitle(notebook);
  WindowStatePtr(window)->flags |= kMadeFlags;
  nb = NoteBookPtr(notebook);
  // An ID other than -1 is not enough: if it leads to no drawing, the master template is made as
  // well.
  if (nb->defaultBackgroundId == -1 || !IDtoPDrawHandle(notebook, nb->defaultBackgroundId, nullptr))
    MakeMasterTemplate();
  if (stOpeningDoc) {
    // The first data sheet in notebook order is shown; -1 stands for none found. A notebook
    // without data sheets shows its last selected page instead, if it has one.
    int16_t first = -1;
    nb = NoteBookPtr(notebook);
    for (int16_t i = 0; i < nb->sheetCount && first < 0; ++i)
      if (IsDataSheet(SheetAtIndex(notebook, i))) first = SheetAtIndex(notebook, i)->id;
    if (first >= 0)
      DisplaySheet(window, first, 0);
    else if (SetLastSelectedPageID(notebook))
      DisplaySheet(window, NoteBookPtr(notebook)->lastPageId, -1);
    stOpeningDoc = false;
  }
  // Size and place are settled before the window is shown, so the user does not see it jump.
  SetDocWindowSize(message == kMsgNew);
  FixupBackgroundLinks();
  if (CallDataSheet(&DataSheetServices::checkAllLinks)) CallDataSheet(&DataSheetServices::updateAll);
  win::ShowWindow(window);
  win::SelectWindow(window);
  SendWindowMessage(window, kMsgActivate, 0);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  // Building a new document can mark it as changed. The mark is taken off here, after those steps,
  // so an untouched new document does not count as edited.
  if (message == kMsgNew) SetDirty(0);
  ColorEnvirons(window);
  return 1;
}

// Frees the drawings first, then the sheets, then the notebook's own lists. The notebook handle
// itself is left to CloseProc.
void FreeNotebookContents(WindowRef window, Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  int16_t drawings = nb->drawingCount;
  // Index 0 is taken on each pass because drawings are removed as the loop goes and the rest move
  // up. The count is read beforehand, and the loop ends early if no drawing is left.
  for (int16_t k = 0; k < drawings; ++k) {
    DrawingRec* d = DrawingAtIndex(notebook, 0);
    if (!d) break;
    int16_t id = d->id;
    // A drawing shown in this window, or one whose own window is already
    // gone, still holds its table and records: they are freed here.
    if (d->window == window || !d->window || !win::IsValidWindow(WindowRef(d->window))) {
      // The handles are copied out before anything is deleted, as d points into the notebook's
      // list and may not hold after these calls.
      Handle table = d->table, info = d->otherInfo, state = d->state;
      DeleteDrawingTable(window, table);
      DeleteHandle(info);
      if (HasWindowState(d)) {
        // The window must not go on pointing at a state record about to be freed. CloseProc puts
        // the sheet's own state back afterwards.
        if (win::GetWRefCon(window) == state.ref) win::SetWRefCon(window, 0);
        DeleteHandle(state);
      }
      RemoveDrawWindow(notebook, id);
    } else {
      // A drawing with a living window of its own is taken down by its window class.
      QPSendMessage(S().drawWindClass, kMsgTrash, d->window, 0);
      // If the same drawing still stands first after that message it is removed here; comparing
      // the ID keeps the next drawing from being removed in its place.
      if (DrawingAtIndex(notebook, 0) && DrawingAtIndex(notebook, 0)->id == id) RemoveDrawWindow(notebook, id);
    }
  }
  nb = NoteBookPtr(notebook);
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    SheetRec* s = SheetAtIndex(notebook, i);
    if ((s->flags & kSheetSorter) && S().sorterClass) QPSendMessage(S().sorterClass, kMsgClose, window, 0);
    // The sorter's close message can change the notebook, so the sheet record is looked up again
    // before its handles are freed.
    s = SheetAtIndex(notebook, i);
    DeleteHandle(s->optional);
    DeleteHandle(s->data);
    DeleteHandle(s->extra);
  }
  nb = NoteBookPtr(notebook);
  if (HasDataSheet(&DataSheetServices::deleteChartList) && nb->chartList) {
    CallDataSheet(&DataSheetServices::deleteChartList, nb->chartList);
    // The service has freed the list, so the field is emptied and the loop below does not free it
    // a second time.
    NoteBookPtr(notebook)->chartList = Handle();
    nb = NoteBookPtr(notebook);
  }
  // The handles are all copied into the list before the first is deleted, so the loop does not
  // read the notebook record while it frees.
  for (Handle h : {Handle(nb->gatherList), Handle(nb->chartList), Handle(nb->oldDrawPrint), Handle(nb->oldSheetPrint),
                   Handle(nb->kept162[0]), Handle(nb->kept162[1]), Handle(nb->kept162[2]), Handle(nb->calcList),
                   Handle(nb->drawings), Handle(nb->colorTable), Handle(nb->colorList), Handle(nb->userColorValues),
                   Handle(nb->userSpotColors), Handle(nb->importLinks), Handle(nb->runTimeHandle),
                   Handle(nb->kept202), Handle(nb->splitRecord), Handle(nb->chartInfoList), Handle(nb->liveDataLinks),
                   Handle(nb->printHeader), Handle(nb->fontTable), Handle(nb->sheetPrintSettings),
                   Handle(nb->sheetPageFormat), Handle(nb->drawPrintSettings), Handle(nb->drawPageFormat)})
    DeleteHandle(h);
  Handle eps = NoteBookPtr(notebook)->epsPdfData;
  if (IsValidHdl(eps) && mem::GetSize(eps) >= 4) {
    uint32_t count;
    std::memcpy(&count, *eps, 4);
    // The table holds a count in its first four bytes and references from byte 16 on. The size
    // limits the loop as well as the count: a table of 24 bytes yields two references even if the
    // count says five.
    for (uint32_t i = 0; 16 + 4 * (i + 1) <= uint32_t(mem::GetSize(eps)) && i < count; ++i) {
      uint32_t ref;
      std::memcpy(&ref, *eps + 16 + 4 * i, 4);
      DeleteHandle(Handle(ref));
    }
  }
  // The table goes last, as the loop reads the references out of it.
  DeleteHandle(eps);
}

// The window being closed. Freeing the notebook asks the sorter to let go
// of its pictures with a close message, and the sorter, when it is the view
// in front, passes a close on to this class: that one is already under way
// and is not begun again on a notebook half freed.
WindowRef closingWindow = 0;

int32_t CloseProc(WindowRef window) {
  // Answers the nested close as done without touching anything.
  if (window && window == closingWindow) return 1;
  closingWindow = window;
  CallWindowKit(&WindowKitServices::hideToolPalette);
  if (D().templateToolClass) QPSendMessage(D().templateToolClass, kMsgHide, window, 0);
  if (D().tempApplicClass) QPSendMessage(D().tempApplicClass, kMsgHide, window, 0);
  // Notebook and document index are looked up while the window and its notebook still exist;
  // TossDocument needs the index after both are gone.
  Handle notebook = GetNoteBookForQPWindow(window);
  int16_t index = GetDocumentIndexForQPDocWindow(window);
  if (NoteBookPtr(notebook)) {
    // Saved before the contents are freed, because the notebook record is deleted before the state
    // is needed again.
    Handle sheetState = NoteBookPtr(notebook)->sheetState;
    FreeNotebookContents(window, notebook);
    drawWindDeleted = 0;
    // Freeing the drawings may have left the window with a different state or none. Putting the
    // sheet's state back lets the code below find it and free it.
    if (win::GetWRefCon(window) != sheetState.ref) win::SetWRefCon(window, sheetState.ref);
    DeleteHandle(notebook);
  }
  CallDataSheet(&DataSheetServices::installDragHandlers, window, false);
  // The last notebook leaves the data sheet's menu bar, whichever view of it
  // (a page, the slides) was in front: no notebook is there for the others.
  if (index >= 0 && NextDocIndex(-1) == index && NextDocIndex(index) < 0 &&
      HasWindowKit(&WindowKitServices::setMenuBar) &&
      GetWindowClassProc(window) != DataWindClass) {
    // The class is switched first, so that the window already counts as a data window when the
    // menu bar is set for it.
    SetWindowClassProc(window, DataWindClass);
    CallWindowKit(&WindowKitServices::setMenuBar, window);
  }
  // The controls go first, while the window and its state are whole. The state is then detached
  // from the window before it is deleted, so the window does not refer to freed memory while it is
  // being disposed of.
  ctl::DisposeWindowControls(window);
  Handle state = WindowState(window);
  win::SetWRefCon(window, 0);
  DeleteHandle(state);
  DisposeOfAWindow(window);
  TossDocument(index);
  gOut = gSorterList = nullptr;
  CallWindowKit(&WindowKitServices::setCurrentChartID, -1);
  CallWindowKit(&WindowKitServices::hideToolPalette);
  // Reset only at the very end, so that closes arriving during the work are still caught and a
  // later window can be closed.
  closingWindow = 0;
  return 1;
}

// Shared by the screen and printing. On paper the scroll window's own drawing, the edit line's
// frame and the controls are left out, while the two rule lines and the sheet's contents are drawn
// in both cases.
int32_t DrawProc(WindowRef window) {
  if (!IAmPrinting) ScrollWindClass(kMsgDraw, window, 0);
  WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  if (s->topInset > 2) {
    Rect bounds = gfx::GetPortBounds(win::GetWindowPort(window));
    int right = ((s->flags & kDataViewFlag) ? s->contentRect.right : bounds.right) + 15;
    int left = std::max(0, s->leftInset - 1);
    gfx::PenNormal();
    gfx::RGBForeColor(RGBblack);
    // Two lines just above the content origin: with a top inset of 36 they lie at 35 and 34.
    for (int dy : {1, 2}) {
      gfx::MoveTo(left, s->topInset - dy);
      gfx::LineTo(right, s->topInset - dy);
    }
  }
  if (!IAmPrinting) {
    if (EditLine(window)) {
      gfx::PenNormal();
      gfx::FrameRect(GetEditorRect(window));
    }
    ctl::DrawControls(window);
  }
  DrawContents(window);
  CleanupDrawing();
  return 1;
}

int32_t ActivateProc(WindowRef window, int16_t message) {
  // A window without a notebook, such as one whose opening failed, has nothing to activate.
  if (!window || !GetNoteBookForQPWindow(window)) return 0;
  ScrollWindClass(message, window, 0);
  gfx::SetPort(win::GetWindowPort(window));
  if (message == kMsgActivate) ScrollWindClass(kMsgInvalidateControls, window, 0);
  // The selection is invalidated on activation and deactivation alike.
  InvalSelection(window);
  if (message == kMsgActivate) {
    CallWindowKit(&WindowKitServices::hideShowLibraries, 0);
    CallWindowKit(&WindowKitServices::hideToolPalette);
  }
  return 1;
}

// Lets the scroll window lay itself out first, since the edit line's place is worked out from the
// active rectangle.
int32_t SizeStructure(WindowRef window) {
  ScrollWindClass(kMsgSizeStructure, window, 0);
  if (!IsSplit(window)) {
    ControlRef split = 0;
    if (ctl::GetControlByID(window, kSplitControl, &split) == ctl::kNoErr) ctl::HideControl(split);
  }
  WStateData* s = WindowStatePtr(window);
  ControlRef edit = EditLine(window);
  if (!s || !edit) return 1;
  // With the active rectangle's top at 51 and a header of 15, the box runs from 3 to 31; the inset
  // of 6 then leaves the control from 9 to 25. GetEditorRect is what DrawProc frames around it.
  int16_t top = int16_t(s->activeRect.top - s->topHeader - 33);
  Rect r{top, int16_t(s->leftInset + 3), int16_t(top + 28), int16_t(s->activeRect.right + 12)};
  gfx::InsetRect(&r, kEditLineInset, kEditLineInset);
  ctl::SetControlBounds(edit, r);
  return 1;
}

// Tries the edit line first, then the grid with its labels. Inside the grid a column boundary
// comes before the corner box, and that before the cells, so a drag is not mistaken for a
// selection.
int32_t ClickProc(WindowRef window, WindowClickParams* click) {
  WStateData* s = WindowStatePtr(window);
  if (s && click) {
    Point where = click->where;
    ControlRef edit = EditLine(window);
    Rect editBounds = edit ? ctl::GetControlBounds(edit) : Rect{0, 0, 0, 0};
    Rect withLabels;
    GetActiveRect(window, &withLabels, 1);
    if (edit && gfx::PtInRect(where, editBounds)) {
      ctl::HandleControlClick(edit, where, click->modifiers, 0);
    } else if (gfx::PtInRect(where, withLabels)) {
      Rect corner = CornerBox(s);
      Rect narrowed = corner;
      // Only the middle of the corner is kept free of boundary drags. A corner of 15 by 15 leaves
      // 7 by 7 in the middle; its rim can still take hold of a boundary.
      gfx::InsetRect(&narrowed, kCornerSlop, kCornerSlop);
      int16_t line = gfx::PtInRect(where, narrowed) ? 0 : IsCursorOnLine(window, where);
      if (line) {
        // Dragging a boundary does not store or drop a pending entry, as the current cell stays
        // the same.
        TrackColWidth(window, where, line);
        SetDirty(1);
      } else if (gfx::PtInRect(where, corner)) {
        // The corner box selects the whole sheet.
        if (StoreOrGiveUpPending(window)) SelectAll(window);
      } else if (StoreOrGiveUpPending(window)) {
        // Reached only after the pending entry was stored or given up, because the selection moves
        // the current cell and the edit line is then loaded from the new one.
        CellSelection(window, click);
        MoveCellToEdit(window);
      }
      // Whatever was clicked in the grid, the keys go on to the edit line.
      if (edit && ctl::GetKeyboardFocus(window) != edit) ctl::SetKeyboardFocus(window, edit, ctl::kEditTextPart);
    }
  }
  // The clip is opened again whichever branch ran, so that later drawing is not cut off.
  gfx::ClipRect(wideOpen);
  return 1;
}

// Over a column boundary the cursor is the column-width cursor, elsewhere
// the arrow.
int32_t MouseMovedProc(WindowRef window, intptr_t globalPoint) {
  // An inactive window leaves the cursor alone. The parameter is a pointer to the point in global
  // coordinates, not the point itself.
  if (!window || !win::IsWindowActive(window) || !globalPoint) return 1;
  Point global;
  std::memcpy(&global, reinterpret_cast<const void*>(globalPoint), sizeof global);
  // The pointer can move while other code is drawing, so the port in use is remembered and put
  // back at the end.
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Point local = win::GlobalToLocal(window, global);
  Rect port = gfx::GetPortBounds(win::GetWindowPort(window));
  WStateData* s = WindowStatePtr(window);
  // The corner box is left out as a whole, so the width cursor does not appear there.
  bool onLine = s && gfx::PtInRect(local, port) && !gfx::PtInRect(local, CornerBox(s)) && IsCursorOnLine(window, local);
  // The arrow is set first and replaced over a boundary, so leaving the boundary brings the arrow
  // back without remembering the last cursor.
  Stop_Watch(ev::kThemeArrowCursor);
  if (onLine) ev::SetCursorResource(kColumnWidthCursor);
  gfx::SetPort(saved);
  return 1;
}

// Turns the scroll request into a distance and moves the cells by it. One direction usually stays
// 0; only the thumb can fill both.
int32_t ScrollProc(WindowRef window, WindowScrollParams* request) {
  const WStateData* s = WindowStatePtr(window);
  if (!request || !s) return 1;
  // The cells scroll, and the steps widen the area by the header strip that
  // moves with them. The area is drawn again whole: the copied bits left the
  // part column at the right edge behind, out of step with its neighbours.
  Rect area = s->activeRect;
  int16_t dv = 0, dh = 0;
  switch (request->direction) {
    case kScrollLineUp:
    case kScrollLineDown:
    case kScrollPageUp:
    case kScrollPageDown: DScrollUpDown(request, &area, &dv); break;
    case kScrollThumb: DScrollThumb(request, &area, &dh, &dv); break;
    // Directions not named above are taken as horizontal ones.
    default: DScrollRightLeft(request, &area, &dh); break;
  }
  ScrollTheWindow(window, &area, Point{dv, dh}, true);
  gfx::ClipRect(wideOpen);
  return 1;
}

int32_t CheckProc(const SheetCommandRecord* command) {
  if (!command) return 0;
  switch (command->command) {
    default: return CheckDataMenus(command->command);
  }
}

int32_t GetAttribProc(AttribChangeRec* out) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !out) return 1;
  out->text.font = sheet->font;
  // A stored size of 0 is reported as 12.
  out->text.size = sheet->size ? sheet->size : 12;
  out->text.style = sheet->style;
  out->text.alignment = sheet->justification;
  out->text.color = uint8_t(sheet->textColor);
  tCell cell{};
  // The current cell's own alignment replaces the sheet's, if the cell can be read; otherwise the
  // sheet's value set above stands.
  if (CellGet(sheet->data, &cell, sheet->currentRow, sheet->currentColumn) == 0) out->text.alignment = cell.alignment;
  return 1;
}

// The measures are computed anew before the size message, because SizeStructure reads them to
// place the edit line. The area passed in is the one from before the change.
void Relayout(WindowRef window, const Rect& area) {
  CalcSheetLooks(window);
  win::InvalWindowRect(window, area);
  SendWindowMessage(window, kMsgSizeStructure, 0);
}

// Applies the requested attributes one after another, so a single record may change several.
// Justification and format go to the selected cells; font, size, style and color belong to the
// sheet as a whole.
int32_t SetAttribProc(WindowRef window, const AttribChangeRec* change) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !change) return 1;
  Rect area;
  GetActiveRect(window, &area, 1);
  gfx::SetPort(win::GetWindowPort(window));
  SetDirty(1);
  // The last undo step is closed before the first change is made.
  CommitUndo(window);
  // Everything is changed only when both high bits are set; with one alone, just the attributes
  // named in the low part count. The style-set bit lies outside that part and is added separately.
  uint32_t mask = ((change->changeMask & 0x40000000) && (change->changeMask & 0x00400000)) ? kAttribEverything
                                                                                : (change->changeMask & 0x1FFF08);
  mask |= change->changeMask & kAttribStyleSet;
  uint8_t style = change->text.style & 0x7F;
  if (mask & kAttribJustification) {
    ChangeCellJust(window, change->text.alignment);
    InvalSelection(window);
  }
  if (mask & kAttribFont) {
    CurrentDataSheet()->font = change->text.font;
    Relayout(window, area);
  }
  if (mask & (kAttribSize | kAttribSizeBy)) {
    // The size is added as a signed byte.
    int32_t size = (mask & kAttribSizeBy) ? int8_t(change->text.size) : change->text.size;
    if (mask & kAttribSizeBy) size += int16_t(CurrentDataSheet()->size);
    // A size out of range is brought to the nearer limit with a beep and still applied.
    if (size < kSmallestSheetSize || size > kLargestSheetSize) {
      size = std::clamp<int32_t>(size, kSmallestSheetSize, kLargestSheetSize);
      ev::SysBeep(1);
    }
    CurrentDataSheet()->size = uint8_t(size);
    Relayout(window, area);
  }
  // The changes above may have moved the sheet's record, so it is fetched again.
  sheet = CurrentDataSheet();
  // Style set, or bits together with plain, replaces the style. Bits alone toggle: a sheet with
  // style 3 given style 1 ends up with 2. Plain alone clears it.
  bool styleChanged = true;
  if (mask & kAttribStyleSet)
    sheet->style = style;
  else if ((mask & kAttribStyleBits) && (mask & kAttribPlain))
    sheet->style = style;
  else if (mask & kAttribStyleBits)
    sheet->style ^= style;
  else if (mask & kAttribPlain)
    sheet->style = 0;
  else
    styleChanged = false;
  if (styleChanged) win::InvalWindowRect(window, area);
  if (mask & kAttribColor) {
    CurrentDataSheet()->textColor = uint8_t(change->text.color);
    win::InvalWindowRect(window, area);
  }
  if (mask & kAttribFormat) {
    // The format code travels in the text's further field and the locale in the shadow's further
    // field of the same record.
    ChangeCellFormat(window, uint16_t(change->text.further), change->text.shadow.further);
    InvalSelection(window);
  }
  return 1;
}

// Brings the data view to the front of the window, possibly after another view used it. Header
// sizes, inset and class are therefore set again and not taken as left.
int32_t InProc(WindowRef window) {
  SetWindowClassProc(window, DataWindClass);
  WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  Rect bounds = gfx::GetPortBounds(win::GetWindowPort(window));
  bounds.left = int16_t(bounds.left + s->leftInset);
  gfx::SetPort(win::GetWindowPort(window));
  if (IsSplit(window)) {
    // In a split window only the strips of 15 at the right and bottom edges are redrawn, and the
    // cells too if DataWindowDirty was set meanwhile.
    win::InvalWindowRect(window, Rect{bounds.top, int16_t(bounds.right - 15), bounds.bottom, bounds.right});
    win::InvalWindowRect(window, Rect{int16_t(bounds.bottom - 15), bounds.left, bounds.bottom, bounds.right});
    if (DataWindowDirty) win::InvalWindowRect(window, s->contentRect);
  } else {
    win::InvalWindowRect(window, bounds);
  }
  DataWindowDirty = false;
  // These fields go in before CalcSheetLooks, which works out the layout for the data view.
  s->topInset = kContentOriginV;
  s->topHeader = s->leftHeader = 15;
  s->scrollAreaV = 0;
  CalcSheetLooks(window);
  if (ControlRef edit = EditLine(window)) {
    ctl::ActivateControl(edit);
    ctl::ShowControl(edit);
    ctl::SetKeyboardFocus(window, edit, ctl::kEditTextPart);
  }
  WindowStatePtr(window)->flags |= kDataViewFlag;
  SendWindowMessage(window, kMsgSizeStructure, 0);
  // The edit line was emptied when the view was left, so it is filled again from the current cell.
  MoveCellToEdit(window);
  gfx::ClipRect(bounds);
  CallWindowKit(&WindowKitServices::setMenuBar, window);
  CallDataSheet(&DataSheetServices::installToolbar, window, "datatoolbar");
  CallDataSheet(&DataSheetServices::setupImportBits);
  SetScrollButton(window);
  CallWindowKit(&WindowKitServices::hideShowLibraries, 0);
  CallDataSheet(&DataSheetServices::drawMessageText);
  if (!IsSplit(window)) {
    ControlRef split = 0;
    if (ctl::GetControlByID(window, kSplitControl, &split) == ctl::kNoErr) ctl::HideControl(split);
  }
  SetNotebookTitle(GetCurrentNoteBook());
  return 1;
}

// Leaves the data view for the one described by next; a null next means that no view follows.
int32_t OutProc(WindowRef window, const ViewOutParams* next) {
  // Must come before the edit line is emptied below, as the entry is read from there.
  StorePending(window);
  if (ControlRef edit = EditLine(window)) {
    ctl::ClearKeyboardFocus(window);
    ctl::SetEditText(edit, "");
    // In a split window the edit line stays on screen, emptied and without the focus.
    if (!IsSplit(window)) {
      ctl::DeactivateControl(edit);
      ctl::HideControl(edit);
    }
  }
  if (WStateData* s = WindowStatePtr(window)) s->flags &= ~kDataViewFlag;
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  // Going to the outliner, to the sorter, to an item with a negative sign or to nothing counts as
  // leaving the data; only then is the append window put away.
  bool leavesData = !next || (nb && (next->id == nb->outlinerId || next->id == nb->sorterId)) || (next && next->sign < 0);
  if (leavesData) CallDataSheet(&DataSheetServices::tossAppendWind);
  CommitUndo(window);
  SheetRec* sheet = CurrentDataSheet();
  // Charts are brought up to date on leaving if the preferences ask for it, but not while a
  // document is still being opened.
  if (!stOpeningDoc && sheet && currentPrefs && ((*currentPrefs)->flags & kAutoChartUpdate))
    CallDataSheet(&DataSheetServices::calcAutoUpdate, sheet->id);
  return 1;
}

int32_t BeforeSaveProc(WindowRef window) {
  ClassProc proc = GetWindowClassProc(window);
  if (proc == DataWindClass) {
    // An entry still in the edit line is part of what the user saves.
    if (StorePending(window)) MoveCellToEdit(window);
    SaveCurrentSheet(window);
    return 1;
  }
  // Text and outliner windows answer 1 with nothing to store here; other classes answer 0. A class
  // that is not installed must not match, hence the test before the comparison.
  return (S().textWindClass && proc == S().textWindClass) || (S().outlinerClass && proc == S().outlinerClass) ? 1 : 0;
}

// The data view's command buttons are enabled as their menu commands are:
// the shell's checks decide (plot, update, format, column formula, sort,
// transpose, series).
int32_t CheckButtonProc(WindowRef window, const SheetButton* button) {
  if (!button) return 0;
  switch (button->id) {
    // This button needs only a window; no menu check is asked.
    case 10241: return window ? 1 : 0;
    case 10242: case 10250: case 10254: case 10255: case 10256: case 10257: case 10258:
      return CallDataSheet(&DataSheetServices::shellCommandCheck, button->id);
    default: return DefaultCheckButton(window, button);
  }
}

int32_t PrintSheet(WindowRef window, QPPrintInfo* job) {
  // The pending entry is stored first, so that the printed sheet includes it.
  if (StorePending(window)) MoveCellToEdit(window);
  return DataPrintProc(window, job);
}

}  // namespace

// The object is the window for most messages, but kMsgNewOpened carries the file version there,
// which is why NewProc gets the raw value. What the parameter points to depends on the message, so
// a sender must pass the record type cast to here.
int32_t DataWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgNew:
    case kMsgNewOpened: return NewProc(int16_t(message), object, reinterpret_cast<NewWindowParams*>(parameter));
    case kMsgClose: return CloseProc(window);
    case kMsgDraw: return DrawProc(window);
    case kMsgActivate:
    case kMsgDeactivate: return ActivateProc(window, int16_t(message));
    case kMsgSizeStructure: return SizeStructure(window);
    case kMsgContentClick: return ClickProc(window, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgScroll: return ScrollProc(window, reinterpret_cast<WindowScrollParams*>(parameter));
    case kMsgIdle: return 0;
    // The result goes back to the sender: 0 means that the edit line should carry out the command.
    case kMsgMenuCommand: return DoDataMenus(reinterpret_cast<const DataMenuCommand*>(parameter));
    case kMsgMenuCheck: return CheckProc(reinterpret_cast<const SheetCommandRecord*>(parameter));
    case kMsgSetAttrib: return SetAttribProc(window, reinterpret_cast<const AttribChangeRec*>(parameter));
    case kMsgGetAttrib: return GetAttribProc(reinterpret_cast<AttribChangeRec*>(parameter));
    case kMsgWrite: return CallDataSheet(&DataSheetServices::notebookToFile, parameter);
    case kMsgRead: return CallDataSheet(&DataSheetServices::fileToNotebook, parameter);
    case kMsgGetFiling: GetFilingProc(reinterpret_cast<FileRec*>(parameter)); return 1;
    case kMsgPrint: return PrintSheet(window, reinterpret_cast<QPPrintInfo*>(parameter));
    case kMsgIn: return InProc(window);
    case kMsgOut: return OutProc(window, reinterpret_cast<const ViewOutParams*>(parameter));
    case kMsgBeforeSave: return BeforeSaveProc(window);
    case kMsgCheckButton: return CheckButtonProc(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgDoButton: return DefaultDoButton(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgMouseMoved: return MouseMovedProc(window, parameter);
    case kMsgNextView: return CallDataSheet(&DataSheetServices::gotoDrawView, window);
    case kMsgPreviousView: return CallDataSheet(&DataSheetServices::gotoSorterView, window);
    default: return ScrollWindClass(message, object, parameter);
  }
}

namespace {

constexpr int16_t kStaggerStep = 22;

// A new document window, once constrained to the screen, steps down and
// right while another shown document window has its content at the same
// place, so that each new window leaves the ones before it in sight (back
// at the first place once half the area is used up); its frame is then
// made to end inside the area, as moving it down may have pushed it out.
void PlaceNewWindow(WindowRef window, const Rect& area) {
  Rect port = win::GetWindowPortBounds(window);
  auto taken = [&](Point p) {
    // Only visible document windows other than this one count, and only an exact match of the top
    // left corner makes a place taken.
    for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) {
      if (w == window || !win::IsWindowVisible(w) || win::GetWindowClass(w) != win::kDocumentWindowClass) continue;
      Rect other = win::GetWindowPortBounds(w);
      if (other.top == p.v && other.left == p.h) return true;
    }
    return false;
  };
  Point p{port.top, port.left};
  // With windows at top 40, left 0 and at 62, 22, a new one starting at 40, 0 lands at 84, 44. The
  // walk must end: in an area 800 high and wide enough, 18 steps reach 396, and the next, at 418,
  // passes half the height and falls back to the start.
  while (taken(p)) {
    p.v = int16_t(p.v + kStaggerStep);
    p.h = int16_t(p.h + kStaggerStep);
    if (p.v - port.top > (area.bottom - area.top) / 2 || p.h - port.left > (area.right - area.left) / 2) {
      p = Point{port.top, port.left};
      break;
    }
  }
  Rect frame;
  // If the frame cannot be read, the content rectangle stands in for it, and the fit is then
  // reckoned without the title bar and borders.
  if (win::GetWindowBounds(window, win::kStructureRgn, &frame) != 0) frame = port;
  int32_t dv = p.v - port.top, dh = p.h - port.left;
  // Only the overhang is taken off. Content 600 high whose frame ends at 780 and moves down by 44
  // reaches 824; in an area ending at 800 that is 24 too far, so 576 remain.
  int32_t height = port.bottom - port.top - std::max<int32_t>(0, frame.bottom + dv - area.bottom);
  int32_t width = port.right - port.left - std::max<int32_t>(0, frame.right + dh - area.right);
  // A window that neither moves nor shrinks is left alone and gets no size message.
  if (!dv && !dh && height == port.bottom - port.top && width == port.right - port.left) return;
  // At least 100 is kept each way, even if the frame then reaches past the area.
  win::SizeWindow(window, std::max<int32_t>(width, 100), std::max<int32_t>(height, 100), true);
  win::MoveWindow(window, p.h, p.v, false);
  SendWindowMessage(window, kMsgSizeStructure, 0);
}

}  // namespace

// A new document is sized to its page and then placed; an opened one keeps its size and is only
// kept on the screen. Works on the current document window, so SwitchToDoc must have run before.
void SetDocWindowSize(bool isNew) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return;
  Rect bounds;
  if (isNew) {
    QPGetAvailableWindowPositioningBounds(win::GetMainScreen(), window, &bounds);
    // The ratio packs numerator and denominator into two 16-bit halves: 0x00030002 is 3 to 2. A
    // half that is zero or negative makes the ratio 1 to 1, which also rules out a division by
    // zero.
    uint32_t ratio = nb->pageSize.ratio;
    int32_t num = int16_t(ratio >> 16), den = int16_t(ratio & 0xFFFF);
    if (num <= 0 || den <= 0) num = den = 1;
    // The page measure is scaled and divided by 256: 153600 at 1 to 1 gives 600. The product is
    // formed in 64 bits, as it can pass the 32-bit range.
    int32_t height = int32_t(int64_t(nb->pageSize.pageHeight) * num / den / 256);
    int32_t width = int32_t(int64_t(nb->pageSize.pageWidth) * num / den / 256);
    // The available area wins over the page, so a large page yields a window that ends at the
    // area's edge.
    int32_t bottom = std::min<int32_t>(bounds.top + height + 18, bounds.bottom);
    int32_t right = std::min<int32_t>(bounds.left + width + 18, bounds.right);
    win::SizeWindow(window, right - bounds.left, bottom - bounds.top - 1, true);
    win::MoveWindow(window, bounds.left, bounds.top, false);
    SendWindowMessage(window, kMsgSizeStructure, 0);
  }
  win::ConstrainWindowToScreen(window);
  // Placed after the screen constraint, so that the comparison with other windows uses the
  // position the window really has.
  if (isNew) PlaceNewWindow(window, bounds);
}

void GetFilingProc(FileRec* file) {
  if (!file) return;
  static const uint32_t kOpens[] = {0x51505536, 0x51505034, 0x51505033, 0x51505044, 0x51506C74,
                                    0x51505244, 0x42494E41, 0x51505537, 0x54455854};
  file->creator = 0x51504D37;   // 'QPM7'
  file->fileType = 0x51505537;  // 'QPU7'
  // The count here and the loop's limit both have to match the length of kOpens, and slot 9 is
  // taken by the entry after the loop. A longer list means changing all of them together.
  file->typeCount = 9;
  for (int i = 0; i < 9; ++i) file->typeList[i] = kOpens[i];
  file->typeList[9] = 0x54434854;  // 'TCHT'
  file->formatFlags = 70;
}

namespace {

// Another program's chart request on the clipboard, seen at resume.
bool TakeExternalRequest() { return CheckQPRH() != 0; }

}  // namespace

// Registers two callbacks: one that turns cells into text, and one that looks for a request from
// another program. Code that needs either finds it only after this has run.
void InstallDataWindow() {
  SetCellToTextProc(CellsToText);
  SetExternalRequestProc(TakeExternalRequest);
}
