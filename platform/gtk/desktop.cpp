// Starting and stopping the backend, and the loops' wait on the desktop.
//
// The event source the loops call when they would wait presents the model
// (PresentWindows), then turns GLib's main loop until the desktop posted
// something, a termination signal came, or the time the loop may wait is
// up. The termination pipe is one of the loop's sources, so SIGTERM and
// SIGINT wake the wait as they do headless.
#include <glib-unix.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/color/color_picker.h"
#include "platform/events/input.h"
#include "platform/events/termination.h"
#include "platform/events/timers.h"
#include "platform/gtk/desktop.h"
#include "platform/gtk/desktop_internal.h"
#include "platform/menus/menu_defs.h"
#include "platform/menus/menu_tracking.h"
#include "platform/nav/nav.h"
#include "platform/program/identity.h"
#include "platform/text/font_panel.h"

namespace desk {
namespace {

bool gRunning = false;
bool gNoted = false;  // this turn posted or changed something
guint gSignalWatch = 0;
EventLoopTimerRef gPump = 0;
DropProc gDrop = nullptr;

constexpr EventTime kPumpInterval = 1.0 / 60;

gboolean OnTerminationPipe(gint, GIOCondition, gpointer) {
  if (ev::DeliverTerminationSignals() > 0) gNoted = true;
  return G_SOURCE_CONTINUE;
}

gboolean OnWaitOver(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

bool WaitOnDesktop(EventTime until) {
  PresentWindows();
  WatchHelpTag();
  gNoted = false;
  bool over = false;
  guint timeout = 0;
  if (until >= 0) {
    double left = until - ev::GetCurrentEventTime();
    if (left <= 0) {
      TurnWithoutWaiting();
      return gNoted;
    }
    timeout = g_timeout_add(guint(std::ceil(left * 1000.0)), OnWaitOver, &over);
  }
  while (!gNoted && !over) g_main_context_iteration(nullptr, TRUE);
  if (timeout && !over) g_source_remove(timeout);
  return gNoted;
}

// While the button is down, tracking loops receive without waiting; this
// timer turns the desktop's loop for them and presents the shown menus.
void PumpTimer(EventLoopTimerRef timer, void*) {
  PresentWindows();
  TurnWithoutWaiting();
  if (!PointerButtonHeld() && !ev::Button() && !menus::GetShownMenu(0, nullptr, nullptr, nullptr)) {
    ev::RemoveEventLoopTimer(timer);
    gPump = 0;
  }
}

// The desktop's standard handling of the Quit command, when the program
// left it unhandled: the system's request to quit, ('aevt', 'quit').
OSStatus QuitCommand(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command, nullptr,
                            &command) != ev::kNoErr ||
      command.commandID != FourCC("quit"))
    return ev::kEventNotHandledErr;
  ev::EventRef quit = nullptr;
  if (ev::CreateEvent(FourCC("aevt"), FourCC("quit"), 0, &quit) != ev::kNoErr) return ev::kEventNotHandledErr;
  ev::PostEvent(quit, ev::kPriorityStandard);
  ev::ReleaseEvent(quit);
  return ev::kNoErr;
}
EventHandlerRef gQuitHandler = 0;

// The monitors as the window server's screens, the primary one first: its
// bounds, and its work area less the menu bar's height at the top of the
// main screen, where the model keeps its menu bar.
void MirrorScreens() {
  GdkDisplay* display = gdk_display_get_default();
  int count = gdk_display_get_n_monitors(display);
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  if (!primary && count > 0) primary = gdk_display_get_monitor(display, 0);
  std::vector<win::ScreenInfo> screens;
  auto add = [&](GdkMonitor* monitor) {
    GdkRectangle g, a;
    gdk_monitor_get_geometry(monitor, &g);
    gdk_monitor_get_workarea(monitor, &a);
    win::ScreenInfo s{Rect{int16_t(g.y), int16_t(g.x), int16_t(g.y + g.height), int16_t(g.x + g.width)},
                      Rect{int16_t(a.y), int16_t(a.x), int16_t(a.y + a.height), int16_t(a.x + a.width)}, 32};
    if (screens.empty()) s.available.top = std::max<int16_t>(s.available.top, int16_t(s.bounds.top + win::kMenuBarHeight));
    screens.push_back(s);
  };
  if (primary) add(primary);
  for (int i = 0; i < count; ++i)
    if (GdkMonitor* m = gdk_display_get_monitor(display, i); m && m != primary) add(m);
  if (screens.empty()) return;
  win::SetScreens(screens.data(), int(screens.size()));
  menus::SetMenuScreenBounds(screens[0].bounds);
  NoteInput();
}

void OnMonitorsChanged(GdkDisplay*, GdkMonitor*, gpointer) { MirrorScreens(); }

}  // namespace

void TurnWithoutWaiting() {
  for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

bool PointerButtonHeld() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return false;
  GdkModifierType mask = GdkModifierType(0);
  gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
  return mask & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK);
}

void NoteInput() { gNoted = true; }

void PumpWhileTracking() {
  if (!gPump) ev::InstallEventLoopTimer(kPumpInterval, kPumpInterval, PumpTimer, nullptr, &gPump);
}

bool Start() {
  if (gRunning) return true;
  // The program's name names its windows' class, as its desktop entry says.
  g_set_prgname(program::GetIdentity().name.c_str());
  // Every window is drawn with Cairo; none needs OpenGL. Without this, GDK
  // loads the GL libraries and their drivers as it opens the display, to
  // choose its visuals, and the first window waits for them. A setting
  // the user gave is kept.
  g_setenv("GDK_GL", "disable", FALSE);
  if (!gtk_init_check(nullptr, nullptr)) return false;
  // The system's dialogs change their parts at once, not over the next
  // frames. A part an animation reveals (the file chooser's location field,
  // which the first "/" typed brings out of its Recent view) is not realized
  // until the animation's first frame, and the keys typed before that frame
  // went to it unseen: they were lost, and the toolkit complained of each on
  // standard error. Our own windows are drawn by us and never animate.
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
  gRunning = true;
  MirrorScreens();
  GdkDisplay* display = gdk_display_get_default();
  g_signal_connect(display, "monitor-added", G_CALLBACK(OnMonitorsChanged), nullptr);
  g_signal_connect(display, "monitor-removed", G_CALLBACK(OnMonitorsChanged), nullptr);
  int pipe = ev::TerminationSignalDescriptor();
  if (pipe >= 0) gSignalWatch = g_unix_fd_add(pipe, G_IO_IN, OnTerminationPipe, nullptr);
  ev::SetEventSource(&WaitOnDesktop);
  // Installed before the program's handlers, so it runs after them.
  static const ev::EventTypeSpec kCommand[] = {{ev::kClassCommand, ev::kCommandProcess}};
  ev::InstallEventHandler(ev::GetApplicationTarget(), QuitCommand, 1, kCommand, nullptr, &gQuitHandler);
  StartClipboard();
  StartFrontWatch();
  StartFrontProcess();
  StartKeyboard();
  StartDisplayProfile();
  InstallFileChooser();
  InstallColourChooser();
  InstallPrinting();
  InstallFontChooser();
  StartDrags();
  return true;
}

void Stop() {
  if (!gRunning) return;
  StopClipboard();
  StopFrontWatch();
  StopFrontProcess();
  StopKeyboard();
  StopDisplayProfile();
  nav::SetBackend(nullptr, nullptr);
  cms::SetColorPickerBackend(nullptr);
  StopPrinting();
  txt::SetFontPanelBackend(nullptr);
  StopInput();
  StopDrags();
  StopHelpTag();
  CloseAllWindows();
  if (gQuitHandler) ev::RemoveEventHandler(gQuitHandler);
  gQuitHandler = 0;
  if (gPump) ev::RemoveEventLoopTimer(gPump);
  gPump = 0;
  if (gSignalWatch) g_source_remove(gSignalWatch);
  gSignalWatch = 0;
  TurnWithoutWaiting();
  gdk_display_flush(gdk_display_get_default());
  g_signal_handlers_disconnect_by_func(gdk_display_get_default(), reinterpret_cast<gpointer>(OnMonitorsChanged),
                                       nullptr);
  ev::SetEventSource(nullptr);
  win::ResetScreens();
  gRunning = false;
}

bool Running() { return gRunning; }

void SetDropProc(DropProc proc) { gDrop = proc; }
DropProcedure GetDropProc() { return gDrop; }

}  // namespace desk
