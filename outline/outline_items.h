// Making outline items: every item comes into being through
// InsertNewOutlineItem, which lays out its text, gives it the next ID,
// stores the packed text in the outline's text list and inserts the 22-byte
// item record. AppendNewOutlineItem adds the title item of a page at the end
// of the outline.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "text/styled_text.h"

// What one new item is to be.
struct NewItemRequest {
  int16_t index;       // where it goes; negative: after the last item
  const char* text;    // not terminated; null for no text
  uint32_t length;
  int32_t top;         // the new item's top; grows by its height on the way
  int16_t level;
  Handle outline;      // must be gOut
  Handle textList;     // the text list of the outline's sheet
};

// Index, top and level, no text, gOut and the sheet's list handle.
void SetNewItem(NewItemRequest* request, const SheetRec* sheet, int16_t index, int32_t top, int16_t level);
// New item text gets the sheet's font, size, style and text colour.
void SetDefaultFormat(const SheetRec* sheet);
// A new text record for the window over the rectangle, its left edge moved
// right and its right edge left by 1.0; null when memory is short.
TxHandle NewOutlineTX(WindowRef window, const LargeRect* rect);
// 1 when the item was made, 0 (the outline as it was) otherwise, also when
// no item ID is free.
int16_t InsertNewOutlineItem(WindowRef window, NewItemRequest* request);
// Appends the title item of the page to the outline of the outliner sheet
// with the ID: flags 0x410, the page's ID and window record. 1 when it ran
// (also when the insertion failed), 0 when there is no outline, the page is
// not in the notebook, or it is a background or a template.
int16_t AppendNewOutlineItem(Handle notebook, WindowRef window, Handle outline, int16_t outlinerId,
                             int16_t pageId);
// Gives the newest page the layout of the page that was in front when it
// was made: when the duplicate-layout preference is on and Option is up, or
// the preference is off and Option is held. 1 when it copied.
int16_t DuplicateLayoutOnNew(Handle notebook, int16_t previousId);
