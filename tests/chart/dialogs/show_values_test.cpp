// The show values dialog: the location table by chart kind, what it opens
// with, what it stores, and how it looks.
#include <gtest/gtest.h>

#include "chart/axes/value_label_placement.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "platform/controls/controls.h"
#include "tests/chart/dialogs/option_dialog_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

// Drives the dialog as a user would and checks the record it leaves in the chart's format list.
// OpenIt hands window and overlay to BeginShowValues, then opens and initialises the dialog;
// Choose sets an item and runs its click handler; the save writes the record that Record reads
// back under the number ShowValuesRecordId gives. Reopening after a save checks that stored codes
// turn back into the same menu entries. The location table is tested without a dialog.
struct ShowValuesDialogs : chartdialogs::OptionDialogFixture {
  void TearDown() override {
    CloseIt();
    ChartDialogs::TearDown();
  }
  void CloseIt() {
    // Makes a second close harmless, so OpenIt and TearDown can both call this.
    if (!dialog) return;
    // Needs the item list, so it runs before the dialog is closed.
    DisposeShowValuesDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  bool OpenIt(int16_t overlay = 0) {
    CloseIt();
    gl_currentLevel = 0;
    // Has to come before the init, which is given only the items and so cannot be told the window
    // or the overlay there.
    BeginShowValues(window, overlay);
    dialog = Open(kShowValuesDialogId, &items);
    return InitShowValuesDialog(items) == 1;
  }
  ShowValues Record() const {
    ShowValues r{};
    // An ASSERT cannot be used in a function that returns a value. A failed read is reported and
    // the zeroed record returned.
    EXPECT_LE(GetFormat(ShowValuesRecordId(), 0, 0, &r, sizeof r), 0);
    return r;
  }
  void Choose(int16_t item, int16_t value) {
    // The value goes in first because the click handler works from the item's new state.
    SetItemValue(items, item, value);
    DialogItem* it = ItemOf(items, item);
    reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
  }
  // The maximum of a pop-up's control is its number of menu entries.
  int16_t MenuItems(int16_t item) const { return int16_t(ctl::GetControlMaximum(ItemOf(items, item)->control)); }
};

TEST(ValueLocationTable, ChoicesRecordsAndMenusByKind) {
  struct Case {
    ChartKind kind;
    bool overlay;
    int16_t choices, record, menu;
  };
  const Case cases[] = {{kLineKind, false, 7, 76, 93},    {kLineKind, true, 7, 243, 93},
                        {kColumnKind, false, 6, 75, 92},  {kColumnKind, true, 6, 244, 92},
                        {kPieKind, false, 4, 77, 94}, {kPieKind, true, 4, 77, 94}, {kSpiderKind, false, 3, 222, 101},
                        {kHistogramKind, false, 6, 75, 92}, {kIntensityScatterKind, false, 7, 76, 93}};
  for (const Case& c : cases) {
    // A fresh structure for each case, so nothing left by the case before can pass for an answer.
    ValueLocations l{};
    ASSERT_TRUE(DefineTypeSpecificItems(c.kind, c.overlay, &l)) << StoredChartKind(c.kind);
    EXPECT_EQ(l.choices, c.choices) << StoredChartKind(c.kind);
    EXPECT_EQ(c.overlay ? l.overlayRecord : l.baseRecord, c.record) << StoredChartKind(c.kind);
    EXPECT_EQ(l.menu, c.menu) << StoredChartKind(c.kind);
  }
  ValueLocations l{};
  for (ChartKind kind : {kAreaKind, kHistogramKind})  // area charts have no value labels; histograms only as a base chart
    EXPECT_FALSE(DefineTypeSpecificItems(kind, true, &l)) << StoredChartKind(kind);
  EXPECT_FALSE(DefineTypeSpecificItems(kAreaKind, false, &l));
}

TEST_F(ShowValuesDialogs, AnAreaChartOpensNothing) {
  SelectedChart(kAreaKind);
  EXPECT_FALSE(OpenIt());
}

TEST_F(ShowValuesDialogs, TheLastLocationStores20AndTurnsRotationOff) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(ShowValuesRecordId(), 76);
  EXPECT_EQ(MenuItems(kSVLocation), 7);
  EXPECT_EQ(MenuItems(kSVText), 6);  // no stack texts without stacked series
  // Entry 7 is stored as kLastLocation and not as 7, and has to turn back into entry 7 on
  // reopening.
  Choose(kSVLocation, 7);
  EXPECT_TRUE(Disabled(kSVRotation));
  ASSERT_EQ(SaveShowValuesDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Record().location, kLastLocation);
  EXPECT_TRUE(Flags() & kGFValueLabels);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(On(kSVLocation), 7);
  EXPECT_TRUE(Disabled(kSVRotation));
  Choose(kSVLocation, 2);
  EXPECT_FALSE(Disabled(kSVRotation));
}

// A stack text stored as its entry plus 2 reopens on its own entry, and
// saving again keeps the code.
TEST_F(ShowValuesDialogs, StackTextsReopenOnTheirEntry) {
  SelectedChart(kStackedBarKind);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(MenuItems(kSVText), 9);
  Choose(kSVText, 8);
  EXPECT_TRUE(Disabled(kSVStackOption));
  ASSERT_EQ(SaveShowValuesDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Record().content, 10);
  // Two rounds catch a drift: if entry 8, stored as 10, reopened without taking the 2 off, the
  // code would grow with each save.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(OpenIt());
    EXPECT_EQ(On(kSVText), 8);
    ASSERT_EQ(SaveShowValuesDialog(items, 1, Handle()), 1);
    EXPECT_EQ(Record().content, 10);
  }
}

TEST_F(ShowValuesDialogs, AStackedColumnOutsideSavesTheStackOptionClear) {
  SelectedChart(kStackedBarKind);
  ASSERT_TRUE(OpenIt());
  Choose(kSVText, 1);
  // Location 2 keeps the stack option, so flag 0x2 is stored; location 5 below must drop it.
  Choose(kSVLocation, 2);
  Check(kSVStackOption, 1);
  ASSERT_EQ(SaveShowValuesDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Record().flags & 0x2);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(On(kSVStackOption), 1);
  Choose(kSVLocation, 5);
  // Set without the click handler, so the box reads 1 when the save runs. The save itself has to
  // clear the flag for this location.
  SetItemValue(items, kSVStackOption, 1);
  ASSERT_EQ(SaveShowValuesDialog(items, 1, Handle()), 1);
  EXPECT_FALSE(Record().flags & 0x2);
}

TEST_F(ShowValuesDialogs, TheDialogLooksRight) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  ExpectDialogLike(dialog, "show_values");
}

}  // namespace
