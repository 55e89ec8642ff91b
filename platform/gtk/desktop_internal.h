// What the backend's own files share. Internal to platform/gtk.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/windows/windows.h"

namespace desk {

// desktop.cpp: the loops' wait ends after this turn of the desktop's loop
// (an event was posted or the model was changed).
void NoteInput();
// Keeps the desktop's loop turning while the mouse button is held, so that
// tracking loops, which poll without waiting, see the mouse move.
void PumpWhileTracking();
// Turns the desktop's loop without waiting: input it has already received is posted.
void TurnWithoutWaiting();
// Whether the desktop holds a button of the pointer down now.
bool PointerButtonHeld();
// The program's procedure for dropped files (and the drop's global point), or null.
typedef int16_t (*DropProcedure)(const std::vector<std::string>& paths, Point where);
DropProcedure GetDropProc();

// native_windows.cpp
// Mirrors the window server onto the native windows and presents what
// changed in their ports and in the shown menus.
void PresentWindows();
void CloseAllWindows();
// Runs a system dialog (a file, colour or font chooser, page set-up or
// print dialog) modally, the windows presented first, so that menus closed
// by the choice that opened it are gone and give up their hold on the
// pointer and keys, and the dialog gets the input; its response.
gint RunSystemDialog(GtkWidget* dialog);
// The window server's window of a native top-level; 0 for the bar window
// and for widgets that are none of ours.
WindowRef WindowOfWidget(GtkWidget* top);
// The height of the menu bar strip at the top of a native window (0 none).
int StripHeight(GtkWidget* top);
// The native top-level of a window, or null.
GtkWindow* NativeOf(WindowRef w);
// The native window a system dialog is modal to: that of the front
// non-floating window, else any shown one.
GtkWindow* DialogParent();
// A point of a native top-level (widget coordinates) in global coordinates;
// inside the strip (or while the menus are tracked from a strip) in the menu
// bar's. Starting bar tracking fixes the strip the menus open below.
Point ToGlobal(GtkWidget* top, double x, double y);
// Whether the top-level is the window of a shown menu.
bool IsMenuWindow(GtkWidget* top);
bool InStrip(GtkWidget* top, double y);
void BeginBarTracking(GtkWidget* top);
// Whether the strip shows the live bar (the front document window's, or the
// bar alone); a window behind shows its own bar as it last stood.
bool ShowsLiveBar(GtkWidget* top);

// desktop_help_tag.cpp: the window server's help tag as a pop-up of the
// desktop. MirrorHelpTag shows or hides it (PresentWindows calls it);
// WatchHelpTag keeps the loop looking while a tag's delay runs.
void MirrorHelpTag();
void WatchHelpTag();
void StopHelpTag();

// desktop_input.cpp: the input handlers of a new native top-level.
void ConnectInput(GtkWidget* top);
// The mouse handlers of a shown menu's window.
void ConnectMenuInput(GtkWidget* top);
void StopInput();
// The program's modifier bits of a desktop modifier state.
uint32_t DesktopModifiers(guint state);

// desktop_drag.cpp: drags out of and drops into the program's windows.
void ConnectDrags(GtkWidget* top);
void NotePress(Point global, uint32_t modifiers);   // where the next drag would start
void StartDrags();
void StopDrags();

// desktop_clipboard.cpp
void StartClipboard();
void StopClipboard();
void PublishClipboard();  // the program changed the scrap since the last call
// UTF-8 text with the program's return line ends given the desktop's line feeds.
std::string DesktopLineEnds(const std::string& utf8);
// A picture's bytes drawn at its frame as PNG; empty when it cannot be drawn.
std::string PictureAsPNG(const std::string& pict);

// desktop_front.cpp: the program's activation follows the desktop's focus.
void StartFrontWatch();
void WatchFront(GtkWidget* top);  // a new native top-level of the program's
void StopFrontWatch();
// desktop_front_process.cpp: another process's window brought to the front
// (cf::SetFrontProcess) through the window manager.
void StartFrontProcess();
void StopFrontProcess();

// desktop_keyboard.cpp: the keyboard's input source (the XKB layout group
// of the display) as the platform's keyboard source, and its switch.
void StartKeyboard();
void StopKeyboard();
// desktop_display_profile.cpp: the display's colour profile (the X root
// window's _ICC_PROFILE) as platform/color's display profile source.
void StartDisplayProfile();
void StopDisplayProfile();

// file_chooser.cpp, colour_chooser.cpp
void InstallFileChooser();
void InstallColourChooser();
// printing.cpp: the page set-up and print dialogs and the printer.
void InstallPrinting();
void StopPrinting();
// font_chooser.cpp
void InstallFontChooser();

}  // namespace desk
