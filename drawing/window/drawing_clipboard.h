// Cut, Copy, Paste, Clear and Duplicate in a drawing window.
//
// Copy keeps a deep copy of the selection (elements with their charts'
// formats and data, and the fonts of their texts) in the program's private
// clipboard as kind 3, and puts a PDF and a picture of the selection on the
// system clipboard for other programs. The old contents of both clipboards
// stay until the new contents exist: a copy that cannot be made leaves the
// clipboards as they were.
//
// The deep copy and its insertion belong to the chart objects (live charts
// with their records and cells); they reach this file as
// DrawingClipServices, installed at start-up. The picture of a selection is
// the window's own drawing (SelectionPicture). Without the services Copy
// puts only the PDF and the picture on the clipboard, and Paste takes text,
// a PDF or a picture.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/memory.h"
#include "foundation/entry_call.h"

struct DrawingClipServices {
  // A deep copy of the window's selection, or null when it cannot be made.
  Handle (*collectDrawingData)(WindowRef window);
  // Frees a deep copy made by collectDrawingData.
  void (*trashDrawingData)(Handle copy);
  // Inserts (copies of) the deep copy into the window: true when pasted.
  bool (*putIntoWindow)(WindowRef window, Handle copy);
  // A deep copy of every element of the table, as of a selection of the
  // window, or null when it cannot be made.
  Handle (*collectTable)(WindowRef window, Handle table);
};
void SetDrawingClipServices(const DrawingClipServices* services);   // null removes them
const DrawingClipServices& DrawingClipServicesNow();
// Calls an entry of the drawing clipboard services installed: a missing entry does nothing and
// answers 0, false or null.
template <class Answer, class... Params>
auto CallDrawingClip(Answer (*DrawingClipServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(DrawingClipServicesNow(), entry, std::forward<Params>(args)...);
}

// 1, or 0 when nothing new could be made (the clipboards are unchanged).
int16_t CopyDraw(WindowRef window);
int16_t CutDraw(WindowRef window);
int16_t DeleteDraw(WindowRef window);
bool PasteDraw(WindowRef window);
// The text of the clipboard into the text being edited, or a new text
// element: the text class's answer, 0 when no text element is edited.
int16_t PasteDrawText(WindowRef window);
// The same with a new text element made at the local point.
int16_t PasteDrawTextAt(WindowRef window, Point where);
// 1 when duplicated, 0 when memory is short or the copy failed.
int16_t DupDraw(WindowRef window);
// Appends copies of the table's elements to the window's table as the new
// selection, centred in the window's active rectangle (kept on the drawing),
// and refreshes the copied charts' records. 1, or 0 when not every element
// could be copied (those copied stay).
int16_t PasteElements(WindowRef window, Handle table);
// Moves back every selected element lying wholly off the drawing (inset 10
// points) so that its nearest edge lies on the inset edge.
void KeepEmOnPad(WindowRef window);
// 'PICT' bytes of the window's selection: drawn at one point to the pixel
// into an offscreen port and recorded as one pixel image. Null when nothing
// is selected or memory is short; the caller frees them.
Handle SelectionPicture(WindowRef window);
// 1 when a picture of the selection was put on the system clipboard.
int16_t MakePicture(WindowRef window);
// The private clip's dispose procedure for a deep copy.
void TrashDeepCopyClip(struct ClipRecord* clip);
