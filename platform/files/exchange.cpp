// Exchanging two files' contents. The kernel's atomic exchange of two names
// (renameat2 with RENAME_EXCHANGE) is used where the filesystem has it. Where
// it does not, the swap goes through extra names no one can predict, made in
// the files' own folders: with hard links both names stay present and whole
// throughout; without them each content is always held by one name. A failing
// step undoes the steps before it. Afterwards each name gets back its own
// Finder information, permissions and creation time, so only the data has moved.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files_internal.h"

namespace files {
namespace {

int gExchangeMode = 0;  // 0 normal, 1 no kernel exchange, 2 neither that nor links
int gFailStep = 0;

// Step n of a fallback swap, failing on request of the tests.
bool StepFails(int n) {
  if (gFailStep == n) {
    errno = EIO;
    return true;
  }
  return false;
}

std::string SiblingName(const std::string& path) {
  std::string folder = internal::FolderOf(path);
  return (folder == "/" ? "/" : folder + "/") + ".qpswap-" + internal::RandomSuffix(12);
}

// A new hard link to path beside it under an unpredictable name.
bool LinkBeside(const std::string& path, std::string* link_path) {
  for (int tries = 0; tries < 100; tries++) {
    *link_path = SiblingName(path);
    if (link(path.c_str(), link_path->c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// A new empty file beside path, made exclusively, for a rename to replace.
bool PlaceholderBeside(const std::string& path, std::string* holder) {
  for (int tries = 0; tries < 100; tries++) {
    *holder = SiblingName(path);
    int fd = open(holder->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Swap by two hard links: a takes b's data through tb, then b takes a's through ta.
int SwapByLinks(const std::string& a, const std::string& b) {
  std::string ta, tb;
  if (StepFails(1) || !LinkBeside(a, &ta)) return errno;
  if (StepFails(2) || !LinkBeside(b, &tb)) {
    int err = errno;
    unlink(ta.c_str());
    return err;
  }
  if (StepFails(3) || rename(tb.c_str(), a.c_str()) != 0) {
    int err = errno;
    unlink(ta.c_str());
    unlink(tb.c_str());
    return err;
  }
  if (StepFails(4) || rename(ta.c_str(), b.c_str()) != 0) {
    int err = errno;
    rename(ta.c_str(), a.c_str());  // a has its own data again; b never changed
    return err;
  }
  return 0;
}

// Swap by renames alone: a's data moves aside, b's to a, then a's to b.
int SwapByRenames(const std::string& a, const std::string& b) {
  std::string t;
  if (StepFails(1) || !PlaceholderBeside(b, &t)) return errno;
  if (StepFails(2) || rename(a.c_str(), t.c_str()) != 0) {
    int err = errno;
    unlink(t.c_str());
    return err;
  }
  if (StepFails(3) || rename(b.c_str(), a.c_str()) != 0) {
    int err = errno;
    rename(t.c_str(), a.c_str());
    return err;
  }
  if (StepFails(4) || rename(t.c_str(), b.c_str()) != 0) {
    int err = errno;
    rename(a.c_str(), b.c_str());
    rename(t.c_str(), a.c_str());
    return err;
  }
  return 0;
}

bool IsUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

// The file a name stands for: a symbolic link is followed, so that the data
// behind it is exchanged and the link stays as it is.
OSErr Resolve(const std::string& path, std::string* real, struct stat* st) {
  if (path.empty()) return kBadNameErr;
  if (stat(path.c_str(), st) != 0) return internal::ErrFromErrno(errno);
  if (S_ISDIR(st->st_mode)) return kNotAFileErr;
  if (!S_ISREG(st->st_mode)) return kParamErr;
  struct stat link_st;
  *real = path;
  if (lstat(path.c_str(), &link_st) == 0 && S_ISLNK(link_st.st_mode)) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return internal::ErrFromErrno(errno);
    *real = resolved;
    free(resolved);
  }
  return kNoErr;
}

}  // namespace

void SetExchangeModeForTesting(int mode) { gExchangeMode = mode; }
void FailExchangeStepForTesting(int step) { gFailStep = step; }

OSErr Exchange(const std::string& pathA, const std::string& pathB) {
  std::string a, b;
  struct stat stA, stB;
  OSErr err = Resolve(pathA, &a, &stA);
  if (err == kNoErr) err = Resolve(pathB, &b, &stB);
  if (err != kNoErr) return err;
  if (stA.st_dev != stB.st_dev) return kDifferentVolumeErr;
  if (stA.st_ino == stB.st_ino) return kParamErr;

  FinderInfo infoA{}, infoB{};
  bool hasA = internal::ReadFinderAttrs(a, &infoA);
  bool hasB = internal::ReadFinderAttrs(b, &infoB);
  int64_t createdA = internal::CreationTime(a), createdB = internal::CreationTime(b);

  int result = -1;
  if (gExchangeMode == 0) {
    result = renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
    if (result != 0 && !IsUnsupported(result)) return internal::ErrFromErrno(result);
  }
  if (result != 0 && gExchangeMode <= 1) {
    result = SwapByLinks(a, b);
    if (result != 0 && result != EPERM && result != EOPNOTSUPP && result != EMLINK)
      return internal::ErrFromErrno(result);
  }
  if (result != 0) {
    result = SwapByRenames(a, b);
    if (result != 0) return internal::ErrFromErrno(result);
  }

  // Each name keeps what describes it; only the data moved.
  chmod(a.c_str(), stA.st_mode & 07777);
  chmod(b.c_str(), stB.st_mode & 07777);
  if (hasA) internal::WriteFinderAttrs(a, infoA); else internal::RemoveFinderAttrs(a);
  if (hasB) internal::WriteFinderAttrs(b, infoB); else internal::RemoveFinderAttrs(b);
  internal::KeepCreationTime(a, createdA);
  internal::KeepCreationTime(b, createdB);
  return kNoErr;
}

}  // namespace files
