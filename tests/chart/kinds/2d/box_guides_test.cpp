// Box guides: per-series guides between neighbouring categories, the build-up
// kind's level guides, series with guides off and break segments.
#include "chart/kinds/2d/box_guides.h"

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

constexpr uint32_t kGuides = 0x20000000;

class BoxGuides : public KindsTest {
 protected:
  void Chart(int16_t kind, uint32_t flags, const std::vector<std::vector<double>>& values, double top = 20) {
    Gather(values, kGuides | flags, ChartKindOrNone(kind));
    theGeneral.kind = kind;
    SetAxis(1, 0, top);
    SetAxis(3, 0, double(values[0].size()));
  }
  void GuidesOn(int16_t series, bool on) {
    uint8_t format[32] = {};
    format[1] = 3;
    format[3] = 1;
    const int16_t word = on ? 1 : 0;
    std::memcpy(format + 30, &word, 2);
    Store(kBoxGuidePart, series, format, sizeof format);
  }
};

TEST_F(BoxGuides, EachSeriesJoinsItsBoxesAcrossCategories) {
  Chart(2, 0, {{3, 5, 4}, {2, 6, 1}});
  GuidesOn(1, true);
  GuidesOn(2, false);
  ASSERT_EQ(BuildBoxes(0), 0);
  EXPECT_TRUE(ElementsOf(kBoxGuidePart, 2).empty());
  std::vector<const ElementRec*> guides = ElementsOf(kBoxGuidePart, 1);
  ASSERT_EQ(guides.size(), 1u);
  std::vector<LargePoint> p = Points(guides[0]);
  ASSERT_EQ(p.size(), 4u);
  std::vector<const ElementRec*> boxes = ElementsOf(kBoxPart, 1);
  ASSERT_EQ(boxes.size(), 3u);
  auto byCategory = [&](int16_t c) {
    for (const ElementRec* e : boxes)
      if (e->category == c) return e->defining;
    return LargeRect{};
  };
  // From the top right of one column to the top left of the next.
  EXPECT_EQ(p[0].v, byCategory(1).top);
  EXPECT_EQ(p[0].h, byCategory(1).right);
  EXPECT_EQ(p[1].v, byCategory(2).top);
  EXPECT_EQ(p[1].h, byCategory(2).left);
  EXPECT_EQ(p[3].h, byCategory(3).left);
}

TEST_F(BoxGuides, OneCategoryMakesNoGuide) {
  Chart(2, 0, {{3}});
  GuidesOn(1, true);
  ASSERT_EQ(BuildBoxes(0), 0);
  EXPECT_TRUE(ElementsOf(kBoxGuidePart, 1).empty());
}

TEST_F(BoxGuides, StackedBuildUpGuidesRunLevelFromEachStackToTheNext) {
  Chart(69, 0x2700009, {{1, 2, 1, 2}, {2, 1, 1, 1}, {1, 1, 2, 1}}, 30);
  GuidesOn(1, true);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> guides = ElementsOf(kBoxGuidePart, 1);
  ASSERT_EQ(guides.size(), 1u);
  std::vector<LargePoint> p = Points(guides[0]);
  ASSERT_EQ(p.size(), 6u);  // three joins between four categories
  for (size_t k = 0; k < 6; k += 2) {
    EXPECT_EQ(p[k].v, p[k + 1].v) << k;  // level
    EXPECT_LT(p[k].h, p[k + 1].h) << k;  // from one category to the next
  }
  // Each starts at the top of its category's last box: the running total.
  EXPECT_EQ(p[0].v, Large(1, 4));
  EXPECT_EQ(p[2].v, Large(1, 8));
  EXPECT_EQ(p[4].v, Large(1, 12));
}

TEST_F(BoxGuides, EachBreakSegmentMakesOnlyItsOwnGuides) {
  Chart(2, 0, {{10, 90, 20}}, 100);
  SetAxis(1, 0, 100, 10);
  SetBreak(1, 40, 80, 0.5, 1024);
  GuidesOn(1, true);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> guides = ElementsOf(kBoxGuidePart, 1);
  ASSERT_EQ(guides.size(), 2u);  // one per segment
  for (const ElementRec* e : guides) EXPECT_LE(Points(e).size(), 4u);
}

}  // namespace
