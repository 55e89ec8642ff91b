// Text objects of old drawings (element kind 1): a block of text, its box and
// its styles, turned into text elements when a drawing is linked to its
// window after loading.
//
// The old block: a 40-byte header (flags, bit 0 meaning the text ends with
// one byte that is not text; the sizes of blocks 0 to 5), then the blocks:
// 0 begins with the box (four 16-bit points: top, left, bottom, right), 1 is
// the text, 2 a table of 18-byte style records, 5 a table of 16-bit words
// whose second is the style used for the whole text. Every size and index
// is checked against the block; an object whose block does not hold up
// becomes an empty text element of its box.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr int16_t kKindOldText = 1;
constexpr int32_t kOldTextHeaderSize = 40;
constexpr int32_t kOldStyleSize = 18;

// Converts every old text object of the table and of the groups in it;
// every element then makes the drawing's pages grow to hold it. 1 when every
// conversion gave a text, 0 when one did not (the others still convert).
int16_t ConvertOldStuff(WindowRef window, Handle table);
// Gives an old text object its packed text; true when it has one afterwards.
bool ConvertTextToTX(WindowRef window, ElementRec* element);
