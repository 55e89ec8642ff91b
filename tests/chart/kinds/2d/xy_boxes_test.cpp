// XY boxes: columns between neighbouring points, the extension to the
// axis end, and points without a position.
#include "chart/kinds/2d/xy_boxes.h"

#include <array>
#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

const double kGap = NAN;

class XYBoxes : public KindsTest {
 protected:
  void Points(const std::vector<double>& x, const std::vector<double>& y, uint32_t options) {
    // The kind's defaults without clipping and without the X sort: data order.
    Gather({x, y}, 0x150098 & ~uint32_t(0x100000 | 0x40000), kXYColumnKind);
    SetAxis(1, 0, 10);
    Axis positions = SetAxis(3, 0, 10);
    positions.crossing.set(10);  // the end a last box is extended to
    Store(-2, 3, &positions, sizeof positions);
    Store(297, 0, &options, sizeof options);
  }
  // (left, right, top) of each box in user units.
  std::vector<std::array<double, 3>> Boxes() {
    std::vector<std::array<double, 3>> out;
    for (const ElementRec* e : ElementsOf(kBoxPart, 1)) {
      auto h = [this](int32_t x) { return (x - Large(3, 0)) / double(Large(3, 1) - Large(3, 0)); };
      auto v = [this](int32_t y) { return (y - Large(1, 0)) / double(Large(1, 1) - Large(1, 0)); };
      out.push_back({h(e->defining.left), h(e->defining.right), v(e->defining.top)});
    }
    return out;
  }
  void Expect(const std::vector<std::array<double, 3>>& want) {
    std::vector<std::array<double, 3>> got = Boxes();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++)
      for (int k = 0; k < 3; k++) EXPECT_NEAR(got[i][size_t(k)], want[i][size_t(k)], 0.01) << i << "/" << k;
  }
};

TEST_F(XYBoxes, EachBoxSpansTwoPointsWithTheFirstOnesHeight) {
  Points({1, 3, 4}, {5, 2, 7}, 0);
  ASSERT_EQ(BuildXYBoxes(0), 0);
  Expect({{1, 3, 5}, {3, 4, 2}});
  EXPECT_EQ(ElementsOf(kBoxPart, 1)[1]->category, 3);  // recorded with its second point
}

TEST_F(XYBoxes, TheExtensionBitRunsTheLastBoxToTheAxisEnd) {
  Points({1, 3, 4}, {5, 2, 7}, 0x10);
  ASSERT_EQ(BuildXYBoxes(0), 0);
  Expect({{1, 3, 5}, {3, 4, 2}, {4, 10, 7}});
  TearDown();
  SetUp();
  Points({2}, {6}, 0x10);
  ASSERT_EQ(BuildXYBoxes(0), 0);
  Expect({{2, 10, 6}});
}

TEST_F(XYBoxes, AMissingPositionJoinsItsNeighbours) {
  Points({1, kGap, 4}, {5, 2, 7}, 0);
  ASSERT_EQ(BuildXYBoxes(0), 0);
  Expect({{1, 4, 5}});
  TearDown();
  SetUp();
  Points({1}, {5}, 0);
  ASSERT_EQ(BuildXYBoxes(0), 0);
  EXPECT_TRUE(Elements().empty());
}

}  // namespace
