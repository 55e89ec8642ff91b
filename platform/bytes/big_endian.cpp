// The checked big-endian reader and the writer; see big_endian.h.
#include "platform/bytes/big_endian.h"

namespace be {

// A null data counts as an empty buffer whatever size says. A pos past the end is pulled back to
// it, so pos_ never exceeds size_.
Reader::Reader(const void* data, size_t size, size_t pos)
    : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0), pos_(pos) {
  if (pos_ > size_) {
    pos_ = size_;
    overrun_ = true;
  }
}

bool Reader::Need(size_t n) {
  // Subtracting cannot wrap because pos_ never exceeds size_, whereas pos_ + n could wrap for a
  // huge n. With size 10 and pos 8, asking for 3 compares 3 with 2 and overruns.
  if (overrun_ || n > size_ - pos_) overrun_ = true;
  return !overrun_;
}

const uint8_t* Reader::Bytes(size_t n) {
  if (!Need(n)) return nullptr;
  const uint8_t* at = data_ + pos_;
  pos_ += n;
  return at;
}

void Reader::Seek(size_t pos) {
  if (overrun_ || pos > size_) overrun_ = true;
  else pos_ = pos;
}

uint8_t Reader::U8() {
  const uint8_t* p = Bytes(1);
  return p ? p[0] : 0;
}

uint16_t Reader::U16() {
  const uint8_t* p = Bytes(2);
  return p ? uint16_t(p[0] << 8 | p[1]) : 0;
}

uint32_t Reader::U32() {
  const uint8_t* p = Bytes(4);
  // Each byte is widened before its shift; as an int, a first byte of 0x80 or more would reach the
  // sign bit.
  return p ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3] : 0;
}

void Writer::U16(uint16_t v) {
  char b[2] = {char(v >> 8), char(v)};
  out_->append(b, 2);
}

void Writer::U32(uint32_t v) {
  char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out_->append(b, 4);
}

void Writer::Bytes(const void* data, size_t n) {
  if (n) out_->append(static_cast<const char*>(data), n);
}

}  // namespace be
