// Text conversion: file text, the library's internal form (UTF-8) and the
// application's native form (UTF-8).
//
// The library knows no encoding of its own. It converts through callbacks
// held by one process-wide TextConverter, which the application installs
// before every read or write from the converter classes below: text of old
// files is decoded as Mac Roman or Shift-JIS, whichever fits the text
// better, and carried as UTF-8; text of common files is UTF-8 throughout.
// String fields are the only users of the conversions.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/encoding/encoding.h"

namespace QPIO {

typedef std::function<void(char* text, uint32_t length, uint32_t* bytesNeeded, uint32_t* flag)> TextSizeQueryProc;
typedef std::function<void(char* source, uint32_t length, char* destination, uint32_t capacity, int32_t* flag,
                           uint32_t* bytesUsed)>
    TextConvertProc;
typedef std::function<void(char* source, uint32_t length, char* destination, uint32_t capacity,
                           uint32_t* bytesUsed)>
    TextWriteProc;

class TextConverter {
 public:
  virtual ~TextConverter() = default;
  virtual void SetTextConversionCallbacksForRead(TextSizeQueryProc sizeQuery, TextConvertProc convert,
                                                 TextConvertProc toInternal);
  virtual void SetTextConversionCallbacksForWrite(TextWriteProc write);
  // Each calls its callback; one that is not installed produces nothing
  // (0 bytes needed or used).
  virtual void RequiredBufferBytesForTextConversion(char* text, uint32_t length, uint32_t* bytesNeeded,
                                                    uint32_t* flag);
  virtual void ConvertText(char* source, uint32_t length, char* destination, uint32_t capacity, int32_t* flag,
                           uint32_t* bytesUsed);
  virtual void InternalToUTF8(char* source, uint32_t length, char* destination, uint32_t capacity,
                              uint32_t* bytesUsed);
  virtual void InternalToFileLib(char* source, uint32_t length, char* destination, uint32_t capacity,
                                 uint32_t* bytesUsed);
  // Without a to-internal callback: does nothing, bytesUsed untouched.
  virtual void FileLibToInternal(char* source, uint32_t length, char* destination, uint32_t capacity,
                                 int32_t* flag, uint32_t* bytesUsed);
  // Converts buffer[0..length) in place into at most capacity bytes;
  // convertedLength is the number of bytes the conversion actually produced.
  virtual void ConvertFileFormatToFileLibFormat(char* buffer, int32_t length, uint32_t& convertedLength,
                                                uint32_t& flag, int32_t capacity);

 private:
  TextSizeQueryProc sizeQuery_;
  TextConvertProc convert_;
  TextConvertProc toInternal_;
  TextWriteProc write_;
};

// The one instance, made on first use.
TextConverter& TheTextConverter();

class QPMacRomanMacJapaneseToUTF8Converter {
 public:
  virtual ~QPMacRomanMacJapaneseToUTF8Converter() = default;
  void RequiredBufferBytesForTextConversion(char* text, uint32_t length, uint32_t* bytesNeeded, uint32_t* flag);
  // As many whole characters as fit the capacity.
  void ConvertText(char* source, uint32_t length, char* destination, uint32_t capacity, int32_t* flag,
                   uint32_t* bytesUsed);
};

class QPMacUTF8ToUTF8Converter {
 public:
  virtual ~QPMacUTF8ToUTF8Converter() = default;
  void RequiredBufferBytesForTextConversion(char* text, uint32_t length, uint32_t* bytesNeeded, uint32_t* flag);
  // Text that is not valid UTF-8 converts to nothing.
  void ConvertText(char* source, uint32_t length, char* destination, uint32_t capacity, int32_t* flag,
                   uint32_t* bytesUsed);
};

class InternalToUTF8Converter {
 public:
  virtual ~InternalToUTF8Converter() = default;
  void InternalToUTF8(char* source, uint32_t length, char* destination, uint32_t capacity, uint32_t* bytesUsed);
};

}  // namespace QPIO
