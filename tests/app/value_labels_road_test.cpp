// Value labels of a column chart, through the program's own start-up: the
// chart's bar labels set to say the category inside each column's end, as
// the bar label options do; a name longer than its column is wrapped to the
// column's width, a short one stays on one line.
#include "chart/engine/current_chart.h"
#include "tests/app/chart_road_fixture.h"

#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"

namespace {

using filetest::Command;
using roadtest::NewChartRoad;

constexpr int16_t kDontSave = 2;
constexpr int8_t kInsideEnd = 4, kCategoryName = 3;
constexpr uint32_t kRebuildFormatAndData = 3;

class ValueLabelsRoad : public NewChartRoad {
 protected:
  void TearDown() override {
    filetest::answers.assign(1, kDontSave);
    if (Window()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  // Every bar label of the chart says its category inside its column's end.
  static void LabelTheColumns(int16_t chartId, int16_t series, int16_t categories) {
    theChartID = -1;
    ASSERT_EQ(SetFormatGlobals(chartId), 0);
    ShowValues options{};
    ASSERT_LE(GetFormat(GetBarLabelsID(), 0, 0, &options, sizeof options), 0);
    options.location = kInsideEnd, options.content = kCategoryName, options.rotation = 1, options.flags |= 1;
    ASSERT_LE(SetFormat(GetBarLabelsID(), 0, 0, &options, sizeof options), 0);
    for (int16_t s = 1; s <= series; s++)
      for (int16_t c = 1; c <= categories; c++) {
        ShowValues label{};
        ASSERT_LE(GetFormat(kValueLabelPart, s, c, &label, sizeof label), 0);
        label.location = kInsideEnd, label.content = kCategoryName, label.rotation = 1, label.flags |= 1;
        label.text = options.text;
        label.text.color = 1, label.text.size = 9, label.text.boxPattern = 0;
        ASSERT_LE(SetFormat(kValueLabelPart, s, c, &label, sizeof label), 0);
      }
    SetDirtyFlags(chartId, kRebuildFormatAndData);
    theChartID = -1;
    UShowTheChart(Window(), chartId, 0);
  }
  // The heights of the chart's value labels, category by category (series 1).
  static std::vector<int32_t> LabelHeights(const ElementRec* chart) {
    std::vector<int32_t> heights;
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next) {
      const ElementRec* e = ElementAt(chart->data, n);
      if (e->partId == kValueLabelPart && e->seriesId == 1) heights.push_back(e->bounds.bottom - e->bounds.top);
    }
    return heights;
  }
};

TEST_F(ValueLabelsRoad, ALongCategoryNameWrapsToItsColumn) {
  static const char* const kTrees[] = {"Old oak by the river", "Tall elm trees", "Ash"};
  Type(1, 2, "North"), Type(1, 3, "South");
  for (int16_t c = 0; c < 3; c++) {
    Type(int16_t(c + 2), 1, kTrees[c]);
    for (int16_t s = 0; s < 2; s++) Type(int16_t(c + 2), int16_t(s + 2), std::to_string(4 + c + s * 2));
  }
  Select(1, 1, 4, 3);
  plotInfo.cell = roadtest::kColumnCell;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  ASSERT_NE(TheChart(), nullptr);
  LabelTheColumns(TheChart()->seriesId, 2, 3);
  const std::vector<int32_t> heights = LabelHeights(TheChart());
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_GT(heights[0], 3 * heights[2]) << "the long name is on several lines, Ash on one";
  EXPECT_GT(heights[1], 2 * heights[2]);
  ExpectWindowLike("value_labels_wrapped");
}

}  // namespace
