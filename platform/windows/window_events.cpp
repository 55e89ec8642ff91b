// How the window server meets the event loop: routing received events to
// windows, the standard behaviour of window targets (updates, activation,
// closing, zooming, clicks in the frame and the content) and update events.
// The application-modal loops are in modal_loops.cpp.
//
// Routing (the dispatcher target's standard behaviour): a mouse-down goes to
// the window under it (the application target when none; a beep when a modal
// loop runs for another window); mouse-ups and drags go to the window that
// took the press; moves and wheels to the window under the mouse; keys and
// commands to the focus window; window events to their window; anything else
// to the application target. A window's unhandled events go on to the application.
#include <algorithm>

#include "platform/events/input.h"
#include "platform/windows/help_tags.h"
#include "platform/windows/window_internal.h"

namespace win {

namespace {

WindowRef gPressWindow = 0;  // the window that took the last mouse-down


WindowRef DirectWindow(ev::EventRef e) {
  uint32_t w = 0;
  ev::GetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, &w);
  return w;
}

OSStatus SendToWindow(ev::EventRef e, WindowRef w) {
  WindowRec* r = Get(w);
  if (!r) return ev::SendEventToTarget(e, ev::GetApplicationTarget());
  ev::SetParamUInt32(e, ev::kParamWindow, ev::kTypeWindowRef, w);
  Point global;
  if (ev::GetParamPoint(e, ev::kParamMouseLocation, &global) == ev::kNoErr)
    ev::SetParamPoint(e, ev::kParamWindowMouseLocation, GlobalToLocal(w, global));
  return ev::SendEventToTarget(e, r->target);
}

// Copies the mouse and modifier parameters of one event into another.
void CopyMouseParameters(ev::EventRef from, ev::EventRef to) {
  static const OSType kCopied[] = {ev::kParamMouseLocation, ev::kParamWindowMouseLocation,
                                   ev::kParamKeyModifiers, ev::kParamClickCount, ev::kParamMouseButton};
  for (OSType name : kCopied) {
    char bytes[16];
    OSType type = 0;
    uint32_t size = 0;
    if (ev::GetEventParameter(from, name, ev::kTypeData, &type, sizeof bytes, &size, bytes) == ev::kNoErr)
      ev::SetEventParameter(to, name, type, size, bytes);
  }
}

// Sends a window event carrying the mouse of another event; answers the result.
OSStatus SendMouseWindowEvent(WindowRef w, uint32_t kind, ev::EventRef mouse) {
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassWindow, kind, ev::GetEventTime(mouse), &e);
  ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, w);
  ev::SetParamUInt32(e, ev::kParamWindow, ev::kTypeWindowRef, w);
  CopyMouseParameters(mouse, e);
  OSStatus result = ev::SendEventToTarget(e, Get(w)->target);
  ev::ReleaseEvent(e);
  return result;
}

void CursorChange(WindowRef w, ev::EventRef moved) {
  if (SendMouseWindowEvent(w, ev::kWindowCursorChange, moved) == ev::kEventNotHandledErr)
    ev::SetThemeCursor(ev::kThemeArrowCursor);
}

OSStatus Route(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  OSType cls = ev::GetEventClass(e);
  uint32_t kind = ev::GetEventKind(e);
  if (cls == ev::kClassMouse) {
    Point p{0, 0};
    ev::GetParamPoint(e, ev::kParamMouseLocation, &p);
    WindowRef w = 0;
    int16_t part = FindWindow(p, &w);
    if (kind == ev::kMouseDown) {
      HMHideTag();  // a press takes a help tag away, shown or pending
      WindowRef modal = GetModalWindow();
      if (modal && w != modal && part != kInMenuBar) {
        ev::SysBeep(1);  // the modal dialog keeps the user's attention
        return ev::kNoErr;
      }
      gPressWindow = w;
      uint32_t code = uint32_t(part);
      ev::SetParamUInt32(e, ev::kParamWindowPartCode, ev::kTypeUInt32, code);
      if (!w) return ev::SendEventToTarget(e, ev::GetApplicationTarget());  // menu bar, desk
      return SendToWindow(e, w);
    }
    if (kind == ev::kMouseMoved) {
      HMMouseMoved(p);  // a move off its hot rectangle takes a help tag away
      OSStatus result = SendToWindow(e, w);
      if (w && w == GetUserFocusWindow() && part == kInContent) CursorChange(w, e);
      return result;
    }
    if ((kind == ev::kMouseUp || kind == ev::kMouseDragged) && IsValidWindow(gPressWindow))
      w = gPressWindow;
    if (kind == ev::kMouseUp) gPressWindow = 0;
    return SendToWindow(e, w);
  }
  if (cls == ev::kClassKeyboard || cls == ev::kClassTextInput || cls == ev::kClassCommand) {
    // Typing takes a help tag away too: left up, a tag covers what the keys
    // change under it (a gallery's pick by a typed name) and stays on after
    // the window it explains has gone.
    if ((cls == ev::kClassKeyboard && kind == ev::kRawKeyDown) || cls == ev::kClassTextInput) HMHideTag();
    return SendToWindow(e, GetUserFocusWindow());
  }
  if (cls == ev::kClassWindow) {
    WindowRec* r = Get(DirectWindow(e));
    return r ? ev::SendEventToTarget(e, r->target) : ev::kEventNotHandledErr;
  }
  return ev::SendEventToTarget(e, ev::GetApplicationTarget());
}

ev::EventRef MakeUpdateEvent(WindowRef w) {
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassWindow, ev::kWindowUpdate, 0, &e);
  ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, w);
  return e;
}

bool UpdateQueued(WindowRef w) {
  for (uint32_t i = 0;; ++i) {
    ev::EventRef q = ev::GetQueuedEvent(i);
    if (!q) return false;
    if (ev::GetEventClass(q) == ev::kClassWindow && ev::GetEventKind(q) == ev::kWindowUpdate &&
        DirectWindow(q) == w)
      return true;
  }
}

// The loops' source of update events: the frontmost window needing one.
ev::EventRef NextUpdate() {
  for (WindowRef w : Order())
    if (IsWindowUpdatePending(w) && !UpdateQueued(w)) return MakeUpdateEvent(w);
  return nullptr;
}

// Follows the mouse until the button goes up; answers whether it went up
// inside the rectangle (a box of the frame).
bool TrackBox(const Rect& box) {
  while (ev::WaitMouseUp()) {
  }
  Point p;
  ev::GetGlobalMouse(&p);
  return p.v >= box.top && p.v < box.bottom && p.h >= box.left && p.h < box.right;
}

// Moves (grow false) or sizes (grow true) the window with the mouse.
void TrackFrame(WindowRef w, bool grow) {
  Point start;
  ev::GetGlobalMouse(&start);
  Rect original;
  GetWindowBounds(w, kContentRgn, &original);
  WindowRec* r = Get(w);
  if (r && r->def) original = r->content;
  uint32_t attributes = grow ? kBoundsChangeUserResize : kBoundsChangeUserDrag;
  bool down = true;
  Point last = start;
  while (down && IsValidWindow(w)) {
    down = ev::WaitMouseUp();
    Point p;
    ev::GetGlobalMouse(&p);
    if (p.h == last.h && p.v == last.v) continue;
    last = p;
    int dh = p.h - start.h, dv = p.v - start.v;
    Rect next = original;
    if (grow) {
      next.right = int16_t(std::max<int>(original.left + 1, original.right + dh));
      next.bottom = int16_t(std::max<int>(original.top + 1, original.bottom + dv));
    } else {
      next = Rect{int16_t(original.top + dv), int16_t(original.left + dh), int16_t(original.bottom + dv),
                  int16_t(original.right + dh)};
    }
    ApplyContentBounds(w, next, attributes);
  }
}

OSStatus ContentClick(WindowRef w, ev::EventRef down) {
  WindowRec* r = Get(w);
  ev::EventRef click = nullptr;
  ev::CreateEvent(ev::kClassControl, ev::kControlClick, ev::GetEventTime(down), &click);
  ev::SetParamUInt32(click, ev::kParamDirectObject, ev::kTypeControlRef, r->contentTarget);
  ev::SetParamUInt32(click, ev::kParamWindow, ev::kTypeWindowRef, w);
  CopyMouseParameters(down, click);
  ev::SendEventToTarget(click, r->contentTarget);
  ev::ReleaseEvent(click);
  return ev::kNoErr;
}

OSStatus MouseDown(WindowRef w, ev::EventRef e) {
  WindowRec* r = Get(w);
  uint32_t part = 0, modifiers = 0;
  ev::GetParamUInt32(e, ev::kParamWindowPartCode, ev::kTypeUInt32, &part);
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  bool floating = IsFloatingLayer(r->cls);
  bool frontOfLayer = false;
  for (WindowRef o : Order())
    if (Get(o)->visible && LayerOf(Get(o)->cls) == LayerOf(r->cls)) {
      frontOfLayer = o == w;
      break;
    }
  uint16_t button = 1;
  ev::GetEventParameter(e, ev::kParamMouseButton, ev::kTypeSInt16, nullptr, sizeof button, nullptr, &button);
  switch (part) {
    case kInContent:
      if ((modifiers & ev::kControlKey) || button == 2) {
        if (SendMouseWindowEvent(w, ev::kWindowContextualMenuSelect, e) != ev::kEventNotHandledErr)
          return ev::kNoErr;
      }
      if (floating) {
        if (!frontOfLayer) SelectWindow(w);
        return ContentClick(w, e);  // palettes take the click that brings them forward
      }
      if (w != GetActiveWindow()) {
        SelectWindow(w);  // the click only brings the window forward
        return ev::kNoErr;
      }
      return ContentClick(w, e);
    case kInToolbar:
      if (!floating && w != GetActiveWindow()) {
        SelectWindow(w);
        return ev::kNoErr;
      }
      if (WindowRef band = GetWindowToolbarBand(w)) {
        // The band's controls take the press in the band window's own coordinates.
        Point global{0, 0};
        ev::GetParamPoint(e, ev::kParamMouseLocation, &global);
        ev::SetParamPoint(e, ev::kParamWindowMouseLocation, GlobalToLocal(band, global));
        return ContentClick(band, e);
      }
      return ev::kNoErr;
    case kInDrag:
      if (!(modifiers & ev::kCmdKey)) SelectWindow(w);
      TrackFrame(w, false);
      return ev::kNoErr;
    case kInGrow:
      if (!floating && w != GetActiveWindow()) {
        SelectWindow(w);
        return ev::kNoErr;
      }
      TrackFrame(w, true);
      return ev::kNoErr;
    case kInGoAway: {
      Rect box;
      GetWindowBounds(w, kCloseBoxRgn, &box);
      if (TrackBox(box)) SendWindowEvent(w, ev::kWindowClose);
      return ev::kNoErr;
    }
    case kInZoomIn:
    case kInZoomOut: {
      Rect box;
      GetWindowBounds(w, kZoomBoxRgn, &box);
      if (TrackBox(box)) SendWindowEvent(w, ev::kWindowZoom);
      return ev::kNoErr;
    }
    case kInCollapseBox: {
      Rect box;
      GetWindowBounds(w, kCollapseBoxRgn, &box);
      if (TrackBox(box)) CollapseWindow(w, !IsWindowCollapsed(w));
      return ev::kNoErr;
    }
  }
  return ev::kEventNotHandledErr;
}

}  // namespace

OSStatus WindowStandardHandler(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  WindowRef w = WindowRef(reinterpret_cast<uintptr_t>(data));
  WindowRec* r = Get(w);
  if (!r) return ev::kEventNotHandledErr;
  OSType cls = ev::GetEventClass(e);
  uint32_t kind = ev::GetEventKind(e);
  if (cls == ev::kClassMouse && kind == ev::kMouseDown) return MouseDown(w, e);
  if (cls != ev::kClassWindow) return ev::kEventNotHandledErr;
  switch (kind) {
    case ev::kWindowUpdate:
      BeginUpdate(w);
      if (r->def) r->def(0, w, kWDefDraw, 0);
      SendWindowEvent(w, ev::kWindowDrawContent);
      EndUpdate(w);
      return ev::kNoErr;
    case ev::kWindowActivated:
      SendWindowEvent(w, ev::kWindowHandleActivate);
      return ev::kNoErr;
    case ev::kWindowDeactivated:
      SendWindowEvent(w, ev::kWindowHandleDeactivate);
      return ev::kNoErr;
    case ev::kWindowClose:
      DisposeWindow(w);
      return ev::kNoErr;
    case ev::kWindowZoom:
      ZoomWindow(w, IsWindowInStandardState(w) ? kInZoomIn : kInZoomOut, true);
      return ev::kNoErr;
  }
  return ev::kEventNotHandledErr;
}

bool UpdateWindowNow(WindowRef w) {
  if (!IsWindowUpdatePending(w)) return false;
  ev::EventRef e = MakeUpdateEvent(w);
  ev::SendEventToTarget(e, Get(w)->target);
  ev::ReleaseEvent(e);
  return true;
}

void InitWindowServer() {
  ev::SetStandardHandler(ev::GetDispatcherTarget(), Route, nullptr);
  ev::SetUpdateSource(NextUpdate);
}

}  // namespace win
