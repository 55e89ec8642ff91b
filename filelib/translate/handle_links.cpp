// Phase 2 of the handle links: opening both sides of a link, translating
// the content, finishing both sides.
#include "filelib/translate/handle_links.h"

#include <exception>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/core/memory.h"
#include "filelib/files/file_blocks.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/translator.h"

namespace QPIO {

QPStream& operator>>(QPStream& s, HandleLink& link) {
  s.ReadBlock(&link.handle.ref, 4);
  return s;
}

QPStream& operator<<(QPStream& s, const HandleLink& link) {
  int32_t err = s.WriteLinkedHandle(link.destinationLink, link.handle);
  if (err) LException::Throw(err);
  return s;
}

QPStream& operator<<(QPStream& s, const BlindLinkHandle& link) {
  int32_t err = s.WriteLinkedHandle(link.destinationLink, link.copied_ ? link.handle : Handle(nullptr));
  if (err) LException::Throw(err);
  return s;
}

namespace {

[[noreturn]] void ThrowMemoryError() {
  OSErr err = mem::LastError();
  LException::Throw(err ? int32_t(err) : int32_t(kMemFullErr));
}

// A memory destination's slot still holds the placeholder written in
// phase 1 when the content never reached it: make it null.
void ClearSlot(QPStream& dst, const LinkInfo& link) {
  QPHandleStream* memory = dynamic_cast<QPHandleStream*>(&dst);
  if (memory && link.IsMarkValid()) memory->PutEmbeddedHandleAtMark(Handle(nullptr), link.GetMark());
}

// The two sides of one link, finished exactly once each. Finish() finishes
// them on the way out of a translation that went well; when a failure
// leaves the link instead, the sides finish what was opened as they go,
// quietly, so that no sub-stream, handle or open block is left behind and
// the first failure is the one reported.
struct LinkSides {
  HandleLink& link;
  QPStream& src;
  QPStream& dst;
  TranslationData& td;
  int16_t blockType;
  QPStream* srcSub = nullptr;
  QPStream* dstSub = nullptr;
  bool srcOpen = false;
  bool dstOpen = false;
  bool dstOpened = false;
  BlockInfo block;
  const int failuresBefore = std::uncaught_exceptions();

  LinkSides(HandleLink& l, QPStream& s, QPStream& d, TranslationData& t, int16_t type)
      : link(l), src(s), dst(d), td(t), blockType(type) {}
  LinkSides(const LinkSides&) = delete;
  LinkSides& operator=(const LinkSides&) = delete;
  ~LinkSides() {
    if (std::uncaught_exceptions() <= failuresBefore) return;
    Quietly([this] { FinishSource(); });
    Quietly([this] {
      if (dstOpen) FinishDestination();
      else if (!dstOpened) ClearSlot(dst, link.destinationLink);
    });
  }

  void OpenSource() {
    srcSub = src.CreateReadStreamForHandle(link.handle, link.sourceLink, block, blockType, td);
    srcOpen = true;
  }
  void OpenDestination() {
    dstSub = dst.CreateWriteStreamForHandle(link.handle, link.destinationLink, blockType, td);
    dstOpen = dstOpened = true;
  }
  bool CanTranslate() const { return srcSub && dstSub && block.GetBlockSize() != 0; }

  void Finish() {
    FinishSource();
    FinishDestination();
  }

 private:
  void FinishSource() {
    if (!srcOpen) return;
    srcOpen = false;
    src.Finalize(srcSub, link.sourceLink, blockType, td);
  }
  void FinishDestination() {
    if (!dstOpen) return;
    dstOpen = false;
    dst.Finalize(dstSub, link.destinationLink, blockType, td);
  }
};

// A new empty handle for a probe to open a block on.
mem::OwnedHandle NewProbeHandle() {
  mem::OwnedHandle h = QPIOOwnedHandle(QPIONewHandle(0));
  if (!h) ThrowMemoryError();
  return h;
}

// The slot said absent, but the writer may still have left an empty block
// of this link's type here: consume it; anything else stays for the next
// reader.
void ProbeAbsentBlock(HandleLink& link, QPStream& src, TranslationData& td, int16_t blockType, bool absorb) {
  const int32_t pos = src.GetMarker();
  const bool firstBlockSeen = FileBlockClass::IsFirstBlockProcessed();
  const mem::OwnedHandle temp = NewProbeHandle();
  BlockInfo block;
  bool opened = false;
  try {
    QPStream* sub = src.CreateReadStreamForHandle(temp.Get(), link.sourceLink, block, blockType, td);
    opened = true;
    src.Finalize(sub, link.sourceLink, blockType, td);
  } catch (const LException&) {
    if (!absorb) throw;
  }
  const int32_t size = block.GetBlockSize();
  if (opened && block.GetBlockIsValid() && size < 1 && size != -1) return;
  src.SetMarker(pos, kFromStart);
  if (!firstBlockSeen) FileBlockClass::ResetFirstBlockProcessed();
}

}  // namespace

void TranslateLinkedRecord(HandleLink& link, QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType,
                           LinkContentProc translate) {
  if (link.handle) {
    // Made before the sides, so that it drops the handle after they are finished.
    FinishGuard dropHandle([&] { link.handle = nullptr; });
    LinkSides sides(link, src, dst, td, blockType);
    sides.OpenSource();
    sides.OpenDestination();
    if (sides.CanTranslate()) translate(*sides.srcSub, *sides.dstSub, td);
    dropHandle.Dismiss();
    sides.Finish();
    return;
  }
  if (src.IsFileBased()) ProbeAbsentBlock(link, src, td, blockType, true);
}

void TranslateLinkedList(HandleLink& link, QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType,
                         LinkContentProc translateList) {
  if (link.handle) {
    LinkSides sides(link, src, dst, td, blockType);
    sides.OpenSource();
    sides.OpenDestination();
    const int32_t size = sides.block.GetBlockSize();
    td.listBlockSize = size;
    if (sides.CanTranslate()) {
      const int32_t pos = sides.srcSub->GetMarker();
      translateList(*sides.srcSub, *sides.dstSub, td);
      if (size != -1) {
        // Skip whatever the list left unread of its block.
        const int32_t rest = size - (sides.srcSub->GetMarker() - pos);
        if (rest >= 1) sides.srcSub->SetMarker(rest, kFromMark);
      }
    }
    sides.Finish();
    return;
  }
  if (src.IsFileBased()) ProbeAbsentBlock(link, src, td, blockType, false);
}

void BlindLinkHandle::TranslateHandle(QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType) {
  if (!handle) {
    if (!src.IsFileBased()) return;
    const int32_t pos = src.GetMarker();
    const mem::OwnedHandle temp = NewProbeHandle();
    BlockInfo block;
    QPStream* sub = src.CreateReadStreamForHandle(temp.Get(), sourceLink, block, blockType, td);
    if (block.GetBlockSize() > 0) sub->SetMarker(block.GetBlockSize(), kFromMark);  // bounded by the stream
    src.Finalize(sub, sourceLink, blockType, td);
    if (!block.GetBlockIsValid()) src.SetMarker(pos, kFromStart);
    return;
  }
  const int32_t pos = src.GetMarker();
  LinkSides sides(*this, src, dst, td, blockType);
  sides.OpenSource();
  if (!sides.block.GetBlockIsValid()) {
    // A block of another type: left in place, nothing copied.
    if (sides.srcSub != &src) sides.Finish();
    else sides.srcOpen = false;
    src.SetMarker(pos, kFromStart);
    return;
  }
  sides.OpenDestination();
  const int32_t size = sides.block.GetBlockSize();
  if (size < 0 || !sides.srcSub || !sides.dstSub ||
      int64_t(size) > int64_t(sides.srcSub->GetLength()) - sides.srcSub->GetMarker())
    LException::Throw(kErrBadStoredSize);
  if (size > 0) {
    Ptr buffer = QPIONewPtrClear(size);
    if (!buffer) ThrowMemoryError();
    FinishGuard freeBuffer([&] { QPIODisposePtr(buffer); });
    sides.srcSub->ReadBlock(buffer, size);
    sides.dstSub->WriteBlock(buffer, size);
    freeBuffer.Done();
  }
  sides.Finish();
  copied_ = true;
}

}  // namespace QPIO
