// Clicks in the thumbnail view's grid: the exclude box toggles the page's
// place in the show, a click selects the slide (with its outline family),
// a double click opens its page, a press on the name of the only selected
// slide renames it, a drag onto another cell moves the selected slides
// there (with undo), and a drag that reaches another window that takes
// slides goes on there in the platform's drag tracking, which lets that
// window track it (a library shows the insertion place under the mouse);
// the slides are copied where it is dropped (slide_copy.h). The templates applicator walks the selected slides
// through FindTheSlide.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "platform/windows/windows.h"

// 1 when the click was handled whole (exclude box, double click, rename),
// else 0.
int16_t SlideClick(WindowRef window, WindowClickParams* click);
// The slide whose cell holds the point when it is not *index: 1 and *index
// set to it, else 0.
int16_t NearestSlide(LargePoint point, int16_t* index);
// The program window whose content lies under the mouse, when it is not
// the given window; 0 otherwise.
WindowRef AnotherWindowUnderMouse(WindowRef window);
// The drag of the selected slides handed to the platform's drag tracking
// from the window: when a window that takes slides receives the drop, the
// slides are copied there (into a library before the item its tracking
// left in libraryItem). 1 when copied.
int16_t SlideDropper(WindowRef window);
// The next selected slide from start on, its page made the window's front
// sheet; -1 none.
int16_t FindTheSlide(WindowRef window, int16_t start);
// Renames the slide from the name dialog: true when the name changed.
bool SetSlideName(WindowRef window, int16_t index);
