// The organization chart options dialog (see org_options_dialog.h).
//
// The dialog works on copies: the options (genOpt) and the tree structure
// (optLevelHdl); the chart's formats are written only when the user saves
// with OK or Show, the tree structure before the offsets are turned.
#include "chart/dialogs/org_options_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/icon_popups.h"
#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_offsets.h"
#include "chart/kinds/table-org/org_tree.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/menus/custom_menus.h"

namespace {

constexpr int16_t kStoreFailed = 8;

// This and the shown flag are set through pointers by EnterOptionDialog at each opening, then read
// by the Show button and the save.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_oldStructure = 0;  // the direction the offsets stand in
// An array of TreeLevelInfo owned by this module. FetchLevels replaces it and the dispose frees
// it.
Handle optLevelHdl = nullptr;
OrgOptions genOpt{};
// The item of the last save that got past the offsets; a save refused earlier leaves it alone. It
// is 0 at each opening.
int16_t lastItem = 0;

// How a length is shown in one ruler unit: perUnit stored units make 1 on the counter. A stored
// 9216 shows as 0.5 in the default row and as 36 in row 2. The maxima stand for nearly the same
// length throughout, 12 x 18432 and 864 x 256 both being 221184.
struct UnitRow { double perUnit, maximum, step, minimum; };
UnitRow UnitOf(int16_t unit, int16_t item) {
  switch (unit) {
    // The spacing in this unit is the one case whose minimum is not 0.
    case 1: return {7257, 30.0, 0.2, item == kOOSpacing ? 0.1 : 0.0};
    case 2: return {256, 864.0, 4.0, 0};
    case 3: return {3072, 72.0, 0.5, 0};
    case 4: return {3273.5, 67.0, 0.5, 0};
    default: return {18432, 12.0, 0.05, 0};
  }
}
// Units above 4 fall back to 0. This keeps UnitOf and the unit note, whose text index is 4 plus
// this value, on the same unit.
int16_t RulerUnit() { return theRuler.units <= 4 ? int16_t(theRuler.units) : int16_t(0); }

// Without a handle the count is 0, so loops bounded by it never reach Records.
int16_t RecordCount() {
  return optLevelHdl ? int16_t(mem::GetSize(optLevelHdl) / int32_t(sizeof(TreeLevelInfo))) : int16_t(0);
}
// Needs a handle that is not null, and the pointer holds only until the next FetchLevels, which
// frees the block.
TreeLevelInfo* Records() { return reinterpret_cast<TreeLevelInfo*>(*optLevelHdl); }

// Frees the old copy first, so edits not yet written are lost. After a failure the handle is null
// and RecordCount gives 0.
bool FetchLevels() {
  if (optLevelHdl) DeleteHandle(optLevelHdl);
  optLevelHdl = RetrieveTreeLevelInfo();
  return optLevelHdl != nullptr;
}

void AppendLevel(MenuRef menu, int16_t index, int16_t level) {
  menus::AppendMenuItem(menu, OrgLevelText(index, level));
}

// Reads the frame level back from the records. The root has to be unframed, and then the level of
// the first framed record after it is the menu item, since item n stands for level n. Frames 1, 1,
// 3 on levels 1, 2, 3 choose item 3. Otherwise the item set before the call stays.
void SetFrameSetting(DialogItemListH items) {
  const int16_t n = RecordCount();
  if (n < 1 || Records()[0].frame != 1) return;
  for (int16_t i = 1; i < n; i++)
    if (Records()[i].frame > 1) {
      SetItemValue(items, kOOFrameLevel, Records()[i].level);
      return;
    }
}

// The group menu starts at level 3, so level 5 is item 3 and anything lower than level 3 is held
// to item 1. The save adds the 2 back. The root is skipped because its group is always stored as
// 1.
void SetGroupSetting(DialogItemListH items) {
  for (int16_t i = 1; i < RecordCount(); i++)
    if (Records()[i].mgrType != 1) {
      SetItemValue(items, kOOGroupLevel, std::max<int16_t>(int16_t(Records()[i].level - 2), 1));
      return;
    }
}

// Rounded frames cannot stand on bullet lists: with grouping 6 the lowest
// level cannot be framed from when the frame is rounded.
void LimitFrameLevels(DialogItemListH items) {
  MenuRef levels = menus::GetMenuHandle(kOrgFrameLevelMenu);
  if (!levels) return;
  const int16_t last = int16_t(menus::CountMenuItems(levels));
  if (ItemValueOf(items, kOOFrame) == 2 && ItemValueOf(items, kOOGrouping) == 6) {
    menus::DisableMenuItem(levels, last);
    // A choice that has just become unavailable moves up one: with four levels, item 4 becomes 3.
    // A menu with a single item keeps it, as there is nothing to move to.
    if (ItemValueOf(items, kOOFrameLevel) == last && last > 1) {
      SetItemValue(items, kOOFrameLevel, int16_t(last - 1));
      DrawItemNow(items, kOOFrameLevel);
    }
  } else {
    menus::EnableMenuItem(levels, last);
  }
}

// Bullet lists stand only at the lowest level.
void ApplyGrouping(DialogItemListH items) {
  MenuRef levels = menus::GetMenuHandle(kOrgGroupLevelMenu);
  if (!levels) return;
  const int16_t last = int16_t(menus::CountMenuItems(levels));
  const bool bullets = ItemValueOf(items, kOOGrouping) == 6;
  // Stops short of the last item, which therefore stays available for bullet lists.
  for (int16_t k = 1; k < last; k++)
    if (bullets) menus::DisableMenuItem(levels, k);
    else menus::EnableMenuItem(levels, k);
  if (bullets) {
    SetItemValue(items, kOOGroupLevel, last);
    DrawItemNow(items, kOOGroupLevel);
  }
  // Must run after each change of grouping, since the limit on the frame levels depends on it as
  // well as on the frame.
  LimitFrameLevels(items);
}

int16_t OrgGroupingClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The init passes a null click to apply the rules without tracking the pop-up.
  if (click) GenericPopupClick(items, item, click);
  ApplyGrouping(items);
  return 1;
}

int16_t OrgFrameClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (click) GenericPopupClick(items, item, click);
  LimitFrameLevels(items);
  return 1;
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveOrgChartOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// The custom menu record is looked up by the menu, so it has to go while the menu still exists.
// The menu then leaves the menu list before it is disposed of. An ID that is not installed is
// passed over.
void RemovePictureMenu(int16_t id) {
  if (MenuRef old = menus::GetMenuHandle(id)) {
    if (MenuTypeHandle record = Find_MyMenu(old)) Remove_MyMenu(record);
    menus::DeleteMenu(id);
    menus::DisposeMenu(old);
  }
}

bool OrgFrameMenuInit(DialogItemListH items, int16_t item, int16_t menuId, int16_t value, int16_t count) {
  // A menu still installed under this ID would clash with the new one.
  RemovePictureMenu(menuId);
  mem::Owned<MenuRef> owned(menus::NewMenu(menuId, ""), &menus::DisposeMenu);
  const MenuRef menu = owned.Get();
  if (!menu) return false;
  for (int16_t i = 0; i < count; i++) menus::AppendMenuItem(menu, " ");
  // On this return the owner disposes of the menu, which is not in the menu list yet.
  if (!InstallOrgFrameMenu(menu)) return false;
  menus::InsertMenu(owned.Release(), menus::kInsertHierarchicalMenu);  // it goes with the dialog
  AttachPopupMenu(items, item, menu);
  if (DialogItem* it = ItemOf(items, item)) it->drawProc = procs::RefOf(DrawPicturePopup);
  // A stored value outside the menu is brought to its nearest item, so with 4 items a 0 becomes 1
  // and a 9 becomes 4.
  SetItemValue(items, item, std::clamp<int16_t>(value, 1, count));
  return true;
}

// In the default unit a stored 6144 is 0.33333 and is shown as 0.333.
void InitSizeSpacingCounter(DialogItemListH items, int16_t item, double real) {
  const UnitRow u = UnitOf(RulerUnit(), item);
  // Shown to a thousandth of the unit: no step is finer.
  const double value = std::round(real / u.perUnit * 1000) / 1000;
  SetCatPlacementCounter(items, &value, &u.maximum, &u.minimum, &u.step, item);
}

// Stores the length twice, cut to a whole number and in full. In the default unit 0.333 is
// 6137.856, so whole gets 6137 and real keeps the fraction.
void SaveSizeSpacingCounter(DialogItemListH items, int16_t item, int32_t* whole, uint8_t* real) {
  double value = 0;
  GetCounterValue(items, item, &value);
  const double length = value * UnitOf(RulerUnit(), item).perUnit;
  // whole is a field of the packed options record.
  const int32_t truncated = int32_t(std::trunc(length));
  // Copied bytewise because a packed field need not be aligned for an int32_t.
  std::memcpy(whole, &truncated, sizeof truncated);
  SetOrgReal(real, length);
}

// Needs genOpt and the level records loaded, as it builds the menus from the level count and sets
// their items from the records.
bool InitOrgChartProcs(DialogItemListH items) {
  MenuRef frameLevels = InstallChartDialogMenu(kOrgFrameLevelMenu);
  MenuRef groupLevels = InstallChartDialogMenu(kOrgGroupLevelMenu);
  if (!frameLevels || !groupLevels) return false;
  const int16_t levels = genOpt.levelCount;
  while (menus::CountMenuItems(frameLevels) > 1) menus::DeleteMenuItem(frameLevels, menus::CountMenuItems(frameLevels));
  while (menus::CountMenuItems(groupLevels) > 0) menus::DeleteMenuItem(groupLevels, 1);
  // The first item from the resource is kept, and the lowest level gets a text of its own. With 4
  // levels the frame menu has the kept item and levels 2, 3 and 4, while the group menu has levels
  // 3 and 4.
  for (int16_t n = 2; n < levels; n++) AppendLevel(frameLevels, 1, n);
  if (levels > 1) AppendLevel(frameLevels, 2, levels);
  if (levels < 3) {
    // A tree of fewer than three levels has nothing to group, but the menu still gets one item so
    // that value 1 exists.
    AppendLevel(groupLevels, 3, 0);
  } else {
    for (int16_t n = 3; n < levels; n++) AppendLevel(groupLevels, 1, n);
    AppendLevel(groupLevels, 2, levels);
  }
  AttachPopupMenu(items, kOOFrameLevel, frameLevels);
  AttachPopupMenu(items, kOOGroupLevel, groupLevels);
  // The first items are the defaults; the two calls below change them only when the records say
  // otherwise.
  SetItemValue(items, kOOFrameLevel, 1);
  SetItemValue(items, kOOGroupLevel, 1);
  SetFrameSetting(items);
  SetGroupSetting(items);
  InstallClick(items, kOOShow, ShowButtonClick);
  InstallClick(items, kOOFrame, OrgFrameClick);
  InstallClick(items, kOOGrouping, OrgGroupingClick);
  InstallClick(items, kOODirection, GenericPopupClick);
  InstallClick(items, kOOFrameLevel, GenericPopupClick);
  InstallClick(items, kOOGroupLevel, GenericPopupClick);
  return true;
}

// A real of 0 is taken as not filled in and gets the whole number. If both are 0 it stays 0.
void FillReal(uint8_t* real, int32_t whole) {
  if (OrgReal(real) == 0) SetOrgReal(real, double(whole));
}

}  // namespace

std::string OrgLevelText(int16_t index, int16_t level) {
  unsigned char text[256];
  // An empty string to begin with, in case the lookup leaves the buffer alone.
  text[0] = 0;
  QPGetIndString(text, kOrgOptionsTexts, index);
  std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
  const std::string marker = "^0";
  // Only the first marker is replaced, and a text without one is returned unchanged.
  if (const size_t at = s.find(marker); at != std::string::npos) s.replace(at, marker.size(), std::to_string(level));
  return s;
}

int16_t OrgChartOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitOrgChartOptionsDialog, SaveOrgChartOptionsDialog,
                                        DisposeOrgChartOptionsDialog, kOrgOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  lastItem = 0;
  return EnterOptionDialog(kProcs, level, chartWindow, 0, kind != kNoChartKind ? kOrgOptionsTitle : 0, &stc_currentChartWindow,
                           &stc_shownStatus);
}

int16_t InitOrgChartOptionsDialog(DialogItemListH items) {
  // The levels and options come first because the menu setup below reads both.
  if (!FetchLevels()) return 0;
  if (ReadOrgOptions(&genOpt) > 0) return 0;
  if (gl_currentLevel == 1) SetItemFlagEX(items, kOOShow, kItemHidden, 1);
  if (!InitOrgChartProcs(items)) return 0;
  FillReal(genOpt.spacingReal, genOpt.spacing);
  FillReal(genOpt.marginHReal, genOpt.margins.h);
  FillReal(genOpt.marginVReal, genOpt.margins.v);
  // The box is the reverse of the flag: automatic sizes are on when fixed sizes are off.
  SetItemValue(items, kOOAutoSize, (genOpt.flags & kOrgFixedSizes) ? 0 : 1);
  SetItemValue(items, kOORotate, (genOpt.flags & kOrgRotateBoxes) ? 1 : 0);
  stc_oldStructure = genOpt.direction;
  if (!OrgFrameMenuInit(items, kOODirection, kOrgDirectionMenu, genOpt.direction, 4) ||
      !OrgFrameMenuInit(items, kOOGrouping, kOrgGroupingMenu, genOpt.grouping, 6) ||
      !OrgFrameMenuInit(items, kOOFrame, kOrgFrameMenu, genOpt.frame, 4))
    return 0;
  // Only grouping 6 restricts the level menus, so other values need no adjustment here. It has to
  // wait until the menus and their values are in place.
  if (genOpt.grouping == 6) OrgGroupingClick(items, kOOGrouping, nullptr);
  InitSizeSpacingCounter(items, kOOSpacing, OrgReal(genOpt.spacingReal));
  InitSizeSpacingCounter(items, kOOMarginH, OrgReal(genOpt.marginHReal));
  InitSizeSpacingCounter(items, kOOMarginV, OrgReal(genOpt.marginVReal));
  unsigned char note[256];
  note[0] = 0;
  // Texts 4 to 8 belong to ruler units 0 to 4.
  QPGetIndString(note, kOrgOptionsTexts, int16_t(4 + RulerUnit()));
  if (DialogItem* it = ItemOf(items, kOOUnitNote)) {
    // The item's copy is cut to 127 characters, with the length byte set to match.
    const size_t n = std::min<size_t>(note[0], 127);
    it->text[0] = uint8_t(n);
    std::memcpy(it->text + 1, note + 1, n);
  }
  SetNewText(items, kOOUnitNote, note);
  return 1;
}

int16_t SaveOrgChartOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Anything but OK and Show is a cancel, which restores the snapshot without looking at the
  // controls.
  if (item != 1 && item != kOOShow) {
    gl_transferItem = 1;
    return OptionCancel(snapshot, stc_shownStatus);
  }
  // Read again so that the settings go onto the chart's present records, not onto the copy from
  // the opening.
  if (!FetchLevels()) return 0;
  gl_transferItem = 1;
  // Checked before the first write, so a counter out of range keeps the dialog open with the chart
  // untouched.
  if (!CheckAllCounters(items)) return 0;
  OrgOptions o{};
  if (ReadOrgOptions(&o) > 0) return 0;
  const int16_t count = RecordCount();
  TreeLevelInfo* r = Records();
  // The frames from their level down, the groupings from theirs (the
  // root's own group is always a plain row).
  const int16_t frame = int16_t(ItemValueOf(items, kOOFrame));
  const int16_t frameFrom = int16_t(ItemValueOf(items, kOOFrameLevel));
  const int16_t grouping = int16_t(ItemValueOf(items, kOOGrouping));
  // Item 1 stands for level 3, the reverse of SetGroupSetting.
  const int16_t groupFrom = int16_t(ItemValueOf(items, kOOGroupLevel) + 2);
  for (int16_t i = 0; i < count; i++) {
    r[i].frame = r[i].level >= frameFrom ? frame : int16_t(1);
    r[i].mgrType = r[i].level >= groupFrom ? grouping : int16_t(1);
  }
  if (count > 0) r[0].mgrType = 1;
  if (int16_t err = SetFormatHandle(optLevelHdl, -kOrgTreeLevelItem, 1, 0, 0); err > 0) return 0;
  if (ItemIsOn(items, kOOAutoSize)) {
    // Tests the flag as stored, so it has to come before the flag is cleared. The box offsets are
    // zeroed only when the chart really goes from fixed to automatic sizes.
    if (o.flags & kOrgFixedSizes)
      for (int16_t s = 1; s <= o.levelCount; s++) ZeroSeriesXOffsets(theFormatList, -kOrgBoxItem, s);
    o.flags &= ~uint32_t(kOrgFixedSizes);
  } else {
    o.flags |= kOrgFixedSizes;
  }
  if (ItemIsOn(items, kOORotate)) o.flags |= kOrgRotateBoxes;
  else o.flags &= ~uint32_t(kOrgRotateBoxes);
  o.grouping = grouping;
  o.direction = int16_t(ItemValueOf(items, kOODirection));
  o.frame = frame;
  if (!(item == 1 && lastItem == kOOShow))
    if (UpdateOffsets(optLevelHdl, &stc_oldStructure, o.direction) == 0) return 0;
  lastItem = item;
  SaveSizeSpacingCounter(items, kOOSpacing, &o.spacing, o.spacingReal);
  SaveSizeSpacingCounter(items, kOOMarginV, &o.margins.v, o.marginVReal);
  SaveSizeSpacingCounter(items, kOOMarginH, &o.margins.h, o.marginHReal);
  genOpt = o;
  if (int16_t err = SetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o); err > 0) ShowError(kStoreFailed, err);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeOrgChartOptionsDialog(DialogItemListH items) {
  if (optLevelHdl) DeleteHandle(optLevelHdl);
  // Cleared so that FetchLevels does not free the same block again at the next opening.
  optLevelHdl = nullptr;
  genOpt = OrgOptions{};
  // The controls let go of their menus before these are disposed of below; otherwise they would
  // hold menus that no longer exist.
  for (int16_t item : {kOOFrame, kOODirection, kOOGrouping})
    if (DialogItem* it = ItemOf(items, item); it && it->control) ctl::SetControlMenu(it->control, 0);
  for (int16_t id : {kOrgFrameMenu, kOrgDirectionMenu, kOrgGroupingMenu}) RemovePictureMenu(id);
  RemoveChartDialogMenu(kOrgFrameLevelMenu);
  RemoveChartDialogMenu(kOrgGroupLevelMenu);
}
