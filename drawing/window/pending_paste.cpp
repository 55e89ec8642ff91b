// The pending paste step of a drop (see pending_paste.h).
#include "drawing/window/pending_paste.h"

#include "drawing/window/drop_tracking.h"
#include "drawing/window/pictograph_commands.h"
#include "drawkit/element_table.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Keeps a dropped picture, movie or file with its target window until it can be put in, with one
// flag per kind. ReceiveDrop runs the flagged kinds in the order picture, movie, file and clears
// each flag. myLiveReceiveHandler calls it when the program is in front, and otherwise asks for
// the front with the flags left set.
WindowRef pasteWindow = 0;
int16_t pasteFileData = 0;
int16_t droppedFileServiceType = 0;
FileFlavor droppedFileFiling = {0, 0, 0, std::string()};
int16_t pasteDraggedPicto = 0;
Handle pastePictTable;
int16_t pasteDraggedMovie = 0;
Handle pasteMovie;
int16_t changedToFront = 0;

// Without the test the program counts as in front.
bool checkIfTopApp() { return CallEntryOr(DropServicesNow(), true, &DropServices::isFrontProcess); }

void ReceiveDrop() {
  changedToFront = 0;
  if (pasteDraggedPicto) {
    // Cleared before the paste, which can open a dialog or an alert: a ReceiveDrop entered
    // meanwhile would otherwise start the same paste again.
    pasteDraggedPicto = 0;
    PastePicto(pasteWindow, pastePictTable);
    if (pastePictTable) DisposeElemTable(pastePictTable);
    pastePictTable = Handle();
  }
  if (pasteDraggedMovie) {
    pasteDraggedMovie = 0;
    // The element takes the bytes; without it they go.
    if (!CallEntryIf(DropServicesNow(), &DropServices::makeMovieElement, pasteWindow, pasteMovie, localMouse) && pasteMovie)
      mem::DisposeHandle(pasteMovie);
    pasteMovie = Handle();
  }
  if (pasteFileData) {
    pasteFileData = 0;
    CallEntry(DropServicesNow(), &DropServices::doImports, pasteWindow, droppedFileServiceType, droppedFileFiling);
  }
}

void myLiveReceiveHandler() {
  if (!pasteDraggedPicto && !pasteDraggedMovie) return;
  if (checkIfTopApp()) {
    ReceiveDrop();
  } else if (!changedToFront && HasEntry(DropServicesNow(), &DropServices::bringToFront) && win::IsValidWindow(pasteWindow)) {
    // Set before the request so that further calls do not repeat it; ReceiveDrop sets it back to
    // 0.
    changedToFront = 1;
    DropServicesNow().bringToFront(pasteWindow);
  }
}
