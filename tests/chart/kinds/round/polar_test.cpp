// The polar chart: its defaults, the polar mapping, rings, spokes and tick
// marks, the radius axes and the labels of both axes, and its data drawn
// through the line and symbol builders.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/polar_chart.h"
#include "tests/chart/kinds/round/bubble_fixture.h"

namespace {

constexpr uint32_t kLinesShown = 0x1000;

class Polar : public BubbleTest {
 protected:
  // A fixed angle axis 0 to 360 by 60 and radius axis 0 to 10 by 2.
  std::function<void()> Fixed(std::function<void(PolarOptions*)> change = nullptr) {
    return [this, change] {
      SetAxis(1, 0, 360, 60, 2);
      SetAxis(3, 0, 10, 2, 2);
      if (change) {
        PolarOptions o{};
        GetFormat(kPolarOptionsItem, 0, 0, &o, sizeof o);
        change(&o);
        SetFormat(kPolarOptionsItem, 0, 0, &o, sizeof o);
      }
    };
  }
  std::vector<std::string> Texts(int16_t series) {
    std::vector<std::string> out;
    for (const ElementRec* e : PartOf(kPolarLabelItem, series)) out.push_back(Text(e));
    return out;
  }
  const ElementRec* Label(int16_t series, const std::string& text) {
    for (const ElementRec* e : PartOf(kPolarLabelItem, series))
      if (Text(e) == text) return e;
    return nullptr;
  }
  LargePoint Centre() {
    const LargeRect f = Frame();
    return LargePoint{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
  }
};

TEST_F(Polar, Defaults) {
  ASSERT_EQ(MakePolar({{1, 2}, {0, 90}}), 0);
  PolarOptions o{};
  FormatRequest r{kPolarOptionsItem, 0, 0, &o, sizeof o, 0, 1, 0};
  ASSERT_EQ(DefaultPolarParts(&r), 0);
  EXPECT_EQ(uint32_t(o.flags), 0x48u);  // a value: the record is packed
  EXPECT_EQ(o.referenceAngle.get(), 90.0);
  TickLength t{};
  FormatRequest rt{62, 3, 0, &t, sizeof t, 0, 1, 0};
  ASSERT_EQ(DefaultPolarParts(&rt), 0);
  EXPECT_EQ(t.major, 1536);
  EXPECT_EQ(t.minor, 768);
  EXPECT_EQ(t.third, 512);
}

TEST_F(Polar, AngleLabelsRunFromThreeOClock) {
  for (bool clockwise : {false, true}) {
    ASSERT_EQ(MakePolar({{1, 2}, {0, 90}}, 0, Fixed([&](PolarOptions* o) {
                if (clockwise) o->flags |= kPolarClockwise;
              })),
              0);
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"0\u00B0", "60\u00B0", "120\u00B0", "180\u00B0", "240\u00B0",
                                                  "300\u00B0"}));
    const LargePoint c = Centre();
    const ElementRec* zero = Label(1, "0\u00B0");
    const ElementRec* ninety = nullptr;
    ASSERT_NE(zero, nullptr);
    EXPECT_GT(zero->defining.left, c.h);  // right of the centre, starting at its anchor
    EXPECT_LT(zero->defining.top, c.v);
    EXPECT_GT(zero->defining.bottom, c.v);
    const ElementRec* sixty = Label(1, "60\u00B0");
    ASSERT_NE(sixty, nullptr);
    // Counter-clockwise 60 degrees stands above the centre, clockwise below.
    if (clockwise)
      EXPECT_GT(sixty->defining.top, c.v);
    else
      EXPECT_LT(sixty->defining.bottom, c.v);
    (void)ninety;
  }
}

TEST_F(Polar, RadiusLabelsStandUnderTheRightAxisAndTheCentreOnce) {
  ASSERT_EQ(MakePolar({{1, 2}, {0, 90}}, 0, Fixed([](PolarOptions* o) { o->flags |= 0x2; })), 0);
  const auto texts = Texts(3);
  // Two axes (up and right) label 2 to 10 each; the centre's 0 once.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "10"), 2);
  const LargePoint c = Centre();
  for (const ElementRec* e : PartOf(kPolarLabelItem, 3))
    if (e->defining.left > c.h) { EXPECT_GT(e->defining.top, c.v) << Text(e); }  // under the right axis
  // Rings at every radius tick but the innermost.
  for (const ElementRec* ring : PartOf(-3, 3)) EXPECT_NE(ring->category, 0);
  EXPECT_EQ(PartOf(-3, 3).size(), 5u);  // 2, 4, 6, 8, 10
  EXPECT_EQ(PartOf(kAxisItem, 3).size(), 2u);
}

TEST_F(Polar, AngleTicksPointInwardAMajorOneTwiceAsLong) {
  ASSERT_EQ(MakePolar({{1, 2}, {0, 90}}, 0, Fixed()), 0);
  auto length = [](const std::vector<LargePoint>& p) {
    return std::hypot(double(p[0].v - p[1].v), double(p[0].h - p[1].h));
  };
  const auto major = PartOf(-5, 1), minor = PartOf(-6, 1);
  ASSERT_EQ(major.size(), 1u);
  ASSERT_EQ(minor.size(), 1u);
  const double radius = (Frame().right - Frame().left) / 2.0;
  EXPECT_NEAR(length(Points(major[0])), radius * 0.4, 512);  // two radius steps of 2 on 0 to 10
  EXPECT_NEAR(length(Points(minor[0])), radius * 0.2, 512);
}

TEST_F(Polar, DataPointsFollowThePolarMapping) {
  for (uint32_t flags : {0u, kLinesShown}) {
    ASSERT_EQ(MakePolar({{10, 5}, {0, 90}}, flags, Fixed()), 0);
    const LargePoint c = Centre();
    const double r = (Frame().right - Frame().left) / 2.0;
    PolarContext ctx{};
    ASSERT_EQ(InitPolarGridsTicks(&ctx), 0);
    AdjustPolarGridsTicks(&ctx);
    LargePoint p{};
    UserToPolar(&ctx, 10, 0, &p);
    EXPECT_NEAR(p.h, c.h + r, 2);
    EXPECT_NEAR(p.v, c.v, 2);
    UserToPolar(&ctx, 5, 90, &p);
    EXPECT_NEAR(p.h, c.h, 2);
    EXPECT_NEAR(p.v, c.v - (Frame().bottom - Frame().top) / 4.0, 2);
    EXPECT_FALSE(Part(-21).empty()) << flags;
    if (flags) {
      ASSERT_FALSE(Part(-22).empty());
      const auto line = Points(Part(-22)[0]);
      ASSERT_EQ(line.size(), 2u);
      EXPECT_NEAR(line[0].h, c.h + r, 2);
    }
    // Equal radius ends put every point at the centre.
    ctx.radius.maximum.set(0);
    UserToPolar(&ctx, 5, 90, &p);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(p.v, c.v);
  }
}

TEST_F(Polar, ThePageShowsRingsSpokesLabelsAndData) {
  ASSERT_EQ(MakePolar({{2, 4, 6, 8, 9, 7}, {0, 60, 120, 180, 240, 300}}, kLinesShown, Fixed()), 0);
  cairo_surface_destroy(RenderAndCompare("polar_page"));
  PdfMatchesReference("polar_page");
}

}  // namespace
