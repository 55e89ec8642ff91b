// Phase 2 of the handle links: opening both sides of a link, translating
// the content, finishing both sides.
#include "filelib/translate/handle_links.h"

#include "filelib/core/errors.h"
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

// The two sides of one link, finished exactly once each.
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

  LinkSides(HandleLink& l, QPStream& s, QPStream& d, TranslationData& t, int16_t type)
      : link(l), src(s), dst(d), td(t), blockType(type) {}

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
    try {
      if (srcOpen) {
        srcOpen = false;
        src.Finalize(srcSub, link.sourceLink, blockType, td);
      }
    } catch (...) {
      FinishAfterFailure();
      throw;
    }
    if (dstOpen) {
      dstOpen = false;
      dst.Finalize(dstSub, link.destinationLink, blockType, td);
    }
  }

  // After a failure: finish what was opened, so that no sub-stream, handle
  // or open block is left behind; the first failure is the one reported.
  void FinishAfterFailure() noexcept {
    try {
      if (srcOpen) {
        srcOpen = false;
        src.Finalize(srcSub, link.sourceLink, blockType, td);
      }
    } catch (...) {
    }
    try {
      if (dstOpen) {
        dstOpen = false;
        dst.Finalize(dstSub, link.destinationLink, blockType, td);
      } else if (!dstOpened) {
        ClearSlot(dst, link.destinationLink);
      }
    } catch (...) {
    }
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
    LinkSides sides(link, src, dst, td, blockType);
    try {
      sides.OpenSource();
      sides.OpenDestination();
      if (sides.CanTranslate()) translate(*sides.srcSub, *sides.dstSub, td);
    } catch (...) {
      sides.FinishAfterFailure();
      link.handle = nullptr;
      throw;
    }
    sides.Finish();
    return;
  }
  if (src.IsFileBased()) ProbeAbsentBlock(link, src, td, blockType, true);
}

void TranslateLinkedList(HandleLink& link, QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType,
                         LinkContentProc translateList) {
  if (link.handle) {
    LinkSides sides(link, src, dst, td, blockType);
    try {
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
    } catch (...) {
      sides.FinishAfterFailure();
      throw;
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
  LinkSides sides(*this, src, dst, td, blockType);
  const int32_t pos = src.GetMarker();
  try {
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
      try {
        sides.srcSub->ReadBlock(buffer, size);
        sides.dstSub->WriteBlock(buffer, size);
      } catch (...) {
        QPIODisposePtr(buffer);
        throw;
      }
      QPIODisposePtr(buffer);
    }
  } catch (...) {
    sides.FinishAfterFailure();
    throw;
  }
  sides.Finish();
  copied_ = true;
}

}  // namespace QPIO
