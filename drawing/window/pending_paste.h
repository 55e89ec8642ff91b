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

#include "drawing/window/drop_services.h"
#include "drawing/window/file_kinds.h"
#include "platform/drag/drag.h"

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
