// Memory streams: the memory end of every translation.
//
// QPHandleStream reads and writes a relocatable block and builds the tree of
// blocks of a memory image as linked records are translated: each linked
// block goes into a new handle, whose reference Finalize stores in the
// parent's 4-byte slot. QPDataStream writes one value into a caller's buffer
// (stored-size packets). CFDataReadStream and CFDataWriteStream move the
// flattened bytes of platform objects through an OpaqueData object.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/streams/stream.h"

namespace QPIO {

// A reference-counted byte string standing in for the platform's data
// objects (flattened print settings and page formats). Create answers an
// object with one reference; Release frees it at the last one.
class OpaqueData {
 public:
  static OpaqueData* Create(const void* bytes, int32_t count);
  void Retain() { refs_++; }
  void Release();
  int32_t GetLength() const { return int32_t(bytes_.size()); }
  const unsigned char* GetBytePtr() const { return bytes_.data(); }
  void AppendBytes(const void* bytes, int32_t count);

 private:
  OpaqueData() = default;
  std::vector<unsigned char> bytes_;
  int32_t refs_ = 1;
};

class QPHandleStream : public QPStream {
 public:
  QPHandleStream(const TranslationParams& params, const VPRInfo& vpr);
  // Takes h over: the stream disposes it unless it is detached first.
  QPHandleStream(Handle h, const TranslationParams& params, const VPRInfo& vpr);
  ~QPHandleStream() override;

  QPStream* CreateReadStreamForOpaqueDataType(const OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                              int16_t blockType, TranslationData& context) override;
  QPStream* CreateWriteStreamForOpaqueDataType(OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                               int16_t blockType, TranslationData& context) override;
  QPStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t blockType,
                                      TranslationData& context) override;
  QPStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t blockType,
                                       TranslationData& context) override;
  void Finalize(QPStream* linkStream, const LinkInfo& link, int16_t blockType, TranslationData& context) override;
  int32_t GetAlignedMarkForSize(uint32_t size) override;
  void SetLength(int32_t length) override;
  // Makes room for a stream of bytes in one step, so that growing up to it
  // moves nothing; the length stays. When memory is short nothing changes
  // and the stream grows as usual.
  void Reserve(int32_t bytes);
  int32_t PutBytesNoAlignment(const void* data, int32_t& count) override;
  int32_t PutBytes(const void* data, int32_t& count) override;
  int32_t GetBytes(void* buffer, int32_t& count) override;
  int32_t GetBytesNoAlignment(void* buffer, int32_t& count) override;
  // Writes h's reference at mark (4 bytes, no alignment); the marker stays.
  virtual void PutEmbeddedHandleAtMark(Handle h, int32_t mark);

  void PutEmbeddedHandle(Handle h) { *this << h.ref; }
  // Gives the handle to the caller, trimmed to the stream length; the stream
  // is left empty and without a handle.
  Handle DetachDataHandle();
  void SetDataHandle(Handle h);
  Handle GetDataHandle() const { return data_; }

 private:
  int32_t Put(const void* data, int32_t count, int32_t pad);
  int32_t Get(void* buffer, int32_t& count, int32_t pad);

  Handle data_;
  int32_t growSize_ = 0;  // 0: the default step
};

class QPDataStream : public QPStream {
 public:
  QPDataStream(char* buffer, int32_t size, const TranslationParams& params, const VPRInfo& vpr);

  QPStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override {
    return nullptr;
  }
  QPStream* CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&) override {
    return nullptr;
  }
  void Finalize(QPStream*, const LinkInfo&, int16_t, TranslationData&) override {}
  int32_t GetAlignedMarkForSize(uint32_t) override { return 0; }
  // Pads (skipping the pad bytes) and copies; a write past the buffer's end
  // is refused with kWriteErr and writes nothing.
  int32_t PutBytes(const void* data, int32_t& count) override;
  // Copies at the marker, no padding; bounded as PutBytes.
  int32_t PutBytesNoAlignment(const void* data, int32_t& count) override;
  int32_t GetBytes(void*, int32_t& count) override {
    count = 0;
    return 0;
  }

 private:
  int32_t Put(const void* data, int32_t& count, int32_t pad);

  char* buffer_;
  int32_t size_;
};

class CFDataReadStream : public QPStream {
 public:
  CFDataReadStream(const OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr);
  ~CFDataReadStream() override;

  QPStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override {
    return nullptr;
  }
  QPStream* CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&) override {
    return nullptr;
  }
  void Finalize(QPStream*, const LinkInfo&, int16_t, TranslationData&) override {}
  int32_t GetAlignedMarkForSize(uint32_t size) override { return GetMarker() + CalculatePadBytes(int32_t(size), false); }
  int32_t GetLength() const override { return data_ ? data_->GetLength() : 0; }
  int32_t GetBytesNoAlignment(void* buffer, int32_t& count) override;

 private:
  OpaqueData* data_;
};

class CFDataWriteStream : public QPStream {
 public:
  CFDataWriteStream(OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr);
  ~CFDataWriteStream() override;

  QPStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override {
    return nullptr;
  }
  QPStream* CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&) override {
    return nullptr;
  }
  void Finalize(QPStream*, const LinkInfo&, int16_t, TranslationData&) override {}
  int32_t GetAlignedMarkForSize(uint32_t size) override { return GetMarker() + CalculatePadBytes(int32_t(size), false); }
  int32_t GetLength() const override { return data_ ? data_->GetLength() : 0; }
  int32_t PutBytesNoAlignment(const void* data, int32_t& count) override;
  // Appends pad bytes (as the handle stream's) up to the value's alignment, then the bytes.
  int32_t PutBytes(const void* data, int32_t& count) override;

 private:
  OpaqueData* data_;
};

}  // namespace QPIO
