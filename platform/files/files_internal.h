// Helpers shared by the files layer's sources: errno to error numbers, the
// Finder-information extended attributes, the open-file table's lookups and
// unpredictable names. Not for callers outside platform/files.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/files/files.h"

namespace files {

// The memory layer's results as plain constants, so that they mix with the
// ones above in conditional expressions without enum warnings. Inside the
// files layer only: callers use the memory layer's own.
constexpr OSErr kNoErr = ::kNoErr;
constexpr OSErr kParamErr = ::kParamErr;
constexpr OSErr kMemFullErr = ::kMemFullErr;

namespace internal {

// The error number for an errno value of a catalogue or data call.
OSErr ErrFromErrno(int err);

// Finder information kept in extended attributes. Read answers false when the
// file carries none (or extended attributes are off); Write answers false when
// the filesystem cannot keep them.
bool ReadFinderAttrs(const std::string& path, FinderInfo* info);
bool WriteFinderAttrs(const std::string& path, const FinderInfo& info);
void RemoveFinderAttrs(const std::string& path);
bool XattrsEnabled();

// When the file was first made, in POSIX seconds: the time a replacement of
// its contents carried over, else the filesystem's birth time, else its last
// change. Keep marks path with t; it answers false where that cannot be kept.
// A save's new file takes the old one's place, and with it its creation time.
int64_t CreationTime(const std::string& path);
bool KeepCreationTime(const std::string& path, int64_t t);

// Whether any open file is the item (device, inode).
bool IsOpenFile(dev_t dev, ino_t ino);

// Random characters for names no one can predict (letters and digits).
std::string RandomSuffix(size_t length);

// The folder part and the name part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace internal
}  // namespace files
