// The axis label, spider label and polar axis dialogs: what they open with,
// what OK stores, what they refuse, and how they look.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/axes/value_label_placement.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/label_options_dialog.h"
#include "chart/dialogs/polar_axis_dialog.h"
#include "chart/dialogs/spider_label_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/polar_chart.h"
#include "chart/objects/chart_element.h"
#include "platform/menus/menus.h"
#include "prefs/prefs_file.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::OpenDialogs;

// Adds to the open dialog fixture the records these dialogs share, read and written directly, so a
// test can prepare a state before opening and check what OK stored.
struct LabelDialogs : OpenDialogs {
  bool OpenLabels(int16_t axis) {
    // The set-up takes only the item list, so the axis has to be in the global before the dialog
    // opens.
    gl_currentOrientation = axis;
    return OpenDialog(kLabelOptionsDialogId, InitLabelOptionsDialog, DisposeLabelOptionsDialog);
  }
  bool OpenPolar() { return OpenDialog(kPolarAxisDialogId, InitPolarAxisDialog, DisposePolarAxisDialog); }
  // The chart taken as a polar chart: the kind and its options record.
  void SelectedPolar() {
    SelectedChart();
    theChartType = kPolarKind;
    PolarOptions p{};
    // A failed ASSERT in a helper leaves the helper only; the calling test goes on.
    ASSERT_LE(SetFormat(kPolarOptionsItem, 0, 0, &p, sizeof p), 0);
  }
  static LabelInfo ReadInfo(int16_t axis) {
    LabelInfo info{};
    EXPECT_LE(GetFormat(kLabelInfoItem, axis, 0, &info, sizeof info), 0);
    return info;
  }
  static void WriteInfo(int16_t axis, const LabelInfo& info) {
    EXPECT_LE(SetFormat(kLabelInfoItem, axis, 0, &info, sizeof info), 0);
  }
  static AxisTitles ReadTitle(int16_t axis) {
    AxisTitles t{};
    EXPECT_LE(GetFormat(kAxisTitleItem, axis, 0, &t, sizeof t), 0);
    return t;
  }
  static PolarOptions ReadPolar() {
    PolarOptions p{};
    EXPECT_LE(GetFormat(kPolarOptionsItem, 0, 0, &p, sizeof p), 0);
    return p;
  }
  // The automatic bits are cleared along with the new values, so that the start, end and step of
  // 30 count as the user's own and not as ones to be worked out.
  void SetAngles(double start, double end) {
    Axis a = ReadAxis(1);
    a.options &= ~uint32_t(kAFAutoBits);
    a.minimum.set(start), a.maximum.set(end), a.majorStep.set(30);
    WriteAxis(1, a);
  }
};

// --- the axis labels -------------------------------------------------------------------------------

TEST_F(LabelDialogs, AnAngleTypedBesideOtherAngleIsStoredAsItsRotationCode) {
  SelectedChart();
  struct Case {
    // Right angles have small codes of their own, 0 giving 1, 90 giving 2 and 270 giving 4.
    // Another angle is stored as 100 plus the angle, so 45 gives 145.
    double angle;
    int16_t code;
  } cases[] = {{90, 2}, {45, 145}, {0, 1}, {270, 4}};
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenLabels(1));
    // Item 6 is the "other angle" choice; with it the typed angle decides the code.
    SetItemValue(items, kLOLabelRotation, 6);
    Set(kLOLabelAngle, c.angle);
    ASSERT_EQ(SaveLabelOptionsDialog(items, 1, Handle()), 1);
    EXPECT_EQ(ReadInfo(1).tickRotation, c.code) << c.angle;
  }
  // With an ordinary item chosen the angle is ignored: item 3 beside 45 stays 3.
  EXPECT_EQ(RotationCode(3, 45), 3);
}

TEST_F(LabelDialogs, LabelsTurnedOffAndOnAgainTakeThePopupsItem) {
  SelectedChart();
  LabelInfo info = ReadInfo(1);
  // Rotation 6 in the record means labels off. The pop-up has no such state and opens on 5, the
  // item the labels get when they are turned on again.
  info.tickRotation = 6;
  info.sides = 0x2;
  WriteInfo(1, info);
  ASSERT_TRUE(OpenLabels(1));
  EXPECT_EQ(On(kLOLabelsOn), 0);
  EXPECT_EQ(On(kLOLabelRotation), 5);
  EXPECT_EQ(On(kLOLabelFar), 1);
  EXPECT_TRUE(Disabled(kLOLabelAngle));
  SetItemValue(items, kLOLabelsOn, 1);
  // Called by hand after the value is set, so that the dialog takes up the new state of the box
  // before the save reads its items.
  DimAxisControls(items, kLOLabelsOn, nullptr);
  SetItemValue(items, kLOLabelAuto, 1);
  SetItemValue(items, kLOLabelFar, 0);
  ASSERT_EQ(SaveLabelOptionsDialog(items, 1, Handle()), 1);
  info = ReadInfo(1);
  EXPECT_EQ(info.tickRotation, 5);
  // The mask picks out the two side bits this dialog changes here: 0x2, which had opened the far
  // box checked, is replaced by 0x8 when automatic is chosen.
  EXPECT_EQ(info.sides & 0xA, 0x8u);
}

TEST_F(LabelDialogs, ATitleTypedIsShownStoredAndAnEmptyOneTakesThePreferencesFont) {
  SelectedChart();
  AxisTitles t = ReadTitle(3);
  std::memset(t.title, 0, sizeof t.title);
  // An unlikely font number, so that the preferences font found after the save cannot be the one
  // that was already there.
  t.text.font = 99;
  ASSERT_LE(SetFormat(kAxisTitleItem, 3, 0, &t, sizeof t), 0);
  LabelInfo info = ReadInfo(3);
  info.titleRotation = 6;
  WriteInfo(3, info);
  ASSERT_TRUE(OpenLabels(3));
  // The item's text is a Pascal string, with the length in its first byte. For axis 3 the near
  // side is worded as below the axis.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ItemOf(items, kLOLabelNear)->text + 1),
                        ItemOf(items, kLOLabelNear)->text[0]),
            "Below the axis");
  EXPECT_EQ(On(kLOTitleOn), 0);
  // The length byte 7 comes first. The hex escape ends before the R because R is no hex digit; a
  // title starting with A to F would be swallowed into it.
  const unsigned char typed[] = "\x07Regions";
  SetNewText(items, kLOTitle, typed);
  TypeAxisTitleText(items, kLOTitle);
  // Typing a title turns it on by itself; the test does not touch the box.
  EXPECT_EQ(On(kLOTitleOn), 1);
  ASSERT_EQ(SaveLabelOptionsDialog(items, 1, Handle()), 1);
  t = ReadTitle(3);
  EXPECT_STREQ(t.title, "Regions");
  // Checked with ASSERT because the next line follows the handle and would crash on a null one.
  ASSERT_TRUE(currentPrefs);
  EXPECT_EQ(t.text.font, (*currentPrefs)->chartText.font);
  EXPECT_NE(ReadInfo(3).titleRotation, 6);
}

// The menu is in the menu list only while the dialog is open: the set-up puts it in and the
// dispose procedure has to take it out, or the next opening would meet an old one.
TEST_F(LabelDialogs, TheRotationMenuLeavesWithTheDialog) {
  SelectedChart();
  ASSERT_TRUE(OpenLabels(1));
  EXPECT_TRUE(menus::GetMenuHandle(kLabelRotationMenu));
  Close();
  EXPECT_FALSE(menus::GetMenuHandle(kLabelRotationMenu));
}

// --- the spider labels --------------------------------------------------------------------------------

TEST_F(LabelDialogs, SpiderLabelsNeverTurnedOpenOnTheirChartOrientationAndAnUntouchedOKStoresThem) {
  SelectedChart();
  ShowValues fresh{};
  // Bit 0x1 of the flags tells which rotation holds. Here it is clear, so oldRotation 3 is shown.
  // In the next record it is set, so rotation 2 is shown and oldRotation 4 is ignored.
  fresh.oldRotation = 3;
  ShowValues turned{};
  turned.oldRotation = 4;
  turned.flags = 0x1;
  turned.rotation = 2;
  ASSERT_LE(SetFormat(-216, 1, 0, &fresh, sizeof fresh), 0);
  ASSERT_LE(SetFormat(-217, 1, 0, &turned, sizeof turned), 0);
  ASSERT_LE(SetFormat(-221, 1, 0, &fresh, sizeof fresh), 0);
  // The menu bar's own menus of the nearby ids stay where they are.
  MenuRef application = menus::NewMenu(128, "Quillplot");
  menus::InsertMenu(application, 0);
  int16_t shown[2] = {0, 0};
  int16_t r = -1;
  // The first step only copies the pop-ups' items while the dialog is open; Return then accepts
  // them untouched.
  Answer({[&](DialogItemListH d) {
            shown[0] = int16_t(ItemValueOf(d, kSLFirst));
            shown[1] = int16_t(ItemValueOf(d, kSLSecond));
          },
          PressReturn()},
         [&] { r = SpiderLabelOptions(0, window); });
  EXPECT_EQ(shown[0], 3);
  EXPECT_EQ(shown[1], 2);
  EXPECT_EQ(r, 1) << "the records were brought up to date: the chart changed";
  ShowValues stored{};
  ASSERT_LE(GetFormat(-216, 1, 0, &stored, sizeof stored), 0);
  // An untouched OK turns the old form into the new one: the bit is set and the 3 is copied into
  // rotation. The record that was already new keeps its 2.
  EXPECT_EQ(stored.flags & 0x1, 0x1u);
  EXPECT_EQ(stored.rotation, 3);
  ASSERT_LE(GetFormat(-217, 1, 0, &stored, sizeof stored), 0);
  EXPECT_EQ(stored.rotation, 2);
  EXPECT_FALSE(menus::GetMenuHandle(kSpiderLabelMenu));
  EXPECT_EQ(menus::GetMenuHandle(128), application);
  // Taken out of the menu list before it is disposed of, so that the list does not hold a dead
  // menu.
  menus::DeleteMenu(128);
  menus::DisposeMenu(application);
}

// --- the polar axis ---------------------------------------------------------------------------------------

TEST_F(LabelDialogs, APolarAxisChangedBetweenFullAndHalfMovesItsRadiusAxisPlaces) {
  SelectedPolar();
  SetAngles(0, 360);
  PolarOptions p = ReadPolar();
  // Only the low six bits, the radius axis places, are replaced; the other flags keep their
  // values.
  p.flags = (p.flags & ~0x3Fu) | 0x1 | 0x2;
  ASSERT_LE(SetFormat(kPolarOptionsItem, 0, 0, &p, sizeof p), 0);
  ASSERT_TRUE(OpenPolar());
  Set(kPAEnd, 180);
  ASSERT_EQ(SavePolarAxisDialog(items, 1, Handle()), 1);
  EXPECT_EQ(ReadPolar().flags & 0x3F, 0x30u);
  EXPECT_EQ(ReadAxis(1).maximum.get(), 180);
  ASSERT_TRUE(OpenPolar());
  Set(kPAEnd, 360);
  ASSERT_EQ(SavePolarAxisDialog(items, 1, Handle()), 1);
  // Going back to a full circle does not bring the earlier places back: 0x3 became 0x30 for the
  // half circle, and now becomes 0x8.
  EXPECT_EQ(ReadPolar().flags & 0x3F, 0x8u);
  // 0 to 359.5 is a partial circle; a full one at opening stays full.
  EXPECT_EQ(UpdateFullPartialLabelPositions(0x1, false, 359.5 - 0 < 360), 0x30u);
  // Full before and full after: the places are returned as they came.
  EXPECT_EQ(UpdateFullPartialLabelPositions(0x1, false, false), 0x1u);
}

TEST_F(LabelDialogs, APolarAxisRefusesAStartAfterItsEndAndAStepOfZero) {
  SelectedPolar();
  SetAngles(0, 360);
  ASSERT_TRUE(OpenPolar());
  const std::vector<uint8_t> before = FormatBytes();
  Set(kPAStart, 200), Set(kPAEnd, 100);
  EXPECT_EQ(SavePolarAxisDialog(items, 1, Handle()), 0);
  // Good angles are put back first, so that the step alone can cause the next two refusals.
  Set(kPAStart, 0), Set(kPAEnd, 360);
  Set(kPAMajor, 0);
  EXPECT_EQ(SavePolarAxisDialog(items, 1, Handle()), 0);
  Set(kPAMajor, -30);
  EXPECT_EQ(SavePolarAxisDialog(items, 1, Handle()), 0);
  EXPECT_EQ(FormatBytes(), before) << "nothing stored";
  // The step still reads -30, but with the automatic box on it is not checked, so the save below
  // goes through.
  SetItemValue(items, kPAMajorAuto, 1);  // an automatic step is the chart's to find
  // An equal start and end are accepted; only a start beyond the end is refused.
  Set(kPAStart, 90), Set(kPAEnd, 90);
  EXPECT_EQ(SavePolarAxisDialog(items, 1, Handle()), 1);
  EXPECT_EQ(ReadAxis(1).minimum.get(), 90);
}

TEST_F(LabelDialogs, ClickingIntoAPolarCounterTurnsItsAutoOffAndTheCountersFollowTheRebuiltAxis) {
  SelectedPolar();
  Axis a = ReadAxis(1);
  // The step is marked automatic but has a stored value of 7, so the box opens checked beside a
  // filled counter.
  a.options |= kAFAutoMajor;
  a.majorStep.set(7);
  WriteAxis(1, a);
  ASSERT_TRUE(OpenPolar());
  EXPECT_EQ(On(kPAMajorAuto), 1);
  MajorMinorClick(items, kPAMajor, nullptr);
  EXPECT_EQ(On(kPAMajorAuto), 0);
  a.majorStep.set(45);  // what a build chose for the automatic step
  // The local record still has its automatic bit, so writing it back stands for a rebuild that
  // chose 45. The update then reads the axis again, which also checks the box that the click had
  // turned off.
  WriteAxis(1, a);
  UpdateAngleAxisAuto(items);
  EXPECT_EQ(Value(kPAMajor), 45);
  EXPECT_EQ(On(kPAMajorAuto), 1);
}

TEST_F(LabelDialogs, TheLabelSpiderAndPolarDialogsLookAsTheirReferences) {
  SelectedPolar();
  ASSERT_TRUE(OpenLabels(1));
  ExpectDialogLike(dialog, "label_options");
  ShowValues record{};
  record.oldRotation = 1;
  // The spider dialog reads these three records when it opens, so they are stored first. Their
  // flags are zero, so oldRotation 1 is what the picture shows.
  for (int16_t id : {-216, -217, -221}) ASSERT_LE(SetFormat(id, 1, 0, &record, sizeof record), 0);
  ASSERT_TRUE(OpenDialog(kSpiderLabelDialogId, InitSpiderLabels, DisposeSpiderLabels));
  ExpectDialogLike(dialog, "spider_labels");
  ASSERT_TRUE(OpenPolar());
  ExpectDialogLike(dialog, "polar_axis");
}

}  // namespace
