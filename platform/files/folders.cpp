// The well-known folders, mapped to the XDG base directories, and temporary
// files created exclusively under unpredictable names.
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/files/files_internal.h"
#include "platform/program/identity.h"

namespace files {
namespace {

std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return home;
  struct passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "/";
}

// An XDG variable's folder; relative or empty values are ignored, as the
// base-directory rules say.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = getenv(variable);
  if (value && value[0] == '/') return value;
  return HomeFolder() + "/" + fallbackUnderHome;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and any missing folders above it, new ones 0700.
OSErr MakeFolders(const std::string& path) {
  if (IsFolder(path)) return kNoErr;
  size_t pos = 1;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    std::string part = path.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return internal::ErrFromErrno(errno);
  }
  return IsFolder(path) ? kNoErr : kDuplicateNameErr;
}

// A folder of ours that no one else may use: a real folder (not a link),
// owned by us, with no access for group or others.
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 077) == 0;
}

std::string gFallbackTemp;  // made by mkdtemp when the usual name is taken by another

OSErr TemporaryFolder(std::string* path) {
  const std::string& ours = program::GetIdentity().folderName;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  std::string candidate;
  if (runtime && runtime[0] == '/' && IsFolder(runtime))
    candidate = std::string(runtime) + "/" + ours;
  else
    candidate = "/tmp/" + ours + "-" + std::to_string(geteuid());
  if (mkdir(candidate.c_str(), 0700) != 0 && errno != EEXIST) return internal::ErrFromErrno(errno);
  if (IsPrivateFolder(candidate)) {
    *path = candidate;
    return kNoErr;
  }
  // Someone else holds that name, or it is open to others: use a folder of
  // our own instead.
  if (gFallbackTemp.empty() || !IsPrivateFolder(gFallbackTemp)) {
    std::string pattern = "/tmp/" + ours + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return internal::ErrFromErrno(errno);
    gFallbackTemp = buffer.data();
  }
  *path = gFallbackTemp;
  return kNoErr;
}

std::string ApplicationFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  buffer[n] = '\0';
  return internal::FolderOf(buffer);
}

}  // namespace

OSErr FindFolder(Folder which, bool create, std::string* path) {
  if (!path) return kParamErr;
  const std::string& ours = program::GetIdentity().folderName;
  std::string folder;
  switch (which) {
    case Folder::kPreferences:
      folder = XdgFolder("XDG_CONFIG_HOME", ".config") + "/" + ours;
      break;
    case Folder::kApplicationSupport:
      folder = XdgFolder("XDG_DATA_HOME", ".local/share") + "/" + ours;
      break;
    case Folder::kTrash:
      folder = XdgFolder("XDG_DATA_HOME", ".local/share") + "/Trash";
      break;
    case Folder::kTemporary:
      return TemporaryFolder(path);
    case Folder::kDocuments:
      folder = HomeFolder();
      break;
    case Folder::kApplication:
      folder = ApplicationFolder();
      if (folder.empty()) return kFileNotFoundErr;
      break;
    case Folder::kSystem:
      return kFileNotFoundErr;
  }
  if (!IsFolder(folder)) {
    if (!create) return kFileNotFoundErr;
    OSErr err = MakeFolders(folder);
    if (err != kNoErr) return err;
  }
  *path = folder;
  return kNoErr;
}

OSErr CreateTempFile(const std::string& folder, const std::string& prefix, OSType creator,
                     OSType type, std::string* path) {
  if (!path || folder.empty() || prefix.find('/') != std::string::npos) return kParamErr;
  // Ten unpredictable characters, every one of them: a template of mkostemp
  // would replace only its last six.
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 100; tries++) {
    *path = (folder == "/" ? "" : folder) + "/" + prefix + internal::RandomSuffix(10);
    fd = open(path->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return errno == ENOENT ? kFolderNotFoundErr : internal::ErrFromErrno(errno);
  }
  if (fd < 0) return kIOErr;
  close(fd);
  FinderInfo info{};
  info.type = type;
  info.creator = creator;
  internal::WriteFinderAttrs(*path, info);
  return kNoErr;
}

}  // namespace files
