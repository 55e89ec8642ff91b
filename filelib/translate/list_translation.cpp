// The list walk: heads, entry tables, items, sub-lists and heritage records.
#include "filelib/translate/list_translation.h"

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

// --- list head --------------------------------------------------------------------

QPStream& operator>>(QPStream& s, tListHead& head) {
  s.BeginStructIO(4);
  s >> head.endOffset >> head.listType >> head.listFlag >> head.blockingFactor >> head.itemCount >>
      head.firstItemId >> head.emptyBytes;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const tListHead& head) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << head.endOffset << head.listType << head.listFlag << head.blockingFactor << head.itemCount
    << head.firstItemId << head.emptyBytes;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const tListHead::tListHeadStruct& head) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << head.endOffset << head.listType << head.listFlag << head.blockingFactor << head.itemCount
    << head.firstItemId << head.emptyBytes;
  s.EndStructIO();
  return s;
}

namespace {

struct Walk {
  QPStream& src;
  QPStream& dst;
  ListAdapter& adapter;
  bool linkList;
  TranslationData& td;
  std::vector<int16_t> path;
};

void TranslateList(Walk& w, int16_t level);

// The source size of entry index's item: up to the next used entry, or for
// the last entry up to the data end. The common walk never lets it reach
// past the data end.
template <class E>
int32_t GetItemSize(const LinkValueArray<E>& entries, int32_t index, int32_t count, int32_t dataEnd,
                    bool linkList) {
  const int32_t offset = entries[index].offset;
  if (index == count - 1) return dataEnd - offset;
  for (int32_t j = index + 1; j < count; j++) {
    if (entries[j].offset == 0) continue;
    int32_t size = entries[j].offset - offset;
    if (!linkList && size > dataEnd - offset) size = dataEnd - offset;
    return size;
  }
  return 0;
}

// Reads exactly level ids whatever the stored count says, and writes the
// record rebuilt from the walk's path; parent becomes the outermost
// sub-list's id made positive.
void TranslateHeritage(Walk& w, int16_t& parent, int16_t level) {
  int16_t count = 0;
  int16_t ids[kMaxListDepth] = {};
  w.src.BeginStructIO(2);
  w.src >> count;
  w.src.BeginArrayIO(2);
  for (int16_t k = 0; k < level; k++) w.src >> ids[k];
  w.src.EndArrayIO();
  w.src.EndStructIO();
  count = level;
  for (int16_t k = 0; k < kMaxListDepth; k++) ids[k] = k < level ? w.path[size_t(k)] : int16_t(0);
  parent = int16_t(ids[0] < 0 ? -int32_t(ids[0]) : ids[0]);
  if (!w.dst.DataOutput()) return;
  w.dst.BeginStructIO(2);
  w.dst << count;
  w.dst.BeginArrayIO(2);
  for (int16_t k = 0; k < level; k++) w.dst << ids[k];
  w.dst.EndArrayIO();
  w.dst.EndStructIO();
}

template <class E>
void TranslateGeneric(Walk& w, LinkValueArray<E>& entries, int16_t level) {
  QPStream& src = w.src;
  QPStream& dst = w.dst;
  const int32_t srcStart = src.GetMarker();
  const int32_t dstStart = dst.GetMarker();

  tListHead head;
  src >> head;
  dst << head;
  if (head.listType != 1 && head.listType != 2) LException::Throw(kErrBadListType);
  const int32_t endOffset = head.GetEndOffset();
  const int32_t emptyBytes = head.GetEmptyBytes();
  // The list must lie inside what remains of the source, and its empty
  // bytes inside the list.
  if (endOffset < head.GetSizeof() || int64_t(srcStart) + endOffset > src.GetLength() || emptyBytes < 0 ||
      emptyBytes > endOffset - head.GetSizeof())
    LException::Throw(kErrBadStoredSize);
  // The entry table must end inside the list: an item count that claims
  // more entries than the list holds would read the following data as
  // offsets. The source is left at the list's end.
  const int64_t tableEnd =
      head.GetSizeof() +
      int64_t(entries.size()) * StreamUtils::GetSizeForAlignment(E(), src.GetTranslationParams(), src.GetVPRInfo());
  if (tableEnd > endOffset) {
    src.SetMarker(srcStart + endOffset, kFromStart);
    LException::Throw(kErrBadStoredSize, "list entry table reaches past the list's end");
  }

  src >> entries;
  dst << entries;

  const int32_t count = entries.size();
  const int32_t dataEnd = endOffset - emptyBytes;
  int32_t limit = dataEnd;
  for (int32_t i = count - 1; i >= 0; i--)
    if (entries[i].offset != 0) {
      limit = entries[i].offset;
      break;
    }

  int16_t parent = -1;
  for (int32_t i = 0; i < count; i++) {
    E& entry = entries[i];
    if (!w.linkList) {
      if (entry.offset == 0) continue;
      if (entry.offset > limit || entry.offset > endOffset) {
        // Entries out of order end the walk; none of the rest may point
        // into the destination list.
        for (int32_t j = i; j < count; j++) entries[j].offset = 0;
        break;
      }
    } else {
      if (entry.offset == 0) LException::Throw(kErrBadListType);
      const int32_t consumed = src.GetMarker() - srcStart;
      if (consumed > entry.offset) LException::Throw(kErrBadListType);
      if (consumed < entry.offset) src.SetMarker(entry.offset - consumed, kFromMark);
    }
    const int32_t size = GetItemSize(entries, i, count, dataEnd, w.linkList);
    if (size < 0 || int64_t(src.GetMarker()) + size > int64_t(srcStart) + endOffset)
      LException::Throw(kErrBadStoredSize);
    const int16_t id = GetItemID(entry);
    if (level == 0) parent = id;
    w.path.push_back(id);
    if ((dst.GetMarker() - dstStart) & 1) dst.WritePadBytes(1);
    entry.offset = dst.GetMarker() - dstStart;
    if (id < 0) {
      TranslateList(w, int16_t(level + 1));
    } else if (id > 0 || level == 0) {
      const int32_t before = src.GetMarker();
      w.adapter.Translate(src, dst, size, id, parent, level, w.td);
      if (w.linkList) {
        const int32_t used = src.GetMarker() - before;
        if (used != size && int64_t(used) != int64_t(size) * count) LException::Throw(kErrBadStoredSize);
      }
    } else {
      TranslateHeritage(w, parent, level);
    }
    w.path.pop_back();
  }

  if (!w.linkList && emptyBytes > 0) src.SetMarker(emptyBytes, kFromMark);
  entries.RewriteValues();
  int32_t pad = 0;
  if ((dst.GetMarker() - dstStart) & 1) {
    dst.WritePadBytes(1);
    pad = 1;
  }
  const int32_t consumed = src.GetMarker() - srcStart;
  if (endOffset > consumed) src.SetMarker(endOffset - consumed, kFromMark);
  if (dst.DataOutput()) {
    head.WriteNewEndOffsetNativeToDest(dst.GetMarker() - dstStart, dst.GetEndian());
    head.WriteNewEmptyBytesNativeToDest(w.linkList ? 0 : pad, dst.GetEndian());
  }
}

void RunWalk(Walk& w, const tListHead& head, int16_t level) {
  if (head.GetListType() == 1) {
    LinkValueArray<tListEntry> entries(head.GetItemCount());
    TranslateGeneric(w, entries, level);
  } else if (head.GetListType() == 2 || w.linkList) {
    LinkValueArray<tIndexEntry> entries(head.GetItemCount());
    for (int32_t i = 0; i < entries.size(); i++) entries[i].itemId = head.GetFirstItemID() + i;
    TranslateGeneric(w, entries, level);
  }
  // Any other type in the common walk: nothing is read or written.
}

void TranslateList(Walk& w, int16_t level) {
  if (level > kMaxListDepth) LException::Throw(kErrBadListType);
  const int32_t start = w.src.GetMarker();
  tListHead head;
  if (!w.linkList) {
    w.src >> head;
    w.src.SetMarker(start, kFromStart);
    RunWalk(w, head, level);
    return;
  }
  // A link list written in the other byte order shows an absurd end offset.
  const TranslationParams kept = w.src.GetTranslationParams();
  w.src >> head;
  w.src.SetMarker(start, kFromStart);
  if (head.GetEndOffset() > kLinkListEndLimit) {
    TranslationParams switched = kept;
    switched.SetEndian(kept.GetEndian() == kLittleEndian ? kBigEndian : kLittleEndian);
    w.src.SetTranslationParams(switched);
    w.src >> head;
    w.src.SetMarker(start, kFromStart);
  }
  FinishGuard restore([&] { w.src.SetTranslationParams(kept); });
  RunWalk(w, head, level);
  restore.Done();
}

}  // namespace

void TranslateListWithAdapter(QPStream& src, QPStream& dst, ListAdapter& adapter, bool linkList,
                              TranslationData& td) {
  Walk w{src, dst, adapter, linkList, td, {}};
  TranslateList(w, 0);
  adapter.TranslateHandles(src, dst, td);
}

}  // namespace QPIO
