// Windows of the headless window server: creation, properties, order,
// activation, geometry, hit testing, update regions and modal loops.
//
// A window is a 32-bit reference (WindowRef) into the server's window table,
// so records can hold one; 0 is no window and a disposed reference stays
// invalid. Each window owns a graphics port for its content (a surface of the
// content's size, origin (0, 0) at the content's top-left), an event target
// whose parent is the application target, and a content target below it
// where content clicks arrive (the root of the window's controls).
//
// Order: one front-to-back list in layers. Back to front: document and plain
// windows, toolbar-class windows, floating and utility windows, then modal
// and alert windows. Selecting brings a window to the front of its layer.
// The active window is the frontmost visible window outside the toolbar and
// floating layers; when it changes the old one is sent kWindowDeactivated
// and the new one kWindowActivated, at once; their standard handling sends
// kWindowHandleDeactivate and kWindowHandleActivate. Floating and toolbar
// windows are highlighted while shown and take no activation events. The
// standard handling of kWindowClose disposes of the window, that of
// kWindowZoom zooms it in or out.
//
// Clicks: a press in the content of a window that is not active only selects
// it; in the active window (or any floating window) it becomes a control
// click event sent to the content target. A press with the Control key or
// the secondary button first offers the window a contextual-menu event; when
// that is handled the press ends there. Moving the mouse over the focus
// window sends it a cursor-change event; unhandled, the cursor becomes the
// arrow. Presses in the title bar, its boxes and the grow box drag, close,
// zoom, collapse and size the window.
//
// Updates: every window keeps an update region in content coordinates.
// Showing, uncovering and enlarging add the newly visible parts; callers add
// and remove with InvalWindowRect / ValidWindowRect. When no other event is
// queued the loops get one update event per window needing one, front to
// back; its standard handling runs BeginUpdate, sends the draw-content event
// and runs EndUpdate.
//
// Geometry is in global coordinates. A window's structure is its content
// plus a title bar above it (22 pixels for documents and movable dialogs, 16
// for floating and utility windows, none for plain, toolbar, modal and alert
// windows, nor with kAttrNoTitleBar). A window made with a custom definition
// takes its structure, content and drag regions and its hit test from that
// procedure.
#pragma once

#include <cstdint>
#include <string>

#include "platform/events/events.h"
#include "platform/graphics/port.h"
#include "platform/graphics/region.h"
#include "platform/memory/procs.h"
#include "platform/windows/screens.h"

typedef uint32_t WindowRef;

namespace win {

// Window classes.
enum WindowClass : uint32_t {
  kAlertWindowClass = 1,
  kMovableAlertWindowClass = 2,
  kModalWindowClass = 3,
  kMovableModalWindowClass = 4,
  kFloatingWindowClass = 5,
  kDocumentWindowClass = 6,
  kUtilityWindowClass = 8,
  kToolbarWindowClass = 12,
  kPlainWindowClass = 13,
};

// Window attributes.
enum : uint32_t {
  kAttrCloseBox = 1u << 0,
  kAttrHorizontalZoom = 1u << 1,
  kAttrVerticalZoom = 1u << 2,
  kAttrFullZoom = kAttrHorizontalZoom | kAttrVerticalZoom,
  kAttrCollapseBox = 1u << 3,
  kAttrResizable = 1u << 4,
  kAttrNoTitleBar = 1u << 9,
  kAttrStandardHandler = 1u << 25,
  kAttrInWindowMenu = 1u << 27,
  kAttrLiveResize = 1u << 28,
  kAttrStandardDocument = kAttrCloseBox | kAttrFullZoom | kAttrCollapseBox | kAttrResizable,
};

// Region codes of GetWindowBounds / GetWindowRegion and of custom definitions.
enum : uint16_t {
  kTitleBarRgn = 0, kTitleTextRgn = 1, kCloseBoxRgn = 2, kZoomBoxRgn = 3, kDragRgn = 5,
  kGrowRgn = 6, kCollapseBoxRgn = 7, kStructureRgn = 32, kContentRgn = 33, kUpdateRgn = 34,
};

// Part codes of FindWindow (and zoom directions: kInZoomIn back to the user
// state, kInZoomOut out to the standard state).
enum : int16_t {
  kInDesk = 0, kInMenuBar = 1, kInContent = 3, kInDrag = 4, kInGrow = 5, kInGoAway = 6,
  kInZoomIn = 7, kInZoomOut = 8, kInCollapseBox = 11, kInToolbar = 14,
};

// Attributes of the bounds-changing and bounds-changed events.
enum : uint32_t {
  kBoundsChangeUserDrag = 1u << 0,
  kBoundsChangeUserResize = 1u << 1,
  kBoundsChangeSizeChanged = 1u << 2,
  kBoundsChangeOriginChanged = 1u << 3,
  kBoundsChangeZoom = 1u << 4,
};

enum ActivationScope : uint32_t { kActivationScopeNone = 0, kActivationScopeIndependent = 1, kActivationScopeAll = 2 };

// A custom window definition: called with a message and a parameter.
// Messages: 0 draw the frame (parameter 0); 1 hit test (parameter: global
// point, horizontal in the low 16 bits, vertical in the high 16 bits; answer
// kWDefNoHit, kWDefInContent or kWDefInDrag); 8 get a region (parameter: a
// WindowDefRegion*; answer 0, or kErrWindowRegionCodeInvalid for a code the
// definition does not know). The server asks for structure, content and drag.
typedef int32_t (*WindowDefProc)(int16_t variation, WindowRef window, int16_t message, intptr_t param);
enum : int16_t { kWDefDraw = 0, kWDefHit = 1, kWDefGetRegion = 8 };
enum : int32_t { kWDefNoHit = 0, kWDefInContent = 1, kWDefInDrag = 2 };
constexpr OSStatus kErrWindowRegionCodeInvalid = -30593;
struct WindowDefRegion {
  RgnHandle region;     // fill with the region, global coordinates
  uint16_t regionCode;  // kStructureRgn, kContentRgn, kDragRgn ...
};

// --- creating -------------------------------------------------------------
// A hidden window of the class whose content has the given global bounds.
OSStatus CreateNewWindow(WindowClass cls, uint32_t attributes, const Rect& contentBounds, WindowRef* outWindow);
// A hidden window shaped by a definition procedure; bounds are the window's
// port (its whole area) in global coordinates.
OSStatus CreateCustomWindow(WindowDefProc def, WindowClass cls, uint32_t attributes, const Rect& bounds,
                            WindowRef* outWindow);
// Hides and disposes of the window, its port, regions and targets.
void DisposeWindow(WindowRef w);
bool IsValidWindow(WindowRef w);  // a live window of the server
// Called by DisposeWindow with each window about to go (while it is still
// valid), for a layer that keeps records of windows: references are reused.
typedef void (*WindowDisposeProc)(WindowRef w);
void SetWindowDisposeProc(WindowDisposeProc proc);
bool WindowDisposeProcInstalled();
// The layers of the platform above the window server that keep their own
// records of windows (the controls of each window) add a procedure here, told
// of each window going after the program's own, so that a later window given
// the same reference never finds a record left from the one before.
void AddWindowGoneProc(WindowDisposeProc proc);

// --- properties --------------------------------------------------------------
WindowClass GetWindowClass(WindowRef w);
uint32_t GetWindowAttributes(WindowRef w);
OSStatus ChangeWindowAttributes(WindowRef w, uint32_t setThese, uint32_t clearThese);
void SetWindowKind(WindowRef w, int16_t kind);
int16_t GetWindowKind(WindowRef w);
void SetWRefCon(WindowRef w, uint32_t refCon);
uint32_t GetWRefCon(WindowRef w);
void SetWindowTitle(WindowRef w, const std::string& utf8);
std::string GetWindowTitle(WindowRef w);
// The window's modified mark: a document with unsaved changes. The desktop
// shows it as an asterisk before the title.
void SetWindowModified(WindowRef w, bool modified);
bool IsWindowModified(WindowRef w);
void SetWindowActivationScope(WindowRef w, ActivationScope scope);
ActivationScope GetWindowActivationScope(WindowRef w);
gfx::Port GetWindowPort(WindowRef w);
EventTargetRef GetWindowEventTarget(WindowRef w);
EventTargetRef GetWindowContentTarget(WindowRef w);  // where content clicks go
WindowRef GetWindowFromPort(gfx::Port port);
// The window's backing scale: how many image pixels its port holds for each
// point, across and down (1, the default, or 2 for a high-density screen).
// The port keeps drawing in points; a new scale makes its image scale times
// as wide and high, the old contents scaled into it. kParamErr for another
// scale or window.
OSStatus SetWindowBackingScale(WindowRef w, int scale);
int GetWindowBackingScale(WindowRef w);  // 1 for an unknown window

// --- order, visibility, activation ------------------------------------------
void ShowWindow(WindowRef w);
void HideWindow(WindowRef w);
void ShowHide(WindowRef w, bool show);
bool IsWindowVisible(WindowRef w);
// Brings the window to the front of its layer; activation follows.
void SelectWindow(WindowRef w);
void BringToFront(WindowRef w);  // to the front of its layer, no other change
WindowRef FrontWindow();             // frontmost visible window
WindowRef FrontNonFloatingWindow();  // frontmost visible document-layer or modal window
// The window after w in front-to-back order (hidden windows included); the
// first window for 0; 0 after the last.
WindowRef GetNextWindow(WindowRef w);
// The frontmost window of a class; visible ones only when mustBeVisible.
WindowRef GetFrontWindowOfClass(WindowClass cls, bool mustBeVisible);
bool IsWindowActive(WindowRef w);       // highlighted
WindowRef GetActiveWindow();            // the active non-floating window, or 0
WindowRef GetUserFocusWindow();         // where keys go: the active window

// --- geometry ---------------------------------------------------------------------
// Bounds of a region of the window (kStructureRgn, kContentRgn, kTitleBarRgn,
// kDragRgn, the boxes), global coordinates; kParamErr for an unknown code.
OSStatus GetWindowBounds(WindowRef w, uint16_t regionCode, Rect* out);
// The region itself, into a caller's region; kUpdateRgn gives the update
// region in global coordinates.
OSStatus GetWindowRegion(WindowRef w, uint16_t regionCode, RgnHandle out);
// The area of the window's port in global coordinates: the content of a
// standard window, the whole window of a custom one (what its definition
// shapes its regions from).
Rect GetWindowPortBounds(WindowRef w);
// Moves and sizes so that the structure or content has these bounds.
OSStatus SetWindowBounds(WindowRef w, uint16_t regionCode, const Rect& bounds);
// Moves the content's top-left corner to (h, v); with front also selects.
void MoveWindow(WindowRef w, int h, int v, bool front);
// Gives the content a new size, keeping its top-left corner.
void SizeWindow(WindowRef w, int width, int height, bool update);
int16_t GetTitleBarHeight(WindowRef w);
// The content bounds to zoom out to; by default the available area of the
// window's screen below its title bar.
void SetWindowStandardState(WindowRef w, const Rect& contentBounds);
Rect GetWindowStandardState(WindowRef w);
void SetWindowUserState(WindowRef w, const Rect& contentBounds);
Rect GetWindowUserState(WindowRef w);
bool IsWindowInStandardState(WindowRef w);
// kInZoomOut: remembers the user state and takes the standard state;
// kInZoomIn: returns to the user state.
void ZoomWindow(WindowRef w, int16_t part, bool front);
void CollapseWindow(WindowRef w, bool collapse);
bool IsWindowCollapsed(WindowRef w);
// The screen sharing the largest area with the window's structure.
ScreenRef GetWindowGreatestAreaScreen(WindowRef w);
// Moves the window so that its structure lies in the available area of its
// screen; a window larger than the area is moved to the area's top-left and
// shrunk to fit it.
void ConstrainWindowToScreen(WindowRef w);
// A toolbar band: a window of its own, kept hidden by its owner, whose port
// is shown between the title bar and the content of w. Its content is kept
// exactly over the band (as wide as w's content, as high as the band's own
// content), so its controls track the mouse where they are seen; a press in
// the band (kInToolbar) of the active window becomes a content click of the
// band window. Setting a band (or 0 to remove it) keeps the structure's top
// where it is and moves the content down or up. The band stays the owner's
// to dispose of; a disposed band counts as none.
void SetWindowToolbarBand(WindowRef w, WindowRef band);
WindowRef GetWindowToolbarBand(WindowRef w);  // 0 when none
// Which window and part lie under a global point, front to back.
int16_t FindWindow(Point global, WindowRef* outWindow);
// Converts between a window's content coordinates and global coordinates.
Point LocalToGlobal(WindowRef w, Point local);
Point GlobalToLocal(WindowRef w, Point global);
// The mouse in the current port's window coordinates (global when the current
// port is not a window's).
void GetMouse(Point* out);

// --- updates --------------------------------------------------------------------------
// Rectangles and regions in the window's local (port) coordinates.
void InvalWindowRect(WindowRef w, const Rect& r);
void InvalWindowRgn(WindowRef w, RgnHandle rgn);
void ValidWindowRect(WindowRef w, const Rect& r);
void ValidWindowRgn(WindowRef w, RgnHandle rgn);
bool IsWindowUpdatePending(WindowRef w);
// Limits the port's visible region to the part needing an update and empties
// the update region; EndUpdate gives the whole visible region back.
void BeginUpdate(WindowRef w);
void EndUpdate(WindowRef w);
// Sends the window its update now when it needs one (the update event's
// standard handling); answers whether it did.
bool UpdateWindowNow(WindowRef w);

// --- modal loops ------------------------------------------------------------------------
// Runs the loop until QuitAppModalLoopForWindow(w): clicks in other windows
// beep and go nowhere, keys go to w. Loops for several windows nest. A
// headless run that has nothing more to give the loop ends it with
// kEventLoopTimedOutErr rather than waiting for ever.
OSStatus RunAppModalLoopForWindow(WindowRef w);
OSStatus QuitAppModalLoopForWindow(WindowRef w);
WindowRef GetModalWindow();  // the window of the innermost modal loop, or 0

// Makes the server route events and answer update events (once; creating a
// window does it). Tests that restart may call it again harmlessly.
void InitWindowServer();

}  // namespace win
