// Drag and drop on the desktop, joined to the drag layer.
//
// Out: a drag the program tracks with no posted path (the user pressed and
// moved the mouse) is carried by the desktop. Its text ('utxt', else
// 'TEXT') is offered as UTF-8 with the desktop's line ends, its 'PDF ' as
// application/pdf and its 'PICT' drawn as image/png, each made when a
// receiver asks; flavours for the sender
// only stay inside. A private target that only this program sees marks the
// drag as ours: dropped on one of the program's windows, the drag is tracked
// again in the drag layer from the press to the drop point, so that the
// window's own handlers decide what the drop does; dropped on another
// program it ends outside the program. The button's release went to the
// desktop's drag, so the program is told of it when the drag is over. A
// quick flick goes by the drag layer alone, from the press to where the
// button came up: when the button is up before the drag begins, and when
// the desktop's drag ends over a window of the program without having found
// it (the pointer has not moved since the drag began). That drop is where
// the button came up, read from the release itself: a busy program takes
// the drag's end in late, when the pointer may already be elsewhere.
//
// While either kind of drag passes over the program's windows, the drag
// layer follows it step by step (its handlers show the drag hilite and the
// place a drop would take), and the windows are shown after each step.
//
// In: files dropped from other programs (text/uri-list, local files only)
// go to the program's drop procedure with the drop's global point; dropped
// text becomes a drag of 'utxt' delivered at that point. Both wait for a
// loop timer, so that the program takes them between events.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/drag/drag.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "platform/gtk/desktop_internal.h"
#include "platform/program/identity.h"

namespace desk {
namespace {

constexpr drag::FlavorType kUnicodeText = 0x75747874;  // 'utxt'
constexpr drag::FlavorType kText = 0x54455854;         // 'TEXT'
constexpr drag::FlavorType kPDF = 0x50444620;          // 'PDF '
constexpr drag::FlavorType kPICT = 0x50494354;         // 'PICT'
constexpr drag::FlavorType kFile = 0x68667320;         // 'hfs '
constexpr size_t kMaxDroppedText = size_t(16) << 20;
// Far outside every screen: where a drag that left for another program ends
// as the drag layer follows it.
constexpr Point kOutside{-32000, -32000};

enum : guint { kInfoOwn = 1, kInfoFiles = 2, kInfoText = 3, kInfoPDF = 4, kInfoPNG = 5 };

struct Outgoing {
  drag::DragRef drag = 0;
  bool running = false;
  bool dropped = false;   // on a window of the program
  bool failed = false;    // cancelled, or no one took it
  bool noTarget = false;  // failed because the desktop knew of no receiver under the release
  Point drop{0, 0};
  uint16_t modifiersUp = 0;
};
Outgoing gOut;

struct Incoming {
  std::vector<std::string> paths;
  std::string utf16;
  Point where;
};
std::vector<Incoming> gIn;
EventLoopTimerRef gInTimer = 0;

Point gPress{0, 0};
uint16_t gPressModifiers = 0;

// The drag followed step by step while the desktop carries it: the
// program's own, or one made for a drag from another program that stands
// for what it offers (its flavours with no bytes) until it is dropped.
struct Stepping {
  drag::DragRef drag = 0;
  bool ours = false;
};
Stepping gSteps;

GdkAtom OwnTarget() {
  static const std::string name = "application/x-" + program::GetIdentity().name + "-drag";
  return gdk_atom_intern(name.c_str(), FALSE);
}

GdkDevice* Pointer() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  return seat ? gdk_seat_get_pointer(seat) : nullptr;
}

// The pointer (global) and the modifiers held now.
Point PointerNow(uint16_t* modifiers) {
  GdkDevice* pointer = Pointer();
  gint x = 0, y = 0;
  GdkModifierType mask = GdkModifierType(0);
  if (pointer) gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
  if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
  if (modifiers) *modifiers = uint16_t(DesktopModifiers(mask));
  return Point{int16_t(y), int16_t(x)};
}

// --- where the button came up -----------------------------------------------------------

// The desktop's drag takes the pointer's events for itself and tells only
// whether a receiver took the drop. A filter sees the desktop's events
// before the drag does, for as long as a ReleaseWatch lives: the last
// release of the first button, global, with the modifiers held.
struct Release {
  bool seen = false;
  Point where{0, 0};
  guint state = 0;
};
Release gRelease;

GdkFilterReturn NoteRelease(GdkXEvent* native, GdkEvent*, gpointer opcode) {
  const XEvent* x = static_cast<const XEvent*>(native);
  if (x->type == ButtonRelease && x->xbutton.button == Button1) {
    gRelease = Release{true, Point{int16_t(x->xbutton.y_root), int16_t(x->xbutton.x_root)}, x->xbutton.state};
  } else if (x->type == GenericEvent && x->xcookie.extension == GPOINTER_TO_INT(opcode) &&
             x->xcookie.evtype == XI_ButtonRelease && x->xcookie.data) {
    const XIDeviceEvent* e = static_cast<const XIDeviceEvent*>(x->xcookie.data);
    if (e->detail == Button1)
      gRelease = Release{true, Point{int16_t(std::lround(e->root_y)), int16_t(std::lround(e->root_x))},
                         guint(e->mods.effective)};
  }
  return GDK_FILTER_CONTINUE;
}

class ReleaseWatch {
 public:
  ReleaseWatch() {
    gRelease = Release{};
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return;
    int event = 0, error = 0;
    if (!XQueryExtension(gdk_x11_display_get_xdisplay(display), "XInputExtension", &opcode_, &event, &error))
      opcode_ = -1;
    gdk_window_add_filter(nullptr, NoteRelease, GINT_TO_POINTER(opcode_));
    watching_ = true;
  }
  ~ReleaseWatch() {
    if (watching_) gdk_window_remove_filter(nullptr, NoteRelease, GINT_TO_POINTER(opcode_));
  }
  ReleaseWatch(const ReleaseWatch&) = delete;
  ReleaseWatch& operator=(const ReleaseWatch&) = delete;

 private:
  int opcode_ = -1;
  bool watching_ = false;
};

// --- steps -------------------------------------------------------------------------------

void EndSteps() {
  if (!gSteps.drag) return;
  drag::EndDragSteps(gSteps.drag);
  if (!gSteps.ours) drag::DisposeDrag(gSteps.drag);
  gSteps = Stepping{};
  PresentWindows();
}

// The drag that stands for another program's: its files as one item of
// 'hfs ', else its text as 'utxt' and 'TEXT'; none for other offers.
drag::DragRef StandIn(GdkDragContext* context) {
  bool files = false, text = false;
  for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next) {
    GdkAtom target = GDK_POINTER_TO_ATOM(t->data);
    files = files || target == gdk_atom_intern_static_string("text/uri-list");
    text = text || gtk_targets_include_text(&target, 1);
  }
  if (!files && !text) return 0;
  drag::DragRef d = drag::NewDrag();
  if (files) {
    drag::AddDragItemFlavor(d, 1, kFile, "", 0, 0);
  } else {
    drag::AddDragItemFlavor(d, 1, kUnicodeText, "", 0, 0);
    drag::AddDragItemFlavor(d, 1, kText, "", 0, 0);
  }
  return d;
}

// The drag (made by the caller when none is followed) steps to the global
// point, and the windows show what its handlers made of it.
void StepTo(bool ours, Point where, uint16_t modifiers, const std::function<drag::DragRef()>& make) {
  if (gSteps.drag && gSteps.ours != ours) EndSteps();
  if (!gSteps.drag) {
    const drag::DragRef d = make();
    if (!d) return;
    gSteps = Stepping{d, ours};
    drag::BeginDragSteps(d, ours, ours ? gPress : where, ours ? gPressModifiers : 0);
  }
  drag::TrackDragStep(gSteps.drag, where, modifiers);
  PresentWindows();
}

gboolean OnDragMotion(GtkWidget* top, GdkDragContext* context, gint x, gint y, guint, gpointer) {
  const bool ours = gOut.running && drag::IsValidDrag(gOut.drag);
  uint16_t modifiers = 0;
  PointerNow(&modifiers);
  StepTo(ours, ToGlobal(top, x, y), modifiers, [&] { return ours ? gOut.drag : StandIn(context); });
  return FALSE;
}

// The drag left a window: it steps off the program's windows (a move onto
// another of them steps back on), and one from another program is over.
void OnDragLeave(GtkWidget*, GdkDragContext*, guint, gpointer) {
  if (!gSteps.drag) return;
  if (gSteps.ours) {
    drag::TrackDragStep(gSteps.drag, kOutside, 0);
    PresentWindows();
  } else {
    EndSteps();
  }
}

// --- out ---------------------------------------------------------------------------------

void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer) {
  if (!gOut.running || !drag::IsValidDrag(gOut.drag)) return;
  drag::ItemRef item = 0;
  if (drag::GetDragItemReferenceNumber(gOut.drag, 1, &item)) return;
  std::string bytes;
  GdkAtom target = gtk_selection_data_get_target(data);
  switch (info) {
    case kInfoOwn: gtk_selection_data_set(data, target, 8, reinterpret_cast<const guchar*>("1"), 1); break;
    case kInfoText: {
      std::string utf8;
      if (drag::GetFlavorData(gOut.drag, item, kUnicodeText, &bytes) == 0)
        enc::ToUTF8(bytes, enc::Encoding::kUTF16LE, &utf8);
      else if (drag::GetFlavorData(gOut.drag, item, kText, &bytes) == 0)
        enc::ToUTF8(bytes, enc::Encoding::kMacRoman, &utf8);
      std::string text = DesktopLineEnds(utf8);
      gtk_selection_data_set_text(data, text.data(), gint(text.size()));
      break;
    }
    case kInfoPDF:
      if (drag::GetFlavorData(gOut.drag, item, kPDF, &bytes) == 0 && !bytes.empty())
        gtk_selection_data_set(data, target, 8, reinterpret_cast<const guchar*>(bytes.data()), gint(bytes.size()));
      break;
    case kInfoPNG:  // the picture, drawn as PNG
      if (drag::GetFlavorData(gOut.drag, item, kPICT, &bytes) == 0) {
        std::string png = PictureAsPNG(bytes);
        if (!png.empty())
          gtk_selection_data_set(data, target, 8, reinterpret_cast<const guchar*>(png.data()), gint(png.size()));
      }
      break;
    default: break;
  }
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult result, gpointer) {
  if (gOut.running) {
    gOut.failed = true;
    gOut.noTarget = result == GTK_DRAG_RESULT_NO_TARGET;
  }
  return TRUE;  // no animation back to the source
}

void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer) { gOut.running = false; }

// The drag's image under the pointer where it was pressed in the outline,
// else the desktop's own icon.
void ShowDragImage(GdkDragContext* context, drag::DragRef d, drag::ItemRef item) {
  drag::DragImage image;
  Rect outline{0, 0, 0, 0};
  cairo_surface_t* surface = nullptr;
  if (drag::GetDragImage(d, &image) && drag::GetDragItemBounds(d, item, &outline) == 0)
    surface = gfx::GetPortSurface(image.image);
  if (!surface) {
    gtk_drag_set_icon_default(context);
    return;
  }
  // The device offset places the hotspot; the port goes with the drag.
  cairo_surface_set_device_offset(surface, outline.left - gPress.h, outline.top - gPress.v);
  gtk_drag_set_icon_surface(context, surface);
}

// A drag whose button came up before the program began it, from the press
// the program took to the release (the queued one, else the one taken),
// followed by the drag layer.
OSErr FollowReleasedDrag(drag::DragRef d, WindowRef sender, ev::EventRef up) {
  uint32_t down = 0, modifiers = 0;
  drag::PostedPath path;
  path.points = {ev::LastPressSeen(&down), Point{0, 0}};
  if (up) {
    ev::GetParamPoint(up, ev::kParamMouseLocation, &path.points[1]);
    ev::GetParamUInt32(up, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  } else {
    ev::GetGlobalMouse(&path.points[1]);
    modifiers = ev::GetCurrentKeyModifiers();
  }
  path.modifiersDown = uint16_t(down);
  path.modifiersUp = uint16_t(modifiers);
  drag::PostDragPath(path);
  return drag::TrackDrag(d, sender);
}

const ev::EventTypeSpec kRelease[] = {{ev::kClassMouse, ev::kMouseUp}};

// The release the desktop has sent and the program has not taken in yet:
// the desktop's loop turns until it is posted (a short while at most).
ev::EventRef AwaitRelease() {
  constexpr gint64 kWaitMicroseconds = 500000;
  const gint64 until = g_get_monotonic_time() + kWaitMicroseconds;
  for (;;) {
    if (ev::EventRef up = ev::FindQueuedEvent(1, kRelease)) return up;
    if (g_get_monotonic_time() >= until) return nullptr;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
}

// Whether the pointer is over a window of the program (no other program's window covers it there).
bool OverOwnWindow() {
  GdkDevice* pointer = Pointer();
  return pointer && gdk_device_get_window_at_position(pointer, nullptr, nullptr);
}

// Whether a window of the program is in front at the global point: the
// frontmost window there, of the windows the window manager stacks, is the
// program's. Without that stacking order, whether the pointer is over one now.
bool OwnWindowInFrontAt(Point global) {
  GdkScreen* screen = gdk_screen_get_default();
  GList* stack = screen ? gdk_screen_get_window_stack(screen) : nullptr;
  if (!stack) return OverOwnWindow();
  bool own = false;
  for (GList* l = g_list_last(stack); l; l = l->prev) {  // from the front
    GdkWindow* w = GDK_WINDOW(l->data);
    if (!gdk_window_is_visible(w)) continue;
    GdkRectangle frame{0, 0, 0, 0};
    gdk_window_get_frame_extents(w, &frame);
    if (global.h < frame.x || global.h >= frame.x + frame.width || global.v < frame.y ||
        global.v >= frame.y + frame.height)
      continue;
    gpointer widget = nullptr;
    gdk_window_get_user_data(w, &widget);
    own = widget != nullptr;
    break;
  }
  g_list_free_full(stack, g_object_unref);
  return own;
}

OSErr CarryDrag(drag::DragRef d, WindowRef sender) {
  GtkWindow* native = NativeOf(sender);
  drag::ItemRef item = 0;
  if (!native || gOut.running || drag::GetDragItemReferenceNumber(d, 1, &item)) return drag::kUserCanceledErr;
  // A quick flick: the button came up before the program began the drag.
  // The desktop's drag would wait for a release that has already happened
  // and take the user's next click as its drop, so the drag ends where the
  // button came up. The release counts once the desktop has it: input it
  // has received is taken in first, and a button the desktop no longer
  // holds has its release on the way.
  TurnWithoutWaiting();
  ev::EventRef up = ev::FindQueuedEvent(1, kRelease);
  if (!up && ev::Button() && !PointerButtonHeld()) up = AwaitRelease();
  if (up || !ev::Button()) return FollowReleasedDrag(d, sender, up);
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add(list, OwnTarget(), GTK_TARGET_SAME_APP, kInfoOwn);
  bool text = false, pdf = false, picture = false;
  for (drag::FlavorType type : drag::ItemFlavors(d, item)) {
    uint32_t flags = 0;
    if (drag::GetFlavorFlags(d, item, type, &flags)) continue;  // the sender's own
    text = text || type == kUnicodeText || type == kText;
    pdf = pdf || type == kPDF;
    picture = picture || type == kPICT;
  }
  if (text) gtk_target_list_add_text_targets(list, kInfoText);
  if (pdf) gtk_target_list_add(list, gdk_atom_intern_static_string("application/pdf"), 0, kInfoPDF);
  if (picture) gtk_target_list_add(list, gdk_atom_intern_static_string("image/png"), 0, kInfoPNG);
  gOut = Outgoing{};
  gOut.drag = d;
  gOut.running = true;
  const ReleaseWatch watch;
  GdkDragContext* context =
      gtk_drag_begin_with_coordinates(GTK_WIDGET(native), list, GDK_ACTION_COPY, 1, nullptr, -1, -1);
  gtk_target_list_unref(list);
  if (!context) {
    gOut.running = false;
    return drag::kUserCanceledErr;
  }
  ShowDragImage(context, d, item);
  // The pointer may rest where the drag began, over the window it is for:
  // the windows under it are told now, not at its next move.
  if (OverOwnWindow()) {
    uint16_t modifiers = 0;
    const Point where = PointerNow(&modifiers);
    StepTo(true, where, modifiers, [d] { return d; });
  }
  while (gOut.running) g_main_context_iteration(nullptr, TRUE);
  EndSteps();
  uint16_t modifiers = 0;
  Point now = PointerNow(&modifiers);
  if (gRelease.seen) {
    now = gRelease.where;
    modifiers = uint16_t(DesktopModifiers(gRelease.state));
  }
  ev::PostMouseUp(now, modifiers);
  NoteInput();
  drag::PostedPath path;
  path.modifiersDown = gPressModifiers;
  if (gOut.dropped) {
    path.points = {gPress, gOut.drop};
    path.modifiersUp = gOut.modifiersUp;
  } else if (gOut.noTarget && (gRelease.seen ? OwnWindowInFrontAt(now) : OverOwnWindow())) {
    // Released over a window of the program, which takes every drag of the
    // program's own, before the desktop's drag had its answer: it learns
    // which window is under the pointer only as the pointer moves, and
    // whether that window takes the drag only once the window has said so,
    // which a busy program says late. The drop is there.
    path.points = {gPress, now};
    path.modifiersUp = modifiers;
  } else if (!gOut.failed) {
    path.points = {gPress, kOutside};
    path.modifiersUp = modifiers;
  } else {
    return drag::kUserCanceledErr;
  }
  drag::PostDragPath(path);
  return drag::TrackDrag(d, sender);
}

// --- in ----------------------------------------------------------------------------------

void DeliverIncoming(EventLoopTimerRef timer, void*) {
  ev::RemoveEventLoopTimer(timer);
  gInTimer = 0;
  std::vector<Incoming> all;
  all.swap(gIn);
  for (const Incoming& in : all) {
    if (!in.paths.empty()) {
      if (DropProcedure proc = GetDropProc()) proc(in.paths, in.where);
      continue;
    }
    drag::DragRef d = drag::NewDrag();
    drag::AddDragItemFlavor(d, 1, kUnicodeText, in.utf16.data(), int32_t(in.utf16.size()), 0);
    // Drawing pages take the text as 'TEXT' (when its characters have one).
    std::string roman;
    if (enc::Convert(in.utf16.data(), in.utf16.size(), enc::Encoding::kUTF16LE, enc::Encoding::kMacRoman, &roman))
    {
      std::replace(roman.begin(), roman.end(), '\n', '\r');
      drag::AddDragItemFlavor(d, 1, kText, roman.data(), int32_t(roman.size()), 0);
    }
    drag::PostedPath path;
    path.points = {in.where};
    drag::PostDragPath(path);
    drag::DeliverDrag(d);
    drag::DisposeDrag(d);
  }
}

void Queue(Incoming in) {
  gIn.push_back(std::move(in));
  if (!gInTimer) ev::InstallEventLoopTimer(0, 0, DeliverIncoming, nullptr, &gInTimer);
  NoteInput();
}

void OnDragDataReceived(GtkWidget* top, GdkDragContext*, gint x, gint y, GtkSelectionData* data, guint info, guint,
                        gpointer) {
  Point where = ToGlobal(top, x, y);
  switch (info) {
    case kInfoOwn:
      if (gOut.running) {
        gOut.dropped = true;
        gOut.drop = where;
        PointerNow(&gOut.modifiersUp);
      }
      break;
    case kInfoFiles: {
      Incoming in{{}, std::string(), where};
      gchar** uris = gtk_selection_data_get_uris(data);
      for (gchar** u = uris; u && *u; ++u) {
        gchar* path = g_filename_from_uri(*u, nullptr, nullptr);  // local files only
        if (path && g_path_is_absolute(path)) in.paths.push_back(path);
        g_free(path);
      }
      g_strfreev(uris);
      if (!in.paths.empty()) Queue(std::move(in));
      break;
    }
    case kInfoText: {
      guchar* text = gtk_selection_data_get_text(data);
      std::string utf8 = text ? reinterpret_cast<const char*>(text) : "";
      g_free(text);
      if (utf8.empty() || utf8.size() > kMaxDroppedText || !g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr))
        break;
      // The desktop ends lines with a line feed; the program with a return.
      std::string program;
      for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        program += utf8[i] == '\n' ? '\r' : utf8[i];
      }
      Incoming in{{}, std::string(), where};
      if (enc::FromUTF8(program, enc::Encoding::kUTF16LE, &in.utf16) && !in.utf16.empty()) Queue(std::move(in));
      break;
    }
    default: break;
  }
}

}  // namespace

void NotePress(Point global, uint32_t modifiers) {
  gPress = global;
  gPressModifiers = uint16_t(modifiers);
}

void ConnectDrags(GtkWidget* top) {
  // The program's own drags first, then files, then text: the first that
  // both sides know is the one taken.
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add(list, OwnTarget(), GTK_TARGET_SAME_APP, kInfoOwn);
  gtk_target_list_add_uri_targets(list, kInfoFiles);
  gtk_target_list_add_text_targets(list, kInfoText);
  gtk_drag_dest_set(top, GtkDestDefaults(GTK_DEST_DEFAULT_MOTION | GTK_DEST_DEFAULT_DROP), nullptr, 0,
                    GDK_ACTION_COPY);
  gtk_drag_dest_set_target_list(top, list);
  gtk_target_list_unref(list);
  g_signal_connect(top, "drag-motion", G_CALLBACK(OnDragMotion), nullptr);
  g_signal_connect(top, "drag-leave", G_CALLBACK(OnDragLeave), nullptr);
  g_signal_connect(top, "drag-data-received", G_CALLBACK(OnDragDataReceived), nullptr);
  g_signal_connect(top, "drag-data-get", G_CALLBACK(OnDragDataGet), nullptr);
  g_signal_connect(top, "drag-failed", G_CALLBACK(OnDragFailed), nullptr);
  g_signal_connect(top, "drag-end", G_CALLBACK(OnDragEnd), nullptr);
}

void StartDrags() { drag::SetDesktopDragProc(&CarryDrag); }

void StopDrags() {
  drag::SetDesktopDragProc(nullptr);
  if (gInTimer) ev::RemoveEventLoopTimer(gInTimer);
  gInTimer = 0;
  gIn.clear();
  EndSteps();
  gOut = Outgoing{};
}

}  // namespace desk
