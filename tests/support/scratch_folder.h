// A folder of a test's own: made under a fresh name (mkdtemp) in the tests'
// temporary folder (TEST_TMPDIR, else /tmp) and removed with all it holds
// when the holder goes. A name made from the process number would recur in
// a later run, which would meet what this one left there.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/scoped_env.h"

namespace testscratch {

// The tests' temporary folder, without a closing slash.
inline std::string Base() {
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

// Removes path and everything under it, folders a test made unwritable or
// unreadable included; quiet when there is nothing to remove.
inline void RemoveAll(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
    chmod(path.c_str(), 0700);
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
      if (entry.is_directory(ec) && !entry.is_symlink(ec)) RemoveAll(entry.path().string());
  }
  std::filesystem::remove_all(path, ec);
}

class Folder {
 public:
  // The folder's name begins with prefix (a slash in it is taken as "_");
  // it is made in base, by default the tests' temporary folder.
  explicit Folder(std::string prefix = "scratch", const std::string& base = Base()) {
    for (char& c : prefix)
      if (c == '/') c = '_';
    std::string pattern = base + "/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() { RemoveAll(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Empty when the folder could not be made.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The program's private temporary folder moved, while the holder lives,
// into a folder of the test's own (through XDG_RUNTIME_DIR, where the program
// looks first), so that what a test counts there is its own and not that of
// a test process running beside it. XDG_RUNTIME_DIR gets its earlier value
// back, and the folder goes with whatever was left in it.
class PrivateTemporaryFolder {
 public:
  PrivateTemporaryFolder() {
    if (!folder_.Path().empty()) env_.Set("XDG_RUNTIME_DIR", folder_.Path());
  }
  const std::string& Path() const { return folder_.Path(); }

 private:
  Folder folder_{"runtime"};
  testenv::ScopedEnv env_;  // declared after the folder: restored before it goes
};

}  // namespace testscratch
