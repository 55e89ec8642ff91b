// A chart option dialog made from its item list and initialised but not
// run, with the steps a test uses to answer it item by item: a checkbox or
// radio button set and its click procedure called as the kit calls it, an
// item's value, enabling and counter value, and the chart's general flags.
#pragma once

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace chartdialogs {

struct OptionDialogFixture : ChartDialogs {
  void Check(int16_t item, int16_t on) const {
    SetItemValue(items, item, on);
    if (DialogItem* it = ItemOf(items, item); it && it->clickProc)
      reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
  }
  int32_t On(int16_t item) const { return ItemValueOf(items, item); }
  bool Disabled(int16_t item) const { return ItemOf(items, item)->flags & kItemDisabled; }
  bool Hidden(int16_t item) const { return ItemOf(items, item)->flags & kItemHidden; }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  static General ReadGeneral() {
    General g{};
    EXPECT_LE(GetFormat(kFIGeneral, 0, 0, &g, sizeof g), 0);
    return g;
  }
  static uint32_t Flags() { return ReadGeneral().flags; }
  static void SetGeneralFlags(uint32_t set, uint32_t clear = 0) {
    General g = ReadGeneral();
    g.flags = (g.flags | set) & ~clear;
    ASSERT_LE(SetFormat(kFIGeneral, 0, 0, &g, sizeof g), 0);
    theGeneral = g;
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

}  // namespace chartdialogs
