// LinkValue and LinkValueArray: deferred writes of offsets, sizes and handles.
#include "filelib/translate/link_value.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

// --- LinkValue<int32_t> -----------------------------------------------------------

QPStream& operator<<(QPStream& s, const LinkValue<int32_t>& v) {
  v.mark_ = s.GetAlignedMarkForSize(4);
  s << v.value_;
  v.stream_ = &s;
  return s;
}

QPStream& operator>>(QPStream& s, LinkValue<int32_t>& v) { return s >> v.value_; }

void LinkValue<int32_t>::WriteNewValue(int32_t v) const {
  if (!stream_) LException::Throw(kErrNotInitialized, "LinkValue NOT WRITTEN");
  int32_t saved = stream_->GetMarker();
  stream_->SetMarker(mark_, kFromStart);
  int32_t err = StreamUtils::WriteTypeNoBeginAlignment(*stream_, v);
  stream_->SetMarker(saved, kFromStart);
  if (err) LException::Throw(err);
}

// --- LinkValue<Handle> --------------------------------------------------------------

// A file never holds a handle of this process: there the slot says only
// whether the linked block exists (1 or 0), as handle links do, so that two
// saves of one notebook give the same bytes.
QPStream& operator<<(QPStream& s, const LinkValue<Handle>& v) {
  v.mark_ = s.GetAlignedMarkForSize(4);
  const bool file = s.GetVPRInfo().IsRepresentationFile();
  s << (file ? uint32_t(v.value_.ref != 0 ? 1 : 0) : v.value_.ref);
  v.stream_ = &s;
  return s;
}

QPStream& operator>>(QPStream& s, LinkValue<Handle>& v) { return s >> v.value_.ref; }

bool LinkValue<Handle>::WriteNewValue(Handle h) const {
  QPHandleStream* memory = dynamic_cast<QPHandleStream*>(stream_);
  if (!memory) return false;
  memory->PutEmbeddedHandleAtMark(h, mark_);
  return true;
}

// --- LinkValueArray -------------------------------------------------------------------

template <class T>
LinkValueArray<T>::LinkValueArray(uint32_t count)
    : elements_(count), count_(int32_t(count)), buffer_(inline_) {}

template <class T>
LinkValueArray<T>::~LinkValueArray() {
  if (ownsBuffer_) QPIODisposePtr(buffer_);
}

template <class T>
void LinkValueArray<T>::Initialize(QPStream& stream) const {
  stream_ = &stream;
  const T element{};
  elementSize_ = StreamUtils::GetSizeForAlignment(element, stream.GetTranslationParams(), stream.GetVPRInfo());
  if (elementSize_ > int32_t(sizeof inline_) && !ownsBuffer_) {
    Ptr p = QPIONewPtr(elementSize_);
    if (!p) LException::Throw(mem::LastError() ? int32_t(mem::LastError()) : int32_t(kMemFullErr));
    buffer_ = p;
    ownsBuffer_ = true;
  }
  int32_t largest = StreamUtils::GetLargestMember(element, stream.GetTranslationParams(), stream.GetVPRInfo());
  mark_ = stream.GetAlignedMarkForSize(uint32_t(largest));
}

template <class T>
void LinkValueArray<T>::RewriteValues() {
  if (!stream_) LException::Throw(kErrNotInitialized, "LinkValueArray NOT INITIALIZED");
  QPStream& s = *stream_;
  int32_t saved = s.GetMarker();
  s.SetMarker(mark_, kFromStart);
  if constexpr (std::is_same<T, int32_t>::value) {
    // An offset table: each packet is the four bytes of its value in the
    // stream's byte order, with nothing between them, so they go out in
    // runs.
    if (elementSize_ == 4) {
      const bool swap = s.ShouldSwap();
      uint32_t run[1024];
      for (size_t at = 0; at < elements_.size(); at += 1024) {
        const size_t n = std::min<size_t>(1024, elements_.size() - at);
        for (size_t i = 0; i < n; i++) {
          const uint32_t v = uint32_t(elements_[at + i]);
          run[i] = swap ? __builtin_bswap32(v) : v;
        }
        int32_t count = int32_t(4 * n);
        int32_t err = s.PutBytesNoAlignment(run, count);
        if (err) {
          s.SetMarker(saved, kFromStart);
          LException::Throw(err);
        }
      }
      s.SetMarker(saved, kFromStart);
      return;
    }
  }
  for (const T& element : elements_) {
    // A packet skips field padding without writing it; the streams that
    // write padding use 0xFB, so the rewrite leaves the first write's pad
    // bytes as they were instead of copying stale buffer bytes over them.
    std::memset(buffer_, 0xFB, size_t(elementSize_));
    StreamUtils::CreateTranslatedDataPacket(element, buffer_, elementSize_, s.GetTranslationParams(),
                                            s.GetVPRInfo());
    int32_t count = elementSize_;
    int32_t err = s.PutBytesNoAlignment(buffer_, count);
    if (err) {
      s.SetMarker(saved, kFromStart);
      LException::Throw(err);
    }
  }
  s.SetMarker(saved, kFromStart);
}

template <>
int32_t LinkValueArray<int32_t>::GetValue(int32_t i) const {
  return elements_[size_t(i)];
}

template <>
void LinkValueArray<int32_t>::SetValue(int32_t value, int32_t i) {
  elements_[size_t(i)] = value;
}

template <>
void LinkValueArray<int32_t>::SetValueNativeToDest(int32_t value, int32_t i, int32_t) {
  if (uint32_t(i) >= uint32_t(count_))
    LException::Throw(kErrIndexOutOfRange, "SetValueNativeToDest:  index out of range.");
  elements_[size_t(i)] = value;
}

template <class T>
QPStream& operator<<(QPStream& s, const LinkValueArray<T>& a) {
  a.Initialize(s);
  for (const T& element : a.elements_) s << element;
  return s;
}

template <class T>
QPStream& operator>>(QPStream& s, LinkValueArray<T>& a) {
  for (T& element : a.elements_) s >> element;
  return s;
}

// An offset table moves as one block: once its first element is aligned,
// no other needs padding, so the rest are the raw values back to back. A
// stream that moves no unaligned bytes (nothing moved, an error) is served
// element by element as before.
template <>
QPStream& operator<<(QPStream& s, const LinkValueArray<int32_t>& a) {
  a.Initialize(s);
  const std::vector<int32_t>& values = a.elements_;
  size_t i = 0;
  if (!values.empty()) s << values[i++];
  int32_t swapped[4096];
  while (i < values.size()) {
    const size_t n = std::min(values.size() - i, sizeof swapped / sizeof swapped[0]);
    const int32_t* from = &values[i];
    if (s.ShouldSwap()) {
      for (size_t k = 0; k < n; k++) swapped[k] = int32_t(__builtin_bswap32(uint32_t(from[k])));
      from = swapped;
    }
    int32_t count = int32_t(n * 4);
    const int32_t err = s.PutBytesNoAlignment(from, count);
    if (err && count == 0) break;
    if (err) LException::Throw(err);
    i += n;
  }
  for (; i < values.size(); i++) s << values[i];
  return s;
}

template <>
QPStream& operator>>(QPStream& s, LinkValueArray<int32_t>& a) {
  std::vector<int32_t>& values = a.elements_;
  size_t i = 0;
  if (!values.empty()) s >> values[i++];
  const int64_t rest = int64_t(values.size() - i) * 4;
  if (rest > 0 && rest <= int64_t(s.GetLength()) - s.GetMarker()) {
    int32_t count = int32_t(rest);
    const int32_t err = s.GetBytesNoAlignment(&values[i], count);
    if (err && count != 0) LException::Throw(err);
    if (!err) {
      if (s.ShouldSwap())
        for (size_t k = i; k < values.size(); k++) values[k] = int32_t(__builtin_bswap32(uint32_t(values[k])));
      i = values.size();
    }
  }
  for (; i < values.size(); i++) s >> values[i];
  return s;
}

template class LinkValueArray<int32_t>;
template class LinkValueArray<tListEntry>;
template class LinkValueArray<tIndexEntry>;
template QPStream& operator<<(QPStream&, const LinkValueArray<tListEntry>&);
template QPStream& operator<<(QPStream&, const LinkValueArray<tIndexEntry>&);
template QPStream& operator>>(QPStream&, LinkValueArray<tListEntry>&);
template QPStream& operator>>(QPStream&, LinkValueArray<tIndexEntry>&);

}  // namespace QPIO
