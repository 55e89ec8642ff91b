// The section walk of the sequencers.
#include "filelib/entry/sequencer_sections.h"

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/streams/stream.h"

namespace QPIO {

void ReadTagSections(QPStream& src, const std::vector<QPTagItem>& items, const TagSectionProc& handle) {
  for (int16_t i = 0; i < int16_t(items.size() > size_t(kMaxTagCount) ? kMaxTagCount : items.size()); i++) {
    const QPTagItem& item = items[size_t(i)];
    const int32_t start = src.GetMarker();
    handle(item);
    const int32_t end = src.GetMarker();
    const uint32_t used = uint32_t(end - start);
    // A section no reader knows cannot be placed: passed over, the record
    // that links it would keep a link without its data, and reading the
    // next entry from here would take these bytes for its own.
    if (used == 0 && item.size != 0 && (item.id < kTagNotebook || item.id > kTagCountWritten))
      LException::Throw(kErrUnknownSection, "Section of an unknown kind");
    if (used == 0 || used == item.size) continue;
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
