// Looking up controls in a window layout; see layouts.h.
#include "platform/layouts/layouts.h"

#include <string>

namespace nib {
namespace {

const ControlLayout* FindIn(const std::vector<ControlLayout>& controls, ControlID id) {
  for (const ControlLayout& c : controls) {
    if (c.controlID.signature == id.signature && c.controlID.id == id.id) return &c;
    // Embedded controls are searched before the next sibling, so of two controls with the same ID,
    // one inside an earlier control wins over a later sibling.
    if (const ControlLayout* inner = FindIn(c.children, id)) return inner;
  }
  return nullptr;
}

}  // namespace

uint32_t DialogSignature(int16_t number) {
  std::string text = std::to_string(number);
  // Cuts as well as pads: "-12345" keeps only "-123", the same signature that -1234 gives.
  text.resize(4, '\0');
  return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
         uint8_t(text[3]);
}

const ControlLayout* FindControlLayout(const WindowLayout& window, ControlID id) {
  return FindIn(window.controls, id);
}

}  // namespace nib
