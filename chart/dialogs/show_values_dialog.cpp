// The show values dialog (see show_values_dialog.h).
#include "chart/dialogs/show_values_dialog.h"

#include "chart/axes/value_label_placement.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "foundation/chart_kinds.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/item_state.h"

namespace {

// Puts one value-label record of the base chart or its overlay into three pop-ups and a stack
// option, and writes it back on OK or Show. BeginShowValues must set the window and overlay flag
// first, because the init procedure uses the flag to choose the kind, and the kind to choose the
// record id, the menus and the number of locations. These stay in the statics below, where the
// click procedures and the save procedure read them until the dispose procedure removes the menus.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isOverlay = 0;
int16_t stc_overlayChartType = 0;
int16_t stc_numLocationChoices = 0;
int16_t stc_listId = 0;
int16_t stc_locationMenuId = 0;
int16_t stc_textMenuId = kValueTextMenu;

constexpr int16_t kStoreFailed = 8;
constexpr int16_t kValueLabelsStep = 24;
constexpr uint32_t kStackOption = 0x2, kLocationChanged = 0x4;
constexpr int16_t kOutsideLocation = 5;
// Menu items 7, 8 and 9 stand for the stored text codes 9, 10 and 11.
constexpr int16_t kFirstShiftedItem = 7, kShiftedItems = 3;

struct LocationRow {
  std::initializer_list<ChartKind> base, overlay;
  ValueLocations locations;
};

bool StackedOrCake(ChartKind kind) { return IsStackedKind(kind) || ItIsACakeChart(kind); }

// For an overlay the answer holds only once the init procedure has read the overlay's kind from
// its axes record.
ChartKind Kind() { return stc_isOverlay ? ChartKindOrNone(stc_overlayChartType) : theChartType; }

// The last menu item is stored as code 20 whatever the menu's length. With 6 choices, code 20
// gives item 6, codes 1 to 5 give themselves, and any other code, even 6, falls back to item 1.
int16_t LocationItemOf(int8_t location) {
  if (location == kLastLocation) return stc_numLocationChoices;
  return location >= 1 && location < stc_numLocationChoices ? location : 1;
}

int8_t LocationOfItem(int16_t item) { return item >= stc_numLocationChoices ? kLastLocation : int8_t(item); }

// Rotation cannot be chosen at the last location, so both the control and the dialog item are
// switched off there, and on again for the others.
void RotationFollowsLocation(DialogItemListH items) {
  const bool last = ItemValueOf(items, kSVLocation) >= stc_numLocationChoices;
  if (ControlRef c = ItemControlByID(items, kSVRotation)) {
    if (last) ctl::DeactivateControl(c);
    else ctl::ActivateControl(c);
  }
  EnableAnItem(items, kSVRotation, !last);
}

// The stacked rule: the option of item 8 only inside the stack and for the
// plain texts.
void StackedRule(DialogItemListH items) {
  if (!StackedOrCake(Kind())) return;
  const bool on = ItemValueOf(items, kSVLocation) != kOutsideLocation && ItemValueOf(items, kSVText) < 7;
  EnableAnItem(items, kSVStackOption, on);
}

// The generic click runs first because both rules read the pop-up values it may have changed. The
// stacked rule depends on location and text alike, so it runs for either pop-up.
int16_t PopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericItemClick(items, item, click);
  if (item == kSVLocation) RotationFollowsLocation(items);
  StackedRule(items);
  return 1;
}

int16_t ShowButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  return OptionShow(items, SaveShowValuesDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

void RemoveMenus() {
  for (int16_t id : {stc_locationMenuId, kRotationMenu, stc_textMenuId})
    if (id) RemoveChartDialogMenu(id);
}

bool Attach(DialogItemListH items, int16_t item, int16_t menuId) {
  MenuRef menu = InstallChartDialogMenu(menuId);
  if (!menu) return false;
  if (DialogItem* it = ItemOf(items, item)) it->shortValue = menuId;
  AttachPopupMenu(items, item, menu);
  return true;
}

// Returns 0 when the format list reports an error, which is a result above zero. Otherwise the
// record is adjusted before a caller sees it, so loading and saving start from the same form.
int16_t ReadRecord(ShowValues* record) {
  if (GetFormat(stc_listId, 0, 0, record, sizeof *record) > 0) return 0;
  AdjustShowValues(record);
  return 1;
}

}  // namespace

// Base and overlay have separate kind lists: a histogram matches the first row as a base chart but
// has no row as an overlay. A column chart gets 6 choices and menu 92, with record 75 for the base
// and 244 for the overlay. When no row matches, out is left untouched.
bool DefineTypeSpecificItems(ChartKind kind, bool overlay, ValueLocations* out) {
  static const LocationRow kRows[] = {
      {{kBarKind, kColumnKind, kStackedBarKind, kStackedColumnKind, kTimeLineKind, kHistogramKind, kParetoKind, kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kCakeKind, kStackedCakeKind, kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind, kFloatingStackedBarKind}, {kBarKind, kColumnKind, kStackedBarKind, kStackedColumnKind, kTimeLineKind, kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kCakeKind, kStackedCakeKind, kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind, kFloatingStackedBarKind}, {6, 75, 244, 92}},
      {{kLineKind, kScatterKind, kStepKind, kPolarKind, kXYZContourLineKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kTernaryKind, kBubbleKind, kTernary2Kind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kSurvivalKind, kXYColumnKind, kIntensityScatterKind, kPairedIntensityScatterKind},
       {kLineKind, kScatterKind, kStepKind, kPolarKind, kXYZContourLineKind, kScatter1XnYKind, kScatterLineKind, kScatterLine1XnYKind, kTernaryKind, kBubbleKind, kTernary2Kind, kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind, kSurvivalKind, kXYColumnKind},
       {7, 76, 243, 93}},
      {{kPieKind, kStackedPieKind, kMultiPieKind}, {kPieKind, kStackedPieKind, kMultiPieKind}, {4, 77, 77, 94}},
      {{kSpiderKind}, {kSpiderKind}, {3, 222, 222, 101}},
  };
  for (const LocationRow& row : kRows)
    if (KindIn(kind, overlay ? row.overlay : row.base)) {
      *out = row.locations;
      return true;
    }
  return false;
}

int16_t TextItemOfCode(int16_t code) {
  return code >= kFirstShiftedItem + 2 ? int16_t(code - 2) : code;
}

int16_t TextCodeOfItem(int16_t item) { return item >= kFirstShiftedItem ? int16_t(item + 2) : item; }

void BeginShowValues(WindowRef chartWindow, int16_t overlay) {
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  stc_isOverlay = overlay ? 1 : 0;
}

int16_t ShowValuesDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  BeginShowValues(chartWindow, overlay);
  static const OptionDialogProcs kProcs{InitShowValuesDialog, SaveShowValuesDialog, DisposeShowValuesDialog,
                                        kShowValuesDialogId};
  CurrentOptionKind(chartWindow, 0);
  return OptionDialogEntry(kProcs, level, chartWindow, 0, 19, &stc_shownStatus);
}

int16_t InitShowValuesDialog(DialogItemListH items) {
  stc_overlayChartType = 0;
  if (stc_isOverlay) {
    OverlayInfo info{};
    // This return and the one for a kind without a row come before any menu is installed, so they
    // need no cleanup, unlike the later ones.
    if (!IsThereAnOverlay() || GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info) > 0) return 0;
    stc_overlayChartType = info.kind;
  }
  ValueLocations row{};
  if (!DefineTypeSpecificItems(Kind(), stc_isOverlay != 0, &row)) return 0;
  stc_numLocationChoices = row.choices;
  stc_listId = stc_isOverlay ? row.overlayRecord : row.baseRecord;
  stc_locationMenuId = row.menu;
  stc_textMenuId = Kind() == kSpiderKind ? kTableTextMenu : kValueTextMenu;
  InstallClick(items, kSVShow, ShowButtonClick);
  InstallClick(items, kSVLocation, PopupClick);
  InstallClick(items, kSVText, PopupClick);
  if (!Attach(items, kSVText, stc_textMenuId)) {
    RemoveMenus();
    return 0;
  }
  // Only stacked series have the texts of the stack.
  if (stc_textMenuId == kValueTextMenu && !(theGeneral.flags & kGFStacked)) {
    MenuRef texts = menus::GetMenuHandle(kValueTextMenu);
    // Each deletion moves the following item up to position 7, so the same index is deleted up to
    // three times. The count check stops the loop early on a shorter menu.
    for (int16_t i = 0; i < kShiftedItems && menus::CountMenuItems(texts) >= kFirstShiftedItem; ++i)
      menus::DeleteMenuItem(texts, kFirstShiftedItem);
    AttachPopupMenu(items, kSVText, texts);
  }
  if (!Attach(items, kSVRotation, kRotationMenu) || !Attach(items, kSVLocation, stc_locationMenuId)) {
    RemoveMenus();
    return 0;
  }
  ShowValues record{};
  if (!ReadRecord(&record)) {
    RemoveMenus();
    return 0;
  }
  record.flags &= ~kLocationChanged;
  SetItemValue(items, kSVLocation, LocationItemOf(record.location));
  SetItemValue(items, kSVRotation, record.rotation >= 1 && record.rotation <= 5 ? record.rotation : 1);
  const int16_t textItem = TextItemOfCode(record.content);
  // Counted after the stack texts were removed. If six items are left, a stored code 9 becomes
  // item 7, lies past the end, and shows as item 1.
  const int16_t textItems = int16_t(menus::CountMenuItems(menus::GetMenuHandle(stc_textMenuId)));
  SetItemValue(items, kSVText, textItem >= 1 && textItem <= textItems ? textItem : 1);
  // Reads the location pop-up, so it must follow the setting of that value. The stacked rule below
  // also needs the text value.
  RotationFollowsLocation(items);
  if (StackedOrCake(Kind())) {
    SetItemValue(items, kSVStackOption, (record.flags & kStackOption) ? 1 : 0);
    StackedRule(items);
  } else {
    EnableAnItem(items, kSVStackOption, false);
  }
  if (gl_currentLevel != 0) SetItemFlagsTo(items, kSVShow, kItemHidden);
  return 1;
}

int16_t SaveShowValuesDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Every item except OK and Show counts as a cancel, which gets the snapshot and the shown
  // status.
  if (item != 1 && item != kSVShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  ShowValues record{};
  // The record is read afresh so that fields and flags without a control here keep their stored
  // values.
  if (!ReadRecord(&record)) return 0;
  const int8_t location = LocationOfItem(int16_t(ItemValueOf(items, kSVLocation)));
  // The flag is raised only when the location differs from the stored one; saving an unchanged
  // location leaves it as it was.
  if (location != record.location) {
    record.flags |= kLocationChanged;
    record.location = location;
  }
  record.rotation = int16_t(ItemValueOf(items, kSVRotation));
  record.content = int8_t(TextCodeOfItem(int16_t(ItemValueOf(items, kSVText))));
  // Codes 0 and 8 are both zero once bit 0x08 is masked off and clear the chart's label flag. Any
  // other code, such as 1 or 20, sets it.
  if ((location & ~0x08) != 0) theGeneral.flags |= kGFValueLabels;
  else theGeneral.flags &= ~kGFValueLabels;
  // Takes the updated flags, so it has to come after the flag change above.
  SynchScriptItems(theGeneral.flags, kGFValueLabels, kValueLabelsStep, StoredChartKind(theChartType), IsThereAnOverlay() ? 1 : 0);
  if (SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) ShowError(kStoreFailed, 0);
  if (StackedOrCake(Kind())) {
    // The outside location drops the stack option even if its box is still ticked. Other kinds
    // skip this block and keep the stored bit.
    if (ItemIsOn(items, kSVStackOption) && location != kOutsideLocation) record.flags |= kStackOption;
    else record.flags &= ~kStackOption;
  }
  if (SetFormat(stc_listId, 0, 0, &record, sizeof record) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeShowValuesDialog(DialogItemListH) { RemoveMenus(); }
