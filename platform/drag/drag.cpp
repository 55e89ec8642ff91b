// Drags, their items and flavours, the window handlers and the following of
// posted paths (see drag.h).
#include "platform/drag/drag.h"

#include <deque>
#include <map>
#include <memory>

#include "platform/windows/windows.h"

namespace drag {
namespace {

struct Flavor {
  FlavorType type;
  uint32_t flags;
  std::string data;
  bool promised;
};

struct Item {
  ItemRef ref;
  std::vector<Flavor> flavors;
  Rect bounds{0, 0, 0, 0};
};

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
  bool hiliteShown = false;
  Rect hilite{0, 0, 0, 0};
  DragImage image;
};

struct Handlers {
  TrackingHandler tracking = nullptr;
  void* trackingRefCon = nullptr;
  ReceiveHandler receive = nullptr;
  void* receiveRefCon = nullptr;
};

std::map<DragRef, std::unique_ptr<Drag>>& Drags() {
  static auto* d = new std::map<DragRef, std::unique_ptr<Drag>>;
  return *d;
}
std::map<WindowRef, Handlers>& WindowHandlers() {
  static auto* h = new std::map<WindowRef, Handlers>;
  return *h;
}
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
Flavor* FindFlavor(Item* i, FlavorType type) {
  for (Flavor& f : i->flavors)
    if (f.type == type) return &f;
  return nullptr;
}
// The flavour as the handler being called may see it.
OSErr Visible(DragRef drag, ItemRef item, FlavorType type, Drag** d, Flavor** f) {
  *d = Find(drag);
  if (!*d) return kBadDragRefErr;
  Item* i = FindItem(*d, item);
  if (!i) return kBadItemRefErr;
  *f = FindFlavor(i, type);
  if (!*f) return kFlavorNotFoundErr;
  bool insideProgram = (*d)->fromProgram && ((*d)->attributes & kInsideSenderApplication);
  if (((*f)->flags & kFlavorSenderOnly) && !insideProgram) return kFlavorNotFoundErr;
  return 0;
}

// The program window under a global point that takes drags, or 0.
WindowRef TargetAt(Point global) {
  WindowRef w = 0;
  if (win::FindWindow(global, &w) == win::kInDesk || !w) return 0;
  return WindowHandlers().count(w) ? w : 0;
}

void Track(int16_t message, WindowRef window, DragRef ref) {
  auto it = WindowHandlers().find(window);
  if (it != WindowHandlers().end() && it->second.tracking)
    it->second.tracking(message, window, it->second.trackingRefCon, ref);
}

void SetAttributesFor(Drag* d, WindowRef window) {
  d->attributes &= kHasLeftSenderWindow;
  if (d->fromProgram && window) d->attributes |= kInsideSenderApplication;
  if (d->fromProgram && window && window == d->sender) d->attributes |= kInsideSenderWindow;
  else if (d->fromProgram) d->attributes |= kHasLeftSenderWindow;
}

OSErr Follow(DragRef ref, Drag* d) {
  if (Paths().empty()) return kUserCanceledErr;
  PostedPath path = Paths().front();
  Paths().pop_front();
  if (path.points.empty()) return kUserCanceledErr;
  d->origin = path.points.front();
  d->modifiersDown = d->modifiers = path.modifiersDown;
  d->modifiersUp = path.modifiersUp;
  d->attributes = 0;
  WindowRef current = 0;
  for (size_t n = 0; n < path.points.size(); ++n) {
    d->mouse = path.points[n];
    if (n + 1 == path.points.size()) d->modifiers = path.modifiersUp;
    WindowRef under = TargetAt(d->mouse);
    if (under != current) {
      if (current) {
        Track(kLeaveWindow, current, ref);
        Track(kLeaveHandler, current, ref);
      }
      current = under;
      SetAttributesFor(d, current);
      if (current) {
        Track(kEnterHandler, current, ref);
        Track(kEnterWindow, current, ref);
      }
    }
    SetAttributesFor(d, current);
    if (current) Track(kInWindow, current, ref);
  }
  OSErr result = kCantAcceptDragErr;
  if (current) {
    Handlers h = WindowHandlers()[current];
    result = h.receive ? h.receive(current, h.receiveRefCon, ref) : OSErr(kCantAcceptDragErr);
    if (Find(ref)) {
      Track(kLeaveWindow, current, ref);
      Track(kLeaveHandler, current, ref);
    }
  } else {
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
  if (!i) {
    d->items.push_back(Item{item, {}, Rect{0, 0, 0, 0}});
    i = &d->items.back();
  }
  Flavor f{type, flags, std::string(), !data && size == 0};
  if (data) f.data.assign(static_cast<const char*>(data), size_t(size));
  if (f.promised) f.flags |= kFlavorPromised;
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

OSErr ShowDragHilite(DragRef drag, const Rect& local) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->hiliteShown = true;
  d->hilite = local;
  return 0;
}

OSErr HideDragHilite(DragRef drag) {
  Drag* d = Find(drag);
  if (!d) return kBadDragRefErr;
  d->hiliteShown = false;
  return 0;
}

namespace {
// A window's handlers go with it, so a later window given its reference
// starts with none.
void ForgetWindowHandlers(WindowRef window) { WindowHandlers().erase(window); }
Handlers& HandlersOf(WindowRef window) {
  static const bool watching = (win::AddWindowGoneProc(ForgetWindowHandlers), true);
  (void)watching;
  return WindowHandlers()[window];
}
}  // namespace

OSErr InstallTrackingHandler(TrackingHandler handler, WindowRef window, void* refCon) {
  Handlers& h = HandlersOf(window);
  if (h.tracking) return kDuplicateHandlerErr;
  h.tracking = handler;
  h.trackingRefCon = refCon;
  return 0;
}

OSErr RemoveTrackingHandler(TrackingHandler handler, WindowRef window) {
  auto it = WindowHandlers().find(window);
  if (it == WindowHandlers().end() || it->second.tracking != handler) return kParamErr;
  it->second.tracking = nullptr;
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
  if (Paths().empty() && gDesktop) return gDesktop(ref, sender);
  return Follow(ref, d);
}

OSErr DeliverDrag(DragRef ref) {
  Drag* d = Find(ref);
  if (!d) return kBadDragRefErr;
  d->sender = 0;
  d->fromProgram = false;
  return Follow(ref, d);
}

}  // namespace drag
