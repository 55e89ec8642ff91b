// Tick labels of value axes set directly, and of a category axis of a chart
// built from a sheet selection.
#include "chart/axes/tick_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "foundation/liststore.h"
#include "tests/chart/axes/axes_fixture.h"
#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/axes/frame_chart_fixture.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/support/reference_images.h"

namespace {

std::string TextOf(Handle table, const ElementRec* e) {
  Handle h = GetLabelRecord(e);
  std::string s = RecoverText(h);
  mem::DisposeHandle(h);
  (void)table;
  return s;
}

class TickLabels : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    ResetLabelCounter(0);
    TextElement text{};
    text.font = 21;
    text.size = 10;
    text.color = 1;
    text.boxPattern = 1;
    label.text = text;
  }
  void StoreLabel(int16_t item, int16_t axis) { ASSERT_LE(SetFormat(item, axis, 0, &label, sizeof label), 0); }
  // The axis shows no tick marks, so its labels stand 2 points off the frame.
  void NoTicks(int16_t axis) {
    GridTick off{};
    for (int16_t kind : {-5, -6}) ASSERT_LE(SetFormat(kind, axis, 0, &off, sizeof off), 0);
  }
  std::vector<std::string> Texts(int16_t item, int16_t axis) {
    std::vector<std::string> out;
    for (const ElementRec* e : ElementsOf(item, axis)) out.push_back(TextOf(theEHH, e));
    return out;
  }
  TickLabel label{};
};

TEST_F(TickLabels, ValueAxisIsLabelledBelowTheFrameClearOfTheLongestTick) {
  // Axis 3 as the value axis of a bar chart: labels run horizontally under it.
  SetAxis(3, 0, 100, 20, 0, kAxisValue);
  SetAxis(1, 0, 10, 5, 0, kAxisValue);
  StoreLabel(kValueLabelItem, 3);
  TickLength lengths{1536, 768, 0};
  ASSERT_LE(SetFormat(kTickLengthItem, 3, 0, &lengths, sizeof lengths), 0);
  GridTick major{}, minor{};
  major.shown = minor.shown = 1;
  major.placement = minor.placement = 0x1;
  ASSERT_LE(SetFormat(-5, 3, 0, &major, sizeof major), 0);
  ASSERT_LE(SetFormat(-6, 3, 0, &minor, sizeof minor), 0);
  ASSERT_EQ(SetTickList(), 0);
  ASSERT_EQ(BuildOneAxisTickLabels(1, 3), 0);
  EXPECT_EQ(Texts(kValueLabelItem, 3), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
  std::vector<const ElementRec*> labels = ElementsOf(kValueLabelItem, 3);
  ASSERT_EQ(labels.size(), 6u);
  for (size_t k = 0; k < labels.size(); ++k) {
    const LargeRect& d = labels[k]->defining;
    EXPECT_EQ(d.top, Pt(300) + 1536 + 512) << k;  // 2 points plus the major tick below the frame
    int32_t tick = Pt(100) + int32_t(k) * Pt(60);
    EXPECT_NEAR((d.left + d.right) / 2, tick, 1) << k;  // centred under its tick
    EXPECT_EQ(labels[k]->category, int16_t(k + 1));
  }
}

TEST_F(TickLabels, LogarithmicExponentsAreLabelledAsPowers) {
  SetAxis(1, 0, 3, 1, 0, kAxisValue | kAxisLog);
  SetAxis(3, 0, 10, 5, 0, kAxisValue);
  NoTicks(1);
  StoreLabel(kValueLabelItem, 1);
  ASSERT_EQ(SetTickList(), 0);
  ASSERT_EQ(BuildOneAxisTickLabels(0, 1), 0);
  EXPECT_EQ(Texts(kValueLabelItem, 1), (std::vector<std::string>{"1", "10", "100", "1000"}));
  // Beside the vertical axis: right-justified, their right edges 2 points left of the frame.
  for (const ElementRec* e : ElementsOf(kValueLabelItem, 1)) {
    EXPECT_EQ(e->defining.right, Pt(100) - 512);
    EXPECT_EQ(e->attr.text.alignment, 4);
  }
}

TEST_F(TickLabels, FarSideAndNoLabelsFollowTheLabelInfo) {
  SetAxis(1, 0, 10, 5, 0, kAxisValue);
  SetAxis(3, 0, 10, 5, 0, kAxisValue);
  NoTicks(1);
  StoreLabel(kValueLabelItem, 1);
  LabelInfo info{0x02, 5, 5, {0, 0}, {0, 0}};
  ASSERT_LE(SetFormat(kLabelInfoItem, 1, 0, &info, sizeof info), 0);
  ASSERT_EQ(SetTickList(), 0);
  ASSERT_EQ(BuildOneAxisTickLabels(0, 1), 0);
  std::vector<const ElementRec*> labels = ElementsOf(kValueLabelItem, 1);
  ASSERT_EQ(labels.size(), 3u);
  for (const ElementRec* e : labels) {
    EXPECT_EQ(e->defining.left, Pt(400) + 512);
    EXPECT_EQ(e->attr.text.alignment, 1);
  }
  info.tickRotation = kNoTickLabels;
  ASSERT_LE(SetFormat(kLabelInfoItem, 1, 0, &info, sizeof info), 0);
  ASSERT_EQ(BuildOneAxisTickLabels(0, 1), 0);
  EXPECT_EQ(ElementsOf(kValueLabelItem, 1).size(), 3u);
}

class CategoryLabels : public FrameChartTest {
 protected:
  // A chart of 12 named categories.
  void Make() {
    InstallFrameKind(false, FrameText::TickLabels);
    AddDataSheet(14, 3);
    for (int16_t c = 1; c <= 12; c++) {
      SetText(c, 1, ("M" + std::to_string(c)).c_str());
      SetNumber(c, 2, c * 3 % 7);
    }
    Select({1, 1, 12, 2});
    MakeChart(1);
    ASSERT_EQ(GatherFrameChart(), 0);
    ResetLabelCounter(0);
    ASSERT_EQ(BuildFrameChart(&table), 0);
  }
  std::vector<std::string> Texts(int16_t axis) {
    std::vector<std::string> out;
    const ElementTableHeader* t = TableHeader(table);
    for (int16_t i = t->first; i >= 0; i = ElementAt(table, i)->next)
      if (ElementAt(table, i)->partId == kCategoryLabelItem && ElementAt(table, i)->seriesId == axis)
        out.push_back(TextOf(table, ElementAt(table, i)));
    return out;
  }
};

TEST_F(CategoryLabels, EveryCategoryOnAWideAxisAndEveryThirdWhenThinnedByTwo) {
  Make();
  std::vector<std::string> all;
  for (int c = 1; c <= 12; c++) all.push_back("M" + std::to_string(c));
  EXPECT_EQ(Texts(3), all);
  // Thinned by 2 the labels stand at every third category.
  Axis a{};
  ASSERT_EQ(GetFormat(kAxisItem, 3, 0, &a, sizeof a), 0);
  a.thinning = 2;
  ASSERT_LE(SetFormat(kAxisItem, 3, 0, &a, sizeof a), 0);
  DisposeElemTable(table);
  table = nullptr;
  ResetLabelCounter(0);
  ASSERT_EQ(BuildFrameChart(&table), 0);
  EXPECT_EQ(Texts(3), (std::vector<std::string>{"M1", "M4", "M7", "M10"}));
}

}  // namespace

namespace {

// The chart with its tick labels drawn to PNG and PDF, as a person sees it.
TEST_F(CategoryLabels, ChartWithTickLabelsDrawsToPngAndPdf) {
  ScopedFramePage scoped;
  FramePage& page = scoped.page;
  Make();
  page.ExpectRenderedLike(table, "tick_labels_chart", [](cairo_surface_t* png) {
    // Text ink below the frame's bottom (288 points, drawn at twice the size).
    refimages::Box below = refimages::InkBounds(png, 0xFFFFFF, {2 * 72, 2 * 288 + 8, 2 * 360, 2 * 288 + 40});
    EXPECT_GT(below.right, 0);
  });
}

}  // namespace
