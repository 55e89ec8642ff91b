// The spider label options dialog (see spider_label_dialog.h).
#include "chart/dialogs/spider_label_dialog.h"

#include "chart/axes/value_label_placement.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/engine/format_list.h"
#include "ui/dialogs/item_state.h"

namespace {

WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

struct Pair {
  int16_t item, formatId;
};
constexpr Pair kPairs[] = {{kSLFirst, 216}, {kSLSecond, 217}, {kSLThird, 221}};

int16_t SpiderLabelShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, SaveSpiderLabels, stc_currentChartWindow, &stc_shownStatus);
}

}  // namespace

int16_t SpiderLabelOptions(uint16_t level, WindowRef chartWindow) {
  gl_currentLevel = int16_t(level);
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  int16_t r = DoDialog(InitSpiderLabels, SaveSpiderLabels, DisposeSpiderLabels, kSpiderLabelDialogId,
                       level != 1 ? 1 : 0, chartWindow, kSpiderLabelTitle);
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

// The chart reads each label kind's orientation from the kind's series-level
// record (item -formatId, series 1), which is what the pop-ups edit.
int16_t InitSpiderRotation(DialogItemListH items, int16_t item, int16_t formatId) {
  ShowValues record{};
  if (GetFormat(int16_t(-formatId), 1, 0, &record, sizeof record) > 0) return 0;
  AdjustShowValues(&record);
  SetItemValue(items, item, record.rotation);
  return 1;
}

int16_t SaveSpiderRotation(DialogItemListH items, int16_t item, int16_t formatId) {
  ShowValues record{};
  if (GetFormat(int16_t(-formatId), 1, 0, &record, sizeof record) > 0) return 0;
  // A record brought up to date here changes the chart even when no
  // control was touched: the dialog counts as changed, so that the chart
  // is rebuilt from it.
  if (!(record.flags & 0x1) && *items) (*items)->changed = 1;
  AdjustShowValues(&record);
  record.rotation = int16_t(ItemValueOf(items, item));
  return SetFormat(int16_t(-formatId), 1, 0, &record, sizeof record) > 0 ? 0 : 1;
}

int16_t InitSpiderLabels(DialogItemListH items) {
  if (DialogItem* it = ItemOf(items, kSLShow)) it->clickProc = procs::RefOf(SpiderLabelShowButtonClick);
  MenuRef menu = InstallChartDialogMenu(kSpiderLabelMenu);
  if (!menu) return 0;
  for (const Pair& p : kPairs) AttachPopupMenu(items, p.item, menu);
  for (const Pair& p : kPairs)
    if (!InitSpiderRotation(items, p.item, p.formatId)) return 0;
  return 1;
}

int16_t SaveSpiderLabels(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (hitItem != 1 && hitItem != kSLShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  for (const Pair& p : kPairs)
    if (!SaveSpiderRotation(items, p.item, p.formatId)) return 0;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeSpiderLabels(DialogItemListH) { RemoveChartDialogMenu(kSpiderLabelMenu); }
