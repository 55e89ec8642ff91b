// QPStream: marker and length, structure alignment, typed operators and the
// base link behaviour.
#include "filelib/streams/stream.h"

#include <cstring>
#include <stdexcept>

#include "filelib/core/errors.h"

namespace QPIO {

namespace {

// Reverses the bytes through an array, so one template serves integers and doubles alike without
// treating one type's storage as another: the 32-bit value 0x01020304 comes back as 0x04030201.
template <class T>
T Swapped(T v) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  for (size_t i = 0; i < sizeof(T) / 2; i++) {
    unsigned char t = b[i];
    b[i] = b[sizeof(T) - 1 - i];
    b[sizeof(T) - 1 - i] = t;
  }
  std::memcpy(&v, b, sizeof(T));
  return v;
}

// The value arrives as a copy, so swapping it leaves the caller's variable alone. It leaves in one
// WriteBlock of sizeof(T) bytes, which lets PutBytes align it as a single field of that size.
template <class T>
void WriteScalar(QPStream& s, T v) {
  if (s.ShouldSwap()) v = Swapped(v);
  s.WriteBlock(&v, int32_t(sizeof(T)));
}

template <class T>
void ReadScalar(QPStream& s, T& v) {
  // Reading into a temporary leaves v untouched when ReadBlock throws.
  T tmp;
  s.ReadBlock(&tmp, int32_t(sizeof(T)));
  v = s.ShouldSwap() ? Swapped(tmp) : tmp;
}

}  // namespace

QPStream::QPStream()
    : marker_(0), length_(0), dataOutput_(true), inStruct_(false), depth_(0), outerStart_(0), packValue_(2) {}

QPStream::QPStream(const TranslationParams& params, const VPRInfo& vpr)
    : marker_(0),
      length_(0),
      dataOutput_(true),
      inStruct_(false),
      depth_(0),
      outerStart_(0),
      packValue_(PackValueOf(params.GetAlignment())),
      params_(params),
      vpr_(vpr) {}

QPStream::~QPStream() = default;

// --- links ----------------------------------------------------------------

QPStream* QPStream::CreateReadStreamForOpaqueDataType(const OpaqueData*, LinkInfo&, BlockInfo&, int16_t,
                                                      TranslationData&) {
  return nullptr;
}

QPStream* QPStream::CreateWriteStreamForOpaqueDataType(OpaqueData*, LinkInfo&, BlockInfo&, int16_t,
                                                       TranslationData&) {
  return nullptr;
}

int32_t QPStream::WriteLinkedHandle(const LinkInfo& link, Handle h) {
  uint32_t slot = h ? 1u : 0u;
  // The mark is taken before PutBytes because that call may pad first: the link must point at the
  // slot itself, not at the padding in front of it.
  link.SetMark(GetAlignedMarkForSize(4));
  int32_t count = 4;
  return PutBytes(&slot, count);
}

// Writes a zero field through PutBytes, so it is aligned like a real value of that width. A width
// other than 1, 2 or 4 writes nothing and raises no error.
void QPStream::WriteDummyData(uint32_t width) {
  if (width != 1 && width != 2 && width != 4) return;
  uint32_t zero = 0;
  int32_t count = int32_t(width);
  int32_t err = PutBytes(&zero, count);
  if (err) LException::Throw(err);
}

// --- alignment ------------------------------------------------------------

// Asked before every value a cell is read or written with: the cheap
// answers come first, and the usual alignments (powers of two) need no
// division.
int32_t QPStream::CalculatePadBytes(int32_t size, bool force) {
  // Outside a structure nothing is padded unless force is set. Example: with outerStart_ 100,
  // marker 106 and size 4, the offset is 6; a pack value of 4 leaves a remainder of 2 and gives 2
  // pad bytes, while a pack value of 2 gives none.
  if ((!force && depth_ == 0) || size < 1) return 0;
  if (GetAlignment() == kPackingNone) return 0;
  const int32_t offset = GetMarker() - outerStart_;
  if (offset < 1) return 0;
  const int32_t a = size < packValue_ ? size : packValue_;
  if (a == 0) return 0;
  const int32_t rem = a > 0 && (a & (a - 1)) == 0 ? offset & (a - 1) : offset % a;
  return rem > 0 ? a - rem : 0;
}

int32_t QPStream::WritePadBytes(int32_t count) {
  // Padding goes out as single bytes because CalculatePadBytes answers 0 for a one-byte field at
  // any positive pack value, so writing padding cannot call for more padding.
  for (int32_t i = 0; i < count; i++) *this << static_cast<unsigned char>(0xBB);
  return count;
}

void QPStream::BeginStructIO(uint32_t alignment) {
  alignments_.push_back(int32_t(alignment));
  if (depth_ == 0) {
    // Only the outermost structure sets the origin, and it gets no leading pad. Nested ones are
    // padded relative to this origin.
    outerStart_ = GetMarker();
  } else {
    int32_t pad = CalculatePadBytes(int32_t(alignment), true);
    if (pad > 0) {
      if (IsInputStream()) SetMarker(pad, kFromMark);
      else WritePadBytes(pad);
    }
  }
  // Recorded after the leading pad, so the length EndStructIO computes does not include that pad.
  startMarks_.push_back(GetMarker());
  depth_++;
  inStruct_ = true;
}

void QPStream::BeginStructIO(uint32_t alignment, EStructAlignment packing) {
  if (PackValueOf(packing) != packValue_) {
    // The pack value may change only while no structure is open, since offsets inside an open one
    // already depend on the old value. Packings that share a pack value pass without an error.
    if (depth_ > 0) LException::Throw(kErrAlignmentChange);
    SetPackValue(packing);
  }
  BeginStructIO(alignment);
}

void QPStream::BeginFileBlockStructIO(uint32_t alignment) {
  if (depth_ > 0 && GetAlignment() != kPackingNone) {
    int32_t pad = CalculatePadBytes(int32_t(alignment), true);
    if (pad > 0) {
      if (IsInputStream()) SetMarker(pad, kFromMark);
      else WritePadBytes(pad);
    }
  } else if (depth_ == 0) {
    outerStart_ = GetMarker();
  }
  depth_++;
  inStruct_ = true;
}

// Pads the end so that the structure's own length becomes a multiple of the smaller of its
// alignment and the pack value, which keeps a following element of the same type aligned. Length
// 10 with alignment 4 and pack value 4 gets 2 bytes and becomes 12; an empty structure gets none.
void QPStream::EndStructIO() {
  // Checked before anything changes, because calling back() or pop_back() on an empty vector is
  // undefined.
  if (startMarks_.empty()) throw std::logic_error("EndStructIO without an open structure");
  depth_--;
  int32_t start = startMarks_.back();
  int32_t alignment = alignments_.back();
  startMarks_.pop_back();
  alignments_.pop_back();
  int32_t length = GetMarker() - start;
  int32_t pad = 0;
  if (length > 0) {
    int32_t a = alignment < packValue_ ? alignment : packValue_;
    if (a > 0 && length % a > 0) pad = a - length % a;
  }
  if (pad > 0) {
    // The base SetMarker stops at the stream's length, so input that ends before its last trailing
    // pad is accepted.
    if (IsInputStream()) SetMarker(pad, kFromMark);
    else WritePadBytes(pad);
  }
  if (depth_ == 0) inStruct_ = false;
}

void QPStream::EndStructIO(EStructAlignment packing) {
  // An inner structure must end with the stream's own packing; only at the outermost level may the
  // argument differ.
  if (depth_ > 1 && packing != GetAlignment()) LException::Throw(kErrAlignmentChange);
  // The trailing pad must still use the old pack value, so the new one is set only afterwards.
  EndStructIO();
  SetPackValue(packing);
}

// --- position -------------------------------------------------------------

int32_t QPStream::SetMarker(int32_t offset, EStreamFrom from) {
  // The sum is formed in 64 bits so that a large offset cannot overflow before it is clamped to 0
  // and the length. From the end, the offset counts backwards: length 100 and offset 10 give 90.
  // Callers learn of clamping only from the returned position.
  int64_t m = marker_;
  switch (from) {
    case kFromMark: m = int64_t(marker_) + offset; break;
    case kFromEnd: m = int64_t(GetLength()) - offset; break;
    case kFromStart: m = offset; break;
    default: break;
  }
  if (m < 0) m = 0;
  if (m > GetLength()) m = GetLength();
  marker_ = int32_t(m);
  return marker_;
}

void QPStream::SetLength(int32_t length) {
  length_ = length;
  // Shortening pulls the marker back to the new end; lengthening leaves it in place.
  if (marker_ > length_) marker_ = length_;
}

// --- byte moves (the base stream moves nothing) -----------------------------

int32_t QPStream::PutBytesNoAlignment(const void*, int32_t& count) {
  // A stream that writes must override this.
  count = 0;
  return kWriteErr;
}

int32_t QPStream::PutBytes(const void*, int32_t& count) {
  count = 0;
  return kWriteErr;
}

int32_t QPStream::GetBytes(void*, int32_t& count) {
  count = 0;
  return kReadErr;
}

int32_t QPStream::GetBytesNoAlignment(void*, int32_t& count) {
  count = 0;
  return kReadErr;
}

int32_t QPStream::ReadData(void* buffer, int32_t count) {
  // The error code is dropped here, so a failed or short read shows only in the returned count.
  GetBytes(buffer, count);
  return count;
}

// --- plain operations -------------------------------------------------------

void QPStream::WriteBlock(const void* data, int32_t n) {
  int32_t count = n;
  int32_t err = PutBytes(data, count);
  if (err) LException::Throw(err);
}

void QPStream::ReadBlock(void* buffer, int32_t n) {
  int32_t count = n;
  int32_t err = GetBytes(buffer, count);
  if (err) LException::Throw(err);
}

int32_t QPStream::PeekData(void* buffer, int32_t n) {
  // Saved before GetBytes, so restoring it also undoes any padding skipped on the way to the data.
  // Errors are not thrown; the answer is the number of bytes obtained.
  int32_t mark = GetMarker();
  int32_t count = n;
  GetBytes(buffer, count);
  SetMarker(mark, kFromStart);
  return count;
}

// Unlike the typed operators, this adds no padding and returns the error code instead of throwing
// it.
int32_t QPStream::WriteIntegerNoAlignment(int32_t value) {
  if (ShouldSwap()) value = Swapped(value);
  int32_t count = 4;
  return PutBytesNoAlignment(&value, count);
}

int32_t QPStream::WriteIntegerNoAlignment(uint32_t value) {
  if (ShouldSwap()) value = Swapped(value);
  int32_t count = 4;
  return PutBytesNoAlignment(&value, count);
}

int32_t QPStream::WritePtr(const char* block) {
  if (!block) {
    *this << int32_t(-1);
    return 4;
  }
  int32_t size = mem::GetBlockSize(const_cast<Ptr>(block));
  *this << size;
  WriteBlock(block, size);
  return size + 4;
}

int32_t QPStream::WritePString(const unsigned char* s) {
  WriteBlock(s, int32_t(s[0]) + 1);
  return int32_t(s[0]) + 1;
}

// An empty string consumes just the length byte, and the longest, 255 characters, fills s to its
// last byte. No terminating 0 is added.
int32_t QPStream::ReadPString(unsigned char* s) {
  *this >> s[0];
  if (s[0] > 0) ReadBlock(s + 1, s[0]);
  return int32_t(s[0]) + 1;
}

int32_t QPStream::WriteCString(const char* s) {
  int32_t n = int32_t(std::strlen(s));
  *this << n;
  if (n > 0) WriteBlock(s, n);
  // The terminator is not stored, and alignment padding is not counted: "abc" answers 7.
  return n + 4;
}

int32_t QPStream::ReadCString(char* s, int32_t capacity) {
  int32_t n;
  *this >> n;
  // Tested before any character is stored. With capacity 8 the longest accepted length is 7, which
  // leaves s[7] for the terminator; capacity 0 refuses even an empty string.
  if (n < 0 || n > GetLength() - GetMarker() || n >= capacity) LException::Throw(kErrBadStoredSize);
  if (n > 0) ReadBlock(s, n);
  s[n] = 0;
  return n + 4;
}

void QPStream::ReadPtr() { LException::Throw(kErrNeverCalled, "QPStream::ReadPtr should never be called"); }
void QPStream::WriteHandle() { LException::Throw(kErrNeverCalled, "QPStream::WriteHandle should never be called"); }
void QPStream::ReadHandle() { LException::Throw(kErrNeverCalled, "QPStream::ReadHandle should never be called"); }

// --- typed operators --------------------------------------------------------

QPStream& QPStream::operator<<(char v) { WriteBlock(&v, 1); return *this; }
QPStream& QPStream::operator<<(signed char v) { WriteBlock(&v, 1); return *this; }
QPStream& QPStream::operator<<(unsigned char v) { WriteBlock(&v, 1); return *this; }
// Stored as exactly 0 or 1 in one byte, whatever size the host gives bool.
QPStream& QPStream::operator<<(bool v) { unsigned char b = v ? 1 : 0; WriteBlock(&b, 1); return *this; }
QPStream& QPStream::operator<<(int16_t v) { WriteScalar(*this, v); return *this; }
QPStream& QPStream::operator<<(uint16_t v) { WriteScalar(*this, v); return *this; }
QPStream& QPStream::operator<<(int32_t v) { WriteScalar(*this, v); return *this; }
QPStream& QPStream::operator<<(uint32_t v) { WriteScalar(*this, v); return *this; }
QPStream& QPStream::operator<<(double v) { WriteScalar(*this, v); return *this; }
QPStream& QPStream::operator<<(const Point& v) { return *this << v.v << v.h; }
QPStream& QPStream::operator<<(const Rect& v) { return *this << v.top << v.left << v.bottom << v.right; }

QPStream& QPStream::operator<<(const FSSpec& v) {
  // With data output off nothing is written, padding included, and the marker stays put.
  if (!DataOutput()) return *this;
  BeginStructIO(4);
  *this << v.vRefNum << v.parID;
  WriteBlock(v.name, 64);
  EndStructIO();
  return *this;
}

QPStream& QPStream::operator>>(char& v) { ReadBlock(&v, 1); return *this; }
QPStream& QPStream::operator>>(signed char& v) { ReadBlock(&v, 1); return *this; }
QPStream& QPStream::operator>>(unsigned char& v) { ReadBlock(&v, 1); return *this; }

// Any non-zero byte reads as true.
QPStream& QPStream::operator>>(bool& v) {
  // Read as a plain byte first, because a bool holding anything but 0 or 1 is undefined.
  unsigned char b;
  ReadBlock(&b, 1);
  v = b != 0;
  return *this;
}

QPStream& QPStream::operator>>(int16_t& v) { ReadScalar(*this, v); return *this; }
QPStream& QPStream::operator>>(uint16_t& v) { ReadScalar(*this, v); return *this; }
QPStream& QPStream::operator>>(int32_t& v) { ReadScalar(*this, v); return *this; }
QPStream& QPStream::operator>>(uint32_t& v) { ReadScalar(*this, v); return *this; }
QPStream& QPStream::operator>>(double& v) { ReadScalar(*this, v); return *this; }
QPStream& QPStream::operator>>(Point& v) { return *this >> v.v >> v.h; }
QPStream& QPStream::operator>>(Rect& v) { return *this >> v.top >> v.left >> v.bottom >> v.right; }

QPStream& QPStream::operator>>(FSSpec& v) {
  // The alignment, field order and 64-byte name must match operator<<, or later fields would be
  // read from the wrong position.
  BeginStructIO(4);
  *this >> v.vRefNum >> v.parID;
  ReadBlock(v.name, 64);
  EndStructIO();
  return *this;
}

QPStream& operator<<(QPStream& s, Handle h) {
  // WriteBlock is used instead of a typed operator, which would swap the reference in a stream
  // that is not little-endian.
  s.WriteBlock(&h.ref, 4);
  return s;
}

QPStream& operator>>(QPStream& s, Handle& h) {
  s.ReadBlock(&h.ref, 4);
  return s;
}

}  // namespace QPIO
