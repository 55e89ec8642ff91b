// Catalogue operations on files and folders by path: create, delete, rename,
// Finder information (type, creator, flags) kept in user extended attributes,
// and the catalogue facts (folder or file, locked, length, modification date).
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "platform/bytes/big_endian.h"
#include "platform/clock/clock.h"
#include "platform/files/files_internal.h"
#include "platform/program/identity.h"

namespace files {
namespace {

// The names of the attributes, after the program's prefix: type and creator
// 4 bytes each; finder the flags, v, h and folder, 8 bytes; created the POSIX
// time the file was first made, 8 bytes; all big-endian.
std::string Attr(const char* what) { return program::GetIdentity().attributePrefix + what; }

bool gXattrs = true;

bool ValidName(const std::string& name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Local seconds since 1904 for a POSIX time, and back.
uint32_t LocalSeconds1904(time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return uint32_t(int64_t(t) + local.tm_gmtoff + clk::kSeconds1904To1970);
}
time_t PosixTime(uint32_t seconds1904) {
  time_t asIfUtc = time_t(int64_t(seconds1904) - clk::kSeconds1904To1970);
  std::tm broken{};
  gmtime_r(&asIfUtc, &broken);
  broken.tm_isdst = -1;
  return mktime(&broken);
}

}  // namespace

namespace internal {

bool XattrsEnabled() { return gXattrs; }

bool ReadFinderAttrs(const std::string& path, FinderInfo* info) {
  if (!gXattrs) return false;
  uint8_t type[4], creator[4], finder[8];
  if (getxattr(path.c_str(), Attr("type").c_str(), type, 4) != 4) return false;
  if (getxattr(path.c_str(), Attr("creator").c_str(), creator, 4) != 4) return false;
  *info = FinderInfo();
  info->type = be::Reader(type, 4).U32();
  info->creator = be::Reader(creator, 4).U32();
  if (getxattr(path.c_str(), Attr("finder").c_str(), finder, 8) == 8) {
    be::Reader in(finder, 8);
    info->flags = in.U16();
    info->v = in.I16();
    info->h = in.I16();
    info->folder = in.I16();
  }
  return true;
}

bool WriteFinderAttrs(const std::string& path, const FinderInfo& info) {
  if (!gXattrs) return false;
  std::string type, creator, finder;
  be::Writer(&type).U32(info.type);
  be::Writer(&creator).U32(info.creator);
  if (setxattr(path.c_str(), Attr("type").c_str(), type.data(), 4, 0) != 0) return false;
  if (setxattr(path.c_str(), Attr("creator").c_str(), creator.data(), 4, 0) != 0) return false;
  if (info.flags || info.v || info.h || info.folder) {
    be::Writer out(&finder);
    out.U16(info.flags);
    out.I16(info.v);
    out.I16(info.h);
    out.I16(info.folder);
    if (setxattr(path.c_str(), Attr("finder").c_str(), finder.data(), 8, 0) != 0) return false;
  } else {
    removexattr(path.c_str(), Attr("finder").c_str());
  }
  return true;
}

int64_t CreationTime(const std::string& path) {
  uint8_t kept[8];
  if (gXattrs && getxattr(path.c_str(), Attr("created").c_str(), kept, 8) == 8) {
    be::Reader in(kept, 8);
    uint64_t high = in.U32();
    return int64_t(high << 32 | in.U32());
  }
  struct statx sx;
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return 0;
  if (sx.stx_mask & STATX_BTIME) return sx.stx_btime.tv_sec;
  return sx.stx_mtime.tv_sec;
}

bool KeepCreationTime(const std::string& path, int64_t t) {
  if (!gXattrs || t <= 0) return false;
  std::string kept;
  be::Writer out(&kept);
  out.U32(uint32_t(uint64_t(t) >> 32));
  out.U32(uint32_t(uint64_t(t)));
  return setxattr(path.c_str(), Attr("created").c_str(), kept.data(), 8, 0) == 0;
}

void RemoveFinderAttrs(const std::string& path) {
  if (!gXattrs) return;
  for (const char* what : {"type", "creator", "finder"}) removexattr(path.c_str(), Attr(what).c_str());
}

}  // namespace internal

void SetExtendedAttributesForTesting(bool enabled) { gXattrs = enabled; }

OSErr Create(const std::string& path, OSType creator, OSType type) {
  if (!ValidName(internal::NameOf(path))) return kBadNameErr;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENOENT ? kFolderNotFoundErr : internal::ErrFromErrno(errno);
  close(fd);
  FinderInfo info{};
  info.type = type;
  info.creator = creator;
  internal::WriteFinderAttrs(path, info);  // nowhere to keep it: the name decides
  return kNoErr;
}

OSErr CreateFolder(const std::string& path) {
  if (!ValidName(internal::NameOf(path))) return kBadNameErr;
  if (mkdir(path.c_str(), 0777) != 0)
    return errno == ENOENT ? kFolderNotFoundErr : internal::ErrFromErrno(errno);
  return kNoErr;
}

OSErr Delete(const std::string& path) {
  struct stat st;
  if (path.empty()) return kBadNameErr;
  if (lstat(path.c_str(), &st) != 0) return internal::ErrFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return rmdir(path.c_str()) == 0 ? kNoErr : internal::ErrFromErrno(errno);
  if (internal::IsOpenFile(st.st_dev, st.st_ino)) return kFileBusyErr;
  return unlink(path.c_str()) == 0 ? kNoErr : internal::ErrFromErrno(errno);
}

OSErr Rename(const std::string& path, const std::string& newName) {
  if (!ValidName(newName)) return kBadNameErr;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return internal::ErrFromErrno(errno);
  std::string folder = internal::FolderOf(path);
  std::string target = folder == "/" ? "/" + newName : folder + "/" + newName;
  if (internal::NameOf(path) == newName) return kNoErr;
  if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return kNoErr;
  if (errno != EINVAL && errno != ENOSYS) return internal::ErrFromErrno(errno);
  // No-replace renaming unsupported here: a file moves by a new link, which
  // fails when the name is taken; a folder only after a look at the name.
  if (!S_ISDIR(st.st_mode)) {
    if (link(path.c_str(), target.c_str()) != 0) return internal::ErrFromErrno(errno);
    unlink(path.c_str());
    return kNoErr;
  }
  struct stat taken;
  if (lstat(target.c_str(), &taken) == 0) return kDuplicateNameErr;
  return rename(path.c_str(), target.c_str()) == 0 ? kNoErr : internal::ErrFromErrno(errno);
}

OSErr GetInfo(const std::string& path, FinderInfo* info) {
  if (!info) return kParamErr;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return internal::ErrFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return kNotAFileErr;
  if (internal::ReadFinderAttrs(path, info)) return kNoErr;
  *info = FinderInfo();
  DeduceTypeAndCreator(path, &info->type, &info->creator);
  return kNoErr;
}

OSErr SetInfo(const std::string& path, const FinderInfo& info) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return internal::ErrFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return kNotAFileErr;
  if (internal::WriteFinderAttrs(path, info)) return kNoErr;
  if (!internal::XattrsEnabled() || errno == ENOTSUP) return kNoErr;
  return internal::ErrFromErrno(errno);
}

OSErr GetCatalogInfo(const std::string& path, CatalogInfo* info) {
  if (!info) return kParamErr;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return internal::ErrFromErrno(errno);
  *info = CatalogInfo();
  info->isFolder = S_ISDIR(st.st_mode);
  // Locked: no one may write it (the owner's write bit is off), or we may not.
  info->locked = !info->isFolder && (!(st.st_mode & S_IWUSR) || access(path.c_str(), W_OK) != 0);
  info->dataLength = info->isFolder ? 0 : int64_t(st.st_size);
  info->modDate = LocalSeconds1904(st.st_mtim.tv_sec);
  info->createDate = LocalSeconds1904(time_t(internal::CreationTime(path)));
  return kNoErr;
}

OSErr SetModDate(const std::string& path, uint32_t modDate) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = PosixTime(modDate);
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? kNoErr : internal::ErrFromErrno(errno);
}

}  // namespace files
