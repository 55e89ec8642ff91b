// Measuring streams: streams that store nothing and only count.
//
// A record written into a QPDummyStream with the parameters and
// representation of a real stream advances it exactly as the real stream
// would, field and structure padding included, so its marker afterwards is
// the record's stored size. Linked blocks are measured inline. QPSizeStream
// also remembers the largest single value written (the alignment a record's
// first field needs).
#pragma once

#include "filelib/streams/stream.h"

namespace QPIO {

class QPDummyStream : public QPStream {
 public:
  QPDummyStream(const TranslationParams& params, const VPRInfo& vpr) : QPStream(params, vpr) {}
  QPDummyStream(char* buffer, int32_t size);

  QPStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t blockType,
                                      TranslationData& context) override;
  QPStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t blockType,
                                       TranslationData& context) override;
  // Block type -2 (a dropped block) moves the marker back to where the link
  // began; the length keeps what was written.
  void Finalize(QPStream* linkStream, const LinkInfo& link, int16_t blockType, TranslationData& context) override;
  int32_t GetAlignedMarkForSize(uint32_t size) override;
  int32_t PutBytesNoAlignment(const void* data, int32_t& count) override;
  int32_t PutBytes(const void* data, int32_t& count) override;
  int32_t GetBytes(void*, int32_t& count) override;
  int32_t GetBytesNoAlignment(void*, int32_t& count) override;
  bool IsInputStream() const override { return false; }
  bool IsOutputStream() const override { return true; }
};

class QPSizeStream : public QPDummyStream {
 public:
  QPSizeStream(const TranslationParams& params, const VPRInfo& vpr) : QPDummyStream(params, vpr) {}

  int32_t PutBytes(const void* data, int32_t& count) override;
  virtual int32_t GetLargestTypeWritten() const { return largest_; }

 private:
  int32_t largest_ = 0;
};

}  // namespace QPIO
