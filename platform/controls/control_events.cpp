// Controls on the event layer: each control's target and its standard
// handler, the public calls that send hit-test, track, click, focus, key and
// idle events to it, the hit and command events a click ends with, and the
// handlers a root control installs on its window (content clicks, keys with
// the default and cancel buttons, the cursor, edit commands, drawing).
#include <string>

#include "platform/clock/clock.h"
#include "platform/controls/control_internal.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"

namespace ctl {
namespace {

constexpr uint32_t kCommand = ev::kCmdKey;
constexpr uint16_t kEscapeKeyCode = 53;

ControlRef DirectControl(ev::EventRef e) {
  uint32_t c = 0;
  ev::GetParamUInt32(e, ev::kParamDirectObject, ev::kTypeControlRef, &c);
  return c;
}

int16_t PartOf(ev::EventRef e) {
  int16_t part = kNoPart;
  ev::GetEventParameter(e, kParamControlPart, ev::kTypeSInt16, nullptr, sizeof part, nullptr, &part);
  return part;
}
void SetPart(ev::EventRef e, int16_t part) {
  ev::SetEventParameter(e, kParamControlPart, ev::kTypeSInt16, sizeof part, &part);
}
Point WhereOf(ev::EventRef e) {
  Point p{0, 0};
  ev::GetParamPoint(e, ev::kParamWindowMouseLocation, &p);
  return p;
}
uint32_t ModifiersOf(ev::EventRef e) {
  uint32_t m = 0;
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &m);
  return m;
}

// A new event of the control class for the control; the caller releases it.
ev::EventRef NewControlEvent(OSType cls, uint32_t kind, ControlRef c) {
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(cls, kind, 0, &e) != ev::kNoErr) return nullptr;
  ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeControlRef, c);
  return e;
}

// Sends the event to the control's target and answers the part it carries
// back (kNoPart when nobody answered one).
int16_t SendForPart(ev::EventRef e, ControlRef c) {
  int16_t part = kNoPart;
  ControlRec* r = Rec(c);
  if (e && r && ev::SendEventToTarget(e, r->target) == ev::kNoErr) part = PartOf(e);
  if (e) ev::ReleaseEvent(e);
  return part;
}

// The control target's standard behaviour.
OSStatus StandardHandler(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  ControlRef c = DirectControl(e);
  ControlRec* r = Rec(c);
  if (!r) return ev::kEventNotHandledErr;
  OSType cls = ev::GetEventClass(e);
  uint32_t kind = ev::GetEventKind(e);
  if (cls == ev::kClassKeyboard && (kind == ev::kRawKeyDown || kind == ev::kRawKeyRepeat)) {
    uint32_t code = 0;
    char ch = 0;
    ev::GetParamUInt32(e, ev::kParamKeyCode, ev::kTypeUInt32, &code);
    ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
    SetPart(e, StandardKey(c, uint16_t(code), ch, ModifiersOf(e)));
    return ev::kNoErr;
  }
  if (cls != ev::kClassControl) return ev::kEventNotHandledErr;
  uint32_t action = 0;
  ev::GetParamUInt32(e, kParamControlAction, ev::kTypeUInt32, &action);
  switch (kind) {
    case kControlHitTest: SetPart(e, StandardHitTest(c, WhereOf(e))); return ev::kNoErr;
    case kControlTrack: SetPart(e, StandardTrack(c, WhereOf(e), action)); return ev::kNoErr;
    case ev::kControlClick: SetPart(e, StandardClick(c, WhereOf(e), ModifiersOf(e), action)); return ev::kNoErr;
    case ev::kControlSetFocusPart: SetPart(e, StandardFocus(r, PartOf(e))); return ev::kNoErr;
    case kControlIdle: StandardIdle(c); return ev::kNoErr;
    case ev::kControlSetCursor:
      if (r->kind != kEditText) return ev::kEventNotHandledErr;
      ev::SetThemeCursor(ev::kThemeIBeamCursor);
      return ev::kNoErr;
    default: return ev::kEventNotHandledErr;  // hits go on to the window and the application
  }
}

// Tells the control's target that a part was hit, then sends the control's
// command (when it has one) as a command event that travels up to the window
// and the application.
void SendHit(ControlRef c, int16_t part, uint32_t modifiers) {
  ControlRec* r = Rec(c);
  if (!r) return;
  EventTargetRef target = r->target;
  if (ev::EventRef hit = NewControlEvent(ev::kClassControl, ev::kControlHit, c)) {
    SetPart(hit, part);
    ev::SetParamUInt32(hit, ev::kParamKeyModifiers, ev::kTypeUInt32, modifiers);
    ev::SendEventToTarget(hit, target);
    ev::ReleaseEvent(hit);
  }
  if (!(r = Rec(c)) || r->command == 0) return;
  ev::EventRef cmd = nullptr;
  if (ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &cmd) != ev::kNoErr) return;
  ev::Command record{kCommandFromControl, r->command, 0, 0, 0};
  ev::SetEventParameter(cmd, ev::kParamDirectObject, ev::kTypeCommand, sizeof record, &record);
  ev::SendEventToTarget(cmd, r->target);
  ev::ReleaseEvent(cmd);
}

// Presses a push button from the keyboard: a short flash, then its hit.
void PressButton(ControlRef c) {
  if (!IsControlVisible(c) || !IsControlActive(c)) return;
  HiliteControl(c, kButtonPart);
  clk::Delay(8);
  HiliteControl(c, kHiliteNormal);
  SendHit(c, kButtonPart, 0);
}

// --- the window's handlers ------------------------------------------------------

OSStatus ContentHandler(ev::EventHandlerCallRef, ev::EventRef e, void* userData) {
  WindowRef w = WindowRef(reinterpret_cast<uintptr_t>(userData));
  ControlRef c = 0;
  Point where = WhereOf(e);
  if (FindControl(where, w, &c) == kNoPart) return ev::kEventNotHandledErr;
  ClickControl(c, where, ModifiersOf(e), 0, e);
  return ev::kNoErr;
}

OSStatus KeyDown(WindowRef w, ev::EventRef e) {
  uint32_t code = 0, modifiers = ModifiersOf(e);
  char ch = 0;
  ev::GetParamUInt32(e, ev::kParamKeyCode, ev::kTypeUInt32, &code);
  ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  if (ControlRef focus = GetKeyboardFocus(w))
    if (HandleControlKey(focus, uint16_t(code), ch, modifiers) != kNoPart) return ev::kNoErr;
  if (ch == '\t' && !(modifiers & kCommand)) {
    if (modifiers & ev::kShiftKey)
      ReverseKeyboardFocus(w);
    else
      AdvanceKeyboardFocus(w);
    return ev::kNoErr;
  }
  ControlRef button = 0;
  if ((ch == '\r' || ch == 3) && !(modifiers & kCommand))  // Return, Enter
    button = GetWindowDefaultButton(w);
  else if ((ch == 27 || code == kEscapeKeyCode) && !(modifiers & kCommand))  // Escape
    button = GetWindowCancelButton(w);
  else if (ch == '.' && (modifiers & kCommand))  // Command-period
    button = GetWindowCancelButton(w);
  if (!button || !IsControlActive(button)) return ev::kEventNotHandledErr;
  PressButton(button);
  return ev::kNoErr;
}

// A key release is shown to the focused control's handlers and goes on
// unhandled.
OSStatus KeyUp(WindowRef w, ev::EventRef e) {
  ControlRef focus = GetKeyboardFocus(w);
  if (!focus) return ev::kEventNotHandledErr;
  uint32_t code = 0;
  char ch = 0;
  ev::GetParamUInt32(e, ev::kParamKeyCode, ev::kTypeUInt32, &code);
  ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  if (ev::EventRef up = NewControlEvent(ev::kClassKeyboard, ev::kRawKeyUp, focus)) {
    ev::SetParamUInt32(up, ev::kParamKeyCode, ev::kTypeUInt32, code);
    ev::SetEventParameter(up, ev::kParamKeyChar, ev::kTypeChar, 1, &ch);
    ev::SetParamUInt32(up, ev::kParamKeyModifiers, ev::kTypeUInt32, ModifiersOf(e));
    SendForPart(up, focus);
  }
  return ev::kEventNotHandledErr;
}

// The edit commands reach the focused edit text.
OSStatus EditCommand(WindowRef w, ev::EventRef e) {
  ev::Command cmd{};
  if (ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof cmd, nullptr, &cmd) !=
      ev::kNoErr)
    return ev::kEventNotHandledErr;
  ControlRef focus = GetKeyboardFocus(w);
  if (!focus || GetControlKind(focus) != kEditText) return ev::kEventNotHandledErr;
  switch (cmd.commandID) {
    case ev::Code("cut "): EditCut(focus); return ev::kNoErr;
    case ev::Code("copy"): EditCopy(focus); return ev::kNoErr;
    case ev::Code("past"): EditPasteFromScrap(focus); return ev::kNoErr;
    case ev::Code("clea"): EditClear(focus); return ev::kNoErr;
    case ev::Code("sall"): EditSelectAll(focus); return ev::kNoErr;
    default: return ev::kEventNotHandledErr;
  }
}

OSStatus WindowHandler(ev::EventHandlerCallRef, ev::EventRef e, void* userData) {
  WindowRef w = WindowRef(reinterpret_cast<uintptr_t>(userData));
  // Events sent to a control that travel on to its window are not the
  // window's own.
  if (DirectControl(e) && Rec(DirectControl(e))) return ev::kEventNotHandledErr;
  OSType cls = ev::GetEventClass(e);
  uint32_t kind = ev::GetEventKind(e);
  if (cls == ev::kClassKeyboard && kind == ev::kRawKeyUp) return KeyUp(w, e);
  if (cls == ev::kClassKeyboard) return KeyDown(w, e);
  if (cls == ev::kClassTextInput) {
    std::string text;
    ControlRef focus = GetKeyboardFocus(w);
    if (!focus || !ev::GetUnicodeText(e, &text)) return ev::kEventNotHandledErr;
    return HandleControlText(focus, text, ModifiersOf(e)) != kNoPart ? ev::kNoErr : ev::kEventNotHandledErr;
  }
  if (cls == ev::kClassCommand) return EditCommand(w, e);
  if (cls == ev::kClassWindow && kind == ev::kWindowCursorChange) {
    ControlRef c = 0;
    FindControl(WhereOf(e), w, &c);
    if (!c) return ev::kEventNotHandledErr;
    ev::EventRef cursor = NewControlEvent(ev::kClassControl, ev::kControlSetCursor, c);
    if (!cursor) return ev::kEventNotHandledErr;
    ev::SetParamPoint(cursor, ev::kParamWindowMouseLocation, WhereOf(e));
    OSStatus result = ev::SendEventToTarget(cursor, Rec(c)->target);
    ev::ReleaseEvent(cursor);
    return result;
  }
  if (cls == ev::kClassWindow && kind == ev::kWindowDrawContent) {
    DrawControls(w);
    return ev::kNoErr;
  }
  return ev::kEventNotHandledErr;
}

}  // namespace

EventTargetRef NewControlTarget(WindowRef window) {
  EventTargetRef parent = win::IsValidWindow(window) ? win::GetWindowEventTarget(window) : 0;
  EventTargetRef t = ev::NewTarget(parent);
  if (t) ev::SetStandardHandler(t, &StandardHandler, nullptr);
  return t;
}

void JoinWindowEvents(WindowControls* ws) {
  if (ws->windowHandler || !win::IsValidWindow(ws->window)) return;
  void* data = reinterpret_cast<void*>(uintptr_t(ws->window));
  static const ev::EventTypeSpec kWindowEvents[] = {
      {ev::kClassKeyboard, ev::kRawKeyDown},       {ev::kClassKeyboard, ev::kRawKeyRepeat},
      {ev::kClassKeyboard, ev::kRawKeyUp},         {ev::kClassTextInput, ev::kTextInputUnicodeText},
      {ev::kClassCommand, ev::kCommandProcess},    {ev::kClassWindow, ev::kWindowCursorChange},
      {ev::kClassWindow, ev::kWindowDrawContent},
  };
  static const ev::EventTypeSpec kContentEvents[] = {{ev::kClassControl, ev::kControlClick}};
  ev::InstallEventHandler(win::GetWindowEventTarget(ws->window), &WindowHandler,
                          uint32_t(sizeof kWindowEvents / sizeof kWindowEvents[0]), kWindowEvents, data,
                          &ws->windowHandler);
  ev::InstallEventHandler(win::GetWindowContentTarget(ws->window), &ContentHandler, 1, kContentEvents, data,
                          &ws->contentHandler);
}

void LeaveWindowEvents(WindowControls* ws) {
  if (ws->windowHandler) ev::RemoveEventHandler(ws->windowHandler);
  if (ws->contentHandler) ev::RemoveEventHandler(ws->contentHandler);
  ws->windowHandler = ws->contentHandler = 0;
}

int16_t SendFocusPart(ControlRef c, int16_t part) {
  ev::EventRef e = NewControlEvent(ev::kClassControl, ev::kControlSetFocusPart, c);
  if (e) SetPart(e, part);
  return SendForPart(e, c);
}

EventTargetRef GetControlEventTarget(ControlRef control) {
  ControlRec* r = Rec(control);
  return r ? r->target : 0;
}

int16_t TestControl(ControlRef control, Point where) {
  ev::EventRef e = NewControlEvent(ev::kClassControl, kControlHitTest, control);
  if (e) ev::SetParamPoint(e, ev::kParamWindowMouseLocation, where);
  return SendForPart(e, control);
}

int16_t TrackControl(ControlRef control, Point start, ProcRef action) {
  ev::EventRef e = NewControlEvent(ev::kClassControl, kControlTrack, control);
  if (e) {
    ev::SetParamPoint(e, ev::kParamWindowMouseLocation, start);
    ev::SetParamUInt32(e, kParamControlAction, ev::kTypeUInt32, action);
  }
  return SendForPart(e, control);
}

int16_t HandleControlClick(ControlRef control, Point where, uint32_t modifiers, ProcRef action) {
  return ClickControl(control, where, modifiers, action, nullptr);
}

// A control click; with the press that caused it, the click carries its
// global location and click count too, for handlers that tell double clicks.
int16_t ClickControl(ControlRef control, Point where, uint32_t modifiers, ProcRef action, ev::EventRef press) {
  ev::EventRef e = NewControlEvent(ev::kClassControl, ev::kControlClick, control);
  if (e) {
    ev::SetParamPoint(e, ev::kParamWindowMouseLocation, where);
    ev::SetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, modifiers);
    ev::SetParamUInt32(e, kParamControlAction, ev::kTypeUInt32, action);
    Point global;
    uint32_t count = 0;
    if (press && ev::GetParamPoint(press, ev::kParamMouseLocation, &global) == ev::kNoErr)
      ev::SetParamPoint(e, ev::kParamMouseLocation, global);
    if (press && ev::GetParamUInt32(press, ev::kParamClickCount, ev::kTypeUInt32, &count) == ev::kNoErr)
      ev::SetParamUInt32(e, ev::kParamClickCount, ev::kTypeUInt32, count);
  }
  int16_t part = SendForPart(e, control);
  if (part != kNoPart) SendHit(control, part, modifiers);
  return part;
}

int16_t HandleControlKey(ControlRef control, uint16_t keyCode, char charCode, uint32_t modifiers) {
  ev::EventRef e = NewControlEvent(ev::kClassKeyboard, ev::kRawKeyDown, control);
  if (e) {
    ev::SetParamUInt32(e, ev::kParamKeyCode, ev::kTypeUInt32, keyCode);
    ev::SetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, 1, &charCode);
    ev::SetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, modifiers);
  }
  // A handler of the control's own that takes the key answers no part: the
  // key is the control's all the same, and goes no further (a Tab the data
  // window's edit line takes as a move must not also move the focus).
  ControlRec* r = Rec(control);
  const int16_t taken = r && r->kind == kEditText ? kEditTextPart : kUserPaneClickedPart;
  if (!e || !r || ev::SendEventToTarget(e, r->target) != ev::kNoErr) {
    if (e) ev::ReleaseEvent(e);
    return kNoPart;
  }
  int16_t part = kNoPart;
  bool answered = ev::GetEventParameter(e, kParamControlPart, ev::kTypeSInt16, nullptr, sizeof part, nullptr,
                                        &part) == ev::kNoErr;
  ev::ReleaseEvent(e);
  return answered ? part : taken;
}

namespace {

// A key filter sees one byte of Mac Roman: a character beyond it passes
// only a field that takes wide text, shown to the filter as a plain letter,
// when the letter passes as it is.
bool PassesKeyFilter(ControlRef control, uint32_t modifiers) {
  ControlRec* r = Rec(control);
  auto* filter = r ? procs::Get<bool(ControlRef, char*, uint32_t)>(r->edit.keyFilter) : nullptr;
  if (!filter) return r != nullptr;
  if (!r->edit.wideText) return false;
  char letter = 'a';
  return filter(control, &letter, modifiers & ~kCommand) && letter == 'a';
}

}  // namespace

int16_t HandleControlText(ControlRef control, const std::string& utf8, uint32_t modifiers) {
  ControlRec* r = Rec(control);
  if (!r || !IsControlActive(control)) return kNoPart;
  if (r->kind != kEditText) {
    // Any other control takes the text whole through its own handlers, as
    // a text pane does; one without such a handler takes none.
    ev::EventRef e = NewControlEvent(ev::kClassTextInput, ev::kTextInputUnicodeText, control);
    if (!e) return kNoPart;
    ev::SetEventParameter(e, ev::kParamTextInputText, ev::kTypeUTF8Text, uint32_t(utf8.size()), utf8.data());
    ev::SetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, modifiers);
    return SendForPart(e, control);
  }
  int16_t taken = kNoPart;
  for (size_t at = 0; at < utf8.size();) {
    size_t length = 1;
    while (at + length < utf8.size() && (uint8_t(utf8[at + length]) & 0xC0) == 0x80) ++length;
    const std::string one = utf8.substr(at, length);
    at += length;
    if (uint8_t(one[0]) < 0x20 || one[0] == 0x7F) continue;
    std::string roman;
    if (enc::FromUTF8(one, enc::Encoding::kMacRoman, &roman) && roman.size() == 1) {
      if (HandleControlKey(control, 0, roman[0], modifiers & ~kCommand) != kNoPart) taken = kEditTextPart;
    } else if (!(r = Rec(control))) {
      break;
    } else if (!PassesKeyFilter(control, modifiers)) {
      ev::SysBeep(1);
    } else if (Rec(control)) {
      EditInsert(control, one);
      taken = kEditTextPart;
    }
    if (!Rec(control)) break;
  }
  return taken;
}

void IdleControls(WindowRef window) {
  if (!WindowState(window)) return;
  for (ControlRef c : AllControls(window)) {
    if (!Rec(c)) continue;
    ev::EventRef e = NewControlEvent(ev::kClassControl, kControlIdle, c);
    SendForPart(e, c);
  }
}

}  // namespace ctl
