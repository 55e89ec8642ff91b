// String fields: the one value type for text fields of records.
//
// Names, titles and labels are stored differently in every representation:
// fixed fields of 8-bit characters (Mac memory, old Mac files), fixed arrays
// of 16-bit characters (Windows memory), MFC strings with a length prefix
// (Windows 5.0 files) and NUL-terminated UTF-8 of any length (common files).
// A record class tells a StringArrayClass how the field is stored in the
// source and in the destination, reads it with >> and writes it with <<; on
// the way the text passes through the library's internal form, UTF-8, by
// the text converter. A field of 16-bit characters holds UTF-16 units in
// every form (host order in memory, the stream's order in a file); the text
// is converted to and from UTF-8 on its way through the field.
#pragma once

#include <cstdint>

#include "filelib/core/vprinfo.h"

namespace QPIO {

class QPStream;

enum EStringType : int32_t {
  kStringLengthPrefixed = 0,
  kStringNulTerminated = 1,
  kStringPlain = 2,
  kStringMFC = 3,
  kStringNotSet = 4,
};

class StringArrayClass {
 public:
  static constexpr int32_t kCapacity = 510;

  StringArrayClass();
  virtual ~StringArrayClass() = default;

  char* GetString() { return text_; }
  const char* GetString() const { return text_; }
  void SetOutputStringBytes(int32_t n) { outputStringBytes_ = n; }
  int32_t GetInputStringBytes() const { return inputStringBytes_; }
  int32_t GetOutputStringBytes() const { return outputStringBytes_; }
  int32_t GetInternalStringBytes() const { return internalStringBytes_; }
  int32_t GetMaxInputBytes() const { return maxInputBytes_; }
  int32_t GetMaxOutputBytes() const { return maxOutputBytes_; }
  uint32_t GetInputCharBytes() const { return inputCharBytes_; }
  uint32_t GetOutputCharBytes() const { return outputCharBytes_; }
  EStringType GetInputStringType() const { return inputType_; }
  EStringType GetOutputStringType() const { return outputType_; }
  int32_t GetMaxCapacity() const { return kCapacity; }
  int32_t GetBytesWritten() const { return bytesWritten_; }

  // For text a record class placed in the buffer itself.
  void ResetInputStringBytes();
  bool IsEqualTo(const char* s, uint32_t n) const;

  // max bytes: the stored size, -1 variable, -2 variable padded to even.
  void SetInputParamsForCommonFile();
  void SetOutputParamsForCommonFile();
  void SetInputParams(int32_t maxBytes, uint32_t charBytes, EStringType type);
  void SetOutputParams(bool fixedOutput, int32_t maxBytes, uint32_t charBytes, EStringType type);

  // The stored size of a fixed field in the representation; -1 (variable)
  // for the common file.
  static int32_t CalculateIOBytesForFixedArray(int32_t winMemSize, int32_t macMemSize, int32_t win50FileSize,
                                               int32_t macFileSize, const VPRInfo& vpr);
  // The length of an MFC archive string, read as raw little-endian pieces.
  static int64_t ReadMFCStringLength(QPStream& src, int8_t& charSize);

  void File2FileLibFormat();
  void Native2FileLibFormat();
  void FileLib2FileFormat();
  void FileLib2NativeFormat();

  // The bytes the text is stored as in a file when its field has a variable
  // size and 8-bit characters, which the stream receives one by one and so
  // never pads: the text converted as a write converts it, put in out
  // (kLongestVariable8 bytes). Answers their count, or -1 with nothing done
  // for any other field or a memory form.
  static constexpr int32_t kLongestVariable8 = kCapacity + 3;
  int32_t FileBytes(const VPRInfo& vpr, unsigned char* out);

  // The reading counterpart for a terminated field of 8-bit characters and
  // variable size in a file: takes the text from the bytes in (available of
  // them) as a read from the stream would, and answers how many it used, or
  // -1 with nothing read when the field is of another form or the bytes end
  // before the text does.
  int32_t ReadFileBytes(const VPRInfo& vpr, const unsigned char* in, int32_t available);

  // An MFC length or a length byte that would take the field past the
  // buffer, or past the stream, throws kErrBadStoredSize.
  friend QPStream& operator>>(QPStream& src, StringArrayClass& s);
  friend QPStream& operator<<(QPStream& dst, const StringArrayClass& s);

 private:
  void Read(QPStream& src);
  void Write(QPStream& dst);
  void Read8(QPStream& src);
  void Read16(QPStream& src);
  void Write8(QPStream& dst);
  int32_t Variable8(unsigned char* out);
  void Write16(QPStream& dst);
  int32_t OutputCapacity() const;
  int32_t NarrowUnits();
  int32_t WidenText(const char* text, int32_t length, int32_t capacity);

  char text_[512];
  char wide_[512];  // the text as 16-bit units, for a 16-bit destination
  int32_t maxInputBytes_ = 0;
  int32_t maxOutputBytes_ = 0;
  uint32_t inputCharBytes_ = 1;
  uint32_t outputCharBytes_ = 1;
  int32_t inputStringBytes_ = 0;
  int32_t outputStringBytes_ = 0;
  int32_t internalStringBytes_ = 0;
  EStringType inputType_ = kStringNotSet;
  EStringType outputType_ = kStringNotSet;
  bool inputSet_ = false;
  bool outputSet_ = false;
  bool fixedOutput_ = false;
  int32_t bytesWritten_ = 0;
};

QPStream& operator>>(QPStream& src, StringArrayClass& s);
QPStream& operator<<(QPStream& dst, const StringArrayClass& s);

}  // namespace QPIO
