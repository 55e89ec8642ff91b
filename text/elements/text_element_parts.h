// The message procedures of the text element class, one group per file:
// drawing (text_element_drawing.cpp), editing and attribute changes
// (text_element_editing.cpp), rotation and sizing (text_element_sizing.cpp).
// TXClass (text_class.cpp) dispatches to them.
#pragma once

#include <cstdint>

#include "drawkit/cached_pdf.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/tracking.h"
#include "platform/graphics/geometry.h"

// Drawing (45): 1 drawn, 0 when the element holds no valid text.
int16_t TXDrawElement(WindowRef window, ElementRec* element);
// The Quartz and the QuickDraw path of drawing.
int16_t TXCGDrawProc(WindowRef window, intptr_t element);
int16_t TXDrawProc(WindowRef window, ElementRec* element);
// Draws page 1 of the PDF bytes into the large rectangle of the window.
int16_t TXDrawAsPDF(WindowRef window, const ElementRec* element, Handle pdf, const LargeRect* rect, double scale);
// The outline of a rotated box as a five-point polygon in the copy's data
// handle (a new handle the caller frees); false without a rotation record.
bool MakeRotRectPoly(const ElementRec* element, ElementRec* polyCopy);

// Editing (65 and the end of creation): 1 when the editor ran, 0 when the
// element's text could not be taken.
int16_t TXEditProc(WindowRef window, Handle table, int16_t number, bool isNew, bool paste);
// Attributes of the whole text (27): 0 without an element.
int16_t TXAttribProc(WindowRef window, AttributeMessageRecord* request);
// After editing: the topmost text element of the window, when the edit left
// it empty, is removed.
void TossEmptyTX(WindowRef window);

// Rotation (75), size setup (72), size (53), resize (73, 74) and the
// highlight of a rotated box (49).
int16_t TXRotateProc(WindowRef window, ElementMessageBlock* block);
int16_t TXSizeSetupProc(WindowRef window, TrackerMessageRecord* record);
int16_t TXSizeProc(WindowRef window, TrackerRec* tracker);
int16_t TXResizeProc(WindowRef window, TrackerMessageRecord* record, bool inGroup);
int16_t TXHiliteProc(WindowRef window, ElementMessageBlock* block);
