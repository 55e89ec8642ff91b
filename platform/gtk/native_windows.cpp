// The window server's windows as native top-levels, and what they show.
//
// Every window of the server has one native top-level, made hidden when the
// window appears in the server's order and destroyed when it leaves it.
// Presenting mirrors the model onto them: title, visibility, place and size
// (the port's area lies exactly where the model puts it: global coordinates
// are the desktop's), stacking in the model's order, the active window
// raised with the keyboard focus, floating and utility windows transient for
// the front document, modal and alert windows modal to it.
//
// Content is the window's port image. Each presentation compares the image
// with the one last shown and redraws only the rows that changed; an expose
// paints from the image, never asking the program to draw. At a device
// scale of 2 the port is made twice as dense (SetWindowBackingScale) and its
// pixels go one to one to the screen's.
//
// A document window has a strip of the menu bar's height above its content,
// where the model keeps its title bar; it shows the menu bar as the menu
// layer draws it. While menus are tracked from a strip, the shown menus are
// popups placed below that strip's titles. With no document window shown a
// window of the bar alone is shown at the top left of the main screen.
//
// A window with a toolbar band (win::SetWindowToolbarBand) shows the band's
// port between the strip and the content, where the model keeps it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/drag/drag.h"
#include "platform/events/input.h"
#include "platform/gtk/desktop_internal.h"
#include "platform/menus/menu_defs.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/program/identity.h"

namespace desk {
namespace {

// What was last shown of one image: its bytes, to find the rows that changed.
struct Shown {
  std::vector<unsigned char> pixels;
  int width = 0, height = 0, stride = 0;
};

struct Native {
  GtkWidget* top = nullptr;
  GtkWidget* area = nullptr;
  int strip = 0;          // menu bar strip height
  int band = 0;           // toolbar band height, below the strip
  Shown bandShown;
  Rect bounds{0, 0, 0, 0};  // the port's area on the desktop, as last agreed with the model
  // Until the desktop reports the place last asked for (or a moment passed),
  // its reports are of earlier requests, not the user's doing.
  bool awaiting = false;
  gint64 askedAt = 0;
  // A report that came while awaiting, and the timer that takes it once the
  // moment has passed: a window manager that holds a window to the screen
  // never reports the size asked for, and its one report must not be lost.
  Rect reported{0, 0, 0, 0};
  guint settle = 0;
  bool visible = false;
  std::string title;
  WindowRef parent = 0;   // what it is transient for
  Shown content;
  Rect hilite{0, 0, 0, 0};  // the bounds of the drag hilite last shown over the content
  bool barStale = true;
  // The menu bar as it last stood while this window was the front document
  // window: its strip shows that bar while another window is in front.
  gfx::Port ownBar{};
};

struct Popup {
  MenuRef menu = 0;
  Rect rect{0, 0, 0, 0};
  GtkWidget* top = nullptr;
  gfx::Port port{};
  Shown shown;
};

std::map<WindowRef, Native>& Natives() {
  static std::map<WindowRef, Native> natives;
  return natives;
}
Native gBarWindow;                 // the bar alone, top is null until first needed
std::vector<Popup> gPopups;
gfx::Port gBarPort{};              // the menu bar as the menu layer draws it
std::string gBarState;             // what it was drawn from
GtkWidget* gTrackingStrip = nullptr;  // the top-level menus are tracked from
std::string gOrder;                // the stacking last applied
WindowRef gActive = 0;
ev::CursorState gCursor{false, -1};

Native* NativeRecord(GtkWidget* top) {
  if (top && top == gBarWindow.top) return &gBarWindow;
  for (auto& [ref, n] : Natives())
    if (n.top == top) return &n;
  return nullptr;
}

bool Same(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

int Scale(WindowRef w) { return std::max(1, win::GetWindowBackingScale(w)); }

// What lies above the port: the strip and the band.
int Above(const Native* n) { return n->strip + n->band; }

int BandHeightOf(WindowRef w) {
  WindowRef band = win::GetWindowToolbarBand(w);
  if (!band) return 0;
  Rect r = win::GetWindowPortBounds(band);
  return r.bottom - r.top;
}

int16_t BarTop() { return menus::GetMenuScreenBounds().top; }

// How far the strip menus are tracked from stands from the bar's own place:
// the shown menus are placed in the bar's coordinates, and the menu layer
// keeps them on the screen as it stands from there.
Point StripShift() {
  int x = 0, y = 0;
  if (GdkWindow* g = gTrackingStrip ? gtk_widget_get_window(gTrackingStrip) : nullptr) gdk_window_get_origin(g, &x, &y);
  else y = BarTop();
  return Point{int16_t(y - BarTop()), int16_t(x)};
}

// Menus are tracked from the strip of this window (none: the bar's own place).
void TrackFrom(GtkWidget* strip) {
  gTrackingStrip = strip;
  menus::SetMenuScreenShift(StripShift());
}

// --- drawing -------------------------------------------------------------------------

// A dense port's image carries its device scale, so it paints in points and
// its pixels meet the screen's one to one.
void PaintImage(cairo_t* cr, cairo_surface_t* image, double x, double y) {
  if (!image) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

gfx::Port StripBar(WindowRef w, const Native* n);

// A drag's hilite over the window's content, in points as the port draws.
void PaintDragHilite(cairo_t* cr, WindowRef w, int top) {
  gfx::OwnedRgn frame = gfx::NewOwnedRgn();
  if (!drag::GetShownDragHilite(w, frame.Get())) return;
  constexpr int kMaxRects = 64;
  Rect rects[kMaxRects];
  const int count = std::min(gfx::GetRegionRects(frame.Get(), rects, kMaxRects), kMaxRects);
  cairo_save(cr);
  cairo_translate(cr, 0, top);
  for (int i = 0; i < count; ++i)
    cairo_rectangle(cr, rects[i].left, rects[i].top, rects[i].right - rects[i].left, rects[i].bottom - rects[i].top);
  cairo_set_source_rgb(cr, ((drag::kDragHiliteRGB >> 16) & 0xFF) / 255.0, ((drag::kDragHiliteRGB >> 8) & 0xFF) / 255.0,
                       (drag::kDragHiliteRGB & 0xFF) / 255.0);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Redraws where the drag hilite was and where it is now, when it changed.
void PresentDragHilite(WindowRef w, Native* n) {
  gfx::OwnedRgn frame = gfx::NewOwnedRgn();
  drag::GetShownDragHilite(w, frame.Get());
  const Rect now = gfx::GetRegionBounds(frame.Get());
  if (Same(now, n->hilite) || !n->area) return;
  for (const Rect& r : {n->hilite, now})
    if (r.bottom > r.top && r.right > r.left)
      gtk_widget_queue_draw_area(n->area, r.left, Above(n) + r.top, r.right - r.left, r.bottom - r.top);
  n->hilite = now;
}

gboolean DrawWindow(GtkWidget* area, cairo_t* cr, gpointer) {
  GtkWidget* top = gtk_widget_get_toplevel(area);
  Native* n = NativeRecord(top);
  if (!n) return FALSE;
  WindowRef w = WindowOfWidget(top);
  if (n->strip && gBarPort) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(area), n->strip);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PaintImage(cr, gfx::GetPortSurface(StripBar(w, n)), 0, 0);
    cairo_restore(cr);
  }
  if (w && win::IsValidWindow(w)) {
    if (WindowRef band = n->band ? win::GetWindowToolbarBand(w) : 0)
      PaintImage(cr, gfx::GetPortSurface(win::GetWindowPort(band)), 0, n->strip);
    PaintImage(cr, gfx::GetPortSurface(win::GetWindowPort(w)), 0, Above(n));
    PaintDragHilite(cr, w, Above(n));
  }
  return TRUE;
}

gboolean DrawPopup(GtkWidget* area, cairo_t* cr, gpointer) {
  GtkWidget* top = gtk_widget_get_toplevel(area);
  for (Popup& p : gPopups)
    if (p.top == top && gfx::IsPort(p.port)) PaintImage(cr, gfx::GetPortSurface(p.port), 0, 0);
  return TRUE;
}

// Compares the image with what was shown; answers the first and last rows
// that differ (first > last when none did) and remembers the image.
void ChangedRows(cairo_surface_t* image, Shown* shown, int* first, int* last) {
  *first = 1;
  *last = 0;
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return;
  cairo_surface_flush(image);
  int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (!data) return;
  if (w != shown->width || h != shown->height || stride != shown->stride) {
    shown->width = w;
    shown->height = h;
    shown->stride = stride;
    shown->pixels.assign(data, data + size_t(stride) * h);
    *first = 0;
    *last = h - 1;
    return;
  }
  for (int y = 0; y < h; ++y) {
    if (std::memcmp(data + size_t(y) * stride, shown->pixels.data() + size_t(y) * stride, size_t(stride)) == 0)
      continue;
    if (*first > *last) *first = y;
    *last = y;
  }
  if (*first <= *last)
    std::memcpy(shown->pixels.data() + size_t(*first) * stride, data + size_t(*first) * stride,
                size_t(*last - *first + 1) * stride);
}

void PresentChangedRows(GtkWidget* area, cairo_surface_t* image, Shown* shown, int top, int scale) {
  int first = 0, last = 0;
  ChangedRows(image, shown, &first, &last);
  if (first > last || !area) return;
  int y0 = first / scale, y1 = (last + scale) / scale;
  gtk_widget_queue_draw_area(area, 0, top + y0, gtk_widget_get_allocated_width(area), y1 - y0);
}

// --- the menu bar --------------------------------------------------------------------

uint16_t TrackedTitle() {
  MenuRef outer = 0;
  if (!gTrackingStrip || !menus::GetShownMenu(0, &outer, nullptr, nullptr)) return 0;
  for (uint16_t i = 1; i <= menus::CountMenuBarMenus(); ++i)
    if (menus::GetMenuBarMenu(i) == outer) return i;
  return 0;
}

int BarWidth() {
  uint16_t count = menus::CountMenuBarMenus();
  return count ? menus::GetMenuTitleRect(count).right + 10 : 200;
}

// The window whose menus the bar holds: the front document window (a
// modal window in front of it leaves it the owner).
WindowRef BarOwner() {
  int guard = 4096;
  for (WindowRef w = win::FrontNonFloatingWindow(); w && guard-- > 0; w = win::GetNextWindow(w)) {
    auto it = Natives().find(w);
    if (it != Natives().end() && it->second.strip && win::IsWindowVisible(w)) return w;
  }
  return 0;
}

// Keeps a copy of the bar as the owner's own.
void KeepOwnBar(Native* n, int scale) {
  cairo_surface_t* from = gfx::GetPortSurface(gBarPort);
  if (!from) return;
  cairo_surface_t* to = gfx::IsPort(n->ownBar) ? gfx::GetPortSurface(n->ownBar) : nullptr;
  if (!to || cairo_image_surface_get_width(to) != cairo_image_surface_get_width(from) ||
      cairo_image_surface_get_height(to) != cairo_image_surface_get_height(from)) {
    if (gfx::IsPort(n->ownBar)) gfx::DisposePort(n->ownBar);
    const Rect bar = gfx::GetPortBounds(gBarPort);
    n->ownBar = gfx::NewPort(bar.right - bar.left, bar.bottom - bar.top);
    if (!n->ownBar) return;
    gfx::SetPortBackingScale(n->ownBar, scale);
    if (!(to = gfx::GetPortSurface(n->ownBar))) return;
  }
  cairo_surface_flush(from);
  cairo_t* cr = cairo_create(to);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(to);
}

// The bar a window's strip shows: the live one in the owner's, its own
// kept one in the others' (the live one until it has kept one).
gfx::Port StripBar(WindowRef w, const Native* n) {
  return w != BarOwner() && gfx::IsPort(n->ownBar) ? n->ownBar : gBarPort;
}

// Redraws the bar when its titles, their states or the open title changed.
void UpdateBar() {
  uint16_t hilited = TrackedTitle();
  std::string state = std::to_string(hilited);
  for (uint16_t i = 1; i <= menus::CountMenuBarMenus(); ++i) {
    MenuRef m = menus::GetMenuBarMenu(i);
    state += '|' + menus::GetMenuTitle(m) + (menus::IsMenuItemEnabled(m, 0) ? '+' : '-');
  }
  Rect screen = menus::GetMenuScreenBounds();
  int width = std::max(BarWidth(), screen.right - screen.left);
  // The bar is as dense as the densest window showing it.
  int scale = 1;
  for (auto& [ref, n] : Natives())
    if (n.strip && n.top) scale = std::max(scale, std::min(2, gtk_widget_get_scale_factor(n.top)));
  state += '@' + std::to_string(scale);
  if (state == gBarState && gBarPort) return;
  gBarState = state;
  if (!gBarPort || gfx::GetPortBounds(gBarPort).right != width) {
    if (gBarPort) gfx::DisposePort(gBarPort);
    gBarPort = gfx::NewPort(width, win::GetMBarHeight());
  }
  if (!gBarPort) return;
  gfx::SetPortBackingScale(gBarPort, scale);
  gfx::SetPortOrigin(gBarPort, 0, BarTop());
  menus::DrawMenuBar(gBarPort, hilited);
  if (WindowRef owner = BarOwner()) KeepOwnBar(&Natives()[owner], scale);
  for (auto& [ref, n] : Natives())
    if (n.strip && n.area) gtk_widget_queue_draw_area(n.area, 0, 0, gtk_widget_get_allocated_width(n.area), n.strip);
  if (gBarWindow.area) gtk_widget_queue_draw(gBarWindow.area);
}

// --- native top-levels ---------------------------------------------------------------

gboolean OnConfigure(GtkWidget* top, GdkEventConfigure*, gpointer);
void TakeReport(WindowRef w, Native* n, Rect now);
gboolean SettleReport(gpointer data);
gboolean OnDelete(GtkWidget* top, GdkEvent*, gpointer);
gboolean OnFocusIn(GtkWidget* top, GdkEvent*, gpointer);

bool IsDocument(WindowRef w) {
  return win::GetWindowClass(w) == win::kDocumentWindowClass && !(win::GetWindowAttributes(w) & win::kAttrNoTitleBar);
}
bool IsFloating(win::WindowClass c) { return c == win::kFloatingWindowClass || c == win::kUtilityWindowClass; }
bool IsModal(win::WindowClass c) {
  return c == win::kAlertWindowClass || c == win::kMovableAlertWindowClass || c == win::kModalWindowClass ||
         c == win::kMovableModalWindowClass;
}

GtkWidget* MakeTopLevel(GdkWindowTypeHint hint, bool decorated) {
  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_type_hint(GTK_WINDOW(top), hint);
  gtk_window_set_decorated(GTK_WINDOW(top), decorated);
  gtk_window_set_gravity(GTK_WINDOW(top), GDK_GRAVITY_STATIC);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(top), area);
  g_signal_connect(area, "draw", G_CALLBACK(DrawWindow), nullptr);
  g_signal_connect(top, "configure-event", G_CALLBACK(OnConfigure), nullptr);
  g_signal_connect(top, "delete-event", G_CALLBACK(OnDelete), nullptr);
  g_signal_connect(top, "focus-in-event", G_CALLBACK(OnFocusIn), nullptr);
  ConnectInput(top);
  WatchFront(top);
  gtk_widget_show(area);
  return top;
}

void MakeNative(WindowRef w, Native* n) {
  win::WindowClass c = win::GetWindowClass(w);
  uint32_t attributes = win::GetWindowAttributes(w);
  GdkWindowTypeHint hint = GDK_WINDOW_TYPE_HINT_NORMAL;
  bool decorated = true;
  if (IsFloating(c)) hint = GDK_WINDOW_TYPE_HINT_UTILITY;
  else if (IsModal(c)) hint = GDK_WINDOW_TYPE_HINT_DIALOG;
  else if (c == win::kPlainWindowClass || c == win::kToolbarWindowClass || (attributes & win::kAttrNoTitleBar))
    decorated = false;
  n->strip = IsDocument(w) ? win::GetMBarHeight() : 0;
  n->top = MakeTopLevel(hint, decorated);
  n->area = gtk_bin_get_child(GTK_BIN(n->top));
  gtk_window_set_resizable(GTK_WINDOW(n->top), (attributes & win::kAttrResizable) != 0);
  if (IsModal(c)) gtk_window_set_modal(GTK_WINDOW(n->top), TRUE);
  if (!decorated || IsFloating(c)) gtk_window_set_skip_taskbar_hint(GTK_WINDOW(n->top), TRUE);
  gtk_window_set_focus_on_map(GTK_WINDOW(n->top), !IsFloating(c));
}

void Destroy(Native* n) {
  if (gfx::IsPort(n->ownBar)) gfx::DisposePort(n->ownBar);
  n->ownBar = gfx::Port{};
  if (n->settle) g_source_remove(n->settle);
  n->settle = 0;
  if (n->top) gtk_widget_destroy(n->top);
  n->top = n->area = nullptr;
}

// Puts the native window where the model has the port, strip above it. A
// window with a strip is at least as wide as the menu bar, as a desktop
// holds a window to its least size; the model is told at once.
void PlaceNative(WindowRef w, Native* n) {
  Rect port = win::GetWindowPortBounds(w);
  if (n->strip && port.right - port.left < BarWidth() && (win::GetWindowAttributes(w) & win::kAttrResizable)) {
    port.right = int16_t(port.left + BarWidth());
    win::SetWindowBounds(w, win::kContentRgn, port);
    port = win::GetWindowPortBounds(w);
  }
  int band = BandHeightOf(w);
  if (Same(port, n->bounds) && n->visible && band == n->band) return;
  // Moved only when the model moved it: a change of size alone (a window
  // held to its least width after the desktop sized it) keeps the place
  // the desktop has, which is newer than the model's when the user moved
  // the window before the program took in the size.
  const bool move = !n->visible || port.left != n->bounds.left || port.top != n->bounds.top || band != n->band;
  n->bounds = port;
  n->band = band;
  n->bandShown = Shown{};
  n->awaiting = true;
  n->askedAt = g_get_monotonic_time();
  int width = std::max(1, port.right - port.left), height = std::max(1, port.bottom - port.top);
  gtk_widget_set_size_request(n->area, width, height + Above(n));
  if (gtk_window_get_resizable(GTK_WINDOW(n->top))) gtk_widget_set_size_request(n->area, 1, 1 + Above(n));
  gtk_window_resize(GTK_WINDOW(n->top), width, height + Above(n));
  if (move) gtk_window_move(GTK_WINDOW(n->top), port.left, port.top - Above(n));
  gtk_widget_queue_draw(n->area);
}

WindowRef FrontDocument() {
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w))
    if (win::IsWindowVisible(w) && win::GetWindowClass(w) == win::kDocumentWindowClass) return w;
  return 0;
}

void MirrorParent(WindowRef w, Native* n) {
  win::WindowClass c = win::GetWindowClass(w);
  if (!IsFloating(c) && !IsModal(c)) return;
  WindowRef parent = FrontDocument();
  if (parent == n->parent) return;
  GtkWindow* p = parent ? NativeOf(parent) : nullptr;
  if (parent && !p) return;  // its native is made later in this presentation; the next one links them
  n->parent = parent;
  gtk_window_set_transient_for(GTK_WINDOW(n->top), p);
}

void MirrorScale(WindowRef w, Native* n) {
  int scale = gtk_widget_get_scale_factor(n->top);
  scale = scale >= 2 ? 2 : 1;
  if (scale != win::GetWindowBackingScale(w)) win::SetWindowBackingScale(w, scale);
  WindowRef band = win::GetWindowToolbarBand(w);
  if (band && scale != win::GetWindowBackingScale(band)) win::SetWindowBackingScale(band, scale);
}

void MirrorWindow(WindowRef w, Native* n) {
  if (!n->top) MakeNative(w, n);
  std::string title = win::GetWindowTitle(w);
  if (title.empty()) title = program::GetIdentity().name;
  if (win::IsWindowModified(w)) title = "*" + title;
  if (title != n->title || !gtk_window_get_title(GTK_WINDOW(n->top))) {
    n->title = title;
    gtk_window_set_title(GTK_WINDOW(n->top), title.c_str());
  }
  MirrorParent(w, n);
  bool visible = win::IsWindowVisible(w);
  if (visible) {
    PlaceNative(w, n);
    MirrorScale(w, n);
  }
  if (visible != n->visible) {
    n->visible = visible;
    if (visible)
      gtk_widget_show(n->top);
    else
      gtk_widget_hide(n->top);
  }
  if (visible) {
    if (WindowRef band = n->band ? win::GetWindowToolbarBand(w) : 0)
      PresentChangedRows(n->area, gfx::GetPortSurface(win::GetWindowPort(band)), &n->bandShown, n->strip, Scale(band));
    PresentChangedRows(n->area, gfx::GetPortSurface(win::GetWindowPort(w)), &n->content, Above(n), Scale(w));
    PresentDragHilite(w, n);
  }
}

// Stacks the shown windows in the model's order and gives the active one
// the keyboard focus.
void MirrorOrder() {
  std::vector<WindowRef> order;
  std::string key;
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) {
    if (!win::IsWindowVisible(w)) continue;
    order.push_back(w);
    key += std::to_string(w) + ',';
  }
  WindowRef active = win::GetActiveWindow();
  if (key != gOrder) {
    gOrder = key;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      GtkWindow* n = NativeOf(*it);
      GdkWindow* g = n ? gtk_widget_get_window(GTK_WIDGET(n)) : nullptr;
      if (g) gdk_window_raise(g);
    }
  }
  if (active != gActive) {
    gActive = active;
    if (GtkWindow* n = active ? NativeOf(active) : nullptr) gtk_window_present(n);
  }
}

void MirrorBarWindow() {
  bool wanted = menus::CountMenuBarMenus() > 0;
  for (auto& [ref, n] : Natives())
    if (n.visible && n.strip) wanted = false;
  if (wanted && !gBarWindow.top) {
    gBarWindow.strip = win::GetMBarHeight();
    gBarWindow.top = MakeTopLevel(GDK_WINDOW_TYPE_HINT_NORMAL, true);
    gBarWindow.area = gtk_bin_get_child(GTK_BIN(gBarWindow.top));
    gtk_window_set_resizable(GTK_WINDOW(gBarWindow.top), FALSE);
    gtk_window_set_title(GTK_WINDOW(gBarWindow.top), program::GetIdentity().name.c_str());
  }
  if (!gBarWindow.top) return;
  if (wanted) {
    Rect a = win::GetAvailableWindowPositioningBounds(win::GetMainScreen());
    gtk_widget_set_size_request(gBarWindow.area, BarWidth(), gBarWindow.strip);
    if (!gBarWindow.visible) gtk_window_move(GTK_WINDOW(gBarWindow.top), a.left, a.top - gBarWindow.strip);
  }
  if (wanted != gBarWindow.visible) {
    gBarWindow.visible = wanted;
    if (wanted)
      gtk_widget_show(gBarWindow.top);
    else
      gtk_widget_hide(gBarWindow.top);
  }
}

// --- shown menus -----------------------------------------------------------------------

GdkWindow* gGrabbed = nullptr;  // the strip's window that holds the pointer and keys for open menus

// While menus are shown from a strip, its window takes every press, move
// and key, wherever the pointer is: a menu a click left open follows the
// mouse with the button up, and a press outside the program closes it, as
// the desktop's own menus do.
void GrabForMenus(GtkWidget* strip) {
  GdkWindow* want = strip ? gtk_widget_get_window(strip) : nullptr;
  if (want == gGrabbed) return;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  if (gGrabbed && seat) gdk_seat_ungrab(seat);
  gGrabbed = nullptr;
  if (want && seat &&
      gdk_seat_grab(seat, want, GDK_SEAT_CAPABILITY_ALL, FALSE, nullptr, nullptr, nullptr, nullptr) ==
          GDK_GRAB_SUCCESS)
    gGrabbed = want;
}

bool PressQueued() {
  static const ev::EventTypeSpec kPress[] = {{ev::kClassMouse, ev::kMouseDown}};
  return ev::FindQueuedEvent(1, kPress) != nullptr;
}

void MirrorPopups() {
  const Point shift = StripShift();
  const int dx = shift.h, dy = shift.v;
  size_t count = 0;
  MenuRef menu = 0;
  Rect rect{};
  gfx::Port port{};
  while (menus::GetShownMenu(uint16_t(count), &menu, &rect, &port)) {
    if (count == gPopups.size()) gPopups.emplace_back();
    Popup& p = gPopups[count];
    if (p.top && (p.menu != menu || !Same(p.rect, rect))) {
      gtk_widget_destroy(p.top);
      p = Popup();
    }
    p.port = port;
    if (!p.top) {
      p.menu = menu;
      p.rect = rect;
      p.top = gtk_window_new(GTK_WINDOW_POPUP);
      gtk_window_set_type_hint(GTK_WINDOW(p.top), GDK_WINDOW_TYPE_HINT_DROPDOWN_MENU);
      // Named after its menu: an untitled window takes the program's name on
      // the desktop, so a menu still closing would pass for an alert there.
      std::string title = menus::GetMenuTitle(menu);
      gtk_window_set_title(GTK_WINDOW(p.top), title.empty() ? "menu" : (title + " menu").c_str());
      GtkWidget* area = gtk_drawing_area_new();
      gtk_container_add(GTK_CONTAINER(p.top), area);
      g_signal_connect(area, "draw", G_CALLBACK(DrawPopup), nullptr);
      gtk_widget_set_size_request(area, rect.right - rect.left, rect.bottom - rect.top);
      // A click may leave a pop-up open: the next press lands on its window.
      ConnectMenuInput(p.top);
      gtk_window_move(GTK_WINDOW(p.top), rect.left + dx, rect.top + dy);
      gtk_widget_show_all(p.top);
    }
    PresentChangedRows(gtk_bin_get_child(GTK_BIN(p.top)), gfx::GetPortSurface(port), &p.shown, 0, 1);
    ++count;
  }
  while (gPopups.size() > count) {
    if (gPopups.back().top) gtk_widget_destroy(gPopups.back().top);
    gPopups.pop_back();
  }
  GrabForMenus(count > 0 ? gTrackingStrip : nullptr);
  // Tracking from the strip is over once no menu is shown and the press that
  // began it was taken and let go. A press still queued has not opened its
  // menu yet: ending then would place that menu and read the mouse as if no
  // strip were tracked, away from where the bar's titles are.
  if (count == 0 && gTrackingStrip && !ev::Button() && !PressQueued()) TrackFrom(nullptr);
}

// --- the cursor ------------------------------------------------------------------------

void MirrorCursor() {
  ev::CursorState c = ev::GetCursorState();
  if (c.fromResource == gCursor.fromResource && c.number == gCursor.number) return;
  gCursor = c;
  const char* name = "default";
  if (!c.fromResource) {
    switch (c.number) {
      case ev::kThemeIBeamCursor: name = "text"; break;
      case ev::kThemeCrossCursor: name = "crosshair"; break;
      case ev::kThemeWatchCursor: name = "wait"; break;
      default: break;
    }
  }
  GdkCursor* cursor = gdk_cursor_new_from_name(gdk_display_get_default(), name);
  for (auto& [ref, n] : Natives())
    if (GdkWindow* g = n.top ? gtk_widget_get_window(n.top) : nullptr) gdk_window_set_cursor(g, cursor);
  if (cursor) g_object_unref(cursor);
}

// --- the desktop into the model -------------------------------------------------------------

gboolean OnConfigure(GtkWidget* top, GdkEventConfigure* event, gpointer) {
  Native* n = NativeRecord(top);
  WindowRef w = WindowOfWidget(top);
  if (!n || !w || !n->visible) return FALSE;
  int x = 0, y = 0;
  if (GdkWindow* g = gtk_widget_get_window(top)) gdk_window_get_origin(g, &x, &y);
  Rect now{int16_t(y + Above(n)), int16_t(x), int16_t(y + event->height), int16_t(x + event->width)};
  constexpr gint64 kPatience = 500000;  // microseconds
  if (Same(now, n->bounds)) {
    n->awaiting = false;
    return FALSE;
  }
  if (n->awaiting && g_get_monotonic_time() - n->askedAt < kPatience) {
    n->reported = now;
    if (!n->settle) n->settle = g_timeout_add(kPatience / 1000 + 20, SettleReport, GUINT_TO_POINTER(w));
    return FALSE;
  }
  TakeReport(w, n, now);
  return FALSE;
}

// The desktop's place for the window becomes the model's.
void TakeReport(WindowRef w, Native* n, Rect now) {
  n->awaiting = false;
  n->bounds = now;
  if (!Same(now, win::GetWindowPortBounds(w))) {
    win::SetWindowBounds(w, win::kContentRgn, now);
    NoteInput();
  }
}

// The last report held back while awaiting, taken when no later report
// agreed with what was asked.
gboolean SettleReport(gpointer data) {
  WindowRef w = GPOINTER_TO_UINT(data);
  auto it = Natives().find(w);
  if (it == Natives().end()) return G_SOURCE_REMOVE;
  Native* n = &it->second;
  n->settle = 0;
  if (n->awaiting && n->visible) TakeReport(w, n, n->reported);
  return G_SOURCE_REMOVE;
}

gboolean OnDelete(GtkWidget* top, GdkEvent*, gpointer) {
  WindowRef w = WindowOfWidget(top);
  ev::EventRef e = nullptr;
  if (w && (win::GetWindowAttributes(w) & win::kAttrCloseBox)) {
    ev::CreateEvent(ev::kClassWindow, ev::kWindowClose, 0, &e);
    ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, w);
  } else if (!w && top == gBarWindow.top) {
    // Closing the bar's own window asks the program to quit, as the
    // system's quit request does.
    ev::CreateEvent(FourCC("aevt"), FourCC("quit"), 0, &e);
  }
  if (e) {
    ev::PostEvent(e, ev::kPriorityStandard);
    ev::ReleaseEvent(e);
    NoteInput();
  }
  return TRUE;  // the model decides whether the window goes
}

gboolean OnFocusIn(GtkWidget* top, GdkEvent*, gpointer) {
  WindowRef w = WindowOfWidget(top);
  if (!w || !win::IsWindowVisible(w)) return FALSE;
  WindowRef modal = win::GetModalWindow();
  if (modal && modal != w) {
    if (GtkWindow* m = NativeOf(modal)) gtk_window_present(m);
    return FALSE;
  }
  win::WindowClass c = win::GetWindowClass(w);
  if (!IsFloating(c) && c != win::kToolbarWindowClass && win::GetActiveWindow() != w) {
    win::SelectWindow(w);
    gActive = w;
    NoteInput();
  }
  return FALSE;
}

}  // namespace

void PresentWindows() {
  PublishClipboard();
  auto& natives = Natives();
  for (auto it = natives.begin(); it != natives.end();) {
    if (win::IsValidWindow(it->first)) {
      ++it;
      continue;
    }
    Destroy(&it->second);
    it = natives.erase(it);
  }
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) MirrorWindow(w, &natives[w]);
  MirrorOrder();
  UpdateBar();
  MirrorBarWindow();
  MirrorPopups();
  MirrorHelpTag();
  MirrorCursor();
  gdk_display_flush(gdk_display_get_default());
}

namespace {
std::vector<GtkDialog*>& SystemDialogs() {
  static std::vector<GtkDialog*> dialogs;
  return dialogs;
}
}  // namespace

gint RunSystemDialog(GtkWidget* dialog) {
  // What the program changed before the dialog (a menu just chosen from
  // closes) is on the screen before the dialog's own loop takes over.
  PresentWindows();
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  SystemDialogs().push_back(GTK_DIALOG(dialog));
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  SystemDialogs().pop_back();
  // Answered, the dialog leaves the screen at once, not when the program is
  // next idle: what it asked for (a print job, a long import) runs first.
  gtk_widget_hide(dialog);
  gdk_display_flush(gtk_widget_get_display(dialog));
  return response;
}

void CancelSystemDialogs() {
  for (GtkDialog* dialog : SystemDialogs()) gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
}

void CloseAllWindows() {
  for (auto& [ref, n] : Natives()) Destroy(&n);
  Natives().clear();
  Destroy(&gBarWindow);
  gBarWindow = Native();
  for (Popup& p : gPopups)
    if (p.top) gtk_widget_destroy(p.top);
  gPopups.clear();
  GrabForMenus(nullptr);
  if (gBarPort) gfx::DisposePort(gBarPort);
  gBarPort = gfx::Port{};
  gBarState.clear();
  gOrder.clear();
  gActive = 0;
  TrackFrom(nullptr);
  gCursor = ev::CursorState{false, -1};
}

WindowRef WindowOfWidget(GtkWidget* top) {
  for (auto& [ref, n] : Natives())
    if (n.top == top) return ref;
  return 0;
}

int StripHeight(GtkWidget* top) {
  Native* n = NativeRecord(top);
  return n ? n->strip : 0;
}

GtkWindow* NativeOf(WindowRef w) {
  auto it = Natives().find(w);
  return it != Natives().end() && it->second.top ? GTK_WINDOW(it->second.top) : nullptr;
}

GtkWindow* DialogParent() {
  WindowRef w = win::FrontNonFloatingWindow();
  if (GtkWindow* n = w ? NativeOf(w) : nullptr) return n;
  for (auto& [ref, n] : Natives())
    if (n.visible) return GTK_WINDOW(n.top);
  return gBarWindow.visible ? GTK_WINDOW(gBarWindow.top) : nullptr;
}

bool InStrip(GtkWidget* top, double y) {
  Native* n = NativeRecord(top);
  return n && n->strip && y >= 0 && y < n->strip;
}

void BeginBarTracking(GtkWidget* top) { TrackFrom(top); }

bool ShowsLiveBar(GtkWidget* top) {
  WindowRef w = WindowOfWidget(top);
  return !w || w == BarOwner();
}

bool IsMenuWindow(GtkWidget* top) {
  for (const Popup& p : gPopups)
    if (p.top && p.top == top) return true;
  return false;
}

Point ToGlobal(GtkWidget* top, double x, double y) {
  auto clamp = [](double v) { return int16_t(std::max(-32768.0, std::min(32767.0, std::floor(v)))); };
  // A shown menu's own window stands at the menu's rectangle.
  for (const Popup& p : gPopups)
    if (p.top && p.top == top) return Point{clamp(p.rect.top + y), clamp(p.rect.left + x)};
  if (gTrackingStrip) {
    // Menus tracked from a strip: the bar's coordinates, measured from that strip.
    int ox = 0, oy = 0, tx = 0, ty = 0;
    if (GdkWindow* g = gtk_widget_get_window(gTrackingStrip)) gdk_window_get_origin(g, &ox, &oy);
    if (GdkWindow* g = gtk_widget_get_window(top)) gdk_window_get_origin(g, &tx, &ty);
    return Point{clamp(y + ty - oy + BarTop()), clamp(x + tx - ox)};
  }
  Native* n = NativeRecord(top);
  WindowRef w = WindowOfWidget(top);
  if (!n || !w) return Point{clamp(y + BarTop()), clamp(x)};
  Rect port = win::GetWindowPortBounds(w);
  return Point{clamp(port.top + y - Above(n)), clamp(port.left + x)};
}

}  // namespace desk
