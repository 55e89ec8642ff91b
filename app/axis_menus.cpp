// The axis, grids and labels submenus (see axis_menus.h).
#include "app/axis_menus.h"

#include <cstring>

#include "app/chart_menu.h"
#include "app/chart_menu_tables.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/spider_names.h"
#include "foundation/unitext.h"
#include "platform/memory/owned_handle.h"

namespace {

// Builds the axis, grids and labels menus from the slot tables of the selected chart's kind, and
// turns a chosen item back into an axis type and a dialog code. Building fills the axis menu
// first, copies it to the other two and then trims them for kinds that show fewer items. Running
// an item goes the other way through MenuToAxis, whose numbering must agree with the item order
// and the separator made here. Both directions depend on the selection that ChartMenuCheck leaves
// in the chart menu's globals, and spider charts take a path of their own.
constexpr int16_t kVectorOptionsItem = 280, kVectorOptionsSize = 32, kVectorDataFormOffset = 4;
constexpr int16_t kThreeComponentVectors = 3;
constexpr int32_t kLongestTitle = 255;

std::string AxisName(int16_t index) {
  // Byte 0 is the length and up to 255 characters follow, which is why the buffer has 256 bytes.
  unsigned char text[256] = {0};
  QPGetIndString(text, kAxisNames, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool IsTernary(ChartKind kind) { return kind == kTernaryKind || kind == kTernary2Kind; }

// Empties the menu and gives it the items of the source: texts, separators
// and enabled states.
void CopyItems(MenuRef source, MenuRef target) {
  if (!target) return;
  // The target is emptied even when there is no source, so no items of an earlier chart remain.
  menus::SetMenuItemCount(target, 0);
  uint16_t count = source ? menus::CountMenuItems(source) : 0;
  for (MenuItemIndex i = 1; i <= count; i++) {
    MenuItemIndex made = menus::IsSeparator(source, i) ? menus::AppendSeparator(target)
                                                        : menus::AppendMenuItem(target, menus::GetMenuItemText(source, i));
    if (!menus::IsMenuItemEnabled(source, i)) menus::DisableMenuItem(target, made);
  }
}

// The second set's items without their axis are disabled: the last but one
// unless slot 3 has it, the last unless slot 4 has it.
void DisableMissingSecondSet(MenuRef menu) {
  // Without a second axis no second set was listed, and the last items belong to the first set and
  // must stay enabled.
  if (!menu || (!AddAxis1 && !AddAxis2)) return;
  uint16_t count = menus::CountMenuItems(menu);
  // With two first axes and both second slots in use the items are 1, 2, a separator, 4 and 5: the
  // count is 5, so slot 3 is item 4 and slot 4 is item 5.
  if (count >= 2 && !AddAxis1) menus::DisableMenuItem(menu, MenuItemIndex(count - 1));
  if (count >= 1 && !AddAxis2) menus::DisableMenuItem(menu, count);
}

int16_t VectorDataForm() {
  uint8_t options[kVectorOptionsSize] = {0};
  // A result above 0 counts as a failed read and gives form 0, which is not the three-component
  // form.
  if (GetFormat(kVectorOptionsItem, 0, 0, options, kVectorOptionsSize) > 0) return 0;
  int16_t form = 0;
  std::memcpy(&form, options + kVectorDataFormOffset, sizeof form);
  return form;
}

int16_t BuildSpiderMenus(MenuRef axisMenu, MenuRef gridsMenu, MenuRef labelsMenu) {
  int16_t count = 0;
  const mem::OwnedHandle names(SpiderCats(&count));
  if (!names) return 0;
  std::vector<std::string> titles = SpiderNamesToTitles(names.Get(), count);
  if (titles.empty()) return 0;
  for (const std::string& title : titles) menus::AppendMenuItem(axisMenu, title);
  if (labelsMenu) {
    // BuildAxisOptionsMenus has emptied just the axis menu by now, so the labels menu is emptied
    // here.
    menus::SetMenuItemCount(labelsMenu, 0);
    menus::AppendMenuItem(labelsMenu, AxisName(kSpiderLabelsItem));
  }
  CopyItems(axisMenu, gridsMenu);
  return 1;
}

// Runs the code of an item through the dialog chain.
int16_t RunItem(AxisMenuKind menu, int16_t item) {
  if (!ChartID) return 0;
  ChartKind kind = SelectedChartKind();
  int16_t code = 0;
  if (kind == kSpiderKind) {
    // The spider codes carry no axis, so the chosen category is left in SpiderAxis for
    // ChartMenuDispatch. The labels menu does not choose a category and leaves it alone.
    if (menu != kLabelsMenu) SpiderAxis = item;
    code = menu == kAxisMenu ? kSpiderAxisDialogCode : menu == kGridsMenu ? kSpiderGridsDialogCode : kSpiderLabelsDialogCode;
  } else if (menu == kAxisMenu && IsTernary(kind)) {
    code = kValueAxisDialogCode;  // the one axis item
  } else {
    int16_t type = 0;
    bool second = false;
    MenuToAxis(item, &type, &second);
    code = AxisTypeCode(menu, type, second);
  }
  return RunChartDialogLoop(code);
}

}  // namespace

std::vector<std::string> SpiderNamesToTitles(Handle names, int16_t count) {
  std::vector<std::string> titles;
  if (!names || !*names) return titles;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(*names);
  int32_t size = mem::GetSize(names);
  int32_t at = 0;
  for (int16_t i = 0; i < count && at < size; i++) {
    // The search is limited to what is left of the block, so an unterminated last name is not read
    // past the end.
    const void* end = std::memchr(bytes + at, 0, size_t(size - at));
    if (!end) break;
    int32_t length = int32_t(static_cast<const uint8_t*>(end) - bytes) - at;
    int32_t kept = length;
    if (kept > kLongestTitle) {
      // Byte kept is the first one dropped; if it continues a character, the cut moves back to
      // that character's start. With a two-byte character at bytes 254 and 255, kept goes from 255
      // to 254 and the whole character is dropped.
      kept = kLongestTitle;
      while (kept > 0 && (bytes[at + kept] & 0xC0) == 0x80) kept--;  // inside a character
    }
    // Shifting the name up one byte overwrites its terminator and nothing beyond, since a length
    // byte plus n characters takes the same n + 1 bytes. The move has to come before the length is
    // stored over the first character: "ab" and its zero become 2, "a", "b".
    std::memmove(bytes + at + 1, bytes + at, size_t(kept));
    bytes[at] = uint8_t(kept);
    titles.emplace_back(reinterpret_cast<const char*>(bytes + at + 1), size_t(kept));
    at += length + 1;  // the next name starts after this one's terminator
  }
  return titles;
}

int16_t BuildAxisOptionsMenus(MenuRef axisMenu, MenuRef gridsMenu, MenuRef labelsMenu) {
  // ChartMenuCheck has to run first because it reloads the kind and the AddAxis flags used below.
  if (!ChartMenuCheck() || !axisMenu) return 0;
  menus::SetMenuItemCount(axisMenu, 0);
  ChartKind kind = SelectedChartKind();
  if (kind == kSpiderKind) return BuildSpiderMenus(axisMenu, gridsMenu, labelsMenu);

  const uint8_t* types = AxTypes(kind);
  const uint8_t* vector = AxVector(kind);
  // Slots 0 to 2 are the first axis set, 3 and 4 the second, which is listed when either
  // additional axis exists.
  int16_t slots = AddAxis1 || AddAxis2 ? 5 : 3;
  bool made = false;
  for (int16_t slot = 0; slot < slots; slot++) {
    // An empty slot makes no item, so later items move up and an item's position is not simply its
    // slot plus one.
    if (!types[slot]) continue;
    if (slot == 3) menus::AppendSeparator(axisMenu);
    std::string title = slot >= 3 ? AxisName(kSecondSetPrefix) : std::string();
    title += AxisName(types[slot]);
    if (vector[slot]) title += AxisName(vector[slot]);
    menus::AppendMenuItem(axisMenu, title);
    made = true;
  }
  DisableMissingSecondSet(axisMenu);
  // Copied after the disabling, so that the copies carry the states, and before the axis menu
  // loses items below.
  CopyItems(axisMenu, gridsMenu);
  CopyItems(axisMenu, labelsMenu);

  bool threeComponents = kind == kXYVectorKind && VectorDataForm() == kThreeComponentVectors;
  if (kind == kXYVectorKind && !threeComponents) menus::DeleteMenuItem(axisMenu, 3);
  // Contour and intensity kinds keep their third item in the axis menu but lose it in the other
  // two; an XY vector chart without three components loses it in all three.
  const bool dropThird = (kind == kXYVectorKind && !threeComponents) || KindHasAny(kind, kContourFamily | kIntensityFamily);
  if (dropThird) {
    if (gridsMenu && menus::CountMenuItems(gridsMenu) >= 3) menus::DeleteMenuItem(gridsMenu, 3);
    if (labelsMenu && menus::CountMenuItems(labelsMenu) >= 3) menus::DeleteMenuItem(labelsMenu, 3);
  }

  if (kind == kTimeLineKind || IsTernary(kind)) {
    while (menus::CountMenuItems(axisMenu) > 1) menus::DeleteMenuItem(axisMenu, 1);
    // Deleting from the front leaves the last item, which is then renamed. The grids and labels
    // menus were copied earlier and keep their full lists.
    if (menus::CountMenuItems(axisMenu) == 1) menus::SetMenuItemText(axisMenu, 1, AxisName(kOneAxisItem));
  }
  return made ? 1 : 0;
}

void MenuToAxis(int16_t item, int16_t* axisType, bool* second) {
  ChartKind kind = SelectedChartKind();
  const uint8_t* types = AxTypes(kind);
  // The kinds whose items past the third stand one place after their slot.
  static const ChartKind kThirdAxisLastKinds[] = {kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kIntensityScatterKind, kPairedIntensityScatterKind};
  bool thirdLast = false;
  for (ChartKind k : kThirdAxisLastKinds) thirdLast = thirdLast || k == kind;
  // The separator counts as an item, so for these kinds item 5 becomes 4 and then slot 3.
  if (thirdLast && item > 3) item--;
  int16_t slot = -1;
  // With two first axes the separator is item 3, so 4 is slot 3 and 5 is slot 4. With three it is
  // item 4, so 5 is slot 3 and 6 is slot 4; item 5 is therefore settled by the type in slot 2. Any
  // other item gives type 0 and the first set.
  if (item >= 1 && item <= 3) slot = int16_t(item - 1);
  else if (item == 4) slot = 3;
  else if (item == 6) slot = 4;
  else if (item == 5) slot = types[2] == 3 ? 3 : 4;
  *axisType = slot >= 0 ? types[slot] : 0;
  *second = slot >= 3;
}

int16_t HandleAxisSubMenu(int16_t item) { return RunItem(kAxisMenu, item); }
int16_t HandleGridSubMenu(int16_t item) { return RunItem(kGridsMenu, item); }
int16_t HandleLabelSubMenu(int16_t item) { return RunItem(kLabelsMenu, item); }
