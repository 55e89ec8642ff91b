// The list view of the slide sorter: the class function a notebook window
// has while it shows the sorter sheet as one row per slide. It enters and
// leaves the view (79, 80), draws it (2), takes clicks, keys, menu commands
// and text attribute changes, scrolls by rows, deletes slides through the
// outliner class and switches to the thumbnail view with the two view
// buttons of the scroll-bar strip. Messages it does not handle go to the
// data window class.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr int16_t kSorterCursor = 1013, kSlideNameCursor = 1012, kSlideDragCursor = 1018;
constexpr int16_t kThumbnailSizeMenu = 131;

extern int16_t gCursor;   // the sorter cursor in use, 0 none

int32_t SorterClass(int32_t message, intptr_t window, intptr_t parameter);

// Scrolls the window so that the slide's row shows; 1.
int16_t ScrollSorter(WindowRef window, int16_t index);
// Mode 1: the rows from and to moved (redraws both and what is between);
// mode 2: the frames from the smaller to the larger index.
void InvalSlide(WindowRef window, int16_t from, int16_t to, int16_t mode);
// The key handler of the list view: arrows move the selection, Delete
// deletes it; other keys are not handled.
OSStatus HandleSorterKeys(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
bool SorterKey(WindowRef window, uint16_t keyCode, uint32_t modifiers);
void InstallSorterKeyHandler(WindowRef window);
// Installs handler for the window's key downs and repeats (the one before
// goes), keeping it in the window's state.
void InstallViewKeyHandler(WindowRef window, ev::EventHandlerProc handler);
// The key code and modifiers of a key event; false for another event.
bool ReadKeyEvent(ev::EventRef event, uint32_t* code, uint32_t* modifiers);
void RemoveSorterKeyHandler(WindowRef window);
// Deletes the selected slides with their outline branches and pages, never
// the last slide. 0.
int16_t DeleteSorterItems(WindowRef window);
int16_t DeleteOneSorterItem(WindowRef window, int16_t index, bool listView);
// A click in the strip's view buttons; whether it was released inside.
int16_t SorterChange(WindowRef window, Point where);
// Switches the window to the class (the list view or the thumbnail view):
// message 80 to the old class and 79 to the new one.
void SwitchSorterView(WindowRef window, int32_t (*wanted)(int32_t, intptr_t, intptr_t));
// The palettes of the view shown: the thumbnail view shows the template
// applicator (unless the user hid it) and the library windows; the list
// view hides them all.
void HandlePalettesInSorter(WindowRef window);
