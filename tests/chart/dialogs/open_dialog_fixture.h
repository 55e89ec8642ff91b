// A chart dialog made from its item list and set up by its own init
// procedure, not run, with the reads and writes of its items that the
// tests of its procedures use; its dispose procedure runs when it closes.
#pragma once

#include "chart/dialogs/chart_dialog_driver.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace chartdialogs {

struct OpenDialogs : ChartDialogs {
  void TearDown() override {
    Close();
    theChartType = kColumnKind;
    ChartDialogs::TearDown();
  }
  void Close() {
    if (!dialog) return;
    if (dispose) dispose(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  // The dialog made and initialised: whether its init let it run.
  bool OpenDialog(int16_t id, ChartDialogInit init, ChartDialogDispose disposeProc) {
    Close();
    dialog = Open(id, &items);
    dispose = disposeProc;
    return init(items) == 1;
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  const CounterRecord& CounterOf(int16_t item) const {
    return *reinterpret_cast<const CounterRecord*>(*Handle(ItemOf(items, item)->dataHandle));
  }
  // A value typed into a counter.
  void Set(int16_t item, double v) const {
    SetCounterValue(items, item, &v);
    SaveTextItem(items, item);
  }
  int32_t On(int16_t item) const { return ItemValueOf(items, item); }
  bool Disabled(int16_t item) const { return ItemOf(items, item)->flags & kItemDisabled; }
  WindowRef dialog = 0;
  DialogItemListH items;
  ChartDialogDispose dispose = nullptr;
};

}  // namespace chartdialogs
