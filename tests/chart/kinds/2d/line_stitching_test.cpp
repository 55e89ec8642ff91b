// Stitching the parts of line-chart series together and shifting curves and
// error bars by their series' depth.
#include "chart/kinds/2d/line_stitching.h"

#include <utility>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/filled_lines.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

class Stitching : public KindsTest {
 protected:
  // Elements of (part, series) in this order; theNumSeries as given.
  void Make(std::initializer_list<std::pair<int16_t, int16_t>> parts, int16_t series) {
    theNumSeries = series;
    InitOverlayTemp();
    for (auto p : parts) {
      int16_t n = -1;
      ASSERT_EQ(NewPartElement(kKindRect, &n), 0);
      SetChartInfo(n, p.first, p.second, 0);
    }
  }
  std::vector<std::pair<int16_t, int16_t>> Order() {
    std::vector<std::pair<int16_t, int16_t>> out;
    for (const ElementRec* e : Elements()) out.push_back({e->partId, e->seriesId});
    return out;
  }
  typedef std::vector<std::pair<int16_t, int16_t>> List;
};

TEST_F(Stitching, ThePartsOfOneSeriesComeTogetherSeriesAfterSeries) {
  struct Case {
    List before, after;
  } cases[] = {
      // Symbols and lines of two series, after a grid that is in no range.
      {{{-3, 1}, {-22, 1}, {-22, 2}, {-21, 1}, {-21, 2}}, {{-3, 1}, {-22, 1}, {-21, 1}, {-22, 2}, {-21, 2}}},
      // A front polygon and its pieces form one range; the first range found
      // stays where it stands and the rest follow it in the stitching order.
      {{{-22, 1}, {-22, 2}, {-25, 2}, {-24, 2}, {-25, 1}, {-24, 1}},
       {{-25, 1}, {-24, 1}, {-22, 1}, {-25, 2}, {-24, 2}, {-22, 2}}},
      // One series keeps its order.
      {{{-22, 1}, {-21, 1}, {-45, 1}}, {{-22, 1}, {-21, 1}, {-45, 1}}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Make({}, 2);
    for (auto p : c.before) {
      int16_t n = -1;
      ASSERT_EQ(NewPartElement(kKindRect, &n), 0);
      SetChartInfo(n, p.first, p.second, 0);
    }
    EXPECT_EQ(RearrangeLineChart(), 0);
    EXPECT_EQ(Order(), c.after);
  }
}

TEST_F(Stitching, OfTwoRangesOfOneSeriesAndPartOnlyTheLaterMoves) {
  Make({{-22, 1}, {-22, 2}, {-21, 2}, {-22, 1}, {-21, 1}}, 2);
  const int16_t lastOfSeries1 = TableHeader(theEHH)->last;
  RearrangeLineChart();
  List order = Order();
  // The later line of series 1 went behind its first range; its symbols behind it.
  EXPECT_EQ(order, (List{{-22, 1}, {-22, 1}, {-21, 1}, {-22, 2}, {-21, 2}}));
  EXPECT_NE(lastOfSeries1, TableHeader(theEHH)->last);
}

TEST_F(Stitching, CurvesAndValueErrorBarsMoveByTheirDepth) {
  Make({{-105, 1}, {-103, 1}, {-104, 1}}, 1);
  std::vector<LargeRect> before;
  for (const ElementRec* e : Elements()) before.push_back(e->defining);
  AdjustCurveEBForDepth();  // no depth: nothing moves
  for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(Elements()[i]->defining.left, before[i].left);
  theGeneral.flags |= kGeneralDepth;
  FilledLineRec r{};
  r.depth = Depth{-1024, 2048};
  r.placement = BarPlacement{0, 100};  // one series: its slot starts a quarter of the depth in
  ASSERT_EQ(FillDepthHandle(&r), 0);
  AdjustCurveEBForDepth();
  std::vector<const ElementRec*> after = Elements();
  EXPECT_EQ(after[0]->defining.left, before[0].left + 512);
  EXPECT_EQ(after[0]->origin.v, -256);
  EXPECT_EQ(after[1]->defining.top, before[1].top - 256);
  EXPECT_EQ(after[2]->defining.left, before[2].left);  // the other direction stays
}

}  // namespace
