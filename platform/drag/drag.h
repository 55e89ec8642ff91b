// Drag and drop: a drag is a set of items, each holding flavours (a type,
// flags and bytes, or a promise of bytes that the sender's send-data routine
// fulfils when a receiver first asks). Windows register one tracking and one
// receive handler each; a drag is carried over the windows along a path of
// global mouse points, the tracking handlers told as it enters, moves in and
// leaves each window, and the receive handler of the window under the last
// point told of the drop.
//
// Paths come from a queue: tests (and the display backend, for drags that
// start or end on the desktop) post a path with the modifiers at mouse-down
// and mouse-up, and the next TrackDrag or DeliverDrag follows it. Without a
// posted path TrackDrag answers that the user cancelled.
//
// A drop that ends outside every window of the program leaves a drop
// location: the path the backend names, or empty. Nothing here makes files
// or folders. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"
#include "platform/graphics/region.h"
#include "platform/memory/memory.h"  // OSErr

typedef uint32_t WindowRef;

namespace drag {

typedef uint32_t DragRef;     // 0 is no drag
typedef uint32_t ItemRef;
typedef uint32_t FlavorType;

enum : OSErr {
  kBadDragRefErr = -1850,
  kBadItemRefErr = -1851,
  kFlavorNotFoundErr = -1852,   // the item carries no flavour of that type
  kDuplicateHandlerErr = -1855,
  kCantAcceptDragErr = -1857,   // a handler refuses the drag
  kUserCanceledErr = -128,
};

enum : uint32_t { kFlavorSenderOnly = 1, kFlavorPromised = 0x100 };

// Attributes of a drag as the handler being called sees it.
enum : uint32_t {
  kHasLeftSenderWindow = 1,
  kInsideSenderApplication = 2,
  kInsideSenderWindow = 4,
};

enum : int16_t { kEnterHandler = 1, kEnterWindow = 2, kInWindow = 3, kLeaveWindow = 4, kLeaveHandler = 5 };

typedef OSErr (*TrackingHandler)(int16_t message, WindowRef window, void* refCon, DragRef drag);
typedef OSErr (*ReceiveHandler)(WindowRef window, void* refCon, DragRef drag);
// Asked for a promised flavour: it puts the bytes with SetItemFlavorData.
typedef OSErr (*SendDataProc)(FlavorType type, void* refCon, ItemRef item, DragRef drag);

DragRef NewDrag();
void DisposeDrag(DragRef drag);
bool IsValidDrag(DragRef drag);

// Items are numbered by the sender (1 for the first); an item comes into
// being with its first flavour. Null data with size 0 promises the flavour.
OSErr AddDragItemFlavor(DragRef drag, ItemRef item, FlavorType type, const void* data, int32_t size, uint32_t flags);
OSErr SetItemFlavorData(DragRef drag, ItemRef item, FlavorType type, const void* data, int32_t size);
OSErr SetDragSendProc(DragRef drag, SendDataProc proc, void* refCon);
OSErr SetDragItemBounds(DragRef drag, ItemRef item, const Rect& global);
OSErr GetDragItemBounds(DragRef drag, ItemRef item, Rect* global);

OSErr CountDragItems(DragRef drag, uint16_t* count);
OSErr GetDragItemReferenceNumber(DragRef drag, uint16_t index, ItemRef* item);   // index from 1
// A flavour's flags; kFlavorNotFoundErr when the item lacks it, and for a
// sender-only flavour outside the sending program.
OSErr GetFlavorFlags(DragRef drag, ItemRef item, FlavorType type, uint32_t* flags);
// The bytes; a promised flavour is asked of the send-data routine first.
OSErr GetFlavorData(DragRef drag, ItemRef item, FlavorType type, std::string* data);

OSErr GetDragAttributes(DragRef drag, uint32_t* attributes);
// The mouse (global) as the handlers last saw it, pinned by SetDragMouse;
// the origin is where the drag started.
OSErr GetDragMouse(DragRef drag, Point* mouse, Point* origin);
OSErr SetDragMouse(DragRef drag, Point mouse);
OSErr GetDragModifiers(DragRef drag, uint16_t* current, uint16_t* atMouseDown, uint16_t* atMouseUp);
// Where a drop outside the program's windows went: a path, or empty.
OSErr GetDropLocation(DragRef drag, std::string* location);

// The image shown while the drag is tracked: the pixels of a port (the
// sender keeps and disposes of the port and the region, after the drag),
// the region of the pixels to show in global coordinates, an offset from
// the region and the image flags (kDragImageWithOutline: the outline
// shows too). The backend draws it; here it is only kept.
enum : uint32_t { kDragImageWithOutline = 16 };
struct DragImage {
  gfx::Port image = nullptr;
  RgnHandle mask = nullptr;
  Point offset{0, 0};
  uint32_t flags = 0;
};
OSErr SetDragImage(DragRef drag, gfx::Port image, RgnHandle mask, Point offset, uint32_t flags);
// False when the drag has none.
bool GetDragImage(DragRef drag, DragImage* out);

// The drag hilite: a frame two pixels wide along the region (local
// coordinates of the window being tracked, else of the current port's
// window), inside it or outside it. A drag has one hilite: showing another
// takes the last one down. The frame is not drawn into the window's port;
// it is shown over it, so hiding it leaves the window's contents as they
// are now, also after the window was drawn or scrolled meanwhile.
constexpr int kDragHiliteWidth = 2;
constexpr uint32_t kDragHiliteRGB = 0x3875D7;   // the desktop's selection blue
OSErr ShowDragHilite(DragRef drag, RgnHandle region, bool inside);
OSErr HideDragHilite(DragRef drag);
// The frame shown over the window by any drag, in the window's port pixels
// (local coordinates less the port's origin): false, and dst emptied, when
// none is.
bool GetShownDragHilite(WindowRef window, RgnHandle dst);

OSErr InstallTrackingHandler(TrackingHandler handler, WindowRef window, void* refCon);
OSErr RemoveTrackingHandler(TrackingHandler handler, WindowRef window);
OSErr InstallReceiveHandler(ReceiveHandler handler, WindowRef window, void* refCon);
OSErr RemoveReceiveHandler(ReceiveHandler handler, WindowRef window);

// ---- Paths -----------------------------------------------------------------

struct PostedPath {
  std::vector<Point> points;   // global; the first is the drag's origin
  uint16_t modifiersDown = 0, modifiersUp = 0;
  std::string dropLocation;    // where the last point lies when outside the program
};
void PostDragPath(const PostedPath& path);
void ClearPostedPaths();

// Follows the next posted path with a drag of this program that started in
// the sender window: 0 when dropped on a window that took it, the receive
// handler's refusal, kCantAcceptDragErr when it ended over no window of the
// program (see GetDropLocation), kUserCanceledErr when no path was posted.
OSErr TrackDrag(DragRef drag, WindowRef sender);
// The same for a drag from another program: its sender-only flavours are
// not offered and it is never inside the sender application.
OSErr DeliverDrag(DragRef drag);

// ---- Steps -----------------------------------------------------------------

// A drag the desktop carries is followed as the pointer moves, one global
// point at a time: BeginDragSteps starts it (a drag of this program after
// TrackDrag handed it to the desktop, or one from another program), each
// step tells the handlers as a path's point does, and EndDragSteps leaves
// the window the drag was over. A posted path followed later (the drop)
// ends the steps first.
OSErr BeginDragSteps(DragRef drag, bool fromProgram, Point origin, uint16_t modifiersDown);
OSErr TrackDragStep(DragRef drag, Point global, uint16_t modifiers);
OSErr EndDragSteps(DragRef drag);

// The desktop's own drag: with no posted path, TrackDrag hands the drag to
// this procedure, which lets the user carry it over the screen and answers
// as TrackDrag does (posting the path it saw and tracking it again when the
// drop lands on a window of the program). Null: TrackDrag answers that the
// user cancelled. The display backend installs it.
typedef OSErr (*DesktopDragProc)(DragRef drag, WindowRef sender);
void SetDesktopDragProc(DesktopDragProc proc);
// The flavours of an item (for the backend, which offers them to other programs).
std::vector<FlavorType> ItemFlavors(DragRef drag, ItemRef item);

}  // namespace drag
