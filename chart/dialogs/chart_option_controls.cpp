// The shared chart option controls (see chart_option_controls.h).
#include "chart/dialogs/chart_option_controls.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "chart/axes/tick_labels.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/unitext.h"
#include "platform/graphics/port.h"
#include "sheet/sheet_geometry.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/menus/custom_menus.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// Moves shared chart settings between dialog items and the stored options. Init routines fill the
// items, click routines keep dependent items in step while the dialog is open, and Save routines
// write the items back to a record or flag word. One counter serves six walls, so a change of wall
// first saves the depth on show and then loads the next one. The statistics clicks find their
// partner items through numbers the Init routines leave in the variables here, so Init has to run
// before any click. The pop-up draw procedures share BeginDraw for the visibility test and the
// saved pen.
int16_t stc_previousWall = 1;
// The state FlatTicksLabelsInit found, kept so that the save can tell a real change from none.
int16_t stc_originallyFlatTicksLabels = 0;
// Item numbers handed in by InitShowOgive and InitOgiveSumPopup. A zero stc_showOgiveItem means no
// ogive checkbox has been set up, which OgiveSwitchAxesClick tests.
int16_t stc_showOgiveItem = 0, stc_regularSumPopupItem = 0, stc_switchedAxesSumPopupItem = 0;

constexpr int16_t kStoreFailed = 8;
// The Pareto sort pop-up exists twice, for normal and for switched axes; one is hidden while the
// other shows, and both hold the same value.
constexpr int16_t kParetoNormal = 11, kParetoSwitched = 16;
// Wall number 1 to 6 to its depth field (0-based).
constexpr int kWallField[7] = {-1, 1, 2, 0, 5, 4, 3};

void SetFlags(DialogItemListH items, int16_t item, uint8_t flags) { SetItemFlagEX(items, item, flags, 1); }

int16_t ReadOptions(tOptions3d* r) { return GetFormat(kFIOptions3d, 0, 0, r, sizeof *r); }
// A SetFormat result above 0 is a failure. It is shown to the user but not returned, so callers
// carry on as if the store had worked.
void StoreOptions(const tOptions3d* r) {
  if (SetFormat(kFIOptions3d, 0, 0, r, sizeof *r) > 0) ShowError(kStoreFailed, 0);
}

// Answers the regular pop-up unless it is absent or hidden, and otherwise the switched-axes one,
// without checking that one.
int16_t VisibleSumPopup(DialogItemListH items) {
  DialogItem* it = ItemOf(items, stc_regularSumPopupItem);
  return it && !(it->flags & kItemHidden) ? stc_regularSumPopupItem : stc_switchedAxesSumPopupItem;
}

void CopyText(DialogItemListH items, int16_t item, const unsigned char* text) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  // The text is length-prefixed; the limit of 127 plus the length byte makes 128 bytes, the size
  // DrawCustomTextPopup copies out of an item.
  size_t n = std::min<size_t>(text[0], 127);
  it->text[0] = uint8_t(n);
  std::memcpy(it->text + 1, text + 1, n);
}

}  // namespace

// --- wall depth ---------------------------------------------------------------------------------

int16_t FindWhichWall(DialogItemListH items, const tOptions3d* record, int16_t init) {
  // With init 0 the items decide and nothing is changed; otherwise the record decides and the
  // items are set to match.
  if (!init) return ItemIsOn(items, kWallsAll) ? kAllWalls : int16_t(ItemValueOf(items, kWallsPopup));
  // Comparing each depth with the first is enough to show all six equal. Six depths of 2560 select
  // all walls; if one of them is 2816, the one-wall button and wall 1 are chosen.
  const bool equal = std::all_of(std::begin(kWallDepthFields), std::end(kWallDepthFields),
                                 [&](int32_t tOptions3d::*d) { return record->*d == record->*kWallDepthFields[0]; });
  SetItemValue(items, kWallsAll, equal ? 1 : 0);
  SetItemValue(items, kWallsOne, equal ? 0 : 1);
  SetItemValue(items, kWallsPopup, 1);
  return equal ? kAllWalls : 1;
}

// WallPopupClick saves the counter into this wall before it shows another, so the number has to
// name the wall whose depth is on display.
void SetPreviousWall(int16_t wall) { stc_previousWall = wall; }

void InitWallDepthCounters(DialogItemListH items, const tOptions3d* record, int16_t wall, int16_t full) {
  // All walls, like any number outside 1 to 6, reads field 1, the same field as wall 1.
  int field = wall == kAllWalls ? 1 : wall >= 1 && wall <= 6 ? kWallField[wall] : 1;
  // The division is between integers, so the fraction is dropped before the conversion: a stored
  // 700 shows as 2.
  double value = double(record->*kWallDepthFields[field] / 256);
  // A full setup also gives the counter its range and step; without it only the value changes,
  // which is enough when another wall is shown.
  if (full) {
    double maximum = kDeepestWall, minimum = 0, increment = 5;
    SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, kWallDepth);
  } else {
    SetCounterValue(items, kWallDepth, &value);
  }
}

int16_t SaveWallDepthCounters(DialogItemListH items, tOptions3d* record, int16_t wall) {
  // A counter that fails its check stops the save before the record is touched, and the 0 tells
  // the caller to keep the dialog as it is.
  if (!CheckAllCounters(items)) return 0;
  double v = 0;
  GetCounterValue(items, kWallDepth, &v);
  // Back to 1/256 point: 12.5 becomes 3200.
  const int32_t depth = int32_t(v * 256);
  if (wall == kAllWalls) {
    for (int32_t tOptions3d::*d : kWallDepthFields) record->*d = depth;
  } else if (wall >= 1 && wall <= 6) {
    // Wall numbers and fields are ordered differently: wall 3 maps to field 0, the bottom, and
    // wall 4 to field 5, the south. A wall outside 1 to 7 changes nothing but still answers 1.
    record->*kWallDepthFields[kWallField[wall]] = depth;
  }
  return 1;
}

int16_t WallSelectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Read before the click changes the buttons, since the counter still belongs to the wall or
  // walls chosen until now.
  const int16_t shown = ItemIsOn(items, kWallsAll) ? kAllWalls : int16_t(ItemValueOf(items, kWallsPopup));
  GenericButtonClick(items, item, click);
  // Both buttons are cleared and the clicked one set, so exactly one is on whatever the generic
  // click did.
  SetItemValue(items, kWallsAll, 0);
  SetItemValue(items, kWallsOne, 0);
  SetItemValue(items, item, 1);
  tOptions3d r{};
  if (ReadOptions(&r) > 0) return 1;
  SaveWallDepthCounters(items, &r, shown);
  StoreOptions(&r);
  // The all-walls choice shows wall 1's depth. The other walls keep their own stored depths until
  // a later save is made for all walls.
  InitWallDepthCounters(items, &r, item == kWallsAll ? 1 : int16_t(ItemValueOf(items, kWallsPopup)), 0);
  return 1;
}

int16_t WallPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The options are read before the pop-up changes, so a failed read leaves the old wall selected.
  tOptions3d r{};
  if (ReadOptions(&r) > 0) return 1;
  GenericPopupClick(items, item, click);
  const int16_t wall = int16_t(ItemValueOf(items, kWallsPopup));
  // Choosing a wall while all walls is on also moves the choice to one wall. Nothing is stored on
  // this path, unlike the one below.
  if (ItemIsOn(items, kWallsAll)) {
    SetItemValue(items, kWallsAll, 0);
    SetItemValue(items, kWallsOne, 1);
    // The counter's value goes to the chosen wall of this copy only.
    if (!SaveWallDepthCounters(items, &r, wall)) {
      stc_previousWall = wall;
      return 0;
    }
  } else {
    // The counter still holds the depth of the wall being left. Going from wall 1 to wall 4 with
    // 10 in the counter stores 2560 as the west depth and then shows the south depth.
    if (!SaveWallDepthCounters(items, &r, stc_previousWall)) {
      // The rejected value belongs to the previous wall, so the pop-up goes back to it and the two
      // still agree.
      SetItemValue(items, kWallsPopup, stc_previousWall);
      return 0;
    }
    StoreOptions(&r);
  }
  stc_previousWall = wall;
  // Reads the updated copy, so after a switch from all walls the counter shows the depth just put
  // there.
  InitWallDepthCounters(items, &r, wall, 0);
  return 1;
}

// --- back planes and flat ticks ------------------------------------------------------------------

int16_t BackPlaneInit(DialogItemListH items, const tOptions3d* record) {
  // The item and mask pairs have to match those in BackPlaneSave, or a box would load one wall's
  // flag and save another's.
  static const struct { int16_t item; uint32_t mask; } kBoxes[] = {
      {9, kWallWest}, {10, kWallNorth}, {11, kWallBottom}, {12, kWallSouth}, {13, kWallEast}, {14, kWallTop}};
  for (const auto& b : kBoxes) GenericCheckboxInit(items, b.item, record->flags, b.mask);
  return 1;
}

int16_t BackPlaneSave(DialogItemListH items, tOptions3d* record) {
  static const struct { int16_t item; uint32_t mask; } kBoxes[] = {
      {9, kWallWest}, {10, kWallNorth}, {11, kWallBottom}, {12, kWallSouth}, {13, kWallEast}, {14, kWallTop}};
  for (const auto& b : kBoxes) GenericCheckboxSave(items, b.item, &record->flags, b.mask);
  return 1;
}

int16_t FlatTicksLabelsInit(DialogItemListH items, const tOptions3d* record) {
  // Item 6 is the reverse of the flags: it is on unless both ticks and labels are flat, so one
  // flag alone still counts as not flat.
  const bool flat = (record->flags & kFlatTicks) && (record->flags & kFlatLabels);
  SetItemValue(items, 6, flat ? 0 : 1);
  stc_originallyFlatTicksLabels = flat ? 1 : 0;
  return 1;
}

int16_t FlatTicksLabelsSave(DialogItemListH items, tOptions3d* record) {
  const bool on = ReverseGenericCheckboxSave(items, 6, &record->flags, kFlatTicks | kFlatLabels) != 0;
  // Because the box is reversed, box on after a flat start, or box off after a start that was not
  // flat, means the setting has changed. Only then are the 3-D label offsets zeroed; an untouched
  // box keeps them.
  if ((on && stc_originallyFlatTicksLabels == 1) || (!on && stc_originallyFlatTicksLabels == 0))
    Zero3dLabelOffsets(theFormatList);
  return 1;
}

// --- statistics ---------------------------------------------------------------------------------------

int16_t InitStatisticalPercentageCheckBox(DialogItemListH items, int16_t item, uint32_t flags) {
  return GenericCheckboxInit(items, item, flags, 0x4);
}

int16_t SaveStatisticalPercentageCheckBox(DialogItemListH items, int16_t item, uint32_t* flags) {
  GenericCheckboxSave(items, item, flags, 0x4);
  return 1;
}

// The counter is in percent and the stored width is a fraction, so 40 is saved as 0.4.
int16_t WidthCounterSave(DialogItemListH items, int16_t item, double* width) {
  double v = 0;
  GetCounterValue(items, item, &v);
  *width = v / 100;
  return 1;
}

// Loads the ogive checkbox and, when it is off, disables the cumulative sum pop-up.
// InitOgiveSumPopup has to run first, since VisibleSumPopup needs the item numbers and hidden
// flags it sets.
int16_t InitShowOgive(DialogItemListH items, int16_t item, uint32_t flags) {
  stc_showOgiveItem = item;
  if (flags & 0x2) {
    SetItemValue(items, item, 1);
  } else {
    SetItemValue(items, item, 0);
    SetFlags(items, VisibleSumPopup(items), kItemDisabled);
  }
  return 1;
}

int16_t SaveShowOgive(DialogItemListH items, int16_t item, uint32_t* flags) {
  GenericCheckboxSave(items, item, flags, 0x2);
  return 1;
}

int16_t ShowOgiveClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The generic click has already changed the checkbox, so the pop-up follows its new state.
  SetFlags(items, VisibleSumPopup(items), ItemIsOn(items, item) ? 0 : kItemDisabled);
  return 1;
}

int16_t InitOgiveSumPopup(DialogItemListH items, int16_t regularItem, int16_t switchedItem, uint32_t flags) {
  stc_regularSumPopupItem = regularItem;
  stc_switchedAxesSumPopupItem = switchedItem;
  // The axis direction decides which pop-up of the pair shows; the other is hidden, not removed,
  // so it can be swapped in later.
  const bool switched = (theGeneral.flags & kGFSwitched) != 0;
  SetFlags(items, regularItem, switched ? kItemHidden : 0);
  SetFlags(items, switchedItem, switched ? 0 : kItemHidden);
  // Value 1 stands for the bit set and 2 for clear. Both pop-ups get the value, so either can be
  // saved.
  const int16_t v = (flags & 0x1) ? 1 : 2;
  SetItemValue(items, regularItem, v);
  SetItemValue(items, switchedItem, v);
  return 1;
}

int16_t SaveOgiveSumPopup(DialogItemListH items, int16_t item, uint32_t* flags) {
  if (ItemValueOf(items, item) == 1) *flags |= 0x1;
  else *flags &= ~uint32_t(0x1);
  return 1;
}

int16_t OgiveSumPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericPopupClick(items, item, click);
  // The hidden twin gets the same choice, so a later switch of axes shows the pop-up with the
  // user's setting.
  int16_t other = item == stc_regularSumPopupItem ? stc_switchedAxesSumPopupItem : stc_regularSumPopupItem;
  SetItemValue(items, other, int16_t(ItemValueOf(items, item)));
  return 1;
}

// Swaps the two cumulative sum pop-ups when the axes checkbox changes, and on a Pareto chart the
// two sort pop-ups as well. Only the items change here; the switched flag in theGeneral is not
// written.
int16_t OgiveSwitchAxesClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool on = ItemIsOn(items, item);
  const int16_t hidden = on ? stc_regularSumPopupItem : stc_switchedAxesSumPopupItem;
  const int16_t shown = on ? stc_switchedAxesSumPopupItem : stc_regularSumPopupItem;
  SetFlags(items, hidden, kItemHidden);
  // The shown pop-up is usable on an ogive chart at any time, and elsewhere only while the
  // show-ogive checkbox is on. Without this test, switching axes would enable a pop-up that
  // ShowOgiveClick had disabled.
  const bool live = theChartType == kOgiveKind || (stc_showOgiveItem && ItemIsOn(items, stc_showOgiveItem));
  SetFlags(items, shown, live ? 0 : kItemDisabled);
  if (theChartType == kParetoKind) {
    SetFlags(items, kParetoNormal, on ? kItemHidden : 0);
    SetFlags(items, kParetoSwitched, on ? 0 : kItemHidden);
  }
  return 1;
}

int16_t InitParetoSortPopup(DialogItemListH items) {
  // Visibility is set before the sort is read, so even a failed read, which answers 0, leaves just
  // one pop-up showing.
  const bool switched = (theGeneral.flags & kGFSwitched) != 0;
  SetFlags(items, kParetoNormal, switched ? kItemHidden : 0);
  SetFlags(items, kParetoSwitched, switched ? 0 : kItemHidden);
  uint32_t sort = 0;
  if (GetFormat(kFIParetoSort, 0, 0, &sort, sizeof sort) > 0) return 0;
  // The bit runs opposite to the ogive sum: clear gives entry 1 and set gives entry 2.
  const int16_t v = (sort & 0x1) ? 2 : 1;
  SetItemValue(items, kParetoNormal, v);
  SetItemValue(items, kParetoSwitched, v);
  return 1;
}

int16_t SaveParetoSortPopup(DialogItemListH items, int16_t item) {
  uint32_t sort = 0;
  // The stored word is read first so that only its lowest bit changes and the rest goes back as it
  // was.
  if (GetFormat(kFIParetoSort, 0, 0, &sort, sizeof sort) > 0) return 0;
  if (ItemValueOf(items, item) == 1) sort &= ~uint32_t(0x1);
  else sort |= 0x1;
  return SetFormat(kFIParetoSort, 0, 0, &sort, sizeof sort) > 0 ? 0 : 1;
}

// --- stack from -------------------------------------------------------------------------------------------

int16_t InitStackFrom(DialogItemListH items, int16_t zeroItem, int16_t axisItem) {
  // One flag drives both radio buttons, the second in reverse, so exactly one starts on.
  GenericCheckboxInit(items, zeroItem, theGeneral.flags, kGFStackFromZero);
  ReverseGenericCheckboxInit(items, axisItem, theGeneral.flags, kGFStackFromZero);
  return 1;
}

// Both items write the same bit, and the second write decides. They agree as long as the click
// routines keep the pair opposite. Only theGeneral in memory changes; the dialog has to store it.
int16_t SaveStackFrom(DialogItemListH items, int16_t zeroItem, int16_t axisItem) {
  GenericCheckboxSave(items, zeroItem, &theGeneral.flags, kGFStackFromZero);
  ReverseGenericCheckboxSave(items, axisItem, &theGeneral.flags, kGFStackFromZero);
  return 1;
}

int16_t ClickStackFromZero(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  SetItemValue(items, item, 1);
  // The partner is found by its position and not passed in, so the two items must be neighbours,
  // with the axis item first.
  SetItemValue(items, int16_t(item - 1), 0);
  return 1;
}

int16_t ClickStackFromAxis(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  SetItemValue(items, item, 1);
  SetItemValue(items, int16_t(item + 1), 0);
  return 1;
}

// --- pop-up drawing ------------------------------------------------------------------------------

namespace {

// A null update area means draw everything. Rectangles that only share an edge do not meet.
bool Meets(const Rect& a, const Rect* b) {
  return !b || (a.left < b->right && b->left < a.right && a.top < b->bottom && b->top < a.bottom);
}

// The item when it is drawn now, with the pen saved and made normal.
DialogItem* BeginDraw(DialogItemListH items, int16_t item, const Rect* update, gfx::PenState* pen) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || !Meets(it->rect, update)) return nullptr;
  // The pen is saved only once the item is sure to be drawn. Callers therefore return at once on
  // null, and otherwise must restore the pen themselves.
  gfx::GetPenState(pen);
  gfx::PenNormal();
  return it;
}

void PString(const std::string& text, uint8_t* out) {
  // Text is clipped to 255 bytes, so the output needs room for 256 with the length byte.
  size_t n = std::min<size_t>(text.size(), 255);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, text.data(), n);
}

}  // namespace

void DrawCustomTextPopup(DialogItemListH items, int16_t item, const Rect* update) {
  gfx::PenState pen;
  DialogItem* it = BeginDraw(items, item, update, &pen);
  if (!it) return;
  const int16_t column = int16_t(it->value + gl_firstItemOffset + 1);
  char label[256] = {};
  const int16_t index = SheetToIndex(GetCurrentNoteBook(), gl_sheetId);
  // When the sheet is not found or has no label for the column, the column's general label is
  // used. That call takes a number one lower: with value 2 and offset 0, ReturnALabel gets 3 and
  // GetColumnLabel gets 2.
  if (index < 0 || !ReturnALabel(int16_t(index + 1), false, column, label)) GetColumnLabel(int16_t(column - 1), label);
  uint8_t title[128], text[256];
  std::memcpy(title, it->text, sizeof title);
  PString(label, text);
  const Rect box = GetPopupRect(it);
  const uint8_t flags = it->flags;
  DrawLeftText(title, it->rect);
  DrawPopupWithArrow(box, text, flags);
  gfx::SetPenState(pen);
}

void DrawCustomTextPopupToo(DialogItemListH items, int16_t item, const Rect* update) {
  gfx::PenState pen;
  DialogItem* it = BeginDraw(items, item, update, &pen);
  if (!it) return;
  int16_t v = int16_t(it->value);
  // Entries after the divider are one too high as series numbers: with the division at 3, entry 3
  // stays 3 and entry 5 becomes series 4. A division of 0 means there is no divider.
  if (gl_baseOverlayDivision != 0 && v > gl_baseOverlayDivision) v--;  // the divider entry
  std::string label;
  GetDataLabel(v, &label);
  uint8_t text[256];
  PString(label, text);
  Rect r = it->rect;
  r.left = int16_t(r.left + 10);
  r.right = int16_t(r.right - 20);
  r.top = int16_t(r.top + 3);
  r.bottom = int16_t(r.bottom - 3);
  DrawLeftText(text, r);
  gfx::SetPenState(pen);
}

void DrawGraphicsPopup(DialogItemListH items, int16_t item, const Rect* update) {
  gfx::PenState pen;
  DialogItem* it = BeginDraw(items, item, update, &pen);
  if (!it) return;
  Rect r = GetPopupRect(it);
  r.right = int16_t(r.right - 17);
  const int16_t value = int16_t(it->value);
  MenuRef menu = it->control ? ctl::GetControlMenu(it->control) : 0;
  // The picture needs a control, a menu, its custom record and a draw procedure that can be looked
  // up. If one is absent, only the picture is skipped and the item itself is still drawn.
  if (menu)
    if (MenuTypeHandle record = Find_MyMenu(menu))
      if (auto draw = reinterpret_cast<MenuDrawProc>(procs::Lookup((*record)->draw))) draw(menu, &r, value, 0);
  DrawPopupItem(items, item, update);
  gfx::SetPenState(pen);
}

void DrawPicturePopup(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || (update && !Intersect(it->rect, *update))) return;
  // The empty text leaves the box blank. It has to be drawn before the picture, which would
  // otherwise be painted over.
  const uint8_t none[1] = {0};
  DrawPopupWithArrow(GetPopupRect(it), none, uint16_t(it->flags | 0x100));  // the whole item wide
  DrawGraphicsPopup(items, item, update);
}

// --- text ------------------------------------------------------------------------------------------------

void ChangeBorderText(DialogItemListH items, int16_t stringIndex, int16_t item) {
  unsigned char text[256];
  // The length starts at 0, so a lookup that writes nothing gives an empty text and not leftover
  // stack bytes.
  text[0] = 0;
  QPGetIndString(text, kChartDialogTexts, stringIndex);
  CopyText(items, item, text);
}

void ChangeRadioText(DialogItemListH items, int16_t stringIndex, int16_t item) {
  ChangeBorderText(items, stringIndex, item);
  // The control keeps a title of its own, so it is set as well, from the item's text already
  // clipped to 127 bytes.
  DialogItem* it = ItemOf(items, item);
  if (it && it->control)
    ctl::SetControlTitle(it->control, std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]));
}

int16_t IntegerTextFilter(DialogItemListH, int16_t, char character) {
  return character >= '0' && character <= '9' ? 1 : 0;
}

int16_t GeneralEnableItem(MenuRef menu, int16_t item) {
  return item >= 1 && item <= menus::CountMenuItems(menu) ? 1 : 0;
}
