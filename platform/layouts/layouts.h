// The plain records of window, dialog and menu layouts: windows with their
// controls, menus with their items, and menu bars, as a nib holds them.
//
// The records are all a layout is: the nib layer reads them out of the
// application's nibs (platform/nib/nib.h), the controls and menus layers make
// live controls and menus from them, and the resource compiler writes them
// (nib_format.h). This library links nothing of windows, events or drawing;
// it takes only the plain geometry records of graphics/geometry.h.
//
// All texts are UTF-8. Rectangles are in the window's content coordinates,
// embedded controls included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

namespace nib {

// --- controls ---------------------------------------------------------------
enum ControlKind : uint16_t {
  kPushButton = 1,
  kCheckBox = 2,      // value 0 off, 1 on, 2 mixed
  kRadioButton = 3,
  kRadioGroup = 4,    // embeds radio buttons; value = the chosen one, from 1
  kPopupButton = 5,   // menu, value = chosen item, title width
  kEditText = 6,      // single line; title = the initial text
  kStaticText = 7,
  kGroupBox = 8,
  kTabs = 9,          // tab titles; value = the chosen tab, from 1
  kUserPane = 10,
  kLittleArrows = 11,
  kScrollBar = 12,
  kProgressBar = 13,
  kBevelButton = 14,  // content (icon or picture) or title, optional menu
  kImageWell = 15,    // content
  kSeparator = 16,
  kSlider = 17,       // horizontal, its thumb follows the mouse (live)
  kControlKindLimit = 18,  // one past the last kind
};

// Control flags.
enum : uint16_t {
  kControlHidden = 1 << 0,
  kControlDisabled = 1 << 1,
  kControlDefault = 1 << 2,        // push button: the default button
  kControlCancel = 1 << 3,         // push button: the cancel button
  kControlIndeterminate = 1 << 4,  // progress bar
  kControlLiveTracking = 1 << 5,   // scroll bar: the action procedure sees the thumb move
  kControlDelayedMenu = 1 << 6,    // bevel button: the menu opens after a delay
  kControlSmallFont = 1 << 7,      // texts in the small interface font
  kControlCentered = 1 << 8,       // static and edit text centred
  kControlRightAligned = 1 << 9,   // static and edit text flush right
  kControlFlagsAll = (1 << 10) - 1,
};

struct ControlID {
  uint32_t signature;  // four-character code
  int32_t id;
};

struct ControlLayout {
  ControlKind kind = kPushButton;
  uint16_t flags = 0;
  Rect bounds = {0, 0, 0, 0};
  ControlID controlID = {0, 0};
  uint32_t command = 0;  // command id sent when the control is hit; 0 none
  int32_t value = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  std::string title;       // button and box titles, static and edit texts
  int16_t menuID = 0;      // pop-up and bevel buttons: the menu's id; 0 none
  int16_t titleWidth = 0;  // pop-up buttons: width of the title; 0 measured
  uint32_t contentType = 0;  // bevel buttons, image wells: 'ICN#', 'SICN', 'PICT' or 0
  int16_t contentID = 0;     // the resource id of that content
  std::vector<std::string> tabs;         // tabs: the tab titles
  std::vector<ControlLayout> children;   // embedded controls, drawn after this one
};

// --- windows ---------------------------------------------------------------
struct WindowLayout {
  std::string name;
  uint32_t windowClass = 0;  // a class number of the window server
  uint32_t attributes = 0;   // attribute bits of the window server
  Rect bounds = {0, 0, 0, 0};  // the content in global coordinates
  std::string title;
  std::vector<ControlLayout> controls;  // the content's top-level controls
};

// --- menus ---------------------------------------------------------------------
// Modifiers of a command key (beside the command key itself).
enum : uint8_t {
  kMenuShiftModifier = 1 << 0,
  kMenuOptionModifier = 1 << 1,
  kMenuControlModifier = 1 << 2,
  kMenuNoCommandModifier = 1 << 3,  // the key is used without the command key
  kMenuModifiersAll = (1 << 4) - 1,
};

// Menu item flags.
enum : uint16_t {
  kMenuItemSeparator = 1 << 0,
  kMenuItemDisabled = 1 << 1,
  kMenuItemFlagsAll = (1 << 2) - 1,
};

constexpr uint8_t kCheckMark = 18;  // the mark character of a checked item

struct MenuItemLayout {
  std::string text;        // empty for a separator
  uint32_t command = 0;    // four-character command id; 0 none
  uint16_t commandKey = 0;  // the key's character (upper case for letters); 0 none
  uint8_t modifiers = 0;
  uint8_t mark = 0;        // mark character; 0 none, kCheckMark checked
  uint16_t flags = 0;
  std::string submenu;     // the name of a menu of the same nib; empty none
};

// Menu flags.
enum : uint16_t { kMenuDisabled = 1 << 0, kMenuFlagsAll = 1 };

struct MenuLayout {
  std::string name;
  int16_t menuID = 0;
  uint16_t flags = 0;
  std::string title;
  std::vector<MenuItemLayout> items;
};

struct MenuBarLayout {
  std::string name;
  std::vector<MenuLayout> menus;  // left to right
};

// The control signature of a program dialog's number: its decimal text
// (with a leading minus sign when negative), cut or padded with zero bytes to
// four characters, the first in the most significant byte. 1594 gives
// '1594', 128 gives '128' and a zero byte, 14000 gives '1400'.
uint32_t DialogSignature(int16_t number);

// The first control with that ID in a window layout, embedded ones included,
// in drawing order; null when there is none.
const ControlLayout* FindControlLayout(const WindowLayout& window, ControlID id);

}  // namespace nib
