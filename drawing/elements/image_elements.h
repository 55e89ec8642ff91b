// What the classes of elements that hold outside images share (bitmaps, PDF
// pages, pictures): the resize feedback as a plain rectangle that keeps its
// proportions with Shift, and the Quartz set-up that turns the context by
// the element's rotation about its centre before the image is drawn into
// its unrotated box.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawing/elements/element_drawing.h"

// The alert message of memory too short to make an element.
constexpr int16_t kImageNoMemoryMessage = 7;

// Size setup (72): the base class's first (0 passed on), then the feedback
// becomes a rectangle; its defining rectangle becomes its bounds unless
// keepDefining; resizing with Shift keeps the proportions.
int32_t ImageSizeSetup(WindowRef window, intptr_t parameter, bool keepDefining);

// Begins the element's context, saves its state and turns it about the
// element's centre of rotation; *box is the defining rectangle in the
// context's space. False when no context could be had.
bool BeginTurnedImage(WindowRef window, const ElementRec* element, ElementQuartz* q, CGRect* box);
// Restores the state and ends the context when it was begun here.
void EndTurnedImage(ElementQuartz* q);

// Places a rectangle (0, 0, height, width) of large units: its top-left
// corner at the page's place under the drop point (a local point of the
// window) or, without one, centred in the
// window's drawing area (halves truncated).
void PlaceImageRect(WindowRef window, LargeRect* r, const Point* drop);

// The element data of a preview picture (or null) followed by the content,
// both taken over; *previewSize is the preview's size. Null after alert 7
// when they cannot be joined (both disposed of).
Handle JoinPreview(Handle preview, Handle content, uint32_t* previewSize);

// Placeholders are elements of kind 120 and up. An element that fills one
// carries this flag and keeps the placeholder's kind, less 20, in the low
// byte of its origin's horizontal word.
constexpr int16_t kFirstPlaceholderKind = kKindTitlePlaceholder;
constexpr uint32_t kElemFillsPlaceholder = kElemNotCopied;

// The placeholder numbered placeholder in the table (negative: none) turned
// into an element of the kind and class: bounds and defining rectangle
// stay, the placeholder's own data (and any table it holds) is disposed of,
// and the element is marked as filling it. Null when that element is not a
// placeholder; the caller then makes a new element.
ElementRec* FillPlaceholder(Handle table, int16_t placeholder, int16_t kind, ProcRef classProc);
// The placeholder's own data disposed of (its prompt, and any table it or
// its second slot holds) and its data slots cleared, for whatever fills it.
void DropPlaceholderData(ElementRec* e);

// A data provider's release callback that disposes of a block from mem::NewBlock.
void DisposeBlockOnRelease(void* info, const void* data, size_t size);

// The RGB of a colour of the notebook's colour table as 0xFFRRGGBB; black
// when the table lacks it.
uint32_t NotebookColorPixel(uint8_t index);
