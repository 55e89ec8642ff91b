// The format list walk shared by reads and stores, and the handle-valued
// entries kept beside the fixed records.
#include "chart/engine/format_list.h"

#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/point_exceptions.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

// Bounds the stack buffer in GetFormat; a larger read is refused with kChartReadTooBig.
constexpr int32_t kMaxRead = 1000;

int16_t KeyOf(const FormatRequest& r) {
  return r.level == 1 ? r.id : r.level == 2 ? r.series : r.category;
}

// Whether the walk has reached the record it looks for at this level.
bool AtRecord(const FormatRequest& r) {
  if (r.level == 1 && r.id >= 0) return true;  // a plain item holds no sub-list
  // With id -45, series 3 and category 0 the walk enters container -45 and stops at level 2 on key
  // 3. Series 0 stops on the container itself, and a negative series goes on to level 3, where the
  // category is the key.
  if (r.series >= 0) return (r.level == 1 && r.series == 0) || r.level == 2;
  return r.level == 3;
}

// A tracked store needs the dirty record; without it nothing is stored.
bool MissingDirt() {
  return !gSuppressDirty && GetItemSize(theFormatList, 0, kDirtyItem) == 0;
}

}  // namespace

int16_t DoFormat(FormatRequest* r) {
  Handle list = theFormatList;
  if (!mem::IsHandle(list)) return kListBadHandle;
  bool store = (r->flags & kFormatStore) != 0;
  if (store) ForgetKeptDefaultSymbol();
  r->level = 1;
  r->container = 0;
  for (;;) {
    int16_t key = KeyOf(*r);
    // One look-up gives the item's offset and size; reads of every point of
    // a long chart make this walk twice a point.
    int32_t stored = 0;
    Ptr item = GetListItemPtr(list, int32_t(r->container), key, 0, &stored);
    // The pointer becomes an offset from the container at once, because later list calls can move
    // the block. An offset of 0 means the look-up found nothing.
    int32_t off = item ? int32_t(item - (*list + r->container)) : 0;
    if (!off) {
      if (ListError != kListNoItem) return ListError;
      if (store && MissingDirt()) return kListNoItem;
      int16_t err = FormatItem(r);
      // kListNoItem from FormatItem is tolerated: the request still ends with -1.
      if (err != 0 && err != kListNoItem) return err;
      if (!store) {
        if (r->level == 2 && r->series >= 0 && r->category != 0) GetXFormat(r, int32_t(r->container));
        return -1;
      }
      if (!gSuppressDirty) {
        // A newly created item has no earlier bytes, so null is passed for the old record.
        if (int16_t dirt = DoDirtyWork(r->buffer, r->id, nullptr, int32_t(r->size))) return dirt;
      }
      return -1;
    }
    if (!AtRecord(*r)) {
      // The container is an absolute offset, while the look-up answers one relative to it, so each
      // descent adds the two.
      r->container += uint32_t(off);
      r->level++;
      continue;
    }
    int32_t at = int32_t(r->container) + off;
    if (!store) {
      // A record stored shorter than the request is padded with zeros: with 44 bytes stored and 52
      // asked for, 44 are copied and the last 8 cleared.
      int32_t n = stored < int32_t(r->size) ? stored : int32_t(r->size);
      std::memcpy(r->buffer, *list + at, size_t(n));
      if (n < int32_t(r->size)) std::memset(static_cast<char*>(r->buffer) + n, 0, r->size - size_t(n));
      if (r->series >= 0 && r->category != 0) GetXFormat(r, r->level == 2 ? int32_t(r->container) : 0);
      return 0;
    }
    if (MissingDirt()) return kListNoItem;
    if (stored < int32_t(r->size)) {
      if (int16_t err = SetItemSize(list, int32_t(r->container), key, int32_t(r->size))) return err;
      // Growing the item can shift its place in the list, so the offset is looked up afresh.
      at = int32_t(r->container) + GetItemOffset(list, int32_t(r->container), key);
    }
    if (!gSuppressDirty) {
      // DoDirtyWork gets a copy of the old bytes rather than a pointer into the list, since the
      // dirty item sits in the same list and changing it can move this record. The offset is
      // looked up again for the same reason.
      std::vector<uint8_t> old(*list + at, *list + at + r->size);
      if (int16_t err = DoDirtyWork(r->buffer, r->id, old.data(), int32_t(r->size))) return err;
      at = int32_t(r->container) + GetItemOffset(list, int32_t(r->container), key);
    }
    // Only r->size bytes are replaced; a longer stored record keeps its tail.
    std::memmove(*list + at, r->buffer, r->size);
    return 0;
  }
}

int16_t WithFormatList(Handle list, int16_t (*work)(void* data), void* data) {
  const Handle savedList = theFormatList;
  const General savedGeneral = theGeneral;
  const uint16_t savedSuppress = gSuppressDirty;
  theFormatList = list;
  // With tracking off, DoFormat also accepts stores into a list that has no dirty item.
  gSuppressDirty = 1;
  const int16_t result = work(data);
  theFormatList = savedList;
  theGeneral = savedGeneral;
  gSuppressDirty = savedSuppress;
  return result;
}

int16_t GetFormat(int16_t id, int16_t series, int16_t category, void* buffer, int32_t size) {
  if (size > kMaxRead) return kChartReadTooBig;
  if (size < 0) return kListBadSize;
  uint8_t work[kMaxRead];
  std::memset(work, 0, size_t(size));
  FormatRequest r{id, series, category, work, uint32_t(size), 0, 1, 0};
  int16_t err = DoFormat(&r);
  // The caller's buffer is written only on 0 or -1, so after an error it still holds what it held
  // before.
  if (err == 0 || err == -1) std::memcpy(buffer, work, size_t(size));
  return err;
}

int16_t SetFormat(int16_t id, int16_t series, int16_t category, const void* buffer, int32_t size) {
  if (size < 0) return kListBadSize;
  FormatRequest r{id, series, category, const_cast<void*>(buffer), uint32_t(size), 0, 1, kFormatStore};
  return DoFormat(&r);
}

int16_t StoreChangedFormat(int16_t id, const void* record, int32_t size) {
  if (size < 0) return kListBadSize;
  std::vector<uint8_t> now(size_t(size), 0);
  // A record longer than kMaxRead cannot be read back for the comparison, so it is stored every
  // time.
  if (GetFormat(id, 0, 0, now.data(), size) == 0 && std::memcmp(now.data(), record, size_t(size)) == 0) return 0;
  int16_t err = SetFormat(id, 0, 0, record, size);
  return err > 0 ? err : 0;
}

int16_t InitPartFormat(int16_t id, int16_t series, int16_t category, int32_t size) {
  static uint8_t work[2000];
  if (size > kMaxRead) return kChartReadTooBig;
  int16_t err = GetFormat(id, series, category, work, size);
  // Only -1 goes on to the store: work then holds the default that was served. 0 means the item
  // already exists.
  if (err != -1) return err;
  err = SetFormat(id, series, category, work, size);
  return err == -1 ? 0 : err;
}

int16_t ClearFormatItem(int16_t id, int16_t series, int16_t) {
  Handle list = theFormatList;
  // An id from 1 up is removed whole, whatever the series. For a container only the entry of that
  // series goes, and a missing container counts as done.
  if (id >= 1) return ClearListItem(list, 0, id);
  int32_t off = GetItemOffset(list, 0, id);
  if (!off) return 0;
  return ClearListItem(list, off, series);
}

Handle GetFormatHandle(int16_t id0, int16_t id1, int16_t id2, int16_t id3, int16_t id4) {
  int16_t ids[5] = {id0, id1, id2, id3, id4};
  // The path needs a closing 0, so at most four ids can be given. Each id with a nonzero successor
  // is entered as a container; the last one names the entry.
  if (id0 == 0 || id4 != 0) return nullptr;
  Handle list = theFormatList;
  int32_t container = 0;
  int i = 0;
  for (; i < 4 && ids[i + 1] != 0; i++) {
    int32_t off = GetItemOffset(list, container, ids[i]);
    if (!off) return nullptr;
    container += off;
  }
  return GetListItemHandle(list, container, ids[i]);
}

int16_t SetFormatHandle(Handle data, int16_t id0, int16_t id1, int16_t id2, int16_t id3) {
  int16_t ids[4] = {id0, id1, id2, id3};
  if (id0 == 0 || id3 != 0) return kChartCannotStore;
  ForgetKeptDefaultSymbol();
  Handle list = theFormatList;
  int32_t length = mem::GetSize(data);
  // Entries are stored with an even length. A 7-byte handle grows to 8 with a zero at the end, and
  // the caller's own handle is the one that grows.
  if (length & 1) {
    if (mem::SetSize(data, length + 1) != kNoErr) return kChartCannotStore;
    (*data)[length] = 0;
    length++;
  }
  int32_t container = 0;
  int i = 0;
  for (; i < 3 && ids[i + 1] != 0; i++) {
    int32_t off = GetItemOffset(list, container, ids[i]);
    // Containers missing along the path are created; any other list error ends the store.
    if (!off) {
      if (ListError != kListNoItem) return ListError;
      off = NewListItem(list, container, kListSorted, ids[i]);
      if (!off) return kChartCannotStore;
    }
    container += off;
  }
  // Storing an empty handle removes the entry, and removing one that is not there is a success.
  if (length == 0) {
    int16_t err = ClearListItem(list, container, ids[i]);
    return err == kListNoItem ? 0 : err;
  }
  return SetListItemHandle(list, container, ids[i], data);
}

std::vector<int16_t> ListIds(Handle list, int32_t container) {
  std::vector<int16_t> ids;
  int16_t id = -32768;
  while (GetNextOffset(list, container, &id)) {
    ids.push_back(id);
    // 32767 is the largest int16_t, so no id can follow it.
    if (id == 32767) break;
  }
  return ids;
}

void SetChartInfo(int32_t element, int16_t partId, int16_t series, int16_t category) {
  ElementRec* e = ElementAt(theEHH, int16_t(element));
  if (!e) return;
  // A value label keeps the part id it already has and takes the new one only while its own is -1.
  // Series and category are overwritten either way.
  if (e->kind != kKindValueLabel || e->partId == -1) e->partId = partId;
  e->seriesId = series;
  e->category = category;
}
