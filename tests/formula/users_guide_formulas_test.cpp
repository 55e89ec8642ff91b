// The user guide's formula examples ("- Formula "...": ... (gives 1, 2, 3)")
// each compute what the guide says over its sheet (A 1, 4, 9 and B 2, 3, 5),
// as they do when typed into the formula dialog with the results going to
// column C.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace formula_test {
namespace {

struct Example {
  std::string formula;
  std::vector<double> gives;  // as the guide writes them
};

std::vector<Example> GuideFormulas() {
  std::ifstream in(std::string(QP_TEST_DATA) + "/../../resources/help/Quillplot Users Guide.txt");
  std::vector<Example> examples;
  static const std::regex kExample("^- Formula \"([^\"]+)\".*\\(gives ([^)]*)\\)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, kExample)) continue;
    Example example{m[1], {}};
    std::istringstream values(m[2].str());
    for (std::string value; std::getline(values, value, ',');) example.gives.push_back(std::stod(value));
    examples.push_back(example);
  }
  return examples;
}

class UsersGuide : public FormulaSheet {};

TEST_F(UsersGuide, EveryFormulaExampleComputesIntoColumnC) {
  const std::vector<Example> examples = GuideFormulas();
  ASSERT_GE(examples.size(), 8u) << "the guide gives formula examples with their results";
  for (const Example& example : examples) {
    SCOPED_TRACE(example.formula);
    SetColumn(A, {1, 4, 9});
    SetColumn(B, {2, 3, 5});
    SetColumn(C, {kEmpty, kEmpty, kEmpty});
    alerts_.clear();
    EXPECT_EQ(Run(example.formula, C), 0);
    EXPECT_TRUE(alerts_.empty());
    const std::vector<double> got = Column(C, 3);
    ASSERT_EQ(example.gives.size(), got.size());
    // The guide rounds to five or six figures.
    for (size_t row = 0; row < got.size(); ++row)
      EXPECT_NEAR(got[row], example.gives[row], 1e-5 * std::max(1.0, std::fabs(got[row]))) << "row " << row + 1;
  }
  SetColumn(A, {1, 4, 9});
  SetColumn(B, {2, 3, 5});
  ASSERT_EQ(Run("A * B", C), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{2, 12, 45}));
}

}  // namespace
}  // namespace formula_test
