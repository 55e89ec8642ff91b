// The program's main event loop, and nested loops with a quit event of
// their own.
//
// The main loop runs until something calls QuitApplicationEventLoop (the
// quit event, when the quit command was not cancelled). A nested loop is for
// code that must wait inside an event handler while events go on being
// handled: it runs until QuitSpecialEventLoop posts its quit event
// ('appl', 'SQUT'). Every running nested loop has its own handler for that
// event on the application target, the innermost on top, so one quit ends
// only the innermost loop.
#pragma once

#include <cstdint>

#include "platform/events/events.h"

constexpr OSType kEventClassSpecialLoop = FourCC("appl");
constexpr uint32_t kEventSpecialLoopQuit = FourCC("SQUT");

// Runs the main loop; returns when it ends.
void RunApplicationEventLoopWithSpecialEventLoopSupport();
// Runs a nested loop until QuitSpecialEventLoop; nothing happens before the
// main loop was first entered.
void RunSpecialEventLoopForApplication();
// Asks the innermost nested loop to end; the error of making or posting the
// quit event, else 0.
OSStatus QuitSpecialEventLoop();
OSStatus QuitSpecialEventLoopEventHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);

// The idle procedure: run once, when the main loop has taken every event
// that was waiting at its start and is about to wait for more (null: none).
typedef void (*FirstIdleProc)();
void SetFirstIdleProc(FirstIdleProc proc);
