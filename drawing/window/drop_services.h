// What a drop needs of the subsystems above the drawing window: imports,
// library drops, slides from library items, movies, whether the program is
// in front, bringing it forward, and a library's selection when a drag
// leaves it. Installed at start-up; every entry may be null.
#pragma once

#include <cstdint>

#include "drawing/window/file_kinds.h"
#include "platform/drag/drag.h"

struct DropServices {
  // Imports the file into the window with the service number (at the cell selection).
  void (*doImports)(WindowRef window, int16_t service, const FileFlavor& file);
  // A drop on a library window; null: library windows take no drops.
  OSErr (*libraryDrop)(WindowRef window, drag::DragRef drag);
  bool (*isFrontProcess)();                       // null: the program is in front
  // A library item dropped on the outline or a sorter view, made a new slide
  // at the end of the window's notebook; null: those views take no items.
  void (*librarySlide)(WindowRef library, int16_t index, WindowRef window);
  // A movie element of a dropped movie (the movie file's bytes, taken over); null: no movies.
  void (*makeMovieElement)(WindowRef window, Handle movie, Point local);
  // Asks the desktop to bring the program forward with the window in front; null: it cannot.
  void (*bringToFront)(WindowRef window);
  // A drag leaving a library window: the item where a library drag started
  // is selected again; null: the window keeps what the drag selected.
  void (*reselectStartItem)(WindowRef library);
};
void SetDropServices(const DropServices* services);
const DropServices& DropServicesNow();
