// StringArrayClass: reading and writing the stored forms of text fields.
#include "filelib/text/string_fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "filelib/core/errors.h"
#include "filelib/streams/stream.h"
#include "filelib/text/text_converter.h"
#include "platform/encoding/encoding.h"

namespace QPIO {

namespace {

// Reads a raw little-endian value of n bytes, no padding.
uint64_t ReadRaw(QPStream& src, int32_t n) {
  unsigned char b[8] = {};
  int32_t count = n;
  int32_t err = src.GetBytesNoAlignment(b, count);
  if (err) LException::Throw(err);
  uint64_t v = 0;
  for (int32_t i = n - 1; i >= 0; i--) v = (v << 8) | b[i];
  return v;
}

void WriteRaw(QPStream& dst, uint64_t v, int32_t n) {
  unsigned char b[8];
  for (int32_t i = 0; i < n; i++) b[i] = uint8_t(v >> (8 * i));
  int32_t count = n;
  int32_t err = dst.PutBytesNoAlignment(b, count);
  if (err) LException::Throw(err);
}

}  // namespace

StringArrayClass::StringArrayClass() {
  std::memset(text_, 0, sizeof text_);
  std::memset(wide_, 0, sizeof wide_);
}

void StringArrayClass::ResetInputStringBytes() {
  inputStringBytes_ = int32_t(strnlen(text_, kCapacity));
  internalStringBytes_ = inputStringBytes_;
}

bool StringArrayClass::IsEqualTo(const char* s, uint32_t n) const { return std::strncmp(text_, s, n) == 0; }

void StringArrayClass::SetInputParamsForCommonFile() { SetInputParams(-1, 1, kStringNulTerminated); }

void StringArrayClass::SetOutputParamsForCommonFile() { SetOutputParams(false, -1, 1, kStringNulTerminated); }

void StringArrayClass::SetInputParams(int32_t maxBytes, uint32_t charBytes, EStringType type) {
  maxInputBytes_ = maxBytes;
  inputCharBytes_ = charBytes;
  inputType_ = type;
  inputSet_ = true;
}

void StringArrayClass::SetOutputParams(bool fixedOutput, int32_t maxBytes, uint32_t charBytes, EStringType type) {
  fixedOutput_ = fixedOutput;
  maxOutputBytes_ = maxBytes;
  outputCharBytes_ = charBytes;
  outputType_ = type;
  outputSet_ = true;
  bytesWritten_ = 0;
}

int32_t StringArrayClass::CalculateIOBytesForFixedArray(int32_t winMemSize, int32_t macMemSize,
                                                        int32_t win50FileSize, int32_t macFileSize,
                                                        const VPRInfo& vpr) {
  if (vpr.IsMacMem()) return macMemSize;
  if (vpr.IsWinMem()) return winMemSize;
  if (vpr.IsWin50File()) return win50FileSize;
  if (vpr.IsMFile()) return macFileSize;
  return -1;
}

int64_t StringArrayClass::ReadMFCStringLength(QPStream& src, int8_t& charSize) {
  charSize = 1;
  uint64_t v = ReadRaw(src, 1);
  if (v < 0xFF) return int64_t(v);
  v = ReadRaw(src, 2);
  if (v == 0xFFFE) {
    charSize = 2;
    v = ReadRaw(src, 1);
    if (v < 0xFF) return int64_t(v);
    v = ReadRaw(src, 2);
  }
  if (v < 0xFFFF) return int64_t(v);
  v = ReadRaw(src, 4);
  if (v < 0xFFFFFFFFu) return int64_t(v);
  return int64_t(ReadRaw(src, 8) & 0x7FFFFFFFFFFFFFFFull);
}

// --- conversions --------------------------------------------------------------------

void StringArrayClass::File2FileLibFormat() {
  if (inputStringBytes_ < 1) {
    internalStringBytes_ = 0;
    text_[0] = 0;
    return;
  }
  if (!inputSet_) return;
  if (inputCharBytes_ == 2) {
    // 16-bit characters are Unicode already: they are the internal form
    // once they are UTF-8.
    internalStringBytes_ = NarrowUnits();
    return;
  }
  uint32_t converted = 0;
  uint32_t flag = 0;
  TheTextConverter().ConvertFileFormatToFileLibFormat(text_, inputStringBytes_, converted, flag, kCapacity);
  internalStringBytes_ = int32_t(converted);
  text_[internalStringBytes_] = 0;
}

void StringArrayClass::Native2FileLibFormat() {
  if (!inputSet_) return;
  const int32_t length = inputCharBytes_ == 2 ? NarrowUnits() : inputStringBytes_;
  uint32_t used = 0;
  TheTextConverter().InternalToFileLib(text_, uint32_t(length), text_, kCapacity, &used);
  internalStringBytes_ = int32_t(used);
  text_[internalStringBytes_] = 0;
}

void StringArrayClass::FileLib2FileFormat() {
  outputStringBytes_ = internalStringBytes_;
  if (outputCharBytes_ == 2) outputStringBytes_ = WidenText(text_, internalStringBytes_, OutputCapacity());
}

int32_t StringArrayClass::OutputCapacity() const {
  int32_t capacity = kCapacity;
  if (fixedOutput_) {
    capacity = maxOutputBytes_;
    if (outputType_ == kStringLengthPrefixed || outputType_ == kStringNulTerminated || outputType_ == kStringMFC)
      capacity -= int32_t(outputCharBytes_);
  }
  if (capacity > kCapacity || capacity < 0) capacity = kCapacity;
  return capacity;
}

void StringArrayClass::FileLib2NativeFormat() {
  if (internalStringBytes_ <= 0) {
    outputStringBytes_ = 0;
    return;
  }
  if (!outputSet_) return;
  uint32_t used = 0;
  int32_t flag = 0;
  if (outputCharBytes_ == 2) {
    // Windows memory holds 16-bit characters: the native text, widened to
    // UTF-16 within the field. The internal text is left as it is, so the
    // field can be written again.
    char native[kCapacity + 2];
    TheTextConverter().FileLibToInternal(text_, uint32_t(internalStringBytes_), native, kCapacity, &flag, &used);
    outputStringBytes_ = WidenText(native, int32_t(used), OutputCapacity());
    return;
  }
  TheTextConverter().FileLibToInternal(text_, uint32_t(internalStringBytes_), text_, uint32_t(OutputCapacity()),
                                       &flag, &used);
  outputStringBytes_ = int32_t(used);
}

// The 16-bit units in text_[0..inputStringBytes_), host order, up to the
// first 0 unit, as UTF-8 in text_, as many whole characters as the buffer
// holds; units that are not UTF-16 give no text. Answers the UTF-8 length.
int32_t StringArrayClass::NarrowUnits() {
  size_t bytes = 0;
  while (bytes + 1 < size_t(inputStringBytes_) && (text_[bytes] || text_[bytes + 1])) bytes += 2;
  std::string utf8;
  if (!enc::Convert(text_, bytes, enc::Encoding::kUTF16LE, enc::Encoding::kUTF8, &utf8))
    utf8.clear();
  size_t n = utf8.size();
  if (n > size_t(kCapacity)) {
    n = kCapacity;
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) n--;
  }
  std::memcpy(text_, utf8.data(), n);
  text_[n] = 0;
  text_[n + 1] = 0;
  return int32_t(n);
}

// UTF-8 text[0..length) as UTF-16 units (host order) in wide_, cut to
// capacity bytes at a whole character. Answers the bytes of units.
int32_t StringArrayClass::WidenText(const char* text, int32_t length, int32_t capacity) {
  std::string units;
  if (length <= 0 ||
      !enc::Convert(text, size_t(length), enc::Encoding::kUTF8, enc::Encoding::kUTF16LE, &units))
    units.clear();
  size_t n = std::min(units.size(), size_t(capacity < 0 ? 0 : capacity)) & ~size_t(1);
  // A cut after the first half of a surrogate pair drops that half.
  if (n >= 2 && n < units.size()) {
    const unsigned hi = static_cast<unsigned char>(units[n - 1]);
    if (hi >= 0xD8 && hi <= 0xDB) n -= 2;
  }
  std::memcpy(wide_, units.data(), n);
  return int32_t(n);
}

// --- reading ----------------------------------------------------------------------------

QPStream& operator>>(QPStream& src, StringArrayClass& s) {
  s.Read(src);
  return src;
}

void StringArrayClass::Read(QPStream& src) {
  if (!inputSet_) return;  // a record class that set no parameters reads nothing
  if (inputType_ == kStringMFC) {
    int8_t charSize = 1;
    const int64_t length = ReadMFCStringLength(src, charSize);
    const int64_t bytes = length * charSize;
    if (bytes > kCapacity || bytes > int64_t(src.GetLength()) - src.GetMarker()) LException::Throw(kErrBadStoredSize);
    inputStringBytes_ = int32_t(bytes);
    inputCharBytes_ = uint32_t(charSize);
  }
  src.BeginArrayIO(inputCharBytes_);
  if (inputCharBytes_ != 2) Read8(src);
  else Read16(src);
  src.EndArrayIO();
  if (src.GetVPRInfo().IsRepresentationMemory()) Native2FileLibFormat();
  else File2FileLibFormat();
}

void StringArrayClass::Read8(QPStream& src) {
  int32_t consumed = 0;
  int32_t stored = 0;  // characters kept in the buffer
  auto readChar = [&]() {
    unsigned char c;
    src >> c;
    consumed++;
    if (stored < kCapacity) text_[stored++] = char(c);
    return c;
  };
  switch (inputType_) {
    case kStringLengthPrefixed: {
      unsigned char n;
      src >> n;
      consumed = 1;
      inputStringBytes_ = n;
      while (consumed < maxInputBytes_) readChar();
      break;
    }
    case kStringMFC: {
      int32_t count = inputStringBytes_;
      int32_t err = src.GetBytesNoAlignment(text_, count);
      if (err) LException::Throw(err);
      consumed = stored = count;
      break;
    }
    case kStringNulTerminated: {
      bool ended = false;
      while (consumed < kCapacity) {
        if (readChar() == 0) {
          ended = true;
          break;
        }
      }
      inputStringBytes_ = ended ? consumed - 1 : consumed;
      break;
    }
    case kStringPlain:
      while (consumed < maxInputBytes_) readChar();
      inputStringBytes_ = consumed;
      break;
    default:
      break;
  }
  if (maxInputBytes_ == -2 && (consumed & 1)) {
    unsigned char c;
    src >> c;
    consumed++;
  }
  while (maxInputBytes_ >= 0 && consumed < maxInputBytes_) {
    unsigned char c;
    src >> c;
    consumed++;
  }
  // The length cannot claim more than was read into the buffer.
  if (inputStringBytes_ > stored) inputStringBytes_ = stored;
  text_[stored < kCapacity + 1 ? stored : kCapacity] = 0;
  text_[inputStringBytes_] = 0;
}

int32_t StringArrayClass::ReadFileBytes(const VPRInfo& vpr, const unsigned char* in, int32_t available) {
  if (!inputSet_ || vpr.IsRepresentationMemory() || inputType_ != kStringNulTerminated || inputCharBytes_ != 1 ||
      maxInputBytes_ != -1)
    return -1;
  if (available > 0 && in[0] == 0) {
    // The empty text most cells bring, as the scan below reads it.
    text_[0] = text_[1] = 0;
    inputStringBytes_ = internalStringBytes_ = 0;
    return 1;
  }
  // As Read8 reads it: up to the terminator, at most kCapacity bytes.
  const int32_t scanned = available < kCapacity ? available : kCapacity;
  const void* end = std::memchr(in, 0, size_t(scanned > 0 ? scanned : 0));
  if (!end && scanned < kCapacity) return -1;
  const int32_t consumed = end ? int32_t(static_cast<const unsigned char*>(end) - in) + 1 : kCapacity;
  std::memcpy(text_, in, size_t(consumed));
  inputStringBytes_ = end ? consumed - 1 : consumed;
  text_[consumed < kCapacity + 1 ? consumed : kCapacity] = 0;
  text_[inputStringBytes_] = 0;
  File2FileLibFormat();
  return consumed;
}

void StringArrayClass::Read16(QPStream& src) {
  int32_t consumed = 0;  // bytes
  int32_t stored = 0;    // bytes kept in the buffer
  auto readUnit = [&]() {
    uint16_t u;
    src >> u;
    consumed += 2;
    if (stored + 2 <= kCapacity) {
      std::memcpy(text_ + stored, &u, 2);
      stored += 2;
    }
    return u;
  };
  const int32_t limit = maxInputBytes_ < 0 ? kCapacity : maxInputBytes_;
  switch (inputType_) {
    case kStringLengthPrefixed: {
      uint16_t n;
      src >> n;
      consumed = 2;
      inputStringBytes_ = 2 * int32_t(n);
      while (consumed + 2 <= maxInputBytes_) readUnit();
      break;
    }
    case kStringMFC: {
      int32_t count = inputStringBytes_;
      int32_t err = src.GetBytesNoAlignment(text_, count);
      if (err) LException::Throw(err);
      consumed = stored = count;
      break;
    }
    case kStringNulTerminated: {
      bool ended = false;
      while (consumed + 2 <= limit) {
        if (readUnit() == 0) {
          ended = true;
          break;
        }
      }
      inputStringBytes_ = ended ? consumed - 2 : consumed;
      break;
    }
    case kStringPlain:
      while (consumed + 2 <= maxInputBytes_) readUnit();
      inputStringBytes_ = consumed;
      break;
    default:
      break;
  }
  while (maxInputBytes_ >= 0 && consumed + 2 <= maxInputBytes_) {
    uint16_t u;
    src >> u;
    consumed += 2;
  }
  if (inputStringBytes_ > stored) inputStringBytes_ = stored;
  text_[inputStringBytes_] = 0;
  text_[inputStringBytes_ + 1] = 0;
}

// --- writing ----------------------------------------------------------------------------

QPStream& operator<<(QPStream& dst, const StringArrayClass& s) {
  // Writing converts the text buffer in place to the destination's form.
  const_cast<StringArrayClass&>(s).Write(dst);
  return dst;
}

void StringArrayClass::Write(QPStream& dst) {
  if (!outputSet_) return;  // a record class that set no parameters writes nothing
  if (dst.GetVPRInfo().IsRepresentationMemory()) {
    outputCharBytes_ = dst.GetVPRInfo().IsMacMem() ? 1 : 2;
    FileLib2NativeFormat();
  } else {
    FileLib2FileFormat();
  }
  if (outputStringBytes_ > kCapacity) outputStringBytes_ = kCapacity;
  if (outputStringBytes_ < 0) outputStringBytes_ = 0;
  dst.BeginArrayIO(outputCharBytes_);
  if (outputCharBytes_ != 2) Write8(dst);
  else Write16(dst);
  dst.EndArrayIO();
}

// The bytes of a field of variable size and 8-bit characters: the length
// byte where the field has one, the text, the terminator where it has one
// and the pad to an even size where it asks for one.
int32_t StringArrayClass::Variable8(unsigned char* out) {
  int32_t written = 0;
  if (outputType_ == kStringLengthPrefixed) out[written++] = uint8_t(outputStringBytes_ & 0xFF);
  for (int32_t i = 0; i < outputStringBytes_ && i < kCapacity; i++) out[written++] = uint8_t(text_[i]);
  if (outputType_ == kStringNulTerminated) out[written++] = 0;
  bytesWritten_ = written;
  if (maxOutputBytes_ == -2 && (written & 1)) out[written++] = 0;
  return written;
}

int32_t StringArrayClass::FileBytes(const VPRInfo& vpr, unsigned char* out) {
  if (!outputSet_ || vpr.IsRepresentationMemory() || fixedOutput_ || outputCharBytes_ == 2) return -1;
  FileLib2FileFormat();
  if (outputStringBytes_ > kCapacity) outputStringBytes_ = kCapacity;
  if (outputStringBytes_ < 0) outputStringBytes_ = 0;
  return Variable8(out);
}

void StringArrayClass::Write8(QPStream& dst) {
  if (!fixedOutput_) {
    unsigned char bytes[kLongestVariable8];
    const int32_t n = Variable8(bytes);
    for (int32_t i = 0; i < n; i++) dst << bytes[i];
    return;
  }
  int32_t written = 0;
  int32_t limit = maxOutputBytes_;
  if (outputType_ == kStringLengthPrefixed) {
    dst << uint8_t(outputStringBytes_ & 0xFF);
    written = 1;
    limit--;
  } else if (outputType_ == kStringNulTerminated) {
    limit--;
  }
  for (int32_t i = 0; i < outputStringBytes_ && i < limit; i++) {
    dst << uint8_t(text_[i]);
    written++;
  }
  if (outputType_ == kStringNulTerminated) {
    dst << uint8_t(0);
    written++;
  }
  while (written < maxOutputBytes_) {
    dst << uint8_t(0);
    written++;
  }
  bytesWritten_ = written;
  if (maxOutputBytes_ == -2 && (written & 1)) dst << uint8_t(0);
}

// A 16-bit field counts its text in 16-bit units, in the length prefix and
// in the MFC length alike, as the reader takes them back. A text of an odd
// byte count fills its last unit with a zero byte, and that unit is counted.
void StringArrayClass::Write16(QPStream& dst) {
  int32_t written = 0;
  int32_t limit = fixedOutput_ ? maxOutputBytes_ : kCapacity;
  if (outputType_ == kStringLengthPrefixed) {
    if (fixedOutput_) limit -= 2;
  } else if (outputType_ == kStringNulTerminated && fixedOutput_) {
    limit -= 2;
  }
  int32_t units = (outputStringBytes_ + 1) / 2;
  if (units > limit / 2) units = limit < 0 ? 0 : limit / 2;
  if (outputType_ == kStringLengthPrefixed) {
    dst << uint16_t(units);
    written = 2;
  } else if (outputType_ == kStringMFC) {
    WriteRaw(dst, 0xFF, 1);
    WriteRaw(dst, 0xFFFE, 2);
    const uint64_t n = uint64_t(units);
    if (n < 0xFF) {
      WriteRaw(dst, n, 1);
      written += 1;
    } else if (n < 0xFFFE) {
      WriteRaw(dst, 0xFF, 1);
      WriteRaw(dst, n, 2);
      written += 3;
    } else {
      WriteRaw(dst, 0xFF, 1);
      WriteRaw(dst, 0xFFFF, 2);
      WriteRaw(dst, n, 4);
      written += 7;
    }
  }
  for (int32_t k = 0; k < units; k++) {
    unsigned char pair[2] = {uint8_t(wide_[2 * k]), 0};
    if (2 * k + 1 < outputStringBytes_) pair[1] = uint8_t(wide_[2 * k + 1]);
    uint16_t u;
    std::memcpy(&u, pair, 2);
    dst << u;
    written += 2;
  }
  if (outputType_ == kStringNulTerminated) {
    dst << uint16_t(0);
    written += 2;
  }
  if (fixedOutput_)
    while (written < maxOutputBytes_) {
      dst << uint16_t(0);
      written += 2;
    }
  bytesWritten_ = written;
}

}  // namespace QPIO
