// The display's colour profile on the desktop: the ICC profile that a
// colour-management tool leaves on the X screen's root window, in its
// _ICC_PROFILE property (the first screen's profile, as such tools write
// it). The bytes are read at each request, so a profile set or taken away
// while the program runs holds from the next drawing on; platform/color
// checks them before they are used. A display that is not X11 tells none.
// Before Xlib, whose Status macro would stand for the colour layer's type.
#include "platform/color/color_profiles.h"
#include "platform/gtk/desktop_internal.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <vector>

namespace desk {

namespace {

// The most of the property read: larger is not a display profile.
constexpr long kMaxProfileWords = (4L << 20) / 4;

bool ReadRootProfile(std::vector<uint8_t>* bytes) {
  GdkDisplay* display = gdk_display_get_default();
  if (!bytes || !display || !GDK_IS_X11_DISPLAY(display)) return false;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  const Atom name = XInternAtom(x, "_ICC_PROFILE", True);
  if (name == None) return false;  // never set on this display
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x, DefaultRootWindow(x), name, 0, kMaxProfileWords, False, AnyPropertyType, &type, &format,
                         &count, &left, &data) != Success)
    return false;
  const bool whole = data && format == 8 && left == 0 && count > 0;
  if (whole) bytes->assign(data, data + count);
  if (data) XFree(data);
  return whole;
}

}  // namespace

void StartDisplayProfile() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  cms::DisplayProfileSource source;
  source.read = ReadRootProfile;
  cms::SetDisplayProfileSource(source);
}

void StopDisplayProfile() { cms::SetDisplayProfileSource(cms::DisplayProfileSource{}); }

}  // namespace desk
