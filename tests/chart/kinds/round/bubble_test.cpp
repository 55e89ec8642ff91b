// The bubble chart: the kind's defaults, the bubbles' diameters by size
// mode on axis 5, switched axes, the size legend in both presentations and
// the legend frame's moves and resizes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/bubbles.h"
#include "tests/chart/kinds/round/bubble_fixture.h"

namespace {

TEST_F(BubbleTest, DefaultsFollowThePlotFrame) {
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}), 0);
  theChart.plotFrame = LargeRect{Pt(50), Pt(60), Pt(350), Pt(460)};  // 400 x 300 points
  EXPECT_EQ(GetDefaultLegendAxisLength(), 19200);
  BubbleOptions o{};
  FormatRequest r{kBubbleOptionsItem, 0, 0, &o, sizeof o, 0, 1, 0};
  ASSERT_EQ(DefaultBubbleParts(&r), 0);
  EXPECT_EQ(+o.largestSize, Pt(75));
  EXPECT_EQ(+o.axisLine.top, Pt(350));
  EXPECT_EQ(+o.axisLine.bottom, Pt(350));
  EXPECT_EQ(+o.axisLine.left, Pt(480));
  EXPECT_EQ(+o.axisLine.right, Pt(555));
  EXPECT_EQ(+o.sizeMode, 2);
  EXPECT_EQ(uint32_t(o.flags), 0x61u);  // a value: the record is packed
  EXPECT_EQ(+o.gap, 2048);
  General g{};
  FormatRequest rg{1, 0, 0, &g, sizeof g, 0, 1, 0};
  ASSERT_EQ(DefaultBubbleParts(&rg), 0);
  EXPECT_EQ(+g.kind, 39);
  EXPECT_EQ(+g.flags, 0x10198u);
}

TEST_F(BubbleTest, DiametersFollowTheSizeMode) {
  struct Case {
    int16_t mode;
    double min, max, size;
    int32_t points;  // the diameter; -1 no bubble
  };
  const Case cases[] = {
      {2, 0, 100, 25, 20}, {2, 0, 100, 100, 40}, {2, 0, 100, 0, 0}, {2, 0, 100, -5, -1},
      {1, 50, 100, 75, 30}, {3, 0, 100, 100, 40}, {7, 0, 100, 25, 20},  // an unknown mode reads as area
  };
  for (const Case& c : cases) {
    ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {c.size, c.max}}, 0, [&] {
                SetSizeAxis(c.min, c.max, (c.max - c.min) / 2);
                SetOptions([&](BubbleOptions* o) {
                  o->sizeMode = c.mode;
                  o->largestSize = Pt(40);
                });
              }),
              0);
    const ElementRec* b = Bubble(1, 1);
    if (c.points < 0) {
      EXPECT_EQ(b, nullptr) << c.size;
      continue;
    }
    ASSERT_NE(b, nullptr) << c.size;
    EXPECT_NEAR(b->defining.right - b->defining.left, Pt(c.points), 2) << c.mode << " " << c.size;
    EXPECT_EQ(b->defining.right - b->defining.left, b->defining.bottom - b->defining.top);
  }
}

TEST_F(BubbleTest, ScalesWithoutExtentGivePointBubbles) {
  // Axis 5 with equal ends, or a zero maximum in linear mode, has no scale.
  for (int16_t mode : {1, 2, 3}) {
    BubbleBuildState s{};
    s.options.sizeMode = mode;
    s.options.largestSize = 10240;
    s.sizeAxis.minimum.set(mode == 1 ? 0 : 50);
    s.sizeAxis.maximum.set(mode == 1 ? 0 : 50);
    InitBubbleScales(&s);
    EXPECT_EQ(BubbleDiameter(&s, 60), 0) << mode;
  }
}

TEST_F(BubbleTest, AVolumeBubbleOfAnEighthTheSizeIsHalfAsWide) {
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {12.5, 100}}, 0, [&] {
              SetSizeAxis(0, 100, 50);
              SetOptions([](BubbleOptions* o) { o->sizeMode = 3; });
            }),
            0);
  const int32_t small = Width(Bubble(1, 1)), large = Width(Bubble(1, 2));
  EXPECT_NEAR(double(small) / large, 0.5, 0.01);
}

TEST_F(BubbleTest, SwitchedAxesPutXVertically) {
  ASSERT_EQ(MakeBubbles({{1, 5}, {1, 1}, {10, 10}}, kGeneralAxesSwitched), 0);
  const ElementRec *a = Bubble(1, 1), *b = Bubble(1, 2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(CentreH(a), CentreH(b));
  EXPECT_LT(CentreV(b), CentreV(a));  // the larger X stands higher
}

TEST_F(BubbleTest, CategoriesWithoutValuesMakeNoBubble) {
  const double none = std::nan("");
  ASSERT_EQ(MakeBubbles({{1, none, 3, 4}, {1, 2, none, 4}, {5, 5, 5, none}}), 0);
  EXPECT_NE(Bubble(1, 1), nullptr);
  EXPECT_EQ(Bubble(1, 2), nullptr);
  EXPECT_EQ(Bubble(1, 3), nullptr);
  EXPECT_EQ(Bubble(1, 4), nullptr);
}

TEST_F(BubbleTest, TheLegendAxisPlacesTicksWhereBubblesWouldEnd) {
  for (bool vertical : {false, true}) {
    ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}, 0, [&] {
                SetSizeAxis(0, 100, 25, 1);
                SetOptions([&](BubbleOptions* o) {
                  o->largestSize = Pt(100);
                  o->axisLine = vertical ? LargeRect{Pt(100), Pt(500), Pt(200), Pt(500)}
                                         : LargeRect{Pt(300), Pt(500), Pt(300), Pt(600)};
                  if (vertical) o->flags &= ~kBubbleLegendHorizontal;
                });
              }),
              0);
    // The tick marks' points stand relative to their element's origin.
    const ElementRec* tickMarks = LegendPart(-5).at(0);
    std::vector<LargePoint> ticks = Points(tickMarks);
    for (LargePoint& p : ticks) p = LargePoint{p.v + tickMarks->origin.v, p.h + tickMarks->origin.h};
    const ElementRec* line = LegendPart(-2).at(0);
    ASSERT_EQ(ticks.size(), 10u);  // 0, 25, 50, 75, 100, each two ends
    if (!vertical) {
      EXPECT_EQ(ticks[2].h - line->defining.left, Pt(50));  // 25 in area mode: half the line
      EXPECT_EQ(ticks[8].h, line->defining.right);
    } else {
      // Grows upward from the bottom end.
      EXPECT_EQ(ticks[0].v, line->defining.bottom);
      EXPECT_EQ(line->defining.bottom - ticks[2].v, Pt(50));
      EXPECT_EQ(ticks[8].v, line->defining.top);
    }
  }
}

TEST_F(BubbleTest, LegendLabelOrientation) {
  struct Case {
    int16_t orientation;
    size_t labels;
    bool rotated;
  };
  // Labels 0 to 100 in steps of 5 on a short line overlap: automatic turns
  // them all; 6 makes none.
  for (const Case& c : {Case{5, 21, true}, Case{1, 21, false}, Case{6, 0, false}}) {
    ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}, 0, [&] {
                SetSizeAxis(0, 100, 5, 1);
                SetLabelOrientation(c.orientation);
              }),
              0);
    const auto labels = LegendPart(-242);
    EXPECT_EQ(labels.size(), c.labels) << c.orientation;
    for (const ElementRec* e : labels) EXPECT_EQ(Rotated(e), c.rotated) << c.orientation;
    LabelInfo info{};
    GetFormat(-98, 5, 0, &info, sizeof info);
    EXPECT_EQ(info.tickRotation, c.orientation);
  }
}

// Labels with hardly any room between them read as one number ("50100"):
// with automatic orientation, neighbours less than a quarter of their text
// size apart are turned as overlapping ones are; with room they stay.
TEST_F(BubbleTest, LegendLabelsWithoutRoomBetweenThemAreTurned) {
  auto build = [&](int16_t orientation, int32_t length) {
    EXPECT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 100}}, 0, [&] {
                SetSizeAxis(0, 100, 50, 1);
                SetLabelOrientation(orientation);
                SetOptions([&](BubbleOptions* o) {
                  o->largestSize = length;
                  o->axisLine = LargeRect{Pt(300), Pt(500), Pt(300), Pt(500) + length};
                });
              }),
              0);
    return LegendPart(-242);
  };
  // Upright on a long line, the widths of the labels of 50 and 100; the
  // ticks stand at the square roots of the values, so 50 and 100 are
  // (1 - 0.7071) of the line apart.
  std::vector<const ElementRec*> labels = build(1, Pt(400));
  ASSERT_EQ(labels.size(), 3u);
  const int32_t w50 = labels[1]->bounds.right - labels[1]->bounds.left;
  const int32_t w100 = labels[2]->bounds.right - labels[2]->bounds.left;
  const int32_t close = int32_t(((w50 + w100) / 2 + Pt(1.6)) / (1 - std::sqrt(0.5)));
  labels = build(1, close);
  ASSERT_EQ(labels.size(), 3u);
  const int32_t gap = labels[2]->bounds.left - labels[1]->bounds.right;
  ASSERT_GT(gap, 0) << "apart";
  ASSERT_LT(gap, Pt(3)) << "with less room than a quarter of 12 points";
  for (const ElementRec* e : build(5, close)) EXPECT_TRUE(Rotated(e));
  for (const ElementRec* e : build(5, 3 * close)) EXPECT_FALSE(Rotated(e)) << "with room between them";
}

TEST_F(BubbleTest, AHiddenLegendBuildsNothing) {
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}, 0,
                        [&] { SetOptions([](BubbleOptions* o) { o->flags |= kBubbleLegendHidden; }); }),
            0);
  EXPECT_TRUE(LegendPart(-2).empty());
  EXPECT_TRUE(Part(kSizeLegendAxisFrame).empty());
  EXPECT_EQ(GetBigBubSeries(), 0);
}

TEST_F(BubbleTest, SamplesStandForTheNonZeroMajorTicks) {
  for (int16_t mode : {2, 3}) {
    ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}, 0, [&] {
                SetSizeAxis(0, 100, 25, 1);
                SetOptions([&](BubbleOptions* o) {
                  o->flags |= kBubbleLegendSamples;
                  o->sizeMode = mode;
                  o->largestSize = Pt(40);
                });
              }),
              0);
    const auto samples = Part(-kSampleBubblePart);
    ASSERT_EQ(samples.size(), 4u);  // 25, 50, 75, 100
    EXPECT_EQ(Width(samples[3]), Pt(40));
    const double want = mode == 2 ? 0.5 : std::cbrt(0.25);
    EXPECT_NEAR(double(Width(samples[0])) / Width(samples[3]), want, 0.01) << mode;
    EXPECT_EQ(GetBigBubSeries(), samples[3]->seriesId);
    EXPECT_EQ(Part(-242).size(), 4u);
    // The frame holds every sample.
    const LargeRect f = Part(kSizeLegendSampleFrame).at(0)->defining;
    for (const ElementRec* e : samples) {
      EXPECT_GE(e->defining.left, f.left);
      EXPECT_LE(e->defining.right, f.right);
    }
  }
}

TEST_F(BubbleTest, AWiderUserFrameWidensTheGaps) {
  // Built once to learn the frame the pairs need, then again in a frame
  // 100 points wider that the user sized.
  auto samples = [&] {
    SetSizeAxis(0, 100, 50, 1);
    SetOptions([](BubbleOptions* o) { o->flags |= kBubbleLegendSamples; });
  };
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}, 0, samples), 0);
  BubbleOptions o{};
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  const LargeRect need = o.frame;
  const auto before = Part(-kSampleBubblePart);
  ASSERT_EQ(before.size(), 2u);
  const int32_t gapBefore = before[1]->defining.left - before[0]->defining.right;
  LargeRect wider = need;
  wider.right += Pt(100);
  SetBubbleLegendFrame(&need, &wider, 1);
  ASSERT_EQ(Rebuild(), 0);
  const auto after = Part(-kSampleBubblePart);
  ASSERT_EQ(after.size(), 2u);
  // Each of the four gap slots grows by 25 points: two between the pairs.
  EXPECT_NEAR(after[1]->defining.left - after[0]->defining.right - gapBefore, Pt(50), 2);
  EXPECT_EQ(Part(kSizeLegendSampleFrame).at(0)->defining.right - Part(kSizeLegendSampleFrame).at(0)->defining.left,
            wider.right - wider.left);
}

TEST_F(BubbleTest, FrameMovesAndResizesClearTheirOwnFlag) {
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}), 0);
  BubbleOptions o{};
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  const LargeRect f = o.frame, line = o.axisLine;
  LargeRect moved = f;
  OffsetLRect(&moved, Pt(10), Pt(20));
  SetBubbleLegendFrame(&f, &moved, 1);
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  EXPECT_EQ(+o.flags & (kBubbleFrameAutoPlace | kBubbleFrameAutoSize), uint32_t(kBubbleFrameAutoSize));
  EXPECT_EQ(+o.axisLine.left, line.left + Pt(10));
  EXPECT_EQ(+o.axisLine.top, line.top + Pt(20));
  EXPECT_EQ(+o.frameOffset.h, moved.left - theChart.plotFrame.left);
  o.flags |= kBubbleFrameAutoPlace;
  ASSERT_EQ(StoreBubbleOptions(o), 0);
  LargeRect larger = moved;
  larger.bottom += Pt(30);
  SetBubbleLegendFrame(&moved, &larger, 1);
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  EXPECT_EQ(+o.flags & (kBubbleFrameAutoPlace | kBubbleFrameAutoSize), uint32_t(kBubbleFrameAutoPlace));
  // Without automatic placement the rebuilt legend stays where it was left.
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_EQ(Part(kSizeLegendAxisFrame).at(0)->defining.top, larger.top);
  EXPECT_EQ(Part(kSizeLegendAxisFrame).at(0)->defining.left, larger.left);
}

TEST_F(BubbleTest, TheLargestSampleAndTheAxisLineSetTheLargestSize) {
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}), 0);
  BubbleOptions o{};
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  const LargeRect line = o.axisLine;
  const LargeRect square{0, 0, Pt(50), Pt(30)};
  ResizeBSBubble(&square);
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  EXPECT_EQ(+o.largestSize, Pt(30));
  EXPECT_EQ(+o.axisLine.left, line.left);
  EXPECT_EQ(+o.axisLine.right, line.left + Pt(30));
  const LargeRect longer{line.top, line.left, line.top, line.left + Pt(90)};
  ResizeBSAxis(&longer);
  ASSERT_EQ(ReadBubbleOptions(&o), 0);
  EXPECT_EQ(+o.largestSize, Pt(90));
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_NEAR(Width(Bubble(1, 2)), Pt(90), 1);  // the bubble at axis 5's maximum
}

TEST_F(BubbleTest, APlainRebuildLeavesTheOptionsAsTheyWere) {
  // The first rebuild settles the placement (the base legend places
  // itself, so the size legend keeps its offset from then on).
  ASSERT_EQ(MakeBubbles({{1, 2}, {1, 2}, {10, 20}}), 0);
  ASSERT_EQ(Rebuild(), 0);
  BubbleOptions first{}, second{};
  ASSERT_EQ(ReadBubbleOptions(&first), 0);
  EXPECT_TRUE(first.flags & kBubbleLegendBuilt);
  ASSERT_EQ(Rebuild(), 0);
  ASSERT_EQ(ReadBubbleOptions(&second), 0);
  EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

TEST_F(BubbleTest, ThePageShowsBubblesAndTheSizeLegend) {
  for (bool samples : {false, true}) {
    ASSERT_EQ(MakeBubbles({{1, 2, 3, 4, 5}, {3, 1, 4, 2, 5}, {10, 40, 20, 80, 50}}, 0, [&] {
                if (samples) SetOptions([](BubbleOptions* o) { o->flags |= kBubbleLegendSamples; });
              }),
              0);
    const std::string name = samples ? "bubble_samples_page" : "bubble_page";
    cairo_surface_destroy(RenderAndCompare(name));
    PdfMatchesReference(name);
  }
}

}  // namespace
