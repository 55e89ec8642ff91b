// Formula text rebuilt from compiled code: names respelled, written
// punctuation and spacing kept, separators and dates from the locale, sheet
// names as they are now, and a run-time error position turned into a text
// position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/formula_text.h"
#include "foundation/handles.h"
#include "formula_fixture.h"
#include "locale_fixture.h"

namespace formula_test {
namespace {

// Compiles formulas, rebuilds their text from the code and compares it with what was written.
// Rebuilt does the round trip in one call, while tests that change the locale, a sheet or an
// identifier between rebuilds keep the code and delete it themselves. TextOf takes over the text
// handle it is given, so each rebuilt text can be read once.
class FormulaText : public FormulaSheet {
 protected:
  std::string Rebuilt(const std::string& formula, Handle table = nullptr, int16_t showValues = 0) {
    Handle code = Compile(formula);
    // The marker text makes a failed compile show up as a plain mismatch in the caller's
    // comparison.
    if (!code) return "(did not compile)";
    std::string text = TextOf(ReconstructFormulaText(code, table, showValues, 0));
    DeleteHandle(code);
    return text;
  }
  static std::string TextOf(Handle text) {
    if (!text) return "(none)";
    // The length comes from the handle's size, so no terminator is relied on.
    std::string out(*text, size_t(mem::GetSize(text)));
    DeleteHandle(text);
    return out;
  }
};

TEST_F(FormulaText, NamesAreRespelledAndWrittenPunctuationKept) {
  // Spacing is kept only in part: leading spaces go, a space after a word goes, and the six spaces
  // after the operator in "2 *      a" come back as five.
  struct { const char* written; const char* rebuilt; } cases[] = {
      {"a+b", "A+B"},
      {"a - (b - c)", "A- (B- C)"},  // no space after a word
      {"(a^b)^c", "(A^B)^C"},
      {"a^b^c", "A^B^C"},
      {"AVG(a,b)", "avg(A,B)"},
      {"smooth( a ,3)", "smooth( A,3)"},
      {"2 *      a", "2 *     A"},
      {"   a", "A"},
      {"fill(1, 2, 3, #days)", "fill(1, 2, 3, #days)"},
      {"title+1.5", "Title+1.5"},
      {"aa+1", "AA+1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rebuilt(c.written), c.rebuilt) << c.written;
}

TEST_F(FormulaText, ArgumentSeparatorsFollowTheLocaleOfNow) {
  Handle code = Compile("avg(a, b)");
  ASSERT_TRUE(code);
  // One compiled code serves both locales, so the separator has to be chosen when the text is
  // rebuilt, not when the formula is compiled.
  StartFormatsIn("de_DE");
  std::string german = TextOf(ReconstructFormulaText(code, nullptr, 0, 0));
  StartFormatsIn("en_US");
  EXPECT_EQ(german, "avg(A. B)");
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, nullptr, 0, 0)), "avg(A, B)");
  DeleteHandle(code);
}

TEST_F(FormulaText, SheetReferencesShowTheNameOfNow) {
  Handle code = Compile("Data \"Data 2\":B+ 1");
  ASSERT_TRUE(code);
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, nullptr, 0, 0)), "Data \"Data 2\":B+ 1");
  SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), 1);
  // Six bytes: the length 5 and "Sales". The old name's sixth character stays behind, but the
  // length hides it.
  std::memcpy(sheet->name, "\x05Sales", 6);
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, nullptr, 0, 0)), "Data \"Sales\":B+ 1");
  // The code refers to the sheet by its id, 2. Once no sheet has that id the name comes back
  // empty, though the sheet is still in its place.
  sheet->id = 9;
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, nullptr, 0, 0)), "Data \"\":B+ 1");
  DeleteHandle(code);
}

TEST_F(FormulaText, DatesComeBackBetweenApostrophes) {
  std::string text = Rebuilt("@'1/2/2004' + 1");
  EXPECT_EQ(text.substr(0, 2), "@'") << text;
  EXPECT_NE(text.find("1/2/04"), std::string::npos) << text;
  // Only the start, the date and the last five characters are checked, so other text may follow
  // the date inside the apostrophes.
  EXPECT_EQ(text.substr(text.size() - 5), "' + 1") << text;
}

TEST_F(FormulaText, FittedParametersShowTheirValuesOnRequest) {
  tFIdentTable table;
  ASSERT_TRUE(InitFillHandle(&table, 92 * 4));
  ASSERT_GE(IdentDeclare(&table, "p", kIdentNumberKind), 0);
  ASSERT_GE(IdentDeclare(&table, "x", 1), 0);
  Handle code = Compile("y = p*x", &table, 1);
  ASSERT_TRUE(code);
  Handle idents = GetFillHandleHandle(&table);
  int16_t p = GetIdentIndex(&table, "p");
  ASSERT_GE(p, 0);
  // Marks p as a number that has a value, as the rebuild needs to replace its name; x gets no
  // value and keeps its name in both texts.
  IdentAt(&table, p)->kind = kIdentNumberKind;
  IdentAt(&table, p)->flags = kIdentHasValue;
  double v = 2.5;
  std::memcpy(&IdentAt(&table, p)->value, &v, 8);
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, idents, 0, 0)), "y= p*x;");
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, idents, 1, 0)), "y= 2.5*x;");
  DeleteHandle(code);
  DestroyFillHandle(&table);
}

TEST_F(FormulaText, ARunErrorPositionBecomesATextPosition) {
  targetSheetID = 1;
  targetColumn = C;
  Handle code = Compile("1 + smooth(A, 1)");
  ASSERT_TRUE(code);
  ASSERT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, C), 2855);
  ASSERT_EQ(int32_t(Report()->kind), kReportRunning);
  // Rebuilding the text also rewrites the pending report in place: its kind changes from running
  // to compiling, and its position then counts characters from 0, so "smooth" in "1 + smooth(A,
  // 1)" is at 4.
  EXPECT_EQ(TextOf(ReconstructFormulaText(code, nullptr, 0, 0)), "1 + smooth(A, 1)");
  EXPECT_EQ(int32_t(Report()->kind), kReportCompiling);
  EXPECT_EQ(int32_t(Report()->position), 4);  // where the failing call's name starts
  DeleteHandle(code);
}

TEST_F(FormulaText, BrokenCodeIsRefused) {
  Handle code = Code({0xFFFF, 0x0501});  // an operand cut short, no end
  alerts_.clear();
  EXPECT_EQ(ReconstructFormulaText(code, nullptr, 0, 0), nullptr);
  EXPECT_EQ(alerts_.size(), 1u);
}

}  // namespace
}  // namespace formula_test
