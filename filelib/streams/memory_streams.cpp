// QPHandleStream, QPDataStream and the two data-object streams.
#include "filelib/streams/memory_streams.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"

namespace QPIO {

namespace {

constexpr int32_t kDefaultGrowStep = 32768;
constexpr unsigned char kFieldPad = 0xFB;

// A handle a stream may be opened over: live in the handle table and with a
// block behind it.
bool IsUsableHandle(Handle h) { return mem::IsHandle(h) && *h != nullptr; }

// The capacity for n bytes, grown from s: at least one step, and half the
// current size once that is larger, so that long writes copy the block only
// a logarithmic number of times.
int64_t GrownCapacity(int64_t s, int64_t n, int32_t step) {
  while (s < n) {
    int64_t add = s / 2 > step ? s / 2 : step;
    s += add;
  }
  return s > INT32_MAX ? INT32_MAX : s;
}

}  // namespace

// --- OpaqueData ---------------------------------------------------------------

OpaqueData* OpaqueData::Create(const void* bytes, int32_t count) {
  OpaqueData* d = new OpaqueData;
  if (bytes && count > 0) d->AppendBytes(bytes, count);
  return d;
}

void OpaqueData::Release() {
  if (--refs_ == 0) delete this;
}

void OpaqueData::AppendBytes(const void* bytes, int32_t count) {
  if (count <= 0) return;
  size_t at = bytes_.size();
  bytes_.resize(at + size_t(count));
  std::memcpy(bytes_.data() + at, bytes, size_t(count));
}

// --- QPHandleStream -------------------------------------------------------------

QPHandleStream::QPHandleStream(const TranslationParams& params, const VPRInfo& vpr)
    : QPStream(params, vpr), data_(nullptr) {}

QPHandleStream::QPHandleStream(Handle h, const TranslationParams& params, const VPRInfo& vpr)
    : QPStream(params, vpr), data_(h) {
  length_ = h ? mem::GetSize(h) : 0;
}

QPHandleStream::~QPHandleStream() {
  if (data_) QPIODisposeHandle(data_);
}

QPStream* QPHandleStream::CreateReadStreamForOpaqueDataType(const OpaqueData* data, LinkInfo& link,
                                                            BlockInfo& block, int16_t, TranslationData&) {
  if (!data) LException::Throw(kErrNoOpaqueData);
  link.SetMode(handleRead);
  block.SetBlockSize(data->GetLength());
  return new CFDataReadStream(data, GetTranslationParams(), GetVPRInfo());
}

QPStream* QPHandleStream::CreateWriteStreamForOpaqueDataType(OpaqueData* data, LinkInfo& link, BlockInfo&,
                                                             int16_t, TranslationData&) {
  if (!data) LException::Throw(kErrNoOpaqueData);
  link.SetMode(handleWrite);
  return new CFDataWriteStream(data, GetTranslationParams(), GetVPRInfo());
}

QPStream* QPHandleStream::CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t,
                                                    TranslationData&) {
  if (!IsUsableHandle(h)) LException::Throw(kErrBadLinkedHandle);
  link.SetMode(handleRead);
  block.SetBlockSize(mem::GetSize(h));
  return new QPHandleStream(h, GetTranslationParams(), GetVPRInfo());
}

QPStream* QPHandleStream::CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t, TranslationData&) {
  link.SetMode(handleWrite);
  std::unique_ptr<QPHandleStream> s(new QPHandleStream(GetTranslationParams(), GetVPRInfo()));
  s->SetLength(0);  // allocates its handle
  return s.release();
}

void QPHandleStream::Finalize(QPStream* linkStream, const LinkInfo& link, int16_t, TranslationData&) {
  if (!linkStream) throw std::invalid_argument("Finalize: null link stream");
  std::unique_ptr<QPStream> owned(linkStream);
  QPHandleStream* hs = dynamic_cast<QPHandleStream*>(linkStream);
  if (!hs) return;  // a data-object stream: destroying it is all
  switch (link.GetMode()) {
    case handleWrite: {
      Handle h = hs->DetachDataHandle();
      if (link.IsMarkValid()) PutEmbeddedHandleAtMark(h, link.GetMark());
      else QPIODisposeHandle(h);
      break;
    }
    case handleRead:
      hs->DetachDataHandle();  // the handle stays with its owner
      break;
    default:
      // Detach without disposing: the handle's owner is unknown here.
      hs->data_ = Handle(nullptr);
      LException::Throw(kErrBadLinkMode, "Mode must be handleRead or handleWrite");
  }
}

int32_t QPHandleStream::GetAlignedMarkForSize(uint32_t size) {
  return GetMarker() + CalculatePadBytes(int32_t(size), false);
}

void QPHandleStream::SetLength(int32_t n) {
  if (n < 0) LException::Throw(kParamErr);
  const int32_t step = growSize_ > 0 ? growSize_ : kDefaultGrowStep;
  if (!data_) {
    int32_t capacity = int32_t(GrownCapacity(0, n, step));
    Handle h = QPIONewHandle(capacity);
    if (!h && capacity != n) h = QPIONewHandle(n);  // tight memory: exactly what is needed
    if (!h) LException::Throw(mem::LastError() ? int32_t(mem::LastError()) : int32_t(kMemFullErr));
    data_ = h;
  } else {
    int32_t s = mem::GetSize(data_);
    if (s < n) {
      int32_t capacity = int32_t(GrownCapacity(s, n, step));
      OSErr err = mem::SetSize(data_, capacity);
      if (err != kNoErr && capacity != n) err = mem::SetSize(data_, n);
      if (err != kNoErr) LException::Throw(err);
    }
  }
  QPStream::SetLength(n);
}

void QPHandleStream::Reserve(int32_t bytes) {
  if (!data_) {
    Handle h = QPIONewHandle(bytes > 0 ? bytes : 0);
    if (h) data_ = h;
  } else if (mem::GetSize(data_) < bytes) {
    mem::SetSize(data_, bytes);
  }
}

// Writes pad bytes of 0xFB and then count bytes at the marker, growing the
// stream; when growing fails only what fits in the current length is written.
int32_t QPHandleStream::Put(const void* data, int32_t count, int32_t pad) {
  int32_t err = 0;
  int64_t end = int64_t(marker_) + count + pad;
  if (end > INT32_MAX) {
    err = kWriteErr;
  } else if (end > length_) {
    try {
      SetLength(int32_t(end));
    } catch (const LException& e) {
      err = e.GetErrorCode();
    }
  }
  int32_t room = length_ - marker_;
  int32_t padNow = pad < room ? pad : room;
  if (padNow > 0) {
    std::memset(*data_ + marker_, kFieldPad, size_t(padNow));
    marker_ += padNow;
    room -= padNow;
  }
  int32_t n = count < room ? count : room;
  if (n > 0) {
    std::memcpy(*data_ + marker_, data, size_t(n));
    marker_ += n;
  }
  return err;
}

int32_t QPHandleStream::PutBytes(const void* data, int32_t& count) {
  if (count == 0) return 0;
  if (count < 0) {
    count = 0;
    return kWriteErr;
  }
  return Put(data, count, CalculatePadBytes(count, false));
}

int32_t QPHandleStream::PutBytesNoAlignment(const void* data, int32_t& count) {
  if (count < 0) {
    count = 0;
    return kWriteErr;
  }
  return Put(data, count, 0);
}

int32_t QPHandleStream::Get(void* buffer, int32_t& count, int32_t pad) {
  int32_t err = 0;
  if (count < 0) {
    count = 0;
    return kReadErr;
  }
  if (int64_t(marker_) + count + pad > length_) err = kReadErr;
  int32_t padNow = pad < length_ - marker_ ? pad : length_ - marker_;
  marker_ += padNow;
  int32_t n = count < length_ - marker_ ? count : length_ - marker_;
  if (n > 0 && data_) std::memcpy(buffer, *data_ + marker_, size_t(n));
  marker_ += n;
  count = n;
  return err;
}

int32_t QPHandleStream::GetBytes(void* buffer, int32_t& count) {
  if (count == 0) return 0;
  return Get(buffer, count, CalculatePadBytes(count, false));
}

int32_t QPHandleStream::GetBytesNoAlignment(void* buffer, int32_t& count) {
  if (count == 0) return 0;
  return Get(buffer, count, 0);
}

void QPHandleStream::PutEmbeddedHandleAtMark(Handle h, int32_t mark) {
  int32_t saved = GetMarker();
  SetMarker(mark, kFromStart);
  int32_t err = WriteIntegerNoAlignment(h.ref);
  SetMarker(saved, kFromStart);
  if (err) LException::Throw(err);
}

Handle QPHandleStream::DetachDataHandle() {
  Handle h = data_;
  if (h && mem::GetSize(h) > length_) mem::SetSize(h, length_);
  data_ = Handle(nullptr);
  marker_ = 0;
  length_ = 0;
  return h;
}

void QPHandleStream::SetDataHandle(Handle h) {
  if (data_) QPIODisposeHandle(data_);
  data_ = h;
  length_ = h ? mem::GetSize(h) : 0;
  marker_ = 0;
}

// --- QPDataStream -----------------------------------------------------------------

QPDataStream::QPDataStream(char* buffer, int32_t size, const TranslationParams& params, const VPRInfo& vpr)
    : QPStream(params, vpr), buffer_(buffer), size_(size) {
  length_ = size;
}

int32_t QPDataStream::Put(const void* data, int32_t& count, int32_t pad) {
  if (count < 0 || marker_ < 0 || int64_t(marker_) + pad + count > size_) {
    count = 0;
    return kWriteErr;
  }
  marker_ += pad;
  if (count > 0) std::memcpy(buffer_ + marker_, data, size_t(count));
  marker_ += count;
  count += pad;
  return 0;
}

int32_t QPDataStream::PutBytes(const void* data, int32_t& count) {
  return Put(data, count, count < 0 ? 0 : CalculatePadBytes(count, false));
}

int32_t QPDataStream::PutBytesNoAlignment(const void* data, int32_t& count) { return Put(data, count, 0); }

// --- data-object streams ------------------------------------------------------------

CFDataReadStream::CFDataReadStream(const OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr)
    : QPStream(params, vpr), data_(const_cast<OpaqueData*>(data)) {
  if (data_) data_->Retain();
}

CFDataReadStream::~CFDataReadStream() {
  if (data_) data_->Release();
}

int32_t CFDataReadStream::GetBytesNoAlignment(void* buffer, int32_t& count) {
  int32_t remaining = GetLength() - marker_;
  int32_t err = 0;
  if (count < 0) count = 0;
  if (count > remaining) {
    count = remaining;
    err = kReadErr;
  }
  if (count > 0) std::memcpy(buffer, data_->GetBytePtr() + marker_, size_t(count));
  marker_ += count;
  return err;
}

CFDataWriteStream::CFDataWriteStream(OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr)
    : QPStream(params, vpr), data_(data) {
  if (data_) data_->Retain();
}

CFDataWriteStream::~CFDataWriteStream() {
  if (data_) data_->Release();
}

int32_t CFDataWriteStream::PutBytesNoAlignment(const void* data, int32_t& count) {
  if (!data_ || count < 0) {
    count = 0;
    return kWriteErr;
  }
  data_->AppendBytes(data, count);
  marker_ += count;
  return 0;
}

int32_t CFDataWriteStream::PutBytes(const void* data, int32_t& count) {
  if (!data_ || count < 0) {
    count = 0;
    return kWriteErr;
  }
  const int32_t pad = CalculatePadBytes(count, false);
  if (pad > 0) {
    const std::vector<unsigned char> padding(size_t(pad), kFieldPad);
    data_->AppendBytes(padding.data(), pad);
    marker_ += pad;
  }
  int32_t written = count;
  int32_t err = PutBytesNoAlignment(data, written);
  count = written + pad;
  return err;
}

}  // namespace QPIO
