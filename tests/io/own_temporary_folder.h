// The program's temporary folder moved, for a test, into a folder of the
// test's own (through XDG_RUNTIME_DIR, where the program looks first), so
// that test processes running beside it leave nothing in what it lists.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

struct OwnTemporaryFolder {
  std::string runtime = ::testing::TempDir() + "runtime-XXXXXX";
  std::string kept;
  bool hadOne = false;
  OwnTemporaryFolder() {
    if (const char* was = getenv("XDG_RUNTIME_DIR")) kept = was, hadOne = true;
    if (mkdtemp(runtime.data())) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  ~OwnTemporaryFolder() {
    if (hadOne) setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    if (DIR* d = opendir(runtime.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') rmdir((runtime + "/" + e->d_name).c_str());
      closedir(d);
    }
    rmdir(runtime.c_str());
  }
};

