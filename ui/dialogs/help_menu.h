// The program's items of the Help menu, and the program's help event.
//
// At the end of start-up the user guide, the addendum (when its title is not
// localized as "Not Available"), the read-me and, after a separator, the
// check for updates (only when an update check is installed) are appended
// to the Help menu; each only when the main bundle's strings name it. One handler on the application target serves the
// items' commands ('help', 'o6am', 'orme', 'ckup') and the help event
// ('help', 'help') that the Help buttons of the program's dialogs send.
// The documents are PDF files among the bundle's resources, opened in the
// desktop's default viewer.
#pragma once

#include <cstdint>

#include "platform/events/events.h"

constexpr OSType kHelpEventClass = ev::Code("help");
constexpr uint32_t kHelpEventKind = ev::Code("help");

// Appends the items and installs the handler; 0 or the first error.
OSStatus InstallHelpProc();
OSStatus HandleHelpMenu(ev::EventHandlerCallRef call, ev::EventRef event, void* data);
OSStatus DisplayHelpPage(ev::EventHandlerCallRef call, ev::EventRef event, void* data);
OSStatus DisplayAddendum(ev::EventHandlerCallRef call, ev::EventRef event, void* data);

// The manual check for updates ('ckup'), the update checker's; without one the
// command is left to others.
typedef void (*UpdateCheckProc)(bool automatic);
void SetUpdateCheckProc(UpdateCheckProc proc);
bool UpdateCheckProcInstalled();

// Tests: removes the handler and forgets the installation.
void RemoveHelpProc();
