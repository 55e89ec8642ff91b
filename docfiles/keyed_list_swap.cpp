// Byte swapping of stored keyed lists and their items (see keyed_list_swap.h).
#include "docfiles/keyed_list_swap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "docfiles/stored_values.h"
#include "foundation/liststore.h"
#include "platform/resources/flippers.h"

namespace {

// The outermost list has depth 0, so depths 0 to 16 pass and a list at depth 17 fails the whole
// swap. This bounds the recursion in ListAt whatever the data holds.
constexpr int16_t kDeepestList = 16;  // nested lists go no deeper than this

// Swaps a 16-bit value and answers it in host order.
int16_t SwapShort(uint8_t* p, bool fromStored) {
  // The value must be read while the bytes are in host order: after the swap when they come from
  // storage, before it when they go there.
  if (fromStored) SwapBytes16(p);
  const int16_t v = HostShort(p);
  if (!fromStored) SwapBytes16(p);
  return v;
}

int32_t SwapLong(uint8_t* p, bool fromStored) {
  if (fromStored) SwapBytes32(p);
  const int32_t v = HostLong(p);
  if (!fromStored) SwapBytes32(p);
  return v;
}

// A value as it will be once in host order, without changing it.
int16_t PeekShort(const uint8_t* p, bool fromStored) {
  uint8_t b[2] = {p[0], p[1]};
  if (fromStored) SwapBytes16(b);
  return HostShort(b);
}

int32_t PeekLong(const uint8_t* p, bool fromStored) {
  uint8_t b[4] = {p[0], p[1], p[2], p[3]};
  if (fromStored) SwapBytes32(b);
  return HostLong(b);
}

void SwapShorts(uint8_t* p, int32_t count) {
  for (int32_t i = 0; i < count; i++) SwapBytes16(p + 2 * i);
}

void Reverse(uint8_t* p, int32_t size) { std::reverse(p, p + size); }

// Swaps the head, then each entry and the item it points to, calling itself for nested lists. It
// works in place and may fail after changing bytes, so SwapListInOut hands it a copy.
bool ListAt(uint8_t* base, int32_t room, int16_t level, int16_t depth, SwapItemProc converter, bool fromStored,
            int16_t version) {
  if (depth > kDeepestList || room < 16) return false;
  // The head is only peeked at until its checks pass; the count and sizes then hold for the entry
  // loop below.
  const int32_t endOffset = PeekLong(base, fromStored);
  const uint8_t kind = base[4];
  const int16_t field = PeekShort(base + 6, fromStored);
  const int32_t count = PeekShort(base + 8, fromStored);
  const int16_t firstId = PeekShort(base + 10, fromStored);
  const int32_t empty = PeekLong(base + 12, fromStored);
  if ((kind != kListSorted && kind != kListRange) || (field & 1)) return false;
  const int32_t entrySize = kind == kListSorted ? 6 : 4;
  const int32_t offsetAt = kind == kListSorted ? 2 : 0;
  if (count < 0 || endOffset < 16 || endOffset > room || empty < 0 || empty > endOffset) return false;
  if (16 + count * entrySize > endOffset) return false;
  SwapLong(base, fromStored);
  SwapShort(base + 6, fromStored);
  SwapShort(base + 8, fromStored);
  SwapShort(base + 10, fromStored);
  SwapLong(base + 12, fromStored);

  int16_t owner = 0;
  for (int32_t i = 0; i < count; i++) {
    uint8_t* entry = base + 16 + i * entrySize;
    const int16_t id = kind == kListSorted ? SwapShort(entry, fromStored) : int16_t(firstId + i);
    const int32_t at = SwapLong(entry + offsetAt, fromStored);
    // Offset 0 marks an entry without an item. With no converter only the head and the entries are
    // swapped, and nested lists are not entered.
    if (!converter || at == 0) continue;
    // No length is stored: an item runs to the next non-zero offset, and the last one to where the
    // empty bytes begin. With end offset 60, 4 empty bytes and offsets 28 and 40, the lengths are
    // 12 and 16.
    int32_t next = endOffset - empty;
    for (int32_t j = i + 1; j < count; j++) {
      // Later entries are still unswapped at this point, so they are peeked at in the incoming
      // order.
      const int32_t later = PeekLong(base + 16 + j * entrySize + offsetAt, fromStored);
      if (later != 0) {
        next = later;
        break;
      }
    }
    // Items must lie behind the entries and in ascending order, or a length would be negative or
    // an item would overlap the entries.
    if (at < 16 + count * entrySize || at > next || next > endOffset) return false;
    uint8_t* item = base + at;
    const int32_t length = next - at;
    if (id < 0) {
      // Level 0 stays 0 however deep the nesting; any other level grows by one per nested list.
      const int16_t inner = level ? int16_t(level + 1) : int16_t(0);
      if (!ListAt(item, endOffset - at, inner, int16_t(depth + 1), converter, fromStored, version)) return false;
      continue;
    }
    if (id == 0 && depth > 0) {  // the nested list's heritage: a count of 1 to 5, then the ids
      if (length < 2) return false;
      const int16_t n = PeekShort(item, fromStored);
      if (n < 1 || n > 5 || length < 2 + 2 * n) return false;
      // The owner is read in host order whichever way the list is going.
      owner = int16_t(std::abs(int32_t(PeekShort(item + 2, fromStored))));
      SwapShorts(item, 1 + n);
      continue;
    }
    // Up to level 1 an item's owner is its own id. Deeper, it is the first heritage id without its
    // sign, which stays 0 until the list's id 0 item has been met.
    if (!converter(item, length, id, level <= 1 ? id : owner, level, fromStored, version)) return false;
  }
  return true;
}

}  // namespace

uint8_t SwapListInOut(Handle h, int32_t offset, int16_t level, SwapItemProc converter, bool fromStored,
                      int16_t version) {
  if (!h || !mem::IsHandle(h)) return 0;
  const int32_t size = mem::GetSize(h);
  if (offset < 0 || offset > size) return 0;
  // Work on a copy so that a list found damaged half-way leaves the stored
  // bytes as they were.
  std::vector<uint8_t> work(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + size);
  if (!ListAt(work.data() + offset, size - offset, level, 0, converter, fromStored, version)) return 0;
  std::memcpy(*h, work.data(), size_t(size));
  return 1;
}

// Moves *p only on success; on failure, tokens already passed stay swapped.
bool SwapFormulaTokens(uint8_t** p, const uint8_t* end, bool fromStored) {
  uint8_t* q = *p;
  if (q >= end) return false;
  if ((q[0] & 0x7F) == 0) {
    *p = q + 1;
    return true;
  }
  for (;;) {
    if (end - q < 2) return false;
    const uint16_t header = uint16_t(SwapShort(q, fromStored));
    const uint8_t opcode = (header >> 8) & 0x7F;
    const uint8_t subKind = header & 0xFF;
    if (opcode == 0) {
      *p = q + 1;
      return true;
    }
    // A set top bit means a bare two-byte token, with neither length nor operand.
    if (header & 0x8000) {
      q += 2;
      continue;
    }
    if (end - q < 4) return false;
    const int32_t length = uint16_t(SwapShort(q + 2, fromStored));
    if (opcode == 1) {  // its length field holds a value
      q += 4;
      continue;
    }
    if (end - (q + 4) < length) return false;
    uint8_t* operand = q + 4;
    // Operand bytes that need swapping; the rest of a longer operand is skipped unchanged. Header
    // 0x0501 gives opcode 5, sub-kind 1: ten bytes reversed as one value. Sub-kind 3 is two 16-bit
    // values, while opcodes 7 and 16 hold one 32-bit value.
    int32_t needs = 0;
    if (opcode == 5 && (subKind == 1 || subKind == 4)) needs = 10;
    else if (opcode == 5 && subKind == 3) needs = 4;
    else if ((opcode == 5 && subKind == 2) || opcode == 14) needs = 2;
    else if (opcode == 7 || opcode == 16) needs = 4;
    if (length < needs) return false;
    if (needs == 10)
      Reverse(operand, 10);
    else if (opcode == 7 || opcode == 16)
      SwapBytes32(operand);
    else
      SwapShorts(operand, needs / 2);
    q = operand + length;
  }
}

bool SwapGatherTypes(uint8_t* item, int32_t length, int16_t id, int16_t, int16_t, bool fromStored, int16_t) {
  if (id == 1) {
    if (length < 4) return false;
    // The short form of item 1 ends before the count at byte 8, so just its first two values are
    // swapped.
    if (length < 10) {
      SwapShorts(item, 2);
      return true;
    }
    const int32_t n = PeekShort(item + 8, fromStored);
    if (n < 0 || length < 10 + 8 * n) return false;
    // Five values, the last being the count, then four per record: a count of 3 needs 34 bytes and
    // swaps 17 values.
    SwapShorts(item, 5 + 4 * n);
    return true;
  }
  if (length < 2) return false;
  const int32_t n = PeekShort(item, fromStored);
  if (n < 0 || length < 2 + 12 * n) return false;
  SwapShorts(item, 1 + 6 * n);
  return true;
}

bool SwapCalcTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, bool fromStored, int16_t) {
  // An empty item is valid here, though SwapFormulaTokens refuses an empty range.
  if (length == 0) return true;
  uint8_t* q = item;
  return SwapFormulaTokens(&q, item + length, fromStored);
}

bool SwapAnyTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, bool fromStored, int16_t) {
  if (length < 20) return false;
  const int32_t text = uint16_t(PeekShort(item + 16, fromStored));
  const int32_t n = PeekShort(item + 18, fromStored);
  // The text bytes count towards the length but are not swapped: 3 values and 5 bytes of text need
  // 31 bytes.
  if (n < 0 || length < 20 + 2 * n + text) return false;
  for (int at = 0; at < 16; at += 4) SwapBytes32(item + at);
  SwapShorts(item + 16, 2 + n);
  return true;
}

bool SwapImportTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, bool, int16_t) {
  // Each 38-byte record starts with three 16-bit values; its other 32 bytes stay as they are, as
  // does a tail shorter than a record.
  for (int32_t at = 0; at + 38 <= length; at += 38) SwapShorts(item + at, 3);
  return true;
}
