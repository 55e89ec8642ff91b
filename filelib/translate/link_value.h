// Link values: place-holders written first and overwritten in place once the
// final value is known (list end offsets, item offsets, block sizes, the
// handles of linked blocks in memory).
//
// A LinkValue remembers where its 4 bytes landed in the destination; a
// LinkValueArray remembers where its table starts and the stored size of one
// element, and rewrites every element in the destination's own encoding.
// Neither owns the destination stream, which must outlive them.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/translate/list_entries.h"
#include "platform/memory/memory.h"

namespace QPIO {

class QPStream;

template <class T>
class LinkValue;

// A signed 32-bit place-holder with a write-back.
template <>
class LinkValue<int32_t> {
 public:
  LinkValue() = default;
  int32_t GetValue() const { return value_; }
  void SetValue(int32_t v) { value_ = v; }
  // Writes v over the bytes first written (no alignment, the destination's
  // byte order); the marker and the held value stay. A value never written
  // has no place: kErrNotInitialized.
  void WriteNewValue(int32_t v) const;
  void WriteNewValueNativeToDest(int32_t v, int32_t /*endian*/) const { WriteNewValue(v); }
  bool IsWritten() const { return stream_ != nullptr; }
  int32_t GetMark() const { return mark_; }

  friend QPStream& operator<<(QPStream& s, const LinkValue<int32_t>& v);
  friend QPStream& operator>>(QPStream& s, LinkValue<int32_t>& v);
  friend bool operator>(const LinkValue<int32_t>& a, const LinkValue<int32_t>& b) { return a.value_ > b.value_; }

 private:
  mutable int32_t mark_ = 0;
  int32_t value_ = 0;
  mutable QPStream* stream_ = nullptr;
};

// A handle slot: the handle's 32 bits as an unsigned 32-bit value.
template <>
class LinkValue<Handle> {
 public:
  LinkValue() : value_(nullptr) {}
  Handle GetValue() const { return value_; }
  void SetValue(Handle h) { value_ = h; }
  int32_t GetMark() const { return mark_; }
  // Stores h over the slot first written, when that was written to a
  // memory stream (4 bytes, no alignment); for any other stream, or a slot
  // never written, nothing is written and false is answered.
  bool WriteNewValue(Handle h) const;

  friend QPStream& operator<<(QPStream& s, const LinkValue<Handle>& v);
  friend QPStream& operator>>(QPStream& s, LinkValue<Handle>& v);

 private:
  mutable int32_t mark_ = 0;
  Handle value_;
  mutable QPStream* stream_ = nullptr;
};

// A table of place-holders written in one piece and rewritten in one pass.
// Instantiated for int32_t, tListEntry and tIndexEntry.
template <class T>
class LinkValueArray {
 public:
  explicit LinkValueArray(uint32_t count);
  ~LinkValueArray();
  LinkValueArray(const LinkValueArray&) = delete;
  LinkValueArray& operator=(const LinkValueArray&) = delete;

  T& operator[](int32_t i) { return elements_[size_t(i)]; }
  const T& operator[](int32_t i) const { return elements_[size_t(i)]; }
  int32_t size() const { return count_; }
  int32_t GetElementSize() const { return elementSize_; }
  int32_t GetMark() const { return mark_; }

  // Records the destination, the stored size of one element and where the
  // first element will land.
  void Initialize(QPStream& stream) const;
  // Writes every element's current value over the destination copy;
  // kErrNotInitialized when the array was never written.
  void RewriteValues();

  // The offset-table form, T = int32_t only. GetValue and SetValue leave the
  // index to the caller; SetValueNativeToDest checks it and throws
  // kErrIndexOutOfRange for an index not below the count.
  int32_t GetValue(int32_t i) const;
  void SetValue(int32_t value, int32_t i);
  void SetValueNativeToDest(int32_t value, int32_t i, int32_t endian);

  template <class U>
  friend QPStream& operator<<(QPStream& s, const LinkValueArray<U>& a);
  template <class U>
  friend QPStream& operator>>(QPStream& s, LinkValueArray<U>& a);

 private:
  mutable int32_t mark_ = 0;
  std::vector<T> elements_;
  int32_t count_;
  mutable int32_t elementSize_ = 0;
  mutable QPStream* stream_ = nullptr;
  mutable char inline_[16];
  mutable char* buffer_;
  mutable bool ownsBuffer_ = false;
};

template <class T>
QPStream& operator<<(QPStream& s, const LinkValueArray<T>& a);
template <class T>
QPStream& operator>>(QPStream& s, LinkValueArray<T>& a);

template <>
int32_t LinkValueArray<int32_t>::GetValue(int32_t i) const;
template <>
void LinkValueArray<int32_t>::SetValue(int32_t value, int32_t i);
template <>
void LinkValueArray<int32_t>::SetValueNativeToDest(int32_t value, int32_t i, int32_t endian);

extern template class LinkValueArray<int32_t>;
extern template class LinkValueArray<tListEntry>;
extern template class LinkValueArray<tIndexEntry>;
template <>
QPStream& operator<<(QPStream& s, const LinkValueArray<int32_t>& a);
extern template QPStream& operator<<(QPStream&, const LinkValueArray<tListEntry>&);
extern template QPStream& operator<<(QPStream&, const LinkValueArray<tIndexEntry>&);
template <>
QPStream& operator>>(QPStream& s, LinkValueArray<int32_t>& a);
extern template QPStream& operator>>(QPStream&, LinkValueArray<tListEntry>&);
extern template QPStream& operator>>(QPStream&, LinkValueArray<tIndexEntry>&);

}  // namespace QPIO
