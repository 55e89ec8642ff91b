// QPStructuredStorageStream: the "Contents" stream of a compound file as a
// QPStream.
//
// Common documents (versions 6 and 7) and Windows 5.0 documents are compound
// files: a small file system inside one file. Their bytes live in one stream
// named "Contents" under the root storage. Records are read from that stream
// directly; on saving, the writer builds the content in a temporary block
// file and copies it into a new compound file through this stream with large
// unaligned writes (PutBytesNoAlignment). The compound-file format itself is
// libgsf's MS-OLE reader and writer. Reads are served from a window of the
// stream filled in large reads, so that the many small fields of a record
// cost no call of the compound-file layer each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "filelib/files/file_streams.h"

struct _GsfInput;
struct _GsfInfile;
struct _GsfOutput;
struct _GsfOutfile;

namespace QPIO {

// Results of the compound-file layer, passed on as LException codes.
enum : int32_t {
  kStgErrIO = 1,           // the file cannot be read or written
  kStgErrNotCompound = 3,  // the file is not a compound file
  kStgErrNoStream = 5,     // the root storage holds no "Contents" stream
  kStgErrSeek = 6,         // a position outside the stream
};

// True when b begins with a.
bool EqualWStrings(const wchar_t* a, const wchar_t* b);

class QPStructuredStorageStream : public QPFileStream {
 public:
  QPStructuredStorageStream(const files::Ref& file, const TranslationParams& params, const VPRInfo& vpr);
  ~QPStructuredStorageStream() override;

  // 1 read, 2 write (a new compound file); others throw -54. Reading uses
  // the last child of the root whose name begins with "Contents". A failure
  // leaves the stream closed with nothing held.
  void OpenDataFork(int16_t permission) override;
  // Completes a written compound file; a failure to write it out throws.
  void CloseDataFork() override;
  int32_t SetMarker(int32_t offset, EStreamFrom from) override;
  int32_t GetMarker() const override;
  void SetLength(int32_t length) override;
  int32_t GetLength() const override;
  int32_t PutBytesNoAlignment(const void* data, int32_t& count) override;
  // Records are never written to this stream directly: kErrStorageOperation.
  int32_t PutBytes(const void* data, int32_t& count) override;
  int32_t GetBytes(void* buffer, int32_t& count) override;
  int32_t GetBytesNoAlignment(void* buffer, int32_t& count) override;
  // From the read window, when the bytes fit in it.
  const unsigned char* PeekInPlace(int32_t& count) override;
  [[noreturn]] void CreateNewDataFile(uint32_t creator, uint32_t type, int16_t script);

  bool IsOpen() const { return open_; }
  int16_t GetContentsIndex() const { return contentsIndex_; }

 private:
  void OpenForReading();
  void OpenForWriting();
  int32_t Read(void* buffer, int32_t& count);
  // Makes the window hold the count bytes at position_, filling it from
  // there where it does not: false when they do not fit in a window or the
  // compound-file layer cannot fill it.
  bool InWindow(int32_t count);
  // Moves the next count bytes at position_ into buffer, through the window
  // where they fit in it. False when the compound-file layer fails.
  bool ReadAt(void* buffer, int32_t count);

  FILE* stdFile_ = nullptr;
  _GsfInput* source_ = nullptr;   // the file, reading
  _GsfInfile* root_ = nullptr;    // the root storage, reading
  _GsfInput* stream_ = nullptr;   // the "Contents" stream, reading
  _GsfOutput* sink_ = nullptr;    // the file, writing
  _GsfOutfile* outRoot_ = nullptr;
  _GsfOutput* outStream_ = nullptr;
  // Reading: the position in the stream, the stream's size and the window
  // of the stream's bytes from windowStart_.
  int64_t position_ = 0;
  int64_t size_ = 0;
  std::vector<unsigned char> window_;
  int64_t windowStart_ = 0;
  int32_t windowLength_ = 0;
  int32_t childCount_ = 0;
  int16_t contentsIndex_ = -1;
  bool writing_ = false;
  bool open_ = false;
};

}  // namespace QPIO
