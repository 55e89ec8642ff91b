// Expression trees: code to tree and back, with the parentheses the text
// needs, and deep copies of subtrees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formula/expression_trees.h"
#include "formula/formula_text.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

class ExpressionTrees : public FormulaSheet {
 protected:
  // The text in the handle is taken by its size, not up to a terminating zero. The code stays the
  // caller's to delete; only the text made here is released.
  static std::string TextOf(Handle code) {
    Handle text = code ? ReconstructFormulaText(code, nullptr, 0, 0) : nullptr;
    std::string out = text ? std::string(*text, size_t(mem::GetSize(text))) : "(none)";
    DeleteHandle(text);
    return out;
  }
  // Compiles, builds the tree, turns it back into code and returns that code's text. A step that
  // fails returns a phrase in parentheses that matches no expected formula, so the failure message
  // shows where it stopped.
  std::string RoundTrip(const std::string& formula) {
    Handle code = Compile(formula);
    if (!code) return "(did not compile)";
    Handle tree = ExpressionToTree(code);
    if (!tree) return "(no tree)";
    Handle back = TreeToExpression(tree);
    std::string text = TextOf(back);
    DeleteHandle(back);
    DeleteHandle(tree);
    DeleteHandle(code);
    return text;
  }
  // The first four bytes of a tree hold the byte offset of its root node. Copying them out avoids
  // reading through a cast pointer.
  static int32_t Root(Handle tree) {
    int32_t root;
    std::memcpy(&root, *tree, 4);
    return root;
  }
};

TEST_F(ExpressionTrees, ParenthesesFollowBindingAndGrouping) {
  // A tree holds grouping by its shape, so parentheses must come back where the text would
  // otherwise group differently. A-(B-C) keeps them, while (a-b)-c loses them because minus groups
  // from the left. Column letters come back in upper case.
  struct { const char* written; const char* rebuilt; } cases[] = {
      {"a-(b-c)", "A-(B-C)"},      {"a/(b/c)", "A/(B/C)"},   {"(a-b)-c", "A-B-C"},
      {"a^b^c", "A^B^C"},          {"(a^b)^c", "(A^B)^C"},   {"-(a^b)", "-(A^B)"},
      {"(a+b)*c", "(A+B)*C"},      {"a+(b*c)", "A+B*C"},     {"a[2]%", "A[2]%"},
      {"!a == b", "!(A==B)"},  {"mod(a, b+1)", "mod(A,B+1)"}, {"a", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTrip(c.written), c.rebuilt) << c.written;
}

TEST_F(ExpressionTrees, FunctionNodesHoldTheLastArgumentFirst) {
  Handle code = Compile("mod(a, 3)");
  Handle tree = ExpressionToTree(code);
  ASSERT_TRUE(tree);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*tree);
  const int32_t root = Root(tree);
  uint16_t header, count;
  int32_t first;
  // In a function node the header is at byte 0, the argument count at byte 4 and the argument
  // offsets start at byte 6. The first offset leads to the 3, although it was written last.
  std::memcpy(&header, bytes + root, 2);
  std::memcpy(&count, bytes + root + 4, 2);
  std::memcpy(&first, bytes + root + 6, 4);
  EXPECT_EQ(header, 0x0710);  // class 7, function 16
  EXPECT_EQ(count, 2);
  std::memcpy(&header, bytes + first, 2);
  EXPECT_EQ(header, 0x0501);  // offset 0: the number 3
  DeleteHandle(tree);
  DeleteHandle(code);
}

TEST_F(ExpressionTrees, TreeCodeRunsWithAResult) {
  SetColumn(A, {1, 2, 3});
  Handle code = Compile("(A+1)*2");
  Handle tree = ExpressionToTree(code);
  Handle back = TreeToExpression(tree);
  ASSERT_TRUE(back);
  Handle result = nullptr;
  ASSERT_EQ(ExecuteFormula(back, &result, nullptr, 1, -1), 0);
  ASSERT_TRUE(result);
  tCell cell;
  // Row 3 gives (3+1)*2 = 8; without the parentheses it would be 3+1*2 = 5. The result grid holds
  // its values in column 0.
  ASSERT_EQ(CellGet(result, &cell, 3, 0), 0);
  EXPECT_EQ(double(cell.number.value), 8);
  for (Handle h : {result, back, tree, code}) DeleteHandle(h);
}

TEST_F(ExpressionTrees, CurveCodeStopsAtTheFirstAssignment) {
  tFIdentTable table;
  ASSERT_TRUE(InitFillHandle(&table, 92 * 4));
  // x is entered beforehand since the formula reads it without assigning it.
  ASSERT_GE(IdentDeclare(&table, "x", 1), 0);
  Handle code = Compile("y = x*2; z = x+1", &table, 1);
  ASSERT_TRUE(code);
  Handle tree = ExpressionToTree(code);
  Handle back = TreeToExpression(tree);
  // The identifier table goes along so that x can be written by name. Only x*2 is expected: the
  // assignment to y and the whole second statement are left out.
  Handle text = ReconstructFormulaText(back, GetFillHandleHandle(&table), 0, 0);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(*text, size_t(mem::GetSize(text))), "x*2");
  DeleteHandle(text);
  for (Handle h : {back, tree, code}) DeleteHandle(h);
  DestroyFillHandle(&table);
}

TEST_F(ExpressionTrees, BranchesCopyDeep) {
  Handle code = Compile("a*(b-mod(c, 2))");
  Handle tree = ExpressionToTree(code);
  tFillHandleControl copy;
  ASSERT_TRUE(InitFillHandle(&copy, 64));
  // Four bytes are set aside at the front for the root offset, which is known only after the
  // branch is copied. They also keep every copied node off offset 0, so a valid root is greater
  // than 0.
  const int32_t zero = 0;
  ASSERT_EQ(FillHandle(&copy, &zero, 4), 0);
  int32_t root = CopyTreeBranch(tree, Root(tree), &copy);
  ASSERT_GT(root, 0);
  Handle copied = EndFillHandle(&copy);
  // Fills in the reserved bytes; TreeToExpression needs them to find the root.
  std::memcpy(*copied, &root, 4);
  DeleteHandle(tree);  // the copy stands alone
  Handle back = TreeToExpression(copied);
  EXPECT_EQ(TextOf(back), "A*(B-mod(C,2))");
  for (Handle h : {back, copied, code}) DeleteHandle(h);
}

TEST_F(ExpressionTrees, MalformedCodeGivesNoTree) {
  // The operator finds nothing to combine. The code below has a complete operand but stops without
  // an end record. Both must return null instead of a partial tree.
  EXPECT_EQ(ExpressionToTree(Code({0xFFFF, 0x8202, 0x8000})), nullptr);  // + without operands
  EXPECT_EQ(ExpressionToTree(Code({0xFFFF, 0x0502, 2, 1})), nullptr);    // no end
}

}  // namespace
}  // namespace formula_test
