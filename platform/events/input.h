// Mouse and keyboard state, classic event records, beeps and cursors.
//
// The input state is what the program has seen: it follows the input events
// taken from the queue (position, button, modifier keys and the key map), so
// a tracking loop that polls StillDown and GetGlobalMouse replays a posted
// drag point by point. Tests and the display backend feed input through the
// Post calls, which stamp the current event time and count double clicks.
//
// Modifier bits: 0x100 Command, 0x200 Shift, 0x400 Caps Lock, 0x800 Option,
// 0x1000 Control; their key codes in the key map are 55 to 59.
#pragma once

#include <string>

#include "platform/events/events.h"

namespace ev {

enum : uint32_t {
  kCmdKey = 0x100,
  kShiftKey = 0x200,
  kAlphaLock = 0x400,
  kOptionKey = 0x800,
  kControlKey = 0x1000,
};

enum : uint16_t {
  kKeyCodeCommand = 55,
  kKeyCodeShift = 56,
  kKeyCodeCapsLock = 57,
  kKeyCodeOption = 58,
  kKeyCodeControl = 59,
  kKeyCodePeriod = 47,
};

// --- feeding input (tests, the display backend) ---------------------------
// Posts a mouse-down at a global point (button 1 the primary, 2 the
// secondary); the click count grows when the press follows the last one
// within the double-click time and 4 pixels. pressedAt is the desktop's own
// time of the press in seconds (only differences count), so that two clicks
// a busy program takes in late do not become a double click; negative: now.
OSStatus PostMouseDown(Point where, uint32_t modifiers, uint16_t button = 1, double pressedAt = -1);
OSStatus PostMouseUp(Point where, uint32_t modifiers);
// Posts a mouse-moved event, or mouse-dragged while the posted button is down.
OSStatus PostMouseMoved(Point where, uint32_t modifiers);
// Posts a wheel movement: axis 0 vertical, 1 horizontal.
OSStatus PostMouseWheel(Point where, uint16_t axis, int32_t delta, uint32_t modifiers);
// Keys: pressedAt as for a press, the desktop's stamp of the key in seconds;
// the event's time is then that stamp on the event clock. Negative: now.
OSStatus PostKeyDown(uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt = -1);
OSStatus PostKeyUp(uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt = -1);
OSStatus PostKeyRepeat(uint16_t keyCode, char charCode, uint32_t modifiers, double pressedAt = -1);  // auto-key
// Posts text an input method committed (UTF-8), as one text input event
// that goes where keys go. Keys carry one Mac Roman byte each; text that
// has characters outside Mac Roman (Japanese, Cyrillic ...) comes this way.
// kParamErr for empty text.
OSStatus PostUnicodeText(const std::string& utf8, uint32_t modifiers);
// The text of a text input event; false for any other event.
bool GetUnicodeText(EventRef e, std::string* utf8);

// Sets the state directly (a backend that knows the hardware; tests).
void SetMouseState(Point where, bool buttonDown);
void SetKeyState(uint16_t keyCode, bool down);
void ResetInputState();  // button up, no keys, mouse at (0, 0)

// --- polling -----------------------------------------------------------------
bool Button();           // the button is down
// Where the last press the program took was made, and its modifiers.
Point LastPressSeen(uint32_t* modifiers);
// The button is down and its release has not happened yet. Polling replays
// the queued mouse stream: while the button is down, each poll after the
// program has seen the current position takes the next queued move, and a
// queued release happens once the position before it was seen. So a loop
// polling StillDown and reading the mouse sees every point of a posted drag.
// A headless run with no event source releases a button that no queued event
// will release, once its position was seen, so tracking loops end.
bool StillDown();
// As StillDown, but takes the queued mouse-up when the button went up.
bool WaitMouseUp();
// The mouse in global coordinates (the replay's current point).
void GetGlobalMouse(Point* where);
// What TakeNextInput took.
enum InputKind : uint16_t { kInputNone = 0, kInputPress = 1, kInputMove = 2, kInputKey = 3 };
// Waits, with the button up, for the next press, move or key press (a menu
// a click left open waits so), takes it from the queue and lets the input
// state follow it: a press leaves the button down for StillDown. Answers
// its kind with the mouse and, for a key, its character. A stray release
// is taken and passed over. kInputNone when no input can come (headless,
// nothing queued) or when a quit Apple event (a signal's) waits.
InputKind TakeNextInput(Point* where, char* key);
uint32_t GetCurrentKeyModifiers();  // from the key map
typedef uint8_t KeyMap[16];          // bit (code & 7) of byte code >> 3
void GetKeys(KeyMap keys);
// The keyboard's input source as the desktop tells it: the script it types
// in (0 Roman, 1 Japanese, 2 traditional Chinese, 3 Korean, 4 Arabic,
// 5 Hebrew, 25 simplified Chinese), -1 when no desktop tells it. The
// display backend installs the source and the switch while it runs.
struct KeyboardSource {
  int16_t (*script)();            // the input source's script now
  bool (*switchTo)(int16_t script);  // selects a source of the script; false when none
};
void SetKeyboardSource(const KeyboardSource* source);  // null: no desktop
int16_t DesktopKeyboardScript();
bool SwitchDesktopKeyboard(int16_t script);
// The script of a keyboard layout by its name (an XKB group's, "Japanese",
// "English (US)"), its symbols' short name ("jp", "us") also read; 0 for a
// Roman layout.
int16_t ScriptOfKeyboardLayout(const std::string& name);
uint32_t GetDblTime();  // the double-click time in ticks
uint32_t GetCaretTime();  // ticks between two blinks of a text caret
// Ticks of the event clock. To wait for input, receive with a timeout: the
// fake clock of tests moves only when a loop waits, so polling TickCount
// for a time to pass never ends there.
uint32_t TickCount();

// --- classic event records -----------------------------------------------------
enum : uint16_t {
  kNullEvent = 0, kMouseDownEvt = 1, kMouseUpEvt = 2, kKeyDownEvt = 3, kKeyUpEvt = 4,
  kAutoKeyEvt = 5, kUpdateEvt = 6, kActivateEvt = 8,
};
enum : uint16_t {
  kMouseDownMask = 2, kMouseUpMask = 4, kKeyDownMask = 8, kKeyUpMask = 16, kAutoKeyMask = 32,
  kUpdateMask = 64, kActivateMask = 256, kEveryEvent = 0xFFFF,
};
constexpr uint16_t kBtnStateBit = 0x80;  // in modifiers: set while the button is up

struct EventRecord {
  uint16_t what;
  uint32_t message;    // keys: char code | key code << 8; updates: the window
  uint32_t when;       // ticks
  Point where;         // global
  uint16_t modifiers;
};

// The classic record of an event; false when it has no classic form.
bool ToEventRecord(EventRef e, EventRecord* out);
// The first queued event of the mask, left in the queue; false (and a null
// event with the current state) when none. While the button is down, a press
// or release queued behind moves has not happened yet.
bool EventAvail(uint16_t mask, EventRecord* out);
// As EventAvail, but takes the event from the queue.
bool GetNextEvent(uint16_t mask, EventRecord* out);
// Removes the queued events of the mask.
void FlushEvents(uint16_t mask);

// --- beeps and cursors -----------------------------------------------------------
void SysBeep(int16_t duration);  // counted, so tests can see it
uint32_t BeepCount();
void ResetBeepCount();

enum : int32_t { kThemeArrowCursor = 0, kThemeIBeamCursor = 4, kThemeCrossCursor = 5, kThemeWatchCursor = 7 };
// The cursor shown: a theme cursor by number, or a cursor resource by id.
struct CursorState {
  bool fromResource;
  int32_t number;
};
void SetThemeCursor(int32_t themeCursor);
void SetCursorResource(int16_t resourceId);
void InitCursor();  // the arrow
CursorState GetCursorState();

}  // namespace ev
