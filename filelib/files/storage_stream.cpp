// QPStructuredStorageStream over libgsf's MS-OLE reader and writer.
#include "filelib/files/storage_stream.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>
#include <cstring>
#include <string>

#include "filelib/core/errors.h"
#include "platform/program/lazy_library.h"

namespace QPIO {

namespace {

// The compound-file library's calls, the library opened with the first
// compound file: starting the program neither loads it nor binds them.
struct GsfCalls {
  decltype(&gsf_output_error) output_error;
  decltype(&gsf_input_stdio_new_FILE) input_stdio_new_FILE;
  decltype(&gsf_infile_msole_new) infile_msole_new;
  decltype(&gsf_infile_num_children) infile_num_children;
  decltype(&gsf_infile_name_by_index) infile_name_by_index;
  decltype(&gsf_infile_child_by_index) infile_child_by_index;
  decltype(&gsf_input_size) input_size;
  decltype(&gsf_output_stdio_new_FILE) output_stdio_new_FILE;
  decltype(&gsf_outfile_msole_new) outfile_msole_new;
  decltype(&gsf_outfile_new_child) outfile_new_child;
  decltype(&gsf_output_close) output_close;
  decltype(&gsf_output_is_closed) output_is_closed;
  decltype(&gsf_output_seek) output_seek;
  decltype(&gsf_output_tell) output_tell;
  decltype(&gsf_output_write) output_write;
  decltype(&gsf_input_seek) input_seek;
  decltype(&gsf_input_read) input_read;
};

// Every call, or null when the library or one of its calls is missing.
const GsfCalls* Gsf() {
  static bool all = true;
  static const GsfCalls calls = {
      lazylib::Get<decltype(gsf_output_error)>(QP_GSF_SONAME, "gsf_output_error", &all),
      lazylib::Get<decltype(gsf_input_stdio_new_FILE)>(QP_GSF_SONAME, "gsf_input_stdio_new_FILE", &all),
      lazylib::Get<decltype(gsf_infile_msole_new)>(QP_GSF_SONAME, "gsf_infile_msole_new", &all),
      lazylib::Get<decltype(gsf_infile_num_children)>(QP_GSF_SONAME, "gsf_infile_num_children", &all),
      lazylib::Get<decltype(gsf_infile_name_by_index)>(QP_GSF_SONAME, "gsf_infile_name_by_index", &all),
      lazylib::Get<decltype(gsf_infile_child_by_index)>(QP_GSF_SONAME, "gsf_infile_child_by_index", &all),
      lazylib::Get<decltype(gsf_input_size)>(QP_GSF_SONAME, "gsf_input_size", &all),
      lazylib::Get<decltype(gsf_output_stdio_new_FILE)>(QP_GSF_SONAME, "gsf_output_stdio_new_FILE", &all),
      lazylib::Get<decltype(gsf_outfile_msole_new)>(QP_GSF_SONAME, "gsf_outfile_msole_new", &all),
      lazylib::Get<decltype(gsf_outfile_new_child)>(QP_GSF_SONAME, "gsf_outfile_new_child", &all),
      lazylib::Get<decltype(gsf_output_close)>(QP_GSF_SONAME, "gsf_output_close", &all),
      lazylib::Get<decltype(gsf_output_is_closed)>(QP_GSF_SONAME, "gsf_output_is_closed", &all),
      lazylib::Get<decltype(gsf_output_seek)>(QP_GSF_SONAME, "gsf_output_seek", &all),
      lazylib::Get<decltype(gsf_output_tell)>(QP_GSF_SONAME, "gsf_output_tell", &all),
      lazylib::Get<decltype(gsf_output_write)>(QP_GSF_SONAME, "gsf_output_write", &all),
      lazylib::Get<decltype(gsf_input_seek)>(QP_GSF_SONAME, "gsf_input_seek", &all),
      lazylib::Get<decltype(gsf_input_read)>(QP_GSF_SONAME, "gsf_input_read", &all),
  };
  return all ? &calls : nullptr;
}

constexpr const char* kContentsName = "Contents";
constexpr int32_t kPermissionErr = -54;
constexpr int32_t kCreateErr = -23;
constexpr int32_t kEofErr = -39;
// The bytes one read of the compound-file layer fills the window with.
constexpr int32_t kReadWindow = 262144;

GSeekType SeekTypeOf(EStreamFrom from) {
  switch (from) {
    case kFromEnd: return G_SEEK_END;
    case kFromMark: return G_SEEK_CUR;
    default: return G_SEEK_SET;
  }
}

// The compound-file layer keeps a directory entry reached through a sibling
// link of the root entry nowhere and never frees it. The format allows the
// root no siblings, so a file whose root entry has one is damaged and is
// refused before the layer reads it. Answers false for such a file; a file
// too short to hold its root entry is left to the layer to refuse.
bool RootEntryHasNoSiblings(FILE* file) {
  unsigned char header[52];
  if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(header, 1, sizeof header, file) != sizeof header) {
    std::rewind(file);
    return true;
  }
  const uint16_t shift = uint16_t(header[30] | header[31] << 8);
  const uint32_t dirSector = uint32_t(header[48]) | uint32_t(header[49]) << 8 | uint32_t(header[50]) << 16 |
                             uint32_t(header[51]) << 24;
  bool ok = true;
  if ((shift == 9 || shift == 12) && dirSector < 0xFFFFFFFAu) {
    const uint64_t at = (uint64_t(dirSector) + 1) << shift;
    unsigned char links[8];
    if (at + 76 <= uint64_t(INT32_MAX) && std::fseek(file, long(at + 68), SEEK_SET) == 0 &&
        std::fread(links, 1, sizeof links, file) == sizeof links) {
      for (unsigned char b : links) ok = ok && b == 0xFF;
    }
  }
  std::rewind(file);
  return ok;
}

uint32_t Little32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Whether every sector the compound file's allocation table uses lies inside
// the file. A file cut short names sectors past its end, which the layer
// would only complain of as it reads them, so such a file is refused first.
// Only the sectors of the table named in the header itself are looked at;
// a file whose header cannot be judged is left to the layer.
bool SectorsInsideFile(FILE* file) {
  unsigned char header[512];
  bool whole = true;
  if (std::fseek(file, 0, SEEK_END) != 0) return true;
  const long size = std::ftell(file);
  if (size >= long(sizeof header) && std::fseek(file, 0, SEEK_SET) == 0 &&
      std::fread(header, 1, sizeof header, file) == sizeof header) {
    const uint16_t shift = uint16_t(header[30] | header[31] << 8);
    if (shift == 9 || shift == 12) {
      const uint64_t sector = uint64_t(1) << shift;
      auto past = [&](uint64_t n) { return (n + 2) * sector > uint64_t(size); };
      std::vector<unsigned char> table(sector);
      for (int i = 0; i < 109 && whole; ++i) {
        const uint32_t fatSector = Little32(header + 76 + 4 * i);
        if (fatSector >= 0xFFFFFFFAu) continue;
        if (past(fatSector) || std::fseek(file, long((uint64_t(fatSector) + 1) * sector), SEEK_SET) != 0 ||
            std::fread(table.data(), 1, sector, file) != sector) {
          whole = false;
          break;
        }
        for (uint64_t e = 0; e < sector / 4 && whole; ++e)
          if (Little32(table.data() + 4 * e) != 0xFFFFFFFFu && past(uint64_t(i) * (sector / 4) + e)) whole = false;
      }
    }
  }
  std::rewind(file);
  return whole;
}

// The code of a failed write to the compound file. A full disk, or the
// file-size limit, is the file system's disk-full error, as it is for any
// other file a save writes; anything else is kStgErrIO. err is the errno of
// the failing call, or 0 when only the sink knows it.
int32_t WriteFailure(GsfOutput* sink, int err) {
  if (err == 0 && sink) {
    const GError* error = Gsf()->output_error(sink);
    if (error) err = error->code;
  }
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? int32_t(files::kDiskFullErr) : kStgErrIO;
}

}  // namespace

bool EqualWStrings(const wchar_t* a, const wchar_t* b) {
  while (*a) {
    if (*a != *b) return false;
    a++;
    b++;
  }
  return true;
}

QPStructuredStorageStream::QPStructuredStorageStream(const files::Ref& file, const TranslationParams& params,
                                                     const VPRInfo& vpr)
    : QPFileStream(file, params, vpr) {}

QPStructuredStorageStream::~QPStructuredStorageStream() {
  try {
    CloseDataFork();
  } catch (const LException&) {
    // A destructor reports nothing; callers that care close the stream first.
  }
}

void QPStructuredStorageStream::OpenDataFork(int16_t permission) {
  if (permission != 1 && permission != 2) LException::Throw(kPermissionErr);
  try {
    if (permission == 1) OpenForReading();
    else OpenForWriting();
  } catch (const LException&) {
    try {
      CloseDataFork();
    } catch (const LException&) {
    }
    throw;
  }
  writing_ = permission == 2;
  open_ = true;
}

void QPStructuredStorageStream::OpenForReading() {
  if (!Gsf()) LException::Throw(kStgErrIO);
  stdFile_ = FSRef_fopen(&GetFile(), "rb");
  if (!stdFile_) LException::Throw(errno ? errno : kStgErrIO);
  if (!RootEntryHasNoSiblings(stdFile_)) LException::Throw(kStgErrNotCompound);
  if (!SectorsInsideFile(stdFile_)) LException::Throw(files::kEofErr);
  std::string path = files::RefPath(GetFile());
  source_ = Gsf()->input_stdio_new_FILE(path.c_str(), stdFile_, TRUE);
  if (!source_) LException::Throw(kStgErrIO);
  GError* error = nullptr;
  root_ = Gsf()->infile_msole_new(source_, &error);
  if (error) g_error_free(error);
  if (!root_) LException::Throw(kStgErrNotCompound);
  childCount_ = Gsf()->infile_num_children(root_);
  contentsIndex_ = -1;
  for (int32_t i = 0; i < childCount_ && i < INT16_MAX; i++) {
    const char* name = Gsf()->infile_name_by_index(root_, i);
    if (name && std::strncmp(name, kContentsName, std::strlen(kContentsName)) == 0) contentsIndex_ = int16_t(i);
  }
  if (contentsIndex_ < 0) LException::Throw(kStgErrNoStream);
  stream_ = Gsf()->infile_child_by_index(root_, contentsIndex_);
  if (!stream_) LException::Throw(kStgErrNoStream);
  position_ = 0;
  size_ = Gsf()->input_size(stream_);
  windowStart_ = 0;
  windowLength_ = 0;
}

void QPStructuredStorageStream::OpenForWriting() {
  if (!Gsf()) LException::Throw(kStgErrIO);
  std::string path = files::RefPath(GetFile());
  stdFile_ = path.empty() || path.size() > 1024 ? nullptr : std::fopen(path.c_str(), "wb");
  if (!stdFile_) LException::Throw(kCreateErr);
  sink_ = Gsf()->output_stdio_new_FILE(path.c_str(), stdFile_, TRUE);
  if (!sink_) LException::Throw(kStgErrIO);
  outRoot_ = Gsf()->outfile_msole_new(sink_);
  if (!outRoot_) LException::Throw(kStgErrIO);
  outStream_ = Gsf()->outfile_new_child(outRoot_, kContentsName, FALSE);
  if (!outStream_) LException::Throw(kStgErrIO);
  childCount_ = 1;
  contentsIndex_ = 0;
}

void QPStructuredStorageStream::CloseDataFork() {
  const bool wasWriting = writing_ && open_;
  open_ = false;
  writing_ = false;
  bool ok = true;
  int32_t failure = kStgErrIO;
  if (outStream_) {
    ok = Gsf()->output_close(outStream_) && ok;
    g_object_unref(outStream_);
    outStream_ = nullptr;
  }
  if (outRoot_) {
    // Writes the directory, the allocation tables and the header.
    ok = Gsf()->output_close(reinterpret_cast<GsfOutput*>(outRoot_)) && ok;
    g_object_unref(outRoot_);
    outRoot_ = nullptr;
  }
  if (sink_) {
    // Closing the compound file closes its sink as well.
    if (!Gsf()->output_is_closed(sink_)) ok = Gsf()->output_close(sink_) && ok;
    if (!ok) failure = WriteFailure(sink_, 0);
    g_object_unref(sink_);
    sink_ = nullptr;
  }
  if (stream_) {
    g_object_unref(stream_);
    stream_ = nullptr;
  }
  std::vector<unsigned char>().swap(window_);
  windowLength_ = 0;
  position_ = size_ = 0;
  if (root_) {
    g_object_unref(root_);
    root_ = nullptr;
  }
  if (source_) {
    g_object_unref(source_);
    source_ = nullptr;
  }
  if (stdFile_) {
    const bool wasOk = ok;
    if (wasWriting) ok = std::fflush(stdFile_) == 0 && fsync(fileno(stdFile_)) == 0 && ok;
    ok = std::fclose(stdFile_) == 0 && ok;
    if (wasOk && !ok) failure = WriteFailure(nullptr, errno);
    stdFile_ = nullptr;
  }
  childCount_ = 0;
  contentsIndex_ = -1;
  // A compound file that could not be completed is reported, never taken
  // for a saved document.
  if (wasWriting && !ok) LException::Throw(failure);
}

int32_t QPStructuredStorageStream::SetMarker(int32_t offset, EStreamFrom from) {
  if (!open_) LException::Throw(kErrNotInitialized);
  if (from == kFromEnd && offset > 0) offset = -offset;
  if (writing_) {
    if (!Gsf()->output_seek(outStream_, offset, SeekTypeOf(from))) LException::Throw(kStgErrSeek);
    return 0;
  }
  // A position outside the stream is refused, as the compound-file layer
  // refuses it.
  int64_t to = offset;
  if (from == kFromMark) to += position_;
  else if (from == kFromEnd) to += size_;
  if (to < 0 || to > size_) LException::Throw(kStgErrSeek);
  position_ = to;
  return 0;
}

int32_t QPStructuredStorageStream::GetMarker() const {
  if (!open_) LException::Throw(kErrNotInitialized);
  gsf_off_t pos = writing_ ? Gsf()->output_tell(outStream_) : position_;
  if (pos < 0 || pos > INT32_MAX) LException::Throw(kStgErrSeek);
  return int32_t(pos);
}

void QPStructuredStorageStream::SetLength(int32_t) { LException::Throw(kErrStorageOperation); }

int32_t QPStructuredStorageStream::GetLength() const {
  if (writing_) LException::Throw(kErrStorageOperation);
  if (!open_) LException::Throw(kErrNotInitialized);
  gsf_off_t size = Gsf()->input_size(stream_);
  if (size < 0 || size > INT32_MAX) LException::Throw(kStgErrIO);
  return int32_t(size);
}

int32_t QPStructuredStorageStream::PutBytesNoAlignment(const void* data, int32_t& count) {
  if (!open_ || !writing_) {
    count = 0;
    return kErrNotInitialized;
  }
  if (count <= 0) {
    count = 0;
    return 0;
  }
  if (!Gsf()->output_write(outStream_, size_t(count), static_cast<const guint8*>(data))) {
    count = 0;
    return WriteFailure(sink_, 0);
  }
  return 0;
}

int32_t QPStructuredStorageStream::PutBytes(const void*, int32_t&) {
  LException::Throw(kErrStorageOperation);
}

bool QPStructuredStorageStream::InWindow(int32_t count) {
  if (position_ >= windowStart_ && position_ + count <= windowStart_ + windowLength_) return true;
  windowLength_ = 0;
  const int64_t remaining = size_ - position_;
  const int32_t fill = remaining < kReadWindow ? int32_t(remaining) : kReadWindow;
  if (count >= fill) return false;
  window_.resize(size_t(kReadWindow));
  if (Gsf()->input_seek(stream_, position_, G_SEEK_SET) || !Gsf()->input_read(stream_, size_t(fill), window_.data()))
    return false;
  windowStart_ = position_;
  windowLength_ = fill;
  return true;
}

bool QPStructuredStorageStream::ReadAt(void* buffer, int32_t count) {
  // A large read, or one whose window the layer cannot fill (a damaged
  // file ends early), takes exactly the bytes asked for.
  if (!InWindow(count))
    return !Gsf()->input_seek(stream_, position_, G_SEEK_SET) &&
           Gsf()->input_read(stream_, size_t(count), static_cast<guint8*>(buffer));
  std::memcpy(buffer, window_.data() + (position_ - windowStart_), size_t(count));
  return true;
}

const unsigned char* QPStructuredStorageStream::PeekInPlace(int32_t& count) {
  if (!open_ || writing_ || count <= 0) return nullptr;
  const int64_t remaining = size_ - position_;
  if (remaining < count) count = int32_t(remaining < 0 ? 0 : remaining);
  if (count == 0 || !InWindow(count)) return nullptr;
  return window_.data() + (position_ - windowStart_);
}

int32_t QPStructuredStorageStream::Read(void* buffer, int32_t& count) {
  if (count <= 0) {
    count = 0;
    return 0;
  }
  const int64_t remaining = size_ - position_;
  int32_t n = remaining < count ? int32_t(remaining < 0 ? 0 : remaining) : count;
  if (n > 0 && !ReadAt(buffer, n)) {
    count = 0;
    return kStgErrIO;
  }
  position_ += n;
  int32_t wanted = count;
  count = n;
  return n < wanted ? kEofErr : 0;
}

int32_t QPStructuredStorageStream::GetBytes(void* buffer, int32_t& count) {
  if (!open_ || writing_) {
    count = 0;
    return kErrNotInitialized;
  }
  int32_t pad = CalculatePadBytes(count, false);
  if (pad > 0) {
    if (position_ + pad > size_) {
      count = 0;
      return kEofErr;
    }
    position_ += pad;
  }
  return Read(buffer, count);
}

int32_t QPStructuredStorageStream::GetBytesNoAlignment(void* buffer, int32_t& count) {
  if (!open_ || writing_) {
    count = 0;
    return kErrNotInitialized;
  }
  return Read(buffer, count);
}

void QPStructuredStorageStream::CreateNewDataFile(uint32_t, uint32_t, int16_t) {
  LException::Throw(kErrStorageOperation);
}

}  // namespace QPIO
