// The section walk of the sequencers.
#include "filelib/entry/sequencer_sections.h"

#include <algorithm>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

bool IsKnownTag(int32_t id) { return id >= kTagNotebook && id <= kTagCountWritten; }

// Whether a known id is missing from the list. Every writer lists them
// all, so then a section of an unknown id stands where a known one should,
// its id damaged, and passing it over would lose that section's data.
bool KnownTagMissing(const std::vector<QPTagItem>& items, size_t count) {
  bool seen[kTagCountWritten + 1] = {};
  for (size_t i = 0; i < count; i++)
    if (IsKnownTag(items[i].id)) seen[items[i].id] = true;
  return !std::all_of(seen + kTagNotebook, seen + kTagCountWritten + 1, [](bool s) { return s; });
}

}  // namespace

void ReadTagSections(QPStream& src, const std::vector<QPTagItem>& items, const TagSectionProc& handle) {
  const int16_t count = int16_t(items.size() > size_t(kMaxTagCount) ? kMaxTagCount : items.size());
  const bool knownMissing = KnownTagMissing(items, size_t(count));
  for (int16_t i = 0; i < count; i++) {
    const QPTagItem& item = items[size_t(i)];
    const int32_t start = src.GetMarker();
    handle(item);
    const int32_t end = src.GetMarker();
    const uint32_t used = uint32_t(end - start);
    // A section of an id no reader knows (one a newer writer added) is
    // passed over whole, so that the next entry reads its own bytes.
    const bool unknown = !IsKnownTag(item.id);
    if (used == 0 && !(unknown && item.size != 0)) continue;
    if (unknown && used == 0 && knownMissing)
      LException::Throw(kErrUnknownSection, "Section of an unknown kind where a known one belongs");
    if (used == item.size) continue;
    if (used > item.size) LException::Throw(kErrStreamPosition, "Error reading file");
    // The rest of a section that ends beyond the stream is a damaged file.
    const uint32_t rest = item.size - used;
    if (int64_t(rest) > int64_t(src.GetLength()) - end) LException::Throw(kErrBadStoredSize);
    src.SetMarker(int32_t(rest), kFromMark);
  }
}

void WriteTagSections(QPStream& dst, std::vector<QPTagItem>& items, const TagSectionProc& write) {
  for (int16_t i = 0; i < int16_t(items.size() > size_t(kMaxTagCount) ? kMaxTagCount : items.size()); i++) {
    QPTagItem& item = items[size_t(i)];
    const int32_t start = dst.GetMarker();
    write(item);
    const int32_t end = dst.GetMarker();
    item.offset = uint32_t(start);
    item.size = uint32_t(end - start);
  }
}

void ReadCommonTagList(QPStream& src, std::vector<QPTagItem>& items) {
  int32_t count = 0;
  int32_t reserved = 0;
  src >> count >> reserved;
  const int32_t n = CheckedTagCount(src, count);
  for (int32_t i = 0; i < n; i++) {
    QPTagItem item;
    src >> item.id >> item.offset >> item.size;
    items.push_back(item);
  }
}

namespace {

void CheckSectionFits(QPStream& src, const QPTagItem& item) {
  const int64_t remaining = int64_t(src.GetLength()) - src.GetMarker();
  if (int64_t(item.size) > remaining) LException::Throw(kReadErr);
}

}  // namespace

void SkipSection(QPStream& src, const QPTagItem& item) {
  CheckSectionFits(src, item);
  if (item.size) src.SetMarker(int32_t(item.size), kFromMark);
}

void ReadSectionIntoTemporaryHandle(QPStream& src, const QPTagItem& item) {
  CheckSectionFits(src, item);
  if (item.size == 0) return;
  const mem::OwnedHandle h = QPIOOwnedHandle(QPIONewHandle(int32_t(item.size)));
  if (!h) {
    if (item.size) src.SetMarker(int32_t(item.size), kFromMark);
    return;
  }
  mem::Lock(h.Get());
  src.ReadBlock(*h.Get(), int32_t(item.size));
  mem::Unlock(h.Get());
}

}  // namespace QPIO
