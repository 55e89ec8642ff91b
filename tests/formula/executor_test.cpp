// Running formula code over sheet columns: storing results, the run-time
// error report, checking stored code, and the built-in operators and
// one-argument functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formula/builtin_functions.h"
#include "formula/column_formulas.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "foundation/handles.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class Executor : public FormulaSheet {
 protected:
  // A number with an explicit format code.
  void SetFormatted(int16_t column, int16_t row, double value, int16_t code) {
    // Zeroed first, so the fields not set below hold nothing stray. A failed ASSERT_EQ leaves just
    // this helper; the calling test goes on.
    tCell cell{};
    cell.flags = kCellValue | kCellFormat;
    cell.number.value = value;
    cell.number.formatCode = code;
    ASSERT_EQ(CellBufferSet(Grid(), &cell, row, column), 0);
  }
};

TEST_F(Executor, AConstantFillsRowOneOnly) {
  SetColumn(C, {7, 8, 9});
  ASSERT_EQ(Run("5", C), 0);
  // The 8 and 9 from before the run must be gone: storing a single value also clears the rows
  // below it.
  EXPECT_EQ(Column(C, 3), (std::vector<double>{5, kEmpty, kEmpty}));
}

TEST_F(Executor, OperatorsGroupAndComputeByRow) {
  SetColumn(A, {1, 2, 3});
  SetColumn(B, {10, kEmpty, 30});
  // Power binds tighter than the sign, so this is -(2^2) = -4; the other grouping would give 4.
  ASSERT_EQ(Run("-2^2", C), 0);
  EXPECT_EQ(Get(C, 1).value, -4);
  // Power groups from the right: 2^(3^2) = 512, where (2^3)^2 would give 64.
  ASSERT_EQ(Run("2^3^2", C), 0);
  EXPECT_EQ(Get(C, 1).value, 512);
  ASSERT_EQ(Run("A+B*2", C), 0);
  // Row 1 is 1 + 10*2 = 21 and row 3 is 3 + 30*2 = 63. Row 2 has no B, and an empty operand leaves
  // the result empty instead of counting as 0.
  EXPECT_EQ(Column(C, 3), (std::vector<double>{21, kEmpty, 63}));
  ASSERT_EQ(Run("A == 2", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{0, 1, 0}));
  ASSERT_EQ(Run("50%", C), 0);
  EXPECT_EQ(Get(C, 1).value, 0.5);
  ASSERT_EQ(Run("!A", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{0, 0, 0}));
}

// Source and target are the same column here, so the target must not be cleared before the formula
// has read it. The second run stores the column onto itself and has to leave it unchanged.
TEST_F(Executor, AFormulaReadingItsOwnColumnComputesFromTheOldValues) {
  SetColumn(C, {1, 2, 3});
  ASSERT_EQ(Run("C*2", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{2, 4, 6}));
  ASSERT_EQ(Run("C", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{2, 4, 6}));
}

TEST_F(Executor, ColumnResultsKeepExplicitTargetFormatsAndSkipTexts) {
  SetColumn(A, {1, 2});
  SetText(A, 3, "x");
  // The format is in place before the run. The run replaces the 0 with 3 in row 2 and must leave
  // the code alone.
  SetFormatted(C, 2, 0, 0x0102);
  ASSERT_EQ(Run("A+1", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{2, 3, kEmpty}));
  EXPECT_EQ(Get(C, 2).formatCode, 0x0102);
  // Arithmetic leaves a text row empty, but a bare column reference copies the text across.
  ASSERT_EQ(Run("A", D), 0);
  EXPECT_EQ(Get(D, 3).string, "x");
}

TEST_F(Executor, OtherSheetsAndNamedConstants) {
  SetColumn(B, {4, 5}, 2);
  ASSERT_EQ(Run("Data 2:B * #pi", C), 0);
  EXPECT_DOUBLE_EQ(Get(C, 2).value, 5 * M_PI);
  ASSERT_EQ(Run("#weeks + #random", C), 0);
  EXPECT_EQ(Get(C, 1).value, 5 + 101);
  // The bounds options of converted frequency calculations have values.
  ASSERT_EQ(ExecuteFormula(Code({0xFFFF, 0x8B26, 0x8600, 0}), nullptr, nullptr, 1, C), 0);
  EXPECT_EQ(Get(C, 1).value, 1);
  ASSERT_EQ(ExecuteFormula(Code({0xFFFF, 0x8B27, 0x8600, 0}), nullptr, nullptr, 1, C), 0);
  EXPECT_EQ(Get(C, 1).value, 0);
}

TEST_F(Executor, ARunErrorIsReported) {
  SetColumn(A, {1, 2});
  Handle code = Compile("A[-1]");
  ASSERT_NE(code, nullptr);
  // The subscript record follows start, A, '[', '-', 1, ']', negate.
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, C), 2861);
  ASSERT_NE(Report(), nullptr);
  EXPECT_EQ(Report()->sheet, 1);
  EXPECT_EQ(Report()->column, C);
  EXPECT_EQ(Report()->error, 2861);
  EXPECT_EQ(int32_t(Report()->kind), kReportRunning);
  // The position is a byte offset into the code. The terms are the records in the order listed
  // above, 30 bytes in all; the number takes 14 because its header and length words are followed
  // by 10 bytes of data.
  EXPECT_EQ(int32_t(Report()->position), 2 + 6 + 2 + 2 + 14 + 2 + 2);
  EXPECT_STRNE(Report()->message, "");
  EXPECT_EQ(alerts_.size(), 1u);
  DeleteHandle(code);
  // A function's error points at its start record and names it.
  code = Compile("sin(A,A)");
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, C), 2854);
  EXPECT_EQ(int32_t(Report()->position), 2);
  EXPECT_NE(std::string(Report()->message).find("sin"), std::string::npos);
  DeleteHandle(code);
}

// Every temporary grid a run makes is gone when it ends, whether the run
// succeeds or stops at an operator, a subscript or a function.
TEST_F(Executor, ARunLeavesNoTemporaryGridBehind) {
  SetColumn(A, {1, 2});
  // The formulas differ in what is live when the run ends. In -(A*2)[-1] a computed column exists
  // when the subscript fails, and sin(A*2,A+1) holds two computed arguments when the argument
  // count is refused.
  for (const char* text : {"A*2+1", "-(A+1)", "A[-1]", "-(A*2)[-1]", "sin(A,A)", "sin(A*2,A+1)"}) {
    Handle code = Compile(text);
    ASSERT_NE(code, nullptr) << text;
    ExecuteFormula(code, nullptr, nullptr, 1, C);  // the target column and the report are made once
    // Counted with the code handle already made, so that handle is in both counts and cancels out.
    const size_t before = mem::LiveHandles();
    ExecuteFormula(code, nullptr, nullptr, 1, C);
    EXPECT_EQ(mem::LiveHandles(), before) << text;
    DeleteHandle(code);
  }
}

TEST_F(Executor, CodeWithoutAnEndRecordStops) {
  Handle code = Compile("A+1");
  ASSERT_NE(code, nullptr);
  // Dropping the last word removes the end record, so the run has to notice the handle's size
  // instead of reading on.
  mem::SetSize(code, mem::GetSize(code) - 2);
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, C), 2850);
  EXPECT_EQ(Report()->error, 2850);
  DeleteHandle(code);
}

TEST_F(Executor, StoredCodeIsCheckedBeforeItRuns) {
  int32_t at;
  // Each list starts with 0xFFFF. A header with its top bit set is a record of one word; otherwise
  // the next word gives the length of its data in bytes, so the 10 in the first case covers five
  // words. The expected position is a byte offset: 2 is the record right after the start, and 4 is
  // where an end record should have stood after 0x8600.
  const struct {
    std::vector<uint16_t> words;
    int16_t error;
    int32_t at;
  } cases[] = {
      {{0xFFFF, 0x0501, 10, 0, 0, 0, 0, 0, 0x8600, 0}, 0, 0},
      {{0xFFFF, 0x0501, 300}, 2898, 2},                     // data over 256 bytes
      {{0xFFFF, 0x0501, 40, 0}, 2850, 2},                   // past the handle
      {{0xFFFF, 0x0501, 4, 0, 0, 0x8600, 0}, 2898, 2},      // a number needs 8 bytes
      {{0xFFFF, 0x8501, 0x8600, 0}, 2898, 2},               // an operand without data
      {{0xFFFF, 0x070D, 4, 0x0100, 0, 0}, 2898, 2},         // a call pointing outside
      {{0xFFFF, 0x1000, 4, 0, 0, 0}, 2859, 2},              // no identifier 0
      {{0xFFFF, 0x8C05, 0x8600, 0}, 2859, 2},
      {{0xFFFF, 0x8600}, 2850, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckFormulaCode(Code(c.words), 0, &at), c.error);
    // The position is compared for refused code only; for accepted code nothing is expected of it.
    if (c.error) {
      EXPECT_EQ(at, c.at);
    }
  }
  // A run refuses such code with the same error.
  EXPECT_EQ(ExecuteFormula(Code({0xFFFF, 0x0501, 300}), nullptr, nullptr, 1, C), 2898);
}

TEST_F(Executor, ReturnHandsTheValueToTheCaller) {
  SetColumn(A, {1, 2});
  Handle result = nullptr;
  // A column operand with 2 bytes of data, then the return record 0x9200.
  Handle code = Code({0xFFFF, 0x0502, 2, A, 0x9200, 0});
  // Column -1 names no target, and with a null result pointer the value has nowhere to go, hence
  // 2899. The next call runs the same code with a place for it.
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, -1), 2899);
  ASSERT_EQ(ExecuteFormula(code, &result, nullptr, 1, -1), 0);
  tCell cell;
  // The returned grid has its values in column 0 and keeps the row numbers, so row 2 holds A's
  // second value. The caller owns the grid and deletes it.
  ASSERT_EQ(CellGet(result, &cell, 2, 0), 0);
  EXPECT_EQ(double(cell.number.value), 2);
  DeleteHandle(result);
}

TEST_F(Executor, IdentifiersTakeNumbersAndColumns) {
  tFIdentTable table{};
  ASSERT_NE(InitFillHandle(&table, 92), nullptr);
  SetColumn(A, {3, 4});
  // The table starts empty; compiling enters p and c in order of appearance, which gives them the
  // indexes 0 and 1 used below.
  Handle code = Compile("p = A; c = A*2", &table, 1);
  ASSERT_NE(code, nullptr);
  // Marked as a number, p takes a single value from column A, the 3 in row 1. The unmarked c takes
  // the whole column, so its row 2 is 4*2 = 8.
  IdentAt(&table, 0)->kind = kIdentNumberKind;
  Handle ident = EndFillHandle(&table);
  ASSERT_EQ(ExecuteFormula(code, nullptr, ident, 1, -1), 0);
  EXPECT_EQ(double(IdentAt(&table, 0)->value), 3);
  EXPECT_EQ(IdentAt(&table, 1)->flags, kIdentHasValue | kIdentIsColumn);
  tCell cell;
  ASSERT_EQ(CellGet(Handle(IdentAt(&table, 1)->column), &cell, 2, 0), 0);
  EXPECT_EQ(double(cell.number.value), 8);
  DeleteHandle(code);
  // Reading a name that holds nothing.
  tFIdentRecord* empty = IdentAt(&table, 0);
  // Clearing the flags removes kIdentHasValue, so p still exists as a name but reading it must
  // fail.
  empty->flags = 0;
  code = Compile("p + 1", &table);
  EXPECT_EQ(ExecuteFormula(code, nullptr, ident, 1, C), 2859);
  DeleteHandle(code);
  // The column stored in c is a grid of its own, which the test deletes before it destroys the
  // table.
  DeleteHandle(Handle(IdentAt(&table, 1)->column));
  DestroyFillHandle(&table);
}

TEST_F(Executor, RunningTotalSkipsEmptyRows) {
  SetColumn(A, {1, kEmpty, 2, 3});
  ASSERT_EQ(Run("runtotal(A)", B), 0);
  // An empty row stays empty and does not reset the sum: 1, then 1+2 = 3, then 3+3 = 6. The
  // constant below fills row 1 alone and clears these results.
  EXPECT_EQ(Column(B, 4), (std::vector<double>{1, kEmpty, 3, 6}));
  ASSERT_EQ(Run("runtotal(4)", B), 0);
  EXPECT_EQ(Column(B, 2), (std::vector<double>{4, kEmpty}));
}

TEST_F(Executor, Subscripts) {
  SetText(A, 0, "Heights");
  SetColumn(A, {10, 20, 30});
  ASSERT_EQ(Run("A[0]", B), 0);
  EXPECT_FALSE(Get(B, 1).text);  // a single value stores only a number
  // The fraction is cut off, not rounded: 2.9 picks row 2 with 20, where rounding would pick row 3
  // with 30.
  ASSERT_EQ(Run("A[2.9]", B), 0);
  EXPECT_EQ(Get(B, 1).value, 20);
  // Below row 0, past the last filled row 3, and an infinite index from 1/0 all give the same
  // error.
  EXPECT_EQ(Run("A[-1]", B), 2861);
  EXPECT_EQ(Run("A[4]", B), 2861);
  EXPECT_EQ(Run("A[1/0]", B), 2861);
}

// Calls the operator directly, because a formula storing a single value in a column would drop the
// title text.
TEST_F(Executor, SubscriptZeroIsTheTitleCell) {
  SetText(A, 0, "Heights");
  SetNumber(A, 1, 10);
  tFValue column{0, Grid().ref, A};
  Handle indexGrid = CellNewHandle();
  // A single value sits at row 0, column 0 of its grid. The zeroed cell with kCellValue set is
  // therefore the index 0.
  tCell zero{};
  zero.flags = kCellValue;
  ASSERT_EQ(CellSet(indexGrid, &zero, 0, 0), 0);
  tFValue index{kValueSingle, indexGrid.ref, 0};
  // The operator writes into a grid the caller supplies, so the test deletes that grid at the end
  // along with the index grid.
  tFValue result{kValueTemporary, CellNewHandle().ref, 0};
  ASSERT_EQ(FEUnarySubScript(&column, &index, &result, 10), 0);
  EXPECT_TRUE(result.flags & kValueSingle);
  tCell cell;
  ASSERT_EQ(CellGet(Handle(result.grid), &cell, 0, 0), 0);
  EXPECT_STREQ(cell.text, "Heights");
  DeleteHandle(indexGrid);
  DeleteHandle(Handle(result.grid));
}

TEST_F(Executor, NaNsAndUndefinedResultsAreStoredWithoutError) {
  SetNumber(A, 1, kNaN);
  // Comparisons with a NaN are false apart from !=, and !A gives 0 because a NaN counts as not 0.
  // None of these cases may raise an error.
  const struct {
    const char* formula;
    double expect;  // kNaN for a NaN
  } cases[] = {
      {"A == A", 0}, {"A != A", 1}, {"!A", 0}, {"A < 1", 0}, {"A >= 1", 0},
      {"1/0", HUGE_VAL}, {"0/0", kNaN}, {"log(-1)", kNaN}, {"ln(-1)", kNaN}, {"sqrt(-4)", kNaN},
      {"A + 1", kNaN}, {"runtotal(A)", kNaN},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.formula, B), 0) << c.formula;
    Cell r = Get(B, 1);
    ASSERT_TRUE(r.number) << c.formula;
    // A NaN is unequal even to itself, so EXPECT_EQ could not confirm one.
    if (std::isnan(c.expect)) EXPECT_TRUE(std::isnan(r.value)) << c.formula;
    else EXPECT_EQ(r.value, c.expect) << c.formula;
  }
  // The typed lexer has no '&' and '|'; the operators run from code: a NaN
  // counts as not 0.
  const uint16_t nan = 0x0502, two = 2;
  ASSERT_EQ(ExecuteFormula(Code({0xFFFF, nan, two, A, 0x8B18, 0x820D, 0x8600, 0}), nullptr,
                           nullptr, 1, B), 0);
  EXPECT_EQ(Get(B, 1).value, 1);
  // 0x8B27 has the value 0, as the named constants test shows, so the 1 can come only from the NaN
  // counting as true.
  ASSERT_EQ(ExecuteFormula(Code({0xFFFF, nan, two, A, 0x8B27, 0x820E, 0x8600, 0}), nullptr,
                           nullptr, 1, B), 0);
  EXPECT_EQ(Get(B, 1).value, 1);
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(Executor, AbsoluteValueKeepsNegativeZero) {
  SetNumber(A, 1, -0.0);
  SetNumber(A, 2, -3);
  ASSERT_EQ(Run("abs(A)", B), 0);
  // Tested through the sign bit because -0.0 == 0.0. Replacing the calculation with std::fabs
  // would clear the sign and fail here, while the unary minus below does turn -0.0 into 0.0.
  EXPECT_TRUE(std::signbit(Get(B, 1).value));
  EXPECT_EQ(Get(B, 2).value, 3);
  ASSERT_EQ(Run("-A", B), 0);
  EXPECT_FALSE(std::signbit(Get(B, 1).value));
}

TEST_F(Executor, OneArgumentFunctions) {
  SetColumn(A, {0.5, 2});
  // Only row 2, where A is 2, is compared. A/4 brings it to 0.5, inside atanh's domain, and
  // acoth(2) is ln((2+1)/(2-1))/2 = ln(3)/2. Row 1 holds 0.5, outside acoth's domain, and must not
  // make the run fail.
  const struct {
    const char* formula;
    double row2;
  } cases[] = {
      {"ln(A)", std::log(2.0)},   {"log(A)", std::log10(2.0)}, {"exp(A)", std::exp(2.0)},
      {"sin(A)", std::sin(2.0)},  {"cos(A)", std::cos(2.0)},   {"sqrt(A)", std::sqrt(2.0)},
      {"tan(A)", std::tan(2.0)},  {"atanh(A/4)", std::atanh(0.5)}, {"cot(A)", 1 / std::tan(2.0)},
      {"secant(A)", 1 / std::cos(2.0)}, {"acoth(A)", std::log(3.0) / 2},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.formula, B), 0) << c.formula;
    EXPECT_DOUBLE_EQ(Get(B, 2).value, c.row2) << c.formula;
  }
  // Too many arguments and none at all give the same error.
  EXPECT_EQ(Run("sin(A, A)", B), 2854);
  EXPECT_EQ(Run("sin()", B), 2854);
}

TEST_F(Executor, AFunctionOfNoKnownNameIsAMissingUserFunction) {
  SetColumn(A, {1, 2});
  EXPECT_EQ(Run("myfunction(A)", B), 2868);
  EXPECT_EQ(alerts_.size(), 1u);
}

TEST_F(Executor, ClearingAColumnKeepsItsFormats) {
  SetColumn(A, {1, 2, 3});
  SetText(A, 4, "t");
  SetFormatted(A, 2, 9, 0x0103);
  // Clearing starts at row 2, so row 1 keeps its value. Row 2 loses its number but keeps its
  // format flag, and the text in row 4 goes as well.
  EXPECT_EQ(CalcClearColumn(Grid(), A, 2), 0);
  EXPECT_EQ(Get(A, 1).value, 1);
  EXPECT_FALSE(Get(A, 2).number);
  EXPECT_TRUE(Get(A, 2).flags & kCellFormat);
  EXPECT_FALSE(Get(A, 3).number);
  EXPECT_FALSE(Get(A, 4).text);
}

}  // namespace
}  // namespace formula_test
