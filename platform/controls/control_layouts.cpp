// Controls from window layouts (see control_layouts.h).
#include "platform/controls/control_layouts.h"

#include "platform/controls/control_internal.h"
#include "platform/nib/nib_windows.h"
#include "platform/windows/windows.h"

namespace ctl {

// The layouts use the controls' own kind numbers and flag bits.
static_assert(int(nib::kPushButton) == int(kPushButton) && int(nib::kSeparator) == int(kSeparator) && int(nib::kSlider) == int(kSlider),
              "layout control kinds are the controls' kinds");
// LayoutFromNib copies the flags word across untranslated, so a bit that moved on one side only
// must stop the build here.
static_assert(uint32_t(nib::kControlHidden) == kLayoutHidden && uint32_t(nib::kControlDefault) == kLayoutDefault &&
                  uint32_t(nib::kControlCancel) == kLayoutCancel &&
                  uint32_t(nib::kControlRightAligned) == kLayoutRightAligned,
              "layout control flags are the controls' flags");

// The kind is a plain cast and the flags a plain copy, both resting on the asserts above; a kind
// number renumbered between the asserted ones would pass unnoticed.
ControlLayout LayoutFromNib(const nib::ControlLayout& in) {
  ControlLayout out;
  out.kind = ControlKind(in.kind);
  out.bounds = in.bounds;
  out.id = ControlID{in.controlID.signature, in.controlID.id};
  out.title = in.title;
  out.value = in.value;
  out.minimum = in.minimum;
  out.maximum = in.maximum;
  out.command = in.command;
  out.flags = in.flags;
  // Menu id 0 means no menu and skips the lookup; an id the menus layer does not know also ends as
  // 0.
  out.menu = in.menuID ? MenuOfID(in.menuID) : 0;
  out.titleWidth = in.titleWidth;
  out.tabs = in.tabs;
  return out;
}

OSStatus NibControlFactory(WindowRef window, const nib::ControlLayout& layout, uint32_t parent,
                           uint32_t* outControl) {
  *outControl = 0;
  // The window's first control creates the root; later ones find it. If that fails, the error goes
  // back with *outControl still 0.
  if (!GetRootControl(window)) {
    OSStatus err = CreateRootControl(window, nullptr, nullptr);
    if (err != kNoErr) return err;
  }
  return CreateControl(window, LayoutFromNib(layout), outControl, parent);
}

void InstallNibControlFactory() { nib::SetControlFactory(&NibControlFactory); }

}  // namespace ctl
