// The formula entry dialog: what it shows when it opens, inserting column
// references from this and another data sheet, functions and operators, the
// keys the text takes, calculating with OK, Calculate Now and the column
// steps, and how the dialog looks.
#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/column_formulas.h"
#include "formula/compiler.h"
#include "formula/formatcodes.h"
#include "formula/formula_text.h"
#include "formula/recognition.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/resstrings.h"
#include "foundation/unitext.h"
#include "platform/cf/locale.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/formula_dialog.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// Column numbers count from 1 in step with the letters; column 0 is the title column. A row in the
// dialog's column list is therefore one more than its column: row 3 is column 2, B.
enum : int16_t { A = 1, B = 2, C = 3 };

Handle gNotebook = nullptr;
std::vector<std::vector<int16_t>> gDirt;

// Writes a terminated string into the caller's buffer and returns its length without the
// terminator. The label is one character counted on from 'A', so column 4 gives "D", and columns 1
// to 26 give letters.
int16_t Label(int16_t column, char* text) {
  std::string label = column == 0 ? "Title" : std::string(1, char('A' + column - 1));
  std::strcpy(text, label.c_str());
  return int16_t(label.size());
}

// Titles of row 0, as the sheet code answers them.
int16_t Title(int16_t sheetNumber, bool, int16_t index, char* text) {
  // Emptied before the lookup, so that a missing sheet or title leaves an empty string and not the
  // buffer's old bytes.
  text[0] = 0;
  SheetRec* sheet = SheetAtIndex(gNotebook, int16_t(sheetNumber - 1));
  tCell cell;
  // The sheet number and the index both count from 1, and titles stand in row 0 of the grid. Index
  // 2 thus reads column 1, where the fixture puts "Price". The order of the tests matters: the
  // cell's flags mean something only after CellGet has returned 0.
  if (!sheet || CellGet(sheet->data, &cell, 0, int16_t(index - 1)) != 0 || !(cell.flags & kCellText)) return 0;
  std::strcpy(text, cell.text);
  return text[0] ? 1 : 0;
}

// Builds a notebook by hand, points the notebook services, the label hooks and the dirt hook at
// it, and lets each test drive the one open dialog through its handlers. The dialog's state is
// global (theWindow, dialogHandle, targetColumn, editIsDirty, g_commit), so the helpers take no
// dialog argument and those that touch its items need OpenFuncDialog to have succeeded first.
struct FormulaDialog : Dialogs {
  void SetUp() override {
    Dialogs::SetUp();
    cf::SetCurrentLocale("en_US");
    InstallFormatStartup();
    ASSERT_EQ(GutsInit(), 0);
    InitQPLocaleStuff();
    // Data 1 (the front sheet), a text sheet, then Sales.
    gNotebook = NewZeroHandle(kNoteBookHeaderSize + 3 * kSheetRecSize);
    NoteBookRec* nb = NoteBookPtr(gNotebook);
    nb->sheetCount = nb->sheetCountKept = 3;
    // Id 1 and index 0 name the same sheet: ids run from 1 and indexes from 0.
    nb->currentSheetId = 1;
    nb->currentSheetIndex = 0;
    const char* names[] = {"Data 1", "Notes", "Sales"};
    for (int16_t i = 0; i < 3; i++) {
      SheetRec* sheet = SheetAtIndex(gNotebook, i);
      // Sheet names carry their length in the first byte: "Sales" is stored as 5 and then its five
      // letters.
      sheet->name[0] = uint8_t(std::strlen(names[i]));
      std::memcpy(sheet->name + 1, names[i], sheet->name[0]);
      sheet->id = int16_t(i + 1);
      // The text sheet stands in the middle so that a place among the data sheets differs from an
      // index in the notebook: Sales is the second data sheet but has index 2.
      sheet->flags = i == 1 ? kSheetText : kSheetData;
      Handle grid = CellNewHandle();
      // The record is looked up again because making a handle may move the notebook's block, which
      // would leave the earlier pointer stale.
      SheetAtIndex(gNotebook, i)->data = grid;
    }
    NoteBookPtr(gNotebook)->calcList = NewListHandle(1);
    SetIndexTable(gNotebook);
    // Starts from the services in force and replaces one entry, so the others stay as they were.
    NotebookServices services = NotebookServicesNow();
    services.currentNotebook = [] { return gNotebook; };
    SetNotebookServices(&services);
    FormulaDialogLabels labels{Label, Title};
    SetFormulaDialogLabels(&labels);
    gDirt.clear();
    // Keeps the three numbers of each report in order. Calculating column B of sheet 1 gives {1,
    // 2, 2}.
    SetFormulaDirtProc([](int16_t s, int16_t f, int16_t l) -> int16_t {
      gDirt.push_back({s, f, l});
      return 0;
    });
    // Column A holds 1, 2, 3, from which the expected results follow: A+1 gives 2, 3, 4 and A*10
    // gives 10, 20, 30.
    for (int16_t r = 1; r <= 3; r++) Number(1, A, r, r);
    Text(1, A, 0, "Price");
  }
  // The dialog closes first, while the notebook and the hooks it uses still exist. The grids go
  // before the notebook block, since they are reached through its sheet records.
  void TearDown() override {
    CloseFuncDialog();
    SetFormulaDirtProc(nullptr);
    SetFormulaDialogLabels(nullptr);
    SetNotebookServices(nullptr);
    for (int16_t i = 0; i < 3; i++) DeleteHandle(SheetAtIndex(gNotebook, i)->data);
    DeleteHandle(NoteBookPtr(gNotebook)->calcList);
    DeleteHandle(gNotebook);
    gNotebook = nullptr;
    Dialogs::TearDown();
  }
  static Handle Grid(int16_t sheet) { return SheetAtIndex(gNotebook, int16_t(sheet - 1))->data; }
  // A failed ASSERT in a static helper like this ends the helper alone; the test records the
  // failure and runs on.
  static void Number(int16_t sheet, int16_t column, int16_t row, double value) {
    tCell cell{};
    cell.flags = kCellValue;
    cell.number.value = value;
    ASSERT_EQ(CellBufferSet(Grid(sheet), &cell, row, column), 0);
  }
  static void Text(int16_t sheet, int16_t column, int16_t row, const char* text) {
    tCell cell{};
    cell.flags = kCellText;
    std::strcpy(cell.text, text);
    ASSERT_EQ(CellBufferSet(Grid(sheet), &cell, row, column), 0);
  }
  // Reads rows 1 to the given count from sheet 1. A cell that cannot be read or holds no number
  // comes back as -1, so an uncalculated row shows up in the comparison instead of being dropped.
  static std::vector<double> Column(int16_t column, int16_t rows) {
    std::vector<double> out;
    for (int16_t r = 1; r <= rows; r++) {
      tCell cell;
      out.push_back(CellGet(Grid(1), &cell, r, column) == 0 && (cell.flags & kCellValue) ? cell.number.value : -1);
    }
    return out;
  }
  // Puts a formula in place without the dialog, so a test can open on a column that already has
  // one. The text goes in as bare bytes whose length is the handle's size, with no terminator.
  static void StoreFormula(int16_t column, const std::string& text) {
    Handle h = mem::NewHandle(int32_t(text.size()));
    std::memcpy(*h, text.data(), text.size());
    Handle code = TokenizeFormula(h, nullptr, 0);
    DeleteHandle(h);
    ASSERT_TRUE(code) << text;
    ASSERT_EQ(SetColumnFormula(1, column, code), 0);
    DeleteHandle(code);
  }
  // Rebuilds the text from the stored code, so the tests compare what was compiled and kept, not
  // what stands in the pane.
  static std::string Formula(int16_t column) {
    Handle code = GetColumnFormula(1, column);
    if (!code) return "(none)";
    Handle text = ReconstructFormulaText(code, nullptr, 0, 0);
    DeleteHandle(code);
    std::string out(*text, size_t(mem::GetSize(text)));
    DeleteHandle(text);
    return out;
  }
  static ControlRef Pane() { return ItemOf(dialogHandle, kFDText)->control; }
  static std::string PaneText() {
    std::u16string units;
    mUPGetCFStringText(Pane(), &units);
    return std::string(units.begin(), units.end());  // the tests' texts are ASCII
  }
  // Inserts at the pane's selection and then calls the after-edit procedure by hand, since no key
  // event runs. The key filter is passed by, and a second call adds to the first: "A+" and then
  // "1" leave "A+1".
  static void Type(const std::string& ascii) {
    mUPSetEncodedText(Pane(), ascii.data(), int32_t(ascii.size()), kTextEncodingMacRoman);
    EditAfterProc();
  }
  static std::string ItemText(int16_t item) { return ctl::GetControlTitle(ItemOf(dialogHandle, item)->control); }
  // Aims at the middle of the row; Point takes the vertical coordinate first. A count of 1 selects
  // the row, and 2 stands for a double click.
  static void ClickRow(int16_t item, int16_t row, int32_t count) {
    ListerHandle lister = ListerOfItem(dialogHandle, item);
    Rect r;
    GetListerRect(lister, row, &r);
    WindowClickParams click{};
    click.where = Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    click.clickCount = count;
    click.window = theWindow;
    ClickListItem(dialogHandle, item, &click);
  }
  // Calls the handler directly and returns its answer. Nothing acts on that answer here, so the
  // dialog stays open after a 1 and can be pressed again.
  static int16_t Press(ItemClickProc proc, int16_t item) {
    WindowClickParams click{};
    click.window = theWindow;
    return proc(dialogHandle, item, &click);
  }
};

TEST_F(FormulaDialog, OpeningShowsTheColumnItsFormulaAndTheDataSheets) {
  StoreFormula(B, "A*2");
  ASSERT_TRUE(OpenFuncDialog(B));
  EXPECT_EQ(PaneText(), "A*2");
  EXPECT_EQ(editIsDirty, 0);
  EXPECT_EQ(ItemText(kFDCaption), "Formula for column B");
  // The function strings go in pairs: row n inserts string 2n-1 and is described by string 2n. Row
  // 1 is described by string 2, and the list has half as many rows as there are strings.
  EXPECT_EQ(ItemText(kFDDescription), GetCString(kFunctionListStrings, 2));
  MenuRef menu = menus::GetMenuHandle(kSheetMenuID);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menus::CountMenuItems(menu), 2);  // the text sheet is left out
  EXPECT_EQ(menus::GetMenuItemText(menu, 2), "Sales");
  EXPECT_EQ(ctl::GetControlValue(ItemOf(dialogHandle, kFDSheets)->control), 1);
  // Takes a place among the data sheets, from 1, and gives an index in the notebook, from 0. Place
  // 2 skips the text sheet at index 1; place 3 does not exist and gives -1.
  EXPECT_EQ(NthDataPageIndex(2), 2);
  EXPECT_EQ(NthDataPageIndex(3), -1);
  EXPECT_EQ((*ListerOfItem(dialogHandle, kFDColumns))->rowCount, 255);
  EXPECT_EQ((*ListerOfItem(dialogHandle, kFDFunctions))->rowCount, StringCount(kFunctionListStrings) / 2);
  CloseFuncDialog();
  EXPECT_EQ(menus::GetMenuHandle(kSheetMenuID), 0);
}

TEST_F(FormulaDialog, DoubleClickedColumnsInsertReferencesOfTheChosenSheet) {
  ASSERT_TRUE(OpenFuncDialog(C));
  ClickRow(kFDColumns, 3, 1);  // a single click inserts nothing
  EXPECT_EQ(PaneText(), "");
  ClickRow(kFDColumns, 3, 2);
  EXPECT_EQ(PaneText(), "B");
  EXPECT_EQ(editIsDirty, 1);
  ctl::SetControlValue(ItemOf(dialogHandle, kFDSheets)->control, 2);  // Sales
  ClickRow(kFDColumns, 3, 2);
  // The second reference lands at the caret right behind the first, with no separator. The sheet's
  // name is written only for a sheet other than the formula's own.
  EXPECT_EQ(PaneText(), "BData \"Sales\":B");
}

TEST_F(FormulaDialog, FunctionsAndOperatorsGoInAtTheCaret) {
  ASSERT_TRUE(OpenFuncDialog(C));
  ClickRow(kFDFunctions, 2, 1);  // a single click shows the description only
  EXPECT_EQ(ItemText(kFDDescription), GetCString(kFunctionListStrings, 4));
  EXPECT_EQ(PaneText(), "");
  // A heading inserts nothing even on a double click, and must not mark the text as changed
  // either.
  ClickRow(kFDFunctions, 1, 2);  // a heading
  EXPECT_EQ(PaneText(), "");
  EXPECT_EQ(editIsDirty, 0);
  ClickRow(kFDFunctions, 2, 2);
  EXPECT_EQ(PaneText(), GetCString(kFunctionListStrings, 3));
  int32_t start = -1, end = -1;
  mUPGetSelection(Pane(), &start, &end);
  // The function goes in with both parentheses and the caret before the closing one: "avg()" has
  // five characters, so the caret is at 4. The A, + and 1 that follow therefore land inside.
  EXPECT_EQ(start, int32_t(PaneText().size()) - 1);  // inside the parenthesis
  EXPECT_EQ(end, start);
  ClickRow(kFDColumns, 2, 2);
  Press(InsertButtonProc, kFDFirstOperator);  // "+"
  Type("1");
  EXPECT_EQ(PaneText(), "avg(A+1)");
}

TEST_F(FormulaDialog, EveryOperatorButtonWritesAnOperatorOfTheLanguage) {
  ASSERT_TRUE(OpenFuncDialog(C));
  ASSERT_GT((*dialogHandle)->itemCount, kFDFirstOperator);
  // Item numbers count from 1, so the last is itemCount itself. The loop takes every item from the
  // first operator on as an operator button; an item of another kind added behind them would be
  // tried as one.
  for (int16_t item = kFDFirstOperator; item <= (*dialogHandle)->itemCount; item++) {
    std::string op = ItemText(item), text;
    // Wraps each operator in the smallest formula that can hold it: the parentheses as a pair, %
    // after its operand, ! before it, and the rest between two columns.
    if (op == "(" || op == ")") text = "(A)";
    else if (op == "%") text = "A%";
    else if (op == "!") text = "!A";
    else text = "A" + op + "B";
    EXPECT_NE(text.find(op), std::string::npos);
    Handle h = mem::NewHandle(int32_t(text.size()));
    std::memcpy(*h, text.data(), text.size());
    Handle code = TokenizeFormula(h, nullptr, 0);
    EXPECT_TRUE(code) << text;
    DeleteHandle(code);
    DeleteHandle(h);
  }
}

TEST_F(FormulaDialog, TheTextTakesArrowsAndPrintingKeysAndRefusesOtherControls) {
  struct Case { char key; int16_t accepted; int16_t dirty; };
  // 28 and 31 are the left and down arrows, accepted without marking a change. Return (13),
  // backspace (8) and tab (9) count as edits, while 1 and Escape (27) are refused.
  const Case cases[] = {{28, 1, 0}, {31, 1, 0}, {'a', 1, 1}, {13, 1, 1}, {8, 1, 1}, {9, 1, 1}, {1, 0, 0}, {27, 0, 0}};
  for (const Case& c : cases) {
    // The flag is global and stays set after an edit, so it is cleared before each key.
    editIsDirty = 0;
    EXPECT_EQ(EditFilterProc(c.key), c.accepted) << int(c.key);
    EXPECT_EQ(editIsDirty, c.dirty) << int(c.key);
  }
  // Typed into the open dialog, the filter stands before the pane.
  ASSERT_TRUE(OpenFuncDialog(C));
  ShowADialog(theWindow);
  // Posted keys go to the control with the focus, so the pane must have it before the first one.
  ctl::SetKeyboardFocus(theWindow, Pane(), ctl::kUserPaneClickedPart);
  for (char key : {'x', '\x01'}) {
    ev::PostKeyDown(0, key, 0);
    ev::PostKeyUp(0, key, 0);
  }
  ev::RunUntilIdle();
  EXPECT_EQ(PaneText(), "x");
  EXPECT_EQ(editIsDirty, 1);
  editIsDirty = 0;
  ev::PostKeyDown(0, 28, 0);  // the left arrow moves the caret only
  ev::PostKeyUp(0, 28, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(editIsDirty, 0);
  int32_t start = -1, end = -1;
  mUPGetSelection(Pane(), &start, &end);
  // The caret stood at 1 behind the "x", so one step left brings it to 0.
  EXPECT_EQ(start, 0);
}

TEST_F(FormulaDialog, OKStoresAWorkingFormulaAndStaysOpenOnAnError) {
  ASSERT_TRUE(OpenFuncDialog(B));
  EXPECT_EQ(Press(OKClickHandler, kFDOK), 1);  // nothing typed: nothing stored
  EXPECT_EQ(g_commit, 1);
  EXPECT_EQ(Formula(B), "(none)");

  Type("A+");
  (*dialogHandle)->running = 0;  // as the kit leaves it for the default button
  EXPECT_EQ(Press(OKClickHandler, kFDOK), 0);
  // The handler has to set this back to 1 itself when the formula fails.
  EXPECT_EQ((*dialogHandle)->running, 1);
  ASSERT_TRUE(IsValidHdl(hFormulaMessage));  // the compile error's report, for the target
  FormulaMessage report;
  std::memcpy(&report, *hFormulaMessage, sizeof report);
  EXPECT_EQ(report.sheet, 1);
  EXPECT_EQ(report.column, B);
  EXPECT_EQ(Formula(B), "(none)");

  // The refused text is still in the pane with the caret at its end, so this completes it to
  // "A+1".
  Type("1");
  // Still 1 from the first OK; cleared so that the check below proves this press set it.
  g_commit = 0;
  EXPECT_EQ(Press(OKClickHandler, kFDOK), 1);
  EXPECT_EQ(g_commit, 1);
  EXPECT_EQ(Formula(B), "A+1");
  EXPECT_EQ(Column(B, 3), (std::vector<double>{2, 3, 4}));
  // One report in all: neither the untouched OK nor the failed compile marked anything dirty.
  EXPECT_EQ(gDirt, (std::vector<std::vector<int16_t>>{{1, B, B}}));
  // Cancel answers 1 just as OK does; g_commit is what tells them apart.
  EXPECT_EQ(Press(CancelClickHandler, kFDCancel), 1);
  EXPECT_EQ(g_commit, 0);
}

TEST_F(FormulaDialog, AnEmptiedTextRemovesTheFormula) {
  StoreFormula(B, "A*2");
  ASSERT_TRUE(OpenFuncDialog(B));
  mUPSelectAll(Pane());
  mUPDoEditCommand(Pane(), kPaneClear);
  // The clear command bypasses the key filter, so the after-edit step is run by hand, as Type
  // does.
  EditAfterProc();
  EXPECT_EQ(Press(OKClickHandler, kFDOK), 1);
  EXPECT_EQ(Formula(B), "(none)");
}

TEST_F(FormulaDialog, TheColumnStepsStoreAndMoveOrBeepAtTheEnds) {
  // Column 4 gets its own formula beforehand, so the step to the right can be seen to load it.
  StoreFormula(4, "A-1");
  ASSERT_TRUE(OpenFuncDialog(C));
  Type("A*10");
  Press(DestRightProc, kFDNext);
  EXPECT_EQ(Formula(C), "A*10");
  EXPECT_EQ(Column(C, 3), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(targetColumn, 4);
  EXPECT_EQ(PaneText(), "A-1");
  EXPECT_EQ(ItemText(kFDCaption), "Formula for column D");
  Press(DestLeftProc, kFDPrevious);  // unchanged text: nothing calculated
  EXPECT_EQ(targetColumn, 3);
  // Calculate Now runs the shown formula again and keeps it.
  Number(1, A, 1, 5);
  // A1 is now 5, so a fresh run gives 50; without one the cell would still hold 10.
  Press(CalcNowProc, kFDCalculate);
  EXPECT_EQ(Column(C, 1), (std::vector<double>{50}));

  ev::ResetBeepCount();
  // Set directly to reach the ends without stepping: the 255 list rows stand for columns 0 to 254.
  // A step past either end beeps and leaves the target where it is.
  targetColumn = 254;
  Press(DestRightProc, kFDNext);
  targetColumn = 0;
  Press(DestLeftProc, kFDPrevious);
  EXPECT_EQ(ev::BeepCount(), 2u);
  EXPECT_EQ(targetColumn, 0);
}

TEST_F(FormulaDialog, HowTheDialogLooks) {
  StoreFormula(B, "avg(A, Data \"Sales\":C) * 2");
  ASSERT_TRUE(OpenFuncDialog(B));
  ShowADialog(theWindow);
  ClickRow(kFDFunctions, 3, 1);
  cairo_surface_t* s = Render(theWindow);
  // The column list shows the title of column A beside its label.
  Rect columns = ItemOf(dialogHandle, kFDColumns)->rect;
  // Measures the ink in a strip of the second row only, because row 1 belongs to the title column.
  refimages::Box ink = refimages::InkBounds(s, 0xFFFFFF, {columns.left + 2, columns.top + 17, columns.right - 20,
                                                          columns.top + 32});
  EXPECT_GT(ink.right - ink.left, 40);  // "A ( Price )", wider than a label alone
  refimages::Difference d = refimages::CompareWithReference(
      s, std::string(QP_TEST_DATA) + "/formula_dialog.png", std::string(QP_BUILD_DIR) + "/formula_dialog.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

}  // namespace
