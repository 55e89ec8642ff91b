// LException: the one exception type of the file library.
//
// Every failure inside the library travels as an LException carrying a
// 32-bit code and an optional length-prefixed message. The entry points catch
// it and return the code, so no exception reaches the application. The
// library's own codes are -31102 to -31128; codes of the memory layer, the
// file system and the compound-file library travel unchanged.
#pragma once

#include <cstdint>
#include <exception>

namespace QPIO {

enum : int32_t {
  kReadErr = -19,   // a read ran past the end or the stream cannot be read
  kWriteErr = -20,  // the stream cannot be written

  kErrBadLinkedHandle = -31102,      // linked handle to read is not a valid handle
  kErrNoBlockMarker = -31103,        // file block does not begin with 'TCHT'
  kErrBadListType = -31104,          // list head type other than 1 or 2
  kErrBadCellOffset = -31105,        // cell list holds an impossible offset
  kErrNoSheets = -31106,             // notebook has fewer than one sheet
  kErrNotInitialized = -31107,       // link values rewritten before written; storage not open
  kErrChartItemSize = -31108,        // chart item size does not match its record
  kErrFormulaTokenSize = -31109,     // formula tokens disagree with their stored size
  kErrStreamPosition = -31110,       // stream stands elsewhere than the stored sizes say
  kErrBadLinkMode = -31111,          // linked block finished in an unsupported mode
  kErrNeverCalled = -31113,          // an operation that must never be called
  kErrFileNotIdentified = -31114,    // unknown file kind, bad header, unsupported version
  kErrValueOverflow = -31115,        // value does not fit an old 16-bit field
  kErrBadStoredSize = -31117,        // stored size fits no layout, or exceeds what remains
  kErrIndexOutOfRange = -31118,      // link value index outside its array
  kErrSpareDataSize = -31119,        // spare element data reads past its size
  kErrSpareDataType = -31121,        // spare data of an unexpected drawing type
  kErrAlignmentChange = -31122,      // packing changed inside an open structure
  kErrStorageOperation = -31123,     // compound-file stream asked for what it cannot do
  kErrNoOpaqueData = -31125,         // no data for a nested opaque-data stream
  kErrNoStream = -31126,             // no stream can be made for an identified file
  kErrBadMFileHeader = -31127,       // old Mac file header is not valid
  kErrUnknownSection = -31128,       // a tag entry of an unknown id holds bytes
};

class LException : public std::exception {
 public:
  // message: a length-prefixed string, or null for none.
  explicit LException(int32_t code, const unsigned char* message = nullptr);
  // The same with a NUL-terminated text (cut to 255 characters).
  LException(int32_t code, const char* message);
  LException(const LException&) = default;
  LException& operator=(const LException&) = default;
  ~LException() override = default;

  // The message as text. The terminator is written inside the object's own
  // 256-byte buffer, so a 255-character message comes back with 254.
  const char* what() const noexcept override;

  void SetErrorCode(int32_t code) { errorCode = code; }
  int32_t GetErrorCode() const { return errorCode; }
  void SetErrorString(const unsigned char* message);
  // The message as stored: length byte and characters.
  const unsigned char* GetErrorString() const { return errorString; }

  [[noreturn]] static void Throw(int32_t code);
  [[noreturn]] static void Throw(int32_t code, const unsigned char* message);
  [[noreturn]] static void Throw(int32_t code, const char* message);

 private:
  int32_t errorCode;
  mutable unsigned char errorString[256];
};

}  // namespace QPIO
