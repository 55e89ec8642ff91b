// Column formulas in the calculation list: storing and reading copies, and
// how formulas and the column references inside them follow whole-column
// inserts and deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/column_formulas.h"
#include "formula/formula_text.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

class ColumnFormulas : public FormulaSheet {
 protected:
  void SetUp() override {
    FormulaSheet::SetUp();
    NoteBookPtr(GetCurrentNoteBook())->calcList = NewListHandle(1);
  }
  void TearDown() override {
    DeleteHandle(NoteBookPtr(GetCurrentNoteBook())->calcList);
    NoteBookPtr(GetCurrentNoteBook())->calcList = nullptr;
    FormulaSheet::TearDown();
  }
  void Store(int16_t column, const std::string& formula, int16_t sheet = 1) {
    Handle code = Compile(formula);
    ASSERT_TRUE(code) << formula;
    ASSERT_EQ(SetColumnFormula(sheet, column, code), 0);
    DeleteHandle(code);
  }
  // The column's formula as text; empty when it has none.
  std::string Formula(int16_t column, int16_t sheet = 1) {
    Handle code = GetColumnFormula(sheet, column);
    if (!code) return std::string();
    Handle text = ReconstructFormulaText(code, nullptr, 0, 0);
    DeleteHandle(code);
    if (!text) return "(no text)";
    std::string out(*text, size_t(mem::GetSize(text)));
    DeleteHandle(text);
    return out;
  }
};

TEST_F(ColumnFormulas, TheListKeepsCopies) {
  Handle code = Compile("A*2");
  ASSERT_EQ(SetColumnFormula(1, C, code), 0);
  Handle first = GetColumnFormula(1, C), second = GetColumnFormula(1, C);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, code);
  EXPECT_NE(first, second);
  EXPECT_EQ(Words(first), Words(code));
  DeleteHandle(second);
  DeleteHandle(code);
  EXPECT_EQ(GetColumnFormula(1, B), nullptr);
  EXPECT_EQ(GetColumnFormula(2, C), nullptr);
  ASSERT_EQ(SetColumnFormula(1, C, nullptr), 0);
  EXPECT_EQ(GetColumnFormula(1, C), nullptr);
}

TEST_F(ColumnFormulas, RemovingWithoutASubListCreatesNothing) {
  Handle list = NoteBookPtr(GetCurrentNoteBook())->calcList;
  int32_t size = mem::GetSize(list);
  EXPECT_EQ(SetColumnFormula(2, A, nullptr), 0);
  EXPECT_EQ(mem::GetSize(list), size);
  EXPECT_EQ(SetColumnFormulaInCalcList(1, A, nullptr, nullptr), kNoCalcList);
}

TEST_F(ColumnFormulas, InsertedColumnsMoveFormulasAndReferences) {
  Store(1, "C+E");  // column A
  Store(3, "B*2");  // column C
  Store(5, "C-A");  // column E
  Store(2, "Data \"Data 1\":D + Data \"Data 1\":B", 2);
  ASSERT_EQ(ColumnsAdded(1, 3, 4), 0);
  EXPECT_EQ(Formula(1), "E+G");
  EXPECT_EQ(Formula(3), "");
  EXPECT_EQ(Formula(5), "B*2");
  EXPECT_EQ(Formula(7), "E-A");
  EXPECT_EQ(Formula(2, 2), "Data \"Data 1\":F+ Data \"Data 1\":B");
}

TEST_F(ColumnFormulas, DeletedColumnsDropFormulasAndBreakReferences) {
  Store(1, "D+E");
  Store(3, "1");
  Store(4, "2");
  Store(6, "E*2");
  ASSERT_EQ(ColumnsDeleted(1, 3, 4), 0);
  EXPECT_EQ(Formula(3), "");
  EXPECT_EQ(Formula(4), "C*2");
  EXPECT_EQ(Formula(6), "");
  EXPECT_EQ(Formula(1), "?+C");  // the deleted D no longer names a column
  SetColumn(C, {1, 2});
  Handle code = GetColumnFormula(1, 1);
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, 1), 2826);
  DeleteHandle(code);
  code = GetColumnFormula(1, 4);
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, 4), 0);
  EXPECT_EQ(Column(4, 2), (std::vector<double>{2, 4}));
  DeleteHandle(code);
}

TEST_F(ColumnFormulas, AnInsertPastColumn255ChangesNothing) {
  Store(254, "A");
  Store(1, "B");
  ASSERT_EQ(ColumnsAdded(1, 10, 11), kFormulaPastLastColumn);
  EXPECT_EQ(Formula(254), "A");
  EXPECT_EQ(Formula(1), "B");
  // A reference that would pass 255 refuses the insert too.
  ASSERT_EQ(SetColumnFormula(1, 254, nullptr), 0);
  Handle code = Compile("A");
  std::vector<uint16_t> words = Words(code);
  words[3] = 255;  // a reference to column 255
  ASSERT_EQ(SetColumnFormula(1, 2, Code(words)), 0);
  EXPECT_EQ(ColumnsAdded(1, 10, 10), kFormulaPastLastColumn);
  EXPECT_EQ(ColumnsAdded(1, 0, 0), kFormulaPastLastColumn);
  EXPECT_EQ(Formula(1), "B");
  EXPECT_EQ(ColumnsDeleted(1, 10, 10), 0);
}


std::vector<std::vector<int16_t>> dirt;

int16_t RecordDirt(int16_t sheet, int16_t first, int16_t last) {
  dirt.push_back({sheet, first, last});
  return 0;
}

TEST_F(ColumnFormulas, ASheetRecalculatesInOnePassRecordingEveryFormulaColumn) {
  SetColumn(A, {1, 2, 3});
  SetColumn(D, {10, 20, 30});
  Store(B, "A*2");
  Store(C, "D+1");  // D is recalculated after C: C sees D from before the pass
  Store(D, "B*100");
  Store(kLastFormulaColumn, "A");  // stored, never recalculated
  Handle code = Compile("A");
  std::vector<uint16_t> words = Words(code);
  words[3] = uint16_t(kDeletedColumn);  // fails with 2826 when run
  ASSERT_EQ(SetColumnFormula(1, 5, Code(words)), 0);
  Store(B, "A", 2);  // another sheet's formulas stay put

  dirt.clear();
  SetFormulaDirtProc(RecordDirt);
  EXPECT_EQ(DoASheetOfFormulas(1), 0);
  SetFormulaDirtProc(nullptr);

  EXPECT_EQ(Column(B, 3), (std::vector<double>{2, 4, 6}));
  EXPECT_EQ(Column(C, 3), (std::vector<double>{11, 21, 31}));
  EXPECT_EQ(Column(D, 3), (std::vector<double>{200, 400, 600}));
  EXPECT_EQ(Column(kLastFormulaColumn, 1), (std::vector<double>{kEmpty}));
  EXPECT_EQ(dirt, (std::vector<std::vector<int16_t>>{{1, B, B}, {1, C, C}, {1, D, D}, {1, 5, 5}}));
  EXPECT_EQ(alerts_.size(), 1u);  // the failing formula's alert; the pass went on
  EXPECT_EQ(Get(B, 1, 2).number, false);
}

}  // namespace
}  // namespace formula_test
