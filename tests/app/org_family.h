// Organization families in a notebook's outline for the tests: writing one
// under a page's title item, reading items back with their level, icon,
// type and text, and an organization chart's range record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "chart/engine/chart_list.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_org.h"
#include "outline/outline_texts.h"
#include "text/styled_text.h"
#include "text/text_layout.h"

namespace orgfamily {

struct Box {
  int8_t level;
  const char* text;
};

// The family the organization tests show: a president over three boxes, one
// with a box of its own.
inline const std::vector<Box>& FiveBoxes() {
  static const std::vector<Box> boxes = {
      {1, "President"}, {2, "Sales"}, {2, "Research"}, {3, "Labs"}, {2, "Finance"}};
  return boxes;
}

// Puts the boxes after the page's title item in the current notebook's
// outline, the level-1 box an organization item.
inline void WriteFamily(int16_t pageID, const std::vector<Box>& boxes = FiveBoxes()) {
  Handle notebook = GetCurrentNoteBook();
  Handle texts = nullptr, outline = nullptr;
  ASSERT_EQ(SheetIDToOutlineData(notebook, NoteBookPtr(notebook)->outlinerId, &texts, &outline), 1);
  int16_t title = -1;
  for (int16_t i = 0; i < OutlineItemCount(outline); i++)
    if (OutlineItemAt(outline, i)->level == 0 && OutlineItemAt(outline, i)->pageID == uint16_t(pageID)) title = i;
  ASSERT_GE(title, 0) << "the page has no title item";
  const int16_t count = OutlineItemCount(outline);
  ASSERT_EQ(mem::SetSize(outline, kOutlineHeaderSize + kOutlineItemSize * (count + int32_t(boxes.size()))), 0);
  char* at = *outline + kOutlineHeaderSize + kOutlineItemSize * (title + 1);
  std::memmove(at + kOutlineItemSize * boxes.size(), at, size_t(kOutlineItemSize) * size_t(count - title - 1));
  OutlineDataRec* header = OutlineHeader(outline);
  header->itemCount = int16_t(count + boxes.size());
  for (size_t b = 0; b < boxes.size(); b++) {
    const int16_t id = header->nextItemID++;
    OutlineItemRec* item = OutlineItemAt(outline, int16_t(title + 1 + b));
    *item = OutlineItemRec{};
    item->itemID = uint16_t(id);
    item->level = boxes[b].level;
    item->flags = boxes[b].level == 1 ? uint32_t(kOutlineOrgChart) : 0u;
    item->height = 0x1000;
    TxRect rects{{0, 0, 0x7D0000, 0x18F00}, {0, 0, 0x7D0000, 0x18F00}};
    TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
    ASSERT_EQ(TXSet(tx, boxes[b].text, int32_t(std::strlen(boxes[b].text))), 1);
    ASSERT_EQ(SetTxItem(id, tx, texts), 1);
    TXDispose(tx);
    header = OutlineHeader(outline);
  }
  FixupOutlineStarts(outline);
}

// The index of the page's title item in the current outline, or -1.
inline int16_t TitleIndex(int16_t pageID) {
  for (int16_t i = 0; i < OutlineItemCount(gOut); i++)
    if (OutlineItemAt(gOut, i)->level == 0 && OutlineItemAt(gOut, i)->pageID == uint16_t(pageID)) return i;
  return -1;
}

inline std::string TextOf(int16_t index) {
  const char* text = nullptr;
  int16_t length = 0;
  const OutlineItemRec* item = OutlineItemAt(gOut, index);
  if (!item || !JustGetText(gOut, int16_t(item->itemID), &text, &length)) return {};
  return std::string(text, size_t(length));
}

struct ItemSeen {
  int level;
  int icon;
  uint32_t type;  // with the default-text bit
  std::string text;
  bool operator==(const ItemSeen& o) const {
    return level == o.level && icon == o.icon && type == o.type && text == o.text;
  }
};
inline std::ostream& operator<<(std::ostream& out, const ItemSeen& item) {
  return out << "{" << item.level << ", " << item.icon << ", 0x" << std::hex << item.type << std::dec << ", \""
             << item.text << "\"}";
}

// Items from..from + count - 1 of the current outline (fewer at its end).
inline std::vector<ItemSeen> Items(int16_t from, int16_t count) {
  std::vector<ItemSeen> out;
  for (int16_t i = from; i < from + count && i < OutlineItemCount(gOut); i++) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    out.push_back({item->level, item->icon, item->flags & (kOutlineTypeMask | kOutlineDefaultText), TextOf(i)});
  }
  return out;
}

// The chart's range record: page, flags and ordinal; empty without one.
inline std::vector<int16_t> RangeOf(int16_t chartId) {
  const uint8_t* r = GetRangeListPtr(chartId, GetGatherList(), 0x1000);
  if (!r) return {};
  int16_t page, flags, ordinal;
  std::memcpy(&page, r + 2, 2);
  std::memcpy(&flags, r + 4, 2);
  std::memcpy(&ordinal, r + 6, 2);
  return {page, flags, ordinal};
}

}  // namespace orgfamily
