// The packed-text list: the item adapter and the block translation with
// its head check.
#include "filelib/records/doc/text_list.h"

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

// Every stored entry of a list table takes at least its 32-bit offset.
constexpr int32_t kMinEntryBytes = 4;
constexpr int32_t kListHeadBytes = 16;

}  // namespace

void PackedTextAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t parent,
                                  int16_t level, TranslationData& td) {
  const int32_t start = src.GetMarker();
  FinishGuard toEnd([&] { src.SetMarker(start + size, kFromStart); });
  SimpleAdapter<TxPackedRecordClass, SizeTranslateAPI>::Translate(src, dst, size, id, parent, level, td);
  toEnd.Dismiss();
}

void TranslatePackedTextList(QPStream& source, QPStream& destination, int32_t size, TranslationData& context) {
  const int32_t start = source.GetMarker();
  // Whatever happens, the source is left at the end of the stored list.
  FinishGuard toEnd([&] { source.SetMarker(start + size, kFromStart); });
  if (size < kListHeadBytes || size > source.GetLength() - start)
    LException::Throw(kErrBadStoredSize, "Bad text list size");
  tListHead head;
  source >> head;
  source.SetMarker(start, kFromStart);
  const int32_t end = head.GetEndOffset();
  if (end > size || int64_t(kListHeadBytes) + int64_t(head.GetItemCount()) * kMinEntryBytes > end)
    LException::Throw(kErrBadStoredSize, "Bad text list head");
  PackedTextListClass().Translate(source, destination, context);
  toEnd.Done();
}

}  // namespace QPIO
