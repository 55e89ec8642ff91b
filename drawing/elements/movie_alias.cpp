// Movie file aliases. See movie_alias.h.
#include "drawing/elements/movie_alias.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace {

// Packs a movie file's location into one handle of bytes and turns such a handle back into a path.
// NewMovieAlias works out the way from the document's folder to the file and writes it, then the
// absolute path, behind a six-byte head. ResolveMovieAlias checks the head, reads both texts back
// in that order and tests them against the disk. PutText and GetText are a pair: a change to the
// layout of one needs the same change in the other.
constexpr char kMagic[4] = {'Q', 'P', 'M', 'A'};
constexpr uint16_t kVersion = 1;
constexpr size_t kMaxPath = 4096;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Empty parts are dropped, so a leading, trailing or doubled slash adds nothing: "/a//b/" gives a
// and b.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The file's path from the folder, climbing with ".." where needed; both absolute.
std::string RelativePath(const std::string& file, const std::string& folder) {
  std::vector<std::string> f = Split(file), d = Split(folder);
  size_t common = 0;
  while (common < f.size() && common < d.size() && f[common] == d[common]) ++common;
  std::string out;
  // File /a/m/x.mov and folder /a/docs share one part: docs gives "../", then "m/x.mov" follows.
  for (size_t i = common; i < d.size(); ++i) out += "../";
  for (size_t i = common; i < f.size(); ++i) out += f[i] + (i + 1 < f.size() ? "/" : "");
  return out;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void PutText(std::vector<uint8_t>* out, const std::string& text) {
  out->push_back(uint8_t(text.size() >> 8));
  out->push_back(uint8_t(text.size()));
  out->insert(out->end(), text.begin(), text.end());
}

bool GetText(const uint8_t* bytes, size_t size, size_t* at, std::string* text) {
  // The two length bytes must lie inside the block before they are read.
  if (*at + 2 > size) return false;
  size_t length = size_t(bytes[*at]) << 8 | bytes[*at + 1];
  *at += 2;
  if (length > kMaxPath || *at + length > size) return false;
  text->assign(reinterpret_cast<const char*>(bytes) + *at, length);
  *at += length;
  // A zero byte inside the text would end the path early once it is passed on as a C string.
  return text->find('\0') == std::string::npos;
}

}  // namespace

Handle NewMovieAlias(const std::string& filePath, const std::string& documentPath) {
  if (filePath.empty() || filePath[0] != '/' || filePath.size() > kMaxPath) return nullptr;
  std::string relative;
  if (!documentPath.empty() && documentPath[0] == '/') relative = RelativePath(filePath, FolderOf(documentPath));
  std::vector<uint8_t> bytes(kMagic, kMagic + 4);
  bytes.push_back(uint8_t(kVersion >> 8));
  bytes.push_back(uint8_t(kVersion));
  PutText(&bytes, relative);
  PutText(&bytes, filePath);
  return mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
}

bool ResolveMovieAlias(Handle alias, const std::string& documentPath, std::string* path, bool* moved) {
  path->clear();
  if (moved) *moved = false;
  int32_t size = mem::IsHandle(alias) ? mem::GetSize(alias) : 0;
  if (size < 6) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::memcpy(bytes.data(), *alias, bytes.size());
  if (std::memcmp(bytes.data(), kMagic, 4) != 0 || (bytes[4] << 8 | bytes[5]) != kVersion) return false;
  size_t at = 6;
  std::string relative, absolute;
  if (!GetText(bytes.data(), bytes.size(), &at, &relative) || !GetText(bytes.data(), bytes.size(), &at, &absolute))
    return false;
  if (!relative.empty() && !documentPath.empty()) {
    std::string candidate = FolderOf(documentPath) + "/" + relative;
    char resolved[PATH_MAX];
    // realpath takes out the ".." steps, so the result can be compared with the stored absolute
    // path.
    if (IsFile(candidate) && realpath(candidate.c_str(), resolved)) {
      *path = resolved;
      if (moved) *moved = *path != absolute;
      return true;
    }
  }
  *path = absolute;
  return IsFile(absolute);
}
