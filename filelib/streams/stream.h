// QPStream: the abstract stream every record is read from and written to.
//
// A stream owns what makes one stored form differ from another: byte order,
// float format and structure packing (TranslationParams), and the
// representation (VPRInfo) that record code tests to choose a layout. The base
// class keeps the marker and length, the structure and array alignment
// machinery, the typed operators for scalars and small system records, and
// the default link behaviour that memory, measuring and file streams
// override. LinkInfo and BlockInfo describe one linked block.
//
// Alignment is measured from the start of the outermost open structure, so a
// record has the same internal layout wherever it is written. A field is
// aligned to the smaller of its size and the pack value; structure padding is
// written as bytes 0xBB; input streams skip padding without reading it.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/core/vprinfo.h"
#include "filelib/streams/system_records.h"
#include "filelib/streams/translation_params.h"
#include "platform/memory/memory.h"

namespace QPIO {

class OpaqueData;
class TranslationData;
struct PdFloat;

// What a stream did with one direction of a link.
enum EFileMode : int32_t {
  kModeNone = 1,
  fileRead = 2,
  fileWrite = 3,
  handleRead = 4,
  handleWrite = 5,
};

// Origin of SetMarker.
enum EStreamFrom : int32_t { kFromStart = 1, kFromEnd = 2, kFromMark = 3 };

constexpr int32_t kNoMark = int32_t(0x80000000u);

// One direction of a link: where its slot or block lies, and what the stream
// did with it. The fields are written through constant references by streams
// that receive the link as const when they write its slot.
class LinkInfo {
 public:
  int32_t GetMark() const { return mark_; }
  void SetMark(int32_t mark) const { mark_ = mark; }
  bool IsMarkValid() const { return mark_ != kNoMark; }
  EFileMode GetMode() const { return mode_; }
  void SetMode(EFileMode mode) const { mode_ = mode; }

 private:
  mutable int32_t mark_ = kNoMark;
  mutable EFileMode mode_ = kModeNone;
};

// What the source stream found when it opened a linked block.
class BlockInfo {
 public:
  int32_t GetBlockSize() const { return size_; }
  void SetBlockSize(int32_t size) const { size_ = size; }
  bool GetBlockIsValid() const { return valid_; }
  void SetBlockIsValid(bool valid) const { valid_ = valid; }

 private:
  mutable int32_t size_ = -1;
  mutable bool valid_ = true;
};

class QPStream {
 public:
  QPStream();
  QPStream(const TranslationParams& params, const VPRInfo& vpr);
  QPStream(const QPStream&) = delete;
  QPStream& operator=(const QPStream&) = delete;
  virtual ~QPStream();

  // --- virtual operations -------------------------------------------------
  virtual void SetDataOutput(bool output) { dataOutput_ = output; }
  virtual bool DataOutput() const { return true; }

  virtual QPStream* CreateReadStreamForOpaqueDataType(const OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                                      int16_t blockType, TranslationData& context);
  virtual QPStream* CreateWriteStreamForOpaqueDataType(OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                                       int16_t blockType, TranslationData& context);
  virtual QPStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t blockType,
                                              TranslationData& context) = 0;
  virtual QPStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t blockType,
                                               TranslationData& context) = 0;
  virtual void Finalize(QPStream* linkStream, const LinkInfo& link, int16_t blockType,
                        TranslationData& context) = 0;
  // The link's 4-byte slot: 1 when h is not null, else 0, in host order. The
  // link's mark becomes the position of those 4 bytes.
  virtual int32_t WriteLinkedHandle(const LinkInfo& link, Handle h);
  virtual int32_t GetAlignedMarkForSize(uint32_t size) = 0;
  virtual void WriteDummyData(uint32_t width);
  virtual void OpenDataFork(int16_t /*permission*/) {}
  virtual void CloseDataFork() {}
  virtual bool IsFileBased() const { return false; }

  virtual int32_t CalculatePadBytes(int32_t size, bool force);
  virtual int32_t WritePadBytes(int32_t count);
  virtual void BeginStructIO(uint32_t alignment);
  virtual void BeginStructIO(uint32_t alignment, EStructAlignment packing);
  virtual void BeginFileBlockStructIO(uint32_t alignment);
  virtual void EndStructIO();
  virtual void EndStructIO(EStructAlignment packing);
  virtual void BeginArrayIO(uint32_t alignment) { BeginStructIO(alignment); }
  virtual void EndArrayIO() { EndStructIO(); }

  virtual int32_t SetMarker(int32_t offset, EStreamFrom from);
  virtual int32_t GetMarker() const { return marker_; }
  virtual void SetLength(int32_t length);
  virtual int32_t GetLength() const { return length_; }

  // Byte moves answer 0 or an error code and set count to the bytes moved.
  // The aligned pair pads like a field of count bytes first.
  virtual int32_t PutBytesNoAlignment(const void* data, int32_t& count);
  virtual int32_t PutBytes(const void* data, int32_t& count);
  virtual int32_t GetBytes(void* buffer, int32_t& count);
  virtual int32_t GetBytesNoAlignment(void* buffer, int32_t& count);
  virtual int32_t ReadData(void* buffer, int32_t count);
  // The next count bytes where the stream holds them in a buffer of its own:
  // answers them in place, sets count to those there are (fewer where the
  // stream ends first) and moves neither the marker nor any pad. Null where
  // the stream holds them in no such buffer; they stay valid until the
  // stream is next read or moved.
  virtual const unsigned char* PeekInPlace(int32_t& /*count*/) { return nullptr; }

  virtual EEndian GetEndian() const { return params_.GetEndian(); }
  virtual EFloatFormat GetFloatFormat() const { return params_.GetFloatFormat(); }
  virtual EStructAlignment GetAlignment() const { return params_.GetAlignment(); }
  virtual void SetPackValue(EStructAlignment alignment) { packValue_ = PackValueOf(alignment); }
  virtual bool IsInputStream() const { return params_.IsInputStream(); }
  virtual bool IsOutputStream() const { return params_.IsOutputStream(); }

  // --- plain operations ---------------------------------------------------
  const TranslationParams& GetTranslationParams() const { return params_; }
  const VPRInfo& GetVPRInfo() const { return vpr_; }
  // Replaces the parameters; the pack value stays as it was.
  void SetTranslationParams(const TranslationParams& params) { params_ = params; }
  bool ShouldSwap() const { return params_.GetEndian() != kLittleEndian; }
  int32_t GetPackValue() const { return packValue_; }
  int32_t GetStructDepth() const { return depth_; }

  // PutBytes/GetBytes of n bytes; a non-zero result is thrown as LException.
  void WriteBlock(const void* data, int32_t n);
  void ReadBlock(void* buffer, int32_t n);
  int32_t PeekData(void* buffer, int32_t n);
  int32_t WriteIntegerNoAlignment(int32_t value);
  int32_t WriteIntegerNoAlignment(uint32_t value);
  // A pointer block: its size as a 32-bit value and its bytes; null: -1.
  int32_t WritePtr(const char* block);
  int32_t WritePString(const unsigned char* s);
  // A length byte and its characters into s, which holds 256 bytes.
  int32_t ReadPString(unsigned char* s);
  int32_t WriteCString(const char* s);
  // A 32-bit length and the characters, then a terminating 0. A length that
  // is negative, exceeds what remains in the stream, or does not fit the
  // capacity (terminator included) throws kErrBadStoredSize.
  int32_t ReadCString(char* s, int32_t capacity);
  [[noreturn]] void ReadPtr();
  [[noreturn]] void WriteHandle();
  [[noreturn]] void ReadHandle();

  // Typed values: each is one aligned PutBytes/GetBytes, swapped when the
  // stream is not little-endian (single bytes never).
  QPStream& operator<<(char v);
  QPStream& operator<<(signed char v);
  QPStream& operator<<(unsigned char v);
  QPStream& operator<<(bool v);
  QPStream& operator<<(int16_t v);
  QPStream& operator<<(uint16_t v);
  QPStream& operator<<(int32_t v);
  QPStream& operator<<(uint32_t v);
  QPStream& operator<<(double v);
  QPStream& operator<<(const Point& v);
  QPStream& operator<<(const Rect& v);
  QPStream& operator<<(const FSSpec& v);
  QPStream& operator<<(const PdFloat& v);  // see pdfloat.h

  QPStream& operator>>(char& v);
  QPStream& operator>>(signed char& v);
  QPStream& operator>>(unsigned char& v);
  QPStream& operator>>(bool& v);
  QPStream& operator>>(int16_t& v);
  QPStream& operator>>(uint16_t& v);
  QPStream& operator>>(int32_t& v);
  QPStream& operator>>(uint32_t& v);
  QPStream& operator>>(double& v);
  QPStream& operator>>(Point& v);
  QPStream& operator>>(Rect& v);
  QPStream& operator>>(FSSpec& v);
  QPStream& operator>>(PdFloat& v);  // see pdfloat.h

 protected:
  // For streams that keep their own position: moves the marker without the
  // clamping of SetMarker.
  int32_t marker_;
  int32_t length_;

 private:
  bool dataOutput_;
  bool inStruct_;
  int32_t depth_;
  int32_t outerStart_;
  std::vector<int32_t> startMarks_;
  std::vector<int32_t> alignments_;
  int32_t packValue_;
  TranslationParams params_;
  VPRInfo vpr_;
};

// Handle values of memory images: the 4 bytes of the reference, unswapped.
QPStream& operator<<(QPStream& s, Handle h);
QPStream& operator>>(QPStream& s, Handle& h);

}  // namespace QPIO
