// Outline text export and outline paging: a run of outline items as plain
// tab-indented text (per item as many tabs as its level, at most 31, its
// text and a carriage return), and the items that fall on a printed page.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// The whole outline as text, or the org family of the page the window
// shows; the caller owns the handle.
Handle CopyTextPage(WindowRef window, int16_t outlinerId, int16_t orgFamily);
// The text of the whole outline (all, or nothing selected), of the selected
// run, or of the org family of the page in front; the range in first, last.
Handle CopyPageToText(WindowRef window, bool all, int16_t orgFamily, int16_t* first, int16_t* last);
// The first selected item of the current outline; -1 none.
int16_t GetSelectedFamily();
// The items of printed page pageNumber (from 1) of a page of the size of
// pageRect (pixels): 0 when the page holds items, 1 when it holds none.
int16_t GetOutlineItems(WindowRef window, int16_t pageNumber, const Rect* pageRect, int16_t* first, int16_t* last);
// The items on the page; its rectangle moves up to the top of an item that
// starts above it and ends inside. 1 when it holds items.
int16_t GetItemsForPage(Handle outline, int16_t* first, int16_t* last, LargeRect* page);
