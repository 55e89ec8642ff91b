// Big-endian numbers in byte buffers: a checked reader and an appending
// writer, for the stored forms that keep their numbers most significant byte
// first (the compiled resource file and its layouts, pictures, the Finder
// information of files).
//
// The reader never reads outside its buffer. A read that would pass the end
// reads nothing, answers 0 and marks the reader overrun; once overrun, every
// later read answers 0 too, so that a caller may read a whole record and
// check Overrun once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace be {

class Reader {
 public:
  // Reads data[pos..size); a pos past size is overrun from the start.
  Reader(const void* data, size_t size, size_t pos = 0);

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int16_t I16() { return int16_t(U16()); }
  int32_t I32() { return int32_t(U32()); }

  // The next n bytes, moved past; null (and overrun) when fewer are left.
  const uint8_t* Bytes(size_t n);
  // Moves past n bytes; overrun when fewer are left.
  void Skip(size_t n) { Bytes(n); }
  // Whether n more bytes are left; the reader is overrun when they are not.
  bool Need(size_t n);
  // Moves to pos from the start of the buffer; overrun when it lies past the end.
  void Seek(size_t pos);

  bool Overrun() const { return overrun_; }
  size_t Pos() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Left() const { return overrun_ ? 0 : size_ - pos_; }
  bool AtEnd() const { return !overrun_ && pos_ == size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_;
  bool overrun_ = false;
};

// Appends big-endian numbers and bytes to the end of a string the caller owns.
class Writer {
 public:
  explicit Writer(std::string* out) : out_(out) {}

  void U8(uint8_t v) { out_->push_back(char(v)); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void I16(int16_t v) { U16(uint16_t(v)); }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Bytes(const void* data, size_t n);

  size_t Size() const { return out_->size(); }

 private:
  std::string* out_;
};

}  // namespace be
