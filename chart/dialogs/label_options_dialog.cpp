// The axis label options dialog (see label_options_dialog.h).
#include "chart/dialogs/label_options_dialog.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/title_index.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "foundation/messages.h"
#include "prefs/prefs_file.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

namespace {

// Edits two stored records of one axis: its title, and the placement and rotation of its labels
// and title. LabelOptionsDialog puts the level, orientation and window into globals before running
// the dialog, and Init, Save and the click procedures find their axis there. Labels and title have
// matching sets of controls, so the helpers take a Group that names the items and bits of one set.
// Save serves both OK and Show, and any other item restores the snapshot.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

// kHidden is a stored rotation code and kOtherAngle a menu item, though both are 6. They do not
// collide, because RotationCode turns menu item 6 into 1 to 4 or into 100 plus the angle.
constexpr int16_t kStoreFailed = 8, kHidden = 6, kAutomatic = 5, kOtherAngle = 6;
constexpr uint32_t kTitleFar = 0x1, kLabelsFar = 0x2, kTitleAuto = 0x4, kLabelsAuto = 0x8;
constexpr int32_t kOptionsBytes = 64, kSideTitlesFlagAt = 22;

// The two bits belong to the sides word that labels and title share. Neither bit set means near.
struct Group {
  int16_t nearItem, farItem, autoItem, popup, angle, shown;
  uint32_t farBit, autoBit;
};
constexpr Group kLabels{kLOLabelNear, kLOLabelFar, kLOLabelAuto, kLOLabelRotation, kLOLabelAngle, kLOLabelsOn,
                        kLabelsFar, kLabelsAuto};
constexpr Group kTitle{kLOTitleNear, kLOTitleFar, kLOTitleAuto, kLOTitleRotation, kLOTitleAngle, kLOTitleOn,
                       kTitleFar, kTitleAuto};

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  // An item number that is not in the list is passed over.
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void Disable(DialogItemListH items, std::initializer_list<int16_t> list) {
  for (int16_t i : list) EnableAnItem(items, i, false);
}

double Value(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

void SetAngle(DialogItemListH items, int16_t item, double angle, bool enabled) {
  SetCounterValue(items, item, &angle);
  EnableAnItem(items, item, enabled);
}

// Depends on the title's near, far and automatic items being numbered in one run; any number
// outside it counts as a label item.
const Group& GroupOf(int16_t item) { return item >= kLOTitleNear && item <= kLOTitleAuto ? kTitle : kLabels; }

int16_t LocationClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const Group& g = GroupOf(item);
  // Makes the three boxes a radio group: the clicked one goes on and the other two go off.
  for (int16_t i : {g.nearItem, g.farItem, g.autoItem}) SetItemValue(items, i, i == item ? 1 : 0);
  return 1;
}

int16_t RotationPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  const int16_t counter = item == kLOLabelRotation ? kLOLabelAngle : kLOTitleAngle;
  const int16_t chosen = int16_t(ItemValueOf(items, item));
  if (chosen != kOtherAngle) {
    // Items 1 to 4 are quarter turns: item 3 gives (3 - 1) * 90 = 180. Automatic shows 0. The
    // counter is disabled because the menu alone decides the angle.
    SetAngle(items, counter, chosen == kAutomatic ? 0 : (chosen - 1) * 90.0, false);
    return 1;
  }
  // The text being edited is saved before the selection moves, and the counter is enabled before
  // it is selected.
  SaveCurrentTextItem(items);
  EnableAnItem(items, counter, true);
  SelectTextItem(items, counter, true);
  return 1;
}

int16_t DimLabelControls(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return DimAxisControls(items, item, click);
}

int16_t LabelShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, SaveLabelOptionsDialog, stc_currentChartWindow, &stc_shownStatus);
}

// The near and far sides named below and above for horizontal axes and
// for charts whose side titles say so.
int16_t AxisOrientationTextAdjust(DialogItemListH items) {
  const ChartKind kind = theChartType;
  const bool segmented = ItIsASegmentationChart(kind) != 0;
  bool sideBit = false;
  if (kind == kBubbleKind || segmented) {
    uint8_t options[kOptionsBytes];
    if (GetFormat(kFIBubbleOptions, 0, 0, options, kOptionsBytes) > 0) return 0;
    uint32_t flags = 0;
    // Copied bytewise because offset 22 is not a multiple of 4, so a direct 32-bit read could be
    // misaligned.
    std::memcpy(&flags, options + kSideTitlesFlagAt, 4);
    sideBit = (flags & 0x1) != 0;
  }
  const int16_t o = gl_currentOrientation;
  // Segmentation charts keep their texts whatever the orientation or the flag.
  if ((o == 3 || o == 4 || sideBit) && !segmented) {
    ChangeRadioText(items, 11, kLOLabelNear);
    ChangeRadioText(items, 11, kLOTitleNear);
    ChangeRadioText(items, 12, kLOLabelFar);
    ChangeRadioText(items, 12, kLOTitleFar);
  }
  return 1;
}

// The stored title as a length-prefixed string (3-D titles are stored so).
void TitleText(const AxisTitles& t, unsigned char* out) {
  // The output needs room for sizeof t.title bytes. A 3-D title already starts with its length
  // byte and is copied whole; otherwise the scan stops one byte short, leaving room for the
  // length: "Time" becomes 4 followed by its four characters.
  if (gl_is3D) {
    std::memcpy(out, t.title, sizeof t.title);
    return;
  }
  size_t n = strnlen(t.title, sizeof t.title - 1);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, t.title, n);
}

void InitPlacement(DialogItemListH items, const Group& g, uint32_t sides) {
  // Automatic wins if both bits are set.
  const int16_t on = (sides & g.autoBit) ? g.autoItem : (sides & g.farBit) ? g.farItem : g.nearItem;
  for (int16_t i : {g.nearItem, g.farItem, g.autoItem}) SetItemValue(items, i, i == on ? 1 : 0);
}

// Splits a stored code into checkbox, pop-up and counter: 3 shows the third menu item and 180, 5
// shows automatic, 145 shows the other-angle item with 45 in an enabled counter, and 6 unticks the
// box. RotationCode and SavedRotation do the reverse.
void InitRotation(DialogItemListH items, const Group& g, int16_t code) {
  CounterRecord p{};
  p.maximum = 359;
  p.minimum = 0;
  p.increment = 5;
  InitCounter(items, g.angle, &p);
  const bool shown = code != kHidden;
  SetItemValue(items, g.shown, shown ? 1 : 0);
  // Comes before the branches so that the counter's final enabled state is the one set by
  // SetAngle.
  EnableDisableCheckBox(items, g.shown, shown);
  if (code == kHidden) {
    SetItemValue(items, g.popup, kAutomatic);
    SetAngle(items, g.angle, 0, false);
  } else if (code >= 100) {
    SetItemValue(items, g.popup, kOtherAngle);
    SetAngle(items, g.angle, code - 100, true);
  } else {
    SetItemValue(items, g.popup, code);
    SetAngle(items, g.angle, code == kAutomatic ? 0 : (code - 1) * 90.0, false);
  }
}

uint32_t SavePlacement(DialogItemListH items, const Group& g, uint32_t sides) {
  // Only this group's bits are cleared, so the function can run for labels and then for the title
  // on the same word. If neither far nor near is on, the result is automatic.
  sides &= ~(g.farBit | g.autoBit);
  if (ItemIsOn(items, g.farItem)) sides |= g.farBit;
  else if (!ItemIsOn(items, g.nearItem)) sides |= g.autoBit;
  return sides;
}

int16_t SavedRotation(DialogItemListH items, const Group& g) {
  // Hidden takes the place of the rotation in the same field, so the earlier angle is not kept and
  // the next opening shows automatic.
  if (!ItemIsOn(items, g.shown)) return kHidden;
  return RotationCode(int16_t(ItemValueOf(items, g.popup)), Value(items, g.angle));
}

int16_t SaveAxisLabel(DialogItemListH items) {
  AxisTitles t{};
  if (GetFormat(kAxisTitleItem, gl_currentOrientation, 0, &t, sizeof t) > 0) return 0;
  unsigned char stored[128];
  TitleText(t, stored);
  // Looks at the old title, before the typed one replaces it: an axis that had no title takes the
  // font of the preferences. Preferences that are absent or of another size are ignored.
  if (stored[0] == 0 && currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize)
    t.text.font = (*currentPrefs)->chartText.font;
  // The edited text must be saved into the item before it->text is copied below.
  SaveTextItem(items, kLOTitle);
  const DialogItem* it = ItemOf(items, kLOTitle);
  unsigned char typed[128] = {0};
  if (it) std::memcpy(typed, it->text, sizeof typed);
  // One byte of the field stays free, for the length in a 3-D title or the terminating zero in any
  // other.
  const size_t n = std::min<size_t>(typed[0], sizeof t.title - 1);
  std::memset(t.title, 0, sizeof t.title);
  // The extra byte is the leading length.
  if (gl_is3D) std::memcpy(t.title, typed, n + 1);
  else std::memcpy(t.title, typed + 1, n);
  if (SetFormat(kAxisTitleItem, gl_currentOrientation, 0, &t, sizeof t) > 0) ShowError(kStoreFailed, 0);
  const std::string text(reinterpret_cast<const char*>(typed + 1), n);
  // The new title goes to the cells as well as to the format record, as a plain string without the
  // length byte.
  SetCellAxisTitles(gl_currentOrientation, text.c_str());
  return 1;
}

}  // namespace

// An angle typed as a quarter turn is stored as its menu item: other angle with 90 gives 2, so the
// next opening shows that item. Further angles are cut to whole degrees: 45.5 gives 145. With the
// counter's range of 0 to 359, free angles stay at 100 and above, clear of the menu codes.
int16_t RotationCode(int16_t popupItem, double angle) {
  if (popupItem != kOtherAngle) return popupItem;
  if (angle == 0) return 1;
  if (angle == 90) return 2;
  if (angle == 180) return 3;
  if (angle == 270) return 4;
  return int16_t(100 + std::trunc(angle));
}

int16_t LabelOptionsDialog(uint16_t level, int16_t orientation, WindowRef chartWindow) {
  gl_currentLevel = int16_t(level);
  gl_currentOrientation = orientation;
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  int16_t r = DoDialog(InitLabelOptionsDialog, SaveLabelOptionsDialog, DisposeLabelOptionsDialog,
                       kLabelOptionsDialogId, level != 1 ? 1 : 0, chartWindow,
                       FindTitleIndex(orientation, chartWindow, kTitleLabels));
  // A dialog ended with 2 still counts as a change if stc_shownStatus is set.
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  // A transfer destination other than 1 is returned as it is, and the change flag is then not
  // reported.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t InitLabelOptionsDialog(DialogItemListH items) {
  for (int16_t i : {kLOLabelNear, kLOLabelFar, kLOLabelAuto, kLOTitleNear, kLOTitleFar, kLOTitleAuto})
    Install(items, i, LocationClick);
  Install(items, kLOLabelRotation, LabelRotationPopupClick);
  Install(items, kLOTitleRotation, RotationPopupClick);
  Install(items, kLOLabelsOn, DimAxisControls);
  Install(items, kLOTitleOn, DimLabelControls);
  Install(items, kLOShow, LabelShowButtonClick);
  if (DialogItem* it = ItemOf(items, kLOTitle)) it->keyUpProc = procs::RefOf(TypeAxisTitleText);
  if (!AxisOrientationTextAdjust(items)) return 0;
  MenuRef menu = InstallChartDialogMenu(kLabelRotationMenu);
  if (!menu) return 0;
  // One menu serves both pop-ups, so enabling or disabling this item, here or below, affects
  // labels and title alike.
  menus::EnableMenuItem(menu, kOtherAngle);
  AttachPopupMenu(items, kLOLabelRotation, menu);
  AttachPopupMenu(items, kLOTitleRotation, menu);
  AxisTitles t{};
  if (GetFormat(kAxisTitleItem, gl_currentOrientation, 0, &t, sizeof t) > 0) return 0;
  unsigned char title[128];
  TitleText(t, title);
  SetNewText(items, kLOTitle, title);
  SaveTextItem(items, kLOTitle);
  LabelInfo info{};
  if (GetFormat(kLabelInfoItem, gl_currentOrientation, 0, &info, sizeof info) > 0) return 0;
  InitPlacement(items, kLabels, info.sides);
  InitPlacement(items, kTitle, info.sides);
  InitRotation(items, kLabels, info.tickRotation);
  InitRotation(items, kTitle, info.titleRotation);
  // The limits by chart kind come last, because InitRotation may have enabled a counter that has
  // to end up disabled.
  const ChartKind kind = theChartType;
  const int16_t o = gl_currentOrientation;
  if (kind == kTernaryKind || kind == kTernary2Kind) {
    menus::DisableMenuItem(menu, kOtherAngle);
    Disable(items, {kLOLabelNear, kLOLabelFar, kLOTitleNear, kLOTitleFar});
  } else if (kind == kTimeLineKind && o == 1) {
    menus::DisableMenuItem(menu, kOtherAngle);
  } else if ((kind == kBubbleKind || ItIsASegmentationChart(kind)) && o == 5) {
    Disable(items, {kLOLabelNear, kLOLabelFar, kLOLabelAuto, kLOLabelSide, kLOTitleNear, kLOTitleFar, kLOTitleAuto,
                    kLOTitleRotation, kLOTitleSide, kLOTitle, kLOTitleOn, kLOTitleAngle});
  }
  return 1;
}

int16_t LabelRotationPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return RotationPopupClick(items, item, click);
}

int16_t DimAxisControls(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  EnableDisableCheckBox(items, item, ItemIsOn(items, item));
  return 1;
}

void TypeAxisTitleText(DialogItemListH items, int16_t) {
  // Typing into a title that is switched off switches it on; once it is on, further keys change
  // nothing here.
  if (ItemIsOn(items, kLOTitleOn)) return;
  SetItemValue(items, kLOTitleOn, 1);
  EnableDisableCheckBox(items, kLOTitleOn, true);
}

int16_t SaveLabelOptionsDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (hitItem != 1 && hitItem != kLOShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  // Refused counters end the save before either record is touched.
  if (!CheckAllCounters(items)) return 0;
  gl_transferItem = 1;
  if (!SaveAxisLabel(items)) return 0;
  LabelInfo info{};
  if (GetFormat(kLabelInfoItem, gl_currentOrientation, 0, &info, sizeof info) > 0) return 0;
  // The second call works on the result of the first, since both groups keep their bits in the one
  // word.
  info.sides = SavePlacement(items, kLabels, info.sides);
  info.sides = SavePlacement(items, kTitle, info.sides);
  info.tickRotation = SavedRotation(items, kLabels);
  info.titleRotation = SavedRotation(items, kTitle);
  if (SetFormat(kLabelInfoItem, gl_currentOrientation, 0, &info, sizeof info) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// The rotation menu leaves the menu list with the dialog, so that the next
// opening starts from its own resource.
void DisposeLabelOptionsDialog(DialogItemListH) { RemoveChartDialogMenu(kLabelRotationMenu); }
