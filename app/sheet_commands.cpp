// The data-sheet and sheet commands (see sheet_commands.h).
#include "app/sheet_commands.h"

#include <cstring>
#include <string>

#include "app/chart_menu.h"
#include "foundation/chart_kinds.h"
#include "docfiles/template_file.h"
#include "platform/memory/owned_handle.h"
#include "templates/template_view.h"
#include "app/drawing_object_commands.h"
#include "app/shell_kit_hooks.h"
#include "app/slide_commands.h"
#include "app/sort_dialog.h"
#include "outline/outline_data.h"
#include "presentation/sorter_class.h"
#include "presentation/outliner_class.h"
#include "app/sorter_hookup.h"
#include "app/view_commands.h"
#include "drawing/tools/name_dialog.h"
#include "outline/outline_pages.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/data_dirt.h"
#include "chart/objects/chart_updating.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/tools/number_format_dialog.h"
#include "drawkit/attrib_change.h"
#include "drawkit/element_table.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_undo.h"
#include "sheet/structure_edits.h"
#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "formula/column_formulas.h"
#include "io/import_links.h"
#include "prefs/prefs_file.h"
#include "foundation/handles.h"
#include "ui/dialogs/formula_dialog.h"
#include "ui/windows/root_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

// Runs the menu commands that work on sheets: links, inserting and deleting, series direction,
// recalculation, formats, names, sorting, formulas and adding sheets. A check function returns 1
// to enable its item and may set its title or mark; the matching Do function tests its own
// conditions again before it acts. The sheet is looked up afresh from the front window and the
// current notebook, and looked up again after steps such as dialogs. Commands that edit cells
// usually commit the pending undo first, then change the sheet, invalidate the active area and
// mark the document dirty. LinkID carries state from a check to its command, and the three submenu
// variables are filled by SetupSheetSubMenu.
MenuRef gLayoutSubMenu = 0;
MenuRef gDataSheetsSubMenu = 0;
MenuRef gChartSheetsSubMenu = 0;

namespace {

// Both are zero-based, so a sheet has 32000 rows and 256 columns. A selection that runs from 0 to
// one of these limits counts as whole columns or whole rows.
constexpr int16_t kLastRow = 31999, kLastColumn = 255;
// One bit holds the direction: set means series in columns, clear means series in rows.
constexpr uint32_t kSeriesInColumns = 0x40;
constexpr int16_t kWholeSheetUndo = 17;
constexpr int16_t kFormulaUndo = 15;

// The current sheet of a data window in front, else null.
SheetRec* NotebookSheet() {
  WindowRef w = GetCurrentDocumentWindow();
  return w && IsDataWindow(w) ? CurrentSheet(GetCurrentNoteBook()) : nullptr;
}

// Whole columns are recognized by their rows: rows 0 to 31999 with columns 2 to 4 is three whole
// columns. With the entire sheet selected, this test and WholeRows are both true.
bool WholeColumns(const SheetRec* s) { return s->selTop == 0 && s->selBottom == kLastRow; }
bool WholeRows(const SheetRec* s) { return s->selLeft == 0 && s->selRight == kLastColumn; }

void TitleItem(MenuRef menu, MenuCommand command, int16_t title, int16_t list = kInsertDeleteTitles) {
  MenuRef found = 0;
  MenuItemIndex item = 0;
  // A menu without the command is left alone.
  if (!menus::GetIndMenuItemWithCommandID(menu, command, 1, &found, &item)) return;
  unsigned char text[256];
  QPGetIndString(text, list, title);
  // The string starts with its length byte, so the text begins at text + 1. An empty string leaves
  // the item's present title in place.
  if (text[0]) menus::SetMenuItemText(found, item, std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

// Enabled over whole rows (which win) or whole columns; titled in every case.
int16_t SpaceCheck(MenuRef menu, MenuCommand command, int16_t none, int16_t rows, int16_t columns) {
  const SheetRec* s = NotebookSheet();
  int16_t title = none;
  if (s && WholeRows(s)) title = rows;
  else if (s && WholeColumns(s)) title = columns;
  TitleItem(menu, command, title);
  // The item is enabled exactly when a title other than none was chosen, so the three title
  // numbers passed in must differ. Rows 4 to 6 across columns 0 to 255 give the rows title and 1;
  // a block of a few cells gives the none title and 0.
  return title == none ? 0 : 1;
}

// Names are 64 bytes, a length byte and up to 63 characters. The cap keeps a larger length byte,
// say 70, from reading past the field.
std::string NameOf(const uint8_t* name) {
  return std::string(reinterpret_cast<const char*>(name + 1), name[0] > 63 ? 63 : name[0]);
}

// The notebook's data and text sheets; the outliner and the sorter are
// sheets of the notebook too, but never its last data.
int16_t DataAndTextSheets(Handle notebook) {
  int16_t n = 0;
  // The loop ends at the first index for which SheetAtIndex returns null; a sheet with either flag
  // is passed over.
  for (int16_t i = 0; const SheetRec* s = SheetAtIndex(notebook, i); i++)
    if (!(s->flags & (kSheetSorter | kSheetOutliner))) n++;
  return n;
}

bool IsSplit(WindowRef w) { return SendWindowMessage(w, kMsgCheckForSplit, 0) != 0; }

}  // namespace

// The shared condition of the transpose and recalculation items: a data window in front that has a
// current sheet.
int16_t AlwaysNotebook(MenuRef, MenuCommand) { return NotebookSheet() ? 1 : 0; }

namespace {
int16_t LinkID = kLinkTitleNone;  // the link item's title as last checked
}

// Besides titling the item, this records in LinkID whether the sheet has a link. LinkItemDo acts
// only on that record, so the check has to run before the command.
int16_t LinkItemCheck(MenuRef menu, MenuCommand command) {
  const SheetRec* s = NotebookSheet();
  LinkID = s && HasLink(s->id) ? kLinkTitleLink : kLinkTitleNone;
  TitleItem(menu, command, LinkID, kLinkTitles);
  return LinkID == kLinkTitleLink ? 1 : 0;
}

int16_t LinkItemDo(MenuCommand) {
  if (!GetCurrentDocumentWindow()) return 1;
  const SheetRec* s = NotebookSheet();
  if (LinkID != kLinkTitleLink || !s) return 1;
  // With the option key down the links of all sheets go, otherwise only the link of the current
  // sheet.
  if (OptKey()) DeleteAllLinks();
  else DeleteLink(s->id);
  // The reset makes a second call do nothing until a check has found a link again.
  LinkID = kLinkTitleNone;
  SetDirty(1);
  return 1;
}

int16_t InsertItemCheck(MenuRef menu, MenuCommand command) {
  return SpaceCheck(menu, command, kInsertTitle, kInsertRowsTitle, kInsertColumnsTitle);
}

int16_t DeleteItemCheck(MenuRef menu, MenuCommand command) {
  return SpaceCheck(menu, command, kDeleteTitle, kDeleteRowsTitle, kDeleteColumnsTitle);
}

int16_t TransposeItemCheck(MenuRef menu, MenuCommand command) { return AlwaysNotebook(menu, command); }

int16_t SeriesItemCheck(MenuRef, MenuCommand) {
  const SheetRec* s = NotebookSheet();
  if (!s) return 0;
  const bool columns = (s->flags & kSeriesInColumns) != 0;
  // Both marks are derived from the same bit, so one of the two items is checked and the other is
  // not.
  menus::SetMenuCommandMark(0, FourCC("SINC"), columns ? menus::kCheckMark : menus::kNoMark);
  menus::SetMenuCommandMark(0, FourCC("SINR"), columns ? menus::kNoMark : menus::kCheckMark);
  menus::SetMenuCommandMark(0, FourCC("DSSB"), menus::kNoMark);
  return 1;
}

int16_t RecalcCheck(MenuRef menu, MenuCommand command) { return AlwaysNotebook(menu, command); }

// Selecting the entire sheet passes too, since only the rows of the selection are tested.
int16_t ColumnSelected(MenuRef, MenuCommand) {
  const SheetRec* s = NotebookSheet();
  return s && WholeColumns(s) ? 1 : 0;
}

int16_t FormatItemCheck(MenuRef, MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!w) return 0;
  if (IsDataWindow(w)) return 1;
  if (!IsDrawingWindow(w)) return 0;
  Handle info = WindowOtherInfo(w);
  // The size is tested before the cast, so that a shorter information block is never read as
  // OtherDrawData. CellFormatItemDo relies on this test for its own cast.
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return 0;
  return reinterpret_cast<const OtherDrawData*>(*info)->selectedChartId >= 0 ? 1 : 0;
}

int16_t CellFormatItemDo(MenuCommand command) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!w || !FormatItemCheck(0, command)) return 1;
  // The earlier undo is committed before the dialog opens, so it is closed even if the dialog is
  // then cancelled.
  CommitUndo(w);
  uint16_t format = 0;
  uint32_t locale = 0;
  if (IsDataWindow(w)) {
    format = GetCurCellFormat();
    locale = GetCurCellLCID();
  } else if (Handle info = WindowOtherInfo(w)) {
    // In a drawing window the dialog starts from the text attributes of the selection; the same
    // two fields carry the answer back below.
    const TextElement& text = reinterpret_cast<const OtherDrawData*>(*info)->selectionText;
    format = uint16_t(text.further);
    locale = text.shadow.further;
  }
  if (!FormatDialog(&format, &locale)) return 1;
  Show_Watch();
  AttribChangeRec r{};
  r.window = w;
  r.fromCommand = 1;
  r.changeMask = 0x40100000;
  // The cast keeps the 16 bits as they are: a format of 40000 is stored as -25536, and uint16_t
  // turns it back into 40000 when it is read.
  r.text.further = int16_t(format);
  r.text.shadow.further = locale;
  SendWindowMessage(w, kMsgSetAttrib, reinterpret_cast<intptr_t>(&r));
  return 1;
}

// Compares the current sheet's cells byte by byte with the copy in the window's undo record: 0 if
// they are identical, 1 if not. Anything that prevents the comparison, such as a missing undo
// record or an empty copy, also gives 1, so doubt counts as a change.
int16_t DataChanged() {
  WindowRef w = GetCurrentDocumentWindow();
  const WStateData* state = w ? WindowStatePtr(w) : nullptr;
  const SheetRec* s = CurrentSheet(GetCurrentNoteBook());
  if (!state || !s || !state->undoRecord) return 1;
  UndoRecord head;
  std::memcpy(&head, *state->undoRecord, sizeof head);
  Handle copy(head.data);
  Handle cells = s->data;
  if (!copy || !mem::IsHandle(copy) || mem::GetSize(copy) == 0 || !cells) return 1;
  const int32_t size = mem::GetSize(cells);
  // The sizes are compared first, so memcmp runs only over two blocks of equal length. Cells of
  // 200 bytes against a copy of 180 count as changed at once.
  return size == mem::GetSize(copy) && std::memcmp(*cells, *copy, size_t(size)) == 0 ? 0 : 1;
}

int16_t DeleteSheetItemCheck(MenuRef, MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!w || !notebook) return 0;
  const bool split = IsSplit(w);
  ASheetToken token;
  GetFrontSheet(w, &token);
  const NoteBookRec* nb = NoteBookPtr(notebook);
  switch (token.kind) {
    // In an unsplit window a drawing can go at any time; in a split one another drawing sheet must
    // be found first.
    case kTokenDrawing: return !split || FindAnotherDrawSheet(&token) ? 1 : 0;
    // The notebook's default background cannot be deleted.
    case kTokenBackground: return token.id != nb->defaultBackgroundId ? 1 : 0;
    case kTokenDataSheet:
    // Three data and text sheets are enough to delete one in an unsplit window (3 > 2), but a
    // split window needs four (3 > 3 fails).
    case kTokenTextSheet: return DataAndTextSheets(notebook) > (split ? 3 : 2) ? 1 : 0;
    case kTokenTemplate: return nb->drawingCount >= 1 ? 1 : 0;
    // The selected slides go; the last one never does.
    case kTokenSorter: return sorter::CurrentSlide() >= 0 && sorter::SlideCount() > 1 ? 1 : 0;
    default: return 0;  // the outliner
  }
}

// The organization chart kind: its data is the outline.

int16_t AppendDataItemCheck(MenuRef, MenuCommand) {
  // ChartMenuCheck is called for its effect on ChartID, which is read again below. With a chart
  // already known the call is skipped.
  if (!ChartID) ChartMenuCheck();
  WindowRef w = GetCurrentDocumentWindow();
  return w && IsDrawingWindow(w) && ChartID && !AppendingData ? 1 : 0;
}

int16_t AppendDataItemDo(MenuCommand command) {
  if (!AppendDataItemCheck(0, command)) return 0;
  WindowRef w = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  if (!WindowOtherInfo(w) || !nb) return 0;
  if (SelectedChartKind() == kOrgKind) {
    // An organization chart's data is the outline of its page.
    const int16_t page = nb->lastPageId;
    // The page id was put in a local before this call, so the outliner is set to that page
    // whatever showing the outliner does to lastPageId.
    DisplaySheet(w, nb->outlinerId, 0);
    SetOutlinerToPage(page);
    return 1;
  }
  AppendData(ChartID, w, 0, Handle(), 1);
  return 1;
}

// Accepts the three groups of windows that TitleSheetDo can name: data windows, drawing or
// background windows, and sorter windows.
int16_t TitleSheetCheck(MenuRef, MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!w) return 0;
  return IsDataWindow(w) || DrawOrBackwindow(w) || IsSorterTypeWindow(w) ? 1 : 0;
}

int16_t TitleSheetDo(MenuCommand command) {
  WindowRef w = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!w || !notebook) return 1;
  if (IsSorterTypeWindow(w)) return NameSlideDo(command);
  unsigned char name[64] = {0};
  ASheetToken token;
  GetFrontSheet(w, &token);
  if (IsDataWindow(w)) {
    SheetRec* s = CurrentSheet(notebook);
    if (!s) return 1;
    std::memcpy(name, s->name, sizeof name);
    if (!NameDialog(kNameDialog, name, sizeof name)) return 1;
    // The sheet is looked up again because the pointer from before the dialog may no longer be
    // good. The copy takes all 64 bytes, length byte included.
    if ((s = CurrentSheet(notebook))) std::memcpy(s->name, name, sizeof name);
  } else if (DrawOrBackwindow(w)) {
    DrawingRec* d = nullptr;
    if (!IDtoPDrawHandle(notebook, token.id, &d) || !d) return 1;
    std::memcpy(name, d->name, sizeof name);
    if (!NameDialog(kNameDialog, name, sizeof name)) return 1;
    // The drawing is also found anew by its id after the dialog; if it cannot be found, the name
    // is dropped.
    if (!IDtoPDrawHandle(notebook, token.id, &d) || !d) return 1;
    std::memcpy(d->name, name, sizeof name);
  } else {
    return 1;
  }
  SendWindowMessage(w, kMsgScrollAreaDraw, 0);
  if (token.kind == kTokenTemplate) RefreshTemplatePalette(1);
  SetDirty(1);
  return 1;
}

int16_t SortItemDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  SheetRec* s = NotebookSheet();
  if (!s) return 0;
  // Text still being edited has to reach its cell before the undo copy is taken and the rows are
  // sorted, or the sort would work on the old content.
  if (MoveEditToCell(w) == 0) UpdateCurrentCell(w);
  CommitUndo(w);
  // If the undo copy cannot be made, the user decides whether to sort without it. CommitUndo
  // follows either answer, and a refusal returns 0 with the cells untouched.
  if (!SaveRectUndo(w, nullptr, kWholeSheetUndo)) {
    const bool goOn = YesNoAlert(kSortNoUndoAsk, "");
    CommitUndo(w);
    if (!goOn) return 0;
  }
  s = CurrentSheet(GetCurrentNoteBook());
  const CellRect selection{s->selTop, s->selLeft, s->selBottom, s->selRight};
  const int16_t sheet = s->id;
  // Only a sort that ran changes the sheet: a cancel or a dialog that could
  // not be made leaves it, and its charts, as they were.
  if (SortCells(s->data, &selection) != kSortDone) {
    CommitUndo(w);  // nothing changed: nothing to undo
    return 1;
  }
  Rect active;
  GetActiveRect(w, &active, 1);
  win::InvalWindowRect(w, active);
  // After the sort the current cell may hold another value, so the edit field is loaded again from
  // it.
  MoveCellToEdit(w);
  // Only the selected columns are reported as changed. The bounds and the sheet id were copied
  // before the sort, so s is not needed any more.
  NewDirt(sheet, selection.left, selection.right);
  SetDirty(1);
  return 1;
}

int16_t InsertItemDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!NotebookSheet()) return 0;
  CommitUndo(w);
  // InsertSpace reports its own errors; a refusal leaves the notebook as it was.
  if (InsertSpace(w)) SetDirty(1);
  return 1;
}

int16_t DeleteItemDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!NotebookSheet()) return 0;
  CommitUndo(w);
  // DeleteSpace reports success as 0, the reverse of InsertSpace, where a nonzero result means the
  // sheet was changed.
  if (DeleteSpace(w) == 0) SetDirty(1);
  return 1;
}

int16_t TransposeItemDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!NotebookSheet()) return 0;
  // Nonzero means that nothing is to be followed up: the command counts as handled and the charts
  // are not recalculated.
  if (Transpose(w) != 0) return 1;
  if (SheetRec* s = CurrentSheet(GetCurrentNoteBook())) s->flags &= ~uint32_t(kSheetEditDirty);
  DoAutoChartRecalc();
  return 1;
}

int16_t SeriesItemDo(MenuCommand command) {
  SheetRec* s = NotebookSheet();
  if (!s) return 0;
  // Any command other than SINC selects rows. Only this one bit changes, so the sheet's other
  // flags stay as they are.
  if (command == FourCC("SINC")) s->flags |= kSeriesInColumns;
  else s->flags &= ~kSeriesInColumns;
  return 1;
}

int16_t RecalcAfterSheetChange() {
  const bool automatic = currentPrefs && ((*currentPrefs)->flags & kPrefsAutoChartRecalc);
  // With the preference off, or no data window in front, the formulas are skipped, but
  // DoAutoChartRecalc is still called and gives the result. The formulas run first, so that the
  // charts see the new cell values.
  if (SheetRec* s = automatic ? NotebookSheet() : nullptr) {
    WindowRef w = GetCurrentDocumentWindow();
    DoASheetOfFormulas(s->id);
    Rect active;
    GetActiveRect(w, &active, 1);
    win::InvalWindowRect(w, active);
  }
  return DoAutoChartRecalc();
}

// Runs the sheet's formulas on request, whatever the automatic recalculation preference says.
int16_t RecalcDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  SheetRec* s = NotebookSheet();
  if (!s) return 0;
  DoASheetOfFormulas(s->id);
  Rect active;
  GetActiveRect(w, &active, 1);
  win::InvalWindowRect(w, active);
  return 1;
}

int16_t FormulaItemDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const SheetRec* s = NotebookSheet();
  if (!s) return 0;
  const int16_t column = s->selLeft;
  CommitUndo(w);
  // Restoring needs two parts: the undo record keeps the cells, and this clone keeps the
  // notebook's list of column formulas. Unless it is released below, the clone is deleted when the
  // function returns.
  mem::OwnedHandle keptFormulas(nullptr, &DeleteHandle);
  bool undoable = SaveRectUndo(w, nullptr, kFormulaUndo) != 0;
  if (undoable) {
    Handle formulas = NoteBookPtr(notebook)->calcList;
    keptFormulas.Reset(formulas ? CloneHandle(formulas) : nullptr);
    // A notebook with no formula list can still be restored, to null; only a failed clone of an
    // existing list rules out the undo.
    if (formulas && !keptFormulas) undoable = false;
  }
  if (!undoable) OKAlert(kFormulaNoUndo);
  ASheetToken front;
  GetFrontSheet(w, &front);
  bool changed;
  // A true result means the dialog was accepted: the new formulas stay, and the undo record is
  // left uncommitted.
  if (FuncDialog(front.id, column)) {
    changed = DataChanged() != 0;
  } else if (undoable) {
    // Cancelled: the cells and the column formulas go back as they were.
    changed = DataChanged() != 0;
    // DataChanged has to be asked before this, because it compares with the undo record that
    // DoUndo and CommitUndo use up.
    if (changed) DoUndo(w);
    CommitUndo(w);
    NoteBookRec* nb = NoteBookPtr(notebook);
    Handle current = nb->calcList;
    // The notebook takes over the clone, and the list the dialog worked on is deleted. If there
    // was no list before, calcList goes back to null and a list made meanwhile is deleted; if both
    // are null, nothing is deleted.
    nb->calcList = keptFormulas.Release();
    if (current != nb->calcList) DeleteHandle(current);
  } else {
    // Cancelled without a saved state: nothing can be put back, so the sheet is treated as
    // changed.
    changed = true;
  }
  if (changed) {
    Rect active;
    GetActiveRect(w, &active, 1);
    win::InvalWindowRect(w, active);
    SetDirty(1);
  }
  return 1;
}

int16_t DeleteSheetItemDo(MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!w || !notebook) return 1;
  QPSendMessage(DataWindClass, kMsgBeforeSave, w, 0);
  ASheetToken token;
  GetFrontSheet(w, &token);
  switch (token.kind) {
    case kTokenDrawing: {
      // A page that has an outline entry (a slide) goes with its entry, so
      // that the outline and the slides never name a page that is gone.
      const int16_t index = sorter::FindTitleItem(token.id);
      // A negative index means the page has no outline entry; it is then deleted directly as a
      // sheet.
      if (const OutlineItemRec* item = index >= 0 ? OutlineItemAt(gOut, index) : nullptr) {
        OutlinerDelete request{int16_t(item->itemID), 0};
        return int16_t(QPSendMessage(OutlinerClass, kMsgDelete, intptr_t(w), reinterpret_cast<intptr_t>(&request)));
      }
      return DeleteAnySheetID(token.id, nullptr, token.kind);
    }
    case kTokenSorter:
      DeleteSorterItems(w);
      return 1;
    case kTokenBackground:
    case kTokenTemplate: {
      DrawingRec* d = nullptr;
      if (!IDtoPDrawHandle(notebook, token.id, &d) || !d) return 1;
      // The temporary string from NameOf lives until the whole condition is evaluated, so its
      // c_str() is good for the length of the alert.
      if (YesNoAlert(kDeleteSheetAsk, NameOf(d->name).c_str())) return DeleteAnySheetID(token.id, nullptr, token.kind);
      return 1;
    }
    case kTokenDataSheet:
    case kTokenTextSheet: {
      // The test covers columns 0 to 255, so a chart that uses any column of the sheet blocks the
      // deletion before the user is asked.
      if (ChartColumnCheck(token.id, 0, kLastColumn)) {
        OKAlert(kSheetFeedsCharts);
        return 1;
      }
      const SheetRec* s = SheetToPtr(notebook, token.id);
      if (s && YesNoAlert(kDeleteSheetAsk, NameOf(s->name).c_str()))
        return DeleteAnySheetID(token.id, nullptr, token.kind);
      return 1;
    }
    default: return 1;
  }
}

namespace {

int16_t AddASheet(bool text) {
  WindowRef w = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!w || !NoteBookPtr(notebook)) return 0;
  int16_t id = AddSheet(w, notebook, text ? kAddTextSheet : kAddDataSheet);
  // A negative id means that no sheet was made; nothing is displayed or marked dirty then.
  if (id < 0) return 0;
  DisplaySheet(w, id, 1);
  SetDirty(1);
  return 1;
}

}  // namespace

int16_t AddSheetDo(int16_t text) {
  const SheetRec* front = CurrentSheet(GetCurrentNoteBook());
  // A text sheet is made only if the caller asks for one and the current sheet is itself a text
  // sheet. AddSheetDo(1) over a data sheet therefore adds a data sheet, while AddTXSheetDo makes a
  // text sheet in either case.
  return AddASheet(text && front && (front->flags & kSheetText));
}

int16_t AddTXSheetDo(int16_t) { return AddASheet(true); }

int16_t NewDataSheetDo(MenuCommand) { return ChooseNewSheet(kMenuKindData); }

int16_t NewChartSheetDo(MenuCommand) { return ChooseNewSheet(kMenuKindPage); }

int16_t LayoutsMenuGoTo(int16_t kind, int16_t item, int16_t itemCount) {
  // Items 2 and 3 of the layout menu are commands and not layouts: 2 calls DoTemplates(1), 3 calls
  // DoTemplates(0). These positions must agree with the menu that BuildASheetMenu makes and with
  // the item disabled in SetupSheetSubMenu.
  if (kind == kMenuKindTemplate && (item == 2 || item == 3) && NoteBookPtr(GetCurrentNoteBook()))
    return DoTemplates(item == 2 ? 1 : 0);
  return TemplateMenuGoTo(kind, item, itemCount);
}

int16_t SetupSheetSubMenu(MenuRef menu, MenuCommand command) {
  MenuRef* global = command == FourCC("DSHS") ? &gDataSheetsSubMenu
                  : command == FourCC("CSHS") ? &gChartSheetsSubMenu
                  : command == FourCC("LYOM") ? &gLayoutSubMenu : nullptr;
  if (!global) return 0;
  // The page kind is the fallthrough for CSHS; any unknown command has already returned 0 above.
  const int16_t kind = command == FourCC("DSHS") ? kMenuKindData
                     : command == FourCC("LYOM") ? kMenuKindTemplate : kMenuKindPage;
  MenuRef in = 0;
  MenuItemIndex item = 0;
  // If the menu lacks the command, the stored submenu is left unchanged and the result depends
  // only on whether a document window is open.
  if (!menus::GetIndMenuItemWithCommandID(menu, command, 1, &in, &item)) return GetCurrentDocumentWindow() ? 1 : 0;
  MenuRef submenu = menus::GetMenuItemHierarchicalMenu(in, item);
  *global = submenu;
  // Without a notebook there is nothing to list or make.
  if (!GetCurrentDocumentWindow() || !NoteBookPtr(GetCurrentNoteBook())) return 0;
  // The submenu is rebuilt at each check, so it follows sheets that were added, renamed or deleted
  // since the last one.
  if (submenu) BuildASheetMenu(kind, submenu, 1);
  // Saving a template file needs something to save.
  if (submenu && kind == kMenuKindTemplate && !AnyTemplatesToSave()) menus::DisableMenuItem(submenu, 3);
  return 1;
}
