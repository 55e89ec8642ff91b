// Files written whole before they are named, the replacement of a file by
// one in a single step, and the removal of such files that a process left
// behind when it was killed.
//
// A pending file is made unnamed (O_TMPFILE) where the filesystem allows:
// until it is linked into its folder nothing is there to leave behind.
// Elsewhere it is made under its prefix and unpredictable characters. Either
// way its maker holds an exclusive flock on it for as long as the file is
// open: a lock that the kernel drops when the process ends, however it
// ends. RemoveStaleFiles takes only files whose lock it can take, so it
// never removes a file that a live process is writing.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/files/files_internal.h"

namespace files {
namespace {

bool gUnnamedFiles = true;

// The descriptors of this process's open pending files.
std::set<int>& OpenFiles() {
  static std::set<int> fds;
  return fds;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return (folder == "/" ? "" : folder) + "/" + name;
}

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in folder, locked; -1 where the filesystem has none (or
// the descriptor cannot be reopened by path, which the callers need).
int OpenUnnamed(const std::string& folder) {
  if (!gUnnamedFiles) return -1;
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || access(FdPath(fd).c_str(), R_OK | W_OK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A new file of the pattern in folder, made exclusively and locked. The
// lock is taken after the name exists, so the name is checked to be still
// the file's: a clean-up may have taken it in between.
OSErr OpenNamed(const std::string& folder, const std::string& prefix, int* fd, std::string* path) {
  for (int tries = 0; tries < 100; tries++) {
    *path = InFolder(folder, prefix + internal::RandomSuffix(10));
    *fd = open(path->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (*fd < 0) {
      if (errno == EEXIST) continue;
      return errno == ENOENT ? kFolderNotFoundErr : internal::ErrFromErrno(errno);
    }
    struct stat mine, named;
    if (flock(*fd, LOCK_EX | LOCK_NB) == 0 && fstat(*fd, &mine) == 0 && stat(path->c_str(), &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
      return kNoErr;
    close(*fd);
    *fd = -1;
  }
  return kIOErr;
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void SetUnnamedFilesForTesting(bool enabled) { gUnnamedFiles = enabled; }

OSErr CreatePendingFile(const std::string& folder, const std::string& prefix, OSType creator, OSType type,
                        PendingFile* file) {
  if (!file || folder.empty() || prefix.empty() || prefix.find('/') != std::string::npos) return kParamErr;
  *file = PendingFile();
  file->folder = folder;
  file->prefix = prefix;
  file->fd = OpenUnnamed(folder);
  if (file->fd >= 0) {
    file->path = FdPath(file->fd);
  } else {
    OSErr err = OpenNamed(folder, prefix, &file->fd, &file->path);
    if (err != kNoErr) {
      *file = PendingFile();
      return err;
    }
    file->named = true;
  }
  FinderInfo info{};
  info.type = type;
  info.creator = creator;
  internal::WriteFinderAttrs(file->path, info);
  OpenFiles().insert(file->fd);
  return kNoErr;
}

// By the file itself, since a descriptor's path reads back as another
// (/proc/self/fd/4 as /proc/<pid>/fd/4).
bool IsOpenPendingFile(const std::string& path) {
  struct stat named;
  if (path.empty() || stat(path.c_str(), &named) != 0) return false;
  for (int fd : OpenFiles()) {
    struct stat held;
    if (fstat(fd, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) return true;
  }
  return false;
}

OSErr NamePendingFile(PendingFile* file) {
  if (!file || file->fd < 0) return kParamErr;
  if (file->named) return kNoErr;
  for (int tries = 0; tries < 100; tries++) {
    const std::string name = InFolder(file->folder, file->prefix + internal::RandomSuffix(10));
    if (linkat(AT_FDCWD, file->path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file->path = name;
      file->named = true;
      return kNoErr;
    }
    if (errno != EEXIST) return internal::ErrFromErrno(errno);
  }
  return kIOErr;
}

void ClosePendingFile(PendingFile* file, bool keepName) {
  if (!file || file->fd < 0) return;
  if (file->named && !keepName) unlink(file->path.c_str());
  OpenFiles().erase(file->fd);
  close(file->fd);  // releases the lock
  *file = PendingFile();
}

OSErr ReplaceFile(const std::string& target, const std::string& replacement) {
  if (target.empty() || replacement.empty()) return kParamErr;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kNotAFileErr;
    if (!S_ISREG(st.st_mode)) return kParamErr;
    // The target keeps what describes it; only the data is new.
    if (chmod(replacement.c_str(), st.st_mode & 07777) != 0) return internal::ErrFromErrno(errno);
    FinderInfo info{};
    if (internal::ReadFinderAttrs(target, &info)) internal::WriteFinderAttrs(replacement, info);
    else internal::RemoveFinderAttrs(replacement);
    internal::KeepCreationTime(replacement, internal::CreationTime(target));
  } else if (errno != ENOENT) {
    return internal::ErrFromErrno(errno);
  }
  if (rename(replacement.c_str(), target.c_str()) != 0) return internal::ErrFromErrno(errno);
  SyncFolder(internal::FolderOf(target));
  return kNoErr;
}

int RemoveStaleFiles(const std::string& folder, const std::string& prefix, int64_t changedBefore, int* kept) {
  if (kept) *kept = 0;
  if (prefix.empty()) return 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  const int at = dirfd(dir);
  int removed = 0;
  while (dirent* entry = readdir(dir)) {
    if (std::string(entry->d_name).compare(0, prefix.size(), prefix) != 0) continue;
    int fd = openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held, named;
    // Only a file of this user's, which no live process holds, and which
    // is still the one under that name.
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (int64_t(held.st_mtime) >= changedBefore) {
        if (kept) ++*kept;
      } else if (fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
                 named.st_ino == held.st_ino && unlinkat(at, entry->d_name, 0) == 0) {
        removed++;
      }
    }
    close(fd);
  }
  closedir(dir);
  return removed;
}

OSErr WriteWholeFile(const std::string& target, const void* data, size_t size, OSType creator, OSType type) {
  const FilePiece whole{data, size};
  return WriteWholeFilePieces(target, &whole, 1, creator, type);
}

namespace {

// The pieces written to fd in order, at most IOV_MAX of them a call; a short
// write goes on from the first byte not written.
OSErr WritePieces(int fd, const FilePiece* pieces, size_t count) {
  std::vector<iovec> runs;
  runs.reserve(count);
  for (size_t i = 0; i < count; i++)
    if (pieces[i].size > 0) runs.push_back(iovec{const_cast<void*>(pieces[i].data), pieces[i].size});
  size_t next = 0;
  while (next < runs.size()) {
    const int n = int(std::min(runs.size() - next, size_t(IOV_MAX)));
    ssize_t done = ::writev(fd, runs.data() + next, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return done < 0 && errno == ENOSPC ? kDiskFullErr : kIOErr;
    for (; next < runs.size() && size_t(done) >= runs[next].iov_len; next++) done -= ssize_t(runs[next].iov_len);
    if (done > 0) {
      runs[next].iov_base = static_cast<char*>(runs[next].iov_base) + done;
      runs[next].iov_len -= size_t(done);
    }
  }
  return kNoErr;
}

}  // namespace

OSErr WriteWholeFilePieces(const std::string& target, const FilePiece* pieces, size_t count, OSType creator,
                           OSType type) {
  const size_t slash = target.rfind('/');
  if (target.empty() || slash == std::string::npos || slash + 1 == target.size()) return kBadNameErr;
  if (count > 0 && !pieces) return kParamErr;
  WholeFileWriter writer(target, creator, type);
  if (writer.WritePieces(pieces, count) != kNoErr) return writer.Status();
  return writer.Commit();
}

namespace {
constexpr size_t kWriterBuffer = size_t(1) << 16;
}

WholeFileWriter::WholeFileWriter(const std::string& target, OSType creator, OSType type)
    : target_(target), creator_(creator), type_(type) {
  const size_t slash = target.rfind('/');
  if (target.empty() || slash == std::string::npos || slash + 1 == target.size()) {
    err_ = kBadNameErr;
    return;
  }
  err_ = CreatePendingFile(slash == 0 ? "/" : target.substr(0, slash), ".whole-", creator, type, &pending_);
  open_ = err_ == kNoErr;
}

WholeFileWriter::~WholeFileWriter() {
  if (open_) ClosePendingFile(&pending_, committed_);
}

OSErr WholeFileWriter::Flush() {
  if (err_ != kNoErr || buffer_.empty()) return err_;
  const FilePiece run{buffer_.data(), buffer_.size()};
  err_ = files::WritePieces(pending_.fd, &run, 1);
  buffer_.clear();
  return err_;
}

OSErr WholeFileWriter::WritePieces(const FilePiece* pieces, size_t count) {
  if (err_ != kNoErr || committed_) return err_ != kNoErr ? err_ : kParamErr;
  if (count > 0 && !pieces) return err_ = kParamErr;
  if (Flush() != kNoErr) return err_;
  for (size_t i = 0; i < count; i++) written_ += pieces[i].size;
  return err_ = files::WritePieces(pending_.fd, pieces, count);
}

OSErr WholeFileWriter::Write(const void* data, size_t size) {
  if (err_ != kNoErr || committed_) return err_ != kNoErr ? err_ : kParamErr;
  if (size > 0 && !data) return err_ = kParamErr;
  written_ += size;
  if (buffer_.size() + size > kWriterBuffer && Flush() != kNoErr) return err_;
  if (size >= kWriterBuffer) {
    const FilePiece run{data, size};
    return err_ = files::WritePieces(pending_.fd, &run, 1);
  }
  if (buffer_.capacity() < kWriterBuffer) buffer_.reserve(kWriterBuffer);
  const auto* bytes = static_cast<const unsigned char*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
  return kNoErr;
}

OSErr WholeFileWriter::Commit() {
  if (committed_) return kParamErr;
  if (Flush() != kNoErr) return err_;
  OSErr err = kNoErr;
  if (::fsync(pending_.fd) != 0) err = kIOErr;
  if (err == kNoErr) err = NamePendingFile(&pending_);
  // A new file is readable as the user's files are; one replaced keeps its permissions.
  struct stat st;
  if (err == kNoErr && stat(target_.c_str(), &st) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(pending_.fd, 0666 & ~mask);
  }
  if (err == kNoErr) err = ReplaceFile(target_, pending_.path);
  if (err == kNoErr) internal::WriteFinderAttrs(target_, FinderInfo{type_, creator_, 0, 0, 0, 0});
  committed_ = err == kNoErr;
  return err_ = err;
}

}  // namespace files
