// TextConverter and the three converter classes over platform/encoding.
#include "filelib/text/text_converter.h"

#include <cstring>
#include <string>
#include <vector>

#include "filelib/core/errors.h"

namespace QPIO {

namespace {

// The longest prefix of whole UTF-8 characters that fits capacity.
size_t WholeCharactersWithin(const std::string& utf8, size_t capacity) {
  if (utf8.size() <= capacity) return utf8.size();
  size_t n = capacity;
  while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) n--;
  return n;
}

bool Decode(const char* text, uint32_t length, enc::Encoding from, std::string* out) {
  return enc::Convert(text, length, from, enc::Encoding::kUTF8, out);
}

void Emit(const std::string& utf8, char* destination, uint32_t capacity, uint32_t* bytesUsed) {
  size_t n = WholeCharactersWithin(utf8, capacity);
  if (n > 0) std::memmove(destination, utf8.data(), n);
  if (bytesUsed) *bytesUsed = uint32_t(n);
}

// A text met with no converter installed would silently become empty: the
// read or write stops instead.
[[noreturn]] void MissingConverter() {
  LException::Throw(kErrNotInitialized, "no text converter is installed for this read or write");
}

}  // namespace

// --- TextConverter ---------------------------------------------------------------

void TextConverter::SetTextConversionCallbacksForRead(TextSizeQueryProc sizeQuery, TextConvertProc convert,
                                                      TextConvertProc toInternal) {
  sizeQuery_ = std::move(sizeQuery);
  convert_ = std::move(convert);
  toInternal_ = std::move(toInternal);
}

void TextConverter::SetTextConversionCallbacksForWrite(TextWriteProc write) { write_ = std::move(write); }

void TextConverter::RequiredBufferBytesForTextConversion(char* text, uint32_t length, uint32_t* bytesNeeded,
                                                         uint32_t* flag) {
  if (sizeQuery_) sizeQuery_(text, length, bytesNeeded, flag);
  else if (length > 0) MissingConverter();
  else if (bytesNeeded) *bytesNeeded = 0;
}

void TextConverter::ConvertText(char* source, uint32_t length, char* destination, uint32_t capacity,
                                int32_t* flag, uint32_t* bytesUsed) {
  if (convert_) convert_(source, length, destination, capacity, flag, bytesUsed);
  else if (length > 0) MissingConverter();
  else if (bytesUsed) *bytesUsed = 0;
}

void TextConverter::InternalToUTF8(char* source, uint32_t length, char* destination, uint32_t capacity,
                                   uint32_t* bytesUsed) {
  if (write_) write_(source, length, destination, capacity, bytesUsed);
  else if (length > 0) MissingConverter();
  else if (bytesUsed) *bytesUsed = 0;
}

void TextConverter::InternalToFileLib(char* source, uint32_t length, char* destination, uint32_t capacity,
                                      uint32_t* bytesUsed) {
  InternalToUTF8(source, length, destination, capacity, bytesUsed);
}

void TextConverter::FileLibToInternal(char* source, uint32_t length, char* destination, uint32_t capacity,
                                      int32_t* flag, uint32_t* bytesUsed) {
  if (toInternal_) toInternal_(source, length, destination, capacity, flag, bytesUsed);
  else if (length > 0) MissingConverter();
  else if (bytesUsed) *bytesUsed = 0;
}

void TextConverter::ConvertFileFormatToFileLibFormat(char* buffer, int32_t length, uint32_t& convertedLength,
                                                     uint32_t& flag, int32_t capacity) {
  uint32_t needed = 0;
  RequiredBufferBytesForTextConversion(buffer, uint32_t(length < 0 ? 0 : length), &needed, &flag);
  if (capacity < 0) capacity = 0;
  if (needed > uint32_t(capacity)) needed = uint32_t(capacity);
  std::vector<char> area(needed > 0 ? needed : 1);
  int32_t convertFlag = int32_t(flag);
  uint32_t used = 0;
  ConvertText(buffer, uint32_t(length < 0 ? 0 : length), area.data(), needed, &convertFlag, &used);
  if (used > needed) used = needed;
  // The length reported is what the conversion wrote: when the capacity cut
  // a character, no partial or stale bytes follow the text.
  if (used > 0) std::memcpy(buffer, area.data(), used);
  convertedLength = used;
  flag = uint32_t(convertFlag);
}

TextConverter& TheTextConverter() {
  static TextConverter converter;
  return converter;
}

// --- converters ---------------------------------------------------------------------

void QPMacRomanMacJapaneseToUTF8Converter::RequiredBufferBytesForTextConversion(char* text, uint32_t length,
                                                                                uint32_t* bytesNeeded,
                                                                                uint32_t* flag) {
  if (flag) *flag = 1;
  std::string utf8;
  bool ok = Decode(text, length, enc::MacRomanOrShiftJIS(text, length), &utf8);
  if (bytesNeeded) *bytesNeeded = ok ? uint32_t(utf8.size()) : 0;
}

void QPMacRomanMacJapaneseToUTF8Converter::ConvertText(char* source, uint32_t length, char* destination,
                                                       uint32_t capacity, int32_t* flag, uint32_t* bytesUsed) {
  if (flag) *flag = 1;
  std::string utf8;
  if (!Decode(source, length, enc::MacRomanOrShiftJIS(source, length), &utf8)) utf8.clear();
  Emit(utf8, destination, capacity, bytesUsed);
}

void QPMacUTF8ToUTF8Converter::RequiredBufferBytesForTextConversion(char* text, uint32_t length,
                                                                    uint32_t* bytesNeeded, uint32_t* flag) {
  if (flag) *flag = 1;
  std::string utf8;
  bool ok = Decode(text, length, enc::Encoding::kUTF8, &utf8);
  if (bytesNeeded) *bytesNeeded = ok ? uint32_t(utf8.size()) : 0;
}

void QPMacUTF8ToUTF8Converter::ConvertText(char* source, uint32_t length, char* destination, uint32_t capacity,
                                           int32_t* flag, uint32_t* bytesUsed) {
  if (length == 0) {
    if (bytesUsed) *bytesUsed = 0;
    return;
  }
  if (flag) *flag = 1;
  std::string utf8;
  if (!Decode(source, length, enc::Encoding::kUTF8, &utf8)) utf8.clear();
  Emit(utf8, destination, capacity, bytesUsed);
}

void InternalToUTF8Converter::InternalToUTF8(char* source, uint32_t length, char* destination, uint32_t capacity,
                                             uint32_t* bytesUsed) {
  int32_t flag = 0;
  QPMacUTF8ToUTF8Converter().ConvertText(source, length, destination, capacity, &flag, bytesUsed);
}

}  // namespace QPIO
