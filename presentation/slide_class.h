// The thumbnail view of the slide sorter: the class function a notebook
// window has while it shows the sorter sheet as a grid of slide pictures.
// It enters the view (79), lays out the grid on every size change (14),
// draws it (2), takes clicks (16), follows the mouse over slide names (128)
// and switches to the data and drawing views (133, 134); every other
// message goes to the list view's class, SorterClass, which the two views
// share. Arrow keys move the selection and Delete deletes it.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

// The slide whose page was opened for editing from a sorter view, -1 none:
// entering the thumbnail view remakes only its picture.
extern int16_t whichSlideModified;

int32_t SlideClass(int32_t message, intptr_t window, intptr_t parameter);

// The grid's columns for a content width in pixels: at least 1, at most
// the slide count.
int16_t SlideColumns(int16_t contentWidth);
// The key handler of the thumbnail view: arrows move the selection by one
// slide, Delete deletes the selected slides; other keys are not handled.
void InstallSlideKeyHandler(WindowRef window);
OSStatus HandleSlideKeys(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
bool SlideKey(WindowRef window, uint16_t keyCode, uint32_t modifiers);
