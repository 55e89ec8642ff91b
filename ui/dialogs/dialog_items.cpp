// Reading item lists from 'DLGI' resources and installing their items.
#include "ui/dialogs/dialog_items.h"

#include <cstring>
#include <map>
#include <vector>

#include "foundation/handles.h"
#include "platform/layouts/layouts.h"
#include "platform/resources/flippers.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_handlers.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/lister.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

namespace {

// Turns a packed 'DLGI' resource into a live item list: the flipper brings its numbers into host
// order, GetItems copies each stored item into a record, and InstallItem ties that record to its
// control, procedures and event handlers by type. Items are handled one at a time, so an item is
// installed while the records after it are still zero. The list sits in a handle whose block can
// move, so records are looked up again with ItemOf after calls that may allocate. DisposeItems
// undoes the work, handlers first.
constexpr int32_t kHeaderBytes = 8;
constexpr int32_t kItemFixedBytes = 21;  // rectangle to text length byte
constexpr size_t kItemTextMax = 127;
constexpr int32_t kHelpID = 5000;
constexpr OSType kHelpSignature = FourCC("help");

const ev::EventTypeSpec kHitType[] = {{ev::kClassControl, ev::kControlHit}};
const ev::EventTypeSpec kClickType[] = {{ev::kClassControl, ev::kControlClick}};
const ev::EventTypeSpec kCursorType[] = {{ev::kClassControl, ev::kControlSetCursor}};
const ev::EventTypeSpec kCommandType[] = {{ev::kClassCommand, ev::kCommandProcess}};
const ev::EventTypeSpec kKeyTypes[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                       {ev::kClassKeyboard, ev::kRawKeyUp},
                                       {ev::kClassControl, ev::kControlSetFocusPart}};

void InstallOn(ControlRef control, ev::EventHandlerProc proc, uint32_t count, const ev::EventTypeSpec* types,
               DialogItemListH list) {
  InstallItemHandler(control, proc, count, types, list);
}

// Whether every item of stored data fits inside size; the stored count in host
// order answers how many items there are.
bool ItemsFit(const uint8_t* p, int32_t size, int32_t count) {
  int32_t at = kHeaderBytes;
  for (int32_t i = 0; i < count; ++i) {
    // The fixed part must fit before byte 20, the text length, may be read. With one item of 5
    // characters the end is 8 + 21 + 5 = 34, so a size of 34 passes and 33 is refused.
    if (at + kItemFixedBytes > size) return false;
    int32_t n = p[at + 20];
    if (size_t(n) > kItemTextMax || at + kItemFixedBytes + n > size) return false;
    at += kItemFixedBytes + n;
  }
  return true;
}

// Items are 21 bytes plus their text, so the numbers can lie at odd offsets; copying the bytes
// avoids a misaligned read.
int16_t Host16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Edit commands reach the dialog window, not its fields: one handler per
// list on the window takes them for the list's focused text item.
void InstallEditCommands(WindowRef window, DialogItemListH list, int16_t item) {
  // Earlier items already have their control stored, so one of them shows that the handler is
  // there. With fields at items 3 and 7, item 3 installs it and item 7 finds item 3 and returns.
  for (int16_t i = 1; i < item; ++i)
    if (ItemOf(list, i)->type == kItemEditText && ItemOf(list, i)->control) return;  // installed already
  InstallListHandler(win::GetWindowEventTarget(window), CutCopyPasteHandler, 1, kCommandType, list);
}

}  // namespace

// Works in both directions, since swapping is its own inverse. The sizes are checked before the
// first swap, so a refused resource keeps its bytes as they were.
int32_t FlipDLGI(ResType domain, ResType type, int16_t, void* data, int32_t size, bool currentlyNative, void*) {
  if (domain != res::kResourceDomain || type != FourCC("DLGI") || size < kHeaderBytes) return res::kFlipperDeclined;
  uint8_t* p = static_cast<uint8_t*>(data);
  // The count has to be read in the order the data has now. It is stored as one less than the
  // number of items: 2 means three items and -1 an empty list.
  int16_t stored = currentlyNative ? Host16(p) : int16_t((p[0] << 8) | p[1]);
  if (stored < -1 || !ItemsFit(p, size, int32_t(stored) + 1)) return res::kFlipperSizeErr;
  for (int i = 0; i < 4; ++i) SwapBytes16(p + 2 * i);
  int32_t at = kHeaderBytes;
  for (int32_t i = 0; i <= stored; ++i) {
    uint8_t* item = p + at;
    for (int k = 0; k < 4; ++k) SwapBytes16(item + 2 * k);
    // Bytes 8 and 9 are type and flags and need no swap. The four bytes at 12 stay in stored
    // order, and GetItems keeps them as raw bytes as well as a number.
    SwapBytes16(item + 10);
    SwapBytes32(item + 16);
    at += kItemFixedBytes + item[20];
  }
  return kNoErr;
}

DialogItemListH GetItems(WindowRef window, int16_t number) {
  Handle resource = res::Get(FourCC("DLGI"), number);
  if (!resource) return DialogItemListH();
  int32_t size = mem::GetSize(resource);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*resource);
  // A resource too short for a header gets -2, which the test below refuses along with other
  // counts under -1.
  int16_t stored = size >= kHeaderBytes ? Host16(p) : int16_t(-2);
  // The resource holds host order now; lengths and counts are checked again
  // against its size, so that nothing is read beyond it.
  if (stored < -1 || !ItemsFit(p, size, int32_t(stored) + 1)) {
    res::Release(resource);
    return DialogItemListH();
  }
  int16_t count = int16_t(stored + 1);
  Handle h = NewZeroHandle(int32_t(sizeof(DialogItemList) + sizeof(DialogItem) * size_t(count)));
  if (!h) {
    res::Release(resource);
    return DialogItemListH();
  }
  DialogItemListH list(h);
  // The allocation may have moved the resource's block, so the pointer taken earlier is fetched
  // again; the loop does the same on each pass because InstallItem can allocate.
  p = reinterpret_cast<const uint8_t*>(*resource);
  DialogItemList* l = *list;
  l->window = window;
  l->itemCount = count;
  l->width = Host16(p + 2);
  l->height = Host16(p + 4);
  l->dialogNumber = number;
  int32_t at = kHeaderBytes;
  for (int16_t i = 1; i <= count; ++i) {
    const uint8_t* s = reinterpret_cast<const uint8_t*>(*resource) + at;
    DialogItem* it = ItemOf(list, i);
    it->rect = Rect{Host16(s), Host16(s + 2), Host16(s + 4), Host16(s + 6)};
    it->type = s[8];
    it->flags = s[9];
    it->shortValue = Host16(s + 10);
    // The same four bytes fill dataHandle, dataBytes and secondRef; only for a counter does
    // DisposeItems later treat dataHandle as a real handle.
    uint32_t data;
    std::memcpy(&data, s + 12, 4);
    it->dataHandle = data;
    std::memcpy(it->dataBytes, s + 12, 4);
    it->secondRef = data;
    std::memcpy(&it->value, s + 16, 4);
    std::memcpy(it->text, s + 20, size_t(s[20]) + 1);
    at += kItemFixedBytes + s[20];
    InstallItem(window, list, i);
    ItemOf(list, i)->itemNumber = uint8_t(i);
  }
  ControlRef help = 0;
  if (ctl::GetControlByID(window, {kHelpSignature, kHelpID}, &help) == ctl::kNoErr)
    InstallOn(help, GenericClickHandler, 1, kHitType, list);
  res::Release(resource);
  return list;
}

void DisposeItems(DialogItemListH list) {
  if (!IsValidHdl(list)) return;
  // Handlers are given the list when installed, so they go before the list's memory does.
  RemoveListHandlers(list);
  DisposePopupMenus(list);
  // In items other than counters dataHandle can still hold the four bytes read from the resource,
  // which are no handle and must not be deleted.
  for (int16_t i = 1; i <= (*list)->itemCount; ++i)
    if (ItemOf(list, i)->type == kItemCounter) DeleteHandle(Handle(ItemOf(list, i)->dataHandle));
    else if (ItemOf(list, i)->type == kItemLister) DisposeListerItem(list, i);
  if ((*list)->ownsPanelTable) DeleteHandle((*list)->panelTable);
  DeleteHandle(list);
}

namespace {

// A button, check box or radio button: its control's clicks, value and
// bounds (a default button's with the ring around it), hidden as its item.
void InstallButtonItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef c) {
  DialogItem* it = ItemOf(list, item);
  it->clickProc = procs::RefOf(GenericButtonClick);
  it->drawProc = procs::RefOf(DrawButtonItem);
  if (!c) return;
  InstallOn(c, GenericClickHandler, 1, kHitType, list);
  it = ItemOf(list, item);
  ctl::SetControlValue(c, it->value);
  // The window's real size replaces the one from the resource; GetADialog later sizes and centres
  // the window by it.
  Rect port = win::GetWindowPortBounds(window);
  (*list)->width = int16_t(port.right - port.left);
  (*list)->height = int16_t(port.bottom - port.top);
  it->rect = ctl::GetControlBounds(c);
  // A control at top 100, left 200, bottom 120, right 270 gives the item 96, 196, 124, 274.
  if (it->type == kItemDefaultButton) it->rect = Rect{int16_t(it->rect.top - 4), int16_t(it->rect.left - 4),
                                                      int16_t(it->rect.bottom + 4), int16_t(it->rect.right + 4)};
  // A hidden item keeps its control hidden.
  ctl::SetControlVisibility(c, !(it->flags & kItemHidden));
}

// A menu or string pop-up: it never ends the dialog; a string pop-up's menu
// is filled from its strings.
void InstallPopupItem(DialogItemListH list, int16_t item, ControlRef c) {
  DialogItem* it = ItemOf(list, item);
  const uint8_t type = it->type;
  it->clickProc = procs::RefOf(type == kItemPopup ? GenericPopupClick : SPopupClick);
  it->drawProc = procs::RefOf(DrawPopupItem);
  it->value = 1;
  it->flags &= uint8_t(~kItemEndsDialog);
  if (!c) return;
  it->rect = ctl::GetControlBounds(c);
  if (type == kItemPopup) it->flags &= uint8_t(~kItemDisabled);
  InstallOn(c, GenericClickHandler, 1, kHitType, list);
  if (type == kItemStringPopup) FillStringPopup(list, item, c);
}

// An edit field: its keys, cursor and edit commands; without a control it
// has no procedures.
void InstallEditTextItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef c) {
  DialogItem* it = ItemOf(list, item);
  if (!c) {
    it->drawProc = 0;
    it->clickProc = 0;
    it->reserved = 0;
    return;
  }
  it->rect = ctl::GetControlBounds(c);
  InstallOn(c, GenericKeyHandler, 3, kKeyTypes, list);
  InstallOn(c, EditTextCursorHandler, 1, kCursorType, list);
  InstallEditCommands(window, list, item);
}

// A user item, graphic or colour pop-up, or list: the pop-ups click and draw
// as pop-ups; a control of its own draws through its user pane and a list
// is made in it.
void InstallPaneItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef c) {
  DialogItem* it = ItemOf(list, item);
  const uint8_t type = it->type;
  if (type != kItemUser && type != kItemLister) {
    it->clickProc = procs::RefOf(GenericPopupClick);
    it->drawProc = procs::RefOf(DrawPopupItem);
    it->value = 1;
    it->titleWidth = 1;
  }
  if (!c) return;
  it->rect = ctl::GetControlBounds(c);
  // Stores the list's handle in the control, so code that is given just the control can reach the
  // list.
  ctl::SetControlReference(c, Handle(list).ref);
  if (type == kItemUser || type == kItemGraphicPopup || type == kItemColourPopup) {
    // The current set is read first so that only the draw procedure changes and the control's
    // others survive the write.
    ctl::UserPaneProcs panes = ctl::GetUserPaneProcs(c);
    panes.draw = procs::RefOf(type == kItemUser ? SpecialItemDrawProc : GPopupItemDrawProc);
    ctl::SetUserPaneProcs(c, panes);
  }
  InstallOn(c, GenericClickHandler, 1, kClickType, list);
  if (type == kItemLister) InstallListerItem(window, list, item, c);
}

}  // namespace

int16_t InstallItem(WindowRef window, DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return 1;
  uint8_t type = it->type;
  ControlRef c = 0;
  // Toggle, gather and reserved items have no control to look up, so c stays 0.
  bool looked = !(type == kItemToggle || type == kItemGather || type == kItemReserved);
  // The control's ID pairs a signature made from the dialog number with the item number, so
  // renumbering items breaks the match with the window's controls.
  if (looked) ctl::GetControlByID(window, {ProcIDToSignature((*list)->dialogNumber), item}, &c);
  it = ItemOf(list, item);
  auto click = [&](ItemClickProc p) { it->clickProc = procs::RefOf(p); };
  auto draw = [&](ItemDrawProc p) { it->drawProc = procs::RefOf(p); };
  switch (type) {
    case kItemDefaultButton: case kItemEndButton: case kItemButton: case kItemCheckBox: case kItemRadio:
      InstallButtonItem(window, list, item, c);
      break;
    case kItemPopup: case kItemStringPopup: InstallPopupItem(list, item, c); break;
    case kItemEditText: InstallEditTextItem(window, list, item, c); break;
    case kItemStatic: case kItemStringText:
      click(GenericItemClick);
      if (type == kItemStatic) draw(DrawStaticItem);
      else if (!c) draw(DrawSTRItem);
      if (c) {
        it->rect = ctl::GetControlBounds(c);
        if (type == kItemStringText) InstallOn(c, GenericClickHandler, 1, kHitType, list);
      }
      break;
    case kItemIcon: case kItemSmallIcon: case kItemPicture:
      draw(DrawRsrcItem);
      click(c ? GenericButtonClick : GenericItemClick);
      break;
    case kItemUser: case kItemGraphicPopup: case kItemColourPopup: case kItemLister:
      InstallPaneItem(window, list, item, c);
      break;
    case kItemBorder:
      draw(DrawBorderItem);
      click(c ? GenericButtonClick : BorderItemClick);
      break;
    case kItemToggle:
      draw(DrawToggleItem);
      click(ToggleClick);
      break;
    case kItemGather:
      draw(DrawGatherItem);
      click(GatherClick);
      break;
    case kItemCounter:
      InstallCounterItem(window, list, item, c);
      break;
    case kItemTabs:
      // The control is stored before InstallTabHandler runs, and the early return skips the common
      // store below. Tabs without a control fall through to it and get no click procedure.
      if (c) {
        ItemOf(list, item)->clickProc = procs::RefOf(GenericButtonClick);
        ItemOf(list, item)->control = c;
        InstallTabHandler(c, list);
        return 1;
      }
      break;
    default: break;
  }
  // The installers may have moved the list, so the record is looked up again before the control
  // goes in. InstallEditCommands looks for this field in earlier items.
  it = ItemOf(list, item);
  it->control = c;
  return 1;
}
