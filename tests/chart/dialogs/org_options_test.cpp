// The organization chart options: the level pop-ups made from the chart's
// levels, grouping 6 held to the lowest level, what OK stores (frames and
// groupings in the tree structure, the rest in the options, lengths in the
// ruler's unit), sizes and direction stored on Show and OK, and how it
// looks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/org_options_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_tree.h"
#include "foundation/handles.h"
#include "platform/menus/menus.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::ChartDialogs;

// Builds a small organization chart in the format list, opens its options dialog on it, drives the
// items as a user would and reads back what saving stored. MakeOrgFormats writes the options, the
// tree records and the node levels, and it must run before OpenDialog, whose setup works from
// them. Stored and Records read the format list and not the dialog, so they show what a save
// really wrote. The ruler's unit and the chart kind are globals shared with other tests, so SetUp
// keeps them and TearDown puts them back.
struct OrgOptionsTest : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    keptUnits = theRuler.units;
    keptKind = theGeneral.kind;
    gl_currentLevel = 0;
  }
  // Runs even when an ASSERT ends a test early, so a dialog left open is closed here before the
  // globals are restored and the base fixture is torn down.
  void TearDown() override {
    Close();
    theRuler.units = keptUnits;
    theGeneral.kind = keptKind;
    ChartDialogs::TearDown();
  }
  // Does nothing without an open dialog, so OpenDialog, the tests and TearDown can each call it.
  // The dialog's own disposal comes first because it still needs the item list; setting dialog to
  // 0 keeps a second call from disposing twice.
  void Close() {
    if (!dialog) return;
    DisposeOrgChartOptionsDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  // A chart standing for an organization chart: its options and the tree
  // structure of the levels given (root first).
  bool MakeOrgFormats(const std::vector<int16_t>& levels, int16_t direction = 1) {
    // The chart is made as a column chart; it counts as an organization chart once its formats are
    // in place and theGeneral.kind is changed at the end.
    if (!MakeSelectedChart(kColumnKind, 3)) return false;
    OrgOptions o{};
    o.flags = 0x420;
    o.spacing = 4608;
    o.frame = 1;
    o.grouping = 1;
    o.itemCount = int16_t(levels.size());
    o.direction = direction;
    // The level count is the deepest level and not the number of boxes: {1, 2, 3, 3, 2, 3} gives 3
    // levels and 6 items.
    int16_t deepest = 0;
    for (int16_t l : levels) deepest = std::max(deepest, l);
    o.levelCount = deepest;
    o.margins = LargePoint{1843, 1843};
    // A result above zero is a failure; zero and negative results both pass, here and in the
    // return below.
    if (SetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o) > 0) return false;
    Handle h = NewZeroHandle(int32_t(levels.size() * sizeof(TreeLevelInfo)));
    for (size_t i = 0; i < levels.size(); i++) {
      TreeLevelInfo& r = reinterpret_cast<TreeLevelInfo*>(*h)[i];
      r.level = levels[i];
      r.frame = 1;
      r.mgrType = 1;
      // List positions count from one, so the root at index 0 gets position 1.
      r.listPos = int16_t(i + 1);
    }
    const int16_t err = SetFormatHandle(h, -kOrgTreeLevelItem, 1, 0, 0);
    DeleteHandle(h);
    // The node levels that key the per-box exceptions of an organization chart.
    Handle l = NewZeroHandle(int32_t(levels.size() * 2));
    std::memcpy(*l, levels.data(), levels.size() * 2);
    const int16_t err2 = SetFormatHandle(l, kOrgLevelsItem, 0, 0, 0);
    DeleteHandle(l);
    theGeneral.kind = StoredChartKind(kOrgKind);
    return err <= 0 && err2 <= 0;
  }
  // Closes an earlier dialog first, so a test can change the formats or the ruler and call this
  // again to see them read afresh.
  bool OpenDialog() {
    Close();
    dialog = Open(kOrgOptionsDialog, &items);
    return InitOrgChartOptionsDialog(items) == 1;
  }
  static OrgOptions Stored() {
    OrgOptions o{};
    GetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
    return o;
  }
  // Gives an empty vector when no records are stored. The record count comes from the size of the
  // handle, which is deleted here once its bytes are in the vector.
  static std::vector<TreeLevelInfo> Records() {
    std::vector<TreeLevelInfo> out;
    if (Handle h = GetFormatHandle(-kOrgTreeLevelItem, 1, 0, 0, 0)) {
      const size_t n = size_t(mem::GetSize(h)) / sizeof(TreeLevelInfo);
      out.resize(n);
      std::memcpy(out.data(), *h, n * sizeof(TreeLevelInfo));
      DeleteHandle(h);
    }
    return out;
  }
  static std::string Entry(int16_t menuId, int16_t item) {
    return menus::GetMenuItemText(menus::GetMenuHandle(menuId), item);
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  void SetCounter(int16_t item, double v) const {
    SetCounterValue(items, item, &v);
    SaveTextItem(items, item);
  }
  WindowRef dialog = 0;
  DialogItemListH items;
  uint8_t keptUnits = 0;
  int16_t keptKind = 0;
};

TEST_F(OrgOptionsTest, TheLevelPopupsFollowTheChartsLevels) {
  ASSERT_TRUE(MakeOrgFormats({1, 2, 2}));
  ASSERT_TRUE(OpenDialog());
  MenuRef groups = menus::GetMenuHandle(kOrgGroupLevelMenu);
  ASSERT_NE(groups, 0u);
  EXPECT_EQ(menus::CountMenuItems(groups), 1) << "two levels: the single entry of text 3";
  EXPECT_EQ(Entry(kOrgGroupLevelMenu, 1), OrgLevelText(3, 0));
  EXPECT_EQ(menus::CountMenuItems(menus::GetMenuHandle(kOrgFrameLevelMenu)), 2);
  EXPECT_EQ(Entry(kOrgFrameLevelMenu, 2), "Level 2 (the lowest)");

  ASSERT_TRUE(MakeOrgFormats({1, 2, 3, 4, 4, 2}));
  ASSERT_TRUE(OpenDialog());
  EXPECT_EQ(menus::CountMenuItems(menus::GetMenuHandle(kOrgFrameLevelMenu)), 4);
  ASSERT_EQ(menus::CountMenuItems(menus::GetMenuHandle(kOrgGroupLevelMenu)), 2);
  EXPECT_EQ(Entry(kOrgGroupLevelMenu, 1), "Level 3");
  EXPECT_EQ(Entry(kOrgGroupLevelMenu, 2), "Level 4 (the lowest)");
  // Bullet lists only at the lowest level; a rounded frame not there.
  SetItemValue(items, kOOGrouping, 6);
  SetItemValue(items, kOOFrame, 2);
  SetItemValue(items, kOOFrameLevel, 4);
  ClickItem(items, kOOGrouping);
  // The grouping pop-up begins at level 3, so its entry 2 is level 4. The frame pop-up begins at
  // level 1, so there entry and level are the same number, and the frame moves from 4 up to 3.
  EXPECT_EQ(ItemValueOf(items, kOOGroupLevel), 2);
  EXPECT_EQ(ItemValueOf(items, kOOFrameLevel), 3);
  EXPECT_FALSE(menus::IsMenuItemEnabled(menus::GetMenuHandle(kOrgGroupLevelMenu), 1));
  EXPECT_FALSE(menus::IsMenuItemEnabled(menus::GetMenuHandle(kOrgFrameLevelMenu), 4));
  Close();
  EXPECT_EQ(menus::GetMenuHandle(kOrgGroupingMenu), 0u) << "the menus leave with the dialog";
  EXPECT_EQ(menus::GetMenuHandle(kOrgFrameLevelMenu), 0u);
}

TEST_F(OrgOptionsTest, OKStoresFramesGroupingsAndLengthsInTheRulersUnit) {
  ASSERT_TRUE(MakeOrgFormats({1, 2, 3, 3, 2, 3}));
  theRuler.units = 0;  // inches
  ASSERT_TRUE(OpenDialog());
  // 4608 stored units are 0.25 inch, which makes 18432 units to the inch; the 0.5 typed below must
  // therefore be stored as 9216.
  EXPECT_NEAR(Value(kOOSpacing), 0.25, 1e-9);
  SetItemValue(items, kOOFrame, 3);
  SetItemValue(items, kOOFrameLevel, 2);
  SetItemValue(items, kOOGrouping, 2);
  // Entry 1 of the grouping pop-up means level 3, which is why the records are expected to change
  // their mgrType from level 3 on.
  SetItemValue(items, kOOGroupLevel, 1);
  SetItemValue(items, kOORotate, 0);
  SetCounter(kOOSpacing, 0.5);
  ASSERT_EQ(SaveOrgChartOptionsDialog(items, 1, Handle()), 1);
  const OrgOptions o = Stored();
  EXPECT_EQ(o.spacing, 9216);
  EXPECT_EQ(OrgReal(o.spacingReal), 9216.0);
  EXPECT_EQ(o.frame, 3);
  EXPECT_EQ(o.grouping, 2);
  EXPECT_FALSE(o.flags & kOrgRotateBoxes);
  const std::vector<TreeLevelInfo> r = Records();
  ASSERT_EQ(r.size(), 6u);
  // Frames change from level 2 downwards and groupings from level 3 downwards. A level 2 box thus
  // ends with frame 3 and mgrType 1, while the root keeps 1 for both.
  for (const TreeLevelInfo& t : r) {
    EXPECT_EQ(t.frame, t.level >= 2 ? 3 : 1);
    EXPECT_EQ(t.mgrType, t.level >= 3 ? 2 : 1);
  }
  // Points.
  theRuler.units = 2;
  ASSERT_TRUE(OpenDialog());
  EXPECT_NEAR(Value(kOOMarginV), 7.2, 1e-9) << "1843 large units to a thousandth of a point";
  EXPECT_EQ(ItemValueOf(items, kOOFrameLevel), 2) << "the framed level read back";
  EXPECT_EQ(OrgUnitsPerCounterUnit(4), 3273.5);
}

TEST_F(OrgOptionsTest, SizesAndDirectionAreStoredOnShowAndOK) {
  ASSERT_TRUE(MakeOrgFormats({1, 2, 2}));
  OrgOptions o = Stored();
  // The flag is the reverse of the box: fixed sizes set in the options means automatic size off in
  // the dialog, and the other way round on saving.
  o.flags |= kOrgFixedSizes;
  SetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
  ASSERT_TRUE(OpenDialog());
  EXPECT_FALSE(ItemIsOn(items, kOOAutoSize));
  EXPECT_TRUE(ItemIsOn(items, kOORotate));
  SetItemValue(items, kOOAutoSize, 1);
  SetItemValue(items, kOODirection, 4);
  // Passing the Show item stores the choices just as OK does, and the dialog remains usable for
  // the second save below.
  ASSERT_EQ(SaveOrgChartOptionsDialog(items, kOOShow, Handle()), 1);
  EXPECT_FALSE(Stored().flags & kOrgFixedSizes);
  EXPECT_EQ(Stored().direction, 4);
  SetItemValue(items, kOOAutoSize, 0);
  ASSERT_EQ(SaveOrgChartOptionsDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Stored().flags & kOrgFixedSizes);
}

TEST_F(OrgOptionsTest, TheDialogLooksRightAndTheMenuOpensIt) {
  ASSERT_TRUE(MakeOrgFormats({1, 2, 3, 3, 2}, 3));
  theRuler.units = 0;
  ASSERT_TRUE(OpenDialog());
  // The note is a length-prefixed string: its first byte is the length and the text starts one
  // byte later.
  const uint8_t* note = ItemOf(items, kOOUnitNote)->text;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(note + 1), note[0]), "Lengths are in inches.");
  ExpectDialogLike(dialog, "org_options");
  EXPECT_NE(OptionsDialogFor(kOrgKind), nullptr);
}

}  // namespace
