// The compiled form of one nib: the data of its 'nib ' resource.
//
// All numbers are big-endian. A text is a uint16 byte count and that many
// bytes of UTF-8. The data is
//
//   header (12 bytes)
//     0  magic "QPNB"
//     4  uint16 format version (1)
//     6  uint16 number of windows
//     8  uint16 number of menus
//    10  uint16 number of menu bars
//   the windows, then the menus, then the menu bars, each one after the other
//
//   window:   text name, uint32 class, uint32 attributes, 4 x int16 bounds
//             (top, left, bottom, right), text title, uint16 control count,
//             the controls
//   control:  uint16 kind, uint16 flags, 4 x int16 bounds, uint32 signature,
//             int32 id, uint32 command, int32 value, minimum, maximum,
//             int16 menu id, int16 title width, uint32 content type,
//             int16 content id, text title, uint16 tab count, the tab
//             titles (texts), uint16 child count, the embedded controls
//   menu:     text name, int16 id, uint16 flags, text title, uint16 item
//             count, the items
//   item:     text, uint32 command, uint16 command key, uint8 modifiers,
//             uint8 mark, uint16 flags, uint16 submenu (index of a menu of
//             this nib; 0xFFFF none)
//   menu bar: text name, uint16 menu count, uint16 index of each menu (a
//             menu stands in a bar at most once)
//
// Parsing checks every count against the bytes left, every index against
// the menus there are, every text as UTF-8, kinds and flags against the known
// ones, embedding at most kMaxEmbedding deep, and that the data ends exactly
// after the last bar: a damaged nib is refused whole. The resource compiler
// writes this form with BuildNib, the loader reads it with ParseNib.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/layouts/layouts.h"

namespace nib {

constexpr uint32_t kNibResourceType = 0x6E696220;  // 'nib '
constexpr uint16_t kNibFormatVersion = 1;
constexpr int kMaxEmbedding = 16;  // controls within controls, levels

// A menu bar as the nib holds it: the names of its menus, each once.
struct MenuBarContents {
  std::string name;
  std::vector<std::string> menus;
};

struct NibContents {
  std::vector<WindowLayout> windows;
  std::vector<MenuLayout> menus;
  std::vector<MenuBarContents> bars;
};

// Encodes a nib. Submenus and the menus of bars are named; each name must be
// a menu of contents. Answers false with a reason when one is missing or a
// count or text does not fit its field.
bool BuildNib(const NibContents& contents, std::string* out, std::string* reason);

// Decodes a nib, resolving submenus and the menus of bars to names.
// Answers false with a short reason when the data is damaged.
bool ParseNib(const char* bytes, size_t size, NibContents* out, std::string* reason);

}  // namespace nib
