// The folder-id and item tables behind Spec and Ref, and the conversions
// between them and paths.
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <vector>

#include "platform/files/files_internal.h"
#include "platform/files/file_records.h"

namespace files {
namespace {

constexpr int32_t kFirstFolderId = 100;
std::vector<std::string> gFolders;            // id kFirstFolderId + i
std::map<std::string, int32_t> gFolderIds;
std::vector<std::string> gItems;              // Ref ids 1 + i
std::map<std::string, uint32_t> gItemIds;
std::map<std::pair<int32_t, std::string>, std::string> gLongNames;  // (folder, short) -> name

bool ValidVolume(int16_t vRefNum) { return vRefNum == 0 || vRefNum == kVolumeRef; }

// The canonical path of an existing folder.
OSErr RealFolder(const std::string& path, std::string* real) {
  char* resolved = realpath(path.empty() ? "." : path.c_str(), nullptr);
  if (!resolved) return errno == ENOENT || errno == ENOTDIR ? kFolderNotFoundErr : internal::ErrFromErrno(errno);
  *real = resolved;
  free(resolved);
  struct stat st;
  if (stat(real->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kFolderNotFoundErr;
  return kNoErr;
}

int32_t IdOfRealFolder(const std::string& real) {
  if (real == "/") return kRootFolderId;
  auto found = gFolderIds.find(real);
  if (found != gFolderIds.end()) return found->second;
  int32_t id = kFirstFolderId + int32_t(gFolders.size());
  gFolders.push_back(real);
  gFolderIds[real] = id;
  return id;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The short form of a long name: as much of its start as fits (cut between
// UTF-8 characters), '#', a number, and the extension when it is short.
std::string ShortName(int32_t folderId, const std::string& name) {
  for (const auto& entry : gLongNames)
    if (entry.first.first == folderId && entry.second == name) return entry.first.second;
  std::string ext;
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= 6) ext = name.substr(dot);
  char mark[16];
  snprintf(mark, sizeof mark, "#%X", unsigned(gLongNames.size() + 1));
  size_t room = 63 - ext.size() - strlen(mark);
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) cut--;
  std::string shortName = name.substr(0, cut) + mark + ext;
  gLongNames[{folderId, shortName}] = name;
  return shortName;
}

void FillSpec(int32_t parID, const std::string& name, Spec* spec) {
  std::memset(spec, 0, sizeof *spec);
  spec->vRefNum = kVolumeRef;
  spec->parID = parID;
  std::string stored = name.size() <= 63 ? name : ShortName(parID, name);
  spec->name[0] = uint8_t(stored.size());
  std::memcpy(spec->name + 1, stored.data(), stored.size());
}

}  // namespace

OSErr FolderId(const std::string& folderPath, int32_t* id) {
  if (!id) return kParamErr;
  std::string real;
  OSErr err = RealFolder(folderPath, &real);
  if (err != kNoErr) return err;
  *id = IdOfRealFolder(real);
  return kNoErr;
}

OSErr FolderPath(int32_t id, std::string* path) {
  if (!path) return kParamErr;
  if (id == kRootFolderId) {
    *path = "/";
    return kNoErr;
  }
  if (id == 0) return RealFolder(".", path);
  if (id < kFirstFolderId || id - kFirstFolderId >= int32_t(gFolders.size())) return kFolderNotFoundErr;
  *path = gFolders[size_t(id - kFirstFolderId)];
  return kNoErr;
}

OSErr DescribeFolder(int32_t id, std::string* name, int32_t* parentId) {
  std::string path;
  OSErr err = FolderPath(id, &path);
  if (err != kNoErr) return err;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kFolderNotFoundErr;
  if (path == "/") {
    if (name) *name = "/";
    if (parentId) *parentId = kRootParentId;
    return kNoErr;
  }
  if (name) *name = internal::NameOf(path);
  if (parentId) *parentId = IdOfRealFolder(internal::FolderOf(path));
  return kNoErr;
}

OSErr SpecFromPath(const std::string& path, Spec* spec) {
  if (!spec || path.empty()) return kParamErr;
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed == "/") {
    FillSpec(kRootParentId, "/", spec);
    return kNoErr;
  }
  std::string name = internal::NameOf(trimmed);
  if (name.size() > 255) return kBadNameErr;
  std::string folder;
  OSErr err = RealFolder(internal::FolderOf(trimmed), &folder);
  if (err != kNoErr) return err;
  if (name == "." || name == "..") {
    // A folder named by dots: describe it by its own name.
    std::string real;
    err = RealFolder(trimmed, &real);
    if (err != kNoErr) return err;
    return SpecFromPath(real, spec);
  }
  FillSpec(IdOfRealFolder(folder), name, spec);
  struct stat st;
  return lstat(Join(folder, name).c_str(), &st) == 0 ? kNoErr : kFileNotFoundErr;
}

OSErr MakeSpec(int16_t vRefNum, int32_t parID, const std::string& name, Spec* spec) {
  if (!spec) return kParamErr;
  if (!ValidVolume(vRefNum)) return kNoSuchVolumeErr;
  if (!name.empty() && name[0] == '/') return SpecFromPath(name, spec);
  std::string folder;
  if (parID == kRootParentId) {
    folder = "/";
    if (name.empty()) return SpecFromPath("/", spec);
  } else {
    OSErr err = FolderPath(parID, &folder);
    if (err != kNoErr) return err;
  }
  return SpecFromPath(name.empty() ? folder : Join(folder, name), spec);
}

std::string SpecPath(const Spec& spec) {
  if (!ValidVolume(spec.vRefNum)) return std::string();
  std::string name(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
  const int32_t parID = spec.parID;  // a packed field: copied before use by reference
  if (parID == kRootParentId) return "/";
  std::string folder;
  if (FolderPath(parID, &folder) != kNoErr) return std::string();
  auto longName = gLongNames.find({parID, name});
  if (longName != gLongNames.end()) name = longName->second;
  return name.empty() ? folder : Join(folder, name);
}

OSErr MakeRef(const std::string& path, Ref* ref) {
  if (!ref || path.empty()) return kParamErr;
  std::memset(ref, 0, sizeof *ref);
  Spec spec;
  OSErr err = SpecFromPath(path, &spec);
  if (err != kNoErr) return err;
  std::string full = SpecPath(spec);
  auto found = gItemIds.find(full);
  if (found != gItemIds.end()) {
    ref->id = found->second;
    return kNoErr;
  }
  gItems.push_back(full);
  ref->id = uint32_t(gItems.size());
  gItemIds[full] = ref->id;
  return kNoErr;
}

std::string RefPath(const Ref& ref) {
  if (ref.id == 0 || ref.id > gItems.size()) return std::string();
  return gItems[ref.id - 1];
}

}  // namespace files
