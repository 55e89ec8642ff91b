// A line-kind chart with all its chart text: tick labels (the category
// labels crowded enough to turn), axis titles, value labels over the points
// and the legend with the series names, drawn to PNG and PDF.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/legends.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/liststore.h"
#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/axes/frame_chart_fixture.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/chart/engine/chart_fixture.h"
#include "tests/support/reference_images.h"

namespace {

class ChartText : public FrameChartTest {
 protected:
  void Make() {
    InstallFrameKind(false, FrameText::All);
    AddDataSheet(16, 8);
    const char* names[3] = {"North", "South", "East"};
    for (int16_t s = 0; s < 3; s++) SetText(1, int16_t(s + 2), names[s]);
    const char* months[] = {"January", "February", "March", "April", "May", "June"};
    for (int16_t c = 0; c < 6; c++) {
      SetText(int16_t(c + 2), 1, months[c]);
      for (int16_t s = 0; s < 3; s++) SetNumber(int16_t(c + 2), int16_t(s + 2), (c * 7 + s * 5) % 9 + 1);
    }
    Select({1, 1, 7, 4});
    MakeChart(1);
    ASSERT_EQ(GatherFrameChart(), 0);
    StoreTitle(1, "Units sold");
    StoreTitle(3, "Month");
    // Value labels above the points of every series.
    ASSERT_EQ(ShowValuesAbovePoints(3, 6, 8), 0);
    ResetLabelCounter(0);
    ASSERT_EQ(BuildFrameChart(&table), 0);
  }
  void StoreTitle(int16_t axis, const char* text) {
    AxisTitles t{};
    t.text.font = 21;
    t.text.size = 12;
    t.text.style = 1;
    t.text.color = 1;
    std::strcpy(t.title, text);
    ASSERT_LE(SetFormat(kAxisTitleItem, axis, 0, &t, sizeof t), 0);
  }
  std::vector<const ElementRec*> Part(int16_t part, int16_t series = -1) {
    std::vector<const ElementRec*> out;
    const ElementTableHeader* t = TableHeader(table);
    for (int16_t i = t->first; i >= 0; i = ElementAt(table, i)->next)
      if (ElementAt(table, i)->partId == part && (series < 0 || ElementAt(table, i)->seriesId == series))
        out.push_back(ElementAt(table, i));
    return out;
  }
};

TEST_F(ChartText, EveryPieceOfTextHasItsPlace) {
  Make();
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  // The month names overlap across the bottom axis, so they read upward.
  std::vector<const ElementRec*> months = Part(kCategoryLabelItem, 3);
  ASSERT_EQ(months.size(), 6u);
  for (const ElementRec* e : months) EXPECT_TRUE(e->flags & kElemLabelRotated);
  // Titles: the value title upright at the left, the month title below the months.
  ASSERT_EQ(Part(kAxisTitleItem, 1).size(), 1u);
  ASSERT_EQ(Part(kAxisTitleItem, 3).size(), 1u);
  EXPECT_TRUE(Part(kAxisTitleItem, 1)[0]->flags & kElemLabelRotated);
  int32_t lowest = 0;
  for (const ElementRec* e : months) lowest = std::max(lowest, e->bounds.bottom);
  EXPECT_EQ(Part(kAxisTitleItem, 3)[0]->bounds.top, lowest + 512);
  // One value label for each of the 18 points.
  EXPECT_EQ(Part(-45).size(), 18u);
  // A one-column legend, its top at the plot frame's top, 36 points right of everything.
  std::vector<const ElementRec*> frame = Part(kLegendFramePart);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0]->bounds.top, rec.plotFrame.top);
  LargeRect parts = rec.plotFrame;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t i = t->first; i >= 0; i = ElementAt(table, i)->next) {
    int16_t part = ElementAt(table, i)->partId;
    bool legend = part == kLegendFramePart || (part <= -38 && part >= -40) || part == -46;
    if (!legend) UnionLRect(&ElementAt(table, i)->bounds, &parts);
  }
  EXPECT_EQ(frame[0]->bounds.left, parts.right + 36 * 256);
  std::vector<const ElementRec*> names = Part(-46);
  ASSERT_EQ(names.size(), 3u);
  for (size_t k = 1; k < names.size(); ++k) {
    EXPECT_EQ(names[k]->defining.left, names[0]->defining.left);
    EXPECT_GT(names[k]->defining.top, names[k - 1]->defining.top);
  }
}

TEST_F(ChartText, DrawnToPngAndPdf) {
  ScopedFramePage scoped;
  FramePage& page = scoped.page;
  Make();
  page.ExpectRenderedLike(table, "chart_text");
}

}  // namespace
