// Bringing another process's window to the front: the window manager is
// asked, as a pager asks it, to activate a top-level of that process.
//
// The desktop's client list (_NET_CLIENT_LIST on the root window) names the
// top-levels the window manager keeps; each says its process in _NET_WM_PID.
// The first window of the process gets the _NET_ACTIVE_WINDOW request, which
// raises and focuses it. A process without a window there (one still
// starting, one that shows none) and a desktop without such a window manager
// leave nothing to ask: that is not a failure.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <vector>

#include "platform/cf/launch.h"
#include "platform/gtk/desktop_internal.h"

namespace desk {
namespace {

constexpr long kMaxClients = 4096;   // windows of the client list read at most

// A 32-bit list property of the window (a window or cardinal list); empty
// when it is missing or of another type.
std::vector<unsigned long> ListProperty(Display* x, Window w, Atom property, Atom type, long most) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(x, w, property, 0, most, False, type, &actual, &format, &count, &after, &data) == Success &&
      data) {
    // Xlib hands the items of a 32-bit property as longs.
    if (actual == type && format == 32) out.assign(reinterpret_cast<unsigned long*>(data),
                                                   reinterpret_cast<unsigned long*>(data) + count);
    XFree(data);
  }
  return out;
}

int32_t ActivateWindowOfProcess(int32_t pid) {
  GdkDisplay* display = gdk_display_get_default();
  if (pid <= 0 || !display || !GDK_IS_X11_DISPLAY(display)) return 0;
  Display* x = gdk_x11_display_get_xdisplay(display);
  const Window root = DefaultRootWindow(x);
  const Atom clients = XInternAtom(x, "_NET_CLIENT_LIST", False);
  const Atom owner = XInternAtom(x, "_NET_WM_PID", False);
  // A window of the list may be gone by the time it is read.
  gdk_x11_display_error_trap_push(display);
  Window found = None;
  for (unsigned long w : ListProperty(x, root, clients, XA_WINDOW, kMaxClients)) {
    const std::vector<unsigned long> process = ListProperty(x, Window(w), owner, XA_CARDINAL, 1);
    if (!process.empty() && process[0] == static_cast<unsigned long>(pid)) {
      found = Window(w);
      break;
    }
  }
  if (found != None) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = found;
    e.xclient.message_type = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;   // asked for by the user, as a pager asks
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(x);
  }
  gdk_x11_display_error_trap_pop_ignored(display);
  return 0;
}

}  // namespace

void StartFrontProcess() { cf::SetFrontProcessBackend(ActivateWindowOfProcess); }
void StopFrontProcess() { cf::SetFrontProcessBackend(nullptr); }

}  // namespace desk
