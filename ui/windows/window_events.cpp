// Window events to class messages.
#include "ui/windows/window_events.h"

#include <algorithm>

#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/screenutils.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/help_tags.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Translates window, control and mouse events into class messages sent with SendWindowMessage.
// InstallWindowEventHandler registers HandleWindowEvents with the window reference as user data;
// the handler picks a routine by event class, and the status returned tells the event system
// whether the event was consumed. UpdateWindow, DoZoom and ActivateTheWindow carry out the work
// that takes several messages in a fixed order. The globals are shared state: the last click's
// time and place are written after its message is sent, ICLInProgress silences a beep, and
// UpdateOnly restricts drawing to one window.
uint32_t LastMouseClick = 0;
Point LastMouseLoc{0, 0};
bool ICLInProgress = false;
WindowRef UpdateOnly = 0;

namespace {

constexpr int16_t kDialog8006 = 8006;
constexpr int16_t kZoomMargin = 17;

const ev::EventTypeSpec kWindowTypes[] = {
    {ev::kClassWindow, ev::kWindowDrawContent},     {ev::kClassWindow, ev::kWindowHandleActivate},
    {ev::kClassWindow, ev::kWindowHandleDeactivate}, {ev::kClassWindow, ev::kWindowBoundsChanging},
    {ev::kClassWindow, ev::kWindowBoundsChanged},    {ev::kClassWindow, ev::kWindowZoom},
    {ev::kClassWindow, ev::kWindowClose},            {ev::kClassWindow, ev::kWindowGetIdealSize},
    {ev::kClassWindow, ev::kWindowContextualMenuSelect},
    {ev::kClassFont, ev::kFontPanelClosed},          {ev::kClassFont, ev::kFontSelection},
    {ev::kClassMouse, ev::kMouseWheelMoved},         {ev::kClassMouse, ev::kMouseMoved},
    {ev::kClassMouse, ev::kMouseDragged},
};
// Order matters here: InstallWindowEventHandler passes a count of 8 or 9, so the last entry is
// dropped for ordinary dialogs. A new entry for all dialogs goes before it, and both counts must
// grow.
const ev::EventTypeSpec kDialogTypes[] = {
    {ev::kClassWindow, ev::kWindowHandleActivate}, {ev::kClassWindow, ev::kWindowHandleDeactivate},
    {ev::kClassWindow, ev::kWindowBoundsChanging}, {ev::kClassWindow, ev::kWindowBoundsChanged},
    {ev::kClassWindow, ev::kWindowZoom},           {ev::kClassWindow, ev::kWindowClose},
    {ev::kClassWindow, ev::kWindowGetIdealSize},   {ev::kClassMouse, ev::kMouseWheelMoved},
    {ev::kClassMouse, ev::kMouseMoved},  // dialog 8006 only
};
const ev::EventTypeSpec kControlClickType[] = {{ev::kClassControl, ev::kControlClick}};

// Converts seconds to sixtieths, rounded to the nearest: 1.51 s is 90.6, which becomes 91.
uint32_t Ticks(EventTime t) { return uint32_t(t * 60.0 + 0.5); }

// The result stays 0 when the event does not carry the parameter, which callers test as no window.
WindowRef EventWindow(ev::EventRef e, OSType name) {
  uint32_t w = 0;
  ev::GetParamUInt32(e, name, ev::kTypeWindowRef, &w);
  return w;
}

// A click record from a mouse or control event; the embedded record's point
// is global.
bool FillClick(ev::EventRef e, WindowRef w, WindowClickParams* click) {
  Point global;
  // The location is the one required parameter; without it the caller's record is left untouched.
  // Modifiers and click count fall back to 0 and 1.
  if (ev::GetParamPoint(e, ev::kParamMouseLocation, &global) != ev::kNoErr) return false;
  uint32_t modifiers = 0, count = 1;
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  ev::GetParamUInt32(e, ev::kParamClickCount, ev::kTypeUInt32, &count);
  *click = WindowClickParams{};
  click->where = global;
  click->modifiers = uint16_t(modifiers);
  click->when = Ticks(ev::GetEventTime(e));
  click->window = w;
  click->clickCount = int32_t(count);
  click->event.what = ev::kMouseDownEvt;
  click->event.when = click->when;
  click->event.where = global;
  return true;
}

// A change made by the program is announced to the class before it happens. A user's drag is
// instead limited here, so that the title bar cannot go above the usable area of the main screen.
OSStatus BoundsChanging(WindowRef w, ev::EventRef e) {
  uint32_t attributes = 0;
  ev::GetParamUInt32(e, ev::kParamAttributes, ev::kTypeUInt32, &attributes);
  if (!(attributes & win::kBoundsChangeUserDrag)) {
    if (!GetWindowClassProc(w)) return ev::kEventNotHandledErr;
    SendWindowMessage(w, kMsgAboutToChangeSize, 0);
    return ev::kNoErr;
  }
  ScreenRef screen = win::GetWindowGreatestAreaScreen(w);
  // Drags on other screens are not limited.
  if (screen != win::GetMainScreen()) return ev::kNoErr;
  Rect area;
  QPGetAvailableWindowPositioningBounds(screen, w, &area);
  Rect bounds;
  if (ev::GetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, nullptr, sizeof bounds, nullptr,
                            &bounds) != ev::kNoErr)
    return ev::kNoErr;
  int16_t titleBar = win::GetTitleBarHeight(w);
  // The bounds start below the title bar, so their top must lie at least a title bar's height
  // under the area's top. With area top 22 and a title bar of 22, bounds of 30 to 330 become 44 to
  // 344: the window moves and keeps its height.
  if (bounds.top < area.top + titleBar) {
    int16_t height = int16_t(bounds.bottom - bounds.top);
    bounds.top = int16_t(area.top + titleBar);
    bounds.bottom = int16_t(bounds.top + height);
    // Writing the rectangle back into the event is what makes the correction take effect; changing
    // the local copy alone would do nothing.
    ev::SetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, sizeof bounds, &bounds);
  }
  return ev::kNoErr;
}

OSStatus WindowEvent(WindowRef w, ev::EventRef e) {
  bool hasClass = GetWindowClassProc(w) != nullptr;
  switch (ev::GetEventKind(e)) {
    case ev::kWindowDrawContent:
      // The draw event already brackets the update, so UpdateWindow is told not to begin and end
      // one itself.
      return UpdateWindow(w, true) ? ev::kNoErr : ev::kEventNotHandledErr;
    case ev::kWindowBoundsChanging: return BoundsChanging(w, e);
    case ev::kWindowBoundsChanged: {
      uint32_t attributes = 0;
      ev::GetParamUInt32(e, ev::kParamAttributes, ev::kTypeUInt32, &attributes);
      // The mirror of BoundsChanging: the class hears of program changes, while user drags are
      // left to the standard handling.
      if ((attributes & win::kBoundsChangeUserDrag) || !hasClass) return ev::kEventNotHandledErr;
      SendWindowMessage(w, kMsgJustChangedSize, 0);
      return ev::kNoErr;
    }
    case ev::kWindowClose:
      if (IsValidDocument(w)) {
        // The window is selected and its document made current before the close entry runs, so
        // that the entry finds the notebook being closed as the current one.
        win::SelectWindow(w);
        if (WStateData* s = WindowStatePtr(w))
          SwitchToDoc(s->docIndex);
        CallWindowKit(&WindowKitServices::closeNotebook, w);
        return ev::kNoErr;
      }
      if (!hasClass) return ev::kEventNotHandledErr;
      SendWindowMessage(w, kMsgClose, 0);
      return ev::kNoErr;
    case ev::kWindowZoom: {
      int16_t part = win::IsWindowInStandardState(w) ? win::kInZoomIn : win::kInZoomOut;
      // The class may zoom the window itself; an answer of 0 asks for the standard zoom.
      if (SendWindowMessage(w, kMsgZoom, part) == 0) DoZoom(w, part);
      return ev::kNoErr;
    }
    case ev::kWindowContextualMenuSelect: {
      Point where{0, 0};
      ev::GetParamPoint(e, ev::kParamMouseLocation, &where);
      CallWindowKit(&WindowKitServices::attribPopup, where);
      return ev::kNoErr;
    }
    case ev::kWindowHandleActivate: ActivateTheWindow(w, kMsgActivate, 0); return ev::kNoErr;
    case ev::kWindowHandleDeactivate: ActivateTheWindow(w, kMsgDeactivate, 0); return ev::kNoErr;
    default:
      ev::SysBeep(1);
      return ev::kEventNotHandledErr;
  }
}

// Delivers a content click to the class. A window without a state record gets no message and the
// event passes on, but the click is still recorded.
OSStatus ControlClick(WindowRef w, ev::EventRef e) {
  WindowClickParams click;
  if (!w || !FillClick(e, w, &click)) return ev::kEventNotHandledErr;
  OSStatus result = ev::kEventNotHandledErr;
  if (WindowState(w)) {
    gfx::SetPort(win::GetWindowPort(w));
    SendWindowMessage(w, kMsgClick, reinterpret_cast<intptr_t>(&click));
    result = ev::kNoErr;
  }
  // Stored after the message, so while the class handles a click these globals still describe the
  // previous one, which is what a double-click comparison needs.
  LastMouseClick = click.when;
  LastMouseLoc = click.event.where;
  return result;
}

OSStatus MouseEvent(WindowRef w, ev::EventRef e) {
  switch (ev::GetEventKind(e)) {
    case ev::kMouseWheelMoved: {
      // The axis keeps 0, the vertical one, when the event does not name it.
      int16_t axis = 0;
      int32_t delta = 0;
      Point where{0, 0};
      ev::GetEventParameter(e, ev::kParamMouseWheelAxis, ev::kTypeSInt16, nullptr, sizeof axis, nullptr, &axis);
      if (ev::GetEventParameter(e, ev::kParamMouseWheelDelta, ev::kTypeSInt32, nullptr, sizeof delta, nullptr,
                                &delta) != ev::kNoErr ||
          delta == 0)
        return ev::kEventNotHandledErr;
      ev::GetParamPoint(e, ev::kParamMouseLocation, &where);
      WindowScrollParams scroll{};
      scroll.window = w;
      scroll.where = where;
      // Just the sign of the delta is used: a delta of 3 on axis 0 sends a single kScrollLineUp,
      // as does a delta of 1.
      if (axis == 0)
        scroll.direction = delta > 0 ? kScrollLineUp : kScrollLineDown;
      else
        scroll.direction = delta > 0 ? kScrollLineLeft : kScrollLineRight;
      gfx::SetPort(win::GetWindowPort(w));
      SendWindowMessage(w, kMsgScroll, reinterpret_cast<intptr_t>(&scroll));
      return ev::kNoErr;
    }
    case ev::kMouseMoved: {
      Point where{0, 0};
      if (ev::GetParamPoint(e, ev::kParamMouseLocation, &where) != ev::kNoErr) return ev::kEventNotHandledErr;
      DoToolTips(w, where);
      if (IsMyWindow(w)) SendWindowMessage(w, kMsgMouseMoved, reinterpret_cast<intptr_t>(&where));
      // Reported as not handled even after the class has seen it, so the event carries on to other
      // handlers. Drags below do the same.
      return ev::kEventNotHandledErr;
    }
    case ev::kMouseDragged: {
      WindowClickParams click;
      if (!FillClick(e, w, &click)) return ev::kEventNotHandledErr;
      // The embedded point becomes local to the window, while click.where remains global. Click
      // messages from ControlClick leave both global.
      click.event.where = win::GlobalToLocal(w, click.event.where);
      if (IsMyWindow(w)) SendWindowMessage(w, kMsgMouseDragged, reinterpret_cast<intptr_t>(&click));
      return ev::kEventNotHandledErr;
    }
  }
  return ev::kEventNotHandledErr;
}

}  // namespace

OSStatus HandleWindowEvents(ev::EventHandlerCallRef, ev::EventRef event, void* userData) {
  WindowRef w = WindowRef(reinterpret_cast<uintptr_t>(userData));
  switch (ev::GetEventClass(event)) {
    case ev::kClassWindow: {
      // Window events name their own window, which is used in place of the one in the user data;
      // an event for a window that is not the program's is declined.
      WindowRef direct = EventWindow(event, ev::kParamDirectObject);
      if (!direct || !IsMyWindow(direct)) return ev::kEventNotHandledErr;
      return WindowEvent(direct, event);
    }
    case ev::kClassControl:
      if (ev::GetEventKind(event) != ev::kControlClick) return ev::kEventNotHandledErr;
      // The window named by the event is preferred, with the one given at installation as the
      // fallback.
      return ControlClick(EventWindow(event, ev::kParamWindow) ? EventWindow(event, ev::kParamWindow) : w, event);
    case ev::kClassMouse: return MouseEvent(w, event);
    default: return ev::kEventNotHandledErr;  // the font panel's events are not the window's
  }
}

void InstallWindowEventHandler(WindowRef window, int16_t buildCode, int16_t templateId) {
  // The reference itself travels in the pointer, so there is no memory to own or free;
  // HandleWindowEvents casts it back.
  void* data = reinterpret_cast<void*>(uintptr_t(window));
  EventTargetRef target = win::GetWindowEventTarget(window);
  if (buildCode == kBuildDialog) {
    uint32_t count = templateId == kDialog8006 ? 9 : 8;
    ev::InstallEventHandler(target, HandleWindowEvents, count, kDialogTypes, data, nullptr);
    return;
  }
  ev::InstallEventHandler(target, HandleWindowEvents, uint32_t(sizeof kWindowTypes / sizeof kWindowTypes[0]),
                          kWindowTypes, data, nullptr);
  // Clicks on the content arrive at its own target, before its controls see them.
  ev::InstallEventHandler(win::GetWindowContentTarget(window), HandleWindowEvents, 1, kControlClickType, data,
                          nullptr);
}

int16_t ActivateTheWindow(WindowRef window, int16_t message, intptr_t) {
  if (!IsMyWindow(window)) return 0;
  // A notebook's window, made new (kind 1) or opened from a file (kind 6):
  // bringing either forward makes its notebook the current one.
  const int16_t kind = IsMyWindow(window);
  const bool notebookWindow =
      kind == kKindDocument ||
      (kind == kKindDocumentClass && IsValidDocument(window));
  if (notebookWindow) {
    WindowRef floater = CallWindowKit(&WindowKitServices::templateFloater);
    WindowRef appData = CallWindowKit(&WindowKitServices::appDataWindow);
    // An opened notebook's window brought forward again over its own
    // notebook (a dialog of its closed) keeps the chart being worked on.
    const bool again = kind != kKindDocument && window == GetWindowForCurrentDocument();
    // A repeated activation takes neither branch: the chart and document stay as they are, and
    // activeData must not be cleared as it is on deactivation.
    if (message == kMsgActivate && !again) {
      CallWindowKit(&WindowKitServices::setCurrentChartID, -1);
      if (WStateData* s = WindowStatePtr(window))
        SwitchToDoc(s->docIndex);
    } else if (message != kMsgActivate) {
      if (WStateData* s = WindowStatePtr(window)) s->activeData = 0;
    }
    // The floating palettes hear of the change before the window's own class does, and after the
    // current document has been switched.
    int16_t note = message == kMsgActivate ? kMsgDocActivated : kMsgDocDeactivated;
    if (floater) SendWindowMessage(floater, note, 0);
    if (appData) SendWindowMessage(appData, note, 0);
  }
  gfx::SetPort(win::GetWindowPort(window));
  return SendWindowMessage(window, message, 0);
}

void WindowIdleTimer(uint32_t, int16_t, WindowRef window) {
  // A program window without a class procedure has nothing to receive the idle message and is
  // skipped.
  if (IsMyWindow(window) && GetWindowClassProc(window)) SendWindowMessage(window, kMsgIdle, 0);
}

int16_t DoZoom(WindowRef window, int16_t) {
  // The direction comes from the window's present state; the part passed in is ignored.
  int16_t part = win::IsWindowInStandardState(window) ? win::kInZoomIn : win::kInZoomOut;
  Rect area;
  QPGetAvailableWindowPositioningBounds(win::GetWindowGreatestAreaScreen(window), window, &area);
  Rect content, user = win::GetWindowUserState(window), titleBar;
  win::GetWindowBounds(window, win::kContentRgn, &content);
  // Matching sizes mean the window stands at its user size, so a fresh standard state is worked
  // out for it. Otherwise the stored standard state is kept, and a library palette is made to
  // return to its user state.
  bool sameSize = content.right - content.left == user.right - user.left &&
                  content.bottom - content.top == user.bottom - user.top;
  if (!sameSize) {
    if (CallWindowKit(&WindowKitServices::isLibraryPalette, window)) part = win::kInZoomIn;
  } else {
    win::GetWindowBounds(window, win::kTitleBarRgn, &titleBar);
    // The standard state describes the content, so room for the title bar is taken off the top:
    // content top 44, title bar top 22 and area top 22 give 44.
    area.top = int16_t(area.top + (content.top - titleBar.top));
    bool drawOrBack = CallWindowKitOr(IsDrawingWindow(window), &WindowKitServices::isDrawOrBackWindow, window);
    WStateData* s = WindowStatePtr(window);
    // An answer of 0 to the split check lets a drawing window be limited to its page, so that it
    // does not grow past what there is to show.
    if (s && drawOrBack && SendWindowMessage(window, kMsgCheckForSplit, 0) == 0) {
      Point page{0, 0};
      LargeToLocal(window, LargePoint{s->pageHeight, s->pageWidth}, &page);
      // The sum is made in int and narrowed after the minimum. With area top 44, page.v 600 and
      // area bottom 800, the bottom becomes 44 + 600 + 17 = 661; a page taller than the area
      // leaves 800.
      area.bottom = int16_t(std::min<int>(area.bottom, area.top + page.v + kZoomMargin));
      area.right = int16_t(std::min<int>(area.right, area.left + page.h + kZoomMargin));
    }
    win::SetWindowStandardState(window, area);
  }
  win::ZoomWindow(window, part, false);
  // Sent after the zoom, since the class lays out its parts for the new size before its controls
  // are invalidated.
  SendWindowMessage(window, kMsgSizeStructure, 0);
  return SendWindowMessage(window, kMsgInvalidateControls, 0);
}

void AltMouseDown(const ev::EventRecord& event) {
  WindowRef w = 0;
  int16_t part = win::FindWindow(event.where, &w);
  // A click counts when it falls in the content of the window with the user focus. Elsewhere it
  // beeps, unless an outliner click loop is running.
  if (part == win::kInContent && w && w == win::GetUserFocusWindow()) {
    gfx::SetPort(win::GetWindowPort(w));
    WindowClickParams click{};
    click.where = event.where;
    click.modifiers = event.modifiers;
    click.when = event.when;
    click.window = w;
    SendWindowMessage(w, kMsgClick, reinterpret_cast<intptr_t>(&click));
    LastMouseClick = event.when;
    LastMouseLoc = event.where;
  } else if (!ICLInProgress) {
    ev::SysBeep(1);
  }
}

bool UpdateWindow(WindowRef window, bool inDrawEvent) {
  // Drawing can change this global, so it is put back at the end.
  WindowRef savedWhat = whatWindow;
  WStateData* s = IsMyWindow(window) ? WindowStatePtr(window) : nullptr;
  if (!s) return false;
  bool pushed = false;
  // The push is remembered because PopDoc must run exactly when PushAndSwitch succeeded; a window
  // without a document, or a set LockOut, leaves the document stack alone.
  if (s->docIndex >= 0 && !LockOut) pushed = PushAndSwitch(s->docIndex);

  gfx::Port saved = gfx::GetPort();
  gfx::Port port = win::GetWindowPort(window);
  gfx::SetPort(port);
  if (IsValidDocument(window)) ColorEnvirons(window);
  CallWindowKit(&WindowKitServices::noteFrontSheet, window);
  if (!inDrawEvent) win::BeginUpdate(window);
  // A window held back by UpdateOnly still has its update begun and ended outside a draw event, so
  // the system does not keep asking for it.
  if (!UpdateOnly || UpdateOnly == window) {
    const gfx::OwnedRgn ownedVisible = gfx::NewOwnedRgn();
    const RgnHandle visible = ownedVisible.Get();
    gfx::GetPortVisibleRegion(port, visible);
    if (IsOutlinerWindow(window)) {
      SendWindowMessage(window, kMsgEraseUpdateRgn, 0);
    } else {
      // The back colour is saved around the white erase, so the class draws with the colour it had
      // set.
      RGBColor back;
      gfx::GetBackColor(&back);
      gfx::RGBBackColor(RGBwhite);
      gfx::EraseRgn(visible);
      gfx::RGBBackColor(back);
    }
    Rect whole = gfx::GetPortBounds(port);
    const gfx::OwnedRgn all = gfx::NewOwnedRgn();
    gfx::RectRgn(all.Get(), whole);
    // When the visible region covers the whole port, everything is about to be redrawn and an
    // earlier interrupted update no longer matters. The mark is cleared before the draw messages,
    // so one set while they run survives.
    if (gfx::EqualRgn(visible, all.Get())) {
      if (HasWindowKit(&WindowKitServices::clearInterruptedUpdate))
        CallWindowKit(&WindowKitServices::clearInterruptedUpdate, window);
      else if (WStateData* now = WindowStatePtr(window))
        now->updateState = 0;
    }
    SendWindowMessage(window, kMsgDrawControls, 0);
    SendWindowMessage(window, kMsgDraw, 0);
  }
  if (!inDrawEvent) win::EndUpdate(window);
  gfx::SetPort(saved);

  // The pending rectangle is written into the window's view; the view
  // carries it into the state record when asked for.
  LargeWindowView* view = GetWindowView(window);
  // Looked up again because the draw messages may have closed the window or moved its state
  // record.
  WStateData* now = WindowStatePtr(window);
  if ((view && view->pendingInvalid) || (now && now->invalPending)) {
    // Passed on before the clearing below, while the rectangle is still there to read.
    CallWindowKit(&WindowKitServices::passPendingInvalid, window);
    if (view) {
      // The view must be cleared along with the state record: the next request for the view copies
      // its pending rectangle back into the record, which would revive it.
      view->pendingInvalid = 0;
      view->pendingRect = LargeEmptyRect;
    }
    if ((now = WindowStatePtr(window)) != nullptr) {
      now->invalPending = 0;
      for (int32_t& edge : now->invalRect) edge = 0;
    }
  }
  if (pushed) PopDoc();
  whatWindow = savedWhat;
  return true;
}
