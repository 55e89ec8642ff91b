// The user guide's formula examples ("- Formula "...": ...") each compile
// and run over a sheet of numbers, as they do when typed into the formula
// dialog with the results going to column C.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace formula_test {
namespace {

std::vector<std::string> GuideFormulas() {
  std::ifstream in(std::string(QP_TEST_DATA) + "/../../resources/help/Quillplot Users Guide.txt");
  std::vector<std::string> formulas;
  static const std::regex kExample("^- Formula \"([^\"]+)\"");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kExample)) formulas.push_back(m[1]);
  }
  return formulas;
}

class UsersGuide : public FormulaSheet {};

TEST_F(UsersGuide, EveryFormulaExampleComputesIntoColumnC) {
  const std::vector<std::string> formulas = GuideFormulas();
  ASSERT_GE(formulas.size(), 3u) << "the guide gives formula examples";
  for (const std::string& formula : formulas) {
    SCOPED_TRACE(formula);
    SetColumn(A, {1, 4, 9});
    SetColumn(B, {2, 3, 5});
    SetColumn(C, {kEmpty, kEmpty, kEmpty});
    alerts_.clear();
    EXPECT_EQ(Run(formula, C), 0);
    EXPECT_TRUE(alerts_.empty());
    for (double value : Column(C, 3)) EXPECT_TRUE(std::isfinite(value)) << value;
  }
  SetColumn(A, {1, 4, 9});
  SetColumn(B, {2, 3, 5});
  ASSERT_EQ(Run("A * B", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{2, 12, 45}));
}

}  // namespace
}  // namespace formula_test
