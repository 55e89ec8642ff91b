// The scratch file of a fuzz target whose reader takes a file: the input's
// bytes written to one file of this process in the tests' private temporary
// folder, under the name's ending given. The files are removed as the
// process ends, so that no run leaves them behind for a later process of
// the same number to meet.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "platform/files/files.h"

namespace fuzzscratch {

// Removes the file at path as the process ends.
inline void RemoveAtExit(const std::string& path) {
  static struct Files {
    std::set<std::string> paths;
    ~Files() {
      for (const std::string& p : paths) std::remove(p.c_str());
    }
  } files;
  files.paths.insert(path);
}

// The path written, or empty when the folder or the file cannot be had.
inline std::string Write(const uint8_t* data, size_t size, const std::string& ending) {
  std::string folder;
  if (files::FindFolder(files::Folder::kTemporary, true, &folder) != 0) return std::string();
  const std::string path = folder + "/fuzz-" + std::to_string(getpid()) + ending;
  RemoveAtExit(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  const bool whole = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !whole) return std::string();
  return path;
}

}  // namespace fuzzscratch
