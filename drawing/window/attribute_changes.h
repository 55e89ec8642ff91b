// Attribute changes of a drawing window's selection: the window's graphic
// (57) and text (27) attribute messages reach every selected element that is
// not locked, each answering by applying the masked change to its own record
// (groups pass it on to their members, charts to their pieces). With nothing
// selected the change becomes the window's default attributes for the next
// new element.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

struct AttribChangeRec;

// Sends message 57 (graphic) or 27 (text) to the elements of one table, only
// the selected ones when selectedOnly is set; locked elements are never
// visited. 1 when at least one element got the message.
uint16_t ChangeGraphicInfo(WindowRef window, Handle table, AttribChangeRec* change, uint16_t selectedOnly);
uint16_t ChangeTextInfo(WindowRef window, Handle table, AttribChangeRec* change, uint16_t selectedOnly);
// The change of the window's selection, as one attribute undo step; with no
// element changed, no undo step is left and the window's default graphic (or
// text) attributes change instead. Marks the notebook changed.
void SetAllGraphics(WindowRef window, AttribChangeRec* change);
void SetAllText(WindowRef window, AttribChangeRec* change);
