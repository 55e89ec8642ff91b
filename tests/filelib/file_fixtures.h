// Temporary files for the file library tests.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/file_records.h"
#include "tests/support/scratch_folder.h"

namespace fixtures {

// A private folder removed, with whatever the test and the code it runs
// left in it, at the end of the test.
class TempFolder {
 public:
  // Creates an empty file (or one with the bytes) and answers its path.
  std::string File(const std::string& name, const std::vector<uint8_t>& bytes = {}) {
    std::string p = folder_.File(name);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (f) {
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return p;
  }
  static files::Ref RefOf(const std::string& path) {
    files::Ref ref{};
    files::MakeRef(path, &ref);
    return ref;
  }
  static std::vector<uint8_t> Read(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
    return out;
  }
  static long SizeOnDisk(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
  }

 private:
  testscratch::Folder folder_{"qpfilelib"};
};

}  // namespace fixtures
