// Dragging projected labels and titles in their planes.
#include <gtest/gtest.h>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/label_drag.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

// A 3-D column chart made current, then a scene of Y 0 to 27648 across
// 55296 large units (fY = 2) stood in for its last build.
class LabelDrag : public ChartPagesTest {
 protected:
  void SetUp() override {
    ChartPagesTest::SetUp();
    PrepareColumnChart(&notebook, 4, 2);
    Scene(100, 25);
  }
  void Scene(int16_t perspective, int16_t tilt) {
    static int16_t p, t;
    p = perspective, t = tilt;
    ASSERT_EQ(SetScene(0, 4, 0, 27648, 0, 10, [](tOptions3d* o) { o->perspective = p, o->tilt = t; }), 0);
    // The X labels of edge 9 stand towards -Y in the floor's plane.
    t3dDragStuff drag{};
    drag.orientation = {kCodeMinusY, kCodePlusX};
    drag.code = kCodeMinusY;
    drag.plane = 0;
    ASSERT_EQ(GetNormalAxis(kCodeMinusY, kCodePlusX), 5);
    SetFormat(kLabelPlaneItem, 9, 0, &drag, sizeof drag);
    SetFormat(kTitlePlaneItem, 9, 0, &drag, sizeof drag);
  }
  // Drags from (1, 100, 0) to (1, 100 + dy, 0) of the scene.
  int32_t Drag(int16_t part, int16_t category, double dy, int16_t exceptionOnly) {
    ElementRec e{};
    e.partId = part, e.seriesId = 9, e.category = category;
    LargePoint a, b;
    AxToLarge(1, 100, 0, &a);
    AxToLarge(1, 100 + dy, 0, &b);
    return Drag3DTextItem(&e, a, b, exceptionOnly);
  }
  LargePoint Offset(int16_t part, int16_t category) {
    t3dTitle record{};
    GetFormat(part, 9, category, &record, part == kXTitlePart ? int32_t(sizeof record) : int32_t(sizeof(t3dLabel)));
    return record.label.offset;
  }
};

TEST_F(LabelDrag, ADragAcrossTheEdgeMovesTheLabelsAwayFromIt) {
  const LargePoint before = Offset(kXTickLabelPart, 0);
  ASSERT_EQ(Drag(kXTickLabelPart, 1, 3, 0), 1);
  LargePoint after = Offset(kXTickLabelPart, 0);
  // 3 data units of +Y are 6 large units against the labels' -Y.
  EXPECT_NEAR(after.h - before.h, -6, 1);
  EXPECT_EQ(after.v, before.v);
  Scene(60, 25);
  ASSERT_EQ(Drag(kXTickLabelPart, 1, 3, 0), 1);
  const LargePoint perspective = Offset(kXTickLabelPart, 0);
  EXPECT_NEAR(perspective.h - after.h, -3, 1);
}

TEST_F(LabelDrag, TheExceptionFlagMovesOneLabelAndNeverATitle) {
  const LargePoint edge = Offset(kXTickLabelPart, 0);
  ASSERT_EQ(Drag(kXTickLabelPart, 2, 3, 1), 1);
  EXPECT_EQ(Offset(kXTickLabelPart, 0).h, edge.h);
  EXPECT_NEAR(Offset(kXTickLabelPart, 2).h - edge.h, -6, 1);
  const LargePoint title = Offset(kXTitlePart, 0);
  ASSERT_EQ(Drag(kXTitlePart, 0, 3, 1), 1);
  EXPECT_NEAR(Offset(kXTitlePart, 0).h - title.h, -6, 1);
}

TEST_F(LabelDrag, NothingIsStoredWithoutAPlaneOrForAPlaneSeenEdgeOn) {
  const LargePoint before = Offset(kXTickLabelPart, 0);
  EXPECT_EQ(Drag(-41, 1, 3, 0), 0);
  ClearFormatItem(kLabelPlaneItem, 9, 0);
  EXPECT_EQ(Drag(kXTickLabelPart, 1, 3, 0), 0);
  // Level with the floor, the floor's plane is a line on the screen.
  Scene(100, 0);
  EXPECT_EQ(Drag(kXTickLabelPart, 1, 3, 0), 0);
  EXPECT_EQ(Offset(kXTickLabelPart, 0).h, before.h);
}

}  // namespace
