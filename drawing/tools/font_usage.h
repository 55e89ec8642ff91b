// The fonts a drawing uses: the scans that collect, into a font-scan list
// (drawkit/fonts.h), the font, style and size of every element that holds
// text, through each element's Collect message (64). Saving a document,
// the output devices and the font information window read them.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// The list open while a scan runs (0 otherwise).
extern Handle FontListCollecting;

// The elements of a table: groups are searched, not asked; text-holding
// parts, text (34), bullet text (49), EPS (14) and template kinds (100 and
// above) are asked. 1.
int16_t CollectTableFonts(WindowRef window, Handle table, Handle list);
// The window's drawing, and with withLinkedDrawings its background and
// template; the list (the caller disposes of it) or null.
Handle CollectTextUsage(WindowRef window, uint16_t withLinkedDrawings);
// Every drawing of the notebook (only those marked 0x200 unless
// allDrawings), each made the front sheet in turn; the front sheet is
// restored afterwards.
Handle CollectRangeTextUsage(WindowRef window, uint8_t allDrawings);
