// The dirty record: kept in place inside the format list, changed before a
// store copies the new record over the old one.
#include "chart/engine/dirty_record.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "foundation/liststore.h"

// Notes in a format list's item 131 what a coming build has to redo. DoDirtyWork compares an
// item's old and new records and sets flag bits, an item bit or the rebuild bit; it must run while
// the old record is still at hand, and needs the dirty record that AddDirtyItem makes. The
// Filthify calls set the rebuild bit outright, and IsItemDirty reads the item bits back.
Dirty theDirty;

namespace {

constexpr int16_t kOptions3dItem = 55;

template <class T>
T At(const void* p, int offset) {
  T v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + offset, sizeof v);
  return v;
}

// Doubles differ when unequal or unordered.
bool DoubleDiffers(const void* a, const void* b, int offset) {
  double x = At<double>(a, offset), y = At<double>(b, offset);
  return !(x == y);
}

// The flags at offset 30 are left out because DoDirtyWork records them bit by bit in kDirtyAxes.
// Doubles are compared as numbers, so 0.0 and -0.0 count as equal, which a byte comparison would
// not allow.
bool AxesPerverted(const void* o, const void* n) {
  struct Field {
    int offset, width;  // width 8: a double
  };
  static const Field kFields[] = {{34, 4},  {38, 8},  {48, 8},  {58, 8},  {68, 2},  {70, 8},  {80, 2},
                                  {90, 2},  {92, 2},  {94, 2},  {96, 8},  {106, 8}, {116, 2}, {118, 2},
                                  {120, 8}, {130, 2}, {134, 2}, {136, 4}, {140, 2}};
  for (const Field& f : kFields) {
    if (f.width == 8 ? DoubleDiffers(o, n, f.offset)
                     : std::memcmp(static_cast<const uint8_t*>(o) + f.offset,
                                   static_cast<const uint8_t*>(n) + f.offset, size_t(f.width)) != 0)
      return true;
  }
  return false;
}

bool Options3dPerverted(const void* o, const void* n, Dirty* d) {
  // Differences here set bits in kDirty3d without marking the item, so this loop has to run before
  // the early returns below.
  for (int off = 120; off <= 140; off += 4)
    if (At<uint32_t>(o, off) != At<uint32_t>(n, off)) d->words[kDirty3d] |= 0x380E;
  for (int off : {0, 2, 28})
    if (At<int16_t>(o, off) != At<int16_t>(n, off)) return true;
  for (int off : {8, 12, 16})
    if (At<uint32_t>(o, off) != At<uint32_t>(n, off)) return true;
  for (int off = 30; off <= 110; off += 10)
    if (DoubleDiffers(o, n, off)) return true;
  return false;
}

void SetItemBit(Dirty* d, int n) {
  if (n < 0 || n > 351) return;
  // Item 55 sets word 5 + 55 / 32 = 6, bit 0x80000000 >> 23 = 0x100. The limit of 351 is the last
  // bit of word 15, the end of the record.
  d->words[kDirtyItems + n / 32] |= 0x80000000u >> (n % 32);
}

// Points into the list itself, so changes take effect without a store; null when there is no
// record.
Dirty* DirtyIn(Handle list) {
  return reinterpret_cast<Dirty*>(GetListItemPtr(list, 0, kDirtyItem, kDirtySize));
}

}  // namespace

bool IsItemDirty(const Dirty& dirt, int16_t id) {
  int n = std::abs(int(id));
  // Ids above 351 have no bit and read as not dirty, even after a write.
  if (n > 351) return false;
  return (dirt.words[kDirtyItems + n / 32] & (0x80000000u >> (n % 32))) != 0;
}

int16_t AddDirtyItem() {
  Dirty d{};
  int16_t err = GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d);
  // kListNoItem is no failure here but the sign that a new record is to be made; an existing one
  // is stored back unchanged.
  if (err && err != kListNoItem) return err;
  if (err == kListNoItem) d.words[kDirtyRebuild] = 1;
  return SetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d) ? kChartCannotStore : 0;
}

int16_t FilthifyFormat(Handle formatList) {
  NoteFormatRebuild(formatList);
  return FilthifyFormatForData(formatList);
}

int16_t FilthifyFormatForData(Handle formatList) {
  Handle saved = theFormatList;
  // AddDirtyItem works on the current list, so the given one takes its place until the single exit
  // below restores it.
  theFormatList = formatList;
  int16_t err = 0;
  if (GetItemSize(formatList, 0, kDirtyItem) == 0) err = AddDirtyItem();
  if (!err) {
    if (Dirty* d = DirtyIn(formatList))
      d->words[kDirtyRebuild] |= 1;
    else
      err = ListError;
  }
  theFormatList = saved;
  return err;
}

// Changes are ORed in, so they add up over several writes: a flag going from 0x5 to 0x4 and back
// to 0x5 leaves bit 0x1 set.
int16_t DoDirtyWork(const void* newRecord, int16_t id, const void* oldRecord, int32_t size) {
  Dirty* d = DirtyIn(theFormatList);
  if (!d) return ListError ? ListError : int16_t(kListNoItem);
  int n = std::abs(int(id));
  // The compared records, zero behind the bytes given.
  uint8_t newCopy[166] = {}, oldCopy[166] = {};
  // With the default size of 1000, 166 bytes are read from each record, so a shorter record must
  // be passed with its length.
  int32_t count = size < 0 ? 0 : size > 166 ? 166 : size;
  std::memcpy(newCopy, newRecord, size_t(count));
  if (oldRecord) std::memcpy(oldCopy, oldRecord, size_t(count));
  const void* newData = newCopy;
  const void* oldData = oldRecord ? oldCopy : nullptr;
  bool filthy = false;
  if (n == 1) {
    if (!oldData) {
      d->words[kDirtyGeneral] = 0xFFFFFFFFu;
      filthy = true;
    } else {
      d->words[kDirtyGeneral] |= At<uint32_t>(oldData, 2) ^ At<uint32_t>(newData, 2);
      // A changed first word of item 1 calls for a full rebuild, while its flags are only noted
      // bit by bit.
      filthy = At<int16_t>(oldData, 0) != At<int16_t>(newData, 0);
    }
  } else if (n == 2) {
    if (!oldData) {
      d->words[kDirtyAxes] = 0xFFFFFFFFu;
      SetItemBit(d, n);
    } else {
      d->words[kDirtyAxes] |= At<uint32_t>(oldData, 30) ^ At<uint32_t>(newData, 30);
      if (AxesPerverted(oldData, newData)) SetItemBit(d, n);
    }
  } else if (n == kOptions3dItem) {
    if (!oldData) {
      d->words[kDirty3d] = 0xFFFFFFFFu;
      SetItemBit(d, n);
    } else {
      d->words[kDirty3d] |= At<uint32_t>(oldData, 4) ^ At<uint32_t>(newData, 4);
      if (Options3dPerverted(oldData, newData, d)) SetItemBit(d, n);
    }
  } else {
    // Other items are not compared: writing the same values again still marks them.
    SetItemBit(d, n);
  }
  if (filthy) d->words[kDirtyRebuild] |= 1;
  return 0;
}
