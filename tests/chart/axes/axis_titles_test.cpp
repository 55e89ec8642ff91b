// Axis titles placed beyond the tick labels of their axes.
#include "chart/axes/axis_titles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class Titles : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    ResetLabelCounter(0);
    SetAxis(1, 0, 1000, 250, 0, kAxisValue);
    SetAxis(3, 0, 100, 25, 0, kAxisValue);
    TickLabel label{};
    label.text.font = 21;
    label.text.size = 10;
    label.text.color = 1;
    for (int16_t axis : {1, 3}) ASSERT_LE(SetFormat(kValueLabelItem, axis, 0, &label, sizeof label), 0);
    // Titles are placed from the bounds of tick label elements, so the labels are built here,
    // after their formats and the tick list, and before any test calls BuildTitles.
    ASSERT_EQ(SetTickList(), 0);
    ASSERT_EQ(BuildOneAxisTickLabels(1, 3), 0);
    ASSERT_EQ(BuildOneAxisTickLabels(0, 1), 0);
  }
  // A failed assertion leaves this helper but not the calling test. The text must fit the title
  // field with its terminator, as strcpy does not check.
  void Title(int16_t axis, const char* text) {
    AxisTitles t{};
    t.text.font = 21;
    t.text.size = 12;
    t.text.color = 1;
    std::strcpy(t.title, text);
    ASSERT_LE(SetFormat(kAxisTitleItem, axis, 0, &t, sizeof t), 0);
  }
  // The union of the bounds of a part's elements on the axis.
  LargeRect Extent(int16_t part, int16_t axis) {
    std::vector<const ElementRec*> all = ElementsOf(part, axis);
    // Starts from the first element instead of an empty rectangle, so the origin does not count
    // towards the union. Without elements the result is all zero.
    LargeRect r = all.empty() ? LargeRect{} : all[0]->bounds;
    for (const ElementRec* e : all) UnionLRect(&e->bounds, &r);
    return r;
  }
};

TEST_F(Titles, LeftValueTitleReadsUpwardBesideTheTickLabels) {
  Title(1, "Revenue");
  ASSERT_EQ(BuildTitles(), 0);
  std::vector<const ElementRec*> titles = ElementsOf(kAxisTitleItem, 1);
  ASSERT_EQ(titles.size(), 1u);
  const ElementRec* t = titles[0];
  EXPECT_TRUE(t->flags & kElemLabelRotated);
  LargeRect labels = Extent(kValueLabelItem, 1);
  LargeRect b = t->bounds;
  // The title ends 512 units, 2 points, left of whichever reaches further out, the labels or the
  // frame.
  EXPECT_EQ(b.right, std::min(labels.left, theChart.plotFrame.left) - 512);
  EXPECT_GT(b.bottom - b.top, b.right - b.left);  // upright: taller than wide
}

TEST_F(Titles, BottomTitleSitsBelowTheLowestTickLabelCentred) {
  Title(3, "Share in per cent");
  ASSERT_EQ(BuildTitles(), 0);
  std::vector<const ElementRec*> titles = ElementsOf(kAxisTitleItem, 3);
  ASSERT_EQ(titles.size(), 1u);
  LargeRect labels = Extent(kValueLabelItem, 3);
  LargeRect all = theChart.plotFrame;
  // The title is centred over the frame and labels together, since the outer labels can stick out
  // past the frame. The tolerance of 1 below allows for halving odd sums.
  UnionLRect(&labels, &all);
  LargeRect b = titles[0]->bounds;
  EXPECT_EQ(b.top, labels.bottom + 512);
  EXPECT_NEAR((b.left + b.right) / 2, (all.left + all.right) / 2, 1);
  EXPECT_FALSE(titles[0]->flags & kElemLabelRotated);
}

TEST_F(Titles, NoTitleForRotationSixOrAnEmptyText) {
  Title(1, "");
  Title(3, "Hidden");
  // The 6 in the second field is the rotation that hides the title of axis 3, whose text is not
  // empty; axis 1 is left out for its empty text alone.
  LabelInfo info{0x0C, 6, 5, {0, 0}, {0, 0}};
  ASSERT_LE(SetFormat(kLabelInfoItem, 3, 0, &info, sizeof info), 0);
  ASSERT_EQ(BuildTitles(), 0);
  EXPECT_TRUE(ElementsOf(kAxisTitleItem, 1).empty());
  EXPECT_TRUE(ElementsOf(kAxisTitleItem, 3).empty());
}

TEST_F(Titles, ANumberCellBecomesItsFormattedText) {
  tCell cell{};
  cell.flags = kCellValue;
  cell.number.value = 2.5;
  ASSERT_EQ(SetFormatTextOn2DAxis(kAxisTitleItem, 3, &cell), 0);
  AxisTitles t{};
  ASSERT_EQ(GetFormat(kAxisTitleItem, 3, 0, &t, sizeof t), 0);
  EXPECT_STREQ(t.title, "2.5");
}

TEST_F(Titles, ALongTitleIsCutBeforeACharacterThatWouldNotFit) {
  tCell cell{};
  cell.flags = kCellText;
  std::string text;
  while (text.size() < 200) text += "\xc3\xa9";  // e acute, two bytes
  // Copies 200 bytes without a terminator; the zeros of the initialised cell end the text.
  std::memcpy(cell.text, text.data(), text.size());
  ASSERT_EQ(SetFormatTextOn2DAxis(kAxisTitleItem, 3, &cell), 0);
  AxisTitles t{};
  ASSERT_EQ(GetFormat(kAxisTitleItem, 3, 0, &t, sizeof t), 0);
  // 126 bytes are 63 whole characters of two bytes. A 127th byte would be the first half of the
  // next character and leave broken UTF-8 at the end.
  EXPECT_EQ(std::strlen(t.title), 126u);
  EXPECT_EQ(std::string(t.title), text.substr(0, 126));
}

TEST_F(Titles, CategoryAndValueTitlesFindTheirAxes) {
  EXPECT_EQ(Get2DAxisIndex(1), 1);  // the first value axis
  EXPECT_EQ(Get2DAxisIndex(0), 3);  // no category axis: axis 3
  EXPECT_EQ(Get2DAxisIndex(2), 5);
  theChartType = kTernaryKind;
  // On a ternary chart the arrangement decides: with 4 stored, the value title belongs to axis 3,
  // where it was axis 1 before.
  int16_t arrangement[3] = {4, 0, 0};
  ASSERT_LE(SetFormat(132, 0, 0, arrangement, sizeof arrangement), 0);
  EXPECT_EQ(Get2DAxisIndex(1), 3);
}

}  // namespace

#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "foundation/liststore.h"
#include "tests/chart/axes/frame_chart_fixture.h"

namespace {

class TitleCells : public FrameChartTest {
 protected:
  // Written to and read from the gather list as raw bytes, so the order and size of the fields
  // matter. A title comes from the cell at top and left of the sheet, or from the carried text.
  struct Record {
    uint16_t reserved;
    int16_t sheet;
    uint16_t count;
    int16_t kind;
    int16_t top, left, bottom, right;
    char carried[128];
  };
  // Number 0 is the category title, shown on axis 3, and number 1 the value title, shown on axis
  // 1. Storing a number again replaces its record. The chart must have been gathered, since the
  // records live in its gather.
  void Store(int16_t number, int16_t sheet, int16_t kind, int16_t row, int16_t column, const char* carried) {
    Record r{};
    r.sheet = sheet;
    r.count = 1;
    r.kind = kind;
    r.top = r.bottom = row;
    r.left = r.right = column;
    // Copying one byte less than the field holds keeps the final zero of the cleared record as
    // terminator.
    std::strncpy(r.carried, carried, sizeof r.carried - 1);
    ASSERT_EQ(SetListItem(GetGatherList(), Gather(), int16_t(kGatherCorner + 1 + number), &r, sizeof r), 0);
  }
  int32_t Gather() { return GatherOffsetOf(GetGatherList(), 1); }
  std::string Title(int16_t axis) {
    AxisTitles t{};
    GetFormat(kAxisTitleItem, axis, 0, &t, sizeof t);
    return t.title;
  }
};

TEST_F(TitleCells, CellsAndCarriedTextsBecomeTheTitles) {
  InstallFrameKind(false);
  AddDataSheet(10, 5);
  for (int16_t r = 1; r <= 4; r++) SetNumber(r, 1, r);
  SetText(8, 3, "Units sold");
  SetNumber(9, 3, 2.5);
  Select({1, 1, 4, 1});
  MakeChart(1);
  ASSERT_EQ(GatherFrameChart(), 0);
  Store(1, 1, 2, 8, 3, "");          // the value title from a text cell
  Store(0, 1, 5, 0, 0, "By month");   // the category title carries its text
  Store(2, 99, 3, 1, 1, "");          // a sheet that is gone
  ASSERT_EQ(SetAxisTitles(), 0);
  EXPECT_EQ(Title(1), "Units sold");
  EXPECT_EQ(Title(3), "By month");
  Record gone{};
  // Number 2 was stored at kGatherCorner + 3. Its sheet 99 does not exist, so SetAxisTitles
  // removed the record instead of keeping a dead reference.
  EXPECT_EQ(GetListItem(GetGatherList(), Gather(), int16_t(kGatherCorner + 3), &gone, sizeof gone), kListNoItem);
  // A number cell is shown as its formatted number.
  Store(1, 1, 2, 9, 3, "");
  ASSERT_EQ(SetAxisTitles(), 0);
  EXPECT_EQ(Title(1), "2.5");
}

TEST_F(TitleCells, EditedTitlesGoBackAndClearingForgetsThem) {
  InstallFrameKind(false);
  AddDataSheet(10, 5);
  for (int16_t r = 1; r <= 4; r++) SetNumber(r, 1, r);
  Select({1, 1, 4, 1});
  MakeChart(1);
  ASSERT_EQ(GatherFrameChart(), 0);
  EXPECT_EQ(AreChartLabelsSet(), 0);
  // Without a record there is nowhere to put the text, so the edit reports 0 and does nothing that
  // a later check would see.
  EXPECT_EQ(SetCellAxisTitles(1, "no record"), 0);
  Store(1, 1, 2, 8, 3, "");
  Store(0, 1, 5, 0, 0, "By month");
  EXPECT_EQ(AreChartLabelsSet(), 1);
  // The edit goes to the source of the title, a cell or the record. The chart's own title follows
  // when SetAxisTitles reads the sources again.
  EXPECT_EQ(SetCellAxisTitles(1, "Edited"), 1);
  EXPECT_EQ(SetCellAxisTitles(3, "By week"), 1);
  ASSERT_EQ(SetAxisTitles(), 0);
  EXPECT_EQ(Title(1), "Edited");  // through the sheet cell
  EXPECT_EQ(Title(3), "By week");
  ClearTitleInfo();
  EXPECT_EQ(AreChartLabelsSet(), 0);
  EXPECT_EQ(Title(1), "");
}

// A rebuild that writes the titles back puts each title as the chart holds
// it into the cell it came from; a carried text keeps the chart's text.
TEST_F(TitleCells, TitlesEditedOnTheChartGoBackToTheirCells) {
  InstallFrameKind(false);
  AddDataSheet(10, 5);
  for (int16_t r = 1; r <= 4; r++) SetNumber(r, 1, r);
  SetText(8, 3, "Units sold");
  Select({1, 1, 4, 1});
  MakeChart(1);
  ASSERT_EQ(GatherFrameChart(), 0);
  Store(1, 1, 2, 8, 3, "");
  Store(0, 1, 5, 0, 0, "By month");
  ASSERT_EQ(SetAxisTitles(), 0);
  // Changes just the titles in the format list, as an edit on the chart does; the cell and the
  // record still hold the old texts until UpdateAxisLabels.
  for (auto [axis, text] : {std::pair<int16_t, const char*>{1, "Revenue"}, {3, "By week"}}) {
    AxisTitles t{};
    ASSERT_LE(GetFormat(kAxisTitleItem, axis, 0, &t, sizeof t), 0);
    std::strncpy(t.title, text, sizeof t.title - 1);
    ASSERT_EQ(SetFormat(kAxisTitleItem, axis, 0, &t, sizeof t), 0);
  }
  theChartID = -1;  // the rebuild makes the chart current itself
  // The result matches the two title records stored above; a chart that does not exist gives 0.
  EXPECT_EQ(UpdateAxisLabels(1), 2);
  std::string text;
  // Reads the source and not the chart's title, so it shows that the text was really written back.
  ASSERT_EQ(GetCellAxisTitle(1, &text), 1);
  EXPECT_EQ(text, "Revenue");  // the sheet cell
  ASSERT_EQ(GetCellAxisTitle(3, &text), 1);
  EXPECT_EQ(text, "By week");  // the record's own text
  EXPECT_EQ(UpdateAxisLabels(99), 0);  // no such chart
}

}  // namespace
