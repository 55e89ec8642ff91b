// Fixed-size file specifications for records: Spec (volume, folder id, short
// name: 70 bytes) and Ref (an opaque 80-byte reference), and their paths.
//
// Folder ids are handed out by a table of this process: the root folder is 2
// (its parent 1), every other folder gets the next id the first time it is
// named. A name longer than the 63 bytes a Spec holds is kept in the table too
// and the record holds a shortened form ("Quarterly…#1F.qp7") that maps back to
// it, so no file is out of reach through a Spec.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/files.h"

namespace files {

// Packed to two bytes as stored: parID is not 4-byte aligned, so copy it into a
// local before passing it by reference (to std::pair, to test macros).
#pragma pack(push, 2)
struct Spec {
  int16_t vRefNum;   // kVolumeRef
  int32_t parID;     // id of the folder holding the item
  uint8_t name[64];  // length-prefixed UTF-8, at most 63 bytes
};
#pragma pack(pop)
static_assert(sizeof(Spec) == 70, "Spec is 70 bytes");

struct Ref {
  uint32_t id;          // entry of the item table; 0 for none
  uint8_t reserved[76];
};
static_assert(sizeof(Ref) == 80, "Ref is 80 bytes");

constexpr int32_t kRootParentId = 1;
constexpr int32_t kRootFolderId = 2;

// Fills a Spec for name in the folder (vRefNum 0 or kVolumeRef; parID 0 is
// the current folder). The name may be a relative path below the folder or
// an absolute path, which ignores the folder; an empty name describes the
// folder itself. Answers kFileNotFoundErr when the item does not exist but
// its folder does (the record is filled then, ready for Create), and
// kFolderNotFoundErr when the folder does not exist.
OSErr MakeSpec(int16_t vRefNum, int32_t parID, const std::string& name, Spec* spec);
OSErr SpecFromPath(const std::string& path, Spec* spec);
// The path a Spec names; empty when its volume or folder id is unknown.
std::string SpecPath(const Spec& spec);

// The id of a folder (made on first use) and the folder of an id.
OSErr FolderId(const std::string& folderPath, int32_t* id);
OSErr FolderPath(int32_t id, std::string* path);
// A folder's own name and the id of the folder that holds it.
OSErr DescribeFolder(int32_t id, std::string* name, int32_t* parentId);

// A Ref to an existing item (kFileNotFoundErr otherwise), and its path.
OSErr MakeRef(const std::string& path, Ref* ref);
std::string RefPath(const Ref& ref);

}  // namespace files
