// QPDummyStream and QPSizeStream.
#include "filelib/streams/measuring_streams.h"

#include "filelib/core/errors.h"

namespace QPIO {

QPDummyStream::QPDummyStream(char*, int32_t size) { length_ = size; }

QPStream* QPDummyStream::CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) {
  return this;
}

QPStream* QPDummyStream::CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t, TranslationData&) {
  link.SetMode(fileWrite);
  link.SetMark(GetMarker());
  return this;
}

void QPDummyStream::Finalize(QPStream*, const LinkInfo& link, int16_t blockType, TranslationData&) {
  if (link.GetMode() != fileWrite) LException::Throw(kErrBadLinkMode, "DummyStream Mode must be fileWrite");
  if (blockType == -2) SetMarker(link.GetMark(), kFromStart);
}

int32_t QPDummyStream::GetAlignedMarkForSize(uint32_t size) {
  return GetMarker() + CalculatePadBytes(int32_t(size), false);
}

int32_t QPDummyStream::PutBytesNoAlignment(const void*, int32_t& count) {
  if (count < 0) {
    count = 0;
    return kWriteErr;
  }
  if (marker_ + count > length_) length_ = marker_ + count;
  marker_ += count;
  return 0;
}

int32_t QPDummyStream::PutBytes(const void*, int32_t& count) {
  if (count < 0) {
    count = 0;
    return kWriteErr;
  }
  int32_t pad = CalculatePadBytes(count, false);
  if (marker_ + count + pad > length_) length_ = marker_ + count + pad;
  marker_ += pad + count;
  count += pad;
  return 0;
}

int32_t QPDummyStream::GetBytes(void*, int32_t& count) {
  count = 0;
  return kReadErr;
}

int32_t QPDummyStream::GetBytesNoAlignment(void*, int32_t& count) {
  count = 0;
  return kReadErr;
}

int32_t QPSizeStream::PutBytes(const void* data, int32_t& count) {
  if (count > largest_) largest_ = count;
  return QPDummyStream::PutBytes(data, count);
}

}  // namespace QPIO
