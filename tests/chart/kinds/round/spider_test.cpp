// The spider chart: the spokes and the mapping, the webs with their missing
// values, the rings, grid lines and axes, the category names and groups,
// the labels, and the page it draws.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_list.h"
#include "foundation/liststore.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/spider_chart.h"
#include "chart/kinds/round/spider_names.h"
#include "tests/chart/kinds/round/bubble_fixture.h"

namespace {

// Builds spider charts from lists of series values, then finds the resulting elements by part
// number and checks their counts, texts and the angle and distance of their points from the middle
// of the plot frame. Axes, names and options are normally set in the callback given to MakeSpider,
// so that the build already sees them. Those settings live in the engine's own records, which a
// test changes by reading a record, altering it and storing it whole.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Spider : public BubbleTest {
 protected:
  // Disposes of the table of an earlier build first, so one test can build several charts in a
  // loop. Element pointers taken from the earlier table must not be used after this call; fetch
  // them again with Part.
  int16_t MakeSpider(const std::vector<std::vector<double>>& values, const std::function<void()>& before = nullptr) {
    if (table) DisposeElemTable(table);
    table = nullptr;
    return Make(kSpiderKind, values, 0, before);
  }
  // Reads the stored options before the change and writes the whole record back, so fields the
  // change leaves alone keep their values. Flags can therefore be added with |= or replaced with a
  // plain assignment.
  static void Options(const std::function<void(SpiderOptions*)>& change) {
    SpiderOptions o{};
    GetFormat(kSpiderOptionsItem, 0, 0, &o, sizeof o);
    change(&o);
    SetFormat(kSpiderOptionsItem, 0, 0, &o, sizeof o);
  }
  void Names(const std::vector<std::string>& names) {
    // Category k has its name at first index k + 1, second index 1; the first name, at c = 0, goes
    // to index 2.
    for (size_t c = 0; c < names.size(); c++) notebook.SetText(int16_t(c + 2), 1, names[c].c_str());
  }
  // Every spoke's axis from 0 to 10 by 2.
  void FixedSpokes(int16_t n) {
    for (int16_t c = 1; c <= n; c++) SetAxis(c, 0, 10, 2, 2);
  }
  LargePoint Centre() {
    const LargeRect f = Frame();
    return LargePoint{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
  }
  // The angle of a point about the centre, degrees clockwise from up.
  double AngleOf(LargePoint p) {
    const LargePoint c = Centre();
    // Vertical coordinates grow downward, so the vertical difference is taken as centre minus
    // point. With the horizontal difference as the first argument, up gives 0 and right gives 90.
    double a = std::atan2(double(p.h) - c.h, double(c.v) - p.v) * 57.29577951308232;
    // Left of the centre atan2 is negative, so -120 becomes 240. Values down to -0.5 stay as they
    // are: a spoke pointing up that rounding puts at -0.1 must compare as close to 0, not as
    // 359.9.
    return a < -0.5 ? a + 360 : a;
  }
  std::vector<std::string> Texts(int16_t part) {
    std::vector<std::string> out;
    for (const ElementRec* e : Part(part)) out.push_back(Text(e));
    return out;
  }
};

TEST_F(Spider, SpokesSpreadEvenlyFromTheStartAngle) {
  const struct {
    uint16_t flags;
    double start;
    // Three spokes stand 120 degrees apart. Counter-clockwise the second lies at -120, which
    // AngleOf reports as 240; a start of 90 turns all three to 90, 210 and 330.
    double angles[3];
  } cases[] = {{0, 0, {0, 120, 240}}, {kSpiderCounterClockwise, 0, {0, 240, 120}}, {0, 90, {90, 210, 330}}};
  for (const auto& k : cases) {
    ASSERT_EQ(MakeSpider({{5, 5, 5}}, [&] {
                Options([&](SpiderOptions* o) {
                  o->flags = k.flags;
                  o->startAngle.set(k.start);
                });
              }),
              0);
    const auto axes = Part(kAxisItem);
    ASSERT_EQ(axes.size(), 3u);
    for (int c = 0; c < 3; c++) {
      const ElementRec* e = axes[size_t(c)];
      EXPECT_EQ(e->seriesId, c + 1);
      // Bottom and right hold the outer end of the axis line, not the corner of a sorted
      // rectangle: for the spoke at 240 degrees that end lies left of the centre.
      EXPECT_NEAR(AngleOf(LargePoint{e->defining.bottom, e->defining.right}), k.angles[c], 0.5) << k.flags << " " << c;
    }
  }
}

TEST_F(Spider, AMissingValuePinchesOrBreaksTheWeb) {
  for (uint16_t flags : {uint16_t(0), uint16_t(kSpiderBreakAtMissing)}) {
    ASSERT_EQ(MakeSpider({{6, kNaN, 8, 4}}, [&] { Options([&](SpiderOptions* o) { o->flags = flags; }); }), 0);
    const LargePoint c = Centre();
    const auto webs = Part(kSpiderSeriesItem);
    // The one series leaves two elements, its filled area first and its outline second.
    ASSERT_EQ(webs.size(), 2u);
    const std::vector<LargePoint> area = Points(webs[0]);
    bool throughCentre = false;
    for (const LargePoint& p : area) throughCentre |= p.v == c.v && p.h == c.h;
    EXPECT_TRUE(throughCentre) << "the area runs through the centre";
    const std::vector<LargePoint> outline = Points(webs[1]);
    int atCentre = 0;
    for (const LargePoint& p : outline) atCentre += p.v == c.v && p.h == c.h;
    if (flags) {
      EXPECT_EQ(atCentre, 0);
      EXPECT_EQ(outline.size(), 2u * 2);  // 3 to 4 and 4 back to 1; a gap over category 2
    } else {
      // The outline is stored as separate segments of two points. The centre is the end of the
      // segment from 1 to 2 and the start of the one from 2 to 3, hence twice; four segments make
      // eight points.
      EXPECT_EQ(atCentre, 2);  // into the centre and out again
      EXPECT_EQ(outline.size(), 2u * 4);
    }
  }
}

TEST_F(Spider, WebsAreDrawnFromTheLastSeriesAndCanBeSwitchedOff) {
  ASSERT_EQ(MakeSpider({{6, 7, 8}, {3, 4, 5}}), 0);
  const auto webs = Part(kSpiderSeriesItem);
  // Two series with an area and an outline each.
  ASSERT_EQ(webs.size(), 4u);
  EXPECT_EQ(webs.front()->seriesId, 2);
  EXPECT_EQ(webs.back()->seriesId, 1);
  ASSERT_EQ(MakeSpider({{6, 7, 8}}, [] { Options([](SpiderOptions* o) { o->flags |= kSpiderNoAreas | kSpiderNoOutlines; }); }),
            0);
  EXPECT_TRUE(Part(kSpiderSeriesItem).empty());
}

TEST_F(Spider, FrameOfRingsGridLinesAndTicks) {
  ASSERT_EQ(MakeSpider({{1, 2, 3, 4, 5}}, [this] {
              FixedSpokes(5);
              Options([](SpiderOptions* o) { o->flags |= kSpiderCategoryGrids | kSpiderMajorRings; });
            }),
            0);
  const auto grids = Part(-3);
  const ElementRec* categoryGrid = nullptr;
  int rings = 0;
  for (const ElementRec* e : grids) {
    // Rings and the category grid share part -3, and the series number tells them apart: 3 marks
    // the category grid.
    if (e->seriesId == 3) categoryGrid = e;
    else rings++;
  }
  EXPECT_EQ(rings, 6);  // the major ticks 0 to 10 of axis 1, the one at 0 of size 0
  ASSERT_NE(categoryGrid, nullptr);
  const std::vector<LargePoint> p = Points(categoryGrid);
  // Five lines of two points each; the odd indexes hold the outer ends, whose angles are checked
  // below.
  ASSERT_EQ(p.size(), 10u);
  // The category grid lines run midway between the spokes: five spokes are 72 degrees apart, so
  // the first line is at 36 and the others follow by 72.
  const double want[5] = {36, 108, 180, 252, 324};
  for (int k = 0; k < 5; k++) EXPECT_NEAR(AngleOf(p[size_t(2 * k + 1)]), want[k], 0.5) << k;
  // Every spoke has inside major tick marks across it.
  EXPECT_EQ(Part(-5).size(), 5u);
  // Five categories store five value-axis records, each with its word +94.
  for (int16_t c = 1; c <= 5; c++) {
    Axis a{};
    EXPECT_EQ(GetFormat(kAxisItem, c, 0, &a, sizeof a), 0) << c;
    EXPECT_GE(a.present, 1) << c;
  }
}

TEST_F(Spider, CategoryNamesMakeLabelsAndGroups) {
  EXPECT_EQ(StringsStartSame("", ""), 0);
  EXPECT_EQ(StringsStartSame("|x", "|"), 1);
  bool found = false;
  // The text after the last separator is the category's label and the text before the first is its
  // group, so the B in the middle appears in neither.
  EXPECT_EQ(CatLabelInBuff("|", "A|B|C", &found), "C");
  EXPECT_TRUE(found);
  EXPECT_EQ(GroupLabelOf("|", "A|B|C"), "A");
  EXPECT_EQ(CatLabelInBuff("|", "|", &found), "");
  EXPECT_TRUE(found);
  // Without a separator the whole text is the label, and found tells the caller that no group was
  // named.
  EXPECT_EQ(CatLabelInBuff("|", "Pear", &found), "Pear");
  EXPECT_FALSE(found);

  ASSERT_EQ(MakeSpider({{4, 6, 8, 5}}, [this] {
              FixedSpokes(4);
              Names({"Fruit|Apple", "Pear", "Veg|Leek", "Kale"});
              Options([](SpiderOptions* o) { o->flags |= kSpiderGroups; });
            }),
            0);
  EXPECT_EQ(Texts(-217), (std::vector<std::string>{"Apple", "Pear", "Leek", "Kale"}));
  EXPECT_EQ(Texts(-221), (std::vector<std::string>{"Fruit", "Veg"}));
  // A group element carries the number of its first category. Pear and Kale name no group and so
  // continue the one before: Fruit covers 1 and 2, Veg covers 3 and 4.
  EXPECT_EQ(Part(-221)[0]->category, 1);
  EXPECT_EQ(Part(-221)[1]->category, 3);
  EXPECT_EQ(Part(-218).size(), 2u);  // arcs
  EXPECT_EQ(Part(-219).size(), 2u);  // separators
  EXPECT_EQ(Part(-220).size(), 4u);  // arrowheads at both ends of each arc
  // The maximum of each spoke at its tip, the category labels beyond them.
  EXPECT_EQ(Texts(-216), (std::vector<std::string>{"10", "10", "10", "10"}));
  const LargePoint c = Centre();
  auto reach = [&](const ElementRec* e) {
    return std::hypot((e->bounds.top + e->bounds.bottom) / 2.0 - c.v, (e->bounds.left + e->bounds.right) / 2.0 - c.h);
  };
  for (size_t k = 0; k < 4; k++) EXPECT_GT(reach(Part(-217)[k]), reach(Part(-216)[k])) << k;
  // The menus' list of names.
  int16_t count = 0;
  // The caller owns the returned handle and must dispose of it. The names come without their
  // group, so the first reads Apple and not Fruit|Apple.
  Handle names = SpiderCats(&count);
  ASSERT_TRUE(names);
  EXPECT_EQ(count, 4);
  EXPECT_STREQ(*names, "Apple");
  mem::DisposeHandle(names);
}

TEST_F(Spider, DraggedLabelsKeepTheirOffset) {
  ASSERT_EQ(MakeSpider({{4, 6, 8}}), 0);
  // The bounds are copied, because the elements are made anew by each Rebuild.
  std::vector<LargeRect> before;
  for (const ElementRec* e : Part(-217)) before.push_back(e->bounds);
  // A drag of the category labels adds its distance to the series' record.
  ShowValues series{};
  // Category 0 addresses the record for the whole series, so one change moves every label. It is
  // read first to keep its other fields.
  GetFormat(-217, 1, 0, &series, sizeof series);
  series.hOffset = 2560;
  series.vOffset = -1280;
  SetFormat(-217, 1, 0, &series, sizeof series);
  // The second build shows that the offset is applied to the freshly computed place and does not
  // add up: it stays 2560, not 5120.
  for (int build = 0; build < 2; build++) {
    ASSERT_EQ(Rebuild(), 0);
    const auto labels = Part(-217);
    ASSERT_EQ(labels.size(), before.size());
    for (size_t k = 0; k < labels.size(); k++) {
      EXPECT_EQ(labels[k]->bounds.left - before[k].left, 2560) << k;
      EXPECT_EQ(labels[k]->bounds.top - before[k].top, -1280) << k;
    }
  }
}

TEST_F(Spider, ASpokeWithEqualEndsPutsItsValuesAtTheCentre) {
  ASSERT_EQ(MakeSpider({{4, 6, 8}}, [this] { FixedSpokes(3); }), 0);
  // The engine refuses to scale such an axis; a stored one is still read.
  SetAxis(2, 5, 5, 1);
  const LargePoint c = Centre();
  SpiderContext context{};
  ASSERT_EQ(InitSpider(&context), 0);
  // The category must be chosen after InitSpider and before InitSpiderAreaCategory, which works
  // out the scale and angle of that one spoke.
  context.category = 2;
  double angle = 0;
  ASSERT_EQ(InitSpiderAreaCategory(&context, &angle), 0);
  // Ends of 5 and 5 leave no range to divide by, so the scale is 0 and even 6, a value outside the
  // axis, lands on the centre.
  EXPECT_EQ(context.hScale, 0);
  LargePoint p{};
  PolarToLCS(&context, 6, angle, &p);
  EXPECT_EQ(p.v, c.v);
  EXPECT_EQ(p.h, c.h);
}

TEST_F(Spider, ThePageShowsTheWebsAndTheirGroups) {
  ASSERT_EQ(MakeSpider({{6, 8, 5, 9, 7, 4}, {3, 5, 7, 4, 6, 8}}, [this] {
              FixedSpokes(6);
              // Unfilled rings, as the kind's defaults draw them, in a plot
              // frame small enough for the group arcs around the labels.
              GridTick ring{};
              GetFormat(-3, 1, 0, &ring, sizeof ring);
              ring.graphic.fillPattern = 1;
              SetFormat(-3, 1, 0, &ring, sizeof ring);
              ChartRec rec{};
              // GetListItem fills a copy, so the inset frame takes effect only when SetListItem
              // stores the record again.
              GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
              InsetLRect(&rec.plotFrame, 24 * 256, 24 * 256);
              SetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
              Names({"Taste|Sweet", "Sour", "Bitter", "Feel|Crisp", "Soft", "Juicy"});
              Options([](SpiderOptions* o) { o->flags |= kSpiderMajorRings | kSpiderGroups; });
            }),
            0);
  // RenderAndCompare hands over the surface it drew, and the test must destroy it.
  cairo_surface_destroy(RenderAndCompare("spider_page"));
  PdfMatchesReference("spider_page");
}

}  // namespace
