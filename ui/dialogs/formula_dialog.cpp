// The formula entry dialog (see formula_dialog.h).
#include "ui/dialogs/formula_dialog.h"
#include "platform/memory/owned_handle.h"

#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/column_formulas.h"
#include "formula/compiler.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "formula/formula_text.h"
#include "formula/user_functions.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/windows/root_window.h"

// Runs the modal dialog in which a column's formula is typed, calculated and stored.
// OpenFuncDialog sets the target sheet and column and the globals below, which nearly every other
// function reads, so it must come first and only one such dialog can be open at a time. Typing,
// list double-clicks and the insert buttons put text in the pane and raise editIsDirty;
// CalcFormulaText compiles, executes and stores that text. SetUpEditText goes the other way, from
// formula code back to text. The sheet popup changes only which sheet's columns are listed, not
// the target.
int16_t targetSheetIndex = 0;
// Nonzero when the pane may differ from the stored formula. While it is 0, CalcFormulaText reports
// success without reading the pane, so code that changes the text on the user's behalf must raise
// it.
int16_t editIsDirty = 0;
// 0 whenever no formula dialog is open; CloseFuncDialog and EditCommandHandler rely on that.
WindowRef theWindow = 0;
DialogItemListH dialogHandle;
// What FuncDialog returns. It starts at 0 and only OK sets it, so leaving the modal loop in
// another way reports no commit.
int16_t g_commit = 0;

namespace {

// List rows count from 1 and columns from 0, so rows 1 to 255 stand for columns 0 to 254.
constexpr int16_t kColumnRows = 255;
constexpr int16_t kUndoStrings = 1000;
constexpr int32_t kNotHandled = ev::kEventNotHandledErr;

FormulaDialogLabels gLabels{};

ControlRef TextPane() {
  // Looked up afresh on each call, so after CloseFuncDialog has cleared the item's control no
  // caller gets a stale one.
  DialogItem* it = ItemOf(dialogHandle, kFDText);
  return it ? it->control : ControlRef(0);
}

void SetItemText(DialogItemListH list, int16_t item, const std::string& utf8) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !it->control) return;
  ctl::SetControlTitle(it->control, utf8);
  win::InvalWindowRect((*list)->window, ctl::GetControlBounds(it->control));
}

std::string ListString(int16_t list, int16_t item) {
  unsigned char text[256];
  QPGetIndString(text, list, item);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string Token(int16_t token) {
  char text[256] = {0};
  CatUTF8TokenString(text, sizeof text, token);
  return text;
}

std::string ColumnLabel(int16_t column) {
  // Zeroed first, so a label entry that writes nothing yields an empty string.
  char text[256] = {0};
  CallEntry(gLabels, &FormulaDialogLabels::columnLabel, column, text);
  return text;
}

// Replaces item 4's selection with UTF-8 text and marks the text changed.
void InsertText(const std::string& utf8) {
  ControlRef pane = TextPane();
  if (!pane) return;
  mUPSetEncodedText(pane, utf8.data(), int32_t(utf8.size()), kTextEncodingUTF8);
  // Text inserted here doesn't pass through EditFilterProc, so the flag has to be raised by hand.
  editIsDirty = 1;
}

// The whole of item 4 as UTF-8.
std::string PaneText() {
  std::u16string units;
  if (mUPGetCFStringText(TextPane(), &units) != ev::kNoErr) return std::string();
  std::string utf8;
  // The length is wanted in bytes: five UTF-16 units are passed as 10.
  enc::Convert(reinterpret_cast<const char*>(units.data()), units.size() * 2, enc::Encoding::kUTF16LE,
               enc::Encoding::kUTF8, &utf8);
  return utf8;
}

void SetPaneText(const std::string& utf8) {
  ControlRef pane = TextPane();
  if (!pane) return;
  std::string units;
  if (!utf8.empty() && !enc::Convert(utf8.data(), utf8.size(), enc::Encoding::kUTF8, enc::Encoding::kUTF16LE, &units))
    units.clear();
  // Selecting everything makes the next call replace the whole text; the caret then goes to the
  // start. editIsDirty is not touched here, because its caller SetUpEditText decides it.
  mUPSelectAll(pane);
  mUPSetText(pane, reinterpret_cast<const char16_t*>(units.data()), int32_t(units.size()));
  mUPSetSelection(pane, 0, 0);
}

void SetCaption() {
  SetItemText(dialogHandle, kFDCaption, ListString(kFormulaDialogStrings, 2) + " " + ColumnLabel(targetColumn));
}

void InvalidateSheet() {
  WindowRef doc = GetCurrentDocumentWindow();
  if (!doc) return;
  Rect active;
  GetActiveRect(doc, &active, 0);
  win::InvalWindowRect(doc, active);
}

// The sheet chosen in item 6 (its notebook index), or -1.
int16_t ChosenSheetIndex() {
  DialogItem* it = ItemOf(dialogHandle, kFDSheets);
  if (!it || !it->control) return -1;
  // The popup's value is a position among the data sheets only, counted from 1, while the
  // notebook's index also counts other sheets. BuildSheetMenu adds its items in the same order,
  // which keeps this conversion right.
  return NthDataPageIndex(int16_t(ctl::GetControlValue(it->control)));
}

void SmallInterfaceFont() {
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(IntlSmallFontSize());
}

// Typed characters reach the filter before the pane; a refused one goes no
// further.
OSStatus EditKeyHandler(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  if (ev::GetEventClass(event) == ev::kClassTextInput) {  // an input method's text goes on to the pane
    EditAfterProc();
    return kNotHandled;
  }
  // If the character can't be read it stays 0, which EditFilterProc refuses, so the event stops
  // here.
  char ch = 0;
  ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  return EditFilterProc(ch) ? kNotHandled : ev::kNoErr;
}

// Edit commands that change the pane's text other than by typing.
OSStatus EditCommandHandler(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  ev::Command cmd{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof cmd, nullptr, &cmd) !=
      ev::kNoErr)
    return kNotHandled;
  // The handler sits on the window, so commands also arrive while something else has the focus;
  // those don't concern the formula text.
  if (!theWindow || ctl::GetKeyboardFocus(theWindow) != TextPane()) return kNotHandled;
  switch (cmd.commandID) {
    // Copy is absent because it leaves the text as it is. The flag goes up before the pane acts,
    // so a paste that changes nothing still counts as an edit; the command itself is always passed
    // on.
    case ev::Code("past"): case ev::Code("cut "): case ev::Code("clea"): case ev::Code("undo"):
    case ev::Code("redo"):
      EditAfterProc();
      break;
    default: break;
  }
  return kNotHandled;
}

void AttachProcedures(DialogItemListH list) {
  struct { int16_t item; ItemClickProc proc; } const table[] = {
      {kFDOK, OKClickHandler},      {kFDCancel, CancelClickHandler}, {kFDSheets, SheetPopupProc},
      {kFDCalculate, CalcNowProc},  {kFDPrevious, DestLeftProc},     {kFDNext, DestRightProc},
  };
  for (const auto& entry : table)
    if (DialogItem* it = ItemOf(list, entry.item)) it->clickProc = procs::RefOf(entry.proc);
  // Each item from the first operator to the end of the list becomes a button that inserts its own
  // title, so an item added at the end of the dialog gets this behaviour too.
  for (int16_t item = kFDFirstOperator; item <= (*list)->itemCount; item++)
    ItemOf(list, item)->clickProc = procs::RefOf(InsertButtonProc);
}

// Runs the calculation for the buttons that store; true when it succeeded.
bool Calculated() { return CalcFormulaText(1) == 0; }

}  // namespace

void SetFormulaDialogLabels(const FormulaDialogLabels* labels) { gLabels = labels ? *labels : FormulaDialogLabels{}; }
const FormulaDialogLabels& FormulaDialogLabelsNow() { return gLabels; }

// --- the sheets -----------------------------------------------------------------------------

int16_t NthDataPageIndex(int16_t n) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || n < 1) return -1;
  // Counts only data sheets. With data, other, data in the notebook, n = 2 gives index 2; n = 3
  // runs off the end and gives -1.
  for (int16_t i = 0, seen = 0; i < nb->sheetCount; i++)
    if (SheetRec* sheet = SheetAtIndex(notebook, i))
      if (IsDataSheet(sheet) && ++seen == n) return i;
  return -1;
}

int16_t BuildSheetMenu(DialogItemListH list, int16_t sheetID) {
  // The old menu goes first, because the new one takes the same ID and DisposeSheetMenu finds its
  // menu by that ID.
  DisposeSheetMenu();
  MenuRef menu = menus::NewMenu(kSheetMenuID, "");
  if (!menu) return 1;
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  // The first item is the answer when sheetID is not among the data sheets.
  int16_t position = 1;
  for (int16_t i = 0, count = 0; nb && i < nb->sheetCount; i++) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (!sheet || !IsDataSheet(sheet)) continue;
    int n = sheet->name[0] < 63 ? sheet->name[0] : 63;
    menus::AppendMenuItem(menu, std::string(reinterpret_cast<const char*>(sheet->name + 1), size_t(n)));
    ++count;
    // With data sheets of IDs 4, 7 and 9, looking for 7 gives position 2.
    if (sheet->id == sheetID) position = count;
  }
  // Being in the menu list is what lets DisposeSheetMenu find the menu again with GetMenuHandle.
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  if (DialogItem* it = ItemOf(list, kFDSheets)) {
    if (it->control) {
      ctl::SetControlMenu(it->control, menu);
      ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
    }
  }
  return position;
}

void DisposeSheetMenu() {
  if (MenuRef menu = menus::GetMenuHandle(kSheetMenuID)) {
    // The control lets go of the menu before it is disposed, so it never holds a reference to a
    // freed menu.
    if (DialogItem* it = ItemOf(dialogHandle, kFDSheets))
      if (it->control) ctl::SetControlMenu(it->control, 0);
    menus::DeleteMenu(kSheetMenuID);
    menus::DisposeMenu(menu);
  }
}

void ConvertFromUTF8ToOldStyleString(unsigned char* text, TextEncoding encoding, int16_t bufferSize) {
  if (!text || bufferSize < 2) return;
  enc::Encoding to = encoding == kTextEncodingMacJapanese ? enc::Encoding::kMacJapanese : enc::Encoding::kMacRoman;
  std::string converted;
  // The conversion works in place on a Pascal string; when it fails the text keeps its UTF-8
  // bytes.
  if (!enc::FromUTF8(std::string(reinterpret_cast<const char*>(text + 1), text[0]), to, &converted)) return;
  // bufferSize includes the length byte: a 64-byte buffer keeps at most 63 converted bytes. The
  // cap of 255 below is the most a length byte can express.
  size_t n = converted.size() < size_t(bufferSize - 1) ? converted.size() : size_t(bufferSize - 1);
  if (n > 255) n = 255;
  std::memcpy(text + 1, converted.data(), n);
  text[0] = uint8_t(n);
}

// --- the lists ---------------------------------------------------------------------------------

int16_t InitListers(DialogItemListH list) {
  if (ListerHandle columns = ListerOfItem(list, kFDColumns)) {
    (*columns)->rowProc = procs::RefOf(DrawColumnN);
    (*columns)->clickProc = procs::RefOf(QColClick);
    SetListerSize(columns, kColumnRows);
  }
  int16_t strings = StringCount(kFunctionListStrings);
  if (ListerHandle functions = ListerOfItem(list, kFDFunctions)) {
    (*functions)->rowProc = procs::RefOf(DrawFunctionN);
    (*functions)->clickProc = procs::RefOf(QFunctionClick);
    // The strings come in pairs, name then description: row 3 uses string 5 as its name and string
    // 6 as its description, so 120 strings make 60 rows.
    SetListerSize(functions, int16_t(strings / 2));
  }
  return strings ? 0 : 2000;
}

void DrawColumnN(ListerHandle lister, int16_t row) {
  // The label entry counts columns from 0, so row 1 asks for column 0; the title entry below takes
  // the row as it is and the sheet counted from 1.
  std::string text = ColumnLabel(int16_t(row - 1));
  char title[256] = {0};
  int16_t sheet = ChosenSheetIndex();
  if (sheet >= 0 && CallEntry(gLabels, &FormulaDialogLabels::titleLabel, int16_t(sheet + 1), false, row, title))
    text += " " + Token(tokenLeftParen) + " " + title + " " + Token(tokenRightParen);
  // The length must fit the single length byte of the Pascal string.
  if (text.size() > 255) text.resize(255);
  unsigned char p[256];
  p[0] = uint8_t(text.size());
  std::memcpy(p + 1, text.data(), text.size());
  SmallInterfaceFont();
  DrawListerText(lister, p, row);
}

void QColClick(ListerHandle lister, int16_t row) {
  // A single click inserts nothing.
  if (!((*lister)->flags & kListerDoubleClick)) return;
  int16_t sheetIndex = ChosenSheetIndex();
  SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), sheetIndex);
  std::string label = ColumnLabel(int16_t(row - 1));
  // A column of the target sheet needs no sheet name, so its bare label is inserted; the same is
  // done when no sheet can be found. Other sheets get the keyword, a space, the quoted sheet name,
  // the colon token and the label.
  if (!sheet || sheet->id == targetSheetID) {
    InsertText(label);
    return;
  }
  if (LoadFormulaKeywords() != 0) return;
  char keyword[256] = {0};
  GetKeyString(&formulaKeyControl, keyword, 1);
  // The name goes into the formula as the compiler reads sheet names: in the
  // program's text encoding, inserted as such.
  unsigned char name[64];
  // A copy, because the conversion overwrites its input and the sheet's own name must stay as it
  // is.
  std::memcpy(name, sheet->name, sizeof name);
  if (name[0] > 63) name[0] = 63;
  TextEncoding encoding = IsKanjiVersion() ? kTextEncodingMacJapanese : kTextEncodingMacRoman;
  ConvertFromUTF8ToOldStyleString(name, encoding, sizeof name);
  std::string encoded = std::string(keyword) + " \"" + std::string(reinterpret_cast<char*>(name + 1), name[0]) + "\"";
  std::string colon = Token(tokenColon), tail;
  // Converted separately so that it matches the encoding of the name it is joined to.
  enc::FromUTF8(colon + label, encoding == kTextEncodingMacJapanese ? enc::Encoding::kMacJapanese
                                                                    : enc::Encoding::kMacRoman, &tail);
  encoded += tail;
  // InsertText would hand these bytes over as UTF-8, so the pane is called directly and the flag
  // raised here.
  if (ControlRef pane = TextPane()) mUPSetEncodedText(pane, encoded.data(), int32_t(encoded.size()), kApplicationEncoding);
  editIsDirty = 1;
}

void DrawFunctionN(ListerHandle lister, int16_t row) {
  unsigned char text[256];
  QPGetIndString(text, kFunctionListStrings, int16_t(2 * row - 1));
  SmallInterfaceFont();
  DrawListerText(lister, text, row);
}

void QFunctionClick(ListerHandle lister, int16_t row) {
  // A single click shows the description; a double click goes on to insert the name.
  if (!((*lister)->flags & kListerDoubleClick)) {
    SetItemText(dialogHandle, kFDDescription, ListString(kFunctionListStrings, int16_t(2 * row)));
    return;
  }
  std::string text = ListString(kFunctionListStrings, int16_t(2 * row - 1));
  if (text.empty() || text[0] == ' ') return;  // a heading
  InsertText(text);
  ControlRef pane = TextPane();
  int32_t start = 0, end = 0;
  // With no selection the caret moves back one character, so after inserting a text that ends in a
  // closing parenthesis it stands just inside it. At position 0 there is nothing to step over.
  if (pane && mUPGetSelection(pane, &start, &end) == ev::kNoErr && start == end && start > 0)
    mUPSetSelection(pane, start - 1, start - 1);
}

// --- the text -----------------------------------------------------------------------------------

int16_t SetUpEditText(Handle code) {
  editIsDirty = 0;
  // Without code the target column's formula is fetched and deleted again on return. Code that is
  // passed in remains the caller's and is not freed here.
  const mem::OwnedHandle fetched(code ? Handle(nullptr) : GetColumnFormula(targetSheetID, targetColumn), &DeleteHandle);
  Handle shown = code ? code : fetched.Get();
  if (DialogItem* it = ItemOf(dialogHandle, kFDText)) win::InvalWindowRect(theWindow, it->rect);
  std::string text;
  if (shown) {
    // The pane shows text rebuilt from the code, not the characters once typed; with no code or a
    // failed rebuild it is emptied.
    if (const mem::OwnedHandle rebuilt{ReconstructFormulaText(shown, nullptr, 0, 0), &DeleteHandle})
      text.assign(*rebuilt.Get(), size_t(mem::GetSize(rebuilt.Get())));
  }
  SetPaneText(text);
  if (code && IsValidHdl(hFormulaMessage)) {
    const FormulaMessage* report = reinterpret_cast<const FormulaMessage*>(*hFormulaMessage);
    // A report about another column or sheet leaves the description item alone.
    if (report->sheet == targetSheetID && report->column == targetColumn) SetItemValue(dialogHandle, kFDDescription, 0);
  }
  return 0;
}

int16_t EditFilterProc(char character) {
  // Made unsigned so that characters above 127 pass the test for 32 and up: byte 142 would be -114
  // as a signed char and be refused.
  uint8_t c = uint8_t(character);
  if (c >= 28 && c <= 31) return 1;  // arrow keys
  // Backspace, tab, return and everything from 32 up are edits. The arrow keys above pass without
  // raising the flag, and the remaining control characters, such as escape (27), are refused.
  if (c == 8 || c == 9 || c == 13 || c >= 32) {
    editIsDirty = 1;
    return 1;
  }
  return 0;
}

void EditAfterProc() { editIsDirty = 1; }

// --- calculating ----------------------------------------------------------------------------------

int16_t CalcFormulaText(int16_t store) {
  if (!editIsDirty) return 0;
  if (!TextPane()) return 1;
  std::string utf8 = PaneText();
  if (utf8.empty()) {
    // Storing an empty text removes the column's formula. Without store it has no effect, and in
    // both cases nothing is compiled.
    if (store) {
      SetColumnFormula(targetSheetID, targetColumn, nullptr);
      editIsDirty = 0;
    }
    return 0;
  }
  mem::OwnedHandle ownedCode(Handle(), &DeleteHandle);
  {
    const mem::OwnedHandle owned(mem::NewHandle(int32_t(utf8.size())), &DeleteHandle);
    const Handle text = owned.Get();
    if (!text) return 2000;
    std::memcpy(*text, utf8.data(), utf8.size());
    // With Shift held the text goes to ScriptTest and its result is returned; nothing is compiled
    // or stored here, and editIsDirty stays raised.
    if (ShiftKey()) return ScriptTest(text);
    // The compiled code is kept outside this block, so the source text's handle is freed at the
    // closing brace while the code lives on to the end of the function.
    ownedCode.Reset(TokenizeFormula(text, nullptr, 0));
  }
  const Handle code = ownedCode.Get();
  // Text that does not compile stays in the pane as typed, ready to be corrected.
  if (!code) {
    if (IsValidHdl(hFormulaMessage)) SetItemValue(dialogHandle, kFDDescription, 0);
    return 1;
  }
  int16_t err = ExecuteFormula(code, nullptr, nullptr, targetSheetID, targetColumn);
  if (!err) {
    InvalidateSheet();
  } else if (IsValidHdl(hFormulaMessage)) {
    // Shows the failing code as rebuilt text. This clears editIsDirty, which is why it is raised
    // again straight after; otherwise the next OK would pass as unchanged.
    SetUpEditText(code);
    editIsDirty = 1;  // the text shown is still not the column's formula
  }
  // Only a formula that has executed without error is stored.
  if (!err && store) {
    err = SetColumnFormula(targetSheetID, targetColumn, code);
    editIsDirty = 0;
    FormulaNewDirt(targetSheetID, targetColumn, targetColumn);
  }
  return err;
}

// --- the buttons -----------------------------------------------------------------------------------

int16_t OKClickHandler(DialogItemListH list, int16_t, WindowClickParams*) {
  if (!Calculated()) {
    (*list)->running = 1;  // an error keeps the dialog open
    (*list)->resultItem = 0;
    return 0;
  }
  // Set only after the formula has been calculated and stored, so a commit is never reported for a
  // failed one.
  g_commit = 1;
  (*list)->running = 0;
  return 1;
}

int16_t CancelClickHandler(DialogItemListH list, int16_t, WindowClickParams*) {
  // Nothing is put back here: formulas already stored by Calculate or by moving to another column
  // stay stored.
  g_commit = 0;
  (*list)->running = 0;
  return 1;
}

int16_t SheetPopupProc(DialogItemListH list, int16_t item, WindowClickParams* click) {
  // Comes first because DrawColumnN reads the popup's value to find the sheet whose titles it
  // draws.
  GenericPopupClick(list, item, click);
  if (ListerHandle columns = ListerOfItem(list, kFDColumns)) {
    SetListerSize(columns, 0);
    // The row count is the same for every sheet; what changes with the choice is the titles beside
    // the labels.
    SetListerSize(columns, kColumnRows);
    if (DialogItem* it = ItemOf(list, kFDColumns)) win::InvalWindowRect((*list)->window, it->rect);
  }
  if (DialogItem* it = ItemOf(list, item)) win::InvalWindowRect((*list)->window, it->rect);
  return 0;
}

int16_t CalcNowProc(DialogItemListH list, int16_t item, WindowClickParams* click) {
  GenericButtonClick(list, item, click);
  // Forces a calculation even when the text is unedited, since CalcFormulaText would otherwise
  // return at once. The result is not needed, as the dialog stays open either way.
  editIsDirty = 1;
  CalcFormulaText(1);
  InvalidateSheet();
  return 0;
}

namespace {

int16_t StepColumn(DialogItemListH list, int16_t item, WindowClickParams* click, int16_t step) {
  GenericButtonClick(list, item, click);
  // Keeps targetColumn between 0 and kLastFormulaColumn - 1: a step left from column 0 only beeps
  // and stores nothing.
  if ((step < 0 && targetColumn <= 0) || (step > 0 && targetColumn >= kLastFormulaColumn - 1)) {
    ev::SysBeep(5);
    return 0;
  }
  // Must come before targetColumn changes, because the text is stored under the column it names.
  // On an error the dialog stays on the present column with its text.
  if (!Calculated()) return 0;
  targetColumn = int16_t(targetColumn + step);
  // The text and the caption are both drawn from targetColumn, so they follow its change.
  SetUpEditText(nullptr);
  SetCaption();
  InvalidateSheet();
  return 0;
}

}  // namespace

int16_t DestLeftProc(DialogItemListH list, int16_t item, WindowClickParams* click) {
  return StepColumn(list, item, click, -1);
}

int16_t DestRightProc(DialogItemListH list, int16_t item, WindowClickParams* click) {
  return StepColumn(list, item, click, 1);
}

int16_t InsertButtonProc(DialogItemListH list, int16_t item, WindowClickParams* click) {
  GenericButtonClick(list, item, click);
  DialogItem* it = ItemOf(list, item);
  // The button's title is the text inserted, so changing a title in the dialog changes what goes
  // into the formula.
  if (it && it->control) InsertText(ctl::GetControlTitle(it->control));
  return 0;
}

// --- the dialog -------------------------------------------------------------------------------------

bool OpenFuncDialog(int16_t column) {
  editIsDirty = 0;
  g_commit = 0;
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return false;
  targetSheetIndex = nb->currentSheetIndex;
  targetSheetID = nb->currentSheetId;
  targetColumn = column;
  WindowRef window = 0;
  // Fails before theWindow is set, so the caller has nothing to close.
  if (!GetADialog(kFormulaDialog, &window)) return false;
  // Both globals must be set before the calls below, which reach the dialog's window and items
  // through them.
  theWindow = window;
  dialogHandle = DialogItemsOf(window);

  int16_t position = BuildSheetMenu(dialogHandle, targetSheetID);
  SetItemValue(dialogHandle, kFDSheets, position);
  SetItemFlagEX(dialogHandle, kFDSheets, kItemHidden, 3);
  if (DialogItem* it = ItemOf(dialogHandle, kFDSheets))
    if (it->control) ctl::ShowControl(it->control);
  AttachProcedures(dialogHandle);

  InitListers(dialogHandle);
  // String 2 is the description of the first function in the list.
  SetItemText(dialogHandle, kFDDescription, ListString(kFunctionListStrings, 2));
  if (ControlRef pane = TextPane()) {
    mUPOpenControl(pane);
    static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                              {ev::kClassTextInput, ev::kTextInputUnicodeText}};
    // Keys are caught at the pane itself, before it handles them; the edit commands below are
    // caught at the window.
    InstallItemHandler(pane, EditKeyHandler, 2, kKeys, dialogHandle);
    static const ev::EventTypeSpec kCommands[] = {{ev::kClassCommand, ev::kCommandProcess}};
    InstallListHandler(win::GetWindowEventTarget(window), EditCommandHandler, 1, kCommands, dialogHandle);
  }
  // A null code loads the formula stored for the target column and leaves the text marked
  // unedited.
  SetUpEditText(nullptr);
  SetCaption();
  return true;
}

void CloseFuncDialog() {
  // Makes a second call harmless, since theWindow is cleared at the end of the first.
  if (!theWindow) return;
  if (ControlRef pane = TextPane()) mUPCloseControl(pane);
  // Clears the control fields of both lists and the pane, so CloseADialog finds no control in
  // these items.
  for (int16_t item : {kFDColumns, kFDFunctions, kFDText})
    if (DialogItem* it = ItemOf(dialogHandle, item)) it->control = 0;
  // Runs while the dialog still exists, because it detaches the menu from the popup's control
  // through dialogHandle.
  DisposeSheetMenu();
  CloseADialog(theWindow);
  theWindow = 0;
  dialogHandle = DialogItemListH();
}

int16_t FuncDialog(int16_t, int16_t column) {
  if (!OpenFuncDialog(column)) return 0;
  ShowADialog(theWindow);
  MenuRef menu = 0;
  MenuItemIndex index = 0;
  std::string undo = ListString(kUndoStrings, 1);
  // Before the modal loop starts, the Undo item gets the first string of the undo list as its
  // text; an empty string or a missing item leaves the menu as it is.
  if (!undo.empty() && menus::GetIndMenuItemWithCommandID(0, ev::Code("undo"), 1, &menu, &index))
    menus::SetMenuItemText(menu, index, undo);
  RunDialog(theWindow);
  int16_t commit = g_commit;
  CloseFuncDialog();
  return commit;
}
