// The text of text elements: a drawing element (kind 34, bullet text 49)
// keeps its text packed in its data handle, laid out relative to its
// top-left corner; these operations unpack it for the page and give a new
// element its text.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "text/styled_text.h"

// Part identifiers of template placeholders whose text's right edge follows
// the element's width.
bool IsWidthFollowingPart(int16_t partId);

// True for a live handle holding a packed text of version 2 or 3 whose total
// height and block sizes are not negative (read within the block).
bool IsValidPackedTXHandle(Handle handle);

// A new TX unpacked from the element's packed text for the window, null when
// it cannot be unpacked. With offset its rectangles are moved to the page (by
// the unrotated box's top-left and the origin's vertical part); the caller
// disposes of it.
TxHandle ExtractTX(uint32_t window, const ElementRec* element, bool withOffset);
// The packed form of a new text for a box: the preferences' text attributes
// and alignment, the default ruler, rectangles at (0, 0), text a C string
// (may be null). Null when it cannot be made.
Handle NewPackTXHandle(uint32_t window, const LargeRect* rect, const char* text);
// Gives element number of the table its text, a C string. False when the
// text cannot be made or packed; the element is then left as it was.
bool InitATXClassObject(uint32_t window, Handle elementTable, int16_t elementNumber, const char* text);
