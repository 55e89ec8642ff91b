// The one event handler of every program window, which turns window,
// control, mouse and font events into class messages, and the activation,
// zoom and busy-loop click helpers beside it.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"

// Time (ticks) and global point of the last click delivered as message 4.
extern uint32_t LastMouseClick;
extern Point LastMouseLoc;
// Set while a click-loop of the outliner is in progress: no beep for stray clicks.
extern bool ICLInProgress;

OSStatus HandleWindowEvents(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);
// Installs HandleWindowEvents with the event list for the build code (14000
// dialogs, dialog 8006, every other window).
void InstallWindowEventHandler(WindowRef window, int16_t buildCode, int16_t templateId);

// message 7 (activate) or 8 (deactivate).
int16_t ActivateTheWindow(WindowRef window, int16_t message, intptr_t parameter);
void WindowIdleTimer(uint32_t timer, int16_t timerKind, WindowRef window);
int16_t DoZoom(WindowRef window, int16_t part);
void AltMouseDown(const ev::EventRecord& event);
// The update event of a program window (false for any other window): with
// the window's document current, begins the update unless inDrawEvent,
// erases the visible region in white (outliners erase their own, message
// 108), sends DrawControls (3) and Draw (2), ends the update, and passes on
// and clears the window's pending large invalid rectangle. Without a
// designated window (UpdateOnly 0) every window draws; otherwise only that one.
bool UpdateWindow(WindowRef window, bool inDrawEvent);
extern WindowRef UpdateOnly;
