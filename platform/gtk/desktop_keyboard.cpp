// The keyboard's input source on the desktop: the display's XKB layout
// group, read by its name, is the script the keyboard types in; a switch to
// a script locks the first group whose layout is of that script. A display
// without XKB (or not X11) tells no input source.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/events/input.h"
#include "platform/gtk/desktop_internal.h"

namespace desk {

namespace {

Display* XDisplay() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

struct KeyboardNames {
  explicit KeyboardNames(Display* x) : x(x), desc(x ? XkbAllocKeyboard() : nullptr) {
    if (desc && XkbGetNames(x, XkbGroupNamesMask, desc) != Success) {
      XkbFreeKeyboard(desc, 0, True);
      desc = nullptr;
    }
  }
  ~KeyboardNames() {
    if (desc) XkbFreeKeyboard(desc, 0, True);
  }
  KeyboardNames(const KeyboardNames&) = delete;
  KeyboardNames& operator=(const KeyboardNames&) = delete;
  // The layout name of a group; empty when it has none.
  std::string Group(int group) const {
    if (!desc || !desc->names || group < 0 || group >= XkbNumKbdGroups || !desc->names->groups[group]) return {};
    char* name = XGetAtomName(x, desc->names->groups[group]);
    if (!name) return {};
    std::string out(name);
    XFree(name);
    return out;
  }
  Display* x;
  XkbDescPtr desc;
};

int16_t Script() {
  Display* x = XDisplay();
  XkbStateRec state{};
  if (!x || XkbGetState(x, XkbUseCoreKbd, &state) != Success) return -1;
  const std::string name = KeyboardNames(x).Group(state.group);
  return name.empty() ? int16_t(-1) : ev::ScriptOfKeyboardLayout(name);
}

bool SwitchTo(int16_t script) {
  Display* x = XDisplay();
  if (!x) return false;
  const KeyboardNames names(x);
  for (int group = 0; group < XkbNumKbdGroups; group++) {
    const std::string name = names.Group(group);
    if (name.empty() || ev::ScriptOfKeyboardLayout(name) != script) continue;
    XkbLockGroup(x, XkbUseCoreKbd, unsigned(group));
    XFlush(x);
    return true;
  }
  return false;
}

}  // namespace

void StartKeyboard() {
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  Display* x = XDisplay();
  if (!x || !XkbQueryExtension(x, nullptr, nullptr, nullptr, &major, &minor)) return;
  static const ev::KeyboardSource kSource = [] {
    ev::KeyboardSource source{};
    source.script = Script;
    source.switchTo = SwitchTo;
    return source;
  }();
  ev::SetKeyboardSource(&kSource);
}

void StopKeyboard() { ev::SetKeyboardSource(nullptr); }

}  // namespace desk
