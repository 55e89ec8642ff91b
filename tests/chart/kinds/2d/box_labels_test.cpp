// Value labels and summation labels of columns: where they hang, what they
// say on stacked charts, which boxes they leave out, and the reset of their
// dragged offsets.
#include "chart/kinds/2d/box_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

constexpr uint32_t kClipAtLimits = 0x100000;

class BoxLabels : public KindsTest {
 protected:
  // The label counter goes back to 0 after the base fixture is up. Tests that loop over cases call
  // TearDown and SetUp themselves, so each case starts from the same counter and an empty set of
  // formats.
  void SetUp() override {
    KindsTest::SetUp();
    ResetLabelCounter(0);
  }
  // The outer vector holds the series and the inner ones their categories, so {{3, 8}} is one
  // series of two columns and {{3}, {5}} two series of one. At least one series is needed, as the
  // category axis takes its length from values[0]. The spacing starts at 0; a test that wants
  // another stores its own placement before BuildBoxes.
  void Columns(const std::vector<std::vector<double>>& values, uint32_t flags, double hi) {
    Gather(values, flags, kColumnKind);
    SetAxis(1, 0, hi);
    SetAxis(3, 0, double(values[0].size()));
    BarPlacement placement{0, 100};
    Store(kBarPlacementItem, 0, &placement, sizeof placement);
  }
  // Labels at the location with content 1 (the value), across, for every
  // series up to three and the summation series.
  void Labels(int8_t location, uint32_t flags = 0x1, int16_t rotation = 1) {
    ShowValues r{};
    r.location = location;
    r.content = 1;
    r.rotation = rotation;
    r.flags = flags;
    r.text.font = 21;
    r.text.size = 9;
    r.text.color = 1;
    Store(GetBarLabelsID(), 0, &r, sizeof r);
    // Series 4 is there for the summation label, whose series number is one past the chart's last:
    // 3 for two series, 4 for three. A failed ASSERT here leaves only this helper; the test itself
    // runs on.
    for (int16_t s = 1; s <= 4; s++)
      for (int16_t c = 1; c <= 3; c++) ASSERT_LE(SetFormat(kValueLabelPart, s, c, &r, sizeof r), 0);
  }
  // Elements keep the table's order. The tests rely on it when they pair boxes[i] with labels[i],
  // which holds while both parts are made in the same category order.
  std::vector<const ElementRec*> Of(int16_t part) {
    std::vector<const ElementRec*> out;
    for (const ElementRec* e : Elements())
      if (e->partId == part) out.push_back(e);
    return out;
  }
  // The label record is this function's to dispose of, so its text is copied out first.
  static std::string Text(const ElementRec* e) {
    Handle h = GetLabelRecord(e);
    std::string s = RecoverText(h);
    mem::DisposeHandle(h);
    return s;
  }
};

TEST_F(BoxLabels, OutsideHangsTwoPointsAboveEachColumn) {
  Columns({{3, 8}}, 0, 10);
  Labels(5);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Of(kBoxPart), labels = Of(kValueLabelPart);
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_EQ(labels.size(), 2u);
  const char* texts[2] = {"3|=", "8|="};
  for (size_t i = 0; i < 2; i++) {
    EXPECT_EQ(labels[i]->kind, kKindLabel);
    EXPECT_EQ(Text(labels[i]), texts[i]);
    const LargeRect box = boxes[i]->defining, d = labels[i]->defining;
    // Vertical coordinates grow downwards and a point is 256 units, so two points above the column
    // is its top less 512.
    EXPECT_EQ(d.bottom, box.top - 512) << i;
    EXPECT_NEAR((d.left + d.right) / 2, (box.left + box.right) / 2, 1) << i;
  }
}

// A label across a column wraps at the column's width less 4 points, and
// outside it at that width grown by the series spacing; the label keeps
// that wrap width when it is placed.
TEST_F(BoxLabels, ALabelAcrossAColumnWrapsToTheColumn) {
  // Only location 5 grows with the spacing. For a column 6000 wide and spacing 50 it wraps at 6000
  // * 1.5 - 1024 = 7976, while location 3 with the same spacing stays at 6000 - 1024 = 4976.
  struct Case {
    int8_t location;
    int16_t spacing;
    double widthFactor;
  } cases[] = {{4, 0, 1.0}, {3, 50, 1.0}, {5, 50, 1.5}, {5, 0, 1.0}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Columns({{3, 8}}, 0, 10);
    BarPlacement placement{c.spacing, 100};
    // This replaces the placement stored by Columns, and must come before BuildBoxes, which lays
    // out both columns and labels.
    Store(kBarPlacementItem, 0, &placement, sizeof placement);
    Labels(c.location);
    ASSERT_EQ(BuildBoxes(0), 0);
    std::vector<const ElementRec*> boxes = Of(kBoxPart), labels = Of(kValueLabelPart);
    ASSERT_EQ(labels.size(), 2u) << int(c.location);
    const int32_t column = boxes[0]->defining.right - boxes[0]->defining.left;
    // A column wider than 16 points leaves a wrap width of more than 3072 units, so the comparison
    // below is never made with a tiny or negative width.
    ASSERT_GT(column, 4096);
    const int32_t wrap = int32_t(column * c.widthFactor) - 1024;
    const LargeRect d = labels[0]->defining;
    EXPECT_NEAR(d.right - d.left, wrap, 2) << int(c.location) << " spacing " << c.spacing;
  }
}

// Rotation 145 is a free angle of 45 degrees: the label's text line (from
// its start to its end point) climbs as far as it runs, beyond the top of
// its column.
TEST_F(BoxLabels, AFreeAngleLabelRunsAtItsAngle) {
  Columns({{3, 8}}, 0, 10);
  Labels(5, 0x1, 145);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Of(kBoxPart), labels = Of(kValueLabelPart);
  ASSERT_EQ(labels.size(), 2u);
  for (size_t i = 0; i < 2; i++) {
    const ElementRec* e = labels[i];
    EXPECT_TRUE(e->flags & kElemLabelRotated) << i;
    const int32_t rise = e->defining.bottom - e->defining.top, run = e->defining.right - e->defining.left;
    EXPECT_GT(run, 0) << i;
    // At 45 degrees rise and run are equal up to rounding. The tolerance is a fiftieth of the run
    // plus 2 units: 62 for a run of 3000.
    EXPECT_NEAR(rise, run, run / 50 + 2) << i;
    EXPECT_LE(e->bounds.bottom, boxes[i]->defining.top) << i;
  }
}

// Location 1 turns the labels off although every cell has a label format stored; the columns
// themselves are still built.
TEST_F(BoxLabels, NoLabelsMakeNoElements) {
  Columns({{3, 8}}, 0, 10);
  Labels(1);
  ASSERT_EQ(BuildBoxes(0), 0);
  EXPECT_TRUE(Of(kValueLabelPart).empty());
  EXPECT_EQ(Of(kBoxPart).size(), 2u);
}

// With the maximum at 10, the column of 15 is cut and loses its label, while the column of 5 in
// category 1 keeps its own. Both locations are tried, since the rule must not depend on where the
// label hangs.
TEST_F(BoxLabels, AColumnCutAtTheAxisMaximumGetsNoLabel) {
  for (int8_t location : {4, 5}) {
    TearDown();
    SetUp();
    Columns({{5, 15}}, kClipAtLimits, 10);
    Labels(location);
    ASSERT_EQ(BuildBoxes(0), 0);
    std::vector<const ElementRec*> labels = Of(kValueLabelPart);
    ASSERT_EQ(labels.size(), 1u) << int(location);
    EXPECT_EQ(labels[0]->category, 1);
  }
}

TEST_F(BoxLabels, StackedLabelsSayTheirOwnValueAndTheSummationTheTop) {
  Columns({{3}, {5}}, kGeneralStacked, 10);
  // Flag 0x2 asks for the summation label, which makes three labels from two boxes: 3, 5 and their
  // total 8.
  Labels(5, 0x1 | 0x2);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> labels = Of(kValueLabelPart);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(Text(labels[0]), "3|=");
  EXPECT_EQ(Text(labels[1]), "5|=");
  // The summation label: a series past the chart's, above the stack.
  EXPECT_EQ(labels[2]->seriesId, 3);
  EXPECT_EQ(Text(labels[2]), "8|=");
  const LargeRect top = Of(kBoxPart)[1]->defining;
  EXPECT_EQ(labels[2]->defining.bottom, top.top - 512);
}

TEST_F(BoxLabels, AResetClearsEveryDraggedOffsetOnce) {
  Columns({{3, 8}}, 0, 10);
  // Flag 0x4 asks for the reset. The dragged record is stored after Labels, which would otherwise
  // overwrite it with zero offsets and leave nothing to reset.
  Labels(5, 0x1 | 0x4);
  ShowValues dragged{};
  GetFormat(kValueLabelPart, 1, 2, &dragged, sizeof dragged);
  dragged.hOffset = 2560;
  dragged.vOffset = -2560;
  ASSERT_LE(SetFormat(kValueLabelPart, 1, 2, &dragged, sizeof dragged), 0);
  ASSERT_EQ(BuildBoxes(0), 0);
  ShowValues after{}, options{};
  GetFormat(kValueLabelPart, 1, 2, &after, sizeof after);
  EXPECT_EQ(int32_t(after.hOffset), 0);
  EXPECT_EQ(int32_t(after.vOffset), 0);
  GetFormat(GetBarLabelsID(), 0, 0, &options, sizeof options);
  // The build clears the request in the stored options; if it stayed set, each later build would
  // wipe offsets dragged since.
  EXPECT_EQ(uint32_t(options.flags) & 0x4, 0u);
}

TEST_F(BoxLabels, ADraggedLabelKeepsItsOffset) {
  Columns({{3, 8}}, 0, 10);
  Labels(5);
  ShowValues dragged{};
  GetFormat(kValueLabelPart, 1, 2, &dragged, sizeof dragged);
  // Only category 2 is dragged, by 2560 units or 10 points. Without flag 0x4 the build must add
  // this to the label's usual place, centred on its column.
  dragged.hOffset = 2560;
  ASSERT_LE(SetFormat(kValueLabelPart, 1, 2, &dragged, sizeof dragged), 0);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Of(kBoxPart), labels = Of(kValueLabelPart);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR((labels[1]->defining.left + labels[1]->defining.right) / 2,
              (boxes[1]->defining.left + boxes[1]->defining.right) / 2 + 2560, 1);
}

}  // namespace
