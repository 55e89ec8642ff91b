// File aliases: a small record that finds a file again after it was moved.
//
// An alias holds where the file was (its full path, and its path from a base
// folder such as the document that keeps the alias), what it was (device,
// inode, size, modification time) and who made it (this machine's id and the
// user's id). It is a byte record of a fixed byte order, so that documents
// carry it between machines: the user type at 0, the record's own size as a
// big-endian u16 at 4, then the facts, padded to an even size.
//
// Resolving looks for a regular file only: at the full path, then at the
// relative path from the base folder, then under the file's own name in the
// base folder. Paths read from a stored alias are only ever opened for
// reading by the caller; nothing here runs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace files {

constexpr OSType kAliasUserType = FourCC("QPLH");
constexpr size_t kAliasHeadSize = 6;  // user type and size
constexpr size_t kMaxAliasPath = 4095;

struct AliasFacts {
  std::string path;      // absolute
  std::string relative;  // from the base folder; empty when there was none
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modTime = 0;   // seconds since 1970
  std::string machine;   // the machine that made the alias
  uint32_t user = 0;     // the user who made it
};

// A new alias of the regular file at path; baseFolder may be empty. An empty
// vector when the file is not a regular file or a path is too long.
std::vector<uint8_t> MakeAlias(const std::string& path, const std::string& baseFolder);
// Reads an alias of ours from bytes[0..count); false when the bytes do not
// hold one whole (another user type, a size beyond count, lengths that do
// not fit).
bool ReadAlias(const uint8_t* bytes, size_t count, AliasFacts* out);
// The stored size of the alias at bytes (the u16 at 4); 0 when count < 6.
size_t AliasSize(const uint8_t* bytes, size_t count);
// Finds the file: *found its path, *moved whether it is no longer at the
// alias's full path. kFileNotFoundErr when no regular file is found.
OSErr ResolveAlias(const AliasFacts& alias, const std::string& baseFolder, std::string* found, bool* moved);
// Whether the alias was made by this user on this machine.
bool MadeHere(const AliasFacts& alias);
// Whether path names a regular file (not a folder, pipe or device).
bool IsRegularFile(const std::string& path);
// The folder part of a path ("" for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace files
