// Storing, finding, applying and clearing format exceptions.
#include "chart/engine/format_exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/engine/chart_fonts.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "chart/engine/tree_exceptions.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "foundation/maths.h"

namespace {

// Stores formats that depart from a part's normal one, all in the global theFormatList. They take
// three shapes: entries by series and category, entries by axis value or value range, and entries
// found by walking a tree of nodes. SetXFormat and SetXOffset send tree parts to SetTreeXFormat
// and put the others in series containers. ModRampFormat sends parts coloured by value to range or
// value entries, which SetValueRangeException and SetValueException later copy into a graphic.
// Places in the list are byte offsets, so they must be looked up again after a call that can
// resize, add or remove an item.
constexpr uint32_t kNotText = 0xBFFFFFFFu;
constexpr uint32_t kDirtyTextBits = 0x6CFFFB3Fu;
constexpr int16_t kTickValuesItem = -231;
constexpr int16_t kValueAxis = 5;
constexpr int32_t kTickRecord = 12;
// The length of an entry without its offset fields: 30 bytes of attributes and 4 of flags. Full
// entries go on with the offset state at byte 34.
constexpr int32_t kShortEntry = 34;
constexpr int32_t kByValue = int32_t(sizeof(byValueFormat));
// Stands in the offset state of a tree entry slot that is not in use.
constexpr uint32_t kFreeEntry = 0xFFFFFFFFu;
constexpr int16_t kGrowSlots = 5;

int16_t Abs(int16_t v) { return int16_t(std::abs(int(v))); }

void MarkDirty(int16_t id) {
  static const uint8_t none[1] = {0};
  DoDirtyWork(none, Abs(id), nullptr, 0);
}

// Goes through memcpy because items may lie at unaligned places. The handle is dereferenced at
// each call, so a block that has moved is still read correctly.
template <typename T>
T Read(Handle h, int32_t at) {
  T v;
  std::memcpy(&v, *h + at, sizeof v);
  return v;
}
template <typename T>
void Write(Handle h, int32_t at, const T& v) {
  std::memcpy(*h + at, &v, sizeof v);
}

// The stored ticks of axis 5: the offset of the first record and the count,
// cut to what the item holds; false when there are none.
int16_t StoredTicks(int32_t* first, int32_t* count) {
  Handle list = theFormatList;
  int32_t item = GetItemOffset(list, 0, kTickValuesItem);
  // Offset 0 means not found. ListError is passed on when it is set, so a failing store is told
  // from a missing item.
  if (!item) return ListError ? ListError : int16_t(kListNoItem);
  int32_t at = GetItemOffset(list, item, kValueAxis);
  if (!at) return ListError ? ListError : int16_t(kListNoItem);
  int32_t size = GetItemSize(list, item, kValueAxis);
  if (size < 2) return kListNoItem;
  // The item is a 2-byte count followed by 12-byte records. One of 50 bytes holds (50 - 2) / 12 =
  // 4 records, even if its count says 9.
  uint16_t n = Read<uint16_t>(list, item + at);
  *count = std::min<int32_t>(n, (size - 2) / kTickRecord);
  *first = item + at + 2;
  return 0;
}

// A by-value item: its offset and its entry count, the header's count cut to
// the entries the item holds; false when it is missing or holds no header.
bool ByValueItem(int16_t id, int32_t* at, int32_t* count) {
  Handle list = theFormatList;
  int32_t off = GetItemOffset(list, 0, id);
  if (!off) return false;
  int32_t room = GetItemSize(list, 0, id) / kByValue;
  if (room < 1) return false;
  byValueFormat header = Read<byValueFormat>(list, off);
  double stored = header.high.get();
  // Entry 0 is a header that keeps the number of entries, itself included, as a double in its high
  // field. A value outside the range, or NaN, is read as 1, the header alone. A stored 6 in an
  // item with room for 4 gives 4.
  int32_t n = stored >= 1 && stored < 1e9 ? int32_t(stored) : 1;
  *at = off;
  *count = std::min(n, room);
  return true;
}

byValueFormat EntryAt(int32_t item, int32_t i) { return Read<byValueFormat>(theFormatList, item + i * kByValue); }

// Makes the by-value item n a header alone when it is missing.
int16_t EnsureByValueItem(int16_t n) {
  if (GetItemOffset(theFormatList, 0, n)) return 0;
  byValueFormat header{};
  // Free here means that the header carries no attributes for the whole part yet. The count of 1
  // below is the header itself.
  header.flags = kByValueFree;
  header.high.set(1.0);
  int16_t err = SetFormat(n, 0, 0, &header, kByValue);
  // Only a positive answer is passed on as an error.
  return err > 0 ? err : 0;
}

// Appends an entry to by-value item n.
int16_t AppendByValue(int16_t n, const byValueFormat& entry) {
  Handle list = theFormatList;
  int32_t at = 0, count = 0;
  if (!ByValueItem(n, &at, &count)) return kListNoItem;
  if (int16_t err = SetItemSize(list, 0, n, kByValue * (count + 1))) return err;
  // The item may have moved when it grew, so its offset is read again. The count includes the
  // header, which makes it the index of the new entry: with 3 entries the new one goes to index 3
  // and the header then says 4.
  at = GetItemOffset(list, 0, n);
  Write(list, at + count * kByValue, entry);
  byValueFormat header = Read<byValueFormat>(list, at);
  header.high.set(double(count + 1));
  header.flags = int16_t(header.flags | kByValueHasEntries);
  Write(list, at, header);
  return 0;
}

// The per-point container of a part and its series sub-container (absolute
// offsets, 0 when missing); with create they are made.
int32_t SeriesContainer(Handle list, int16_t part, int16_t series, bool create, int32_t* itemAt) {
  int32_t item = GetItemOffset(list, 0, part);
  if (!item) {
    // Containers are made for negative part numbers only; the positive ones hold normal formats.
    if (!create || part >= 0) return 0;
    item = NewListItem(list, 0, kListSorted, part);
    if (!item) return 0;
  }
  *itemAt = item;
  // Series are filed under negative keys, series 3 under -3. Zero3dLabelIDOffsets relies on the
  // sign to tell a series container from a plain entry.
  const int16_t key = int16_t(-Abs(series));
  int32_t sub = GetItemOffset(list, item, key);
  if (!sub) {
    if (!create) return 0;
    sub = NewListItem(list, item, kListSorted, key);
    if (!sub) return 0;
  }
  // Offsets are relative to the container they were asked of, so the two are added to give the
  // place in the list.
  return item + sub;
}

// Removes a series sub-container that holds nothing any more.
void DropEmptySeries(Handle list, int16_t part, int16_t series) {
  int32_t item = GetItemOffset(list, 0, part);
  if (!item) return;
  const int16_t key = int16_t(-Abs(series));
  int32_t sub = GetItemOffset(list, item, key);
  int16_t first = -32768;
  // Asking for the item after the lowest possible id finds nothing only when the container is
  // empty. The part's own item stays, since SetXFormat stores nothing without it.
  if (sub && !GetNextOffset(list, item + sub, &first)) ClearListItem(list, item, key);
}

// An entry keeps the length it was stored with, so a change of attributes does not add offset
// fields to a short one.
int32_t StoredSize(Handle list, int32_t sub, int16_t category) {
  return GetItemSize(list, sub, category) >= kXEntrySize ? kXEntrySize : kShortEntry;
}

// Grows a table item of the tree by five slots; the first new one is marked
// used and the index is answered, 0 when it cannot grow.
int16_t GrowTable(int32_t container, int16_t id, int32_t width, int32_t slots) {
  Handle list = theFormatList;
  // Slot numbers are kept in 16 bits, so the table must not pass 32767 slots.
  if (slots + kGrowSlots > 0x7FFF) return 0;
  if (SetItemSize(list, container, id, (slots + kGrowSlots) * width)) return 0;
  int32_t at = container + GetItemOffset(list, container, id);
  // With 5 slots the table grows to 10: slot 5 is marked used and answered, slots 6 to 9 are
  // marked free.
  for (int32_t i = slots; i < slots + kGrowSlots; i++) {
    if (width == kXTreeNodeSize) {
      tXTreeNode n{int16_t(i == slots ? 0 : -1), 0, 0};
      Write(list, at + i * kXTreeNodeSize, n);
    } else {
      tXFormat e{};
      e.offsetState = i == slots ? 0 : kFreeEntry;
      Write(list, at + i * kXEntrySize, e);
    }
  }
  // Slot 0 is the header of either table and holds the slot count, in the first field of a node or
  // in the offset state of an entry.
  if (width == kXTreeNodeSize) {
    Write(list, at, int16_t(slots + kGrowSlots));
  } else {
    Write(list, at + 34, uint32_t(slots + kGrowSlots));
  }
  return int16_t(slots);
}

int16_t Level(Handle list, int32_t levels, int32_t i) { return Read<int16_t>(list, levels + 2 * i); }

bool SameValue(double a, double b) { return IsClose(a, b); }

// The first value entry in use of the item whose value matches; 0 none.
int32_t MatchingValueEntry(int32_t item, int32_t count, double value) {
  // Starts at 1 to pass over the header. Range entries are skipped, because their low value is the
  // start of a band and not a value to match.
  for (int32_t i = 1; i < count; i++) {
    byValueFormat e = EntryAt(item, i);
    if (!(e.flags & kByValueFree) && !(e.flags & kByValueRange) && SameValue(e.low.get(), value)) return i;
  }
  return 0;
}

int16_t FontFixOfEntries(Handle list, int16_t id, Handle fontMap, bool byValue) {
  Handle saved = theFormatList;
  // ByValueItem and EntryAt read the global list, so the given list takes its place for the loop
  // and the old one is put back at the end.
  theFormatList = list;
  const int16_t symbol = IsSymbolID(id);
  if (byValue) {
    int32_t at = 0, count = 0;
    if (ByValueItem(Abs(id), &at, &count))
      for (int32_t i = 0; i < count; i++) {
        at = GetItemOffset(list, 0, Abs(id));
        // The loop starts at 0 because the header has attributes, and so a font, of its own. In
        // the tree table slot 0 holds only the count, so that loop starts at 1.
        if (!(EntryAt(at, i).flags & kByValueFree)) FixASeriesFont(list, at + i * kByValue, fontMap, symbol);
      }
  } else {
    XTreeTables t;
    if (FindXTree(list, id, &t))
      for (int32_t i = 1; i < t.entrySlots; i++) {
        FindXTree(list, id, &t);
        if (Read<uint32_t>(list, t.entries + i * kXEntrySize + 34) != kFreeEntry)
          FixAnExceptionFont(list, t.entries + i * kXEntrySize, fontMap, symbol);
      }
  }
  theFormatList = saved;
  return 0;
}

// Makes sure the element's by-value item exists and builds its new entry
// from the element and the tick values of its level: 0, -1 for a level
// outside the ticks, or the store's error.
int16_t NewByValueEntry(const ElementRec* element, int16_t flags, uint32_t overrides, byValueFormat* entry) {
  if (int16_t err = EnsureByValueItem(Abs(element->partId))) return err;
  std::memcpy(entry->attributes, &element->attr, 30);
  entry->flags = flags;
  entry->overrides = overrides;
  // The series number of such an element is its tick level. A level outside the ticks becomes -1,
  // which the callers hand on as "dealt with", so nothing is stored and no error shows.
  return GetTickByValueValues(entry, element->seriesId, flags & kByValueRange) ? -1 : 0;
}

// The tick values of index t and the by-value item; false when either is missing.
bool TickAndItem(byValueFormat* values, int16_t t, int16_t range, int16_t itemId, int32_t* at, int32_t* count) {
  return GetTickByValueValues(values, t, range) == 0 && ByValueItem(Abs(itemId), at, count);
}

}  // namespace

bool IsByValueItemId(int16_t id) {
  return id == 68 || id == 122 || id == 123 || id == 128 || id == 136 || id == 245;
}

int16_t IsByValueException(int16_t id) { return IsByValueItemId(Abs(id)) ? 1 : 0; }

// Answers 0 when the part is not handled here, -1 when it has been dealt with, and otherwise an
// error of the globals or the store.
int16_t ModRampFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t perPoint, int16_t) {
  const int16_t n = Abs(element->partId);
  const bool fill = (mask & kFillMask) != 0;
  switch (n) {
    case 68: case 245:
      if (!fill) return -1;
      if (int16_t err = SetFormatGlobals(chartId)) return err;
      return ModRangeFormat(element);
    case 21:
      // Symbols are coloured by value in intensity charts alone; those of
      // every other kind keep a fill (or a pictograph) in their own format.
      if (!fill) return 0;
      // The globals must be set for this chart first, since the kind tested next is read from
      // them.
      if (int16_t err = SetFormatGlobals(chartId)) return err;
      if (!KindHas(ChartKindOrNone(theGeneral.kind), kIntensityFamily)) return 0;
      return ModRangeFormat(element);
    case 122: case 123: case 128: case 136:
      if (int16_t err = SetFormatGlobals(chartId)) return err;
      return ModValueFormat(element, perPoint, mask);
    default:
      return 0;
  }
}

// Each call appends a new band, even over an older one for the same range. The newer one wins
// because SetValueRangeException lets a later entry take over on equal cover.
int16_t ModRangeFormat(const ElementRec* element) {
  const int16_t n = Abs(element->partId);
  byValueFormat entry{};
  if (int16_t answer = NewByValueEntry(element, kByValueRange, 0, &entry)) return answer;
  int16_t err = AppendByValue(n, entry);
  return err ? err : -1;
}

int16_t ModValueFormat(const ElementRec* element, int16_t perPoint, uint32_t mask) {
  const int16_t n = Abs(element->partId);
  byValueFormat entry{};
  if (int16_t answer = NewByValueEntry(element, 0, mask, &entry)) return answer;
  Handle list = theFormatList;
  int32_t at = 0, count = 0;
  if (!ByValueItem(n, &at, &count)) return kListNoItem;
  // A change for the whole part goes into the header, which from now on is in use and is the base
  // for every value.
  if (!perPoint) {
    byValueFormat header = EntryAt(at, 0);
    std::memcpy(header.attributes, entry.attributes, 30);
    header.flags = int16_t(header.flags & ~kByValueFree);
    Write(list, at, header);
  }
  if (int32_t i = MatchingValueEntry(at, count, entry.low.get())) {
    byValueFormat e = EntryAt(at, i);
    if (perPoint) {
      // A single value keeps just the masked attributes, and the overrides record which of them
      // stand above the header.
      CopyMaskedAttributes(e.attributes, entry.attributes, mask);
      e.overrides |= mask;
    } else {
      // A change for the whole part takes the same attributes back from this value, so that it
      // follows the header again. Once no override is left, bit 30 aside, the entry is marked
      // free. Its slot stays, as AppendByValue adds at the end.
      e.overrides &= ~(mask & kNotText);
      if ((e.overrides & kNotText) == 0) e.flags = int16_t(e.flags | kByValueFree);
    }
    Write(list, at + i * kByValue, e);
  } else if (perPoint) {
    if (int16_t err = AppendByValue(n, entry)) return err;
  }
  return -1;
}

int16_t GetTickByValueValues(byValueFormat* entry, int16_t t, int16_t range) {
  int32_t first = 0, count = 0;
  if (int16_t err = StoredTicks(&first, &count)) return err;
  // Level 2 is the first. Five ticks give the bands 2 to 5, each from one tick to the next, but
  // the values 2 to 6, one for each tick.
  if (t < 2 || t > (range ? count : count + 1)) return 1;
  entry->low.set(Read<double>(theFormatList, first + (t - 2) * kTickRecord));
  if (range) entry->high.set(Read<double>(theFormatList, first + (t - 1) * kTickRecord));
  return 0;
}

int16_t SetValueRangeException(uint8_t* graphic, int16_t t, int16_t itemId) {
  byValueFormat band{};
  int32_t at = 0, count = 0;
  if (!TickAndItem(&band, t, 1, itemId, &at, &count)) return 0;
  const double low = band.low.get(), high = band.high.get();
  // An empty or reversed band has no share to work out; this also keeps the division below from
  // dividing by zero.
  if (!(high > low)) return 0;
  double best = 0;
  int32_t bestAt = 0;
  for (int32_t i = 1; i < count; i++) {
    const int32_t p = at + i * kByValue;
    const int16_t flags = Read<int16_t>(theFormatList, p + 34);
    if (flags & kByValueFree) continue;
    const double el = Read<double>(theFormatList, p + 36), eh = Read<double>(theFormatList, p + 46);
    if (el > high || eh < low) continue;
    // The part of the band that the entry covers. For a band from 10 to 20, an entry from 14 to 30
    // covers (20 - 14) / 10 = 0.6.
    const double fraction = (std::min(eh, high) - std::max(el, low)) / (high - low);
    // With >= the later of two equal entries is taken.
    if (fraction >= best) best = fraction, bestAt = p;
  }
  // More than half of the band must be covered: 0.6 is enough, 0.5 is not. Only the best entry is
  // tried, so if it is turned down no other takes its place.
  if (!bestAt || best <= 0.5 || uint8_t((*theFormatList)[bestAt]) == 1) return 0;
  std::memcpy(graphic, *theFormatList + bestAt, 30);
  graphic[kGraphicRampFlags] &= uint8_t(~kRampStep);
  return 1;
}

int16_t SetValueException(uint8_t* record, int16_t t, int16_t itemId) {
  byValueFormat value{};
  int32_t at = 0, count = 0;
  if (!TickAndItem(&value, t, 0, itemId, &at, &count)) return 0;
  byValueFormat header = EntryAt(at, 0);
  // The header's attributes go in first and those of the matching value over them; the other order
  // would wipe out the exception. The answer is 1 even when neither had anything to copy.
  if (!(header.flags & kByValueFree)) std::memcpy(record, header.attributes, 30);
  if (int32_t i = MatchingValueEntry(at, count, value.low.get())) {
    byValueFormat e = EntryAt(at, i);
    CopyMaskedAttributes(record, e.attributes, e.overrides);
  }
  return 1;
}

int16_t GetXFlags(uint32_t* flags, int16_t id, int16_t series, int16_t category) {
  *flags = 0;
  if (id >= 0 || series <= 0 || category <= 0) return 0;
  Handle list = theFormatList;
  if (IsTreeID(id, ChartKindOrNone(theGeneral.kind))) {
    int16_t path[kTreePathMax];
    if (GetTreeXPath(0, category, path)) return 0;
    int32_t e = GetTreeXOffset(id, path);
    if (!e) return 0;
    *flags = Read<uint32_t>(list, e);
    return 1;
  }
  int32_t item = 0;
  int32_t sub = SeriesContainer(list, id, series, false, &item);
  tXFormat e{};
  // Asks for the short length, which both short and full entries have.
  if (!sub || GetListItem(list, sub, category, &e, kShortEntry)) return 0;
  *flags = e.flags;
  return 1;
}

int16_t SetXFormat(const ElementRec* element, uint32_t mask, int16_t apply) {
  const int16_t p = element->partId, s = element->seriesId, c = element->category;
  if ((mask & kMaskText) && apply && (mask & kDirtyTextBits)) MarkDirty(p);
  if (IsTreeID(p, ChartKindOrNone(theGeneral.kind))) return SetTreeXFormat(element, mask, nullptr, apply);
  Handle list = theFormatList;
  if (p >= 0 || !GetItemOffset(list, 0, p) || c <= 0) return 0;
  int32_t item = 0;
  // Clearing never makes a container, so taking a format off a point that had none leaves the list
  // unchanged.
  int32_t sub = SeriesContainer(list, p, s, apply != 0, &item);
  if (!sub) return apply && ListError != kListNoItem ? ListError : 0;
  tXFormat e{};
  const bool exists = GetListItem(list, sub, c, &e, kXEntrySize) == 0;
  if (!exists && !apply) return 0;
  if (apply) {
    CopyMaskedAttributes(e.attributes, &element->attr, mask);
    e.flags |= mask;
    // A new entry is stored at full length, with its offset fields zero.
    return SetListItem(list, sub, c, &e, exists ? StoredSize(list, sub, c) : kXEntrySize);
  }
  e.flags &= ~(mask & kNotText);
  // An entry with nothing left but bit 30 is removed, and its series container goes with it when
  // that was the last one. This keeps the list from filling with entries that change nothing.
  if ((e.flags & kNotText) == 0) {
    if (int16_t err = ClearListItem(list, sub, c)) return err;
    DropEmptySeries(list, p, s);
    return 0;
  }
  return SetListItem(list, sub, c, &e, StoredSize(list, sub, c));
}

int16_t SetXOffset(const ElementRec* element, const int32_t* offset, int16_t apply) {
  if (!apply) return 0;
  const int16_t p = element->partId, s = element->seriesId, c = element->category;
  MarkDirty(p);
  if (IsTreeID(p, ChartKindOrNone(theGeneral.kind))) return SetTreeXFormat(element, 0, offset, 1);
  if (p >= 0 || c <= 0) return 0;
  Handle list = theFormatList;
  int32_t item = 0;
  int32_t sub = SeriesContainer(list, p, s, true, &item);
  if (!sub) return ListError ? ListError : int16_t(kListNoMemory);
  // For part 33 the offset replaces the old one and only its horizontal half is used; for the
  // others each move is added to what is stored.
  const bool title = Abs(p) == 33;
  tXFormat e{};
  if (GetListItem(list, sub, c, &e, kXEntrySize) != 0) {
    e = tXFormat{};
    e.flags = kXHasOffset;
    e.offsetState = 1;
    e.offsetV = title ? 0 : offset[0];
    e.offsetH = offset[1];
    return SetListItem(list, sub, c, &e, kXEntrySize);
  }
  // Bit 0 of the state says that the offset fields mean something. Without it they are cleared
  // before the move is added.
  if (!(e.offsetState & 1)) e.offsetV = e.offsetH = 0;
  if (title) {
    e.offsetH = offset[1];
  } else {
    // Added as unsigned numbers so that a sum too large wraps around, where signed overflow would
    // be undefined.
    e.offsetV = int32_t(uint32_t(e.offsetV) + uint32_t(offset[0]));
    e.offsetH = int32_t(uint32_t(e.offsetH) + uint32_t(offset[1]));
  }
  // Moves that cancel out, such as 300 and then -300, leave no offset. The entry then goes
  // altogether, or is cut to the short length if it still has attributes.
  if (e.offsetV == 0 && e.offsetH == 0 && !title) {
    e.flags &= ~kXHasOffset;
    if ((e.flags & kNotText) == 0) {
      if (int16_t err = ClearListItem(list, sub, c)) return err;
      DropEmptySeries(list, p, s);
      return 0;
    }
    e.offsetState = 0;
    return SetListItem(list, sub, c, &e, kShortEntry);
  }
  e.flags |= kXHasOffset;
  e.offsetState |= 1;
  return SetListItem(list, sub, c, &e, kXEntrySize);
}

int16_t SetTreeXFormat(const ElementRec* element, uint32_t mask, const int32_t* offset, int16_t apply) {
  int16_t path[kTreePathMax];
  if (GetTreeXPath(0, element->category, path)) return kListNoMemory;
  int32_t at = NewTreeXEntry(element->partId, path, apply);
  if (!at) return kListNoMemory;
  Handle list = theFormatList;
  // Read at once after the lookup; nothing until the write back changes the size of the list, so
  // the offset stays good.
  tXFormat e = Read<tXFormat>(list, at);
  if (mask) {
    if (apply) {
      CopyMaskedAttributes(e.attributes, &element->attr, mask);
      e.flags |= mask;
    } else {
      e.flags &= ~(mask & kNotText);
    }
  }
  if (offset) {
    if (Abs(element->partId) == 33) {
      e.offsetH = offset[1];
    } else {
      e.offsetV = int32_t(uint32_t(e.offsetV) + uint32_t(offset[0]));
      e.offsetH = int32_t(uint32_t(e.offsetH) + uint32_t(offset[1]));
    }
    e.offsetState |= 1;
    e.flags |= kXHasOffset;
    // A tree entry moved back to its place loses only the flag. It stays in the table, unlike an
    // entry in a series container.
    if (e.offsetV == 0 && e.offsetH == 0) e.flags &= ~kXHasOffset;
  }
  if (!apply) e.flags &= ~(mask & kNotText);
  Write(list, at, e);
  return 0;
}

int16_t ZeroExceptionOffset(Handle list, int32_t at) {
  tXFormat e{};
  // Reads just the 34 bytes that every entry has. The offset fields are read only when the flags
  // say that there are some.
  std::memcpy(&e, *list + at, kShortEntry);
  if (!(e.flags & kXHasOffset)) return 0;
  tXFormat full = Read<tXFormat>(list, at);
  if (!(full.offsetState & 1)) return 0;
  full.offsetV = full.offsetH = 0;
  full.offsetState &= ~1u;
  // The flag goes only when no other state bit is left.
  if (full.offsetState == 0) full.flags &= ~kXHasOffset;
  Write(list, at, full);
  return 0;
}

int16_t ZeroSeriesXOffsets(Handle list, int16_t part, int16_t series) {
  if (IsTreeID(part, ChartKindOrNone(theGeneral.kind))) return ZeroSeriesTreeXOffsets(list, part, series);
  int32_t item = 0;
  int32_t sub = SeriesContainer(list, int16_t(-Abs(part)), series, false, &item);
  if (!sub) return 0;
  int16_t id = -32768;
  // Short entries have no offset fields and are passed over; clearing them would write into the
  // bytes behind.
  while (int32_t off = GetNextOffset(list, sub, &id))
    if (GetItemSize(list, sub, id) >= kXEntrySize) ZeroExceptionOffset(list, sub + off);
  return 0;
}

int16_t ZeroSeriesTreeXOffsets(Handle list, int16_t part, int16_t level) {
  int32_t levels = GetItemOffset(list, 0, kOutlineLevelsItem);
  if (!levels) return kNoOutline;
  const int32_t count = GetItemSize(list, 0, kOutlineLevelsItem) / 2;
  for (int32_t node = 1; node <= count; node++) {
    levels = GetItemOffset(list, 0, kOutlineLevelsItem);
    // The outline holds one 16-bit level for each node. Nodes count from 1, so node 1 is found at
    // index 0.
    if (Level(list, levels, node - 1) != level) continue;
    int16_t path[kTreePathMax];
    TreePathIn(list, int16_t(node), path);
    XTreeTables t;
    if (!FindXTree(list, part, &t)) return 0;
    int32_t n = WalkXTreePath(list, t, path);
    // A node whose path is not in the exception tree, or that has no entry there, has no offset to
    // clear.
    if (int32_t at = n >= 0 ? XTreeEntryOffset(list, t, n) : 0) ZeroExceptionOffset(list, at);
  }
  return 0;
}

int16_t Zero3dLabelIDOffsets(Handle list, int16_t itemId) {
  int32_t item = GetItemOffset(list, 0, int16_t(-Abs(itemId)));
  if (!item) return 0;
  int16_t id = -32768;
  while (int32_t off = GetNextOffset(list, item, &id)) {
    // Ids from 0 up are plain entries with the two halves of their offset at 34 and 38, so they
    // need 42 bytes. Negative ids are series containers, whose entries are gone through below.
    if (id >= 0) {
      if (GetItemSize(list, item, id) >= 42) Write(list, item + off + 34, int32_t(0)), Write(list, item + off + 38, int32_t(0));
      continue;
    }
    int16_t entry = -32768;
    const int32_t sub = item + off;
    while (int32_t e = GetNextOffset(list, sub, &entry))
      if (GetItemSize(list, sub, entry) >= kXEntrySize) ZeroExceptionOffset(list, sub + e);
  }
  return 0;
}

int16_t Zero3dLabelOffsets(Handle list) {
  for (int16_t id : {301, 302, 303, 269, 270, 271}) Zero3dLabelIDOffsets(list, id);
  return 0;
}

int32_t NewTreeXEntry(int16_t part, const int16_t* path, int16_t create) {
  // Without create this is a plain lookup, and 0 means that there is no entry.
  if (!create) return GetTreeXOffset(part, path);
  Handle list = theFormatList;
  const int16_t container = int16_t(-Abs(part));
  int32_t item = GetItemOffset(list, 0, container);
  if (!item && !(item = NewListItem(list, 0, kListSorted, container))) return 0;
  int32_t sub = GetItemOffset(list, item, kXTreeSub);
  if (!sub && !(sub = NewListItem(list, item, kListSorted, kXTreeSub))) return 0;
  const int32_t at = item + sub;
  if (!GetItemOffset(list, at, kXTreeNodeTable)) {
    // The node table begins with slot 0 alone, which is both the root and the keeper of the slot
    // count, here 1.
    tXTreeNode header{1, 0, 0};
    if (SetListItem(list, at, kXTreeNodeTable, &header, kXTreeNodeSize)) return 0;
  }
  if (!GetItemOffset(list, at, kXTreeEntryTable)) {
    // The entry table begins with two slots: the header, whose offset state holds the count 2, and
    // one free slot.
    tXFormat table[2]{};
    table[0].flags = 0xFFFFFFFFu;
    table[0].offsetState = 2;
    table[1].offsetState = kFreeEntry;
    if (SetListItem(list, at, kXTreeEntryTable, table, sizeof table)) return 0;
  }
  XTreeTables t;
  if (!FindXTree(list, part, &t)) return 0;
  // Walks the path, making a node wherever a link is missing.
  int32_t node = 0;
  // Each number of the path is a position among siblings, counted from 1, and a 0 ends it. The
  // path 2, 1 goes from the root to its first child, on to the next sibling, and then to that
  // one's first child.
  for (int16_t d = 0; d < kTreePathMax && path[d] > 0; d++) {
    bool first = true;
    for (int16_t k = 1; k <= path[d]; k++) {
      FindXTree(list, part, &t);
      tXTreeNode cur = XTreeNodeAt(list, t, node);
      int32_t next = first ? cur.child : cur.next;
      // A link that points outside the table is treated like a missing one and gets a new node.
      if (next <= 0 || next >= t.nodeSlots) {
        int16_t made = NewXTreeNodeIndex(t.sub, t.nodes);
        if (!made) return 0;
        FindXTree(list, part, &t);
        // Making the node may have grown and moved the table, so the tables are found again and
        // the current node is read anew before its link is set.
        cur = XTreeNodeAt(list, t, node);
        (first ? cur.child : cur.next) = made;
        Write(list, t.nodes + node * kXTreeNodeSize, cur);
        next = made;
      }
      node = next;
      first = false;
    }
  }
  FindXTree(list, part, &t);
  // The point already has an entry; it is shared and not made twice.
  if (int32_t e = XTreeEntryOffset(list, t, node)) return e;
  int16_t made = NewXTreeEntryIndex(t.sub, t.entries);
  if (!made) return 0;
  FindXTree(list, part, &t);
  tXTreeNode cur = XTreeNodeAt(list, t, node);
  // The node keeps the entry's slot number, which stays right when the table moves, as an offset
  // would not.
  cur.entry = made;
  Write(list, t.nodes + node * kXTreeNodeSize, cur);
  return t.entries + made * kXEntrySize;
}

int16_t NewXTreeNodeIndex(int32_t container, int32_t) {
  Handle list = theFormatList;
  int32_t at = GetItemOffset(list, container, kXTreeNodeTable);
  if (!at) return 0;
  at += container;
  const int32_t room = GetItemSize(list, container, kXTreeNodeTable) / kXTreeNodeSize;
  // The stored count is cut to the slots the item has room for, so the search stays inside it. At
  // least the header is counted.
  const int32_t slots = std::max(1, std::min<int32_t>(Read<int16_t>(list, at), room));
  for (int32_t i = 1; i < slots; i++) {
    // -1 in the first field marks a free node. Writing zeros takes it into use, since 0 there
    // means no link.
    if (Read<int16_t>(list, at + i * kXTreeNodeSize) != -1) continue;
    Write(list, at + i * kXTreeNodeSize, tXTreeNode{0, 0, 0});
    return int16_t(i);
  }
  return GrowTable(container, kXTreeNodeTable, kXTreeNodeSize, slots);
}

int16_t NewXTreeEntryIndex(int32_t container, int32_t) {
  Handle list = theFormatList;
  int32_t at = GetItemOffset(list, container, kXTreeEntryTable);
  if (!at) return 0;
  at += container;
  const int32_t room = GetItemSize(list, container, kXTreeEntryTable) / kXEntrySize;
  const int32_t slots =
      std::max(1, std::min<int32_t>(int32_t(Read<uint32_t>(list, at + 34) & 0x7FFF), room));
  for (int32_t i = 1; i < slots; i++) {
    if (Read<uint32_t>(list, at + i * kXEntrySize + 34) != kFreeEntry) continue;
    // A zeroed entry has an offset state of 0 and so no longer counts as free.
    Write(list, at + i * kXEntrySize, tXFormat{});
    return int16_t(i);
  }
  // With no free slot the table grows by five, and the answer is the first of them, or 0 when it
  // cannot grow.
  return GrowTable(container, kXTreeEntryTable, kXEntrySize, slots);
}

int16_t CleanupXTree(int16_t part) {
  XTreeTables t;
  FindXTree(theFormatList, part, &t);
  return 0;
}

int16_t ByValueFontFixup(Handle list, int16_t id, Handle fontMap) { return FontFixOfEntries(list, id, fontMap, true); }
int16_t TreeIDFontFixup(Handle list, int16_t id, Handle fontMap) { return FontFixOfEntries(list, id, fontMap, false); }
