// The desktop's keyboard layout as its layout switcher sees it:
//
//   keyboard_group          prints the name of the layout group in use
//                           (as XKB names it: "English (US)", "Japanese")
//   keyboard_group lock N   makes group N (from 0) the one in use, as a
//                           click on the desktop's layout indicator does
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool lock = argc == 3 && std::strcmp(argv[1], "lock") == 0;
  if (argc != 1 && !lock) {
    std::fprintf(stderr, "usage: keyboard_group [lock N]\n");
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "keyboard_group: no display\n");
    return 1;
  }
  int status = 0;
  if (lock) {
    const int group = std::atoi(argv[2]);
    if (group < 0 || group >= XkbNumKbdGroups || !XkbLockGroup(x, XkbUseCoreKbd, unsigned(group))) status = 1;
    XSync(x, False);
  } else {
    XkbStateRec state{};
    XkbDescPtr desc = XkbAllocKeyboard();
    if (XkbGetState(x, XkbUseCoreKbd, &state) != Success || !desc ||
        XkbGetNames(x, XkbGroupNamesMask, desc) != Success || !desc->names || !desc->names->groups[state.group]) {
      status = 1;
    } else {
      char* name = XGetAtomName(x, desc->names->groups[state.group]);
      std::printf("%s\n", name ? name : "");
      if (name) XFree(name);
    }
    if (desc) XkbFreeKeyboard(desc, 0, True);
  }
  XCloseDisplay(x);
  return status;
}
