// Mixed handles: the slot operators and the second-phase walk.
#include "filelib/records/mixed_handle.h"

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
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
    // After a failure both sub-streams go back to their parents so neither
    // leaks; the failure is the caller's to report.
    FinishGuard afterFailure([&] {
      source.Finalize(subSource, sourceLink, -1, context);
      if (subDestination) destination.Finalize(subDestination, destinationLink, -2, context);
    });
    subDestination = destination.CreateWriteStreamForHandle(handle, destinationLink, blockType, context);
    if (block.GetBlockSize() != 0) content.TranslateHandle(block, *subSource, *subDestination, context, blockType);
    afterFailure.Dismiss();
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
  FinishGuard backToMark([&] { source.SetMarker(mark, kFromStart); });
  QPStream* sub = source.CreateReadStreamForHandle(probe.Get(), sourceLink, block, -1, context);
  source.Finalize(sub, sourceLink, -1, context);
  backToMark.Dismiss();
  if (!(block.GetBlockIsValid() && block.GetBlockSize() <= 0)) source.SetMarker(mark, kFromStart);
}

}  // namespace QPIO
