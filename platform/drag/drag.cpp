// Drags, their items and flavours, the window handlers and the following of
// posted paths (see drag.h).
#include "platform/drag/drag.h"

#include <deque>
#include <map>
#include <memory>

#include "platform/graphics/port.h"
#include "platform/windows/windows.h"

namespace drag {
namespace {

// One form of an item's data. While promised is true, data is empty and the bytes are made only
// when someone asks for them, in GetFlavorData.
struct Flavor {
  FlavorType type;
  uint32_t flags;
  std::string data;
  bool promised;
};

// ref is chosen by the caller that adds flavours, not handed out here, and the position in
// Drag::items gives the 1-based index. Bounds are global and describe the item where the drag
// started; an empty rectangle means none were set.
struct Item {
  ItemRef ref;
  std::vector<Flavor> flavors;
  Rect bounds{0, 0, 0, 0};
};

// One drag's whole state, reached through its DragRef. Handlers may dispose of the drag while it
// is being followed, so code that has called one must look the reference up again before touching
// a Drag pointer.
struct Drag {
  std::vector<Item> items;
  SendDataProc send = nullptr;
  void* sendRefCon = nullptr;
  WindowRef sender = 0;
  bool fromProgram = true;
  uint32_t attributes = 0;
  Point mouse{0, 0}, origin{0, 0};
  uint16_t modifiers = 0, modifiersDown = 0, modifiersUp = 0;
  std::string dropLocation;
  WindowRef hiliteWindow = 0;              // 0: no hilite shown
  gfx::OwnedRgn hilite = gfx::NewOwnedRgn();  // the frame, in the window's port pixels
  WindowRef current = 0;                    // the window the drag is over
  DragImage image;
};

// A window has an entry here as long as it has at least one handler installed, and TargetAt takes
// the presence of an entry to mean that the window accepts drags.
struct Handlers {
  TrackingHandler tracking = nullptr;
  void* trackingRefCon = nullptr;
  ReceiveHandler receive = nullptr;
  void* receiveRefCon = nullptr;
};

// Allocated once and never freed, so that the map is still usable by code running in static
// destructors at exit. The same holds for the two below.
std::map<DragRef, std::unique_ptr<Drag>>& Drags() {
  static auto* d = new std::map<DragRef, std::unique_ptr<Drag>>;
  return *d;
}
std::map<WindowRef, Handlers>& WindowHandlers() {
  static auto* h = new std::map<WindowRef, Handlers>;
  return *h;
}
// Paths waiting to be followed, oldest first; each Follow that finds one uses it up.
std::deque<PostedPath>& Paths() {
  static auto* p = new std::deque<PostedPath>;
  return *p;
}
DragRef gNextDrag = 0x44520001;
DesktopDragProc gDesktop = nullptr;

Drag* Find(DragRef ref) {
  auto it = Drags().find(ref);
  return it == Drags().end() ? nullptr : it->second.get();
}
Item* FindItem(Drag* d, ItemRef item) {
  for (Item& i : d->items)
    if (i.ref == item) return &i;
  return nullptr;
}
// An item holds at most one flavour of a type, because AddDragItemFlavor replaces a match, so the
// first hit is the only one.
Flavor* FindFlavor(Item* i, FlavorType type) {
  for (Flavor& f : i->flavors)
    if (f.type == type) return &f;
  return nullptr;
}
// The flavour as the handler being called may see it.
OSErr Visible(DragRef drag, ItemRef item, FlavorType type, Drag** d, Flavor** f) {
  *d = Find(drag);
  // The order of the checks decides which error a caller gets: drag, then item, then flavour.
  if (!*d) return kBadDragRefErr;
  Item* i = FindItem(*d, item);
  if (!i) return kBadItemRefErr;
  *f = FindFlavor(i, type);
  if (!*f) return kFlavorNotFoundErr;
  // A sender-only flavour is reported as not found, just like a missing one, unless the drag began
  // in this program and is now over one of its handled windows. The answer therefore changes as
  // SetAttributesFor updates the attributes.
  bool insideProgram = (*d)->fromProgram && ((*d)->attributes & kInsideSenderApplication);
  if (((*f)->flags & kFlavorSenderOnly) && !insideProgram) return kFlavorNotFoundErr;
  return 0;
}

// The program window under a global point that takes drags, or 0.
WindowRef TargetAt(Point global) {
  WindowRef w = 0;
  // A window without an entry counts as no target, so a drag over it is treated like one over the
  // desktop.
  if (win::FindWindow(global, &w) == win::kInDesk || !w) return 0;
  return WindowHandlers().count(w) ? w : 0;
}

// The handler may remove itself or close the window, which erases the entry, so the iterator must
// not be used after the call.
void Track(int16_t message, WindowRef window, DragRef ref) {
  auto it = WindowHandlers().find(window);
  if (it != WindowHandlers().end() && it->second.tracking)
    it->second.tracking(message, window, it->second.trackingRefCon, ref);
}

void SetAttributesFor(Drag* d, WindowRef window) {
  // Having left the sender's window is remembered for the rest of the drag; the other bits are
  // worked out anew. For a drag sent from window 5: over 5 it is inside the application and the
  // window; over 7 inside the application and has left; back over 5 all three are set.
  d->attributes &= kHasLeftSenderWindow;
  if (d->fromProgram && window) d->attributes |= kInsideSenderApplication;
  // A drag from another program has left its sender's window by the time
  // it is over one of ours.
  if (d->fromProgram && window && window == d->sender) d->attributes |= kInsideSenderWindow;
  else if (d->fromProgram || window) d->attributes |= kHasLeftSenderWindow;
}

// The handlers of the window the drag leaves; a hilite left shown there
// goes with it. False when a handler disposed of the drag.
bool Leave(DragRef ref, Drag* d) {
  WindowRef left = d->current;
  // Cleared before the handlers run, so a handler that starts or ends steps on this drag does not
  // make the same window be left twice. The attributes still describe the window being left.
  d->current = 0;
  Track(kLeaveWindow, left, ref);
  Track(kLeaveHandler, left, ref);
  // The caller's own pointer dangles when this answers false, so it must return at once.
  if (!(d = Find(ref))) return false;
  if (d->hiliteWindow == left) HideDragHilite(ref);
  return true;
}

// The drag moved to a global point: the window it left and the one it
// entered are told so, and the one it is over that it moved in it.
void Step(DragRef ref, Drag* d, Point global) {
  d->mouse = global;
  WindowRef under = TargetAt(global);
  if (under != d->current) {
    if (d->current && !Leave(ref, d)) return;
    // Window and attributes are set before the enter messages, so that the handlers already see
    // the flavours visible in the new window.
    d->current = under;
    SetAttributesFor(d, under);
    if (under) {
      Track(kEnterHandler, under, ref);
      Track(kEnterWindow, under, ref);
    }
    if (!(d = Find(ref))) return;
  }
  // Worked out again because an enter handler may have closed the window, which sets current to 0.
  // A step that enters a window also sends it kInWindow, after both enter messages.
  SetAttributesFor(d, d->current);
  if (d->current) Track(kInWindow, d->current, ref);
}

// Drops current without telling any window, so callers run Leave first. It does not set the mouse:
// BeginDragSteps does that itself, and Follow does it with its first Step.
void Begin(Drag* d, Point origin, uint16_t modifiersDown) {
  d->origin = origin;
  d->modifiersDown = d->modifiers = modifiersDown;
  d->attributes = 0;
  d->current = 0;
}

OSErr Follow(DragRef ref, Drag* d) {
  if (Paths().empty()) return kUserCanceledErr;
  // Copied and taken off the queue before any handler runs, since a handler may post or clear
  // paths. A path without points is used up too and counts as a cancelled drag.
  PostedPath path = Paths().front();
  Paths().pop_front();
  if (path.points.empty()) return kUserCanceledErr;
  if (d->current && !Leave(ref, d)) return kBadDragRefErr;   // the steps the desktop carried end
  Begin(d, path.points.front(), path.modifiersDown);
  d->modifiersUp = path.modifiersUp;
  for (size_t n = 0; n < path.points.size(); ++n) {
    // The last point is stepped with the modifiers of the release, so the final kInWindow and the
    // receive handler see those. A path of one point never shows modifiersDown as the current
    // ones.
    if (n + 1 == path.points.size()) d->modifiers = path.modifiersUp;
    Step(ref, d, path.points[n]);
    if (!(d = Find(ref))) return kBadDragRefErr;
  }
  OSErr result = kCantAcceptDragErr;
  if (WindowRef over = d->current) {
    // A copy, because the receive handler may remove handlers or close the window while it runs.
    Handlers h = WindowHandlers()[over];
    result = h.receive ? h.receive(over, h.receiveRefCon, ref) : OSErr(kCantAcceptDragErr);
    // The window is left only after the drop, so the receive handler still runs with the drag
    // inside it. The handler's answer stands whatever happens to the drag.
    if ((d = Find(ref)) && d->current) Leave(ref, d);
  } else {
    // Released over no target: the location is recorded for GetDropLocation, and the result stays
    // kCantAcceptDragErr.
    d->dropLocation = path.dropLocation;
  }
  return result;
}

}  // namespace

DragRef NewDrag() {
  DragRef ref = gNextDrag++;
  Drags()[ref] = std::make_unique<Drag>();
  return ref;
}

void DisposeDrag(DragRef drag) { Drags().erase(drag); }
bool IsValidDrag(DragRef drag) { return Find(drag) != nullptr; }

OSErr AddDragItemFlavor(DragRef drag, ItemRef item, FlavorType type, const void* data, int32_t size,
                        uint32_t flags) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  if (size < 0 || (size > 0 && !data)) return kParamErr;
  Item* i = FindItem(d, item);
  // An item comes into being with its first flavour; there is no separate call to add one.
  if (!i) {
    d->items.push_back(Item{item, {}, Rect{0, 0, 0, 0}});
    i = &d->items.back();
  }
  // A null pointer with size 0 makes a promise, while a non-null pointer with size 0 is real,
  // empty data. A null pointer with a positive size was refused above.
  Flavor f{type, flags, std::string(), !data && size == 0};
  if (data) f.data.assign(static_cast<const char*>(data), size_t(size));
  if (f.promised) f.flags |= kFlavorPromised;
  // A repeated type is replaced in place, so the order of the flavours stays that of their first
  // adding.
  if (Flavor* old = FindFlavor(i, type)) *old = f;
  else i->flavors.push_back(f);
  return 0;
}

OSErr SetItemFlavorData(DragRef drag, ItemRef item, FlavorType type, const void* data, int32_t size) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  Item* i = FindItem(d, item);
  if (!i) return kBadItemRefErr;
  Flavor* f = FindFlavor(i, type);
  if (!f) return kFlavorNotFoundErr;
  if (size < 0 || (size > 0 && !data)) return kParamErr;
  f->data.assign(static_cast<const char*>(data), size_t(size));
  // This is how a send procedure keeps a promise: later reads return the stored bytes without
  // calling it again.
  f->promised = false;
  return 0;
}

OSErr SetDragSendProc(DragRef drag, SendDataProc proc, void* refCon) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->send = proc;
  d->sendRefCon = refCon;
  return 0;
}

OSErr SetDragItemBounds(DragRef drag, ItemRef item, const Rect& global) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  Item* i = FindItem(d, item);
  if (!i) return kBadItemRefErr;
  i->bounds = global;
  return 0;
}

OSErr SetDragImage(DragRef drag, gfx::Port image, RgnHandle mask, Point offset, uint32_t flags) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->image = DragImage{image, mask, offset, flags};
  return 0;
}

bool GetDragImage(DragRef drag, DragImage* out) {
  Drag* d = Find(drag);
  if (!d || !d->image.image) return false;
  *out = d->image;
  return true;
}

OSErr GetDragItemBounds(DragRef drag, ItemRef item, Rect* global) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  Item* i = FindItem(d, item);
  if (!i) return kBadItemRefErr;
  // The bounds follow the mouse from where the drag started.
  Rect b = i->bounds;
  // With an origin of v 100, h 100 and the mouse at v 105, h 90, an item at top 10, left 20,
  // bottom 30, right 60 is reported at 15, 10, 35, 50. Empty bounds are returned unmoved.
  if (b.bottom > b.top && b.right > b.left) {
    int16_t dv = int16_t(d->mouse.v - d->origin.v), dh = int16_t(d->mouse.h - d->origin.h);
    b = Rect{int16_t(b.top + dv), int16_t(b.left + dh), int16_t(b.bottom + dv), int16_t(b.right + dh)};
  }
  *global = b;
  return 0;
}

OSErr CountDragItems(DragRef drag, uint16_t* count) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  *count = uint16_t(d->items.size());
  return 0;
}

OSErr GetDragItemReferenceNumber(DragRef drag, uint16_t index, ItemRef* item) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  // Indexes run from 1 to the count: 1 gives items[0], and 0 is refused.
  if (index < 1 || index > d->items.size()) return kBadItemRefErr;
  *item = d->items[index - 1].ref;
  return 0;
}

OSErr GetFlavorFlags(DragRef drag, ItemRef item, FlavorType type, uint32_t* flags) {
  Drag* d;
  Flavor* f;
  OSErr err = Visible(drag, item, type, &d, &f);
  if (err) return err;
  *flags = f->flags;
  return 0;
}

OSErr GetFlavorData(DragRef drag, ItemRef item, FlavorType type, std::string* data) {
  Drag* d;
  Flavor* f;
  OSErr err = Visible(drag, item, type, &d, &f);
  if (err) return err;
  // The send procedure is expected to store the bytes with SetItemFlavorData. It may also add
  // items or dispose of the drag, either of which invalidates d and f, so both are looked up again
  // before use; a failed lookup takes precedence over the procedure's own error.
  if (f->promised && d->send) {
    OSErr sent = d->send(type, d->sendRefCon, item, drag);
    if ((err = Visible(drag, item, type, &d, &f))) return err;
    if (sent) return sent;
  }
  if (f->promised) return kFlavorNotFoundErr;   // nothing was made
  *data = f->data;
  return 0;
}

OSErr GetDragAttributes(DragRef drag, uint32_t* attributes) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  *attributes = d->attributes;
  return 0;
}

OSErr GetDragMouse(DragRef drag, Point* mouse, Point* origin) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  if (mouse) *mouse = d->mouse;
  if (origin) *origin = d->origin;
  return 0;
}

// Moves only the recorded position, and with it the reported item bounds. No handler is told, and
// the next step overwrites it.
OSErr SetDragMouse(DragRef drag, Point mouse) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->mouse = mouse;
  return 0;
}

OSErr GetDragModifiers(DragRef drag, uint16_t* current, uint16_t* atMouseDown, uint16_t* atMouseUp) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  if (current) *current = d->modifiers;
  if (atMouseDown) *atMouseDown = d->modifiersDown;
  if (atMouseUp) *atMouseUp = d->modifiersUp;
  return 0;
}

OSErr GetDropLocation(DragRef drag, std::string* location) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  *location = d->dropLocation;
  return 0;
}

OSErr ShowDragHilite(DragRef drag, RgnHandle region, bool inside) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  // The window the drag is over wins; the current port's window serves when there is none, as in a
  // leave handler.
  WindowRef window = d->current ? d->current : win::GetWindowFromPort(gfx::GetPort());
  if (!window || !win::IsValidWindow(window) || !gfx::IsRgn(region)) return kParamErr;
  // The frame: the region less itself shrunk (inside), or itself grown less
  // the region (outside), moved from local coordinates to the port's pixels.
  gfx::OwnedRgn inner = gfx::NewOwnedRgn(), outer = gfx::NewOwnedRgn();
  // Both working regions are copies, so the caller's region is left as it was.
  gfx::CopyRgn(region, inner.Get());
  gfx::CopyRgn(region, outer.Get());
  gfx::InsetRgn(inside ? inner.Get() : outer.Get(), inside ? kDragHiliteWidth : -kDragHiliteWidth,
                inside ? kDragHiliteWidth : -kDragHiliteWidth);
  gfx::DiffRgn(outer.Get(), inner.Get(), d->hilite.Get());
  const gfx::Port port = win::GetWindowPort(window);
  const Point origin = gfx::GetPortOrigin(port);
  // With a port origin of h 0, v 50, a local v of 60 becomes pixel row 10. The clip below then
  // needs only the port's size, from 0, 0.
  gfx::OffsetRgn(d->hilite.Get(), -origin.h, -origin.v);
  const Rect bounds = gfx::GetPortBounds(port);
  gfx::OwnedRgn pixels = gfx::NewOwnedRgn();
  gfx::SetRectRgn(pixels.Get(), 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
  gfx::SectRgn(d->hilite.Get(), pixels.Get(), d->hilite.Get());
  // A drag has one hilite: showing another replaces both the region and its window.
  d->hiliteWindow = window;
  return 0;
}

OSErr HideDragHilite(DragRef drag) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->hiliteWindow = 0;
  gfx::SetEmptyRgn(d->hilite.Get());
  return 0;
}

bool GetShownDragHilite(WindowRef window, RgnHandle dst) {
  // Emptied first, so dst is an empty region whenever the answer is false. Hilites of several
  // drags in one window are joined.
  gfx::SetEmptyRgn(dst);
  if (!window || !win::IsValidWindow(window)) return false;
  for (const auto& [ref, d] : Drags())
    if (d->hiliteWindow == window) gfx::UnionRgn(dst, d->hilite.Get(), dst);
  return !gfx::EmptyRgn(dst);
}

OSErr BeginDragSteps(DragRef drag, bool fromProgram, Point origin, uint16_t modifiersDown) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  if (d->current && !Leave(drag, d)) return kBadDragRefErr;
  // A drag from the program keeps the sender TrackDrag stored, which SetAttributesFor compares
  // with each window.
  if (!fromProgram) d->sender = 0;
  d->fromProgram = fromProgram;
  Begin(d, origin, modifiersDown);
  // Equal to the origin, so item bounds are reported unmoved until the first step.
  d->mouse = origin;
  return 0;
}

OSErr TrackDragStep(DragRef drag, Point global, uint16_t modifiers) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->modifiers = modifiers;
  // Handlers may dispose of the drag in here, so d is not used afterwards; the step still answers
  // 0.
  Step(drag, d, global);
  return 0;
}

OSErr EndDragSteps(DragRef drag) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  if (d->current) Leave(drag, d);
  return 0;
}

namespace {
// A window's handlers go with it, so a later window given its reference
// starts with none.
void ForgetWindowHandlers(WindowRef window) {
  WindowHandlers().erase(window);
  for (auto& [ref, d] : Drags()) {
    if (d->current == window) d->current = 0;
    if (d->hiliteWindow == window) d->hiliteWindow = 0;
  }
}
Handlers& HandlersOf(WindowRef window) {
  // Registers the procedure once, at the first installation, however many windows follow.
  static const bool watching = (win::AddWindowGoneProc(ForgetWindowHandlers), true);
  (void)watching;
  return WindowHandlers()[window];
}
}  // namespace

OSErr InstallTrackingHandler(TrackingHandler handler, WindowRef window, void* refCon) {
  Handlers& h = HandlersOf(window);
  // A window takes one handler of each kind; to change it, or just its refCon, the old one must be
  // removed first.
  if (h.tracking) return kDuplicateHandlerErr;
  h.tracking = handler;
  h.trackingRefCon = refCon;
  return 0;
}

OSErr RemoveTrackingHandler(TrackingHandler handler, WindowRef window) {
  auto it = WindowHandlers().find(window);
  if (it == WindowHandlers().end() || it->second.tracking != handler) return kParamErr;
  it->second.tracking = nullptr;
  // The entry goes with its last handler, so that TargetAt stops offering the window to drags.
  if (!it->second.receive) WindowHandlers().erase(it);
  return 0;
}

OSErr InstallReceiveHandler(ReceiveHandler handler, WindowRef window, void* refCon) {
  Handlers& h = HandlersOf(window);
  if (h.receive) return kDuplicateHandlerErr;
  h.receive = handler;
  h.receiveRefCon = refCon;
  return 0;
}

OSErr RemoveReceiveHandler(ReceiveHandler handler, WindowRef window) {
  auto it = WindowHandlers().find(window);
  if (it == WindowHandlers().end() || it->second.receive != handler) return kParamErr;
  it->second.receive = nullptr;
  if (!it->second.tracking) WindowHandlers().erase(it);
  return 0;
}

void SetDesktopDragProc(DesktopDragProc proc) { gDesktop = proc; }

// Lists the sender-only flavours too, without the check in Visible. An unknown drag or item gives
// an empty list.
std::vector<FlavorType> ItemFlavors(DragRef drag, ItemRef item) {
  std::vector<FlavorType> types;
  Drag* d = Find(drag);
  Item* i = d ? FindItem(d, item) : nullptr;
  if (i)
    for (const Flavor& f : i->flavors) types.push_back(f.type);
  return types;
}

void PostDragPath(const PostedPath& path) { Paths().push_back(path); }
void ClearPostedPaths() { Paths().clear(); }

OSErr TrackDrag(DragRef ref, WindowRef sender) {
  Drag* d = Find(ref);
  if (!d) return kBadDragRefErr;
  d->sender = sender;
  d->fromProgram = true;
  // A posted path takes precedence over the desktop procedure. With neither, Follow finds no path
  // and answers kUserCanceledErr.
  if (Paths().empty() && gDesktop) return gDesktop(ref, sender);
  return Follow(ref, d);
}

OSErr DeliverDrag(DragRef ref) {
  Drag* d = Find(ref);
  if (!d) return kBadDragRefErr;
  // Marked as coming from outside, so sender-only flavours stay hidden and no window counts as the
  // sender's. It needs a posted path; the desktop procedure is not asked.
  d->sender = 0;
  d->fromProgram = false;
  return Follow(ref, d);
}

}  // namespace drag
