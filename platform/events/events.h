// Typed events, event targets with handler chains, the event queue and the
// event loops of the headless window server.
//
// An event has a class and a kind (four-character class codes, small kind
// numbers), a time in seconds and named, typed parameters. Events travel two
// ways: sent straight to a target (SendEvent), or posted to the one main queue
// (PostEvent) and later taken by a loop (ReceiveNextEvent) and sent to the
// dispatcher target, whose standard behaviour routes each event to the window,
// control or application it belongs to.
//
// Every target has a chain of handlers: the most recently installed runs
// first; a handler that answers kEventNotHandledErr passes the event on to the
// next, then to the target's standard behaviour, then to the parent target
// (control -> window -> application). CallNextHandler runs the rest of that
// chain from inside a handler.
//
// Targets, handlers and timers are 32-bit references, so records may hold
// them; events themselves are transient and reference counted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/memory/fourcc.h"  // OSType, FourCC

typedef int32_t OSStatus;
typedef double EventTime;  // seconds
typedef uint32_t EventTargetRef;
typedef uint32_t EventHandlerRef;

namespace ev {

struct Event;
typedef Event* EventRef;
struct HandlerCall;
typedef HandlerCall* EventHandlerCallRef;

// A four-character code from its text: Code("appl").
constexpr OSType Code(const char (&s)[5]) { return FourCC(s); }

// --- results ---------------------------------------------------------------
enum : OSStatus {
  kNoErr = 0,
  kParamErr = -50,
  kMemFullErr = -108,
  kEventParameterNotFoundErr = -9870,
  kEventAlreadyPostedErr = -9860,
  kEventNotHandledErr = -9874,
  kEventLoopTimedOutErr = -9875,
  kEventLoopQuitErr = -9876,
  kEventTargetInvalidErr = -9877,
  kEventHandlerInvalidErr = -9878,
  kEventTimerInvalidErr = -9879,
};

// --- classes and kinds -------------------------------------------------------
enum : OSType {
  kClassMouse = Code("mous"),
  kClassKeyboard = Code("keyb"),
  kClassWindow = Code("wind"),
  kClassControl = Code("cntl"),
  kClassMenu = Code("menu"),
  kClassCommand = Code("cmds"),
  kClassApplication = Code("appl"),
  kClassFont = Code("font"),
  kClassTextInput = Code("tinp"),   // text committed by an input method
};

enum : uint32_t {
  kMouseDown = 1, kMouseUp = 2, kMouseMoved = 5, kMouseDragged = 6, kMouseWheelMoved = 10,
  kRawKeyDown = 1, kRawKeyRepeat = 2, kRawKeyUp = 3, kRawKeyModifiersChanged = 4,
  kWindowUpdate = 1, kWindowDrawContent = 2, kWindowActivated = 5, kWindowDeactivated = 6,
  kWindowBoundsChanging = 26, kWindowBoundsChanged = 27, kWindowClose = 72, kWindowZoom = 75,
  kWindowGetIdealSize = 76, kWindowContextualMenuSelect = 78, kWindowHandleActivate = 91,
  kWindowHandleDeactivate = 92, kWindowCursorChange = 40,
  kControlHit = 1, kControlClick = 13, kControlSetFocusPart = 7, kControlSetCursor = 49,
  kCommandProcess = 1, kCommandUpdateStatus = 2,
  kFontPanelClosed = 1, kFontSelection = 2,
  kAppActivated = 1, kAppDeactivated = 2,   // the program came to the front, went behind another
  kTextInputUnicodeText = 2,
};

// --- parameter names and types ---------------------------------------------
// What the window server and the input calls put in their events.
enum : OSType {
  kParamDirectObject = Code("----"),         // window events: the window; control clicks: the control
  kParamWindow = Code("wind"),               // the window an event was routed to (kTypeWindowRef)
  kParamMouseLocation = Code("mloc"),        // global point (kTypePoint)
  kParamWindowMouseLocation = Code("wmou"),  // the same point in the window's port coordinates
  kParamKeyModifiers = Code("kmod"),         // modifier bits (kTypeUInt32)
  kParamMouseButton = Code("mbtn"),          // 1 primary, 2 secondary (kTypeSInt16)
  kParamClickCount = Code("ccnt"),           // 1 single, 2 double ... (kTypeUInt32)
  kParamMouseWheelAxis = Code("mwax"),       // 0 vertical, 1 horizontal (kTypeSInt16)
  kParamMouseWheelDelta = Code("mwdl"),      // wheel steps (kTypeSInt32)
  kParamKeyCode = Code("kcod"),              // key map code (kTypeUInt32)
  kParamKeyChar = Code("kchr"),              // the character typed (kTypeChar, 1 byte)
  kParamAttributes = Code("attr"),           // bounds changes: kBoundsChange... bits (kTypeUInt32)
  kParamOriginalBounds = Code("orct"),       // bounds changes: content before (kTypeRect)
  kParamPreviousBounds = Code("prct"),       // bounds changes: content before this step
  kParamCurrentBounds = Code("crct"),        // bounds changes: content after; changing handlers may alter it
  kParamWindowPartCode = Code("wpar"),       // mouse-down: the part under the press (kTypeUInt32)
  kParamCommand = Code("hcmd"),              // command events: a Command record (kTypeCommand)
  kParamTextInputText = Code("tstx"),        // text input: the text committed (kTypeUTF8Text)

  kTypeSInt16 = Code("shor"),
  kTypeSInt32 = Code("long"),
  kTypeUInt32 = Code("magn"),
  kTypeBoolean = Code("bool"),
  kTypePoint = Code("QDpt"),
  kTypeRect = Code("qdrt"),      // top, left, bottom, right: four 16-bit values
  kTypeWindowRef = Code("wind"),
  kTypeControlRef = Code("ctrl"),
  kTypeTarget = Code("etgt"),
  kTypeChar = Code("TEXT"),
  kTypeUTF8Text = Code("utf8"),  // UTF-8 bytes, no terminator
  kTypeCommand = Code("hcmd"),   // a Command record
  kTypeData = Code("data"),      // untyped bytes
};

// The parameter of command events: the four-character command identifier and
// the menu item it came from (menu 0 when none).
struct Command {
  uint32_t attributes;
  OSType commandID;
  uint32_t menuRef;
  uint16_t menuItem;
  uint16_t pad;
};

struct EventTypeSpec {
  OSType eventClass;
  uint32_t eventKind;
};

// --- events ------------------------------------------------------------------
// Makes an event with no parameters and one reference; time 0 stamps it now.
OSStatus CreateEvent(OSType eventClass, uint32_t kind, EventTime time, EventRef* outEvent);
EventRef RetainEvent(EventRef e);
void ReleaseEvent(EventRef e);  // frees the event when its last reference goes
OSType GetEventClass(EventRef e);
uint32_t GetEventKind(EventRef e);
EventTime GetEventTime(EventRef e);
// Adds or replaces a parameter: size bytes of data under a name and a type.
OSStatus SetEventParameter(EventRef e, OSType name, OSType type, uint32_t size, const void* data);
// Copies a parameter into buffer. kEventParameterNotFoundErr when absent;
// kParamErr when its type is not the wanted one (kTypeData accepts any type)
// or it does not fit bufferSize. outType and outSize may be null.
OSStatus GetEventParameter(EventRef e, OSType name, OSType wantedType, OSType* outType,
                           uint32_t bufferSize, uint32_t* outSize, void* buffer);

// Small typed wrappers of SetEventParameter / GetEventParameter.
inline OSStatus SetParamPoint(EventRef e, OSType name, Point p) {
  return SetEventParameter(e, name, kTypePoint, sizeof p, &p);
}
inline OSStatus GetParamPoint(EventRef e, OSType name, Point* p) {
  return GetEventParameter(e, name, kTypePoint, nullptr, sizeof *p, nullptr, p);
}
inline OSStatus SetParamUInt32(EventRef e, OSType name, OSType type, uint32_t v) {
  return SetEventParameter(e, name, type, sizeof v, &v);
}
inline OSStatus GetParamUInt32(EventRef e, OSType name, OSType type, uint32_t* v) {
  return GetEventParameter(e, name, type, nullptr, sizeof *v, nullptr, v);
}

// --- targets and handlers ------------------------------------------------------
typedef OSStatus (*EventHandlerProc)(EventHandlerCallRef call, EventRef event, void* userData);

EventTargetRef GetApplicationTarget();
// The target the loops send every received event to; its standard behaviour
// routes the event (SetDispatchProc).
EventTargetRef GetDispatcherTarget();
// A new target whose unhandled events go on to parent (0: nowhere).
EventTargetRef NewTarget(EventTargetRef parent);
void DisposeTarget(EventTargetRef target);  // removes its handlers too
bool IsValidTarget(EventTargetRef target);
// The behaviour run when every installed handler of the target passed the
// event on; it may answer kEventNotHandledErr to let the parent have it.
void SetStandardHandler(EventTargetRef target, EventHandlerProc proc, void* userData);

// Installs a handler for the listed event types on top of the target's chain.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerProc proc, uint32_t typeCount,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef handler);
// Removes event types of an installed handler.
OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, uint32_t typeCount,
                                     const EventTypeSpec* types);
// Runs the handlers after the current one, the standard behaviour and the parents.
OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event);
// Sends an event through the target's chain; answers what the chain answered.
OSStatus SendEventToTarget(EventRef event, EventTargetRef target);

// --- the queue -------------------------------------------------------------------
enum EventPriority { kPriorityLow = 0, kPriorityStandard = 1, kPriorityHigh = 2 };

// Puts the event in the main queue (taking a reference) after every event of
// equal or higher priority. Posting an event already queued answers
// kEventAlreadyPostedErr.
OSStatus PostEvent(EventRef event, EventPriority priority);
// Removes the matching queued events (a null list, count 0: every event).
void FlushEventsMatching(uint32_t typeCount, const EventTypeSpec* types);
void FlushEventQueue();
uint32_t EventQueueLength();
// The first queued event of one of the types (null list: any), not removed;
// the answer is borrowed, valid until the queue changes.
EventRef FindQueuedEvent(uint32_t typeCount, const EventTypeSpec* types);
bool RemoveQueuedEvent(EventRef e);  // drops one reference, like a pull
// The queued event at a position (0 the next to come), borrowed; null past the end.
EventRef GetQueuedEvent(uint32_t index);

constexpr EventTime kEventDurationForever = -1.0;
constexpr EventTime kEventDurationNoWait = 0.0;

// Waits up to timeout seconds (kEventDurationForever: no limit) for an event of
// one of the types, running due timers and making update events meanwhile.
// With pull the event leaves the queue and the caller owns one reference; else
// the answer is borrowed. kEventLoopTimedOutErr when none came; a headless
// server with nothing queued, no timer and no event source answers that at once
// instead of blocking for ever.
OSStatus ReceiveNextEvent(uint32_t typeCount, const EventTypeSpec* types, EventTime timeout,
                          bool pull, EventRef* outEvent);

// The backend's source of outside events: called when a loop would wait,
// with the latest time worth waiting until (kEventDurationForever: no limit).
// It posts what arrived and answers true, or false when nothing will come.
typedef bool (*EventSourceProc)(EventTime until);
void SetEventSource(EventSourceProc proc);
// Lets the source post what has arrived (the desktop's input, a signal's
// request) without waiting, firing no timer and dispatching nothing: long
// work inside one command calls it to see whether the user wants it
// stopped. Answers whether anything arrived.
bool TakeOutsideInput();

// The window server's maker of update events: answers a new event (one
// reference, the caller releases it) for the next window needing an update,
// or null. Asked whenever no queued event matches.
typedef EventRef (*UpdateSourceProc)();
void SetUpdateSource(UpdateSourceProc proc);

// --- loops -------------------------------------------------------------------------
// Receives and dispatches events until QuitApplicationEventLoop, or until the
// headless server runs dry (nothing queued, no timer pending, no source).
void RunApplicationEventLoop();
void QuitApplicationEventLoop();
bool ApplicationLoopRunning();
// Runs a loop that dispatches events until *quitFlag becomes true (or the
// headless server runs dry); the loop of modal dialogs and nested loops.
// Answers kNoErr when the flag ended it, kEventLoopTimedOutErr when it ran dry.
OSStatus RunLoopUntil(const bool* quitFlag);
// Dispatches every queued event, due timer and pending update, then returns:
// the tests' "run until idle". Time does not advance.
void RunUntilIdle();
// Sends one received event to the dispatcher target, as the loops do.
OSStatus DispatchEvent(EventRef event);

// --- time --------------------------------------------------------------------------
// Seconds on the event clock (the program clock; fake in tests).
EventTime GetCurrentEventTime();
// Ticks (60 a second) of an event time, as seconds * 60 + 0.5, truncated.
uint32_t EventTimeToTicks(EventTime t);

}  // namespace ev
