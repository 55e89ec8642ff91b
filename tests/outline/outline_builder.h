// Outline data built from a list of items, for the tests of the outline and
// of the code that reads it.
#pragma once

#include <cstring>
#include <initializer_list>

#include "foundation/handles.h"
#include "outline/outline_data.h"

namespace outline_test {

struct Item {
  uint16_t id;
  int8_t level;
  uint32_t flags;
  uint16_t pageID = 0;
  int32_t height = 0x1000;
};

// A version-2 outline of the items, leftEdge 22.0, the next ID after the
// highest one given.
inline Handle MakeOutline(std::initializer_list<Item> items) {
  Handle outline = NewZeroHandle(kOutlineHeaderSize + kOutlineItemSize * int32_t(items.size()));
  OutlineDataRec* header = reinterpret_cast<OutlineDataRec*>(*outline);
  header->leftEdge = kOutlineLevelStep;
  header->rightEdge = kOutlineRightEdge;
  header->editIndex = -1;
  header->itemCount = int16_t(items.size());
  header->nextItemID = 1;
  int16_t i = 0;
  for (const Item& from : items) {
    OutlineItemRec* to = OutlineItemAt(outline, i++);
    to->itemID = from.id;
    to->level = from.level;
    to->flags = from.flags;
    to->pageID = from.pageID;
    to->height = from.height;
    if (from.id >= header->nextItemID) header->nextItemID = int16_t(from.id + 1);
  }
  FixupOutlineStarts(outline);
  return outline;
}

}  // namespace outline_test
