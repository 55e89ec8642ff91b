// The Data menu of a new notebook: insert and delete titled by the
// selection, the series marks, the sheets that may be deleted, column
// formulas that follow inserted columns and recalculate on entry, and the
// Sort command with its dialog answered, cancelled or impossible to make.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/sheet_commands.h"
#include "app/sort_dialog.h"
#include "document/drawing_table.h"
#include "outline/outline_data.h"
#include "presentation/slide_list.h"
#include "app/sorter_hookup.h"
#include "drawing/tools/number_format_dialog.h"
#include "chart/engine/chart_selection.h"
#include "document/notebook.h"
#include "formula/column_formulas.h"
#include "formula/compiler.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_undo.h"
#include "ui/windows/undo.h"
#include "foundation/unitext.h"
#include "file_commands_fixture.h"
#include "platform/resources/resources.h"
#include "tests/support/dialog_script.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"

namespace {

using filetest::Command;

class SheetCommands : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
  static std::string Title(MenuCommand c) {
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    if (!menus::GetIndMenuItemWithCommandID(0, c, 1, &menu, &item)) return "(no item)";
    return menus::GetMenuItemText(menu, item);
  }
  static std::string Listed(int16_t index) {
    unsigned char text[256];
    QPGetIndString(text, kInsertDeleteTitles, index);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  static int CellFormat(int16_t row) {
    tCell cell{};
    CellGet(Sheet()->data, &cell, row, 0);
    return uint16_t(cell.number.formatCode);
  }
  static std::string Shown(int16_t row) {
    tCell cell{};
    CellGet(Sheet()->data, &cell, row, 0);
    if (cell.flags & kCellText) return cell.text;
    if (cell.flags & kCellValue) return std::to_string(int(cell.number.value));
    return "";
  }
};

TEST_F(SheetCommands, InsertAndDeleteAreTitledByTheSelection) {
  struct Case {
    int16_t top, left, bottom, right;
    bool enabled;
    int16_t insert, remove;
  } cases[] = {
      {0, 0, 31999, 255, true, kInsertRowsTitle, kDeleteRowsTitle},  // both: rows win
      {3, 0, 5, 255, true, kInsertRowsTitle, kDeleteRowsTitle},
      {0, 2, 31999, 4, true, kInsertColumnsTitle, kDeleteColumnsTitle},
      {1, 1, 4, 4, false, kInsertTitle, kDeleteTitle},
  };
  for (const Case& c : cases) {
    Select(c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(Enabled(FourCC("INSI")), c.enabled) << c.top << "," << c.left;
    EXPECT_EQ(Enabled(FourCC("DELI")), c.enabled);
    EXPECT_EQ(Title(FourCC("INSI")), Listed(c.insert));
    EXPECT_EQ(Title(FourCC("DELI")), Listed(c.remove));
  }
  EXPECT_EQ(Listed(kInsertRowsTitle), "Insert Rows");
}

TEST_F(SheetCommands, TheDataMenuWorksAndLaterOwnersStayDisabled) {
  for (MenuCommand c : {FourCC("SORT"), FourCC("TRNS"), FourCC("SINC"), FourCC("SINR"), FourCC("DSSB"),
                        FourCC("RCLC"), FourCC("FRMT"), FourCC("CFMT"), FourCC("VNPG")})
    EXPECT_TRUE(Enabled(c)) << c;
  // Update Charts and Append Data wait for a chart; a sheet without an import
  // link has none to remove.
  for (MenuCommand c : {FourCC("LINK"), FourCC("RVSD"), FourCC("UPDT")})
    EXPECT_FALSE(Enabled(c)) << c;
  // Exactly one series mark, following the sheet.
  EXPECT_EQ(menus::GetMenuCommandMark(0, FourCC("SINC")), menus::kCheckMark);
  EXPECT_EQ(menus::GetMenuCommandMark(0, FourCC("SINR")), menus::kNoMark);
  EXPECT_EQ(Command(FourCC("SINR")), ev::kNoErr);
  EXPECT_TRUE(Enabled(FourCC("SINR")));
  EXPECT_EQ(menus::GetMenuCommandMark(0, FourCC("SINC")), menus::kNoMark);
  EXPECT_EQ(menus::GetMenuCommandMark(0, FourCC("SINR")), menus::kCheckMark);
  EXPECT_EQ(Sheet()->flags & 0x40u, 0u);
}

// A new notebook holds one data sheet beside its outliner and sorter.
TEST_F(SheetCommands, TheLastTwoDataSheetsCannotBeDeleted) {
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  EXPECT_FALSE(Enabled(FourCC("VDPG")));
  ASSERT_GE(AddSheet(window, notebook, kAddDataSheet), 0);
  EXPECT_FALSE(Enabled(FourCC("VDPG")));
  ASSERT_GE(AddSheet(window, notebook, kAddDataSheet), 0);
  ASSERT_TRUE(Enabled(FourCC("VDPG")));
  const int16_t sheets = NoteBookPtr(notebook)->sheetCount;
  filetest::answers = {2};  // No: nothing goes
  EXPECT_EQ(Command(FourCC("VDPG")), ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(notebook)->sheetCount, sheets);
  ASSERT_FALSE(filetest::asked.empty());
  EXPECT_NE(filetest::asked.back().find("Delete"), std::string::npos);
  filetest::answers = {1};
  EXPECT_EQ(Command(FourCC("VDPG")), ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(notebook)->sheetCount, sheets - 1);
  EXPECT_FALSE(Enabled(FourCC("VDPG")));
}

TEST_F(SheetCommands, TheFormulaBuilderNeedsWholeColumnsAndACancelChangesNothing) {
  Type(1, 0, "4");
  Select(1, 0, 3, 0);
  EXPECT_FALSE(Enabled(FourCC("FRMB")));
  Select(0, 0, 31999, 0);
  ASSERT_TRUE(Enabled(FourCC("FRMB")));
  SetDirty(0);
  ev::PostKeyDown(53, 27, 0);  // Escape: the builder is cancelled
  ev::PostKeyUp(53, 27, 0);
  ASSERT_EQ(Command(FourCC("FRMB")), ev::kNoErr);
  tCell cell{};
  CellGet(Sheet()->data, &cell, 1, 0);
  EXPECT_TRUE(cell.flags & kCellValue);
  EXPECT_EQ(double(cell.number.value), 4);
  EXPECT_FALSE(Dirty());
  EXPECT_TRUE(filetest::asked.empty());
}

// Column D's formula A + B, stored as the formula dialog stores it.
void StoreSumFormula(int16_t sheet, int16_t column) {
  const std::string text = "A+B";
  Handle h = mem::NewHandle(int32_t(text.size()));
  std::memcpy(*h, text.data(), text.size());
  Handle code = TokenizeFormula(h, nullptr, 0);
  mem::DisposeHandle(h);
  ASSERT_TRUE(code);
  ASSERT_EQ(SetColumnFormula(sheet, column, code), 0);
  mem::DisposeHandle(code);
}

double Number(int16_t row, int16_t column) {
  tCell cell{};
  CellGet(CurrentSheet(GetCurrentNoteBook())->data, &cell, row, column);
  return (cell.flags & kCellValue) ? double(cell.number.value) : -1;
}

// Insert a column before A: the formula moves to E with its references
// (now B + C), the recalculation writes the sums there and leaves D empty,
// and the notebook and its window show the change.
TEST_F(SheetCommands, AColumnFormulaFollowsAnInsertedColumnAndTheNotebookIsChanged) {
  const int16_t A = 1, B = 2, D = 4, E = 5;
  for (int16_t r = 1; r <= 3; ++r) {
    Type(r, A, std::to_string(r));
    Type(r, B, std::to_string(10 * r));
  }
  const int16_t sheet = Sheet()->id;
  StoreSumFormula(sheet, D);
  ASSERT_EQ(Command(FourCC("RCLC")), ev::kNoErr);
  EXPECT_EQ(Number(2, D), 22);
  WindowRef window = GetCurrentDocumentWindow();
  SetDirty(0);
  EXPECT_FALSE(win::IsWindowModified(window));

  Select(0, A, 31999, A);
  ASSERT_EQ(Command(FourCC("INSI")), ev::kNoErr);
  EXPECT_TRUE(Dirty());
  EXPECT_TRUE(win::IsWindowModified(window));
  Handle moved = GetColumnFormula(sheet, E);
  EXPECT_TRUE(moved);
  mem::DisposeHandle(moved);
  EXPECT_FALSE(GetColumnFormula(sheet, D));
  // The old results moved with their cells; clear them to see the run.
  CalcClearColumn(Sheet()->data, E, 1);
  ASSERT_EQ(Command(FourCC("RCLC")), ev::kNoErr);
  for (int16_t r = 1; r <= 3; ++r) EXPECT_EQ(Number(r, E), 11 * r) << r;
  EXPECT_EQ(Number(1, D), -1);
  // Close asks to save the changed notebook.
  EXPECT_NE(CheckIfDirty(), 0);
  SetDirty(0);
  EXPECT_FALSE(win::IsWindowModified(window));
}

// Columns inserted that would push a column formula past the last column
// are refused with a message: the cells, the formulas and the notebook's
// changed mark stay as they were. Fewer columns, which the formula can
// follow, go in.
TEST_F(SheetCommands, AnInsertThatWouldPushAFormulaPastTheLastColumnChangesNothing) {
  const int16_t A = 1, B = 2, nearLast = 253;
  for (int16_t r = 1; r <= 3; ++r) {
    Type(r, A, std::to_string(r));
    Type(r, B, std::to_string(10 * r));
  }
  const int16_t sheet = Sheet()->id;
  StoreSumFormula(sheet, nearLast);
  auto hasFormula = [&](int16_t column) {
    Handle h = GetColumnFormula(sheet, column);
    if (h) mem::DisposeHandle(h);
    return h != nullptr;
  };
  auto cells = [] {
    std::string all;
    for (int16_t r = 0; r <= 3; ++r)
      for (int16_t c = 0; c <= 6; ++c) {
        tCell cell{};
        CellGet(Sheet()->data, &cell, r, c);
        all.append(reinterpret_cast<const char*>(&cell), sizeof cell);
      }
    return all;
  };
  const std::string before = cells();
  const int32_t size = CellGetSize(Sheet()->data);
  SetDirty(0);
  filetest::asked.clear();

  Select(0, A, 31999, int16_t(A + 2));  // three whole columns: 253 + 3 passes 255
  ASSERT_EQ(Command(FourCC("INSI")), ev::kNoErr);
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("cannot be inserted"), std::string::npos) << filetest::asked[0];
  EXPECT_TRUE(cells() == before) << "the cells did not move";
  EXPECT_EQ(CellGetSize(Sheet()->data), size);
  EXPECT_TRUE(hasFormula(nearLast));
  EXPECT_FALSE(Dirty());

  filetest::asked.clear();
  Select(0, A, 31999, int16_t(A + 1));  // two: the formula reaches 255
  ASSERT_EQ(Command(FourCC("INSI")), ev::kNoErr);
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked[0];
  EXPECT_TRUE(hasFormula(nearLast + 2));
  EXPECT_FALSE(hasFormula(nearLast));
  EXPECT_EQ(Text(1, A + 2), "");
  EXPECT_EQ(Number(1, A + 2), 1);
  EXPECT_TRUE(Dirty());
}

// Every slide names a page of the notebook, and every title item of the
// outline names a page that is there.
void ExpectSlidesAndOutlineNameLivePages() {
  Handle notebook = GetCurrentNoteBook();
  for (int16_t i = 0; i < sorter::SlideCount(); ++i) {
    DrawingRec* d = nullptr;
    EXPECT_TRUE(IDtoPDrawHandle(notebook, sorter::SlidePageId(i), &d) && d) << "slide " << i;
  }
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (item->level != 0 || item->pageID == 0) continue;
    DrawingRec* d = nullptr;
    EXPECT_TRUE(IDtoPDrawHandle(notebook, int16_t(item->pageID), &d) && d) << "outline item " << i;
  }
}

// Deleting a page that is a slide takes its outline entry with it; in the
// slide sorter the command deletes the selected slides, never the last.
TEST_F(SheetCommands, DeletingASlidesPageTakesItsEntryAndTheSorterDeletesSlides) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  WindowRef w = GetCurrentDocumentWindow();
  ASheetToken front;
  GetFrontSheet(w, &front);
  ASSERT_EQ(front.kind, kTokenDrawing);
  const int16_t page = front.id;
  ASSERT_GE(sorter::FindTitleItem(page), 0) << "a new page is a slide";
  ASSERT_TRUE(Enabled(FourCC("VDPG")));
  ASSERT_EQ(Command(FourCC("VDPG")), ev::kNoErr);
  EXPECT_LT(sorter::FindTitleItem(page), 0) << "the page's outline entry went with it";
  DrawingRec* gone = nullptr;
  EXPECT_FALSE(IDtoPDrawHandle(GetCurrentNoteBook(), page, &gone) && gone);

  ASSERT_EQ(Command(FourCC("GOLS")), ev::kNoErr);
  ASSERT_EQ(sorter::SlideCount(), 3);
  ExpectSlidesAndOutlineNameLivePages();
  // The second slide alone selected, as a click on it leaves it.
  for (int16_t i = 0; i < 3; ++i) SlideAt(gSorterList, i)->flags &= uint16_t(~kSlideHilited);
  SorterHeader(gSorterList)->currentSlide = 1;
  SlideAt(gSorterList, 1)->flags |= kSlideHilited;
  ASSERT_TRUE(Enabled(FourCC("VDPG"))) << "the sorter deletes its selected slides";
  ASSERT_EQ(Command(FourCC("VDPG")), ev::kNoErr);
  EXPECT_EQ(sorter::SlideCount(), 2);
  ExpectSlidesAndOutlineNameLivePages();

  // Every slide selected: all but one go.
  ASSERT_EQ(Command(FourCC("sall")), ev::kNoErr);
  SorterHeader(gSorterList)->currentSlide = 0;
  ASSERT_EQ(Command(FourCC("VDPG")), ev::kNoErr);
  EXPECT_EQ(sorter::SlideCount(), 1);
  ExpectSlidesAndOutlineNameLivePages();
  EXPECT_FALSE(Enabled(FourCC("VDPG"))) << "the last slide stays";
}

// With automatic recalculation on, typing into a column a formula reads
// recalculates the formula; with it off, the result waits for Recalc.
TEST_F(SheetCommands, AnEntryRecalculatesTheFormulasWhenThePreferenceSaysSo) {
  const int16_t A = 1, B = 2, D = 4;
  Type(1, A, "1");
  Type(1, B, "2");
  StoreSumFormula(Sheet()->id, D);
  ASSERT_EQ(Command(FourCC("RCLC")), ev::kNoErr);
  ASSERT_EQ(Number(1, D), 3);
  const uint32_t flags = (*currentPrefs)->flags;
  (*currentPrefs)->flags = flags & ~kPrefsAutoChartRecalc;
  Type(1, A, "5");
  EXPECT_EQ(Number(1, D), 3);
  (*currentPrefs)->flags = flags | kPrefsAutoChartRecalc;
  Type(1, A, "7");
  EXPECT_EQ(Number(1, D), 9);
  (*currentPrefs)->flags = flags;
}

TEST_F(SheetCommands, DataChangedComparesTheCellsWithTheUndoCopy) {
  WindowRef window = GetCurrentDocumentWindow();
  Type(1, 0, "a");
  EXPECT_EQ(SaveRectUndo(window, nullptr, 15), 1);
  EXPECT_EQ(DataChanged(), 0);
  Type(2, 0, "b");  // typing commits the copy: nothing to compare with
  EXPECT_EQ(DataChanged(), 1);
  EXPECT_EQ(SaveRectUndo(window, nullptr, 15), 1);
  tCell cell{};
  cell.flags = kCellValue;
  cell.number.value = 7;
  ASSERT_EQ(CellSet(Sheet()->data, &cell, 1, 0), 0);
  EXPECT_EQ(DataChanged(), 1);
  CommitUndo(window);
}

TEST_F(SheetCommands, NumberFormatGivesTheSelectedCellsTheChosenFormat) {
  Type(0, 0, "12.5");
  Type(1, 0, "3");
  Select(0, 0, 1, 0);
  // Fixed (the kind pop-up's item 2), two decimals, OK.
  const dialogscript::Step fixed = [](DialogItemListH items) {
    DialogItem* kind = ItemOf(items, kFormatKind);
    ctl::SetControlValue(kind->control, 2);
    kind->value = 2;
  };
  dialogscript::Answer({fixed, dialogscript::Type(kFormatDecimals, "2"), dialogscript::PressReturn()},
                       [] { EXPECT_EQ(Command(FourCC("FRMT")), ev::kNoErr); });
  for (int16_t row : {0, 1}) EXPECT_EQ(CellFormat(row), 0x0602) << row;
  EXPECT_TRUE(Dirty());
  // The dialog opens on the current cell's format; Cancel leaves the cells.
  dialogscript::Answer({[](DialogItemListH items) { EXPECT_EQ(+ItemOf(items, kFormatKind)->value, 2); },
                        dialogscript::Type(kFormatDecimals, "5"), dialogscript::PressEscape()},
                       [] { EXPECT_EQ(Command(FourCC("FRMT")), ev::kNoErr); });
  EXPECT_EQ(CellFormat(0), 0x0602);
}

// The dialog answered: the first key is the selection's first column.
void FirstColumnAscending(WindowRef dialog) {
  ControlRef key = ItemControlByID(DialogItemsOf(dialog), kSortFirstKeyItem);
  ctl::SetControlValue(key, 2);
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
}
void Cancel(WindowRef) {
  ev::PostKeyDown(53, 27, 0);
  ev::PostKeyUp(53, 27, 0);
}

class SortCommand : public SheetCommands {
 protected:
  void SetUp() override {
    SheetCommands::SetUp();
    // Row 0 holds the labels and never moves.
    Type(1, 0, "3");
    Type(3, 0, "1");
    Type(4, 0, "b");
    Type(5, 0, "2");
    Select(1, 0, 5, 0);
    MoveCellToEdit(GetCurrentDocumentWindow());  // the edit line shows the new current cell
    SetDirty(0);
  }
  void TearDown() override {
    SetSortDialogHook(nullptr);
    SheetCommands::TearDown();
  }
};

TEST_F(SortCommand, NumbersComeFirstThenTextsThenEmptyCells) {
  SetSortDialogHook(FirstColumnAscending);
  ASSERT_EQ(Command(FourCC("SORT")), ev::kNoErr);
  EXPECT_EQ(Shown(1) + "," + Shown(2) + "," + Shown(3) + "," + Shown(4) + "," + Shown(5), "1,2,3,b,");
  EXPECT_TRUE(Dirty());
  EXPECT_TRUE(filetest::asked.empty());  // the undo copy was kept: nothing to warn of
  ASSERT_TRUE(Enabled(FourCC("undo")));
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(Shown(1) + "," + Shown(2) + "," + Shown(3), "3,,1");
}

// A sort of a selection away from the sheet's corner: the rows move inside
// the selection only, by each combination of keys and directions, and every
// cell beside, above and below it keeps its stored bytes.
struct SortCase {
  CellRect selection;
  int16_t keys[3];        // pop-up values: 1 no key, 2 the first selected column
  int16_t directions[3];  // 1 ascending, 2 descending
  const char* keyColumn;  // the first key's column from the selection's top down, after
};
const SortCase* gSortCase = nullptr;
void AnswerSortCase(WindowRef dialog) {
  DialogItemListH list = DialogItemsOf(dialog);
  for (int16_t k = 0; k < 3; k++) {
    ctl::SetControlValue(ItemControlByID(list, int16_t(kSortFirstKeyItem + k)), gSortCase->keys[k]);
    if (ControlRef d = ItemControlByID(list, int16_t(kSortFirstDirectionItem + k)))
      ctl::SetControlValue(d, gSortCase->directions[k]);
  }
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
}

TEST_F(SheetCommands, ASortMovesOnlyTheSelectedCells) {
  // Columns D to F (3 to 5) hold a key of repeats, a second key and a row
  // tag; the columns around and the rows above and below hold other data.
  const int16_t kRows = 12, kColumns = 8;
  const SortCase cases[] = {
      {{1, 3, 9, 5}, {2, 1, 1}, {1, 1, 1}, "1,1,2,2,3,3,b,b,"},
      {{1, 3, 9, 5}, {2, 1, 1}, {2, 1, 1}, "b,b,3,3,2,2,1,1,"},
      {{1, 3, 9, 5}, {2, 3, 1}, {1, 2, 1}, "1,1,2,2,3,3,b,b,"},
      {{5, 3, 11, 5}, {3, 1, 1}, {1, 1, 1}, "1,2,3,4,5,6,7"},
      {{5, 3, 11, 5}, {2, 4, 3}, {2, 1, 2}, "b,3,3,2,1,1,"},
      {{5, 4, 9, 4}, {2, 1, 1}, {1, 1, 1}, "3,4,5,6,7"},
  };
  const char* key[] = {"", "3", "1", "b", "2", "3", "1", "2", "b", "", "3", "1"};
  for (int16_t row = 0; row < kRows; row++)
    for (int16_t column = 0; column < kColumns; column++) {
      if (column == 3 && key[row][0]) Type(row, column, key[row]);
      if (column == 4) Type(row, column, std::to_string(kRows - row));  // falls as the rows go down
      if (column != 3 && column != 4) Type(row, column, "r" + std::to_string(row) + "c" + std::to_string(column));
    }
  auto snapshot = [&] {
    std::vector<std::string> cells;
    for (int16_t row = 0; row < kRows + 2; row++)
      for (int16_t column = 0; column < kColumns + 2; column++) {
        tCell cell{};
        CellGet(Sheet()->data, &cell, row, column);
        cells.emplace_back(reinterpret_cast<const char*>(&cell), sizeof cell);
      }
    return cells;
  };
  const std::vector<std::string> before = snapshot();
  SetSortDialogHook(AnswerSortCase);
  for (const SortCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.selection.top << "-" << c.selection.bottom
                                    << ", columns " << c.selection.left << "-" << c.selection.right
                                    << ", keys " << c.keys[0] << c.keys[1] << c.keys[2]);
    gSortCase = &c;
    Select(c.selection.top, c.selection.left, c.selection.bottom, c.selection.right);
    MoveCellToEdit(GetCurrentDocumentWindow());  // the edit line shows the new current cell
    ASSERT_EQ(Command(FourCC("SORT")), ev::kNoErr);
    const std::vector<std::string> after = snapshot();
    std::string keyColumn;
    const int16_t first = int16_t(c.selection.left + c.keys[0] - 2);
    for (int16_t row = 0; row < kRows + 2; row++)
      for (int16_t column = 0; column < kColumns + 2; column++) {
        const bool inside = row >= c.selection.top && row <= c.selection.bottom &&
                            column >= c.selection.left && column <= c.selection.right;
        const size_t at = size_t(row * (kColumns + 2) + column);
        if (!inside) {
          EXPECT_TRUE(after[at] == before[at]) << "row " << row << ", column " << column;
        }
        if (inside && column == first) {
          tCell cell{};
          CellGet(Sheet()->data, &cell, row, column);
          if (row != c.selection.top) keyColumn += ",";
          if (cell.flags & kCellText) keyColumn += cell.text;
          if (cell.flags & kCellValue) keyColumn += std::to_string(int(cell.number.value));
        }
      }
    EXPECT_EQ(keyColumn, c.keyColumn);
    // Each row of the selection moved whole: the second key still falls
    // with the tag beside it.
    for (int16_t row = c.selection.top; row <= c.selection.bottom; row++) {
      if (c.selection.left > 4 || c.selection.right < 5) break;
      tCell second{}, tag{};
      CellGet(Sheet()->data, &second, row, 4);
      CellGet(Sheet()->data, &tag, row, 5);
      EXPECT_EQ(std::string(tag.text), "r" + std::to_string(kRows - int(second.number.value)) + "c5");
    }
    ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
    EXPECT_TRUE(snapshot() == before) << "the undo brings the sheet back";
  }
  gSortCase = nullptr;
  SetSortDialogHook(nullptr);
}

TEST_F(SortCommand, ACancelOrADialogThatCannotBeMadeChangesNothing) {
  SetSortDialogHook(Cancel);
  ASSERT_EQ(Command(FourCC("SORT")), ev::kNoErr);
  EXPECT_EQ(Shown(1), "3");
  EXPECT_FALSE(Dirty());

  // A broken item list in a resource file searched first: no dialog.
  const std::string path = ::testing::TempDir() + "sort_no_dialog_" + std::to_string(getpid()) + ".rsrc";
  ASSERT_EQ(res::Create(path.c_str()), kNoErr);
  ResFileRef file = res::Open(path.c_str(), true);
  ASSERT_NE(file, 0);
  res::UseFile(file);
  res::Add(mem::HandleFromBytes("\0", 2), FourCC("DLGI"), kSortDialog, "broken");
  SetSortDialogHook(FirstColumnAscending);
  const CellRect all{1, 0, 5, 0};
  EXPECT_EQ(SortCells(Sheet()->data, &all), kSortNoDialog);
  ASSERT_EQ(Command(FourCC("SORT")), ev::kNoErr);
  res::Close(file);
  ::unlink(path.c_str());
  ev::FlushEventQueue();
  EXPECT_EQ(Shown(1), "3");
  EXPECT_FALSE(Dirty());  // no sort, no dirt
}

TEST_F(SortCommand, TheDialogListsTheSelectedColumns) {
  WindowRef dialog = 0;
  ASSERT_EQ(GetADialog(kSortDialog, &dialog), 1);
  MenuRef menu = menus::NewMenu(kSortDialog, "");
  const CellRect three{1, 0, 5, 2};
  EXPECT_EQ(BuildColNameMenu(menu, &three), 3);
  EXPECT_EQ(menus::CountMenuItems(menu), 3);
  menus::DisposeMenu(menu);
  CloseADialog(dialog);

  Select(1, 0, 5, 2);
  static cairo_surface_t* shot = nullptr;
  SetSortDialogHook([](WindowRef d) {
    // A copy: closing the dialog takes the key menus off their pop-ups,
    // which redraws them empty in the window's own surface.
    shot = winimages::SnapshotControls(d);
    ev::PostKeyDown(53, 27, 0);
    ev::PostKeyUp(53, 27, 0);
  });
  ASSERT_EQ(Command(FourCC("SORT")), ev::kNoErr);
  ASSERT_NE(shot, nullptr);
  // Each key pop-up shows its value ("None") beside its title.
  for (int top : {20, 52, 84}) {
    const uint32_t face = refimages::PixelAt(shot, 111, top + 10);
    refimages::Box text = refimages::InkBounds(shot, face, refimages::Box{112, top + 3, 205, top + 17});
    EXPECT_GT(text.right - text.left, 20) << "the pop-up at " << top;
  }
  const char* name = "sort_dialog.png";
  refimages::Difference d = refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
  cairo_surface_destroy(shot);
  shot = nullptr;
}

}  // namespace
