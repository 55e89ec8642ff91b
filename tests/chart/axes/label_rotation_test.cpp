// Tick labels turned when neighbours overlap or as the axis's label info asks.
#include "chart/axes/label_rotation.h"

#include <gtest/gtest.h>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class Rotation : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    ResetLabelCounter(0);
    SetAxis(1, 0, 10, 5, 0, kAxisValue);
    SetAxis(3, 0, 4, 1, 0, 0);
  }
  // A tick label of the part on the axis with its top-left corner at (top, left) points.
  int16_t Label(int16_t part, int16_t axis, const char* text, int32_t top, int32_t left) {
    int16_t n;
    EXPECT_EQ(NewPartElement(kKindLabel, &n), 0);
    ElementRec* e = ElementAt(theEHH, n);
    e->flags |= kElemText;
    e->attr.text.font = 21;
    e->attr.text.size = 10;
    e->attr.text.color = 1;
    EXPECT_EQ(AddChartLabel(theEHH, text, n, 0), 0);
    e = ElementAt(theEHH, n);
    OffsetLabel(e, left, top);
    e->partId = part;
    e->seriesId = axis;
    return n;
  }
  int32_t Width(int16_t n) { return ElementAt(theEHH, n)->defining.right - ElementAt(theEHH, n)->defining.left; }
  bool Turned(int16_t n) { return (ElementAt(theEHH, n)->flags & kElemLabelRotated) != 0; }
};

TEST_F(Rotation, OverlappingBottomLabelsTurnToReadUpward) {
  int16_t a = Label(-43, 3, "January", Pt(302), Pt(100));
  int16_t b = Label(-43, 3, "February", Pt(302), Pt(100) + Width(a) - 256);
  LargeRect before = ElementAt(theEHH, b)->bounds;
  ASSERT_EQ(AutoRotateAxisLabels(0, 2), 0);
  EXPECT_TRUE(Turned(a));
  EXPECT_TRUE(Turned(b));
  LargeRect after = ElementAt(theEHH, b)->bounds;
  EXPECT_EQ(after.top, before.top + 512);  // 2 points below the former top
  EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 2);
  EXPECT_EQ(after.bottom - after.top, before.right - before.left);
  // The stored label info still asks for automatic rotation.
  LabelInfo info{};
  ASSERT_EQ(ReadLabelInfo(3, &info), 0);
  EXPECT_EQ(info.tickRotation, 5);
}

TEST_F(Rotation, TouchingLabelsAndVerticalAxesStayAcross) {
  int16_t a = Label(-43, 3, "March", Pt(302), Pt(100));
  int16_t b = Label(-43, 3, "April", Pt(302), Pt(100) + Width(a));
  // Crowded labels of a vertical axis are never turned automatically.
  int16_t c = Label(-44, 1, "1000", Pt(150), Pt(60));
  int16_t d = Label(-44, 1, "2000", Pt(152), Pt(60));
  ASSERT_EQ(AutoRotateAxisLabels(0, 2), 0);
  for (int16_t n : {a, b, c, d}) EXPECT_FALSE(Turned(n)) << n;
}

TEST_F(Rotation, ManualReadingDownwardOnTheValueAxis) {
  LabelInfo info{0x0C, 5, 2, {0, 0}, {0, 0}};
  ASSERT_LE(SetFormat(kLabelInfoItem, 1, 0, &info, sizeof info), 0);
  int16_t n = Label(-44, 1, "250", Pt(150), Pt(70));
  LargeRect before = ElementAt(theEHH, n)->bounds;
  ASSERT_EQ(RotateLabels(0, 2), 0);
  ASSERT_TRUE(Turned(n));
  LargeRect after = ElementAt(theEHH, n)->bounds;
  EXPECT_EQ(after.right, before.right - 512);  // 2 points left of the former right side
  EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 2);
}

}  // namespace
