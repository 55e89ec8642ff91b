// The list store: index-range (BX) and sorted-id (BS) lists in one block.
//
// Lists are read and written field by field at their absolute offset in the
// block, since the block moves on every resize and BS entries are unaligned.
// Every operation first checks the head of the list it is given; a damaged
// head, an offset outside the block or a table entry that points outside its
// list answers the sanity check's error (or 2013) instead of reading or
// writing outside the block.
//
// A size change of one list (SizeChange) opens or closes bytes inside it. When
// it needs more room than its empty bytes, a sub-list has its parent open room
// at the sub-list's end (SubSizeChange, which may climb to the top), and the
// top list inserts bytes into the block at its own end; so a change deep in
// the tree resizes the block at most once.
#include "foundation/liststore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/rawfields.h"
#include "platform/memory/owned_handle.h"

int16_t ListError = 0;

namespace {

constexpr int32_t kLiveLimit = 134217728;  // 2^27 live bytes per list
constexpr int kMaxDepth = 5;               // sub-list levels below the top

// --- raw fields ------------------------------------------------------------------

using namespace rawfields;

int32_t BlockSize(Handle h) { return mem::GetSize(h); }

// A list's head, decoded, with its absolute offset.
struct L {
  int32_t at;
  int32_t end;
  uint8_t type;
  uint8_t flags;
  uint16_t blocking;
  uint16_t count;
  int16_t first;  // BX: id of entry 0; BS: the last id
  int32_t empty;

  bool bx() const { return type == kListRange; }
  int32_t entrySize() const { return bx() ? 4 : 6; }
  int32_t tableEnd() const { return 16 + int32_t(count) * entrySize(); }
  int32_t liveEnd() const { return end - empty; }
  int32_t unit() const { return blocking < 2 ? 2 : (int32_t(blocking) + 1) & ~1; }
};

L Load(Handle h, int32_t at) {
  const char* p = *h + at;
  L l;
  l.at = at;
  l.end = R32(p);
  l.type = uint8_t(p[4]);
  l.flags = uint8_t(p[5]);
  l.blocking = RU16(p + 6);
  l.count = RU16(p + 8);
  l.first = R16(p + 10);
  l.empty = R32(p + 12);
  return l;
}

void Store(Handle h, const L& l) {
  char* p = *h + l.at;
  W32(p, l.end);
  p[4] = char(l.type);
  p[5] = char(l.flags);
  WU16(p + 6, l.blocking);
  WU16(p + 8, l.count);
  W16(p + 10, l.first);
  W32(p + 12, l.empty);
}

// Table entries. BX: entry i is an offset; BS: entry i is (id, offset).
char* EntryAt(Handle h, const L& l, int32_t i) { return *h + l.at + 16 + i * l.entrySize(); }
int32_t Off(Handle h, const L& l, int32_t i) {
  const char* e = EntryAt(h, l, i);
  return l.bx() ? R32(e) : R32(e + 2);
}
void SetOff(Handle h, const L& l, int32_t i, int32_t v) {
  char* e = EntryAt(h, l, i);
  W32(l.bx() ? e : e + 2, v);
}
int16_t IdAt(Handle h, const L& l, int32_t i) {
  return l.bx() ? int16_t(l.first + i) : R16(EntryAt(h, l, i));
}

// Adds delta to every present entry whose offset is at or above from,
// except entry skip.
void Shift(Handle h, const L& l, int32_t from, int32_t delta, int32_t skip = -1) {
  const bool bx = l.bx();
  const int32_t step = l.entrySize();
  char* field = *h + l.at + 16 + (bx ? 0 : 2);  // the block does not move while the table is walked
  for (int32_t i = 0; i < l.count; i++, field += step) {
    if (i == skip) continue;
    int32_t o = R32(field);
    if ((bx && o == 0) || o < from) continue;
    W32(field, o + delta);
  }
}

int16_t Fail(int16_t err) {
  ListError = err;
  return err;
}

int16_t Sanity(Handle h, int32_t at, int32_t limit, bool recurse, int depth);

// New items held back for one block (HoldListAppends): ids rising above the
// top list's last id, each item's bytes padded to even, one after another.
struct Held {
  Handle h = Handle();
  int16_t last = 0;              // the list's last id, held items included
  std::vector<int16_t> ids;
  std::vector<int32_t> starts;   // where each item starts in bytes
  std::vector<char> bytes;
  int32_t Size(size_t k) const { return (k + 1 < starts.size() ? starts[k + 1] : int32_t(bytes.size())) - starts[k]; }
  // The index of a held id, or -1.
  int32_t IndexOf(int16_t id) const {
    auto it = std::lower_bound(ids.begin(), ids.end(), id);
    return it != ids.end() && *it == id ? int32_t(it - ids.begin()) : -1;
  }
};
Held gHeld;

int16_t FlushHeld();

// The answer for a block whose structure is damaged: the whole block's check,
// or 2013 when the block passes and only the list asked for is wrong.
int16_t Damaged(Handle h) {
  int16_t err = Sanity(h, 0, BlockSize(h), true, 0);
  return err ? err : int16_t(kListBadType);
}

// Checks the handle and the head of the list at `at` without walking it,
// leaving items held for the block held: reading an item already written
// needs none of them.
int16_t EnterToRead(Handle h, int32_t at, L* l) {
  if (!IsValidHdl(h)) return kListBadHandle;
  int32_t size = BlockSize(h);
  if (at < 0 || (at & 1) || at > size - 16) return Damaged(h);
  *l = Load(h, at);
  if (l->type != kListSorted && l->type != kListRange) return Damaged(h);
  if ((l->end & 1) || (l->empty & 1) || l->empty < 0 || l->empty >= l->end ||
      l->end > size - at || l->tableEnd() > l->liveEnd())
    return Damaged(h);
  return 0;
}

// The same, with the items held for the block written first.
int16_t Enter(Handle h, int32_t at, L* l) {
  if (gHeld.h == h && !gHeld.ids.empty())
    if (int16_t err = FlushHeld()) return err;
  return EnterToRead(h, at, l);
}

// The index of a held item of the top list at `list` of h, or -1.
int32_t HeldIndex(Handle h, int32_t list, int16_t id) {
  return list == 0 && gHeld.h == h && !gHeld.ids.empty() ? gHeld.IndexOf(id) : -1;
}

// --- finding items ---------------------------------------------------------------

// BS: the first entry whose id is at least id (GetEntryPtr).
int32_t LowerBound(Handle h, const L& l, int16_t id) {
  int32_t lo = 0, hi = l.count;
  while (lo < hi) {
    int32_t mid = (lo + hi) / 2;
    if (IdAt(h, l, mid) < id) lo = mid + 1; else hi = mid;
  }
  return lo;
}

// The offset where item i's bytes end: the next present entry's offset, or the
// live end for the last.
int32_t NextOff(Handle h, const L& l, int32_t i) {
  for (int32_t j = i + 1; j < l.count; j++) {
    int32_t o = Off(h, l, j);
    if (!l.bx() || o != 0) return o;
  }
  return l.liveEnd();
}

// Finds item id: its table index, offset and size. 2003 when absent; the
// sanity error when its entry points outside the list.
int16_t Find(Handle h, const L& l, int16_t id, int32_t* index, int32_t* off, int32_t* size) {
  int32_t i;
  if (l.bx()) {
    i = int32_t(id) - l.first;
    if (i < 0 || i >= l.count) return kListNoItem;
    if (Off(h, l, i) == 0) return kListNoItem;
  } else {
    i = LowerBound(h, l, id);
    if (i >= l.count || IdAt(h, l, i) != id) return kListNoItem;
  }
  int32_t o = Off(h, l, i);
  int32_t next = NextOff(h, l, i);
  if ((o & 1) || o < l.tableEnd() || next > l.liveEnd() || next < o) return Damaged(h);
  *index = i;
  *off = o;
  *size = next - o;
  return 0;
}

bool HasItemZero(Handle h, const L& l) {
  int32_t i, o, s;
  return Find(h, l, 0, &i, &o, &s) == 0;
}

// --- size changes ----------------------------------------------------------------

// Inserts g bytes into the block at the top list's end (bytes behind it move up).
int16_t GrowBlock(Handle h, int32_t at, int32_t g) {
  Ptr junk = GetAJunkPtr(g);
  if (!junk) return kListNoMemory;
  int32_t r = mem::Munge(h, at, nullptr, 0, junk, g);
  DoneWithJunkPtr();
  return r < 0 ? kListNoMemory : 0;
}

// The absolute offsets of a sub-list's ancestors: chain[0] is the top list,
// chain[n] the sub-list itself (BuildHistory).
int16_t BuildHistory(Handle h, const L& l, int32_t* chain, int* n) {
  int32_t i, o, s;
  if (int16_t err = Find(h, l, 0, &i, &o, &s)) return err == kListNoItem ? Damaged(h) : err;
  const char* rec = *h + l.at + o;
  int16_t count = s >= 2 ? R16(rec) : 0;
  if (count < 1 || count > kMaxDepth || s < (count + 1) * 2) return Damaged(h);
  int16_t ids[kMaxDepth];
  for (int k = 0; k < count; k++) ids[k] = R16(rec + 2 + 2 * k);
  chain[0] = 0;
  for (int k = 0; k < count; k++) {
    L parent;
    if (int16_t err = Enter(h, chain[k], &parent)) return err;
    if (ids[k] >= 0) return Damaged(h);
    if (Find(h, parent, ids[k], &i, &o, &s)) return Damaged(h);
    chain[k + 1] = chain[k] + o;
  }
  if (chain[count] != l.at) return Damaged(h);
  *n = count;
  return 0;
}

// The list at chain[k] opens g bytes at absolute position q, the end of its child.
int16_t SubSizeChange(Handle h, const int32_t* chain, int k, int32_t q, int32_t g) {
  L l;
  if (int16_t err = Enter(h, chain[k], &l)) return err;
  if (l.liveEnd() + g >= kLiveLimit) return kListTooBig;
  int32_t rel = q - l.at;
  if (rel < l.tableEnd() || rel > l.liveEnd()) return Damaged(h);
  if (g > l.empty) {
    int32_t G = (g + l.unit() - 1) / l.unit() * l.unit();
    int16_t err = k > 0 ? SubSizeChange(h, chain, k - 1, l.at + l.end, G) : GrowBlock(h, l.end, G);
    if (err) return err;
    l = Load(h, l.at);
    l.empty += G;
    l.end += G;
  }
  char* p = *h + l.at;
  std::memmove(p + rel + g, p + rel, size_t(l.end - g - rel));
  l.empty -= g;
  Store(h, l);
  Shift(h, l, rel, g);
  return 0;
}

// Opens (d > 0) or closes (d < 0) d bytes at position a of the list at `at`.
// A change in the table adjusts no offsets (the caller does); a change in the
// data raises or lowers every present entry at or above a (BXSizeChange,
// BSSizeChange).
int16_t SizeChange(Handle h, int32_t at, int32_t a, int32_t d, bool inTable) {
  if ((*h)[5] & 1) return kListLocked;
  L l = Load(h, at);
  if (l.liveEnd() + d >= kLiveLimit) return kListTooBig;
  if (a < 16 || a > l.liveEnd() || (d < 0 && a - d > l.liveEnd())) return Damaged(h);
  // Bytes opened at the live end move no item: every item holds at least
  // two bytes, so none starts there (appending is then not a walk of the table).
  const bool movesItems = !inTable && d != 0 && a < l.liveEnd();
  if (d < 0) {
    char* p = *h + at;
    std::memmove(p + a, p + a - d, size_t(l.end - a + d));
    l.empty -= d;
    Store(h, l);
  } else if (d > 0) {
    if (d > l.empty) {
      int32_t g = (d - l.empty + l.unit() - 1) / l.unit() * l.unit();
      int16_t err;
      if (HasItemZero(h, l)) {
        int32_t chain[kMaxDepth + 1];
        int n = 0;
        err = BuildHistory(h, l, chain, &n);
        if (!err) err = SubSizeChange(h, chain, n - 1, at + l.end, g);
      } else if (at == 0) {
        err = GrowBlock(h, l.end, g);
      } else {
        err = Damaged(h);  // a sub-list without its heritage record
      }
      if (err) return err;
      l = Load(h, at);
      l.empty += g;
      l.end += g;
    }
    char* p = *h + at;
    std::memmove(p + a + d, p + a, size_t(l.end - d - a));
    l.empty -= d;
    Store(h, l);
  }
  if (movesItems) Shift(h, l, a, d);
  return 0;
}

int32_t Even(int32_t size) { return size < 1 ? size : (size + 1) & ~1; }

// --- held appends ------------------------------------------------------------------

// Appending item after item to a sorted-id list moves all its items' bytes
// for each new table entry, and walks the table to raise their offsets: a
// list of n labels costs n squared. Held back, the items are written in one
// pass that leaves the bytes the appends one by one would have left. That is
// exact only where each append grows the list by just what it adds: a top
// list of blocking factor 2 without free bytes, unlocked, without item 0
// (which would make it a sub-list). Any other list is written at once.
bool CanHold(Handle h) {
  L l;
  if (Enter(h, 0, &l) || l.bx() || l.unit() != 2 || l.empty != 0 || (l.flags & 1)) return false;
  if (HasItemZero(h, l)) return false;
  gHeld.last = l.count ? l.first : 0;
  return true;
}

// Holds a new item of the held block; false when it must be written at once.
bool HoldNewItem(Handle h, int16_t id, const void* source, int32_t length) {
  if (id < 1 || length < 1 || (*h)[5] & 1) return false;
  if (gHeld.ids.empty() && !CanHold(h)) return false;
  if (id <= gHeld.last) return false;
  const int32_t size = Even(length);
  const int32_t liveEnd = R32(*h) + 6 * int32_t(gHeld.ids.size()) + int32_t(gHeld.bytes.size());
  // An append that would fail on the list's size is made in place, so that
  // it fails as it would have.
  if (liveEnd + size + 6 >= kLiveLimit) return false;
  gHeld.ids.push_back(id);
  gHeld.starts.push_back(int32_t(gHeld.bytes.size()));
  const char* from = static_cast<const char*>(source);
  gHeld.bytes.insert(gHeld.bytes.end(), from, from + length);
  if (length & 1) gHeld.bytes.push_back(0);  // the pad byte of an odd length
  gHeld.last = id;
  return true;
}

// Writes the held items into their block and ends the hold, so that no
// block stays held past the call that needed it written: the table grows by
// the items' entries, the items' bytes move up past them, the held bytes
// follow.
int16_t FlushHeld() {
  Held held;
  std::swap(held, gHeld);
  if (held.ids.empty()) return 0;
  Handle h = held.h;
  if (!IsValidHdl(h)) return kListBadHandle;
  L l = Load(h, 0);
  const int32_t k = int32_t(held.ids.size());
  const int32_t S = int32_t(held.bytes.size());
  const int32_t oldLive = l.liveEnd();
  if (int16_t err = GrowBlock(h, l.end, 6 * k + S)) return err;
  char* p = *h;
  std::memmove(p + l.tableEnd() + 6 * k, p + l.tableEnd(), size_t(oldLive - l.tableEnd()));
  Shift(h, l, 0, 6 * k);
  const int32_t base = oldLive + 6 * k;
  for (int32_t j = 0; j < k; j++) {
    char* e = p + 16 + 6 * (int32_t(l.count) + j);
    W16(e, held.ids[size_t(j)]);
    W32(e + 2, base + held.starts[size_t(j)]);
  }
  std::memcpy(p + base, held.bytes.data(), size_t(S));
  l.count = uint16_t(l.count + k);
  l.first = held.last;
  l.end += 6 * k + S;
  Store(h, l);
  return 0;
}

// --- index-range lists -----------------------------------------------------------

// Trims absent entries from both ends of a BX table.
void CleanUpBX(Handle h, int32_t at) {
  L l = Load(h, at);
  int32_t lead = 0;
  while (lead < l.count && Off(h, l, lead) == 0) lead++;
  if (lead > 0) {
    SizeChange(h, at, 16, -4 * lead, true);  // shrinking cannot fail once entered
    l = Load(h, at);
    l.count = uint16_t(l.count - lead);
    l.first = l.count ? int16_t(l.first + lead) : 0;
    Store(h, l);
    Shift(h, l, 0, -4 * lead);
  }
  int32_t trail = 0;
  while (trail < l.count && Off(h, l, l.count - 1 - trail) == 0) trail++;
  if (trail > 0) {
    SizeChange(h, at, l.tableEnd() - 4 * trail, -4 * trail, true);
    l = Load(h, at);
    l.count = uint16_t(l.count - trail);
    if (!l.count) l.first = 0;
    Store(h, l);
    Shift(h, l, 0, -4 * trail);
  }
}

// Extends a BX table so that it covers id, with absent entries.
int16_t ExtendBX(Handle h, int32_t at, int16_t id) {
  L l = Load(h, at);
  if (l.count == 0) {
    if (int16_t err = SizeChange(h, at, 16, 4, true)) return err;
    l = Load(h, at);
    W32(EntryAt(h, l, 0), 0);
    l.count = 1;
    l.first = id;
    Store(h, l);
    return 0;
  }
  int32_t last = l.first + l.count - 1;
  if (id < l.first) {
    int32_t k = l.first - id;
    if (int16_t err = SizeChange(h, at, 16, 4 * k, true)) return err;
    l = Load(h, at);
    std::memset(*h + at + 16, 0, size_t(4 * k));
    l.count = uint16_t(l.count + k);
    l.first = id;
    Store(h, l);
    Shift(h, l, 0, 4 * k);
  } else if (id > last) {
    int32_t k = id - last;
    if (int16_t err = SizeChange(h, at, l.tableEnd(), 4 * k, true)) return err;
    l = Load(h, at);
    std::memset(*h + at + l.tableEnd(), 0, size_t(4 * k));
    l.count = uint16_t(l.count + k);
    Store(h, l);
    Shift(h, l, 0, 4 * k);
  }
  return 0;
}

int32_t NewBXOffset(Handle h, const L& head, int16_t id, int32_t size) {
  int32_t i, o, s;
  int16_t found = Find(h, head, id, &i, &o, &s);
  if (found == 0) return Fail(kListItemExists), 0;
  if (found != kListNoItem) return Fail(found), 0;
  // The table covers first..last; it must still fit its 16-bit count.
  int32_t lo = head.count ? (id < head.first ? id : head.first) : id;
  int32_t hi = head.count ? int32_t(head.first) + head.count - 1 : id;
  if (id > hi) hi = id;
  if (hi - lo + 1 > 65535) return Fail(kListBadID), 0;
  if (int16_t err = ExtendBX(h, head.at, id)) return Fail(err), 0;
  L l = Load(h, head.at);
  int32_t index = id - l.first;
  int32_t a = NextOff(h, l, index);
  if (int16_t err = SizeChange(h, l.at, a, size, false)) {
    CleanUpBX(h, l.at);
    return Fail(err), 0;
  }
  l = Load(h, l.at);
  SetOff(h, l, index, a);
  return a;
}

int16_t ClearBXItem(Handle h, const L& l, int32_t i, int32_t o, int32_t s) {
  if (int16_t err = SizeChange(h, l.at, o, -s, false)) return err;
  L now = Load(h, l.at);
  SetOff(h, now, i, 0);
  CleanUpBX(h, l.at);
  return 0;
}

int16_t DeleteBXItem(Handle h, const L& l, int16_t id) {
  if (id < 1) return kListBadID;
  int32_t i = int32_t(id) - l.first;
  if (i < 0 || i >= l.count) return kListNoItem;
  int32_t fi, o, s;
  int16_t found = Find(h, l, id, &fi, &o, &s);
  if (found && found != kListNoItem) return found;
  if (found == 0)
    if (int16_t err = SizeChange(h, l.at, o, -s, false)) return err;
  if (int16_t err = SizeChange(h, l.at, 16 + 4 * i, -4, true)) return err;
  L now = Load(h, l.at);
  now.count = uint16_t(now.count - 1);
  Store(h, now);
  Shift(h, now, 0, -4);
  CleanUpBX(h, l.at);
  return 0;
}

// --- sorted-id lists -------------------------------------------------------------

int32_t NewBSOffset(Handle h, const L& l, int16_t id, int32_t size) {
  int32_t i = LowerBound(h, l, id);
  if (i < l.count && IdAt(h, l, i) == id) return Fail(kListItemExists), 0;
  int32_t a = i < l.count ? Off(h, l, i) : l.liveEnd();
  if ((a & 1) || a < l.tableEnd() || a > l.liveEnd()) return Fail(Damaged(h)), 0;
  if (int16_t err = SizeChange(h, l.at, a, size, false)) return Fail(err), 0;
  if (int16_t err = SizeChange(h, l.at, 16 + 6 * i, 6, true)) {
    SizeChange(h, l.at, a, -size, false);
    return Fail(err), 0;
  }
  L now = Load(h, l.at);
  bool wasEmpty = now.count == 0;
  now.count = uint16_t(now.count + 1);
  if (wasEmpty || id > now.first) now.first = id;
  Store(h, now);
  Shift(h, now, 0, 6, i);
  W16(EntryAt(h, now, i), id);
  SetOff(h, now, i, a + 6);
  return a + 6;
}

int16_t ClearBSItem(Handle h, const L& l, int32_t i, int32_t o, int32_t s) {
  int16_t id = IdAt(h, l, i);
  if (int16_t err = SizeChange(h, l.at, o, -s, false)) return err;
  if (int16_t err = SizeChange(h, l.at, 16 + 6 * i, -6, true)) return err;
  L now = Load(h, l.at);
  now.count = uint16_t(now.count - 1);
  if (now.count == 0) now.first = 0;
  else if (id == now.first) now.first = i > 0 ? IdAt(h, now, i - 1) : 0;
  Store(h, now);
  Shift(h, now, 0, -6);
  return 0;
}

// --- shared helpers of the public calls ------------------------------------------

int32_t NewOffset(Handle h, const L& l, int16_t id, int32_t size) {
  size = Even(size);
  if (size < 1) return Fail(kListBadSize), 0;
  return l.bx() ? NewBXOffset(h, l, id, size) : NewBSOffset(h, l, id, size);
}

int16_t ResizeItem(Handle h, const L& l, int16_t id, int32_t size) {
  size = Even(size);
  if (size < 1) return kListBadSize;
  int32_t i, o, s;
  if (int16_t err = Find(h, l, id, &i, &o, &s)) return err;
  if (size > s) return SizeChange(h, l.at, o + s, size - s, false);
  if (size < s) return SizeChange(h, l.at, o + size, size - s, false);
  return 0;
}

// The heritage of a new sub-list under the list l: the ids from the top down.
int16_t HeritageFor(Handle h, const L& l, int16_t id, int16_t* ids, int* n) {
  if (l.at == 0) {
    ids[0] = id;
    *n = 1;
    return 0;
  }
  int32_t i, o, s;
  int16_t err = Find(h, l, 0, &i, &o, &s);
  if (err) return err == kListNoItem ? Damaged(h) : err;
  const char* rec = *h + l.at + o;
  int16_t count = s >= 2 ? R16(rec) : 0;
  if (count < 1 || count > kMaxDepth || s < (count + 1) * 2) return Damaged(h);
  if (count == kMaxDepth) return kListTooDeep;
  for (int k = 0; k < count; k++) ids[k] = R16(rec + 2 + 2 * k);
  ids[count] = id;
  *n = count + 1;
  return 0;
}

// --- the sanity check ------------------------------------------------------------

int16_t Sanity(Handle h, int32_t at, int32_t limit, bool recurse, int depth) {
  if (depth > kMaxDepth) return kListTooDeep;
  int32_t size = BlockSize(h);
  if (at < 0 || at > limit - 16 || limit > size) return kListEndBeyondBlock;
  L l = Load(h, at);
  if (l.end > limit - at || l.end < 0) return kListEndBeyondBlock;
  if (l.empty >= l.end) return kListEmptyNotBelowEnd;
  if (l.end & 1) return kListEndOdd;
  if ((l.empty & 1) || l.empty < 0) return kListEmptyOdd;
  if (l.type != kListSorted && l.type != kListRange) return kListTypeBad;
  auto sub = [&](int32_t i, int32_t o) -> int16_t {
    if (!recurse || IdAt(h, l, i) >= 0) return 0;
    int32_t next = NextOff(h, l, i);
    if (next < o || next > l.end) return l.bx() ? kBXOffsetBeyondEnd : kBSOffsetBeyondEnd;
    return Sanity(h, at + o, at + next, recurse, depth + 1);
  };
  if (l.bx()) {
    if (int32_t(l.count) * 4 + 16 > l.end) return kBXTableTooLong;
    if (l.count && int32_t(l.first) + l.count - 1 > 32767) return kBXLastIDTooHigh;
    int32_t prev = 0;
    for (int32_t i = 0; i < l.count; i++) {
      int32_t o = Off(h, l, i);
      if (o < 0) return kBXEntryNegative;
      if (o == 0) {
        if (i == 0 || i == l.count - 1) return kBXEndEntryAbsent;
        continue;
      }
      if (o < prev) return kBXOffsetsDecrease;
      if (o > l.end) return kBXOffsetBeyondEnd;
      if (o & 1) return kBXOffsetOdd;
      if (o < l.tableEnd()) return kBXOffsetInTable;
      prev = o;
      if (int16_t err = sub(i, o)) return err;
    }
    return 0;
  }
  if (int32_t(l.count) * 6 + 16 > l.end) return kBSTableTooLong;
  if (l.count == 0) return 0;
  int32_t prev = 0;
  int32_t prevId = -32768;
  for (int32_t i = 0; i < l.count; i++) {
    int32_t o = Off(h, l, i);
    int16_t id = IdAt(h, l, i);
    if (o < 1) return kBSOffsetBelowOne;
    if (o < prev) return kBSOffsetsDecrease;
    if (o > l.end) return kBSOffsetBeyondEnd;
    if (o & 1) return kBSOffsetOdd;
    if (id <= prevId) return kBSIDsNotIncreasing;
    if (id > l.first) return kBSIDAboveLast;
    if (o < l.tableEnd()) return kBSOffsetInTable;
    prev = o;
    prevId = id;
    if (int16_t err = sub(i, o)) return err;
    // The walk ends at the last id; entries behind it are not read.
    if (id == l.first) return 0;
  }
  return 0;
}

}  // namespace

// --- public calls ----------------------------------------------------------------

Handle NewListHandle(uint8_t type) {
  Handle h = NewZeroHandle(16);
  if (!h) return nullptr;
  L l{0, 16, type, 0, 2, 0, 0, 0};
  Store(h, l);
  return h;
}

int32_t GetItemOffset(Handle h, int32_t list, int16_t id) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  int32_t i, o, s;
  if (int16_t err = Find(h, l, id, &i, &o, &s)) return Fail(err), 0;
  return o;
}

int32_t GetItemSize(Handle h, int32_t list, int16_t id) {
  if (int32_t k = HeldIndex(h, list, id); k >= 0) return gHeld.Size(size_t(k));
  L l;
  if (int16_t err = EnterToRead(h, list, &l)) return Fail(err), 0;
  int32_t i, o, s;
  if (int16_t err = Find(h, l, id, &i, &o, &s)) return Fail(err), 0;
  return s;
}

int16_t SetItemSize(Handle h, int32_t list, int16_t id, int32_t size) {
  if (id < 0) return Fail(kListBadID);
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err);
  if (int16_t err = ResizeItem(h, l, id, size)) return Fail(err);
  return 0;
}

int32_t NewItemOffset(Handle h, int32_t list, int16_t id, int32_t size) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  return NewOffset(h, l, id, size);
}

int16_t GetListItem(Handle h, int32_t list, int16_t id, void* buffer, int32_t length) {
  const char* from;
  int32_t s;
  if (int32_t k = HeldIndex(h, list, id); k >= 0) {
    from = gHeld.bytes.data() + gHeld.starts[size_t(k)];
    s = gHeld.Size(size_t(k));
  } else {
    L l;
    if (int16_t err = EnterToRead(h, list, &l)) return Fail(err);
    int32_t i, o;
    if (int16_t err = Find(h, l, id, &i, &o, &s)) return Fail(err);
    from = *h + list + o;
  }
  if (length <= 0) return 0;
  int32_t n = s < length ? s : length;
  std::memcpy(buffer, from, size_t(n));
  if (n < length) std::memset(static_cast<char*>(buffer) + n, 0, size_t(length - n));
  return 0;
}

int16_t SetListItem(Handle h, int32_t list, int16_t id, const void* source, int32_t length) {
  if (id < 0) return Fail(kListBadID);
  if (!IsValidHdl(h)) return Fail(kListNoItem);
  if (list == 0 && gHeld.h == h) {
    if (HoldNewItem(h, id, source, length)) return 0;
    int32_t k = HeldIndex(h, list, id);
    if (k >= 0 && Even(length) == gHeld.Size(size_t(k))) {  // rewritten in place
      char* p = gHeld.bytes.data() + gHeld.starts[size_t(k)];
      std::memmove(p, source, size_t(length));
      if (length & 1) p[length] = 0;
      return 0;
    }
  }
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err);
  int32_t i, o, s;
  int16_t found = Find(h, l, id, &i, &o, &s);
  if (found == 0) {
    if (int16_t err = ResizeItem(h, l, id, length)) return Fail(err);
    o = GetItemOffset(h, list, id);
  } else if (found == kListNoItem) {
    o = NewOffset(h, l, id, length);
    if (!o) return ListError;
  } else {
    return Fail(found);
  }
  char* p = *h + list + o;
  std::memmove(p, source, size_t(length));
  if (length & 1) p[length] = 0;  // the pad byte of an odd length
  return 0;
}

Handle GetListItemHandle(Handle h, int32_t list, int16_t id) {
  int32_t s = GetItemSize(h, list, id);
  if (s <= 0) return nullptr;
  Handle copy = mem::NewHandle(s);
  if (!copy) return Fail(kListNoMemory), nullptr;
  GetListItem(h, list, id, *copy, s);
  return copy;
}

int16_t SetListItemHandle(Handle h, int32_t list, int16_t id, Handle data) {
  if (!IsValidHdl(data)) return Fail(kListBadHandle);
  int32_t n = mem::GetSize(data);
  // The data handle's bytes are copied first: growing the list may move
  // them when data and h are the same block.
  const mem::OwnedHandle copy(CloneHandle(data), &DeleteHandle);
  if (!copy) return Fail(kListNoMemory);
  return SetListItem(h, list, id, *copy.Get(), n);
}

int16_t ClearListItem(Handle h, int32_t list, int16_t id) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err);
  int32_t i, o, s;
  if (int16_t err = Find(h, l, id, &i, &o, &s)) return Fail(err);
  int16_t err = l.bx() ? ClearBXItem(h, l, i, o, s) : ClearBSItem(h, l, i, o, s);
  return err ? Fail(err) : 0;
}

int16_t DeleteListItem(Handle h, int32_t list, int16_t id) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err);
  if (!l.bx()) return Fail(kListNotForSorted);
  int16_t err = DeleteBXItem(h, l, id);
  return err ? Fail(err) : 0;
}

int16_t InsertListItem(Handle h, int32_t list, int16_t id, const void* source, int32_t length) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err);
  if (!l.bx()) return Fail(kListNotForSorted);
  if (id < 1) return Fail(kListBadID);
  int32_t size = Even(length);
  if (size < 1) return Fail(kListBadSize);
  int32_t i, o, s;
  int16_t found = Find(h, l, id, &i, &o, &s);
  if (found && found != kListNoItem) return Fail(found);
  if (found == kListNoItem) {  // outside the table or absent: a plain new item
    o = NewBXOffset(h, l, id, size);
    if (!o) return ListError;
  } else {  // InsertBXOffset: the item at id and all later ones move up one id
    if (l.first + l.count > 32767) return Fail(kListBadID);
    if (int16_t err = SizeChange(h, list, o, size, false)) return Fail(err);
    if (int16_t err = SizeChange(h, list, 16 + 4 * i, 4, true)) {
      SizeChange(h, list, o, -size, false);
      return Fail(err);
    }
    L now = Load(h, list);
    now.count = uint16_t(now.count + 1);
    Store(h, now);
    Shift(h, now, 0, 4, i);
    o += 4;
    SetOff(h, now, i, o);
  }
  char* p = *h + list + o;
  std::memmove(p, source, size_t(length));
  if (length & 1) p[length] = 0;
  return 0;
}

int32_t GetNextOffset(Handle h, int32_t list, int16_t* id) {
  if (!h) return 0;
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  int32_t i;
  if (l.bx()) {
    i = *id < l.first ? 0 : int32_t(*id) - l.first + 1;
    while (i < l.count && (Off(h, l, i) == 0 || IdAt(h, l, i) == 0)) i++;
  } else {
    if (l.count == 0 || *id >= l.first) return Fail(kListNoItem), 0;
    i = *id < IdAt(h, l, 0) ? 0 : LowerBound(h, l, int16_t(*id + 1));
    while (i < l.count && IdAt(h, l, i) == 0) i++;
  }
  if (i >= l.count) return Fail(kListNoItem), 0;
  int16_t found = IdAt(h, l, i);
  int32_t fi, o, s;
  if (int16_t err = Find(h, l, found, &fi, &o, &s)) return Fail(err), 0;
  *id = found;
  return o;
}

int32_t GetNthOffset(Handle h, int32_t list, int16_t n, int16_t* id) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  if (l.bx()) return Fail(kListNotForRange), 0;
  if (n < 1 || l.count == 0 || l.first < 1) return Fail(kListNoItem), 0;
  int32_t i = LowerBound(h, l, 1) + n - 1;
  if (i >= l.count) return Fail(kListNoItem), 0;
  int16_t found = IdAt(h, l, i);
  int32_t fi, o, s;
  if (int16_t err = Find(h, l, found, &fi, &o, &s)) return Fail(err), 0;
  *id = found;
  return o;
}

int32_t NewListItem(Handle h, int32_t list, uint8_t type, int16_t id) {
  if (id >= 0) return Fail(kListBadID), 0;
  if (type != kListSorted && type != kListRange) return Fail(kListBadType), 0;
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  int16_t ids[kMaxDepth];
  int n = 0;
  if (int16_t err = HeritageFor(h, l, id, ids, &n)) return Fail(err), 0;
  int32_t tableEnd = type == kListRange ? 20 : 22;
  int32_t size = (n + 1) * 2 + tableEnd;
  int32_t o = NewOffset(h, l, id, size);
  if (!o) return 0;
  L sub{list + o, size, type, 0, 2, 1, 0, 0};
  Store(h, sub);
  char* p = *h + sub.at;
  if (type == kListRange) {
    W32(p + 16, 20);
  } else {
    W16(p + 16, 0);
    W32(p + 18, 22);
  }
  W16(p + tableEnd, int16_t(n));
  for (int k = 0; k < n; k++) W16(p + tableEnd + 2 + 2 * k, ids[k]);
  return o;
}

uint8_t GetListType(Handle h, int32_t list, int16_t id) {
  if (id > 0) return 0;
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  if (id == 0) return l.type;
  int32_t i, o, s;
  if (Find(h, l, id, &i, &o, &s) || s < 16) return 0;
  return uint8_t((*h)[list + o + 4]);
}

uint16_t GetListCount(Handle h, int32_t list) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  return l.count;
}

int16_t GetLastID(Handle h, int32_t list) {
  ListError = 0;
  if (list == 0 && gHeld.h == h && !gHeld.ids.empty()) return gHeld.last;
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  if (!l.bx()) return l.first;
  int32_t last = int32_t(l.first) + l.count - 1;
  return l.count == 0 || last < 0 ? 0 : int16_t(last);
}

void SetListBlockingFactor(Handle h, int32_t list, int32_t factor) {
  L l;
  if (int16_t err = Enter(h, list, &l)) {
    Fail(err);
    return;
  }
  if (factor < 2) factor = 2;
  if (factor > 65534) factor = 65534;
  l.blocking = uint16_t((factor + 1) & ~1);
  Store(h, l);
}

int32_t CompactList(Handle, int32_t, int16_t) {
  ListError = 0;
  return 0;
}

Ptr GetListItemPtr(Handle h, int32_t list, int16_t id, int32_t minimum, int32_t* size) {
  if (size) *size = 0;
  if (int32_t k = HeldIndex(h, list, id); k >= 0) {
    int32_t s = gHeld.Size(size_t(k));
    if (size) *size = s;
    return s < minimum ? nullptr : gHeld.bytes.data() + gHeld.starts[size_t(k)];
  }
  L l;
  if (int16_t err = EnterToRead(h, list, &l)) return Fail(err), nullptr;
  int32_t i, o, s;
  if (int16_t err = Find(h, l, id, &i, &o, &s)) return Fail(err), nullptr;
  if (size) *size = s;
  if (s < minimum) return nullptr;
  return *h + list + o;
}

int16_t BSearchList(Handle h, int32_t list, ListCompareProc compare, const void* key) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), 0;
  if (!l.bx()) return Fail(kListNotForSorted), 0;
  int32_t last = int32_t(l.first) + l.count - 1;
  int32_t low = l.first < 1 ? 1 : l.first;
  if (l.count == 0 || last < low) return 0;
  int32_t high = last;
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    int32_t i, o, s;
    if (int16_t err = Find(h, l, int16_t(middle), &i, &o, &s)) return Fail(err), 0;
    int16_t order = compare(key, *h + list + o);
    if (order < 0) high = middle - 1;
    else if (order > 0) low = middle + 1;
    else return int16_t(middle);
  }
  return int16_t(-low);
}

Handle MakeSparseList(Handle h, int32_t list) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err), nullptr;
  int16_t last = GetLastID(h, list);
  if (last < 1) return nullptr;
  Handle map = NewZeroHandle(int32_t(last) * 2);
  if (!map) return Fail(kListNoMemory), nullptr;
  int16_t position = 0;
  for (int32_t i = 0; i < l.count; i++) {
    int16_t id = IdAt(h, l, i);
    if (id < 1 || id > last || (l.bx() && Off(h, l, i) == 0)) continue;
    position++;
    W16(*map + 2 * (id - 1), position);
  }
  return map;
}

int16_t SquashTerminalIDs(Handle h, int32_t list) {
  L l;
  if (int16_t err = Enter(h, list, &l)) return Fail(err);
  if (l.bx()) return Fail(kListNotForRange);
  int16_t next = 0;
  for (int32_t i = 0; i < l.count; i++) {
    if (IdAt(h, l, i) < 1) continue;
    W16(EntryAt(h, l, i), ++next);
  }
  if (next > 0) l.first = next;
  Store(h, l);
  return 0;
}

Handle SquashSparseList(Handle h, int32_t list) {
  mem::OwnedHandle map(MakeSparseList(h, list), &DeleteHandle);
  if (!map || SquashTerminalIDs(h, list) != 0) return nullptr;
  return map.Release();
}

void HoldListAppends(Handle h) {
  if (gHeld.h == h) return;
  FlushListAppends();
  gHeld.h = h;
}

int16_t FlushListAppends() { return FlushHeld(); }

int16_t ListSanity(Handle h, int32_t list, bool recurse) {
  if (gHeld.h == h && !gHeld.ids.empty())
    if (int16_t err = FlushHeld()) return err;
  if (!IsValidHdl(h)) return kListBadHandle;
  return Sanity(h, list, BlockSize(h), recurse, 0);
}
