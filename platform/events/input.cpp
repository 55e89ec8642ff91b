// Mouse and keyboard state, input posting, classic event records, beeps and cursors.
#include "platform/events/input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/events/event_clock.h"
#include "platform/events/event_internal.h"

namespace ev {

namespace {

// The consumer's side of the input, changed by ApplyInputEvent, the direct setters and StillDown.
// The gPosted and gLast variables below hold the producer's side, which runs ahead of this while
// events wait in the queue.
struct InputState {
  Point mouse{0, 0};
  bool button = false;
  Point press{0, 0};  // the last press taken
  uint32_t pressModifiers = 0;
  KeyMap keys{};
};
InputState gSeen;  // what the program has seen

// What the posters have put in the queue, for moved-versus-dragged and clicks.
bool gPostedButton = false;
// Far enough in the past that a first press is never soon after it: at time 0 the gap is 1e9
// seconds, against a limit of 30 ticks.
EventTime gLastDownTime = -1e9;
bool gLastDownDesktopTime = false;  // gLastDownTime is on the desktop's clock
Point gLastDownPoint{0, 0};
uint32_t gClickCount = 0;

const EventTypeSpec kMouseStream[] = {{kClassMouse, kMouseDown},
                                      {kClassMouse, kMouseUp},
                                      {kClassMouse, kMouseMoved},
                                      {kClassMouse, kMouseDragged}};

// This flag and the poll count below together tell whether the current position was seen.
// ApplyInputEvent clears both with each mouse event, so a new position starts as unseen.
bool gPositionRead = false;  // the program has read the current position
int gPollsHere = 0;          // StillDown polls at the current position

bool IsMove(EventRef e) { return e && (e->kind == kMouseMoved || e->kind == kMouseDragged); }

uint32_t gBeeps = 0;
CursorState gCursor{false, kThemeArrowCursor};

// Runs parallel to kModifierBits: index i names the same modifier in both, so a change to one
// order needs the same change in the other.
const uint16_t kModifierCodes[5] = {kKeyCodeCommand, kKeyCodeShift, kKeyCodeCapsLock, kKeyCodeOption,
                                    kKeyCodeControl};
const uint32_t kModifierBits[5] = {kCmdKey, kShiftKey, kAlphaLock, kOptionKey, kControlKey};

// Writes into the caller's array, since an array parameter is a pointer. Code 55 lands in byte 55
// >> 3 = 6, bit 55 & 7 = 7.
void SetKey(KeyMap keys, uint16_t code, bool down) {
  // The map is 16 bytes, or 128 bits; a higher code would write past its end.
  if (code >= 128) return;
  uint8_t bit = uint8_t(1u << (code & 7));
  if (down)
    keys[code >> 3] |= bit;
  else
    keys[code >> 3] &= uint8_t(~bit);
}

bool KeyIn(const KeyMap keys, uint16_t code) {
  return code < 128 && (keys[code >> 3] >> (code & 7)) & 1;
}

// With made given, the caller receives the creating reference and must release it; otherwise it is
// released here once the event is posted.
OSStatus PostInput(OSType cls, uint32_t kind, Point where, uint32_t modifiers, EventRef* made = nullptr) {
  EventRef e = nullptr;
  CreateEvent(cls, kind, 0, &e);
  SetParamPoint(e, kParamMouseLocation, where);
  SetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, modifiers);
  OSStatus r = PostEvent(e, kPriorityStandard);
  if (made)
    *made = e;
  else
    ReleaseEvent(e);
  return r;
}

}  // namespace

// --- feeding input ---------------------------------------------------------

OSStatus PostMouseDown(Point where, uint32_t modifiers, uint16_t button, double pressedAt) {
  const bool desktopTime = pressedAt >= 0;
  EventTime now = desktopTime ? pressedAt : GetCurrentEventTime();
  // Each axis is tested alone and 4 itself still counts: after a press at (100, 100), one at (104,
  // 96) is near and one at (105, 100) is not.
  bool near = std::abs(where.h - gLastDownPoint.h) <= 4 && std::abs(where.v - gLastDownPoint.v) <= 4;
  // Times are compared only when both come from the same clock, and a clock that ran backwards
  // breaks the run. Presses at 10.0 and 10.4 are 24 ticks apart, within the 30 of GetDblTime; 10.0
  // and 10.6 are 36 apart and start again at 1.
  bool soon = desktopTime == gLastDownDesktopTime && now >= gLastDownTime && (now - gLastDownTime) * 60.0 <= GetDblTime();
  // Each press is measured against the one just before it, not the first of the run, so a third
  // quick press counts 3 and so on.
  gClickCount = (near && soon) ? gClickCount + 1 : 1;
  gLastDownTime = now;
  gLastDownDesktopTime = desktopTime;
  gLastDownPoint = where;
  gPostedButton = true;
  EventRef e = nullptr;
  OSStatus r = PostInput(kClassMouse, kMouseDown, where, modifiers, &e);
  SetParamUInt32(e, kParamClickCount, kTypeUInt32, gClickCount);
  SetEventParameter(e, kParamMouseButton, kTypeSInt16, sizeof button, &button);
  ReleaseEvent(e);
  return r;
}

OSStatus PostMouseUp(Point where, uint32_t modifiers) {
  gPostedButton = false;
  return PostInput(kClassMouse, kMouseUp, where, modifiers);
}

OSStatus PostMouseMoved(Point where, uint32_t modifiers) {
  // Goes by the posted button, not gSeen.button: a move posted behind a press still waiting in the
  // queue must already be a drag.
  return PostInput(kClassMouse, gPostedButton ? kMouseDragged : kMouseMoved, where, modifiers);
}

OSStatus PostMouseWheel(Point where, uint16_t axis, int32_t delta, uint32_t modifiers) {
  EventRef e = nullptr;
  OSStatus r = PostInput(kClassMouse, kMouseWheelMoved, where, modifiers, &e);
  SetEventParameter(e, kParamMouseWheelAxis, kTypeSInt16, sizeof axis, &axis);
  SetEventParameter(e, kParamMouseWheelDelta, kTypeSInt32, sizeof delta, &delta);
  ReleaseEvent(e);
  return r;
}

// A desktop stamp (seconds on the desktop's clock) on the event clock. The
// smallest lag seen between a stamp and the moment it came in maps the one
// onto the other, so keys a busy program takes in late keep the gaps they
// were typed with. A stamp that maps far behind now (the desktop's clock
// wrapped or jumped) starts the mapping again.
static EventTime OnEventClock(double stamp) {
  // Stamp 1000.0 arriving at 5.0 gives offset -995. Stamp 1000.2 taken in late, at 7.0, would give
  // -993.2, but the smaller -995 stays and the key maps to 5.2, keeping its gap of 0.2.
  // ResetInputState does not clear this mapping.
  static double offset = 0;
  static bool known = false;
  const EventTime now = GetCurrentEventTime();
  if (!known || now - (stamp + offset) > 30) {
    offset = now - stamp;
    known = true;
  }
  // Besides keeping the smallest lag, this bounds the result: the offset never exceeds now -
  // stamp, so no event is dated later than now.
  offset = std::min(offset, now - stamp);
  return stamp + offset;
}

static OSStatus PostKey(uint32_t kind, uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt) {
  EventRef e = nullptr;
  // Zero is a valid desktop stamp; only negative values select the current time.
  CreateEvent(kClassKeyboard, kind, pressedAt >= 0 ? OnEventClock(pressedAt) : 0, &e);
  uint32_t code = keyCode;
  SetParamUInt32(e, kParamKeyCode, kTypeUInt32, code);
  SetEventParameter(e, kParamKeyChar, kTypeChar, 1, &charCode);
  SetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, modifiers);
  OSStatus r = PostEvent(e, kPriorityStandard);
  ReleaseEvent(e);
  return r;
}

OSStatus PostUnicodeText(const std::string& utf8, uint32_t modifiers) {
  if (utf8.empty()) return kParamErr;
  EventRef e = nullptr;
  CreateEvent(kClassTextInput, kTextInputUnicodeText, 0, &e);
  SetEventParameter(e, kParamTextInputText, kTypeUTF8Text, uint32_t(utf8.size()), utf8.data());
  SetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, modifiers);
  OSStatus r = PostEvent(e, kPriorityStandard);
  ReleaseEvent(e);
  return r;
}

bool GetUnicodeText(EventRef e, std::string* utf8) {
  if (!e || GetEventClass(e) != kClassTextInput || GetEventKind(e) != kTextInputUnicodeText) return false;
  // Reads in two steps: a call without a buffer asks for the byte count, then the string is sized
  // and filled. The stored text has no terminator, so the count is the exact length.
  uint32_t size = 0;
  if (GetEventParameter(e, kParamTextInputText, kTypeUTF8Text, nullptr, 0, &size, nullptr) != kNoErr) return false;
  utf8->assign(size, '\0');
  return GetEventParameter(e, kParamTextInputText, kTypeUTF8Text, nullptr, size, nullptr, &(*utf8)[0]) == kNoErr;
}

OSStatus PostKeyDown(uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt) {
  return PostKey(kRawKeyDown, keyCode, charCode, modifiers, pressedAt);
}

OSStatus PostKeyUp(uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt) {
  return PostKey(kRawKeyUp, keyCode, charCode, modifiers, pressedAt);
}

OSStatus PostKeyRepeat(uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt) {
  return PostKey(kRawKeyRepeat, keyCode, charCode, modifiers, pressedAt);
}

void SetMouseState(Point where, bool buttonDown) {
  gSeen.mouse = where;
  gSeen.button = buttonDown;
}

void SetKeyState(uint16_t keyCode, bool down) { SetKey(gSeen.keys, keyCode, down); }

// Clears the seen state and the posters' click and button state together, so the two agree again.
// gLastDownPoint may stay, because the reset time alone already rules out a double click.
void ResetInputState() {
  gSeen = InputState();
  gPositionRead = false;
  gPollsHere = 0;
  gPostedButton = false;
  gLastDownTime = -1e9;
  gLastDownDesktopTime = false;
  gClickCount = 0;
}

// Brings the seen state up to date with one event. The functions here that take input for the
// program call it, and those working on a queued event do so before removing it.
void ApplyInputEvent(EventRef e) {
  if (e->eventClass != kClassMouse && e->eventClass != kClassKeyboard) return;
  uint32_t modifiers = 0;
  if (GetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, &modifiers) == kNoErr) {
    // All five modifiers are rewritten, cleared ones too, so a mouse event without the Shift bit
    // lifts Shift even if no key-up was taken. An event without the parameter leaves them alone.
    for (int i = 0; i < 5; ++i) SetKey(gSeen.keys, kModifierCodes[i], (modifiers & kModifierBits[i]) != 0);
  }
  if (e->eventClass == kClassMouse) {
    GetParamPoint(e, kParamMouseLocation, &gSeen.mouse);
    gPositionRead = false;
    gPollsHere = 0;
    if (e->kind == kMouseDown) {
      gSeen.button = true;
      // Copied after the location was read, so it is this press's own point; later moves change
      // mouse but not press.
      gSeen.press = gSeen.mouse;
      gSeen.pressModifiers = modifiers;
    }
    if (e->kind == kMouseUp) gSeen.button = false;
  } else {
    uint32_t code = 0;
    // Comes after the modifier loop so that the event's own key wins: a key-down of code 56 marks
    // Shift down even when its modifier bits lack Shift.
    if (GetParamUInt32(e, kParamKeyCode, kTypeUInt32, &code) == kNoErr) {
      if (e->kind == kRawKeyDown || e->kind == kRawKeyRepeat) SetKey(gSeen.keys, uint16_t(code), true);
      if (e->kind == kRawKeyUp) SetKey(gSeen.keys, uint16_t(code), false);
    }
  }
}

// --- polling ------------------------------------------------------------------

bool Button() { return gSeen.button; }

Point LastPressSeen(uint32_t* modifiers) {
  if (modifiers) *modifiers = gSeen.pressModifiers;
  return gSeen.press;
}

// Polling replays the queued mouse stream. While the button is down, the next
// queued move or drag "has happened" once the program has seen the current
// position (read it, or polled StillDown at it once): the next poll takes it.
// A queued mouse-up happens only after the position before it was seen, so
// every point of a posted drag reaches a tracking loop, the last one included.
namespace {

// Looks without taking: the event found stays queued until a caller removes it.
EventRef NextMouseEvent() {
  EventRef next = FindQueuedEvent(4, kMouseStream);
  if (!next && HasEventSource()) {
    EventRef ignored = nullptr;
    // A receive with no wait and no removal gives the event source a turn; its answer is dropped
    // and the queue searched again.
    ReceiveNextEvent(4, kMouseStream, kEventDurationNoWait, false, &ignored);
    next = FindQueuedEvent(4, kMouseStream);
  }
  return next;
}

// Takes the next queued move when the program has seen the current position.
void AdvanceMouse() {
  EventRef next = NextMouseEvent();
  // At most one move is taken per call, which is what stops a tracking loop from skipping points.
  if (IsMove(next) && (gPositionRead || gPollsHere > 0)) {
    // Must come before the removal, as no reference of our own keeps the event alive.
    ApplyInputEvent(next);
    RemoveQueuedEvent(next);
  }
}

}  // namespace

// With a press just taken by TakeNextInput and moves A, B and a release queued, a loop that polls
// and then reads the mouse gets true at A, true at B, then false. The release stays queued, and
// Button still answers true until it is taken.
bool StillDown() {
  if (!gSeen.button) return false;
  AdvanceMouse();
  EventRef next = NextMouseEvent();
  // Worked out after AdvanceMouse, because taking a move makes the position unseen again. Computed
  // earlier, it would let a release hide the last point of a drag.
  bool seen = gPositionRead || gPollsHere > 0;
  if (!next) {
    // With an event source, an empty queue only means that the user is still holding the button.
    if (HasEventSource()) return ++gPollsHere, true;
    // Headless, an unseen position earns one more true; the poll after that lets the button go.
    if (!seen) return ++gPollsHere, true;
    gSeen.button = false;  // nobody holds a headless mouse
    return false;
  }
  if (!IsMove(next) && seen) return false;  // the mouse-up (or a new press) happens now
  ++gPollsHere;
  return true;
}

bool WaitMouseUp() {
  if (StillDown()) return true;
  // StillDown may also have stopped at a new press or because the button was already up, so only a
  // release at the head of the mouse stream is taken; a press is left for the caller.
  EventRef next = FindQueuedEvent(4, kMouseStream);
  if (next && next->kind == kMouseUp) {
    ApplyInputEvent(next);
    RemoveQueuedEvent(next);
  }
  return false;
}

void GetGlobalMouse(Point* where) {
  // Tests gPositionRead alone, not the poll count: a read after StillDown returns the point that
  // poll stopped at, while a second read in a row moves on, so loops that only read the mouse also
  // progress.
  if (gSeen.button && gPositionRead) AdvanceMouse();
  // Set after AdvanceMouse, which clears it when it takes a move. A null where still counts as a
  // read.
  gPositionRead = true;
  if (where) *where = gSeen.mouse;
}

InputKind TakeNextInput(Point* where, char* key) {
  static const EventTypeSpec kInput[] = {{kClassMouse, kMouseDown},   {kClassMouse, kMouseUp},
                                         {kClassMouse, kMouseMoved},  {kClassMouse, kMouseDragged},
                                         {kClassKeyboard, kRawKeyDown}};
  static const EventTypeSpec kAppleEvents[] = {{Code("aevt"), Code("quit")}};
  constexpr EventTime kLookAgain = 0.25;  // how often a wait on the desktop looks for Apple events
  for (;;) {
    EventRef e = nullptr;
    OSStatus r = ReceiveNextEvent(5, kInput, HasEventSource() ? kLookAgain : kEventDurationNoWait, true, &e);
    // A timeout with a source and no quit waiting starts another wait. The quit event is only
    // looked for, not removed, so whoever handles it still finds it.
    if (r == kEventLoopTimedOutErr && HasEventSource() && !FindQueuedEvent(1, kAppleEvents)) continue;
    if (r != kNoErr || !e) return kInputNone;
    ApplyInputEvent(e);
    // Class, kind and character are copied out because the event is released before they are used.
    uint32_t eventClass = e->eventClass, kind = e->kind;
    char ch = 0;
    if (eventClass == kClassKeyboard) GetEventParameter(e, kParamKeyChar, kTypeChar, nullptr, 1, nullptr, &ch);
    ReleaseEvent(e);
    // The release has already been applied, so the button is up in the seen state before the wait
    // goes on.
    if (eventClass == kClassMouse && kind == kMouseUp) continue;
    // The caller is handed this position, so it counts as seen and the next StillDown may take a
    // queued move at once.
    gPositionRead = true;
    if (where) *where = gSeen.mouse;
    if (key) *key = ch;
    if (eventClass == kClassKeyboard) return kInputKey;
    return kind == kMouseDown ? kInputPress : kInputMove;
  }
}

// The reverse of the loop in ApplyInputEvent: keys 55 and 56 down give 0x100 | 0x200 = 0x300.
uint32_t GetCurrentKeyModifiers() {
  uint32_t m = 0;
  for (int i = 0; i < 5; ++i)
    if (KeyIn(gSeen.keys, kModifierCodes[i])) m |= kModifierBits[i];
  return m;
}

// The size must come from the type: keys is a pointer here, and its own sizeof would be that of a
// pointer.
void GetKeys(KeyMap keys) { std::memcpy(keys, gSeen.keys, sizeof(KeyMap)); }
uint32_t GetDblTime() { return 30; }
uint32_t GetCaretTime() { return 32; }
uint32_t TickCount() { return EventTimeToTicks(GetCurrentEventTime()); }

// --- classic event records ---------------------------------------------------------

bool ToEventRecord(EventRef e, EventRecord* out) {
  if (!e || !out) return false;
  // Built in a local and copied at the end, so out is untouched when the event has no classic
  // form.
  EventRecord r{};
  r.when = EventTimeToTicks(e->time);
  // Keys and updates report the mouse as last seen; a press or release replaces this with its own
  // location, if it has one.
  r.where = gSeen.mouse;
  uint32_t modifiers = GetCurrentKeyModifiers();
  if (e->eventClass == kClassMouse) {
    if (e->kind == kMouseDown) r.what = kMouseDownEvt;
    else if (e->kind == kMouseUp) r.what = kMouseUpEvt;
    else return false;
    GetParamPoint(e, kParamMouseLocation, &r.where);
    GetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, &modifiers);
  } else if (e->eventClass == kClassKeyboard) {
    if (e->kind == kRawKeyDown) r.what = kKeyDownEvt;
    else if (e->kind == kRawKeyUp) r.what = kKeyUpEvt;
    else if (e->kind == kRawKeyRepeat) r.what = kAutoKeyEvt;
    else return false;
    uint32_t code = 0;
    char ch = 0;
    GetParamUInt32(e, kParamKeyCode, kTypeUInt32, &code);
    GetEventParameter(e, kParamKeyChar, kTypeChar, nullptr, 1, nullptr, &ch);
    // The cast to uint8_t keeps characters from 0x80 up from sign-extending over the key code.
    // Character 0x71 with key code 0x0C gives 0x0C71.
    r.message = uint8_t(ch) | (code & 0xFF) << 8;
    GetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, &modifiers);
  } else if (e->eventClass == kClassWindow && e->kind == kWindowUpdate) {
    r.what = kUpdateEvt;
    GetEventParameter(e, kParamDirectObject, kTypeWindowRef, nullptr, 4, nullptr, &r.message);
  } else {
    return false;
  }
  // Keeps the modifier bits, 0x100 to 0x1000, and empties the low byte, where kBtnStateBit is set
  // below.
  r.modifiers = uint16_t(modifiers & 0xFF00);
  // A press or release describes itself, because it may still be queued and not yet show in
  // gSeen.button.
  bool down = e->eventClass == kClassMouse ? e->kind == kMouseDown : gSeen.button;
  if (!down) r.modifiers |= kBtnStateBit;
  *out = r;
  return true;
}

// The index i is the number of classic candidates to pass over, so each turn looks one further
// along. The event returned is still queued.
static EventRef FindClassic(uint16_t mask, EventRecord* out) {
  for (uint32_t i = 0;; ++i) {
    EventRef e = nullptr;
    // Walk the queue through the public search, one classic candidate at a time.
    static const EventTypeSpec kClassic[] = {{kClassMouse, kMouseDown},     {kClassMouse, kMouseUp},
                                             {kClassKeyboard, kRawKeyDown}, {kClassKeyboard, kRawKeyUp},
                                             {kClassKeyboard, kRawKeyRepeat}, {kClassWindow, kWindowUpdate}};
    e = FindQueuedEventAfter(i, 6, kClassic);
    if (!e) return nullptr;
    EventRecord r;
    // While the button is down, a press or release behind queued moves has not happened yet.
    if (e->eventClass == kClassMouse && gSeen.button && IsMove(FindQueuedEvent(4, kMouseStream))) continue;
    // Masks hold one bit per event number: a mouse-down has what 1, and 1 << 1 is kMouseDownMask.
    if (ToEventRecord(e, &r) && (mask & (1u << r.what))) {
      if (out) *out = r;
      return e;
    }
  }
}

// The zeroed record already has what equal to kNullEvent; only the time, mouse and modifiers need
// filling in.
static void NullEvent(EventRecord* out) {
  if (!out) return;
  *out = EventRecord{};
  out->when = TickCount();
  out->where = gSeen.mouse;
  out->modifiers = uint16_t(GetCurrentKeyModifiers() | (gSeen.button ? 0 : kBtnStateBit));
}

bool EventAvail(uint16_t mask, EventRecord* out) {
  if (FindClassic(mask, out)) return true;
  NullEvent(out);
  return false;
}

bool GetNextEvent(uint16_t mask, EventRecord* out) {
  EventRef e = FindClassic(mask, out);
  if (!e) {
    NullEvent(out);
    return false;
  }
  // Keeps Button, GetKeys and the mouse in step with the event handed out. The record was made
  // before this, from the state as it stood.
  ApplyInputEvent(e);
  RemoveQueuedEvent(e);
  return true;
}

// Events are dropped without being applied, so the seen state does not change. While the button is
// down, presses and releases behind a queued move are not found and stay queued.
void FlushEvents(uint16_t mask) {
  while (EventRef e = FindClassic(mask, nullptr)) RemoveQueuedEvent(e);
}

// --- beeps and cursors ------------------------------------------------------------

void SysBeep(int16_t) { ++gBeeps; }
uint32_t BeepCount() { return gBeeps; }
void ResetBeepCount() { gBeeps = 0; }

void SetThemeCursor(int32_t themeCursor) { gCursor = CursorState{false, themeCursor}; }
void SetCursorResource(int16_t resourceId) { gCursor = CursorState{true, resourceId}; }
void InitCursor() { SetThemeCursor(kThemeArrowCursor); }
CursorState GetCursorState() { return gCursor; }

}  // namespace ev

namespace ev {

namespace {
// Null in both pointers stands for no desktop; each is tested on its own before it is called.
KeyboardSource gKeyboardSource{};
}  // namespace

// The struct is copied, so the caller's may go away, but the functions it points to must stay
// callable until the source is replaced.
void SetKeyboardSource(const KeyboardSource* source) { gKeyboardSource = source ? *source : KeyboardSource{}; }
int16_t DesktopKeyboardScript() { return gKeyboardSource.script ? gKeyboardSource.script() : int16_t(-1); }
bool SwitchDesktopKeyboard(int16_t script) { return gKeyboardSource.switchTo && gKeyboardSource.switchTo(script); }

int16_t ScriptOfKeyboardLayout(const std::string& name) {
  std::string lower;
  // Lowers ASCII letters only, leaving other UTF-8 bytes as they are and not depending on the
  // locale.
  for (char c : name) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  struct Row {
    const char* word;
    int16_t script;
  };
  // Names as XKB gives them, then the symbols' short names (whole words).
  static const Row kNames[] = {{"japan", 1}, {"korea", 3}, {"arabic", 4}, {"hebrew", 5},
                               {"chinese (traditional", 2}, {"taiwan", 2}, {"chinese", 25}};
  // The first match wins, so the traditional row must stand before plain "chinese": "Chinese
  // (Traditional)" contains both words and has to give 2, not 25.
  for (const Row& r : kNames)
    if (lower.find(r.word) != std::string::npos) return r.script;
  static const Row kSymbols[] = {{"jp", 1}, {"kr", 3}, {"ara", 4}, {"il", 5}, {"tw", 2}, {"cn", 25}};
  // A short name must be the whole string or be followed by "(", as in "jp(106)", which gives 1.
  // Searched for anywhere, "il" would turn "Brazil" into Hebrew.
  for (const Row& r : kSymbols)
    if (lower == r.word || lower.rfind(std::string(r.word) + "(", 0) == 0) return r.script;
  return 0;
}

}  // namespace ev
