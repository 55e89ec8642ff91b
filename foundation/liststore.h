// The list store: many small records in one relocatable block, addressed by
// 16-bit ids, with lists nested inside lists.
//
// A block holds a top list at its start; an item with a negative id may itself
// be a complete list (a sub-list), down to five levels. Two kinds of list: the
// index-range list (BX), whose ids form one range and whose table is indexed
// by id, and the sorted-id list (BS), whose table holds (id, offset) pairs in
// id order. Both keep their items' bytes behind the table in table order and
// keep free bytes at their end. The block may carry more data behind the top
// list (a data sheet's cell grid), which moves up when the top list grows.
//
// The head and tables below are also the stored form inside documents.
// Every operation takes the handle and the absolute offset of the list it
// works on (0 for the top list). Operations that answer an offset, size, id,
// count or handle answer 0 or null on failure and leave the reason in
// ListError; those that answer an error number answer it directly.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// List types.
enum : uint8_t {
  kListSorted = 1,  // BS: sorted (id, offset) pairs
  kListRange = 2,   // BX: offsets indexed by id
};

// The 16-byte head of every list, as stored (fields at offsets 0, 4, 5, 6, 8,
// 10 and 12; read and written field by field, never by casting the block).
struct tListHead {
  int32_t endOffset;        // size of the list including its free bytes
  uint8_t listType;
  uint8_t flags;            // bit 0 of the top list locks the block
  uint16_t blockingFactor;  // even, at least 2
  uint16_t itemCount;       // table entries
  int16_t firstItemID;      // BX: id of entry 0; BS: the last (highest) id
  int32_t emptyBytes;       // free bytes at the end of the list
};
static_assert(sizeof(tListHead) == 16, "list heads are 16 bytes");

// List errors.
enum : int16_t {
  kListNoMemory = 2000,
  kListBadHandle = 2001,
  kListLocked = 2002,
  kListNoItem = 2003,
  kListTooBig = 2004,
  kListBadSize = 2005,
  kListItemExists = 2006,
  kListBadID = 2008,
  kListTooDeep = 2009,
  kListNotForSorted = 2010,
  kListNotForRange = 2011,
  kListBadType = 2013,
  // ListSanity
  kListEndBeyondBlock = 2071, kListEmptyNotBelowEnd = 2072, kListEndOdd = 2073,
  kListEmptyOdd = 2074, kListTypeBad = 2075,
  kBXTableTooLong = 2081, kBXLastIDTooHigh = 2082, kBXEntryNegative = 2083,
  kBXEndEntryAbsent = 2084, kBXOffsetsDecrease = 2085, kBXOffsetBeyondEnd = 2086,
  kBXOffsetOdd = 2087, kBXOffsetInTable = 2088,
  kBSTableTooLong = 2091, kBSOffsetBelowOne = 2092, kBSOffsetsDecrease = 2093,
  kBSOffsetBeyondEnd = 2094, kBSOffsetOdd = 2095, kBSIDsNotIncreasing = 2096,
  kBSIDAboveLast = 2097, kBSOffsetInTable = 2098,
};

extern int16_t ListError;

// The caller's order for BSearchList: (key, item address) -> signed order.
typedef int16_t (*ListCompareProc)(const void* key, const void* item);

Handle NewListHandle(uint8_t type);

int32_t GetItemOffset(Handle h, int32_t list, int16_t id);
int32_t GetItemSize(Handle h, int32_t list, int16_t id);
int16_t SetItemSize(Handle h, int32_t list, int16_t id, int32_t size);
int32_t NewItemOffset(Handle h, int32_t list, int16_t id, int32_t size);
int16_t GetListItem(Handle h, int32_t list, int16_t id, void* buffer, int32_t length);
int16_t SetListItem(Handle h, int32_t list, int16_t id, const void* source, int32_t length);
Handle GetListItemHandle(Handle h, int32_t list, int16_t id);
int16_t SetListItemHandle(Handle h, int32_t list, int16_t id, Handle data);
int16_t ClearListItem(Handle h, int32_t list, int16_t id);
int16_t DeleteListItem(Handle h, int32_t list, int16_t id);
int16_t InsertListItem(Handle h, int32_t list, int16_t id, const void* source, int32_t length);
int32_t GetNextOffset(Handle h, int32_t list, int16_t* id);
int32_t GetNthOffset(Handle h, int32_t list, int16_t n, int16_t* id);
int32_t NewListItem(Handle h, int32_t list, uint8_t type, int16_t id);
uint8_t GetListType(Handle h, int32_t list, int16_t id);
uint16_t GetListCount(Handle h, int32_t list);
int16_t GetLastID(Handle h, int32_t list);
void SetListBlockingFactor(Handle h, int32_t list, int32_t factor);
int32_t CompactList(Handle h, int32_t list, int16_t compact);
// The address of the item's bytes, valid only until the block next moves;
// null when it holds fewer than minimum bytes. size, when given, gets the
// item's size.
Ptr GetListItemPtr(Handle h, int32_t list, int16_t id, int32_t minimum, int32_t* size = nullptr);
int16_t BSearchList(Handle h, int32_t list, ListCompareProc compare, const void* key);
Handle MakeSparseList(Handle h, int32_t list);
Handle SquashSparseList(Handle h, int32_t list);
int16_t SquashTerminalIDs(Handle h, int32_t list);
int16_t ListSanity(Handle h, int32_t list, bool recurse);

// New items of rising ids appended to the top list of h may be held back and
// written together, in one pass that leaves the same bytes as writing them
// one by one. Until then the list's calls see them as written (reading,
// rewriting at the same size, the last id); any other call on h, or holding
// another block, writes them first and ends the hold. Code that reads or
// copies the block itself (disposing, duplicating, storing) calls
// FlushListAppends first.
// Holding pays for lists that grow by many items, such as a chart's labels.
void HoldListAppends(Handle h);
// Writes the held items and ends the hold: 0, or the error that lost them.
int16_t FlushListAppends();
