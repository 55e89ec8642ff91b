// The preview cube of the 3-D option dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "chart/engine/format_list.h"
#include "chart/kinds/3d/dialog_lines.h"
#include "chart/kinds/3d/scene.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

// A 3-D column chart made current, with the view of a last build stored.
class DialogLines : public ChartPagesTest {
 protected:
  void SetUp() override {
    ChartPagesTest::SetUp();
    PrepareColumnChart(&notebook, 4, 2);
    ASSERT_EQ(SetScene(0, 4, 0, 27648, 0, 10), 0);
  }
  // The preview of a 300 x 200 rectangle at (10, 20), centre in the middle.
  static tDialogLines3d Preview(int16_t perspective, int16_t turn, int16_t tilt) {
    tDialogLines3d lines{};
    lines.rect = Rect{10, 20, 210, 320};
    for (DoubleSlot& f : lines.fraction) f.set(0.5);
    lines.perspective = perspective, lines.turn = turn, lines.tilt = tilt;
    return lines;
  }
};

TEST_F(DialogLines, TheCubeAndItsCentreAreCentredInTheRectangle) {
  for (int16_t turn : {40, 300}) {
    tDialogLines3d lines = Preview(100, turn, 25);
    ASSERT_EQ(Get3dDialogLines(&lines), 0);
    EXPECT_NEAR(lines.corners[8].v, 110, 1) << turn;
    EXPECT_NEAR(lines.corners[8].h, 170, 1) << turn;
    int16_t top = 32767, bottom = -32768, left = 32767, right = -32768;
    for (int k = 0; k < 8; k++) {
      top = std::min(top, lines.corners[k].v), bottom = std::max(bottom, lines.corners[k].v);
      left = std::min(left, lines.corners[k].h), right = std::max(right, lines.corners[k].h);
    }
    EXPECT_NEAR((top + bottom) / 2.0, 110, 1) << turn;
    EXPECT_NEAR((left + right) / 2.0, 170, 1) << turn;
    EXPECT_LE(bottom - top, 200) << turn;
  }
}

// A label drag reads the view of the last build back from item 214: the
// preview neither overwrites it nor stores one where the chart had none.
TEST_F(DialogLines, TheChartsSceneAndStoredViewAreLeftAlone) {
  tTransform3d stored{};
  ASSERT_EQ(GetFormat(kTransform3dItem, 0, 0, &stored, sizeof stored), 0);
  const double keptMaximum = AxisY.maximum.get();
  const LargePoint keptReference = Options3d.reference;
  const int32_t keptXfo = Xfo;
  tDialogLines3d lines = Preview(60, 40, 25);
  ASSERT_EQ(Get3dDialogLines(&lines), 0);
  tTransform3d after{};
  ASSERT_EQ(GetFormat(kTransform3dItem, 0, 0, &after, sizeof after), 0);
  EXPECT_EQ(std::memcmp(&after, &stored, sizeof after), 0);
  EXPECT_EQ(AxisY.maximum.get(), keptMaximum);
  EXPECT_EQ(Options3d.reference.h, keptReference.h);
  EXPECT_EQ(Xfo, keptXfo);

  ClearFormatItem(kTransform3dItem, 0, 0);
  ASSERT_EQ(Get3dDialogLines(&lines), 0);
  EXPECT_NE(GetFormat(kTransform3dItem, 0, 0, &after, sizeof after), 0);
}

}  // namespace
