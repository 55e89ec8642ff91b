// The display backend: the window server's windows, input, clipboard and
// system dialogs on a Linux desktop through GTK 3.
//
// The window server of platform/windows stays the one model of the program's
// windows; the backend presents it. Whenever an event loop would wait, the
// backend mirrors the model onto native windows (one top-level per window:
// documents, floating palettes kept above their documents as utility
// windows, modal dialogs and alerts modal to their parent), presents the
// parts of each window's port that changed since they were last shown, then
// waits for the desktop: mouse, keys and input methods become posted input
// events, and moves, resizes, activation and close boxes done by the user go
// back into the model. A document window shows the menu bar, drawn by the
// menu layer, in a strip above its content; with no document window shown,
// a window of the bar alone keeps the menus within reach.
//
// The program comes to the front and goes behind with the desktop's focus:
// the application's activated and deactivated events are posted when the
// focus enters the program's windows, or leaves them all.
//
// The backend also joins the desktop clipboard to the scrap, installs the
// desktop's file chooser as the open and save dialogs, its colour chooser
// as the colour picker, its font chooser as the font panel and its page
// set-up and print dialogs and printing, and hands files dropped on a
// window to a procedure of the program's.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

namespace desk {

// Opens the display (DISPLAY or WAYLAND_DISPLAY) and takes over the event
// loops' waits; false, with nothing changed, when no display can be opened.
// Call after ev::WatchTerminationSignals: the backend watches the same pipe.
bool Start();
// Closes every native window, hands the clipboard over and gives the loops'
// waits back to the termination watch. Harmless when not started.
void Stop();
bool Running();
// Answers every system dialog running now as its Cancel button would (the
// program is asked to quit from outside).
void CancelSystemDialogs();

// What files dropped on a window are handed to (absolute paths, and the
// drop's global point); null ignores drops.
typedef int16_t (*DropProc)(const std::vector<std::string>& paths, Point where);
void SetDropProc(DropProc proc);

// Whether one of the program's top-levels holds the desktop's focus now;
// false when the backend is not running.
bool ProgramInFront();
// Asks the desktop to bring the window's top-level to the front with the
// focus; false when the backend is not running or the window is not shown.
bool PresentWindow(WindowRef window);

}  // namespace desk
