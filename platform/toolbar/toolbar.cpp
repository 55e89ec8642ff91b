// Window toolbars: the toolbar and item tables, the owner's events, the
// saved item order, and the band each window shows its toolbar in.
#include "platform/toolbar/toolbar.h"

#include <algorithm>
#include <map>

#include "platform/cf/prefs.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"

namespace tb {

// AskItem makes the items for these five identifiers itself, so an owner that lists one gets no
// create event for it. They still have to be in the owner's default or allowed list for
// SetToolbarIdentifiers to accept them.
const char kSeparatorIdentifier[] = "toolbar.separator";
const char kSpaceIdentifier[] = "toolbar.space";
const char kFlexibleSpaceIdentifier[] = "toolbar.flexiblespace";
const char kPrintIdentifier[] = "toolbar.print";
const char kFontsIdentifier[] = "toolbar.fonts";

namespace {

// Columns have this fixed width whatever the item's view measures; LayOut centres the view in it.
// LayOut and DrawBand both step along the band by these widths, so a new kind of item needs its
// width in WidthOf.
constexpr int16_t kColumnWidth = 56;  // an item with its label
constexpr int16_t kSpaceWidth = 16;
constexpr int16_t kSeparatorWidth = 12;
constexpr int16_t kMargin = 6;
// Labels in every band share this ID, so it tells a label from a view but not which item the label
// belongs to; View::label holds that link.
constexpr ctl::ControlID kLabelID = {ev::Code("tlbl"), 0};

// One item, owned by the item table until ReleaseItem. Views are made from it for each window, so
// changing a field here leaves the controls already in a band as they are until the next LayOut.
struct ItemRec {
  std::string identifier;
  uint32_t attributes = 0;
  std::string label, help;
  OSType command = 0;
  // The record holds its own cairo reference, taken in SetItemImage and given up in ReleaseItem.
  cairo_surface_t* image = nullptr;
  // Points into State::classes, or is null for a plain item. Class entries therefore have to
  // outlive the items made from them.
  const ItemClassProcs* procs = nullptr;
  // The class's own object for this item, made by construct and handed to destruct in ReleaseItem.
  void* object = nullptr;
  ToolbarRef owner = 0;
};

struct ToolbarRec {
  std::string identifier;
  uint32_t attributes = 0;
  EventTargetRef target = 0;
  std::vector<std::string> identifiers;  // shown, in order
  // Tells a list not yet asked for from one that is known and empty; without it an emptied toolbar
  // would fall back to the defaults at each query.
  bool identifiersKnown = false;
  std::vector<ToolbarItemRef> items;
  // Set once the owner has been asked for the items, even if it supplied none; ForgetItems clears
  // it so that they are asked for again.
  bool itemsMade = false;
};

struct View {
  ToolbarItemRef item;
  ControlRef control;
  ControlRef label = 0;  // the item's label below its view
};

// What one window shows. Several windows may share a toolbar and its items, but each has its own
// band and its own controls.
struct WindowToolbar {
  ToolbarRef toolbar = 0;
  bool visible = false;
  WindowRef band = 0;
  std::vector<View> views;
};

struct State {
  // Toolbars and items draw from the same counter, so a number never names one of each, and 0
  // stays free to mean none.
  uint32_t next = 1;
  // Code here keeps pointers and references to records across insertions, which std::map allows: a
  // node stays put until it is erased. A container that moves its elements would break that.
  std::map<ToolbarRef, ToolbarRec> toolbars;
  std::map<ToolbarItemRef, ItemRec> items;
  std::map<std::string, ItemClassProcs> classes;
  std::map<WindowRef, WindowToolbar> windows;
};

State& S() {
  static State s;
  return s;
}

// The pointer holds only while the toolbar exists. Sending an event runs the owner's code, which
// may dispose of the toolbar, so callers look it up again after each such call.
ToolbarRec* Toolbar(ToolbarRef t) {
  auto it = S().toolbars.find(t);
  return it == S().toolbars.end() ? nullptr : &it->second;
}

ItemRec* Item(ToolbarItemRef i) {
  auto it = S().items.find(i);
  return it == S().items.end() ? nullptr : &it->second;
}

// Keyed by identifier and not by reference, so the order is found again in a later run: "main"
// gives "Toolbar Items main". Toolbars with the same identifier share one saved order.
std::string ConfigKey(const std::string& identifier) { return "Toolbar Items " + identifier; }

bool IsStandard(const std::string& id) {
  return id == kSeparatorIdentifier || id == kSpaceIdentifier || id == kFlexibleSpaceIdentifier ||
         id == kPrintIdentifier || id == kFontsIdentifier;
}
// Gaps take up room but get no control and no label; the separator's line is painted by DrawBand.
bool IsGap(const std::string& id) {
  return id == kSeparatorIdentifier || id == kSpaceIdentifier || id == kFlexibleSpaceIdentifier;
}

// Asks the owner for a list by sending the address of a local vector in the event. The handler
// fetches it with GetIdentifierList and fills it in place, so an owner that does not answer leaves
// the list empty.
std::vector<std::string> AskList(ToolbarRef toolbar, uint32_t kind) {
  std::vector<std::string> list;
  ToolbarRec* t = Toolbar(toolbar);
  if (!t) return list;
  ev::EventRef e = nullptr;
  ev::CreateEvent(kClassToolbar, kind, 0, &e);
  std::vector<std::string>* p = &list;
  ev::SetParamUInt32(e, kParamToolbar, ev::kTypeUInt32, toolbar);
  // The parameter's data is the pointer itself, hence sizeof p and &p; the strings are not copied
  // into the event.
  ev::SetEventParameter(e, kParamIdentifierList, kTypeIdentifierList, sizeof p, &p);
  ev::SendEventToTarget(e, t->target);
  ev::ReleaseEvent(e);
  return list;
}

ToolbarItemRef NewItem(const std::string& identifier, uint32_t attributes) {
  ToolbarItemRef ref = S().next++;
  ItemRec& r = S().items[ref];
  r.identifier = identifier;
  r.attributes = attributes;
  return ref;
}

// The gaps keep an empty label and no command. Print and Fonts have no image, so PlainView shows
// their label as the button's title.
ToolbarItemRef MakeStandardItem(const std::string& id) {
  ToolbarItemRef item = NewItem(id, 0);
  if (id == kPrintIdentifier) {
    SetItemLabel(item, "Print");
    SetItemCommandID(item, ev::Code("prnt"));
  } else if (id == kFontsIdentifier) {
    SetItemLabel(item, "Fonts");
    SetItemCommandID(item, ev::Code("fnts"));
  }
  return item;
}

// Gets a fresh item for one identifier: standard ones are made here, the others by the owner's
// handler, which puts the item's reference in kParamToolbarItem. Answers 0 when the event fails or
// the reference names no item.
ToolbarItemRef AskItem(ToolbarRef toolbar, const std::string& id) {
  ToolbarRec* t = Toolbar(toolbar);
  if (!t) return 0;
  if (IsStandard(id)) return MakeStandardItem(id);
  ev::EventRef e = nullptr;
  ev::CreateEvent(kClassToolbar, kCreateItemWithIdentifier, 0, &e);
  ev::SetParamUInt32(e, kParamToolbar, ev::kTypeUInt32, toolbar);
  ev::SetEventParameter(e, kParamItemIdentifier, ev::kTypeUTF8Text, uint32_t(id.size()), id.data());
  ToolbarItemRef item = 0;
  if (ev::SendEventToTarget(e, t->target) == ev::kNoErr)
    ev::GetParamUInt32(e, kParamToolbarItem, ev::kTypeUInt32, &item);
  ev::ReleaseEvent(e);
  return IsValidToolbarItem(item) ? item : 0;
}

// Ends an item of any kind; an unknown or already released reference does nothing, so a list with
// stale entries can be passed through it.
void ReleaseItem(ToolbarItemRef item) {
  ItemRec* r = Item(item);
  if (!r) return;
  if (r->procs && r->procs->destruct && r->object) r->procs->destruct(r->object);
  // The destructor is class code and may release the item itself, so the record is looked up again
  // before its image is touched.
  r = Item(item);
  if (!r) return;
  if (r->image) cairo_surface_destroy(r->image);
  S().items.erase(item);
}

// The list is taken out of the record before anything is released, so a class destructor that
// looks at the toolbar does not meet items that are half gone.
void ForgetItems(ToolbarRec* t) {
  std::vector<ToolbarItemRef> items;
  items.swap(t->items);
  t->itemsMade = false;
  for (ToolbarItemRef i : items) ReleaseItem(i);
}

// --- bands ---------------------------------------------------------------------------

void ClearViews(WindowToolbar& w) {
  if (!w.band || !win::IsValidWindow(w.band)) return;
  for (ControlRef c : ctl::GetSubControls(ctl::GetRootControl(w.band))) ctl::DisposeControl(c);
  w.views.clear();
}

// A flexible space counts as 0 here so that FlexibleWidth can add up all items and share out the
// rest; callers that place items put its real width in.
int16_t WidthOf(const std::string& id) {
  if (id == kSpaceIdentifier) return kSpaceWidth;
  if (id == kSeparatorIdentifier) return kSeparatorWidth;
  if (id == kFlexibleSpaceIdentifier) return 0;
  return kColumnWidth;
}

// The band window stays hidden, so the server leaves its port no visible
// region; its drawing is seen through the window it belongs to.
void OpenBandPort(WindowRef band) {
  gfx::Port port = win::GetWindowPort(band);
  const gfx::OwnedRgn whole = gfx::NewOwnedRgn();
  gfx::RectRgn(whole.Get(), gfx::GetPortBounds(port));
  gfx::SetPortVisibleRegion(port, whole.Get());
}

// The width of each flexible space: what the other items leave, shared.
int FlexibleWidth(const std::vector<ToolbarItemRef>& items, int bandWidth) {
  int fixed = kMargin * 2, count = 0;
  for (ToolbarItemRef i : items) {
    ItemRec* r = Item(i);
    if (!r) continue;
    fixed += WidthOf(r->identifier);
    if (r->identifier == kFlexibleSpaceIdentifier) ++count;
  }
  return count ? std::max(0, (bandWidth - fixed) / count) : 0;
}

// Paints from the back forward: background, bottom edge, separators, then the controls on top. The
// caller's current port is put back at the end.
void DrawBand(WindowToolbar& w) {
  if (!w.band || !win::IsValidWindow(w.band)) return;
  gfx::Port saved = gfx::GetPort();
  gfx::Port port = win::GetWindowPort(w.band);
  OpenBandPort(w.band);
  gfx::SetPort(port);
  Rect bounds = gfx::GetPortBounds(port);
  gfx::RGBForeColor(RGBColor{0xE4E4, 0xE4E4, 0xE4E4});
  gfx::PaintRect(bounds);
  gfx::RGBForeColor(RGBColor{0x9999, 0x9999, 0x9999});
  // The pen hangs below its position, so the edge is drawn at bottom - 1, the last row inside the
  // port.
  gfx::MoveTo(bounds.left, bounds.bottom - 1);
  gfx::LineTo(bounds.right, bounds.bottom - 1);
  // Separators: a line down the middle of their column.
  ToolbarRec* t = Toolbar(w.toolbar);
  // Reads the items already made instead of calling GetToolbarItems, so drawing never sends events
  // to the owner. The walk has to match the one in LayOut, or the lines would drift away from the
  // views beside them.
  if (t) {
    int x = kMargin;
    int flexible = FlexibleWidth(t->items, bounds.right - bounds.left);
    for (ToolbarItemRef i : t->items) {
      ItemRec* r = Item(i);
      if (!r) continue;
      int width = r->identifier == kFlexibleSpaceIdentifier ? flexible : WidthOf(r->identifier);
      if (r->identifier == kSeparatorIdentifier) {
        gfx::RGBForeColor(RGBColor{0xAAAA, 0xAAAA, 0xAAAA});
        gfx::MoveTo(x + width / 2, kItemTop + 2);
        gfx::LineTo(x + width / 2, kItemTop + kItemSize + kLabelHeight - 2);
      }
      x += width;
    }
  }
  // Back to black, so the separator grey does not carry over into the controls' drawing.
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  ctl::DrawControls(w.band);
  gfx::SetPort(saved);
}

// The view of an item whose class makes none: a bevel button that sends the item's command. It
// shows the image if there is one and the label as its title otherwise. Answers 0 when the control
// cannot be created.
ControlRef PlainView(WindowRef band, ItemRec* r, const Rect& bounds) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kBevelButton;
  layout.bounds = bounds;
  layout.command = r->command;
  if (!r->image) layout.title = r->label;
  ControlRef c = 0;
  if (ctl::CreateControl(band, layout, &c) != ctl::kNoErr) return 0;
  if (r->image) ctl::SetControlImage(c, r->image);
  return c;
}

OSStatus PerformAction(ev::EventHandlerCallRef, ev::EventRef, void* data) {
  // The handler carries the item's number and not a record pointer, so a hit that arrives after
  // the item was released finds nothing and does no harm to memory.
  ToolbarItemRef item = ToolbarItemRef(reinterpret_cast<uintptr_t>(data));
  ItemRec* r = Item(item);
  if (r && r->procs && r->procs->performAction && r->object) r->procs->performAction(r->object);
  return ev::kEventNotHandledErr;  // the button's own command goes on
}

// Rebuilds a band from nothing: old controls go, then each item that is not a gap gets a view and
// a label in its own column. Needed after a change of size or of items, since views are never
// moved in place.
void LayOut(WindowToolbar& w) {
  // The band is painted whole and its controls drawn at the end: the views
  // made and dropped on the way are not drawn one by one.
  const WindowRef band = w.band;
  if (band) ctl::HoldControlDrawing(band, true);
  // Lets drawing go again on the early return as well; a hold left behind would keep the band's
  // controls from showing.
  struct Release {
    WindowRef band;
    ~Release() {
      if (band) ctl::HoldControlDrawing(band, false);
    }
  } release{band};
  ClearViews(w);
  ToolbarRec* t = Toolbar(w.toolbar);
  if (!t || !w.band) return;
  // The first call for a toolbar asks the owner for its items; later ones answer the kept list. It
  // is a copy, so class code called in the loop cannot upset the iteration.
  std::vector<ToolbarItemRef> items = GetToolbarItems(w.toolbar);
  Rect bounds = win::GetWindowPortBounds(w.band);
  int flexible = FlexibleWidth(items, bounds.right - bounds.left);
  int x = kMargin;
  for (ToolbarItemRef i : items) {
    ItemRec* r = Item(i);
    if (!r) continue;
    if (IsGap(r->identifier)) {
      x += r->identifier == kFlexibleSpaceIdentifier ? flexible : WidthOf(r->identifier);
      continue;
    }
    Point minimum{kItemSize, kItemSize}, maximum{kItemSize, kItemSize};
    GetItemConstraints(i, &minimum, &maximum);
    // Takes kItemSize, brought within the item's limits; if the limits contradict each other the
    // minimum wins. A view 40 wide in the first column starts at 6 + (56 - 40) / 2 = 14.
    int width = std::max<int>(minimum.h, std::min<int>(maximum.h, kItemSize));
    int height = std::max<int>(minimum.v, std::min<int>(maximum.v, kItemSize));
    int left = x + (kColumnWidth - width) / 2;
    Rect view{kItemTop, int16_t(left), int16_t(kItemTop + height), int16_t(left + width)};
    ControlRef c = 0;
    if (r->procs && r->procs->createView) c = r->procs->createView(r->object, w.band, view);
    // createView is class code and may have released the item, so the record is fetched again
    // before use.
    r = Item(i);
    if (!r) continue;
    // Covers both an item without a createView and one whose createView gave no usable control.
    if (!ctl::IsValidControl(c)) c = PlainView(w.band, r, view);
    if (c) {
      ctl::SetControlBounds(c, view);
      // Only classes with an action get the handler; other items rely on their control's command
      // alone.
      if (r->procs && r->procs->performAction) {
        static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
        ev::InstallEventHandler(ctl::GetControlEventTarget(c), PerformAction, 1, kHit,
                                reinterpret_cast<void*>(uintptr_t(i)), nullptr);
      }
      w.views.push_back(View{i, c});
    }
    ctl::ControlLayout label;
    label.kind = ctl::kStaticText;
    label.bounds = Rect{int16_t(kItemTop + kItemSize + 1), int16_t(x), int16_t(kItemTop + kItemSize + 1 + kLabelHeight),
                        int16_t(x + kColumnWidth)};
    label.id = kLabelID;
    label.title = r->label;
    label.flags = ctl::kLayoutSmallFont | ctl::kLayoutCentered;
    ControlRef l = 0;
    ctl::CreateControl(w.band, label, &l);
    // Guarded by c because views.back() is this item's entry only if a view was just added;
    // otherwise it would be the previous item's, or there would be none.
    if (c) w.views.back().label = l;
    x += kColumnWidth;
  }
  // The hold has to end before DrawBand, which draws the controls. Clearing the reference then
  // keeps the destructor from releasing a second time.
  if (release.band) ctl::HoldControlDrawing(release.band, false);
  release.band = 0;
  DrawBand(w);
}

// A press in the band: its controls draw while they track, and the band is
// drawn afresh after.
OSStatus BandClick(ev::EventHandlerCallRef call, ev::EventRef event, void* data) {
  WindowRef window = WindowRef(reinterpret_cast<uintptr_t>(data));
  auto it = S().windows.find(window);
  if (it == S().windows.end() || !it->second.band) return ev::kEventNotHandledErr;
  OpenBandPort(it->second.band);
  OSStatus result = ev::CallNextEventHandler(call, event);
  // The press may have run a command that hid or removed the toolbar, so the window is looked up
  // again; DrawBand does nothing if only the band is gone.
  it = S().windows.find(window);
  if (it != S().windows.end()) DrawBand(it->second);
  return result;
}

// A band that only moved keeps its layout and its image; a new size lays
// it out again.
OSStatus BandResized(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef window = WindowRef(reinterpret_cast<uintptr_t>(data));
  // Starts out as a size change, so the layout is skipped only for an event that says the size
  // stayed.
  uint32_t attributes = win::kBoundsChangeSizeChanged;
  ev::GetEventParameter(event, ev::kParamAttributes, ev::kTypeUInt32, nullptr, sizeof attributes, nullptr,
                        &attributes);
  if (!(attributes & win::kBoundsChangeSizeChanged)) return ev::kEventNotHandledErr;
  auto it = S().windows.find(window);
  if (it != S().windows.end() && it->second.band) LayOut(it->second);
  return ev::kEventNotHandledErr;
}

// Disposes of the band; the window gives its place back unless it is going.
void DropBand(WindowRef window, WindowToolbar& w, bool going = false) {
  if (!w.band) return;
  if (!going && win::IsValidWindow(window)) win::SetWindowToolbarBand(window, 0);
  if (win::IsValidWindow(w.band)) {
    ctl::DisposeWindowControls(w.band);
    win::DisposeWindow(w.band);
  }
  w.band = 0;
  w.views.clear();
}

// Creates the band above the window's content, at its full width, and fills it. Does nothing if
// there already is one; if the window cannot be created, band stays 0.
void MakeBand(WindowRef window, WindowToolbar& w) {
  if (w.band) return;
  Rect content{0, 0, 0, 0};
  win::GetWindowBounds(window, win::kContentRgn, &content);
  Rect r{int16_t(content.top - kBandHeight), content.left, content.top, content.right};
  WindowRef band = 0;
  if (win::CreateNewWindow(win::kPlainWindowClass, 0, r, &band) != ev::kNoErr) return;
  // A window that went without its controls leaves them under its reference,
  // which a new window may get: the band starts from none.
  ctl::DisposeWindowControls(band);
  ControlRef root = 0;
  ctl::CreateRootControl(band, gfx::Port{}, &root);
  w.band = band;
  win::SetWindowToolbarBand(window, band);
  static const ev::EventTypeSpec kBounds[] = {{ev::kClassWindow, ev::kWindowBoundsChanged}};
  // The handlers get the owning window as their data and not the band, because State::windows is
  // keyed by it.
  ev::InstallEventHandler(win::GetWindowEventTarget(band), BandResized, 1, kBounds,
                          reinterpret_cast<void*>(uintptr_t(window)), nullptr);
  static const ev::EventTypeSpec kClick[] = {{ev::kClassControl, ev::kControlClick}};
  ev::InstallEventHandler(win::GetWindowContentTarget(band), BandClick, 1, kClick,
                          reinterpret_cast<void*>(uintptr_t(window)), nullptr);
  // Comes last: the layout needs the root control, and the band's bounds as they stand after it
  // was attached.
  LayOut(w);
}

// A window going takes its toolbar record and band with it.
void WindowGoing(WindowRef window) {
  auto it = S().windows.find(window);
  if (it == S().windows.end()) return;
  // The record is copied and erased first, so code that runs while the band is being disposed of
  // finds no toolbar for this window.
  WindowToolbar w = it->second;
  S().windows.erase(it);
  DropBand(window, w, true);
}

// Forgets the records of windows that went.
void Purge() {
  // The window callback is registered on the first call and only then, so it runs once per window.
  static bool watching = false;
  if (!watching) win::AddWindowGoneProc(WindowGoing);
  watching = true;
  for (auto it = S().windows.begin(); it != S().windows.end();) {
    if (win::IsValidWindow(it->first)) {
      ++it;
      continue;
    }
    DropBand(it->first, it->second);
    it = S().windows.erase(it);
  }
}

// Windows with the toolbar hidden are passed over; they get a fresh layout when MakeBand builds
// their band.
void RelayAll(ToolbarRef toolbar) {
  for (auto& [window, w] : S().windows)
    if (w.toolbar == toolbar && w.band) LayOut(w);
}

}  // namespace

// For the owner's handlers: the vector to fill belongs to the asker in AskList and lives only
// while the event is being handled, so the pointer must not be kept. Null when the event carries
// no list.
std::vector<std::string>* GetIdentifierList(ev::EventRef event) {
  std::vector<std::string>* list = nullptr;
  if (ev::GetEventParameter(event, kParamIdentifierList, kTypeIdentifierList, nullptr, sizeof list, nullptr,
                            &list) != ev::kNoErr)
    return nullptr;
  return list;
}

// --- toolbars ------------------------------------------------------------------------------

OSStatus CreateToolbar(const std::string& identifier, uint32_t attributes, ToolbarRef* outToolbar) {
  if (outToolbar) *outToolbar = 0;
  if (identifier.empty() || !outToolbar) return ev::kParamErr;
  ToolbarRef ref = S().next++;
  ToolbarRec& t = S().toolbars[ref];
  t.identifier = identifier;
  t.attributes = attributes;
  // Each toolbar has its own event target, to which the owner attaches its handlers;
  // DisposeToolbar disposes of it.
  t.target = ev::NewTarget(0);
  *outToolbar = ref;
  return ev::kNoErr;
}

void DisposeToolbar(ToolbarRef toolbar) {
  ToolbarRec* t = Toolbar(toolbar);
  if (!t) return;
  // Bands go before items, because their controls may use the item objects that ForgetItems
  // destroys. The window records stay, with no toolbar.
  for (auto& [window, w] : S().windows)
    if (w.toolbar == toolbar) {
      DropBand(window, w);
      w.toolbar = 0;
      w.visible = false;
    }
  t = Toolbar(toolbar);
  ForgetItems(t);
  ev::DisposeTarget(t->target);
  S().toolbars.erase(toolbar);
}

std::string GetToolbarIdentifier(ToolbarRef toolbar) {
  ToolbarRec* t = Toolbar(toolbar);
  return t ? t->identifier : std::string();
}

EventTargetRef GetToolbarEventTarget(ToolbarRef toolbar) {
  ToolbarRec* t = Toolbar(toolbar);
  return t ? t->target : 0;
}

std::vector<std::string> CopyDefaultIdentifiers(ToolbarRef toolbar) {
  return AskList(toolbar, kGetDefaultIdentifiers);
}

std::vector<std::string> CopyAllowedIdentifiers(ToolbarRef toolbar) {
  return AskList(toolbar, kGetAllowedIdentifiers);
}

// Works out the shown order once and keeps it. A saved order replaces the defaults but is
// filtered: with defaults A, B, allowed A, B, C and saved C, X, A the result is C, A. A saved
// empty list gives an empty toolbar, not the defaults.
std::vector<std::string> GetToolbarIdentifiers(ToolbarRef toolbar) {
  ToolbarRec* t = Toolbar(toolbar);
  if (!t) return {};
  if (!t->identifiersKnown) {
    std::vector<std::string> ids = CopyDefaultIdentifiers(toolbar);
    prefs::Value saved;
    if ((t->attributes & kToolbarAutoSavesConfig) && prefs::Get(ConfigKey(t->identifier), &saved) &&
        saved.type == prefs::Type::kArray) {
      // Only identifiers the toolbar still offers come back.
      std::vector<std::string> allowed = CopyAllowedIdentifiers(toolbar);
      std::vector<std::string> kept;
      for (const prefs::Value& v : saved.items) {
        if (v.type != prefs::Type::kString) continue;
        if (std::find(ids.begin(), ids.end(), v.bytes) != ids.end() ||
            std::find(allowed.begin(), allowed.end(), v.bytes) != allowed.end())
          kept.push_back(v.bytes);
      }
      ids = kept;
    }
    // Asking for the lists ran the owner's code, so the toolbar may be gone by now.
    t = Toolbar(toolbar);
    if (!t) return {};
    t->identifiers = ids;
    t->identifiersKnown = true;
  }
  return t->identifiers;
}

// All or nothing: one identifier in neither of the owner's lists refuses the call before anything
// changes. Repeated identifiers are accepted, and each occurrence gets an item of its own.
OSStatus SetToolbarIdentifiers(ToolbarRef toolbar, const std::vector<std::string>& identifiers) {
  if (!Toolbar(toolbar)) return ev::kParamErr;
  std::vector<std::string> defaults = CopyDefaultIdentifiers(toolbar);
  std::vector<std::string> allowed = CopyAllowedIdentifiers(toolbar);
  for (const std::string& id : identifiers)
    if (std::find(defaults.begin(), defaults.end(), id) == defaults.end() &&
        std::find(allowed.begin(), allowed.end(), id) == allowed.end())
      return ev::kParamErr;
  ToolbarRec* t = Toolbar(toolbar);
  if (!t) return ev::kParamErr;
  t->identifiers = identifiers;
  t->identifiersKnown = true;
  if (t->attributes & kToolbarAutoSavesConfig) {
    prefs::Value list = prefs::Value::Array();
    for (const std::string& id : identifiers) list.Append(prefs::Value::String(id));
    prefs::Set(ConfigKey(t->identifier), list);
  }
  // The order matters: views are cleared while their items still exist, then the items are
  // released, then RelayAll makes new ones through GetToolbarItems. Releasing first would leave
  // controls whose objects are gone.
  for (auto& [window, w] : S().windows)
    if (w.toolbar == toolbar) ClearViews(w);
  ForgetItems(t);
  RelayAll(toolbar);
  return ev::kNoErr;
}

// Makes the items on the first call and keeps them for all windows showing the toolbar.
// Identifiers for which AskItem gets nothing are left out, so the list can be shorter than the
// identifiers.
std::vector<ToolbarItemRef> GetToolbarItems(ToolbarRef toolbar) {
  ToolbarRec* t = Toolbar(toolbar);
  if (!t) return {};
  if (!t->itemsMade) {
    std::vector<std::string> ids = GetToolbarIdentifiers(toolbar);
    std::vector<ToolbarItemRef> items;
    for (const std::string& id : ids)
      if (ToolbarItemRef item = AskItem(toolbar, id)) {
        Item(item)->owner = toolbar;
        items.push_back(item);
      }
    t = Toolbar(toolbar);
    if (!t) return {};
    t->items = items;
    t->itemsMade = true;
  }
  return t->items;
}

// --- windows -------------------------------------------------------------------------

OSStatus SetWindowToolbar(WindowRef window, ToolbarRef toolbar) {
  // Clears out records of dead windows first, before the lookup below adds or finds one.
  Purge();
  if (!win::IsValidWindow(window) || (toolbar && !Toolbar(toolbar))) return ev::kParamErr;
  WindowToolbar& w = S().windows[window];
  // Setting the same toolbar again keeps its band and visibility. A different one starts hidden,
  // and ShowHideWindowToolbar has to show it.
  if (w.toolbar == toolbar) return ev::kNoErr;
  DropBand(window, w);
  w.toolbar = toolbar;
  w.visible = false;
  if (!toolbar) S().windows.erase(window);
  return ev::kNoErr;
}

ToolbarRef GetWindowToolbar(WindowRef window) {
  auto it = S().windows.find(window);
  // A record can outlast its window until the next Purge, so the window is checked too.
  return it != S().windows.end() && win::IsValidWindow(window) ? it->second.toolbar : 0;
}

// Hiding disposes of the band and showing builds it anew, so view references from before a hide
// are no longer valid. The last argument is ignored.
OSStatus ShowHideWindowToolbar(WindowRef window, bool show, bool) {
  Purge();
  auto it = S().windows.find(window);
  if (it == S().windows.end() || !it->second.toolbar) return ev::kParamErr;
  WindowToolbar& w = it->second;
  if (w.visible == show) return ev::kNoErr;
  w.visible = show;
  if (show)
    MakeBand(window, w);
  else
    DropBand(window, w);
  return ev::kNoErr;
}

bool IsWindowToolbarVisible(WindowRef window) {
  auto it = S().windows.find(window);
  return it != S().windows.end() && win::IsValidWindow(window) && it->second.visible;
}

WindowRef GetToolbarBandWindow(WindowRef window) {
  auto it = S().windows.find(window);
  return it != S().windows.end() && win::IsValidWindow(window) ? it->second.band : 0;
}

ControlRef GetItemView(WindowRef window, ToolbarItemRef item) {
  auto it = S().windows.find(window);
  if (it == S().windows.end()) return 0;
  for (const View& v : it->second.views)
    if (v.item == item) return v.control;
  return 0;
}

// The state lives in this window's controls and not in the item: other windows are unaffected, and
// a new layout starts with fresh controls, so it has to be set again after one.
void SetItemViewEnabled(WindowRef window, ToolbarItemRef item, bool enabled) {
  auto it = S().windows.find(window);
  if (it == S().windows.end()) return;
  bool changed = false;
  for (const View& v : it->second.views) {
    if (v.item != item) continue;
    for (ControlRef c : {v.control, v.label}) {
      // Skips controls already in the wanted state, so repeated calls cost no redraw, and a label
      // that could not be created.
      if (!ctl::IsValidControl(c) || ctl::IsControlEnabled(c) == enabled) continue;
      if (enabled)
        ctl::EnableControl(c);
      else
        ctl::DisableControl(c);
      changed = true;
    }
  }
  if (changed) DrawBand(it->second);
}

// Also false when the item has no view in the window, as when the toolbar is hidden.
bool IsItemViewEnabled(WindowRef window, ToolbarItemRef item) {
  ControlRef view = GetItemView(window, item);
  return view && ctl::IsControlEnabled(view);
}

// --- items ---------------------------------------------------------------------------

OSStatus CreateToolbarItem(const std::string& identifier, uint32_t attributes, ToolbarItemRef* outItem) {
  if (outItem) *outItem = 0;
  if (identifier.empty() || !outItem) return ev::kParamErr;
  *outItem = NewItem(identifier, attributes);
  return ev::kNoErr;
}

bool IsValidToolbarItem(ToolbarItemRef item) { return Item(item) != nullptr; }

std::string GetItemIdentifier(ToolbarItemRef item) {
  ItemRec* r = Item(item);
  return r ? r->identifier : std::string();
}
void SetItemLabel(ToolbarItemRef item, const std::string& utf8) {
  if (ItemRec* r = Item(item)) r->label = utf8;
}
std::string GetItemLabel(ToolbarItemRef item) {
  ItemRec* r = Item(item);
  return r ? r->label : std::string();
}
void SetItemHelpText(ToolbarItemRef item, const std::string& utf8) {
  if (ItemRec* r = Item(item)) r->help = utf8;
}
std::string GetItemHelpText(ToolbarItemRef item) {
  ItemRec* r = Item(item);
  return r ? r->help : std::string();
}
void SetItemCommandID(ToolbarItemRef item, OSType command) {
  if (ItemRec* r = Item(item)) r->command = command;
}
OSType GetItemCommandID(ToolbarItemRef item) {
  ItemRec* r = Item(item);
  return r ? r->command : 0;
}
void SetItemImage(ToolbarItemRef item, cairo_surface_t* image) {
  ItemRec* r = Item(item);
  if (!r) return;
  // The new image is referenced before the old one is released, so setting the image the item
  // already has cannot free it. Null just removes the image.
  if (image) cairo_surface_reference(image);
  if (r->image) cairo_surface_destroy(r->image);
  r->image = image;
}
// The reference stays the item's; a caller that keeps the surface has to take one of its own.
cairo_surface_t* GetItemImage(ToolbarItemRef item) {
  ItemRec* r = Item(item);
  return r ? r->image : nullptr;
}

// --- item classes ----------------------------------------------------------------------

OSStatus RegisterItemClass(const std::string& identifier, const ItemClassProcs& procs) {
  // A second registration is refused and not merged, since existing items point at the stored
  // procs.
  if (identifier.empty() || S().classes.count(identifier)) return ev::kParamErr;
  S().classes[identifier] = procs;
  return ev::kNoErr;
}

bool IsItemClassRegistered(const std::string& identifier) { return S().classes.count(identifier) != 0; }

OSStatus CreateItemOfClass(const std::string& identifier, uint32_t attributes, const std::string& configData,
                           ToolbarItemRef* outItem) {
  if (outItem) *outItem = 0;
  auto it = S().classes.find(identifier);
  if (!outItem || it == S().classes.end()) return ev::kParamErr;
  const ItemClassProcs* procs = &it->second;
  // The item exists before its object because construct is given its reference. The procs are
  // filled in only after construct succeeds.
  ToolbarItemRef item = NewItem(identifier, attributes);
  void* object = procs->construct ? procs->construct(item) : nullptr;
  if (!object) {
    // Erased directly, as there is no object for destruct to take.
    S().items.erase(item);
    return ev::kMemFullErr;
  }
  ItemRec* r = Item(item);
  r->procs = procs;
  r->object = object;
  // Runs after the record is complete, so initialize can already use the item with its class and
  // object in place.
  if (procs->initialize) procs->initialize(object, configData);
  *outItem = item;
  return ev::kNoErr;
}

// The class starts from the standard square and may change either limit; items without a class or
// a constraints proc keep it. Either output may be null.
void GetItemConstraints(ToolbarItemRef item, Point* minimum, Point* maximum) {
  Point lo{kItemSize, kItemSize}, hi{kItemSize, kItemSize};
  ItemRec* r = Item(item);
  if (r && r->procs && r->procs->constraints && r->object) r->procs->constraints(r->object, &lo, &hi);
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
}

// Tears down in order of dependence: bands, toolbars with their items, items no toolbar held, and
// the classes last because releasing an item still calls its class's destruct. The counter is not
// reset, so old references do not come to name new objects.
void ResetToolbars() {
  for (auto& [window, w] : S().windows) DropBand(window, w);
  S().windows.clear();
  // References are collected first, since disposing erases from the map being walked.
  std::vector<ToolbarRef> toolbars;
  for (auto& [ref, t] : S().toolbars) toolbars.push_back(ref);
  for (ToolbarRef t : toolbars) DisposeToolbar(t);
  std::vector<ToolbarItemRef> items;
  for (auto& [ref, i] : S().items) items.push_back(ref);
  for (ToolbarItemRef i : items) ReleaseItem(i);
  S().classes.clear();
}

}  // namespace tb
