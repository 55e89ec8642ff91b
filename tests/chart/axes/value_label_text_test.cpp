// The texts of value labels by content code.
#include "chart/axes/value_label_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart/engine/chart_state.h"
#include "tests/chart/engine/chart_fixture.h"

namespace {

class ValueText : public OneChartTest {
 protected:
  std::string Text(int8_t content, const double* v1, const double* v2 = nullptr, int16_t category = 1,
                   int16_t series = 1) {
    ShowValues r{};
    r.content = content;
    r.location = location;
    return MakeShowValueString(v1, v2, info, r, category, series, nullptr);
  }
  TextElement info{};
  int8_t location = 5;
};

TEST_F(ValueText, ValueAndPercentOfTheSeriesTotal) {
  GatherAndPassOne({{10, 30}}, 0, kColumnKind);  // one series: the total is its sum, 40
  double v = 10;
  EXPECT_EQ(Text(1, &v), "10|=");
  EXPECT_EQ(Text(2, &v), "25%");
  EXPECT_EQ(Text(4, &v), "10|= (25%)");
}

TEST_F(ValueText, AZeroTotalCountsAsOne) {
  GatherAndPassOne({{0, 0}}, 0, kColumnKind);
  double v = 0.5;
  EXPECT_EQ(Text(2, &v), "50%");
}

TEST_F(ValueText, SecondValueShownListsBothInBrackets) {
  GatherAndPassOne({{1, 2}, {3, 4}}, 0x80, kScatterKind);
  double a = 1, b = 3;
  std::string t = Text(1, &a, &b);
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t.substr(0, 2), " (");
  EXPECT_NE(t.find("1|="), std::string::npos);
  EXPECT_NE(t.find("3|="), std::string::npos);
  EXPECT_EQ(t.back(), ')');
  // Content 6 names the category and still lists two values at most.
  std::string named = Text(6, &a, &b);
  EXPECT_EQ(std::count(named.begin(), named.end(), '='), 2);
}

TEST_F(ValueText, UnknownContentsSayNothingAndMouseOverHasItsOwnFormat) {
  GatherAndPassOne({{2.25, 3}}, 0, kColumnKind);
  double v = 2.25;
  EXPECT_EQ(Text(0, &v), "");
  EXPECT_EQ(Text(12, &v), "");
  // Mouse-over labels format with their own code, whatever the text info says.
  location = 20;
  info.further = 0x0102;
  std::string hover = Text(1, &v);
  info.further = 0;
  EXPECT_EQ(Text(1, &v), hover);
}

TEST_F(ValueText, SeriesWithoutANameIsCalledByItsNumber) {
  GatherAndPassOne({{1, 2}, {3, 4}}, 0, kColumnKind);
  double v = 1;
  EXPECT_EQ(Text(7, &v, nullptr, 1, 2), "Series 2");
}

}  // namespace
