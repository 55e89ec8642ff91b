// Cut, Copy, Paste, Clear and Duplicate in a drawing window.
//
// Copy keeps a deep copy of the selection (elements with their charts'
// formats and data, and the fonts of their texts) in the program's private
// clipboard as kind 3, and puts a PDF and a picture of the selection on the
// system clipboard for other programs. The old contents of both clipboards
// stay until the new contents exist: a copy that cannot be made leaves the
// clipboards as they were.
//
// The deep copy and its insertion belong to the template and library code,
// and the picture of a selection to the export code; they reach this file
// as DrawingClipServices (tests install stand-ins). Without them Copy puts
// only the PDF on the clipboard, and Paste takes text, a PDF or a picture.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/memory.h"

struct DrawingClipServices {
  // A deep copy of the window's selection, or null when it cannot be made.
  Handle (*collectDrawingData)(WindowRef window);
  // Frees a deep copy made by collectDrawingData.
  void (*trashDrawingData)(Handle copy);
  // Inserts (copies of) the deep copy into the window: true when pasted.
  bool (*putIntoWindow)(WindowRef window, Handle copy);
  // 'PICT' bytes of the window's selection, or null; the caller frees them.
  Handle (*pictureOfSelection)(WindowRef window);
};
void SetDrawingClipServices(const DrawingClipServices* services);   // null removes them
const DrawingClipServices& DrawingClipServicesNow();

// 1, or 0 when nothing new could be made (the clipboards are unchanged).
int16_t CopyDraw(WindowRef window);
int16_t CutDraw(WindowRef window);
int16_t DeleteDraw(WindowRef window);
bool PasteDraw(WindowRef window);
// The text of the clipboard into the text being edited, or a new text
// element: the text class's answer, 0 when no text element is edited.
int16_t PasteDrawText(WindowRef window);
// 1 when duplicated, 0 when memory is short or the copy failed.
int16_t DupDraw(WindowRef window);
// Moves back every selected element lying wholly off the drawing (inset 10
// points) so that its nearest edge lies on the inset edge.
void KeepEmOnPad(WindowRef window);
// 1 when a picture of the selection was put on the system clipboard.
int16_t MakePicture(WindowRef window);
// The private clip's dispose procedure for a deep copy.
void TrashDeepCopyClip(struct ClipRecord* clip);
