// Finding the application's bundle folder from the executable's location.
//
// The build tree keeps the compiled resources in <build>/bundle/Resources, so
// the program in <build>/app and the tests in <build>/tests/... find them by
// walking up from their own folder; an installed program finds them in
// <prefix>/share/<the program's folder name>/Resources beside <prefix>/bin.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/program/identity.h"
#include "platform/resources/resources.h"

namespace res {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  std::string path(buffer, size_t(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string BundleFolder() {
  const std::string installed = "/share/" + program::GetIdentity().folderName;
  std::string folder = ExecutableFolder();
  // The program and the tests sit at most a few levels below the build root.
  for (int level = 0; level < 6 && !folder.empty(); level++) {
    if (IsFolder(folder + "/bundle/Resources")) return folder + "/bundle";
    if (IsFolder(folder + installed + "/Resources")) return folder + installed;
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos) break;
    folder.erase(slash);
  }
  return std::string();
}

}  // namespace res
