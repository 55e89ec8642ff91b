// Open files: the table that maps 16-bit reference numbers to file
// descriptors, and reading, writing, positioning and the end of file through
// them. Each open file keeps its own mark; reads and writes go through pread
// and pwrite at that mark.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/files/files_internal.h"

namespace files {
namespace {

struct OpenFile {
  int fd = -1;           // -1 while the slot is free
  bool canRead = false;
  bool canWrite = false;
  bool written = false;  // flushed to the disk on close
  bool scratch = false;  // never flushed
  int64_t mark = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  std::string path;
};

// Slot i holds reference number i + 1. Numbers are handed out in turn through
// the whole range, not lowest first, so that a closed number stays unused for
// as long as possible. The table grows as the numbers are first reached.
constexpr int kMaxOpen = 32767;
std::vector<OpenFile> gOpen;
int gNextSlot = 0;

OpenFile* Lookup(int16_t refNum) {
  if (refNum <= 0 || refNum > int(gOpen.size())) return nullptr;
  OpenFile* f = &gOpen[size_t(refNum - 1)];
  return f->fd >= 0 ? f : nullptr;
}

int16_t NewSlot() {
  for (int i = 0; i < kMaxOpen; i++) {
    int slot = (gNextSlot + i) % kMaxOpen;
    if (slot == int(gOpen.size())) gOpen.emplace_back();
    if (gOpen[size_t(slot)].fd < 0) {
      gNextSlot = slot + 1;
      return int16_t(slot + 1);
    }
  }
  return 0;
}

int64_t FileLength(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? int64_t(st.st_size) : -1;
}

}  // namespace

namespace internal {
bool IsOpenFile(dev_t dev, ino_t ino) {
  for (const OpenFile& f : gOpen)
    if (f.fd >= 0 && f.dev == dev && f.ino == ino) return true;
  return false;
}
}  // namespace internal

namespace {

// The open error of errno err, as Open answers it.
OSErr OpenError(int err) {
  if (err == EISDIR) return kNotAFileErr;
  // A refused write, on a read-only volume too, is the access denied that
  // callers answer by opening read-only.
  if (err == EROFS) return kAccessDeniedErr;
  if (err == ENOTDIR) return kFileNotFoundErr;
  return internal::ErrFromErrno(err);
}

// Gives the descriptor of a file just opened (with flags) a reference
// number, or closes it: only a plain file is kept.
OSErr Adopt(int fd, int flags, const std::string& path, const struct stat& st, int16_t* refNum, bool* readOnly) {
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return S_ISDIR(st.st_mode) ? kNotAFileErr : kParamErr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int16_t num = NewSlot();
  if (num == 0) {
    close(fd);
    return kTooManyFilesOpenErr;
  }
  OpenFile& f = gOpen[size_t(num - 1)];
  f = OpenFile();
  f.fd = fd;
  f.canRead = (flags & O_ACCMODE) != O_WRONLY;
  f.canWrite = (flags & O_ACCMODE) != O_RDONLY;
  f.dev = st.st_dev;
  f.ino = st.st_ino;
  f.path = path;
  *refNum = num;
  if (readOnly) *readOnly = !f.canWrite;
  return kNoErr;
}

// Opened without blocking, so that a FIFO or a device answers at once and
// is refused; a plain file's reads and writes then block as usual.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace

OSErr Open(const std::string& path, int8_t permission, int16_t* refNum, bool* readOnly) {
  if (!refNum || path.empty() || permission < kPermAny || permission > kPermReadWrite) return kParamErr;
  *refNum = 0;
  int flags = permission == kPermRead ? O_RDONLY : permission == kPermWrite ? O_WRONLY : O_RDWR;
  int fd = open(path.c_str(), flags | kOpenFlags);
  if (fd < 0 && permission == kPermAny && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    flags = O_RDONLY;
    fd = open(path.c_str(), flags | kOpenFlags);
  }
  if (fd < 0) return OpenError(errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    return internal::ErrFromErrno(err);
  }
  return Adopt(fd, flags, path, st, refNum, readOnly);
}

OSErr OpenOwnFile(const std::string& path, int16_t* refNum) {
  if (!refNum || path.empty()) return kParamErr;
  *refNum = 0;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | kOpenFlags);
  if (fd < 0) return errno == ELOOP ? kAccessDeniedErr : OpenError(errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    return internal::ErrFromErrno(err);
  }
  if (S_ISREG(st.st_mode) && (st.st_uid != geteuid() || st.st_nlink != 1)) {
    close(fd);
    return kAccessDeniedErr;
  }
  return Adopt(fd, O_RDONLY, path, st, refNum, nullptr);
}

OSErr Read(int16_t refNum, int32_t* count, void* buffer, uint16_t mode) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  if (!count || *count < 0 || (*count > 0 && !buffer)) return kParamErr;
  if (!f->canRead) {
    *count = 0;
    return kPermissionErr;
  }
  int32_t wanted = *count;
  int32_t done = 0;
  char* out = static_cast<char*>(buffer);
  const bool toNewLine = (mode & kNewLineMode) != 0;
  const char newLine = char(mode >> 8);
  while (done < wanted) {
    ssize_t n = pread(f->fd, out + done, size_t(wanted - done), f->mark);
    if (n < 0) {
      if (errno == EINTR) continue;
      *count = done;
      return internal::ErrFromErrno(errno);
    }
    if (n == 0) break;
    if (toNewLine) {
      const void* hit = memchr(out + done, newLine, size_t(n));
      if (hit) {
        int32_t upTo = int32_t(static_cast<const char*>(hit) - (out + done)) + 1;
        done += upTo;
        f->mark += upTo;
        *count = done;
        return kNoErr;
      }
    }
    done += int32_t(n);
    f->mark += n;
  }
  *count = done;
  return done < wanted ? kEofErr : kNoErr;
}

OSErr Write(int16_t refNum, int32_t* count, const void* buffer) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  if (!count || *count < 0 || (*count > 0 && !buffer)) return kParamErr;
  if (!f->canWrite) {
    *count = 0;
    return kWritePermissionErr;
  }
  int32_t wanted = *count;
  int32_t done = 0;
  const char* in = static_cast<const char*>(buffer);
  while (done < wanted) {
    ssize_t n = pwrite(f->fd, in + done, size_t(wanted - done), f->mark);
    if (n < 0) {
      if (errno == EINTR) continue;
      *count = done;
      return internal::ErrFromErrno(errno);
    }
    done += int32_t(n);
    f->mark += n;
    f->written = true;
  }
  *count = done;
  return kNoErr;
}

OSErr SetPos(int16_t refNum, int16_t posMode, int32_t offset) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  int64_t length = FileLength(f->fd);
  if (length < 0) return kIOErr;
  int64_t target;
  switch (posMode) {
    case kAtMark: return kNoErr;
    case kFromStart: target = offset; break;
    case kFromEnd: target = length + offset; break;
    case kFromMark: target = f->mark + offset; break;
    default: return kParamErr;
  }
  if (target < 0) return kPositionErr;
  if (target > length) {
    f->mark = length;
    return kEofErr;
  }
  f->mark = target;
  return kNoErr;
}

OSErr GetPos(int16_t refNum, int32_t* position) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  if (!position) return kParamErr;
  *position = int32_t(f->mark);
  return kNoErr;
}

OSErr GetEOF(int16_t refNum, int32_t* eof) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  if (!eof) return kParamErr;
  int64_t length = FileLength(f->fd);
  if (length < 0) return kIOErr;
  // Lengths past what 32 bits hold cannot be answered truthfully.
  if (length > INT32_MAX) return kParamErr;
  *eof = int32_t(length);
  return kNoErr;
}

OSErr SetEOF(int16_t refNum, int32_t eof) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  if (eof < 0) return kParamErr;
  if (!f->canWrite) return kWritePermissionErr;
  if (ftruncate(f->fd, eof) != 0) return internal::ErrFromErrno(errno);
  f->written = true;
  if (f->mark > eof) f->mark = eof;
  return kNoErr;
}

OSErr Close(int16_t refNum) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  OSErr result = kNoErr;
  // A save replaces the old file by this one right after closing it: the data
  // must be on the disk before the names change.
  if (f->written && !f->scratch && fsync(f->fd) != 0 && errno != EINVAL) result = internal::ErrFromErrno(errno);
  if (close(f->fd) != 0 && result == kNoErr && errno != EINTR) result = internal::ErrFromErrno(errno);
  *f = OpenFile();
  return result;
}

OSErr MarkScratch(int16_t refNum) {
  OpenFile* f = Lookup(refNum);
  if (!f) return kBadRefNumErr;
  f->scratch = true;
  return kNoErr;
}

OSErr FlushVolume(int16_t vRefNum) {
  return vRefNum == 0 || vRefNum == kVolumeRef ? kNoErr : kNoSuchVolumeErr;
}

}  // namespace files
