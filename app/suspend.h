// The program moving to the background and back, and the memory warnings.
//
// Suspending hands the program's clipboard to the system, hides the visible
// floating windows and gives the keyboard back its start-up script; resuming
// shows those windows again, puts the program's script back and takes note
// of another program's clipboard. A once-a-second timer warns the user when
// the memory reserve (foundation/memreserve.h) runs short: once per rise of
// the shortage, and not again within ten seconds of the last warning.
#pragma once

#include <cstdint>

#include "platform/events/events.h"

// Kinds of the application event class.
enum : uint32_t { kEventAppActivated = ev::kAppActivated, kEventAppDeactivated = ev::kAppDeactivated };

extern int16_t gSuspendEvtReceived;  // 1 while the program is in the background
// The keyboard script at start-up and the one the program works in; -255 unset.
extern int16_t startupScript;
extern int16_t currentScript;
constexpr int16_t kScriptUnset = -255;

// What switches the keyboard to a script (the display backend's; null: none).
typedef void (*KeyScriptProc)(int16_t script);
// This desktop switches no keyboard by script (seam for tests).
void SetKeyScriptProc(KeyScriptProc proc);
bool KeyScriptProcInstalled();
// Switches the keyboard to a script through that procedure.
void KeyScript(int16_t script);

// The handler of (application, activated) and (application, deactivated).
OSStatus HandleSuspendResumeEvents(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);
void Suspend();
void Resume();

// Messages of the warnings ('STR#' 1200).
enum : int16_t { kMemoryVeryLowMessage = 8, kMemoryLowMessage = 9 };
constexpr uint32_t kMemWarningWaitTicks = 600;

void MemWarnings_Initialize();
void MemWarnings_Destroy();
void MemWarnings();
// Forgets the last level and warning time (tests).
void MemWarnings_Reset();
