// Looking up controls in a window layout; see layouts.h.
#include "platform/layouts/layouts.h"

namespace nib {
namespace {

const ControlLayout* FindIn(const std::vector<ControlLayout>& controls, ControlID id) {
  for (const ControlLayout& c : controls) {
    if (c.controlID.signature == id.signature && c.controlID.id == id.id) return &c;
    if (const ControlLayout* inner = FindIn(c.children, id)) return inner;
  }
  return nullptr;
}

}  // namespace

const ControlLayout* FindControlLayout(const WindowLayout& window, ControlID id) {
  return FindIn(window.controls, id);
}

}  // namespace nib
