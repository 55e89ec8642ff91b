// The parameter records of the element messages that are not the element
// message block of a loop (element_loop.h): the tracker message of moves and
// resizes, the edit record, the attribute record and the path record. All
// live in memory only, so their pointer fields are pointer-sized.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/tracking.h"
#include "platform/graphics/quartz.h"

// Offset (70), size setup (72), resize (73), group resize (74).
struct TrackerMessageRecord {
  TrackerRec* tracker;
  Handle table;
  int16_t elementNumber;
  LargePoint click;          // read by size setup: where the handle was pressed
};

// Edit (47): reshape element elementNumber from the click.
struct EditMessageRecord {
  int16_t elementNumber;
  LargePoint click;
};

// Graphic (57) and text (27) attributes.
struct AttributeMessageRecord {
  WindowRef window;
  int16_t redraw;            // non-zero: invalidate the element
  ElementRec* element;       // filled by the sender for each element
  uint32_t mask;             // which attributes change
  GraphicElement graphic;
  TextElement text;
};

// Get path (139): the element in, its outline out (the sender releases it).
struct ElementPathRecord {
  ElementRec* element;
  gfx::CGPathRef path;
};

// Cleared by the resize and creation code before it sends size setup (72),
// set by a size setup that could not copy the element.
extern int16_t SizeSetupFailed;
