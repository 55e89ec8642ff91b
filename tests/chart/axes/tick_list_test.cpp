// Tick lists of linear, logarithmic, range and broken axes.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"
#include "chart/engine/format_list.h"
#include "foundation/maths.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

struct Tick {
  double value;
  int16_t kind;
};

std::vector<Tick> TicksOf(Axis a) {
  Handle h = nullptr;
  EXPECT_EQ(MakeTickHandle(&a, &h), 0);
  std::vector<Tick> out;
  if (!h) return out;
  int16_t count;
  std::memcpy(&count, *h, 2);
  EXPECT_EQ(mem::GetSize(h), 2 + 12 * count);
  for (int16_t i = 0; i < count; i++) {
    TickListEntry e;
    std::memcpy(&e, *h + 2 + 12 * i, sizeof e);
    out.push_back({e.value.get(), e.kind});
  }
  mem::DisposeHandle(h);
  return out;
}

Axis Linear(double mn, double mx, double step, int16_t minors, uint32_t options = 0) {
  Axis a{};
  a.minimum.set(mn);
  a.maximum.set(mx);
  a.majorStep.set(step);
  a.minorDivisions = minors;
  a.options = options;
  a.axisId = 1;
  return a;
}

using TickLists = AxesTest;

TEST_F(TickLists, LinearAxisHasMajorsAtStepsAndMinorsBetweenAndNothingPastTheMaximum) {
  // Steps of 0.1 accumulate error: 0.1 + 0.1 + 0.1 is not 0.3 exactly.
  for (auto [step, max] : {std::pair{2.0, 10.0}, std::pair{0.1, 0.5}}) {
    std::vector<Tick> t = TicksOf(Linear(0, max, step, 4));
    ASSERT_EQ(t.size(), 21u) << step;
    for (size_t i = 0; i < t.size(); i++) {
      EXPECT_NEAR(t[i].value, step / 4 * double(i), 1e-9);
      EXPECT_EQ(t[i].kind, i % 4 == 0 ? kTickMajor : 0) << i;
    }
  }
}

// Each tick is the decimal the scale names, to the last bit: labels read
// 10 and 10.2, never 9.9999999999999982.
TEST_F(TickLists, LinearTicksAreTheScalesOwnDecimals) {
  struct Case {
    double min, max, step;
    int16_t minors;
    std::vector<double> want;
  } cases[] = {
      {9.4, 10.8, 0.2, 2, {9.4, 9.5, 9.6, 9.7, 9.8, 9.9, 10, 10.1, 10.2, 10.3, 10.4, 10.5, 10.6, 10.7, 10.8}},
      {0, 0.7, 0.1, 0, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
      {1.5, -0.3, 0.3, 0, {1.5, 1.2, 0.9, 0.6, 0.3, 0, -0.3}},
      // Too large for decimal places: 3 × 1E+23 as doubles is 2.9999999999999998E+23.
      {0, 1e24, 1e23, 0, {0, 1e23, 2e23, 3e23, 4e23, 5e23, 6e23, 7e23, 8e23, 9e23, 1e24}},
      {-3e20, 3e20, 1.5e20, 0, {-3e20, -1.5e20, 0, 1.5e20, 3e20}},
  };
  for (const Case& c : cases) {
    std::vector<Tick> t = TicksOf(Linear(c.min, c.max, c.step, c.minors));
    ASSERT_EQ(t.size(), c.want.size()) << c.min;
    for (size_t i = 0; i < t.size(); i++) EXPECT_EQ(t[i].value, c.want[i]) << c.min << " tick " << i;
  }
  // A scale of no few decimals keeps its exact steps.
  std::vector<Tick> thirds = TicksOf(Linear(0, 1, 1.0 / 3, 0));
  ASSERT_EQ(thirds.size(), 4u);
  EXPECT_EQ(thirds[2].value, 2 * (1.0 / 3));
}

TEST_F(TickLists, WithoutMinorDivisionsOnlyMajorsAndAReversedAxisRunsDown) {
  std::vector<Tick> t = TicksOf(Linear(10, 0, 5, 0));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_DOUBLE_EQ(t[0].value, 10);
  EXPECT_DOUBLE_EQ(t[1].value, 5);
  EXPECT_DOUBLE_EQ(t[2].value, 0);
  for (const Tick& k : t) EXPECT_EQ(k.kind, kTickMajor);
}

TEST_F(TickLists, LogarithmicAxisHasTheMinorsOfEachDecadeAndOneEntryAtTheMaximum) {
  std::vector<Tick> t = TicksOf(Linear(0.5, 2, 1, 9, kAxisLog));
  std::vector<double> want;
  for (int k = 4; k <= 9; k++) want.push_back(std::log10(k));
  want.push_back(1);
  for (int k = 20; k <= 90; k += 10) want.push_back(std::log10(k));
  want.push_back(2);
  ASSERT_EQ(t.size(), want.size());
  for (size_t i = 0; i < t.size(); i++) {
    EXPECT_NEAR(t[i].value, want[i], 1e-12) << i;
    bool major = want[i] == 1 || want[i] == 2;
    EXPECT_EQ(t[i].kind, major ? kTickMajor : 0) << i;
  }
}

TEST_F(TickLists, RangeAxisStartsAndEndsAtItsEndsOffTheGrid) {
  std::vector<Tick> t = TicksOf(Linear(0.5, 9.5, 2, 2, kAxisRange));
  ASSERT_EQ(t.size(), 11u);
  EXPECT_DOUBLE_EQ(t.front().value, 0.5);
  EXPECT_EQ(t.front().kind, 0x3);
  for (int i = 1; i <= 9; i++) {
    EXPECT_DOUBLE_EQ(t[size_t(i)].value, i);
    EXPECT_EQ(t[size_t(i)].kind, i % 2 == 0 ? kTickMajor : 0) << i;
  }
  EXPECT_DOUBLE_EQ(t.back().value, 9.5);
  EXPECT_EQ(t.back().kind, kTickRangeEnd);
}

TEST_F(TickLists, RangeAxisOnTheGridEndsWithAPlainMajor) {
  std::vector<Tick> t = TicksOf(Linear(0, 8, 2, 0, kAxisRange));
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t.front().kind, kTickMajor);
  EXPECT_DOUBLE_EQ(t.back().value, 8);
  EXPECT_EQ(t.back().kind, kTickMajor);
}

TEST_F(TickLists, AScaleBeyondTheCountFailsInsteadOfWrapping) {
  Handle h = nullptr;
  Axis many = Linear(0, 40000, 1, 0);
  EXPECT_EQ(MakeTickHandle(&many, &h), kTooManyTicks);
  EXPECT_EQ(h, nullptr);
  Axis stuck = Linear(0, 10, 0, 0);  // a zero step never reaches the maximum
  EXPECT_EQ(MakeTickHandle(&stuck, &h), kTooManyTicks);
  Axis lost = Linear(1e20, 2e20, 1, 4);  // a step lost in the values' precision
  EXPECT_EQ(MakeTickHandle(&lost, &h), kTooManyTicks);
  Axis most = Linear(1, kMaxTickEntries, 1, 0);
  EXPECT_EQ(TicksOf(most).size(), size_t(kMaxTickEntries));
}

// A category axis of a full data-sheet column has a major per category and
// no room for its minors: it keeps the majors. A value axis of as many
// entries is refused as before, and so is a category axis whose majors
// alone are too many.
TEST_F(TickLists, ACategoryAxisTooLongForItsMinorsKeepsItsMajors) {
  Axis categories = Linear(0, 32000, 1, 2);
  std::vector<Tick> t = TicksOf(categories);
  ASSERT_EQ(t.size(), 32001u);
  for (size_t i = 0; i < t.size(); i += 4000) {
    EXPECT_DOUBLE_EQ(t[i].value, double(i));
    EXPECT_EQ(t[i].kind, kTickMajor) << i;
  }
  EXPECT_EQ(categories.minorDivisions, 2);  // the record keeps its setting
  EXPECT_EQ(TicksOf(Linear(0, 100, 1, 2)).size(), 201u);  // a short one keeps its minors
  Handle h = nullptr;
  Axis values = Linear(0, 32000, 1, 2, kAxisValue);
  EXPECT_EQ(MakeTickHandle(&values, &h), kTooManyTicks);
  Axis tooMany = Linear(0, 40000, 1, 2);
  EXPECT_EQ(MakeTickHandle(&tooMany, &h), kTooManyTicks);
  EXPECT_EQ(h, nullptr);
}

TEST_F(TickLists, BrokenAxisHoldsBothSegmentsWithoutRepeatingAnEntry) {
  SetAxis(1, 0, 100, 10, 0, kAxisRange);
  SetBreak(1, 40, 80, 0.5, 1024);
  AxisBreak b{};
  GetFormat(kAxisBreakItem, 1, 0, &b, sizeof b);
  b.options = 0x2;  // the upper segment steps by its own major step
  b.majorStep.set(5);
  SetFormat(kAxisBreakItem, 1, 0, &b, sizeof b);
  Axis a{};
  GetFormat(-2, 1, 0, &a, sizeof a);
  a.axisId = 1;
  std::vector<double> got;
  for (const Tick& k : TicksOf(a)) got.push_back(k.value);
  EXPECT_EQ(got, (std::vector<double>{0, 10, 20, 30, 40, 80, 85, 90, 95, 100}));
}

TEST_F(TickLists, SetTickListKeepsOneItemPerPresentAxis) {
  SetAxis(1, 0, 10, 5);
  SetAxis(3, 0, 4, 1);
  Axis absent{};
  SetFormat(-2, 2, 0, &absent, sizeof absent);
  ASSERT_EQ(SetTickList(), 0);
  int16_t count = 0;
  ASSERT_NE(TickEntriesOf(1, &count), nullptr);
  EXPECT_EQ(count, 3);
  ASSERT_NE(TickEntriesOf(3, &count), nullptr);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(TickEntriesOf(2, &count), nullptr);
  mem::DisposeHandle(theTickList);
  theTickList = nullptr;
}

}  // namespace
namespace {
// An automatic end held at the largest double is no multiple of its step:
// the majors stand at the step's multiples within the axis, and none passes
// the largest double on the way.
TEST_F(TickLists, AnEndHeldAtTheLargestDoubleKeepsTheMajorsRound) {
  const double most = std::numeric_limits<double>::max();
  std::vector<double> majors;
  for (const Tick& t : TicksOf(Linear(-most, most, 5e307, 5, kAxisAutoMin)))
    if (t.kind == kTickMajor) majors.push_back(t.value);
  ASSERT_EQ(majors.size(), 7u);
  for (size_t i = 0; i < majors.size(); i++) EXPECT_DOUBLE_EQ(majors[i], (double(i) - 3) * 5e307) << i;
}
}  // namespace
