// The parameter of the window messages that set and get text and graphic
// attributes (27 set, 28 get, 57 change graphic attributes): which window
// asks, whether a command asks, which attributes change, and the attributes.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

#pragma pack(push, 2)
struct AttribChangeRec {
  uint32_t window;
  int16_t fromCommand;
  uint32_t unset;       // left as it is by the commands
  uint32_t changeMask;  // 0x40000000 and one bit per attribute
  GraphicElement graphic;
  TextElement text;
  uint32_t fontDescriptor;  // the font chosen in the font panel, 0 none; never stored
};
#pragma pack(pop)
static_assert(sizeof(AttribChangeRec) == 78, "AttribChangeRec is 78 bytes");
