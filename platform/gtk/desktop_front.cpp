// Whether the program is in front: the desktop's keyboard focus in any of its
// windows.
//
// The program is in front while one of its top-levels holds the focus: its
// windows, the bar window, and the desktop's own dialogs it shows. When that
// changes, the application's activated or deactivated event is posted
// (ev::kAppActivated, ev::kAppDeactivated), and the program resumes or
// suspends. Focus going from one of the program's windows to another passes
// through a moment with none focused, so the state is looked at a short
// while after the last change: that moment posts nothing. A program starts
// in front.
#include "platform/events/events.h"
#include "platform/gtk/desktop.h"
#include "platform/gtk/desktop_internal.h"

namespace desk {
namespace {

constexpr guint kSettleMilliseconds = 150;
constexpr char kWatched[] = "desk-front-watched";  // object data of a watched top-level

bool gWatching = false;
bool gInFront = true;
guint gCheck = 0;

void OnActiveChanged(GObject*, GParamSpec*, gpointer);

void Watch(GtkWindow* window) {
  if (g_object_get_data(G_OBJECT(window), kWatched)) return;
  g_object_set_data(G_OBJECT(window), kWatched, GINT_TO_POINTER(1));
  g_signal_connect(window, "notify::is-active", G_CALLBACK(OnActiveChanged), nullptr);
}

// Whether a top-level of the process holds the focus. Top-levels that the
// program did not make itself (the desktop's dialogs) are watched from here on.
bool AnyActive() {
  bool active = false;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    Watch(GTK_WINDOW(l->data));
    if (gtk_window_is_active(GTK_WINDOW(l->data))) active = true;
  }
  g_list_free(all);
  return active;
}

gboolean Check(gpointer) {
  gCheck = 0;
  bool front = AnyActive();
  if (front == gInFront) return G_SOURCE_REMOVE;
  gInFront = front;
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(ev::kClassApplication, front ? ev::kAppActivated : ev::kAppDeactivated, 0, &e) == ev::kNoErr) {
    ev::PostEvent(e, ev::kPriorityStandard);
    ev::ReleaseEvent(e);
    NoteInput();
  }
  return G_SOURCE_REMOVE;
}

void OnActiveChanged(GObject*, GParamSpec*, gpointer) {
  if (!gWatching) return;
  if (gCheck) g_source_remove(gCheck);
  gCheck = g_timeout_add(kSettleMilliseconds, Check, nullptr);
}

}  // namespace

bool ProgramInFront() { return Running() && AnyActive(); }

bool PresentWindow(WindowRef window) {
  if (!Running()) return false;
  GtkWindow* native = NativeOf(window);
  if (!native) return false;
  gtk_window_present(native);
  NoteInput();
  return true;
}

void StartFrontWatch() {
  gWatching = true;
  gInFront = true;
}

void WatchFront(GtkWidget* top) { Watch(GTK_WINDOW(top)); }

void StopFrontWatch() {
  gWatching = false;
  if (gCheck) g_source_remove(gCheck);
  gCheck = 0;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    if (!g_object_get_data(G_OBJECT(l->data), kWatched)) continue;
    g_signal_handlers_disconnect_by_func(l->data, reinterpret_cast<gpointer>(OnActiveChanged), nullptr);
    g_object_set_data(G_OBJECT(l->data), kWatched, nullptr);
  }
  g_list_free(all);
}

}  // namespace desk
