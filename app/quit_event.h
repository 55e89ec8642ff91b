// The quit event: the request from outside the program (the system, a
// script, SIGTERM or SIGINT) to quit.
//
// The event is ('aevt', 'quit') on the application target; it is handed to
// the document files' quit event with the shell's services (see
// required_event_services.h). While one of the program's own dialogs runs,
// the request is refused: a beep and the answer -1708. Otherwise the quit
// command runs, and when it completes the main loop ends; a quit command
// that was cancelled (a save the user cancelled) answers -128 and the
// program goes on.
//
// The quit command is the Edit commands' (it asks every open document to
// save its changes), installed at start-up; without one the program quits
// without asking the documents: the clipboard is handed to the system and
// the preferences file is saved.
#pragma once

#include <cstdint>

#include "platform/events/events.h"

constexpr OSType kEventClassRequired = FourCC("aevt");
constexpr uint32_t kEventQuitApplication = FourCC("quit");
constexpr OSStatus kErrEventNotHandled = -1708;
constexpr OSStatus kErrUserCanceled = -128;

// The quit command: 1 when the program may end, 0 when the user cancelled.
typedef int16_t (*QuitCommandProc)(uint32_t command);
void SetQuitCommand(QuitCommandProc proc);  // null: the stand-in below
// Runs the quit command set, or the stand-in; its answer.
int16_t RunQuitCommand();

OSStatus HandleQuitEvent(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);
// A request from outside the program (SIGTERM, SIGINT) to quit: unlike the
// quit event from a script it is not refused while a dialog runs. Every
// modal dialog ends as cancelled, then the quit runs as Quit does, asking
// about each changed notebook; where no one can answer (canAsk false: no
// desktop) it saves no document and changes no file of one. A command
// under way ends early: the request holds (ev::TerminationRequested) until
// the quit begins. Ignored while the quit command is already asking (false
// then, else true).
bool QuitFromOutside(bool canAsk);
// Ends the program without asking the documents (their changes are left
// unsaved): the clipboard is handed to the system, the preferences saved.
void QuitLeavingDocuments();
// Posts the quit event to the main queue; the answer of the post.
OSStatus PostQuitEvent();
