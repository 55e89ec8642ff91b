// Pie depth: the angles of a depth offset, skirts clipped to the front
// half with a point every 2 degrees, the faces of the cut sides and the
// painting order of the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/plot_frame.h"
#include "chart/kinds/round/pie_depth.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/arc_curves.h"
#include "tests/chart/kinds/round/pie_fixture.h"

namespace {

constexpr uint32_t kDepth = 0x800;

class PieDepth : public PieTest {
 protected:
  // A square plot frame and a depth offset of (v, h).
  std::function<void()> Setup(int32_t v, int32_t h, double reference = 0, uint16_t flags = 0) {
    return [=] {
      LargePoint depth{v, h};
      SetFormat(kPieDepthItem, 0, 0, &depth, sizeof depth);
      SetOptions(reference, flags);
      theChart.plotFrame = LargeRect{25600, 25600, 76800, 76800};
      SetPlotFrame(theChart.plotFrame);
    };
  }
  std::vector<int16_t> Parts() {
    std::vector<int16_t> parts;
    for (const ElementRec* e : Chain()) parts.push_back(e->partId);
    return parts;
  }
};

TEST_F(PieDepth, AnOffsetStraightDownLooksFromTheFront) {
  ASSERT_EQ(Make(kPieKind, {{1, 1}}, kDepth, Setup(2560, 0)), 0);
  PieDepthState d{};
  ASSERT_EQ(InitPieDepth(&d), 0);
  EXPECT_EQ(d.frontAngle, 46080);
  EXPECT_EQ(d.backAngle, 92160);
  EXPECT_EQ(d.silhouette1, 23040);
  EXPECT_EQ(d.silhouette2, 69120);
  EXPECT_EQ(d.viewAngle, -23040);
}

TEST_F(PieDepth, ASkirtOverAHundredDegreesHasAPointEveryTwoDegrees) {
  // A 100-degree slice from 130 degrees lies in the front half.
  ASSERT_EQ(Make(kPieKind, {{100, 260}}, kDepth, Setup(2560, 0, 130)), 0);
  auto skirts = Part(-kPieSkirtPart);
  ASSERT_EQ(skirts.size(), 2u);
  const ElementRec* skirt = nullptr;
  for (const ElementRec* e : skirts)
    if (e->seriesId == 1) skirt = e;
  ASSERT_NE(skirt, nullptr);
  const std::vector<LargePoint> p = Points(skirt);
  ASSERT_EQ(p.size(), 51u + 51u + 1u);
  const ElementRec* slice = nullptr;
  for (const ElementRec* e : Slices())
    if (e->seriesId == 1) slice = e;
  EXPECT_EQ(p[0].h, ArcEndlcs(slice, 130 * 256).h);
  EXPECT_EQ(p[50].v, ArcEndlcs(slice, 230 * 256).v);
  EXPECT_EQ(p[51].v, ArcEndlcs(slice, 230 * 256).v + 2560);
  EXPECT_EQ(p.back().v, p[0].v);
}

TEST_F(PieDepth, AFullDiscHasNoFacesAndASkirtOverTheFrontHalf) {
  ASSERT_EQ(Make(kPieKind, {{0, 7, 0}}, kDepth, Setup(2560, 0)), 0);
  EXPECT_TRUE(Part(-kPieFacePart).empty());
  auto skirts = Part(-kPieSkirtPart);
  ASSERT_EQ(skirts.size(), 1u);
  const std::vector<LargePoint> p = Points(skirts[0]);
  const ElementRec* slice = Slices()[1];
  EXPECT_EQ(p.size(), 2u * 91u + 1u);  // 3 o'clock to 9 o'clock through 6
  EXPECT_EQ(p[0].h, ArcEndlcs(slice, kQuarterTurn).h);
  EXPECT_EQ(p[90].h, ArcEndlcs(slice, 3 * kQuarterTurn).h);
}

TEST_F(PieDepth, PiecesPaintFacesFarToNearThenSkirtsThenTopFacesBackToFront) {
  // Four quarter slices from 1:30, the depth straight down.
  ASSERT_EQ(Make(kPieKind, {{1, 1, 1, 1}}, kDepth, Setup(2560, 0, 45)), 0);
  std::vector<int16_t> parts = Parts();
  size_t i = 0;
  while (i < parts.size() && parts[i] == -kPieFacePart) i++;
  const size_t faces = i;
  while (i < parts.size() && parts[i] == -kPieSkirtPart) i++;
  EXPECT_EQ(faces, 4u);      // the cut sides at 45, 135, 225 and 315 degrees
  EXPECT_EQ(i - faces, 3u);  // every slice but the one wholly in the back half
  // The top faces come after every other piece, back to front: the slice
  // holding 12 o'clock first, the one holding 6 o'clock last.
  auto chain = Chain();
  size_t firstSlice = chain.size(), lastSlice = 0;
  for (size_t k = 0; k < chain.size(); k++)
    if (chain[k]->partId == -kSlicePart) firstSlice = std::min(firstSlice, k), lastSlice = k;
  EXPECT_EQ(lastSlice - firstSlice, 3u);
  auto holds = [](const ElementRec* e, int32_t a) {
    return IsCWBetween(ArcStart(const_cast<ElementRec*>(e)), a, ArcEnd(const_cast<ElementRec*>(e)));
  };
  EXPECT_TRUE(holds(chain[firstSlice], 0));
  EXPECT_TRUE(holds(chain[lastSlice], 46080));
  // The faces far to near: the two behind the centre (at 45 and 315
  // degrees, as far as each other) first, the two in front of it last.
  auto faceList = Part(-kPieFacePart);
  const int32_t cv = (Frame().top + Frame().bottom) / 2;
  EXPECT_LT(Points(faceList[0])[0].v, cv);
  EXPECT_LT(Points(faceList[1])[0].v, cv);
  EXPECT_GT(Points(faceList[2])[0].v, cv);
  EXPECT_GT(Points(faceList[3])[0].v, cv);
}

TEST_F(PieDepth, NoDepthOffsetLeavesThePieFlat) {
  ASSERT_EQ(Make(kPieKind, {{1, 2, 3}}, kDepth, Setup(0, 0)), 0);
  for (int16_t part : Parts()) {
    EXPECT_NE(part, -kPieSkirtPart);
    EXPECT_NE(part, -kPieFacePart);
  }
}

TEST(PieDepthAngles, ASkirtIsClippedToTheFrontHalf) {
  struct Case {
    int32_t start, end, clippedStart, clippedEnd;
  } cases[] = {
      {23040, 69120, 23040, 69120},   // the front half itself
      {0, 46080, 23040, 46080},       // from 12 o'clock: from 3 o'clock on
      {46080, 92160, 46080, 69120},   // to 12 o'clock: up to 9 o'clock
  };
  for (const Case& c : cases) {
    int32_t a = c.start, b = c.end;
    ClipSkirtAngle(-23040, &a, &b);
    EXPECT_EQ(a, c.clippedStart) << c.start << ".." << c.end;
    EXPECT_EQ(b, c.clippedEnd) << c.start << ".." << c.end;
  }
}

}  // namespace
