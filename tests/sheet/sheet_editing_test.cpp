// Editing a data sheet: cells through both clipboards, undo and redo of cell
// changes, the keys and mouse of the grid, moves inside a selection, and
// structure edits.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data_window_fixture.h"
#include "sheet/data_menu.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_keys.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_text.h"
#include "sheet/sheet_undo.h"
#include "sheet/structure_edits.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "formula/column_formulas.h"
#include "formula/compiler.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"

namespace {

// A data window with empty clipboards and silent alerts. The tests put cells in with Put or Enter,
// choose them with Select, and act through the menu commands, keys or clicks the program uses;
// they then read the sheet, the selection, the program's clipboard or the undo record back.
// Clipboards and alert setting are global, so they are reset on both sides of each test.
struct SheetEditing : sheetfixture::DataWindow {
  void SetUp() override {
    DataWindow::SetUp();
    ShowNoWindows = true;  // every alert answers its first button
    KillScraps();
    win::SizeWindow(window, 600, 400, false);
    SendWindowMessage(window, kMsgSizeStructure, 0);
  }
  // The globals are put right before the window goes, so that the next test does not inherit a
  // filled clipboard or suppressed alerts.
  void TearDown() override {
    KillScraps();
    ShowNoWindows = false;
    DataWindow::TearDown();
  }
  // Answers an empty string for a cell that holds no text, which includes a number; tests that
  // expect a number read Cell directly.
  std::string Text(int16_t row, int16_t column) const {
    tCell c = Cell(row, column);
    return (c.flags & kCellText) ? std::string(c.text) : std::string();
  }
  // SelectCell first makes the top left corner the current cell, then the other corner is moved.
  // Bounds are inclusive: 0, 0, 2, 2 is three rows by three columns.
  void Select(int16_t top, int16_t left, int16_t bottom, int16_t right) {
    SelectCell(top, left);
    sheet()->selBottom = bottom;
    sheet()->selRight = right;
  }
  CellRect Selection() const {
    return CellRect{sheet()->selTop, sheet()->selLeft, sheet()->selBottom, sheet()->selRight};
  }
  int16_t Command(uint32_t command) {
    DataMenuCommand record{window, command};
    return DoDataMenus(&record);
  }
  // Stands in for another program's copy. The clipboard is cleared first so that no older flavour
  // can be read in its place, and the length is given in bytes, two for each UTF-16 unit.
  void PutOnScrap(const std::string& utf8) {
    std::u16string text = UTF8ToUnicode(utf8);
    QPClearScrap();
    QPPutScrap(int32_t(text.size() * 2), scrap::kUnicodeTextFlavor, text.data());
  }
  // The packed size of the copied grid. CellSizeRows and CellSizeColumns take from it the last row
  // and column index, so a result of 1 means two rows or two columns.
  int32_t ClipSize() const { return CellGetSize(ourClipBoard.data); }
};

TEST_F(SheetEditing, ABlockCopiesItsUsedCellsAndPastesEmptiesToo) {
  Put(0, 0, "a");
  Put(1, 1, "b");
  Put(4, 4, "old");
  Put(5, 3, "old");
  // Three rows by three columns are selected but cells are used only up to 1,1, so the copy is cut
  // to two by two. Pasted at 4,3 it covers 4,3 to 5,4, and its two empty cells wipe out the "old"
  // texts at 4,4 and 5,3.
  Select(0, 0, 2, 2);
  EXPECT_EQ(Command(kCmdCopy), 1);
  ASSERT_EQ(ourClipBoard.kind, kClipCells);
  EXPECT_EQ(CellSizeRows(ClipSize()), 1);
  EXPECT_EQ(CellSizeColumns(ClipSize()), 1);
  SelectCell(4, 3);
  EXPECT_EQ(Command(kCmdPaste), 1);
  EXPECT_EQ(Text(4, 3), "a");
  EXPECT_EQ(Text(5, 4), "b");
  EXPECT_EQ(Cell(4, 4).flags, 0);
  EXPECT_EQ(Cell(5, 3).flags, 0);
}

TEST_F(SheetEditing, PastesStopAtColumn254) {
  for (int16_t c = 0; c < 10; ++c) Put(0, c, "x");
  Select(0, 0, 0, 9);
  Command(kCmdCopy);
  // Ten cells from column 250 would reach column 259. The first five land in 250 to 254, the rest
  // are dropped, and the paste still answers 1.
  SelectCell(0, 250);
  EXPECT_EQ(Command(kCmdPaste), 1);
  for (int16_t c = 250; c <= 254; ++c) EXPECT_EQ(Text(0, c), "x") << c;
  EXPECT_LE(CellSizeColumns(CellGetSize(sheet()->data)), 254);
}

TEST_F(SheetEditing, OneCellFillsTheTopLeftAndUndoRestoresTheWholeSelection) {
  for (int16_t r = 2; r <= 4; ++r)
    for (int16_t c = 2; c <= 4; ++c) Put(r, c, "old");
  Put(0, 0, "one");
  SelectCell(0, 0);
  Command(kCmdCopy);
  Select(2, 2, 4, 4);
  Command(kCmdPaste);
  EXPECT_EQ(Text(2, 2), "one");
  // A single copied cell goes into the corner and does not fill the selection, so the other eight
  // cells keep their text.
  EXPECT_EQ(Text(4, 4), "old");
  Handle undo = state()->undoRecord;
  ASSERT_TRUE(undo);
  // Copied out of its handle, since the undo below works on that same record. Its rectangle covers
  // the whole selection to 4,4 although the paste wrote one cell.
  CellUndoRecord r = *reinterpret_cast<CellUndoRecord*>(*undo);
  EXPECT_EQ(int16_t(r.head.state), kUndoPaste);
  EXPECT_EQ(r.rect.bottom, 4);
  EXPECT_EQ(r.rect.right, 4);
  EXPECT_EQ(DoUndo(window), 1);
  for (int16_t row = 2; row <= 4; ++row)
    for (int16_t c = 2; c <= 4; ++c) EXPECT_EQ(Text(row, c), "old") << row << "," << c;
}

// DoUndo exchanges the cell with what the record holds, so repeated calls swing between "before"
// and "after". After the third call the last step was an undo, and the menu offers a redo.
TEST_F(SheetEditing, UndoRedoUndoOfATypedEntry) {
  Put(3, 1, "before");
  ASSERT_EQ(Enter(3, 1, "after"), 0);
  EXPECT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Text(3, 1), "before");
  EXPECT_EQ(DoUndo(window), 1);  // now a redo
  EXPECT_EQ(Text(3, 1), "after");
  EXPECT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Text(3, 1), "before");
  EXPECT_EQ(UndoMenuText(true, reinterpret_cast<UndoRecord*>(*state()->undoRecord)->state), "Redo Typing");
}

TEST_F(SheetEditing, CutClearsAndItsUndoAndRedoFollow) {
  Put(1, 1, "cut me");
  SelectCell(1, 1);
  EXPECT_EQ(Command(kCmdCut), 1);
  EXPECT_EQ(Cell(1, 1).flags, 0);
  DoUndo(window);
  EXPECT_EQ(Text(1, 1), "cut me");
  DoUndo(window);
  EXPECT_EQ(Cell(1, 1).flags, 0);
}

TEST_F(SheetEditing, CopyWithFurtherRangesShowsItsMessageAndLeavesTheClipboards) {
  Put(0, 0, "a");
  SelectCell(0, 0);
  Command(kCmdCopy);
  Handle before = ourClipBoard.data;
  // Eight bytes are one further range. While the sheet has such ranges neither copy nor cut may
  // act: both answer 0, the clipboard keeps the very same handle and the cell keeps its text.
  Handle ranges = NewZeroHandle(8);
  sheet()->extra = ranges;
  EXPECT_EQ(CopyData(), 0);
  EXPECT_EQ(ourClipBoard.data, before);
  EXPECT_EQ(CutData(), 0);
  EXPECT_EQ(Text(0, 0), "a");
}

TEST_F(SheetEditing, ClipboardTextSplitsAtTheChosenDelimiter) {
  struct Case {
    char delimiter;
    int16_t columns;
  };
  // With tabs chosen "a,b" stays one cell, so the last column is 0; with commas it becomes two and
  // the last column is 1.
  for (Case c : {Case{kTabDelimiter, 0}, Case{kCommaDelimiter, 1}}) {
    PutOnScrap("a,b");
    ASSERT_EQ(ConvertTextToCells(c.delimiter), 1);
    EXPECT_EQ(CellSizeColumns(ClipSize()), c.columns) << int(c.delimiter);
  }
  // Inside quotes a doubled quote stands for one, so the second cell reads x"y. The CR LF pair
  // ends one row, not two: the last row index is 1.
  PutOnScrap("1\t\"x\"\"y\"\r\n2\t3");
  ASSERT_EQ(ConvertTextToCells(kTabDelimiter), 1);
  tCell cell{};
  CellGet(ourClipBoard.data, &cell, 0, 1);
  EXPECT_STREQ(cell.text, "x\"y");
  CellGet(ourClipBoard.data, &cell, 1, 1);
  EXPECT_EQ(cell.flags, kCellValue | kCellFormat);  // as typing stores it
  EXPECT_EQ(double(cell.number.value), 3.0);
  EXPECT_EQ(CellSizeRows(ClipSize()), 1);
  // Back to text for the system clipboard: tabs and carriage returns.
  std::u16string text;
  // The text x"y goes out without quotes because its quote mark is not the first character and it
  // holds no tab or line break.
  ASSERT_TRUE(CellsToText(ourClipBoard.data, &text));
  EXPECT_EQ(UnicodeToUTF8(text), "1\tx\"y\r2\t3");
}

// Texts holding a line break or a tab, or opening with a quote, go to other
// programs in quotes, and come back from them as the same cells.
TEST_F(SheetEditing, ClipboardTextQuotesTextsThatWouldSplitAndReadsThemBack) {
  const char* const texts[] = {"first line\nsecond line", "a\tb", "\"quoted\" start", "plain \"inside\"", "x\r\ny"};
  const Handle grid = CellNewHandle();
  for (int16_t c = 0; c < 5; c++) {
    tCell cell{};
    cell.flags = kCellText;
    std::strcpy(cell.text, texts[c]);
    // The cells go into row 1 and row 0 stays empty, so the expected text opens with the four tabs
    // and the carriage return of an empty row of five columns.
    ASSERT_EQ(CellExpandSize(grid, 1, c), 0);
    ASSERT_EQ(CellSet(grid, &cell, 1, c), 0);
  }
  std::u16string text;
  ASSERT_TRUE(CellsToText(grid, &text));
  EXPECT_EQ(UnicodeToUTF8(text),
            "\t\t\t\t\r\"first line\nsecond line\"\t\"a\tb\"\t\"\"\"quoted\"\" start\"\tplain \"inside\"\t\"x\r\ny\"");
  // Reading the text back must take tabs and line breaks inside quotes as part of a cell;
  // otherwise "first line" and "second line" would land in different rows and the row count would
  // be wrong.
  const Handle back = TextToCell(UnicodeToUTF8(text), kTabDelimiter);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(CellSizeRows(CellGetSize(back)), 1);
  for (int16_t c = 0; c < 5; c++) {
    tCell cell{};
    CellGet(back, &cell, 1, c);
    EXPECT_STREQ(cell.text, texts[c]) << c;
  }
  DeleteHandle(back);
  DeleteHandle(grid);
}

TEST_F(SheetEditing, TheDelimiterDialogsChoices) {
  EXPECT_EQ(DelimiterForChoice(1), kTabDelimiter);
  EXPECT_EQ(DelimiterForChoice(2), kCommaDelimiter);
  EXPECT_EQ(DelimiterForChoice(3), kSpaceDelimiter);
  EXPECT_EQ(DelimiterForChoice(0), 0);  // cancelled: nothing is pasted
}

TEST_F(SheetEditing, AChartRequestNeedsItsHandlersAndAStrictHeader) {
  // Static so that the handlers, which capture nothing and can be passed as plain functions, may
  // count in it. It is set to 0 again on the next line because a static keeps its value if the
  // test is run more than once.
  static int processed = 0;
  processed = 0;
  DataSheetServices d{};
  d.externalToCell = [](Handle, Handle) -> Handle { return CellNewHandle(); };
  // The handler is given the cells to keep, so it deletes them itself.
  d.processExternData = [](Handle cells, Handle) -> int16_t {
    ++processed;
    DeleteHandle(cells);
    return 1;
  };
  SetDataSheetServices(&d);
  // None of these is a request: no key and value in the first line, a control character in front,
  // a header with no data after it, and an empty text.
  for (const char* text : {"plain words\r1\t2", "\x01" "bad=1;\r1", "kind=pie;", ""}) {
    PutOnScrap(text);
    EXPECT_EQ(CheckQPRH(), 0) << text;
  }
  PutOnScrap("chart=pie;\r1\t2");
  EXPECT_EQ(CheckQPRH(), 1);
  PutOnScrap("Signature; Template=Bars;\r1\t2");
  EXPECT_EQ(CheckQPRH(), 1);
  // Lines ended as this desktop's programs end them.
  PutOnScrap("Signature; Template=Bars;\n1\t2\n");
  EXPECT_EQ(CheckQPRH(), 1);
  PutOnScrap("Signature; Template=Bars;\r\n1\t2\r\n");
  EXPECT_EQ(CheckQPRH(), 1);
  // One call for each of the four accepted texts; the refused ones never reached the handler.
  EXPECT_EQ(processed, 4);
}

TEST_F(SheetEditing, TransposeKeeps255RowsAndUndoes) {
  // The grid runs to row 299 and column 3. Transposed, its four columns become rows 0 to 3, while
  // its 300 rows are cut to the 255 columns 0 to 254. Cell 2,1 turns up at 1,2.
  CellExpandSize(sheet()->data, 299, 3);
  Put(299, 3, "last");
  Put(2, 1, "x");
  EXPECT_EQ(Transpose(window), 0);
  int32_t size = CellGetSize(sheet()->data);
  EXPECT_EQ(CellSizeRows(size), 3);
  EXPECT_EQ(CellSizeColumns(size), 254);
  EXPECT_EQ(Text(1, 2), "x");
  EXPECT_EQ(DoUndo(window), 1);
  EXPECT_EQ(CellSizeRows(CellGetSize(sheet()->data)), 299);
  // Row 299 was beyond what the transposed sheet could hold, so it can come back only from the
  // undo record.
  EXPECT_EQ(Text(299, 3), "last");
}

TEST_F(SheetEditing, InsertingColumnsStopsAtTheLastColumn) {
  CellExpandSize(sheet()->data, 0, 250);
  Put(0, 251, "far");
  ASSERT_EQ(CellSizeColumns(CellGetSize(sheet()->data)), 251);
  // Ten more columns would push "far" from column 251 to 261, past the last one, so nothing is
  // inserted. The three columns tried next move it to 254, which just fits.
  Select(0, 10, kLastSheetRow, 19);  // ten whole columns
  InsertSpace(window);
  EXPECT_EQ(CellSizeColumns(CellGetSize(sheet()->data)), 251);
  Select(0, 10, kLastSheetRow, 12);
  InsertSpace(window);
  EXPECT_EQ(CellSizeColumns(CellGetSize(sheet()->data)), 254);
  EXPECT_EQ(Text(0, 254), "far");
}

// Rows and columns that move take their numbers, letters or shown titles
// with them: the strips beside the cells are redrawn as well as the cells.
TEST_F(SheetEditing, InsertAndDeleteRedrawTheLabelStrips) {
  Put(3, 1, "x");
  WStateData* s = WindowStatePtr(window);
  ASSERT_NE(s, nullptr);
  ASSERT_GT(s->leftHeader, 0);
  ASSERT_GT(s->topHeader, 0);
  // The cell area widened by the two header strips. Its top left corner is turned into screen
  // coordinates because the update region is compared in them.
  const Rect strips{int16_t(s->activeRect.top - s->topHeader), int16_t(s->activeRect.left - s->leftHeader),
                    s->activeRect.bottom, s->activeRect.right};
  const Point origin = win::LocalToGlobal(window, Point{strips.top, strips.left});
  struct Case {
    const char* what;
    CellRect selection;
    bool insert;
  };
  const Case cases[] = {{"insert rows", {2, 0, 2, 3}, true},
                        {"delete rows", {2, 0, 2, 3}, false},
                        {"insert columns", {0, 1, kLastSheetRow, 1}, true},
                        {"delete columns", {0, 1, kLastSheetRow, 1}, false}};
  for (const Case& c : cases) {
    // Marks the whole window as up to date, so that the region read afterwards comes from this
    // edit alone.
    win::ValidWindowRect(window, Rect{-10000, -10000, 10000, 10000});
    Select(c.selection.top, c.selection.left, c.selection.bottom, c.selection.right);
    if (c.insert)
      InsertSpace(window);
    else
      DeleteSpace(window);
    RgnHandle r = gfx::NewRgn();
    win::GetWindowRegion(window, win::kUpdateRgn, r);
    const Rect b = gfx::GetRegionBounds(r);
    gfx::DisposeRgn(r);
    // The region's bounds must reach back to the strips' corner. If the cells alone were redrawn,
    // the left and top edges would lie further in by the width and height of the headers.
    EXPECT_LE(b.left, origin.h) << c.what << ": the row labels' strip";
    EXPECT_LE(b.top, origin.v) << c.what << ": the column labels' strip";
  }
}

TEST_F(SheetEditing, ColumnFormulasFollowOnlyColumnsThatWent) {
  // Column 7's formula moves left with the columns after a deletion.
  const std::string text = "A+B";
  // The source handle holds the bare characters with no terminator; its size gives the length.
  Handle source = mem::NewHandle(int32_t(text.size()));
  std::memcpy(*source, text.data(), text.size());
  Handle code = TokenizeFormula(source, nullptr, 0);
  mem::DisposeHandle(source);
  ASSERT_TRUE(code);
  const int16_t id = sheet()->id;
  ASSERT_EQ(SetColumnFormula(id, 7, code), 0);
  mem::DisposeHandle(code);
  // GetColumnFormula gives the caller a handle to dispose of, so the helper releases it and
  // returns just whether there was one.
  auto hasFormula = [&](int16_t column) {
    Handle h = GetColumnFormula(id, column);
    if (h) mem::DisposeHandle(h);
    return h != nullptr;
  };
  Put(0, 2, "x");
  Select(0, 5, kLastSheetRow, 6);  // beyond the grid: nothing to delete
  EXPECT_EQ(DeleteSpace(window), 1);
  EXPECT_TRUE(hasFormula(7));
  // With no memory to spare the formulas could not follow: nothing goes.
  Select(0, 1, kLastSheetRow, 1);
  const size_t budget = mem::GetBudget();
  // A budget equal to the bytes in use makes a further allocation fail. It is put back right after
  // the deletion, before the checks, which need memory themselves.
  mem::SetBudget(mem::BytesInUse());
  DeleteSpace(window);
  mem::SetBudget(budget);
  EXPECT_TRUE(hasFormula(7)) << "the formula stays with its column";
  EXPECT_EQ(Text(0, 2), "x") << "and so do the cells";
  // The same deletion with memory available: the formula goes from column 7 to 6 and "x" from
  // column 2 to 1, together.
  EXPECT_EQ(DeleteSpace(window), 0);
  EXPECT_TRUE(hasFormula(6));
  EXPECT_FALSE(hasFormula(7));
  EXPECT_EQ(Text(0, 1), "x");
}

TEST_F(SheetEditing, KeysMoveAndExtendByTheirTable) {
  // The grid is made large first, because the End key goes to its last cell and would otherwise
  // have nowhere far to go.
  CellExpandSize(sheet()->data, 40, kLastSheetColumn);
  struct Case {
    int16_t row, column;
    uint16_t key;
    uint32_t modifiers;
    CellRect selected;
  };
  // Start cell, key, modifiers, then the selection expected as top, left, bottom, right. Shift
  // extends with Home, from 5,3 back to 0,0, but turns Tab and Return round; with Option as well,
  // Tab goes right again.
  const Case cases[] = {
      {3, 3, kKeyEnd, 0, {40, 254, 40, 254}},                        // the grid reaches 255: 254
      {kLastPasteRow, 0, kKeyDown, 0, {kLastPasteRow, 0, kLastPasteRow, 0}},  // stops at 31998
      {2, 2, kKeyRight, ev::kShiftKey, {2, 3, 2, 3}},                // Shift-arrow does not extend
      {5, 3, kKeyHome, ev::kShiftKey, {0, 0, 5, 3}},
      {4, 4, kKeyTab, ev::kShiftKey, {4, 3, 4, 3}},
      {4, 4, kKeyTab, ev::kShiftKey | ev::kOptionKey, {4, 5, 4, 5}},
      {4, 4, kKeyReturn, ev::kShiftKey, {3, 4, 3, 4}},
      {0, 254, kKeyRight, 0, {0, 254, 0, 254}},
  };
  for (const Case& c : cases) {
    SelectCell(c.row, c.column);
    // True means the key was used up by the grid; false leaves it to the edit line or the menus.
    EXPECT_TRUE(SheetKey(window, c.key, c.modifiers));
    CellRect s = Selection();
    EXPECT_EQ(s.top, c.selected.top) << c.key << " from " << c.row << "," << c.column;
    EXPECT_EQ(s.left, c.selected.left) << c.key;
    EXPECT_EQ(s.bottom, c.selected.bottom) << c.key;
    EXPECT_EQ(s.right, c.selected.right) << c.key;
  }
  SelectCell(1, 1);
  EXPECT_FALSE(SheetKey(window, 0, 0));  // a letter is typing
  EXPECT_TRUE(sheet()->flags & kSheetEditDirty);
}

// A key with Command goes on to the menus (Command-Q quits): it is not
// typing, so a notebook nobody typed into stays unchanged.
TEST_F(SheetEditing, ACommandKeyIsNotTypingAndLeavesTheNotebookUnchanged) {
  SelectCell(1, 1);
  // Both marks of a change are cleared after the cell is selected, so whatever is found set later
  // was set by the key.
  SetDirty(0);
  sheet()->flags &= ~kSheetEditDirty;
  constexpr uint16_t kKeyQ = 12;
  EXPECT_FALSE(SheetKey(window, kKeyQ, ev::kCmdKey));
  EXPECT_FALSE(sheet()->flags & kSheetEditDirty);
  EXPECT_EQ(CheckIfDirty(), 0);
  EXPECT_FALSE(SheetKey(window, kKeyQ, ev::kShiftKey));  // a capital Q is typing
  EXPECT_TRUE(sheet()->flags & kSheetEditDirty);
  EXPECT_EQ(CheckIfDirty(), 1);
}

TEST_F(SheetEditing, AKeyStoresThePendingEntryFirst) {
  SelectCell(2, 2);
  ctl::SetEditText(editLine(), "42");
  // Setting the edit line's text from code is not typing, so the entry is marked as changed by
  // hand. The Down key then stores 42 in 2,2 before it moves to row 3.
  MakeEditDirty();
  EXPECT_TRUE(SheetKey(window, kKeyDown, 0));
  EXPECT_EQ(double(Cell(2, 2).number.value), 42.0);
  EXPECT_EQ(sheet()->currentRow, 3);
}

TEST_F(SheetEditing, MovesWrapInsideTheSelectionButNotAcrossTheSheet) {
  Select(0, 0, 1, 2);  // 2 rows by 3 columns
  sheet()->currentRow = 1;
  sheet()->currentColumn = 2;
  // From the last cell of the selection a step right wraps to its first, 0,0, and a step left from
  // there goes back to 1,2.
  MoveCellSelection(window, 1, 0);
  EXPECT_EQ(sheet()->currentRow, 0);
  EXPECT_EQ(sheet()->currentColumn, 0);
  MoveCellSelection(window, -1, 0);
  EXPECT_EQ(sheet()->currentRow, 1);
  EXPECT_EQ(sheet()->currentColumn, 2);

  Select(0, 0, kLastPasteRow, 3);
  sheet()->currentRow = kLastPasteRow;
  MoveCellSelection(window, 0, 1);  // would wrap to row 0 of column 1
  EXPECT_EQ(sheet()->currentRow, kLastPasteRow);
  EXPECT_EQ(sheet()->currentColumn, 0);
}

TEST_F(SheetEditing, CommandClickAddsARangeAndAPlainClickDropsThem) {
  auto click = [&](int16_t row, int16_t column, uint16_t modifiers) {
    Rect r;
    CellToRect(window, SheetCell{row, column}, &r);
    WindowClickParams p{};
    // Three pixels inside the cell's corner, so the click falls clearly within it and not on a
    // border.
    p.where = MessagePoint{int16_t(r.top + 3), int16_t(r.left + 3)};
    p.modifiers = modifiers;
    p.clickCount = 1;
    CellSelection(window, &p);
  };
  // A range takes eight bytes, so the handle's size gives the count; no valid handle means no
  // further ranges.
  auto ranges = [&]() { return IsValidHdl(sheet()->extra) ? mem::GetSize(sheet()->extra) / 8 : 0; };
  click(2, 2, 0);
  EXPECT_EQ(Selection().top, 2);
  click(5, 4, ev::kCmdKey);
  EXPECT_EQ(ranges(), 1);
  EXPECT_EQ(Selection().top, 2);  // the selection itself stays
  click(7, 1, ev::kCmdKey);
  EXPECT_EQ(ranges(), 2);
  click(3, 3, 0);
  EXPECT_EQ(ranges(), 0);
  EXPECT_EQ(Selection().top, 3);
  EXPECT_EQ(Selection().left, 3);
}

TEST_F(SheetEditing, SettingTheWholeSelectionShrinksToTheUsedCells) {
  Put(6, 4, "x");
  SelectCell(1, 1);
  // Four times -1 asks for the whole sheet, which is then cut to the used cells: 0,0 to 6,4. The
  // cell selected before plays no part.
  EXPECT_EQ(SetCellSelection(sheet(), -1, -1, -1, -1), 0);
  CellRect s = Selection();
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.bottom, 6);
  EXPECT_EQ(s.right, 4);
  EXPECT_EQ(SetCellSelection(nullptr, 0, 0, 0, 0), -50);
}

TEST_F(SheetEditing, SampleDataFillsTheSheetFromItsTopLeft) {
  EXPECT_TRUE(SheetKey(window, kKeySpace, ev::kControlKey | ev::kShiftKey));
  EXPECT_EQ(Text(0, 1), "Sales");
  EXPECT_EQ(double(Cell(1, 0).number.value), 1998.0);
}

}  // namespace

// Text from an input method reaches the edit line as typing does, whatever
// its characters: the cells hold UTF-8, so a Cyrillic word is typed, stored
// and read back as it was.
TEST_F(SheetEditing, InputMethodTextIsTypedAndStoredWhateverItsCharacters) {
  SelectCell(1, 1);
  // Posted text goes to the control that has the keyboard, so the rest of the test means nothing
  // unless that is the edit line.
  ASSERT_EQ(ctl::GetKeyboardFocus(window), editLine());
  ctl::SetEditText(editLine(), "");
  sheet()->flags &= ~kSheetEditDirty;
  ev::ResetBeepCount();
  ev::PostUnicodeText("\xD0\xB6", 0);  // Cyrillic zhe
  // Posting only queues the text; the event loop has to run before the edit line holds it.
  ev::RunUntilIdle();
  EXPECT_EQ(ctl::GetEditText(editLine()), "\xD0\xB6");
  EXPECT_TRUE(sheet()->flags & kSheetEditDirty);
  ev::PostUnicodeText("7\xC3\xA9", 0);  // a digit and e acute, both Mac Roman
  ev::RunUntilIdle();
  // The second text is added after the first, and the letter from outside Mac Roman is still whole
  // beside the others.
  EXPECT_EQ(ctl::GetEditText(editLine()), "\xD0\xB6" "7\xC3\xA9");
  EXPECT_EQ(ev::BeepCount(), 0u);
  EXPECT_EQ(MoveEditToCell(window), 0);
  EXPECT_EQ(Text(1, 1), "\xD0\xB6" "7\xC3\xA9");
  ev::ResetBeepCount();
}

// Select All selects the same cells whether or not it draws; undrawn, the
// grid in the window's port is left as it was (for a window nobody sees).
TEST_F(SheetEditing, SelectAllUndrawnSelectsTheSameCellsAndLeavesTheGridAlone) {
  Put(0, 0, "a");
  Put(3, 2, "b");
  // The window is drawn once first, so the port holds a finished grid to compare with.
  Draw();
  auto pixels = [&] {
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
    // Cairo may hold drawing back; flushing brings the image's bytes up to date before they are
    // read directly.
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const Rect grid = state()->activeRect;
    std::string rows;
    for (int v = grid.top; v < grid.bottom; ++v)
      rows.append(reinterpret_cast<const char*>(d + v * stride + 4 * grid.left), size_t(4 * (grid.right - grid.left)));
    return rows;
  };
  for (bool drawn : {false, true}) {
    // Each round starts from the same one-cell selection, so that Select All has something to
    // change both times.
    SelectCell(1, 1);
    const std::string before = pixels();
    SelectAll(window, drawn);
    EXPECT_EQ(Selection().top, 0) << drawn;
    EXPECT_EQ(Selection().left, 0) << drawn;
    EXPECT_EQ(Selection().bottom, 3) << drawn;
    EXPECT_EQ(Selection().right, 2) << drawn;
    EXPECT_EQ(sheet()->currentRow, 0) << drawn;
    EXPECT_EQ(sheet()->currentColumn, 0) << drawn;
    // Checks both ways: undrawn, the pixels must be identical; drawn, they must differ, which also
    // proves that the comparison can see a selection.
    EXPECT_EQ(pixels() == before, !drawn);
  }
}
