// The pending paste step of a drop. A picture or movie dropped while
// another program is in front waits as a pending paste; the drop asks for
// the program to be brought forward (myLiveReceiveHandler), and the
// pending paste step runs it when the program comes to the front
// (ReceiveDrop, called from the activation of a document window) as well
// as at the next dropped file. Imports, library drops, movies and
// front-process questions belong to other subsystems and arrive as
// installable entries.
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

// The pending paste globals.
extern WindowRef pasteWindow;
extern int16_t pasteFileData;
extern int16_t droppedFileServiceType;
extern FileFlavor droppedFileFiling;
extern int16_t pasteDraggedPicto;
extern Handle pastePictTable;
extern int16_t pasteDraggedMovie;
extern Handle pasteMovie;
extern int16_t changedToFront;

// Runs what is pending: a pictograph paste, a movie element, a file import.
void ReceiveDrop();
// A picture or movie waiting for the program to come forward: when the
// program is behind another, it asks once to be brought forward (the
// window's activation then runs the paste); when it is in front, the
// pending paste step runs at once.
void myLiveReceiveHandler();
bool checkIfTopApp();
