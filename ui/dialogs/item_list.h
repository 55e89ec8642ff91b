// Dialog item lists: the 'DLGI' resource read into a DialogItemList, one
// DialogItem per item, each item installed (bound to the dialog window's
// control with the ID (dialog signature, item number)).
//
// The list is one relocatable block: the header, then the items, item 1
// first. Everything the program does with a dialog goes through it by item
// number, from 1 to the item count; numbers outside that range are ignored
// by every operation here and in the item state operations.
#pragma once

#include <cstdint>

#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

// Item types (the type byte).
enum : uint8_t {
  kItemDefaultButton = 0, kItemEndButton = 1, kItemButton = 2, kItemCheckBox = 3, kItemRadio = 4,
  kItemPopup = 5, kItemEditText = 6, kItemStatic = 7, kItemIcon = 8, kItemSmallIcon = 9, kItemPicture = 10,
  kItemUser = 11, kItemGraphicPopup = 12, kItemBorder = 13, kItemLister = 14, kItemCounter = 15,
  kItemToggle = 16, kItemGather = 17, kItemStringPopup = 18, kItemStringText = 19, kItemColourPopup = 20,
  kItemReserved = 21, kItemTabs = 22,
};

// Item flags.
enum : uint8_t {
  kItemHidden = 1, kItemDisabled = 2, kItemEndsDialog = 4, kItemPlain = 8, kItemHasArrows = 16,
  kItemSmallFont = 32, kItemTextPane = 64, kItemCentred = 128,
};

#pragma pack(push, 2)
struct DialogItem {
  Rect rect;
  uint8_t type;
  uint8_t flags;
  int16_t shortValue;
  ControlRef control;
  uint32_t dataHandle;   // counters: the CounterRecord; otherwise the data long
  uint8_t dataBytes[4];  // the data long as stored
  uint32_t reserved;
  uint32_t secondRef;
  int32_t value;
  uint8_t text[128];     // length-prefixed, at most 127 bytes
  uint8_t itemNumber;
  uint8_t titleWidth;
  ProcRef drawProc;      // (list, item, rectangle)
  ProcRef clickProc;     // (list, item, click record) -> taken
  ProcRef keyDownProc;   // counters: (list, item, character) -> non-zero lets the key in
  ProcRef keyUpProc;     // (list, item)
  uint32_t handlerSlot;
};

struct DialogItemList {
  uint16_t running;
  int16_t width, height;
  int16_t dialogNumber;
  int16_t resultItem;
  uint8_t unused1[2];
  uint16_t changed;
  uint8_t unused2[4];
  ProcRef mouseMovedProc;  // (window, parameter)
  ProcRef scrollProc;      // (window, parameter)
  int16_t sizeV, sizeH;
  uint8_t unused3;
  uint8_t ownsPanelTable;
  Handle panelTable;
  uint8_t currentPanel;    // 254 none entered yet, 255 none entered
  uint8_t unused4;
  WindowRef window;
  int16_t itemCount;
};
#pragma pack(pop)
static_assert(sizeof(DialogItem) == 186, "DialogItem keeps its layout");
static_assert(sizeof(DialogItemList) == 44, "DialogItemList header keeps its layout");

typedef HandleTo<DialogItemList> DialogItemListH;

typedef void (*ItemDrawProc)(DialogItemListH list, int16_t item, const Rect* update);
struct WindowClickParams;
typedef int16_t (*ItemClickProc)(DialogItemListH list, int16_t item, WindowClickParams* click);
typedef void (*ItemKeyUpProc)(DialogItemListH list, int16_t item);
typedef int16_t (*ItemKeyFilterProc)(DialogItemListH list, int16_t item, char character);

constexpr uint8_t kNoPanelYet = 254;
constexpr uint8_t kNoPanel = 255;

// The item (1..count) of a locked or unmoving list; null outside the range.
DialogItem* ItemOf(DialogItemListH list, int16_t item);
uint32_t ProcIDToSignature(int16_t number);
// The dialog window's control (dialog signature, id), or 0.
ControlRef ItemControlByID(DialogItemListH list, int32_t id);
// The ID number of the window's focused control, 0 when none.
int16_t GetCurrentTextItem(DialogItemListH list);
// The item list of a dialog window (null for another window).
DialogItemListH DialogItemsOf(WindowRef window);
// The item list behind a handler's user data.
inline DialogItemListH ListOfData(void* data) { return DialogItemListH(Handle(uint32_t(uintptr_t(data)))); }

// Installs a handler on an item's control (or on an event target) with the
// list as its data; the handler is removed when the list is disposed of.
void InstallItemHandler(ControlRef control, ev::EventHandlerProc proc, uint32_t count, const ev::EventTypeSpec* types,
                        DialogItemListH list);
void InstallListHandler(EventTargetRef target, ev::EventHandlerProc proc, uint32_t count,
                        const ev::EventTypeSpec* types, DialogItemListH list);
// Removes every handler installed with the list.
void RemoveListHandlers(DialogItemListH list);
