// The section swappers of the legacy sectioned file (see section_swap.h).
#include "docfiles/section_swap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/engine/format_list.h"
#include "docfiles/keyed_list_swap.h"
#include "docfiles/stored_values.h"
#include "docfiles/struct_swap.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/fonttable/font_table.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/text/fonts.h"

namespace {

// The message context SwapFileSection hands to ShowError. The swappers above it answer false for a
// bad layout and leave telling the user to that one place.
constexpr int16_t kFormatContext = 51;

// A run of `count` values of `width` bytes (2, 4 or 10) at `at`.
struct Field {
  // Byte offset from the start of the record that SwapFields is given, which may itself lie inside
  // a larger block.
  int32_t at;
  // Size of one value, whose bytes are turned round as a unit. The rotated part of packed text
  // also uses widths 8 and 16.
  int8_t width;
  int16_t count;
};

// True when each run ends within size; the last byte need not be used. Field{36, 4, 23} ends at 36
// + 92 = 128, so it needs at least 128 bytes. The product is taken in 64 bits so that it cannot
// wrap.
template <size_t N>
bool Fits(int64_t size, const Field (&fields)[N]) {
  for (const Field& f : fields)
    if (f.at + int64_t(f.width) * f.count > size) return false;
  return true;
}

// Makes no size check of its own: the caller must have proved the length, through Fits or a check
// on the whole record. Bytes that no run names keep their stored order, which is right for single
// bytes and text.
template <size_t N>
void SwapFields(uint8_t* p, const Field (&fields)[N]) {
  for (const Field& f : fields) SwapBytes(p + f.at, f.width, f.count);
}

// Checks, then swaps: nothing changes when the record is too short.
template <size_t N>
bool SwapRecord(uint8_t* p, int64_t size, const Field (&fields)[N]) {
  if (!Fits(size, fields)) return false;
  SwapFields(p, fields);
  return true;
}

// The address is good only while the handle's block stays where it is, so take it again after a
// call that may resize or move the block.
uint8_t* Bytes(Handle h) { return reinterpret_cast<uint8_t*>(*h); }

// A 16-bit count n at `at`, then n groups of a 16-bit point count and that
// many pairs of 32-bit values: the polygons of spare data and poly-polygons.
bool SwapPointGroups(uint8_t* p, int64_t size, int64_t at, int32_t groups) {
  for (int32_t g = 0; g < groups; g++) {
    if (at + 2 > size) return false;
    // The count is read in stored order while it still is in stored order; after the SwapBytes
    // below the same read would give a wrong number. With n = 3 the group takes 2 + 24 = 26 bytes,
    // and the next count is read there.
    const int32_t n = StoredShort(p + at);
    if (n < 0 || at + 2 + 8 * int64_t(n) > size) return false;
    SwapBytes(p + at, 2, 1);
    SwapBytes(p + at + 2, 4, 2 * n);
    at += 2 + 8 * int64_t(n);
  }
  return true;
}

// Two 32-bit values, the second a group count, then the groups.
bool SwapPolygons(uint8_t* p, int64_t size, int64_t at) {
  // Both values are needed before the group count can be read. A group count of 0 is accepted and
  // leaves nothing more to convert.
  if (at + 8 > size) return false;
  const int32_t groups = StoredLong(p + at + 4);
  if (groups < 0) return false;
  SwapBytes(p + at, 4, 2);
  return SwapPointGroups(p, size, at + 8, groups);
}

// Attribute records are 30 bytes long in both forms; the text flag picks the structure code, and
// so the layout, that SwapStructure applies.
bool SwapAttributes(uint8_t* p, bool text, int16_t version) {
  return SwapStructure(p, 30, text ? -6 : -4, version);
}

// The items of a list after its head and entries are in host order: each
// item with a non-zero offset goes to `item` with its length.
template <typename Proc>
bool EachSortedItem(uint8_t* base, int32_t size, Proc item) {
  if (size < 16 || base[4] != 1) return false;
  // The head gives the end of the used bytes at 0, the entry count at 8 and the unused bytes at
  // 12. Entries of 6 bytes follow at 16, each with its item's offset at byte 2.
  const int32_t end = HostLong(base), count = HostShort(base + 8), empty = HostLong(base + 12);
  if (count < 0 || end > size || 16 + 6 * int64_t(count) > end || empty < 0 || empty > end) return false;
  for (int32_t i = 0; i < count; i++) {
    const int32_t at = HostLong(base + 16 + 6 * i + 2);
    if (at == 0) continue;
    // An item's length isn't stored: it runs to the next non-zero offset, and the last one to end
    // less empty. With end 100, empty 10 and offsets 28 and 60, the items are 32 and 30 bytes
    // long.
    int32_t next = end - empty;
    for (int32_t j = i + 1; j < count; j++)
      if (int32_t later = HostLong(base + 16 + 6 * j + 2)) {
        next = later;
        break;
      }
    // Refuses an item that starts inside the entries or after the one that follows it, so offsets
    // must not descend and the length passed on is never negative.
    if (at < 16 + 6 * count || at > next || next > end) return false;
    if (!item(base + at, next - at)) return false;
  }
  return true;
}

// Converts a cell grid: a head whose first long is its own length, an 18-byte grid record, a table
// of one long per cell, then the cells' data. Each part is converted before the values in it are
// used to find the next, so a failure at a late cell leaves the earlier ones converted.
bool CellGrid(uint8_t* p, int32_t size, int16_t version) {
  if (size < 4) return false;
  const int32_t head = StoredLong(p);
  if (head < 0 || int64_t(head) + 18 > size) return false;
  // A head of 16 bytes or more has further values to convert; a shorter one has just its length.
  if (head >= 16) {
    if (!SwapRecord(p, size, {Field{0, 4, 1}, Field{6, 2, 3}, Field{12, 4, 1}})) return false;
  } else {
    SwapBytes(p, 4, 1);
  }
  uint8_t* g = p + head;
  // Rows and columns are stored as the last index, one less than the count. Stored 2 and 4 mean 3
  // * 5 = 15 cells and a 60-byte table; a stored -1 gives 0 and is refused below.
  const int32_t rows = StoredShort(g) + 1, columns = StoredShort(g + 2) + 1;
  const int64_t dataStart = StoredLong(g + 6);
  const int64_t cells = int64_t(rows) * columns;
  if (rows < 1 || columns < 1 || dataStart < 0 || head + 18 + 4 * cells > size) return false;
  SwapFields(g, {Field{0, 2, 3}, Field{6, 4, 3}});
  SwapBytes(g + 18, 4, int32_t(cells));
  for (int64_t i = 0; i < cells; i++) {
    // The low 24 bits are the offset, counted from dataStart, which itself counts from the grid
    // record. The top byte is masked off, and an offset of 0 means the cell has no data.
    const uint32_t offset = uint32_t(HostLong(g + 18 + 4 * i)) & 0xFFFFFF;
    if (offset == 0) continue;
    const int64_t cell = head + dataStart + offset;
    if (cell + 4 > size) return false;
    SwapBytes(p + cell, 4, 1);
    // The byte at cell + 3 is read after the long has been turned round, so it is the byte that
    // was stored first. Reading it before the swap would pass a different value.
    if (!SwapFormatedText(p + cell + 4, int32_t(size - cell - 4), p[cell + 3], version)) return false;
  }
  return true;
}

// Fits SwapData to the item callback that KeyedList takes; the item's keys are ignored because all
// items of this list share one layout. SwapDataTypes does the same with its own code.
bool SwapChartTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, bool, int16_t version) {
  return SwapData(item, length, -94, version);
}

bool SwapDataTypes(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, bool, int16_t version) {
  return SwapData(item, length, -95, version);
}

// Converts a keyed list, its head and entries as well as its items, each item going through the
// callback. The level is passed on to SwapListInOut: 1 for a chart's format list, 0 for the other
// lists here.
bool KeyedList(Handle h, SwapItemProc items, int16_t level, int16_t version) {
  return SwapListInOut(h, 0, level, items, true, version) != 0;
}

}  // namespace

bool SwapNotebook(Handle h, int32_t sheetCount, int16_t version) {
  constexpr int32_t kHead = 1908, kSheet = 1166;
  const int32_t size = mem::GetSize(h);
  // This one check covers the head and all sheet records, so the SwapFields calls below need none.
  // Two sheets need 1908 + 2 * 1166 = 4240 bytes.
  if (sheetCount < 0 || int64_t(kHead) + int64_t(kSheet) * sheetCount > size) return false;
  uint8_t* p = Bytes(h);
  if (!SwapStructure(p + 130, 488, -121, version)) return false;
  SwapFields(p, {Field{32, 4, 1}, Field{36, 2, 4}, Field{52, 4, 4}, Field{68, 2, 2}, Field{1812, 2, 1},
                 Field{1814, 4, 6}, Field{1838, 2, 5}, Field{1848, 4, 4}});
  for (int32_t i = 0; i < sheetCount; i++) {
    uint8_t* s = p + kHead + kSheet * i;
    SwapFields(s, {Field{64, 2, 1}, Field{66, 4, 1}, Field{70, 4, 257}, Field{1098, 4, 3}, Field{1110, 4, 1},
                   Field{1114, 2, 1}, Field{1120, 2, 4}, Field{1128, 2, 1}, Field{1130, 2, 2}, Field{1134, 2, 4},
                   Field{1142, 4, 1}, Field{1158, 4, 1}, Field{1164, 2, 1}});
    // These 10 bytes are cleared, not converted, so nothing stored in them survives loading.
    // Before version 33 the record's last two bytes are cleared as well.
    std::memset(s + 1146, 0, 10);
    if (version < 33) std::memset(s + 1164, 0, 2);
  }
  return true;
}

bool SwapCellData(Handle h, bool textList, int16_t version) {
  if (!textList) return CellGrid(Bytes(h), mem::GetSize(h), version);
  // With no item callback this pass converts the list's head and entries but not its items.
  // EachSortedItem reads those in host order, so it must come second; the address and size are
  // taken afresh after the pass.
  if (!SwapListInOut(h, 0, 0, nullptr, true, version)) return false;
  return EachSortedItem(Bytes(h), mem::GetSize(h),
                        [&](uint8_t* item, int32_t length) { return SwapPackedText(item, length, version); });
}

bool SwapOutline(Handle h) {
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  if (!SwapRecord(p, size, {Field{0, 4, 3}, Field{12, 2, 1}, Field{14, 4, 2}, Field{22, 2, 2}})) return false;
  int32_t count = HostShort(p + 24);
  if (count < 0) return false;
  // Nothing in the record names the entry form: 22-byte entries are assumed when the size matches
  // them exactly, otherwise 12-byte ones. With a count of 4, a size of 26 + 88 = 114 selects the
  // longer form.
  const bool form2 = int64_t(size) == 26 + 22 * int64_t(count);
  if (!form2 && 26 + 12 * int64_t(count) > size) {
    // An outline with too many entries claimed is cut down, not refused, and the lowered count is
    // written back so that later readers stay inside the block. A size of 100 with a count of 10
    // gives (100 - 26) / 12 = 6.
    count = (size - 26) / 12;
    const int16_t lowered = int16_t(count);
    std::memcpy(p + 24, &lowered, 2);
  }
  for (int32_t i = 0; i < count; i++) {
    uint8_t* e = p + 26 + (form2 ? 22 : 12) * i;
    if (form2) SwapFields(e, {Field{0, 2, 1}, Field{4, 4, 3}, Field{16, 2, 1}, Field{18, 4, 1}});
    else SwapFields(e, {Field{0, 2, 1}, Field{4, 4, 2}});
  }
  return true;
}

bool SwapColors(Handle h) {
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  if (size < 2) return false;
  const int32_t n = StoredShort(p);
  if (n < 0 || 2 + 16 * int64_t(n) > size) return false;
  // The count and its 16-byte entries are all 16-bit values, so they go in one run: 1 + 8 * n of
  // them.
  SwapBytes(p, 2, 1 + 8 * n);
  return true;
}

bool SwapPrintData(Handle h, int16_t) {
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  // Two print records are told apart by size alone: exactly 120 bytes, or 180 and more. Any other
  // size is refused.
  if (size == 120)
    return SwapRecord(p, size, {Field{0, 2, 4}, Field{8, 2, 4}, Field{16, 2, 4}, Field{24, 2, 3}, Field{32, 2, 3},
                                Field{38, 2, 4}, Field{46, 2, 5}, Field{62, 2, 3}, Field{70, 4, 2}, Field{78, 2, 1}});
  if (size >= 180)
    return SwapRecord(p, size, {Field{0, 4, 1}, Field{4, 2, 2}, Field{88, 4, 2}, Field{96, 2, 2}, Field{160, 2, 2},
                                Field{164, 2, 7}, Field{178, 2, 1}});
  return false;
}

bool SwapWindow(Handle h) {
  return SwapRecord(Bytes(h), mem::GetSize(h),
                    {Field{0, 4, 1}, Field{6, 10, 2}, Field{26, 2, 2}, Field{32, 4, 2}, Field{40, 10, 2},
                     Field{60, 4, 2}, Field{68, 2, 4}, Field{76, 4, 1}});
}

bool SwapDrawing(Handle h, int32_t count, int16_t) {
  const int32_t size = mem::GetSize(h);
  // The count comes from the caller, since the data holds none. Records are 108 bytes apart, and
  // an empty drawing succeeds.
  if (count < 0 || 108 * int64_t(count) > size) return false;
  for (int32_t i = 0; i < count; i++)
    SwapFields(Bytes(h) + 108 * i, {Field{0, 2, 1}, Field{2, 4, 1}, Field{6, 2, 4}, Field{14, 4, 2}, Field{86, 4, 1},
                                    Field{90, 2, 2}, Field{94, 2, 2}});
  return true;
}

bool SwapOtherData(Handle h, int16_t version) {
  uint8_t* p = Bytes(h);
  if (mem::GetSize(h) < 160) return false;
  // Four attribute records lie end to end from byte 14 to 134, plain and text in turn. The runs
  // converted afterwards lie on either side of them, so no byte is turned round twice.
  if (!SwapAttributes(p + 14, false, version) || !SwapAttributes(p + 44, true, version) ||
      !SwapAttributes(p + 74, false, version) || !SwapAttributes(p + 104, true, version))
    return false;
  SwapFields(p, {Field{0, 2, 5}, Field{134, 2, 1}, Field{136, 4, 2}, Field{148, 2, 2}, Field{156, 2, 1}});
  return true;
}

bool SwapDrawElements(uint8_t* p, int32_t size, int16_t version) {
  if (size < 20) return false;
  const int32_t count = StoredShort(p + 16);
  // The element count is checked against 128-byte records after a 20-byte head before anything is
  // changed. Two elements need 276 bytes.
  if (count < 0 || 20 + 128 * int64_t(count) > size) return false;
  SwapFields(p, {Field{0, 4, 1}, Field{6, 2, 3}, Field{12, 4, 1}, Field{16, 2, 2}});
  p[4] = 1;  // this program's platform
  for (int32_t i = 0; i < count; i++) {
    uint8_t* e = p + 20 + 128 * i;
    SwapFields(e, {Field{0, 2, 1}, Field{8, 4, 12}, Field{86, 2, 3}, Field{92, 4, 3}, Field{104, 2, 2}});
    // This byte lies within the last of the twelve longs converted just above, so it must be
    // cleared after the swap; clearing it earlier would wipe the opposite end of that value.
    if (version < 33) e[52] = 0;
    uint32_t flags;
    // Bit 0x20 decides whether the attributes at byte 56 have the text layout. The flags lie in
    // the run converted above, so they can be read in host order here.
    std::memcpy(&flags, e + 12, 4);
    if (!SwapAttributes(e + 56, (flags & 0x20) != 0, version)) return false;
  }
  return true;
}

bool SwapDrawData(Handle h, uint8_t* element, int16_t version) {
  if (!element) return false;
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  const int16_t kind = HostShort(element);
  switch (kind) {
    // The division keeps to whole groups of two longs: 20 bytes hold 2 groups, so 4 values are
    // converted and the last 4 bytes stay as they are. Kind 8 does the same with groups of four.
    case 2: case 9: SwapBytes(p, 4, size / 8 * 2); return true;
    case 8: SwapBytes(p, 4, size / 16 * 4); return true;
    case 10: case 16: case 18: case 50: return SwapDrawElements(p, size, version);
    case 15: {
      if (!Fits(size, {Field{0, 4, 2}, Field{8, 2, 4}, Field{16, 10, 2}, Field{36, 4, 23}})) return false;
      const int16_t imageKind = StoredShort(p + 8);
      // Image kinds 2 and 3 carry a table whose offset counts from the end of the 128-byte record.
      // Its place and length are read and checked in stored order before any swap, so a refused
      // image is left unchanged.
      const int64_t table = 128 + int64_t(StoredLong(p + 40));
      int32_t n = 0;
      if (imageKind == 2 || imageKind == 3) {
        if (table < 128 || table + 8 > size) return false;
        n = StoredShort(p + table + 6);
        if (n < 0 || table + 8 + 8 * int64_t(n) > size) return false;
      }
      SwapFields(p, {Field{0, 4, 2}, Field{8, 2, 4}, Field{16, 10, 2}, Field{36, 4, 23}});
      if (imageKind == 2 || imageKind == 3) {
        SwapBytes(p + table, 4, 1);
        SwapBytes(p + table + 4, 2, 2 + 4 * n);
      }
      return true;
    }
    case 34: case 49: case 100: case 101: case 102: case 103: case 104: case 105:
    case 120: case 121: case 122: case 123: case 124: case 125:
      return SwapPackedText(p, size, version);
    case 36: {
      // The data itself is not touched. The new kind goes into the caller's element record, which
      // is already in host order.
      const int16_t changed = 13;
      std::memcpy(element, &changed, 2);
      return true;
    }
    case 48: return SwapPolygons(p, size, 0);
    case 53:  // fast symbols: a header, then whole 16-byte members
      SwapFastSymbolData(h);
      return true;
    // A kind with no case here is accepted and its data left as stored. SwapDrawSpare, in
    // contrast, refuses the kinds it doesn't list.
    default: return true;
  }
}

bool SwapDrawSpare(Handle h, int32_t offset, int16_t kind, int16_t) {
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  if (offset < 0 || offset > size) return false;
  switch (kind) {
    // These kinds hold a single group with no group count before it. For them and for kind 35,
    // bytes before offset are not converted.
    case 24: case 25: case 26: return SwapPointGroups(p, size, offset, 1);
    case 35: return SwapPolygons(p, size, offset);
    default: return false;
  }
}

// Walks whole 68-byte entries and ignores a shorter tail, so it can't fail on size.
bool SwapFonts(Handle h, int16_t) {
  const int32_t size = mem::GetSize(h);
  for (int32_t at = 0; at + 68 <= size; at += 68) {
    uint8_t* e = Bytes(h) + at;
    SwapBytes(e + 64, 2, 2);
    const std::string name(reinterpret_cast<const char*>(e), strnlen(reinterpret_cast<const char*>(e), 64));
    int16_t family = txt::FindFamilyByName(name);
    if (family < 0) {
      // An unknown name is replaced in the entry itself, so name and number go on agreeing.
      // Copying at most 63 bytes into the cleared 64 keeps a zero at the end. If the substitute is
      // unknown too, family 0 is used.
      const std::string mac = SubstituteFontName(name, StartupScript() == kJapaneseScript);
      std::memset(e, 0, 64);
      std::memcpy(e, mac.data(), std::min<size_t>(mac.size(), 63));
      family = txt::FindFamilyByName(mac);
      if (family < 0) family = 0;
    }
    std::memcpy(e + 66, &family, 2);
  }
  return true;
}

bool SwapSlideSorter(Handle h) {
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  if (size < 374) return false;
  const int32_t n = StoredShort(p + 258);
  // The slide count at byte 258 must be read before the head is converted. Slide records are 90
  // bytes each after the 374-byte head, so 3 slides need 644 bytes.
  if (n < 0 || 374 + 90 * int64_t(n) > size) return false;
  SwapFields(p, {Field{0, 2, 1}, Field{258, 2, 1}, Field{260, 2, 2}, Field{264, 2, 2}, Field{272, 2, 5},
                 Field{282, 4, 1}, Field{322, 2, 1}, Field{328, 2, 1}, Field{334, 2, 1}, Field{340, 4, 4},
                 Field{356, 2, 4}, Field{364, 2, 5}});
  for (int32_t i = 0; i < n; i++)
    SwapFields(p + 374 + 90 * i, {Field{0, 2, 1}, Field{36, 2, 1}, Field{42, 2, 2}, Field{46, 2, 2}, Field{50, 4, 1},
                                  Field{54, 4, 3}, Field{66, 2, 4}, Field{74, 4, 2}, Field{82, 2, 1}, Field{86, 2, 2}});
  return true;
}

bool SwapSlideTrans(Handle h) {
  uint8_t* p = Bytes(h);
  const int32_t size = mem::GetSize(h);
  if (size < 4) return false;
  // The count is the second of the two shorts at the start; both are converted after the check.
  const int32_t n = StoredShort(p + 2);
  if (n < 0 || 4 + 100 * int64_t(n) > size) return false;
  SwapBytes(p, 2, 2);
  for (int32_t i = 0; i < n; i++)
    SwapFields(p + 4 + 100 * i, {Field{34, 2, 5}, Field{44, 4, 1}, Field{82, 2, 2}, Field{86, 4, 3}});
  return true;
}

// Packed text is a header, then a ruler of a bytes, runs of b, lines of c and, in the newer form,
// a part of r. All lengths and counts are read and checked in stored order before the first swap,
// because the parts are found through them.
bool SwapPackedText(uint8_t* p, int32_t size, int16_t version) {
  if (size < 1) return false;
  // A first byte of 3 or more marks the longer header. It has an extra part length at byte 18,
  // which moves the values after it 4 bytes on; hence the paired offsets below.
  const bool v3 = p[0] >= 3;
  const int32_t base = v3 ? 128 : 120;
  if (size < base) return false;
  const int64_t a = StoredLong(p + 6), b = StoredLong(p + 10), c = StoredLong(p + 14);
  const int64_t r = v3 ? StoredLong(p + 18) : 0;
  if (a < 0 || b < 0 || c < 0 || r < 0 || base + a + b + c + r > size) return false;
  uint8_t* ruler = p + base;
  const bool bullet = (StoredShort(p + (v3 ? 30 : 26)) & 0x800) != 0;
  // The line count is stored less one: a stored 0 means one 14-byte line, -1 means none, and
  // anything lower is refused.
  const int64_t lines = int64_t(StoredShort(p + (v3 ? 104 : 100))) + 1;
  const int64_t runs = StoredShort(p + (v3 ? 110 : 106));
  if (a < 22 || lines < 0 || runs < 0 || 20 * runs > b || 14 * lines > c || (r != 0 && r < 108)) return false;
  const int32_t tabs = StoredShort(ruler + 20);
  if (bullet) {
    // The bullet structure has 370 bytes, and the byte at ruler + 22 counts it along with the
    // 10-byte records after it. A 3 there means 2 more, so the ruler needs 22 + 370 + 20 = 412
    // bytes. The uint8_t cast makes a 0 count as 255 more.
    if (a < 22 + 370 || int64_t(22) + 370 + 10 * int64_t(uint8_t(ruler[22] - 1)) > a) return false;
  } else if (tabs < 0 || 22 + 6 * int64_t(tabs) > a) {
    return false;
  }
  if (v3)
    SwapFields(p, {Field{2, 4, 1}, Field{6, 4, 3}, Field{18, 4, 1}, Field{22, 4, 2}, Field{30, 2, 2}, Field{34, 4, 8},
                   Field{66, 4, 2}, Field{76, 4, 1}, Field{80, 4, 4}, Field{96, 4, 1}, Field{100, 4, 1},
                   Field{104, 2, 1}, Field{106, 4, 1}, Field{110, 2, 1}, Field{112, 4, 3}, Field{124, 4, 1}});
  else
    SwapFields(p, {Field{2, 4, 1}, Field{6, 4, 3}, Field{18, 4, 2}, Field{26, 2, 2}, Field{30, 4, 8},
                   Field{62, 4, 2}, Field{72, 4, 1}, Field{76, 4, 4}, Field{92, 4, 1}, Field{96, 4, 1},
                   Field{100, 2, 1}, Field{102, 4, 1}, Field{106, 2, 1}, Field{108, 4, 3}});
  SwapBytes(ruler, 4, 5);
  SwapBytes(ruler + 20, 2, 1);
  if (bullet) {
    // Read before the structure is converted, since this byte is the structure's own first byte.
    const int32_t more = uint8_t(ruler[22] - 1);
    if (!SwapStructure(ruler + 22, 370, -128, version)) return false;
    for (int32_t i = 0; i < more; i++)
      if (!SwapStructure(ruler + 392 + 10 * i, 10, -132, version)) return false;
  } else {
    // Each tab takes 6 bytes, of which the leading long is converted.
    for (int32_t i = 0; i < tabs; i++) SwapBytes(ruler + 22 + 6 * i, 4, 1);
  }
  for (int64_t i = 0; i < runs; i++)
    SwapFields(p + base + a + 20 * i, {Field{0, 4, 1}, Field{4, 2, 2}, Field{10, 2, 3}});
  for (int64_t i = 0; i < lines; i++) SwapBytes(p + base + a + b + 14 * i, 4, 3);
  if (r != 0) {
    // This part follows the lines. The check above made it at least 108 bytes, just where the last
    // run here ends.
    uint8_t* rot = p + base + a + b + c;
    SwapFields(rot, {Field{0, 16, 1}, Field{16, 2, 2}, Field{20, 4, 1}, Field{24, 10, 2}, Field{44, 16, 1},
                     Field{60, 8, 5}, Field{100, 4, 2}});
  }
  return true;
}

namespace {

constexpr int16_t kSeriesTextItem = -42;
// The text takes bytes 38 to 165 of the 182-byte item.
constexpr int32_t kSeriesTextSize = 182, kSeriesTextAt = 38, kSeriesTextRoom = 128;

// Format item -42 of series 1 to 6 of the current list: each found item's
// zero-terminated text made length-prefixed. Non-zero on a failure.
int16_t LengthPrefixSeriesTexts(void*) {
  for (int16_t series = 1; series <= 6; series++) {
    uint8_t item[kSeriesTextSize];
    const int16_t found = GetFormat(kSeriesTextItem, series, 0, item, kSeriesTextSize);
    // A positive answer is an error and ends the pass; a negative one means the series has no item
    // of its own, so nothing is stored for it.
    if (found > 0) return found;
    if (found != 0) continue;  // served from defaults
    uint8_t* text = item + kSeriesTextAt;
    // At most 127 characters are taken, leaving room for the count byte in the 128. "Sales"
    // becomes 5 followed by its letters, and the rest is zero. A second pass over the same item
    // would take the count for a character, so a list must go through just once.
    const size_t n = strnlen(reinterpret_cast<const char*>(text), kSeriesTextRoom - 1);
    uint8_t counted[kSeriesTextRoom] = {};
    counted[0] = uint8_t(n);
    std::memcpy(counted + 1, text, n);
    std::memcpy(text, counted, sizeof counted);
    if (int16_t err = SetFormat(kSeriesTextItem, series, 0, item, kSeriesTextSize)) return err;
  }
  return 0;
}

}  // namespace

bool SwapChartFormat(Handle h, int16_t version) {
  // The list must be in host order first: the item lookups and the flag test below depend on it.
  if (!KeyedList(h, SwapFormatTypes, 1, version)) return false;
  // The chart's general record, item 1, must be there.
  uint8_t general[58];
  if (GetItemOffset(h, 0, 1) <= 0 || GetListItem(h, 0, 1, general, sizeof general) != 0) return false;
  // The General record's flags, host order now; bit 0x4 marks the texts.
  uint32_t flags;
  std::memcpy(&flags, general + 2, sizeof flags);
  if ((flags & 0x4) == 0) return true;
  // Runs the text pass with h as the list that GetFormat and SetFormat work on. Any failure in it
  // fails the whole section.
  return WithFormatList(h, LengthPrefixSeriesTexts, nullptr) == 0;
}

// The meaning of p2 and p3 depends on the kind: p3 is a count, an offset or a choice between two
// layouts, p2 an element's address or kind. On a 0 answer the handle may be partly converted, so
// its contents must not be used or converted again.
int16_t SwapFileSection(int16_t kind, Handle h, intptr_t p2, intptr_t p3, int16_t version) {
  bool ok = false;
  if (h && mem::IsHandle(h)) switch (kind) {
      // These kinds are accepted with their bytes unchanged. Kinds without a case, such as 23,
      // fail, and so does a null handle.
      case 0: case 6: case 8: case 11: case 17: case 20: ok = true; break;
      case 1: ok = SwapNotebook(h, int32_t(p3), version); break;
      case 2: ok = SwapCellData(h, p3 != 0, version); break;
      case 3: ok = KeyedList(h, SwapGatherTypes, 0, version); break;
      case 4: ok = KeyedList(h, SwapChartTypes, 0, version); break;
      case 5: ok = p3 ? SwapChartFormat(h, version) : KeyedList(h, SwapDataTypes, 0, version); break;
      case 7: ok = SwapPrintData(h, version); break;
      case 9: ok = SwapOtherData(h, version); break;
      case 10:
        ok = p3 ? SwapDrawElements(Bytes(h), mem::GetSize(h), version)
                : SwapDrawData(h, reinterpret_cast<uint8_t*>(p2), version);
        break;
      case 12: ok = SwapDrawSpare(h, int32_t(p3), int16_t(p2), version); break;
      case 13: ok = KeyedList(h, SwapCalcTypes, 0, version); break;
      case 14: ok = SwapFonts(h, version); break;
      case 15: ok = KeyedList(h, SwapAnyTypes, 0, version); break;
      case 16: ok = SwapColors(h); break;
      case 18: ok = SwapWindow(h); break;
      case 19: ok = SwapOutline(h); break;
      case 21: ok = p3 ? SwapSlideSorter(h) : SwapSlideTrans(h); break;
      case 22: ok = SwapDrawing(h, int32_t(p3), version); break;
      case 28: ok = KeyedList(h, SwapImportTypes, 0, version); break;
      default: ok = false; break;
    }
  if (!ok) ShowError(kFormatContext, 0);
  return ok ? 1 : 0;
}
