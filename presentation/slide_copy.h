// Copying slides between notebooks: slides dragged out of one notebook's
// thumbnail view and dropped on another notebook's window are rebuilt there,
// each as a new page with its elements, the outline family that holds its
// title and bullet texts, and new copies of its layout and background
// linked to it. Dropped on a library window, the first selected slide's
// page becomes a named library item (through the library's own store,
// installed by the templates layer).
//
// What is carried from the source notebook to the target is collected while
// the source is current and rebuilt while the target is: the family as a
// slide text list, and each drawing (page, layout, background) as a deep
// copy of its element table with its charts and their data.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// The alert of a copy that stopped before every slide was copied.
constexpr int16_t kSlidesNotCopiedMessage = 8015;

// A drawing's elements taken out of their notebook: the deep copy (null
// when the drawing has no elements) and where its elements stood.
struct CollectedDrawing {
  Handle copy;
  LargePoint topLeft;
};

// The slide text list: a handle of entries {u8 level, u8 icon, the item's
// text, zero-terminated}, one for each item of the slide's family in
// outline order, the title first.
Handle NewSlideTextList();
bool AppendSlideText(Handle list, uint8_t level, uint8_t icon, const char* text, int32_t length);
// The entry at n (from 1): false when there is none.
bool SlideTextAt(Handle list, int16_t n, uint8_t* level, uint8_t* icon, const char** text);

// A drawing of the current notebook collected from its table (with the
// window showing it); an empty drawing gives a null copy, which is no
// failure. False when the copy could not be made.
bool CollectDrawing(WindowRef window, int16_t drawingId, int16_t tokenKind, CollectedDrawing* out);
void TrashCollected(CollectedDrawing* drawing);

// For a page of the current notebook: its family as a text list, and its
// layout and background, each collected (a null copy: none or empty). 1,
// or 0 when the page has no family or memory is short (nothing is held).
int16_t CollectSlideData(WindowRef window, int16_t pageId, Handle* texts, CollectedDrawing* layout,
                         CollectedDrawing* background);

// The copy of the selected slides of the source's notebook to the target
// window: to a library when the target is a library window (before the
// item the library's drop tracking left in libraryItem, -1 the end), else to
// the target's notebook. 1 when every selected slide was copied.
int16_t CopySlide(WindowRef source, WindowRef target);
int16_t CopyDocToDoc(WindowRef source, WindowRef target);
int16_t CopyDocToLib(WindowRef source, WindowRef library);

// A slide from a library put into the current notebook (the window's): the
// slide rebuilt from the text list, then its layout and background (missing:
// the notebook's default background) linked to it; every handle is freed
// here. The new page's ID through newPage (0 on failure); 1 on success.
int16_t CopyLibToDoc(WindowRef window, Handle texts, CollectedDrawing* layout, CollectedDrawing* background,
                     int16_t* newPage);

// Rebuilding a slide in the current notebook (the target's): a new page at
// the end with a family made from the text list (freed here), its ID
// through newPage; 1 on success.
int16_t PutSlideInDoc(WindowRef window, Handle texts, int16_t* newPage);
// New layout and background drawings made from the collected ones (a
// missing background: the notebook's default one) linked to the page; the
// copies are freed here. 1 when the page was linked.
int16_t PutTempAndBackInDoc(WindowRef window, int16_t pageId, CollectedDrawing* layout, CollectedDrawing* background);
// A new background (kind 1) or layout (kind 2) with the collected elements
// (freed here) where they stood: its ID, 0 when it could not be made.
int16_t SetUpNewWindow(WindowRef window, int16_t kind, CollectedDrawing* drawing);
// The collected elements (freed here) put on the drawing where they stood,
// not selected; true when every element was put there (or none was held).
bool PutCollectedInto(WindowRef window, int16_t drawingId, int16_t tokenKind, CollectedDrawing* drawing);
// The target window shown anew after a copy, by the view it shows.
void UpdateTheToDocWindow(WindowRef window);

// Whether the window accepts slides dropped on it: a thumbnail or list view
// of the sorter, a library window or a drawing window.
bool TakesDroppedSlides(WindowRef window);

// The store of a slide into a library, set by the templates layer: the
// page shown in the source window (every element of it) as a new item of
// the library before item position (-1: at the end), named by the user; 1
// when stored.
struct SlideLibraryServices {
  bool (*isLibraryWindow)(WindowRef window);
  int16_t (*storePage)(WindowRef source, WindowRef library, int16_t position);
};
void SetSlideLibraryServices(const SlideLibraryServices* services);
const SlideLibraryServices& SlideLibraryServicesNow();
