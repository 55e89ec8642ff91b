// The desktop's mouse, keyboard, input methods and drops into the event queue.
//
// Presses, releases, moves and wheel steps are posted at global points
// (ToGlobal), presses in a menu bar strip at the bar's. Keys are posted with
// the key codes of the event layer's key map, found from the key's place on
// the keyboard (the evdev code under X's), so a command key is the same key
// on every layout; a key already down in the same window is posted as a
// repeat. A window that goes away while a key is down (a dialog closed by
// Escape or Return) never hears its release, so a press in another window is
// a new press, not a repeat: menus and dialogs take only new presses. The modifier
// map: Control is the Command key, Alt the Option key, the logo (Super) key
// the Control key; Shift and Caps Lock are themselves.
//
// Text goes through the input method (GtkIMContext): what it commits, dead
// keys and composed characters included, is posted as key-downs, one a
// character in the application encoding; a character that encoding has no
// byte for (Japanese, Cyrillic ...) cannot travel in a key event and is
// posted as text input instead. Keys it leaves alone go on as they are,
// those with Command or Control as command keys. The editing and arrow keys
// bypass it.
//
// Drags and drops are desktop_drag.cpp's; a press tells it where a drag
// would start.
#include <map>

#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/gtk/desktop_internal.h"

namespace desk {
namespace {

GtkIMContext* gIM = nullptr;
std::map<uint16_t, GtkWidget*> gHeld;  // hardware codes of the keys down, and the window each went down in
uint16_t gFilteringCode = 0;      // the key the input method is filtering, while it does
bool gFilteringRepeat = false;
bool gInFilter = false;
GdkWindow* gClientWindow = nullptr;  // where the input method works

// evdev key codes to the key map's codes.
uint16_t MapKeyCode(uint16_t evdev) {
  static const struct {
    uint16_t evdev, code;
  } kMap[] = {
      {1, 53},   {2, 18},   {3, 19},   {4, 20},   {5, 21},   {6, 23},   {7, 22},   {8, 26},   {9, 28},
      {10, 25},  {11, 29},  {12, 27},  {13, 24},  {14, 51},  {15, 48},  {16, 12},  {17, 13},  {18, 14},
      {19, 15},  {20, 17},  {21, 16},  {22, 32},  {23, 34},  {24, 31},  {25, 35},  {26, 33},  {27, 30},
      {28, 36},  {29, 55},  {30, 0},   {31, 1},   {32, 2},   {33, 3},   {34, 5},   {35, 4},   {36, 38},
      {37, 40},  {38, 37},  {39, 41},  {40, 39},  {41, 50},  {42, 56},  {43, 42},  {44, 6},   {45, 7},
      {46, 8},   {47, 9},   {48, 11},  {49, 45},  {50, 46},  {51, 43},  {52, 47},  {53, 44},  {54, 56},
      {56, 58},  {57, 49},  {58, 57},  {59, 122}, {60, 120}, {61, 99},  {62, 118}, {63, 96},  {64, 97},
      {65, 98},  {66, 100}, {67, 101}, {68, 109}, {87, 103}, {88, 111}, {96, 76},  {97, 55},  {100, 58},
      {102, 115}, {103, 126}, {104, 116}, {105, 123}, {106, 124}, {107, 119}, {108, 125}, {109, 121},
      {111, 117}, {125, 59}, {126, 59},
  };
  for (const auto& m : kMap)
    if (m.evdev == evdev) return m.code;
  return 0x7F;  // no key of the map
}

bool IsModifierCode(uint16_t code) { return code >= ev::kKeyCodeCommand && code <= ev::kKeyCodeControl; }

uint32_t Modifiers(guint state) { return DesktopModifiers(state); }

// The character of the editing and moving keys; 0 for the others.
char SpecialChar(guint keyval) {
  switch (keyval) {
    case GDK_KEY_Return: return 13;
    case GDK_KEY_KP_Enter: return 3;
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: return 9;
    case GDK_KEY_BackSpace: return 8;
    case GDK_KEY_Escape: return 27;
    case GDK_KEY_Left: return 28;
    case GDK_KEY_Right: return 29;
    case GDK_KEY_Up: return 30;
    case GDK_KEY_Down: return 31;
    case GDK_KEY_Delete: return 127;
    case GDK_KEY_Home: return 1;
    case GDK_KEY_End: return 4;
    case GDK_KEY_Page_Up: return 11;
    case GDK_KEY_Page_Down: return 12;
    default: return 0;
  }
}

// One character (UTF-8) in the application encoding, or false.
bool ApplicationByte(const std::string& utf8, char* out) {
  std::string bytes;
  if (!enc::FromUTF8(utf8, enc::Encoding::kMacRoman, &bytes) || bytes.size() != 1) return false;
  *out = bytes[0];
  return true;
}

bool KeyvalByte(guint keyval, char* out) {
  gunichar u = gdk_keyval_to_unicode(keyval);
  if (!u) return false;
  char utf8[8] = {};
  g_unichar_to_utf8(u, utf8);
  return ApplicationByte(utf8, out);
}

// A key carries the desktop's stamp of the key event being handled (also
// while the input method commits text from it).
void PostKey(uint32_t kind, uint16_t code, char ch, uint32_t modifiers) {
  const guint32 stamp = gtk_get_current_event_time();
  const double at = stamp != GDK_CURRENT_TIME ? stamp / 1000.0 : -1;
  if (kind == ev::kRawKeyDown) ev::PostKeyDown(code, ch, modifiers, at);
  else if (kind == ev::kRawKeyRepeat) ev::PostKeyRepeat(code, ch, modifiers, at);
  else ev::PostKeyUp(code, ch, modifiers, at);
  NoteInput();
}

// Characters that Mac Roman holds arrive as keys; each run of the others
// as one text input event, in the order committed.
void OnCommit(GtkIMContext*, const gchar* text, gpointer) {
  uint32_t modifiers = ev::GetCurrentKeyModifiers();
  std::string others;
  auto postOthers = [&] {
    if (others.empty()) return;
    ev::PostUnicodeText(others, modifiers);
    others.clear();
    NoteInput();
  };
  for (const gchar* p = text; p && *p; p = g_utf8_next_char(p)) {
    std::string one(p, size_t(g_utf8_next_char(p) - p));
    char ch = 0;
    if (!ApplicationByte(one, &ch)) {
      others += one;
      continue;
    }
    postOthers();
    if (gInFilter) {
      PostKey(gFilteringRepeat ? ev::kRawKeyRepeat : ev::kRawKeyDown, gFilteringCode, ch, modifiers);
    } else {
      PostKey(ev::kRawKeyDown, 0x7F, ch, modifiers);
      PostKey(ev::kRawKeyUp, 0x7F, ch, modifiers);
    }
  }
  postOthers();
}

gboolean OnKeyPress(GtkWidget* top, GdkEventKey* event, gpointer) {
  uint16_t code = MapKeyCode(uint16_t(event->hardware_keycode - 8));
  uint32_t modifiers = Modifiers(event->state);
  auto [held, pressed] = gHeld.emplace(event->hardware_keycode, top);
  const bool repeat = !pressed && held->second == top;
  held->second = top;
  if (IsModifierCode(code)) {
    // The input method follows the modifiers too: its code entry ends when
    // Control and Shift go up.
    gtk_im_context_filter_keypress(gIM, event);
    ev::SetKeyState(code, true);
    NoteInput();
    return TRUE;
  }
  uint32_t kind = repeat ? ev::kRawKeyRepeat : ev::kRawKeyDown;
  char ch = SpecialChar(event->keyval);
  if (ch) {
    gtk_im_context_reset(gIM);
    PostKey(kind, code, ch, modifiers);
    return TRUE;
  }
  // The input method sees the key first: it may start a sequence of its own
  // (Control-Shift-U and a code), take a dead key, or commit text.
  if (GdkWindow* g = gtk_widget_get_window(top); g && g != gClientWindow) {
    gClientWindow = g;
    gtk_im_context_set_client_window(gIM, g);
    gtk_im_context_focus_in(gIM);
  }
  gInFilter = true;
  gFilteringCode = code;
  gFilteringRepeat = repeat;
  bool taken = gtk_im_context_filter_keypress(gIM, event);
  gInFilter = false;
  if (taken) return TRUE;
  if (modifiers & (ev::kCmdKey | ev::kControlKey)) {
    if (KeyvalByte(gdk_keyval_to_lower(event->keyval), &ch)) PostKey(kind, code, ch, modifiers);
    return TRUE;
  }
  if (KeyvalByte(event->keyval, &ch)) {
    PostKey(kind, code, ch, modifiers);
  } else if (gunichar u = gdk_keyval_to_unicode(event->keyval); u && !g_unichar_iscntrl(u)) {
    char utf8[8] = {};
    g_unichar_to_utf8(u, utf8);
    ev::PostUnicodeText(utf8, modifiers);
    NoteInput();
  }
  return TRUE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer) {
  gHeld.erase(event->hardware_keycode);
  uint16_t code = MapKeyCode(uint16_t(event->hardware_keycode - 8));
  if (IsModifierCode(code)) {
    gtk_im_context_filter_keypress(gIM, event);
    ev::SetKeyState(code, false);
    NoteInput();
    return TRUE;
  }
  gtk_im_context_filter_keypress(gIM, event);
  char ch = SpecialChar(event->keyval);
  if (!ch) KeyvalByte(event->keyval, &ch);
  PostKey(ev::kRawKeyUp, code, ch, Modifiers(event->state));
  return TRUE;
}

gboolean OnFocusIn(GtkWidget* top, GdkEvent*, gpointer) {
  gClientWindow = gtk_widget_get_window(top);
  gtk_im_context_set_client_window(gIM, gClientWindow);
  gtk_im_context_focus_in(gIM);
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer) {
  gtk_im_context_focus_out(gIM);
  gHeld.clear();
  for (uint16_t code = ev::kKeyCodeCommand; code <= ev::kKeyCodeControl; ++code) ev::SetKeyState(code, false);
  return FALSE;
}

// While a modal window is shown the toolkit hands it the presses, releases
// and moves meant for the program's other windows, their coordinates still
// measured in the window under the pointer. That window is the one to read
// them in: a press in its menu bar strip opens the menus, and the event
// layer refuses the others as it refuses any click outside a modal window.
GtkWidget* WindowUnder(GtkWidget* top, GdkEvent* event) {
  GtkWidget* widget = gtk_get_event_widget(event);
  GtkWidget* under = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  return under && gtk_widget_is_toplevel(under) && under != top &&
                 (WindowOfWidget(under) || StripHeight(under) || IsMenuWindow(under))
             ? under
             : top;
}

gboolean OnButtonPress(GtkWidget* top, GdkEventButton* event, gpointer) {
  if (event->type != GDK_BUTTON_PRESS) return TRUE;  // the event layer counts clicks itself
  if (event->button != 1 && event->button != 3) return TRUE;
  top = WindowUnder(top, reinterpret_cast<GdkEvent*>(event));
  WindowRef w = WindowOfWidget(top), under = 0, modal = win::GetModalWindow();
  if (InStrip(top, event->y)) {
    // The bar of a window behind is its own, not the front one's: a press
    // there brings the window to the front, whose menus the bar then holds.
    if (w && !modal && !ShowsLiveBar(top)) {
      win::SelectWindow(w);
      NoteInput();
      return TRUE;
    }
    BeginBarTracking(top);
  }
  Point where = ToGlobal(top, event->x, event->y);
  // The model's order follows the desktop's: the window clicked is the one
  // hit, unless a modal window holds the front.
  if (w && (!modal || modal == w) && win::FindWindow(where, &under) != win::kInMenuBar && under && under != w)
    win::BringToFront(w);
  NotePress(where, Modifiers(event->state));
  ev::PostMouseDown(where, Modifiers(event->state), event->button == 3 ? 2 : 1,
                    event->time ? event->time / 1000.0 : -1);
  PumpWhileTracking();
  NoteInput();
  return TRUE;
}

gboolean OnButtonRelease(GtkWidget* top, GdkEventButton* event, gpointer) {
  if (event->button != 1 && event->button != 3) return TRUE;
  top = WindowUnder(top, reinterpret_cast<GdkEvent*>(event));
  ev::PostMouseUp(ToGlobal(top, event->x, event->y), Modifiers(event->state));
  NoteInput();
  return TRUE;
}

gboolean OnMotion(GtkWidget* top, GdkEventMotion* event, gpointer) {
  top = WindowUnder(top, reinterpret_cast<GdkEvent*>(event));
  ev::PostMouseMoved(ToGlobal(top, event->x, event->y), Modifiers(event->state));
  NoteInput();
  return TRUE;
}

gboolean OnScroll(GtkWidget* top, GdkEventScroll* event, gpointer) {
  top = WindowUnder(top, reinterpret_cast<GdkEvent*>(event));
  uint16_t axis = 0;
  int32_t delta = 0;
  switch (event->direction) {
    case GDK_SCROLL_UP: delta = 1; break;
    case GDK_SCROLL_DOWN: delta = -1; break;
    case GDK_SCROLL_LEFT: axis = 1; delta = 1; break;
    case GDK_SCROLL_RIGHT: axis = 1; delta = -1; break;
    default: return TRUE;
  }
  ev::PostMouseWheel(ToGlobal(top, event->x, event->y), axis, delta, Modifiers(event->state));
  NoteInput();
  return TRUE;
}

}  // namespace

uint32_t DesktopModifiers(guint state) {
  uint32_t m = 0;
  if (state & GDK_CONTROL_MASK) m |= ev::kCmdKey;
  if (state & GDK_SHIFT_MASK) m |= ev::kShiftKey;
  if (state & GDK_LOCK_MASK) m |= ev::kAlphaLock;
  if (state & GDK_MOD1_MASK) m |= ev::kOptionKey;
  if (state & (GDK_SUPER_MASK | GDK_MOD4_MASK)) m |= ev::kControlKey;
  return m;
}

void ConnectMenuInput(GtkWidget* top) {
  gtk_widget_add_events(top, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(top, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
  g_signal_connect(top, "button-release-event", G_CALLBACK(OnButtonRelease), nullptr);
  g_signal_connect(top, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
}

void ConnectInput(GtkWidget* top) {
  if (!gIM) {
    gIM = gtk_im_multicontext_new();
    g_signal_connect(gIM, "commit", G_CALLBACK(OnCommit), nullptr);
  }
  gtk_widget_add_events(top, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                 GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                 GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(top, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
  g_signal_connect(top, "key-release-event", G_CALLBACK(OnKeyRelease), nullptr);
  g_signal_connect(top, "focus-in-event", G_CALLBACK(OnFocusIn), nullptr);
  g_signal_connect(top, "focus-out-event", G_CALLBACK(OnFocusOut), nullptr);
  g_signal_connect(top, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
  g_signal_connect(top, "button-release-event", G_CALLBACK(OnButtonRelease), nullptr);
  g_signal_connect(top, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
  g_signal_connect(top, "scroll-event", G_CALLBACK(OnScroll), nullptr);
  ConnectDrags(top);
}

void StopInput() {
  gHeld.clear();
  if (gIM) {
    gtk_im_context_set_client_window(gIM, nullptr);
    g_object_unref(gIM);
    gClientWindow = nullptr;
  }
  gIM = nullptr;
}

}  // namespace desk
