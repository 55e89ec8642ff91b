// Format exceptions: the looks and label offsets of single pieces of a chart
// part. Per-point exceptions are keyed by (part, series, category); tree
// exceptions by a node's place in an organization chart's outline; by-value
// exceptions by a value or a value range of axis 5, for the value-coloured
// parts (contour bands and lines, intensity symbols).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/point_exceptions.h"
#include "chart/engine/tree_exceptions.h"
#include "platform/memory/memory.h"

struct ElementRec;

#pragma pack(push, 2)
// One by-value entry (56 bytes); entry 0 of an item is its header.
struct byValueFormat {
  uint8_t attributes[30];
  uint32_t overrides;  // 30: the mask bits a value entry overrides; 0 in range entries
  int16_t flags;       // 34: kByValueRange, kByValueFree, kByValueHasEntries
  DoubleSlot low;      // 36: the value, or the low end of the range
  DoubleSlot high;     // 46: the high end; in the header the entry count
};
#pragma pack(pop)
static_assert(sizeof(byValueFormat) == 56, "byValueFormat is 56 bytes");

enum : int16_t { kByValueRange = 0x1, kByValueFree = 0x2, kByValueHasEntries = 0x4 };
constexpr uint32_t kFillMask = 0x200015;

// Chart format items stored by value at level 1.
bool IsByValueItemId(int16_t id);
int16_t IsByValueException(int16_t id);

// The attribute change of a value-coloured piece: 0 not for it, -1 handled
// (or ignored), above 0 an error.
int16_t ModRampFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t perPoint,
                      int16_t withDirt);
int16_t ModRangeFormat(const ElementRec* element);
int16_t ModValueFormat(const ElementRec* element, int16_t perPoint, uint32_t mask);
// The value (and with the range flag the high end) of tick index t; 0, 1
// for an index outside the stored ticks, or the list store's error.
int16_t GetTickByValueValues(byValueFormat* entry, int16_t tick, int16_t range);
// 1 when the band's best covering range entry was applied to the record.
int16_t SetValueRangeException(uint8_t* graphic, int16_t tick, int16_t itemId);
int16_t SetValueException(uint8_t* record, int16_t tick, int16_t itemId);

int16_t GetXFlags(uint32_t* flags, int16_t id, int16_t series, int16_t category);
int16_t SetXFormat(const ElementRec* element, uint32_t mask, int16_t apply);
int16_t SetXOffset(const ElementRec* element, const int32_t* offset, int16_t apply);
int16_t SetTreeXFormat(const ElementRec* element, uint32_t mask, const int32_t* offset, int16_t apply);

int16_t ZeroExceptionOffset(Handle formatList, int32_t entryOffset);
int16_t ZeroSeriesXOffsets(Handle formatList, int16_t partId, int16_t series);
int16_t ZeroSeriesTreeXOffsets(Handle formatList, int16_t partId, int16_t level);
int16_t Zero3dLabelIDOffsets(Handle formatList, int16_t itemId);
int16_t Zero3dLabelOffsets(Handle formatList);

// Trees, in the current format list (their tables and paths:
// tree_exceptions.h).
int32_t NewTreeXEntry(int16_t partId, const int16_t* path, int16_t create);
int16_t NewXTreeNodeIndex(int32_t container, int32_t nodeTable);
int16_t NewXTreeEntryIndex(int32_t container, int32_t entryTable);
int16_t CleanupXTree(int16_t partId);

int16_t ByValueFontFixup(Handle formatList, int16_t itemId, Handle fontMap);
int16_t TreeIDFontFixup(Handle formatList, int16_t itemId, Handle fontMap);
