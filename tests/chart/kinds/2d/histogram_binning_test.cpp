// Histogram binning against counts computed independently (numpy) from
// seeded data, the hidden outer bins, pooled series, the Pareto order and
// the ogive of distinct values.
#include "chart/kinds/2d/histogram_binning.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/kinds/2d/derived_data_fixture.h"
#include "tests/chart/kinds/2d/derived_stats_fixture.h"

namespace {

using namespace derived_fixture;

constexpr int kEdges = int(sizeof kBinEdges / sizeof kBinEdges[0]);

class Binning : public DerivedDataTest {
 protected:
  // Bins 0 to 10 by 1, set by hand, with the bin flags given.
  void ManualBins(uint8_t flags, double minimum = 0, double maximum = 10, int16_t method = 2) {
    BinInfoRec b{};
    b.method = method;
    b.minimum.set(minimum);
    b.maximum.set(maximum);
    b.step.set(1);
    b.flags = flags;
    Store(kBinInfoItem, 0, &b, sizeof b);
  }
  void Options(uint32_t ogive, uint32_t pareto = 0) {
    Store(kOgiveOptionsItem, 0, &ogive, sizeof ogive);
    Store(kParetoOptionsItem, 0, &pareto, sizeof pareto);
  }
  // The 60 seeded values dealt out to the series (the sheet holds 40 rows).
  static std::vector<std::vector<double>> Seeded(int series) {
    std::vector<std::vector<double>> v(static_cast<size_t>(series));
    for (size_t i = 0; i < sizeof kBinData / sizeof kBinData[0]; i++) v[i % size_t(series)].push_back(kBinData[i]);
    return v;
  }
  std::vector<double> Expected(const int* counts, int first, int n) {
    return std::vector<double>(counts + first, counts + first + n);
  }
};

TEST_F(Binning, SeededCountsMatchAValueOnAnEdgeGoingAboveOrBelowIt) {
  struct Case {
    uint8_t flags;
    const int* counts;
  } cases[] = {{kBinOpenEnds, kCountsLowerIncluded}, {kBinOpenEnds | kBinUpperEdge, kCountsUpperIncluded}};
  for (const Case& c : cases) {
    Gather(Seeded(2), 0, kHistogramKind);
    ManualBins(c.flags);
    ASSERT_EQ(Process(2), 0);
    const FormEntry counts = Entry(0x1001), edges = Entry(0x2000);
    EXPECT_EQ(counts.row, 1);
    EXPECT_EQ(counts.count, kEdges + 1);
    EXPECT_EQ(edges.count, kEdges);
    EXPECT_EQ(Column(1, 1, kEdges + 1), Expected(c.counts, 0, kEdges + 1)) << int(c.flags);
    EXPECT_EQ(Column(0, 1, kEdges), std::vector<double>(kBinEdges, kBinEdges + kEdges));
    EXPECT_EQ(SeriesCount(), 1);
    Reset();
  }
}

TEST_F(Binning, WithoutTheOuterBinsTheEntryStartsAtRowTwoAndPercentagesStillCountThem) {
  Gather(Seeded(2), 0, kHistogramKind);
  ManualBins(0);
  Options(kOgivePercent);
  ASSERT_EQ(Process(2), 0);
  const FormEntry counts = Entry(0x1001);
  EXPECT_EQ(counts.row, 2);
  EXPECT_EQ(counts.count, kEdges - 1);
  double shown = 0;
  for (double x : Column(1, 2, kEdges - 1)) shown += x;
  const double outer = kCountsLowerIncluded[0] + kCountsLowerIncluded[kEdges];
  EXPECT_NEAR(shown, 1.0 - outer / 60.0, 1e-12);
  EXPECT_NEAR(Number(2, 1), kCountsLowerIncluded[1] / 60.0, 1e-12);
}

TEST_F(Binning, TheDefaultRecordRaisesTheScaledMaximumByOneStep) {
  double maximum[2], step[2];
  for (int i = 0; i < 2; i++) {
    Gather(Seeded(2), 0, kHistogramKind);
    BinInfoRec b{};
    GetDefaultBinningOptions(&b, kHistogramKind);
    if (i == 1) b.flags |= kBinUpperEdge;  // bins closed above keep the scaled maximum
    Store(kBinInfoItem, 0, &b, sizeof b);
    ASSERT_EQ(Process(2), 0);
    GetFormat(kBinInfoItem, 0, 0, &b, sizeof b);
    maximum[i] = b.maximum.get();
    step[i] = b.step.get();
    Reset();
  }
  EXPECT_GT(step[0], 0);
  EXPECT_EQ(step[0], step[1]);
  EXPECT_DOUBLE_EQ(maximum[0], maximum[1] + step[0]);
}

TEST_F(Binning, ThreeSeriesPoolIntoOneSeries) {
  Gather(Seeded(3), 0, kHistogramKind);
  ManualBins(kBinOpenEnds);
  ASSERT_EQ(Process(2), 0);
  EXPECT_EQ(SeriesCount(), 1);
  EXPECT_EQ(Column(1, 1, kEdges + 1), Expected(kCountsLowerIncluded, 0, kEdges + 1));
}

// 36,000 values in all: more than one column of a grid holds, so the
// series are counted one by one and their counts added.
TEST_F(Binning, SeriesTooManyToPoolCountAsIfPooled) {
  std::vector<std::vector<double>> v(3);
  constexpr int kTimes = 600;
  for (int t = 0; t < kTimes; t++)
    for (size_t i = 0; i < sizeof kBinData / sizeof kBinData[0]; i++) v[i % 3].push_back(kBinData[i]);
  Gather(v, 0, kHistogramKind);
  ManualBins(kBinOpenEnds);
  Options(kOgiveCumulativeLine);
  ASSERT_EQ(Process(2), 0);
  EXPECT_EQ(SeriesCount(), 1);
  std::vector<double> expected = Expected(kCountsLowerIncluded, 0, kEdges + 1);
  for (double& x : expected) x *= kTimes;
  EXPECT_EQ(Column(1, 1, kEdges + 1), expected);
  EXPECT_DOUBLE_EQ(Number(int16_t(kEdges + 2), 2), 60.0 * kTimes);  // the cumulative line ends at every value
}

// Counted by their distinct values, 36,000 values are more than a column
// holds too: each series is counted beside the distinct values and the
// counts added. The bins are the distinct values in order, named by them,
// each counted as often as the values pooled hold it.
TEST_F(Binning, DistinctValuesOfSeriesTooManyToPoolCountAsIfPooled) {
  constexpr int kTimes = 600;
  std::vector<std::vector<double>> v(3);
  std::map<double, double> counted;
  for (int t = 0; t < kTimes; t++)
    for (size_t i = 0; i < sizeof kBinData / sizeof kBinData[0]; i++) {
      v[i % 3].push_back(kBinData[i]);
      counted[kBinData[i]]++;
    }
  Gather(v, 0, kHistogramKind);
  ManualBins(kBinTextLabels, 0, 10, 0);
  Options(0);
  ASSERT_EQ(Process(2), 0);
  EXPECT_EQ(SeriesCount(), 1);
  const int16_t n = Entry(0x1001).count;
  ASSERT_EQ(size_t(n), counted.size());
  std::vector<double> expected;
  for (const auto& c : counted) expected.push_back(c.second);
  EXPECT_EQ(Column(1, 1, n), expected);
  EXPECT_EQ(Text(1, 0), "0");
  EXPECT_EQ(Text(n, 0), "11.5");
}

TEST_F(Binning, TheCumulativeLineRunsOneRowLongerFromZero) {
  Gather(Seeded(2), 0, kHistogramKind);
  ManualBins(kBinOpenEnds);
  Options(kOgiveCumulativeLine);
  ASSERT_EQ(Process(2), 0);
  const FormEntry line = Entry(0x1301);
  EXPECT_EQ(line.column, 2);
  EXPECT_EQ(line.count, kEdges + 2);
  std::vector<double> running{0};
  for (int i = 0; i <= kEdges; i++) running.push_back(running.back() + kCountsLowerIncluded[i]);
  EXPECT_EQ(Column(2, 1, kEdges + 2), running);
}

TEST_F(Binning, TextLabelsNameTheBins) {
  Gather(Seeded(2), 0, kHistogramKind);
  ManualBins(kBinOpenEnds | kBinTextLabels);
  ASSERT_EQ(Process(2), 0);
  const FormEntry labels = Entry(0x2000);
  EXPECT_EQ(labels.count, kEdges + 1);
  EXPECT_FALSE(Text(1, 0).empty());
  EXPECT_NE(Text(2, 0).find('0'), std::string::npos);
  EXPECT_NE(Text(2, 0).find('1'), std::string::npos);
}

// Bins [0, 1) to [3, 4) hold 1, 2, 1, 2 values: equal counts keep their bin
// order whichever way the counts are sorted.
TEST_F(Binning, ParetoTiesKeepTheirBinOrder) {
  struct Case {
    uint32_t pareto;
    std::vector<double> counts, edges;
  } cases[] = {{0, {2, 2, 1, 1}, {2, 4, 1, 3}}, {kParetoAscending, {1, 1, 2, 2}, {1, 3, 2, 4}}};
  for (const Case& c : cases) {
    Gather({{0.5, 1.5, 1.5, 2.5, 3.5, 3.5}}, 0, kParetoKind);
    ManualBins(0, 0, 4);
    Options(0, c.pareto);
    ASSERT_EQ(Process(2), 0);
    EXPECT_EQ(Entry(0x1001).row, 2);
    EXPECT_EQ(Column(1, 2, 4), c.counts) << c.pareto;
    // The edge of each row stays beside its count.
    EXPECT_EQ(Column(0, 2, 4), c.edges) << c.pareto;
    Reset();
  }
}

TEST_F(Binning, AnOgiveOfDistinctValuesCountsTheValuesBelowEachAndCanRunFromTheTotal) {
  struct Case {
    uint32_t ogive;
    std::vector<double> running;
  } cases[] = {{0, {0, 2, 3, 4, 4}}, {kOgiveFromOtherEnd, {4, 2, 1, 0, 0}}};
  for (const Case& c : cases) {
    Gather({{1, 1, 2, 5}}, 0, kOgiveKind);
    ManualBins(0, 0, 10, 0);
    Options(c.ogive);
    ASSERT_EQ(Process(2), 0);
    EXPECT_EQ(Column(0, 1, 3), (std::vector<double>{1, 2, 5}));
    EXPECT_EQ(Entry(0x2000).count, 3);
    EXPECT_EQ(Column(1, 1, 5), c.running) << c.ogive;
    const FormEntry series = Entry(0x1001);
    EXPECT_EQ(series.row, 1);
    EXPECT_EQ(series.count, 4);
    Reset();
  }
}

TEST_F(Binning, AnOgiveOfRangesRunsOverEverySeriesWithAnEmptyFirstCategory) {
  Gather({{0.5, 1.5, 1.5}, {2.5, 2.5, 0.5}}, 0, kOgiveKind);
  ManualBins(kBinOpenEnds, 0, 3);
  ASSERT_EQ(Process(2), 0);
  EXPECT_EQ(SeriesCount(), 2);
  // Categories: an empty row, then the edges 0 to 3.
  EXPECT_TRUE(IsEmpty(1, 0));
  EXPECT_EQ(Column(0, 2, 4), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(Entry(0x2000).count, 5);
  EXPECT_EQ(Column(1, 1, 6), (std::vector<double>{0, 0, 1, 3, 3, 3}));
  EXPECT_EQ(Column(2, 1, 6), (std::vector<double>{0, 0, 1, 1, 3, 3}));
  EXPECT_EQ(Entry(0x1002).count, 6);
}

}  // namespace
