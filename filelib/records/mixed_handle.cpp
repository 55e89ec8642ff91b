// Mixed handles: the slot operators and the second-phase walk.
#include "filelib/records/mixed_handle.h"

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"

namespace QPIO {

QPStream& operator>>(QPStream& s, MixedHandleLink& link) {
  s.ReadBlock(&link.handle.ref, 4);
  return s;
}

QPStream& operator<<(QPStream& s, const MixedHandleLink& link) {
  if (!s.DataOutput()) return s;
  int32_t err = s.WriteLinkedHandle(link.destinationLink, link.handle);
  if (err) LException::Throw(err);
  return s;
}

void MixedHandleLink::TranslateContent(MixedHandleContent& content, QPStream& source, QPStream& destination,
                                       TranslationData& context) {
  if (handle) {
    int16_t blockType = -1;
    BlockInfo block;
    QPStream* subSource = source.CreateReadStreamForHandle(handle, sourceLink, block, blockType, context);
    QPStream* subDestination = nullptr;
    try {
      subDestination = destination.CreateWriteStreamForHandle(handle, destinationLink, blockType, context);
      if (block.GetBlockSize() != 0) content.TranslateHandle(block, *subSource, *subDestination, context, blockType);
    } catch (...) {
      // Hand both sub-streams back so neither leaks; the failure is the
      // caller's to report.
      try {
        source.Finalize(subSource, sourceLink, -1, context);
        if (subDestination) destination.Finalize(subDestination, destinationLink, -2, context);
      } catch (...) {
      }
      throw;
    }
    source.Finalize(subSource, sourceLink, blockType, context);
    destination.Finalize(subDestination, destinationLink, blockType, context);
    return;
  }
  if (!source.IsFileBased()) return;

  // No handle in the record: the writer may still have left an empty block.
  const int32_t mark = source.GetMarker();
  const mem::OwnedHandle probe = QPIOOwnedHandle(QPIONewHandle(0));
  if (!probe) LException::Throw(mem::LastError());
  BlockInfo block;
  try {
    QPStream* sub = source.CreateReadStreamForHandle(probe.Get(), sourceLink, block, -1, context);
    source.Finalize(sub, sourceLink, -1, context);
  } catch (...) {
    source.SetMarker(mark, kFromStart);
    throw;
  }
  if (!(block.GetBlockIsValid() && block.GetBlockSize() <= 0)) source.SetMarker(mark, kFromStart);
}

}  // namespace QPIO
